/*
 * Builds small conceptual schemas in memory, deletes or promotes one object through TModelo, then
 * checks what is left and how it is connected. Deletion goes in by ExcluiObjeto, for an object
 * given directly, or by ExcluiSelecao, for whatever is selected; promotion replaces an object and
 * hands its links and attributes to the new one. To delete a link the tests pass its label,
 * reached through LigacaoEntre or an object's own list of links. Each test calls
 * VerificaIntegridade once the change is made. Values needed from an object that is about to go
 * are read beforehand.
 */
#include <pugixml.hpp>

#include "att.h"
#include "conceitual.h"
#include "fixtures.h"
#include "mensagens.h"

// The label stands for its whole link, so deleting it takes the link out of the lists at both
// ends: R goes from two links to one and E from one to none, while both objects stay in the model.
TEST(ExclusaoDeRotulo, ConectorEntreRelacaoEEntidadeSai)
{
    TModelo m;
    auto* R = Cria<TRelacao>(m, "R", 300, 100);
    auto* E = Cria<TEntidade>(m, "E", 0, 100);
    auto* F = Cria<TEntidade>(m, "F", 600, 100);
    R->Liga(E);
    R->Liga(F);
    m.ExcluiObjeto(LigacaoEntre(R, E)->Rotulo());
    EXPECT_EQ(LigacaoEntre(R, E), nullptr);
    EXPECT_NE(LigacaoEntre(R, F), nullptr);
    EXPECT_EQ(R->Ligacoes().Count(), 1);
    EXPECT_TRUE(E->Ligacoes().Vazia());
    EXPECT_EQ(m.Ferramenta, Ferramenta::Nenhuma);
    VerificaIntegridade(m);
}

// Deleting the link to the base undoes the specialisation as a whole. The entities it brought
// survive as ordinary ones, with no links and no origin.
TEST(ExclusaoDeRotulo, LigacaoComABaseApagaAEspecializacao)
{
    TModelo m;
    auto* E = Cria<TEntidade>(m, "E", 300, 100);
    ASSERT_TRUE(TEspecializacao::Especializa(E, false));
    auto* S = static_cast<TEspecializacao*>(E->Especializacoes().Item(0));
    // Taken while S still exists, because the loop below runs after the deletion and must not go
    // through S.
    const auto filhas = S->Especializadas();
    m.ExcluiObjeto(LigacaoEntre(S, E)->Rotulo());
    EXPECT_FALSE(E->Especializada());
    for (TEntidade* f : filhas) {
        EXPECT_TRUE(f->Ligacoes().Vazia());
        EXPECT_EQ(f->OrigemEsp(), nullptr);
    }
    VerificaIntegridade(m);
}

// At the other end of a specialisation the link concerns one entity only. Especializa with false
// brings two, so after the deletion S is still there with one of them, and the detached entity has
// lost its origin.
TEST(ExclusaoDeRotulo, LigacaoComEspecializadaSoDesligaAEntidade)
{
    TModelo m;
    auto* E = Cria<TEntidade>(m, "E", 300, 100);
    ASSERT_TRUE(TEspecializacao::Especializa(E, false));
    auto* S = static_cast<TEspecializacao*>(E->Especializacoes().Item(0));
    TEntidade* a = S->Especializadas()[0];
    m.ExcluiObjeto(LigacaoEntre(S, a)->Rotulo());
    EXPECT_EQ(a->OrigemEsp(), nullptr);
    EXPECT_EQ(S->Especializadas().size(), 1u);
    VerificaIntegridade(m);
}

TEST(ExclusaoDeRotulo, AutoRelacaoRecusaEAtributoSaiInteiro)
{
    TModelo m;
    QStringList erros;
    // Refusals arrive as text through this event, which lets the test tell a refused deletion from
    // one that silently did nothing.
    m.Eventos.AoAvisar = [&](TComponente*, const QString& t, bool) { erros << t; };
    auto* E = Cria<TEntidade>(m, "E", 300, 100);
    E->AutoRelaciona("casa");
    TAutoRelacao* a = E->AutoRelacao();
    // A self-relationship needs both of its links, so the label of one is refused: a single
    // message comes out and the count stays at 2.
    m.ExcluiObjeto(static_cast<TLigacao*>(a->Ligacoes().Item(0))->Rotulo());
    EXPECT_EQ(erros, QStringList({msg::NaoExcluiSeparadamente}));
    EXPECT_EQ(a->Ligacoes().Count(), 2);

    TAtributo* at = TAtributo::CriaAtributo(E, "nome");
    // Counted once the attribute is in place, so the difference is exactly what the deletion
    // takes. The link itself enters this count only through its label.
    const size_t antes = m.Objetos().size();
    m.ExcluiObjeto(static_cast<TLigacao*>(at->Ligacoes().Item(0))->Rotulo());
    EXPECT_EQ(m.Objetos().size(), antes - 3); // attribute, its bar, its connector's label
    EXPECT_TRUE(E->Atributos().Vazia());
    VerificaIntegridade(m);
}

// E is given one dependant of each kind before it goes: a link, a self-relationship, an attribute
// with a sub-attribute and a specialisation. The entities of the specialisation do not count as
// dependants and outlive it, as does R, which only loses its link.
TEST(Exclusao, ApagarEntidadeLevaTudoQueDependeDela)
{
    TModelo m;
    auto* E = Cria<TEntidade>(m, "E", 300, 100);
    auto* R = Cria<TRelacao>(m, "R", 600, 100);
    R->Liga(E);
    E->AutoRelaciona("auto");
    TAtributo* a = TAtributo::CriaAtributo(E, "a");
    TAtributo::CriaAtributo(a->Barra(), "sub");
    TEspecializacao::Especializa(E, false);
    m.SelecionaObjeto(E);
    EXPECT_TRUE(m.ExcluiSelecao());
    // What is left: R, the two specialised entities.
    QStringList nomes;
    for (TBase* o : m.Objetos())
        nomes << o->Nome();
    // Sorted so that the comparison does not depend on the order in which the model keeps its
    // objects.
    nomes.sort();
    EXPECT_EQ(nomes, QStringList({"E_A", "E_B", "R"}));
    EXPECT_TRUE(R->Ligacoes().Vazia());
    VerificaIntegridade(m);
}

TEST(ExclusaoDeRotulo, RecusadoNaSelecaoNaoFicaComCaraDeSelecionado)
{
    // The rubber band takes a self-relationship's label with the rest; the label cannot
    // go alone, and once out of the selection it shows neither handles nor a green line.
    TModelo m;
    auto* E = Cria<TEntidade>(m, "E", 300, 100);
    auto* R = Cria<TEntidade>(m, "R", 700, 100);
    E->AutoRelaciona("casa");
    auto* ligacao = static_cast<TLigacao*>(E->AutoRelacao()->Ligacoes().Item(0));
    TCardinalidade* rotulo = ligacao->Rotulo();
    m.SelecionaObjeto(nullptr); // the self-relationship was made current
    // The first toggle, with nothing selected, and the second together give a selection of two;
    // the label has to land in the multiple selection for the case to be the one meant here.
    m.AlternaSelecao(R);
    m.AlternaSelecao(rotulo);
    ASSERT_TRUE(m.SelecaoMultipla().Contem(rotulo));
    // The call reports success although the label was refused and stays alive, which is why rotulo
    // and ligacao can still be read below.
    EXPECT_TRUE(m.ExcluiSelecao());
    EXPECT_EQ(m.QtdSelecionados(), 0);
    EXPECT_FALSE(rotulo->Selecionado());
    for (int i = 1; i <= 4; ++i)
        EXPECT_FALSE(rotulo->Ponto(i)->isVisible()) << i;
    EXPECT_EQ(ligacao->Segmento(1)->Cor(), QColor(Qt::black));
    VerificaIntegridade(m);
}

TEST(Exclusao, RelacaoDeEntidadeAssociativaSaiComEla)
{
    // The rubber band also reaches the relationship inside an associative entity (Ctrl
    // takes the entity out again); deleted alone it would leave an entity that no XML
    // reading accepts. It takes its entity along, by itself or from the selection.
    for (const bool pelaSelecao : {false, true}) {
        // Names the pass in a failure message, since both passes run the same checks.
        SCOPED_TRACE(pelaSelecao);
        TModelo m;
        auto* E = Cria<TEntidade>(m, "E", 100, 100);
        auto* A = Cria<TEntidadeAssoss>(m, "A", 400, 100);
        auto* R = Cria<TRelacao>(m, "R", 250, 300);
        R->Liga(E);
        R->Liga(A);
        TChildRelacao* interna = A->Relacao();
        ASSERT_TRUE(interna);
        if (pelaSelecao) {
            m.AlternaSelecao(interna);
            EXPECT_TRUE(m.ExcluiSelecao());
        } else {
            m.ExcluiObjeto(interna);
        }
        for (TBase* o : m.Objetos())
            EXPECT_FALSE(Eh<TEntidadeAssoss>(o) || Eh<TChildRelacao>(o)) << o->Nome().toStdString();
        // R had links to E and to A; the one to A went with it and the one to E must remain.
        EXPECT_EQ(R->Ligacoes().Count(), 1);
        VerificaIntegridade(m);

        // What is left reads back from its own XML.
        const std::optional<QByteArray> xml = m.GeraXML();
        ASSERT_TRUE(xml);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_buffer(xml->constData(), static_cast<size_t>(xml->size())));
        // A fresh model, so the object count below comes from the XML alone.
        TModelo lido;
        EXPECT_TRUE(lido.LeXML(doc));
        EXPECT_EQ(lido.Objetos().size(), m.Objetos().size());
    }
}

// The relationship is replaced by an associative entity at the same position, and the inner
// relationship takes over its name, dictionary, links and attributes. The original must be gone
// afterwards, so R is not touched again after the promotion.
TEST(Promocao, RelacaoViraEntidadeAssociativa)
{
    TModelo m;
    QStringList avisos;
    m.Eventos.AoAvisar = [&](TComponente*, const QString& t, bool) { avisos << t; };
    auto* A = Cria<TEntidade>(m, "A", 0, 100);
    auto* B = Cria<TEntidade>(m, "B", 600, 100);
    auto* R = Cria<TRelacao>(m, "compra", 300, 100);
    R->SetDicionario("dic");
    R->Liga(A);
    R->Liga(B);
    TAtributo* data = TAtributo::CriaAtributo(R, "data");
    R->AOcultos().Adiciona("valor", "Num", 1, 0, false, QPoint(330, 40));
    m.SelecionaObjeto(R);
    // Nothing and an entity are both turned down by the return value alone: the list of messages
    // is still empty further down.
    EXPECT_FALSE(m.PromoveAEntidadeAssociativa(nullptr));
    EXPECT_FALSE(m.PromoveAEntidadeAssociativa(A));
    ASSERT_TRUE(m.PromoveAEntidadeAssociativa(R));
    EXPECT_TRUE(avisos.isEmpty());

    TEntidadeAssoss* E = nullptr;
    // The promotion only returns whether it worked, so the new entity has to be looked up by type.
    for (TBase* o : m.Objetos())
        if (auto* e = dynamic_cast<TEntidadeAssoss*>(o))
            E = e;
    ASSERT_TRUE(E);
    EXPECT_EQ(E->Nome(), "EntAssoss_1");
    EXPECT_EQ(QPoint(E->Left(), E->Top()), QPoint(300, 100));
    TChildRelacao* I = E->Relacao();
    EXPECT_EQ(I->Nome(), "compra");
    EXPECT_EQ(I->Dicionario(), "dic");
    // The same attribute object changes owner instead of being recreated, so the pointer taken
    // before the promotion still holds.
    EXPECT_EQ(data->Dono(), I);
    EXPECT_TRUE(I->Atributos().Contem(data));
    // The hidden attribute came back as a visible attribute of the inner relationship.
    EXPECT_TRUE(I->AOcultos().Vazio());
    ASSERT_EQ(I->Atributos().Count(), 2);
    // The attribute that was already visible keeps index 0 and the one brought out of hiding
    // follows it.
    auto* valor = static_cast<TAtributo*>(I->Atributos().Item(1));
    EXPECT_EQ(valor->Nome(), "valor");
    EXPECT_EQ(valor->TipoDoValor(), "Num");
    EXPECT_NE(LigacaoEntre(I, A), nullptr);
    EXPECT_NE(LigacaoEntre(I, B), nullptr);
    for (TBase* o : m.Objetos())
        EXPECT_FALSE(Eh<TRelacao>(o)) << "a relação original ficou";
    VerificaIntegridade(m);
}

TEST(Promocao, AtributoViraEntidade)
{
    TModelo m;
    auto* E = Cria<TEntidade>(m, "Cliente", 100, 100);
    TAtributo* end = TAtributo::CriaAtributo(E, "endereco");
    end->SetDicionario("onde mora");
    TAtributo* rua = TAtributo::CriaAtributo(end->Barra(), "rua");
    TAtributo* cep = TAtributo::CriaAtributo(end->Barra(), "cep");
    end->AOcultos().Adiciona("bairro", "Texto(1)", 1, 0, false, QPoint(-1, -1));
    // Read before the promotion, which removes the attribute; the positions below are measured
    // from this point.
    const int x = end->Left(), y = end->Top();
    ASSERT_TRUE(m.PromoveAEntidade(end));

    TEntidade* N = nullptr;
    TRelacao* R = nullptr;
    for (TBase* o : m.Objetos()) {
        if (o->Nome() == "endereco")
            N = dynamic_cast<TEntidade*>(o);
        if (auto* r = dynamic_cast<TRelacao*>(o))
            R = r;
    }
    ASSERT_TRUE(N);
    ASSERT_TRUE(R);
    EXPECT_EQ(R->Nome(), "Relação_1");
    EXPECT_EQ(N->Dicionario(), "onde mora");
    EXPECT_NE(LigacaoEntre(R, N), nullptr);
    EXPECT_NE(LigacaoEntre(R, E), nullptr);
    EXPECT_EQ(rua->Dono(), N);
    EXPECT_EQ(cep->Dono(), N);
    EXPECT_EQ(N->Atributos().Count(), 2);
    // Unlike the promotion of a relationship, this one leaves a hidden attribute hidden and only
    // moves it to the new entity.
    EXPECT_EQ(N->AOcultos().Count(), 1);
    EXPECT_TRUE(E->Atributos().Vazia());
    // The new relationship takes the attribute's place, the new entity stands 50 pixels
    // to its right.
    EXPECT_EQ(QPoint(R->Left(), R->Top()), QPoint(x, y));
    EXPECT_EQ(QPoint(N->Left(), N->Top()), QPoint(x + R->Width() + 50, y));
    VerificaIntegridade(m);

    // A sub-attribute cannot be promoted; neither can nothing.
    TAtributo* comp = TAtributo::CriaAtributo(E, "c");
    TAtributo* sub = TAtributo::CriaAtributo(comp->Barra(), "s");
    EXPECT_FALSE(m.PromoveAEntidade(sub));
    EXPECT_FALSE(m.PromoveAEntidade(nullptr));
}

// The attribute's owner is already a relationship, so none is created: R gains a second link, to
// the new entity.
TEST(Promocao, AtributoDeRelacaoUsaAPropriaRelacao)
{
    TModelo m;
    auto* A = Cria<TEntidade>(m, "A", 0, 100);
    auto* R = Cria<TRelacao>(m, "R", 300, 100);
    R->Liga(A);
    TAtributo* a = TAtributo::CriaAtributo(R, "item");
    const QPoint lugar(a->Left(), a->Top());
    ASSERT_TRUE(m.PromoveAEntidade(a));
    EXPECT_EQ(R->Ligacoes().Count(), 2); // A and the new entity
    int relacoes = 0;
    TBase* N = nullptr;
    for (TBase* o : m.Objetos()) {
        // Eh gives a bool, which adds 1 for each relationship and 0 for anything else.
        relacoes += Eh<TRelacao>(o);
        if (o->Nome() == "item")
            N = o;
    }
    EXPECT_EQ(relacoes, 1);
    // The relationship stays where it is; the new entity takes the attribute's place.
    ASSERT_TRUE(N);
    EXPECT_EQ(QPoint(N->Left(), N->Top()), lugar);
    VerificaIntegridade(m);
}
