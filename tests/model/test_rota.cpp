/*
 * Checks the geometry of a connector's route between two boxes, using plain numbers and no schema.
 * CalculaRota takes the boxes and an orientation and gives back the case it chose, whether it
 * swapped the boxes, four points, the side used on each box and the segments to draw. The first
 * test compares these results row by row with a table, the second looks at the segments built from
 * the points, and the third tries OrdenaSegmento alone. Coordinates grow to the right and
 * downwards.
 */
#include <gtest/gtest.h>

#include "objects/rota.h"

namespace {
PontaRota Caixa(int l, int t, int w, int h)
{
    PontaRota p{l, t, w, h, {}};
    // The anchors are the middles of the left, top, right and bottom sides, in that order, and the
    // side numbers 1 to 4 in the table follow it. Halves are integer divisions: a 102 x 66 box at
    // the origin has its anchors at (0,33), (51,0), (102,33) and (51,66).
    p.a = {QPoint(l, t + h / 2), QPoint(l + w / 2, t), QPoint(l + w, t + h / 2), QPoint(l + w / 2, t + h)};
    return p;
}

// One row: the input boxes and orientation, then the expected result. When troca is true, K, ladoA
// and ladoB describe the pair after the swap, so a row with its boxes exchanged expects the same
// points and sides as the straight one.
struct CasoDeRota {
    const char* nome;
    PontaRota a, b;
    int orientacao;
    CasoRota caso;
    bool troca;
    // Two pairs, K[0]-K[1] and K[2]-K[3], each a straight run. They are not always in path order:
    // in the diagonal-above rows the corner comes first or last in a pair, so that each run goes
    // towards larger coordinates.
    std::array<QPoint, 4> K;
    int ladoA, ladoB;
};
} // namespace

TEST(CalculaRota, TabelaDeCasos)
{
    // The middle of a route lies halfway across the gap: 102 to 202 gives x = 152, and 66 to 150
    // gives y = 108. In the diagonal and overlapping rows the orientation picks which of two L
    // routes is taken; below, 0 leaves by the bottom and enters the left side, 1 leaves by the
    // right and enters the top.
    const CasoDeRota casos[] = {
        {"lado a lado, 100 px",
         Caixa(0, 0, 102, 66),
         Caixa(202, 0, 102, 66),
         0,
         CasoRota::LadoALado,
         false,
         {QPoint(102, 33), QPoint(152, 33), QPoint(152, 33), QPoint(202, 33)},
         3,
         1},
        {"lado a lado, invertido",
         Caixa(202, 0, 102, 66),
         Caixa(0, 0, 102, 66),
         0,
         CasoRota::LadoALado,
         true,
         {QPoint(102, 33), QPoint(152, 33), QPoint(152, 33), QPoint(202, 33)},
         3,
         1},
        {"diagonal abaixo, O=0",
         Caixa(0, 0, 102, 66),
         Caixa(200, 150, 102, 66),
         0,
         CasoRota::DiagonalAbaixo,
         false,
         {QPoint(51, 66), QPoint(51, 183), QPoint(51, 183), QPoint(200, 183)},
         4,
         1},
        {"diagonal abaixo, O=1",
         Caixa(0, 0, 102, 66),
         Caixa(200, 150, 102, 66),
         1,
         CasoRota::DiagonalAbaixo,
         false,
         {QPoint(102, 33), QPoint(251, 33), QPoint(251, 33), QPoint(251, 150)},
         3,
         2},
        {"diagonal abaixo, trocado",
         Caixa(200, 150, 102, 66),
         Caixa(0, 0, 102, 66),
         0,
         CasoRota::DiagonalAbaixo,
         true,
         {QPoint(51, 66), QPoint(51, 183), QPoint(51, 183), QPoint(200, 183)},
         4,
         1},
        {"diagonal acima, O=1",
         Caixa(0, 200, 102, 66),
         Caixa(200, 0, 102, 66),
         1,
         CasoRota::DiagonalAcima,
         false,
         {QPoint(51, 33), QPoint(51, 200), QPoint(51, 33), QPoint(200, 33)},
         2,
         1},
        {"diagonal acima, O=0",
         Caixa(0, 200, 102, 66),
         Caixa(200, 0, 102, 66),
         0,
         CasoRota::DiagonalAcima,
         false,
         {QPoint(102, 233), QPoint(251, 233), QPoint(251, 66), QPoint(251, 233)},
         3,
         4},
        {"um sobre o outro",
         Caixa(0, 0, 102, 66),
         Caixa(30, 150, 102, 66),
         0,
         CasoRota::UmSobreOutro,
         false,
         {QPoint(51, 66), QPoint(51, 108), QPoint(81, 108), QPoint(81, 150)},
         4,
         2},
        {"um sobre o outro, trocado",
         Caixa(30, 150, 102, 66),
         Caixa(0, 0, 102, 66),
         0,
         CasoRota::UmSobreOutro,
         true,
         {QPoint(51, 66), QPoint(51, 108), QPoint(81, 108), QPoint(81, 150)},
         4,
         2},
        {"sobrepostos, O=1",
         Caixa(0, 0, 102, 66),
         Caixa(50, 30, 102, 66),
         1,
         CasoRota::Sobrepostos,
         false,
         {QPoint(102, 33), QPoint(101, 33), QPoint(101, 33), QPoint(101, 30)},
         3,
         2},
        {"sobrepostos, O=0",
         Caixa(0, 0, 102, 66),
         Caixa(50, 30, 102, 66),
         0,
         CasoRota::Sobrepostos,
         false,
         {QPoint(51, 66), QPoint(50, 66), QPoint(50, 66), QPoint(50, 63)},
         4,
         1},
        {"sobrepostos, B acima e à esquerda",
         Caixa(50, 30, 102, 66),
         Caixa(0, 0, 102, 66),
         1,
         CasoRota::Sobrepostos,
         false,
         {QPoint(50, 63), QPoint(51, 63), QPoint(51, 63), QPoint(51, 66)},
         1,
         4},
    };
    for (const CasoDeRota& c : casos) {
        const ResultadoRota r = CalculaRota(c.a, c.b, c.orientacao);
        EXPECT_EQ(r.caso, c.caso) << c.nome;
        EXPECT_EQ(r.troca, c.troca) << c.nome;
        EXPECT_EQ(r.K, c.K) << c.nome;
        EXPECT_EQ(r.ladoA, c.ladoA) << c.nome;
        EXPECT_EQ(r.ladoB, c.ladoB) << c.nome;
    }
}

TEST(CalculaRota, SegmentosEProlongamentos)
{
    // Side by side: two horizontal segments and the vertical one halfway.
    ResultadoRota r = CalculaRota(Caixa(0, 0, 102, 66), Caixa(202, 0, 102, 66), 0);
    // Both centres are at y = 33, so K[1] and K[2] coincide, yet the middle segment still counts
    // as used.
    EXPECT_TRUE(r.segmentos[0].usado && r.segmentos[1].usado && r.segmentos[2].usado);
    EXPECT_EQ(r.segmentos[0].orientacao, 1);
    EXPECT_EQ(r.segmentos[2].orientacao, 0);
    EXPECT_EQ(r.segmentos[2].p.x(), 152);

    // An L route uses two segments only.
    r = CalculaRota(Caixa(0, 0, 102, 66), Caixa(200, 150, 102, 66), 0);
    EXPECT_FALSE(r.segmentos[2].usado);

    // Diagonal above, O = 0: both segments run one pixel past their corner points.
    r = CalculaRota(Caixa(0, 200, 102, 66), Caixa(200, 0, 102, 66), 0);
    // The corner is (251,233): the horizontal segment ends at x = 252 and the vertical one at y =
    // 234, while the end at B, (251,66), stays where it is.
    EXPECT_EQ(r.segmentos[0].q, QPoint(252, 233));
    EXPECT_EQ(r.segmentos[1].p, QPoint(251, 66));
    EXPECT_EQ(r.segmentos[1].q, QPoint(251, 234));

    // One above the other: the second vertical segment runs one pixel into B.
    r = CalculaRota(Caixa(0, 0, 102, 66), Caixa(30, 150, 102, 66), 0);
    EXPECT_EQ(r.segmentos[1].q, QPoint(81, 151));
}

TEST(OrdenaSegmento, DeslocaNaFaixaEOrdena)
{
    // Orientation 0 is vertical: x moves 3 back, from 10 to 7, and the ends are exchanged so that
    // p is the upper one. Orientation 1 does the same on the other axis: y goes from 8 to 5 and p
    // becomes the left end.
    QPoint p(10, 50), q(10, 20);
    OrdenaSegmento(0, p, q);
    EXPECT_EQ(p, QPoint(7, 20));
    EXPECT_EQ(q, QPoint(7, 50));
    p = QPoint(40, 8);
    q = QPoint(5, 8);
    OrdenaSegmento(1, p, q);
    EXPECT_EQ(p, QPoint(5, 5));
    EXPECT_EQ(q, QPoint(40, 5));
}
