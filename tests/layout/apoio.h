#pragma once
// What the layout tests look at: the room each object takes on the drawing (found here
// on its own, not by asking the layout), the pairs that overlap, and conceptual schemas
// converted with every suggestion taken.

#include <QDir>
#include <QStringList>
#include <gtest/gtest.h>

#include "conversao.h"
#include "documento/abertos.h"
#include "documento/modelo.h"
#include "objects/atributo.h"
#include "objects/entidade.h"
#include "objects/generalizacao.h"
#include "objects/ligacao.h"
#include "objects/relacao.h"
#include "objects/tabela.h"
#include "objects/texto.h"

// Readable failures for Qt's strings.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

struct Peca {
    TBase* objeto = nullptr;
    QRect area;
};

// Every object drawn on its own: fields (inside their table), attribute bars, labels
// (beside their connector) and an associative entity's relationship (inside it) are
// parts of another. A relationship's arrow mark is part of its room.
inline std::vector<Peca> Pecas(TModelo& m)
{
    std::vector<Peca> r;
    for (TBase* b : m.Objetos()) {
        if (Eh<TCampo>(b) || Eh<TBarraDeAtributos>(b) || Eh<TCardinalidade>(b) || Eh<TChildRelacao>(b))
            continue;
        QRect area = b->BoundsRect();
        if (auto* rel = dynamic_cast<TBaseRelacao*>(b); rel && rel->Seta() && rel->Seta()->isVisible())
            area |= rel->Seta()->BoundsRect();
        r.push_back({b, area});
    }
    return r;
}

inline QString Descreve(const Peca& p)
{
    const QRect& a = p.area;
    return QStringLiteral("%1 \"%2\" (%3,%4 %5x%6)")
        .arg(QString::fromLatin1(p.objeto->ClassName().data(), static_cast<qsizetype>(p.objeto->ClassName().size())),
             p.objeto->Nome())
        .arg(a.x())
        .arg(a.y())
        .arg(a.width())
        .arg(a.height());
}

// The object an attribute hangs on, through composite attributes' bars (an associative
// entity's relationship stands for the entity); any other object for itself.
inline TBase* DonoPrincipal(TBase* b)
{
    while (auto* a = dynamic_cast<TAtributo*>(b)) {
        TBase* d = a->Dono();
        if (auto* barra = dynamic_cast<TBarraDeAtributos*>(d))
            d = barra->Atributo();
        if (!d)
            return a;
        b = d;
    }
    if (auto* c = dynamic_cast<TChildRelacao*>(b))
        return c->EntidadeAssoss();
    return b;
}

// The pairs of objects whose rooms intersect, one a line (at most `limite`). Two
// attributes of one owner are left out: where they stand against each other is the
// arrangement of "Organizar atributos" (a side crowded with connectors brings them
// nearer than their height), which the layout follows as it is.
inline QStringList Sobreposicoes(TModelo& m, int limite = 10)
{
    const std::vector<Peca> pecas = Pecas(m);
    QStringList r;
    for (size_t i = 0; i < pecas.size() && r.size() < limite; ++i)
        for (size_t j = i + 1; j < pecas.size() && r.size() < limite; ++j)
            if (pecas[i].area.intersects(pecas[j].area) &&
                !(Eh<TAtributo>(pecas[i].objeto) && Eh<TAtributo>(pecas[j].objeto) &&
                  DonoPrincipal(pecas[i].objeto) == DonoPrincipal(pecas[j].objeto)))
                r << Descreve(pecas[i]) + QStringLiteral(" × ") + Descreve(pecas[j]);
    return r;
}

// The objects lying outside the document's drawing surface, one a line.
inline QStringList ForaDaSuperficie(TModelo& m)
{
    const QRect superficie(0, 0, m.Width(), m.Height());
    QStringList r;
    for (const Peca& p : Pecas(m))
        if (!superficie.contains(p.area))
            r << Descreve(p);
    return r;
}

// A session without a window, whose conversions take every suggestion.
struct Sessao {
    TDocumentos docs;
    Sessao()
    {
        docs.ComHistorico = false;
        docs.Eventos.AoAvisar = [](TComponente*, const QString&, bool) {};
    }
    TModelo* Abre(const QString& caminho)
    {
        TModelo* m = docs.CriaModelo(QString(), true);
        if (!docs.AbreArquivo(caminho, m->NomeEsquema, m))
            return nullptr;
        return m;
    }
    TModelo* Converte(TModelo& origem)
    {
        origem.Eventos.AoPerguntar = [](const TQuestao& q) { return q.Sugestao; };
        TModelo* destino = NovoEsquemaLogico(docs);
        TConversao(origem, *destino).ExportaParaLogico();
        destino->ProcessaMensagens();
        return destino;
    }
};

// The conceptual schemas among the test fixtures and the conversion corpus.
inline QStringList EsquemasConceituais()
{
    QStringList r;
    for (const QString& pasta :
         {QStringLiteral(VEXMAR_FIXTURES "/esquemas"), QStringLiteral(VEXMAR_CORPUS "/conversao")})
        for (const QFileInfo& f : QDir(pasta).entryInfoList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
            QFile arquivo(f.filePath());
            if (arquivo.open(QIODevice::ReadOnly) && arquivo.readAll().contains("CONCEITUAL"))
                r << f.filePath();
        }
    return r;
}
