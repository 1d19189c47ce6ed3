// vexmar-cli as a user runs it: the built program, its exit code and what it prints.

#include <QFile>
#include <QProcess>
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
