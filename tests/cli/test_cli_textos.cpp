// vexmar-cli convert by the output's extension: the schema files' forms, DBML and Mermaid,
// and the refusal of any other extension (never the binary form under another name).

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "../saidas/gramatica.h"
#include "apoio.h"

namespace {

QString Le(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

const QString Logico = QStringLiteral(VEXMAR_FIXTURES "/esquemas/logico.xml");
const QString Conceitual = QStringLiteral(VEXMAR_FIXTURES "/esquemas/conceitual.xml");

} // namespace

TEST(CliConvert, TextosPelaExtensao)
{
    QTemporaryDir pasta;
    for (const char* nome : {"l.dbml", "L.DBML"}) {
        const QString saida = pasta.filePath(nome);
        const Saida s = Roda({"convert", Logico, saida});
        EXPECT_EQ(s.codigo, 0) << nome;
        EXPECT_EQ(s.erro.toStdString(), "");
        const gramatica::DBML d = gramatica::LeDBML(Le(saida));
        EXPECT_EQ(d.erro.toStdString(), "") << nome;
        EXPECT_TRUE(d.Tabela(QStringLiteral("Cliente")) && d.Tabela(QStringLiteral("Pedido"))) << nome;
        EXPECT_FALSE(d.refs.empty());
    }
    for (const QString& entrada : {Logico, Conceitual}) {
        const QString saida = pasta.filePath("e.mmd");
        const Saida s = Roda({"convert", entrada, saida});
        EXPECT_EQ(s.codigo, 0) << entrada.toStdString();
        EXPECT_EQ(s.erro.toStdString(), "");
        const gramatica::Mermaid g = gramatica::LeMermaid(Le(saida));
        EXPECT_EQ(g.erro.toStdString(), "") << entrada.toStdString();
        EXPECT_FALSE(g.entidades.empty());
        EXPECT_FALSE(g.relacoes.empty());
    }
    // DBML holds tables: a conceptual schema is refused, and nothing is written.
    const QString dbml = pasta.filePath("c.dbml");
    const Saida s = Roda({"convert", Conceitual, dbml});
    EXPECT_EQ(s.codigo, 1);
    EXPECT_TRUE(s.erro.contains(QStringLiteral("DBML"))) << s.erro.toStdString();
    EXPECT_FALSE(QFile::exists(dbml));
}

TEST(CliConvert, ExtensaoDesconhecidaRecusadaSemNadaEscrito)
{
    QTemporaryDir pasta;
    for (const char* nome : {"esquema.txt", "esquema.png", "esquema", "esquema.xml.bak", "esquema.mermaid"}) {
        const QString saida = pasta.filePath(nome);
        const Saida s = Roda({"convert", Logico, saida});
        EXPECT_NE(s.codigo, 0) << nome;
        EXPECT_TRUE(s.erro.contains(QString::fromUtf8(nome))) << s.erro.toStdString();
        EXPECT_FALSE(QFile::exists(saida)) << nome;
    }
    // A file already there stays as it was.
    const QString existente = pasta.filePath("notas.txt");
    Escreve(existente, "minhas notas\n");
    EXPECT_NE(Roda({"convert", Logico, existente}).codigo, 0);
    EXPECT_EQ(Le(existente), QStringLiteral("minhas notas\n"));
    // The schema files' own forms go on as before.
    for (const char* nome : {"s.xml", "s.vxd"}) {
        EXPECT_EQ(Roda({"convert", Logico, pasta.filePath(nome)}).codigo, 0) << nome;
        EXPECT_TRUE(QFile::exists(pasta.filePath(nome)));
    }
}
