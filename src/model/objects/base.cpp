/*
 * Gives diagram objects their geometry, selection, mouse handling and lifetime, and draws the
 * handles by which they are resized. A change of bounds enters through SetBounds, which limits the
 * numbers, and goes on to AlteraLimites, which places the item and, unless m_bloqueado is set,
 * announces the move and re-measures the connectors. Handles are plain squares kept in the TAlcas
 * of their object; a TCamadaDeAlcas paints and hit-tests those of many objects, and
 * TCamadasDeAlcas lends out and reuses such layers. The camada pointer of a TAlcas ties the two
 * sides: it is set while the handles are shown, and must be cleared before either the object or
 * the layer goes.
 */
#include "objects/base.h"

#include "base/canvas.h"

#include <QCursor>
#include <QFontMetrics>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "att.h"
#include "limites.h"
#include "documento/modelo.h"
#include "objects/atributo.h"
#include "objects/ligacao.h"

// ---------------------------------------------------------------------------
// TControle, TOrigem

TControle::TControle(TModelo* modelo) : m_modelo(modelo)
{
    if (m_modelo) {
        // Without a document the item is neither registered nor given a stacking height; the
        // destructor makes the same test, so the two notices stay paired.
        m_modelo->ItemCriado(this);
        setZValue(m_modelo->ProximoZ());
    }
}

TControle::~TControle()
{
    if (m_modelo)
        m_modelo->ItemDestruido(this);
}

void TControle::AplicaLimites(int l, int t, int w, int h)
{
    // Qt must be told before the size behind the bounding rectangle changes, or its scene index
    // goes stale. A pure move needs no such notice, as setPos handles it.
    if (w != m_largura || h != m_altura) {
        prepareGeometryChange();
        m_largura = w;
        m_altura = h;
    }
    setPos(l, t);
    update();
}

void TControle::BringToFront()
{
    if (m_modelo)
        setZValue(m_modelo->ProximoZ());
}

TOrigem::TOrigem(TBase* dono) : TControle(dono ? dono->Modelo() : nullptr)
{
}

// ---------------------------------------------------------------------------
// TPonto

TPonto* TPonto::Parceiro(int n) const
{
    // Dragging a corner moves the corner on its side (same top) and the one below or
    // above it (same left).
    static constexpr int parceiros[4][2] = {{2, 4}, {1, 3}, {4, 2}, {3, 1}};
    // The table is indexed by the fixed corner number, 1 to 4 clockwise from the top left. Corner
    // 3 gives {4, 2}: 4 shares its top, 2 shares its left. Index 0 means no partners.
    if (m_indice == 0)
        return nullptr;
    return m_dono->Ponto(parceiros[m_indiceFixo - 1][n]);
}

bool TPonto::isVisible() const
{
    return m_dono->Alcas()->camada != nullptr;
}

qreal TPonto::zValue() const
{
    const TCamadaDeAlcas* c = m_dono->Alcas()->camada;
    return c ? c->zValue() : 0;
}

QCursor TPonto::cursor() const
{
    return QCursor(m_cursor);
}

void TPonto::SetCor(TColor c)
{
    if (c == m_cor)
        return;
    // A set in no layer just keeps the colour; there is nothing on screen to repaint.
    m_cor = c;
    const TAlcas* alcas = m_dono->Alcas();
    if (alcas->camada)
        alcas->camada->Mudou(alcas, BoundsRect());
}

void TPonto::Coloca(int l, int t)
{
    if (l == m_left && t == m_top)
        return;
    // The old square is taken before the move, since the layer must repaint both where the handle
    // was and where it is now.
    const QRect antes = BoundsRect();
    m_left = l;
    m_top = t;
    const TAlcas* alcas = m_dono->Alcas();
    if (alcas->camada)
        alcas->camada->Mudou(alcas, antes);
}

// Puts the handle inside its corner of the owner, drawn in by RecuoDasAlcas at the right and
// bottom. RedimensionaPelosPontos undoes this same sum, so the two must change together.
void TPonto::Posiciona()
{
    const int L = m_dono->Left(), T = m_dono->Top(), W = m_dono->Width(), H = m_dono->Height();
    const int w = Lado, h = Lado;
    const int Recuo = m_dono->RecuoDasAlcas();
    int x = L, y = T;
    Qt::CursorShape cursor = Qt::SizeFDiagCursor;
    switch (m_indiceFixo) {
    case 2:
        x = L + W - w - Recuo;
        cursor = Qt::SizeBDiagCursor;
        break;
    case 3:
        x = L + W - w - Recuo;
        y = T + H - h - Recuo;
        break;
    case 4:
        y = T + H - h - Recuo;
        cursor = Qt::SizeBDiagCursor;
        break;
    default: break;
    }
    // Set before Coloca, which returns early when the position is unchanged: painting and hit
    // tests skip a handle whose index is 0.
    m_indice = m_indiceFixo;
    m_cursor = cursor;
    Coloca(x, y);
}

void TPonto::MouseDown(QPoint local)
{
    m_arrastando = true;
    m_origemArraste = local;
    if (TModelo* m = m_dono->Modelo())
        m->MostraSelecaoDosDemais(m_dono, false);
}

void TPonto::MouseMove(QPoint local)
{
    if (!m_arrastando)
        return;
    // The point comes relative to the handle's present corner. A handle at 200 pressed 3 pixels
    // in, with the pointer now at 215, gets 15 and moves to 200 + 15 - 3 = 212, so the pointer
    // stays 3 pixels in.
    const int l = Left() + local.x() - m_origemArraste.x();
    const int t = Top() + local.y() - m_origemArraste.y();
    Coloca(l, t);
    // Both partners move before the owner is resized, because the new size is read from corners 1
    // and 3 alone. Whichever corner is dragged, these two then carry the new edges.
    if (TPonto* p = Parceiro(0))
        p->Coloca(p->Left(), t);
    if (TPonto* p = Parceiro(1))
        p->Coloca(l, p->Top());
    m_dono->RedimensionaPelosPontos();
}

void TPonto::MouseUp()
{
    m_arrastando = false;
    // Pulls just this square back to the surface; the owner's bounds are not computed again here.
    if (Top() < 0 || Left() < 0)
        Coloca(qMax(Left(), 0), qMax(Top(), 0));
    if (TModelo* m = m_dono->Modelo()) {
        m->ConfirmaSelecao();
        m->MostraSelecaoDosDemais(m_dono, true);
    }
}

QRect TAlcas::Limites() const
{
    // Starts from a null rectangle, which the union ignores, so the result is exactly the area
    // round the four squares.
    QRect r;
    for (const TPonto& p : pontos)
        r |= p.BoundsRect();
    return r;
}

// ---------------------------------------------------------------------------
// TCamadaDeAlcas

TCamadaDeAlcas::TCamadaDeAlcas(TModelo* modelo) : TOrigem(modelo)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setCursor(Qt::SizeFDiagCursor);
}

TCamadaDeAlcas::~TCamadaDeAlcas()
{
    // Sets still shown outlive the layer, and their owners call Tira through this pointer when
    // destroyed, so it is cleared here. Empty places hold null.
    for (TAlcas* a : m_alcas)
        if (a)
            a->camada = nullptr;
}

void TCamadaDeAlcas::Abrange(const QRect& r)
{
    if (m_limites.contains(r))
        return;
    // Each change of bounds takes the layer out of the scene's index and puts it back in
    // every cell it covers: a selection spreading over the schema doubles them instead of
    // growing them once per object, and an emptied layer keeps them for its next use.
    QRect novo = m_limites | r;
    // The first area is taken as it is. Later a union 200 wide is widened by 100 on both sides, to
    // 400. The bounds never shrink here.
    if (!m_limites.isNull())
        novo.adjust(-novo.width() / 2, -novo.height() / 2, novo.width() / 2, novo.height() / 2);
    prepareGeometryChange();
    m_limites = novo;
}

// Adds a set at the end, on top of those already here. The set must be in no layer at the time,
// which is why MostraSelecao calls Tira first.
void TCamadaDeAlcas::Poe(TAlcas* alcas)
{
    alcas->camada = this;
    // The place is remembered so that Tira can empty it without a search; it has to be read before
    // push_back enlarges the list.
    alcas->lugar = m_alcas.size();
    m_alcas.push_back(alcas);
    ++m_quantas;
    const QRect r = alcas->Limites();
    Abrange(r);
    // Squares are held in document coordinates and used here as the layer's own, which agrees as
    // long as the layer stays at the origin.
    update(r);
}

void TCamadaDeAlcas::Tira(TAlcas* alcas)
{
    if (alcas->camada != this)
        return;
    alcas->camada = nullptr;
    // The place is emptied rather than erased: erasing would shift the later sets and make their
    // recorded places wrong.
    m_alcas[alcas->lugar] = nullptr;
    --m_quantas;
    update(alcas->Limites());
    // With no set left the list is dropped at once and the layer is reported as empty, so that it
    // can be lent out again.
    if (m_quantas == 0) {
        m_alcas.clear();
        if (m_modelo)
            m_modelo->Alcas().Esvaziada(this);
        return;
    }
    // Compacted once half of the places are empty, so that a long selection emptied
    // one object at a time stays linear.
    const size_t livres = m_alcas.size() - m_quantas;
    // With 128 places, 64 empty ones are still left alone (128 <= 128) and 65 bring on the
    // compaction. Below 64 empty places it never runs, so short lists are not rewritten.
    if (livres < 64 || livres * 2 <= m_alcas.size())
        return;
    size_t n = 0;
    for (TAlcas* a : m_alcas)
        if (a) {
            // Moving the sets down keeps their order, hence which is on top, and each one's
            // recorded place is renewed for Tira.
            a->lugar = n;
            m_alcas[n++] = a;
        }
    m_alcas.resize(n);
}

void TCamadaDeAlcas::Mudou(const TAlcas* alcas, const QRect& antes)
{
    // The bounds are widened before the repaint is asked for, so that a handle dragged outside the
    // old area is still inside the item and gets drawn.
    const QRect agora = alcas->Limites();
    Abrange(agora);
    update(antes | agora);
}

void TCamadaDeAlcas::Esquece(const TBase* dono)
{
    // The dragged handle lives inside its owner's TAlcas. Without this, a later mouse event would
    // reach a handle that was destroyed with its object.
    if (m_arrastada && m_arrastada->Dono() == dono)
        m_arrastada = nullptr;
}

namespace {
// What a handle's own item answered for a point: its bounds holding the point (edges
// included), then its shape (the square) meeting the one-pixel path the scene asks with.
bool AlcaAtingida(const TPonto& p, const QPainterPath& caminho)
{
    // The cheap rectangle test comes first; building and crossing paths is left for squares that
    // pass it.
    const QRectF r(p.BoundsRect());
    if (!r.intersects(caminho.controlPointRect()))
        return false;
    QPainterPath forma;
    forma.addRect(r);
    return caminho.intersects(forma);
}

// The handles' own squares are looked at first: the object is reached only for those
// in view.
bool Desenhada(const TAlcas* a, const QRectF& area)
{
    return a && area.intersects(QRectF(a->Limites())) && !a->pontos[0].Dono()->Bloqueado();
}
} // namespace

TPonto* TCamadaDeAlcas::AlcaEm(const QPointF& p) const
{
    if (!QRectF(m_limites).contains(p))
        return nullptr;
    QPainterPath ponto;
    ponto.addRect(QRectF(p, QSizeF(1, 1)));
    // Runs against the painting order, sets from last to first and corners from 3 to 0, so the
    // handle found is the one seen on top where squares overlap.
    for (auto it = m_alcas.rbegin(); it != m_alcas.rend(); ++it) {
        TAlcas* a = *it;
        // The point is rounded and QRect leaves out its far edge, so the area is widened by one: a
        // square 7 wide at 10 ends at 16 for QRect but at 17 for QRectF. The exact test follows
        // for each square.
        if (!a || !a->Limites().adjusted(-1, -1, 1, 1).contains(p.toPoint()))
            continue;
        for (int i = 3; i >= 0; --i) {
            TPonto& h = a->pontos[static_cast<size_t>(i)];
            if (h.Indice() != 0 && QRectF(h.BoundsRect()).contains(p) && AlcaAtingida(h, ponto))
                return &h;
        }
    }
    return nullptr;
}

QPainterPath TCamadaDeAlcas::shape() const
{
    // Made of the squares alone, so the empty space between handles does not take clicks meant for
    // the objects under the layer.
    QPainterPath forma;
    for (const TAlcas* a : m_alcas)
        if (a)
            for (const TPonto& p : a->pontos)
                if (p.Indice() != 0)
                    forma.addRect(QRectF(p.BoundsRect()));
    return forma;
}

// Answers for the squares directly, without building shape(), which would cost a path over the
// whole selection at each question. The tests go from the whole layer, to one set, to one square.
bool TCamadaDeAlcas::collidesWithPath(const QPainterPath& path, Qt::ItemSelectionMode mode) const
{
    if (path.isEmpty() || m_quantas == 0)
        return false;
    const QRectF c = path.controlPointRect();
    if (!QRectF(m_limites).intersects(c) && !QRectF(m_limites).contains(c.topLeft()))
        return false;
    const bool contida = mode == Qt::ContainsItemShape || mode == Qt::ContainsItemBoundingRect;
    // The scene asks for a point with a one-pixel square at it; a handle's item was
    // first asked whether its bounds held the point.
    const bool ponto = c.width() == 1 && c.height() == 1;
    for (const TAlcas* a : m_alcas) {
        if (!a || !QRectF(a->Limites()).adjusted(-1, -1, 1, 1).intersects(c))
            continue;
        for (const TPonto& p : a->pontos) {
            if (p.Indice() == 0)
                continue;
            // In the containing modes one square wholly inside the path is enough; the layer as a
            // whole need not be inside, as its bounds may span much of the document.
            if (contida) {
                if (path.contains(QRectF(p.BoundsRect())))
                    return true;
            } else if ((!ponto || QRectF(p.BoundsRect()).contains(c.topLeft())) && AlcaAtingida(p, path)) {
                return true;
            }
        }
    }
    return false;
}

void TCamadaDeAlcas::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*)
{
    // Only the handles inside what the painter can reach (the view's area) are drawn.
    QRectF exposta = p->worldTransform().inverted().mapRect(QRectF(p->viewport()));
    // clipBoundingRect is in the painter's logical coordinates, as is the mapped viewport, so the
    // two can be intersected.
    if (p->hasClipping())
        exposta &= p->clipBoundingRect();
    for (const TAlcas* a : m_alcas) {
        if (!Desenhada(a, exposta))
            continue;
        for (const TPonto& h : a->pontos) {
            const QRect r = h.BoundsRect();
            if (h.Indice() != 0 && exposta.intersects(QRectF(r)))
                p->fillRect(r, CorParaQColor(h.Cor()));
        }
    }
}

TResumo TCamadaDeAlcas::Resumo() const
{
    return {m_quantas ? TResumo::Varios : TResumo::Nada, QRect(), 0, 0};
}

void TCamadaDeAlcas::Resumos(std::vector<TResumo>& saida) const
{
    // The squares are given relative to the layer's own position. Locked objects are left out, as
    // they are in paint.
    const QPoint origem(Left(), Top());
    const size_t n = m_alcas.size();
    for (size_t i = 0; i < n; ++i) {
        // Read ahead: each object's handles, and the object, lie apart in memory.
        if (i + 16 < n && m_alcas[i + 16])
            __builtin_prefetch(m_alcas[i + 16]);
        // The set eight places ahead was itself requested eight turns earlier, so reading its
        // owner's address here should seldom have to wait for memory.
        if (const TAlcas* adiante = i + 8 < n ? m_alcas[i + 8] : nullptr)
            __builtin_prefetch(adiante->pontos[0].Dono());
        const TAlcas* a = m_alcas[i];
        if (!a || a->pontos[0].Dono()->Bloqueado())
            continue;
        for (const TPonto& h : a->pontos)
            if (h.Indice() != 0) {
                const QRgb cor = CorParaQColor(h.Cor()).rgb();
                saida.push_back({TResumo::Caixa, h.BoundsRect().translated(-origem), cor, cor});
            }
    }
}

void TCamadaDeAlcas::mousePressEvent(QGraphicsSceneMouseEvent* e)
{
    TPonto* h = AlcaEm(e->scenePos());
    if (!h) {
        // An ignored press is offered by Qt to the item beneath, so a click that misses the
        // handles still reaches the object there.
        e->ignore();
        return;
    }
    m_arrastada = h;
    // The handle expects a point relative to its own corner, so the scene position is converted
    // here and in the same way on each move.
    h->MouseDown((e->scenePos() - QPointF(h->Left(), h->Top())).toPoint());
    e->accept();
}

void TCamadaDeAlcas::mouseMoveEvent(QGraphicsSceneMouseEvent* e)
{
    // Null when the owner was destroyed during the drag, as Esquece clears it.
    if (TPonto* h = m_arrastada)
        h->MouseMove((e->scenePos() - QPointF(h->Left(), h->Top())).toPoint());
}

void TCamadaDeAlcas::mouseReleaseEvent(QGraphicsSceneMouseEvent*)
{
    if (TPonto* h = m_arrastada)
        h->MouseUp();
}

// ---------------------------------------------------------------------------
// TCamadasDeAlcas

TCamadasDeAlcas::~TCamadasDeAlcas() = default;

// Gives the layer on which newly shown handles belong: the open one while it is still topmost,
// else a free one raised to the top, else a new one.
TCamadaDeAlcas* TCamadasDeAlcas::Aberta()
{
    // Open while nothing was made or raised after it, and still on the document (an
    // undo takes every item off the scene and puts back only the document's own).
    if (m_aberta) {
        if (m_aberta->zValue() == m_modelo->ZTopo() && m_modelo->TemItem(m_aberta))
            return m_aberta;
        // An empty layer was not put on the free list while it was open, so it is put there now.
        // One still in use gets there through Esvaziada once it empties. Either way it is listed
        // once.
        if (m_aberta->Vazia())
            m_livres.push_back(m_aberta);
        m_aberta = nullptr;
    }
    if (!m_livres.empty()) {
        m_aberta = m_livres.back();
        m_livres.pop_back();
        // A layer taken off the scene must be registered again before reuse, or its handles would
        // not appear.
        if (!m_modelo->TemItem(m_aberta))
            m_modelo->ItemCriado(m_aberta);
        m_aberta->setZValue(m_modelo->ProximoZ());
        return m_aberta;
    }
    // A new layer needs no raising: the TControle constructor has already given it the next
    // height.
    m_camadas.push_back(std::make_unique<TCamadaDeAlcas>(m_modelo));
    m_aberta = m_camadas.back().get();
    return m_aberta;
}

void TCamadasDeAlcas::Esvaziada(TCamadaDeAlcas* c)
{
    // The open layer stays open: what is shown next still goes on top of it.
    if (c != m_aberta)
        m_livres.push_back(c);
}

void TCamadasDeAlcas::Esquece(const TBase* dono)
{
    for (const auto& c : m_camadas)
        c->Esquece(dono);
}

// The layer is one item with one cursor, although its corners need two shapes, so the shape is set
// to suit the handle under the pointer.
void TCamadasDeAlcas::AtualizaCursor(const QPointF& p)
{
    TCamadaDeAlcas* topo = nullptr;
    TPonto* alca = nullptr;
    for (const auto& c : m_camadas) {
        // Skips a layer lower than the best hit so far. The layers stand in order of creation, not
        // of height, so the search cannot stop at the first hit.
        if (c->Vazia() || (topo && c->zValue() < topo->zValue()))
            continue;
        if (TPonto* h = c->AlcaEm(p)) {
            topo = c.get();
            alca = h;
        }
    }
    if (alca && topo->cursor().shape() != alca->FormaDoCursor())
        topo->setCursor(alca->FormaDoCursor());
}

// ---------------------------------------------------------------------------
// TBase

TBase::TBase(TModelo* modelo) : TControle(modelo)
{
    // Locked for the first SetBounds, so the object gets its place without announcing a move.
    // Virtual calls made in this constructor run TBase's versions, not those of the derived class.
    m_bloqueado = true;
    if (m_modelo) {
        m_oid = m_modelo->ProximoOID();
        AoMover = [m = m_modelo](TBase* o) { m->ReorganizaLigacoes(o); };
        m_modelo->AdicionaComponente(this);
        m_modelo->MarcaAlterado();
        // Every registration is matched by a NomeRemovido in SetNome or in the destructor, even
        // for the initial name.
        m_modelo->NomeRegistrado(m_nome);
        m_fonte = m_modelo->Font();
    }
    SetBounds(0, 0, 102, 0);
    m_bloqueado = false;
    SetBounds(0, 0, 102, 66);
    setCursor(Qt::PointingHandCursor);
    // Style and colour are set after the document's font is copied, which would otherwise
    // overwrite them.
    m_fonte.Estilo = fsBold;
    m_fonte.Cor = cores::clBlack;
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
}

TBase::~TBase()
{
    m_destruindo = true;
    // The layer holds a plain pointer to the handles, so they leave it, and any drag of them is
    // forgotten, before their memory is released.
    if (m_alcas) {
        if (m_alcas->camada)
            m_alcas->camada->Tira(m_alcas.get());
        if (m_modelo)
            m_modelo->Alcas().Esquece(this);
        m_alcas.reset();
    }
    if (m_atributosPossuidos) {
        // Works on a copy and empties the list first, so an attribute that alters its owner's list
        // while going does not disturb the loop. The flag is set by Libera only when cascading is
        // allowed; otherwise the attributes are left alone here.
        const auto atributos = m_atributos.Itens();
        m_atributos.Limpa();
        for (TComponente* c : atributos)
            if (auto* a = dynamic_cast<TBase*>(c))
                a->Libera();
    }
    if (m_modelo) {
        m_modelo->NomeRemovido(m_nome);
        m_modelo->RemoveComponente(this);
    }
}

void TBase::SetOID(int oid)
{
    // The new number is in place before the document is told, and the old one is passed along
    // because it can no longer be read from the object.
    const int antigo = m_oid;
    m_oid = oid;
    if (m_modelo && antigo != oid)
        m_modelo->OIDMudou(this, antigo);
}

bool TBase::PodeCascatear() const
{
    return !m_modelo || (!m_modelo->Destruindo() && !m_modelo->Reconstruindo);
}

void TBase::Libera()
{
    m_destruindo = true;
    // While the document itself is closing or being rebuilt, nothing cascades.
    if (PodeCascatear()) {
        // Connectors are removed while the object is still whole, since Desliga uses its lists and
        // those of the other ends. Owned attributes wait for the destructor. After the delete
        // below, no member may be touched.
        MarcaAlterado();
        Desliga();
        m_atributosPossuidos = true;
    }
    // The one place an object frees itself: the document's removal (ExcluiObjeto and the
    // tools), an owner freeing what it owns (attributes, fields, connectors, labels) and
    // the document's own teardown all come here; nothing else deletes a diagram object.
    delete this;
}

// ---- virtual operations ----

void TBase::SetNome(const QString& nome)
{
    // The old name must be withdrawn before m_nome is replaced. Setting the same name leaves the
    // register alone but still marks the document as altered.
    if (m_modelo && nome != m_nome) {
        m_modelo->NomeRemovido(m_nome);
        m_modelo->NomeRegistrado(nome);
    }
    m_nome = nome;
    MarcaAlterado();
    Repinta();
}

void TBase::MostraSelecao(bool b)
{
    if (b == m_selecionado)
        return;
    m_selecionado = b;
    // Hiding the selection of an object that never had handles should not create them.
    if (!b && !m_alcas)
        return;
    CriaPontos();
    const bool bloqueado = m_bloqueado;
    SetBloqueado(true);
    // Taken out before the squares are placed, so their moves cause no repaint one by one and the
    // set is never in two layers. When b is false this is also what hides them.
    if (m_alcas->camada)
        m_alcas->camada->Tira(m_alcas.get());
    for (TPonto& p : m_alcas->pontos)
        p.Posiciona();
    // Shown on top of everything so far, as if raised.
    if (b && isVisible() && m_modelo)
        m_modelo->Alcas().Aberta()->Poe(m_alcas.get());
    SetBloqueado(bloqueado);
}

void TBase::CriaPontos() const
{
    // Made at the first request, from const methods too. The set must be stored before
    // PosicionaPontos runs, as that does nothing without one.
    if (m_alcas)
        return;
    m_alcas = std::make_unique<TAlcas>(const_cast<TBase*>(this));
    const_cast<TBase*>(this)->PosicionaPontos();
}

void TBase::PosicionaPontos()
{
    if (m_nula || !m_alcas)
        return;
    for (TPonto& p : m_alcas->pontos)
        p.Posiciona();
}

void TBase::SetCorDasAlcas(TColor c)
{
    CriaPontos();
    if (!m_alcas->camada) {
        for (TPonto& p : m_alcas->pontos)
            p.SetCor(c);
        return;
    }
    // Shown: one repaint for the four (a large selection is recoloured object by object).
    TCamadaDeAlcas* camada = m_alcas->camada;
    // With the pointer set aside, SetCor finds no layer and skips its own repaint. It has to be
    // restored, because Tira ignores a set that does not name its layer.
    m_alcas->camada = nullptr;
    for (TPonto& p : m_alcas->pontos)
        p.SetCor(c);
    m_alcas->camada = camada;
    camada->Mudou(m_alcas.get(), m_alcas->Limites());
}

void TBase::SetBloqueado(bool b)
{
    m_bloqueado = b;
}

void TBase::Desliga()
{
    // Attributes about to go with this object are marked first, so the loop below does not lay
    // them out again after cutting their connectors.
    for (TComponente* c : m_atributos)
        if (auto* a = dynamic_cast<TBase*>(c))
            a->SetDestruindo(true);
    // Each turn removes the connector from both ends and from this list before deleting it, so the
    // loop ends and no list keeps a dead pointer.
    while (!m_ligacoes.Vazia()) {
        auto* l = static_cast<TLigacao*>(m_ligacoes.Ultimo());
        TBase* origem = l->Origem;
        TBase* destino = l->Destino;
        if (origem)
            origem->Ligacoes().Remove(l);
        if (destino)
            destino->Ligacoes().Remove(l);
        m_ligacoes.Remove(l); // a connector that names neither end as this object
        // The other end is noted before the delete, since it cannot be read from the connector
        // afterwards. For a connector from the object to itself this is the object, which is not
        // laid out again.
        TBase* outra = (origem == this) ? destino : origem;
        delete l;
        if (outra && outra != this && !outra->Destruindo())
            outra->ReajustaLayout();
    }
}

// Allows one connector per pair of objects: any existing one between the two, in either direction,
// refuses another.
bool TBase::PodeLigar(TBase* outro) const
{
    for (TComponente* c : m_ligacoes) {
        auto* l = static_cast<TLigacao*>(c);
        if (l->OutraPonta(this) == outro)
            return false;
    }
    return true;
}

void TBase::ReposicionaLigacoes()
{
    // Runs over a copy, so that the loop holds even if measuring a connector changes the list.
    const auto ligacoes = m_ligacoes.Itens();
    for (TComponente* c : ligacoes)
        static_cast<TLigacao*>(c)->Mede();
}

void TBase::RedimensionaPelosPontos()
{
    TPonto* p1 = Ponto(1);
    TPonto* p3 = Ponto(3);
    // The reverse of Posiciona: for a left of 100 and a width of 102, corner 3 lies at 202 less
    // the square and the inset, and adding both back gives 102 again.
    const int w = p3->Left() - p1->Left() + TPonto::Lado + RecuoDasAlcas();
    const int h = p3->Top() - p1->Top() + TPonto::Lado + RecuoDasAlcas();
    // Below 10 in either direction the size is refused and the handles go back to the corners of
    // the unchanged object.
    if (w >= 10 && h >= 10)
        SetBounds(p1->Left(), p1->Top(), w, h);
    else
        PosicionaPontos();
    EnquadraNoModelo();
}

void TBase::Moveu(int dl, int dt, int dw, int dh)
{
    // Holds the latest change alone; a second move before the message is handled overwrites the
    // first. Nothing is posted during destruction, as the message carries a pointer to this
    // object.
    m_deslocamento = {dl, dt, dw, dh};
    if (!m_destruindo && m_modelo)
        m_modelo->Posta(TModelo::MsgMoveu, this);
}

// The points go left, top, right, bottom. An object of 102 by 66 at the origin gives (0,33),
// (51,0), (102,33) and (51,66).
void TBase::CalculaPontosDeLigacao()
{
    const int L = Left(), T = Top(), W = m_largura, H = m_altura;
    m_pontosDeLigacao[0] = QPoint(L, T + H / 2);
    m_pontosDeLigacao[1] = QPoint(L + W / 2, T);
    m_pontosDeLigacao[2] = QPoint(L + W, T + H / 2);
    m_pontosDeLigacao[3] = QPoint(L + W / 2, T + H);
}

void TBase::AjustaLigacao(TLigacao*, TBase*)
{
}

void TBase::Clicado()
{
    if (m_modelo)
        m_modelo->Posta(TModelo::MsgClique, this);
}

void TBase::MouseSobre()
{
    if (m_modelo && m_modelo->Eventos.AoPassarMouse)
        m_modelo->Eventos.AoPassarMouse(this);
}

void TBase::Destaca(bool)
{
}

void TBase::SelecionaAtributos()
{
    AlternaAtributosDe(this);
}

void TBase::Redesenha()
{
    update();
}

void TBase::OrganizaAtributos()
{
    OrganizaAtributosDoDono(this);
}

void TBase::Carregado()
{
    // Set_AOcultos merely stores the text, so the hidden attributes exist again only after this
    // has run.
    if (m_aOcultos)
        m_aOcultos->ReconstroiDoTexto();
}

TConjPAtt& TBase::AOcultos()
{
    if (!m_aOcultos)
        m_aOcultos = std::make_unique<TConjPAtt>();
    return *m_aOcultos;
}

const TConjPAtt& TBase::AOcultos() const
{
    // One empty set is shared by the objects that have none, so reading never creates a set as the
    // other overload does.
    static const TConjPAtt nenhum;
    return m_aOcultos ? *m_aOcultos : nenhum;
}

QString TBase::_AOcultos() const
{
    return AOcultos().TextoOcultos();
}

void TBase::Set_AOcultos(const QString& t)
{
    // Empty text creates no set, but it does replace the text of one that exists.
    if (m_aOcultos || !t.isEmpty())
        AOcultos().TextoGuardado = t;
}

int TBase::CodigoDaImagem() const
{
    return 255;
}

// ---- properties ----

void TBase::MarcaAlterado()
{
    if (m_modelo)
        m_modelo->MarcaAlterado();
}

void TBase::SetObservacoes(const QString& t)
{
    m_observacoes = t;
    MarcaAlterado();
}

void TBase::SetDicionario(const QString& t)
{
    m_dicionario = t;
    MarcaAlterado();
}

void TBase::SetFuturo(const QString& t)
{
    if (t == m_futuro)
        return;
    m_futuro = t;
    MarcaAlterado();
}

void TBase::SetFont(const TFonte& f)
{
    m_fonte = f.Limitada();
    MarcaAlterado();
    // Called before the repaint because an object may depend on the font for its size, as
    // TAtributo does.
    FonteAlterada();
    Repinta();
}

void TBase::SetFontColor(TColor c)
{
    m_fonte.Cor = c;
    MarcaAlterado();
    FonteAlterada();
    Repinta();
}

void TBase::SetFontStyles(uint8_t s)
{
    m_fonte.Estilo = s;
    MarcaAlterado();
    FonteAlterada();
    Repinta();
}

int TBase::QtdLigacoesNoLado(int lado) const
{
    int n = 0;
    for (TComponente* c : m_ligacoes)
        if (static_cast<TLigacao*>(c)->LadoEm(this) == lado)
            ++n;
    return n;
}

// ---- geometry ----

void TBase::SetBounds(int l, int t, int w, int h)
{
    using limites::Coordenada;
    // Limited before anything is computed from them, so that sums such as l + w start from numbers
    // in the document's range. Overrides of AlteraLimites receive values already limited.
    AlteraLimites(limites::Limita(l, Coordenada), limites::Limita(t, Coordenada), limites::Limita(w, Coordenada),
                  limites::Limita(h, Coordenada));
}

// Places the object and then, if it is not locked, tells the rest: the move is posted, its
// connectors are measured and AoMover is called, all while the connectors' painting is suspended.
// An m_nula object is just placed.
void TBase::AlteraLimites(int l, int t, int w, int h)
{
    MarcaAlterado();
    auto aplica = [&] {
        AplicaLimites(l, t, w, h);
        CalculaPontosDeLigacao();
        if (m_modelo)
            m_modelo->AcomodaAte(l + w, t + h);
    };
    if (m_nula) {
        aplica();
        return;
    }
    TDeslocamento d;
    if (!m_bloqueado) {
        // Old less new, so it must be taken before aplica: moving from 100 to 130 gives Left =
        // -30, and widening from 102 to 120 gives Width = -18.
        d = {Left() - l, Top() - t, m_largura - w, m_altura - h};
        for (TComponente* c : m_ligacoes)
            static_cast<TLigacao*>(c)->SuspendePintura(true);
    }
    aplica();
    if (m_bloqueado)
        return;
    Moveu(d.Left, d.Top, d.Width, d.Height);
    if (!m_ligacoes.Vazia())
        ReposicionaLigacoes();
    // Comes after the connection points are renewed and the connectors measured, so the callback
    // sees the final geometry. Painting resumes last.
    if (AoMover)
        AoMover(this);
    for (TComponente* c : m_ligacoes)
        static_cast<TLigacao*>(c)->SuspendePintura(false);
}

void TBase::ReajustaLayout()
{
    if (m_destruindo || (m_modelo && m_modelo->Carregando))
        return;
    // Sets the same bounds again on purpose: this repeats the connection points and the
    // connectors' measurement although nothing moved.
    SetBounds(Left(), Top(), m_largura, m_altura);
}

// The surface has grown to hold the object by now, unless it lies past the surface's
// limit: there it is pushed back, as it is left of and above the surface.
void TBase::EnquadraNoModelo()
{
    if (!m_modelo)
        return;
    const int W = m_modelo->Width(), H = m_modelo->Height();
    const int left = Left(), top = Top();
    // On a surface 1000 wide, an object 102 wide at 950 would end at 1052 and is moved to 898; one
    // at -5 goes to 0.
    const int novoLeft = (left + m_largura > W) ? W - m_largura : qMax(left, 0);
    int novoTop = qMax(top, 0);
    if (top + m_altura > H)
        novoTop = H - m_altura;
    if (novoLeft == left && novoTop == top)
        return;
    const bool bloqueado = m_bloqueado;
    // Locked, so that this correction neither posts a move nor measures the connectors. The flag
    // below leaves that to ReajustaLayout when the mouse is released.
    SetBloqueado(true);
    SetBounds(novoLeft, novoTop, m_largura, m_altura);
    SetBloqueado(bloqueado);
    PosicionaPontos();
    m_reajustarAoSoltar = true;
}

// ---- mouse ----

void TBase::MouseDown(QPoint local, Qt::KeyboardModifiers mods)
{
    if (m_nula || !m_modelo)
        return;
    // With Ctrl or Shift the press toggles the selection and starts no drag, so the moves and the
    // release that follow change nothing here.
    if (mods & (Qt::ControlModifier | Qt::ShiftModifier)) {
        m_modelo->AlternaSelecao(this);
        return;
    }
    m_arrastando = true;
    m_origemArraste = local;
    // Pressing a member of the multiple selection, or the current object, leaves the selection as
    // it is; any other object becomes the sole selected one.
    if (!m_modelo->SelecaoMultipla().Contem(this) && m_modelo->ObjetoAtual() != this) {
        m_modelo->SelecionaObjeto(this);
        m_modelo->LimpaSelecaoMultipla();
    }
    MostraSelecao(false);
    m_modelo->MostraSelecaoDosDemais(nullptr, false);
}

void TBase::MouseMove(QPoint local)
{
    if (m_nula)
        return;
    if (m_arrastando) {
        // The point is relative to the object, which moves along: at 100, pressed at 10 and now
        // read as 25, it goes to 115. An unmoved pointer is skipped, since SetBounds would mark
        // the document as altered.
        if (local != m_origemArraste)
            SetBounds(Left() + local.x() - m_origemArraste.x(), Top() + local.y() - m_origemArraste.y(), m_largura,
                      m_altura);
    } else {
        MouseSobre();
    }
}

void TBase::MouseUp()
{
    if (m_nula || !m_arrastando)
        return;
    m_arrastando = false;
    EnquadraNoModelo();
    // Raised before the handles are shown again: the open layer is then no longer topmost, so
    // Aberta supplies one above the object.
    BringToFront();
    if (m_modelo) {
        m_modelo->MostraSelecaoDosDemais(nullptr, true);
        MostraSelecao(true);
        m_modelo->ConfirmaSelecao();
    }
    // Runs after the object has been brought back to the surface, so the connectors are measured
    // once, at its final place.
    if (m_reajustarAoSoltar) {
        ReajustaLayout();
        m_reajustarAoSoltar = false;
    }
    AposArrastar();
}

void TBase::mousePressEvent(QGraphicsSceneMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    m_pressionado = true;
    m_ultimoMouse = e->pos().toPoint();
    MouseDown(m_ultimoMouse, e->modifiers());
    e->accept();
}

void TBase::mouseMoveEvent(QGraphicsSceneMouseEvent* e)
{
    m_ultimoMouse = e->pos().toPoint();
    MouseMove(m_ultimoMouse);
}

void TBase::mouseReleaseEvent(QGraphicsSceneMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    m_ultimoMouse = e->pos().toPoint();
    // The platform's click comes first: a release inside the object after a press on it.
    const bool clique = m_pressionado && boundingRect().contains(e->pos());
    // Cleared before Clicado, so one press gives at most one click.
    m_pressionado = false;
    if (clique)
        Clicado();
    MouseUp();
}

void TBase::hoverMoveEvent(QGraphicsSceneHoverEvent* e)
{
    m_ultimoMouse = e->pos().toPoint();
    // Not reported during a drag, when MouseMove does not report it either.
    if (!m_arrastando)
        MouseSobre();
}

// ---- painting ----

void TBase::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*)
{
    PintaNome(p);
}

void TBase::PintaNome(QPainter* p)
{
    if (m_bloqueado)
        return;
    const QFont fonte = m_fonte.QFontFor();
    if (gdi::TextoIlegivel(*p, fonte))
        return;
    const QFontMetrics fm(fonte);
    // Cut to the width the text is drawn in: 100 for an object 102 wide.
    const QString texto = CortaTexto(fm, m_largura - 2, m_nome);
    const int alturaTexto = fm.height() * ContaLinhas(texto);
    // Centres the whole block of lines: at a height of 66, one line of 16 starts at 25. Text
    // taller than the object gives a negative start and spills evenly above and below.
    const int topo = (0 + m_altura - alturaTexto) / 2;
    const QRect r(0, topo, m_largura - 2, alturaTexto);
    p->save();
    p->setClipRect(r);
    p->setFont(fonte);
    p->setPen(CorParaQColor(m_fonte.Cor));
    gdi::Texto(*p, r, Qt::AlignHCenter | Qt::AlignTop, texto);
    p->restore();
}

// ---------------------------------------------------------------------------
// helpers

QString NomeDoTipo(std::string_view classe)
{
    struct Par {
        std::string_view classe;
        const char* nome;
    };
    static const Par tabela[] = {
        {"TAtributo", "Atributo"}, {"TAutoRelacao", "Auto relacionamento"}, {"TEntidadeAssoss", "Entidade associativa"},
        {"TEntidade", "Entidade"}, {"TEspecializacao", "Especialização"},   {"TTexto", "Observação"},
        {"TRelacao", "Relação"},   {"TCardinalidade", "Cardinalidade"},     {"TCampo", "Campo"},
        {"TTabela", "Tabela"},     {"TLigaTabela", "Relacionamento"},
    };
    // Compares whole names, so the order of entries sharing a beginning does not matter. An
    // unlisted class gives a null string.
    for (const Par& p : tabela)
        if (p.classe == classe)
            return QString::fromUtf8(p.nome);
    return QString();
}

QString CortaTexto(const QFontMetrics& fm, int larguraMaxima, const QString& texto)
{
    // Widths grow with the length, so a beginning already too wide settles that the
    // whole text does not fit, and the cut lies before it: a long text (the name of a
    // table the conversion merged thousands of others into) is measured only as far as
    // it can show, not in full at each measurement.
    qsizetype largo = texto.size();
    // For 300 characters the beginnings of 64, 128 and 256 are tried. If 128 is too wide, the
    // search below stays within 0 to 128. Texts of up to 64 characters skip the loop.
    for (qsizetype n = 64; n < texto.size(); n *= 2)
        if (fm.horizontalAdvance(texto.left(n)) > larguraMaxima) {
            largo = n;
            break;
        }
    if (largo == texto.size() && fm.horizontalAdvance(texto) <= larguraMaxima)
        return texto;
    const QString reticencias = QStringLiteral("...");
    const int larguraReticencias = fm.horizontalAdvance(reticencias);
    // The longest beginning (at most all but the last four characters) that fits beside
    // the dots. Halving the range finds it in a logarithmic number of measurements;
    // names of any length stay cheap to draw.
    auto cabe = [&](qsizetype n) { return fm.horizontalAdvance(texto.left(n)) + larguraReticencias <= larguraMaxima; };
    // Ten characters leave at most 6 before the dots. With four or fewer, or when nothing fits,
    // the result is the dots alone, even if they are wider than the limit.
    qsizetype baixo = 0, alto = qMax<qsizetype>(0, qMin(texto.size() - 4, largo));
    while (baixo < alto) {
        // The middle is rounded up: with 5 and 6 left it tries 6. Rounded down it would try 5
        // again and, when that fits, never end.
        const qsizetype meio = baixo + (alto - baixo + 1) / 2;
        if (cabe(meio))
            baixo = meio;
        else
            alto = meio - 1;
    }
    return texto.left(baixo) + reticencias;
}

int ContaLinhas(const QString& texto)
{
    // Counts from one, so empty text is one line and "a\n" is two. The pair "\r\n" counts once, as
    // its second character is skipped.
    int n = 1;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c == u'\r') {
            ++n;
            if (i + 1 < texto.size() && texto.at(i + 1) == u'\n')
                ++i;
        } else if (c == u'\n') {
            ++n;
        }
    }
    return n;
}

QString NormalizaQuebras(const QString& texto)
{
    QString s = texto;
    // Pairs are replaced first; the other way round, "\r\n" would become two line breaks.
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(u'\r', u'\n');
    return s;
}
