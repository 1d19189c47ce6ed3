#pragma once
// "Organizar tabelas" and "Organizar esquema": a whole schema laid out again. The
// objects that stand on their own on the drawing (tables and table links; entities,
// associative entities, relationships, self-relationships and specialisations; texts)
// are the nodes of a graph whose edges are their connectors, each node as large as
// what it takes on the drawing (an owner with every place its attributes can take
// round it). Graphviz lays the graph out; the objects are then moved through their own
// setters, which re-routes their connectors by the program's own rules, and each owner's
// attributes are arranged round it as "Organizar atributos" does. Afterwards no two of
// those objects overlap, and the whole lies inside the drawing surface whenever it can.
//
// Everything is one edit: the undo memory takes it as one step.

#include <QRect>
#include <QString>

class TModelo;

struct TResultadoDoArranjo {
    bool ok = false;
    QString falha;
    // Nodes of the graph and the connected groups they formed.
    int nos = 0;
    int grupos = 0;
    // The rectangle the nodes take after the layout.
    QRect area;
};

TResultadoDoArranjo OrganizaEsquema(TModelo& modelo);
