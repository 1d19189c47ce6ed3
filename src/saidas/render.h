#pragma once
#include <QImage>
#include <QRect>
#include <QString>

class TModelo;

// The largest picture drawn at one pixel per document pixel: past it a bitmap of a
// schema (a file may put an object a million pixels away) would not fit in memory.
inline constexpr int LadoMaximoDaImagem = 32767;
inline constexpr qint64 PixelsMaximosDaImagem = qint64(1) << 27;
// Why a picture of that size is not made; empty when it can be.
QString ImagemGrandeDemais(QSize tamanho);

// The document drawn as it is shown (white surface, objects, connectors), at one pixel
// per document pixel. Without an area: what the document shows plus a 20-pixel margin,
// from the surface's top-left corner or from further up and left when objects lie there.
// Null when the picture would be too large (ImagemGrandeDemais).
QImage RenderizaModelo(TModelo* modelo, QRect area = QRect());

// While it lives, the document draws as a picture shows it: without the handles of its
// selection and without the hint balloon. Afterwards the handles come back and the
// document is left exactly as modified as it was (no change is counted).
class TDesenhoLimpo {
public:
    explicit TDesenhoLimpo(TModelo* modelo);
    ~TDesenhoLimpo();
    TDesenhoLimpo(const TDesenhoLimpo&) = delete;
    TDesenhoLimpo& operator=(const TDesenhoLimpo&) = delete;

private:
    TModelo* m_modelo;
    bool m_modificado;
};

// The area the picture exports take: from the surface's top-left corner to what the
// document shows plus 5 pixels, and 5 pixels past anything left of or above the surface.
QRect AreaDeExportacao(TModelo* modelo);

// Writes the picture as JPEG (libjpeg) at the given quality; false when the file
// cannot be written. The file appears only complete: a failure leaves no file behind
// and an existing file as it was.
bool SalvaJPEG(const QImage& imagem, const QString& caminho, int qualidade = 100);

// Writes the picture in a format Qt's image writers know ("BMP", "PNG"), complete or not
// at all; false when the file cannot be written.
bool GravaImagem(const QImage& imagem, const QString& caminho, const char* formato);

// The document drawn as vectors into an SVG or PDF file: one document pixel per pixel at
// 96 dpi (PDF: a page of the area's size), text kept as text. Without an area:
// AreaDeExportacao. Written complete or not at all; false when the file cannot be written.
enum class FormatoVetorial { SVG, PDF };
bool SalvaVetorial(TModelo* modelo, const QString& caminho, FormatoVetorial formato, QRect area = QRect());
