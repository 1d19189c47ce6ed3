// The fuzzers' seed corpus and every input they found and we fixed, replayed through
// the same entry points as ordinary tests, the round trip included.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "alvos.h"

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
        // Read, written and read back to the same dump.
        EXPECT_EQ(entrada(dados).toStdString(), "");
        // Every prefix too: truncated files are the commonest damage.
        for (qsizetype n = 0; n < dados.size(); n += qMax<qsizetype>(1, dados.size() / 64))
            EXPECT_EQ(entrada(dados.left(n)).toStdString(), "") << "prefixo de " << n;
    }
}
} // namespace

TEST(CorpusDosFuzzers, EsquemaXML) { Repete("xml", alvos::SchemaXML); }
TEST(CorpusDosFuzzers, EsquemaBinario) { Repete("binario", alvos::SchemaBinario); }
TEST(CorpusDosFuzzers, Template) { Repete("template", alvos::Template); }
