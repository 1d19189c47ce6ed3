// vexmar-cli html: a schema through a stylesheet into an HTML file, as the XSL view
// shows it; the same page xsltproc makes, and nothing written when the stylesheet is
// refused.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "apoio.h"

namespace {

// Runs the vexmar-cli program as a separate process and judges it by exit code, standard error and
// the files it leaves. Each test works in its own temporary folder, where Grava writes the
// stylesheets, RodaCli starts the tool, and Conteudo reads a page back. Pages are compared as
// bytes, with xsltproc's output or with an earlier page, while refusals are checked by their
// message and by the absence of the output file. Exit code 0 stands for success, 1 for a file or
// stylesheet that cannot be used, and 2 for wrong arguments.
struct Execucao {
    int codigo = -1;
    QString erro;
};

// Starts from the system environment and changes two variables, so the tool still finds what it
// needs to run while its home is the folder the test chose.
Execucao RodaCli(const QStringList& argumentos, const QString& home)
{
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    ambiente.insert(QStringLiteral("VEXMAR_HOME"), home);
    p.setProcessEnvironment(ambiente);
    p.start(QStringLiteral(VEXMAR_CLI), argumentos);
    // EXPECT rather than ASSERT, because gtest's fatal checks return without a value and this
    // function must return an Execucao.
    EXPECT_TRUE(p.waitForFinished(60000)) << argumentos.join(u' ').toStdString();
    // A crashed process has no meaningful exit code, so it becomes -1, which matches none of the
    // codes the tests expect.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromLocal8Bit(p.readAllStandardError())};
}

// A file that cannot be opened reads as empty, so a test that needs a page must also check the
// exit code or look for some content.
QByteArray Conteudo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Grava(const QString& caminho, const QByteArray& bytes)
{
    QFile f(caminho);
    // The fatal check leaves only this function, so the calling test goes on after a failed write,
    // already marked as failed.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

const QString Logico = QStringLiteral(VEXMAR_FIXTURES "/esquemas/logico.xml");

// A small stylesheet of the test's own: the tool's page for it must be xsltproc's page,
// byte for byte.
const QByteArray FolhaSimples =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
    "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\r\n"
    "<xsl:template match=\"/\"><html><body><xsl:for-each select=\"MER/Tabelas/Tabela\">"
    "<p><xsl:value-of select=\"@nome\"/>: <xsl:value-of select=\"count(Campos/Campo)\"/></p>"
    "</xsl:for-each></body></html></xsl:template>\r\n"
    "</xsl:stylesheet>\r\n";

} // namespace

// An XML schema gives xsltproc's page for the same stylesheet; its binary copy gives
// the same page, from the XML the program writes for it.
TEST(CliHtml, MesmaPaginaQueOXsltproc)
{
    QTemporaryDir pasta;
    const QString home = pasta.filePath(QStringLiteral("home"));
    const QString folha = pasta.filePath(QStringLiteral("simples.xsl"));
    Grava(folha, FolhaSimples);

    const QString saida = pasta.filePath(QStringLiteral("logico.html"));
    Execucao e = RodaCli({"html", Logico, saida, "--xsl", folha}, home);
    ASSERT_EQ(e.codigo, 0) << e.erro.toStdString();
    EXPECT_EQ(e.erro.toStdString(), "");
    const QByteArray pagina = Conteudo(saida);
    // xsltproc takes the stylesheet before the document, the reverse of the tool's order.
    EXPECT_EQ(pagina.toStdString(), Executa(QStringLiteral("xsltproc"), {folha, Logico}).toStdString());
    // Equal pages could both lack tables; this shows that the for-each did reach the schema's
    // tables.
    EXPECT_TRUE(pagina.contains("<p>Cliente: ")) << pagina.toStdString();

    const QString binario = pasta.filePath(QStringLiteral("logico.vxd"));
    // The .vxd extension selects the binary form, and the code is asserted because the next run
    // reads this file.
    ASSERT_EQ(RodaCli({"convert", Logico, binario}, home).codigo, 0);
    const QString saidaBinario = pasta.filePath(QStringLiteral("binario.html"));
    e = RodaCli({"html", binario, saidaBinario, "--xsl", folha}, home);
    ASSERT_EQ(e.codigo, 0) << e.erro.toStdString();
    // Compared with the page made from the XML, so both input forms must lead to the same bytes.
    EXPECT_EQ(Conteudo(saidaBinario).toStdString(), pagina.toStdString());

    // Without --xsl: the built-in stylesheet, whose page lists the tables with their
    // fields (checked against xsltproc in the engine's own tests).
    const QString padrao = pasta.filePath(QStringLiteral("padrao.html"));
    e = RodaCli({"html", binario, padrao}, home);
    ASSERT_EQ(e.codigo, 0) << e.erro.toStdString();
    // Decoded as UTF-8 so that the accented heading can be compared as text.
    const QString texto = QString::fromUtf8(Conteudo(padrao));
    EXPECT_TRUE(texto.contains(QStringLiteral("ESQUEMA LÓGICO"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("<tr><td>Pedido (<span"))) << texto.toStdString();
    // Nothing of the program's own was written.
    EXPECT_FALSE(QFileInfo::exists(home + QStringLiteral("/Vexmar.xsl")));
}

TEST(CliHtml, FolhaRecusadaNaoGravaNada)
{
    QTemporaryDir pasta;
    const QString home = pasta.filePath(QStringLiteral("home"));
    const QString alvo = pasta.filePath(QStringLiteral("escrito.html"));
    const QString folha = pasta.filePath(QStringLiteral("grava.xsl"));
    // A valid stylesheet whose only offence is exsl:document, which asks the processor to write a
    // second file at alvo in the middle of the transformation.
    Grava(folha, "<?xml version=\"1.0\"?>\n"
                 "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" "
                 "xmlns:exsl=\"http://exslt.org/common\" extension-element-prefixes=\"exsl\">\n"
                 "<xsl:template match=\"/\"><exsl:document href=\"" +
                     alvo.toUtf8() +
                     "\"><x/></exsl:document><p/></xsl:template>\n"
                     "</xsl:stylesheet>\n");
    const QString naoXslt = pasta.filePath(QStringLiteral("pagina.xsl"));
    // Well-formed XML, but neither an xsl:stylesheet nor a literal result element with
    // xsl:version, so it parses and still is not XSLT.
    Grava(naoXslt, "<html><p>oi</p></html>");
    const QString saida = pasta.filePath(QStringLiteral("saida.html"));
    struct Caso {
        QString folha;
        QString mensagem;
    };
    // One case for each stage at which a stylesheet can fail: while it runs, when it is compiled,
    // and when it is loaded from a path that does not exist.
    const std::vector<Caso> casos = {
        {folha, "A transformação XSL foi recusada: a folha de estilo tentou gravar o arquivo \"" + alvo +
                    "\".\nA visualização não grava arquivos nem acessa a rede.\n"},
        {naoXslt, "O XSL não é uma folha de estilo XSLT válida!\n"},
        {pasta.filePath(QStringLiteral("nao_existe.xsl")),
         "Não foi possível carregar o arquivo XSL!\n[Arquivo: " + pasta.filePath(QStringLiteral("nao_existe.xsl")) +
             "]\n"},
    };
    for (const Caso& c : casos) {
        const Execucao e = RodaCli({"html", Logico, saida, "--xsl", c.folha}, home);
        EXPECT_EQ(e.codigo, 1) << c.folha.toStdString();
        // Only the start is compared, which leaves room for further details after the message.
        EXPECT_TRUE(e.erro.startsWith(c.mensagem)) << e.erro.toStdString();
        // All cases share one output path, so a file left by an earlier case would also fail the
        // later ones.
        EXPECT_FALSE(QFileInfo::exists(saida)) << c.folha.toStdString();
        EXPECT_FALSE(QFileInfo::exists(alvo)) << c.folha.toStdString();
    }
}

TEST(CliHtml, ArgumentosErrados)
{
    QTemporaryDir pasta;
    const QString saida = pasta.filePath(QStringLiteral("s.html"));
    // In order: no schema, no output, a third positional argument, --xsl without its value, an
    // unknown option, and --xsl given twice.
    const QList<QStringList> casos = {
        {"html"},
        {"html", Logico},
        {"html", Logico, saida, "extra"},
        {"html", Logico, saida, "--xsl"},
        {"html", Logico, saida, "--bobagem"},
        {"html", Logico, saida, "--xsl", "a.xsl", "--xsl", "b.xsl"},
    };
    for (const QStringList& c : casos) {
        const Execucao e = RodaCli(c, pasta.path());
        // The last case names stylesheets that do not exist, yet the code must be 2 and not 1: the
        // arguments are judged before those files matter.
        EXPECT_EQ(e.codigo, 2) << c.join(u' ').toStdString();
        EXPECT_TRUE(e.erro.contains(QStringLiteral("uso: vexmar-cli html ESQUEMA SAIDA.html [--xsl ARQUIVO]")))
            << e.erro.toStdString();
        EXPECT_FALSE(QFileInfo::exists(saida));
    }
    // A schema that cannot be opened is not a usage error.
    EXPECT_EQ(RodaCli({"html", pasta.filePath(QStringLiteral("nada.xml")), saida}, pasta.path()).codigo, 1);
    EXPECT_FALSE(QFileInfo::exists(saida));
}
