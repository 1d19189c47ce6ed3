/*
 * Holds the components of one schema and keeps the structures around them in step: the ownership
 * list in creation order, the index by OID, the list of scene items, the register of names, the
 * selection and the message queue. AdicionaComponente and RemoveComponente bring an object in and
 * out, and the latter clears the queue entries and document pointers that refer to it. Posta
 * queues clicks, moves and selection changes, which ProcessaMensagens handles once the event loop
 * runs, while Envia acts at once. After a document is read, AposReconstruir lets the objects
 * settle and rejects an inconsistent schema by throwing. Closing sets m_destruindo first, which
 * switches removal to a cheaper path.
 */
#include "documento/modelo.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGraphicsRectItem>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "att.h"
#include "limites.h"
#include "mensagens.h"
#include "objects/atributo.h"
#include "objects/base.h"
#include "objects/entidade.h"
#include "objects/ligacao.h"
#include "objects/relacao.h"
#include "objects/tabela.h"
#include "objects/texto.h"
#include "template/template.h"
#include "util/gerallist.h"
#include "util/paralelo.h"
#include "util/writermsg.h"
#include "documento/abertos.h"
#include "documento/vista.h"

TModelo::TModelo(TDocumentos* documentos, QObject* parent)
    : QGraphicsScene(parent), m_documentos(documentos), m_template(std::make_unique<TMngTemplate>())
{
    // The margin of 20 on each side gives the origin of -20 and the extra 40 in width and height;
    // CresceSuperficie must keep the same figures.
    setSceneRect(-20, -20, LarguraPadrao + 40, AlturaPadrao + 40);
    m_fonte.Estilo = fsBold;
    m_fonte.Cor = cores::clBlack;
    m_balao = new THintBalao(this);
    m_quadro = new TSelecao(this);
    m_camadasDeAlcas = std::make_unique<TCamadasDeAlcas>(this);
}

TVistaDoModelo* TModelo::Vista() const
{
    // One view serves the open documents, so a document that is not shown, or has no TDocumentos,
    // gets null and callers must test for it.
    return m_documentos && m_documentos->ModeloExibido() == this ? m_documentos->Vista() : nullptr;
}

TModelo::~TModelo()
{
    // Must come first: from here on OIDMudou does nothing and RemoveComponente empties slots
    // instead of erasing them.
    m_destruindo = true;
    m_porOID.clear();
    RegistraLog(QStringLiteral("Fechamento do esquema \"") + NomeEsquema + QStringLiteral("\""), false, true);
    // The queue and the selection are emptied by hand because RemoveComponente, while closing,
    // returns before the steps that would clear them.
    m_fila.clear();
    m_naFila.clear();
    m_frenteDaFila = 0;
    m_objetoAtual = m_objetoAnterior = nullptr;
    m_selecaoMultipla.Limpa();
    RetiraTodosDaCena();
    LiberaComponentes();
    // Off the scene, the balloon and the selection frame are no longer freed with it.
    delete m_balao;
    delete m_quadro;
    m_balao = nullptr;
    m_quadro = nullptr;
    // After the objects, whose handles leave their layers as they go.
    m_camadasDeAlcas.reset();
}

void TModelo::LiberaComponentes()
{
    // Every object, the last created first; each leaves an empty slot (m_destruindo),
    // so the ownership list is never searched once per object.
    for (size_t i = m_componentes.size(); i-- > 0;) {
        // Tells RemoveComponente where to begin its search, so it finds the component being freed
        // at the first place it looks.
        m_posicaoDestruicao = i;
        TComponente* c = m_componentes[i];
        // Freeing a later object may have taken this one along, which left its slot empty.
        if (!c)
            continue;
        if (TBase* b = c->ComoObjeto())
            b->Libera();
        else
            delete c;
    }
    m_componentes.clear();
}

// Takes every item off the scene, cheaply, before anything is freed: freeing items one
// by one while they are in the scene makes Qt search its lists once per item (the items
// still waiting for their first polish, the top-level list once it has a gap), which
// made closing quadratic in the size of the schema. Taken off oldest first, from a
// top-level list put back in insertion order, each removal finds its item at the front.
void TModelo::RetiraTodosDaCena()
{
    // Items added since the event loop last ran still wait for their polish; delivering
    // it now empties that list (the scene posts it to itself as a queued call).
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    {
        // Adding an item puts the scene's top-level list back in insertion order
        // (drawing sorts it by stacking order); this one leaves again from the end.
        QGraphicsRectItem marco;
        addItem(&marco);
        removeItem(&marco);
    }
    // With the list emptied beforehand, the ItemDestruido calls that come as the objects are freed
    // find their index out of range and return at once.
    std::vector<TControle*> itens;
    itens.swap(m_itens);
    m_itensLivres = 0;
    // Qt takes an item's children off the scene with it, and an item created while the scene was
    // deferred was not added yet; the scene test skips both.
    for (TControle* item : itens)
        if (item && item->scene() == this)
            removeItem(item);
}

void TModelo::ItemCriado(TControle* item)
{
    // While the scene is deferred the item is just listed, and AdiaCena(false) adds it later.
    if (!m_cenaAdiada)
        addItem(item);
    // The item remembers its own place in m_itens, so TemItem and ItemDestruido need no search.
    item->m_indiceNaCena = m_itens.size();
    m_itens.push_back(item);
}

void TModelo::AdiaCena(bool adiar)
{
    m_cenaAdiada = adiar;
    if (adiar)
        return;
    // Adds the items in creation order and passes over those that already have a scene, so calling
    // it again with false does no harm.
    for (TControle* item : m_itens)
        if (item && !item->scene())
            addItem(item);
}

bool TModelo::TemItem(const TControle* item) const
{
    // The stored index alone proves nothing, as the list may have been emptied or compacted since;
    // the slot must also hold this very item. The item is read here, so the pointer must be to a
    // live object.
    const size_t i = item->m_indiceNaCena;
    return i < m_itens.size() && m_itens[i] == item;
}

void TModelo::ItemDestruido(TControle* item)
{
    const size_t i = item->m_indiceNaCena;
    if (i >= m_itens.size() || m_itens[i] != item)
        return;
    // The slot is emptied rather than erased, so that the indexes stored in the other items stay
    // valid.
    m_itens[i] = nullptr;
    // Compacts once more than half of the slots are empty and at least 64 are. With 200 slots, the
    // 100th empty one still returns (200 <= 200) and the 101st leaves a list of 99. The cost of
    // compacting is thus spread over many removals.
    if (++m_itensLivres * 2 <= m_itens.size() || m_itensLivres < 64)
        return;
    size_t n = 0;
    for (TControle* c : m_itens)
        if (c) {
            // The survivors move down, so the index each one stores must move with it or TemItem
            // would deny it.
            c->m_indiceNaCena = n;
            m_itens[n++] = c;
        }
    m_itens.resize(n);
    m_itensLivres = 0;
}

// ---------------------------------------------------------------------------
// kind, properties

namespace {

// The kinds as the schema files and the command line name them.
struct TextoDeTipo {
    int tipo;
    const char* texto;
};
constexpr TextoDeTipo TextosDosTipos[] = {
    {TipoDeModelo::Conceitual, "CONCEITUAL"},
    {TipoDeModelo::Logico, "LÓGICO"},
    {TipoDeModelo::Normatizado, "NORMATIZADO"},
    {TipoDeModelo::Fisico, "FÍSICO"},
};

} // namespace

QString TModelo::TextoDoTipo(int codigo)
{
    // An unknown code gives a null string. The table is UTF-8 because two of the names carry
    // accents.
    for (const TextoDeTipo& t : TextosDosTipos)
        if (t.tipo == codigo)
            return QString::fromUtf8(t.texto);
    return QString();
}

// The comparison is exact in case and accents: "lógico" in small letters matches nothing in the
// table.
int TModelo::TipoDoTexto(const QString& texto)
{
    // A text that names no kind is read as a conceptual schema.
    for (const TextoDeTipo& t : TextosDosTipos)
        if (texto == QString::fromUtf8(t.texto))
            return t.tipo;
    return TipoDeModelo::Conceitual;
}

bool TModelo::SetTipoDeModelo(int codigo)
{
    // Asking for the present kind succeeds even when the schema has objects, and leaves the schema
    // name alone.
    if (codigo == m_tipoDeModelo)
        return true;
    // The kind may change only while the schema holds no diagram object.
    if (!Objetos().empty())
        return false;
    m_tipoDeModelo = codigo;
    // A new kind also renames the schema. Without a TDocumentos to number it, the name is the base
    // for that kind followed by 1.
    NomeEsquema =
        m_documentos ? m_documentos->NomePadrao(codigo) : TDocumentos::BaseDoNomePadrao(codigo) + QLatin1String("1");
    return true;
}

void TModelo::SetAutor(const QString& t)
{
    m_autor = t;
    MarcaAlterado();
}

void TModelo::SetObservacao(const QString& t)
{
    m_observacao = t;
    MarcaAlterado();
}

void TModelo::SetFolhaDeEstilo(const QString& t)
{
    // An equal text is no change: it must not add to ContadorAlteracoes, which would make the undo
    // memory see an edit.
    if (t == m_folhaDeEstilo)
        return;
    m_folhaDeEstilo = t;
    MarcaAlterado();
}

// ---------------------------------------------------------------------------
// ownership

void TModelo::AdicionaComponente(TComponente* c)
{
    // The number rises with each component, so appending keeps the list ordered by Sequencia;
    // LugarDaSequencia depends on that for its binary search.
    c->Sequencia = ++m_proximaSequencia;
    m_componentes.push_back(c);
    // Several objects may carry the same OID. The list under it is in creation order, and the
    // newcomer, having the highest Sequencia, belongs at the end.
    if (auto* b = dynamic_cast<TBase*>(c))
        m_porOID[b->OID()].push_back(b);
}

// To be called after the object took its new OID: the old one comes as the argument and the new
// one is read from the object.
void TModelo::OIDMudou(TBase* objeto, int antigo)
{
    if (m_destruindo)
        return;
    auto it = m_porOID.find(antigo);
    if (it != m_porOID.end()) {
        auto& v = it.value();
        v.erase(std::remove(v.begin(), v.end(), objeto), v.end());
        if (v.empty())
            m_porOID.erase(it);
    }
    auto& novos = m_porOID[objeto->OID()];
    // The object goes in by Sequencia, not at the end, so that BuscaPorOID still returns the
    // oldest. If OID 7 is held by numbers 3 and 9 and number 5 takes it, the list becomes 3, 5, 9.
    auto pos = std::upper_bound(novos.begin(), novos.end(), objeto,
                                [](const TBase* a, const TBase* b) { return a->Sequencia < b->Sequencia; });
    novos.insert(pos, objeto);
}

std::vector<TComponente*>::const_iterator TModelo::LugarDaSequencia(uint64_t sequencia) const
{
    // The list only ever grows at its end, so it is ordered by Sequencia.
    return std::lower_bound(m_componentes.begin(), m_componentes.end(), sequencia,
                            [](const TComponente* a, uint64_t s) { return a->Sequencia < s; });
}

bool TModelo::PossuiSequencia(uint64_t sequencia) const
{
    // Answers by number, so a caller can ask whether an object still exists without touching a
    // pointer to it. The component found may be a later one, hence the test for equality.
    const auto it = LugarDaSequencia(sequencia);
    return it != m_componentes.end() && *it && (*it)->Sequencia == sequencia;
}

void TModelo::RemoveComponente(TComponente* c)
{
    // Every object leaves its document here, whatever destroys it; a balloon listing its
    // hidden attributes must not stay behind on the drawing.
    if (m_balao)
        m_balao->ComponenteRemovido(c);
    if (auto* b = dynamic_cast<TBase*>(c); b && !m_destruindo) {
        // The object is looked up under its present OID, which is why OIDMudou has to report a
        // change of OID: otherwise a stale entry would outlive the object.
        auto it = m_porOID.find(b->OID());
        if (it != m_porOID.end()) {
            auto& v = it.value();
            v.erase(std::remove(v.begin(), v.end(), b), v.end());
            if (v.empty())
                m_porOID.erase(it);
        }
    }
    if (m_destruindo) {
        // While closing, a freed component leaves an empty slot (usually the current one).
        auto it =
            std::find(m_componentes.begin() + static_cast<std::ptrdiff_t>(m_posicaoDestruicao), m_componentes.end(), c);
        // Freeing one object may free another created before it, which lies ahead of the starting
        // place; the second search covers the whole list.
        if (it == m_componentes.end())
            it = std::find(m_componentes.begin(), m_componentes.end(), c);
        if (it != m_componentes.end())
            *it = nullptr;
        return;
    }
    // Removing the newest component needs no search and moves nothing.
    if (!m_componentes.empty() && m_componentes.back() == c) {
        m_componentes.pop_back();
    } else {
        // The binary search finds the place by number; the plain search steps in if that place
        // holds some other component.
        auto it = LugarDaSequencia(c->Sequencia);
        if (it == m_componentes.end() || *it != c)
            it = std::find(m_componentes.begin(), m_componentes.end(), c);
        if (it != m_componentes.end())
            m_componentes.erase(it);
    }
    // Nothing keeps pointing at a destroyed object: queued notifications about it are
    // dropped and the document's own references to it are cleared.
    if (const auto it = m_naFila.find(c); it != m_naFila.end()) {
        // The places count from the first message posted to this document, so the number already
        // taken out is subtracted: with m_frenteDaFila at 10, place 12 is m_fila[2]. Entries
        // before saidos have left the queue. The message stays with a null object, since erasing
        // it would shift the places of the others.
        const LugaresNaFila& l = it.value();
        for (size_t i = l.saidos; i < l.lugares.size(); ++i)
            m_fila[static_cast<size_t>(l.lugares[i] - m_frenteDaFila)].obj = nullptr;
        m_naFila.erase(it);
    }
    // Clearing the pointer here posts no MsgSelecao; AplicaExclusao deselects through
    // SelecionaObjeto beforehand so that listeners hear of it.
    if (c == m_objetoAtual)
        m_objetoAtual = nullptr;
    if (c == m_objetoAnterior)
        m_objetoAnterior = nullptr;
    if (c == PrimeiroObjeto)
        PrimeiroObjeto = nullptr;
    if (c == SegundoObjeto)
        SegundoObjeto = nullptr;
}

std::vector<TBase*> TModelo::Objetos() const
{
    // A separate list of pointers in creation order: it does not follow later changes, so a
    // pointer in it dangles once its object is destroyed.
    std::vector<TBase*> r;
    r.reserve(m_componentes.size());
    for (TComponente* c : m_componentes)
        if (TBase* b = c ? c->ComoObjeto() : nullptr)
            r.push_back(b);
    return r;
}

// ---------------------------------------------------------------------------
// identifiers, names, modified state

void TModelo::MarcaAlterado(bool valor)
{
    // The counter grows on each counted call, even when the document is already marked as
    // modified, because the undo memory compares its value. Nothing is counted while loading.
    if (valor && !Carregando) {
        ++ContadorAlteracoes;
        if (AoEditar)
            AoEditar(this);
    }
    // AoModificar fires when the flag turns, not on each change. Passing false clears the flag but
    // leaves the counter, so the undo memory takes it for no edit.
    if (valor != m_modificado) {
        m_modificado = valor;
        if (Eventos.AoModificar)
            Eventos.AoModificar(this);
    }
}

namespace {
// The key of a name in the register: QString::toLower, with a short way for ASCII text.
// The conversion renames a table merged into another after both, so the name of a table
// that a long chain merges into grows by one name per step and is registered again at
// each; toLower looks every character up in the Unicode tables.
QString ChaveDoNome(const QString& nome)
{
    bool maiuscula = false;
    for (const QChar c : nome) {
        const char16_t u = c.unicode();
        // One character outside ASCII sends the whole name to toLower: "Relação_1" goes this way,
        // "Cliente_2" stays on the short one.
        if (u >= 0x80)
            return nome.toLower();
        maiuscula = maiuscula || (u >= u'A' && u <= u'Z');
    }
    // A name without capitals is its own key; returning it shares its data instead of allocating.
    if (!maiuscula)
        return nome;
    // The buffer may start uninitialized because the loop below writes each of its positions.
    QString chave(nome.size(), Qt::Uninitialized);
    QChar* destino = chave.data();
    for (const QChar c : nome) {
        const char16_t u = c.unicode();
        *destino++ = QChar(u >= u'A' && u <= u'Z' ? char16_t(u + (u'a' - u'A')) : u);
    }
    return chave;
}
} // namespace

void TModelo::NomeRegistrado(const QString& nome)
{
    // The register counts, since several objects may bear the same name; a missing key starts from
    // zero.
    ++m_nomes[ChaveDoNome(nome)];
}

void TModelo::NomeRemovido(const QString& nome)
{
    const QString chave = ChaveDoNome(nome);
    auto it = m_nomes.find(chave);
    if (it == m_nomes.end())
        return;
    // Another object still bears the name, so its suffix stays taken.
    if (--it.value() > 0)
        return;
    m_nomes.erase(it);
    // The name base_k is free again: GeraNome must look from k on for that base.
    const qsizetype sep = chave.lastIndexOf(u'_');
    if (sep < 0)
        return;
    bool ok = false;
    // For "tabela_2" the base is "tabela" and k is 2; if the remembered suffix was 5 it drops to
    // 2. Splitting at the last underscore leaves bases that contain one intact. A k above the
    // remembered suffix changes nothing, as the search will come to it anyway.
    const int k = chave.mid(sep + 1).toInt(&ok);
    if (!ok)
        return;
    auto memo = m_menorSufixoLivre.find(chave.left(sep));
    // Suffixes start at 1, so a name ending in _0 or a negative number must not take the search
    // below that.
    if (memo != m_menorSufixoLivre.end() && k < memo.value())
        memo.value() = qMax(1, k);
}

// Gives the base with the lowest free suffix, ignoring case in the search but keeping the base as
// written. The name is not reserved: a second call before it is registered returns the same one.
QString TModelo::GeraNome(const QString& base) const
{
    const QString prefixo = base + QLatin1Char('_');
    if (m_nomes.isEmpty()) // no diagram object in the document
        return prefixo + QLatin1Char('1');
    // Every suffix below the remembered one is taken, so the search starts there.
    const QString chave = base.toLower();
    // With tabela_1, tabela_2 and tabela_4 registered, the answer is 3 and 3 is remembered; once
    // tabela_3 is registered, the next search starts at 3 and gives 5. NomeRemovido lowers the
    // memory when a smaller suffix becomes free.
    int n = m_menorSufixoLivre.value(chave, 1);
    const QString prefixoMinusculo = chave + QLatin1Char('_');
    while (m_nomes.contains(prefixoMinusculo + QString::number(n)))
        ++n;
    m_menorSufixoLivre[chave] = n;
    return prefixo + QString::number(n);
}

TBase* TModelo::BuscaPorOID(int oid) const
{
    const auto it = m_porOID.constFind(oid);
    // Where several objects share the OID, the oldest is returned; null when there is none.
    return it == m_porOID.constEnd() || it.value().empty() ? nullptr : it.value().front();
}

std::vector<TBase*> TModelo::ObjetosDaLista(const QString& oids) const
{
    std::vector<TBase*> r;
    // Parts that are no number or name no object are skipped: "3|x|12|" gives the objects 3 and
    // 12. A repeated OID yields its object twice.
    for (const QString& parte : oids.split(u'|', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int oid = parte.toInt(&ok);
        if (TBase* b = ok ? BuscaPorOID(oid) : nullptr)
            r.push_back(b);
    }
    return r;
}

QString TModelo::ListaDeOIDs(const TListaObjetos& objetos)
{
    QString t;
    for (TComponente* c : objetos)
        if (auto* b = dynamic_cast<TBase*>(c))
            t += QString::number(b->OID()) + u'|';
    return t;
}

// ---------------------------------------------------------------------------
// selection

void TModelo::SelecionaObjeto(TBase* obj)
{
    if (Carregando)
        return;
    // Selecting the current object again makes it the previous one too; null just deselects.
    m_objetoAnterior = m_objetoAtual;
    if (m_objetoAtual)
        m_objetoAtual->MostraSelecao(false);
    m_objetoAtual = obj;
    if (obj)
        obj->MostraSelecao(true);
    // Listeners hear of it from the event loop, and TrataMensagem reads m_objetoAtual at that
    // time: after several changes in a row they are told the last one.
    Posta(MsgSelecao, nullptr);
}

void TModelo::AdicionaASelecao(TBase* obj)
{
    if (m_selecaoMultipla.Contem(obj))
        return;
    m_selecaoMultipla.Adiciona(obj);
    // Green handles mark the members of the multiple selection; they go back to black when a
    // member leaves it.
    obj->SetCorDasAlcas(cores::clGreen);
    obj->MostraSelecao(true);
}

void TModelo::AlternaSelecao(TBase* obj)
{
    // While a TCampo is the current object no multiple selection can be started.
    if (!obj || obj->Nula() || (m_objetoAtual && Eh<TCampo>(m_objetoAtual)))
        return;
    if (!m_selecaoMultipla.Contem(obj)) {
        // The first object chosen, or the current one chosen again, is the main selection; later
        // ones join the multiple selection beside it.
        if (!m_objetoAtual || obj == m_objetoAtual) {
            SelecionaObjeto(obj);
            return;
        }
        AdicionaASelecao(obj);
    } else {
        m_selecaoMultipla.Remove(obj);
        obj->SetCorDasAlcas(cores::clBlack);
        obj->MostraSelecao(false);
    }
}

void TModelo::LimpaSelecaoMultipla()
{
    const auto membros = m_selecaoMultipla.Itens();
    // The list is emptied before the members are touched, so that whatever these calls reach
    // already finds no multiple selection. The copy keeps the loop going.
    m_selecaoMultipla.Limpa();
    for (TComponente* c : membros) {
        // The cast needs no check because AdicionaASelecao accepts nothing but TBase.
        auto* b = static_cast<TBase*>(c);
        b->SetCorDasAlcas(cores::clBlack);
        b->MostraSelecao(false);
    }
}

void TModelo::MostraSelecaoDosDemais(TBase* exceto, bool b)
{
    // Changes just the look: the objects remain selected while their handles are hidden.
    for (TComponente* c : m_selecaoMultipla)
        if (c != exceto)
            static_cast<TBase*>(c)->MostraSelecao(b);
    if (m_objetoAtual && m_objetoAtual != exceto)
        m_objetoAtual->MostraSelecao(b);
}

void TModelo::ConfirmaSelecao()
{
    if (m_objetoAtual)
        m_objetoAtual->PosicionaPontos();
    // The selection is announced again although it did not change, so that listeners read the
    // current object anew.
    Posta(MsgSelecao, nullptr);
}

int TModelo::QtdSelecionados() const
{
    return m_selecaoMultipla.Count() + (m_objetoAtual ? 1 : 0);
}

void TModelo::SelecionaAtributosDaSelecao()
{
    // Walks a copy, so that objects joining the selection meanwhile neither disturb the loop nor
    // are visited by it.
    const auto membros = m_selecaoMultipla.Itens();
    for (TComponente* c : membros)
        if (!Eh<TAtributo>(c))
            static_cast<TBase*>(c)->SelecionaAtributos();
    if (m_objetoAtual)
        m_objetoAtual->SelecionaAtributos();
}

void TModelo::AplicaFonteNaSelecao()
{
    if (!m_objetoAtual)
        return;
    // The current object supplies the font and the multiple selection receives it; with no current
    // object there is nothing to copy.
    const TFonte fonte = m_objetoAtual->Font();
    for (TComponente* c : m_selecaoMultipla) {
        static_cast<TBase*>(c)->SetFont(fonte);
        // An associative entity holds its relationship as a separate object, which would keep its
        // old font if it were not set as well.
        if (auto* ea = dynamic_cast<TEntidadeAssoss*>(c); ea && ea->Relacao())
            ea->Relacao()->SetFont(fonte);
    }
}

// ---------------------------------------------------------------------------
// deletion

void TModelo::AplicaExclusao(TBase* obj)
{
    // Deselecting comes before the object goes, while its handles can still be hidden and the
    // change announced.
    if (obj == m_objetoAtual)
        SelecionaObjeto(nullptr);
    if (m_selecaoMultipla.Remove(obj)) {
        obj->SetCorDasAlcas(cores::clBlack);
        // An object that its kind keeps (a label that cannot go alone) is no longer
        // selected, and must not look it.
        obj->MostraSelecao(false);
    }
    // When TrataExclusao returns true the kind has dealt with the request itself; otherwise the
    // object is freed here. Either way, obj must not be used below this point.
    if (!obj->TrataExclusao())
        obj->Libera();
    Ferramenta = Ferramenta::Nenhuma;
    if (!Convertendo) // a conversion counts once at its end
        AtualizaQuantidades();
}

void TModelo::ExcluiObjeto(TBase* obj)
{
    if (obj)
        ExecutaFerramenta(obj, Ferramenta::Excluir);
}

bool TModelo::ExcluiSelecao()
{
    if (!m_objetoAtual && m_selecaoMultipla.Vazia())
        return false;
    try {
        if (m_objetoAtual)
            ExcluiObjeto(m_objetoAtual);
        int i = 0;
        // The index stays put after a deletion, because AplicaExclusao takes the member out of the
        // list and the next one slides into its place. Advancing would skip members; an empty
        // place is stepped over.
        while (i < m_selecaoMultipla.Count()) {
            if (auto* b = static_cast<TBase*>(m_selecaoMultipla.Item(i)))
                ExcluiObjeto(b);
            else
                ++i;
        }
        return true;
    } catch (...) {
        // Objects deleted before the failure stay deleted; the notice tells the user that the rest
        // was not.
        Notifica(nullptr, msg::ExclusaoNaoConcluida, true);
        return false;
    }
}

// ---------------------------------------------------------------------------
// counts, progress, log

void TModelo::AtualizaQuantidades()
{
    // Counts afresh by walking the list, a cost that grows with the schema. An object counts under
    // the first kind that matches, and QtdObjetos includes those of no listed kind.
    QtdObjetos = QtdEntidades = QtdRelacoes = QtdTabelas = 0;
    for (TComponente* c : m_componentes) {
        if (!dynamic_cast<TBase*>(c))
            continue;
        ++QtdObjetos;
        if (Eh<TBaseEntidade>(c))
            ++QtdEntidades;
        else if (Eh<TMaxRelacao>(c))
            ++QtdRelacoes;
        else if (Eh<TTabela>(c))
            ++QtdTabelas;
    }
}

void TModelo::AposReconstruir()
{
    Reconstruindo = true;
    m_objetoAtual = m_objetoAnterior = nullptr;
    // Worked out again from the objects read, so that it ends as the highest OID present: 4, 9 and
    // 7 give 9.
    UltimoOID = 0;
    try {
        for (TBase* b : Objetos()) {
            b->Carregado();
            UltimoOID = qMax(UltimoOID, b->OID());
        }
        // The relationships an entity holds are named by the entity only: one that no
        // entity took up has lost its entity.
        for (TBase* b : Objetos()) {
            if (auto* r = dynamic_cast<TAutoRelacao*>(b); r && !r->Entidade())
                throw std::runtime_error("auto-relacionamento sem entidade");
            if (auto* r = dynamic_cast<TChildRelacao*>(b); r && !r->EntidadeAssoss())
                throw std::runtime_error("relacionamento sem entidade associativa");
        }
        // Composite attributes nest through their owners' identifiers; a stream may
        // chain them deeper than any walk over the attributes should go, or in a circle.
        for (TBase* b : Objetos())
            if (auto* a = dynamic_cast<TAtributo*>(b); a && a->Nivel(limites::Aninhamento) > limites::Aninhamento)
                throw std::runtime_error("atributos compostos aninhados demais");
    } catch (...) {
        // The flag is dropped and the counts match whatever objects are in place before the
        // exception goes on; the caller has to deal with the partly rebuilt document.
        Reconstruindo = false;
        AtualizaQuantidades();
        throw;
    }
    Reconstruindo = false;
    AtualizaQuantidades();
}

void TModelo::AtualizaProgresso()
{
    // The newest component is left out of the figure: with 5 components and TotalItens 8, 4 are
    // read and 50 is reported. A total of zero reports -1 instead of dividing by it.
    ItensLidos = static_cast<int>(m_componentes.size()) - 1;
    const int porcento =
        TotalItens == 0 ? -1 : static_cast<int>(std::lround(static_cast<double>(ItensLidos) * 100.0 / TotalItens));
    // Reading a file asks after every object and the window repaints its bar for each
    // report: within one read the same figure is reported once.
    if (Carregando && porcento == std::exchange(m_porcentoNaLeitura, porcento))
        return;
    if (Eventos.AoProgredir)
        Eventos.AoProgredir(porcento);
}

void TModelo::Notifica(TComponente* remetente, const QString& texto, bool aviso)
{
    // The log takes an error flag, the reverse of aviso: what is not a mere notice is logged as an
    // error.
    RegistraLog(texto, !aviso, true);
    if (Eventos.AoAvisar)
        Eventos.AoAvisar(remetente, texto, aviso);
}

void TModelo::RegistraLog(const QString& texto, bool erro, bool negrito)
{
    if (Log)
        Log->EscreveLog(texto, erro, negrito);
}

bool TModelo::LogEscutado() const
{
    return Log && Log->Escutado();
}

void TModelo::DefineArquivo(const QString& caminho)
{
    NomeArquivo = caminho;
    // Just the last extension goes: "vendas.2.xml" names the schema "vendas.2". An empty path
    // leaves the schema name as it is.
    if (!caminho.isEmpty())
        NomeEsquema = QFileInfo(caminho).completeBaseName();
}

// ---------------------------------------------------------------------------
// lists

void TModelo::ListaObjetos(TGeralList& lista, bool pulaRotulos) const
{
    lista.Limpa();
    for (TComponente* c : m_componentes) {
        auto* b = dynamic_cast<TBase*>(c);
        if (!b)
            continue;
        // Leaves out the pieces that belong to another object or just separate fields; cardinality
        // labels go when the caller asks.
        if ((pulaRotulos && Eh<TCardinalidade>(b)) || Eh<TBarraDeAtributos>(b) || Eh<TChildRelacao>(b) ||
            b->EhSeparador())
            continue;
        lista.Adiciona(b->Nome(), b->CodigoDaImagem(), b, b->OID());
    }
    lista.Ordena();
}

void TModelo::EntidadesLigadas(TGeralList& lista, TBase* x) const
{
    lista.Limpa();
    if (!x)
        return;
    std::vector<TBase*> listados;
    for (TComponente* c : x->Ligacoes()) {
        auto* ligacao = static_cast<TLigacao*>(c);
        // The path runs from x over its link to the object q at the link's origin, then over
        // another link of q to the destination there. With fewer than two links, q leads nowhere.
        TBase* q = ligacao->Origem;
        if (!q || q->Ligacoes().Count() < 2)
            continue;
        // Takes the first link of q, or the second when the first is the one the walk came by.
        auto* outra = static_cast<TLigacao*>(q->Ligacoes().Item(q->Ligacoes().Item(0) == ligacao ? 1 : 0));
        TBase* destino = outra->Destino;
        if (destino && std::find(listados.begin(), listados.end(), destino) == listados.end()) {
            listados.push_back(destino);
            lista.Adiciona(destino->Nome(), destino->OID(), nullptr, 0);
        }
    }
    // The object itself closes the list, whether or not anything is connected to it.
    lista.Adiciona(x->Nome(), x->OID(), nullptr, 0);
    lista.Ordena();
}

void TModelo::ValoresDistintos(QStringList& lista, int qual) const
{
    // Adds to the list without clearing it, so values already there count as seen. Case is
    // ignored, and the first spelling met is the one kept.
    for (TComponente* c : m_componentes) {
        auto* b = dynamic_cast<TBase*>(c);
        QString valor;
        if (b && b->ValorDistinto(qual, valor) && !lista.contains(valor, Qt::CaseInsensitive))
            lista.append(valor);
    }
}

QRect TModelo::AreaOcupada() const
{
    // Hidden pieces (the label of an attribute's connector) are no content: a picture
    // sized by them would hold blank paper. A large schema's walk is split among a few
    // threads (it only reads), each reading ahead: the objects and Qt's data of them lie
    // apart in memory.
    const size_t n = m_componentes.size();
    const size_t partes = paralelo::Partes(n);
    std::vector<QRect> areas(partes);
    paralelo::EmPartes(n, partes, [&](size_t k, size_t de, size_t ate) {
        QRect area;
        for (size_t i = de; i < ate; ++i) {
            if (i + 16 < ate)
                __builtin_prefetch(m_componentes[i + 16]);
            const TComponente* c = m_componentes[i];
            const TBase* b = c ? c->ComoObjeto() : nullptr;
            if (!b || !b->isVisible())
                continue;
            area |= b->AreaOcupada();
        }
        // Each part writes its own element, so the threads need no lock. A part without visible
        // objects leaves a null rectangle, which adds nothing to the union.
        areas[k] = area;
    });
    QRect area;
    for (const QRect& a : areas)
        area |= a;
    return area;
}

QPoint TModelo::ExtensaoOcupada() const
{
    const QRect area = AreaOcupada();
    if (area.isNull())
        return QPoint(0, 0);
    // The extent is the right and bottom edge measured from the origin, not the size of the area:
    // x 30 and width 100 give 130. An area wholly to the left of or above the origin gives 0.
    return QPoint(qMax(area.x() + area.width(), 0), qMax(area.y() + area.height(), 0));
}

// ---------------------------------------------------------------------------
// moving the selection together, connectors

void TModelo::MoveDemaisSelecionados(TBase* x, int dl, int dt, int dw, int dh)
{
    // An object outside the selection moves alone.
    if (m_selecaoMultipla.Vazia() || (!m_selecaoMultipla.Contem(x) && x != m_objetoAtual))
        return;
    std::vector<TBase*> outros;
    for (TComponente* c : m_selecaoMultipla)
        if (c != x)
            outros.push_back(static_cast<TBase*>(c));
    if (m_objetoAtual && m_objetoAtual != x)
        outros.push_back(m_objetoAtual);
    // The differences are subtracted: dl of -20 takes an object from Left 50 to 70, while dl of 20
    // stops one at Left 5 on the edge, at 0. Attributes keep their size; other objects shrink no
    // further than 10.
    for (TBase* m : outros) {
        const bool bloqueado = m->Bloqueado();
        m->SetBloqueado(true);
        int w = m->Width(), h = m->Height();
        if (!Eh<TAtributo>(m)) {
            w = qMax(m->Width() - dw, 10);
            h = qMax(m->Height() - dh, 10);
        }
        m->SetBounds(qMax(m->Left() - dl, 0), qMax(m->Top() - dt, 0), w, h);
        m->ReposicionaLigacoes();
        ReorganizaLigacoes(m);
        // Puts back the state found before, since the object may have been locked already.
        m->SetBloqueado(bloqueado);
    }
}

void TModelo::ReorganizaLigacoes(TBase* obj)
{
    if (!obj || Eh<TCardinalidade>(obj))
        return;
    // A copy, so the loop does not depend on the object's list staying the same while the other
    // ends are rearranged.
    const auto ligacoes = obj->Ligacoes().Itens();
    const bool autoRelacao = Eh<TAutoRelacao>(obj);
    for (size_t i = 0; i < ligacoes.size(); ++i) {
        if (autoRelacao && i == 1)
            continue;
        TBase* outra = static_cast<TLigacao*>(ligacoes[i])->OutraPonta(obj);
        if (EhEntidadeOuTabela(outra))
            Distribui(outra);
    }
    if (EhEntidadeOuTabela(obj) && !obj->Ligacoes().Vazia())
        Distribui(obj);
}

void TModelo::Distribui(TBase* obj)
{
    if (m_adiamentosDaDistribuicao == 0) {
        DistribuiLados(obj);
        return;
    }
    // While distribution is deferred, the OID is noted rather than a pointer, because the object
    // may be destroyed before its turn.
    const int oid = obj->OID();
    if (const auto lugar = m_lugarDaDistribuicao.constFind(oid); lugar != m_lugarDaDistribuicao.cend())
        m_distribuicoesPendentes[*lugar] = -1;
    m_lugarDaDistribuicao.insert(oid, m_distribuicoesPendentes.size());
    m_distribuicoesPendentes.push_back(oid);
}

void TModelo::RetomaDistribuicao()
{
    // Deferrals nest, and just the resume that brings the count to zero does the work; one without
    // a matching deferral does nothing.
    if (m_adiamentosDaDistribuicao == 0 || --m_adiamentosDaDistribuicao > 0)
        return;
    std::vector<int> pendentes;
    // The pending list is taken out first, so that requests made during the work below cannot
    // alter the list being walked. Objects gone or without links by now are skipped.
    pendentes.swap(m_distribuicoesPendentes);
    m_lugarDaDistribuicao.clear();
    for (const int oid : pendentes)
        if (TBase* b = oid >= 0 ? BuscaPorOID(oid) : nullptr; b && !b->Ligacoes().Vazia())
            DistribuiLados(b);
}

void TModelo::RedesenhaChavesEstrangeiras(int oidCampo)
{
    for (TComponente* c : m_componentes)
        if (auto* f = dynamic_cast<TCampo*>(c); f && f->IsFKey() && f->CampoOrigem() == oidCampo)
            f->update();
}

bool TModelo::PromoveAEntidadeAssociativa(TBase* objeto)
{
    auto* R = dynamic_cast<TRelacao*>(objeto);
    if (!R)
        return false;
    // Collected before R is freed, because its links are the sole record of what it joined. An
    // object joined twice is noted once.
    std::vector<TBase*> destinos;
    for (TComponente* c : R->Ligacoes()) {
        // The attributes' connectors end at R itself, which is about to go.
        TBase* d = static_cast<TLigacao*>(c)->Destino;
        if (d && d != R && std::find(destinos.begin(), destinos.end(), d) == destinos.end())
            destinos.push_back(d);
    }
    const int esquerda = R->Left(), topo = R->Top();
    if (R == m_objetoAtual)
        SelecionaObjeto(nullptr);
    m_selecaoMultipla.Remove(R);

    TEntidadeAssoss* E = nullptr;
    try {
        E = new TEntidadeAssoss(this);
        TChildRelacao* I = E->Relacao();
        I->SetNome(R->Nome());
        I->SetDicionario(R->Dicionario());
        I->SetObservacoes(R->Observacoes());
        E->SetNome(GeraNome(QStringLiteral("EntAssoss")));
        const auto atributos = R->Atributos().Itens();
        for (TComponente* c : atributos)
            if (auto* a = dynamic_cast<TAtributo*>(c))
                a->SetDono(I);
        // The attributes now belong to I; R must no longer list them when it is freed.
        R->Atributos().Limpa();
        I->AOcultos().AdotaItens(R->AOcultos().RetiraItens());
        // A TChildRelacao keeps no hidden attributes (OcultaAtributo refuses it as owner), so they
        // are shown again. They are adopted first because ExibeAtributo accepts just those in the
        // set of the given object, and it leaves the emptied entry behind, whose removal moves the
        // loop on.
        while (!I->AOcultos().Vazio()) {
            TAtributoOculto* h = I->AOcultos().Item(0);
            ExibeAtributo(h, I);
            I->AOcultos().Remove(h);
        }
        R->Libera();
        R = nullptr;
        int recusados = 0;
        E->SetBloqueado(true);
        for (TBase* d : destinos)
            if (Eh<TBaseEntidade>(d) && !I->Liga(d))
                ++recusados;
        E->SetBloqueado(false);
        E->SetBounds(esquerda, topo, E->Width(), E->Height());
        E->EnquadraNoModelo();
        if (recusados > 0)
            Notifica(E, msg::RelacionamentosNaoReconstituidos, true);
        return true;
    } catch (...) {
        if (E)
            E->Libera();
        return false;
    }
}

bool TModelo::PromoveAEntidade(TAtributo* A)
{
    if (!A || !A->Dono() || Eh<TBarraDeAtributos>(A->Dono()))
        return false;
    if (A == m_objetoAtual)
        SelecionaObjeto(nullptr);
    m_selecaoMultipla.Remove(A);
    int x = A->Left();
    const int y = A->Top();
    TBase* O = A->Dono();
    TBaseRelacao* R = nullptr;
    TRelacao* criada = nullptr;
    TBase* X = nullptr;
    TEntidade* N = nullptr;
    try {
        // Two cases: the attribute of an entity, or of a self-relationship, needs a new
        // relationship between the old and the new entity; the attribute of any other relationship
        // becomes an entity joined straight to it.
        if (Eh<TBaseEntidade>(O) || Eh<TAutoRelacao>(O)) {
            criada = new TRelacao(this);
            criada->SetNome(GeraNome(QStringLiteral("Relação")));
            criada->SetBounds(x, y, criada->Width(), criada->Height());
            R = criada;
            X = O;
            if (auto* ar = dynamic_cast<TAutoRelacao*>(O))
                X = ar->Entidade();
            if (X)
                X->ReajustaLayout();
        } else if (auto* rel = dynamic_cast<TBaseRelacao*>(O)) {
            R = rel;
            // Cancels the shift added when N is placed, so that the entity lands where the
            // attribute was: with the attribute at 400 and a relationship 80 wide, x is 270 and N
            // goes to 270 + 80 + 50 = 400. In the other case the new relationship takes that place
            // and N stands to its right.
            x = x - (O->Width() + 50);
        } else {
            return false;
        }
        N = new TEntidade(this);
        N->SetNome(A->Nome());
        N->SetBounds(x + R->Width() + 50, y, N->Width(), N->Height());
        N->SetDicionario(A->Dicionario());
        N->SetObservacoes(A->Observacoes());
        bool ok = R->Liga(N);
        N->AOcultos().AdotaItens(A->AOcultos().RetiraItens());
        if (TBarraDeAtributos* barra = A->Barra()) {
            const auto subs = barra->Atributos().Itens();
            // The sub-attributes leave the bar and are disconnected before A is freed, so that
            // they pass to N instead of going with it.
            barra->Atributos().Limpa();
            for (TComponente* c : subs) {
                auto* sub = static_cast<TAtributo*>(c);
                sub->Desliga();
                N->Atributos().Adiciona(sub);
                sub->SetDono(N);
            }
        }
        // Comes after its name, texts, hidden attributes and sub-attributes have been taken over.
        A->Libera();
        if (X)
            ok = R->Liga(X);
        R->EnquadraNoModelo();
        R->ReajustaLayout();
        N->EnquadraNoModelo();
        N->ReajustaLayout();
        N->OrganizaAtributos();
        return ok;
    } catch (...) {
        if (criada)
            criada->Libera();
        if (N)
            N->Libera();
        return false;
    }
}

bool TModelo::OcultaAtributo(TAtributo* A)
{
    TBase* O = A ? A->Dono() : nullptr;
    if (!O)
        return false;
    if (Eh<TChildRelacao>(O)) {
        Notifica(A, msg::OcultoDeRelacaoAssociativa, true);
        return false;
    }
    // A sub-attribute goes into the set of the composite attribute that held it.
    if (auto* barra = dynamic_cast<TBarraDeAtributos*>(O)) {
        O = barra->Atributo();
        if (!O)
            return false;
    }
    // A maximum of 0 records that the attribute is not multivalued; ExibeAtributo reads it back
    // that way.
    TAtributoOculto* H =
        O->AOcultos().Adiciona(A->Nome(), A->TipoDoValor(), A->MinCard(), A->Multivalorado() ? A->MaxCard() : 0,
                               A->Identificador(), QPoint(A->Left(), A->Top()));
    // The sub-attributes first, last first: each lands in A's own set.
    while (TBarraDeAtributos* barra = A->Barra()) {
        if (barra->Atributos().Count() == 0)
            break;
        // The recursive call removes the sub-attribute from the bar, which brings the loop to its
        // end; a refusal stops it as well, or it would repeat without end.
        auto* sub = dynamic_cast<TAtributo*>(barra->Atributos().Item(barra->Atributos().Count() - 1));
        if (!sub || !OcultaAtributo(sub))
            break;
    }
    // The hidden sub-attributes move under H before A and its own set are destroyed.
    if (!A->AOcultos().Vazio())
        H->AdotaFilhos(A->AOcultos().RetiraItens());
    if (A == m_objetoAtual)
        SelecionaObjeto(nullptr);
    m_selecaoMultipla.Remove(A);
    A->Libera();
    O->OrganizaAtributos();
    return true;
}

TAtributo* TModelo::ExibeAtributo(TAtributoOculto* H, TBase* P)
{
    // Accepts just a top-level entry of P's own set; a nested one has to wait until its parent is
    // shown.
    if (!P || !H || H->Conjunto != &P->AOcultos() || H->Pai)
        return nullptr;
    TBase* dono = P;
    // A composite attribute holds its sub-attributes on its bar, so the new one goes there and not
    // on the attribute itself.
    if (auto* a = dynamic_cast<TAtributo*>(P); a && a->Barra())
        dono = a->Barra();
    TAtributo* A = TAtributo::CriaAtributo(dono, H->Nome);
    if (!A)
        return nullptr;
    // The children stay hidden, now in the set of the new attribute. H itself remains in P's set,
    // emptied of them, and the caller must remove it.
    A->AOcultos().AdotaItens(H->RetiraFilhos());
    // An x of -1 means that no position was remembered, and the attribute stays where it was
    // created.
    if (H->Posicao.x() != -1)
        A->SetBounds(H->Posicao.x(), H->Posicao.y(), A->Width(), A->Height());
    A->SetMaxCard(H->MaxCard());
    A->SetMinCard(H->MinCard());
    A->SetTipoDoValor(H->Tipo);
    A->SetIdentificador(H->Identificador);
    A->SetMultivalorado(H->MaxCard() > 0);
    if (A->Dono())
        A->Dono()->OrganizaAtributos();
    return A;
}

// ---------------------------------------------------------------------------
// notifications

void TModelo::Posta(Mensagem m, TComponente* obj)
{
    // The place counts messages already handled as well, so it stays true while the front of the
    // queue moves on; RemoveComponente uses it to find the entry.
    if (obj)
        m_naFila[obj].lugares.push_back(m_frenteDaFila + m_fila.size());
    m_fila.push_back({m, obj});
    // One queued call serves however many messages are posted before it runs.
    if (!m_drenagemAgendada) {
        m_drenagemAgendada = true;
        QMetaObject::invokeMethod(this, &TModelo::ProcessaMensagens, Qt::QueuedConnection);
    }
}

void TModelo::ProcessaMensagens()
{
    // Cleared before the loop, so a message posted by a handler schedules another call. The loop
    // usually handles that message itself, and the later call then finds the queue empty.
    m_drenagemAgendada = false;
    while (!m_fila.empty()) {
        // Copied and taken out before it is handled, because the handler may post messages or
        // destroy the very object.
        const MensagemPostada m = m_fila.front();
        m_fila.pop_front();
        ++m_frenteDaFila;
        if (m.obj) {
            // A component's notifications leave in order: this one is its first.
            auto it = m_naFila.find(m.obj);
            if (it != m_naFila.end() && ++it.value().saidos == it.value().lugares.size())
                m_naFila.erase(it);
        }
        TrataMensagem(m);
    }
}

void TModelo::TrataMensagem(const MensagemPostada& m)
{
    // A message whose object was destroyed arrives with a null pointer; the casts then fail and
    // the click or move is dropped.
    switch (m.msg) {
    case MsgClique:
        if (auto* b = dynamic_cast<TBase*>(m.obj))
            ObjetoClicado(b);
        break;
    case MsgMoveu:
        if (auto* b = dynamic_cast<TBase*>(m.obj)) {
            try {
                const TDeslocamento& d = b->Deslocamento();
                MoveDemaisSelecionados(b, d.Left, d.Top, d.Width, d.Height);
            } catch (...) {
                // a failure while moving the rest of the selection is ignored
            }
        }
        break;
    case MsgSelecao:
        if (Eventos.AoSelecionar)
            Eventos.AoSelecionar(m_objetoAtual);
        break;
    default: break;
    }
}

void TModelo::Envia(Mensagem m, TComponente* obj, int valor)
{
    // Handled before returning, without the queue, so the caller finds the opposite label or the
    // other tables already adjusted.
    auto* b = dynamic_cast<TBase*>(obj);
    if (m == MsgCardinalidadeMuitos)
        AjustaCardinalidadeOposta(b);
    else if (m == MsgOrdemTabela)
        RenumeraTabelas(b, valor);
}

void TModelo::AjustaCardinalidadeOposta(TBase* objeto)
{
    auto* rotulo = dynamic_cast<TCardinalidade*>(objeto);
    if (m_tipoDeModelo != TipoDeModelo::Logico || !rotulo || !Cardinalidade::MaximoN(rotulo->Cardinalidade()) ||
        !rotulo->Ligacao())
        return;
    TLigacao* C = rotulo->Ligacao();
    // The TLigaTabela may stand at either end of the link; its other link carries the opposite
    // label.
    auto* T = dynamic_cast<TLigaTabela*>(C->Origem.Get());
    if (!T)
        T = dynamic_cast<TLigaTabela*>(C->Destino.Get());
    if (!T || T->Ligacoes().Count() < 2)
        return;
    auto* D = static_cast<TLigacao*>(T->Ligacoes().Item(T->Ligacoes().Item(0) == C ? 1 : 0));
    // Acts just when both labels have N as their maximum: the one that changed keeps it and the
    // opposite one gives way.
    if (TCardinalidade* outro = D->Rotulo(); outro && Cardinalidade::MaximoN(outro->Cardinalidade()))
        outro->DefineCardinalidadeDireta(outro->Cardinalidade() - 2);
}

void TModelo::RegistraTabela(TTabela* tabela, bool presente)
{
    if (presente)
        m_tabelas.push_back(tabela);
    else
        m_tabelas.erase(std::remove(m_tabelas.begin(), m_tabelas.end(), tabela), m_tabelas.end());
}

void TModelo::RenumeraTabelas(TBase* objeto, int v)
{
    auto* tabela = dynamic_cast<TTabela*>(objeto);
    if (!tabela || v == 0)
        return;
    const std::vector<TTabela*>& tabelas = m_tabelas;
    // With -1 the table gives up its number and the higher ones close the gap: if table 2 leaves
    // 1, 2, 3, 4, then 3 becomes 2 and 4 becomes 3.
    if (v == -1) {
        for (TTabela* t : tabelas)
            if (t != tabela && t->cOrdem() > tabela->cOrdem())
                t->DefinecOrdem(t->cOrdem() - 1);
        return;
    }
    // Numbers 1 .. number of tables; those some table holds are taken.
    const int antigo = tabela->cOrdem();
    const int n = static_cast<int>(tabelas.size());
    // One element more than there are tables, so that the numbers 1 .. n index it directly;
    // element 0 is not used.
    std::vector<bool> livre(static_cast<size_t>(n) + 1, true);
    for (TTabela* t : tabelas)
        if (t->cOrdem() >= 1 && t->cOrdem() <= n)
            livre[static_cast<size_t>(t->cOrdem())] = false;
    const bool vLivre = v >= 1 && v <= n && livre[static_cast<size_t>(v)];
    // Nobody holds v, so no other table has to move. Giving v to the table itself is left to the
    // caller here and below.
    if (vLivre)
        return;
    for (TTabela* t : tabelas) {
        if (t == tabela || t->cOrdem() != v)
            continue;
        // The holder of v takes the table's old number, a swap: when table 2 asks for 4, the
        // former 4 becomes 2. A table without a number yet (0) has none to offer, so the holder
        // gets the lowest free one: with 1, 2, 3 held among four tables and v at 2, the holder of
        // 2 becomes 4.
        int numero = antigo;
        if (antigo == 0) {
            numero = 0;
            for (int k = 1; k <= n; ++k)
                if (livre[static_cast<size_t>(k)]) {
                    numero = k;
                    break;
                }
        }
        t->DefinecOrdem(numero);
        break;
    }
}

// ---------------------------------------------------------------------------
// drawing

void TModelo::drawBackground(QPainter* p, const QRectF& rect)
{
    PintaSuperficie(p, rect);
}

void TModelo::CresceSuperficie(int direita, int baixo)
{
    // Grows one dimension to the next whole step beyond the content and its margin, up to the
    // maximum, and does not shrink it. If the margin were 20 and the step 100, an edge at 950
    // would give (950 + 20 + 99) / 100 * 100 = 1000. The sum is made in 64 bits so that an edge
    // near the limit of int cannot overflow.
    auto passo = [](int atual, int fim, int maximo) {
        if (fim <= atual)
            return atual;
        const int64_t alvo = (static_cast<int64_t>(fim) + MargemDaSuperficie + PassoDaSuperficie - 1) /
                             PassoDaSuperficie * PassoDaSuperficie;
        return static_cast<int>(std::min<int64_t>(alvo, maximo));
    };
    const int w = passo(m_largura, direita, LarguraMaxima), h = passo(m_altura, baixo, AlturaMaxima);
    // Stops here when nothing grew, which spares the view an update of its scroll bars.
    if (w == m_largura && h == m_altura)
        return;
    m_largura = w;
    m_altura = h;
    // The view follows the scene's rectangle (its scroll bars, its frame).
    setSceneRect(-20, -20, w + 40, h + 40);
}

void TModelo::AcomodaObjetos()
{
    const QPoint fim = ExtensaoOcupada();
    AcomodaAte(fim.x(), fim.y());
}

void TModelo::PintaSuperficie(QPainter* p, const QRectF& rect)
{
    const QRectF superficie(0, 0, m_largura, m_altura);
    // Whites just the exposed part that lies on the surface; the margin around it is left
    // unpainted.
    p->fillRect(rect.intersected(superficie), Qt::white);
}
