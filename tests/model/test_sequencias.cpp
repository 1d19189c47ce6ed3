// Long random sequences of public operations on one schema: whatever the order, no
// connector or label is ever left dangling (run under AddressSanitizer, a stale
// pointer anywhere also fails here).
#include <random>

#include "att.h"
#include "conceitual.h"
#include "fixtures.h"
#include "propriedades.h"

namespace {

class Sequencia {
public:
    explicit Sequencia(unsigned semente) : m_gerador(semente) {}

    int Sorteio(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_gerador); }

    template <class T>
    T* Algum()
    {
        std::vector<T*> candidatos;
        for (TBase* o : m.Objetos())
            if (auto* t = dynamic_cast<T*>(o))
                candidatos.push_back(t);
        return candidatos.empty() ? nullptr : candidatos[static_cast<size_t>(Sorteio(static_cast<int>(candidatos.size())))];
    }

    void Passo()
    {
        const QPoint p(Sorteio(1500), Sorteio(900));
        switch (Sorteio(18)) {
        case 0: Cria<TEntidade>(m, "e", p.x(), p.y()); break;
        case 1: Cria<TRelacao>(m, "r", p.x(), p.y()); break;
        case 2: Cria<TEntidadeAssoss>(m, "ea", p.x(), p.y()); break;
        case 3:
            if (auto* r = Algum<TMaxRelacao>())
                if (auto* e = Algum<TBaseEntidade>())
                    r->Liga(e);
            break;
        case 4:
            if (auto* o = Algum<TBase>(); o && !Eh<TCardinalidade>(o) && !o->Nula()
                                          && !Eh<TEspecializacao>(o))
                TAtributo::CriaAtributo(o, "a");
            break;
        case 5:
            if (auto* a = Algum<TAtributo>(); a && a->Barra())
                TAtributo::CriaAtributo(a->Barra(), "s");
            break;
        case 6:
            if (auto* e = Algum<TEntidade>())
                TEspecializacao::Especializa(e, Sorteio(2) == 0);
            break;
        case 7:
            if (auto* s = Algum<TEspecializacao>())
                if (auto* e = Algum<TEntidade>())
                    s->LigaEntidade(e);
            break;
        case 8:
            if (auto* e = Algum<TBaseEntidade>())
                e->AutoRelaciona("auto");
            break;
        case 9:
        case 10:
            if (auto* o = Algum<TBase>(); o && !o->Nula())
                m.ExcluiObjeto(o);
            break;
        case 11:
            if (auto* o = Algum<TBase>(); o && !o->Nula())
                o->SetBounds(p.x(), p.y(), o->Width(), o->Height());
            break;
        case 12:
            m.PromoveAEntidadeAssociativa(Algum<TRelacao>());
            break;
        case 13:
            m.PromoveAEntidade(Algum<TAtributo>());
            break;
        case 14:
            if (auto* s = Algum<TEspecializacao>())
                Sorteio(2) ? s->ConverteParaOpcional() : s->ConverteParaRestrita();
            break;
        case 15:
            if (auto* o = Algum<TBase>(); o && !o->Nula()) {
                m.AlternaSelecao(o);
                if (Sorteio(3) == 0)
                    m.ExcluiSelecao();
                else
                    o->OrganizaAtributos();
            }
            break;
        case 16:
        case 17:
            // A value typed into one of the inspector's rows, sensible or not.
            if (auto* o = Algum<TBase>(); o && !o->Nula()) {
                static const char* const nomes[] = {
                    "Nome", "Observacoes", "Left", "Top", "Width", "Height", "SetaDirecao", "RelacaoNome",
                    "Fixa", "OrientacaoLinha", "TamAuto", "Fraca", "Cardinalidade", "Desvio", "ForcaOrientacao",
                    "Identificador", "Opcional", "Multivalorado", "MinCard", "MaxCard", "TipoDoValor", "Parcial",
                    "Cor", "Tipo", "TextAlin"};
                static const char* const valores[] = {"", "0", "1", "2", "3", "9", "21", "-5", "99999999999",
                                                      "True", "False", "clRed", "$00FF00", "x|y\r\n"};
                try {
                    EditaPropriedade(o, nomes[Sorteio(static_cast<int>(std::size(nomes)))],
                                     QString::fromLatin1(valores[Sorteio(static_cast<int>(std::size(valores)))]));
                } catch (const std::exception&) {
                    // refused: the object stays as it was
                }
            }
            break;
        }
        m.ProcessaMensagens();
    }

    TModelo m;

private:
    std::mt19937 m_gerador;
};

} // namespace

TEST(Sequencias, NenhumConectorOuRotuloPendente)
{
    const unsigned sementes = qEnvironmentVariableIntValue("SEQUENCIAS_SEMENTES");
    for (unsigned semente = 1; semente <= (sementes ? sementes : 5u); ++semente) {
        Sequencia s(semente);
        for (int i = 0; i < 250; ++i) {
            s.Passo();
            VerificaIntegridade(s.m);
            if (::testing::Test::HasFailure()) {
                ADD_FAILURE() << "semente " << semente << ", passo " << i;
                return;
            }
        }
    }
}
