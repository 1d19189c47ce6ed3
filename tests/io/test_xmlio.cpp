// Saving a file through the shared writer.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "io/xmlio.h"

namespace {
// Exit codes of the child process that saves.
enum Resultado : int { Gravou = 0, Falhou = 1, SemCondicao = 2 };
constexpr uid_t Ninguem = 65534;
} // namespace

TEST(GravaArquivo, ArquivoGravavelNumaPastaQueNaoAceitaArquivosNovos)
{
    // No temporary file can be made beside the target, yet the target itself may be
    // written: the save goes through.
    QTemporaryDir raiz;
    ASSERT_TRUE(raiz.isValid());
    const QString pasta = raiz.filePath(QStringLiteral("travada"));
    const QString arquivo = pasta + QStringLiteral("/esquema.xml");
    ASSERT_TRUE(QDir().mkdir(pasta));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("antigo");
    }
    const QByteArray raizC = QFile::encodeName(raiz.path()), pastaC = QFile::encodeName(pasta),
                     arquivoC = QFile::encodeName(arquivo);
    ASSERT_EQ(chmod(raizC.constData(), 0755), 0);
    ASSERT_EQ(chmod(arquivoC.constData(), 0666), 0);
    ASSERT_EQ(chmod(pastaC.constData(), 0555), 0);
    const QByteArray novo = "<MER/>\r\n";

    const pid_t filho = fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
        // Folder permissions do not stop root: save as an unprivileged user.
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(Ninguem) != 0 || setuid(Ninguem) != 0))
            _exit(SemCondicao);
        if (access(pastaC.constData(), W_OK) == 0 || access(arquivoC.constData(), W_OK) != 0)
            _exit(SemCondicao);
        _exit(xmlio::GravaArquivo(novo, arquivo) ? Gravou : Falhou);
    }
    int estado = 0;
    ASSERT_EQ(waitpid(filho, &estado, 0), filho);
    chmod(pastaC.constData(), 0755); // so that the temporary folder can go
    ASSERT_TRUE(WIFEXITED(estado));
    ASSERT_NE(WEXITSTATUS(estado), SemCondicao)
        << "could not make a folder that refuses new files around a writable file";
    EXPECT_EQ(WEXITSTATUS(estado), Gravou);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), novo);
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("esquema.xml")});
}
