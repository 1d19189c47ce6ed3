/*
 * Tests the view that holds several schemas and shows one at a time. Creating a schema shows it,
 * and switching or closing changes which one is on display, together with its scroll position and
 * cursor, which belong to the schema and not to the view. Some checks read state from the view,
 * others grab its pixels or send it mouse events, so positions are given in view or document
 * coordinates as needed.
 */
#include <QCursor>
#include <QMouseEvent>
#include <QScrollBar>

#include "conceitual.h"
#include "fixtures.h"
#include "objects/tabela.h"
#include "util/gerallist.h"
#include "util/writermsg.h"
#include "visual.h"

TEST(TVisual, NomesPadraoLivres)
{
    // The view keeps a pointer to the log, so the log and the list its callback fills are declared
    // first and outlive it.
    TWriterMsg log;
    QStringList linhas;
    TVisual v;
    log.AoEscrever = [&](const QString& l, bool, bool) { linhas << l; };
    v.Log = &log;
    TModelo* a = v.CriaModelo({}, true);
    TModelo* b = v.CriaModelo({}, true);
    EXPECT_EQ(a->NomeEsquema, "CONCEITUAL_1");
    EXPECT_TRUE(a->Novo);
    // Lower case on purpose: the name still counts as taken, so the next schema gets number 3.
    b->NomeEsquema = "conceitual_2";
    EXPECT_EQ(v.CriaModelo({}, true)->NomeEsquema, "CONCEITUAL_3");
    EXPECT_EQ(v.NomePadrao(1), "LOGICO_1");
    EXPECT_EQ(v.NomePadrao(2), "NORMATIZADO_1");
    EXPECT_EQ(v.NomePadrao(3), "FISICO_1");
    // One line for each of the three schemas created. Asking for a default name writes nothing.
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_TRUE(linhas[0].endsWith(" - Criação de novo esquema"));

    TGeralList lista;
    v.PreencheListaModelos(lista);
    ASSERT_EQ(lista.Count(), 3);
    EXPECT_EQ(lista.Item(1)->Descricao, "conceitual_2");
    EXPECT_EQ(lista.Item(1)->Numero, 1);

    while (v.ModeloExibido())
        v.FechaModelo();
    EXPECT_TRUE(v.Modelos().empty());
    // Numbers come from the names in use, not from a running counter, so they start again once all
    // schemas are closed.
    EXPECT_EQ(v.CriaModelo({}, true)->NomeEsquema, "CONCEITUAL_1");
}

TEST(TVisual, FecharMostraOVizinho)
{
    TVisual v;
    TModelo* a = v.CriaModelo({}, true);
    TModelo* b = v.CriaModelo({}, true);
    TModelo* c = v.CriaModelo({}, true);
    EXPECT_EQ(v.ModeloExibido(), c);

    v.MostraModelo(b); // the middle one: the one that followed it is shown
    EXPECT_TRUE(v.FechaModelo());
    EXPECT_EQ(v.ModeloExibido(), c);
    EXPECT_TRUE(v.FechaModelo()); // the last one: the one before it
    EXPECT_EQ(v.ModeloExibido(), a);
    EXPECT_TRUE(v.FechaModelo());
    EXPECT_EQ(v.ModeloExibido(), nullptr);
    EXPECT_TRUE(v.FechaModelo()); // nothing shown: nothing to do
    EXPECT_EQ(v.MostraPorIndice(0), nullptr);
}

TEST(TVisual, CadaModeloGuardaSuaRolagem)
{
    TVisual v;
    v.resize(400, 300);
    TModelo* a = v.CriaModelo({}, true);
    v.SetPosicaoRolagem(QPoint(700, 250));
    TModelo* b = v.CriaModelo({}, true);
    EXPECT_EQ(v.PosicaoRolagem(), QPoint(0, 0));
    v.SetPosicaoRolagem(QPoint(30, 900));
    v.MostraModelo(a);
    EXPECT_EQ(v.PosicaoRolagem(), QPoint(700, 250));
    // Leaving a schema stores the view's scroll position in it, and showing it again restores that
    // position.
    EXPECT_EQ(b->PosicaoRolagem, QPoint(30, 900));
    v.MostraPorIndice(1);
    EXPECT_EQ(v.PosicaoRolagem(), QPoint(30, 900));
}

TEST(TVisual, AbertosEModificados)
{
    TVisual v;
    TModelo* a = v.CriaModelo({}, true);
    TModelo* b = v.CriaModelo({}, true);
    a->NomeArquivo = "/tmp/Vendas.xml";
    EXPECT_TRUE(v.EstaAberto("/tmp/Vendas.xml"));
    EXPECT_FALSE(v.EstaAberto("/tmp/vendas.xml"));
    // This variant expects a path already in upper case and compares it with the upper-case form
    // of the open file's name. A mixed-case argument therefore does not match, even when it is the
    // exact name.
    EXPECT_TRUE(v.EstaAbertoMaiusculo("/TMP/VENDAS.XML"));
    EXPECT_FALSE(v.EstaAbertoMaiusculo("/tmp/Vendas.xml"));
    EXPECT_EQ(v.QtdModificados(), 0);
    // Creating an object in b is enough to mark that schema as modified.
    TObjetoTeste o(b);
    EXPECT_EQ(v.QtdModificados(), 1);
}

TEST(TVisual, SuperficieMolduraESombra)
{
    TVisual v;
    v.resize(300, 200);
    // Without scroll bars the grabbed image is all drawing surface, so the fixed distances from
    // its edges hold.
    v.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v.CriaModelo({}, true);
    v.SetPosicaoRolagem(QPoint(0, 0));
    const QImage img = v.grab().toImage();
    auto cor = [&](int x, int y) { return QColor(img.pixel(x, y)); };
    EXPECT_EQ(cor(5, 5), QColor(112, 112, 112));  // the panel
    // The frame line lies at 19, so the document itself begins 20 pixels from the panel's edge.
    EXPECT_EQ(cor(150, 19), QColor(Qt::black));   // top edge of the frame
    EXPECT_EQ(cor(19, 150), QColor(Qt::black));   // left edge
    EXPECT_EQ(cor(100, 100), QColor(Qt::white));  // the document

    // The far corner: shadow below and right of the document.
    v.SetPosicaoRolagem(QPoint(TVisual::Largura, TVisual::Altura));
    const QImage fim = v.grab().toImage();
    const int W = fim.width(), H = fim.height();
    EXPECT_EQ(QColor(fim.pixel(W - 17, H - 100)), QColor(Qt::black));
    EXPECT_EQ(QColor(fim.pixel(W - 5, H - 5)), QColor(112, 112, 112));
    EXPECT_EQ(QColor(fim.pixel(W - 100, H - 100)), QColor(Qt::white));
}

TEST(TVisual, CadaModeloMostraOCursorDaSuaFerramenta)
{
    TVisual v;
    v.resize(600, 400);
    v.show();
    auto cursor = [&v] { return v.viewport()->cursor(); };
    // A mouse move over the view at a document point, no button held.
    auto move = [&v](QPoint p) {
        // Event positions are relative to the viewport, so the document point is converted first
        // and then mapped to the screen for the global position.
        const QPoint janela = v.mapFromScene(QPointF(p));
        QMouseEvent e(QEvent::MouseMove, janela, v.viewport()->mapToGlobal(janela), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(v.viewport(), &e);
    };
    TModelo* a = v.CriaModelo({}, true);
    auto* A = Cria<TEntidade>(*a, "A", 100, 100);
    TModelo* b = v.CriaModelo({}, true);
    // The second schema is made a logical one before it receives a table.
    b->SetTipoDeModelo(1);
    auto* T = Cria<TTabela>(*b, "T", 100, 100);

    // A tool chosen in a schema that is not shown leaves the view's cursor alone.
    a->DefinirFerramenta(1);
    EXPECT_EQ(cursor(), CursorDaFerramenta(0));
    b->DefinirFerramenta(15);
    EXPECT_EQ(cursor(), CursorDaFerramenta(15));
    // Switching shows each schema's own.
    v.MostraModelo(a);
    EXPECT_EQ(cursor(), CursorDaFerramenta(1));
    v.MostraModelo(b);
    EXPECT_EQ(cursor(), CursorDaFerramenta(15));

    // The first click of the two-click tools changes the surface's cursor, also after
    // the mouse leaves the object it clicked.
    v.MostraModelo(a);
    a->DefinirFerramenta(7);
    // The pointer enters the object before the click and leaves it afterwards, so that the cursor
    // read next is the surface's and not the object's.
    move(QPoint(A->Left() + 20, A->Top() + 20));
    a->ObjetoClicado(A);
    move(QPoint(450, 300));
    EXPECT_EQ(cursor(), CursorDaFerramenta(10));
    v.MostraModelo(b);
    b->DefinirFerramenta(13);
    move(QPoint(T->Left() + 20, T->Top() + 20));
    b->ObjetoClicado(T);
    move(QPoint(450, 300));
    EXPECT_EQ(cursor(), CursorDaFerramenta(19));
    // The pending first click survives the switch: tool 7 still shows cursor 10 here, although b
    // has meanwhile moved from tool 13 to cursor 19.
    v.MostraModelo(a);
    EXPECT_EQ(cursor(), CursorDaFerramenta(10));

    // Nothing shown: the arrow.
    v.FechaModelo();
    v.FechaModelo();
    EXPECT_EQ(cursor(), CursorDaFerramenta(0));
}
