// Passwords from the keyring: a session bus and a keyring of the test's own (a private
// dbus-daemon and gnome-keyring-daemon, their files in a temporary folder), the password
// kept and found by connection, and the command line connecting with it to a MariaDB
// server that asks for it.
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <signal.h>

#include "../physical/servidores.h"
#include "chaveiro.h"
#include "chaveiro_de_teste.h"

using namespace importacao;

TEST(Chaveiro, SenhaPorConexao)
{
    ServidorMariaDB maria;
    ASSERT_EQ(maria.Falha(), QString());
    Chaveiro chaveiro;
    ASSERT_EQ(chaveiro.Falha(), QString());
    ConexaoMariaDB root(maria.Soquete(), QString());
    ASSERT_EQ(
        root.Executa("CREATE DATABASE loja; CREATE TABLE loja.t (id INT PRIMARY KEY); "
                     "CREATE USER ana@localhost IDENTIFIED BY 'segredo de ana'; GRANT ALL ON loja.* TO ana@localhost"),
        QString());
    TConexao c;
    c.Motor = TMotor::MariaDB;
    c.Soquete = maria.Soquete();
    c.Usuario = QStringLiteral("ana");
    c.Banco = QStringLiteral("loja");
    EXPECT_EQ(SenhaDoChaveiro(c), QString());
    EXPECT_EQ(GuardaNoChaveiro(c, QStringLiteral("segredo de ana")), QString());
    EXPECT_EQ(SenhaDoChaveiro(c), "segredo de ana");
    TConexao outro = c;
    outro.Usuario = QStringLiteral("bia");
    EXPECT_EQ(SenhaDoChaveiro(outro), QString());

    QTemporaryDir pasta;
    const auto importa = [&](QString* erro) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("MARIADB_PWD"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(VEXMAR_CLI),
                {"import", "--mariadb", "socket=" + maria.Soquete() + " user=ana database=loja",
                 pasta.filePath("loja.xml")});
        p.waitForFinished(60000);
        *erro = QString::fromLocal8Bit(p.readAllStandardError());
        return p.exitCode();
    };
    QString erro;
    EXPECT_EQ(importa(&erro), 0) << erro.toStdString();
    EXPECT_TRUE(EsqueceDoChaveiro(c));
    EXPECT_EQ(SenhaDoChaveiro(c), QString());
    EXPECT_EQ(importa(&erro), 1);
    EXPECT_TRUE(erro.contains("Access denied")) << erro.toStdString();
}
