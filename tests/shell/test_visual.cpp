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

// The handles through the view, as the mouse reaches them: a click selects, each corner
// shows its resizing cursor over its square only, and a press on a corner drags it.
TEST(TVisual, AlcasPeloMouse)
{
    Vista x(QSize(600, 400));
    TVisual& v = x.v;
    v.show();
    TModelo* m = x.docs.CriaModelo({}, true);
    v.SetPosicaoRolagem(QPoint(0, 0));
    auto* A = Cria<TEntidade>(*m, "A", 100, 100);
    A->SetBounds(100, 100, 120, 80);
    auto* B = Cria<TEntidade>(*m, "B", 300, 100);
    auto evento = [&v](QEvent::Type tipo, QPoint p, Qt::MouseButtons botoes) {
        const QPoint janela = v.mapFromScene(QPointF(p));
        const Qt::MouseButton botao = tipo == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(tipo, janela, v.viewport()->mapToGlobal(janela), botao, botoes, Qt::NoModifier);
        QCoreApplication::sendEvent(v.viewport(), &e);
        QCoreApplication::processEvents();
    };
    auto clique = [&](QPoint p) {
        evento(QEvent::MouseButtonPress, p, Qt::LeftButton);
        evento(QEvent::MouseButtonRelease, p, Qt::NoButton);
    };
    auto cursorEm = [&](QPoint p) {
        evento(QEvent::MouseMove, p, Qt::NoButton);
        return v.viewport()->cursor().shape();
    };

    clique(QPoint(150, 140));
    ASSERT_EQ(m->ObjetoAtual(), A);
    const struct {
        QPoint p;
        Qt::CursorShape cursor;
    } casos[] = {
        {{102, 102}, Qt::SizeFDiagCursor},                       // handle 1
        {{100 + 120 - 6, 103}, Qt::SizeBDiagCursor},             // handle 2 (3 pixels in from the edge)
        {{100 + 120 - 5, 100 + 80 - 5}, Qt::SizeFDiagCursor},    // handle 3
        {{103, 100 + 80 - 6}, Qt::SizeBDiagCursor},              // handle 4
        {{150, 140}, Qt::PointingHandCursor},                    // the object itself
        {{100 + 120 - 2, 100 + 80 - 2}, Qt::PointingHandCursor}, // past handle 3, still on A
    };
    for (const auto& c : casos)
        EXPECT_EQ(cursorEm(c.p), c.cursor) << c.p.x() << "," << c.p.y();

    // Bottom-right corner dragged 30 right and 20 down.
    const QPoint canto(100 + 120 - 6, 100 + 80 - 6);
    evento(QEvent::MouseButtonPress, canto, Qt::LeftButton);
    for (int i = 1; i <= 3; ++i)
        evento(QEvent::MouseMove, canto + QPoint(10 * i, 20 * i / 3), Qt::LeftButton);
    evento(QEvent::MouseButtonRelease, canto + QPoint(30, 20), Qt::NoButton);
    EXPECT_EQ(A->BoundsRect(), QRect(100, 100, 150, 100));
    EXPECT_EQ(m->ObjetoAtual(), A);
    EXPECT_EQ(QPoint(A->Ponto(3)->Left(), A->Ponto(3)->Top()), QPoint(100 + 150 - 9, 100 + 100 - 9));
    EXPECT_EQ(cursorEm(QPoint(100 + 150 - 6, 100 + 100 - 6)), Qt::SizeFDiagCursor);
    EXPECT_EQ(cursorEm(canto), Qt::PointingHandCursor); // where the corner was: A's inside

    // A click on another object moves the handles there.
    clique(QPoint(B->Left() + 40, B->Top() + 30));
    EXPECT_EQ(m->ObjetoAtual(), B);
    EXPECT_FALSE(A->Ponto(1)->isVisible());
    EXPECT_EQ(cursorEm(QPoint(102, 102)), Qt::PointingHandCursor);
    EXPECT_EQ(cursorEm(QPoint(B->Left() + 2, B->Top() + 2)), Qt::SizeFDiagCursor);
}
