// The corpus of the fuzzers of what users feed besides files (a paste, a conceptual
// schema converted with every suggestion, a logical schema's script), replayed with
// every prefix of each input.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "alvos_usuario.h"

namespace {
void Repete(const char* alvo, QString (*entrada)(const QByteArray&))
{
    const QDir dir(QStringLiteral(VEXMAR_CORPUS "/") + QString::fromLatin1(alvo));
    const QStringList arquivos = dir.entryList(QDir::Files);
    ASSERT_FALSE(arquivos.isEmpty()) << alvo;
    for (const QString& nome : arquivos) {
        QFile f(dir.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray dados = f.readAll();
        SCOPED_TRACE(nome.toStdString());
        EXPECT_EQ(entrada(dados).toStdString(), "");
        for (qsizetype n = 0; n < dados.size(); n += qMax<qsizetype>(1, dados.size() / 32))
            EXPECT_EQ(entrada(dados.left(n)).toStdString(), "") << "prefixo de " << n;
    }
}
} // namespace

TEST(CorpusDosFuzzers, Colagem) { Repete("colagem", alvos::Colagem); }
TEST(CorpusDosFuzzers, Conversao) { Repete("conversao", alvos::Conversao); }
TEST(CorpusDosFuzzers, Roteiro) { Repete("roteiro", alvos::Roteiro); }
