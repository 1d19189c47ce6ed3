#pragma once
// Replays one fuzz target's corpus through its entry: each input and every prefix of it
// (truncated files are the commonest damage) must give no finding.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

inline void RepeteCorpus(const char* alvo, QString (*entrada)(const QByteArray&), int prefixos)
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
        for (qsizetype n = 0; n < dados.size(); n += qMax<qsizetype>(1, dados.size() / prefixos))
            EXPECT_EQ(entrada(dados.left(n)).toStdString(), "") << "prefixo de " << n;
    }
}
