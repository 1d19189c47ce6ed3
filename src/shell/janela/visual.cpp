#include "janela/visual.h"

#include <algorithm>
#include <cmath>

#include <QCursor>
#include <QGraphicsItem>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "documento/ferramentas.h"
#include "documento/modelo.h"
#include "janela/acessivel.h"
#include "janela/resumo.h"
#include "objects/base.h"

namespace {
const QColor CorDoPainel(112, 112, 112); // 7368816
}

TVisual::TVisual(QWidget* parent) : QGraphicsView(parent)
{
    acessivel::Instala();
    m_vazio = new QGraphicsScene(-Margem, -Margem, Largura, Altura, this);
    // No rectangle of its own: the view takes its scene's, and follows it when a
    // document's surface grows.
    setScene(m_vazio);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFrameShape(QFrame::NoFrame);
    setRenderHint(QPainter::Antialiasing, false);
    setRenderHint(QPainter::TextAntialiasing, true);
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    setCacheMode(QGraphicsView::CacheNone);
}

TVisual::~TVisual()
{
    disconnect(m_crescimento);
    disconnect(m_mudancasDeLonge);
    setScene(m_vazio);
    m_exibido = nullptr;
}

void TVisual::AcompanhaDeLonge()
{
    disconnect(m_mudancasDeLonge);
    if (m_exibido && m_zoom < ZoomMinimo)
        m_mudancasDeLonge = connect(m_exibido, &QGraphicsScene::changed, viewport(), [this] { viewport()->update(); });
}

void TVisual::Exibe(TModelo* d)
{
    m_exibido = d;
    disconnect(m_crescimento);
    setScene(d ? static_cast<QGraphicsScene*>(d) : m_vazio);
    // The frame and shadow belong to the background, which the view repaints only where
    // something changed: grown, the surface would keep the old frame drawn across it.
    if (d)
        m_crescimento = connect(d, &QGraphicsScene::sceneRectChanged, this, [this] { viewport()->update(); });
    AcompanhaDeLonge();
    AplicaCursor();
    viewport()->update();
    acessivel::AnunciaTroca(this);
}

void TVisual::Focaliza()
{
    if (hasFocus())
        return;
    // The bars' own values: a round trip through document pixels could move a zoomed view.
    const int h = horizontalScrollBar()->value(), v = verticalScrollBar()->value();
    setFocus();
    horizontalScrollBar()->setValue(h);
    verticalScrollBar()->setValue(v);
}

void TVisual::CursorMudou(int)
{
    AplicaCursor();
}

bool TVisual::ObjetoComCursorEm(QPoint p) const
{
    const QList<QGraphicsItem*> sob = items(p);
    return std::any_of(sob.begin(), sob.end(), [](const QGraphicsItem* i) { return i->isEnabled() && i->hasCursor(); });
}

void TVisual::CursorDaSuperficie()
{
    const QCursor c = CursorDaFerramenta(m_exibido ? m_exibido->CursorAtual() : 0);
    if (!(viewport()->cursor() == c))
        viewport()->setCursor(c);
}

void TVisual::AplicaCursor()
{
    // Over an object the object's cursor stays; the surface's shows once the mouse leaves it.
    if (viewport()->underMouse() && ObjetoComCursorEm(viewport()->mapFromGlobal(QCursor::pos())))
        return;
    CursorDaSuperficie();
}

void TVisual::mouseMoveEvent(QMouseEvent* e)
{
    QGraphicsView::mouseMoveEvent(e);
    // Leaving an object, Qt puts back the surface cursor of the moment the mouse entered
    // it; the document's may have changed since (the first click of a connection).
    if (e->buttons() == Qt::NoButton && !ObjetoComCursorEm(e->position().toPoint()))
        CursorDaSuperficie();
}

QPoint TVisual::PosicaoRolagem() const
{
    return QPoint(qRound((horizontalScrollBar()->value() - horizontalScrollBar()->minimum()) / m_zoom),
                  qRound((verticalScrollBar()->value() - verticalScrollBar()->minimum()) / m_zoom));
}

void TVisual::SetPosicaoRolagem(QPoint p)
{
    // A position from a file may be any integer: it is taken into the bar's range in
    // 64 bits, where the offset from the bar's minimum cannot overflow.
    for (auto [barra, v] : {std::pair{horizontalScrollBar(), p.x()}, std::pair{verticalScrollBar(), p.y()}}) {
        const int64_t valor = static_cast<int64_t>(barra->minimum()) + std::llround(v * m_zoom);
        barra->setValue(static_cast<int>(std::clamp<int64_t>(valor, barra->minimum(), barra->maximum())));
    }
}

namespace {
// The steps of the zoom commands and of Ctrl + wheel.
constexpr double Niveis[] = {0.1, 0.15, 0.25, 0.33, 0.5, 0.67, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0};
} // namespace

void TVisual::DefineZoom(double zoom, QPoint ancora)
{
    AplicaZoom(zoom, ancora, ZoomMinimo);
}

void TVisual::AplicaZoom(double zoom, QPoint ancora, double minimo)
{
    zoom = std::clamp(zoom, minimo, ZoomMaximo);
    if (qFuzzyCompare(zoom, m_zoom))
        return;
    if (ancora.x() < 0 || ancora.y() < 0)
        ancora = viewport()->rect().center();
    const QPointF fixo = mapToScene(ancora);
    m_zoom = zoom;
    AcompanhaDeLonge();
    setTransform(QTransform::fromScale(zoom, zoom));
    // Scroll so that the anchored document point is back under the anchor.
    const QPoint desvio = mapFromScene(fixo) - ancora;
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + desvio.x());
    verticalScrollBar()->setValue(verticalScrollBar()->value() + desvio.y());
    if (AoMudarZoom)
        AoMudarZoom(m_zoom);
}

void TVisual::AumentaZoom(QPoint ancora)
{
    // A level between two steps (after fitting) goes to the next step, never past it.
    for (double n : Niveis)
        if (n > m_zoom * 1.001) {
            DefineZoom(n, ancora);
            return;
        }
}

void TVisual::DiminuiZoom(QPoint ancora)
{
    for (auto it = std::rbegin(Niveis); it != std::rend(Niveis); ++it)
        if (*it < m_zoom / 1.001) {
            DefineZoom(*it, ancora);
            return;
        }
}

void TVisual::AjustaAoEsquema()
{
    QRectF area = sceneRect();
    if (m_exibido) {
        // The view scrolls over the surface only: what lies past its limit is not shown.
        QPoint fim = m_exibido->ExtensaoOcupada();
        fim = QPoint(qMin(fim.x(), m_exibido->Width()), qMin(fim.y(), m_exibido->Height()));
        if (fim.x() > 0 && fim.y() > 0)
            area = QRectF(-Margem, -Margem, fim.x() + 2 * Margem, fim.y() + 2 * Margem);
    }
    const QSize vista = viewport()->size();
    AplicaZoom(std::min(vista.width() / area.width(), vista.height() / area.height()), QPoint(-1, -1),
               ZoomMinimoDoAjuste);
    const QPoint canto = mapFromScene(area.topLeft());
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + canto.x());
    verticalScrollBar()->setValue(verticalScrollBar()->value() + canto.y());
}

void TVisual::drawBackground(QPainter* p, const QRectF& rect)
{
    p->fillRect(rect, CorDoPainel);
    if (!m_exibido)
        return;
    m_exibido->PintaSuperficie(p, rect);
    // The frame and shadow, given in panel coordinates; the panel's origin is the
    // scene's (-20, -20).
    const int W = m_exibido->Width() + 2 * Margem, H = m_exibido->Height() + 2 * Margem;
    p->save();
    p->translate(-Margem, -Margem);
    p->setRenderHint(QPainter::Antialiasing, false);
    p->setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p->drawPolyline(QPolygon({QPoint(18, 19), QPoint(W - 18, 19), QPoint(W - 18, H - 19)}));
    p->drawPolyline(QPolygon({QPoint(19, 18), QPoint(19, H - 18), QPoint(W - 19, H - 19)}));
    p->setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p->drawPolyline(QPolygon({QPoint(25, H - 17), QPoint(W - 17, H - 17), QPoint(W - 17, 25)}));
    p->restore();
}

void TVisual::paintEvent(QPaintEvent* e)
{
    if (!m_exibido || m_zoom >= ZoomMinimo) {
        QGraphicsView::paintEvent(e);
        return;
    }
    const qreal escala = viewport()->devicePixelRatioF();
    const QSize tamanho = (QSizeF(viewport()->size()) * escala).toSize();
    if (m_resumo.size() != tamanho)
        m_resumo = QImage(tamanho, QImage::Format_RGB32);
    m_resumo.setDevicePixelRatio(escala);
    const QTransform t = viewportTransform();
    const QRectF cena = t.inverted().mapRect(QRectF(viewport()->rect()));
    {
        QPainter p(&m_resumo);
        p.setTransform(t);
        drawBackground(&p, cena);
    }
    if (!m_pintor)
        m_pintor = std::make_unique<resumo::TPintor>();
    m_pintor->Pinta(m_resumo, *m_exibido, t * QTransform::fromScale(escala, escala));
    {
        QPainter p(&m_resumo);
        p.setTransform(t);
        drawForeground(&p, cena);
    }
    QPainter p(viewport());
    p.drawImage(QPointF(0, 0), m_resumo);
}

QPoint TVisual::PontoDeCriacao() const
{
    if (const TBase* s = m_exibido ? m_exibido->ObjetoAtual() : nullptr) {
        // Beside the selection, on its right, clear of it and of its handles.
        const QRect r = s->BoundsRect();
        return QPoint(r.right() + DistanciaDaSelecao, r.top());
    }
    return mapToScene(viewport()->rect().center()).toPoint();
}

bool TVisual::CriaPeloTeclado()
{
    TModelo* m = m_exibido;
    if (!m || m->Ferramenta <= Ferramenta::Nenhuma)
        return false;
    const DefinicaoFerramenta* d = DefinicaoDaFerramenta(m->Ferramenta);
    TBase* selecionado = m->ObjetoAtual();
    if (d && d->clique && selecionado) {
        // A tool that acts on an object takes the selected one, as a click on it would.
        selecionado->Clicado();
        return true;
    }
    const QPoint p = PontoDeCriacao();
    m->SuperficieMouseDown(p, Qt::NoModifier);
    m->SuperficieMouseUp(Qt::NoModifier);
    // Placed beside a selection near the edge, the new object would be out of sight.
    if (const TBase* novo = m->ObjetoAtual(); novo && novo != selecionado)
        ensureVisible(QRectF(novo->BoundsRect()), Margem, Margem);
    return true;
}

bool TVisual::SelecionaPrimeiro(bool ultimo)
{
    if (!m_exibido || m_exibido->ObjetoAtual())
        return false;
    const std::vector<TBase*> objetos = m_exibido->Objetos();
    auto mostrado = [](const TBase* o) { return o->isVisible() && !acessivel::TipoDoObjeto(o).isEmpty(); };
    TBase* escolhido = nullptr;
    if (ultimo) {
        const auto it = std::find_if(objetos.rbegin(), objetos.rend(), mostrado);
        escolhido = it == objetos.rend() ? nullptr : *it;
    } else {
        const auto it = std::find_if(objetos.begin(), objetos.end(), mostrado);
        escolhido = it == objetos.end() ? nullptr : *it;
    }
    if (!escolhido)
        return false;
    m_exibido->SelecionaObjeto(escolhido);
    ensureVisible(QRectF(escolhido->BoundsRect()), Margem, Margem);
    return true;
}

void TVisual::keyPressEvent(QKeyEvent* e)
{
    // Tab belongs to the drawing; Ctrl+Tab leaves it for the next control (and
    // Ctrl+Shift+Tab for the previous one), as in Qt's text editors.
    if ((e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) && (e->modifiers() & Qt::ControlModifier)) {
        QGraphicsView::focusNextPrevChild(e->key() == Qt::Key_Tab && !(e->modifiers() & Qt::ShiftModifier));
        e->accept();
        return;
    }
    // With nothing selected Tab starts the walk through the objects at the first one
    // (Shift+Tab at the last); from there the document walks them.
    if ((e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) &&
        SelecionaPrimeiro(e->key() == Qt::Key_Backtab || (e->modifiers() & Qt::ShiftModifier))) {
        e->accept();
        return;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & ~Qt::KeypadModifier) &&
        CriaPeloTeclado()) {
        e->accept();
        return;
    }
    if (m_exibido) {
        int tecla = e->key();
        m_exibido->TeclaNoModelo(tecla, e->modifiers());
        if (tecla == 0) {
            e->accept();
            return;
        }
    }
    QGraphicsView::keyPressEvent(e);
}
