// Commands on the current object: promotions, organising and selecting attributes,
// specialisation conversions, the object dictionary and the general options window.

#include <QAbstractEventDispatcher>
#include <QComboBox>
#include <QFrame>
#include <QLibraryInfo>
#include <QTranslator>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QtTest/QTest>

#include "janela.h"
#include "objects/atributo.h"
#include "objects/entidade.h"
#include "objects/generalizacao.h"
#include "objects/relacao.h"
#include "objects/tabela.h"
#include "janela/tabimg.h"

namespace {

// The object keeps the width and height its constructor gave it; only its position is set. The
// tests hold plain pointers and delete none of them, so a pointer is good only while the object
// stays in the schema.
template <class T>
T* Novo(TModelo* m, const QString& nome, int x, int y)
{
    auto* o = new T(m);
    o->SetNome(nome);
    o->SetBounds(x, y, o->Width(), o->Height());
    return o;
}

// Collects in the order of Objetos(), which some tests compare. The dynamic_cast also takes
// classes derived from T. The result is a snapshot of pointers: after a command that replaces or
// removes objects, call it again.
template <class T>
std::vector<T*> DoTipo(TModelo* m)
{
    std::vector<T*> r;
    for (TBase* o : m->Objetos())
        if (auto* t = dynamic_cast<T*>(o))
            r.push_back(t);
    return r;
}

// Selects an object as a click does: the window hears of it once the queue drains.
void Seleciona(Janela& j, TBase* o)
{
    j.Modelo()->SelecionaObjeto(o);
    QCoreApplication::processEvents();
}

// The main loop is about to wait: the idle-time rules run.
void Ocioso()
{
    // Emitting the dispatcher's signal by hand runs the slots directly connected to it before this
    // returns, so a test needs no event loop that really goes to sleep.
    emit QAbstractEventDispatcher::instance()->aboutToBlock();
}

// Reads the colour from the palette, so the tests can compare it without rendering the label.
QColor CorDoTexto(const QLabel* l)
{
    return l->palette().color(QPalette::WindowText);
}

// How a recorded error box begins: the title, then the bar that separates it from the message. A
// test appends the message and compares the whole string.
const QString Erro = QStringLiteral("Erro na Operação|");

} // namespace

// GoogleTest finds this by argument-dependent lookup when it prints a TFonte in a failed
// comparison. Inside the unnamed namespace that lookup would miss it, which is why it stands
// between the two blocks.
inline void PrintTo(const TFonte& f, std::ostream* os)
{
    *os << f.Nome.toStdString() << ' ' << f.Tamanho << "pt " << TextoDoEstilo(f.Estilo).toStdString() << " cor "
        << f.Cor;
}

namespace {

} // namespace

// With the start's schema closed, the commands must return quietly: no box, no dictionary dialog,
// and the options window still hidden.
TEST(Comandos, NadaSemEsquemaAberto)
{
    // Declared before the window, so it is destroyed after it: locals go in reverse order. The
    // other tests that open a Janela keep the same order.
    PastaTemporaria pasta;
    Janela j;
    bool dicionario = false;
    // The assignment is also the return value: a call would leave its mark in the flag and count
    // as an accepted dialog.
    j.janela.ExecutaDicionario = [&](TvxFmDic&) { return dicionario = true; };
    j.Acao("arq_fechar")->trigger();
    ASSERT_TRUE(j.janela.SemModelo());
    // The members are called directly, because trigger() on a disabled QAction does nothing and
    // would never reach the commands' own handling of a missing schema.
    for (auto comando :
         {&TvxFmPrincipal::promo_eaExecute, &TvxFmPrincipal::promo_entidadeExecute, &TvxFmPrincipal::ac_orgAttExecute,
          &TvxFmPrincipal::selAttExecute, &TvxFmPrincipal::covToRestExecute, &TvxFmPrincipal::convToOpcExecute,
          &TvxFmPrincipal::editarDicExecute, &TvxFmPrincipal::Exibir_fonteExecute})
        (j.janela.*comando)();
    EXPECT_TRUE(j.caixas.isEmpty());
    EXPECT_FALSE(dicionario);
    EXPECT_TRUE(j.janela.CfgFonte()->isHidden());
}

// The relation leaves the schema's list and an associative entity takes its place. The inner
// relation keeps the name "compra" but is reached through Relacao(), so the search for TRelacao
// comes back empty.
TEST(Comandos, PromoveRelacaoAEntidadeAssociativa)
{
    PastaTemporaria pasta;
    Janela j;
    TModelo* m = j.Modelo();
    auto* a = Novo<TEntidade>(m, "A", 40, 100);
    auto* b = Novo<TEntidade>(m, "B", 400, 100);
    auto* r = Novo<TRelacao>(m, "compra", 220, 100);
    r->Liga(a);
    r->Liga(b);
    // Cleared once the set-up is done; otherwise a mark left by building the schema could satisfy
    // the Modificado() check below.
    m->MarcaAlterado(false);
    Seleciona(j, r);
    ASSERT_TRUE(j.Acao("promo_ea")->isEnabled());
    j.Acao("promo_ea")->trigger();
    // The window learns of changes through the queue, so its panel, entity count and action states
    // are read only after it drains.
    QCoreApplication::processEvents();
    EXPECT_TRUE(j.caixas.isEmpty());
    EXPECT_TRUE(DoTipo<TRelacao>(m).empty());
    const auto ea = DoTipo<TEntidadeAssoss>(m);
    ASSERT_EQ(ea.size(), 1u);
    EXPECT_EQ(ea[0]->Relacao()->Nome(), "compra");
    EXPECT_TRUE(m->Modificado());
    EXPECT_EQ(j.janela.Painel(0), "[Mod]");
    // The window counted the new entity: the creation rules see three.
    EXPECT_EQ(m->QtdEntidades, 3);
    EXPECT_FALSE(j.Acao("promo_ea")->isEnabled());
}

// The attribute becomes an entity of the same name, joined to its old owner by a new relation: one
// entity and one attribute turn into two entities, one relation and no attribute.
TEST(Comandos, PromoveAtributoAEntidade)
{
    PastaTemporaria pasta;
    Janela j;
    TModelo* m = j.Modelo();
    auto* e = Novo<TEntidade>(m, "Cliente", 100, 100);
    TAtributo* endereco = TAtributo::CriaAtributo(e, QStringLiteral("endereco"));
    Seleciona(j, endereco);
    ASSERT_TRUE(j.Acao("promo_entidade")->isEnabled());
    j.Acao("promo_entidade")->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(j.caixas.isEmpty());
    EXPECT_TRUE(DoTipo<TAtributo>(m).empty());
    QStringList entidades;
    for (TEntidade* x : DoTipo<TEntidade>(m))
        entidades << x->Nome();
    // The comparison depends on order: the owner, created first, comes before the promoted entity.
    EXPECT_EQ(entidades, QStringList({"Cliente", "endereco"}));
    EXPECT_EQ(DoTipo<TRelacao>(m).size(), 1u);
    EXPECT_EQ(m->QtdEntidades, 2);
    EXPECT_TRUE(m->Modificado());
}

// Refusals that come from the command itself. In each case the action is enabled, yet running it
// must give exactly one error box and leave both the schema and its modified mark as they were.
TEST(Comandos, RecusasSaoErrosEDeixamOEsquema)
{
    // One refusal: the label for the failure trace, the action to trigger, the message without its
    // title, and the schema builder.
    struct Caso {
        const char* nome;
        const char* acao;
        QString mensagem;
        std::function<TBase*(TModelo*)> monta; // builds the schema, returns what is selected
    };
    const Caso casos[] = {
        {"atributo sem dono", "promo_entidade", "Não foi possível promover o atributo à entidade!",
         [](TModelo* m) -> TBase* { return Novo<TAtributo>(m, "solto", 100, 100); }},
        {"nada a juntar", "covToRest", "Operação não realizável!",
         [](TModelo* m) -> TBase* {
             // A single specialisation with one child: the entity has no second specialisation to
             // join to it.
             auto* e = Novo<TEntidade>(m, "E", 300, 100);
             TEspecializacao* s = TEspecializacao::CriaEspecializacao(e);
             s->LigaEntidade(Novo<TEntidade>(m, "a", 300, 400));
             return s;
         }},
        {"restrita com uma só especializada", "convToOpc", "Operação não realizável!",
         [](TModelo* m) -> TBase* {
             auto* e = Novo<TEntidade>(m, "E", 300, 100);
             TEspecializacao* s = TEspecializacao::CriaEspecializacao(e);
             s->LigaEntidade(Novo<TEntidade>(m, "a", 300, 400));
             // A new specialisation does not offer convToOpc, as ConverteEspecializacoes checks,
             // so the type is set by hand to get past the enabled state. With one child there is
             // nothing to split off.
             s->SetTipo(0);
             return s;
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new window for each case, so the list of boxes starts empty and can be compared whole.
        PastaTemporaria pasta;
        Janela j;
        TModelo* m = j.Modelo();
        TBase* alvo = c.monta(m);
        Seleciona(j, alvo);
        // Cleared after building and selecting, and the dump taken after that, so a difference
        // found later comes from the command alone.
        m->MarcaAlterado(false);
        const QStringList antes = DumpCanonico(m);
        ASSERT_TRUE(j.Acao(c.acao)->isEnabled());
        j.Acao(c.acao)->trigger();
        EXPECT_EQ(j.caixas, QStringList({Erro + c.mensagem}));
        EXPECT_EQ(DumpCanonico(m), antes);
        EXPECT_FALSE(m->Modificado());
    }
}

// There and back. E starts with s1 holding a and s2 holding b; restricting joins them into s1 with
// a and b; making it optional again leaves a in s1 and puts b in a new specialisation of E.
TEST(Comandos, ConverteEspecializacoes)
{
    PastaTemporaria pasta;
    Janela j;
    TModelo* m = j.Modelo();
    auto* e = Novo<TEntidade>(m, "E", 300, 100);
    auto* a = Novo<TEntidade>(m, "a", 100, 400);
    auto* b = Novo<TEntidade>(m, "b", 500, 400);
    TEspecializacao* s1 = TEspecializacao::CriaEspecializacao(e);
    TEspecializacao* s2 = TEspecializacao::CriaEspecializacao(e);
    s1->LigaEntidade(a);
    s2->LigaEntidade(b);
    Seleciona(j, s1);
    EXPECT_FALSE(j.Acao("convToOpc")->isEnabled());
    j.Acao("covToRest")->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(j.caixas.isEmpty());
    // Compares pointers, not just the count: the selected specialisation survives and s2 is gone,
    // so s2 must not be used from here on.
    ASSERT_EQ(DoTipo<TEspecializacao>(m), std::vector<TEspecializacao*>({s1}));
    EXPECT_TRUE(s1->Restrito());
    // Order matters: the child s1 already had comes first, then the one taken over from s2.
    EXPECT_EQ(s1->Especializadas(), std::vector<TEntidade*>({a, b}));
    // Now restricted: only the way back is offered.
    EXPECT_FALSE(j.Acao("covToRest")->isEnabled());
    ASSERT_TRUE(j.Acao("convToOpc")->isEnabled());

    j.Acao("convToOpc")->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(j.caixas.isEmpty());
    const auto esps = DoTipo<TEspecializacao>(m);
    ASSERT_EQ(esps.size(), 2u);
    EXPECT_FALSE(s1->Restrito());
    EXPECT_EQ(s1->Especializadas(), std::vector<TEntidade*>({a}));
    // The position of the new specialisation in the list is not assumed: it is whichever of the
    // two is not s1.
    TEspecializacao* nova = esps[0] == s1 ? esps[1] : esps[0];
    EXPECT_FALSE(nova->Restrito());
    EXPECT_EQ(nova->EntidadeBase(), e);
    EXPECT_EQ(nova->Especializadas(), std::vector<TEntidade*>({b}));
    EXPECT_TRUE(j.Acao("covToRest")->isEnabled());
}

TEST(Comandos, OrganizaESelecionaAtributos)
{
    PastaTemporaria pasta;
    Janela j;
    TModelo* m = j.Modelo();
    auto* e = Novo<TEntidade>(m, "Cliente", 300, 200);
    TAtributo* codigo = TAtributo::CriaAtributo(e, QStringLiteral("codigo"));
    TAtributo* nome = TAtributo::CriaAtributo(e, QStringLiteral("nome"));
    // Dragged far to the right of its entity: organising brings it back beside it.
    nome->SetBounds(900, 225, nome->Width(), nome->Height());
    Seleciona(j, e);
    ASSERT_TRUE(j.Acao("ac_orgAtt")->isEnabled());
    j.Acao("ac_orgAtt")->trigger();
    // The expected place is worked out from the entity's own width, 35 beyond its right edge, so a
    // different default size would not break the check.
    EXPECT_EQ(nome->Left(), e->Left() + e->Width() + 35);

    ASSERT_TRUE(j.Acao("selAtt")->isEnabled());
    j.Acao("selAtt")->trigger();
    QCoreApplication::processEvents();
    // Three: the entity, which stays selected, and its two attributes.
    EXPECT_EQ(m->QtdSelecionados(), 3);
    EXPECT_TRUE(m->SelecaoMultipla().Contem(codigo));
    EXPECT_TRUE(m->SelecaoMultipla().Contem(nome));
}

// Line breaks are stored as CR alone but shown as LF. The text set here mixes CR LF and CR;
// accepting the dialog rewrites both as CR, and the line added in the memo is stored the same way.
TEST(Comandos, DicionarioGuardaLinhasComCR)
{
    PastaTemporaria pasta;
    Janela j;
    TModelo* m = j.Modelo();
    auto* e = Novo<TEntidade>(m, "Cliente", 100, 100);
    e->SetDicionario(QStringLiteral("Pessoa que compra.\r\nTem cadastro.\rDesde 2001."));
    m->MarcaAlterado(false);
    Seleciona(j, e);
    ASSERT_TRUE(j.Habilitada("editarDic"));
    // In a conceptual schema only editarDic is offered; DicionarioNoEsquemaLogicoESeparador checks
    // the opposite for a logical one.
    EXPECT_FALSE(j.Habilitada("editarDicL"));

    QString cabecalho, memo, titulo;
    QSize tamanho;
    // Takes the place of running the dialog: returning true accepts it and false cancels. What the
    // dialog shows is copied out here, to be checked after the command has ended.
    j.janela.ExecutaDicionario = [&](TvxFmDic& d) {
        cabecalho = d.nomeObj()->text();
        memo = d.Dicionario()->toPlainText();
        titulo = d.windowTitle();
        tamanho = d.size();
        // A line typed under the others, as Enter in the memo gives it.
        d.Dicionario()->appendPlainText(QStringLiteral("Ativo."));
        return true;
    };
    j.Acao("editarDic")->trigger();
    EXPECT_EQ(titulo, "Dicionário de dados");
    EXPECT_EQ(tamanho, QSize(494, 185));
    EXPECT_EQ(cabecalho, "Entidade: Cliente");
    EXPECT_EQ(memo, "Pessoa que compra.\nTem cadastro.\nDesde 2001.");
    EXPECT_EQ(e->Dicionario(), "Pessoa que compra.\rTem cadastro.\rDesde 2001.\rAtivo.");
    EXPECT_TRUE(m->Modificado());

    // Edited again and cancelled: nothing changes.
    m->MarcaAlterado(false);
    j.janela.ExecutaDicionario = [&](TvxFmDic& d) {
        memo = d.Dicionario()->toPlainText();
        // The memo is changed before cancelling, so the checks prove that the edit is thrown away
        // and not merely that there was none.
        d.Dicionario()->setPlainText(QStringLiteral("outro"));
        return false;
    };
    j.Acao("editarDic")->trigger();
    EXPECT_EQ(memo, "Pessoa que compra.\nTem cadastro.\nDesde 2001.\nAtivo.");
    EXPECT_EQ(e->Dicionario(), "Pessoa que compra.\rTem cadastro.\rDesde 2001.\rAtivo.");
    EXPECT_FALSE(m->Modificado());
}

TEST(Comandos, DicionarioNoEsquemaLogicoESeparador)
{
    PastaTemporaria pasta;
    Janela j;
    j.Acao("NovoLogico")->trigger();
    TModelo* m = j.Modelo();
    ASSERT_EQ(m->TipoDeModelo(), TipoDeModelo::Logico);
    auto* t = Novo<TTabela>(m, "Pedido", 100, 100);
    auto* sep = new TCampo(m);
    t->AdicionaCampo(sep);
    // Made a separator only after it belongs to the table.
    sep->SetApenasSeparador(true);
    QStringList cabecalhos;
    j.janela.ExecutaDicionario = [&](TvxFmDic& d) {
        cabecalhos << d.nomeObj()->text();
        d.Dicionario()->setPlainText(QStringLiteral("um\ndois"));
        return true;
    };
    Seleciona(j, t);
    EXPECT_FALSE(j.Habilitada("editarDic"));
    ASSERT_TRUE(j.Habilitada("editarDicL"));
    j.Acao("editarDicL")->trigger();
    EXPECT_EQ(t->Dicionario(), "um\rdois");
    // A separator has no dictionary: the command passes it by.
    Seleciona(j, sep);
    // Called directly, so the command's own handling of a separator is tested whatever state its
    // action is in.
    j.janela.editarDicExecute();
    // One header only: the callback ran for the table and not again for the separator.
    EXPECT_EQ(cabecalhos, QStringList({"Tabela: Pedido"}));
    EXPECT_TRUE(sep->Dicionario().isEmpty());
}

// Each CR LF or lone CR becomes one LF in the memo, and empty lines survive: "a\r\rb" shows as
// "a\n\nb".
TEST(Comandos, QuebrasDoDicionario)
{
    struct Caso {
        QString guardado, memo;
    };
    const Caso casos[] = {
        {"", ""}, {"uma linha", "uma linha"}, {"a\rb", "a\nb"}, {"a\r\nb\r\n", "a\nb\n"}, {"a\r\rb", "a\n\nb"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.guardado.toStdString());
        EXPECT_EQ(DicionarioParaMemo(c.guardado), c.memo);
        // The way back restores the stored text except that CR LF comes out as CR: "a\r\nb\r\n"
        // returns as "a\rb\r". The copy is needed because replace() changes the string in place.
        EXPECT_EQ(DicionarioDoMemo(c.memo), QString(c.guardado).replace("\r\n", "\r"));
    }
    // A memo that hands back CR LF stores CR alone.
    EXPECT_EQ(DicionarioDoMemo("x\r\ny"), "x\ry");
}

TEST(OpcoesGerais, JanelaEControles)
{
    PastaTemporaria pasta;
    Janela j;
    TvxFmtCfgFonte* w = j.janela.CfgFonte();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isHidden());
    EXPECT_EQ(w->windowTitle(), "Opções gerais");
    EXPECT_EQ(w->size(), QSize(338, 173));
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(w->isModal());
    EXPECT_EQ(w->Abas()->Captions, QStringList({"Fonte"}));
    EXPECT_EQ(w->Fonte()->text(), "Alterar Fonte");
    EXPECT_EQ(w->Fechar()->text(), "Fechar");
    EXPECT_EQ(w->CorDaFonte()->text(), "Cor da fonte:");
    EXPECT_TRUE(w->Font_style()->font().bold());
    // -1 is the number the window holds while it shows no object.
    EXPECT_EQ(w->OID(), -1);

    auto* e = Novo<TEntidade>(j.Modelo(), "Cliente", 100, 100);
    Seleciona(j, e);
    ASSERT_TRUE(j.Habilitada("Exibir_fonte"));
    j.Acao("Exibir_fonte")->trigger();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->OpcoesGerais()->currentIndex(), 0);
    EXPECT_EQ(w->Abas()->Selecionado(), 0);
    // The strip sits at the right end of the header.
    const int borda = (w->frameGeometry().width() - w->width()) / 2;
    // borda is one side of the window's frame, and 0 if there is none. With a frame 8 pixels wider
    // than the window it is 4, and the strip ends 4 + 2 = 6 pixels before the header's right edge.
    EXPECT_EQ(w->Abas()->x(), w->Cabecalho()->width() - w->Abas()->width() - borda - 2);
    EXPECT_EQ(w->NomeObj()->text(), "Objeto: Entidade");
    EXPECT_EQ(w->Font_name()->text(), "Fonte: Tahoma");
    EXPECT_EQ(w->Font_width()->text(), "Tamanho: 8");
    // An entity whose font was never set: its defaults are what the three labels show, already
    // filled in when the command returns.
    EXPECT_EQ(w->Font_style()->text(), "Estilo: [fsBold]");
    EXPECT_EQ(w->OID(), e->OID());
    w->Fechar()->click();
    EXPECT_FALSE(w->isVisible());
}

// An open options window follows the selection when the idle rules run, hence Ocioso() after each
// Seleciona() that changes the object.
TEST(OpcoesGerais, SegueASelecaoEnquantoAberta)
{
    PastaTemporaria pasta;
    Janela j;
    TModelo* m = j.Modelo();
    TvxFmtCfgFonte* w = j.janela.CfgFonte();
    auto* e = Novo<TEntidade>(m, "Cliente", 100, 100);
    auto* r = Novo<TRelacao>(m, "compra", 400, 100);
    TFonte f;
    f.Nome = QStringLiteral("Courier New");
    f.Tamanho = 11;
    f.Estilo = fsBold | fsItalic;
    f.Cor = cores::clRed;
    r->SetFont(f);
    Seleciona(j, e);
    j.Acao("Exibir_fonte")->trigger();
    Ocioso();
    EXPECT_TRUE(w->Fonte()->isEnabled());
    EXPECT_EQ(CorDoTexto(w->Font_name()), QColor(Qt::black));

    Seleciona(j, r);
    Ocioso();
    EXPECT_EQ(w->OID(), r->OID());
    EXPECT_EQ(w->Font_name()->text(), "Fonte: Courier New");
    EXPECT_EQ(w->Font_width()->text(), "Tamanho: 11");
    EXPECT_EQ(w->Font_style()->text(), "Estilo: [fsBold,fsItalic]");
    for (QLabel* l : {w->Font_name(), w->Font_width(), w->Font_style()})
        EXPECT_EQ(CorDoTexto(l), QColor(255, 0, 0));
    // Only the three labels that describe the font take its colour; this caption stays black and
    // the panel beside it shows the colour.
    EXPECT_EQ(CorDoTexto(w->CorDaFonte()), QColor(Qt::black));
    EXPECT_EQ(w->Pan()->palette().color(QPalette::Window), QColor(255, 0, 0));

    // Nothing selected: empty labels in the face colour, the swatch in the box's colour.
    Seleciona(j, nullptr);
    Ocioso();
    EXPECT_FALSE(w->Fonte()->isEnabled());
    EXPECT_EQ(w->OID(), -1);
    EXPECT_EQ(w->Font_name()->text(), "Fonte: ");
    EXPECT_EQ(w->Font_width()->text(), "Tamanho: ");
    EXPECT_EQ(w->Font_style()->text(), "Estilo: ");
    for (QLabel* l : {w->Font_name(), w->Font_width(), w->Font_style(), w->CorDaFonte()})
        EXPECT_EQ(CorDoTexto(l), QColor(240, 240, 240));
    // Compared with the box's actual colour, not a constant, so the check does not depend on the
    // theme.
    EXPECT_EQ(w->Pan()->palette().color(QPalette::Window), w->Caixa()->widget()->palette().color(QPalette::Window));
}

TEST(OpcoesGerais, AlterarFonteAplicaNaSelecao)
{
    PastaTemporaria pasta;
    Janela j;
    TModelo* m = j.Modelo();
    TvxFmtCfgFonte* w = j.janela.CfgFonte();
    auto* ea = Novo<TEntidadeAssoss>(m, "Venda", 100, 100);
    auto* e = Novo<TEntidade>(m, "Cliente", 400, 100);
    auto* r = Novo<TRelacao>(m, "compra", 400, 300);
    auto* fora = Novo<TEntidade>(m, "Fora", 700, 300);
    // A copy taken before anything changes. It also serves for the unselected entity, which has
    // the same default font.
    const TFonte original = ea->Font();
    Seleciona(j, ea);
    m->AlternaSelecao(e);
    m->AlternaSelecao(r);
    QCoreApplication::processEvents();
    // Adding the others to the selection leaves the first as the current object, the one whose
    // font the dialog must start from.
    ASSERT_EQ(m->ObjetoAtual(), ea);
    ASSERT_EQ(m->QtdSelecionados(), 3);
    j.Acao("Exibir_fonte")->trigger();
    Ocioso();

    TFonte escolhida;
    escolhida.Nome = QStringLiteral("Arial");
    escolhida.Tamanho = 12;
    escolhida.Estilo = fsUnderline;
    escolhida.Cor = cores::clBlue;
    TFonte mostrada;
    // Takes the place of the font dialog: f comes in as the current font and goes out as the
    // chosen one, and the second argument is what the Apply button calls. Returning true accepts
    // the choice.
    w->EscolheFonte = [&](TFonte& f, const std::function<void(const TFonte&)>&) {
        mostrada = f;
        f = escolhida;
        return true;
    };
    ASSERT_TRUE(w->Fonte()->isEnabled());
    // Three objects are selected but four fonts change: the associative entity's inner relation
    // gets the new font too.
    w->Fonte()->trigger();
    EXPECT_EQ(mostrada, original);
    for (TBase* o : std::initializer_list<TBase*>{ea, ea->Relacao(), e, r})
        EXPECT_EQ(o->Font(), escolhida) << o->Nome().toStdString();
    EXPECT_EQ(fora->Font(), original);
    EXPECT_EQ(w->Font_name()->text(), "Fonte: Arial");
    EXPECT_EQ(w->Font_width()->text(), "Tamanho: 12");
    EXPECT_EQ(w->Font_style()->text(), "Estilo: [fsUnderline]");
    EXPECT_EQ(CorDoTexto(w->Font_name()), QColor(0, 0, 255));
    EXPECT_EQ(w->Pan()->palette().color(QPalette::Window), QColor(0, 0, 255));
    EXPECT_TRUE(m->Modificado());

    // The dialog's Apply button applies at once, even when the dialog is then cancelled.
    TFonte aplicada = escolhida;
    aplicada.Tamanho = 20;
    w->EscolheFonte = [&](TFonte&, const std::function<void(const TFonte&)>& aplica) {
        aplica(aplicada);
        // Cancelled, yet the font given to the callback must stay: size 20 on all four objects.
        return false;
    };
    w->Fonte()->trigger();
    for (TBase* o : std::initializer_list<TBase*>{ea, ea->Relacao(), e, r})
        EXPECT_EQ(o->Font(), aplicada) << o->Nome().toStdString();
    EXPECT_EQ(w->Font_width()->text(), "Tamanho: 20");

    // Cancelled without applying: nothing changes.
    w->EscolheFonte = [](TFonte& f, const std::function<void(const TFonte&)>&) {
        // f is altered and then the dialog cancelled; the entity must keep size 20 and not take
        // 30.
        f.Tamanho = 30;
        return false;
    };
    w->Fonte()->trigger();
    EXPECT_EQ(e->Font(), aplicada);
}

// A font turned into a QFont and back must be equal to the original in name, size, style and
// colour.
TEST(OpcoesGerais, FonteDoDialogoIdaEVolta)
{
    auto fonte = [](const char* nome, int tamanho, uint8_t estilo, TColor cor) {
        TFonte f;
        f.Nome = QString::fromLatin1(nome);
        f.Tamanho = tamanho;
        f.Estilo = estilo;
        f.Cor = cor;
        return f;
    };
    const TFonte casos[] = {
        TFonte(),
        fonte("DejaVu Serif", 14, fsBold | fsItalic | fsUnderline | fsStrikeOut, cores::clRed),
        fonte("Arial", 10, fsItalic, cores::clNavy),
        fonte("Liberation Mono", 72, fsStrikeOut, 0x123456),
    };
    for (const TFonte& f : casos) {
        SCOPED_TRACE(f.Nome.toStdString());
        const QFont q = FonteParaDialogo(f);
        EXPECT_EQ(q.pointSize(), f.Tamanho);
        // A QFont has no colour, so the colour travels beside it. The last argument is the stored
        // font the dialog started from.
        EXPECT_EQ(FonteDoDialogo(q, f.Cor, f), f);
    }
    // Another face chosen in the dialog replaces the stored one.
    QFont outra(QStringLiteral("DejaVu Serif"));
    // A font sized in pixels has no point size of its own (pointSize() gives -1), so the points
    // must be worked out: at 96 dots per inch, 16 × 72 / 96 = 12.
    outra.setPixelSize(16);
    const TFonte r = FonteDoDialogo(outra, cores::clBlack, TFonte());
    EXPECT_EQ(r.Nome, "DejaVu Serif");
    EXPECT_EQ(r.Tamanho, 12);
}

// The names come in a fixed order, bold, italic, underline, strikeout, however the flags were
// combined; no flags give empty brackets.
TEST(OpcoesGerais, TextoDoEstilo)
{
    struct Caso {
        uint8_t estilo;
        const char* texto;
    };
    const Caso casos[] = {
        {0, "[]"},
        {fsBold, "[fsBold]"},
        {fsItalic | fsBold, "[fsBold,fsItalic]"},
        {fsStrikeOut | fsUnderline, "[fsUnderline,fsStrikeOut]"},
        {fsBold | fsItalic | fsUnderline | fsStrikeOut, "[fsBold,fsItalic,fsUnderline,fsStrikeOut]"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TextoDoEstilo(c.estilo), QString::fromLatin1(c.texto));
}

TEST(OpcoesGerais, AtalhosNoDesenho)
{
    PastaTemporaria pasta;
    Janela j;
    j.janela.show();
    // The shortcuts are sent as real key presses, so the window must be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&j.janela));
    auto* e = Novo<TEntidade>(j.Modelo(), "Cliente", 100, 100);
    Seleciona(j, e);
    // A disabled action ignores its shortcut, so the actions are brought up to date with the
    // selection before a key is pressed.
    j.janela.AtualizaAcoes();
    j.janela.Visual()->setFocus();
    QTest::keyClick(j.janela.Visual(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(j.janela.CfgFonte()->isVisible());
    // Showing it leaves the selection as it was.
    QCoreApplication::processEvents();
    EXPECT_EQ(j.Modelo()->ObjetoAtual(), e);
    Ocioso();
    EXPECT_EQ(j.janela.CfgFonte()->OID(), e->OID());
    int dicionarios = 0;
    // The comma operator counts the call and then returns false, so the dialog counts as cancelled
    // and no text is stored.
    j.janela.ExecutaDicionario = [&](TvxFmDic&) { return ++dicionarios, false; };
    QTest::keyClick(j.janela.Visual(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(dicionarios, 1);
}

TEST(OpcoesGerais, DialogoDeFonteComCorEAplicar)
{
    TFonte negrito;
    negrito.Estilo = fsBold;
    TFonte propria;
    propria.Nome = QStringLiteral("DejaVu Serif");
    propria.Tamanho = 12;
    propria.Estilo = fsItalic | fsUnderline;
    propria.Cor = 0x123456; // not one of the dialog's sixteen
    // Qt's dialogs speak the program's language, as the program installs it.
    QTranslator traducao;
    // load() fails where Qt's own translations are not installed; the test then runs with
    // untranslated dialogs, and the flag keeps install and remove in step.
    const bool traduzido = traducao.load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"),
                                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (traduzido)
        QCoreApplication::installTranslator(&traducao);
    for (const TFonte& f : {TFonte(), negrito, propria}) {
        SCOPED_TRACE(TextoDoEstilo(f.Estilo).toStdString());
        // Declared before the dialog, whose callback holds a reference to it, so it outlives the
        // dialog.
        std::vector<TFonte> aplicadas;
        TDialogoDeFonte dlg(
            f, [&](const TFonte& a) { aplicadas.push_back(a); }, nullptr);
        // Confirmed untouched, the dialog gives the font it was started with.
        EXPECT_EQ(dlg.Escolhida(), f);
        ASSERT_TRUE(dlg.Cores());
        EXPECT_TRUE(dlg.Cores()->isVisibleTo(&dlg));
        // Must hold even for the last font, whose colour is outside the standard list: the box
        // needs an entry for it, or confirming would lose the colour.
        EXPECT_EQ(dlg.Cores()->currentData().toInt(), f.Cor);
        ASSERT_TRUE(dlg.Aplicar());
        dlg.Cores()->setCurrentIndex(dlg.Cores()->findData(cores::clRed));
        dlg.Aplicar()->click();
        TFonte esperada = f;
        esperada.Cor = cores::clRed;
        // Exactly one call for one click, and only the colour differs from the starting font.
        EXPECT_EQ(aplicadas, std::vector<TFonte>({esperada}));
    }
    // An installed translator acts on the whole application, so it is taken out before other tests
    // run.
    if (traduzido)
        QCoreApplication::removeTranslator(&traducao);
}
