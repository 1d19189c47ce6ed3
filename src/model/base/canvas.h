#pragma once
// Drawing with the pixel rules of the classic 2-D canvas the drawings were designed
// for, on QPainter (antialiasing off):
//  - a line from a to b covers a but not b (axis-parallel lines stop one pixel short);
//  - a rectangle, rounded rectangle or ellipse given by (l, t, r, b) covers the pixels
//    l .. r-1 and t .. b-1, outline included; the brush fills the inside.
// Coordinates are local to the item being painted.

#include <QColor>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QString>

class QPainter;
class QFont;
class QFontMetrics;

namespace gdi {

void Linha(QPainter& p, QPoint a, QPoint b);
void Polilinha(QPainter& p, const QPolygon& pontos);
void Retangulo(QPainter& p, int l, int t, int r, int b);
void RetanguloArredondado(QPainter& p, int l, int t, int r, int b, int cantoL, int cantoA);
void Elipse(QPainter& p, int l, int t, int r, int b);
void Poligono(QPainter& p, const QPolygon& pontos);
// Whether text in the font comes out under about a pixel and a half high where the
// painter draws (a view zoomed far out): such text is not drawn, its shaping being most of
// the cost of a frame showing a whole large schema. Never at 100 % or larger nor on a
// printer, a PDF or an SVG, so pictures, prints and the view at its usual zoom draw every
// text.
bool TextoIlegivel(const QPainter& p, const QFont& fonte);
// Text in a rectangle: flags are Qt alignment/wrap flags; CR LF and lone CR break lines.
// Nothing when TextoIlegivel.
void Texto(QPainter& p, const QRect& r, int flags, const QString& texto);
// Height of the text laid out in the given width with the flags (at least one line).
int AlturaDoTexto(const QFontMetrics& fm, int largura, int flags, const QString& texto);

// The outline of an entity or table box of W x H with its two-line shadow on the right
// and bottom ($707070 inside, $B3B3B3 outside); the inside is left as it is.
void CaixaComSombra(QPainter& p, int W, int H);

// A cosmetic 1-pixel solid pen of the colour.
void Caneta(QPainter& p, const QColor& c, int largura = 1);

} // namespace gdi
