#include <QScrollBar>

#include "fixtures.h"
#include "util/gerallist.h"
#include "util/writermsg.h"
#include "visual.h"

TEST(TVisual, NomesPadraoLivres)
{
    TWriterMsg log;
    QStringList linhas;
    TVisual v;
    log.AoEscrever = [&](const QString& l, bool, bool) { linhas << l; };
    v.Log = &log;
    TModelo* a = v.CriaModelo({}, true);
    TModelo* b = v.CriaModelo({}, true);
    EXPECT_EQ(a->NomeEsquema, "CONCEITUAL_1");
    EXPECT_TRUE(a->Novo);
    b->NomeEsquema = "conceitual_2";
    EXPECT_EQ(v.CriaModelo({}, true)->NomeEsquema, "CONCEITUAL_3");
    EXPECT_EQ(v.NomePadrao(1), "LOGICO_1");
    EXPECT_EQ(v.NomePadrao(2), "NORMATIZADO_1");
    EXPECT_EQ(v.NomePadrao(3), "FISICO_1");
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
    EXPECT_TRUE(v.EstaAbertoMaiusculo("/TMP/VENDAS.XML"));
    EXPECT_FALSE(v.EstaAbertoMaiusculo("/tmp/Vendas.xml"));
    EXPECT_EQ(v.QtdModificados(), 0);
    TObjetoTeste o(b);
    EXPECT_EQ(v.QtdModificados(), 1);
}

TEST(TVisual, SuperficieMolduraESombra)
{
    TVisual v;
    v.resize(300, 200);
    v.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v.CriaModelo({}, true);
    v.SetPosicaoRolagem(QPoint(0, 0));
    const QImage img = v.grab().toImage();
    auto cor = [&](int x, int y) { return QColor(img.pixel(x, y)); };
    EXPECT_EQ(cor(5, 5), QColor(112, 112, 112));  // the panel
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
