#include "conversao.h"

#include <algorithm>
#include <array>
#include <functional>
#include <stdexcept>

#include "documento/abertos.h"
#include "codigos.h"
#include "documento/modelo.h"
#include "objects/entidade.h"
#include "objects/generalizacao.h"
#include "objects/ligacao.h"
#include "objects/tabela.h"
#include "objects/texto.h"

namespace {
// Shown after the real options, so its index equals the number of options; Pergunta relies on
// that.
const QString AceitarTodasTexto = QStringLiteral("Deste ponto em diante aceitar todas as sugestões.");

// The flags of one conversion, set on entry and cleared on every way out, an escaping
// error included.
class Andamento {
public:
    Andamento(TModelo& origem, TModelo& destino) : m_origem(origem), m_destino(destino)
    {
        m_origem.Convertendo = true;
        // Cleared here so that each conversion can give the multivalued warning once.
        m_origem.AvisoMultivalorado = false;
        // The target's tool changes do not touch its cursor either: it is being filled,
        // not edited, and each change would otherwise visit every object made so far.
        m_destino.Convertendo = true;
        // Merges free tables between creations; kept in the scene meanwhile, every one
        // of them would cost a re-sort of all the scene's items.
        m_destino.AdiaCena(true);
    }
    // Accepting all suggestions lasts for one conversion only. The tool is reset after Convertendo
    // is cleared, so this last change is handled as an ordinary one.
    ~Andamento()
    {
        m_destino.AdiaCena(false);
        m_origem.Convertendo = false;
        m_origem.AceitarTodas = false;
        m_destino.Convertendo = false;
        m_destino.DefinirFerramenta(Ferramenta::Nenhuma);
    }
    // A copy would have its own destructor and clear the flags while the conversion is still
    // running.
    Andamento(const Andamento&) = delete;
    Andamento& operator=(const Andamento&) = delete;

private:
    TModelo& m_origem;
    TModelo& m_destino;
};
} // namespace

TModelo* NovoEsquemaLogico(TDocumentos& documentos)
{
    // May give null, which both this function and GeraEsquemaLogico pass on to the caller.
    TModelo* destino = documentos.CriaModelo(QString(), true);
    if (destino)
        destino->SetTipoDeModelo(TipoDeModelo::Logico);
    return destino;
}

TModelo* GeraEsquemaLogico(TDocumentos& documentos, TModelo& origem, bool integridade)
{
    TModelo* destino = NovoEsquemaLogico(documentos);
    if (destino) {
        TConversao conversao(origem, *destino);
        conversao.IntegridadeCompleta = integridade;
        conversao.ExportaParaLogico();
    }
    return destino;
}

TConversao::TConversao(TModelo& origem, TModelo& destino) : m_origem(origem), m_destino(destino)
{
    for (TTabela* t : m_destino.Tabelas())
        for (TComponente* c : t->Campos())
            GuardaOrigem(static_cast<TCampo*>(c));
}

void TConversao::GuardaOrigem(TCampo* campo)
{
    if (campo && campo->OrigemConversao && (m_camposComOrigem.empty() || m_camposComOrigem.back().first != campo))
        m_camposComOrigem.emplace_back(campo, campo->Sequencia);
}

void TConversao::Log(const QString& texto, bool negrito)
{
    m_origem.RegistraLog(texto, false, negrito);
}

bool TConversao::ExportaParaLogico()
{
    Andamento andamento(m_origem, m_destino);
    Log(QStringLiteral("Iniciando exportação..."), true);
    using Fase = bool (TConversao::*)();
    const std::array<Fase, 9> fases = {
        &TConversao::ExportaEntidades,
        &TConversao::ExportaAtributosDasEntidades,
        &TConversao::ExportaAutoRelacionamentos,
        &TConversao::ExportaEspecializacoes,
        &TConversao::ReestruturaHerancaMultipla,
        &TConversao::ExportaRelacionamentos,
        &TConversao::ExportaEntidadesAssociativas,
        &TConversao::ExportaTextos,
        &TConversao::FinalizaExportacao,
    };
    const int total = static_cast<int>(fases.size());
    m_completa = false;
    m_quemCorresponde.clear();
    m_dependencias.clear();
    try {
        int i = 0;
        while (i < total && (this->*fases[static_cast<size_t>(i)])()) {
            ++i;
            if (m_origem.Eventos.AoProgredir)
                m_origem.Eventos.AoProgredir(i * 100 / total);
        }
        m_completa = i == total;
        if (!m_completa && m_origem.Eventos.AoAvisar)
            m_origem.Eventos.AoAvisar(nullptr, QStringLiteral("Operação finalizada pelo usuário!"), true);
    } catch (const std::exception&) {
        if (m_origem.Eventos.AoAvisar)
            m_origem.Eventos.AoAvisar(
                nullptr, QStringLiteral("Erro no processo de conversão.\rOperação finalizada pelo sistema!"), false);
    }
    if (m_origem.Eventos.AoProgredir)
        m_origem.Eventos.AoProgredir(0);
    m_destino.AtualizaQuantidades();
    Log(QStringLiteral("Exportação finalizada"), true);
    return true;
}

// ---------------------------------------------------------------------------
// questions

void TConversao::Pergunta(const QString& texto, int ajuda, int& resposta)
{
    // resposta goes in as the suggested index and comes out as the chosen one, or -1 for
    // cancelled. The caller must fill Opcoes first.
    TQuestao q;
    q.Texto = texto;
    q.Opcoes = Opcoes;
    q.Sugestao = resposta;
    q.Ajuda = ajuda;
    // With nobody to ask, the question counts as cancelled, even if all suggestions were being
    // accepted.
    if (!m_origem.Eventos.AoPerguntar) {
        resposta = -1;
    } else if (!m_origem.AceitarTodas) {
        // Only the displayed copy gets the letters and the extra option; Opcoes stays as the
        // caller set it.
        q.Exibidas = Opcoes;
        q.Exibidas << AceitarTodasTexto;
        for (qsizetype i = 0; i < q.Exibidas.size(); ++i)
            q.Exibidas[i].prepend(QChar(static_cast<char16_t>(u'A' + i)) + QStringLiteral(") - "));
        const int escolha = m_origem.Eventos.AoPerguntar(q);
        // With two options, index 2 means accept all: this question takes its suggestion and later
        // ones are no longer shown.
        if (escolha == Opcoes.size()) {
            m_origem.AceitarTodas = true;
            resposta = q.Sugestao;
        } else {
            // An index the dialog cannot have given cancels rather than picks at random.
            resposta = escolha >= 0 && escolha < Opcoes.size() ? escolha : -1;
        }
    }
    // Called for every question, including those settled without being shown.
    if (AoResponder)
        AoResponder(q, resposta);
}

QString TConversao::Observacao(const QString& observacoes)
{
    return QStringLiteral("Observação: ") +
           (observacoes.isEmpty() ? QStringLiteral("[Não há observações]") : observacoes);
}

QString TConversao::TextoDaCardinalidade(int codigo)
{
    return TCardinalidade::TextoDoCodigo(codigo);
}

// ---------------------------------------------------------------------------
// building the target

TTabela* TConversao::CriaTabela(QPoint posicao, const QString& nome)
{
    // Objects are made as if by hand: the tool selects the type and the click point the place, so
    // both must be set before CriaObjeto.
    m_destino.DefinirFerramenta(Ferramenta::Tabela);
    m_destino.DefinePontoClique(posicao);
    auto* t = dynamic_cast<TTabela*>(m_destino.CriaObjeto());
    m_destino.DefinirFerramenta(Ferramenta::Nenhuma);
    // Throwing ends the conversion in ExportaParaLogico, so callers can use the result without a
    // null check.
    if (!t)
        throw std::runtime_error("tabela não criada");
    t->SetNome(nome);
    t->EnquadraNoModelo();
    return t;
}

TLigaTabela* TConversao::LigaTabelas(TTabela* a, TTabela* b, int cardA, int cardB)
{
    m_destino.DefinirFerramenta(Ferramenta::LigaTabela);
    m_destino.PrimeiroObjeto = a;
    m_destino.SegundoObjeto = b;
    m_destino.DefinePontoClique(
        QPoint((a->Left() + a->Width() + b->Left()) / 2, (a->Top() + a->Height() + b->Top()) / 2));
    auto* l = dynamic_cast<TLigaTabela*>(m_destino.CriaObjeto());
    m_destino.DefinirFerramenta(Ferramenta::Nenhuma);
    if (!l)
        throw std::runtime_error("ligação não criada");
    // Each label as the link's rule has it, one after the other: a "many" at one end
    // takes the other end down from "many" (a link between tables is never many at
    // both), so the second code stands as given.
    const int codigos[2] = {cardA, cardB};
    for (int i = 0; i < 2 && i < l->Ligacoes().Count(); ++i)
        if (TCardinalidade* r = static_cast<TLigacao*>(l->Ligacoes().Item(i))->Rotulo()) {
            r->DefineCardinalidade(codigos[i]); // outside 1..4 the label stays
            if (codigos[i] == r->Cardinalidade())
                m_destino.Envia(TModelo::MsgCardinalidadeMuitos, r);
        }
    return l;
}

TCampo* TConversao::CopiaCampo(TCampo* campo, TTabela* tabela)
{
    try {
        TCampo* copia = tabela->CopiaCampo(campo);
        GuardaOrigem(copia);
        return copia;
    } catch (const std::exception&) {
        return nullptr;
    }
}

void TConversao::TrocaOrigem(TCampo* antigo, TCampo* novo)
{
    TrocaOrigens({{antigo, novo}});
}

void TConversao::TrocaOrigens(const QHash<const TBase*, TCampo*>& trocas)
{
    if (trocas.isEmpty())
        return;
    std::erase_if(m_camposComOrigem, [this](const auto& c) { return !m_destino.PossuiSequencia(c.second); });
    for (const auto& [f, sequencia] : m_camposComOrigem) {
        const auto i = trocas.constFind(f->OrigemConversao);
        if (i != trocas.constEnd())
            f->OrigemConversao = i.value();
    }
}

void TConversao::MoveLigacoes(TTabela* de, TTabela* para)
{
    const std::vector<TComponente*> ligacoes = de->Ligacoes().Itens();
    for (TComponente* c : ligacoes) {
        auto* l = static_cast<TLigacao*>(c);
        // A link between the two tables would join the merged table to itself, which
        // no link may do (nor any file hold): the two are one table now, and it goes.
        if (auto* L = dynamic_cast<TLigaTabela*>(l->Origem.Get());
            L && (L->Tabela(0) == para || L->Tabela(1) == para)) {
            m_destino.ExcluiObjeto(L);
            continue;
        }
        de->Ligacoes().Remove(l);
        para->Ligacoes().Adiciona(l);
        l->Liga(l->Origem, para);
        l->PosicionaCardinalidade();
    }
}

// Joining comes first, since it reads the fields and name of a, which the second step deletes.
void TConversao::FundeTabelas(TTabela* a, TTabela* k, bool herdados)
{
    JuntaTabelas(a, k, herdados);
    DescartaTabela(a, k);
}

void TConversao::JuntaTabelas(TTabela* a, TTabela* k, bool herdados)
{
    QHash<const TBase*, TCampo*> copias;
    for (TCampo* f : CamposDe(a)) {
        TCampo* g = CopiaCampo(f, k);
        if (g && herdados)
            g->Herdado = true;
        // Failed copies are entered as null too, so dependants lose their origin rather than keep
        // one that is about to be deleted.
        copias.insert(f, g);
    }
    TrocaOrigens(copias);
    MoveLigacoes(a, k);
    k->SetNome(k->Nome() + u'+' + a->Nome());
}

void TConversao::DescartaTabela(TTabela* a, TTabela* k)
{
    // Must precede the deletion, or the counterparts would keep pointing at a deleted table.
    Redireciona(a, k);
    // Nothing refers to a any more: its fields' dependants and its counterparts moved.
    OcultosDaTabela.remove(a);
    m_destino.ExcluiObjeto(a);
}

// The object is not removed from the list of its previous table, so entries there may be stale;
// Redireciona checks each one before moving it.
void TConversao::Corresponde(TBase* objeto, TTabela* tabela)
{
    objeto->Correspondente = tabela;
    if (tabela)
        m_quemCorresponde[tabela].push_back(objeto);
}

void TConversao::Redireciona(TTabela* de, TTabela* para)
{
    // Only those that were pointed at de by this conversion can still point at it.
    const std::vector<TBase*> objetos = m_quemCorresponde.take(de);
    // The list was taken out of the hash first, so Corresponde can add to the hash during this
    // loop.
    for (TBase* o : objetos)
        if (o->Correspondente == de)
            Corresponde(o, para);
}

TTabela* TConversao::TabelaDe(const TBase* objeto)
{
    return objeto ? dynamic_cast<TTabela*>(objeto->Correspondente.Get()) : nullptr;
}

std::vector<TCampo*> TConversao::CamposDe(const TTabela* tabela)
{
    std::vector<TCampo*> r;
    r.reserve(static_cast<size_t>(tabela->Campos().Count()));
    for (TComponente* c : tabela->Campos())
        r.push_back(static_cast<TCampo*>(c));
    return r;
}

int TConversao::CardinalidadeDoAtributo(int minCard, int maxCard)
{
    // Only a minimum of 0 and a maximum above 1 make a difference: 0 and 21 give ZeroN, 2 and 5
    // give UmN, 1 and 1 give UmUm.
    if (minCard == 0)
        return maxCard > 1 ? Cardinalidade::ZeroN : Cardinalidade::ZeroUm;
    return maxCard > 1 ? Cardinalidade::UmN : Cardinalidade::UmUm;
}

void TConversao::LiberaTabela(TTabela* tabela)
{
    // Deletes a table with no successor, where DescartaTabela hands over to one. All references
    // are cleared before ExcluiObjeto, while the fields can still be listed.
    OcultosDaTabela.remove(tabela);
    // A field of it may still be another field's origin: that field loses it.
    QHash<const TBase*, TCampo*> perdidas;
    for (TCampo* f : CamposDe(tabela))
        perdidas.insert(f, nullptr);
    TrocaOrigens(perdidas);
    Redireciona(tabela, nullptr);
    m_destino.ExcluiObjeto(tabela);
}

// ---------------------------------------------------------------------------
// phase 1: a table for every entity

bool TConversao::ExportaEntidades()
{
    for (TBaseEntidade* o : DaOrigem<TBaseEntidade>()) {
        Log(QStringLiteral("Exportando entidade \"") + o->Nome() + u'"');
        TTabela* t = CriaTabela(QPoint(o->Left(), o->Top()), o->Nome());
        // Both directions are needed: later phases go from entity to table, and the last one from
        // a dissolved table back to its entity.
        Corresponde(o, t);
        t->Correspondente = o;
    }
    return true;
}

// ---------------------------------------------------------------------------
// phase 8: texts

bool TConversao::ExportaTextos()
{
    Log(QStringLiteral("Exportando textos..."));
    int n = 0;
    for (TTexto* t : DaOrigem<TTexto>()) {
        auto* copia = new TTexto(&m_destino);
        copia->SetCor(t->Cor());
        copia->SetTipo(t->Tipo());
        copia->SetTextAlin(t->TextAlin());
        copia->SetObservacoes(t->Observacoes());
        copia->SetNome(t->Nome());
        copia->SetBounds(t->Left(), t->Top(), t->Width(), t->Height());
        ++n;
    }
    Log(QStringLiteral("Textos exportados: ") + QString::number(n));
    return true;
}

// ---------------------------------------------------------------------------
// phase 9: origins resolved, dissolved tables handed on

void TConversao::ColetaEspecializadas(TBase* entidade, std::vector<TBase*>& lista)
{
    // Gathers the nearest specialised entities that have another counterpart. One sharing this
    // entity's table is searched in turn: if F shares the table of E and G below F has its own,
    // the result is G. Null or a non-entity adds nothing.
    auto* e = dynamic_cast<TEntidade*>(entidade);
    if (!e)
        return;
    for (TComponente* c : e->Especializacoes()) {
        auto* s = static_cast<TEspecializacao*>(c);
        if (s->Estrategia != 2)
            continue;
        for (TEntidade* f : s->Especializadas()) {
            // Reached by two paths, an entity is still listed once, which prevents duplicate links
            // later.
            if (f->Correspondente == e->Correspondente)
                ColetaEspecializadas(f, lista);
            else if (std::find(lista.begin(), lista.end(), f) == lista.end())
                lista.push_back(f);
        }
    }
}

bool TConversao::FinalizaExportacao()
{
    for (size_t i = 0; i < m_destino.Componentes().size();) {
        TComponente* c = m_destino.Componentes()[i];
        if (auto* f = dynamic_cast<TCampo*>(c)) {
            if (auto* origem = dynamic_cast<TCampo*>(f->OrigemConversao.Get())) {
                f->DefineOrigemDaConversao(origem);
            }
            ++i;
            continue;
        }
        auto* t = dynamic_cast<TTabela*>(c);
        if (!t || !t->Dissolver) {
            ++i;
            continue;
        }
        std::vector<TBase*> receptoras;
        ColetaEspecializadas(t->Correspondente, receptoras);
        const std::vector<TComponente*> ligacoes = t->Ligacoes().Itens();
        for (TComponente* lc : ligacoes) {
            auto* ligacao = static_cast<TLigacao*>(lc);
            auto* L = dynamic_cast<TLigaTabela*>(ligacao->Origem.Get());
            if (!L || L->HerancaDe == t)
                continue; // a link to one of its own specialised entities
            TLigacao* outra = nullptr;
            for (TComponente* x : L->Ligacoes())
                if (x != ligacao)
                    outra = static_cast<TLigacao*>(x);
            auto* X = outra ? dynamic_cast<TTabela*>(outra->OutraPonta(L)) : nullptr;
            if (!X)
                continue;
            const int cX = outra->Rotulo() ? outra->Rotulo()->Cardinalidade() : 0;
            const int cT = ligacao->Rotulo() ? ligacao->Rotulo()->Cardinalidade() : 0;
            // A receiving entity whose table is X itself needs no link to it (a link
            // cannot join a table to itself: it would be left with one connector).
            const auto dependencia = m_dependencias.constFind(L->OID());
            const bool depende = dependencia != m_dependencias.constEnd();
            const bool emX = depende && L->Ligacoes().Item(dependencia->Conector) == outra;
            const bool chave = depende && dependencia->Chave;
            std::vector<TTabela*> tfs;
            for (TBase* F : receptoras)
                if (auto* tf = dynamic_cast<TTabela*>(F->Correspondente.Get()); tf && tf != t && tf != X)
                    tfs.push_back(tf);
            const std::vector<TTabela*> xs = emX && chave ? RepartePorSubtipo(X, tfs) : std::vector(tfs.size(), X);
            for (size_t k = 0; k < tfs.size(); ++k) {
                TLigaTabela* nova = LigaTabelas(xs[k], tfs[k], cX, cT);
                // The new link stands on what the old one stood on: the keys of X,
                // or those tf was given in place of the dissolved table's.
                if (depende)
                    Dependente(nova, emX ? xs[k] : tfs[k], chave);
            }
        }
        if (t->Mantida == 0)
            LiberaTabela(t); // the walk stays at this index
        else
            ++i;
    }
    if (IntegridadeCompleta)
        CompletaIntegridade();
    return true;
}

// ---------------------------------------------------------------------------
// the complete referential integrity

void TConversao::Dependente(TLigaTabela* ligacao, TTabela* dependente, bool chave)
{
    if (!IntegridadeCompleta || !ligacao)
        return;
    for (int i = 0; i < ligacao->Ligacoes().Count(); ++i)
        if (static_cast<TLigacao*>(ligacao->Ligacoes().Item(i))->OutraPonta(ligacao) == dependente)
            m_dependencias.insert(ligacao->OID(), {i, chave});
}

std::vector<TTabela*> TConversao::RepartePorSubtipo(TTabela* X, const std::vector<TTabela*>& subtipos)
{
    std::vector<TTabela*> r(subtipos.size(), X);
    const bool semChaves = std::none_of(X->Campos().begin(), X->Campos().end(),
                                        [](TComponente* c) { return static_cast<TCampo*>(c)->IsFKey(); });
    if (!IntegridadeCompleta || subtipos.size() < 2 || !semChaves)
        return r;
    // Each row belongs to one subtype's row: a table of its own for each, named after it.
    const QString nome = X->Nome();
    for (size_t k = 0; k < subtipos.size(); ++k) {
        if (k > 0) {
            const int desvio = 20 * static_cast<int>(k);
            r[k] = CriaTabela(QPoint(X->Left() + desvio, X->Top() + desvio), QString());
            for (TCampo* f : CamposDe(X))
                CopiaCampo(f, r[k]);
        }
        r[k]->SetNome(nome + u'_' + subtipos[k]->Nome());
    }
    return r;
}

bool TConversao::ChaveVemDeOutra(TBase* entidade)
{
    auto* e = dynamic_cast<TEntidade*>(entidade);
    if (!e)
        return true; // an associative entity is keyed by its relationship's participants
    if (e->OrigemEsp() || !e->OutrasOrigens().Vazia())
        return true;
    for (TComponente* c : e->Ligacoes())
        if (static_cast<TLigacao*>(c)->Fraca())
            return true;
    return false;
}

void TConversao::ChaveArtificial(TTabela* tabela)
{
    auto* f = NovoCampo(QStringLiteral("id_") + tabela->Nome(), true, QStringLiteral("Número(10)"));
    tabela->AdicionaCampo(f);
    f->SetoIndex(1);
}

void TConversao::ChavesDasEntidades()
{
    for (TBaseEntidade* o : DaOrigem<TBaseEntidade>())
        if (TTabela* t = TabelaDe(o); t && t->QtdChaves() == 0 && !ChaveVemDeOutra(o))
            ChaveArtificial(t);
}

void TConversao::CompletaIntegridade()
{
    struct Ligada {
        TTabela* Dependente;
        TTabela* Dona;
        bool Chave;
    };
    std::vector<Ligada> ligadas;
    QSet<const TTabela*> chaveadas; // tables whose key comes from a link's owner
    for (TBase* o : m_destino.Objetos()) {
        auto* L = dynamic_cast<TLigaTabela*>(o);
        const auto d = L ? m_dependencias.constFind(L->OID()) : m_dependencias.constEnd();
        if (d == m_dependencias.constEnd() || L->Ligacoes().Count() != 2)
            continue;
        auto* a = static_cast<TLigacao*>(L->Ligacoes().Item(d->Conector));
        auto* b = static_cast<TLigacao*>(L->Ligacoes().Item(1 - d->Conector));
        auto* dependente = dynamic_cast<TTabela*>(a->OutraPonta(L));
        auto* dona = dynamic_cast<TTabela*>(b->OutraPonta(L));
        if (!dependente || !dona || dependente == dona)
            continue;
        ligadas.push_back({dependente, dona, d->Chave});
        if (d->Chave)
            chaveadas.insert(dependente);
    }
    auto semChave = [this](const QSet<const TTabela*>& exceto) {
        for (TTabela* t : m_destino.Tabelas())
            if (t->QtdChaves() == 0 && !exceto.contains(t))
                ChaveArtificial(t);
    };
    // An owner first needs a key for its dependants to copy.
    semChave(chaveadas);
    // Every key field of the owner, also those a merge or a later phase added to its key
    // after its dependants had copied it (a one-to-one merge, a subtype's or an
    // associative entity's own identifier, a second parent).
    auto refere = [this](const Ligada& l) {
        QSet<const TCampo*> referidos;
        for (TCampo* f : CamposDe(l.Dependente))
            if (f->IsFKey() && f->TabelaOrigem() == l.Dona)
                referidos.insert(f->CampoOrigemRef());
        for (TCampo* k : CamposDe(l.Dona)) {
            if (!k->IsKey() || referidos.contains(k))
                continue;
            if (TCampo* g = CopiaCampo(k, l.Dependente)) {
                g->SetIsFKey(true);
                g->SetIsKey(l.Chave);
                g->OrigemConversao = k;
                g->DefineOrigemDaConversao(k); // the walk that resolves origins is over
            }
        }
    };
    // A key copied into a dependant's key grows that key in turn: owners are completed
    // before their dependants (a circle of weak entities is cut where it closes).
    QHash<const TTabela*, std::vector<const Ligada*>> chavesDe;
    for (const Ligada& l : ligadas)
        if (l.Chave)
            chavesDe[l.Dependente].push_back(&l);
    QSet<const TTabela*> emCurso, prontas;
    std::function<void(const TTabela*)> completa = [&](const TTabela* t) {
        if (prontas.contains(t) || emCurso.contains(t))
            return;
        emCurso.insert(t);
        for (const Ligada* l : chavesDe.value(t)) {
            completa(l->Dona);
            refere(*l);
        }
        emCurso.remove(t);
        prontas.insert(t);
    };
    for (const Ligada& l : ligadas) {
        completa(l.Dona);
        completa(l.Dependente);
        if (!l.Chave)
            refere(l);
    }
    semChave({});
}
