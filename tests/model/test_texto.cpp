/*
 * Checks the sizes and painted pixels of text boxes, the hint balloon and the selection frame, and
 * the text listing an entity's hidden attributes. Each test builds its own model, so no state
 * passes between them. Expected sizes come from the metrics of the font in use, which keeps them
 * valid whatever font the machine supplies. Painting is checked by drawing into an off-screen
 * image and reading single pixels back.
 */
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "att.h"
#include "conceitual.h"
#include "fixtures.h"

TEST(TTexto, AlturaAcompanhaOTexto)
{
    TModelo m;
    auto* t = new TTexto(&m);
    t->SetBounds(10, 10, 100, 20);
    t->SetNome("curto");
    const QFontMetrics fm(t->Font().QFontFor());
    // One line of text plus 7 pixels of padding: a font 16 pixels high gives 23.
    const int umaLinha = 2 + fm.height() + 5;
    EXPECT_EQ(t->Height(), umaLinha);
    t->SetNome("um texto bem mais comprido que quebra em várias linhas dentro da caixa");
    // A lower bound only, since where the text wraps depends on the font; two lines plus padding
    // already exceed it.
    EXPECT_GT(t->Height(), 2 * fm.height());
    t->SetNome("curto");
    EXPECT_EQ(t->Height(), umaLinha);
    t->SetTipo(1); // the rounded frame's shadow takes two more pixels
    EXPECT_EQ(t->Height(), umaLinha + 2);
    // With automatic sizing off, the same long text that made the box grow above must leave its
    // height alone.
    t->SetTamAuto(false);
    t->SetNome("um texto bem mais comprido que quebra em várias linhas dentro da caixa");
    EXPECT_EQ(t->Height(), umaLinha + 2);
}

TEST(TTexto, MoldurasEDesenho)
{
    TModelo m;
    auto pinta = [](TBase* o) {
        QImage img(o->Width(), o->Height(), QImage::Format_RGB32);
        // The white ground matters: a pixel that still reads white was left unpainted.
        img.fill(Qt::white);
        QPainter p(&img);
        o->paint(&p, nullptr, nullptr);
        return img;
    };
    auto* t = new TTexto(&m);
    t->SetTamAuto(false);
    t->SetBounds(0, 0, 60, 40);
    t->SetTipo(2);
    QImage img = pinta(t);
    EXPECT_EQ(QColor(img.pixel(0, 0)), QColor(0x36, 0x36, 0x36));   // frame corner
    EXPECT_EQ(QColor(img.pixel(58, 20)), QColor(0xB3, 0xB3, 0xB3)); // shadow
    EXPECT_EQ(QColor(img.pixel(30, 35)), CorParaQColor(TBaseTexto::CorPadrao));
    t->SetTipo(1);
    img = pinta(t);
    EXPECT_EQ(QColor(img.pixel(0, 0)), QColor(Qt::white)); // rounded corner
    // Narrower than 15 pixels: square corners.
    t->SetBounds(0, 0, 12, 40);
    img = pinta(t);
    EXPECT_EQ(QColor(img.pixel(0, 0)), QColor(0x36, 0x36, 0x36));
    t->SetTipo(0);
    t->SetBounds(0, 0, 60, 40);
    img = pinta(t);
    EXPECT_EQ(QColor(img.pixel(0, 0)), QColor(Qt::white)); // no frame, no fill
}

TEST(THintBalao, AbreAbaixoPertoDoTopoEVoltaATentarAcima)
{
    TModelo m;
    THintBalao* b = m.Balao();
    EXPECT_FALSE(b->isVisible());
    EXPECT_EQ(b->PosiSeta(), 2);
    const QString texto = "Atributos Ocultos\r+ x:Texto(1)";
    const QFontMetrics fm(m.Font().QFontFor());
    const int h = fm.height();
    b->Show(100, 500, 202, 566, texto);
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(b->PosiSeta(), 2);
    // The balloon is 2h + 30 high, so its bottom lands at 510, 10 pixels past the target's top
    // edge.
    EXPECT_EQ(b->Top(), 500 - 2 * h - 20);
    EXPECT_EQ(b->Height(), 2 * h + 30);
    const int w = qMax(fm.horizontalAdvance("Atributos Ocultos"), fm.horizontalAdvance("+ x:Texto(1)"));
    EXPECT_EQ(b->Width(), w + 10);
    // Centred 10 pixels right of 202: a width of 100 gives a left of 162.
    EXPECT_EQ(b->Left(), 202 - (w + 10) / 2 + 10);

    b->Show(100, 5, 202, 71, texto); // no room above: below, arrow on top
    EXPECT_EQ(b->PosiSeta(), 1);
    EXPECT_EQ(b->Top(), 71 - 10);
    EXPECT_TRUE(b->Reserva());
    b->Show(100, 500, 202, 566, texto); // the next one tries above again
    EXPECT_EQ(b->PosiSeta(), 2);
    EXPECT_EQ(b->Top(), 500 - 2 * h - 20);
}

TEST(TextoDosOcultos, LinhasPorAtributoOculto)
{
    TModelo m;
    auto* E = Cria<TEntidade>(m, "E", 0, 0);
    EXPECT_EQ(TextoDosOcultos(E), QString());
    E->AOcultos().Adiciona("fones", "Texto(9)", 0, 21, false, QPoint(-1, -1));
    TAtributoOculto* end = E->AOcultos().Adiciona("endereco", "Texto(1)", 1, 0, false, QPoint(-1, -1));
    end->AdicionaFilho("rua", "Texto(1)", 1, 0, false, QPoint(-1, -1));
    // Only top-level attributes get a line: "rua" is absent and its parent is marked with *
    // instead of +. The maximum of 21 reads as n, and the pair 1, 0 prints no cardinality.
    EXPECT_EQ(TextoDosOcultos(E), "Atributos Ocultos\r+ fones (0,n):Texto(9)\r* endereco:Texto(1)");
}

TEST(TSelecao, MolduraVisivelSobreQualquerFundo)
{
    TModelo m;
    TSelecao* q = m.Quadro();
    EXPECT_FALSE(q->isVisible());
    q->SetBounds(0, 0, 20, 20);
    // A frame of one fixed colour could vanish on one of these two grounds.
    for (QColor fundo : {QColor(Qt::white), QColor(Qt::black)}) {
        QImage img(20, 20, QImage::Format_RGB32);
        img.fill(fundo);
        QPainter p(&img);
        q->paint(&p, nullptr, nullptr);
        p.end();
        int diferentes = 0;
        for (int x = 0; x < 20; ++x)
            if (QColor(img.pixel(x, 0)) != fundo)
                ++diferentes;
        EXPECT_GT(diferentes, 4) << fundo.name().toStdString(); // dotted, inverted
        EXPECT_LT(diferentes, 20);
    }
}
