#pragma once
// The routing rule of connectors as a plain function over the two ends' bounds and
// anchor points: which case applies, whether the ends swap, the route's corner points,
// the segments and the sides used.

#include <QPoint>
#include <QRect>
#include <array>

struct PontaRota {
    int L = 0, T = 0, W = 0, H = 0;
    std::array<QPoint, 4> a{}; // anchors of sides 1 left, 2 top, 3 right, 4 bottom
    QPoint A(int lado) const { return a[static_cast<size_t>(lado - 1)]; }
};

struct SegmentoRota {
    bool usado = false;
    int orientacao = 0; // 0 vertical, 1 horizontal
    QPoint p, q;        // as the route gives them (not yet ordered nor shifted)
};

enum class CasoRota { DiagonalAbaixo, DiagonalAcima, UmSobreOutro, LadoALado, Sobrepostos };

struct ResultadoRota {
    CasoRota caso = CasoRota::Sobrepostos;
    bool troca = false;
    std::array<QPoint, 4> K{};
    std::array<SegmentoRota, 3> segmentos{};
    int ladoA = 0, ladoB = 0;
};

ResultadoRota CalculaRota(const PontaRota& A, const PontaRota& B, int orientacao);

// A segment between p and q, shifted onto its 5-pixel strip (vertical: 3 left,
// horizontal: 3 up) and ordered so that the first point is the upper or left one.
void OrdenaSegmento(int orientacao, QPoint& p, QPoint& q);
