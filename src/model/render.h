#pragma once
#include <QImage>
#include <QRect>

class TModelo;

// The document drawn as it is shown (white surface, objects, connectors), at one pixel
// per document pixel. Without an area: the occupied extent plus a 20-pixel margin.
QImage RenderizaModelo(TModelo* modelo, QRect area = QRect());
