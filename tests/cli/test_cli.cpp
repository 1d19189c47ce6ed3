// vexmar-cli as a user runs it: the built program, its exit code and what it prints.

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "io/xmlio.h"

namespace {

struct Saida {
    int codigo = -1;
    QString erro; // standard error
};

// Runs the tool without XDG_RUNTIME_DIR, as in containers and CI.
Saida Roda(const QStringList& argumentos)
{
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    p.setProcessEnvironment(ambiente);
    p.start(QStringLiteral(VEXMAR_CLI), argumentos);
    EXPECT_TRUE(p.waitForFinished(60000)) << argumentos.join(u' ').toStdString();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAllStandardError())};
}

void Escreve(const QString& caminho, const QByteArray& bytes)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(Cli, SoAsPropriasMensagens)
{
    QTemporaryDir pasta;
    const QString esquema = QStringLiteral(VEXMAR_FIXTURES "/esquemas/conceitual.xml");
    const QList<QStringList> comandos = {
        {"info", esquema},
        {"info", "--json", esquema},
        {"convert", esquema, pasta.filePath("c.vxd")},
        {"render", esquema, pasta.filePath("c.png")},
    };
    for (const QStringList& c : comandos) {
        const Saida s = Roda(c);
        EXPECT_EQ(s.codigo, 0) << c.join(u' ').toStdString();
        EXPECT_EQ(s.erro.toStdString(), "") << c.join(u' ').toStdString();
    }
}

TEST(Cli, FalhasDizemQualArquivoEPorque)
{
    QTemporaryDir pasta;
    const QByteArray xmlRuim = "<?xml version=\"1.0\"?>\n<MER>\n  <Entidade>\n</MER>\n";
    const QString xml = pasta.filePath("ruim.xml"), binario = pasta.filePath("curto.vxd"),
                  ausente = pasta.filePath("nao_existe.xml");
    Escreve(xml, xmlRuim);
    Escreve(binario, "TPF0");
    // The parser's own account of the XML file, as the reader produces it.
    pugi::xml_document doc;
    QString motivo;
    ASSERT_FALSE(xmlio::CarregaBytes(doc, xmlRuim, &motivo));
    ASSERT_FALSE(motivo.isEmpty());

    struct Caso {
        QString arquivo;
        QStringList linhas; // of standard error; the program's own message first
    };
    const Caso casos[] = {
        {xml, {"Erro ao abrir o arquivo XML!", xml + ": " + motivo}},
        // The stream reader's account: the 'T' of "TPF0" read as the version's length.
        {binario, {"Erro ao abrir o arquivo binário!", binario + ": fim inesperado do fluxo (posição 1)"}},
        {ausente, {"Não foi possível encontrar o arquivo.", "Arquivo: " + ausente}},
    };
    for (const Caso& c : casos) {
        for (const QStringList& comando :
             {QStringList{"info", c.arquivo}, QStringList{"convert", c.arquivo, pasta.filePath("saida.xml")}}) {
            const Saida s = Roda(comando);
            EXPECT_EQ(s.codigo, 1) << comando.join(u' ').toStdString();
            EXPECT_EQ(s.erro.toStdString(), (c.linhas.join(u'\n') + u'\n').toStdString());
        }
    }
    EXPECT_FALSE(QFile::exists(pasta.filePath("saida.xml")));
}

// The SQL script from a schema file: standard output or a file, in UTF-8 with CR LF; the
// exit status tells a clean script (0), one with problems noted (3), an unreadable
// schema or template and a conceptual schema (1), bad usage (2).
TEST(Cli, RoteiroSql)
{
    QTemporaryDir pasta;
    const QString logico = QStringLiteral(VEXMAR_FIXTURES "/esquemas/logico.xml");
    const QString saida = pasta.filePath("l.sql");
    Saida s = Roda({"ddl", logico, "-o", saida});
    EXPECT_EQ(s.codigo, 0) << s.erro.toStdString();
    QFile f(saida);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString roteiro = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(roteiro.startsWith("-- Geração de Modelo físico\r\n-- Sql ANSI 2003 - Vexmar.\r\n"));
    EXPECT_TRUE(roteiro.contains("CREATE TABLE Cliente (\r\n"));
    EXPECT_FALSE(roteiro.contains(QRegularExpression("[^\r]\n")));

    // The same through standard output.
    QProcess p;
    p.start(QStringLiteral(VEXMAR_CLI), {"ddl", logico});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()), roteiro);

    // A schema with a foreign key that points nowhere: the script with the note, status 3.
    QFile fixture(logico);
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    QByteArray bytes = fixture.readAll();
    const qsizetype i = bytes.indexOf("<IsFKey Valor=\"0\"/>");
    ASSERT_GE(i, 0);
    bytes.replace(i, 20, "<IsFKey Valor=\"-1\"/>");
    Escreve(pasta.filePath("fk.xml"), bytes);
    s = Roda({"ddl", pasta.filePath("fk.xml"), "-o", pasta.filePath("fk.sql")});
    EXPECT_EQ(s.codigo, 3);
    EXPECT_TRUE(s.erro.contains("chave estrangeira não aponta para tabela de origem!")) << s.erro.toStdString();
    EXPECT_TRUE(QFile::exists(pasta.filePath("fk.sql")));

    // A shipped template by name gives what its file gives.
    for (const QString nome : {"sqlite", "postgresql"}) {
        SCOPED_TRACE(nome.toStdString());
        const QString n = pasta.filePath(nome + ".n.sql"), a = pasta.filePath(nome + ".a.sql");
        ASSERT_EQ(Roda({"ddl", logico, "--template", nome, "-o", n}).codigo, 0);
        const QString arquivo = QStringLiteral(VEXMAR_TEMPLATES "/") + nome + ".xml";
        ASSERT_EQ(Roda({"ddl", logico, "--template", arquivo, "-o", a}).codigo, 0);
        QFile fn(n), fa(a);
        ASSERT_TRUE(fn.open(QIODevice::ReadOnly) && fa.open(QIODevice::ReadOnly));
        const QByteArray porNome = fn.readAll();
        EXPECT_EQ(porNome, fa.readAll());
        EXPECT_TRUE(porNome.contains("VARCHAR(60)"));
    }
    EXPECT_EQ(Roda({"ddl", logico, "--template", "oracle"}).codigo, 1);

    EXPECT_EQ(Roda({"ddl", QStringLiteral(VEXMAR_FIXTURES "/esquemas/conceitual.xml")}).codigo, 1);
    EXPECT_EQ(Roda({"ddl", logico, "--template", pasta.filePath("nao_existe.xml")}).codigo, 1);
    Escreve(pasta.filePath("ruim.xml"), "nada de xml");
    EXPECT_EQ(Roda({"ddl", logico, "--template", pasta.filePath("ruim.xml")}).codigo, 1);
    EXPECT_EQ(Roda({"ddl"}).codigo, 2);
    EXPECT_EQ(Roda({"ddl", logico, "--bobagem"}).codigo, 2);
}
