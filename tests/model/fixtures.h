#pragma once
// Small in-code fixtures: a stand-in diagram object, a document that
// records what its notifications deliver, and a temporary program folder.

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

#include "conceitual.h"
#include "documento/copia.h"
#include "documento/modelo.h"
#include "objects/base.h"
#include "objects/ligacao.h"
#include "objects/tabela.h"
#include "documento/propriedades.h"
#include "template/template.h"

// A diagram object of no particular kind, for the document's general rules (names,
// identifiers, selection, notifications, moves). Rules by kind use the real classes.
class TObjetoTeste : public TBase {
public:
    explicit TObjetoTeste(TModelo* m, QString nome = {}) : TBase(m)
    {
        if (!nome.isEmpty())
            SetNome(nome);
    }
    std::string_view ClassName() const override { return "TObjetoTeste"; }
    bool ValorDistinto(int qual, QString& v) const override
    {
        if (qual != 0 || valor.isEmpty())
            return false;
        v = valor;
        return true;
    }
    int layouts = 0;
    void AlteraLimites(int l, int t, int w, int h) override
    {
        ++layouts;
        TBase::AlteraLimites(l, t, w, h);
    }

    QString valor;
};

// A document recording the clicks and moves its queued notifications deliver.
class TModeloTeste : public TModelo {
public:
    using TModelo::TModelo;
    std::vector<TBase*> cliques;
    void ObjetoClicado(TBase* x) override
    {
        cliques.push_back(x);
        TModelo::ObjetoClicado(x);
    }
};

// A connector between two objects, appended to both ends' lists as its creator does.
inline TLigacao* Liga(TModelo* m, TBase* origem, TBase* destino)
{
    auto* l = new TLigacao(m);
    l->Origem = origem;
    l->Destino = destino;
    origem->Ligacoes().Adiciona(l);
    destino->Ligacoes().Adiciona(l);
    return l;
}

inline void Drena()
{
    QCoreApplication::processEvents();
}

// Random edits through the public operations, the kinds of step a user takes: on a
// conceptual schema entities, relationships, attributes, specialisations, links,
// promotions, hidden attributes; on a logical one tables, fields, keys, table links and
// the conversion template; on both moves, renames, deletions and inspector values.
class EdicoesAleatorias {
public:
    EdicoesAleatorias(TModelo& modelo, unsigned semente) : m(modelo), m_gerador(semente) {}

    int Sorteio(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_gerador); }

    template <class T>
    T* Algum()
    {
        std::vector<T*> candidatos;
        for (TBase* o : m.Objetos())
            if (auto* t = dynamic_cast<T*>(o))
                candidatos.push_back(t);
        return candidatos.empty() ? nullptr
                                  : candidatos[static_cast<size_t>(Sorteio(static_cast<int>(candidatos.size())))];
    }

    void Passo()
    {
        if (m.TipoDeModelo() == TipoDeModelo::Logico)
            PassoLogico();
        else
            PassoConceitual();
        m.ProcessaMensagens();
    }

    TModelo& m;

private:
    QPoint Ponto() { return {Sorteio(1500), Sorteio(900)}; }

    // What both kinds of schema share.
    void PassoComum(int passo)
    {
        const QPoint p = Ponto();
        TBase* o = Algum<TBase>();
        if (!o || o->Nula())
            return;
        switch (passo) {
        case 0: m.ExcluiObjeto(o); break;
        case 1: o->SetBounds(p.x(), p.y(), o->Width(), o->Height()); break;
        case 2:
            if (!Eh<TCardinalidade>(o))
                o->SetNome(QStringLiteral("nome%1").arg(Sorteio(50)));
            break;
        case 3: {
            m.AlternaSelecao(o);
            const int acao = Sorteio(3);
            QString copia;
            if (acao == 0)
                m.ExcluiSelecao();
            else if (acao == 1 && CopiaParaMemoria(m, copia)) // a copy of the selection pasted back
                ColaDaMemoria(m, copia);
            break;
        }
        default: {
            // A value typed into one of the inspector's rows, sensible or not.
            static const char* const nomes[] = {
                "Nome",          "Observacoes", "Left",          "Top",     "Width",
                "Height",        "SetaDirecao", "RelacaoNome",   "Fixa",    "OrientacaoLinha",
                "TamAuto",       "Fraca",       "Cardinalidade", "Desvio",  "ForcaOrientacao",
                "Identificador", "Opcional",    "Multivalorado", "MinCard", "MaxCard",
                "TipoDoValor",   "Parcial",     "Cor",           "Tipo",    "TextAlin",
                "IsKey",         "IsFKey",      "Complemento",   "cOrdem"};
            static const char* const valores[] = {"",   "0",           "1",    "2",     "3",     "9",       "21",
                                                  "-5", "99999999999", "True", "False", "clRed", "$00FF00", "x|y\r\n"};
            const char* nome = nomes[Sorteio(static_cast<int>(std::size(nomes)))];
            const char* valor = valores[Sorteio(static_cast<int>(std::size(valores)))];
            // A height typed into an auto-sized text holds only until the text is laid
            // out again (a file read gives it the height of its lines).
            if (auto* t = dynamic_cast<TBaseTexto*>(o); t && t->TamAuto() && std::string_view(nome) == "Height")
                break;
            try {
                EditaPropriedade(o, nome, QString::fromLatin1(valor));
            } catch (const std::exception&) {
                // refused: the object stays as it was
            }
        }
        }
    }

    void PassoConceitual()
    {
        const QPoint p = Ponto();
        switch (Sorteio(20)) {
        case 0: Cria<TEntidade>(m, "e", p.x(), p.y()); break;
        case 1: Cria<TRelacao>(m, "r", p.x(), p.y()); break;
        case 2: Cria<TEntidadeAssoss>(m, "ea", p.x(), p.y()); break;
        case 3:
            if (auto* r = Algum<TMaxRelacao>())
                if (auto* e = Algum<TBaseEntidade>())
                    r->Liga(e);
            break;
        case 4:
            if (auto* o = Algum<TBase>(); o && !Eh<TCardinalidade>(o) && !o->Nula() && !Eh<TEspecializacao>(o))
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
        case 9: m.PromoveAEntidadeAssociativa(Algum<TRelacao>()); break;
        case 10: m.PromoveAEntidade(Algum<TAtributo>()); break;
        case 11:
            if (auto* a = Algum<TAtributo>())
                m.OcultaAtributo(a);
            break;
        case 12: m.SetAutor(QStringLiteral("autor%1").arg(Sorteio(9))); break;
        case 13:
            if (auto* s = Algum<TEspecializacao>())
                Sorteio(2) ? s->ConverteParaOpcional() : s->ConverteParaRestrita();
            break;
        case 14:
            if (auto* o = Algum<TBase>(); o && !o->Nula())
                o->OrganizaAtributos();
            break;
        default: PassoComum(Sorteio(6)); break;
        }
    }

    void PassoLogico()
    {
        const QPoint p = Ponto();
        switch (Sorteio(16)) {
        case 0:
        case 1: Cria<TTabela>(m, QStringLiteral("T%1").arg(Sorteio(99)), p.x(), p.y()); break;
        case 2:
        case 3:
            if (auto* t = Algum<TTabela>()) {
                auto* f = new TCampo(&m);
                f->SetNome(QStringLiteral("c%1").arg(Sorteio(99)));
                f->SetTipo(Sorteio(2) ? QStringLiteral("Inteiro") : QStringLiteral("Texto(40)"));
                f->SetIsKey(Sorteio(3) == 0);
                t->AdicionaCampo(f);
            }
            break;
        case 4:
            // A foreign key to some key field of another table.
            if (auto* origem = Algum<TCampo>(); origem && origem->IsKey() && origem->Tabela())
                if (auto* t = Algum<TTabela>(); t && t != origem->Tabela()) {
                    auto* f = new TCampo(&m);
                    f->SetNome(QStringLiteral("fk_") + origem->Nome());
                    t->AdicionaCampo(f);
                    f->SetIsFKey(true);
                    f->SetTabOrigem(origem->Tabela()->OID());
                    f->SetCampoOrigem(origem->OID());
                }
            break;
        case 5:
            if (auto* a = Algum<TTabela>())
                if (auto* b = Algum<TTabela>(); b && b != a) {
                    auto* l = new TLigaTabela(&m);
                    l->SetBounds(p.x(), p.y(), TLigaTabela::Lado, TLigaTabela::Lado);
                    l->LigaTabela(a);
                    l->LigaTabela(b);
                    l->DefineCardinalidades(1 + Sorteio(4), 1 + Sorteio(4));
                }
            break;
        case 6:
            if (auto* f = Algum<TCampo>(); f && f->Tabela())
                f->Tabela()->MoveCampo(f, Sorteio(f->Tabela()->Campos().Count()));
            break;
        case 7:
            if (Sorteio(2) || m.Template().Count() == 0)
                m.Template().NovoItem(QStringLiteral("Tipo%1").arg(Sorteio(30)),
                                      QStringLiteral("VARCHAR(%1)").arg(Sorteio(30)), QStringLiteral("Tipos"));
            else
                m.Template().RemoveItem(m.Template().Item(Sorteio(m.Template().Count())));
            break;
        default: PassoComum(Sorteio(6)); break;
        }
    }

    std::mt19937 m_gerador;
};
