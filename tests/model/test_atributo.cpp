/*
 * Exercises the attributes of an entity: creation, size, cardinality, placement, selection and
 * destruction. CriaAtributo hangs an attribute on an entity or on another attribute's bar, and a
 * connector ties it to its entity; the side that connector uses decides which way the attribute
 * faces, and OrganizaAtributos lines the attributes up along it. The tests build their objects in
 * a fresh TModelo, move them with SetBounds and read the results back from the objects. Expected
 * text sizes are measured with the attribute's own font, not written as fixed numbers.
 */
#include <set>
#include <QFontMetrics>
#include "att.h"
#include "conceitual.h"
#include "fixtures.h"

TEST(TAtributo, CriadoAoLadoDoDonoComCirculoAEsquerda)
{
    TModelo m;
    auto* E = Cria<TEntidade>(m, "E", 100, 100);
    TAtributo* a = TAtributo::CriaAtributo(E, "nome");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Dono(), E);
    EXPECT_TRUE(E->Atributos().Contem(a));
    EXPECT_TRUE(a->TamAuto());
    // The entity is 102 wide and 66 high, so the attribute starts 50 to the right of its edge, at
    // 252.
    EXPECT_EQ(a->Left(), 100 + 102 + 50);
    // Half the entity's height less half of 16 gives 125. The 16 is fixed here: a font that makes
    // the attribute taller does not change the expected top.
    EXPECT_EQ(a->Top(), 100 + 33 - 16 / 2);
    EXPECT_EQ(a->ForcaOrientacao(), 3);
    const QFontMetrics fm(a->Font().QFontFor());
    EXPECT_EQ(a->Height(), qMax(16, fm.height()));
    EXPECT_EQ(a->Width(), fm.horizontalAdvance("nome") + a->Height() + 11);
    // The connector meets the attribute at the end of its stub.
    EXPECT_EQ(a->PontoDeLigacao(2), QPoint(a->Left(), a->Top() + a->Height() / 2));
    ASSERT_EQ(a->Ligacoes().Count(), 1);
    EXPECT_EQ(static_cast<TLigacao*>(a->Ligacoes().Item(0))->Destino, E);
    ASSERT_TRUE(a->Barra());
    VerificaIntegridade(m);
}

TEST(TAtributo, CardinalidadesEForaDoIntervalo)
{
    TModelo m;
    auto* E = Cria<TEntidade>(m, "E", 100, 100);
    TAtributo* a = TAtributo::CriaAtributo(E, "fone");
    a->SetCardinalidade(3);
    // Code 3 stands for (1,n), and "n" is stored as the number 21, the highest maximum accepted.
    EXPECT_EQ(a->MinCard(), 1);
    EXPECT_EQ(a->MaxCard(), 21);
    EXPECT_EQ(a->TextoCardinalidade(), "(1,n)");
    // Creating the attribute and setting its cardinality marked the model as changed. Clearing the
    // mark lets the check below show that the four refused values neither alter the attribute nor
    // mark the model.
    m.MarcaAlterado(false);
    a->SetMaxCard(22);
    a->SetMinCard(2);
    a->SetCardinalidade(0);
    a->SetCardinalidade(5);
    EXPECT_EQ(a->MinCard(), 1);
    EXPECT_EQ(a->MaxCard(), 21);
    EXPECT_FALSE(m.Modificado());

    // Each entry is the code, then the minimum and maximum it sets. Cardinalidade() must work back
    // from that pair to the same code.
    const std::tuple<int, int, int> codigos[] = {{1, 1, 1}, {2, 0, 1}, {3, 1, 21}, {4, 0, 21}};
    for (auto [codigo, minimo, maximo] : codigos) {
        a->SetCardinalidade(codigo);
        EXPECT_EQ(a->MinCard(), minimo);
        EXPECT_EQ(a->MaxCard(), maximo);
        EXPECT_EQ(a->Cardinalidade(), codigo);
    }
    // The loop ended on code 4, (0,21), so lowering the maximum to 5 gives a pair that matches
    // none of the four codes and is shown by its numbers.
    a->SetMaxCard(5);
    a->SetMinCard(0);
    EXPECT_EQ(a->TextoCardinalidade(), "(0,5)");
}

TEST(TAtributo, MultivaloradoEOpcional)
{
    TModelo m;
    auto* E = Cria<TEntidade>(m, "E", 100, 100);
    TAtributo* a = TAtributo::CriaAtributo(E, "fone");
    const int larguraSimples = a->Width();
    a->SetMultivalorado(true);
    EXPECT_EQ(a->Cardinalidade(), 3);
    EXPECT_EQ(a->TextoExibido(), "fone (1,n)");
    const QFontMetrics fm(a->Font().QFontFor());
    EXPECT_EQ(a->Width(), larguraSimples + fm.horizontalAdvance(" (1,n)"));
    // A maximum of 1 is what ends being multivalued; the minimum of 1 is left alone.
    a->SetMaxCard(1);
    EXPECT_EQ(a->MinCard(), 1);
    EXPECT_FALSE(a->Multivalorado());

    TAtributo* b = TAtributo::CriaAtributo(E, "obs");
    b->SetOpcional(true);
    EXPECT_EQ(b->MinCard(), 0);
    EXPECT_FALSE(b->Opcional()); // only a multivalued attribute reads as optional
    b->SetMultivalorado(true);
    // Set again after the change to multivalued, so the result does not depend on whether that
    // change kept the earlier minimum of 0.
    b->SetOpcional(true);
    EXPECT_TRUE(b->Opcional());

    // Double-clicking twice leaves the identifier flag as it was.
    EXPECT_FALSE(a->Identificador());
    a->SetIdentificador(!a->Identificador());
    a->SetIdentificador(!a->Identificador());
    EXPECT_FALSE(a->Identificador());
}

TEST(TAtributo, QuatroAtributosEmCimaFormamUmaEscada)
{
    TModelo m;
    auto* E = Cria<TEntidade>(m, "E", 400, 400);
    std::vector<TAtributo*> atributos;
    for (int i = 0; i < 4; ++i) {
        TAtributo* a = TAtributo::CriaAtributo(E, QStringLiteral("a%1").arg(i));
        // The lefts are 380, 410, 440 and 470, all over or near the entity's top edge at 400, so
        // every connector leaves by side 2, the top.
        a->SetBounds(380 + 30 * i, 300, a->Width(), a->Height()); // above the entity
        atributos.push_back(a);
    }
    E->OrganizaAtributos();
    const int hmax = atributos[0]->Height();
    std::vector<int> distancias;
    for (TComponente* c : E->Ligacoes()) {
        auto* l = static_cast<TLigacao*>(c);
        auto* a = static_cast<TAtributo*>(l->OutraPonta(E));
        EXPECT_EQ(l->LadoEm(E), 2);
        distancias.push_back(400 - a->Top());
    }
    // One attribute per step (the list order itself is re-sorted by the spreading).
    std::sort(distancias.begin(), distancias.end());
    // The lowest attribute keeps a gap of 10 above the entity and each next one sits a full height
    // further up. With a height of 16 the distances would be 26, 42, 58 and 74.
    EXPECT_EQ(distancias, std::vector<int>({hmax + 10, 2 * hmax + 10, 3 * hmax + 10, 4 * hmax + 10}));
}

// Arranged after the owner was dragged down away from its attributes, each attribute
// goes to its own connector's point: none on top of another, each level with where its
// connector leaves the owner.
TEST(TAtributo, OrganizarDepoisDeMoverODono)
{
    for (const int deslocamento : {150, 60, 100}) {
        SCOPED_TRACE(deslocamento);
        TModelo m;
        auto* E = Cria<TEntidade>(m, "E", 300, 400);
        std::vector<TAtributo*> atributos;
        for (const char* nome : {"a", "b", "c"}) {
            atributos.push_back(TAtributo::CriaAtributo(E, QString::fromLatin1(nome)));
            // Arranging after each creation gives the attributes settled places before the owner
            // is moved away from them.
            E->OrganizaAtributos();
        }
        E->SetBounds(E->Left(), E->Top() + deslocamento, E->Width(), E->Height());
        m.ProcessaMensagens();
        E->OrganizaAtributos();
        m.ProcessaMensagens();
        std::set<int> topos;
        for (TAtributo* a : atributos) {
            auto* l = static_cast<TLigacao*>(a->Ligacoes().Item(0));
            ASSERT_EQ(l->LadoEm(E), 3);
            // A route has four points running from PontaA to the other end, so the owner's point
            // is the last when the attribute is PontaA and the first otherwise.
            const QPoint noDono = l->PontaA == a ? l->PontosDaRota[3] : l->PontosDaRota[0];
            EXPECT_EQ(a->Top(), noDono.y() - a->Height() / 2) << a->Nome().toStdString();
            // Arranging leaves 35 between owner and attribute, not the 50 used on creation.
            EXPECT_EQ(a->Left(), E->Left() + E->Width() + 35);
            // A set drops repeated values, so its size reaches 3 only when the three tops differ.
            topos.insert(a->Top());
        }
        EXPECT_EQ(topos.size(), 3u) << "attributes piled up";
        // Arranged again, nothing moves.
        const int primeiro = atributos[0]->Top();
        E->OrganizaAtributos();
        EXPECT_EQ(atributos[0]->Top(), primeiro);
        VerificaIntegridade(m);
    }
}

TEST(TAtributo, LigacaoPelaDireitaPoeOCirculoADireita)
{
    TModelo m;
    auto* E = Cria<TEntidade>(m, "E", 400, 100);
    TAtributo* a = TAtributo::CriaAtributo(E, "cor");
    EXPECT_EQ(a->ForcaOrientacao(), 3);
    a->SetBounds(200, 120, a->Width(), a->Height()); // now left of the entity
    EXPECT_EQ(static_cast<TLigacao*>(a->Ligacoes().Item(0))->LadoEm(a), 3);
    EXPECT_EQ(a->ForcaOrientacao(), 2);
    // Point 1 is the attribute's right end here, whereas the plain test object gives the middle of
    // its left side for 1. Don't carry the numbering over from one to the other.
    EXPECT_EQ(a->PontoDeLigacao(1), QPoint(a->Left() + a->Width(), a->Top() + a->Height() / 2));
    // The route was redone to meet the new end of the stub.
    TLigacao* l = static_cast<TLigacao*>(a->Ligacoes().Item(0));
    EXPECT_EQ(l->PontaA == a ? l->PontosDaRota[0] : l->PontosDaRota[3], a->PontoDeLigacao(1));
}

TEST(TAtributo, CompostoComTresSubAtributos)
{
    TModelo m;
    auto* E = Cria<TEntidade>(m, "E", 100, 100);
    TAtributo* a = TAtributo::CriaAtributo(E, "endereco");
    // The bar exists from creation, so having one does not make an attribute composite; having
    // sub-attributes does.
    EXPECT_FALSE(a->Composto());
    std::vector<TAtributo*> subs;
    for (const char* n : {"rua", "cidade", "cep"})
        subs.push_back(TAtributo::CriaAtributo(a->Barra(), n));
    EXPECT_TRUE(a->Composto());
    a->OrganizaAtributos();
    TBarraDeAtributos* barra = a->Barra();
    EXPECT_EQ(barra->Width(), 6);
    // Three heights with 2 added to each, less one height: for a height of 16, 54 - 16 = 38.
    EXPECT_EQ(barra->Height(), 3 * (a->Height() + 2) - a->Height());
    EXPECT_EQ(barra->Left(), a->Left() + a->Width() - 5);
    // Three sub-attributes leave two gaps, so the first is centred on the bar's top and the last
    // on its bottom. With a bar of 38 the step is 19 and the centres fall at 0, 19 and 38.
    const int passo = barra->Height() / 2;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(subs[static_cast<size_t>(i)]->Top(),
                  barra->Top() + i * passo - subs[static_cast<size_t>(i)]->Height() / 2);
        // The bar is 6 wide, so 11 from its left leaves 5 between its right edge and the
        // sub-attributes.
        EXPECT_EQ(subs[static_cast<size_t>(i)]->Left(), barra->Left() + 3 + 8);
    }
    // A hidden sub-attribute also makes it composite.
    TAtributo* b = TAtributo::CriaAtributo(E, "b");
    b->AOcultos().Adiciona("x", "Texto(1)", 1, 0, false, QPoint(-1, -1));
    EXPECT_TRUE(b->Composto());

    // Destroying the composite attribute takes its bar and sub-attributes along.
    a->Libera();
    for (TBase* o : m.Objetos())
        EXPECT_NE(o->Nome(), "cidade");
    VerificaIntegridade(m);
}

TEST(TAtributo, SelecionaAtributosAlternaTodosOsNiveis)
{
    TModelo m;
    auto* E = Cria<TEntidade>(m, "E", 100, 100);
    TAtributo* a = TAtributo::CriaAtributo(E, "a");
    TAtributo* b = TAtributo::CriaAtributo(E, "b");
    // Hung on b's bar, this one is two levels below the entity, so the selection has to go down
    // through b to reach it.
    TAtributo* sub = TAtributo::CriaAtributo(b->Barra(), "sub");
    m.SelecionaObjeto(E);
    E->SelecionaAtributos();
    EXPECT_TRUE(m.SelecaoMultipla().Contem(a));
    EXPECT_TRUE(m.SelecaoMultipla().Contem(b));
    EXPECT_TRUE(m.SelecaoMultipla().Contem(sub));
}

TEST(TAtributo, TamanhoAutomaticoVenceOTamanhoDigitado)
{
    // A size typed into the inspector gives way to the text's as long as the size is
    // automatic, as it does on reading the file; without it, the typed size stays.
    TModelo m;
    auto* E = Cria<TEntidade>(m, "E", 100, 100);
    TAtributo* a = TAtributo::CriaAtributo(E, "nome");
    const QSize automatico(a->Width(), a->Height());
    EditaPropriedade(a, "Height", 3);
    EXPECT_EQ(QSize(a->Width(), a->Height()), automatico);
    EditaPropriedade(a, "Width", 200);
    EXPECT_EQ(QSize(a->Width(), a->Height()), automatico);
    a->SetTamAuto(false);
    EditaPropriedade(a, "Height", 30);
    // The width is still the automatic one: the 200 typed earlier left no trace to come back once
    // automatic sizing is off.
    EXPECT_EQ(QSize(a->Width(), a->Height()), QSize(automatico.width(), 30));
}
