#pragma once
// The drawing of a document seen from far out (below the zoom commands' lowest level,
// where only "fit" goes): every piece as the shape it gives for it (TControle::Resumo),
// a pixel or a few across, written straight into an image. Qt's own drawing of items
// costs about a microsecond per item in view, a whole second for a schema of 100,000
// objects, and shows no more than this at such a size.

#include <QImage>
#include <QPointF>
#include <QTransform>
#include <vector>

#include "objects/base.h"

class TModelo;

namespace resumo {

// Outlines are mixed into what lies under them by this much of 256: lines a tenth of a
// pixel thick or less cover that little of their pixels.
constexpr int Cobertura = 56;

// Draws the pieces of m shown on the document into imagem (32 bits a pixel), in their
// drawing order, the document point p at t.map(p); t only scales and moves. It keeps its
// lists from frame to frame: made anew, their memory would be new pages every frame.
class TPintor {
public:
    // The walk over the items is split in `partes` (none: as many as suit the schema and
    // the machine); the picture is the same whatever the split.
    void Pinta(QImage& imagem, const TModelo& m, const QTransform& t, size_t partes = 0);

private:
    struct Peca {
        double z;
        uint32_t ordem; // place in the document's list: equal z values draw in it
        QPointF pos;
        TResumo r;
        bool operator<(const Peca& o) const { return z < o.z || (z == o.z && ordem < o.ordem); }
    };
    // What one part of the walk over the items found: the pieces in a rising run of z
    // values, and the others.
    struct Parte {
        std::vector<Peca> ordem, fora;
        std::vector<TResumo> varios; // a piece's several shapes, while it is read
    };
    void Colhe(const TModelo& m, size_t de, size_t ate, Parte& parte) const;
    std::vector<Parte> m_partes;
    std::vector<Peca> m_ordem, m_fora, m_todas;
};

} // namespace resumo
