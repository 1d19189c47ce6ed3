// Generalisation hierarchies become tables here. For each hierarchy the analyst chooses:
// a table per entity, one table for the whole hierarchy, or (when every instance must be
// of a subtype) tables for the subtypes only. An entity with several parents is never
// merged into one of them; its table gets a link to each parent's table instead.

#include "conversao.h"

#include <algorithm>

#include "codigos.h"
#include "documento/modelo.h"
#include "objects/entidade.h"
#include "objects/generalizacao.h"
#include "objects/ligacao.h"
#include "objects/relacao.h"
#include "objects/tabela.h"

namespace {
// Turns specialisations into tables, then links the entities that have several parents.
// ExportaEspecializacoes collects the specialisations whose base entity has no parent, lets
// OrdenaEspecializacoes add the ones below them, and works down that list with one strategy
// question each. What one step did reaches the next through TabelaDe: once a subtype's table is
// merged or dropped, its entity stands for the base's table, and a hierarchy further down builds
// on that. ReestruturaHerancaMultipla has to run later, because it links to whatever tables the
// parents ended up with.
const QString Estrategias[3] = {
    QStringLiteral("Uso de uma tabela para cada entidade"),
    QStringLiteral("Uso de uma única tabela para toda hierarquia"),
    QStringLiteral("Uso de tabela apenas para entidade(s) especializada(s)"),
};

// True when the entity inherits from more than one hierarchy. OrigemEsp() comes first
// because it also repairs an entity saved with its only parent among the "other" ones.
bool HerancaMultipla(TEntidade* e)
{
    e->OrigemEsp();
    return !e->OutrasOrigens().Vazia();
}

// Whether any connector of the entity leads to a relationship between entities.
bool TemRelacionamento(TEntidade* e)
{
    for (TComponente* c : e->Ligacoes())
        if (dynamic_cast<TMaxRelacao*>(static_cast<TLigacao*>(c)->OutraPonta(e)))
            return true;
    return false;
}

// Wording for the questions, such as "total e exclusiva" for a specialisation that is not Parcial
// but is Restrito.
QString Tipo(const TEspecializacao* s)
{
    return (s->Parcial() ? QStringLiteral("parcial") : QStringLiteral("total")) + QStringLiteral(" e ") +
           (s->Restrito() ? QStringLiteral("exclusiva") : QStringLiteral("opcional"));
}
} // namespace

void TConversao::OrdenaEspecializacoes(std::vector<TEspecializacao*>& lista)
{
    // Depth first from each root: a specialisation moves behind the one that produced its
    // base entity. The path being walked is remembered, so that a circle below a root
    // ends instead of recursing for ever.
    std::vector<TEspecializacao*> caminho;
    std::function<void(TEspecializacao*)> desce = [&](TEspecializacao* s) {
        caminho.push_back(s);
        for (TEntidade* f : s->Especializadas()) {
            const std::vector<TComponente*> filhas = f->Especializacoes().Itens();
            for (TComponente* c : filhas) {
                auto* s2 = static_cast<TEspecializacao*>(c);
                if (std::find(caminho.begin(), caminho.end(), s2) != caminho.end())
                    continue;
                // Erasing before appending keeps a specialisation in the list once, at the place
                // of its last visit. With A above B and C, and both of those above D, the list
                // passes through A, B, D, C and ends as A, B, C, D, so D follows both.
                lista.erase(std::remove(lista.begin(), lista.end(), s2), lista.end());
                lista.push_back(s2);
                desce(s2);
            }
        }
        caminho.pop_back();
    };
    // A copy, because desce reorders lista and appends to it while the roots are being walked.
    const std::vector<TEspecializacao*> raizes = lista;
    for (TEspecializacao* s : raizes)
        desce(s);
}

// "One table per entity": each specialised entity keeps its table, linked to the base's
// and given its keys; an entity without attributes may go without a table (asked once,
// or for all of its kind).
bool TConversao::TabelaPorEntidade(TEspecializacao* s, TTabela* B, const std::vector<TEntidade*>& especializadas,
                                   bool& gerarParaTodas, bool& naoGerarNenhuma)
{
    ++B->Mantida;
    for (TEntidade* f : especializadas) {
        auto* TF = TabelaDe(f);
        if (HerancaMultipla(f) || !TF || TF == B)
            continue;
        if (TF->Campos().Vazia()) {
            bool gera = gerarParaTodas;
            if (!gerarParaTodas && !naoGerarNenhuma) {
                Opcoes = {QStringLiteral("NÃO gerar tabela para a entidade (Dorvalt)"),
                          QStringLiteral("Gerar tabela para a entidade"),
                          QStringLiteral("NÃO gerar tabela para nenhuma entidade nestas condições (Dorvalt)"),
                          QStringLiteral("Gerar tabela para todas as entidade nestas condições")};
                int r = 0;
                Pergunta(QStringLiteral("Entidade \"") + f->Nome() + QStringLiteral("\" especializada de \"") +
                             s->Nome() + QStringLiteral("\r\" (Tipo: ") + Tipo(s) +
                             QStringLiteral(") não possui atributos!\r") + Observacao(f->Observacoes()),
                         1, r);
                if (r == -1)
                    return false;
                gerarParaTodas = r == 3;
                naoGerarNenhuma = r == 2;
                gera = r == 1 || r == 3;
            }
            if (!gera) {
                MoveLigacoes(TF, B);
                Redireciona(TF, B);
                LiberaTabela(TF);
                continue;
            }
        }
        // Complete integrity: the subtype's row is its base's row: the same key.
        AdicionaChaves(B, TF, true, IntegridadeCompleta);
        TLigaTabela* l = LigaTabelas(B, TF, Cardinalidade::UmUm, Cardinalidade::ZeroN);
        l->HerancaDe = B;
        Dependente(l, TF, IntegridadeCompleta);
    }
    return true;
}

bool TConversao::ExportaEspecializacoes()
{
    std::vector<TEspecializacao*> lista;
    bool naoGerarNenhuma = false;
    bool gerarParaTodas = false;
    int total = 0;
    for (TEspecializacao* s : DaOrigem<TEspecializacao>()) {
        if (!s->EntidadeBase())
            continue;
        ++total;
        s->Estrategia = -1;
        if (!s->EntidadeBase()->OrigemEsp())
            lista.push_back(s);
    }
    if (total > 0 && lista.empty()) {
        m_origem.Notifica(nullptr,
                          QStringLiteral("Referência circular na especialização/generalização de entidades!\rClique "
                                         "em OK para finalizar a conversão."),
                          true);
        return false;
    }
    OrdenaEspecializacoes(lista);

    for (TEspecializacao* s : lista) {
        const std::vector<TEntidade*> especializadas = s->Especializadas();
        if (especializadas.empty())
            continue;
        Log(QStringLiteral("Exportando especialização/generalização \"") + s->Nome() + u'"');
        TEntidade* base = s->EntidadeBase();
        auto* B = TabelaDe(base);
        if (!B)
            continue;
        const QString texto = QStringLiteral("Especialização \"") + s->Nome() + QStringLiteral("\" ") + Tipo(s) +
                              QStringLiteral(" encontrada!\rPartido de \"") + base->Nome() + QStringLiteral("\"\r") +
                              Observacao(s->Observacoes());
        const int sugestao = s->Parcial() ? 0 : 1;
        Opcoes = {Estrategias[0], Estrategias[1]};
        if (!s->Parcial())
            Opcoes << Estrategias[2];
        int estrategia = sugestao;
        Pergunta(texto, 1, estrategia);
        if (estrategia == 2) {
            QString recusa;
            if (HerancaMultipla(base))
                recusa = QStringLiteral("A tabela \"") + B->Nome() +
                         QStringLiteral("\" possui herança múltipla e, por isso, não será excluída!");
            else if (TemRelacionamento(base))
                recusa = QStringLiteral("A tabela \"") + B->Nome() +
                         QStringLiteral("\" possui pelo menos um relacionamento e\rNão poderá ser excluída.");
            if (!recusa.isEmpty()) {
                m_origem.Notifica(nullptr, recusa, true);
                Opcoes = {Estrategias[0], Estrategias[1]};
                estrategia = sugestao;
                Pergunta(QStringLiteral("[Refazer]: ") + texto, 1, estrategia);
            }
        }
        if (estrategia == -1)
            return false;
        s->Estrategia = estrategia;

        if (estrategia == 0) {
            if (!TabelaPorEntidade(s, B, especializadas, gerarParaTodas, naoGerarNenhuma))
                return false;
        } else if (estrategia == 1) {
            ++B->Mantida;
            for (TEntidade* f : especializadas) {
                if (HerancaMultipla(f)) {
                    m_origem.Notifica(
                        nullptr,
                        QStringLiteral(
                            "Herança múltipla encontrada!\rnão será possível a mesclagem em uma única tabela."),
                        true);
                    continue;
                }
                auto* TF = TabelaDe(f);
                if (TF && TF != B)
                    FundeTabelas(TF, B, true);
            }
        } else {
            for (TEntidade* f : especializadas) {
                auto* TF = TabelaDe(f);
                if (!TF || TF == B)
                    continue;
                QHash<const TBase*, TCampo*> copias;
                for (TCampo* k : CamposDe(B))
                    if (!k->Herdado)
                        copias.insert(k, CopiaCampo(k, TF));
                TrocaOrigens(copias);
            }
            B->Dissolver = true;
        }
    }
    return true;
}

void TConversao::LigaHeranca(TTabela* tabela, TTabela* pai, bool comoChave)
{
    Dependente(LigaTabelas(tabela, pai, Cardinalidade::UmN, Cardinalidade::UmUm), tabela, comoChave);
    AdicionaChaves(pai, tabela, false, comoChave);
}

bool TConversao::ReestruturaHerancaMultipla()
{
    for (TEntidade* e : DaOrigem<TEntidade>()) {
        if (!HerancaMultipla(e))
            continue;
        Log(QStringLiteral("Reestruturando entidade originada de herança múltipla \"") + e->Nome() + u'"');
        auto* T = TabelaDe(e);
        if (!T)
            continue;
        std::vector<TTabela*> pais;
        auto liga = [&](TEspecializacao* s) {
            auto* P = s ? TabelaDe(s->EntidadeBase()) : nullptr;
            if (!P || P == T || std::find(pais.begin(), pais.end(), P) != pais.end())
                return;
            // Complete integrity: keyed by its first parent's key, referring to the others'.
            LigaHeranca(T, P, IntegridadeCompleta && pais.empty());
            pais.push_back(P);
        };
        liga(e->OrigemEsp());
        const std::vector<TComponente*> outras = e->OutrasOrigens().Itens();
        for (TComponente* c : outras)
            liga(static_cast<TEspecializacao*>(c));
    }
    return true;
}
