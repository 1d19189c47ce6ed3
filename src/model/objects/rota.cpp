/*
 * Chooses a connector's path from the relative position of its two ends. The cases are tried in a
 * fixed order: the two diagonal layouts, which need a gap above 20 pixels on both axes, then
 * stacked or side by side with a gap above 4, and finally overlapping ends. Most cases first swap
 * the ends into one standard arrangement, so the geometry is written once. The result holds corner
 * points, up to three segments and the two sides; OrdenaSegmento later prepares a segment for
 * display.
 */
#include "objects/rota.h"

#include <utility>

namespace {

bool DiagonalAbaixoAplica(const PontaRota& A, const PontaRota& B)
{
    return (A.A(3).x() < B.L - 20 && A.A(4).y() < B.T - 20) || (B.A(3).x() < A.L - 20 && B.A(4).y() < A.T - 20);
}

bool DiagonalAcimaAplica(const PontaRota& A, const PontaRota& B)
{
    return (A.A(3).x() < B.L - 20 && B.A(4).y() < A.T - 20) || (B.A(3).x() < A.L - 20 && A.A(4).y() < B.T - 20);
}

bool UmSobreOutroAplica(const PontaRota& A, const PontaRota& B)
{
    return A.T + A.H < B.T - 4 || B.T + B.H < A.T - 4;
}

bool LadoALadoAplica(const PontaRota& A, const PontaRota& B)
{
    return A.L + A.W < B.L - 4 || B.L + B.W < A.L - 4;
}

// The end point moved one pixel further in the direction from p to q.
QPoint Estende(QPoint p, QPoint q)
{
    // The horizontal difference is looked at first, and equal points come back unchanged. From
    // (10, 5) to (30, 5) the result is (31, 5).
    if (q.x() > p.x())
        return q + QPoint(1, 0);
    if (q.x() < p.x())
        return q - QPoint(1, 0);
    if (q.y() > p.y())
        return q + QPoint(0, 1);
    if (q.y() < p.y())
        return q - QPoint(0, 1);
    return q;
}

void Segmento(ResultadoRota& r, int i, int orientacao, QPoint p, QPoint q)
{
    r.segmentos[static_cast<size_t>(i)] = {true, orientacao, p, q};
}

constexpr int Vertical = 0;
constexpr int Horizontal = 1;

} // namespace

ResultadoRota CalculaRota(const PontaRota& a0, const PontaRota& b0, int O)
{
    ResultadoRota r;
    PontaRota A = a0, B = b0;
    // Swaps the local copies, so from here on K, ladoA and ladoB describe the ends after the swap.
    // The caller must read troca to match them to the ends it passed in.
    auto trocaSe = [&](bool condicao) {
        if (condicao) {
            std::swap(A, B);
            r.troca = true;
        }
    };
    auto& K = r.K;

    if (DiagonalAbaixoAplica(A, B)) {
        r.caso = CasoRota::DiagonalAbaixo;
        // After this A is the upper left end and B the lower right one.
        trocaSe(B.A(2).x() < A.L - 20 && B.A(4).y() < A.T - 20);
        if (O == 0) {
            // Down from A's bottom, then right into B's left side: from (50, 40) to (120, 100) the
            // corner is (50, 100).
            K[0] = A.A(4);
            K[1] = K[2] = QPoint(A.A(4).x(), B.A(1).y());
            K[3] = B.A(1);
            Segmento(r, 0, Vertical, K[0], K[1]);
            Segmento(r, 1, Horizontal, K[2], K[3]);
            r.ladoA = 4;
            r.ladoB = 1;
        } else {
            K[0] = A.A(3);
            K[1] = K[2] = QPoint(B.A(2).x(), A.A(3).y());
            K[3] = B.A(2);
            Segmento(r, 0, Horizontal, K[0], K[1]);
            Segmento(r, 1, Vertical, K[2], K[3]);
            r.ladoA = 3;
            r.ladoB = 2;
        }
    } else if (DiagonalAcimaAplica(A, B)) {
        r.caso = CasoRota::DiagonalAcima;
        // After this A is the lower left end and B the upper right one.
        trocaSe(B.A(3).x() < A.L - 20 && A.A(4).y() < B.T - 20);
        if (O == 1) {
            // Here the corner sits in K[0] and K[2] and A's anchor in K[1], so the first segment
            // runs from K[1] to K[0].
            K[0] = K[2] = QPoint(A.A(2).x(), B.A(1).y());
            K[1] = A.A(2);
            K[3] = B.A(1);
            Segmento(r, 0, Vertical, K[1], K[0]);
            Segmento(r, 1, Horizontal, K[2], K[3]);
            r.ladoA = 2;
            r.ladoB = 1;
        } else {
            K[0] = A.A(3);
            K[1] = K[3] = QPoint(B.A(4).x(), A.A(3).y());
            K[2] = B.A(4);
            // Both segments end at the corner and go one pixel beyond it, which closes the joint.
            Segmento(r, 0, Horizontal, K[0], Estende(K[0], K[1]));
            Segmento(r, 1, Vertical, K[2], Estende(K[2], K[3]));
            r.ladoA = 3;
            r.ladoB = 4;
        }
    } else if (UmSobreOutroAplica(A, B)) {
        r.caso = CasoRota::UmSobreOutro;
        trocaSe(B.T + B.H < A.T - 4);
        // The crossbar lies halfway down the gap, with the odd pixel going to B's side: for A's
        // bottom at 40 and B's top at 101 it is at 71.
        const int m = B.T - (B.T - A.A(4).y()) / 2;
        K[0] = A.A(4);
        K[1] = QPoint(A.A(4).x(), m);
        K[2] = QPoint(B.A(2).x(), m);
        K[3] = B.A(2);
        Segmento(r, 0, Vertical, K[0], K[1]);
        Segmento(r, 1, Vertical, K[2], Estende(K[2], K[3]));
        // The crossbar is stored last, after the two segments that touch the ends.
        Segmento(r, 2, Horizontal, K[1], K[2]);
        r.ladoA = 4;
        r.ladoB = 2;
    } else if (LadoALadoAplica(A, B)) {
        r.caso = CasoRota::LadoALado;
        trocaSe(B.L + B.W < A.L - 4);
        const int m = B.L - (B.L - A.A(3).x()) / 2;
        K[0] = A.A(3);
        K[1] = QPoint(m, A.A(3).y());
        K[2] = QPoint(m, B.A(1).y());
        K[3] = B.A(1);
        Segmento(r, 0, Horizontal, K[0], K[1]);
        Segmento(r, 1, Horizontal, K[2], K[3]);
        Segmento(r, 2, Vertical, K[1], K[2]);
        r.ladoA = 3;
        r.ladoB = 1;
    } else {
        // Without a usable gap the ends are not swapped; the sides follow from comparing their
        // left and top edges.
        r.caso = CasoRota::Sobrepostos;
        int sA, sB;
        if (O == 1) {
            sA = A.L <= B.L ? 3 : 1;
            sB = A.T > B.T ? 4 : 2;
        } else {
            sA = A.T > B.T ? 2 : 4;
            sB = A.L <= B.L ? 1 : 3;
        }
        K[0] = A.A(sA);
        K[1] = K[2] = QPoint(B.A(sB).x(), K[0].y());
        K[3] = B.A(sB);
        Segmento(r, 0, Horizontal, K[0], K[1]);
        Segmento(r, 1, Vertical, K[2], K[3]);
        r.ladoA = sA;
        r.ladoB = sB;
    }
    return r;
}

void OrdenaSegmento(int orientacao, QPoint& p, QPoint& q)
{
    // A vertical segment from (50, 100) to (50, 40) becomes (47, 40) to (47, 100).
    const QPoint desvio = orientacao == 0 ? QPoint(-3, 0) : QPoint(0, -3);
    p += desvio;
    q += desvio;
    if (q.x() < p.x() || q.y() < p.y())
        std::swap(p, q);
}
