/*
 * Builds small conceptual models in memory and checks how their objects behave: which links a
 * relationship accepts, where a self-relationship and an associative entity's inner relationship
 * sit, which object a click or hover reaches, and which pixels get painted. Each test has its own
 * TModelo, fills it through Cria or new, and compares return values, counts and geometry. The
 * first two tests end with VerificaIntegridade over the whole model, after links have been refused
 * or objects destroyed.
 */
#include <QImage>
#include <QPainter>

#include "conceitual.h"
#include "fixtures.h"

TEST(TRelacao, LigaRecusaRepeticaoEAutoRelacaoAceitaDuas)
{
    TModelo m;
    auto* E = Cria<TEntidade>(m, "E", 300, 100);
    auto* R = Cria<TRelacao>(m, "R", 100, 100);
    EXPECT_TRUE(R->Liga(E));
    EXPECT_FALSE(R->Liga(E));
    EXPECT_FALSE(R->Liga(nullptr));
    EXPECT_EQ(R->Ligacoes().Count(), 1);

    // Unlike R, a self-relationship needs the same entity at both ends, so the second Liga(E)
    // succeeds and only the third is refused.
    auto* A = new TAutoRelacao(&m);
    EXPECT_TRUE(A->Liga(E));
    EXPECT_TRUE(A->Liga(E));
    EXPECT_FALSE(A->Liga(E));
    EXPECT_EQ(A->Ligacoes().Count(), 2);
    VerificaIntegridade(m);
}

TEST(TBaseEntidade, AutoRelacionaUmaVezComAGeometriaCerta)
{
    TModelo m;
    auto* E = Cria<TEntidade>(m, "E", 100, 100);
    EXPECT_TRUE(E->AutoRelaciona("casa"));
    TAutoRelacao* a = E->AutoRelacao();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->BoundsRect(), QRect(100 + 102 + 30, 100 + 11, 88, 44));
    EXPECT_EQ(a->Nome(), "casa");
    EXPECT_EQ(a->Entidade(), E);
    EXPECT_EQ(m.ObjetoAtual(), a);
    // Counted before the refused call, so that an object created and then left behind by the
    // refusal would show.
    const size_t objetos = m.Objetos().size();
    EXPECT_FALSE(E->AutoRelaciona("outra"));
    EXPECT_EQ(m.Objetos().size(), objetos);

    // Both connectors leave the same side of the diamond at two points, symmetric about
    // its vertex, and meet the entity at two distributed points.
    TLigacao* l1 = static_cast<TLigacao*>(a->Ligacoes().Item(0));
    TLigacao* l2 = static_cast<TLigacao*>(a->Ligacoes().Item(1));
    EXPECT_EQ(a->LadoDasLigacoes(), 1);
    // A route's point 0 belongs to PontaA and point 3 to the opposite end. The object may be at
    // either end, so the lambda checks which one it is before choosing the point.
    auto pontaEm = [](TLigacao* l, TBase* o) { return l->PontaA == o ? l->PontosDaRota[0] : l->PontosDaRota[3]; };
    const QPoint p1 = pontaEm(l1, a), p2 = pontaEm(l2, a);
    EXPECT_NE(p1, p2);
    EXPECT_EQ(p1.x(), p2.x());
    // With Top 111 and Height 44 the vertex is at y 133, so the two y values must add up to 266:
    // one lies as far above it as the other lies below.
    EXPECT_EQ(p1.y() + p2.y(), 2 * (a->Top() + a->Height() / 2));
    EXPECT_NE(pontaEm(l1, E), pontaEm(l2, E));

    // Destroying the self-relationship frees the entity's reference to it.
    a->Libera();
    EXPECT_FALSE(E->AutoRelacionado());
    EXPECT_EQ(E->_AutoRelacao(), -1);
    VerificaIntegridade(m);
}

TEST(TEntidadeAssoss, RelacaoInternaAcompanhaACaixa)
{
    TModelo m;
    auto* ea = new TEntidadeAssoss(&m);
    EXPECT_EQ(ea->Width(), 127);
    EXPECT_EQ(ea->Height(), 66);
    ASSERT_TRUE(ea->Relacao());
    EXPECT_EQ(ea->Relacao()->Nome(), "Relação_1");
    EXPECT_EQ(ea->Relacao()->EntidadeAssoss(), ea);
    // Qt paints the higher z value on top, so the box covers its inner relationship and has to
    // pass on the clicks meant for it, as AlvoDoClique does.
    EXPECT_LT(ea->Relacao()->zValue(), ea->zValue());
    ea->SetBounds(50, 60, 200, 120);
    // The inner relationship keeps a margin of 15 on every side: 50 + 15 = 65, 60 + 15 = 75, 200 -
    // 30 = 170 and 120 - 30 = 90.
    EXPECT_EQ(ea->Relacao()->BoundsRect(), QRect(65, 75, 170, 90));

    ea->SetRelacaoNome("compõe");
    EXPECT_EQ(ea->Relacao()->Nome(), "compõe");
    ea->SetSetaDirecao(SetaDirecao::AcimaParaDireita);
    EXPECT_EQ(ea->Relacao()->SetaDirecao(), SetaDirecao::AcimaParaDireita);
    EXPECT_FALSE(ea->Relacao()->Liga(ea)); // never to its own box

    // The inner relationship goes with the box.
    ea->Libera();
    EXPECT_TRUE(m.Objetos().empty());
}

TEST(TEntidadeAssoss, CliqueNoLosangoSoComFerramentaDeAtributoOuLigacao)
{
    TModelo m;
    m.Eventos.AoPassarMouse = [](TBase*) {};
    auto* ea = new TEntidadeAssoss(&m);
    ea->SetBounds(0, 0, 200, 120);
    // With that margin of 15 the diamond's rectangle spans x 15 to 185 and y 15 to 105, so centro
    // falls inside it and canto outside.
    const QPoint centro(100, 60), canto(5, 5);
    const std::pair<int, bool> casos[] = {{4, true},  {41, true}, {44, true}, {7, true},
                                          {10, true}, {1, false}, {0, false}};
    for (auto [ferramenta, interna] : casos) {
        m.Ferramenta = ferramenta;
        EXPECT_EQ(ea->AlvoDoClique(centro), interna ? static_cast<TBase*>(ea->Relacao()) : ea) << ferramenta;
        EXPECT_EQ(ea->AlvoDoClique(canto), ea) << ferramenta;
    }
    // Ferramenta is still 0 from the last case, for which a click at the centre went to the box;
    // hovering finds the diamond whatever the tool.
    EXPECT_EQ(ea->AlvoDoMouse(centro), ea->Relacao());
    EXPECT_EQ(ea->AlvoDoMouse(canto), ea);
}

TEST(TMaxRelacao, ContaSoEntidadesComuns)
{
    TModelo m;
    auto* R = Cria<TRelacao>(m, "R", 300, 300);
    auto* a = Cria<TEntidade>(m, "a", 0, 0);
    auto* b = Cria<TEntidade>(m, "b", 600, 0);
    auto* c = Cria<TEntidadeAssoss>(m, "c", 0, 600);
    R->Liga(a);
    R->Liga(b);
    R->Liga(c);
    TAtributo::CriaAtributo(R, "x");
    // The count leaves out both the associative entity c and the attribute x, while the list below
    // still includes c.
    EXPECT_EQ(R->QtdEntidadesLigadas(), 2);
    std::vector<TBase*> lista;
    R->GetEntidadtes(lista);
    EXPECT_EQ(lista, std::vector<TBase*>({a, b, c}));
}

TEST(TRelacao, DirecaoDaSetaMarcaSoQuandoMuda)
{
    TModelo m;
    auto* R = Cria<TRelacao>(m, "R", 300, 300);
    R->SetSetaDirecao(SetaDirecao::EsquerdaParaBaixo);
    // Clears the mark left by building the model and by the first setting, so that only the calls
    // below can set it again.
    m.MarcaAlterado(false);
    R->SetSetaDirecao(SetaDirecao::EsquerdaParaBaixo);
    EXPECT_FALSE(m.Modificado());
    R->SetSetaDirecao(9); // out of range: nothing
    EXPECT_FALSE(m.Modificado());
    EXPECT_EQ(R->SetaDirecao(), SetaDirecao::EsquerdaParaBaixo);
    R->SetSetaDirecao(SetaDirecao::DireitaParaCima);
    EXPECT_TRUE(m.Modificado());
}

TEST(Desenho, EntidadeELosangoComSombra)
{
    TModelo m;
    auto* E = Cria<TEntidade>(m, "", 0, 0);
    auto* R = Cria<TRelacao>(m, "", 0, 0);
    auto pinta = [](TBase* o) {
        // The image is two pixels larger each way than the object, which leaves room to notice
        // paint that runs past its right or bottom edge.
        QImage img(o->Width() + 2, o->Height() + 2, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        o->paint(&p, nullptr, nullptr);
        return img;
    };
    const QImage e = pinta(E);
    const int W = E->Width(), H = E->Height();
    EXPECT_EQ(QColor(e.pixel(0, 10)), QColor(Qt::black));
    EXPECT_EQ(QColor(e.pixel(W - 3, 10)), QColor(Qt::black));
    // The last two columns are shadow, darker then lighter, so the border ends at W - 3. For a
    // width of 100 the border is at x 97 and the shadow at 98 and 99.
    EXPECT_EQ(QColor(e.pixel(W - 2, 10)), QColor(0x70, 0x70, 0x70));
    EXPECT_EQ(QColor(e.pixel(W - 1, 10)), QColor(0xB3, 0xB3, 0xB3));
    EXPECT_EQ(QColor(e.pixel(10, H - 1)), QColor(0xB3, 0xB3, 0xB3));
    EXPECT_EQ(QColor(e.pixel(10, 10)), QColor(Qt::white)); // not filled
    EXPECT_EQ(QColor(e.pixel(W, 10)), QColor(Qt::white));  // nothing outside

    const QImage r = pinta(R);
    EXPECT_EQ(QColor(r.pixel(R->Width() / 2, 0)), QColor(Qt::black));  // top vertex
    EXPECT_EQ(QColor(r.pixel(0, R->Height() / 2)), QColor(Qt::black)); // left vertex
    EXPECT_EQ(QColor(r.pixel(R->Width() / 2, R->Height() / 2)), QColor(Qt::white));
}
