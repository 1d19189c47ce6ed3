// Phases 3, 6 and 7: the constructs that join entities. Self-relationships become
// "possui_" fields or a table of their own; relationships become foreign keys, merged
// tables or a table of their own, by the cardinalities on their connectors and the
// analyst's answers; associative entities are merged into their relationship's table.

#include "conversao.h"

#include <algorithm>

#include "att.h"
#include "codigos.h"
#include "documento/modelo.h"
#include "objects/entidade.h"
#include "objects/ligacao.h"
#include "objects/relacao.h"
#include "objects/tabela.h"

namespace {
// A connector without a label counts as 0. ExportaRelacionamento leaves a pair of tables unlinked
// when the smaller of its two codes is 0, and among three or more tables a single 0 rules out the
// merge, which needs UmUm on every connector.
int CodigoDe(const TLigacao* l)
{
    return l->Rotulo() ? l->Rotulo()->Cardinalidade() : 0;
}

// Hidden attributes count too: a relationship that has only those must still reach
// ExportaAtributos instead of leaving early with nothing but its foreign key.
bool TemAtributos(TBase* o)
{
    return !o->Atributos().Vazia() || !o->AOcultos().Vazio();
}

// Whether the relationship identifies the entity (a weak one: its connector drawn thick).
bool Identifica(TBaseRelacao* r, TBase* entidade)
{
    // An entity may be joined more than once; one thick connector among those that lead to it is
    // enough.
    for (TComponente* c : r->Ligacoes())
        if (auto* l = static_cast<TLigacao*>(c); l->OutraPonta(r) == entidade && l->Fraca())
            return true;
    return false;
}
} // namespace

// Adds to the table a field named after the key, so that a key "codigo" gives "possui_codigo",
// with the same type, notes and dictionary entry. The field is not made part of the key here:
// ExportaAutoRelacionamentos does that afterwards when the table needs it. Without complete
// integrity it is a plain field that records no origin.
void TConversao::NovoCampoPossui(TCampo* chave, TTabela* tabela)
{
    TCampo* f = NovoCampo(QStringLiteral("possui_") + chave->Nome(), false, chave->Tipo());
    f->SetObservacoes(chave->Observacoes());
    f->SetDicionario(chave->Dicionario());
    tabela->AdicionaCampo(f);
    if (IntegridadeCompleta) {
        // The other end of the self-relationship: a row of the entity's table.
        f->SetIsFKey(true);
        f->OrigemConversao = chave;
        GuardaOrigem(f);
    }
}

// Copies each key field of one table into another as a foreign key that remembers the field it
// came from. The key mark of the copy is set either way by comoChave, so with false a copied key
// becomes an ordinary foreign key field. With semHerdados, keys marked as inherited are passed
// over. A source table without keys adds nothing, and the tables are not linked here: callers pair
// this with LigaTabelas.
void TConversao::AdicionaChaves(TTabela* origem, TTabela* receptora, bool semHerdados, bool comoChave)
{
    for (TCampo* k : CamposDe(origem)) {
        if (!k->IsKey() || (semHerdados && k->Herdado))
            continue;
        if (TCampo* g = CopiaCampo(k, receptora)) {
            g->SetIsFKey(true);
            g->SetIsKey(comoChave);
            g->OrigemConversao = k;
            GuardaOrigem(g);
        }
    }
}

// ---------------------------------------------------------------------------
// phase 3

bool TConversao::ExportaAutoRelacionamentos()
{
    for (TAutoRelacao* x : DaOrigem<TAutoRelacao>()) {
        Log(QStringLiteral("Exportando auto-relacionamento \"") + x->Nome() + u'"');
        auto* T = TabelaDe(x->Entidade());
        if (!T)
            continue;
        // The two connectors that join the entity (attributes hang from the diamond too).
        int codigos[2] = {0, 0};
        // The bound on n keeps the array from overflowing if the entity is joined by more than two
        // connectors; the later ones are ignored.
        int n = 0;
        for (TComponente* c : x->Ligacoes()) {
            auto* l = static_cast<TLigacao*>(c);
            if (n < 2 && l->OutraPonta(x) == x->Entidade())
                codigos[n++] = CodigoDe(l);
        }
        // The codes are compared as ordered numbers: UmUm is below ZeroUm, and both are below the
        // "many" codes. Sorting the pair makes the result independent of the order in which the
        // connectors were drawn. UmUm with UmUm gives fields in the same table and two "many" ends
        // give a table, both without a question; a mixed pair such as ZeroUm with UmN is asked,
        // with the table suggested because hi is not ZeroUm.
        const int hi = std::max(codigos[0], codigos[1]);
        const int lo = std::min(codigos[0], codigos[1]);
        bool tabelaPropria;
        if (hi == Cardinalidade::UmUm) {
            tabelaPropria = false;
        } else if (lo > Cardinalidade::ZeroUm) {
            tabelaPropria = true;
        } else {
            Opcoes = {QStringLiteral("Criar relacionamento recursivo em \"") + T->Nome() + QStringLiteral("\"."),
                      QStringLiteral("Criar uma tabela para o auto-relacionamento.")};
            int r = hi == Cardinalidade::ZeroUm ? 0 : 1;
            Pergunta(QStringLiteral("Auto-relacionamento com cardinalidade ") + TextoDaCardinalidade(lo) +
                         QStringLiteral(" e ") + TextoDaCardinalidade(hi) + QStringLiteral(" encontrado!\rEntre: \"") +
                         T->Nome() + QStringLiteral("\" e \"") + x->Nome() + QStringLiteral("\".\r") +
                         Observacao(x->Observacoes()),
                     0, r);
            // Here, as in the other questions of these phases, -1 means that the analyst
            // cancelled; the false travels up and ends the phase.
            if (r == -1)
                return false;
            tabelaPropria = r == 1;
        }
        // The fields are copied to a list of their own before anything is added: NovoCampoPossui
        // may append to this same table, and the walk must see only the fields that were there at
        // the start.
        const std::vector<TCampo*> campos = CamposDe(T);
        TTabela* alvo = T;
        if (!tabelaPropria) {
            for (TCampo* k : campos)
                if (k->IsKey())
                    NovoCampoPossui(k, T);
        } else {
            // The new table and the diamond are tied in both directions before the fields are
            // made. Each key of the entity then yields two fields here, one for each end of the
            // self-relationship: a copy of the key and its "possui_" partner.
            alvo = CriaTabela(QPoint(x->Left(), x->Top()), x->Nome());
            alvo->Correspondente = x;
            Corresponde(x, alvo);
            Dependente(LigaTabelas(T, alvo, lo, hi), alvo, true);
            for (TCampo* k : campos) {
                if (!k->IsKey())
                    continue;
                if (TCampo* g = CopiaCampo(k, alvo)) {
                    // Complete integrity: both copies refer to the entity's table; the
                    // first is the key, and the second too when both ends are many.
                    g->SetIsKey(IntegridadeCompleta);
                    if (IntegridadeCompleta) {
                        g->SetIsFKey(true);
                        g->OrigemConversao = k;
                        GuardaOrigem(g);
                    }
                }
                NovoCampoPossui(k, alvo);
                // Relies on NovoCampoPossui having just appended its field, so that the last field
                // of the table is the partner of this key. With UmN and ZeroN both fields form the
                // key; with ZeroUm and UmN only the copy does.
                if (IntegridadeCompleta && lo > Cardinalidade::ZeroUm)
                    static_cast<TCampo*>(alvo->Campos().Item(alvo->Campos().Count() - 1))->SetIsKey(true);
            }
        }
        // The attributes of the diamond follow the decision above: they go to the entity's table
        // or to the new one.
        if (!ExportaAtributos(x, alvo))
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// phase 6

bool TConversao::ExportaRelacionamentos()
{
    for (TMaxRelacao* R : DaOrigem<TMaxRelacao>())
        if (!ExportaRelacionamento(R))
            return false;
    // Tag holds the codes of one relationship at a time: ParticipantesComTabela refills it, and
    // the steps that follow read it through the participants' pointers. Nothing of the last
    // relationship should remain for later users.
    Tag.clear();
    return true;
}

std::vector<TBase*> TConversao::ParticipantesComTabela(TMaxRelacao* R, int& maior)
{
    // The participants in connector order (an entity joined twice is listed twice),
    // each standing with the code of the first connector that joins it.
    std::vector<TBase*> participantes;
    Tag.clear();
    for (TComponente* c : R->Ligacoes()) {
        auto* l = static_cast<TLigacao*>(c);
        TBase* e = l->OutraPonta(R);
        if (!Eh<TBaseEntidade>(e))
            continue;
        participantes.push_back(e);
        if (!Tag.contains(e))
            Tag.insert(e, CodigoDe(l));
    }
    if (participantes.size() < 2) {
        Avisa(QStringLiteral("A relação \"") + R->Nome() +
                  QStringLiteral("\" não foi bem formada\re será desconsiderada nesta conversão!"),
              true);
        return {};
    }
    // The codes as first read are kept apart, because the loop below rewrites Tag while it still
    // has to compare with the original values of later participants.
    const QHash<const TBase*, int> primeiro = Tag;
    std::vector<TBase*> distintos;
    maior = Cardinalidade::UmUm;
    for (size_t i = 0; i < participantes.size(); ++i) {
        TBase* q = participantes[i];
        Tag[q] = primeiro.value(q);
        TTabela* tq = TabelaDe(q);
        // Entities may share a table by now, for instance after a hierarchy was merged. Only the
        // last participant of each table is listed: with A, B and C where A and B share one, the
        // result is B and C. The earlier ones still count towards the highest code. Participants
        // without a table are never listed.
        auto depois = std::find_if(participantes.begin() + static_cast<std::ptrdiff_t>(i) + 1, participantes.end(),
                                   [&](TBase* x) { return TabelaDe(x) == tq; });
        if (depois != participantes.end())
            Tag[q] = std::max(Tag[q], primeiro.value(*depois));
        else if (tq && std::find(distintos.begin(), distintos.end(), q) == distintos.end())
            distintos.push_back(q);
        maior = std::max(maior, Tag[q]);
    }
    return distintos;
}

bool TConversao::ExportaRelacionamento(TMaxRelacao* R)
{
    Log(QStringLiteral("Exportando relacionamento \"") + R->Nome() + u'"');
    // The relationship starts with no table; the paths that give it one set it again. A
    // relationship that leaves early therefore has none for ExportaEntidadesAssociativas to merge
    // into.
    Corresponde(R, nullptr);
    int M = Cardinalidade::UmUm;
    const std::vector<TBase*> distintos = ParticipantesComTabela(R, M);
    // Covers both the badly formed relationship, for which an empty list came back, and
    // participants that all stand for one table. Neither is an error: true lets the phase go on
    // with the next relationship.
    if (distintos.size() < 2)
        return true;
    if (distintos.size() > 2)
        return ExportaRelacionamentoNario(R, distintos, M);
    TBase* p = distintos[0];
    TBase* c = distintos[1];
    if (Tag.value(p) >= Tag.value(c))
        std::swap(p, c); // equal codes: the second is p
    // After the swap p has the smaller code, so testing p alone finds a missing code on either
    // side. DecideRelacionamento depends on this order as well, since its tests cover only pairs
    // where p is not above c.
    if (Tag.value(p) == 0)
        return true;
    return ExportaRelacionamentoBinario(R, p, c);
}

// Converts a relationship that joins three or more different tables, without asking which form to
// use. When every connector says UmUm, all the tables are merged into the first one, which also
// takes the attributes and stands for the relationship. Otherwise a new table receives the
// attributes and then a copy of each participant's key.
bool TConversao::ExportaRelacionamentoNario(TMaxRelacao* R, const std::vector<TBase*>& distintos, int M)
{
    bool todosUmUm = true;
    for (TComponente* c : R->Ligacoes()) {
        auto* l = static_cast<TLigacao*>(c);
        if (Eh<TBaseEntidade>(l->OutraPonta(R)) && CodigoDe(l) != Cardinalidade::UmUm)
            todosUmUm = false;
    }
    if (todosUmUm) {
        TTabela* K = TabelaDe(distintos.front());
        // The table is looked up again at each turn, and one that is missing or already is the
        // target is passed over, so that a table is never merged into itself.
        for (size_t i = 1; i < distintos.size(); ++i)
            if (TTabela* t = TabelaDe(distintos[i]); t && t != K)
                FundeTabelas(t, K);
        if (!ExportaAtributos(R, K))
            return false;
        Corresponde(R, K);
        return true;
    }
    TTabela* N = CriaTabela(QPoint(R->Left(), R->Top()), R->Nome());
    if (!ExportaAtributos(R, N))
        return false;
    // Complete integrity: the copies refer to their tables, and the key is made of the
    // "many" sides' (a side of at most one is told by the others), or of all of them
    // when no side is many.
    const bool algumMuitos = std::any_of(distintos.begin(), distintos.end(),
                                         [this](TBase* q) { return Tag.value(q) > Cardinalidade::ZeroUm; });
    for (TBase* q : distintos) {
        TTabela* tq = TabelaDe(q);
        Dependente(LigaTabelas(N, tq, M, Tag.value(q)), N, false);
        // With codes UmN, ZeroN and ZeroUm, the copies from the first two form the key and the
        // third is only a foreign key. With UmUm, UmUm and ZeroUm no side is many, so the copies
        // from all three form it. Without complete integrity the marks made by CopiaCampo stay as
        // they are.
        for (TCampo* k : CamposDe(tq)) {
            if (!k->IsKey())
                continue;
            TCampo* g = CopiaCampo(k, N);
            if (g && IntegridadeCompleta) {
                g->SetIsFKey(true);
                g->SetIsKey(!algumMuitos || Tag.value(q) > Cardinalidade::ZeroUm);
                g->OrigemConversao = k;
                GuardaOrigem(g);
            }
        }
    }
    Corresponde(R, N);
    return true;
}

// The question a binary relationship asks (when its codes leave a choice) and what the
// answer decides; -1 in `anterior` when none was asked.
TConversao::Decisao TConversao::DecideRelacionamento(const QString& texto, TBase* p, TBase* c, int& anterior)
{
    // Expects cp not to be above cc and neither to be 0. The tests go from the lowest pair
    // upwards, so each can rely on the earlier ones having failed: the last return is reached only
    // when both sides are many.
    const int cp = Tag.value(p);
    const int cc = Tag.value(c);
    TTabela* Tp = TabelaDe(p);
    TTabela* Tc = TabelaDe(c);
    auto pergunta = [&](QStringList opcoes, int sugestao) {
        Opcoes = std::move(opcoes);
        // The suggestion goes in and the answer comes out through the same variable, which belongs
        // to the caller: ExportaRelacionamentoBinario reuses the answer when it places the
        // relationship's attributes.
        anterior = sugestao;
        Pergunta(texto, 2, anterior);
        return anterior;
    };
    const bool nC = cc > Cardinalidade::ZeroUm;
    if (cp == Cardinalidade::UmUm && cc == Cardinalidade::UmUm)
        return Decisao::Fundir;
    if (cp == Cardinalidade::UmUm && cc == Cardinalidade::ZeroUm) {
        const int r =
            pergunta({QStringLiteral("Adicionar a(s) chave(s) da tabela de menor cardinalidade à outra tabela."),
                      QStringLiteral("Fundir as tabelas \"") + Tp->Nome() + QStringLiteral("\" e \"") + Tc->Nome() +
                          QStringLiteral("\".")},
                     1);
        return r == -1 ? Decisao::Cancelada : r == 1 ? Decisao::Fundir : Decisao::ChaveEmTc;
    }
    // Only a "many" c is left here, so p's key can go to c's table without a question.
    if (cp == Cardinalidade::UmUm)
        return Decisao::ChaveEmTc;
    if (cp == Cardinalidade::ZeroUm && !nC) {
        const int r = pergunta({QStringLiteral("Adicionar a(s) chave(s) de \"") + c->Nome() +
                                    QStringLiteral("\" à \"") + p->Nome() + QStringLiteral("\"."),
                                QStringLiteral("Adicionar a(s) chave(s) de \"") + p->Nome() +
                                    QStringLiteral("\" à \"") + c->Nome() + QStringLiteral("\"."),
                                QStringLiteral("Criar uma tabela para o relacionamento.")},
                               0);
        return r == -1  ? Decisao::Cancelada
               : r == 0 ? Decisao::ChaveEmTp
               : r == 1 ? Decisao::ChaveEmTc
                        : Decisao::Tabela;
    }
    if (cp == Cardinalidade::ZeroUm) {
        const int r =
            pergunta({QStringLiteral("Adicionar a(s) chave(s) da tabela de menor card. à tabela de maior card."),
                      QStringLiteral("Criar uma tabela para o relacionamento.")},
                     0);
        return r == -1 ? Decisao::Cancelada : r == 0 ? Decisao::ChaveEmTc : Decisao::Tabela;
    }
    return Decisao::Tabela;
}

// Carries out what DecideRelacionamento chose for two different tables: merge them, copy the key
// of one into the other, or create a table between them. A cancelled question or a stop among the
// attributes returns false.
bool TConversao::ExportaRelacionamentoBinario(TMaxRelacao* R, TBase* p, TBase* c)
{
    const int cp = Tag.value(p);
    const int cc = Tag.value(c);
    TTabela* Tp = TabelaDe(p);
    TTabela* Tc = TabelaDe(c);
    const QString texto = QStringLiteral("Relacionamento ") + TextoDaCardinalidade(cp) + QStringLiteral("<-->") +
                          TextoDaCardinalidade(cc) + QStringLiteral(" encontrado!\rEntre: \"") + p->Nome() +
                          QStringLiteral("\" e \"") + c->Nome() + QStringLiteral("\".\r") +
                          Observacao(R->Observacoes());
    int anterior = -1; // the answer to this relationship's earlier question
    const Decisao d = DecideRelacionamento(texto, p, c, anterior);
    switch (d) {
    case Decisao::Cancelada: return false;
    case Decisao::Fundir:
        // Tp goes only once the relationship's attributes are in: a stop among
        // them leaves it as it stands.
        JuntaTabelas(Tp, Tc);
        Corresponde(R, Tc);
        if (!ExportaAtributos(R, Tc))
            return false;
        DescartaTabela(Tp, Tc);
        return true;
    case Decisao::ChaveEmTc:
    case Decisao::ChaveEmTp: {
        // Complete integrity: a weak entity's key holds its owner's.
        TBase* recebe = d == Decisao::ChaveEmTc ? c : p;
        // Only the entity that receives the key is examined: a thick connector at the other end
        // does not make the foreign key part of this table's key.
        const bool identifica = IntegridadeCompleta && Identifica(R, recebe);
        if (d == Decisao::ChaveEmTc)
            AdicionaChaves(Tp, Tc, false, identifica);
        else
            AdicionaChaves(Tc, Tp, false, identifica);
        Dependente(LigaTabelas(Tp, Tc, cp, cc), TabelaDe(recebe), identifica);
        if (!TemAtributos(R)) {
            Corresponde(R, Tp);
            return true;
        }
        Opcoes = {QStringLiteral("Mover os atributos do relacionamento para a tabela \"") + Tp->Nome() +
                      QStringLiteral("\"."),
                  QStringLiteral("Mover os atributos do relacionamento para a tabela \"") + Tc->Nome() +
                      QStringLiteral("\".")};
        int r = anterior == -1 ? 0 : anterior;
        if (cp < Cardinalidade::UmN && cc < Cardinalidade::UmN) {
            Pergunta(texto, 2, r);
            if (r == -1)
                return false;
        }
        TTabela* alvo = r == 0 ? Tp : Tc;
        if (!ExportaAtributos(R, alvo))
            return false;
        Corresponde(R, alvo);
        return true;
    }
    case Decisao::Tabela: {
        TTabela* N = CriaTabela(QPoint(R->Left(), R->Top()), R->Nome());
        if (!ExportaAtributos(R, N))
            return false;
        Corresponde(R, N);
        Dependente(LigaTabelas(Tp, N, Cardinalidade::UmUm, cp), N, false);
        Dependente(LigaTabelas(Tc, N, Cardinalidade::UmUm, cc), N, false);
        // Complete integrity: c's key tells the row (p's side is at most one, or both
        // are many and p's key is needed too).
        AdicionaChaves(Tp, N, false, IntegridadeCompleta && cp > Cardinalidade::ZeroUm);
        AdicionaChaves(Tc, N, false, IntegridadeCompleta);
        return true;
    }
    }
    return true;
}

// ---------------------------------------------------------------------------
// phase 7

bool TConversao::ExportaEntidadesAssociativas()
{
    // Must run after the relationships are converted, since it merges into the table each of them
    // was given. When the relationship has no table, the associative entity keeps its own. After a
    // merge the entity's own correspondence is cleared.
    for (TEntidadeAssoss* e : DaOrigem<TEntidadeAssoss>()) {
        Log(QStringLiteral("Exportando entidade associativa \"") + e->Nome() + u'"');
        TTabela* Q = TabelaDe(e);
        TTabela* K = e->Relacao() ? TabelaDe(e->Relacao()) : nullptr;
        if (!Q || !K || Q == K)
            continue;
        FundeTabelas(Q, K);
        Corresponde(e, nullptr);
    }
    return true;
}
