/*
 * Turns box sizes and index pairs into positions. Dispoe builds a throwaway Graphviz graph,
 * holding a process-wide lock from fetching the shared context until the graph is closed, and
 * converts the resulting centres to pixel corners. The other public functions are plain arithmetic
 * with no shared state: grouping connected boxes, packing groups in rows, and measuring how far
 * boxes may shrink together or whether they overlap. Boxes are known by their index in the
 * caller's vector, and positions come back in that order.
 */
#include "grafo.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
#include <numeric>
#include <cstdio>
#include <string>

#include <gvc.h>

namespace arranjo {

namespace {

// Graphviz keeps global state in its layout code: one layout at a time, one context
// (its plugins loaded once) for the whole run.
std::mutex g_vez;

struct Contexto {
    GVC_t* gvc = gvContext();
    ~Contexto()
    {
        if (gvc)
            gvFreeContext(gvc);
    }
};

// The static is built on the first call, which Dispoe makes with g_vez held. It is built only
// once, so if gvContext gives null every later call returns null too.
GVC_t* ContextoGraphviz()
{
    static Contexto contexto;
    return contexto.gvc;
}

struct FechaGrafo {
    void operator()(Agraph_t* g) const { agclose(g); }
};

// For example, 108 pixels give "1.5000".
std::string Polegadas(double pixels)
{
    // One pixel a point: 72 of them an inch.
    char texto[32];
    std::snprintf(texto, sizeof texto, "%.4f", pixels / 72.0);
    return texto;
}

// Declares the attribute with a default for the whole graph or for all its nodes, according to
// tipo. cgraph keeps its own copy of the value, so a temporary string may be passed; the casts are
// there because its interface takes char*.
void Atributo(Agraph_t* g, int tipo, const char* nome, const std::string& valor)
{
    agattr(g, tipo, const_cast<char*>(nome), const_cast<char*>(valor.c_str()));
}

const char* NomeDoMotor(Motor m)
{
    switch (m) {
    case Motor::Neato: return "neato";
    case Motor::Fdp: return "fdp";
    case Motor::Dot: break;
    }
    return "dot";
}

} // namespace

std::vector<QPoint> Dispoe(const std::vector<QSize>& caixas, const std::vector<Aresta>& arestas, const Opcoes& opcoes,
                           QString* falha)
{
    // falha stays untouched here, so an empty result for empty input can be told from a failure.
    if (caixas.empty())
        return {};
    if (caixas.size() == 1)
        return {QPoint(0, 0)};
    const std::lock_guard<std::mutex> vez(g_vez);
    GVC_t* gvc = ContextoGraphviz();
    if (!gvc) {
        if (falha)
            *falha = QStringLiteral("Graphviz não pôde ser iniciado.");
        return {};
    }
    // Declared after the lock, so on every return the graph is closed before the lock is released.
    std::unique_ptr<Agraph_t, FechaGrafo> g(agopen(const_cast<char*>("esquema"), Agdirected, nullptr));
    // At least 1, so zero or a negative separation never reaches Graphviz. With 30, nodesep
    // becomes "0.4167" and ranksep "0.6250".
    const double sep = std::max(opcoes.separacao, 1);
    Atributo(g.get(), AGRAPH, "rankdir", opcoes.horizontal ? "LR" : "TB");
    Atributo(g.get(), AGRAPH, "nodesep", Polegadas(sep));
    Atributo(g.get(), AGRAPH, "ranksep", Polegadas(sep * 1.5));
    // The program routes its own connectors: Graphviz's edges would only cost time.
    Atributo(g.get(), AGRAPH, "splines", "none");
    // neato and fdp: overlaps removed after the layout, with a margin of points round
    // every node; the margin is given as an addition ("+n"), not a factor.
    Atributo(g.get(), AGRAPH, "overlap", "prism");
    Atributo(g.get(), AGRAPH, "sep", "+" + std::to_string(static_cast<int>(sep / 2)));
    Atributo(g.get(), AGRAPH, "esep", "+" + std::to_string(static_cast<int>(sep / 4)));
    // Laying out a few thousand nodes, crossing reduction is what takes the time.
    Atributo(g.get(), AGRAPH, "mclimit", caixas.size() > 300 ? "0.3" : "1");
    // A fixed seed for the springs' starting positions, so the same input is laid out the same way
    // each time.
    Atributo(g.get(), AGRAPH, "start", "1");
    Atributo(g.get(), AGNODE, "shape", "box");
    // Keeps Graphviz from growing a node beyond the size given to it.
    Atributo(g.get(), AGNODE, "fixedsize", "true");
    Atributo(g.get(), AGNODE, "label", "");
    Atributo(g.get(), AGNODE, "width", "1");
    Atributo(g.get(), AGNODE, "height", "1");
    // A null value looks up the attribute instead of setting it. The defaults above must come
    // first: agxset needs the declared symbol.
    Agsym_t* largura = agattr(g.get(), AGNODE, const_cast<char*>("width"), nullptr);
    Agsym_t* altura = agattr(g.get(), AGNODE, const_cast<char*>("height"), nullptr);

    std::vector<Agnode_t*> nos;
    nos.reserve(caixas.size());
    for (size_t i = 0; i < caixas.size(); ++i) {
        const std::string nome = "n" + std::to_string(i);
        Agnode_t* n = agnode(g.get(), const_cast<char*>(nome.c_str()), 1);
        // A box with no width or height still gets one pixel here; the conversion back to corners
        // uses its real size.
        agxset(n, largura, const_cast<char*>(Polegadas(std::max(caixas[i].width(), 1)).c_str()));
        agxset(n, altura, const_cast<char*>(Polegadas(std::max(caixas[i].height(), 1)).c_str()));
        nos.push_back(n);
    }
    const int n = static_cast<int>(caixas.size());
    // Edges with an index out of range and edges from a box to itself are dropped.
    for (const Aresta& a : arestas)
        if (a.de >= 0 && a.de < n && a.para >= 0 && a.para < n && a.de != a.para)
            agedge(g.get(), nos[static_cast<size_t>(a.de)], nos[static_cast<size_t>(a.para)], nullptr, 1);

    if (gvLayout(gvc, g.get(), NomeDoMotor(opcoes.motor)) != 0) {
        if (falha)
            *falha = QStringLiteral("Graphviz não conseguiu dispor o esquema.");
        return {};
    }
    // Graphviz gives centres in points with y upwards; the program wants top-left
    // corners with y downwards, the whole starting at (0, 0).
    std::vector<QPoint> r;
    r.reserve(caixas.size());
    double minX = std::numeric_limits<double>::max(), minY = minX;
    std::vector<std::pair<double, double>> cantos;
    cantos.reserve(caixas.size());
    for (size_t i = 0; i < caixas.size(); ++i) {
        // A 40x20 box centred at (100, 50) gets the corner (80, -60): y is negated first, then
        // half the height is taken off.
        const pointf c = ND_coord(nos[i]);
        const double x = c.x - caixas[i].width() / 2.0;
        const double y = -c.y - caixas[i].height() / 2.0;
        cantos.emplace_back(x, y);
        minX = std::min(minX, x);
        minY = std::min(minY, y);
    }
    // The coordinates belong to the layout, so they are copied to cantos before it is freed.
    gvFreeLayout(gvc, g.get());
    for (const auto& [x, y] : cantos)
        r.emplace_back(static_cast<int>(std::lround(x - minX)), static_cast<int>(std::lround(y - minY)));
    return r;
}

// Union-find in which the smaller root always wins, so a component's root is its lowest index.
// With 4 boxes and edges 2-3 and 0-2, 3 hangs on 2, then 2 on 0, giving {0,2,3} and {1}. Edges out
// of range are ignored.
std::vector<std::vector<int>> Componentes(int caixas, const std::vector<Aresta>& arestas)
{
    std::vector<int> pai(static_cast<size_t>(std::max(caixas, 0)));
    std::iota(pai.begin(), pai.end(), 0);
    auto raiz = [&](int x) {
        while (pai[static_cast<size_t>(x)] != x) {
            // Points x at its grandparent on the way up, which shortens later searches.
            pai[static_cast<size_t>(x)] = pai[static_cast<size_t>(pai[static_cast<size_t>(x)])];
            x = pai[static_cast<size_t>(x)];
        }
        return x;
    };
    for (const Aresta& a : arestas) {
        if (a.de < 0 || a.de >= caixas || a.para < 0 || a.para >= caixas)
            continue;
        const int ra = raiz(a.de), rb = raiz(a.para);
        if (ra != rb)
            pai[static_cast<size_t>(std::max(ra, rb))] = std::min(ra, rb);
    }
    std::vector<std::vector<int>> r;
    std::vector<int> lugar(pai.size(), -1);
    // Walking the indexes upwards is what orders both the components and the boxes inside them.
    for (int i = 0; i < caixas; ++i) {
        const int ri = raiz(i);
        int& l = lugar[static_cast<size_t>(ri)];
        if (l < 0) {
            l = static_cast<int>(r.size());
            r.emplace_back();
        }
        r[static_cast<size_t>(l)].push_back(i);
    }
    return r;
}

// With largura 100, separacao 10 and groups 60x40, 50x30 and 30x40, the third goes beside the
// first at (70, 0), ending exactly at 100, and the second opens a row at (0, 50).
std::vector<QPoint> Empacota(const std::vector<QSize>& grupos, int largura, int separacao)
{
    std::vector<size_t> ordem(grupos.size());
    std::iota(ordem.begin(), ordem.end(), size_t{0});
    // Tallest first, and among equals the wider first: rows of like heights waste least.
    std::stable_sort(ordem.begin(), ordem.end(), [&](size_t a, size_t b) {
        if (grupos[a].height() != grupos[b].height())
            return grupos[a].height() > grupos[b].height();
        return grupos[a].width() > grupos[b].width();
    });
    std::vector<QPoint> r(grupos.size());
    int x = 0, y = 0, alturaDaFileira = 0;
    for (size_t i : ordem) {
        const QSize s = grupos[i];
        // The x > 0 test stops a group wider than the row from leaving an empty row before it.
        if (x > 0 && x + s.width() > largura) {
            y += alturaDaFileira + separacao;
            x = 0;
            alturaDaFileira = 0;
        }
        r[i] = QPoint(x, y);
        x += s.width() + separacao;
        alturaDaFileira = std::max(alturaDaFileira, s.height());
    }
    return r;
}

// Compares every pair, so the cost grows with the square of the boxes. Two 40x20 boxes level with
// each other, centres 100 apart, with separacao 8 give 48 / 100 = 0.48. Fewer than two boxes give
// 0.
double MenorEscalaSemSobreposicao(const std::vector<QRect>& caixas, int separacao)
{
    // Two boxes stay apart at factor s while, along one axis at least, their centres'
    // distance times s still holds both half sizes and the separation.
    double menor = 0;
    const size_t n = caixas.size();
    std::vector<double> cx(n), cy(n), mw(n), mh(n);
    for (size_t i = 0; i < n; ++i) {
        cx[i] = caixas[i].x() + caixas[i].width() / 2.0;
        cy[i] = caixas[i].y() + caixas[i].height() / 2.0;
        mw[i] = caixas[i].width() / 2.0;
        mh[i] = caixas[i].height() / 2.0;
    }
    const double inf = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) {
            const double dx = std::abs(cx[i] - cx[j]), dy = std::abs(cy[i] - cy[j]);
            // Centres level on an axis stay level at any factor, so that axis cannot part them;
            // sharing both coordinates makes the result infinite.
            const double sx = dx > 0 ? (mw[i] + mw[j] + separacao) / dx : inf;
            const double sy = dy > 0 ? (mh[i] + mh[j] + separacao) / dy : inf;
            // One axis is enough to part a pair, hence the min; every pair must be parted, hence
            // the max.
            menor = std::max(menor, std::min(sx, sy));
        }
    return menor;
}

// Reports the first pair the sweep meets, lower index in a; without an overlap, a and b are left
// as they were.
bool HaSobreposicao(const std::vector<QRect>& caixas, int* a, int* b)
{
    // A sweep from left to right: only boxes whose horizontal spans meet are compared.
    std::vector<size_t> ordem(caixas.size());
    std::iota(ordem.begin(), ordem.end(), size_t{0});
    std::sort(ordem.begin(), ordem.end(), [&](size_t i, size_t j) { return caixas[i].x() < caixas[j].x(); });
    for (size_t k = 0; k < ordem.size(); ++k) {
        const QRect& r = caixas[ordem[k]];
        if (r.isEmpty())
            continue;
        for (size_t m = k + 1; m < ordem.size(); ++m) {
            const QRect& s = caixas[ordem[m]];
            // The order by x means every later box starts at least as far right, so none can meet
            // r. The edge is x + width because QRect::right() is one pixel less.
            if (s.x() >= r.x() + r.width())
                break;
            if (!s.isEmpty() && r.intersects(s)) {
                if (a)
                    *a = static_cast<int>(std::min(ordem[k], ordem[m]));
                if (b)
                    *b = static_cast<int>(std::max(ordem[k], ordem[m]));
                return true;
            }
        }
    }
    return false;
}

} // namespace arranjo
