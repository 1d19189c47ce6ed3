// vexmar-cli dictionary ESQUEMA SAIDA.rtf: the schema's data dictionary as the
// dictionary window saves it. 0 when written; 1 when the schema cannot be read or the
// file cannot be written (nothing is written then); 2 for bad usage.

#include <cstdio>

#include "comandos.h"
#include "dicionario.h"
#include "io/xmlio.h"
#include "documento/modelo.h"

int Dicionario(const QStringList& args, const AbreEsquema& abre)
{
    if (args.size() != 2 || args[0].startsWith(u'-') || args[1].startsWith(u'-') || args[0].isEmpty() ||
        args[1].isEmpty()) {
        std::fputs("uso: vexmar-cli dictionary ESQUEMA SAIDA.rtf\n", stderr);
        return 2;
    }
    TModelo* m = abre(args[0]);
    if (!m)
        return 1;
    QString motivo;
    if (!xmlio::GravaArquivo(dicionario::Rtf(*m), args[1], &motivo)) {
        // The program's message, then why.
        Erro(dicionario::NaoSalvo(args[1]) + (motivo.isEmpty() ? QString() : u'\r' + motivo));
        return 1;
    }
    return 0;
}
