#include "base/canvas.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <cmath>
#include <optional>

#include "objects/base.h"

namespace gdi {

void Linha(QPainter& p, QPoint a, QPoint b)
{
    // A horizontal line from (0,0) to (5,0) is drawn to (4,0); a diagonal keeps its end point, and
    // equal points draw nothing.
    QPoint fim = b;
    if (a.x() == b.x() && a.y() != b.y())
        fim.ry() += (b.y() > a.y()) ? -1 : 1;
    else if (a.y() == b.y() && a.x() != b.x())
        fim.rx() += (b.x() > a.x()) ? -1 : 1;
    else if (a == b)
        return;
    p.drawLine(a, fim);
}

void Polilinha(QPainter& p, const QPolygon& pontos)
{
    for (int i = 0; i + 1 < pontos.size(); ++i)
        Linha(p, pontos[i], pontos[i + 1]);
}

void Retangulo(QPainter& p, int l, int t, int r, int b)
{
    if (r <= l || b <= t)
        return;
    // A one-pixel pen outlines one pixel beyond the width: l=0, r=10 gives width 9, covering
    // pixels 0 to 9.
    p.drawRect(QRect(l, t, r - l - 1, b - t - 1));
}

void RetanguloArredondado(QPainter& p, int l, int t, int r, int b, int cantoL, int cantoA)
{
    if (r <= l || b <= t)
        return;
    if (cantoL <= 0 || cantoA <= 0) {
        Retangulo(p, l, t, r, b);
        return;
    }
    // Qt takes radii, so the corner's full width and height are halved.
    p.drawRoundedRect(QRect(l, t, r - l - 1, b - t - 1), cantoL / 2.0, cantoA / 2.0);
}

void Elipse(QPainter& p, int l, int t, int r, int b)
{
    if (r <= l || b <= t)
        return;
    p.drawEllipse(QRect(l, t, r - l - 1, b - t - 1));
}

void Poligono(QPainter& p, const QPolygon& pontos)
{
    p.drawPolygon(pontos);
}

namespace {
// Whether the painter puts one document pixel on one pixel of a bitmap: a screen or an
// image at 100 %, the only place where the bitmaps of the shipped Tahoma's bold serve.
bool UmPorUm(const QPainter& p)
{
    const QPaintDevice* d = p.device();
    if (!d || d->devicePixelRatioF() != 1.0)
        return false;
    const int tipo = d->devType();
    if (tipo != QInternal::Image && tipo != QInternal::Pixmap && tipo != QInternal::Widget)
        return false;
    const QTransform t = p.combinedTransform();
    return t.type() <= QTransform::TxTranslate;
}

// Tahoma's bold outlines are its regular shapes: zoomed, at 2x, printed or in a vector
// picture the bold would read as regular. There DejaVu Sans Bold draws it instead,
// stretched to the width Tahoma's bold gives, so that the text keeps the place the
// layout measured for it.
std::optional<QFont> NegritoComContorno(const QPainter& p, const QString& texto)
{
    const QFont& f = p.font();
    if (!f.bold() || f.family() != QLatin1String("Tahoma") || UmPorUm(p))
        return std::nullopt;
    QFont outra(f);
    outra.setFamily(QStringLiteral("DejaVu Sans"));
    outra.setStyleStrategy(QFont::PreferDefault);
    outra.setHintingPreference(QFont::PreferDefaultHinting);
    const qreal largura = QFontMetricsF(f).horizontalAdvance(texto);
    const qreal dela = QFontMetricsF(outra).horizontalAdvance(texto);
    if (largura > 0 && dela > 0)
        outra.setStretch(qBound(50, qRound(100 * largura / dela), 200));
    return outra;
}
} // namespace

bool TextoIlegivel(const QPainter& p, const QFont& fonte)
{
    const QTransform t = p.combinedTransform();
    if (t.type() <= QTransform::TxTranslate)
        return false;
    // Only on screen (and bitmaps such as the view paints into): printers, PDF and SVG
    // keep every text, however small it comes out.
    const QPaintDevice* d = p.device();
    if (!d ||
        (d->devType() != QInternal::Image && d->devType() != QInternal::Pixmap && d->devType() != QInternal::Widget))
        return false;
    const qreal escala = std::sqrt(std::abs(t.determinant())) * d->devicePixelRatioF();
    if (escala >= 1.0)
        return false;
    const qreal dpi = d->logicalDpiY();
    const qreal altura = fonte.pixelSize() > 0 ? fonte.pixelSize() : fonte.pointSizeF() * dpi / 72.0;
    return altura * escala < 1.5;
}

void Texto(QPainter& p, const QRect& r, int flags, const QString& texto)
{
    if (TextoIlegivel(p, p.font()))
        return;
    const QString normal = NormalizaQuebras(texto);
    if (const std::optional<QFont> negrito = NegritoComContorno(p, normal)) {
        const QFont antes = p.font();
        p.setFont(*negrito);
        p.drawText(r, flags | Qt::TextExpandTabs, normal);
        p.setFont(antes);
        return;
    }
    p.drawText(r, flags | Qt::TextExpandTabs, normal);
}

int AlturaDoTexto(const QFontMetrics& fm, int largura, int flags, const QString& texto)
{
    const QRect medido =
        fm.boundingRect(QRect(0, 0, qMax(1, largura), 1 << 20), flags | Qt::TextExpandTabs, NormalizaQuebras(texto));
    return qMax(medido.height(), fm.height());
}

void CaixaComSombra(QPainter& p, int W, int H)
{
    p.setBrush(Qt::NoBrush);
    Caneta(p, Qt::black);
    // Repeating the first point closes the outline. With W=100 its right side is x=97, and the
    // shadows take 98 and 99.
    Polilinha(p, QPolygon({QPoint(0, 0), QPoint(0, H - 3), QPoint(W - 3, H - 3), QPoint(W - 3, 0), QPoint(0, 0)}));
    Caneta(p, QColor(0x70, 0x70, 0x70));
    Polilinha(p, QPolygon({QPoint(W - 2, 0), QPoint(W - 2, H - 2), QPoint(0, H - 2)}));
    Caneta(p, QColor(0xB3, 0xB3, 0xB3));
    Polilinha(p, QPolygon({QPoint(W - 1, 0), QPoint(W - 1, H - 1), QPoint(0, H - 1)}));
}

void Caneta(QPainter& p, const QColor& c, int largura)
{
    QPen caneta(c);
    caneta.setWidth(largura);
    caneta.setCapStyle(Qt::SquareCap);
    caneta.setJoinStyle(Qt::MiterJoin);
    p.setPen(caneta);
}

} // namespace gdi
