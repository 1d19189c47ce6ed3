// The life of the program and its schemas: start-up, open, reopen, save, Save As,
// recent files, auto-save, closing and shut-down.

#include <QCloseEvent>
#include <QFileInfo>
#include <QTimer>

#include <QPlainTextEdit>
#include <QPushButton>

#include "janela/dlgsaveall.h"
#include "janela.h"
#include "util/configura.h"

namespace {

// Sends the close event straight to the window and checks whether the program agreed to end.
// sendEvent runs the whole closing sequence before it returns, so the answers to the questions it
// may ask must be queued before this call.
void Fecha(Janela& j, bool aceita)
{
    // A QCloseEvent starts out accepted, so true means that no handler refused it and false means
    // that one called ignore().
    QCloseEvent e;
    QCoreApplication::sendEvent(&j.janela, &e);
    EXPECT_EQ(e.isAccepted(), aceita);
}

// Saves the current schema of a window to a file of the folder, as Save As does.
QString SalvaComo(Janela& j, const QString& caminho, int filtro = 0)
{
    // The dialog answer is accepted or not, then path, then filter number. It is queued first
    // because the command takes it while it runs.
    j.respostasDialogo.push_back({true, caminho, filtro});
    EXPECT_TRUE(j.janela.arq_salvarcExecute());
    // The path comes from the schema, not from the argument, because the filter may change the
    // extension: "um.vxd" with filter 2 returns "um.xml".
    return j.Modelo()->NomeArquivo;
}

// Uses a window of its own that is gone on return, so the file exists on disk but is not open in
// the window under test. The result is the path asked for, so the name should already carry the
// extension that will be written.
QString ArquivoDeEsquema(PastaTemporaria& pasta, const QString& nome, bool comEntidade = true)
{
    Janela j;
    if (comEntidade)
        j.Cria(Ferramenta::Entidade, QPoint(100, 100));
    const QString caminho = pasta.Caminho(nome);
    SalvaComo(j, caminho);
    return caminho;
}

} // namespace

TEST(Documentos, ConfiguracaoIlegivelNaPartida)
{
    // The folder must come before the window: the configuration is read while the window is built,
    // and the reverse order of destruction removes the window first.
    PastaTemporaria pasta;
    pasta.Escreve("isto não é XML");
    Janela j;
    // Message boxes are recorded as "caption|text", and comparing the whole list also proves that
    // no second box appeared.
    EXPECT_EQ(j.caixas, QStringList({"Erro na Operação|Erro ao abrir o arquivo de configuração!"}));
    // The default interval survives a failed load, and start-up still goes on to create its one
    // schema.
    EXPECT_EQ(j.janela.Configuracao()->Tempo, 5);
    EXPECT_EQ(j.janela.Documentos()->Modelos().size(), 1u);
}

TEST(Documentos, ConfiguracaoLidaNaPartidaEGravadaNoFim)
{
    PastaTemporaria pasta;
    pasta.Escreve("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><APP><CONFIGURACAO>"
                  "<Configuracoes><dirLogico Valor=\"/l/\"/><dirConceitual Valor=\"/c/\"/>"
                  "<showLHint Valor=\"False\"/><Tempo Valor=\"3\"/><ExibirLog Valor=\"True\"/></Configuracoes>"
                  "<Arquivos><Arq01 Valor=\"/x/A.XML\"/></Arquivos></CONFIGURACAO><AJUDA/></APP>");
    {
        // The inner block ends the window's life before the file is read back, so the values
        // checked below can only come from the disk.
        Janela j;
        EXPECT_TRUE(j.caixas.isEmpty());
        EXPECT_TRUE(j.Acao("verLogs")->isChecked());
        EXPECT_FALSE(j.Acao("mod_exibirHint")->isChecked());
        // The interval is in milliseconds: 3 minutes * 60 * 1000 = 180000.
        EXPECT_EQ(j.janela.TimerAutoSava()->interval(), 180000);
        EXPECT_TRUE(j.Acao("act1")->isVisible());
        // The menu shows only the file name, while the full path goes to the status tip.
        EXPECT_EQ(j.Acao("act1")->text(), "A.XML");
        EXPECT_EQ(j.Acao("act1")->statusTip(), "/x/A.XML");
        // The configuration lists a single recent file, so the second entry stays hidden.
        EXPECT_FALSE(j.Acao("act2")->isVisible());
        // Changed only in memory, so reading 8 back shows that closing writes the live
        // configuration and not the values loaded at start-up.
        j.janela.Configuracao()->Tempo = 8;
        Fecha(j, true);
        EXPECT_TRUE(j.janela.Documentos()->Modelos().empty());
    }
    TConfigura lida(pasta.dir.path() + "/");
    ASSERT_TRUE(lida.CarregaArquivo());
    EXPECT_EQ(lida.Tempo, 8);
    // Settings the test never touched must come through the rewrite unchanged, the recent file
    // included.
    EXPECT_EQ(lida.DirLogico, "/l/");
    EXPECT_TRUE(lida.ExibirLog);
    EXPECT_EQ(lida.Recentes[0], "/x/A.XML");
}

TEST(Documentos, FalhaAoGravarConfiguracaoNaoImpedeOFim)
{
    PastaTemporaria pasta;
    Janela j;
    // The folders "sem/pasta" are never created, so the file cannot be opened for writing.
    j.janela.Configuracao()->ArquivoConfiguracao = pasta.Caminho("sem/pasta/Conf.kiv");
    // The failure is reported, but the close is still accepted; otherwise a bad configuration path
    // would keep the program from ending.
    Fecha(j, true);
    EXPECT_EQ(j.caixas, QStringList({"Erro na Operação|Não foi possível salvar o arquivo de configuração!\rArquivo: " +
                                     pasta.Caminho("sem/pasta/Conf.kiv")}));
}

TEST(Documentos, ArquivoDaLinhaDeComando)
{
    PastaTemporaria pasta;
    {
        Janela j(QStringLiteral(VEXMAR_FIXTURES "/esquemas/logico.xml"));
        EXPECT_TRUE(j.caixas.isEmpty());
        // One schema, not two: the file given at start-up leaves no blank schema beside it.
        ASSERT_EQ(j.janela.Documentos()->Modelos().size(), 1u);
        EXPECT_EQ(j.Modelo()->TipoDeModelo(), TipoDeModelo::Logico);
        EXPECT_FALSE(j.Modelo()->Novo);
        EXPECT_FALSE(j.Modelo()->Modificado());
        // The title takes the file's name without folder or extension.
        EXPECT_EQ(j.janela.windowTitle(), "Vexmar - [logico]");
        EXPECT_EQ(j.janela.ArquivosRecentes(), QStringList({QStringLiteral(VEXMAR_FIXTURES "/esquemas/logico.xml")}));
    }
    for (const QString& ruim : {pasta.Caminho("nao_existe.vxd"), QStringLiteral(VEXMAR_FIXTURES "/template")}) {
        // A file that cannot be opened leaves one new conceptual schema.
        Janela j(ruim);
        EXPECT_EQ(j.caixas.size(), 1) << ruim.toStdString();
        ASSERT_EQ(j.janela.Documentos()->Modelos().size(), 1u);
        EXPECT_TRUE(j.Modelo()->Novo);
        EXPECT_EQ(j.Modelo()->TipoDeModelo(), TipoDeModelo::Conceitual);
        EXPECT_TRUE(j.Modelo()->Objetos().empty());
        EXPECT_EQ(j.janela.windowTitle(), "Vexmar - [CONCEITUAL_1]");
        // A path enters the recent files only once its file has opened, so a failed start-up file
        // leaves the list empty.
        EXPECT_TRUE(j.janela.ArquivosRecentes().isEmpty());
    }
}

TEST(Documentos, AbrirNoLugarOuComoNovoEsquema)
{
    PastaTemporaria pasta;
    const QString a = ArquivoDeEsquema(pasta, "a.vxd");
    Janela j;
    // Kept to compare addresses later: the file must be loaded into this same object, not into a
    // new one that takes its place.
    TModelo* novo = j.Modelo();
    // The only schema is new and untouched: the file goes into it.
    j.respostasDialogo.push_back({true, a});
    j.janela.arq_abrirExecute();
    // Dialogs are recorded as "name|proposed file|filter number"; opening proposes no file and the
    // first filter.
    EXPECT_EQ(j.dialogos.last(), "OpenModelo||1");
    ASSERT_EQ(j.janela.Documentos()->Modelos().size(), 1u);
    EXPECT_EQ(j.Modelo(), novo);
    EXPECT_EQ(j.Modelo()->NomeArquivo, a);
    EXPECT_FALSE(j.Modelo()->Modificado());
    EXPECT_EQ(j.janela.windowTitle(), "Vexmar - [a]");

    // Already open: No changes nothing; Yes opens a second copy.
    j.respostasDialogo.push_back({true, a});
    j.janela.arq_abrirExecute();
    // With nothing queued in sim, a question counts as answered "No", so the count below stays at
    // 1.
    EXPECT_EQ(j.perguntas.last(),
              "Reabrir arquivo|O arquivo selecionado já encontra-se aberto!\rDeseja abrir mais uma cópia?");
    EXPECT_EQ(j.janela.Documentos()->Modelos().size(), 1u);
    j.sim.push_back(true);
    j.respostasDialogo.push_back({true, a});
    j.janela.arq_abrirExecute();
    EXPECT_EQ(j.janela.Documentos()->Modelos().size(), 2u);

    // A modified new schema is kept: the file comes as another schema.
    j.janela.arq_novoExecute();
    j.Cria(Ferramenta::Entidade, QPoint(10, 10));
    // The same file is still open, so the question about another copy comes again and needs its
    // own "Yes".
    j.sim.push_back(true);
    j.respostasDialogo.push_back({true, a});
    j.janela.arq_abrirExecute();
    EXPECT_EQ(j.janela.Documentos()->Modelos().size(), 4u);
    // Cancelling the dialog does nothing.
    j.janela.arq_abrirExecute();
    EXPECT_EQ(j.janela.Documentos()->Modelos().size(), 4u);
}

TEST(Documentos, FalhaAoAbrirNoLugarDeixaUmEsquemaNovo)
{
    PastaTemporaria pasta;
    QFile ruim(pasta.Caminho("ruim.xml"));
    ASSERT_TRUE(ruim.open(QIODevice::WriteOnly));
    // The tag is never closed, so the XML parser fails after the file itself has opened normally.
    ruim.write("<MER><quebrado");
    ruim.close();
    Janela j;
    j.respostasDialogo.push_back({true, ruim.fileName()});
    j.janela.arq_abrirExecute();
    EXPECT_FALSE(j.caixas.isEmpty());
    // The load was aimed at the only schema, so its failure must still leave a usable one: new,
    // conceptual and current, never a half-loaded schema or none at all.
    ASSERT_EQ(j.janela.Documentos()->Modelos().size(), 1u);
    EXPECT_TRUE(j.Modelo()->Novo);
    EXPECT_EQ(j.Modelo()->TipoDeModelo(), TipoDeModelo::Conceitual);
    EXPECT_FALSE(j.janela.SemModelo());
    EXPECT_TRUE(j.janela.ArquivosRecentes().isEmpty());
}

TEST(Documentos, ArquivosRecentes)
{
    PastaTemporaria pasta;
    Janela j;
    for (int i = 1; i <= 6; ++i)
        j.janela.RegistraRecente(QStringLiteral("  /dados/esquema%1.vxd ").arg(i));
    // Trimmed, newest first, five at most.
    EXPECT_EQ(j.janela.ArquivosRecentes(),
              QStringList({"/dados/esquema6.vxd", "/dados/esquema5.vxd", "/dados/esquema4.vxd", "/dados/esquema3.vxd",
                           "/dados/esquema2.vxd"}));
    // A path already in the list moves to the front instead of being added again: 6,5,4,3,2
    // becomes 3,6,5,4,2, so the size stays 5 and esquema2 is still last.
    j.janela.RegistraRecente(QStringLiteral("/dados/esquema3.vxd"));
    EXPECT_EQ(j.janela.ArquivosRecentes().first(), "/dados/esquema3.vxd");
    EXPECT_EQ(j.janela.ArquivosRecentes().size(), 5);
    // The configuration's array must follow the list in the same order, since it is what gets
    // written when the program closes.
    EXPECT_EQ(j.janela.Configuracao()->Recentes[0], "/dados/esquema3.vxd");
    EXPECT_EQ(j.janela.Configuracao()->Recentes[4], "/dados/esquema2.vxd");
    EXPECT_EQ(j.Acao("act1")->text(), "esquema3.vxd");
    EXPECT_EQ(j.Acao("act1")->statusTip(), "/dados/esquema3.vxd");

    // A file that is gone: its message, nothing else changes.
    j.Acao("act1")->trigger();
    EXPECT_EQ(j.caixas.last(), "Erro na Operação|Não foi possível encontrar o arquivo.\rArquivo: /dados/esquema3.vxd");
    EXPECT_EQ(j.janela.Documentos()->Modelos().size(), 1u);

    // Reopening goes into the untouched new schema; the entry is disabled while open.
    const QString a = ArquivoDeEsquema(pasta, "a.vxd");
    // Registering puts the file first, which is why act1 now stands for it and no longer for the
    // missing esquema3.
    j.janela.RegistraRecente(a);
    EXPECT_TRUE(j.Habilitada("act1"));
    j.Acao("act1")->trigger();
    EXPECT_EQ(j.janela.Documentos()->Modelos().size(), 1u);
    EXPECT_EQ(j.Modelo()->NomeArquivo, a);
    EXPECT_FALSE(j.Habilitada("act1"));
    // With no schema open the recent files stay usable.
    j.janela.arq_fecharExecute();
    EXPECT_TRUE(j.janela.SemModelo());
    EXPECT_TRUE(j.Habilitada("act1"));
    // There is no schema to load into this time, so reopening has to create one.
    j.Acao("act1")->trigger();
    EXPECT_FALSE(j.janela.SemModelo());
    EXPECT_EQ(j.Modelo()->NomeArquivo, a);
}

TEST(Documentos, SalvarComoForcaAExtensaoDoFiltro)
{
    PastaTemporaria pasta;
    Janela j;
    j.Cria(Ferramenta::Entidade, QPoint(100, 100));
    // The XML filter with a typed ".vxd" writes ".xml".
    EXPECT_EQ(SalvaComo(j, pasta.Caminho("um.vxd"), 2), pasta.Caminho("um.xml"));
    EXPECT_TRUE(j.dialogos.last().startsWith("SavaModelo|CONCEITUAL_1|1"));
    EXPECT_TRUE(QFileInfo::exists(pasta.Caminho("um.xml")));
    EXPECT_FALSE(QFileInfo::exists(pasta.Caminho("um.vxd")));
    EXPECT_FALSE(j.Modelo()->Modificado());
    EXPECT_FALSE(j.Modelo()->Novo);
    EXPECT_EQ(j.janela.ArquivosRecentes().first(), pasta.Caminho("um.xml"));
    // Next time the XML filter is proposed, with the schema's name.
    EXPECT_EQ(SalvaComo(j, pasta.Caminho("dois"), 1), pasta.Caminho("dois.vxd"));
    // The first save renamed the schema from CONCEITUAL_1 to "um", and its XML file makes filter 2
    // the one proposed.
    EXPECT_EQ(j.dialogos.last(), "SavaModelo|um|2");
    QFile f(pasta.Caminho("dois.vxd"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The extension alone would not prove the format, so the first bytes are checked: a ".vxd"
    // must not start as XML text does.
    EXPECT_FALSE(f.read(6).startsWith("<?xml"));
    // Save of a schema with a file writes it there without a dialog.
    j.Cria(Ferramenta::Entidade, QPoint(300, 100));
    // Counted before the save, so an unchanged count proves that no dialog was shown.
    const int dialogos = j.dialogos.size();
    j.janela.arq_SalvarExecute();
    EXPECT_EQ(j.dialogos.size(), dialogos);
    EXPECT_FALSE(j.Modelo()->Modificado());
}

TEST(Documentos, SalvarComoPerguntaPeloArquivoQueSeraGravado)
{
    // ASSERT_TRUE leaves the enclosing function with a plain return, so this lambda must return
    // void.
    auto escreve = [](const QString& caminho, const QByteArray& bytes) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // A file that cannot be read gives empty bytes, which never equal the marker texts compared
    // below.
    auto le = [](const QString& caminho) {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // The name typed carries the other filter's extension; the filter wins, so the
    // question is about the file that will be written, never about the one typed.
    struct Caso {
        // digitado is the name typed in the dialog, and gravado the one left after the filter has
        // replaced its extension.
        const char* digitado;
        int filtro;
        const char* gravado;
    };
    for (const Caso& c : {Caso{"decoy.vxd", 2, "decoy.xml"}, Caso{"decoy.xml", 1, "decoy.vxd"}}) {
        SCOPED_TRACE(c.digitado);
        // Each case needs an empty folder: the first leaves both decoy files behind, and the
        // second would then be asked a question where none is expected.
        PastaTemporaria pasta;
        Janela j;
        j.Cria(Ferramenta::Entidade, QPoint(100, 100));
        const QString digitado = pasta.Caminho(c.digitado), gravado = pasta.Caminho(c.gravado);

        // Only the typed file exists: nothing is asked.
        escreve(digitado, "digitado");
        j.respostasDialogo.push_back({true, digitado, c.filtro});
        EXPECT_TRUE(j.janela.arq_salvarcExecute());
        EXPECT_TRUE(j.perguntas.isEmpty());
        EXPECT_EQ(le(digitado), "digitado");

        // The file to be written exists: "No" writes nothing and brings the dialog back
        // with that file proposed; cancelling it ends the command.
        escreve(gravado, "antigo");
        // A new change is needed because the save above cleared the modified state, and the
        // refused save must be seen to leave it set.
        j.Cria(Ferramenta::Entidade, QPoint(300, 100));
        const qsizetype dialogos = j.dialogos.size();
        // One answer for two dialogs: the first takes it, and the one that returns after the "No"
        // finds the queue empty and is cancelled, hence dialogos + 2 below.
        j.respostasDialogo.push_back({true, digitado, c.filtro});
        EXPECT_FALSE(j.janela.arq_salvarcExecute());
        ASSERT_EQ(j.perguntas.size(), 1);
        EXPECT_TRUE(j.perguntas[0].contains(QString::fromLatin1(c.gravado)));
        EXPECT_FALSE(j.perguntas[0].contains(QString::fromLatin1(c.digitado)));
        EXPECT_EQ(le(gravado), "antigo");
        EXPECT_EQ(le(digitado), "digitado");
        ASSERT_EQ(j.dialogos.size(), dialogos + 2);
        EXPECT_TRUE(j.dialogos.last().startsWith("SavaModelo|" + gravado + u'|'));
        EXPECT_TRUE(j.Modelo()->Modificado());

        // "Yes" writes over it.
        j.sim.push_back(true);
        j.respostasDialogo.push_back({true, digitado, c.filtro});
        EXPECT_TRUE(j.janela.arq_salvarcExecute());
        // The list adds up over the test: one question from the refused save and one from this
        // one.
        EXPECT_EQ(j.perguntas.size(), 2);
        EXPECT_NE(le(gravado), "antigo");
        EXPECT_EQ(le(digitado), "digitado");
        EXPECT_EQ(j.Modelo()->NomeArquivo, gravado);
        EXPECT_FALSE(j.Modelo()->Modificado());
    }
}

TEST(Documentos, SalvarNumaPastaSemPermissao)
{
    PastaTemporaria pasta;
    Janela j;
    j.Cria(Ferramenta::Entidade, QPoint(100, 100));
    // The write fails because the folders "nao/existe" are missing; no permission is changed here.
    j.respostasDialogo.push_back({true, pasta.Caminho("nao/existe/x.vxd"), 1});
    EXPECT_FALSE(j.janela.arq_salvarcExecute());
    EXPECT_FALSE(j.caixas.isEmpty());
    // A failed save must leave the schema as it was: still modified, still new, absent from the
    // recent files and with its object intact. Marking it saved would let it close later without a
    // question.
    EXPECT_TRUE(j.Modelo()->Modificado());
    EXPECT_TRUE(j.Modelo()->Novo);
    EXPECT_TRUE(j.janela.ArquivosRecentes().isEmpty());
    EXPECT_EQ(j.Modelo()->Objetos().size(), 1u);
}

TEST(Documentos, AutoSalvamento)
{
    PastaTemporaria pasta;
    Janela j;
    j.Cria(Ferramenta::Entidade, QPoint(100, 100));
    // Never saved: Save As first; cancelling leaves auto-save off.
    j.Acao("autoSalvar")->trigger();
    EXPECT_EQ(j.dialogos.size(), 1);
    EXPECT_FALSE(j.Modelo()->AutoSalvamento);
    EXPECT_FALSE(j.Acao("autoSalvar")->isChecked());
    // The action goes on only after a successful Save As, since the timer needs a file to write
    // to.
    j.respostasDialogo.push_back({true, pasta.Caminho("auto.vxd")});
    j.Acao("autoSalvar")->trigger();
    EXPECT_TRUE(j.Modelo()->AutoSalvamento);
    EXPECT_TRUE(j.Acao("autoSalvar")->isChecked());

    j.Cria(Ferramenta::Entidade, QPoint(300, 100));
    ASSERT_TRUE(j.Modelo()->Modificado());
    // The timer's handler is called directly, so the test does not wait for the interval.
    j.janela.TimerAutoSavaTimer();
    EXPECT_FALSE(j.Modelo()->Modificado());

    // A failed save turns auto-save off for that schema, with one warning.
    j.Cria(Ferramenta::Entidade, QPoint(500, 100));
    // Points the schema at a folder that does not exist, so the next automatic save fails.
    j.Modelo()->NomeArquivo = pasta.Caminho("sumiu/auto.vxd");
    j.janela.TimerAutoSavaTimer();
    // The second tick finds auto-save already off for this schema, so it neither tries again nor
    // repeats the warning.
    j.janela.TimerAutoSavaTimer();
    EXPECT_FALSE(j.Modelo()->AutoSalvamento);
    EXPECT_EQ(j.caixas.last(),
              "Aviso:|Não foi possível salvar o esquema \"auto\".\rO auto-salvamento do esquema foi desativado.");
    EXPECT_EQ(j.caixas.filter("auto-salvamento").size(), 1);

    // The interval follows the configuration; no minutes switch the timer off.
    j.janela.Configuracao()->Tempo = 1;
    // A new Tempo reaches the timer only through this call; 1 minute gives 60000 ms.
    j.janela.AplicaConfiguracao();
    EXPECT_EQ(j.janela.TimerAutoSava()->interval(), 60000);
    EXPECT_TRUE(j.janela.TimerAutoSava()->isActive());
    j.janela.Configuracao()->Tempo = 0;
    j.janela.AplicaConfiguracao();
    EXPECT_FALSE(j.janela.TimerAutoSava()->isActive());
    j.janela.Configuracao()->Tempo = 5;
    // A valid interval must also restart the timer that zero had stopped, not just set its period.
    j.janela.AplicaConfiguracao();
    EXPECT_EQ(j.janela.TimerAutoSava()->interval(), 300000);
    EXPECT_TRUE(j.janela.TimerAutoSava()->isActive());
}

TEST(Documentos, FecharOUltimoEsquema)
{
    PastaTemporaria pasta;
    Janela j;
    j.Cria(Ferramenta::Entidade, QPoint(100, 100));
    // "Cancelar" keeps it.
    j.Acao("arq_fechar")->trigger();
    // Each save question is recorded by schema name. With no answer queued it counts as
    // "Cancelar", so the schema stays.
    EXPECT_EQ(j.salvar, QStringList({"CONCEITUAL_1"}));
    EXPECT_EQ(j.janela.Documentos()->Modelos().size(), 1u);
    j.respostasSalvar.push_back(RespostaSalvar::Nao);
    j.Acao("arq_fechar")->trigger();
    EXPECT_TRUE(j.janela.Documentos()->Modelos().empty());
    EXPECT_TRUE(j.janela.SemModelo());
    EXPECT_EQ(j.janela.windowTitle(), "Vexmar - []");
    EXPECT_EQ(j.janela.Painel(0), "");
}

TEST(Documentos, DesligamentoComTresEsquemasENaoParaTodos)
{
    PastaTemporaria pasta;
    Janela j;
    j.Cria(Ferramenta::Entidade, QPoint(100, 100));
    j.janela.arq_novoExecute();
    j.Cria(Ferramenta::Entidade, QPoint(100, 100));
    j.janela.NovoLogicoExecute();
    j.Cria(Ferramenta::Tabela, QPoint(100, 100));
    // A single answer serves for three modified schemas; if it were not applied to the others,
    // more questions would be recorded below.
    j.respostasSalvar.push_back(RespostaSalvar::NaoParaTodos);
    Fecha(j, true);
    // One question, for the last schema, with the buttons for all.
    EXPECT_EQ(j.salvar, QStringList({"LOGICO_1+"}));
    EXPECT_TRUE(j.janela.Documentos()->Modelos().empty());
    // An accepted close also writes the configuration, even when every schema was discarded.
    EXPECT_TRUE(QFileInfo::exists(pasta.Conf()));
}

TEST(Documentos, DesligamentoCanceladoContinua)
{
    PastaTemporaria pasta;
    Janela j;
    j.janela.arq_novoExecute(); // CONCEITUAL_2, untouched
    j.janela.arq_novoExecute();
    j.Cria(Ferramenta::Entidade, QPoint(100, 100)); // CONCEITUAL_3, modified
    // Makes the first schema current again, so the next entity goes into CONCEITUAL_1.
    j.janela.ModelosSelect(0);
    j.Cria(Ferramenta::Entidade, QPoint(100, 100)); // CONCEITUAL_1, modified
    // Last first: "Não" closes the third; only one modified schema is left, so the
    // second question has no buttons for all; "Cancelar" keeps the program running.
    j.respostasSalvar = {RespostaSalvar::Nao, RespostaSalvar::Cancelar};
    Fecha(j, false);
    // CONCEITUAL_2 is closed on the way without a question, because it has no changes.
    EXPECT_EQ(j.salvar, QStringList({"CONCEITUAL_3+", "CONCEITUAL_1"}));
    // Cancelling does not bring back what was already closed: of three schemas only the one that
    // was cancelled remains, and it becomes current.
    ASSERT_EQ(j.janela.Documentos()->Modelos().size(), 1u);
    EXPECT_EQ(j.Modelo()->NomeEsquema, "CONCEITUAL_1");
    EXPECT_EQ(j.janela.windowTitle(), "Vexmar - [CONCEITUAL_1]");
    EXPECT_FALSE(j.janela.SemModelo());
    // The configuration is written only when the program really ends.
    EXPECT_FALSE(QFileInfo::exists(pasta.Conf()));
}

TEST(Documentos, SimNaPerguntaSalvaOuCancela)
{
    PastaTemporaria pasta;
    Janela j;
    j.Cria(Ferramenta::Entidade, QPoint(100, 100));
    const QString a = pasta.Caminho("salvo.vxd");
    // "Sim" on a never-saved schema goes through Save As.
    j.respostasSalvar.push_back(RespostaSalvar::Sim);
    // Two queues are used in turn: the save question takes "Sim", then the Save As it starts takes
    // this path.
    j.respostasDialogo.push_back({true, a});
    Fecha(j, true);
    EXPECT_TRUE(QFileInfo::exists(a));

    // Cancelling the Save As turns the "Sim" into a cancel.
    Janela k;
    k.Cria(Ferramenta::Entidade, QPoint(100, 100));
    k.respostasSalvar.push_back(RespostaSalvar::Sim);
    // No path is queued for the Save As, so it is cancelled and the close is refused. Going on
    // would lose the changes the user had just asked to keep.
    Fecha(k, false);
    EXPECT_EQ(k.janela.Documentos()->Modelos().size(), 1u);
    EXPECT_TRUE(k.Modelo()->Modificado());
}

TEST(Documentos, DialogoSalvarEsquemas)
{
    TvxFmDlgSaveAll dlg;
    dlg.Prepara(QStringLiteral("Vendas"), false);
    EXPECT_EQ(dlg.msgTxt()->toPlainText(), "Deseja salvar as alterações no esquema \"Vendas\"?");
    // The second argument of Prepara decides whether the buttons for all can be used; false is for
    // when no other modified schema is left.
    EXPECT_FALSE(dlg.Botao(RespostaSalvar::SimParaTodos)->isEnabled());
    EXPECT_FALSE(dlg.Botao(RespostaSalvar::NaoParaTodos)->isEnabled());
    dlg.Prepara(QStringLiteral("Vendas"), true);
    EXPECT_TRUE(dlg.Botao(RespostaSalvar::SimParaTodos)->isEnabled());
    // Each button ends the dialog with its answer and result; closing it otherwise gives 2.
    const std::pair<RespostaSalvar, int> respostas[] = {{RespostaSalvar::Sim, 6},
                                                        {RespostaSalvar::Nao, 7},
                                                        {RespostaSalvar::NaoParaTodos, 9},
                                                        {RespostaSalvar::SimParaTodos, 10},
                                                        {RespostaSalvar::Cancelar, 2}};
    for (auto [r, resultado] : respostas) {
        // The question blocks in its own event loop, so the click is queued beforehand and runs
        // once that loop starts. Clicking first would come too early, and clicking after would
        // never be reached.
        QTimer::singleShot(0, &dlg, [&dlg, r] { dlg.Botao(r)->click(); });
        EXPECT_EQ(dlg.PerguntaSalvarEsquema(QStringLiteral("x"), true), r) << resultado;
        // The result code stays readable after the dialog has closed.
        EXPECT_EQ(dlg.result(), resultado);
    }
    QTimer::singleShot(0, &dlg, [&dlg] { dlg.reject(); });
    EXPECT_EQ(dlg.PerguntaSalvarEsquema(QStringLiteral("x"), true), RespostaSalvar::Cancelar);
}

TEST(Documentos, DialogosDoModuloDeDados)
{
    // The stored filters are "text|pattern" pairs, as in "Arquivo rtf|*.rtf", and become one "text
    // (pattern)" entry each for Qt.
    EXPECT_EQ(TvxDM::FiltrosQt(TvxDM::Descreve(TvxDM::OpenModelo).filtro),
              QStringList({"Modelo do Vexmar (xml ou vxd) (*.vxd *.xml)", "Arquivo binário do Vexmar (*.vxd)",
                           "Arquivo XML (*.xml)"}));
    EXPECT_EQ(TvxDM::Descreve(TvxDM::SavaModelo).extensao, "vxd");
    // A name typed without extension gets the chosen filter's.
    const QStringList salvar = TvxDM::FiltrosQt(TvxDM::Descreve(TvxDM::SavaModelo).filtro);
    // The order matters: dialogs number filters from 1, so entry 0 is filter 1 (vxd) and entry 1
    // is filter 2 (xml).
    EXPECT_EQ(TvxDM::ExtensaoDoFiltro(salvar[0]), "vxd");
    EXPECT_EQ(TvxDM::ExtensaoDoFiltro(salvar[1]), "xml");
    // With several patterns in one filter the first one decides the extension.
    EXPECT_EQ(TvxDM::ExtensaoDoFiltro("Modelo do Vexmar (xml ou vxd) (*.vxd *.xml)"), "vxd");
    EXPECT_EQ(TvxDM::Descreve(TvxDM::SavaDic).filtro, "Arquivo rtf|*.rtf");
}
