#pragma once
// Boxes joined by edges, laid out by Graphviz: the sizes go in as the nodes' sizes (one
// pixel a point), the boxes' top-left corners come back, with y downwards. No box
// overlaps another afterwards, and every box keeps at least the separation asked for
// from the others. Plain data in and out: the schema's objects never reach Graphviz.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <vector>

namespace arranjo {

struct Aresta {
    int de = 0;
    int para = 0;
};

enum class Motor {
    Dot,   // ranks along the edges' direction
    Neato, // springs, overlaps removed afterwards
    Fdp,   // forces, overlaps removed afterwards
};

struct Opcoes {
    Motor motor = Motor::Dot;
    // dot: ranks left to right instead of top to bottom.
    bool horizontal = false;
    // Pixels between boxes (across ranks dot takes one and a half times this).
    int separacao = 30;
};

// The top-left corner of every box, the layout's bounding box starting at (0, 0). Empty
// when Graphviz fails (falha then says why). Graphviz's layout is not reentrant: calls
// from several threads take their turns.
std::vector<QPoint> Dispoe(const std::vector<QSize>& caixas, const std::vector<Aresta>& arestas, const Opcoes& opcoes,
                           QString* falha = nullptr);

// The connected components of the graph, each a list of box indexes in ascending order;
// the components ordered by their first box.
std::vector<std::vector<int>> Componentes(int caixas, const std::vector<Aresta>& arestas);

// Places whole groups of boxes (their bounding rectangles, in any order given) in rows,
// tallest first, each row at most `largura` wide (a wider group takes a row alone), with
// `separacao` pixels between them: the top-left corner of each rectangle, in the order
// given, the whole starting at (0, 0).
std::vector<QPoint> Empacota(const std::vector<QSize>& grupos, int largura, int separacao);

// The smallest factor by which the boxes' centres may be brought together (towards
// (0, 0)) keeping `separacao` between every two of them; 1 or more means none.
double MenorEscalaSemSobreposicao(const std::vector<QRect>& caixas, int separacao);

// Whether any two rectangles intersect (touching edges do not), and which.
bool HaSobreposicao(const std::vector<QRect>& caixas, int* a = nullptr, int* b = nullptr);

} // namespace arranjo
