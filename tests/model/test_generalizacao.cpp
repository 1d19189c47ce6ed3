/*
 * Exercises specialisation triangles that join a base entity to the entities specialised from it.
 * A triangle is created from its base, takes entities through LigaEntidade, and stays optional
 * (Tipo 1) with one entity or becomes restricted (Tipo 0) with two. That state decides what may
 * follow: whether the base accepts another triangle and which conversion can run. The links are
 * held from both ends, in the base's list of specialisations and in each child's OrigemEsp, so the
 * tests check both after creating, converting or freeing a triangle. Positions are compared as
 * exact pixels and depend on entities 102 wide and 66 high.
 */
#include "conceitual.h"
#include "fixtures.h"
#include "mensagens.h"

TEST(TEspecializacao, CriaAbaixoDaEntidade)
{
    TModelo m;
    auto* E = Cria<TEntidade>(m, "Pessoa", 100, 100);
    TEspecializacao* S = TEspecializacao::CriaEspecializacao(E);
    ASSERT_TRUE(S);
    EXPECT_EQ(S->Nome(), "Esp_1");
    // The rectangle is (140, 201, 25, 31). The 11 subtracted from the base's centre is the apex
    // offset, (25 - 3) / 2, so the apex checked below falls at x = 151, exactly under that centre.
    EXPECT_EQ(S->BoundsRect(), QRect(100 + 51 - 11, 100 + 66 + 35, 25, 31));
    EXPECT_EQ(S->EntidadeBase(), E);
    EXPECT_TRUE(E->Especializacoes().Contem(S));
    EXPECT_EQ(S->Tipo(), 1);
    EXPECT_EQ(S->Direcao(), 2); // below its base: apex up
    EXPECT_EQ(S->P(2), QPoint(S->Left() + (25 - 3) / 2, S->Top()));
    EXPECT_EQ(S->FontStyles(), fsBold | fsItalic);
    EXPECT_EQ(m.ObjetoAtual(), S);
    // The connector to the base meets the apex.
    TLigacao* l = LigacaoEntre(S, E);
    ASSERT_TRUE(l);
    // PontosDaRota runs from PontaA at index 0 to the other end at index 3, and the triangle may
    // be either end, so the index has to be chosen.
    EXPECT_EQ(l->PontaA == S ? l->PontosDaRota[0] : l->PontosDaRota[3], S->P(2));
}

TEST(TEspecializacao, EspecializaComDuasEntidades)
{
    TModelo m;
    auto* E = Cria<TEntidade>(m, "Veiculo", 300, 100);
    // With false, one triangle receives both new entities and is therefore restricted.
    ASSERT_TRUE(TEspecializacao::Especializa(E, false));
    ASSERT_EQ(E->Especializacoes().Count(), 1);
    auto* S = static_cast<TEspecializacao*>(E->Especializacoes().Item(0));
    EXPECT_TRUE(S->Restrito());
    EXPECT_EQ(S->Width(), 50);
    const auto filhas = S->Especializadas();
    ASSERT_EQ(filhas.size(), 2u);
    EXPECT_EQ(filhas[0]->Nome(), "Veiculo_A");
    EXPECT_EQ(filhas[1]->Nome(), "Veiculo_B");
    EXPECT_EQ(filhas[0]->Top(), 100 + 66 + 105);
    EXPECT_EQ(filhas[1]->Top(), 100 + 66 + 105);
    // The lefts come to 197 and 403, so entities 102 wide have centres at 248 and 454, each 103
    // from the base's centre at 351.
    EXPECT_EQ(filhas[0]->Left(), 300 - 51 - 52);
    EXPECT_EQ(filhas[1]->Left(), 300 + 51 + 52);
    EXPECT_EQ(filhas[0]->OrigemEsp(), S);
    // Already specialised: no second pair.
    EXPECT_FALSE(TEspecializacao::Especializa(E, false));
    // A restricted specialisation blocks any new one on the entity.
    EXPECT_EQ(TEspecializacao::CriaEspecializacao(E), nullptr);
    // The refusal doesn't depend on the flag: one restricted triangle stops both forms of the
    // call.
    EXPECT_FALSE(TEspecializacao::Especializa(E, true));
    VerificaIntegridade(m);
}

TEST(TEspecializacao, SegundaEntidadeTornaRestritaESemVolta)
{
    TModelo m;
    auto* E = Cria<TEntidade>(m, "E", 300, 100);
    auto* a = Cria<TEntidade>(m, "a", 200, 400);
    auto* b = Cria<TEntidade>(m, "b", 400, 400);
    TEspecializacao* S = TEspecializacao::CriaEspecializacao(E);
    EXPECT_TRUE(S->LigaEntidade(a));
    EXPECT_EQ(S->Tipo(), 1);
    EXPECT_TRUE(S->LigaEntidade(b));
    EXPECT_EQ(S->Tipo(), 0);
    EXPECT_TRUE(S->Restrito());
    // With two entities joined, a request for the optional type is ignored without an error, so
    // Tipo stays 0.
    S->SetTipo(1);
    EXPECT_EQ(S->Tipo(), 0);
    EXPECT_FALSE(S->LigaEntidade(b)); // already joined
    EXPECT_FALSE(S->LigaEntidade(nullptr));
}

TEST(TEspecializacao, ReferenciaCircularRecusada)
{
    TModelo m;
    QStringList avisos;
    m.Eventos.AoAvisar = [&](TComponente*, const QString& t, bool aviso) {
        EXPECT_FALSE(aviso);
        avisos << t;
    };
    auto* A = Cria<TEntidade>(m, "A", 300, 100);
    auto* B = Cria<TEntidade>(m, "B", 300, 300);
    auto* C = Cria<TEntidade>(m, "C", 300, 500);
    TEspecializacao* s1 = TEspecializacao::CriaEspecializacao(A);
    ASSERT_TRUE(s1->LigaEntidade(B)); // A > B
    TEspecializacao* s2 = TEspecializacao::CriaEspecializacao(B);
    ASSERT_TRUE(s2->LigaEntidade(C));  // B > C
    // The base of s2 is B, whose own origin leads up to A. Joining A here would close the loop A >
    // B > A.
    EXPECT_FALSE(s2->LigaEntidade(A)); // A below one of its own descendants
    // Exactly one message is expected, which also shows that the two accepted joins gave no
    // warning.
    EXPECT_EQ(avisos, QStringList({msg::ReferenciaCircular}));
    EXPECT_FALSE(A->OrigemEsp());
}

// A circle already in the hierarchy (a damaged file's, made here past the check) ends the
// walk up from a base: every entity on the circle and on the way to it is refused, and
// one outside it is not. Circles of 1 to 9 entities, entered from an entity below one of
// them or from the circle itself.
TEST(TEspecializacao, CirculoExistenteTerminaABusca)
{
    for (int tamanho = 1; tamanho <= 9; ++tamanho) {
        for (const bool deFora : {false, true}) {
            SCOPED_TRACE(testing::Message() << tamanho << (deFora ? " entered from below" : " from the circle"));
            TModelo m;
            std::vector<TEntidade*> circulo;
            for (int i = 0; i < tamanho; ++i)
                circulo.push_back(Cria<TEntidade>(m, QStringLiteral("E%1").arg(i), 100 + 150 * i, 100));
            // Builds the chain E0 > E1 > ... with legal joins. For a size of 1 the loop doesn't
            // run, and the step after it makes the entity its own ancestor.
            for (int i = 0; i + 1 < tamanho; ++i)
                ASSERT_TRUE(
                    TEspecializacao::CriaEspecializacao(circulo[size_t(i)])->LigaEntidade(circulo[size_t(i) + 1]));
            // Sets the origin directly because LigaEntidade would refuse the join that closes the
            // circle.
            circulo.front()->SetOrigemEsp(TEspecializacao::CriaEspecializacao(circulo.back()));
            std::vector<TEntidade*> caminho = circulo;
            // Starts partway round, for example at E4 of 9, so the walk up meets both the chained
            // links and the closing one.
            TEntidade* base = circulo[size_t(tamanho / 2)];
            if (deFora) {
                base = Cria<TEntidade>(m, "Abaixo", 100, 400);
                // The front entity may already have a triangle, but that one holds a single entity
                // and is not restricted, so a second can be created.
                ASSERT_TRUE(TEspecializacao::CriaEspecializacao(circulo.front())->LigaEntidade(base));
                caminho.push_back(base);
            }
            TEspecializacao* S = TEspecializacao::CriaEspecializacao(base);
            ASSERT_TRUE(S);
            for (TEntidade* e : caminho)
                EXPECT_FALSE(S->PodeLigar(e)) << e->Nome().toStdString();
            EXPECT_TRUE(S->PodeLigar(Cria<TEntidade>(m, "Fora", 100, 700)));
        }
    }
}

TEST(TEspecializacao, DirecaoSegueABase)
{
    TModelo m;
    auto* E = Cria<TEntidade>(m, "E", 300, 300);
    TEspecializacao* S = TEspecializacao::CriaEspecializacao(E);
    EXPECT_EQ(S->Direcao(), 2);
    S->SetBounds(S->Left(), 200, S->Width(), S->Height()); // above its base: apex down
    // The direction is brought up to date explicitly after the triangle itself moves; moving the
    // base, further down, needs no such call.
    S->AtualizaDirecao();
    EXPECT_EQ(S->Direcao(), 1);
    // P(2) is still the apex but now lies on the lower edge: for a 25 by 31 triangle at top 200
    // that is y = 228.
    EXPECT_EQ(S->P(2), QPoint(S->Left() + (S->Width() - 3) / 2, S->Top() + S->Height() - 3));
    E->SetBounds(300, 50, 102, 66); // moving the base re-checks its specialisations
    EXPECT_EQ(S->Direcao(), 2);
}

TEST(TEspecializacao, ConverteParaOpcionalERestrita)
{
    TModelo m;
    auto* E = Cria<TEntidade>(m, "E", 400, 100);
    TEspecializacao* S = TEspecializacao::CriaEspecializacao(E);
    std::vector<TEntidade*> filhas;
    for (int i = 0; i < 3; ++i) {
        filhas.push_back(Cria<TEntidade>(m, QStringLiteral("f%1").arg(i), 200 + 200 * i, 400));
        S->LigaEntidade(filhas.back());
    }
    ASSERT_TRUE(S->Restrito());
    EXPECT_FALSE(S->ConverteParaRestrita()); // one is restricted already

    // S keeps one entity and the other two each get a triangle of their own, which gives the base
    // three.
    ASSERT_TRUE(S->ConverteParaOpcional());
    EXPECT_EQ(S->Tipo(), 1);
    EXPECT_EQ(S->Especializadas().size(), 1u);
    EXPECT_EQ(E->Especializacoes().Count(), 3);
    for (TComponente* c : E->Especializacoes()) {
        auto* s = static_cast<TEspecializacao*>(c);
        ASSERT_EQ(s->Especializadas().size(), 1u);
        TEntidade* d = s->Especializadas()[0];
        EXPECT_EQ(d->OrigemEsp(), s);
        // The new triangle must replace S as the origin. Were S merely pushed down the stack, the
        // entity would still count it among its other origins.
        EXPECT_TRUE(d->OutrasOrigens().Vazia());
        if (s != S) {
            // Both halves use integer division: an entity at left 600 has its centre at 651, so a
            // 25 wide triangle above it starts at 639.
            EXPECT_EQ(s->Left() + s->Width() / 2, d->Left() + d->Width() / 2);
        }
    }
    EXPECT_EQ(m.ObjetoAtual(), S);
    EXPECT_FALSE(S->ConverteParaOpcional()); // fewer than three connectors

    // And back: the other triangles' entities join S, the triangles go.
    ASSERT_TRUE(S->ConverteParaRestrita());
    EXPECT_EQ(E->Especializacoes().Count(), 1);
    EXPECT_EQ(S->Especializadas().size(), 3u);
    EXPECT_TRUE(S->Restrito());
    VerificaIntegridade(m);

    // A base without other triangles cannot convert.
    auto* F = Cria<TEntidade>(m, "F", 1000, 100);
    TEspecializacao* so = TEspecializacao::CriaEspecializacao(F);
    so->LigaEntidade(Cria<TEntidade>(m, "g", 1000, 400));
    EXPECT_FALSE(so->ConverteParaRestrita());
}

TEST(TEntidade, OrigensEmPilha)
{
    TModelo m;
    auto* base1 = Cria<TEntidade>(m, "b1", 0, 0);
    auto* base2 = Cria<TEntidade>(m, "b2", 300, 0);
    auto* filha = Cria<TEntidade>(m, "f", 150, 400);
    TEspecializacao* s1 = TEspecializacao::CriaEspecializacao(base1);
    TEspecializacao* s2 = TEspecializacao::CriaEspecializacao(base2);
    s1->LigaEntidade(filha);
    s2->LigaEntidade(filha);
    EXPECT_EQ(filha->OrigemEsp(), s2);
    // The latest join becomes the current origin and the earlier one moves to this list, which
    // holds object identifiers, each ended by a bar, and leaves out the current origin.
    EXPECT_EQ(filha->_Origens(), QString::number(s1->OID()) + "|");
    s2->Libera(); // the next origin takes its place
    EXPECT_EQ(filha->OrigemEsp(), s1);
    EXPECT_TRUE(filha->OutrasOrigens().Vazia());
    EXPECT_FALSE(base2->Especializada());
    VerificaIntegridade(m);
}
