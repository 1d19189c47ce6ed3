// vexmar-cli as a user runs it: the built program, its exit code and what it prints.

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
