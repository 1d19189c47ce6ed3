// The SQL script of logical schemas: the two example scripts byte for byte, and the
// rules that change it (key placement, pending and self references, composite keys,
// separators, sequence numbers, duplicates and faulty foreign keys).
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "documento/abertos.h"
#include "apoio.h"
#include "template/template.h"

namespace {

QString Linhas(std::initializer_list<const char*> linhas)
{
    QString r;
    for (const char* l : linhas)
        r += QString::fromUtf8(l) + QStringLiteral("\r\n");
    return r;
}

const char* const Cabeca[] = {"-- Geração de Modelo físico", "-- Sql ANSI 2003 - Vexmar.", "", "", ""};

QString ComCabeca(const QString& resto)
{
    QString r;
    for (const char* l : Cabeca)
        r += QString::fromUtf8(l) + QStringLiteral("\r\n");
    return r + resto;
}

// Pessoa (id key, nome) and Telefone (numero, id -> Pessoa.id), in this order.
void PessoaETelefone(Esquema& e)
{
    TTabela* pessoa = e.Tabela("Pessoa");
    TCampo* id = e.Campo(pessoa, "id", true, "Número(4)");
    e.Campo(pessoa, "nome");
    TTabela* telefone = e.Tabela("Telefone");
    e.Campo(telefone, "numero");
    e.Estrangeira(telefone, "id", id);
}

} // namespace

TEST(DDL, RoteiroDeExemplo)
{
    Esquema e;
    PessoaETelefone(e);
    TResultadoDDL r;
    EXPECT_EQ(e.Roteiro(&r), ComCabeca(Linhas({"CREATE TABLE Pessoa (", "id Número(4) PRIMARY KEY,", "nome Texto(1)",
                                               ")", "", "CREATE TABLE Telefone (", "numero Texto(1),", "id Número(4),",
                                               "FOREIGN KEY(id) REFERENCES Pessoa (id)", ")", ""})));
    EXPECT_FALSE(r.HouveErro);
    EXPECT_TRUE(e.erros.isEmpty());

    Esquema n;
    PessoaETelefone(n);
    n.m.Template().Const_Nomear = true;
    EXPECT_EQ(n.Roteiro(),
              ComCabeca(Linhas({"CREATE TABLE Pessoa (", "id Número(4),", "nome Texto(1),",
                                "CONSTRAINT Pessoa_id_pk PRIMARY KEY(id)", ")", "", "CREATE TABLE Telefone (",
                                "numero Texto(1),", "id Número(4),",
                                "CONSTRAINT Telefone__fk FOREIGN KEY(id) REFERENCES Pessoa (id)", ")", ""})));

    // Author and notes go into the header; separator rows write nothing.
    Esquema a;
    PessoaETelefone(a);
    a.m.SetAutor("Ana");
    a.m.SetObservacao("nota");
    a.Separador(static_cast<TTabela*>(a.m.Objetos().front()));
    EXPECT_TRUE(a.Roteiro().startsWith(Linhas(
        {"-- Geração de Modelo físico", "-- Sql ANSI 2003 - Vexmar.", "", "/* Por: Ana*/", "/* Observação: nota*/", "",
         "", "CREATE TABLE Pessoa (", "id Número(4) PRIMARY KEY,", "nome Texto(1)", ")"})));
}

TEST(DDL, ChavesForaDasTabelasEPendentes)
{
    // A table without fields; a foreign key to a later table and one to its own table.
    Esquema e;
    TTabela* vazia = e.Tabela("Vazia");
    (void)vazia;
    TTabela* item = e.Tabela("Item");
    e.Campo(item, "cod", true);
    TTabela* pedido = e.Tabela("Pedido");
    TCampo* num = e.Campo(pedido, "num", true);
    e.Estrangeira(item, "pedido", num);
    e.Estrangeira(pedido, "anterior", num);
    const QString r = e.Roteiro();
    EXPECT_TRUE(r.contains(Linhas({"CREATE TABLE Vazia (", "", ")", ""})));
    EXPECT_TRUE(r.contains(Linhas({"CREATE TABLE Item (", "cod Texto(1) PRIMARY KEY,", "pedido Texto(1)", ")"})));
    EXPECT_TRUE(r.endsWith(Linhas({"ALTER TABLE Item ADD FOREIGN KEY(pedido) REFERENCES Pedido (num)",
                                   "ALTER TABLE Pedido ADD FOREIGN KEY(anterior) REFERENCES Pedido (num)"})))
        << r.toStdString();

    // Keys kept apart: primary keys first, then foreign keys; ";" ends every statement.
    Esquema f;
    TTabela* a = f.Tabela("A");
    TCampo* ka = f.Campo(a, "ka", true);
    TTabela* b = f.Tabela("B");
    f.Campo(b, "kb", true);
    f.Estrangeira(b, "ra", ka);
    f.m.Template().Pk_inTab = false;
    f.m.Template().Separador = ";";
    EXPECT_TRUE(f.Roteiro().endsWith(
        Linhas({"CREATE TABLE A (", "ka Texto(1)", ");", "", "CREATE TABLE B (", "kb Texto(1),", "ra Texto(1)", ");",
                "", "ALTER TABLE A ADD PRIMARY KEY(ka);", "ALTER TABLE B ADD PRIMARY KEY(kb);",
                "ALTER TABLE B ADD FOREIGN KEY(ra) REFERENCES A (ka);"})))
        << f.Roteiro().toStdString();
}

TEST(DDL, ChaveCompostaOrdemESequencia)
{
    // Two foreign keys to a two-field key: one clause, in the order of the origin's keys.
    Esquema e;
    TTabela* o = e.Tabela("Origem");
    TCampo* k1 = e.Campo(o, "k1", true);
    TCampo* k2 = e.Campo(o, "k2", true);
    TTabela* d = e.Tabela("Destino");
    e.Estrangeira(d, "b", k2);
    e.Estrangeira(d, "a", k1);
    // Conversion order puts Destino second even though made later... and Origem first.
    o->SetcOrdem(1);
    const QString r = e.Roteiro();
    EXPECT_TRUE(r.contains(Linhas({"k1 Texto(1),", "k2 Texto(1),", "PRIMARY KEY(k1,k2)", ")"}))) << r.toStdString();
    EXPECT_TRUE(r.contains("FOREIGN KEY(a,b) REFERENCES Origem (k1,k2)")) << r.toStdString();

    // "*$num_seq" in CTab_A: CTab_B is expanded first.
    Esquema s;
    s.Tabela("T");
    s.m.Template().CTab_A = "CREATE TABLE *$nome_tabela_*$num_seq";
    EXPECT_TRUE(s.Roteiro().contains("CREATE TABLE T_2 ("));
}

TEST(DDL, ErrosNoLogENoRoteiro)
{
    Esquema e;
    TTabela* a = e.Tabela("Cliente");
    e.Campo(a, "id", true);
    e.Campo(a, "ID");
    TTabela* b = e.Tabela("cliente");
    TCampo* solta = e.Campo(b, "x");
    solta->SetIsFKey(true);
    TResultadoDDL r;
    const QString s = e.Roteiro(&r);
    EXPECT_TRUE(r.HouveErro);
    EXPECT_TRUE(s.contains(
        Linhas({"id Texto(1) PRIMARY KEY,", "-- Erro: nome do campo duplicado nesta tabela!", "ID Texto(1)"})));
    EXPECT_TRUE(
        s.contains(Linhas({"-- Erro: Nome de tabela duplicado (este erro compromete a integridade referencial)!",
                           "CREATE TABLE cliente ("})));
    EXPECT_TRUE(s.contains("x Texto(1)/*falha: chave estrangeira*/\r\n)"));
    EXPECT_EQ(e.erros, QStringList({"Erro: tabela \"cliente\": Nome duplicado (este erro compromete a integridade "
                                    "referencial)!",
                                    "Erro: tabela \"cliente\" campo \"x\": chave estrangeira não aponta para tabela de "
                                    "origem!"}));

    // A foreign-key group of another size than the origin's key.
    Esquema g;
    TTabela* o = g.Tabela("O");
    TCampo* k1 = g.Campo(o, "k1", true);
    g.Campo(o, "k2", true);
    TTabela* d = g.Tabela("D");
    g.Estrangeira(d, "a", k1);
    TResultadoDDL rg;
    EXPECT_TRUE(g.Roteiro(&rg).contains("FOREIGN KEY(/*erro: ??*/) REFERENCES O (k1,k2)"));
    EXPECT_TRUE(rg.HouveErro);
    ASSERT_EQ(g.erros.size(), 1);
    EXPECT_TRUE(g.erros[0].startsWith("Erro: tabela \"D\": Quantidade de campos"));
}

// ---------------------------------------------------------------------------
// The script run by a real engine: SQLite, through its library.

TEST(DDL, RoteiroRodaNoSQLite)
{
    TDocumentos docs;
    TModelo* m = docs.CriaModelo(QStringLiteral(VEXMAR_FIXTURES "/esquemas/logico.xml"), false);
    ASSERT_TRUE(m);
    TMngTemplate sqlite;
    ASSERT_EQ(sqlite.Importa(QStringLiteral(VEXMAR_TEMPLATES "/sqlite.xml")), QString());
    TGeradorDDL g(*m, &sqlite);
    const TResultadoDDL r = g.GeraDDL();
    ASSERT_FALSE(r.HouveErro);

    Banco b;
    ASSERT_EQ(b.Executa(QStringLiteral("PRAGMA foreign_keys = ON;")), QString());
    ASSERT_EQ(b.Executa(r.Roteiro()), QString()) << r.Roteiro().toStdString();
    EXPECT_EQ(b.Linhas("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"),
              QStringList({"Cliente", "Item", "Pedido", "Produto"}));
    // Columns with their declared types and key positions, as the engine read them.
    EXPECT_EQ(b.Linhas("SELECT name, type, pk FROM pragma_table_info('Item')"),
              QStringList({"numero_pedido|INTEGER|1", "produto|INTEGER|2", "quantidade|INTEGER|0"}));
    EXPECT_EQ(b.Linhas("SELECT name, type FROM pragma_table_info('Cliente') WHERE name = 'email'"),
              QStringList({"email|VARCHAR(60)"}));
    EXPECT_EQ(b.Linhas("SELECT \"table\", \"from\", \"to\" FROM pragma_foreign_key_list('Pedido')"),
              QStringList({"Cliente|codigo_cliente|codigo"}));
    // The engine enforces them: an order of a customer that does not exist is refused.
    EXPECT_EQ(
        b.Executa(
            "INSERT INTO Cliente (codigo) VALUES (1); INSERT INTO Pedido (numero, codigo_cliente) VALUES (1, 1);"),
        QString());
    EXPECT_FALSE(b.Executa("INSERT INTO Pedido (numero, codigo_cliente) VALUES (2, 99);").isEmpty());
}

// Foreign keys to a later table and to the table itself stay inside their table with the
// SQLite template's option, and SQLite takes and enforces them.
TEST(DDL, ChavesSempreNaTabelaNoSQLite)
{
    Esquema e;
    TTabela* telefone = e.Tabela("Telefone");
    e.Campo(telefone, "numero", true);
    TTabela* pessoa = e.Tabela("Pessoa");
    TCampo* id = e.Campo(pessoa, "id", true, "Número(4)");
    e.Estrangeira(telefone, "dono", id);
    e.Estrangeira(pessoa, "chefe", id);
    TMngTemplate& t = e.m.Template();
    ASSERT_EQ(t.Importa(QStringLiteral(VEXMAR_TEMPLATES "/sqlite.xml")), QString());
    ASSERT_TRUE(t.FkSempreNaTabela);
    const QString roteiro = e.Roteiro();
    EXPECT_FALSE(roteiro.contains("ALTER TABLE")) << roteiro.toStdString();
    Banco b;
    ASSERT_EQ(b.Executa(QStringLiteral("PRAGMA foreign_keys = ON;")), QString());
    ASSERT_EQ(b.Executa(roteiro), QString()) << roteiro.toStdString();
    EXPECT_EQ(b.Linhas("SELECT \"table\", \"from\", \"to\" FROM pragma_foreign_key_list('Telefone')"),
              QStringList({"Pessoa|dono|id"}));
    EXPECT_EQ(b.Linhas("SELECT \"table\", \"from\", \"to\" FROM pragma_foreign_key_list('Pessoa')"),
              QStringList({"Pessoa|chefe|id"}));
    EXPECT_EQ(
        b.Executa("INSERT INTO Pessoa (id, chefe) VALUES (1, 1); INSERT INTO Telefone (numero, dono) VALUES (1, 1);"),
        QString());
    EXPECT_FALSE(b.Executa("INSERT INTO Telefone (numero, dono) VALUES (2, 7);").isEmpty());

    // The option travels in the template file (only when set) and in the schema's XML.
    QTemporaryDir dir;
    ASSERT_TRUE(t.Exporta(dir.filePath("t.xml")));
    TMngTemplate lido;
    ASSERT_EQ(lido.Importa(dir.filePath("t.xml")), QString());
    EXPECT_TRUE(lido.FkSempreNaTabela);
    ASSERT_TRUE(e.m.SalvaEsquema(dir.filePath("e.xml")));
    TDocumentos docs;
    TModelo* reaberto = docs.CriaModelo(dir.filePath("e.xml"), false);
    ASSERT_TRUE(reaberto);
    EXPECT_TRUE(reaberto->Template().FkSempreNaTabela);
    t.FkSempreNaTabela = false;
    ASSERT_TRUE(t.Exporta(dir.filePath("sem.xml")));
    QFile f(dir.filePath("sem.xml"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().contains("FkSempreNaTabela"));
}

// The preparation around the physical schema dialog takes the schema's used values
// (separator rows say nothing) and is undone however the dialog ends.
TEST(DDL, PreparoDoTemplateDesfeitoAoSair)
{
    Esquema e;
    TTabela* t = e.Tabela("Conta");
    e.Campo(t, "id", true, QString::fromUtf8("Número(4)"));
    e.Campo(t, "nome", false, "Texto(1)");
    TCampo* sep = e.Campo(t, "", false, "Data");
    sep->SetApenasSeparador(true);
    TMngTemplate& tpl = e.m.Template();
    tpl.NovoItem(QString::fromUtf8("Número(4)"), "INTEGER", grupos::Tipos);
    tpl.NovoItem("Moeda", "NUMERIC(15,2)", grupos::Tipos);
    auto estados = [&] {
        QStringList r;
        for (int i = 0; i < tpl.Count(); ++i)
            r << tpl.Item(i)->Campo1 + "=" + QString::number(tpl.Item(i)->Estatus);
        return r;
    };
    try {
        TPreparoDoTemplate preparo(e.m);
        EXPECT_EQ(estados(), QStringList({QString::fromUtf8("Número(4)=1"), "Moeda=2", "Texto(1)=3"}));
        throw std::runtime_error("falha no meio do diálogo");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(estados(), QStringList({QString::fromUtf8("Número(4)=1"), "Moeda=1"}));
}
