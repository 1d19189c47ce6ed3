// Names and texts the script cannot be broken by: names delimited by the template's rule
// at every place a script writes one, and author, notes and names that stay inside their
// comments. The hostile schema runs on the three engines, which must hold exactly its
// tables afterwards.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "catalogos.h"
#include "documento/abertos.h"

namespace {

QString Linhas(std::initializer_list<const char*> linhas)
{
    QString r;
    for (const char* l : linhas)
        r += QString::fromUtf8(l) + QStringLiteral("\r\n");
    return r;
}

TMngTemplate& Delimitando(TMngTemplate& t, TDelimitacao modo, const QString& abre = QStringLiteral("\""),
                          const QString& fecha = QStringLiteral("\""))
{
    t.Delimitacao = modo;
    t.DelimitadorAbre = abre;
    t.DelimitadorFecha = fecha;
    t.PalavrasReservadas = {"ORDER", "GROUP", "USER", "TABLE"};
    return t;
}

} // namespace

TEST(Nomes, QuandoDelimitar)
{
    struct Caso {
        TDelimitacao modo;
        const char* nome;
        const char* escrito;
    };
    const Caso casos[] = {
        {TDelimitacao::Nunca, "Pedido Item", "Pedido Item"},
        {TDelimitacao::Nunca, "Order", "Order"},
        {TDelimitacao::QuandoPreciso, "Pedido_Item2", "Pedido_Item2"},
        {TDelimitacao::QuandoPreciso, "Remessa_Ção", "Remessa_Ção"},
        {TDelimitacao::QuandoPreciso, "Pedido Item", "\"Pedido Item\""},
        {TDelimitacao::QuandoPreciso, "2via", "\"2via\""},
        {TDelimitacao::QuandoPreciso, "Veiculo+Veiculo_A", "\"Veiculo+Veiculo_A\""},
        {TDelimitacao::QuandoPreciso, "order", "\"order\""},
        {TDelimitacao::QuandoPreciso, "User", "\"User\""},
        {TDelimitacao::QuandoPreciso, "Users", "Users"},
        {TDelimitacao::QuandoPreciso, "", "\"\""},
        {TDelimitacao::QuandoPreciso, "a\"b", "\"a\"\"b\""},
        {TDelimitacao::Sempre, "id", "\"id\""},
        {TDelimitacao::Sempre, "\"", "\"\"\"\""},
    };
    for (const Caso& c : casos) {
        TMngTemplate t;
        const TNomesSQL n(Delimitando(t, c.modo));
        EXPECT_EQ(n.Nome(QString::fromUtf8(c.nome)), QString::fromUtf8(c.escrito)) << c.nome;
    }
    // Backticks: a backtick inside is doubled, a double quote is not.
    TMngTemplate t;
    const TNomesSQL n(Delimitando(t, TDelimitacao::QuandoPreciso, "`", "`"));
    EXPECT_EQ(n.Nome("a`b\"c"), "`a``b\"c`");
    EXPECT_EQ(n.Lista({"a", "group", "b c"}), "a,`group`,`b c`");
    // Never delimiting, a list is the names joined, an empty one included.
    TMngTemplate nunca;
    EXPECT_EQ(TNomesSQL(nunca).Lista({"", "b"}), ",b");
}

// Every place that writes a name asks the rule: table, field lines, inline and
// constraint primary keys, key lists, REFERENCES, ALTER TABLE and constraint names.
TEST(Nomes, TodoLugarDoRoteiroDelimita)
{
    Esquema e;
    TTabela* pedido = e.Tabela("Order");
    TCampo* numero = e.Campo(pedido, "num ero", true, "Número(4)");
    TCampo* serie = e.Campo(pedido, "group", true);
    TTabela* item = e.Tabela("Pedido Item");
    TCampo* seq = e.Campo(item, "seq", true);
    e.Estrangeira(item, "p num", numero);
    e.Estrangeira(item, "p group", serie);
    e.Estrangeira(item, "anterior", seq);
    TMngTemplate& t = Delimitando(e.m.Template(), TDelimitacao::QuandoPreciso);
    t.Separador = ";";
    t.CCamp = "*$nome_campo *$tipo_campo *$compl_campo";
    EXPECT_EQ(e.Roteiro(), Linhas({"-- Geração de Modelo físico",
                                   "-- Sql ANSI 2003 - Vexmar.",
                                   "",
                                   "",
                                   "",
                                   "CREATE TABLE \"Order\" (",
                                   "\"num ero\" Número(4),",
                                   "\"group\" Texto(1),",
                                   "PRIMARY KEY(\"num ero\",\"group\")",
                                   ");",
                                   "",
                                   "CREATE TABLE \"Pedido Item\" (",
                                   "seq Texto(1) PRIMARY KEY,",
                                   "\"p num\" Número(4),",
                                   "\"p group\" Texto(1),",
                                   "anterior Texto(1),",
                                   "FOREIGN KEY(\"p num\",\"p group\") REFERENCES \"Order\" (\"num ero\",\"group\")",
                                   ");",
                                   "",
                                   "ALTER TABLE \"Pedido Item\" ADD FOREIGN KEY(anterior) REFERENCES \"Pedido Item\" "
                                   "(seq);"}));
    EXPECT_EQ(e.erros, QStringList());

    // Apart from the tables, with names: ALTER TABLE and the constraint names too.
    t.Pk_inTab = false;
    t.Const_Nomear = true;
    t.CConst_Nome = "*$nome_tabela_*$num_seq";
    const QString roteiro = e.Roteiro();
    for (const char* l : {"ALTER TABLE \"Order\" ADD CONSTRAINT Order_14_pk PRIMARY KEY(\"num ero\",\"group\");",
                          "ALTER TABLE \"Pedido Item\" ADD CONSTRAINT \"Pedido Item_16_pk\" PRIMARY KEY(seq);",
                          "ALTER TABLE \"Pedido Item\" ADD CONSTRAINT \"Pedido Item_19_fk\" FOREIGN KEY(\"p num\",\"p "
                          "group\") REFERENCES \"Order\" (\"num ero\",\"group\");",
                          "ALTER TABLE \"Pedido Item\" ADD CONSTRAINT \"Pedido Item_20_fk\" FOREIGN KEY(anterior) "
                          "REFERENCES \"Pedido Item\" (seq);"})
        EXPECT_TRUE(roteiro.contains(QString::fromUtf8(l))) << l << "\n" << roteiro.toStdString();
}

TEST(Nomes, ComentariosContinuamComentarios)
{
    const std::pair<const char*, const char*> casos[] = {
        {"Ana", "Ana"},
        {"x*/ DROP TABLE y; /*", "x* / DROP TABLE y; / *"},
        {"a/*/b", "a/ * /b"},
        {"a**//b", "a** //b"},
        {"linha\r\n-- DROP TABLE y;\nfim", "linha  -- DROP TABLE y; fim"},
        {"u\u2028v", "u v"},
        // Before the closing mark, a slash would open a comment inside (PostgreSQL nests them).
        {"a/", "a/ "},
    };
    for (const auto& [entrada, saida] : casos)
        EXPECT_EQ(TextoDeComentario(QString::fromUtf8(entrada)), QString::fromUtf8(saida)) << entrada;

    Esquema e;
    e.m.SetAutor("x*/ CREATE TABLE intrusa (a INT); /*");
    e.m.SetObservacao("nota\r\nCREATE TABLE intrusa2 (a INT);\r\n*/");
    e.Campo(e.Tabela("T"), "id", true);
    EXPECT_TRUE(e.Roteiro().startsWith(Linhas({"-- Geração de Modelo físico", "-- Sql ANSI 2003 - Vexmar.", "",
                                               "/* Por: x* / CREATE TABLE intrusa (a INT); / **/",
                                               "/* Observação: nota  CREATE TABLE intrusa2 (a INT);  * / */", "", ""})))
        << e.Roteiro().toStdString();

    // A name in an error text stays on its line.
    Esquema d;
    TTabela* t = d.Tabela("a\nDROP TABLE y;");
    d.Campo(t, "id", true);
    d.Campo(d.Tabela("a\nDROP TABLE y;"), "id", true);
    d.Roteiro();
    ASSERT_FALSE(d.erros.isEmpty());
    for (const QString& l : d.erros)
        EXPECT_FALSE(l.contains(u'\n')) << l.toStdString();
}

// The setting travels in the template file and the schema's XML only when it is not
// the default, so that older files are written as before.
TEST(Nomes, DelimitacaoNoArquivoDoTemplate)
{
    QTemporaryDir dir;
    TMngTemplate t;
    ASSERT_TRUE(t.Exporta(dir.filePath("padrao.xml")));
    QFile f(dir.filePath("padrao.xml"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray padrao = f.readAll();
    for (const char* e : {"Delimita", "PalavrasReservadas", "Motor"})
        EXPECT_FALSE(padrao.contains(e)) << e;

    Delimitando(t, TDelimitacao::QuandoPreciso, "`", "`");
    t.Motor = "MariaDB";
    ASSERT_TRUE(t.Exporta(dir.filePath("t.xml")));
    TMngTemplate lido;
    ASSERT_EQ(lido.Importa(dir.filePath("t.xml")), QString());
    EXPECT_EQ(lido.Delimitacao, TDelimitacao::QuandoPreciso);
    EXPECT_EQ(lido.DelimitadorAbre, "`");
    EXPECT_EQ(lido.DelimitadorFecha, "`");
    EXPECT_EQ(lido.PalavrasReservadas, t.PalavrasReservadas);
    EXPECT_EQ(lido.Motor, "MariaDB");
    EXPECT_EQ(lido.TextoExportado(), t.TextoExportado());

    Esquema e;
    ASSERT_EQ(e.m.Template().Importa(dir.filePath("t.xml")), QString());
    ASSERT_TRUE(e.m.SalvaEsquema(dir.filePath("e.xml")));
    TDocumentos docs;
    TModelo* reaberto = docs.CriaModelo(dir.filePath("e.xml"), false);
    ASSERT_TRUE(reaberto);
    EXPECT_EQ(reaberto->Template().Delimitacao, TDelimitacao::QuandoPreciso);
    EXPECT_EQ(reaberto->Template().DelimitadorAbre, "`");

    // An unknown value, or an empty delimiter, is no template.
    const std::pair<const char*, const char*> ruins[] = {
        {"<Delimitacao>QuandoPreciso</Delimitacao>", "<Delimitacao>Talvez</Delimitacao>"},
        {"<DelimitadorAbre>`</DelimitadorAbre>", "<DelimitadorAbre></DelimitadorAbre>"}};
    for (const auto& [bom, ruim] : ruins) {
        QByteArray texto = t.TextoExportado();
        ASSERT_TRUE(texto.contains(bom));
        texto.replace(bom, ruim);
        QFile g(dir.filePath("ruim.xml"));
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(texto);
        g.close();
        TMngTemplate x;
        EXPECT_NE(x.Importa(dir.filePath("ruim.xml")), QString()) << ruim;
    }
}
