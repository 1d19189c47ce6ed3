// The main window: its actions and their enabling rules, palettes, menus, tab strip,
// status bar, log panel and the callbacks of the schemas.

#include <QPlainTextEdit>
#include <QDateTime>
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QScreen>
#include <QSettings>
#include <QRegularExpression>
#include <QStatusBar>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QWheelEvent>
#include <QtTest/QTest>
#include <set>

#include "config/sobre.h"
#include "documento/ferramentas.h"
#include "janela.h"
#include "objects/atributo.h"
#include "objects/entidade.h"
#include "objects/texto.h"
#include "att.h"
#include "janela/tabimg.h"
#include "util/configura.h"
#include "util/writermsg.h"

namespace {

// The actions of a list that are enabled, as one text (compares readably).
QString Habilitadas(Janela& j, std::initializer_list<const char*> nomes)
{
    // Brings the enabled states up to date before reading them. The result follows the order of
    // the given list, so the expected texts must be written in that order.
    j.janela.AtualizaAcoes();
    QStringList r;
    for (const char* n : nomes)
        if (j.Acao(n)->isEnabled())
            r << QString::fromLatin1(n);
    return r.join(u' ');
}

// The order here fixes the order of names in the expected texts of the tests below; moving an
// entry means changing those texts too.
const std::initializer_list<const char*> Ferramentas = {"criar_Entidade",
                                                        "criar_relacionamento",
                                                        "criar_multiRelacao",
                                                        "criar_GerEsp",
                                                        "Criar_espA",
                                                        "Criar_espB",
                                                        "criar_altorelacionamento",
                                                        "criar_atributo",
                                                        "criar_attID",
                                                        "criar_attComp",
                                                        "criar_attOpc",
                                                        "criar_attMult",
                                                        "criar_ligacao",
                                                        "criar_texto",
                                                        "Criar_TextoII",
                                                        "del_base",
                                                        "LCriar_tabela",
                                                        "LCriar_Relacao",
                                                        "LCriar_campo",
                                                        "LCriar_Fk",
                                                        "LCriar_K",
                                                        "LCriar_separador",
                                                        "exp_Logico",
                                                        "mod_exibirHint",
                                                        "addXSLT",
                                                        "fisicoTemplate",
                                                        "GerarFisico"};

} // namespace

TEST(Janela, IniciaComUmEsquemaConceitualNovo)
{
    // Declared before the window so that it is in place when the window starts and goes only after
    // it; the default folder checked below is this one.
    PastaTemporaria pasta;
    Janela j;
    EXPECT_TRUE(j.caixas.isEmpty());
    EXPECT_EQ(j.janela.windowTitle(), "Vexmar - [CONCEITUAL_1]");
    // Starting leaves exactly one schema open, marked as new, with the creation noted at the end
    // of the log.
    ASSERT_EQ(j.janela.Documentos()->Modelos().size(), 1u);
    EXPECT_EQ(j.Modelo()->TipoDeModelo(), TipoDeModelo::Conceitual);
    EXPECT_TRUE(j.Modelo()->Novo);
    EXPECT_FALSE(j.janela.SemModelo());
    EXPECT_TRUE(j.janela.Util()->toPlainText().endsWith(" - Criação de novo esquema"));
    // Defaults without a configuration file: log hidden, hints on, 5 minutes.
    EXPECT_FALSE(j.Acao("verLogs")->isChecked());
    EXPECT_TRUE(j.janela.Util()->isHidden());
    EXPECT_TRUE(j.Acao("mod_exibirHint")->isChecked());
    // The timer counts in milliseconds: 5 minutes * 60 * 1000 = 300000.
    EXPECT_EQ(j.janela.TimerAutoSava()->interval(), 300000);
    EXPECT_EQ(j.janela.Configuracao()->DirConceitual, pasta.dir.path() + "/");
    EXPECT_TRUE(j.janela.Configuracao()->TextoAjuda.startsWith("##\r\n"));
    EXPECT_TRUE(j.janela.Configuracao()->TextoAjuda.contains("[Card. Mínima]\r\nCardinalidade mínima do atributo.\r\n"
                                                             "Ex: (1, n), neste caso o \"1\"\r\n[Card. Máxima]"));
    // The conceptual palette, both tabs usable.
    EXPECT_FALSE(j.janela.Tool()->isHidden());
    EXPECT_TRUE(j.janela.ToolLogica()->isHidden());
    // A bit mask in which bit i disables tab i: 0 leaves both usable, 0b10 disables only "Atr.
    // ocultos", and 0b11 disables both.
    EXPECT_EQ(j.janela.Abas()->Desabilitados(), 0u);
    EXPECT_EQ(j.janela.Abas()->Captions, QStringList({"Seleção", "Atr. ocultos"}));
}

TEST(Janela, RegrasDasFerramentasNoEsquemaConceitual)
{
    PastaTemporaria pasta;
    Janela j;
    // With nothing drawn, only the tools that need no existing object are on. Deleting, converting
    // and everything that attaches to an entity wait for the first one.
    EXPECT_EQ(Habilitadas(j, Ferramentas),
              "criar_Entidade criar_relacionamento criar_multiRelacao criar_texto Criar_TextoII mod_exibirHint");
    // Cancelling is possible only while a tool is active.
    EXPECT_FALSE(j.Habilitada("criar_Cancelar"));

    j.Cria(Ferramenta::Entidade, QPoint(100, 100));
    ASSERT_EQ(j.Modelo()->QtdEntidades, 1);
    // One entity: specialisations and the self-relationship; the link waits for a second object.
    EXPECT_EQ(Habilitadas(j, Ferramentas),
              "criar_Entidade criar_relacionamento criar_multiRelacao criar_GerEsp Criar_espA Criar_espB "
              "criar_altorelacionamento criar_atributo criar_attID criar_attComp criar_attOpc criar_attMult "
              "criar_texto Criar_TextoII del_base exp_Logico mod_exibirHint");

    j.Cria(Ferramenta::Relacao, QPoint(300, 100));
    EXPECT_TRUE(j.Habilitada("criar_ligacao"));
    // A second entity alone also enables it.
    Janela k;
    // A window of its own, so that the link is enabled by two entities with no relationship in the
    // schema.
    k.Cria(Ferramenta::Entidade, QPoint(100, 100));
    k.Cria(Ferramenta::Entidade, QPoint(300, 100));
    EXPECT_TRUE(k.Habilitada("criar_ligacao"));
    // Two entities do not turn on a tool of the logical schema; the kind of schema decides first.
    EXPECT_FALSE(k.Habilitada("LCriar_tabela"));
}

TEST(Janela, RegrasDasFerramentasNoEsquemaLogico)
{
    PastaTemporaria pasta;
    Janela j;
    // Adds a logical schema and makes it current, so the title, the palette shown and the disabled
    // tab must all change with it.
    j.janela.NovoLogicoExecute();
    EXPECT_EQ(j.janela.windowTitle(), "Vexmar - [LOGICO_1]");
    EXPECT_TRUE(j.janela.Tool()->isHidden());
    EXPECT_FALSE(j.janela.ToolLogica()->isHidden());
    EXPECT_EQ(j.janela.Abas()->Desabilitados(), 0b10u);
    EXPECT_EQ(Habilitadas(j, Ferramentas),
              "criar_texto Criar_TextoII LCriar_tabela addXSLT fisicoTemplate GerarFisico");
    // The first table enables what is placed inside a table, and deletion. The relationship
    // between tables is still missing from the list, because it needs a second table.
    j.Cria(Ferramenta::Tabela, QPoint(100, 100));
    EXPECT_EQ(Habilitadas(j, Ferramentas),
              "criar_texto Criar_TextoII del_base LCriar_tabela LCriar_campo LCriar_Fk LCriar_K LCriar_separador "
              "addXSLT fisicoTemplate GerarFisico");
    j.Cria(Ferramenta::Tabela, QPoint(400, 100));
    EXPECT_TRUE(j.Habilitada("LCriar_Relacao"));
}

TEST(Janela, CtrlDNuncaEmDuasAcoes)
{
    PastaTemporaria pasta;
    Janela j;
    // Lists the enabled ones of the two dictionary actions. They share one shortcut, and Qt treats
    // a key that belongs to two enabled actions as ambiguous and runs neither, so the result may
    // never hold both names.
    auto dicionarios = [&] { return Habilitadas(j, {"editarDic", "editarDicL"}); };
    EXPECT_EQ(dicionarios(), "");
    j.Cria(Ferramenta::Entidade, QPoint(100, 100));
    j.Modelo()->SelecionaObjeto(j.Modelo()->Objetos().front());
    EXPECT_EQ(dicionarios(), "editarDic");
    j.Cria(Ferramenta::Texto, QPoint(300, 300));
    // The text was created last, so it is at the back of the list. Neither action applies to a
    // text, and both must be off.
    j.Modelo()->SelecionaObjeto(j.Modelo()->Objetos().back());
    ASSERT_TRUE(Eh<TBaseTexto>(j.Modelo()->ObjetoAtual()));
    EXPECT_EQ(dicionarios(), "");
    j.janela.NovoLogicoExecute();
    j.Cria(Ferramenta::Tabela, QPoint(100, 100));
    j.Modelo()->SelecionaObjeto(j.Modelo()->Objetos().front());
    EXPECT_EQ(dicionarios(), "editarDicL");
    EXPECT_EQ(j.Acao("editarDic")->shortcut(), j.Acao("editarDicL")->shortcut());

    // Pressed on the window, Ctrl+D reaches the enabled one of the two.
    j.janela.show();
    // Shortcuts are only matched in the active window, so the test waits for activation before it
    // sends a key.
    QApplication::setActiveWindow(&j.janela);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&j.janela));
    // Counts how often each action fires. The final totals of one each show that a key press
    // reached only the action meant for the current schema.
    int conceitual = 0, logico = 0;
    QObject::connect(j.Acao("editarDic"), &QAction::triggered, [&] { ++conceitual; });
    QObject::connect(j.Acao("editarDicL"), &QAction::triggered, [&] { ++logico; });
    QTest::keyClick(&j.janela, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(logico, 1);
    // Goes back to the first schema, the conceptual one. The entity is selected anew because the
    // text was the last object selected there.
    j.janela.ModelosSelect(0);
    j.Modelo()->SelecionaObjeto(j.Modelo()->Objetos().front());
    j.janela.AtualizaAcoes();
    QTest::keyClick(&j.janela, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(conceitual, 1);
    EXPECT_EQ(logico, 1);
}

TEST(Janela, ClicarNaFerramentaAtivaADesliga)
{
    PastaTemporaria pasta;
    Janela j;
    QAction* entidade = j.Acao("criar_Entidade");
    // The first trigger activates the tool and the second drops it. The "criar_Cancelar" action
    // then becomes the checked one, so the radio group always shows a state that matches the
    // model's tool.
    entidade->trigger();
    EXPECT_EQ(j.Modelo()->Ferramenta, Ferramenta::Entidade);
    EXPECT_TRUE(entidade->isChecked());
    EXPECT_TRUE(j.Habilitada("criar_Cancelar"));
    entidade->trigger();
    EXPECT_EQ(j.Modelo()->Ferramenta, Ferramenta::Nenhuma);
    EXPECT_TRUE(j.Acao("criar_Cancelar")->isChecked());
    // Placing an object drops the tool, and the palette follows.
    entidade->trigger();
    // Goes through the model's mouse handlers, as a click on the empty drawing does. The model
    // resets its tool by itself, and the refresh afterwards moves the check mark in the palette.
    j.Modelo()->SuperficieMouseDown(QPoint(50, 50), {});
    j.Modelo()->SuperficieMouseUp({});
    j.janela.AtualizaAcoes();
    EXPECT_EQ(j.Modelo()->Ferramenta, Ferramenta::Nenhuma);
    EXPECT_TRUE(j.Acao("criar_Cancelar")->isChecked());
}

// The tags of the radio group of tools are the codes of the tool definitions: each has
// one definition, found by its code, and no definition is left without its action.
TEST(Janela, CadaFerramentaTemUmaDefinicao)
{
    PastaTemporaria pasta;
    Janela j;
    std::set<int> tags;
    // Only actions that belong to a group count as tools; the data of the others is not a tool
    // code.
    for (QAction* a : j.janela.Acoes())
        if (a->actionGroup())
            tags.insert(a->data().toInt());
    std::set<int> codigos;
    for (const DefinicaoFerramenta& d : DefinicoesDasFerramentas()) {
        codigos.insert(d.codigo);
        // Compares addresses and not codes, which also catches duplicates: with two definitions of
        // one code the lookup can return only one of them, so the other would fail here.
        EXPECT_EQ(DefinicaoDaFerramenta(d.codigo), &d) << d.codigo;
    }
    // Equality of the sets covers both directions, a tool without a definition and a definition
    // without a tool.
    EXPECT_EQ(codigos, tags);
}

// Escape on the drawing area drops the active tool first, then the selection.
TEST(Janela, EscapeCancelaFerramentaDepoisSelecao)
{
    PastaTemporaria pasta;
    Janela j;
    j.Cria(Ferramenta::Entidade, QPoint(100, 100));
    j.Cria(Ferramenta::Entidade, QPoint(300, 100));
    TModelo* m = j.Modelo();
    ASSERT_EQ(m->Objetos().size(), 2u);
    TBase* a = m->Objetos()[0];
    TBase* b = m->Objetos()[1];
    // Selects one entity and toggles the other in, so that there is a multiple selection which the
    // first Escape could wrongly drop.
    m->SelecionaObjeto(a);
    m->AlternaSelecao(b);
    QCoreApplication::processEvents();
    ASSERT_EQ(m->QtdSelecionados(), 2);

    j.Acao("criar_relacionamento")->trigger();
    ASSERT_EQ(m->Ferramenta, Ferramenta::Relacao);
    TVisual* vista = j.janela.Visual();
    // Sent to the drawing view and not to the window, since Escape is handled where the drawing
    // has the keyboard.
    QTest::keyClick(vista, Qt::Key_Escape);
    j.janela.AtualizaAcoes();
    EXPECT_EQ(m->Ferramenta, Ferramenta::Nenhuma);
    EXPECT_TRUE(j.Acao("criar_Cancelar")->isChecked());
    EXPECT_EQ(m->QtdSelecionados(), 2) << "the first Escape takes only the tool";

    // With no tool left to drop, the same key now clears the selection: the current object, the
    // multiple selection and the count must agree, and the delete action goes off with them.
    QTest::keyClick(vista, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(m->ObjetoAtual(), nullptr);
    EXPECT_TRUE(m->SelecaoMultipla().Vazia());
    EXPECT_EQ(m->QtdSelecionados(), 0);
    EXPECT_FALSE(j.Acao("Del")->isEnabled());
}

// The window comes back where and as large as it was when the program last ended.
TEST(Janela, GeometriaGuardadaEntreExecucoes)
{
    PastaTemporaria pasta;
    // The test program keeps the user's settings in a folder of its own.
    QSettings guardadas(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("vexmar"), QStringLiteral("vexmar"));
    // Starts without stored settings, or the geometry kept by another test would replace the first
    // start's size. The sync puts the change into effect before the window reads its settings.
    guardadas.clear();
    guardadas.sync();
    // Places are taken relative to the usable area of the screen, so desktop panels do not affect
    // the test.
    const QRect tela = QGuiApplication::primaryScreen()->availableGeometry();
    {
        Janela j;
        EXPECT_EQ(j.janela.size(), QSize(800, 536)) << "the first start";
        j.janela.setGeometry(QRect(tela.topLeft() + QPoint(30, 40), QSize(500, 300)));
        EXPECT_TRUE(j.janela.close());
    }
    // Picks up what the window stored through its own settings object before the keys are checked.
    guardadas.sync();
    EXPECT_TRUE(guardadas.fileName().endsWith(QStringLiteral("/vexmar/vexmar.ini")));
    EXPECT_TRUE(guardadas.contains(QStringLiteral("janela/geometria")));
    {
        // A second window in the same process stands for the next run; it has nothing but the
        // settings to take its place from.
        Janela j;
        EXPECT_EQ(j.janela.geometry(), QRect(tela.topLeft() + QPoint(30, 40), QSize(500, 300)));
        EXPECT_FALSE(j.janela.isMaximized());
        j.janela.setWindowState(Qt::WindowMaximized);
        EXPECT_TRUE(j.janela.close());
    }
    {
        Janela j;
        // A bit test, because windowState() is a set of flags and others may be set beside the
        // maximised one.
        EXPECT_TRUE(j.janela.windowState() & Qt::WindowMaximized);
    }
    // A place on a screen that is gone: back on the primary one.
    guardadas.setValue(QStringLiteral("janela/geometria"), QRect(50000, -40000, 400, 250));
    // The previous window was closed maximised, so the flag is cleared here; otherwise the stored
    // rectangle would not be what decides the place.
    guardadas.setValue(QStringLiteral("janela/maximizada"), false);
    guardadas.sync();
    {
        Janela j;
        // The whole rectangle must lie in the usable area, and its size is kept because it fits
        // there.
        EXPECT_TRUE(tela.contains(j.janela.geometry())) << j.janela.geometry().x() << ',' << j.janela.geometry().y();
        EXPECT_EQ(j.janela.size(), QSize(400, 250));
    }
}

TEST(TrazParaATela, SoQuandoForaDeTodas)
{
    // The second screen stands to the right of the primary one, x from 1000 to 1799, and is 100
    // pixels shorter. This makes clear which of the two a window was fitted to.
    const QRect primaria(0, 0, 1000, 700), segunda(1000, 0, 800, 600);
    const struct {
        QRect janela, esperada;
    } casos[] = {
        {{100, 100, 400, 300}, {100, 100, 400, 300}},
        {{1500, 200, 400, 300}, {1500, 200, 400, 300}},   // on the second screen
        {{-350, -250, 400, 300}, {-350, -250, 400, 300}}, // partly on the primary
        {{3000, 100, 400, 300}, {300, 200, 400, 300}},    // on no screen: centred
        {{-5000, -5000, 2000, 1000}, {0, 0, 1000, 700}},  // and no larger than the screen
        // Larger than the screen it is on (a size kept at another scale): that screen's
        // size, inside it.
        {{400, 235, 800, 900}, {200, 0, 800, 700}},
        {{1200, 100, 1600, 500}, {1000, 100, 800, 500}},
    };
    // Off every screen the window is centred: (1000 - 400) / 2 = 300 and (700 - 300) / 2 = 200.
    // The window at 400, 800 wide, has 600 pixels on the primary and 200 on the second; its height
    // is cut from 900 to 700 and x moves to 200 so that the right edge meets 1000. The one at 1200
    // is cut from 1600 to 800 wide and moves to 1000, while y and height stay. One that fits a
    // screen's size and shows even partly is left alone.
    for (const auto& c : casos)
        EXPECT_EQ(TrazParaATela(c.janela, {primaria, segunda}, primaria), c.esperada) << c.janela.x();
}

TEST(Janela, SemModeloApenasAsAcoesLivres)
{
    PastaTemporaria pasta;
    Janela j;
    // The last one closed is logical, whose rules disable the hint switch.
    j.janela.NovoLogicoExecute();
    j.janela.AtualizaAcoes();
    // Two schemas are open, the initial conceptual one and the logical one just added, so two
    // closings are needed to have none.
    j.janela.arq_fecharExecute();
    j.janela.arq_fecharExecute();
    EXPECT_TRUE(j.janela.SemModelo());
    EXPECT_EQ(j.janela.windowTitle(), "Vexmar - []");
    EXPECT_EQ(j.janela.Abas()->Desabilitados(), 0b11u);
    j.janela.AtualizaAcoes();
    QStringList habilitadas;
    // Walks over all the window's actions instead of a chosen list, so a new action that stays
    // enabled without a schema shows up here.
    for (QAction* a : j.janela.Acoes())
        if (a->isEnabled() && a->isVisible())
            habilitadas << a->objectName();
    habilitadas.sort();
    EXPECT_EQ(habilitadas.join(u' '),
              "NovoLogico Sobre aj_ajuda arq_abrir arq_novo cfg conexoes importar limpar_logs mod_exibirHint "
              "salva_logs sis_sair verLogs");
    // Commands do nothing and nothing breaks.
    j.Acao("Del")->trigger();
    // The trigger of a disabled action is ignored by Qt, so the window's methods are called
    // directly after it to run their code with no current model.
    j.Acao("criar_Entidade")->trigger();
    j.janela.Navega(1);
    j.janela.PreencheMenuObjetos();
    EXPECT_TRUE(j.janela.MenuObjetos()->actions().isEmpty());
    j.janela.Todos_modelosExecute();
    // Each recorded message box is one text, the title and the message joined by "|".
    EXPECT_EQ(j.caixas.last(), "Esquemas|Não há nenhum esquema aberto!");
    j.Acao("arq_novo")->trigger();
    EXPECT_FALSE(j.janela.SemModelo());
    EXPECT_TRUE(j.Habilitada("arq_Salvar"));
    // The new schema is conceptual, so both tabs are usable again after the mask was 0b11.
    EXPECT_EQ(j.janela.Abas()->Desabilitados(), 0u);
}

TEST(Janela, ComandosDaSelecao)
{
    PastaTemporaria pasta;
    Janela j;
    j.Cria(Ferramenta::Entidade, QPoint(100, 100));
    TBase* e = j.Modelo()->Objetos().front();
    // Applies the attribute tool straight to the entity, without the mouse, which makes the entity
    // the owner of the new attribute.
    j.Modelo()->ExecutaFerramenta(e, Ferramenta::Atributo);
    QCoreApplication::processEvents();
    ASSERT_EQ(e->Atributos().Count(), 1);
    auto* a = dynamic_cast<TAtributo*>(e->Atributos().Item(0));
    ASSERT_TRUE(a);
    const std::initializer_list<const char*> sel = {"Del",      "ac_orgAtt",      "selAtt",    "ao_Ocultar",
                                                    "promo_ea", "promo_entidade", "covToRest", "convToOpc"};
    // Unlike Habilitadas, this does not refresh the actions. The selection itself must lead to the
    // refresh, which is why events are processed before each reading.
    auto habilitadas = [&] {
        QStringList r;
        for (const char* n : sel)
            if (j.Acao(n)->isEnabled())
                r << QString::fromLatin1(n);
        return r.join(u' ');
    };
    j.Modelo()->SelecionaObjeto(e);
    QCoreApplication::processEvents();
    EXPECT_EQ(habilitadas(), "Del ac_orgAtt selAtt");
    j.Modelo()->SelecionaObjeto(a);
    QCoreApplication::processEvents();
    // An attribute adds hiding and promotion to an entity. The remaining commands stay off because
    // this attribute is a plain one with nothing below it.
    EXPECT_EQ(habilitadas(), "Del ac_orgAtt selAtt ao_Ocultar promo_entidade");
    // Selecting null clears the selection, and every command that works on one goes off.
    j.Modelo()->SelecionaObjeto(nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(habilitadas(), "");

    // The context menu shows per selection and kind.
    auto visiveis = [&] {
        // The visibility of the entries is settled just before the menu opens, so it must be
        // prepared again after each change of selection or schema.
        j.janela.PreparaModeloOpc();
        QStringList r;
        const QList<QAction*> itens = j.janela.ModeloOpc()->actions();
        // Reads only the first five entries, the ones that depend on the selection and the kind of
        // schema; a new entry put before them would shift this window.
        for (int i = 0; i < 5; ++i)
            if (itens[i]->isVisible())
                r << itens[i]->text();
        return r.join(u'|');
    };
    EXPECT_EQ(visiveis(), "Gerar Esquema Lógico");
    j.Modelo()->SelecionaObjeto(e);
    EXPECT_EQ(visiveis(), "Organizar atributos|Selecionar atributos|Gerar Esquema Lógico");
    j.Modelo()->SelecionaObjeto(a);
    EXPECT_EQ(visiveis(), "Ocultar|Gerar Esquema Lógico");
    j.janela.NovoLogicoExecute();
    EXPECT_EQ(visiveis(), "Gerar Esquema Físico");
}

TEST(Janela, LocalizarObjetoEModelosAbertos)
{
    PastaTemporaria pasta;
    Janela j;
    // The entity is created first and named "Zeta" below, the relationship second and named
    // "Alfa". Creation order is thus the reverse of name order, and a menu that did not sort would
    // be noticed.
    j.Cria(Ferramenta::Entidade, QPoint(900, 700));
    j.Cria(Ferramenta::Relacao, QPoint(100, 100));
    TBase* entidade = j.Modelo()->Objetos().front();
    entidade->SetNome(QStringLiteral("Zeta"));
    j.Modelo()->Objetos()[1]->SetNome(QStringLiteral("Alfa"));
    j.Modelo()->ExecutaFerramenta(entidade, Ferramenta::Atributo);
    ASSERT_EQ(entidade->Atributos().Count(), 1);
    static_cast<TBase*>(entidade->Atributos().Item(0))->SetNome(QStringLiteral("Beta"));
    // A link gets a cardinality label, which the menu leaves out.
    j.Modelo()->DefinirFerramenta(Ferramenta::Ligacao);
    // With the link tool active, the two clicks give the two ends; the link is created on the
    // second.
    j.Modelo()->ObjetoClicado(entidade);
    j.Modelo()->ObjetoClicado(j.Modelo()->Objetos()[1]);
    QCoreApplication::processEvents();
    j.janela.PreencheMenuObjetos();
    QStringList nomes;
    for (QAction* a : j.janela.MenuObjetos()->actions())
        nomes << a->text();
    EXPECT_EQ(nomes, QStringList({"Alfa", "Beta", "Zeta"}));
    // The last entry is "Zeta"; triggering it must select that object and scroll the drawing to
    // it.
    j.janela.MenuObjetos()->actions().last()->trigger();
    EXPECT_EQ(j.Modelo()->ObjetoAtual(), entidade);
    // The entity was created at (900, 700), so the view ends up 20 beyond that point in both
    // directions.
    EXPECT_EQ(j.janela.Visual()->PosicaoRolagem(), QPoint(920, 720));
    j.janela.Todos_objetosExecute();
    EXPECT_EQ(j.janela.Visual()->PosicaoRolagem(), QPoint(0, 0));

    j.janela.NovoLogicoExecute();
    j.janela.PreencheMenuModelos();
    const QList<QAction*> modelos = j.janela.MenuModelos()->actions();
    ASSERT_EQ(modelos.size(), 2);
    EXPECT_EQ(modelos[0]->text(), "CONCEITUAL_1");
    EXPECT_EQ(modelos[1]->text(), "LOGICO_1");
    // Choosing a schema in the menu switches the model, the title and the palette together, just
    // as opening one does.
    modelos[0]->trigger();
    EXPECT_EQ(j.Modelo()->NomeEsquema, "CONCEITUAL_1");
    EXPECT_EQ(j.janela.windowTitle(), "Vexmar - [CONCEITUAL_1]");
    EXPECT_FALSE(j.janela.Tool()->isHidden());
    j.janela.Todos_modelosExecute();
    EXPECT_EQ(j.caixas.last(), "Esquemas|Esquema selecionado:\rCONCEITUAL_1\r");
}

TEST(Janela, AbasPintadasEClicadas)
{
    TTabImg abas;
    abas.Captions = {QStringLiteral("Seleção"), QStringLiteral("Atr. ocultos")};
    // The arithmetic below holds for this width and height only; the height of 17 takes part in it
    // because the slanted edge is as wide as the strip is high.
    abas.resize(208, 17);
    // W = (208 - 17 - 4) / 2 = 93; laid out from the right: the last at 208 - 17 - 93.
    EXPECT_EQ(abas.LarguraDaAba(), 93);
    EXPECT_EQ(abas.XDaAba(1), 98);
    EXPECT_EQ(abas.XDaAba(0), 5);
    // The slanted edge runs from 8 pixels before the next tab's start to 8 after it: 98 - 8 = 90
    // at the top and 98 + 8 = 106 at the bottom.
    EXPECT_EQ(abas.PoligonoDaAba(0), QPolygon({QPoint(5, 0), QPoint(90, 0), QPoint(106, 16), QPoint(5, 16)}));
    int cliques = 0;
    abas.AoClicar = [&] { ++cliques; };
    // The slanted edge of tab 0 overlaps tab 1; the later tab wins.
    EXPECT_EQ(abas.AbaEm(QPoint(100, 14)), 1);
    // The first tab starts at x = 5, so x = 2 hits none and gives -1.
    EXPECT_EQ(abas.AbaEm(QPoint(2, 5)), -1);
    abas.Clica(QPoint(150, 5));
    EXPECT_EQ(abas.Selecionado(), 1);
    // Bit 0 disables the first tab: a click on it neither selects it nor reaches AoClicar, so the
    // count stays at 1.
    abas.SetDesabilitados(0b1);
    abas.Clica(QPoint(20, 5));
    EXPECT_EQ(abas.Selecionado(), 1);
    EXPECT_EQ(cliques, 1);
    // An index past the last tab is ignored and the selection stays.
    abas.SetSelecionado(5);
    EXPECT_EQ(abas.Selecionado(), 1);
    // A real mouse event on the tab that is already selected still reports a click.
    QTest::mouseClick(&abas, Qt::LeftButton, {}, QPoint(150, 5));
    EXPECT_EQ(cliques, 2);
    // The outline of tab 0 starts at its x; left of it nothing is drawn.
    QImage img(abas.size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    // DrawChildren alone leaves out the window background, so pixels the strip does not paint keep
    // the white of the image.
    abas.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(QColor(img.pixel(5, 8)), QColor(Qt::black));
    EXPECT_EQ(QColor(img.pixel(2, 8)), QColor(Qt::white));
}

TEST(Janela, AbaOcultosNaoExisteNoLogico)
{
    PastaTemporaria pasta;
    Janela j;
    // Takes the point from the tab's own polygon, so the click lands on the tab whatever width the
    // window gives the strip.
    j.janela.Abas()->Clica(j.janela.Abas()->PoligonoDaAba(1).boundingRect().center());
    EXPECT_EQ(j.janela.Opcoes()->currentIndex(), 1);
    j.janela.NovoLogicoExecute();
    // The page shown and the tab marked are held by separate widgets. The logical schema disables
    // the second tab, so both must fall back to the first or the strip and the page would
    // disagree.
    EXPECT_EQ(j.janela.Opcoes()->currentIndex(), 0);
    EXPECT_EQ(j.janela.Abas()->Selecionado(), 0);
}

TEST(Janela, PainelDeStatusEBalao)
{
    PastaTemporaria pasta;
    Janela j;
    j.Cria(Ferramenta::Entidade, QPoint(100, 100));
    TBase* e = j.Modelo()->Objetos().front();
    e->SetObservacoes(QStringLiteral("nota"));
    // Panels as read in this test: 0 the modified mark, 1 and 2 the mouse's x and y, 3 the
    // object's name, 4 the progress, 5 the object's notes.
    EXPECT_EQ(j.janela.Painel(0), "[Mod]");
    j.janela.ObjetoSobMouse(e);
    EXPECT_EQ(j.janela.Painel(3), e->Nome());
    EXPECT_EQ(j.janela.Painel(5), "nota");
    // No hidden attribute: no balloon.
    EXPECT_FALSE(j.Modelo()->Balao()->isVisible());
    // Moving over the empty drawing clears the name and the notes. The position stays blank
    // because no tool is active; it appears once one is, as checked next.
    j.janela.MouseSobreDesenho(QPoint(10, 20));
    EXPECT_EQ(j.janela.Painel(3), "");
    EXPECT_EQ(j.janela.Painel(5), "");
    EXPECT_EQ(j.janela.Painel(1), "");
    j.Acao("criar_Entidade")->trigger();
    j.janela.MouseSobreDesenho(QPoint(10, 20));
    EXPECT_EQ(j.janela.Painel(1), "10");
    EXPECT_EQ(j.janela.Painel(2), "20");

    // With a hidden attribute the balloon lists it, once per stay of the mouse.
    j.Acao("criar_Cancelar")->trigger();
    e->AOcultos().Adiciona(QStringLiteral("cpf"), QStringLiteral("Texto"), 1, 1, false, QPoint());
    j.janela.ObjetoSobMouse(e);
    THintBalao* balao = j.Modelo()->Balao();
    EXPECT_TRUE(balao->isVisible());
    EXPECT_EQ(balao->Texto(), TextoDosOcultos(e));
    EXPECT_TRUE(balao->Texto().contains("cpf"));
    // Hidden by hand while the mouse is still on the same object: reporting that object again must
    // not bring the balloon back. Only after the mouse has passed over the empty drawing does the
    // object count as newly entered.
    balao->setVisible(false);
    j.janela.ObjetoSobMouse(e);
    EXPECT_FALSE(balao->isVisible());
    j.janela.MouseSobreDesenho(QPoint(10, 20));
    j.janela.ObjetoSobMouse(e);
    EXPECT_TRUE(balao->isVisible());
    // Leaving for the empty drawing also hides the balloon.
    j.janela.MouseSobreDesenho(QPoint(10, 20));
    EXPECT_FALSE(balao->isVisible());
    // The switch off: no balloon.
    j.Acao("mod_exibirHint")->trigger();
    j.janela.ObjetoSobMouse(e);
    EXPECT_FALSE(balao->isVisible());

    j.janela.MostraProgresso(40);
    EXPECT_EQ(j.janela.Painel(4), "40%");
}

TEST(Janela, BalaoSaiComOObjetoQueMostrava)
{
    // However the object goes, the balloon listing its hidden attributes goes with it.
    struct Caso {
        // Printed as the trace of each case, so a failure tells which way of removal caused it.
        const char* como;
        bool doAtributo; // the balloon shows an attribute of the entity instead
        // Gets the entity in every case, even when the balloon shows its attribute: deleting the
        // owner must take the attribute, and the balloon with it.
        std::function<void(TModelo*, TBase*)> remove;
    };
    const Caso casos[] = {
        {"excluído", false, [](TModelo* m, TBase* e) { m->ExcluiObjeto(e); }},
        {"dono excluído", true, [](TModelo* m, TBase* e) { m->ExcluiObjeto(e); }},
        {"esquema reaberto", false,
         [](TModelo* m, TBase*) {
             QTemporaryDir pasta;
             const QString arquivo = pasta.filePath(QStringLiteral("x.vxd"));
             // An assertion that fails inside the lambda leaves only the lambda, not the test; the
             // checks after the call still run.
             ASSERT_TRUE(m->SalvaEsquema(arquivo));
             // Reading the file back into the same model replaces its objects, so the entity's
             // pointer must not be used after this.
             ASSERT_TRUE(m->AbreBinario(arquivo, QStringLiteral("x")));
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.como);
        PastaTemporaria pasta;
        Janela j;
        j.Cria(Ferramenta::Entidade, QPoint(100, 100));
        TBase* e = j.Modelo()->Objetos().front();
        TBase* alvo = c.doAtributo ? TAtributo::CriaAtributo(e, QStringLiteral("endereco")) : e;
        alvo->AOcultos().Adiciona(QStringLiteral("cpf"), QStringLiteral("Texto"), 1, 1, false, QPoint());
        j.janela.ObjetoSobMouse(alvo);
        // Taken from the model before the removal and used after it, so the balloon has to outlive
        // the object it was listing.
        THintBalao* balao = j.Modelo()->Balao();
        ASSERT_TRUE(balao->isVisible());
        c.remove(j.Modelo(), e);
        QCoreApplication::processEvents();
        EXPECT_FALSE(balao->isVisible());
    }
}

TEST(Janela, MouseSobreODesenhoEUmObjeto)
{
    PastaTemporaria pasta;
    Janela j;
    j.janela.show();
    // The positions below depend on the view's real layout and the moves on a window that is on
    // screen, so the test waits for it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&j.janela));
    j.Cria(Ferramenta::Entidade, QPoint(100, 100));
    TBase* e = j.Modelo()->Objetos().front();
    TVisual* v = j.janela.Visual();
    // The position panels are filled only while a tool is active.
    j.Acao("criar_Entidade")->trigger();
    // Off every object, with a tool: the position in the schema's coordinates.
    const QPoint livre = v->mapFromScene(QPointF(30, 40));
    // The target was mapped from scene to view, so the panels must show the scene's 30 and 40
    // whatever the scroll position.
    QTest::mouseMove(v->viewport(), livre);
    QCoreApplication::processEvents();
    EXPECT_EQ(j.janela.Painel(1), "30");
    EXPECT_EQ(j.janela.Painel(2), "40");
    // Over the entity: its name.
    QTest::mouseMove(v->viewport(), v->mapFromScene(QPointF(e->Left() + 20, e->Top() + 20)));
    QCoreApplication::processEvents();
    EXPECT_EQ(j.janela.Painel(3), e->Nome());
    // Going back to the empty spot clears the name again.
    QTest::mouseMove(v->viewport(), livre);
    QCoreApplication::processEvents();
    EXPECT_EQ(j.janela.Painel(3), "");
}

TEST(Janela, PainelDeProgresso)
{
    PastaTemporaria pasta;
    Janela j;
    QWidget* painel = nullptr;
    j.janela.MostraProgresso(50);
    // The progress panel is recognised by its fixed width of 60. If another child of the status
    // bar got that same fixed width, the last one found would be tested.
    for (QWidget* w : j.janela.statusBar()->findChildren<QWidget*>())
        if (w->minimumWidth() == 60 && w->maximumWidth() == 60)
            painel = w;
    ASSERT_TRUE(painel);
    // The window is never shown, so its layout has not sized the panel; the pixel positions below
    // need 60 by 20.
    painel->resize(60, 20);
    // Each call paints on a fresh white image, so nothing from an earlier state of the bar
    // remains.
    auto pinta = [&] {
        QImage img(painel->size(), QImage::Format_RGB32);
        img.fill(Qt::white);
        painel->render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
        return img;
    };
    QImage img = pinta();
    // Half the width in blue, three pixels in from the top.
    EXPECT_EQ(QColor(img.pixel(2, 10)), QColor(Qt::blue));
    // At 50% the bar covers 30 of the 60 pixels: x = 2 lies in it and x = 57 beyond it, while y =
    // 1 is above its top edge.
    EXPECT_EQ(QColor(img.pixel(2, 1)), QColor(Qt::white));
    EXPECT_EQ(QColor(img.pixel(57, 10)), QColor(Qt::white));
    // A negative value empties the panel, so the whole middle row must be white.
    j.janela.MostraProgresso(-1);
    img = pinta();
    for (int x = 0; x < 60; ++x)
        ASSERT_EQ(QColor(img.pixel(x, 10)), QColor(Qt::white)) << x;
}

TEST(Janela, PainelDeLog)
{
    PastaTemporaria pasta;
    Janela j;
    j.Acao("verLogs")->trigger();
    EXPECT_TRUE(j.Acao("verLogs")->isChecked());
    EXPECT_FALSE(j.janela.Util()->isHidden());
    EXPECT_TRUE(j.janela.Configuracao()->ExibirLog);
    j.janela.Log()->EscreveLog(QStringLiteral("falhou ação"), true, false);
    // The panel shows the newest line.
    EXPECT_EQ(j.janela.Util()->textCursor().position(), j.janela.Util()->document()->characterCount() - 1);

    // The proposed name is logs + date and time; the content is RTF whatever the extension.
    j.respostasDialogo.push_back({true, pasta.Caminho("saida.log")});
    j.Acao("salva_logs")->trigger();
    ASSERT_EQ(j.dialogos.size(), 1);
    // A recorded dialog reads as kind, proposed name and filter, for instance
    // "SavaDic|logs05.03.2024.14.07.log|1". Only the digits' layout is matched, since the time
    // varies.
    EXPECT_TRUE(
        QRegularExpression(R"(^SavaDic\|logs\d\d\.\d\d\.\d{4}\.\d\d\.\d\d\.log\|1$)").match(j.dialogos[0]).hasMatch())
        << j.dialogos[0].toStdString();
    QFile f(pasta.Caminho("saida.log"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray rtf = f.readAll();
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    // RTF writes characters outside ASCII as hexadecimal codes of the ANSI code page: e7 is "ç"
    // and e3 is "ã".
    EXPECT_TRUE(rtf.contains("falhou a\\'e7\\'e3o"));

    // A folder that does not exist: the log's message, nothing else happens.
    const QString ruim = pasta.Caminho("nao/existe/x.log");
    j.respostasDialogo.push_back({true, ruim});
    j.Acao("salva_logs")->trigger();
    EXPECT_EQ(j.caixas.last(), "Erro na Operação|Não foi possível salvar os logs em!\r[" + ruim + "].");

    j.Acao("limpar_logs")->trigger();
    EXPECT_TRUE(j.janela.Util()->toPlainText().isEmpty());
    j.Acao("verLogs")->trigger();
    // The switch hides the panel and writes the new state to the settings as well, both on the way
    // in and on the way out.
    EXPECT_TRUE(j.janela.Util()->isHidden());
    EXPECT_FALSE(j.janela.Configuracao()->ExibirLog);
}

TEST(Janela, RodaDoMouseRolaSemZoom)
{
    PastaTemporaria pasta;
    Janela j;
    j.janela.resize(800, 536);
    // The scroll bars get their ranges from the shown view; without them a notch could not move
    // anything.
    j.janela.show();
    QCoreApplication::processEvents();
    TVisual* v = j.janela.Visual();
    QScrollBar* h = v->horizontalScrollBar();
    QScrollBar* vert = v->verticalScrollBar();
    const int h0 = h->value(), v0 = vert->value();
    // Sends a wheel event to the viewport; 120 is one notch, and a negative value scrolls down.
    auto roda = [&](QPoint p, int delta) {
        QWheelEvent e(p, v->mapToGlobal(p), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
        QCoreApplication::sendEvent(v->viewport(), &e);
    };
    roda(QPoint(50, 50), -120);
    // One notch moves exactly one single step, fewer than the three lines Qt scrolls by default,
    // and leaves the other bar alone.
    EXPECT_EQ(vert->value(), v0 + vert->singleStep());
    EXPECT_EQ(h->value(), h0);
    roda(QPoint(50, 50), 120);
    EXPECT_EQ(vert->value(), v0);
    // Over the band of the horizontal bar the wheel scrolls sideways.
    const int y = v->height() - 3;
    QWheelEvent e(QPoint(50, 3), v->mapToGlobal(QPoint(50, y)), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    // Sent to the bar itself, with a position local to it. The vertical turn of the wheel must
    // move the horizontal bar and nothing else.
    QCoreApplication::sendEvent(h, &e);
    EXPECT_EQ(h->value(), h0 + h->singleStep());
    EXPECT_EQ(vert->value(), v0);
    // An identity transform means that no turn of the wheel has changed the scale.
    EXPECT_EQ(v->transform(), QTransform());
}

// The desktop's usual keys: each is the command's, pressed on the window it reaches it,
// no key belongs to two enabled commands at once (Qt would then run neither), and the help
// index lists every command's keys.
TEST(Janela, TeclasDeAtalhoDoDesktop)
{
    PastaTemporaria pasta;
    Janela j;
    // "edt_Refazer" appears three times because it has three keys, so the check looks for each key
    // among all the action's shortcuts and not just the first.
    const std::pair<const char*, const char*> esperadas[] = {
        {"arq_Salvar", "Ctrl+S"},  {"arq_salvarc", "Ctrl+Shift+S"}, {"arq_abrir", "Ctrl+Shift+O"},
        {"Imprimir", "Ctrl+P"},    {"arq_fechar", "Ctrl+W"},        {"sis_sair", "Ctrl+Q"},
        {"aj_ajuda", "F1"},        {"edt_Refazer", "Ctrl+Shift+Z"}, {"edt_Refazer", "Ctrl+Y"},
        {"edt_Refazer", "Ctrl+R"}, {"ac_orgAtt", "Ctrl+O"}};
    for (const auto& [acao, tecla] : esperadas)
        EXPECT_TRUE(j.Acao(acao)->shortcuts().contains(QKeySequence(QString::fromLatin1(tecla))))
            << acao << " " << tecla;

    // Runs once for the conceptual schema and once for the logical one, as each enables a
    // different set of actions.
    for (int tipo : {0, 1}) {
        if (tipo == 1)
            j.janela.NovoLogicoExecute();
        j.janela.AtualizaAcoes();
        QHash<QKeySequence, QString> dono;
        for (QAction* a : j.janela.actions()) {
            // Disabled actions may share a key with an enabled one, as the two dictionary commands
            // do with Ctrl+D.
            if (!a->isEnabled())
                continue;
            for (const QKeySequence& k : a->shortcuts()) {
                EXPECT_FALSE(dono.contains(k)) << k.toString().toStdString() << ": " << dono.value(k).toStdString()
                                               << " e " << a->objectName().toStdString();
                dono.insert(k, a->objectName());
            }
        }
    }

    // Pressed on the window: Ctrl+Y redoes, as Ctrl+R does.
    j.janela.show();
    QApplication::setActiveWindow(&j.janela);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&j.janela));
    int refeitos = 0;
    QObject::connect(j.Acao("edt_Refazer"), &QAction::triggered, [&] { ++refeitos; });
    // There is nothing to redo, so the action would be off and its keys ignored. Enabling it by
    // hand lets the key press itself be tested.
    j.Acao("edt_Refazer")->setEnabled(true);
    QTest::keyClick(&j.janela, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(refeitos, 1);
    j.Acao("edt_Refazer")->setEnabled(true); // nothing was there to redo: the command disabled itself
    QTest::keyClick(&j.janela, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(refeitos, 2);

    const QString indice = QString::fromLatin1(paginas::Pagina(0, j.janela.Atalhos()));
    EXPECT_TRUE(indice.contains("<tr><td>Salvar</td><td>Ctrl+S</td></tr>")) << indice.toStdString();
    // All keys of one command stand in a single cell, joined by "ou", in the order the action
    // holds them.
    EXPECT_TRUE(indice.contains("<td>Ctrl+R ou Ctrl+Shift+Z ou Ctrl+Y</td>")) << indice.toStdString();
    EXPECT_EQ(indice.count("Dicionário de dados do objeto"), 1);
}

// The splitters' handles, as the window paints them, are the panels' orange.
TEST(Janela, DivisoresNaCorDosPaineis)
{
    PastaTemporaria pasta;
    Janela j;
    j.janela.show();
    QImage imagem(j.janela.size(), QImage::Format_RGB32);
    // Renders the window into an image of its own size, so a point in window coordinates is also a
    // pixel of the image.
    j.janela.render(&imagem);
    int vistos = 0;
    for (QSplitter* s : {j.janela.Splitter1(), j.janela.SplitterFDP(), j.janela.Splitter2()}) {
        ASSERT_NE(s, nullptr);
        // Starts at 1 because QSplitter always keeps the handle at index 0 hidden.
        for (int i = 1; i < s->count(); ++i) {
            QSplitterHandle* alca = s->handle(i);
            if (!alca->isVisible() || alca->width() < 1 || alca->height() < 1)
                continue;
            // The handle's centre is mapped to the window's coordinates, whatever the nesting of
            // the splitters.
            const QPoint centro = alca->mapTo(&j.janela, alca->rect().center());
            EXPECT_EQ(imagem.pixelColor(centro).name(), QColor(240, 202, 166).name()) << s->objectName().toStdString();
            ++vistos;
        }
    }
    // Hidden or empty handles are skipped above, so this makes sure that the colour was really
    // checked on at least two.
    EXPECT_GE(vistos, 2);
}
