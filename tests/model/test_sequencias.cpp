// Long random sequences of public operations on a conceptual and a logical schema:
// whatever the order, no connector or label is ever left dangling (run under
// AddressSanitizer, a stale pointer anywhere also fails here).
#include <random>

#include "att.h"
#include "conceitual.h"
#include "fixtures.h"
#include "documento/propriedades.h"

TEST(Sequencias, NenhumConectorOuRotuloPendente)
{
    const unsigned sementes = qEnvironmentVariableIntValue("SEQUENCIAS_SEMENTES");
    for (const int tipo : {TipoDeModelo::Conceitual, TipoDeModelo::Logico}) {
        for (unsigned semente = 1; semente <= (sementes ? sementes : 5u); ++semente) {
            TModelo m;
            m.SetTipoDeModelo(tipo);
            EdicoesAleatorias s(m, semente);
            for (int i = 0; i < 250; ++i) {
                s.Passo();
                VerificaIntegridade(m);
                if (::testing::Test::HasFailure()) {
                    ADD_FAILURE() << "tipo " << tipo << ", semente " << semente << ", passo " << i;
                    return;
                }
            }
        }
    }
}
