// Boxes laid out by Graphviz and the plain rules round it: groups, rows, how far a layout
// may shrink, overlaps.
#include <QRect>
#include <future>
#include <gtest/gtest.h>

#include "grafo.h"

namespace {

using arranjo::Aresta;

std::vector<QRect> Caixas(const std::vector<QPoint>& p, const std::vector<QSize>& s)
{
    std::vector<QRect> r;
    for (size_t i = 0; i < p.size(); ++i)
        r.emplace_back(p[i], s[i]);
    return r;
}

// Whether every two boxes are at least d apart along one axis.
bool Separadas(const std::vector<QRect>& r, int d)
{
    for (size_t i = 0; i < r.size(); ++i)
        for (size_t j = i + 1; j < r.size(); ++j)
            if (r[i].adjusted(0, 0, d, d).intersects(r[j]) && r[j].adjusted(0, 0, d, d).intersects(r[i]))
                return false;
    return true;
}

TEST(Grafo, MotoresSemSobreposicaoComSeparacao)
{
    // A table of 134 x 170 and its link of 15 x 15, as a schema has them.
    const std::vector<QSize> s = {{134, 170}, {15, 15}, {134, 60}, {15, 15}, {200, 90}, {134, 100}};
    const std::vector<Aresta> a = {{0, 1}, {1, 2}, {0, 3}, {3, 4}, {5, 0}};
    for (const auto motor : {arranjo::Motor::Dot, arranjo::Motor::Neato, arranjo::Motor::Fdp})
        for (const bool horizontal : {false, true}) {
            SCOPED_TRACE(testing::Message() << int(motor) << " " << horizontal);
            QString falha;
            const std::vector<QPoint> p = arranjo::Dispoe(s, a, {motor, horizontal, 30}, &falha);
            ASSERT_EQ(p.size(), s.size()) << falha.toStdString();
            const std::vector<QRect> r = Caixas(p, s);
            EXPECT_FALSE(arranjo::HaSobreposicao(r));
            EXPECT_TRUE(Separadas(r, motor == arranjo::Motor::Dot ? 29 : 10));
            QRect e;
            for (const QRect& x : r)
                e |= x;
            EXPECT_EQ(e.topLeft(), QPoint(0, 0));
        }
}

// dot ranks along the edges: top to bottom, or left to right.
TEST(Grafo, DotPoeOsRanksNaDirecaoDasArestas)
{
    const std::vector<QSize> s = {{100, 50}, {15, 15}, {100, 80}};
    const std::vector<Aresta> a = {{0, 1}, {1, 2}};
    const std::vector<QPoint> v = arranjo::Dispoe(s, a, {arranjo::Motor::Dot, false, 30});
    ASSERT_EQ(v.size(), 3u);
    EXPECT_LE(v[0].y() + 50, v[1].y());
    EXPECT_LE(v[1].y() + 15, v[2].y());
    const std::vector<QPoint> h = arranjo::Dispoe(s, a, {arranjo::Motor::Dot, true, 30});
    ASSERT_EQ(h.size(), 3u);
    EXPECT_LE(h[0].x() + 100, h[1].x());
    EXPECT_LE(h[1].x() + 15, h[2].x());
}

// Graphviz's layout keeps global state: layouts asked from several threads at once take
// their turns and give what one thread alone gives.
TEST(Grafo, ChamadasDeVariasThreads)
{
    std::vector<QSize> s;
    std::vector<Aresta> a;
    for (int i = 0; i < 60; ++i) {
        s.emplace_back(80 + i % 5 * 20, 40 + i % 3 * 30);
        if (i > 0)
            a.push_back({(i * 7) % i, i});
    }
    const arranjo::Opcoes opcoes{arranjo::Motor::Dot, false, 20};
    const std::vector<QPoint> sozinho = arranjo::Dispoe(s, a, opcoes);
    ASSERT_EQ(sozinho.size(), s.size());
    std::vector<std::future<std::vector<QPoint>>> futuros;
    for (int t = 0; t < 6; ++t)
        futuros.push_back(std::async(std::launch::async, [&] { return arranjo::Dispoe(s, a, opcoes); }));
    for (auto& f : futuros)
        EXPECT_EQ(f.get(), sozinho);
}

TEST(Grafo, Componentes)
{
    struct Caso {
        int n;
        std::vector<Aresta> arestas;
        std::vector<std::vector<int>> esperados;
    };
    const Caso casos[] = {
        {0, {}, {}},
        {3, {}, {{0}, {1}, {2}}},
        {4, {{3, 0}, {1, 2}}, {{0, 3}, {1, 2}}},
        {5, {{0, 4}, {4, 2}, {2, 0}}, {{0, 2, 4}, {1}, {3}}},
        // Edges naming no box are left out.
        {2, {{0, 7}, {-1, 1}}, {{0}, {1}}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(arranjo::Componentes(c.n, c.arestas), c.esperados) << c.n;
}

TEST(Grafo, EmpacotaEmFileiras)
{
    // Tallest first; a row holds what fits its width; a group wider than the width
    // takes a row of its own.
    const std::vector<QSize> g = {{100, 50}, {100, 80}, {300, 20}, {100, 50}};
    EXPECT_EQ(arranjo::Empacota(g, 250, 10), (std::vector<QPoint>{{110, 0}, {0, 0}, {0, 150}, {0, 90}}));
    EXPECT_EQ(arranjo::Empacota(g, 1000, 10), (std::vector<QPoint>{{110, 0}, {0, 0}, {330, 0}, {220, 0}}));
}

TEST(Grafo, MenorEscala)
{
    struct Caso {
        std::vector<QRect> caixas;
        int separacao;
        double esperada;
    };
    const Caso casos[] = {
        // Centres 200 apart across, half widths 50 + 50 and 10 between: half the distance.
        {{{0, 0, 100, 100}, {200, 0, 100, 100}}, 10, 110.0 / 200},
        // Apart along both axes: the looser one rules.
        {{{0, 0, 100, 100}, {400, 200, 100, 100}}, 0, 100.0 / 400},
        // Already touching: no shrinking at all.
        {{{0, 0, 100, 100}, {100, 0, 100, 100}}, 0, 1.0},
        {{{0, 0, 10, 10}}, 5, 0.0},
    };
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(arranjo::MenorEscalaSemSobreposicao(c.caixas, c.separacao), c.esperada);
}

TEST(Grafo, Sobreposicao)
{
    struct Caso {
        std::vector<QRect> caixas;
        bool ha;
        int a, b;
    };
    const Caso casos[] = {
        {{{0, 0, 10, 10}, {10, 0, 10, 10}}, false, -1, -1}, // edges touching
        {{{0, 0, 10, 10}, {9, 9, 10, 10}}, true, 0, 1},     // one pixel in common
        {{{50, 0, 10, 10}, {0, 0, 10, 10}, {5, 5, 2, 2}}, true, 1, 2},
        {{{0, 0, 100, 10}, {20, 30, 10, 10}, {90, 5, 5, 50}}, true, 0, 2}, // found past a box between
        {{}, false, -1, -1},
    };
    for (const Caso& c : casos) {
        int a = -1, b = -1;
        EXPECT_EQ(arranjo::HaSobreposicao(c.caixas, &a, &b), c.ha);
        EXPECT_EQ(a, c.a);
        EXPECT_EQ(b, c.b);
    }
}

} // namespace
