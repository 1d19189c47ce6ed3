// The configuration dialog ("Configurações") and its command, the About box and the help
// pages opened from the conversion's questions.

#include <QAction>
#include <QCheckBox>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include "config/cfg.h"
#include "config/associacao.h"
#include "janela.h"
#include "conversao/questao.h"
#include "config/sobre.h"
#include "janela/textos.h"
#include "util/configura.h"
#include "documento/abertos.h"
#include "documento/modelo.h"
#include "objects/atributo.h"
#include "objects/entidade.h"
#include "objects/ligacao.h"
#include "objects/relacao.h"
#include "objects/tabela.h"

namespace {

// The dialogs' hooks, answered by each test and put back afterwards.
struct Ganchos {
    // The member initialisers copy the four hooks before the constructor body runs, so what is
    // kept is the value from before this object replaced anything. Moving these copies after the
    // assignments would save the test's own lambdas instead.
    std::function<bool(TvxFmCfg&)> executa = TvxFmCfg::Executa;
    std::function<bool(QString&, QWidget*)> escolhePasta = TvxFmCfg::EscolhePasta;
    std::function<void(TvxFmSobre&)> sobre = TvxFmSobre::Executa;
    std::function<bool(const QString&)> abre = AberturaNoSistema;
    QStringList abertas; // pages handed to the browser
    // Read by the hook at the moment of the call, so a test can switch it halfway: false plays a
    // desktop that refuses to open the page, while the page is still noted in abertas.
    bool browserAceita = true;
    CaixasDoTeste mensagens; // the dialogs' own message boxes

    // Replaces just the two hooks that could reach the real desktop: pages go to a list and the
    // folder chooser counts as cancelled. Executa of both dialogs stays as it was until a test
    // assigns it. The lambda holds this, so the object must stay where it is for as long as the
    // hook is installed.
    Ganchos()
    {
        AberturaNoSistema = [this](const QString& arquivo) {
            abertas << arquivo;
            return browserAceita;
        };
        TvxFmCfg::EscolhePasta = [](QString&, QWidget*) { return false; };
    }
    // Puts back all four, including the Executa hooks the constructor leaves alone, because the
    // tests assign those directly. Their lambdas refer to locals of the test, so one left
    // installed would point at dead variables in the next test.
    ~Ganchos()
    {
        TvxFmCfg::Executa = executa;
        TvxFmCfg::EscolhePasta = escolhePasta;
        TvxFmSobre::Executa = sobre;
        AberturaNoSistema = abre;
    }
};

// Reads the rows through the model's display data, so the comparison is with what the list view
// shows and not with the window's own list, which the tests check separately.
QStringList Linhas(const TvxFmCfg& d)
{
    QStringList r;
    const QAbstractItemModel* m = d.arquivos()->model();
    for (int i = 0; i < m->rowCount(); ++i)
        r << m->index(i, 0).data().toString();
    return r;
}

// A window whose recent files are the given ones (newest first).
void ComRecentes(Janela& j, const QStringList& arquivos)
{
    // A registered file goes to the top, so the list is walked backwards: for /a.xml, /b.xml it
    // registers /b.xml first and /a.xml last, which leaves /a.xml on top.
    for (auto it = arquivos.crbegin(); it != arquivos.crend(); ++it)
        j.janela.RegistraRecente(*it);
    // ASSERT leaves only this helper, not the test that called it. It also fails when the window
    // already had other entries, so the list has to be empty on entry.
    ASSERT_EQ(j.janela.ArquivosRecentes(), arquivos);
}

// A configuration file whose auto-save interval is the given text, put in as it stands, so that
// values the dialog would not accept, such as -5 or 70000, can be fed to the reader.
QByteArray Conf(const char* tempo)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><APP><CONFIGURACAO>"
                      "<Configuracoes><dirLogico Valor=\"/l/\"/><dirConceitual Valor=\"/c/\"/>"
                      "<showLHint Valor=\"True\"/><Tempo Valor=\"") +
           tempo + "\"/></Configuracoes><Arquivos/></CONFIGURACAO><AJUDA/></APP>";
}

// Raw bytes, without decoding, because the help pages are Latin-1 and are compared byte for byte
// with what paginas::Pagina returns. A file that cannot be opened gives an empty array.
QByteArray Le(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The reopen entries follow the store's list: an empty place hides its entry.
TEST(Cfg, EntradasDeReabrirSeguemOsRecentes)
{
    // The gap in the second place shows that entries are matched by position: /tres.vxd must
    // appear in the third action and not move up into the second.
    const TListaRecentes::Recentes recentes{"/um.xml", "", "/tres.vxd", "", ""};
    std::array<QAction*, TListaRecentes::Maximo> acoes;
    // Created without a parent, so nothing else deletes them; the loop at the end of the test
    // does.
    for (auto& a : acoes)
        a = new QAction;
    MostraRecentes(recentes, acoes);
    EXPECT_TRUE(acoes[0]->isVisible());
    EXPECT_EQ(acoes[0]->text(), "um.xml");
    EXPECT_EQ(acoes[0]->toolTip(), "/um.xml");
    EXPECT_FALSE(acoes[1]->isVisible());
    EXPECT_TRUE(acoes[2]->isVisible());
    EXPECT_FALSE(acoes[3]->isVisible());
    EXPECT_FALSE(acoes[4]->isVisible());
    for (auto* a : acoes)
        delete a;
}

// Opens nothing: the dialog already exists in the window, and its texts, limits and geometry are
// read from it directly.
TEST(Cfg, Disposicao)
{
    PastaTemporaria pasta;
    Janela j;
    TvxFmCfg& d = *j.janela.Cfg();
    EXPECT_EQ(d.windowTitle(), "Configurações");
    // Wider than its first four pages needed (459): the fifth tab shows beside them.
    EXPECT_EQ(d.size(), QSize(520, 217));
    // Equal minimum and maximum sizes are what make the dialog impossible to resize.
    EXPECT_EQ(d.minimumSize(), d.maximumSize());
    EXPECT_TRUE(d.windowFlags() & Qt::WindowStaysOnTopHint);
    const auto* titulo = d.findChild<QLabel*>(QStringLiteral("Titulo"));
    ASSERT_TRUE(titulo);
    EXPECT_EQ(titulo->text(), "Configurações do sistema");
    EXPECT_TRUE(titulo->font().bold());
    EXPECT_EQ(titulo->font().pixelSize(), 13);

    const QStringList abas = {"Menu Reabrir", "Auto Salvamento", "Diretórios", "Atributo oculto", "Conversão"};
    ASSERT_EQ(d.Paginas()->count(), abas.size());
    for (int i = 0; i < abas.size(); ++i) {
        EXPECT_EQ(d.Paginas()->tabText(i), abas[i]);
        EXPECT_EQ(d.Paginas()->tabBar()->tabRect(i).width(), 100) << i;
        // The last tab's right edge is the one that matters: five tabs of 100 pixels need 500, and
        // if they did not fit the tab bar would have to scroll.
        EXPECT_LE(d.Paginas()->tabBar()->tabRect(i).right(), d.Paginas()->width()) << i;
    }
    EXPECT_EQ(d.SpinEdit1()->minimum(), 1);
    EXPECT_EQ(d.SpinEdit1()->maximum(), 60);
    EXPECT_TRUE(d.Pronto()->isDefault());
    EXPECT_EQ(d.Cancelar()->text(), "Cancelar");
    EXPECT_EQ(d.ExibirHint()->text(), "Ao mover do mouse sobre o objeto, mostrar o(s) atributo(s) oculto(s)");
    const auto* obs = d.findChild<QLabel*>(QStringLiteral("Obs"));
    ASSERT_TRUE(obs);
    EXPECT_EQ(obs->text(), "Obs: Apenas modelo conceitual");
    EXPECT_EQ(d.IntegridadeCompleta()->text(), "Integridade referencial completa");
    // indexOf gives -1 for a widget that is not itself a page, so this holds only while the box is
    // a direct child of its page and the constant Conversao agrees with the order of the tabs.
    EXPECT_EQ(d.Paginas()->indexOf(d.IntegridadeCompleta()->parentWidget()), TvxFmCfg::Conversao);
}

// "Integridade referencial completa": off at first; set in the dialog, kept by the
// configuration (and only then written to its file) and used by "Gerar Esquema Lógico";
// cancelling keeps what was set.
TEST(Cfg, IntegridadeCompletaNaConversao)
{
    PastaTemporaria pasta;
    Janela j;
    Ganchos g;
    TConfigura& c = *j.janela.Configuracao();
    EXPECT_FALSE(c.IntegridadeCompleta);
    EXPECT_FALSE(c.Conteudo().contains("IntegridadeCompleta"));
    TModelo* conceitual = j.Modelo();
    ASSERT_TRUE(conceitual);
    // An entity with one identifying attribute. The identifier is what the conversion turns into a
    // key, so its name is what later shows up in the relationship's table.
    auto entidade = [&](const char* nome, const char* chave, int x) {
        auto* e = new TEntidade(conceitual);
        e->SetNome(nome);
        e->SetBounds(x, 40, e->Width(), e->Height());
        TAtributo::CriaAtributo(e, chave)->SetIdentificador(true);
        return e;
    };
    TEntidade* aluno = entidade("Aluno", "ra", 40);
    TEntidade* curso = entidade("Curso", "sigla", 400);
    auto* cursa = new TRelacao(conceitual);
    cursa->SetNome("cursa");
    cursa->SetBounds(220, 40, cursa->Width(), cursa->Height());
    for (TEntidade* e : {aluno, curso}) {
        ASSERT_TRUE(cursa->Liga(e));
        // Liga adds the new link at the end, so the last item is the one just made. With (0,N) on
        // both sides the relationship is N:N, which gets a table of its own, and that table is
        // what this test looks at.
        static_cast<TLigacao*>(cursa->Ligacoes().Item(cursa->Ligacoes().Count() - 1))
            ->Rotulo()
            ->SetCardinalidade(Cardinalidade::ZeroN);
    }
    // The relationship's table as "field PK" texts, from a conversion in the window.
    auto converte = [&] {
        // An earlier call leaves the generated logical schema as the current one, so the
        // conceptual model has to be shown again, and the window's state refreshed, before the
        // export action can be used. A disabled action ignores trigger(), hence the check just
        // before it.
        j.janela.Documentos()->MostraModelo(conceitual);
        j.janela.ModeloMudou();
        conceitual->AtualizaQuantidades();
        EXPECT_TRUE(j.Habilitada("exp_Logico"));
        j.Acao("exp_Logico")->trigger();
        QCoreApplication::processEvents();
        QStringList campos;
        // After the conversion the current model is the generated one. If it has no table called
        // cursa the list stays empty and the caller's comparison fails.
        for (TBase* o : j.Modelo()->Objetos())
            if (auto* t = dynamic_cast<TTabela*>(o); t && t->Nome() == "cursa")
                for (TComponente* c : t->Campos()) {
                    auto* f = static_cast<TCampo*>(c);
                    campos << f->Nome() + (f->IsKey() ? " PK" : "");
                }
        return campos;
    };
    EXPECT_EQ(converte(), QStringList({"sigla", "ra"}));

    // Prepares the next opening of the dialog: valor is the state the box should end in, confirma
    // whether the dialog is accepted. The box must start at the opposite value, since the click
    // toggles it. Captured by copy, because the hook runs after marca has returned.
    auto marca = [](bool valor, bool confirma) {
        TvxFmCfg::Executa = [=](TvxFmCfg& d) {
            EXPECT_EQ(d.IntegridadeCompleta()->isChecked(), !valor);
            d.Paginas()->setCurrentIndex(TvxFmCfg::Conversao);
            d.IntegridadeCompleta()->click();
            return confirma;
        };
    };
    marca(true, true);
    j.Acao("cfg")->trigger();
    EXPECT_TRUE(c.IntegridadeCompleta);
    EXPECT_TRUE(c.Conteudo().contains("<IntegridadeCompleta Valor=\"True\"/>")) << c.Conteudo().toStdString();
    EXPECT_EQ(converte(), QStringList({"sigla PK", "ra PK"}));
    // Unticks the box and cancels, so the configuration must still say true.
    marca(false, false);
    j.Acao("cfg")->trigger();
    EXPECT_TRUE(c.IntegridadeCompleta);

    // Kept in the file: read back at the next start.
    ASSERT_TRUE(c.SalvaArquivo());
    {
        // A second window on the same temporary folder stands for the next start: it reads the
        // file just saved. The inner block closes it before the first window is used again.
        Janela outra;
        EXPECT_TRUE(outra.janela.Configuracao()->IntegridadeCompleta);
    }
    // Besides turning the option off, this checks the earlier cancel: the hook expects the box
    // ticked on opening, which fails if the cancelled change had stayed in the dialog.
    marca(false, true);
    j.Acao("cfg")->trigger();
    EXPECT_FALSE(c.IntegridadeCompleta);
    EXPECT_EQ(converte(), QStringList({"sigla", "ra"}));
}

// The box and the action mirror each other in both directions. The expected values are relative to
// the starting state, so the test does not depend on whether hints begin on or off.
TEST(Cfg, CaixaDoHintAcompanhaAAcao)
{
    PastaTemporaria pasta;
    Janela j;
    QAction* acao = j.Acao("mod_exibirHint");
    QCheckBox* caixa = j.janela.Cfg()->ExibirHint();
    ASSERT_TRUE(j.Habilitada("mod_exibirHint"));
    EXPECT_TRUE(caixa->isEnabled());
    EXPECT_EQ(caixa->isChecked(), acao->isChecked());
    // A click on the box runs the action.
    const bool antes = acao->isChecked();
    caixa->click();
    EXPECT_EQ(acao->isChecked(), !antes);
    EXPECT_EQ(caixa->isChecked(), !antes);
    // The action changed elsewhere shows in the box; a logical schema disables both.
    acao->setChecked(antes);
    EXPECT_EQ(caixa->isChecked(), antes);
    j.janela.NovoLogicoExecute();
    EXPECT_FALSE(j.Habilitada("mod_exibirHint"));
    EXPECT_FALSE(caixa->isEnabled());
}

// The arrows move the selected entry one place and wrap at the ends. Wrapping takes the entry out
// and puts it at the other end, it does not swap the two: with a, b, c, moving a up gives b, c, a
// and not c, b, a. The selection follows the entry, here from 0 to 2.
TEST(Cfg, SetasMovemOSelecionadoComGiro)
{
    struct Caso {
        const char* nome;
        QStringList lista;
        int selecionado;
        bool paraCima;
        QStringList esperada;
        int selecionadoDepois;
    };
    const QStringList ab = {"/a.xml", "/b.xml"};
    const QStringList abc = {"/a.xml", "/b.xml", "/c.xml"};
    const Caso casos[] = {
        {"B sobe acima de A", ab, 1, true, {"/b.xml", "/a.xml"}, 0},
        {"o primeiro sobe para o fim", {"/b.xml", "/a.xml"}, 0, true, {"/a.xml", "/b.xml"}, 1},
        {"o do meio desce", abc, 1, false, {"/a.xml", "/c.xml", "/b.xml"}, 2},
        {"o último desce para o início", abc, 2, false, {"/c.xml", "/a.xml", "/b.xml"}, 0},
        {"o primeiro de três sobe para o fim", abc, 0, true, {"/b.xml", "/c.xml", "/a.xml"}, 2},
        {"sem seleção nada muda", abc, -1, true, abc, -1},
        {"uma entrada só não se move", {"/a.xml"}, 0, false, {"/a.xml"}, 0},
    };
    PastaTemporaria pasta;
    Janela j;
    TvxFmCfg& d = *j.janela.Cfg();
    for (const Caso& c : casos) {
        ComRecentes(j, c.lista);
        d.Seleciona(c.selecionado);
        (c.paraCima ? d.SpinButtonUp() : d.SpinButtonDown())->click();
        EXPECT_EQ(Linhas(d), c.esperada) << c.nome;
        // The dialog and the window must agree after the move, because the dialog edits the
        // window's list and not a copy.
        EXPECT_EQ(j.janela.ArquivosRecentes(), c.esperada) << c.nome;
        EXPECT_EQ(d.Selecionado(), c.selecionadoDepois) << c.nome;
        // Empties the list for the next case. Otherwise /c.xml from a case with three files would
        // remain in a later one with a single file, and the check inside ComRecentes would fail.
        d.Arquivos()->Preenche({});
    }
}

TEST(Cfg, AdicionarEExcluir)
{
    PastaTemporaria pasta;
    Janela j;
    ComRecentes(j, {"/um.xml", "/dois.xml", "/tres.xml", "/quatro.xml", "/cinco.xml"});
    TvxFmCfg& d = *j.janela.Cfg();
    // The answer is queued before the click, because the file dialog is asked for, and answered,
    // while click() is still running.
    const auto adiciona = [&](const QString& arquivo, bool confirma = true) {
        j.respostasDialogo.push_back({confirma, arquivo, 0});
        d.Adicionar()->click();
    };

    // Already listed: moved to the top, not listed twice; trimmed.
    adiciona(QStringLiteral("  /tres.xml "));
    EXPECT_EQ(j.dialogos.last(), "OpenXML||1");
    EXPECT_EQ(Linhas(d), QStringList({"/tres.xml", "/um.xml", "/dois.xml", "/quatro.xml", "/cinco.xml"}));
    EXPECT_EQ(d.Selecionado(), 0);
    // A sixth file drops the last entry.
    adiciona(QStringLiteral("/seis.xml"));
    EXPECT_EQ(Linhas(d), QStringList({"/seis.xml", "/tres.xml", "/um.xml", "/dois.xml", "/quatro.xml"}));
    // A cancelled file dialog changes nothing.
    adiciona(QStringLiteral("/sete.xml"), false);
    EXPECT_EQ(Linhas(d).first(), "/seis.xml");
    // The list the dialog shows is the window's one list; the store waits for "Pronto".
    EXPECT_EQ(j.janela.ArquivosRecentes(), Linhas(d));
    EXPECT_EQ(j.janela.Configuracao()->Recentes[0], "/um.xml");

    // Row 1 is /tres.xml. Once it is gone the selection stays at 1, now on /um.xml.
    d.Seleciona(1);
    d.Excluir()->click();
    EXPECT_EQ(Linhas(d), QStringList({"/seis.xml", "/um.xml", "/dois.xml", "/quatro.xml"}));
    EXPECT_EQ(d.Selecionado(), 1);
    // Row 3 is the last of four, so there is nothing left at that position and the selection falls
    // back to 2, the new last row.
    d.Seleciona(3);
    d.Excluir()->click();
    EXPECT_EQ(d.Selecionado(), 2);
    d.Seleciona(-1);
    d.Excluir()->click();
    EXPECT_EQ(Linhas(d), QStringList({"/seis.xml", "/um.xml", "/dois.xml"}));
}

// Registering a file reaches both the dialog's list and the stored configuration at once, unlike
// changes made with the dialog's buttons, which are stored on confirmation.
TEST(Cfg, RegistrarUmArquivoApareceNaLista)
{
    PastaTemporaria pasta;
    Janela j;
    j.janela.RegistraRecente(QStringLiteral("/dados/Vendas.xml"));
    EXPECT_EQ(Linhas(*j.janela.Cfg()), QStringList({"/dados/Vendas.xml"}));
    EXPECT_EQ(j.janela.Configuracao()->Recentes[0], "/dados/Vendas.xml");
    // An empty name registers nothing.
    j.janela.RegistraRecente(QStringLiteral("   "));
    EXPECT_EQ(Linhas(*j.janela.Cfg()), QStringList({"/dados/Vendas.xml"}));
}

TEST(Cfg, CancelarRestauraListaEHint)
{
    PastaTemporaria pasta;
    Janela j;
    Ganchos g;
    ComRecentes(j, {"/a.xml", "/b.xml", "/c.xml"});
    const bool hintAntes = j.Acao("mod_exibirHint")->isChecked();
    const TConfigura& c = *j.janela.Configuracao();
    // Touches the list, the hint, the interval and a folder, then returns false as a cancelled
    // dialog would. Moving /c.xml down from the end gives c, a, b, and removing row 1 leaves c, b.
    // The list and the hint action change while the dialog is open, so cancelling has to undo
    // them.
    TvxFmCfg::Executa = [&](TvxFmCfg& d) {
        d.Seleciona(2);
        d.SpinButtonDown()->click();
        d.Seleciona(1);
        d.Excluir()->click();
        d.ExibirHint()->click();
        d.SpinEdit1()->setValue(1);
        d.dirLogico()->setText(QStringLiteral("/outra/"));
        EXPECT_NE(Linhas(d), QStringList({"/a.xml", "/b.xml", "/c.xml"}));
        EXPECT_NE(j.Acao("mod_exibirHint")->isChecked(), hintAntes);
        return false;
    };
    j.Acao("cfg")->trigger();
    EXPECT_EQ(j.janela.ArquivosRecentes(), QStringList({"/a.xml", "/b.xml", "/c.xml"}));
    EXPECT_EQ(Linhas(*j.janela.Cfg()), j.janela.ArquivosRecentes());
    EXPECT_EQ(j.Acao("mod_exibirHint")->isChecked(), hintAntes);
    EXPECT_EQ(j.janela.Cfg()->ExibirHint()->isChecked(), hintAntes);
    EXPECT_EQ(c.MostraOcultos, hintAntes);
    EXPECT_EQ(c.Tempo, 5);
    EXPECT_EQ(c.DirLogico, pasta.dir.path() + "/");
    // The untouched interval of 5 minutes in milliseconds: 5 * 60000 = 300000.
    EXPECT_EQ(j.janela.TimerAutoSava()->interval(), 300000);
}

// Follows the values from the configuration into the dialog and, once accepted, back into the
// configuration, the menu and the timer.
TEST(Cfg, ProntoGravaNaConfiguracao)
{
    PastaTemporaria pasta;
    Janela j;
    Ganchos g;
    ComRecentes(j, {"/a.xml", "/b.xml"});
    TConfigura& c = *j.janela.Configuracao();
    c.DirLogico = QStringLiteral("/logicos/");
    c.DirConceitual = QStringLiteral("/conceituais/");
    c.Tempo = 12;
    // Left on another page on purpose, so that the first check inside the hook proves that opening
    // the dialog returns to the first page.
    j.janela.Cfg()->Paginas()->setCurrentIndex(TvxFmCfg::Diretorios);
    const bool hintAntes = j.Acao("mod_exibirHint")->isChecked();
    QStringList pastasPropostas;
    // The string works both ways: it arrives with the folder now in the field and is overwritten
    // when one is chosen. Returning false must leave the field alone, which is why /conceituais/
    // survives below.
    TvxFmCfg::EscolhePasta = [&](QString& p, QWidget*) {
        pastasPropostas << p;
        if (p != QLatin1String("/logicos/"))
            return false; // the second browser is cancelled
        p = QStringLiteral("/novos/logicos");
        return true;
    };
    TvxFmCfg::Executa = [&](TvxFmCfg& d) {
        // Loaded from the configuration, on the first page.
        EXPECT_EQ(d.Paginas()->currentIndex(), TvxFmCfg::MenuReabrir);
        EXPECT_EQ(d.dirLogico()->text(), "/logicos/");
        EXPECT_EQ(d.dirConceitual()->text(), "/conceituais/");
        EXPECT_EQ(d.SpinEdit1()->value(), 12);
        d.BotaoDirLogico()->click();
        d.BotaoDirConceitual()->click();
        d.Seleciona(1);
        d.SpinButtonUp()->click();
        d.ExibirHint()->click();
        d.SpinEdit1()->setValue(1);
        return true;
    };
    j.Acao("cfg")->trigger();
    EXPECT_EQ(pastasPropostas, QStringList({"/logicos/", "/conceituais/"}));
    // The store has a fixed five places, so a list of two is followed by empty strings. No entry
    // may be left over from a longer list.
    EXPECT_EQ(c.Recentes, (std::array<QString, 5>{"/b.xml", "/a.xml", "", "", ""}));
    EXPECT_EQ(c.DirLogico, "/novos/logicos");
    EXPECT_EQ(c.DirConceitual, "/conceituais/");
    EXPECT_EQ(c.MostraOcultos, !hintAntes);
    // One minute, which the timer check below sees as 60000 milliseconds.
    EXPECT_EQ(c.Tempo, 1);
    // Applied at once: the reopen entries and the auto-save timer.
    EXPECT_EQ(j.Acao("act1")->text(), "b.xml");
    EXPECT_EQ(j.Acao("act2")->text(), "a.xml");
    EXPECT_FALSE(j.Acao("act3")->isVisible());
    EXPECT_EQ(j.janela.TimerAutoSava()->interval(), 60000);
    EXPECT_TRUE(j.janela.TimerAutoSava()->isActive());

    // Sixty minutes, the largest interval offered.
    TvxFmCfg::Executa = [](TvxFmCfg& d) {
        d.SpinEdit1()->setValue(60);
        return true;
    };
    j.Acao("cfg")->trigger();
    EXPECT_EQ(j.janela.TimerAutoSava()->interval(), 3600000);
}

// The limits are applied when the file is read, before any dialog is opened, and the timer gets
// the corrected value: 61 becomes 60 minutes, or 3600000 ms, and both 0 and -5 become 1 minute, or
// 60000 ms.
TEST(Cfg, TempoForaDosLimitesNaConfiguracao)
{
    // A hand-edited interval is brought within the dialog's 1 to 60 minutes.
    const std::pair<const char*, int> casos[] = {{"7", 7}, {"0", 1}, {"-5", 1}, {"61", 60}, {"70000", 60}};
    for (const auto& [tempo, minutos] : casos) {
        PastaTemporaria pasta;
        // Must come before the window is created, which is when the configuration is read. That is
        // also why a new folder and window are made for each case.
        pasta.Escreve(Conf(tempo));
        Janela j;
        // The correction is silent: the user gets no message box about it.
        EXPECT_TRUE(j.caixas.isEmpty()) << tempo;
        EXPECT_EQ(j.janela.Configuracao()->Tempo, minutos) << tempo;
        EXPECT_EQ(j.janela.TimerAutoSava()->interval(), minutos * 60000) << tempo;
        EXPECT_TRUE(j.janela.TimerAutoSava()->isActive()) << tempo;
    }
}

// The help pages are written to the program's folder and shown in the program's own
// window (no browser needed), whose links stay inside it and whose button hands the page
// to the desktop; every page written is deleted at exit.
TEST(Cfg, PaginaDeAjudaGravadaMostradaEApagadaNoFim)
{
    PastaTemporaria pasta;
    // Declared outside the inner block so that the hooks outlast the window, which is destroyed at
    // the end of that block.
    Ganchos g;
    const QString indice = pasta.Caminho("ajuda0.htm");
    const QString pagina1 = pasta.Caminho("ajuda1.htm");
    const QString pagina2 = pasta.Caminho("ajuda2.htm");
    {
        Janela j;
        QStringList mostradas;
        QPointer<TvxFmAjuda> ultima;
        // Keeps the help window the program passes in instead of showing it. QPointer turns null
        // if that window is deleted, so the ASSERT_TRUE(ultima) further down stops the test before
        // a dead pointer is used.
        j.janela.MostraJanelaAjuda = [&](TvxFmAjuda& janela) {
            mostradas << janela.Arquivo();
            ultima = &janela;
        };
        j.janela.MostraPaginaAjuda(1);
        ASSERT_TRUE(QFile::exists(pagina1));
        EXPECT_EQ(Le(pagina1), paginas::Pagina(1));
        // Written again the next time.
        QFile f(pagina1);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Spoils the file on disk, so the next request passes only if the page is written anew and
        // not reused because it already exists.
        f.write("velho");
        f.close();
        j.janela.MostraPaginaAjuda(1);
        EXPECT_EQ(Le(pagina1), paginas::Pagina(1));
        EXPECT_EQ(mostradas, QStringList({pagina1, pagina1}));
        ASSERT_TRUE(ultima);
        EXPECT_TRUE(ultima->Navegador()->toPlainText().contains(QStringLiteral("especialização")));
        EXPECT_TRUE(g.abertas.isEmpty()) << "no browser is needed";
        // Asking for page 1 writes all three, since the pages link to one another. The second
        // request adds no duplicates to the list of files to delete.
        EXPECT_EQ(j.janela.ArquivosTemporarios, QStringList({indice, pagina1, pagina2}));

        // "Abrir no navegador" hands the page shown to the desktop; refused, it says so
        // and the page stays in the window.
        ultima->NoNavegador()->click();
        EXPECT_EQ(g.abertas, QStringList({pagina1}));
        EXPECT_TRUE(g.mensagens.vistas.isEmpty());
        g.browserAceita = false;
        ultima->NoNavegador()->click();
        // ASSERT and not EXPECT, because the next line reads element 0.
        ASSERT_EQ(g.mensagens.vistas.size(), 1);
        EXPECT_TRUE(g.mensagens.vistas[0].startsWith(QString::number(caixas::Aviso) + "|Ajuda|"));
        EXPECT_EQ(ultima->Arquivo(), pagina1);
        g.browserAceita = true;
        g.mensagens.vistas.clear();

        // The question dialog's "Ajuda" shows the page of its question; F1 the index,
        // whose links are followed in the window.
        j.janela.Questao()->SetTopicoAjuda(2);
        j.janela.Questao()->btnAjuda()->click();
        EXPECT_EQ(mostradas.last(), pagina2);
        j.Acao("aj_ajuda")->trigger();
        EXPECT_EQ(mostradas.last(), indice);
        EXPECT_EQ(j.Acao("aj_ajuda")->shortcut(), QKeySequence(Qt::Key_F1));
        // Sends the signal a click on a link would produce. The address is relative, as in the
        // page itself, and must be resolved to the full path in the program's folder.
        emit ultima->Navegador()->anchorClicked(QUrl(QStringLiteral("ajuda2.htm")));
        EXPECT_EQ(ultima->Arquivo(), pagina2);
        EXPECT_TRUE(ultima->Navegador()->toPlainText().contains(QStringLiteral("Coluna adicionada")));
        EXPECT_EQ(j.janela.ArquivosTemporarios, QStringList({indice, pagina1, pagina2}));
        EXPECT_TRUE(g.mensagens.vistas.isEmpty());
    }
    // The window is gone by now, and its destruction is what removes the files.
    for (const QString& p : {indice, pagina1, pagina2})
        EXPECT_FALSE(QFile::exists(p)) << p.toStdString();
}

// Each failure must give a message and leave nothing behind: no window shown, no page sent to the
// browser, no file noted for deletion.
TEST(Cfg, PaginaDeAjudaComFalha)
{
    const QString erro = QString::number(caixas::Erro) + QStringLiteral("|Erro|Erro ao gerar o arquivo de ajuda!");
    PastaTemporaria pasta;
    Janela j;
    Ganchos g;
    int mostradas = 0;
    j.janela.MostraJanelaAjuda = [&](TvxFmAjuda&) { ++mostradas; };

    // No such page.
    j.janela.MostraPaginaAjuda(3);
    EXPECT_EQ(g.mensagens.vistas, QStringList({erro}));
    EXPECT_FALSE(QFile::exists(pasta.Caminho("ajuda3.htm")));

    // A program folder that cannot be written (its place taken by a file).
    g.mensagens.vistas.clear();
    const QString arquivo = pasta.Caminho("arquivo");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // Set after the window was built, so the folder has to be looked up when the page is written.
    // A folder cannot be created below a regular file, so the write fails even for a user with
    // full rights.
    qputenv("VEXMAR_HOME", (arquivo + "/pasta").toUtf8());
    j.janela.MostraPaginaAjuda(1);
    EXPECT_EQ(g.mensagens.vistas, QStringList({erro}));
    EXPECT_EQ(mostradas, 0);
    EXPECT_TRUE(g.abertas.isEmpty());
    EXPECT_TRUE(j.janela.ArquivosTemporarios.isEmpty());

    // "Site do Vexmar" that no browser opens says so, with the address.
    g.browserAceita = false;
    j.Acao("aj_site")->trigger();
    // The list was not cleared after the help error, so that message is still element 0 and the
    // one about the site is element 1.
    ASSERT_EQ(g.mensagens.vistas.size(), 2);
    EXPECT_TRUE(g.mensagens.vistas[1].contains(txt::SiteDoProduto));
}

TEST(Cfg, PaginasDeAjudaEmLatin1)
{
    const std::pair<int, const char*> titulos[] = {
        {0, "Ajuda do Vexmar"}, {1, "Ajuda: Especialização"}, {2, "Ajuda: Relacionamento"}};
    for (const auto& [n, titulo] : titulos) {
        const QByteArray html = paginas::Pagina(n);
        EXPECT_TRUE(html.contains("charset=iso-8859-1")) << n;
        // Every character of the page is a Latin-1 one: no '?' left by the conversion.
        EXPECT_FALSE(html.contains('?')) << n;
        // The title is UTF-8 in this source and the page is Latin-1, so it is converted first: an
        // accented letter is two bytes in one and a single byte in the other.
        EXPECT_TRUE(html.contains("<title>" + QString::fromUtf8(titulo).toLatin1() + "</title>")) << n;
    }
    // The page numbers start at 0, so the count itself is the first number without a page.
    EXPECT_TRUE(paginas::Pagina(paginas::QtdPaginas).isEmpty());
    EXPECT_EQ(paginas::NomeDoArquivo(2), "ajuda2.htm");
}

// Rebuilds the help table from its HTML, one string per row with the cells joined by a bar, so
// that a wrong sign shows up in the row it belongs to.
TEST(Cfg, TabelaDosRelacionamentos)
{
    const QString html = QString::fromLatin1(paginas::Pagina(2));
    QStringList linhas;
    // The lazy match stops at the nearest closing tag, otherwise the first row would swallow the
    // rest. A dot does not match a line break here, so each row must sit on one line, with a plain
    // tr tag.
    static const QRegularExpression linha(QStringLiteral("<tr>(.*?)</tr>"));
    // Accepts th as well as td, so the heading row is read like the others and comes first in the
    // result.
    static const QRegularExpression celula(QStringLiteral("<t[dh]>(.*?)</t[dh]>"));
    for (const auto& l : linha.globalMatch(html)) {
        QStringList celulas;
        for (const auto& c : celula.globalMatch(l.captured(1)))
            celulas << c.captured(1);
        linhas << celulas.join(u'|');
    }
    EXPECT_EQ(linhas, QStringList({
                          "Tipo|Cardinalidades|Tabela própria|Coluna adicionada|Fusão de tabelas",
                          "1:1|(0,1) (0,1)|(+/-)|(+)|(-)",
                          "1:1|(0,1) (1,1)|(-)|(+/-)|(+)",
                          "1:1|(1,1) (1,1)|(-)|(-)|(+)",
                          "1:N|(0,1) (0,N)|(+/-)|(+)|(-)",
                          "1:N|(0,1) (1,N)|(+/-)|(+)|(-)",
                          "1:N|(1,1) (0,N)|(-)|(+)|(-)",
                          "1:N|(1,1) (1,N)|(-)|(+)|(-)",
                          "N:N|(0,N) (0,N)|(+)|(-)|(-)",
                          "N:N|(0,N) (1,N)|(+)|(-)|(-)",
                          "N:N|(1,N) (1,N)|(+)|(-)|(-)",
                      }));
    for (const char* legenda : {"(+) melhor alternativa", "(+/-) pode ser usada", "(-) não usar"})
        EXPECT_TRUE(html.contains(QString::fromUtf8(legenda))) << legenda;
}

TEST(Cfg, Sobre)
{
    PastaTemporaria pasta;
    Janela j;
    Ganchos g;
    int mostradas = 0;
    // Runs in place of the modal loop, while the box exists. An ASSERT in here leaves only the
    // lambda, and the test goes on after trigger().
    TvxFmSobre::Executa = [&](TvxFmSobre& s) {
        ++mostradas;
        EXPECT_EQ(s.windowTitle(), "Sobre");
        EXPECT_EQ(s.size(), QSize(382, 214));
        EXPECT_EQ(s.minimumSize(), s.maximumSize());
        EXPECT_EQ(s.parentWidget(), &j.janela);
        const auto* cabecalho = s.findChild<QLabel*>(QStringLiteral("Cabecalho"));
        ASSERT_TRUE(cabecalho);
        EXPECT_EQ(cabecalho->text(), "Sobre o sistema");
        EXPECT_TRUE(cabecalho->font().bold());
        EXPECT_EQ(cabecalho->font().pixelSize(), 13);
        EXPECT_EQ(s.Fechar()->text(), "Fechar");
        EXPECT_TRUE(s.Fechar()->isDefault());
        const QString texto = s.Texto()->text();
        for (const char* parte : {"Vexmar", "2.0.0", "de 2026", "modelo físico", "desfazer e refazer",
                                  "integridade referencial", "1.0.1", "diagramas conceituais e lógicos", "acadêmico",
                                  "entidade-relacionamento", "Equipe Vexmar", "https://vexmar.org/", "gratuito"})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(parte))) << parte;
        // The text fits the white area.
        const QRect area = s.Texto()->geometry();
        // The height the wrapped text needs at the label's present width; a longer text that would
        // be cut off at the bottom fails here.
        EXPECT_LE(s.Texto()->heightForWidth(area.width()), area.height());
    };
    j.Acao("Sobre")->trigger();
    // Without this count the test would pass even if the action never opened the box, as the
    // checks are all inside the hook.
    EXPECT_EQ(mostradas, 1);
}
