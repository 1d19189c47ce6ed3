/*
 * Drives the model as the user does: chooses a tool, clicks objects or the empty surface, presses
 * keys, and checks the objects created, the tool left active and the messages given. Documento
 * wraps a model with that input and gathers its messages in erros. A tool normally serves one
 * action and then falls back to Nenhuma; the linking tools need two clicks and stay chosen after
 * the first, and Ctrl keeps a tool for the next click. Since erros accumulates, the tests clear it
 * before they compare a new batch.
 */
#include "conceitual.h"
#include "fixtures.h"
#include "mensagens.h"
#include "objects/tabela.h"

namespace {
// A model together with the messages it has given so far, in order. Each simulated click ends with
// ProcessaMensagens, so the checks see the model after its pending messages are handled.
struct Documento {
    TModelo m;
    QStringList erros;
    Documento()
    {
        // The handler holds the address of this Documento, which must therefore stay where it was
        // built and not be copied or moved.
        m.Eventos.AoAvisar = [this](TComponente*, const QString& t, bool) { erros << t; };
    }
    void Clica(TBase* o)
    {
        m.ObjetoClicado(o);
        m.ProcessaMensagens();
    }
    // Press and release with no movement in between, with the same modifiers for both.
    void ClicaSuperficie(QPoint p, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        m.SuperficieMouseDown(p, mods);
        m.SuperficieMouseUp(mods);
        m.ProcessaMensagens();
    }
    // Lists the objects of type T, derived types included, in the order the model keeps them. The
    // vector is a snapshot: it does not follow later creations or deletions.
    template <class T>
    std::vector<T*> Todos()
    {
        std::vector<T*> r;
        for (TBase* o : m.Objetos())
            if (auto* t = dynamic_cast<T*>(o))
                r.push_back(t);
        return r;
    }
};
} // namespace

TEST(Ferramentas, LigacaoEntreDuasEntidadesCriaRelacao)
{
    Documento d;
    auto* A = Cria<TEntidade>(d.m, "A", 101, 100);
    auto* B = Cria<TEntidade>(d.m, "B", 400, 301);
    d.m.DefinirFerramenta(Ferramenta::Ligacao);
    d.Clica(A);
    EXPECT_EQ(d.m.Ferramenta, Ferramenta::Ligacao); // the first click keeps the tool
    EXPECT_EQ(d.m.CursorAtual(), Cursor::LigacaoSegundoObjeto);
    d.Clica(B);
    EXPECT_EQ(d.m.Ferramenta, Ferramenta::Nenhuma);
    const auto relacoes = d.Todos<TRelacao>();
    ASSERT_EQ(relacoes.size(), 1u);
    TRelacao* R = relacoes[0];
    EXPECT_EQ(R->Nome(), "Relação_1");
    // The new relationship stands halfway between the two corners, with halves cut towards zero.
    // Across, (101 - 400) / 2 gives -149 and so 250; down, (100 - 301) / 2 gives -100 and so 200.
    // The odd distances are what make the rounding show.
    EXPECT_EQ(QPoint(R->Left(), R->Top()), QPoint(101 - (101 - 400) / 2, 100 - (100 - 301) / 2));
    EXPECT_NE(LigacaoEntre(R, A), nullptr);
    EXPECT_NE(LigacaoEntre(R, B), nullptr);
    EXPECT_TRUE(d.erros.isEmpty());

    // The same entity twice: one error and nothing else.
    d.m.DefinirFerramenta(Ferramenta::Ligacao);
    d.Clica(A);
    d.Clica(A);
    EXPECT_EQ(d.erros, QStringList({msg::LigarAEleProprio}));
    EXPECT_EQ(d.Todos<TRelacao>().size(), 1u);

    // Relationship then entity: linked. Two relationships: refused.
    auto* C = Cria<TEntidade>(d.m, "C", 700, 100);
    d.m.DefinirFerramenta(Ferramenta::Ligacao);
    d.Clica(R);
    d.Clica(C);
    EXPECT_NE(LigacaoEntre(R, C), nullptr);
    auto* R2 = Cria<TRelacao>(d.m, "R2", 700, 500);
    // Drops the message of the earlier refusal, so the next comparison sees only the new one.
    d.erros.clear();
    d.m.DefinirFerramenta(Ferramenta::Ligacao);
    d.Clica(R);
    d.Clica(R2);
    EXPECT_EQ(d.erros, QStringList({msg::PeloMenosUmaEntidade}));
    VerificaIntegridade(d.m);
}

TEST(Ferramentas, AtributosPorFerramenta)
{
    Documento d;
    auto* E = Cria<TEntidade>(d.m, "E", 300, 300);
    d.m.DefinirFerramenta(Ferramenta::AtributoComposto);
    d.Clica(E);
    ASSERT_EQ(E->Atributos().Count(), 1);
    auto* A = static_cast<TAtributo*>(E->Atributos().Item(0));
    // A composite attribute comes with two sub-attributes already on its bar.
    EXPECT_EQ(A->QtdSubAtributos(), 2);
    EXPECT_TRUE(A->Composto());
    EXPECT_EQ(d.m.Ferramenta, Ferramenta::Nenhuma);
    // The tool is remembered here even though the active one has gone back to Nenhuma.
    EXPECT_EQ(d.m.UltimaFerramenta, Ferramenta::AtributoComposto);

    // On an attribute: the new one hangs on its bar.
    auto* B = TAtributo::CriaAtributo(E, "b");
    d.m.DefinirFerramenta(Ferramenta::Atributo);
    d.Clica(B);
    EXPECT_EQ(B->QtdSubAtributos(), 1);

    // Each tool number is paired with a test of the property its attribute must have.
    const std::tuple<int, std::function<bool(TAtributo*)>> marcas[] = {
        {42, [](TAtributo* a) { return a->Multivalorado() && a->Cardinalidade() == 3; }},
        {43, [](TAtributo* a) { return a->MinCard() == 0; }},
        {44, [](TAtributo* a) { return a->Identificador(); }},
    };
    for (const auto& [codigo, teste] : marcas) {
        d.m.DefinirFerramenta(codigo);
        d.Clica(E);
        // New attributes go to the end of the list, so the last one is the one this click made.
        EXPECT_TRUE(teste(static_cast<TAtributo*>(E->Atributos().Ultimo()))) << codigo;
    }

    // Objects that cannot hold attributes, and the empty surface.
    auto* T = new TTexto(&d.m);
    d.m.DefinirFerramenta(Ferramenta::Atributo);
    d.Clica(T);
    d.m.DefinirFerramenta(Ferramenta::Atributo);
    d.ClicaSuperficie(QPoint(50, 50));
    // One message for each failed click, in click order: first the text object, then the empty
    // surface.
    EXPECT_EQ(d.erros, QStringList({msg::NaoPossuiAtributo, msg::CliqueObjetoAtributo}));
}

TEST(Ferramentas, MensagensDeRecusa)
{
    Documento d;
    auto* E = Cria<TEntidade>(d.m, "E", 300, 300);
    auto* R = Cria<TRelacao>(d.m, "R", 600, 300);
    // Tool, target and expected message. A null target means a click on the empty surface, far
    // from both E and R.
    const std::vector<std::tuple<int, TBase*, QString>> casos = {
        {Ferramenta::Especializacao, R, msg::DestinoNaoEntidade},
        {Ferramenta::AutoRelacao, R, msg::DestinoNaoEntidade},
        {Ferramenta::Excluir, nullptr, msg::CliqueObjetoExcluido},
        {Ferramenta::Especializacao, nullptr, msg::CliqueEntidadeEspecializada},
        {Ferramenta::AutoRelacao, nullptr, msg::NaoClicouEntidade},
        {Ferramenta::LigaTabela, E, msg::NaoETabela},
        {Ferramenta::Campo, nullptr, msg::CliqueTabelaCampo},
        {Ferramenta::LigaTabela, nullptr, msg::SelecoesIncorretas},
    };
    for (const auto& [codigo, alvo, mensagem] : casos) {
        d.erros.clear();
        d.m.DefinirFerramenta(codigo);
        if (alvo)
            d.Clica(alvo);
        else
            d.ClicaSuperficie(QPoint(1000, 1000));
        EXPECT_EQ(d.erros, QStringList({mensagem})) << codigo;
        // A refusal ends the tool as well, so the user has to choose it again.
        EXPECT_EQ(d.m.Ferramenta, Ferramenta::Nenhuma) << codigo;
    }
    // A second self-relationship, and specialising an entity specialised for good.
    d.erros.clear();
    // The first pass creates the self-relationship and the second is refused, which leaves exactly
    // one message.
    for (int i = 0; i < 2; ++i) {
        d.m.DefinirFerramenta(Ferramenta::AutoRelacao);
        d.Clica(E);
    }
    EXPECT_EQ(d.erros, QStringList({msg::JaAutoRelacionada}));
    d.erros.clear();
    d.m.DefinirFerramenta(Ferramenta::EspecializacaoA);
    d.Clica(E);
    d.m.DefinirFerramenta(Ferramenta::EspecializacaoA);
    d.Clica(E);
    d.m.DefinirFerramenta(Ferramenta::EspecializacaoB);
    d.Clica(E);
    // Three clicks, two messages: the first specialisation succeeds, and the two attempts after it
    // are refused with a different text for each tool.
    EXPECT_EQ(d.erros, QStringList({msg::JaEspecializada, msg::JaEspecializadaObrigatoria}));
}

TEST(Ferramentas, CamposETabelas)
{
    Documento d;
    // The table tools belong to the logical schema, so the type is set before any of them is used.
    d.m.SetTipoDeModelo(TipoDeModelo::Logico);
    d.m.DefinirFerramenta(Ferramenta::Tabela);
    d.ClicaSuperficie(QPoint(100, 100));
    ASSERT_EQ(d.Todos<TTabela>().size(), 1u);
    TTabela* T = d.Todos<TTabela>()[0];
    EXPECT_EQ(T->Nome(), "Tabela_1");
    EXPECT_EQ(QPoint(T->Left(), T->Top()), QPoint(100, 100));
    d.m.DefinirFerramenta(Ferramenta::Campo);
    d.Clica(T);
    ASSERT_EQ(T->Campos().Count(), 1);
    d.m.DefinirFerramenta(Ferramenta::CampoChavePrimaria);
    d.Clica(T->Campo(0)); // a field stands for its table
    ASSERT_EQ(T->Campos().Count(), 2);
    EXPECT_TRUE(T->Campo(1)->IsKey());
    // After a click on a field, the table and not the field is the current object.
    EXPECT_EQ(d.m.ObjetoAtual(), T);
    d.m.DefinirFerramenta(Ferramenta::Separador);
    d.Clica(T);
    EXPECT_TRUE(T->Campo(2)->ApenasSeparador());

    // A link between two tables, between their corners.
    d.m.DefinirFerramenta(Ferramenta::Tabela);
    d.ClicaSuperficie(QPoint(500, 100));
    // Tables are listed in order of creation, so the second one is at index 1.
    TTabela* U = d.Todos<TTabela>()[1];
    d.m.DefinirFerramenta(Ferramenta::LigaTabela);
    d.Clica(T);
    EXPECT_EQ(d.m.Ferramenta, Ferramenta::LigaTabela);
    // Clicks a field if U has one and the table itself otherwise; either way the link must end at
    // U.
    d.Clica(U->Campos().Count() ? static_cast<TBase*>(U->Campo(0)) : U);
    const auto ligacoes = d.Todos<TLigaTabela>();
    ASSERT_EQ(ligacoes.size(), 1u);
    // The name joins both table names, in click order, and a number. The ends keep that order too:
    // index 0 is the table clicked first.
    EXPECT_EQ(ligacoes[0]->Nome(), "Tabela_1_Tabela_2_1");
    EXPECT_EQ(ligacoes[0]->Tabela(0), T);
    EXPECT_EQ(ligacoes[0]->Tabela(1), U);
    EXPECT_EQ(d.m.UltimaLigaTabela, ligacoes[0]);
}

// The cursor of every tool while it is chosen: the field tools share one, the attribute
// tools the plain attribute's; every other tool shows its own number.
TEST(Ferramentas, CursorDeCadaFerramenta)
{
    Documento d;
    const std::pair<int, int> cursores[] = {{0, 0},   {1, 1},   {2, 2},   {3, 3},   {4, 4},   {5, 5},
                                            {6, 6},   {61, 61}, {7, 7},   {8, 8},   {9, 9},   {11, 11},
                                            {12, 12}, {13, 13}, {14, 14}, {15, 15}, {16, 14}, {17, 14},
                                            {18, 18}, {41, 4},  {42, 4},  {43, 4},  {44, 4}};
    for (auto [codigo, cursor] : cursores) {
        // Nothing is clicked between two choices, so each tool directly replaces one that is still
        // active.
        d.m.DefinirFerramenta(codigo);
        EXPECT_EQ(d.m.CursorAtual(), cursor) << codigo;
    }
}

// What tells apart the tools of one family: the frame of a text, the kind of a field,
// how many entities a specialisation brings.
TEST(Ferramentas, VariantesDeCadaFamilia)
{
    Documento d;
    for (auto [codigo, moldura] : {std::pair{Ferramenta::Texto, 1}, std::pair{Ferramenta::TextoSemMoldura, 0}}) {
        d.m.DefinirFerramenta(codigo);
        d.ClicaSuperficie(QPoint(100, 700));
        // An object just created becomes the current one, which is how the test gets hold of the
        // text.
        auto* t = dynamic_cast<TTexto*>(d.m.ObjetoAtual());
        ASSERT_NE(t, nullptr) << codigo;
        EXPECT_EQ(t->TipoMoldura(), moldura) << codigo;
    }

    // The second number is how many new entities the tool brings along.
    const std::tuple<int, int> especializacoes[] = {
        {Ferramenta::Especializacao, 0}, {Ferramenta::EspecializacaoA, 2}, {Ferramenta::EspecializacaoB, 1}};
    int x = 100;
    for (auto [codigo, novas] : especializacoes) {
        // Each tool gets an entity of its own, because one that is already specialised can refuse
        // another specialisation.
        auto* E = Cria<TEntidade>(d.m, "E" + QString::number(codigo), x, 100);
        x += 400;
        // Counted after E is created, so the difference is only what the specialisation adds.
        const size_t antes = d.Todos<TEntidade>().size();
        d.m.DefinirFerramenta(codigo);
        d.Clica(E);
        ASSERT_EQ(E->Especializacoes().Count(), 1) << codigo;
        auto* S = static_cast<TEspecializacao*>(E->Especializacoes().Item(0));
        EXPECT_EQ(S->Especializadas().size(), static_cast<size_t>(novas)) << codigo;
        EXPECT_EQ(d.Todos<TEntidade>().size(), antes + novas) << codigo;
    }

    // The field tools need a logical schema, hence a second document with its own messages.
    Documento l;
    l.m.SetTipoDeModelo(TipoDeModelo::Logico);
    auto* T = Cria<TTabela>(l.m, "T", 100, 100);
    // Columns: tool, primary key, foreign key, separator. Each row sets at most one of them, so a
    // field with a mark too many fails as well.
    const std::tuple<int, bool, bool, bool> campos[] = {{Ferramenta::Campo, false, false, false},
                                                        {Ferramenta::CampoChaveEstrangeira, false, true, false},
                                                        {Ferramenta::CampoChavePrimaria, true, false, false},
                                                        {Ferramenta::Separador, false, false, true}};
    for (auto [codigo, chave, estrangeira, separador] : campos) {
        l.m.DefinirFerramenta(codigo);
        l.Clica(T);
        const TCampo* f = T->Campo(T->Campos().Count() - 1);
        EXPECT_EQ(f->IsKey(), chave) << codigo;
        EXPECT_EQ(f->IsFKey(), estrangeira) << codigo;
        EXPECT_EQ(f->ApenasSeparador(), separador) << codigo;
    }
    // None of the tools above may have given a message, in either document.
    EXPECT_TRUE(d.erros.isEmpty());
    EXPECT_TRUE(l.erros.isEmpty());
}

TEST(Ferramentas, CtrlRepeteAFerramentaEFaixaSeleciona)
{
    Documento d;
    // Three clicks with one choice of tool: the two with Ctrl keep it, and the third, without
    // Ctrl, still creates its entity but lets the tool go.
    d.m.DefinirFerramenta(Ferramenta::Entidade);
    d.ClicaSuperficie(QPoint(100, 100), Qt::ControlModifier);
    EXPECT_EQ(d.m.Ferramenta, Ferramenta::Entidade);
    d.ClicaSuperficie(QPoint(300, 100), Qt::ControlModifier);
    d.ClicaSuperficie(QPoint(500, 100));
    EXPECT_EQ(d.Todos<TEntidade>().size(), 3u);
    d.ClicaSuperficie(QPoint(700, 100)); // no tool now: only a rubber band
    EXPECT_EQ(d.Todos<TEntidade>().size(), 3u);

    // The band in both directions selects the same objects; touching is enough.
    auto faixa = [&](QPoint de, QPoint ate) {
        // Both kinds of selection are emptied first, so that one band's result cannot leak into
        // the next.
        d.m.SelecionaObjeto(nullptr);
        d.m.LimpaSelecaoMultipla();
        d.m.SuperficieMouseDown(de, Qt::NoModifier);
        EXPECT_TRUE(d.m.Quadro()->isVisible());
        d.m.SuperficieMouseMove(ate);
        EXPECT_EQ(d.m.Quadro()->BoundsRect(), d.m.AreaDaFaixa());
        d.m.SuperficieMouseUp(Qt::NoModifier);
        EXPECT_FALSE(d.m.Quadro()->isVisible());
        // Hidden, it covers nothing: the scene's index does not keep it over the schema.
        EXPECT_TRUE(d.m.Quadro()->BoundsRect().isEmpty());
        // The selection is held in two places, the current object and the multiple selection with
        // the others; they are joined here with the current one first.
        std::vector<TBase*> r;
        if (d.m.ObjetoAtual())
            r.push_back(d.m.ObjetoAtual());
        for (TComponente* c : d.m.SelecaoMultipla())
            r.push_back(static_cast<TBase*>(c));
        return r;
    };
    // The band's right edge is at x 300, where the second entity was placed, and it stops well
    // short of the third at 500.
    const auto ida = faixa(QPoint(50, 50), QPoint(300, 120)); // touches the first two
    const auto volta = faixa(QPoint(300, 120), QPoint(50, 50));
    EXPECT_EQ(ida.size(), 2u);
    // The vectors are compared element by element, so the order and the current object must agree
    // too, not just the set.
    EXPECT_EQ(ida, volta);
}

TEST(Ferramentas, TeclasMovemEPercorrem)
{
    Documento d;
    auto* A = Cria<TEntidade>(d.m, "A", 100, 100);
    auto* B = Cria<TEntidade>(d.m, "B", 400, 100);
    auto* C = Cria<TEntidade>(d.m, "C", 700, 100);
    d.m.SelecionaObjeto(A);
    int tecla = Qt::Key_Left;
    d.m.TeclaNoModelo(tecla, Qt::NoModifier);
    // The key is passed by reference and set to 0 once the model has used it. That is why tecla is
    // assigned again before each press.
    EXPECT_EQ(tecla, 0);
    // An arrow moves by 2 pixels: the left side goes from 100 to 98 and the size stays.
    EXPECT_EQ(A->BoundsRect(), QRect(98, 100, 102, 66));
    tecla = Qt::Key_Left;
    d.m.TeclaNoModelo(tecla, Qt::ShiftModifier);
    // With Shift the arrow resizes instead: left goes from 98 to 96 and width from 102 to 104, so
    // left plus width is 200 both times.
    EXPECT_EQ(A->BoundsRect(), QRect(96, 100, 104, 66)); // the right edge stays

    // A stays the current object and B joins it; the arrow then moves both by the same 2 pixels.
    d.m.AlternaSelecao(B);
    tecla = Qt::Key_Down;
    d.m.TeclaNoModelo(tecla, Qt::NoModifier);
    EXPECT_EQ(A->Top(), 102);
    EXPECT_EQ(B->Top(), 102);

    // Tab only without a multiple selection; wraps both ways.
    tecla = Qt::Key_Tab;
    d.m.TeclaNoModelo(tecla, Qt::NoModifier);
    EXPECT_EQ(d.m.ObjetoAtual(), A);
    d.m.LimpaSelecaoMultipla();
    d.m.SelecionaObjeto(C);
    tecla = Qt::Key_Tab;
    d.m.TeclaNoModelo(tecla, Qt::NoModifier);
    // C is the last of the three, so Tab goes round to A, and Backtab from A goes back to C.
    EXPECT_EQ(d.m.ObjetoAtual(), A);
    tecla = Qt::Key_Backtab;
    d.m.TeclaNoModelo(tecla, Qt::ShiftModifier);
    EXPECT_EQ(d.m.ObjetoAtual(), C);

    // Kept inside the document.
    C->SetBounds(1, 100, 102, 66);
    d.m.SelecionaObjeto(C);
    tecla = Qt::Key_Left;
    d.m.TeclaNoModelo(tecla, Qt::NoModifier);
    EXPECT_EQ(C->Left(), 0);

    // Deletes the current object, C, which must not be used from here on; that leaves two of the
    // three entities.
    tecla = Qt::Key_Delete;
    d.m.TeclaNoModelo(tecla, Qt::NoModifier);
    EXPECT_EQ(d.Todos<TEntidade>().size(), 2u);
    tecla = Qt::Key_A;
    d.m.SelecionaObjeto(A);
    d.m.TeclaNoModelo(tecla, Qt::NoModifier);
    // A key the model has no use for keeps its value, so the caller can tell that it was not
    // consumed.
    EXPECT_EQ(tecla, Qt::Key_A); // passed on
}
