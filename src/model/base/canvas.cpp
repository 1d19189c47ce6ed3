#include "base/canvas.h"

#include <QFontMetrics>
#include <QPainter>

#include "objects/base.h"

namespace gdi {

void Linha(QPainter& p, QPoint a, QPoint b)
{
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

void Texto(QPainter& p, const QRect& r, int flags, const QString& texto)
{
    p.drawText(r, flags | Qt::TextExpandTabs, NormalizaQuebras(texto));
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
