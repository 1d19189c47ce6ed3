/*
 * Holds the open documents, each a graphics scene, and lets one view switch between them.
 * m_modelos owns them, and m_exibido is either the one on screen or null, when m_vazio takes its
 * place. Switching goes through MostraModelo, which stores the outgoing scroll position, moves the
 * cursor connection over and restores the incoming position. Closing and destruction first put
 * m_vazio in the view, so that no document is deleted while it is on display. Painting and key
 * presses consult m_exibido first.
 */
#include "visual.h"

#include <algorithm>

#include <QCoreApplication>
#include <QCursor>
#include <QGraphicsItem>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "mensagens.h"
#include "modelo.h"
#include "util/gerallist.h"
#include "util/writermsg.h"

namespace {
const QColor CorDoPainel(112, 112, 112); // 7368816
}

TVisual::TVisual(QWidget* parent) : QGraphicsView(parent)
{
    m_vazio = new QGraphicsScene(-Margem, -Margem, Largura, Altura, this);
    setScene(m_vazio);
    setSceneRect(-Margem, -Margem, Largura, Altura);
    // Keeps the panel in the top left corner when the viewport is larger than the scene.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFrameShape(QFrame::NoFrame);
    setRenderHint(QPainter::Antialiasing, false);
    setRenderHint(QPainter::TextAntialiasing, true);
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    setCacheMode(QGraphicsView::CacheNone);
}

TVisual::~TVisual()
{
    setScene(m_vazio);
    m_exibido = nullptr;
    while (!m_modelos.empty()) {
        TModelo* d = m_modelos.back();
        // Taken off the list before the delete, so the list does not hold a pointer to a document
        // being destroyed.
        m_modelos.pop_back();
        delete d;
    }
}

QString TVisual::BaseDoNomePadrao(int tipo)
{
    switch (tipo) {
    case TipoDeModelo::Conceitual: return QStringLiteral("CONCEITUAL_");
    case TipoDeModelo::Logico: return QStringLiteral("LOGICO_");
    case TipoDeModelo::Normatizado: return QStringLiteral("NORMATIZADO_");
    case TipoDeModelo::Fisico: return QStringLiteral("FISICO_");
    default: return QStringLiteral("_");
    }
}

QString TVisual::NomePadrao(int tipo) const
{
    const QString base = BaseDoNomePadrao(tipo);
    // The lowest free number wins, so gaps are reused: with CONCEITUAL_1 and conceitual_3 open the
    // result is CONCEITUAL_2.
    for (int n = 1;; ++n) {
        const QString nome = base + QString::number(n);
        bool usado = false;
        for (TModelo* d : m_modelos)
            if (d->NomeEsquema.compare(nome, Qt::CaseInsensitive) == 0) {
                usado = true;
                break;
            }
        if (!usado)
            return nome;
    }
}

TModelo* TVisual::CriaModelo(const QString& caminho, bool novo)
{
    // Chosen before the document joins m_modelos, so the search sees only the others. An opened
    // file gets it too, as the fallback name passed to AbreArquivo.
    const QString nome = NomePadrao(TipoDeModelo::Conceitual);
    auto* d = new TModelo(this, this);
    // A scene that is activated or deactivated from scratch visits every item it holds
    // (sorted), which a view does each time it shows another scene while its window is
    // active. Activated once now, while it is empty, the document stays active and
    // switching between large schemas costs nothing per object.
    QEvent ativa(QEvent::WindowActivate);
    QCoreApplication::sendEvent(d, &ativa);
    d->Log = Log;
    if (Log)
        Log->EscreveLog(msg::CriacaoDeNovoEsquema, false, true);
    m_modelos.push_back(d);
    if (novo || caminho.isEmpty()) {
        d->Novo = true;
        d->NomeEsquema = nome;
    } else {
        d->DefineArquivo(caminho);
        d->Novo = false;
    }
    d->Eventos = Eventos;
    MostraModelo(d);
    // The document is already listed and shown at this point; FechaModelo relies on that, as it
    // closes whichever document is shown.
    if (!novo && !caminho.isEmpty() && !AbreArquivo(caminho, nome, d)) {
        FechaModelo();
        return nullptr;
    }
    return d;
}

void TVisual::MostraModelo(TModelo* d)
{
    if (m_exibido) {
        // Must be read before setScene and setSceneRect below, which can move the scroll bars.
        m_exibido->PosicaoRolagem = PosicaoRolagem();
        disconnect(m_exibido, &TModelo::CursorMudou, this, &TVisual::AplicaCursor);
    }
    m_exibido = d;
    if (!d) {
        setScene(m_vazio);
        AplicaCursor();
        viewport()->update();
        return;
    }
    connect(d, &TModelo::CursorMudou, this, &TVisual::AplicaCursor, Qt::UniqueConnection);
    setScene(d);
    setSceneRect(-Margem, -Margem, Largura, Altura);
    // Needs the new scene and its rectangle in place, because the position is clamped to the range
    // the bars have now.
    SetPosicaoRolagem(d->PosicaoRolagem);
    AplicaCursor();
    viewport()->update();
}

bool TVisual::ObjetoComCursorEm(QPoint p) const
{
    // items takes viewport coordinates and returns the whole stack at that point, so an object
    // covered by another one counts as well.
    const QList<QGraphicsItem*> sob = items(p);
    return std::any_of(sob.begin(), sob.end(), [](const QGraphicsItem* i) { return i->isEnabled() && i->hasCursor(); });
}

void TVisual::CursorDaSuperficie()
{
    const QCursor c = CursorDaFerramenta(m_exibido ? m_exibido->CursorAtual() : 0);
    // Set only when it differs, since mouseMoveEvent comes here on each buttonless move over the
    // bare surface.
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
    // The base class goes first: the cursor it puts back on leaving an object would otherwise
    // replace the one set below.
    QGraphicsView::mouseMoveEvent(e);
    // Leaving an object, Qt puts back the surface cursor of the moment the mouse entered
    // it; the document's may have changed since (the first click of a connection).
    if (e->buttons() == Qt::NoButton && !ObjetoComCursorEm(e->position().toPoint()))
        CursorDaSuperficie();
}

TModelo* TVisual::MostraPorIndice(int i)
{
    if (i < 0 || i >= static_cast<int>(m_modelos.size()))
        return nullptr;
    MostraModelo(m_modelos[static_cast<size_t>(i)]);
    return m_exibido;
}

bool TVisual::FechaModelo()
{
    auto it = std::find(m_modelos.begin(), m_modelos.end(), m_exibido);
    if (!m_exibido || it == m_modelos.end())
        return true;
    int i = static_cast<int>(it - m_modelos.begin());
    TModelo* d = m_exibido;
    d->SelecionaObjeto(nullptr);
    d->LimpaSelecaoMultipla();
    // Cleared before the delete, or MostraModelo below would store the scroll position into a
    // destroyed document.
    m_exibido = nullptr;
    setScene(m_vazio);
    m_modelos.erase(it);
    delete d;
    const int n = static_cast<int>(m_modelos.size());
    // The next document moves into the closed one's index and is shown; after the last one, the
    // previous is. With three open, closing index 2 leaves n = 2 and i becomes 1, while closing
    // index 0 keeps i at 0.
    if (i == n && n > 0)
        i = i - 1;
    if (i < n)
        MostraModelo(m_modelos[static_cast<size_t>(i)]);
    else
        MostraModelo(nullptr);
    return true;
}

bool TVisual::AbreArquivo(const QString& caminho, const QString& nomePadrao, TModelo* d)
{
    if (!d)
        return false;
    if (caminho.toUpper().endsWith(QLatin1String(".XML")))
        return d->AbreXML(caminho, nomePadrao);
    return d->AbreBinario(caminho, nomePadrao);
}

void TVisual::PreencheListaModelos(TGeralList& lista) const
{
    lista.Limpa();
    // Numero carries the index in m_modelos, so an entry still leads to its document, through
    // MostraPorIndice, after the list is sorted by name. The indices hold only until a document is
    // opened or closed.
    for (size_t i = 0; i < m_modelos.size(); ++i)
        lista.Adiciona(m_modelos[i]->NomeEsquema, 0, nullptr, static_cast<int>(i));
}

bool TVisual::EstaAberto(const QString& caminho) const
{
    // An exact comparison: the same path in other letter case does not match.
    for (TModelo* d : m_modelos)
        if (d->NomeArquivo == caminho)
            return true;
    return false;
}

bool TVisual::EstaAbertoMaiusculo(const QString& texto) const
{
    // Only the document's path is converted, so the caller must pass texto already in upper case.
    for (TModelo* d : m_modelos)
        if (d->NomeArquivo.toUpper() == texto)
            return true;
    return false;
}

int TVisual::QtdModificados() const
{
    int n = 0;
    for (TModelo* d : m_modelos)
        if (d->Modificado())
            ++n;
    return n;
}

QPoint TVisual::PosicaoRolagem() const
{
    // Counted from each bar's minimum: on a bar that starts at -20, a value of 80 is reported as
    // 100.
    return QPoint(horizontalScrollBar()->value() - horizontalScrollBar()->minimum(),
                  verticalScrollBar()->value() - verticalScrollBar()->minimum());
}

void TVisual::SetPosicaoRolagem(QPoint p)
{
    // A position from a file may be any integer: it is taken into the bar's range in
    // 64 bits, where the offset from the bar's minimum cannot overflow.
    for (auto [barra, v] : {std::pair{horizontalScrollBar(), p.x()}, std::pair{verticalScrollBar(), p.y()}}) {
        // The inverse of PosicaoRolagem: 100 on a bar starting at -20 gives 80, and -500 gives
        // -520, which is clamped to -20.
        const int64_t valor = static_cast<int64_t>(barra->minimum()) + v;
        barra->setValue(static_cast<int>(std::clamp<int64_t>(valor, barra->minimum(), barra->maximum())));
    }
}

void TVisual::drawBackground(QPainter* p, const QRectF& rect)
{
    p->fillRect(rect, CorDoPainel);
    if (!m_exibido)
        return;
    m_exibido->PintaSuperficie(p, rect);
    // The frame and shadow, given in panel coordinates; the panel's origin is the
    // scene's (-20, -20).
    const int W = Largura, H = Altura;
    p->save();
    p->translate(-Margem, -Margem);
    p->setRenderHint(QPainter::Antialiasing, false);
    p->setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // The pen is 2 wide, so a line centred on 19 covers 18 to 20 and stops where the surface
    // begins.
    p->drawPolyline(QPolygon({QPoint(18, 19), QPoint(W - 18, 19), QPoint(W - 18, H - 19)}));
    p->drawPolyline(QPolygon({QPoint(19, 18), QPoint(19, H - 18), QPoint(W - 19, H - 19)}));
    p->setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // The shadow runs along the bottom and right edges only, starting at 25 so that it is set in
    // from the frame's corners.
    p->drawPolyline(QPolygon({QPoint(25, H - 17), QPoint(W - 17, H - 17), QPoint(W - 17, 25)}));
    p->restore();
}

void TVisual::keyPressEvent(QKeyEvent* e)
{
    if (m_exibido) {
        int tecla = e->key();
        m_exibido->TeclaNoModelo(tecla, e->modifiers());
        // TeclaNoModelo can change tecla; zero afterwards means the document used the key, and the
        // view must not scroll with it as well.
        if (tecla == 0) {
            e->accept();
            return;
        }
    }
    QGraphicsView::keyPressEvent(e);
}
