#pragma once
#include <QImage>
#include <QRect>

class TModelo;

// The document drawn as it is shown (white surface, objects, connectors), at one pixel
// per document pixel. Without an area: the occupied extent plus a 20-pixel margin.
QImage RenderizaModelo(TModelo* modelo, QRect area = QRect());

// Writes the picture as JPEG (libjpeg) at the given quality; false when the file
// cannot be written.
bool SalvaJPEG(const QImage& imagem, const QString& caminho, int qualidade = 100);
