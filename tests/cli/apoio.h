#pragma once
// Running the built command-line tool as a user runs it.

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

struct Saida {
    int codigo = -1;
    QString erro; // standard error
};

// Runs the tool without XDG_RUNTIME_DIR, as in containers and CI.
inline Saida Roda(const QStringList& argumentos)
{
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    p.setProcessEnvironment(ambiente);
    p.start(QStringLiteral(VEXMAR_CLI), argumentos);
    EXPECT_TRUE(p.waitForFinished(60000)) << argumentos.join(u' ').toStdString();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromLocal8Bit(p.readAllStandardError())};
}

// Runs another program (a reader of what the tool wrote); its standard output, and a
// failure when it cannot be started or does not end well.
inline QByteArray Executa(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForStarted(10000)) {
        ADD_FAILURE() << programa.toStdString() << " could not be started (is it installed?)";
        return {};
    }
    EXPECT_TRUE(p.waitForFinished(60000)) << programa.toStdString();
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << programa.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << programa.toStdString() << ": " << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

inline void Escreve(const QString& caminho, const QByteArray& bytes)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
