/*
 * Runs the program's XSL code in-process and checks what it hands back: the page bytes, their
 * encoding, the success flag and the error text. The helpers build small stylesheets as strings,
 * write temporary files and read the schema fixtures; tests then pass a stylesheet and the bytes
 * of a schema to AplicaXSL. For the built-in stylesheet there are two independent yardsticks, the
 * bytes from xsltproc and a table list read straight from the schema with pugixml. Refusal tests
 * compare message texts, so a change of wording in the program breaks them. Tests share no
 * objects, but one sets an environment variable for the whole process and must clear it again.
 */
#include <atomic>
#include <thread>
#include <QFileInfo>
#include <QElapsedTimer>
// The XSL side of the schema files: the built-in stylesheet, the stylesheet reference
// of a schema, and the transformation, checked against xsltproc and against what a
// stylesheet must not do (write files, use the network, read external entities).

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "io/xmlio.h"
#include "xslt.h"

namespace {

// Gives gtest UTF-8 text to compare and print, so a failed comparison shows readable accents.
std::string S(const QString& s)
{
    return s.toStdString();
}

// VEXMAR_FIXTURES has to be a string literal defined by the build: it is joined to the rest of the
// path at compile time, not looked up at run time.
const QString Logico = QStringLiteral(VEXMAR_FIXTURES "/esquemas/logico.xml");
const QString Conceitual = QStringLiteral(VEXMAR_FIXTURES "/esquemas/conceitual.xml");

// EXPECT is used because ASSERT needs a function returning void. When the file does not open, the
// test is marked as failed and the caller goes on with an empty array.
QByteArray Le(const QString& caminho)
{
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << S(caminho);
    return f.readAll();
}

// A failed ASSERT here leaves Grava alone, not the test that called it. The QFile closes on
// return, so the bytes are on disk before the caller points a stylesheet or xsltproc at the path.
void Grava(const QString& caminho, const QByteArray& bytes)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << S(caminho);
    f.write(bytes);
}

// What xsltproc writes for a stylesheet file and a document; the test fails when the
// tool is missing, since the comparison is the point.
QByteArray Xsltproc(const QString& folha, const QString& documento)
{
    // The tool is looked up first so that its absence gives a clear message; the empty return then
    // makes the caller's non-empty check stop the test.
    const QString programa = QStandardPaths::findExecutable(QStringLiteral("xsltproc"));
    EXPECT_FALSE(programa.isEmpty()) << "xsltproc is not installed (scripts/deps.sh installs it)";
    if (programa.isEmpty())
        return {};
    QProcess p;
    // The arguments go as a list, with no shell in between, so blanks in a temporary path need no
    // quoting.
    p.start(programa, {folha, documento});
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // Standard output alone is the page; warnings go to standard error and cannot disturb the byte
    // comparison.
    return p.readAllStandardOutput();
}

// One line of the page per table of the schema file, as the default stylesheet should
// render it: the table's name and its fields in parentheses (separators left out), and
// how each field is marked: "_" underlined (key), "^" overlined (foreign key).
struct TabelaEsperada {
    // For a table T with fields a and b this is "T (a, b)", which must match the page's plain text
    // to the blank.
    QString linha;
    QStringList marcas;
};

// Reads the tables without going through the stylesheet, so both sides cannot share a mistake. A
// file that fails to load marks the test as failed and gives an empty list, since pugixml's
// missing nodes simply have no children.
std::vector<TabelaEsperada> TabelasDoEsquema(const QString& arquivo)
{
    pugi::xml_document doc;
    EXPECT_TRUE(xmlio::CarregaArquivo(doc, arquivo));
    std::vector<TabelaEsperada> r;
    for (pugi::xml_node t : doc.child("MER").child("Tabelas").children("Tabela")) {
        TabelaEsperada e;
        QStringList campos;
        for (pugi::xml_node c : t.child("Campos").children("Campo")) {
            // The value must be exactly "0" for the field to count. A missing element reads as an
            // empty string and so leaves the field out, just as a separator does.
            if (QLatin1String(c.child("ApenasSeparador").attribute("Valor").value()) != QLatin1String("0"))
                continue;
            const QString nome = xmlio::Q(c.attribute("nome").value());
            campos << nome;
            // Flags are set when the text is "-1"; another value, or no element at all, reads as
            // false.
            const bool chave = QLatin1String(c.child("IsKey").attribute("Valor").value()) == QLatin1String("-1");
            const bool estrangeira = QLatin1String(c.child("IsFKey").attribute("Valor").value()) == QLatin1String("-1");
            // The foreign-key rule comes second in the stylesheet and wins.
            e.marcas << (estrangeira ? u'^' : chave ? u'_' : u' ') + nome;
        }
        // The join puts no comma after the last field, and a table whose fields are all separators
        // still gives its name with "()".
        e.linha =
            xmlio::Q(t.attribute("nome").value()) + QStringLiteral(" (") + campos.join(QStringLiteral(", ")) + u')';
        r.push_back(e);
    }
    return r;
}

// The same reading of the page: its plain text, and each field span's mark.
QStringList MarcasDaPagina(const QString& html)
{
    // Static, so the pattern is compiled once. It matches spans that hold plain text directly; one
    // with another element inside is passed over.
    static const QRegularExpression span(QStringLiteral("<span style=\"([^\"]*)\">([^<]*)</span>"));
    QStringList r;
    for (auto it = span.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        const QString estilo = m.captured(1);
        // Overline is tested first, giving a span with both styles the same '^' that
        // TabelasDoEsquema gives a field that is both keys. The marks compare directly only while
        // the two orders agree.
        const QChar marca = estilo.contains(QLatin1String("overline"))    ? u'^'
                            : estilo.contains(QLatin1String("underline")) ? u'_'
                                                                          : u' ';
        r << marca + m.captured(2);
    }
    return r;
}

// Qt's HTML reader drops the tags, decodes entities and collapses white space, so a table whose
// markup runs over several lines can be searched for as one string.
QString TextoDaPagina(const QString& html)
{
    QTextDocument d;
    d.setHtml(html);
    return d.toPlainText();
}

// Wraps corpo in a single template for the document root. extras is pasted into the root tag right
// after a quote and must begin with a blank. The closing "fim" paragraph gives a successful run
// something to find. Callers rely on two details of the layout: the XML declaration is alone on
// the first line, so section(u'\n', 1) removes it, and "<xsl:template" occurs once, so a replace
// can put top-level elements before it.
QString Folha(const QString& corpo, const QString& extras = QString(), const QString& versao = QStringLiteral("1.0"))
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
                          "<xsl:stylesheet version=\"") +
           versao + QStringLiteral("\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"") + extras +
           QStringLiteral(">\r\n<xsl:template match=\"/\">") + corpo +
           QStringLiteral("<p>fim</p></xsl:template>\r\n</xsl:stylesheet>");
}

} // namespace

TEST(XslPadrao, CinquentaLinhasQueCompilam)
{
    const QString padrao = XSLPadrao();
    const QStringList linhas = padrao.split(QStringLiteral("\r\n"));
    // ASSERT, because the checks below index up to 49. Fifty pieces with the closing tag as the
    // last one also mean that no line break follows it.
    ASSERT_EQ(linhas.size(), 50);
    for (const QString& l : linhas)
        EXPECT_FALSE(l.contains(u'\r') || l.contains(u'\n')) << S(l);
    EXPECT_EQ(S(linhas[0]), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");
    EXPECT_EQ(S(linhas[11]), "ESQUEMA LÓGICO");
    EXPECT_EQ(S(linhas[13]), "<BR/><BR/>");
    // Three closing lines keep their trailing blank.
    for (int i : {15, 29, 34})
        EXPECT_EQ(S(linhas[i]), "</xsl:if> ") << i + 1;
    EXPECT_EQ(S(linhas[49]), "</xsl:stylesheet>");

    // The third line opens the stylesheet: version first, then the XSLT namespace.
    pugi::xml_document doc;
    // The line holds just the opening tag, so a closing tag is added to make it a document pugixml
    // accepts.
    ASSERT_TRUE(doc.load_string((linhas[2] + QStringLiteral("</xsl:stylesheet>")).toUtf8().constData()));
    const pugi::xml_node raiz = doc.document_element();
    EXPECT_STREQ(raiz.name(), "xsl:stylesheet");
    EXPECT_STREQ(raiz.first_attribute().name(), "version");
    EXPECT_STREQ(raiz.first_attribute().value(), "1.0");
    EXPECT_STREQ(raiz.attribute("xmlns:xsl").value(), "http://www.w3.org/1999/XSL/Transform");

    QString erro;
    EXPECT_TRUE(FolhaXSLValida(padrao, &erro)) << S(erro);
}

// The stylesheet, written as the program writes it, gives the same page through
// xsltproc and through the program; the page names every table with its fields.
TEST(XslPadrao, IgualAoXsltprocComTodasAsTabelas)
{
    QTemporaryDir pasta;
    const QString folha = pasta.filePath(QStringLiteral("padrao.xsl"));
    // BytesDeXML writes the text in the encoding its declaration names; other bytes would make
    // xsltproc read the accents wrongly and the pages differ.
    Grava(folha, BytesDeXML(XSLPadrao()));
    for (const QString& esquema : {Logico, Conceitual}) {
        SCOPED_TRACE(S(esquema));
        // The same stylesheet and schema take both routes: as text and bytes in memory here, as
        // files through xsltproc below.
        const TResultadoXSL r = AplicaXSL(XSLPadrao(), Le(esquema));
        ASSERT_TRUE(r.Ok) << S(r.Erro);
        const QByteArray referencia = Xsltproc(folha, esquema);
        // Stops here when the tool gave nothing, so that the comparison below has a real page to
        // stand on.
        ASSERT_FALSE(referencia.isEmpty());
        EXPECT_EQ(r.Html.toStdString(), referencia.toStdString());

        const QString texto = TextoDaPagina(r.Texto());
        EXPECT_TRUE(texto.startsWith(QStringLiteral("ESQUEMA LÓGICO"))) << S(texto);
        // Compares two truth values: the notice has to be there for the conceptual schema and
        // absent for the logical one.
        EXPECT_EQ(texto.contains(QStringLiteral("NÃO PREPARADO PARA CONVERSÃO DE ESQUEMA CONCEITUAL")),
                  esquema == Conceitual);
        QStringList marcas;
        const std::vector<TabelaEsperada> tabelas = TabelasDoEsquema(esquema);
        for (const TabelaEsperada& t : tabelas) {
            EXPECT_TRUE(texto.contains(t.linha)) << S(t.linha) << "\nin\n" << S(texto);
            marcas += t.marcas;
        }
        // Joined into one string, the marks are checked for order and number as well as content,
        // and a failure prints both lists whole.
        EXPECT_EQ(S(MarcasDaPagina(r.Texto()).join(u'|')), S(marcas.join(u'|')));
        if (esquema == Logico) {
            // The fixture holds the cases that matter: separators, a key, a foreign key
            // and a field that is both.
            EXPECT_EQ(tabelas.size(), 4u);
            EXPECT_TRUE(marcas.contains(QStringLiteral("_codigo")));
            EXPECT_TRUE(marcas.contains(QStringLiteral("^codigo_cliente")));
            EXPECT_TRUE(marcas.contains(QStringLiteral("^numero_pedido")));
            EXPECT_FALSE(texto.contains(QStringLiteral("contato")));
        }
    }
}

TEST(TXsl, Regras)
{
    // The exact text DefineEndereco must build for "a.xsl", type before href; the first case
    // compares it character by character.
    const QString A = QStringLiteral("<?xml-stylesheet type=\"text/xsl\" href=\"a.xsl\"?>");
    const QString B = QStringLiteral("<?xml-stylesheet type=\"text/xsl\" href=\"pasta/b.xsl\"?>");
    struct Caso {
        const char* nome;
        // The steps run on a new TXsl, and the three strings below are the state expected after
        // the last step: address, instruction and initial instruction.
        std::function<void(TXsl&)> passos;
        QString endereco, instrucao, inicial;
    };
    const std::vector<Caso> casos = {
        {"address builds its instruction", [](TXsl& x) { x.DefineEndereco("a.xsl"); }, "a.xsl", A, ""},
        {"instruction gives its address", [&](TXsl& x) { x.DefineInstrucao(B); }, "pasta/b.xsl", B, ""},
        {"opening keeps the initial instruction", [&](TXsl& x) { x.Abre(A); }, "a.xsl", A, A},
        {"an instruction without href has no address",
         [](TXsl& x) {
             // The address is set first so that the case shows it being cleared: an instruction
             // without href must not leave "a.xsl" behind.
             x.DefineEndereco("a.xsl");
             x.DefineInstrucao("<?xml-stylesheet type=\"text/css\"?>");
         },
         "", "<?xml-stylesheet type=\"text/css\"?>", ""},
        {"emptying the instruction empties the address",
         [&](TXsl& x) {
             // Abre fills in all three fields. The later change empties address and instruction,
             // while InstrucaoInicial still holds A, which is what was opened.
             x.Abre(A);
             x.DefineInstrucao("");
         },
         "", "", A},
        // The same address leaves a hand-made instruction alone.
        {"same address changes nothing",
         [](TXsl& x) {
             // This instruction has no type attribute. If setting the address it already has
             // rebuilt the instruction, the result would be the text of A.
             x.DefineInstrucao("<?xml-stylesheet href=\"a.xsl\"?>");
             x.DefineEndereco("a.xsl");
         },
         "a.xsl", "<?xml-stylesheet href=\"a.xsl\"?>", ""},
        {"same instruction changes nothing",
         [&](TXsl& x) {
             x.DefineInstrucao(A);
             // A marker written straight into the field: had the second DefineInstrucao parsed A
             // again, the address would be back to "a.xsl" instead of "outro".
             x.Endereco = "outro";
             x.DefineInstrucao(A);
         },
         "outro", A, ""},
        {"an empty address removes the reference",
         [&](TXsl& x) {
             // Unlike the case above that empties the instruction, this one empties the address;
             // both must end in the same state.
             x.Abre(A);
             x.DefineEndereco("");
         },
         "", "", A},
        {"href before other attributes",
         [](TXsl& x) { x.DefineInstrucao("<?xml-stylesheet href=\"c.xsl\" type=\"text/xsl\"?>"); }, "c.xsl",
         "<?xml-stylesheet href=\"c.xsl\" type=\"text/xsl\"?>", ""},
    };
    for (const Caso& c : casos) {
        // A fresh object per case, so no case depends on the ones before it.
        TXsl x;
        c.passos(x);
        EXPECT_EQ(S(x.Endereco), S(c.endereco)) << c.nome;
        EXPECT_EQ(S(x.Instrucao), S(c.instrucao)) << c.nome;
        EXPECT_EQ(S(x.InstrucaoInicial), S(c.inicial)) << c.nome;
    }
}

TEST(Xslt, CodificacaoDosArquivos)
{
    struct Caso {
        QByteArray bytes;
        QString texto;
    };
    const QString acento = QStringLiteral("ção");
    // The four ways a file can state its encoding: Latin-1 declared, UTF-8 declared in single
    // quotes, a byte order mark, and nothing at all. In the last, "ção" is the bytes E7 E3 6F,
    // which are not valid UTF-8, and the text is expected to be read as Latin-1.
    const std::vector<Caso> casos = {
        {QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>") + acento.toLatin1() + "</a>",
         QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>ção</a>")},
        {QByteArray("<?xml version='1.0' encoding='utf-8'?><a>") + acento.toUtf8() + "</a>",
         QStringLiteral("<?xml version='1.0' encoding='utf-8'?><a>ção</a>")},
        {QByteArray("\xEF\xBB\xBF<a>") + acento.toUtf8() + "</a>", QStringLiteral("<a>ção</a>")},
        {QByteArray("<a>") + acento.toLatin1() + "</a>", QStringLiteral("<a>ção</a>")},
    };
    // The file with the mark is left out of the way back because its text loses the mark and
    // becomes equal to that of the last case, "<a>ção</a>". One text cannot give two byte forms,
    // and the one expected for it is Latin-1.
    for (const Caso& c : casos) {
        EXPECT_EQ(S(TextoDeXML(c.bytes)), S(c.texto)) << c.bytes.toStdString();
        // Written back, a text comes out in the encoding it declares.
        if (!c.bytes.startsWith("\xEF\xBB\xBF")) {
            EXPECT_EQ(BytesDeXML(c.texto), c.bytes) << c.bytes.toStdString();
        }
    }
}

TEST(Xslt, ArquivoNaPastaDoPrograma)
{
    QTemporaryDir pasta;
    // The variable belongs to the whole process. Between here and its removal there are just
    // EXPECT checks, which do not leave the function, so later tests do not see it.
    qputenv("VEXMAR_HOME", pasta.path().toUtf8());
    EXPECT_EQ(S(ArquivoXSL()), S(pasta.path() + QStringLiteral("/Vexmar.xsl")));
    qunsetenv("VEXMAR_HOME");
    // With a folder given, a slash at its end makes no difference to the path.
    EXPECT_EQ(S(ArquivoXSL(QStringLiteral("/x/"))), "/x/Vexmar.xsl");
    EXPECT_EQ(S(ArquivoXSL(QStringLiteral("/x"))), "/x/Vexmar.xsl");
}

// Nothing is written and nothing reaches the network, whichever way a stylesheet asks;
// the refusal says what was attempted.
TEST(Xslt, OperacoesProibidasSaoRecusadas)
{
    QTemporaryDir pasta;
    const QString alvo = pasta.filePath(QStringLiteral("escrito.html"));
    // The folder "nova" does not exist, so this case also shows that a refused write does not
    // create folders on its way.
    const QString emPastaNova = pasta.filePath(QStringLiteral("nova/escrito.html"));
    // Declaring the prefix as an extension makes exsl:document an instruction to carry out;
    // without that it would be copied to the page as an ordinary element and attempt nothing.
    const QString exsl = QStringLiteral(" xmlns:exsl=\"http://exslt.org/common\" extension-element-prefixes=\"exsl\"");
    struct Caso {
        const char* nome;
        QString folha;
        QString tentativa;
    };
    // The write targets lie in the same folder as the stylesheet path given below, so being in the
    // stylesheet's own folder does not permit a write. xsl:document needs version 1.1, hence the
    // third argument. The network cases use the loopback address, so the test needs no outside
    // server.
    const std::vector<Caso> casos = {
        {"exsl:document", Folha("<exsl:document href=\"" + alvo + "\"><x>oi</x></exsl:document>", exsl),
         "gravar o arquivo \"" + alvo + "\""},
        {"xsl:document", Folha("<xsl:document href=\"" + alvo + "\"><x>oi</x></xsl:document>", {}, "1.1"),
         "gravar o arquivo \"" + alvo + "\""},
        {"a file in a new folder", Folha("<exsl:document href=\"" + emPastaNova + "\"><x>oi</x></exsl:document>", exsl),
         "gravar o arquivo \"" + emPastaNova + "\""},
        {"writing to the network",
         Folha("<exsl:document href=\"http://127.0.0.1:9/x.html\"><x>oi</x></exsl:document>", exsl),
         "gravar na rede em \"http://127.0.0.1:9/x.html\""},
        {"reading from the network", Folha("<xsl:copy-of select=\"document('http://127.0.0.1:9/x.xml')\"/>"),
         "ler da rede o endereço \"http://127.0.0.1:9/x.xml\""},
        {"importing from the network",
         QStringLiteral("<?xml version=\"1.0\"?><xsl:stylesheet version=\"1.0\" "
                        "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                        "<xsl:import href=\"http://127.0.0.1:9/x.xsl\"/></xsl:stylesheet>"),
         "ler da rede o endereço \"http://127.0.0.1:9/x.xsl\""},
    };
    for (const Caso& c : casos) {
        // "f.xsl" is a path handed over as the stylesheet's place; no such file is created, which
        // is why the folder can be expected empty afterwards.
        const TResultadoXSL r = AplicaXSL(c.folha, Le(Logico), pasta.filePath(QStringLiteral("f.xsl")), Logico);
        EXPECT_FALSE(r.Ok) << c.nome;
        EXPECT_TRUE(r.Html.isEmpty()) << c.nome;
        // The whole message is compared, including what was attempted and the CR that separates
        // its two sentences.
        EXPECT_EQ(S(r.Erro), S("A transformação XSL foi recusada: a folha de estilo tentou " + c.tentativa +
                               ".\rA visualização não grava arquivos nem acessa a rede."))
            << c.nome;
        // Lists folders as well as files, so both a written page and a newly made folder would
        // show up.
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList()) << c.nome;
    }
    // The same namespace without the write transforms: the refusal is the write alone.
    const TResultadoXSL ok = AplicaXSL(Folha(QStringLiteral("<x/>"), exsl), Le(Logico));
    EXPECT_TRUE(ok.Ok) << S(ok.Erro);
    EXPECT_TRUE(ok.Html.contains("<p>fim</p>")) << ok.Html.toStdString();
}

TEST(Xslt, FalhasDizemOMotivo)
{
    const QByteArray esquema = Le(Logico);
    struct Caso {
        const char* nome;
        QString folha;
        QByteArray xml;
        QString inicio;  // how the message begins
        QString detalhe; // libxml's or libxslt's words, carried on
    };
    // A message is the program's own sentence, then a CR, then the library's words. The empty
    // stylesheet is listed without the CR and with an empty detail, which matches any message, so
    // just its first sentence is checked.
    const std::vector<Caso> casos = {
        {"not XSLT", "<?xml version=\"1.0\"?><html><p>oi</p></html>", esquema,
         "O XSL não é uma folha de estilo XSLT válida!\r", "not a stylesheet"},
        {"not XML", "<xsl:stylesheet", esquema, "O XSL não é um documento XML válido!\r", "linha 1"},
        {"empty stylesheet", "", esquema, "O XSL não é um documento XML válido!", ""},
        {"bad XPath", Folha("<xsl:value-of select=\"((\"/>"), esquema, "O XSL não é uma folha de estilo XSLT válida!\r",
         "xsl:value-of"},
        {"schema not XML", XSLPadrao(), "<MER><Tabelas>", "O esquema não é um documento XML válido!\r", "linha 1"},
        {"stopped by the stylesheet", Folha("<xsl:message terminate=\"yes\">parei aqui</xsl:message>"), esquema,
         "Erro na transformação XSL!\r", "parei aqui"},
    };
    for (const Caso& c : casos) {
        const TResultadoXSL r = AplicaXSL(c.folha, c.xml);
        EXPECT_FALSE(r.Ok) << c.nome;
        EXPECT_TRUE(r.Erro.startsWith(c.inicio)) << c.nome << ": " << S(r.Erro);
        EXPECT_TRUE(r.Erro.contains(c.detalhe)) << c.nome << ": " << S(r.Erro);
        EXPECT_FALSE(r.Erro.contains(u'\n')) << c.nome << ": lines break with CR";
        // The check of a stylesheet alone says the same.
        if (c.inicio.startsWith(QStringLiteral("O XSL"))) {
            // Messages beginning with "O XSL" blame the stylesheet itself, which FolhaXSLValida
            // can judge alone. The broken schema and the stop by xsl:message arise from the other
            // input or while running, so they have no counterpart there.
            QString erro;
            EXPECT_FALSE(FolhaXSLValida(c.folha, &erro)) << c.nome;
            EXPECT_EQ(S(erro), S(r.Erro)) << c.nome;
        }
    }
    // Each call reports its own trouble only.
    const TResultadoXSL depois = AplicaXSL(XSLPadrao(), esquema);
    // Runs after six failures: error text kept from one of them would show here in a call that
    // succeeds.
    EXPECT_TRUE(depois.Ok) << S(depois.Erro);
    EXPECT_TRUE(depois.Erro.isEmpty());
}

// An external entity would pull a file into the page; an internal one is only text.
TEST(Xslt, EntidadesExternasNaoSaoLidas)
{
    QTemporaryDir pasta;
    const QString segredo = pasta.filePath(QStringLiteral("segredo.txt"));
    // The file really exists with known content, so its absence from the page cannot be put down
    // to a path that leads nowhere.
    Grava(segredo, "conteudo secreto");
    const QString url = QStringLiteral("file://") + segredo;
    // Copies the whole input document to the page, so an entity that had been expanded in the
    // schema would become visible.
    const QString copia = QStringLiteral("<xsl:copy-of select=\"/\"/>");

    const QByteArray externa =
        "<?xml version=\"1.0\"?><!DOCTYPE MER [<!ENTITY s SYSTEM \"" + url.toUtf8() + "\">]><MER>&s;</MER>";
    TResultadoXSL r = AplicaXSL(Folha(copia), externa);
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(S(r.Erro), S("O esquema usa a entidade externa \"" + url + "\", que não é lida na transformação XSL."));
    EXPECT_FALSE(r.Html.contains("secreto"));

    // A DOCTYPE has to stand between the XML declaration and the root element. section drops the
    // first line of Folha's text, its own declaration, and the new declaration and DOCTYPE take
    // that place.
    const QString folhaExterna =
        QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE xsl:stylesheet [<!ENTITY s SYSTEM \"") + url +
        QStringLiteral("\">]>") + Folha(QStringLiteral("&s;")).section(u'\n', 1);
    r = AplicaXSL(folhaExterna, Le(Logico));
    EXPECT_FALSE(r.Ok);
    EXPECT_TRUE(r.Erro.startsWith(QStringLiteral("O XSL usa a entidade externa"))) << S(r.Erro);

    // Nor through a file the stylesheet includes, or a document it reads with document().
    const QByteArray comEntidade = "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY s SYSTEM \"" + url.toUtf8() + "\">]>";
    // Both helper files lie in the folder given as the stylesheet's place, where reading is
    // permitted. The refusal must therefore come from the entity and not from the folder rule.
    const QString incluida = pasta.filePath(QStringLiteral("incluida.xsl"));
    Grava(incluida, comEntidade + "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                                  "<xsl:template name=\"t\"><p>&s;</p></xsl:template></xsl:stylesheet>");
    const QString lido = pasta.filePath(QStringLiteral("lido.xml"));
    Grava(lido, comEntidade + "<x>&s;</x>");
    struct Caso {
        QString folha;
        QString inicio;
    };
    // Two indirect routes: a file joined to the stylesheet by xsl:include, put before the template
    // because it must be a top-level element, and a document read during the run. The messages
    // differ, telling which of the two held the entity.
    const Caso indiretos[] = {
        {Folha(QStringLiteral("<xsl:call-template name=\"t\"/>"))
             .replace(QStringLiteral("<xsl:template"), QStringLiteral("<xsl:include href=\"") +
                                                           QUrl::fromLocalFile(incluida).toString() +
                                                           QStringLiteral("\"/><xsl:template")),
         QStringLiteral("O XSL usa a entidade externa")},
        {Folha(QStringLiteral("<xsl:value-of select=\"document('") + QUrl::fromLocalFile(lido).toString() +
               QStringLiteral("')\"/>")),
         QStringLiteral("Um documento lido pela folha de estilo usa a entidade externa")},
    };
    for (const Caso& c : indiretos) {
        // The stylesheet as if it came from that folder, where it may read.
        r = AplicaXSL(c.folha, Le(Logico), pasta.filePath(QStringLiteral("f.xsl")));
        EXPECT_FALSE(r.Ok) << S(c.folha);
        EXPECT_TRUE(r.Erro.startsWith(c.inicio)) << S(r.Erro);
        EXPECT_FALSE(r.Html.contains("secreto"));
    }

    // Internal entities must still expand on both sides: character 233 is "é", so the schema gives
    // "Nomé" and the stylesheet "Vexémar", and the page holds both.
    const QByteArray interna = "<?xml version=\"1.0\"?><!DOCTYPE MER [<!ENTITY n \"Nom&#233;\">]><MER>&n;</MER>";
    const QString folhaInterna = QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE xsl:stylesheet [<!ENTITY eu "
                                                "\"Vex&#233;mar\">]>") +
                                 Folha(QStringLiteral("<b>&eu;</b><xsl:value-of select=\"/MER\"/>")).section(u'\n', 1);
    r = AplicaXSL(folhaInterna, interna);
    ASSERT_TRUE(r.Ok) << S(r.Erro);
    EXPECT_TRUE(r.Texto().contains(QStringLiteral("<b>Vexémar</b>Nomé"))) << S(r.Texto());
}

// The result is returned in the encoding the stylesheet asks for, and read back as text.
TEST(Xslt, CodificacaoDoResultado)
{
    const QString corpo = QStringLiteral("<p>ESQUEMA LÓGICO</p>");
    struct Caso {
        QString saida;
        QString codificacao;
        QByteArray trecho;
    };
    // Without xsl:output the result is UTF-8. The excerpts are raw bytes: "Ó" is C3 93 in UTF-8
    // but D3 in Latin-1, so a page in the wrong encoding does not contain its excerpt.
    const std::vector<Caso> casos = {
        {"", "UTF-8", QStringLiteral("LÓGICO").toUtf8()},
        {"<xsl:output method=\"xml\" encoding=\"ISO-8859-1\"/>", "ISO-8859-1", QStringLiteral("LÓGICO").toLatin1()},
        {"<xsl:output method=\"text\" encoding=\"UTF-8\"/>", "UTF-8", QStringLiteral("LÓGICO").toUtf8()},
    };
    for (const Caso& c : casos) {
        QString folha = Folha(corpo);
        folha.replace(QStringLiteral("<xsl:template"), c.saida + QStringLiteral("<xsl:template"));
        const TResultadoXSL r = AplicaXSL(folha, Le(Logico));
        ASSERT_TRUE(r.Ok) << S(r.Erro);
        EXPECT_EQ(S(r.Codificacao), S(c.codificacao));
        EXPECT_TRUE(r.Html.contains(c.trecho)) << r.Html.toStdString();
        // Texto must give the same characters back whatever encoding the bytes are in; the text
        // method drops the tags but keeps this line.
        EXPECT_TRUE(r.Texto().contains(QStringLiteral("ESQUEMA LÓGICO"))) << S(r.Texto());
    }
}

// Documents a stylesheet reads (document(), xsl:include) come only from its own folder
// or the schema's; anything else of the disk is refused, named in the message.
TEST(Xslt, DocumentosSoDasPastasDaFolhaEDoEsquema)
{
    // Three separate folders: the stylesheet's, the schema's, and one that neither call parameter
    // mentions.
    QTemporaryDir folhas, esquemas, outra;
    const QString doEsquema = esquemas.filePath(QStringLiteral("dados.xml"));
    const QString daFolha = folhas.filePath(QStringLiteral("dados.xml"));
    const QString alheio = outra.filePath(QStringLiteral("segredo.xml"));
    Grava(doEsquema, "<x>do esquema</x>");
    Grava(daFolha, "<x>da folha</x>");
    Grava(alheio, "<x>secreto</x>");
    auto le = [](const QString& arquivo) {
        return Folha(QStringLiteral("<xsl:value-of select=\"document('") + QUrl::fromLocalFile(arquivo).toString() +
                     QStringLiteral("')\"/>"));
    };
    // These two paths just tell AplicaXSL which folders may be read. Neither file exists; the
    // contents are passed separately.
    const QString baseFolha = folhas.filePath(QStringLiteral("f.xsl"));
    const QString baseXml = esquemas.filePath(QStringLiteral("e.xml"));
    for (const auto& [arquivo, texto] : {std::pair{doEsquema, "do esquema"}, std::pair{daFolha, "da folha"}}) {
        const TResultadoXSL r = AplicaXSL(le(arquivo), Le(Logico), baseFolha, baseXml);
        EXPECT_TRUE(r.Ok) << S(r.Erro);
        EXPECT_TRUE(r.Html.contains(texto));
    }
    // The second path begins with the permitted folder and then climbs out of it: with folders
    // /tmp/A and /tmp/B it is "/tmp/A/../B/segredo.xml", which names a file in B. A comparison of
    // the path's beginning alone would let it through. It works because temporary folders are
    // created side by side.
    for (const QString& fora : {alheio, folhas.path() + QStringLiteral("/../") + QFileInfo(outra.path()).fileName() +
                                            QStringLiteral("/segredo.xml")}) {
        const TResultadoXSL r = AplicaXSL(le(fora), Le(Logico), baseFolha, baseXml);
        EXPECT_FALSE(r.Ok);
        EXPECT_FALSE(r.Html.contains("secreto"));
        EXPECT_TRUE(r.Erro.startsWith(QStringLiteral("A transformação XSL foi recusada: a folha de estilo tentou ler")))
            << S(r.Erro);
        EXPECT_TRUE(r.Erro.contains(QStringLiteral("fora das pastas da folha de estilo e do esquema"))) << S(r.Erro);
    }
}

// A transformation stops at its limits, the message saying which: the time (a loop
// that never ends in practice), the size of its result (a string doubled until it is
// huge), and a cancel raised by another thread; within the limits it runs as before.
TEST(Xslt, LimitesDeTempoESaida)
{
    // Three nested loops over every element: far beyond a second.
    const QString cubico =
        Folha(QStringLiteral("<xsl:for-each select=\"//*\"><xsl:for-each select=\"//*\"><xsl:for-each select=\"//*\">"
                             "<xsl:for-each select=\"//*\"><xsl:if test=\"false()\">x</xsl:if></xsl:for-each>"
                             "</xsl:for-each></xsl:for-each></xsl:for-each>"));
    // A string that doubles 24 times: 160 MB.
    const QString dobra = QStringLiteral(
        "<?xml version=\"1.0\"?><xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
        "<xsl:template match=\"/\"><xsl:call-template name=\"d\"><xsl:with-param name=\"s\" select=\"'0123456789'\"/>"
        "<xsl:with-param name=\"n\" select=\"24\"/></xsl:call-template></xsl:template>"
        "<xsl:template name=\"d\"><xsl:param name=\"s\"/><xsl:param name=\"n\"/><xsl:choose>"
        "<xsl:when test=\"$n = 0\"><xsl:value-of select=\"$s\"/></xsl:when><xsl:otherwise>"
        "<xsl:call-template name=\"d\"><xsl:with-param name=\"s\" select=\"concat($s, $s)\"/>"
        "<xsl:with-param name=\"n\" select=\"$n - 1\"/></xsl:call-template></xsl:otherwise></xsl:choose>"
        "</xsl:template></xsl:stylesheet>");
    QByteArray grande = "<MER>";
    for (int i = 0; i < 400; ++i)
        grande += "<a><b/></a>";
    grande += "</MER>";

    TLimitesXSL tempo;
    tempo.Segundos = 1;
    QElapsedTimer relogio;
    relogio.start();
    TResultadoXSL r = AplicaXSL(cubico, grande, QString(), QString(), tempo);
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(S(r.Erro), S("A transformação XSL foi interrompida: passou do limite de tempo (1 s)."));
    // Leaves ample room above the one-second limit for a slow machine, yet still fails if the loop
    // is not interrupted.
    EXPECT_LT(relogio.elapsed(), 10000);

    TLimitesXSL saida;
    // 1 MB against the 10 × 2^24 = 167,772,160 characters the doubling leads to, so the limit is
    // passed long before the end.
    saida.BytesDeSaida = 1024 * 1024;
    r = AplicaXSL(dobra, Le(Logico), QString(), QString(), saida);
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(S(r.Erro), S("A transformação XSL foi interrompida: o resultado passou do limite de saída (1 MB)."));
    EXPECT_TRUE(r.Html.isEmpty());

    // Declared before the thread and read through a pointer by the running transformation, so it
    // has to outlive both; the join below ensures that the thread is done with it.
    std::atomic<bool> cancelar{false};
    TLimitesXSL cancelavel;
    cancelavel.Cancelar = &cancelar;
    std::thread outra([&] {
        // The delay lets the transformation get under way, so the flag is raised while it runs and
        // not before it starts.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        cancelar = true;
    });
    relogio.restart();
    r = AplicaXSL(cubico, grande, QString(), QString(), cancelavel);
    // Joined before the checks: a std::thread destroyed while still joinable ends the whole
    // program.
    outra.join();
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(S(r.Erro), S("A transformação XSL foi cancelada."));
    EXPECT_LT(relogio.elapsed(), 10000);

    // Within the limits: the built-in stylesheet on a schema, as always.
    r = AplicaXSL(XSLPadrao(), Le(Logico), QString(), QString(), saida);
    // Uses the same 1 MB limit that stopped the doubling, showing that the limit alone does not
    // disturb an ordinary page.
    EXPECT_TRUE(r.Ok) << S(r.Erro);
}
