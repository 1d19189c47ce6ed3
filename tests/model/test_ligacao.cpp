#include <QFontMetrics>
#include "conceitual.h"
#include "fixtures.h"

TEST(TLigacao, RotaLadoALadoPosicionaOsTresSegmentos)
{
    TModelo m;
    auto* R = Cria<TRelacao>(m, "R", 0, 0);
    auto* E = Cria<TEntidade>(m, "E", 202, 0);
    ASSERT_TRUE(R->Liga(E));
    TLigacao* l = LigacaoEntre(R, E);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->Origem, R);
    EXPECT_EQ(l->Destino, E);
    // Sides are numbered: 1 is left, 2 top and 3 right. The connector leaves R on the right and
    // enters E on the left.
    EXPECT_EQ(l->LadoEm(R), 3);
    EXPECT_EQ(l->LadoEm(E), 1);
    // R's right vertex (102, 25) to E's left midpoint (202, 33), turning at x = 152.
    EXPECT_EQ(l->Segmento(1)->BoundsRect(), QRect(102, 22, 50, 5));
    EXPECT_EQ(l->Segmento(2)->BoundsRect(), QRect(152, 30, 50, 5));
    EXPECT_EQ(l->Segmento(3)->BoundsRect(), QRect(149, 25, 5, 8));
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(l->Segmento(i)->isVisible());
    // The label shows "(0,n)" beside the entity.
    ASSERT_TRUE(l->Rotulo());
    EXPECT_TRUE(l->Rotulo()->isVisible());
    EXPECT_EQ(l->Rotulo()->Cardinalidade(), Cardinalidade::ZeroN);
    VerificaIntegridade(m);
}

// The segments are one item of the scene, hit only on their strips: where two of them
// cross (a corner) as well, and nowhere else in the rectangle that holds them all.
TEST(TLigacao, SegmentosAtingidosSoNasFaixas)
{
    TModelo m;
    auto* R = Cria<TRelacao>(m, "R", 0, 0);
    auto* E = Cria<TEntidade>(m, "E", 202, 0);
    ASSERT_TRUE(R->Liga(E));
    TLigacao* l = LigacaoEntre(R, E);
    ASSERT_TRUE(l && l->Tracado());
    EXPECT_EQ(l->Tracado()->sceneBoundingRect(), QRectF(102, 22, 100, 13));
    auto atinge = [&](QPointF p) { return m.items(p).contains(l->Tracado()); };
    const struct {
        QPointF ponto;
        bool atingido;
    } casos[] = {
        {{120, 24}, true},  // the first segment
        {{180, 32}, true},  // the second
        {{151, 29}, true},  // the one between them alone
        {{150, 25}, true},  // where the first and the one between cross
        {{152, 31}, true},  // where the second and the one between cross
        {{120, 32}, false}, // inside the rectangle of all three, on none
        {{190, 23}, false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(atinge(c.ponto), c.atingido) << c.ponto.x() << "," << c.ponto.y();
    // Hidden segments are not hit.
    l->Segmento(3)->setVisible(false);
    EXPECT_FALSE(atinge({151, 29}));
    EXPECT_TRUE(atinge({120, 24}));
    for (int i = 1; i <= 3; ++i)
        l->Segmento(i)->setVisible(false);
    EXPECT_FALSE(l->Tracado()->isVisible());
    EXPECT_FALSE(atinge({120, 24}));
}

TEST(TLigacao, MedirNaoMostraSegmentos)
{
    TModelo m;
    auto* R = Cria<TRelacao>(m, "R", 0, 0);
    auto* E = Cria<TEntidade>(m, "E", 202, 0);
    R->Liga(E);
    TLigacao* l = LigacaoEntre(R, E);
    // E now lies below R and overlaps it horizontally, so the connector should arrive at its top.
    E->SetBounds(30, 300, 102, 66);
    l->Mede();
    EXPECT_EQ(l->LadoEm(E), 2); // sides recorded for the new place...
    for (int i = 1; i <= 3; ++i)
        EXPECT_FALSE(l->Segmento(i)->isVisible()); // ...segments left hidden
}

TEST(TLigacao, DuploCliqueTrocaARotaEmL)
{
    TModelo m;
    auto* R = Cria<TRelacao>(m, "R", 0, 0);
    auto* E = Cria<TEntidade>(m, "E", 200, 150);
    R->Liga(E);
    TLigacao* l = LigacaoEntre(R, E);
    EXPECT_EQ(l->Orientacao, 0);
    EXPECT_EQ(l->LadoEm(E), 1);
    const int antes = m.ContadorAlteracoes;
    l->TrocaOrientacao();
    // Swapping the orientation makes the route enter E from the top instead of the left. A single
    // corner is enough for that, so the third segment is hidden.
    EXPECT_EQ(l->Orientacao, 1);
    EXPECT_EQ(l->LadoEm(R), 3);
    EXPECT_EQ(l->LadoEm(E), 2);
    EXPECT_GT(m.ContadorAlteracoes, antes);
    EXPECT_FALSE(l->Segmento(3)->isVisible());
}

TEST(TLigacao, TresLigacoesNoLadoEsquerdoSeDistribuem)
{
    TModelo m;
    auto* E = Cria<TEntidade>(m, "E", 300, 300);
    // All three arrive on E's left side; R2 and R3 lie above E's top, R1 below it.
    auto* R1 = Cria<TRelacao>(m, "R1", 50, 330);
    auto* R2 = Cria<TRelacao>(m, "R2", 50, 290);
    auto* R3 = Cria<TRelacao>(m, "R3", 50, 260);
    for (TRelacao* r : {R1, R2, R3})
        ASSERT_TRUE(r->Liga(E));
    E->ReajustaLayout();
    auto chegada = [&](TRelacao* r) {
        TLigacao* l = LigacaoEntre(r, E);
        EXPECT_EQ(l->LadoEm(E), 1);
        // E may be either end of the connector, so the arrival point is route point 0 or 3
        // accordingly.
        return l->PontaA == E ? l->PontosDaRota[0] : l->PontosDaRota[3];
    };
    // Both above: the lower first (descending top, equal lefts); the one below last.
    EXPECT_EQ(chegada(R2), QPoint(300, 316));
    EXPECT_EQ(chegada(R3), QPoint(300, 332));
    EXPECT_EQ(chegada(R1), QPoint(300, 348));
    // The side's ordinary connection point is its middle, 300 + 66 / 2 = 333. The shifted
    // positions apply only while the connectors are being spread.
    EXPECT_EQ(E->PontoDeLigacao(1), QPoint(300, 333)); // restored after spreading
    EXPECT_EQ(E->Distribuicao.Lado, 0);
}

TEST(ComparaLigacoes, OrdemAoLongoDoLado)
{
    TModelo m;
    auto* E = Cria<TEntidade>(m, "E", 300, 300);
    struct Caso {
        int lado;
        QPoint o1, o2;
        int esperado;
    };
    const Caso casos[] = {
        {1, {0, 350}, {0, 320}, 1},    // neither before: ascending top
        {1, {0, 250}, {0, 320}, -1},   // only the first before
        {1, {10, 250}, {20, 280}, 1},  // both before, side 1: descending left
        {3, {10, 250}, {20, 280}, -1}, // side 3: ascending left
        {1, {10, 250}, {10, 280}, 1},  // side 1, same left: descending top
        {3, {10, 250}, {10, 280}, -1}, // side 3, same left: ascending top
        {2, {350, 10}, {320, 10}, 1},  // side 2, neither before (key: left): ascending left
        {2, {250, 10}, {280, 20}, 1},  // side 2, both before: descending top
        {4, {250, 10}, {280, 20}, -1}, // side 4, both before: ascending top
        {4, {250, 10}, {280, 10}, 1},  // side 4, same top: descending left
        {1, {0, 320}, {0, 320}, 0},
    };
    for (const Caso& c : casos) {
        TModelo d;
        auto* e = Cria<TEntidade>(d, "E", 300, 300);
        auto* a = Cria<TRelacao>(d, "a", c.o1.x(), c.o1.y());
        auto* b = Cria<TRelacao>(d, "b", c.o2.x(), c.o2.y());
        a->Liga(e);
        b->Liga(e);
        EXPECT_EQ(ComparaLigacoes(e, c.lado, LigacaoEntre(a, e), LigacaoEntre(b, e)), c.esperado)
            << "lado " << c.lado << " o1 " << c.o1.x() << "," << c.o1.y();
    }
    (void)E;
}

TEST(TCardinalidade, TextoNaOrdemDeLeituraECodigos)
{
    TModelo m;
    auto* R = Cria<TRelacao>(m, "R", 300, 300);
    auto* esquerda = Cria<TEntidade>(m, "A", 100, 300);
    auto* direita = Cria<TEntidade>(m, "B", 500, 300);
    R->Liga(esquerda);
    R->Liga(direita);
    TCardinalidade* r1 = LigacaoEntre(R, esquerda)->Rotulo();
    TCardinalidade* r2 = LigacaoEntre(R, direita)->Rotulo();
    r1->SetNome("cliente");
    r2->SetNome("loja");
    EXPECT_EQ(r1->TextoExibido(), "(0,n) cliente"); // its destination lies to its left
    // The cardinality is always written on the side of the entity, so for a destination on the
    // right the name comes first.
    EXPECT_EQ(r2->TextoExibido(), "loja (0,n)");
    const QFontMetrics fm(r2->Font().QFontFor());
    // The label fits its text with a margin of 10 in width and 7 in height, measured with its own
    // font.
    EXPECT_EQ(r2->Width(), fm.horizontalAdvance("loja (0,n)") + 10);
    EXPECT_EQ(r2->Height(), fm.height() + 7);

    const int largura = r2->Width();
    // Codes outside 1 to 4 leave ZeroN, which is also what a new label starts with.
    for (int invalido : {0, 5, -1}) {
        r2->SetCardinalidade(invalido);
        EXPECT_EQ(r2->Cardinalidade(), Cardinalidade::ZeroN);
    }
    r2->SetCardinalidade(Cardinalidade::UmUm);
    EXPECT_EQ(r2->TextoExibido(), "loja (1,1)");
    EXPECT_EQ(r2->Width(), largura);
    for (int c = 1; c <= 4; ++c)
        EXPECT_FALSE(TCardinalidade::TextoDoCodigo(c).isEmpty());
    EXPECT_EQ(TCardinalidade::TextoDoCodigo(2), "(0,1)");
    EXPECT_EQ(TCardinalidade::TextoDoCodigo(3), "(1,n)");
}

TEST(TCardinalidade, RotuloSelecionadoPintaOConectorDeVerde)
{
    TModelo m;
    auto* R = Cria<TRelacao>(m, "R", 0, 0);
    auto* E = Cria<TEntidade>(m, "E", 202, 0);
    R->Liga(E);
    TLigacao* l = LigacaoEntre(R, E);
    m.SelecionaObjeto(l->Rotulo());
    // Selecting the label colours all three segments, including the hidden ones. Clearing the
    // selection brings black back.
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(l->Segmento(i)->Cor(), QColor(0, 128, 0));
    m.SelecionaObjeto(nullptr);
    EXPECT_EQ(l->Segmento(1)->Cor(), QColor(Qt::black));
}

namespace {
// Overrides the hook that the label calls on its model and records the calls, so a test can see
// when and for which label it fires.
class TModeloQueOuve : public TModelo {
public:
    using TModelo::TModelo;
    std::vector<TBase*> muitos;
    void AjustaCardinalidadeOposta(TBase* r) override { muitos.push_back(r); }
};
} // namespace

TEST(TCardinalidade, MuitosAvisaODocumentoNaHora)
{
    TModeloQueOuve m;
    auto* R = Cria<TRelacao>(m, "R", 0, 0);
    auto* E = Cria<TEntidade>(m, "E", 202, 0);
    R->Liga(E);
    TCardinalidade* r = LigacaoEntre(R, E)->Rotulo();
    r->SetCardinalidade(Cardinalidade::ZeroUm);
    // Neither creating the connector nor choosing ZeroUm reaches the hook. Only the change to UmN
    // just below does, and it passes the label itself.
    EXPECT_TRUE(m.muitos.empty());
    r->SetCardinalidade(Cardinalidade::UmN);
    EXPECT_EQ(m.muitos, std::vector<TBase*>({r}));
    // While the model is being rebuilt the hook stays quiet: the same label is set to ZeroN and
    // the count remains 1.
    m.Reconstruindo = true;
    r->SetCardinalidade(Cardinalidade::ZeroN);
    EXPECT_EQ(m.muitos.size(), 1u);
}

TEST(TSeta, VisivelSoDentroDoDocumento)
{
    TModelo m;
    auto* R = Cria<TRelacao>(m, "R", 200, 100);
    R->SetSetaDirecao(SetaDirecao::EsquerdaParaCima);
    EXPECT_TRUE(R->Seta()->isVisible());
    // The arrow is 9 thick and stands 2 away from the relationship: it covers x from 189 to 198,
    // and R begins at 200. Its length follows the side, here the height of 51.
    EXPECT_EQ(R->Seta()->BoundsRect(), QRect(200 - 11, 100, 9, 51));
    EXPECT_LT(R->Seta()->zValue(), R->zValue());
    R->SetSetaDirecao(SetaDirecao::AbaixoParaEsquerda);
    EXPECT_EQ(R->Seta()->BoundsRect(), QRect(200, 100 + 51 + 2, 102, 9));

    // The right edge of this relationship is at x = 4000. An arrow to its right would fall outside
    // the document and is hidden, while one on the left still fits.
    auto* borda = Cria<TRelacao>(m, "B", 4000 - 102, 100);
    borda->SetSetaDirecao(SetaDirecao::DireitaParaBaixo);
    EXPECT_FALSE(borda->Seta()->isVisible());
    borda->SetSetaDirecao(SetaDirecao::EsquerdaParaCima);
    EXPECT_TRUE(borda->Seta()->isVisible());
    borda->SetSetaDirecao(SetaDirecao::Nenhuma);
    EXPECT_FALSE(borda->Seta()->isVisible());

    // Moving the relationship takes the arrow along.
    R->SetSetaDirecao(SetaDirecao::AcimaParaDireita);
    R->SetBounds(300, 300, 102, 51);
    EXPECT_EQ(R->Seta()->BoundsRect(), QRect(300, 300 - 11, 102, 9));
}

TEST(TCardinalidade, ComandoReconstroiOConector)
{
    TModelo a;
    auto* R = Cria<TRelacao>(a, "R", 0, 0);
    auto* E = Cria<TEntidade>(a, "E", 200, 150);
    R->Liga(E);
    TLigacao* original = LigacaoEntre(R, E);
    // The orientation and the weak flag are moved off their defaults, so a rebuild that ignored
    // the stored values would fail below.
    original->TrocaOrientacao();
    original->Rotulo()->SetFraca(true);
    const QString comando = original->Rotulo()->_Comando();
    EXPECT_EQ(comando.count(u'|'), 36);
    EXPECT_TRUE(comando.endsWith(u'|'));

    // The same objects rebuilt from a stream: the connector comes back from its label.
    TModelo b;
    // Set before any object is created, as in a real load. The label only holds its command until
    // AposReconstruir turns it into a connector.
    b.Reconstruindo = true;
    auto* R2 = new TRelacao(&b);
    // The command is plain text and can't carry pointers from the first model, so the objects it
    // refers to are given the same OIDs and bounds here.
    R2->SetOID(R->OID());
    R2->SetBounds(R->Left(), R->Top(), R->Width(), R->Height());
    auto* E2 = new TEntidade(&b);
    E2->SetOID(E->OID());
    E2->SetBounds(E->Left(), E->Top(), E->Width(), E->Height());
    auto* rotulo = new TCardinalidade(&b);
    rotulo->Set_Comando(comando);
    b.AposReconstruir();
    EXPECT_FALSE(b.Reconstruindo);
    TLigacao* l = rotulo->Ligacao();
    ASSERT_TRUE(l);
    EXPECT_EQ(l->Rotulo(), rotulo);
    EXPECT_EQ(l->Origem, R2);
    EXPECT_EQ(l->Destino, E2);
    EXPECT_EQ(l->Orientacao, 1);
    EXPECT_EQ(l->LadoA, original->LadoA);
    EXPECT_EQ(l->LadoB, original->LadoB);
    EXPECT_EQ(l->PontosDaRota, original->PontosDaRota);
    EXPECT_TRUE(l->Fraca());
    EXPECT_TRUE(l->MostraCardinalidade());
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(l->Segmento(i)->isVisible(), original->Segmento(i)->isVisible()) << i;
        if (original->Segmento(i)->isVisible()) {
            EXPECT_EQ(l->Segmento(i)->BoundsRect(), original->Segmento(i)->BoundsRect()) << i;
        }
    }
    // Writing the command again must give the same text, so saving and loading repeatedly doesn't
    // alter a connector.
    EXPECT_EQ(rotulo->_Comando(), comando);
    VerificaIntegridade(b);

    // A malformed command is a read error, not a crash.
    TModelo c;
    c.Reconstruindo = true;
    auto* ruim = new TCardinalidade(&c);
    // Storing the bad text raises nothing; it is parsed in AposReconstruir, which throws.
    // Reconstruindo must be cleared even then, or the model would remain in its loading state.
    ruim->Set_Comando("1|2|x|");
    EXPECT_THROW(c.AposReconstruir(), std::exception);
    EXPECT_FALSE(c.Reconstruindo);
}
