/*
 * Plays the user in both stylesheet windows through the main window's own actions. A test puts a
 * lambda in the dialog's static Executa hook and triggers "addXSLT" or "xsl_maker"; the lambda
 * receives the window, fills its boxes, clicks its buttons and checks what it shows. Once the
 * trigger returns, the test compares what was left behind: the stored reference, the files on disk
 * and the recorded messages, with errors in j.caixas and notices in caixas.vistas. The temporary
 * folder is declared before the Janela, whose DirAuxiliar then points into it.
 */
#include <QElapsedTimer>
#include <QTimer>
#include <QProgressDialog>
// The XSL windows: the stylesheet reference of a logical schema (the address dialog),
// and the XSL view: the kept stylesheet, the schema file's text, its transformation
// shown in the window and handed to the browser, and the copy of a schema file that
// refers to a stylesheet written next to it.

#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>

#include "janela/caixas.h"
#include "config/associacao.h"
#include "janela.h"
#include "util/configura.h"
#include "saidas/xsl.h"

namespace {

// The path is joined at compile time, so VEXMAR_FIXTURES has to be a string literal. Tests read
// this file or copy it into their temporary folder and never write to it.
const QString Logico = QStringLiteral(VEXMAR_FIXTURES "/esquemas/logico.xml");
// Title part of an entry in j.caixas. The expected entry is this prefix followed directly by the
// message text.
const QString Erro = QStringLiteral("Erro na Operação|");

// A file that cannot be opened reads as empty, so the result does not tell a missing file from an
// empty one. Tests that care about files appearing compare folder listings instead. Without the
// Text flag, "\r\n" reaches the comparisons unchanged.
QByteArray Conteudo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the content of an existing file and writes the bytes untranslated. The file is flushed
// and closed when f goes out of scope, so the next reader finds it complete. A failed ASSERT_TRUE
// leaves only this helper, and the calling test goes on.
void Grava(const QString& caminho, const QByteArray& bytes)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << caminho.toStdString();
    f.write(bytes);
}

// Puts type before href. The "kept reference" case has them the other way round, which is how it
// tells a line kept as written from one built anew.
QString Instrucao(const QString& endereco)
{
    return QStringLiteral("<?xml-stylesheet type=\"text/xsl\" href=\"") + endereco + QStringLiteral("\"?>");
}

// Runs the XSL view of the main window with the test's hands on it.
void ComJanela(Janela& j, const std::function<void(TvxFmVisuXSLT&)>& acoes)
{
    // Shows that the hook was reached. If the action never opened the view, the expectations
    // inside acoes would be skipped and the test would pass without checking them.
    bool executou = false;
    Troca<std::function<void(TvxFmVisuXSLT&)>> executa(TvxFmVisuXSLT::Executa, [&](TvxFmVisuXSLT& w) {
        executou = true;
        acoes(w);
    });
    // The view has to open and finish within this call: executou is read right after it, and the
    // lambda holds references to this function's locals.
    j.Acao("xsl_maker")->trigger();
    EXPECT_TRUE(executou);
}

// Saves a picture of a window for a person to look at, when asked to.
void Captura(QWidget& w, const char* nome)
{
    // An unset variable gives an empty string, so an ordinary run writes no pictures. With a
    // folder set, the name "xsl-endereco" becomes xsl-endereco.png in that folder.
    const QString pasta = qEnvironmentVariable("VEXMAR_CAPTURAS");
    if (!pasta.isEmpty())
        w.grab().save(pasta + u'/' + QLatin1String(nome) + QStringLiteral(".png"));
}

} // namespace

// ---------------------------------------------------------------------------
// the address dialog

TEST(EnderecoXSL, Casos)
{
    const QString A = Instrucao(QStringLiteral("a.xsl"));
    // A row reads in time order: inicial is stored in the schema, the two "AoAbrir" texts are
    // checked as the dialog opens, acoes runs, and final and modificado are checked after it
    // closes.
    struct Caso {
        const char* nome;
        QString inicial;
        std::function<void(TvxFmInsXSL&)> acoes;
        QString arqAoAbrir, oxslAoAbrir, final;
        bool modificado;
    };
    // The schema counts as changed exactly when final differs from inicial. "reopened, Pronto"
    // accepts A over A and stays unmodified, while "Limpar then Pronto" goes from A to nothing and
    // is marked.
    const std::vector<Caso> casos = {
        {"no stylesheet, Pronto", "", [](TvxFmInsXSL& d) { d.BotaoPronto()->click(); }, "", "", "", false},
        {"typed address, Pronto", "",
         [&](TvxFmInsXSL& d) {
             // The instruction text has to follow the box at once, as it is compared in the next
             // statement with no event processing between them.
             d.arq()->setText("a.xsl");
             EXPECT_EQ(d.oxsl()->toPlainText(), A);
             d.show();
             Captura(d, "xsl-endereco");
             d.BotaoPronto()->click();
         },
         "", "", A, true},
        {"reopened, Pronto", A, [](TvxFmInsXSL& d) { d.BotaoPronto()->click(); }, "a.xsl", A, A, false},
        {"Limpar then Pronto", A,
         [](TvxFmInsXSL& d) {
             // Limpar empties both fields in the dialog only. The schema changes when the dialog
             // is accepted, which the "Limpar, Cancelar" row shows by ending with A still stored.
             d.BotaoLimpar()->click();
             EXPECT_EQ(d.arq()->text(), "");
             EXPECT_EQ(d.oxsl()->toPlainText(), "");
             d.BotaoPronto()->click();
         },
         "a.xsl", A, "", true},
        {"typed, Cancelar", A,
         [](TvxFmInsXSL& d) {
             d.arq()->setText("b.xsl");
             d.BotaoCancelar()->click();
         },
         "a.xsl", A, A, false},
        {"Limpar, Cancelar", A,
         [](TvxFmInsXSL& d) {
             d.BotaoLimpar()->click();
             d.BotaoCancelar()->click();
         },
         "a.xsl", A, A, false},
        // The box emptied by hand: no reference with an empty address is stored.
        {"emptied by hand, Pronto", A,
         [](TvxFmInsXSL& d) {
             d.arq()->clear();
             EXPECT_EQ(d.oxsl()->toPlainText(), "");
             d.BotaoPronto()->click();
         },
         "a.xsl", A, "", true},
        // Closed by the window's frame: what the dialog holds is stored.
        {"Limpar, closed", A,
         [](TvxFmInsXSL& d) {
             d.BotaoLimpar()->click();
             d.close();
         },
         "a.xsl", A, "", true},
        // A reference kept from a file shows as it was written.
        {"kept reference", "<?xml-stylesheet href=\"c.xsl\" type=\"text/xsl\"?>",
         [](TvxFmInsXSL& d) { d.BotaoPronto()->click(); }, "c.xsl",
         "<?xml-stylesheet href=\"c.xsl\" type=\"text/xsl\"?>", "<?xml-stylesheet href=\"c.xsl\" type=\"text/xsl\"?>",
         false},
    };
    PastaTemporaria pasta;
    Janela j;
    // The action is tested on a logical schema, and one schema serves all the rows.
    j.janela.NovoLogicoExecute();
    ASSERT_TRUE(j.Habilitada("addXSLT"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TModelo* m = j.Modelo();
        // Each row resets the state left by the row before. The changed flag is cleared after the
        // reference is set, so that only the dialog's own work can raise the flag read at the end.
        m->SetFolhaDeEstilo(c.inicial);
        m->MarcaAlterado(false);
        bool executou = false;
        Troca<std::function<void(TvxFmInsXSL&)>> executa(TvxFmInsXSL::Executa, [&](TvxFmInsXSL& d) {
            executou = true;
            EXPECT_EQ(d.windowTitle(), "Inserir/Alterar endereço do XSL");
            EXPECT_EQ(d.size(), QSize(429, 135));
            // Equal minimum and maximum sizes mean the user cannot resize the dialog.
            EXPECT_EQ(d.minimumSize(), d.maximumSize());
            EXPECT_EQ(d.arq()->text(), c.arqAoAbrir);
            EXPECT_EQ(d.oxsl()->toPlainText(), c.oxslAoAbrir);
            EXPECT_TRUE(d.oxsl()->isReadOnly());
            EXPECT_TRUE(d.oxsl()->font().bold());
            c.acoes(d);
        });
        j.Acao("addXSLT")->trigger();
        EXPECT_TRUE(executou);
        EXPECT_EQ(m->FolhaDeEstilo(), c.final);
        EXPECT_EQ(m->Modificado(), c.modificado);
    }
    // The list gathers messages over all the rows, so one check at the end shows that none of them
    // raised a box.
    EXPECT_EQ(j.caixas, QStringList());
}

// "..." offers the open dialog with the stylesheet filter for this use only and the
// address as the proposed name; its choice goes into the box, a cancel leaves it.
TEST(EnderecoXSL, ProcuraArquivo)
{
    PastaTemporaria pasta;
    Janela j;
    j.janela.NovoLogicoExecute();
    j.Modelo()->SetFolhaDeEstilo(Instrucao(QStringLiteral("a.xsl")));
    TvxDM& dm = j.janela.DM();
    QStringList vistos;
    // One answer for each click on "...": first a chosen file, then an empty string that stands
    // for a cancel. front() needs an element, so another click would need another answer here.
    std::deque<QString> escolhas = {QStringLiteral("/x/estilo.xsl"), QString()};
    // Stands in for the file dialog: true means that arquivo carries the choice, false means
    // cancelled. The filter and extension are recorded at this moment because they hold the
    // stylesheet values only while the dialog is open.
    dm.Resposta = [&](TvxDM::Dialogo d, QString& arquivo, int&) {
        vistos << QString::fromLatin1(TvxDM::Descreve(d).nome) + u'|' + arquivo + u'|' + dm.Filtro[d] + u'|' +
                      dm.Extensao[d];
        const QString escolha = escolhas.front();
        escolhas.pop_front();
        if (escolha.isEmpty())
            return false;
        arquivo = escolha;
        return true;
    };
    Troca<std::function<void(TvxFmInsXSL&)>> executa(TvxFmInsXSL::Executa, [&](TvxFmInsXSL& d) {
        d.Procurar()->click();
        EXPECT_EQ(d.arq()->text(), "/x/estilo.xsl");
        EXPECT_EQ(d.oxsl()->toPlainText(), Instrucao("/x/estilo.xsl"));
        d.Procurar()->click();
        EXPECT_EQ(d.arq()->text(), "/x/estilo.xsl");
        d.BotaoPronto()->click();
    });
    j.Acao("addXSLT")->trigger();
    // The second entry proposes a.xsl again, although the box already held /x/estilo.xsl by then:
    // the proposed name does not follow a choice made in the same dialog.
    EXPECT_EQ(vistos, (QStringList{"OpenXML|a.xsl|Arquivo Xsl|*.xsl|xsl", "OpenXML|a.xsl|Arquivo Xsl|*.xsl|xsl"}));
    // After use, the shared dialog settings must equal the ones Descreve gives, or the next
    // opening of an XML file would offer the stylesheet filter.
    EXPECT_EQ(dm.Filtro[TvxDM::OpenXML], TvxDM::Descreve(TvxDM::OpenXML).filtro);
    EXPECT_EQ(dm.Extensao[TvxDM::OpenXML], TvxDM::Descreve(TvxDM::OpenXML).extensao);
    EXPECT_EQ(j.Modelo()->FolhaDeEstilo(), Instrucao("/x/estilo.xsl"));
}

// ---------------------------------------------------------------------------
// the XSL view

// The box proposes the current schema's file only when it exists as XML.
TEST(VisuXSLT, ArquivoProposto)
{
    PastaTemporaria pasta;
    // The upper-case name has the same content as the other, so that row checks only that the
    // extension is recognised whatever its case.
    const QString xml = pasta.Caminho("esquema.xml"), maiusculo = pasta.Caminho("ESQUEMA2.XML");
    const QString binario = pasta.Caminho("esquema.vxd");
    QFile::copy(Logico, xml);
    QFile::copy(Logico, maiusculo);
    struct Caso {
        QString abrir; // empty: a new schema
        QString proposto;
    };
    const std::vector<Caso> casos = {{xml, xml}, {maiusculo, maiusculo}, {binario, ""}, {"", ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.abrir.toStdString());
        Janela j;
        // The binary file does not exist beforehand. It is made by opening the XML and saving it
        // under the .vxd name, then opened itself so that it is the current schema's file when the
        // view starts.
        if (c.abrir == binario) {
            j.janela.AbreArquivo(xml);
            ASSERT_TRUE(j.Modelo()->SalvaEsquema(binario));
            j.janela.AbreArquivo(binario);
        } else if (!c.abrir.isEmpty()) {
            j.janela.AbreArquivo(c.abrir);
        }
        ComJanela(j, [&](TvxFmVisuXSLT& w) {
            EXPECT_EQ(w.windowTitle(), "XSLT - Visualização de modelos lógicos");
            EXPECT_EQ(w.size(), QSize(588, 327));
            EXPECT_EQ(w.Paginas()->currentIndex(), 0);
            EXPECT_EQ(w.Paginas()->tabText(0), "Gerar Visualização");
            EXPECT_EQ(w.Paginas()->tabText(1), "XSL Carregado");
            EXPECT_EQ(w.arq()->text(), c.proposto);
            EXPECT_EQ(w.Visualizar()->isEnabled(), !c.proposto.isEmpty());
            // isHidden() looks at the widget's own hidden state. isVisible() would prove nothing
            // here, since it is also false for a child of a window that has not been shown.
            EXPECT_TRUE(w.ver()->isHidden());
        });
        EXPECT_EQ(j.caixas, QStringList());
    }
}

// The kept stylesheet replaces the built-in one when it loads; one that cannot be used
// leaves the built-in one and says so.
TEST(VisuXSLT, XSLGuardado)
{
    // Differs from the built-in stylesheet only in its title, so it loads like the built-in one
    // and yet the comparison can tell which of the two is in use.
    const QString propria = XSLPadrao().replace(QStringLiteral("Modelo convertido XSL"), QStringLiteral("Meu título"));
    struct Caso {
        const char* nome;
        std::function<void(const QString& arquivo)> prepara;
        QString esperado;
        bool avisa;
    };
    // A missing file is the quiet case: the built-in stylesheet with no message. A path that
    // exists but gives no usable stylesheet warns, even when the file is empty or the path is a
    // folder. The damaged row passes its length because the data begins with a zero byte, where a
    // plain C string would end.
    const std::vector<Caso> casos = {
        {"missing", [](const QString&) {}, XSLPadrao(), false},
        {"own stylesheet", [&](const QString& a) { Grava(a, BytesDeXML(propria)); }, propria, false},
        {"damaged", [](const QString& a) { Grava(a, QByteArray("\x00\x01<xsl:sty", 9)); }, XSLPadrao(), true},
        {"not a stylesheet", [](const QString& a) { Grava(a, "<?xml version=\"1.0\"?><html/>"); }, XSLPadrao(), true},
        {"empty", [](const QString& a) { Grava(a, ""); }, XSLPadrao(), true},
        {"a folder", [](const QString& a) { QDir().mkpath(a); }, XSLPadrao(), true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        PastaTemporaria pasta;
        Janela j;
        // The name is appended with no separator, so DirAuxiliar has to end in a slash; the next
        // check would fail otherwise.
        const QString arquivo = j.janela.Configuracao()->DirAuxiliar + QStringLiteral("Vexmar.xsl");
        EXPECT_EQ(arquivo, pasta.Caminho("Vexmar.xsl"));
        // The file has to be in place before the view opens, because the loaded text is compared
        // as soon as the hook gets the window.
        c.prepara(arquivo);
        ComJanela(j, [&](TvxFmVisuXSLT& w) {
            EXPECT_EQ(w.TextoXSL(), c.esperado);
            EXPECT_EQ(w.Arquivo(), arquivo);
        });
        const QStringList esperadas =
            c.avisa ? QStringList{Erro + QStringLiteral("Não foi possível carregar o arquivo XSL!\r[Arquivo: ") +
                                  arquivo + QStringLiteral("]\rO sistema usará o XSL default.")}
                    : QStringList();
        EXPECT_EQ(j.caixas, esperadas);
    }
}

// Takes one window through a shown file, a changed address, a missing file, a file chosen with
// "..." and closing. Each step starts from the state the previous one left, so their order
// matters.
TEST(VisuXSLT, Visualizar)
{
    PastaTemporaria pasta;
    CaixasDoTeste caixas;
    const QString xml = pasta.Caminho("esquema.xml");
    QFile::copy(Logico, xml);
    Janela j;
    j.janela.AbreArquivo(xml);
    ComJanela(j, [&](TvxFmVisuXSLT& w) {
        w.Visualizar()->click();
        // The window itself is not shown yet, so isVisible() would be false for every child.
        // isVisibleTo(&w) asks whether the text would be seen if w were.
        EXPECT_TRUE(w.ver()->isVisibleTo(&w));
        // The text widget separates lines with "\n" alone, so the file's "\r\n" is folded before
        // comparing.
        EXPECT_EQ(w.ver()->toPlainText(), TextoDeXML(Conteudo(xml)).replace(QStringLiteral("\r\n"), "\n"));
        EXPECT_TRUE(w.ver()->toPlainText().contains(QStringLiteral("<Tipo Valor=\"LÓGICO\"/>")));
        EXPECT_TRUE(w.ver()->isReadOnly());
        EXPECT_FALSE(w.Visualizar()->isEnabled());

        // Another file: the text goes, the button comes back.
        w.arq()->setText(pasta.Caminho("nao_existe.xml"));
        EXPECT_TRUE(w.ver()->isHidden());
        EXPECT_EQ(w.ver()->toPlainText(), "");
        EXPECT_TRUE(w.Visualizar()->isEnabled());
        w.Visualizar()->click();
        EXPECT_EQ(caixas.vistas, QStringList{QStringLiteral("1|Aviso: Visualização|Arquivo não encontrado!")});
        // A missing file still brings up the text area, only empty.
        EXPECT_TRUE(w.ver()->isVisibleTo(&w));
        EXPECT_EQ(w.ver()->toPlainText(), "");

        // "..." puts the chosen file into the box.
        j.respostasDialogo = {{true, xml}};
        // The answer is queued before the click because the click asks for it straight away.
        w.Procurar()->click();
        EXPECT_EQ(j.dialogos, QStringList{QStringLiteral("OpenXML||1")});
        EXPECT_EQ(w.arq()->text(), xml);
        w.Visualizar()->click();
        w.show();
        Captura(w, "xsl-visualizar");
        w.acFechar()->trigger();
        EXPECT_FALSE(w.isVisible());
        EXPECT_TRUE(w.ver()->isHidden());
        EXPECT_EQ(w.ver()->toPlainText(), "");
    });
    EXPECT_EQ(j.caixas, QStringList());
}

// The copy gets one stylesheet line, naming the stylesheet written beside it; a line
// the file had is replaced; the schema chosen stays as it was.
TEST(VisuXSLT, GeraSubstituiALinhaDeEstilo)
{
    PastaTemporaria pasta;
    CaixasDoTeste caixas;
    QByteArray fonte = Conteudo(Logico);
    // Index just past the first line, where the old stylesheet line is inserted in the first row.
    // A source with no line break would give -1 + 1 = 0, the very start.
    const qsizetype fimDaPrimeira = fonte.indexOf('\n') + 1;
    struct Caso {
        const char* nome;
        QByteArray original;
    };
    // Both rows must produce the same copy: without its stylesheet line, each is compared with
    // fonte and not with its own original.
    const std::vector<Caso> casos = {
        {"with a stylesheet line", fonte.left(fimDaPrimeira) +
                                       "<?xml-stylesheet type=\"text/xsl\" href=\"velho.xsl\"?>\r\n" +
                                       fonte.mid(fimDaPrimeira)},
        {"without one", fonte},
    };
    // The destination folder is made here because a save into a missing folder is refused, as
    // GeraRecusa checks.
    QDir().mkpath(pasta.Caminho("saida"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        caixas.vistas.clear();
        const QString esquema = pasta.Caminho("esquema.xml");
        const QString copia = pasta.Caminho("saida/copia.xml");
        Grava(esquema, c.original);
        // The path is the same in both rows, so the earlier copy is removed and cannot be taken
        // for this row's result.
        QFile::remove(copia);
        Janela j;
        const QString pastaAntes = j.janela.DM().PastaInicial[TvxDM::SaveXML];
        QString pastaNoDialogo;
        j.janela.DM().Resposta = [&](TvxDM::Dialogo d, QString& arquivo, int&) {
            EXPECT_EQ(d, TvxDM::SaveXML);
            // The starting folder is read while the dialog is being answered, since it is
            // DirAuxiliar only for that time. Afterwards it must be back at pastaAntes.
            pastaNoDialogo = j.janela.DM().PastaInicial[d];
            arquivo = copia;
            return true;
        };
        ComJanela(j, [&](TvxFmVisuXSLT& w) {
            w.arq()->setText(esquema);
            // The text carries a bare "\n" and two accented letters so that the written file shows
            // both the line-end conversion and the encoding named in its declaration.
            w.xslEdt()->setPlainText(QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<!-- ação -->"));
            w.gera()->click();
        });
        EXPECT_EQ(pastaNoDialogo, j.janela.Configuracao()->DirAuxiliar);
        EXPECT_EQ(j.janela.DM().PastaInicial[TvxDM::SaveXML], pastaAntes);
        EXPECT_EQ(j.caixas, QStringList());
        EXPECT_EQ(caixas.vistas, QStringList{QStringLiteral("0|Vexmar|Operação concluída com sucesso!")});

        EXPECT_EQ(Conteudo(esquema), c.original);
        // Splitting at "\n" leaves the "\r" on each line, which is why the expected stylesheet
        // line ends in one.
        const QList<QByteArray> linhas = Conteudo(copia).split('\n');
        QList<QByteArray> semEstilo;
        int estilos = 0;
        for (const QByteArray& l : linhas) {
            if (l.startsWith("<?xml-stylesheet"))
                ++estilos;
            else
                semEstilo << l;
        }
        EXPECT_EQ(estilos, 1);
        ASSERT_GT(linhas.size(), 2);
        EXPECT_EQ(linhas[1], "<?xml-stylesheet type=\"text/xsl\" href=\"copia.xsl\"?>\r");
        EXPECT_EQ(semEstilo, fonte.split('\n'));
        // In ISO-8859-1 "ç" is the single byte E7 and "ã" is E3, and the editor's "\n" has become
        // "\r\n".
        EXPECT_EQ(Conteudo(pasta.Caminho("saida/copia.xsl")),
                  QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<!-- a\xE7\xE3o -->"));
    }
}

// Each refusal must leave things as they were: one error, or none after a cancel, no success
// notice, the same schema bytes and the same files in the folder.
TEST(VisuXSLT, GeraRecusa)
{
    PastaTemporaria pasta;
    CaixasDoTeste caixas;
    const QString esquema = pasta.Caminho("esquema.xml");
    QFile::copy(Logico, esquema);
    const QByteArray original = Conteudo(esquema);
    const QString outroXml = pasta.Caminho("outro.xml"), texto = pasta.Caminho("texto.xml");
    // Well-formed XML that is not a schema; the next file is not XML at all. Both are named .xml,
    // so it is the content that gets them refused.
    Grava(outroXml, "<?xml version=\"1.0\"?>\r\n<raiz><filho/></raiz>\r\n");
    Grava(texto, "isto não é XML");
    struct Caso {
        const char* nome;
        QString arq;
        QString destino; // what the save dialog answers; empty: cancelled
        QString mensagem;
    };
    // The first four rows fail on the chosen schema file and the last two on the destination. The
    // row between them cancels the save dialog, which ends the work without a message.
    const std::vector<Caso> casos = {
        {"no file", pasta.Caminho("nao_existe.xml"), "", "Você deve selecionar um arquivo de esquema válido."},
        {"empty box", "", "", "Você deve selecionar um arquivo de esquema válido."},
        {"not a schema", outroXml, "", "Erro ao manipular o arquivo. Documento XML inválido!"},
        {"not XML", texto, "", "Erro ao manipular o arquivo. Documento XML inválido!"},
        {"cancelled", esquema, "", ""},
        {"onto itself", esquema, esquema,
         "Erro ao salvar os arquivos. Processo finalizado!\rA cópia não pode substituir o arquivo de esquema "
         "selecionado."},
        {"into a missing folder", esquema, pasta.Caminho("nao/existe/copia.xml"),
         "Erro ao salvar os arquivos. Processo finalizado!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Janela j;
        j.janela.DM().Resposta = [&](TvxDM::Dialogo, QString& arquivo, int&) {
            arquivo = c.destino;
            return !c.destino.isEmpty();
        };
        j.sim = {true}; // writing over an existing file is confirmed
        // Taken for each row after the window exists and before the view opens, so a difference
        // can come only from the view. A stylesheet left behind by a failed copy would show here
        // too.
        const QStringList antes = QDir(pasta.dir.path()).entryList(QDir::Files);
        ComJanela(j, [&](TvxFmVisuXSLT& w) {
            w.arq()->setText(c.arq);
            w.gera()->click();
        });
        EXPECT_EQ(j.caixas, c.mensagem.isEmpty() ? QStringList() : QStringList{Erro + c.mensagem});
        EXPECT_EQ(caixas.vistas, QStringList());
        EXPECT_EQ(Conteudo(esquema), original);
        EXPECT_EQ(QDir(pasta.dir.path()).entryList(QDir::Files), antes);
    }
}

// Follows Vexmar.xsl through a save, a return to the default and a second return that has nothing
// to change, then tries a path that cannot be written.
TEST(VisuXSLT, SalvarECarregarPadrao)
{
    PastaTemporaria pasta;
    CaixasDoTeste caixas;
    Janela j;
    const QString arquivo = pasta.Caminho("Vexmar.xsl");
    const QString padraoMsg =
        QStringLiteral("0|Vexmar|O XSL default está preparado para transformar apenas esquemas lógicos!");
    ComJanela(j, [&](TvxFmVisuXSLT& w) {
        w.Paginas()->setCurrentIndex(1);
        // The editor gets "\n" line ends, as it would hold them, and "LÓGICO!" as a mark that sets
        // this text apart from the default.
        w.xslEdt()->setPlainText(XSLPadrao().replace(QStringLiteral("\r\n"), "\n").replace("LÓGICO", "LÓGICO!"));
        w.acSalvar()->trigger();
        EXPECT_EQ(Conteudo(arquivo), BytesDeXML(XSLPadrao().replace("LÓGICO", "LÓGICO!")));
        // Spells out the bytes so that the check does not rest on BytesDeXML alone: "Ó" is stored
        // as D3 and the line ends in "\r\n".
        EXPECT_TRUE(Conteudo(arquivo).contains("L\xD3GICO!\r\n"));

        w.acPadrao()->trigger();
        EXPECT_EQ(caixas.vistas, QStringList{padraoMsg});
        EXPECT_EQ(w.TextoXSL(), XSLPadrao());
        // Going back to the default also rewrites the file at once, with no separate save.
        EXPECT_EQ(Conteudo(arquivo), BytesDeXML(XSLPadrao()));

        // Already the default: only the message; the file is left alone.
        Grava(arquivo, "outro");
        // "outro" was put in the file behind the window's back. It would be lost if this action
        // wrote the file again.
        w.acPadrao()->trigger();
        EXPECT_EQ(caixas.vistas, (QStringList{padraoMsg, padraoMsg}));
        EXPECT_EQ(Conteudo(arquivo), "outro");
        w.show();
        Captura(w, "xsl-carregado");
    });
    EXPECT_EQ(j.caixas, QStringList());

    // A place that cannot be written.
    QFile::remove(arquivo);
    // A folder under the file's name makes the write fail whatever the permissions are. The file
    // has to be removed first, since a folder cannot be made where a file exists.
    QDir().mkpath(arquivo);
    Janela k;
    k.caixas.clear();
    ComJanela(k, [&](TvxFmVisuXSLT& w) {
        // Opening the view already reports that the folder cannot be loaded, as in the "a folder"
        // case of XSLGuardado. Clearing the list here leaves only the message of the save.
        k.caixas.clear();
        w.acSalvar()->trigger();
    });
    EXPECT_EQ(k.caixas,
              QStringList{Erro + QStringLiteral("Não foi possível salvar o arquivo XSL!\rArquivo: ") + arquivo});
}

// The transformation is shown in the window; the browser gets the same page as a file
// of the program's folder, removed when the program ends.
TEST(VisuXSLT, TransformaEAbreNoNavegador)
{
    PastaTemporaria pasta;
    CaixasDoTeste caixas;
    const QString xml = pasta.Caminho("esquema.xml");
    QFile::copy(Logico, xml);
    QStringList abertos;
    // Records the path and answers true, as if it had opened, so that the test starts no browser.
    Troca<std::function<bool(const QString&)>> navegador(AberturaNoSistema, [&](const QString& a) {
        abertos << a;
        return true;
    });
    Janela j;
    j.janela.AbreArquivo(xml);
    ComJanela(j, [&](TvxFmVisuXSLT& w) {
        EXPECT_FALSE(w.acNavegador()->isEnabled());
        w.Transformar()->click();
        // A failed ASSERT leaves only this lambda; the checks after ComJanela still run.
        ASSERT_EQ(j.caixas, QStringList());
        EXPECT_EQ(w.Paginas()->currentWidget(), w.PaginaResultado());
        const QString texto = w.Resultado()->toPlainText();
        EXPECT_TRUE(texto.startsWith(QStringLiteral("ESQUEMA LÓGICO"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Cliente (codigo, nome, fone, email)"))) << texto.toStdString();
        // The page must be, byte for byte, what AplicaXSL gives for the same stylesheet and file.
        EXPECT_EQ(w.Html(), AplicaXSL(XSLPadrao(), Conteudo(xml)).Html);
        w.show();
        Captura(w, "xsl-resultado");

        ASSERT_TRUE(w.acNavegador()->isEnabled());
        w.acNavegador()->trigger();
        ASSERT_EQ(abertos.size(), 1);
        const QFileInfo pagina(abertos[0]);
        // absolutePath() has no slash at its end and DirAuxiliar has one, so it is added before
        // comparing.
        EXPECT_EQ(pagina.absolutePath() + u'/', j.janela.Configuracao()->DirAuxiliar);
        EXPECT_EQ(pagina.suffix(), "html");
        EXPECT_EQ(Conteudo(abertos[0]), w.Html());
        // The page's path has to be in this list as well, so that the main window knows which file
        // to remove.
        EXPECT_EQ(j.janela.ArquivosTemporarios, abertos);

        // Another file: the old result goes with it.
        w.arq()->setText(pasta.Caminho("outro.xml"));
        EXPECT_FALSE(w.acNavegador()->isEnabled());
        EXPECT_EQ(w.Resultado()->toPlainText(), "");
    });
    EXPECT_EQ(caixas.vistas, QStringList());
}

// A stylesheet in the editor that tries to write a file: refused with the reason, no
// page, no file.
TEST(VisuXSLT, TransformacaoRecusada)
{
    PastaTemporaria pasta;
    const QString xml = pasta.Caminho("esquema.xml");
    QFile::copy(Logico, xml);
    const QString alvo = pasta.Caminho("escrito.html");
    Janela j;
    j.janela.AbreArquivo(xml);
    const QStringList antes = QDir(pasta.dir.path()).entryList(QDir::Files);
    ComJanela(j, [&](TvxFmVisuXSLT& w) {
        // Declaring exsl as an extension prefix makes exsl:document an instruction to write a
        // file; without that it would be a plain element of the output. The QString alvo in the
        // middle also turns the joined literals into one string.
        w.xslEdt()->setPlainText("<?xml version=\"1.0\"?>\n<xsl:stylesheet version=\"1.0\" "
                                 "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" "
                                 "xmlns:exsl=\"http://exslt.org/common\" extension-element-prefixes=\"exsl\">\n"
                                 "<xsl:template match=\"/\"><exsl:document href=\"" +
                                 alvo +
                                 "\"><x/></exsl:document><p/></xsl:template>\n"
                                 "</xsl:stylesheet>");
        w.Transformar()->click();
        EXPECT_EQ(w.Paginas()->currentIndex(), 0);
        EXPECT_FALSE(w.acNavegador()->isEnabled());
        EXPECT_EQ(w.Resultado()->toPlainText(), "");
    });
    EXPECT_EQ(j.caixas,
              QStringList{Erro +
                          QStringLiteral("A transformação XSL foi recusada: a folha de estilo tentou "
                                         "gravar o arquivo \"") +
                          alvo + QStringLiteral("\".\rA visualização não grava arquivos nem acessa a rede.")});
    // Compares the whole listing and not just alvo, so a file written under another name would be
    // noticed too.
    EXPECT_EQ(QDir(pasta.dir.path()).entryList(QDir::Files), antes);
}

// A stylesheet that runs on and on: the window keeps working, a dialog with "Cancelar"
// shows after a moment, and cancelling stops the transformation with its message.
TEST(VisuXSLT, TransformacaoLongaCancelada)
{
    PastaTemporaria pasta;
    const QString xml = pasta.Caminho("esquema.xml");
    QFile::copy(Logico, xml);
    Janela j;
    j.janela.AbreArquivo(xml);
    bool dialogoVisto = false;
    ComJanela(j, [&](TvxFmVisuXSLT& w) {
        // Four nested loops over all the nodes: n nodes take n to the fourth power passes, so 100
        // nodes would need 100 million. The innermost test is false, so the work grows while the
        // output stays empty.
        w.xslEdt()->setPlainText(
            "<?xml version=\"1.0\"?>\n<xsl:stylesheet version=\"1.0\" "
            "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
            "<xsl:template match=\"/\"><xsl:for-each select=\"//node()\"><xsl:for-each select=\"//node()\">"
            "<xsl:for-each select=\"//node()\"><xsl:for-each select=\"//node()\"><xsl:if test=\"false()\">x</xsl:if>"
            "</xsl:for-each></xsl:for-each></xsl:for-each></xsl:for-each></xsl:template></xsl:stylesheet>");
        // The user's answer, once the dialog is there.
        QTimer cancela;
        // The moment the dialog appears is not known, so the timer looks for it every 50 ms. It
        // can fire only if events are handled while the click below is still running, which is the
        // behaviour under test.
        cancela.setInterval(50);
        QObject::connect(&cancela, &QTimer::timeout, [&] {
            // Found by object name among the children of w, so the dialog has to keep both its
            // name and its parent. findChild gives null until it exists, and isVisible() skips one
            // that is created but not yet on screen.
            if (auto* d = w.findChild<QProgressDialog*>(QStringLiteral("EsperaXSL")); d && d->isVisible()) {
                dialogoVisto = true;
                d->cancel();
            }
        });
        cancela.start();
        QElapsedTimer relogio;
        relogio.start();
        w.Transformar()->click();
        // The click returns only when the transformation has ended, so the limit shows that
        // cancelling really cut it short. It is wide enough to allow for a slow machine.
        EXPECT_LT(relogio.elapsed(), 15000);
        EXPECT_EQ(w.Paginas()->currentIndex(), 0);
        EXPECT_FALSE(w.acNavegador()->isEnabled());
    });
    // Without this check, a transformation stopped in some other way could pass for one cancelled
    // from the dialog.
    EXPECT_TRUE(dialogoVisto);
    EXPECT_EQ(j.caixas, QStringList{Erro + QStringLiteral("A transformação XSL foi cancelada.")});
}
