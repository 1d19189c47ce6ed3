// The document view: the panel, frame and shadow around the shown document, each
// document's scroll position kept through the open documents, and the cursor of the
// shown document's tool.
#include <QCoreApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QScrollBar>
#include <gtest/gtest.h>

#include "../model/conceitual.h"
#include "documento/abertos.h"
#include "objects/tabela.h"
#include "janela/visual.h"
#include "vista.h"

TEST(TVisual, CadaModeloGuardaSuaRolagem)
{
    Vista x(QSize(400, 300));
    TModelo* a = x.docs.CriaModelo({}, true);
    x.v.SetPosicaoRolagem(QPoint(700, 250));
    TModelo* b = x.docs.CriaModelo({}, true);
    EXPECT_EQ(x.v.PosicaoRolagem(), QPoint(0, 0));
    x.v.SetPosicaoRolagem(QPoint(30, 900));
    x.docs.MostraModelo(a);
    EXPECT_EQ(x.v.PosicaoRolagem(), QPoint(700, 250));
    EXPECT_EQ(b->PosicaoRolagem, QPoint(30, 900));
    x.docs.MostraPorIndice(1);
    EXPECT_EQ(x.v.PosicaoRolagem(), QPoint(30, 900));
    // Any position (one from a file) is taken into the bars' range.
    for (QPoint p : {QPoint(INT_MAX, INT_MIN), QPoint(INT_MIN, INT_MAX)}) {
        x.v.SetPosicaoRolagem(p);
        const QPoint r = x.v.PosicaoRolagem();
        EXPECT_TRUE(r.x() == 0 || r.x() == x.v.horizontalScrollBar()->maximum() - x.v.horizontalScrollBar()->minimum());
        EXPECT_TRUE(r.y() == 0 || r.y() == x.v.verticalScrollBar()->maximum() - x.v.verticalScrollBar()->minimum());
    }
}

TEST(TVisual, SuperficieMolduraESombra)
{
    Vista x(QSize(300, 200));
    TVisual& v = x.v;
    v.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    x.docs.CriaModelo({}, true);
    v.SetPosicaoRolagem(QPoint(0, 0));
    const QImage img = v.grab().toImage();
    auto cor = [&](int px, int py) { return QColor(img.pixel(px, py)); };
    EXPECT_EQ(cor(5, 5), QColor(112, 112, 112)); // the panel
    EXPECT_EQ(cor(150, 19), QColor(Qt::black));  // top edge of the frame
    EXPECT_EQ(cor(19, 150), QColor(Qt::black));  // left edge
    EXPECT_EQ(cor(100, 100), QColor(Qt::white)); // the document

    // The far corner: shadow below and right of the document.
    v.SetPosicaoRolagem(QPoint(TVisual::Largura, TVisual::Altura));
    const QImage fim = v.grab().toImage();
    const int W = fim.width(), H = fim.height();
    EXPECT_EQ(QColor(fim.pixel(W - 17, H - 100)), QColor(Qt::black));
    EXPECT_EQ(QColor(fim.pixel(W - 5, H - 5)), QColor(112, 112, 112));
    EXPECT_EQ(QColor(fim.pixel(W - 100, H - 100)), QColor(Qt::white));

    // Nothing shown: the panel alone.
    x.docs.FechaModelo();
    EXPECT_EQ(QColor(v.grab().toImage().pixel(100, 100)), QColor(112, 112, 112));
}

TEST(TVisual, CadaModeloMostraOCursorDaSuaFerramenta)
{
    Vista x(QSize(600, 400));
    TVisual& v = x.v;
    v.show();
    auto cursor = [&v] { return v.viewport()->cursor(); };
    // A mouse move over the view at a document point, no button held.
    auto move = [&v](QPoint p) {
        const QPoint janela = v.mapFromScene(QPointF(p));
        QMouseEvent e(QEvent::MouseMove, janela, v.viewport()->mapToGlobal(janela), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(v.viewport(), &e);
    };
    TModelo* a = x.docs.CriaModelo({}, true);
    auto* A = Cria<TEntidade>(*a, "A", 100, 100);
    TModelo* b = x.docs.CriaModelo({}, true);
    b->SetTipoDeModelo(TipoDeModelo::Logico);
    auto* T = Cria<TTabela>(*b, "T", 100, 100);

    // A tool chosen in a schema that is not shown leaves the view's cursor alone.
    a->DefinirFerramenta(Ferramenta::Entidade);
    EXPECT_EQ(cursor(), CursorDaFerramenta(Cursor::Seta));
    b->DefinirFerramenta(Ferramenta::Tabela);
    EXPECT_EQ(cursor(), CursorDaFerramenta(Ferramenta::Tabela));
    // Switching shows each schema's own.
    x.docs.MostraModelo(a);
    EXPECT_EQ(cursor(), CursorDaFerramenta(Ferramenta::Entidade));
    x.docs.MostraModelo(b);
    EXPECT_EQ(cursor(), CursorDaFerramenta(Ferramenta::Tabela));

    // The first click of the two-click tools changes the surface's cursor, also after
    // the mouse leaves the object it clicked.
    x.docs.MostraModelo(a);
    a->DefinirFerramenta(Ferramenta::Ligacao);
    move(QPoint(A->Left() + 20, A->Top() + 20));
    a->ObjetoClicado(A);
    move(QPoint(450, 300));
    EXPECT_EQ(cursor(), CursorDaFerramenta(Cursor::LigacaoSegundoObjeto));
    x.docs.MostraModelo(b);
    b->DefinirFerramenta(Ferramenta::LigaTabela);
    move(QPoint(T->Left() + 20, T->Top() + 20));
    b->ObjetoClicado(T);
    move(QPoint(450, 300));
    EXPECT_EQ(cursor(), CursorDaFerramenta(Cursor::LigaTabelaSegundaTabela));
    x.docs.MostraModelo(a);
    EXPECT_EQ(cursor(), CursorDaFerramenta(Cursor::LigacaoSegundoObjeto));

    // Nothing shown: the arrow.
    x.docs.FechaModelo();
    x.docs.FechaModelo();
    EXPECT_EQ(cursor(), CursorDaFerramenta(Cursor::Seta));
}
