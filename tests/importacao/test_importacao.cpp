// Reverse engineering: engine types read back through a template, the schema built from
// a description (keys, origins, links and their cardinalities, placement), and the
// PostgreSQL and SQLite scripts read into descriptions.
#include <QFile>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "../physical/apoio.h"
#include "ddl.h"
#include "documento/modelo.h"
#include "importacao.h"
#include "leitores.h"
#include "objects/ligacao.h"
#include "objects/tabela.h"
#include "template/template.h"
#include "tipos.h"
#include "verifica.h"

using namespace importacao;

namespace {

// Exercises the import path end to end: engine type names go back to abstract ones through a
// template, a hand-built or parsed TDescricao goes through ConstroiEsquema into a TModelo, and the
// command-line program does the same from script to schema file. The readers and the builder put
// what they cannot take into notes, so the tests check both the result and the list of notes. A
// model needs its template loaded before the build, since column types are translated through it.
// The helpers find tables, fields and links by name, so that the expectations don't depend on
// object order.
void Carrega(TMngTemplate& t, const char* nome)
{
    // A fatal assertion returns from the enclosing function only, so after a failed import the
    // calling test still runs on, with the message already recorded under the template's name.
    ASSERT_EQ(t.Importa(TemplateDoPrograma(QLatin1String(nome))), QString()) << nome;
}

// Gives the model's own object, not a copy, or null when no table has that name. The cast also
// skips the links, which share the same object list.
TTabela* TabelaDe(TModelo& m, const QString& nome)
{
    for (TBase* o : m.Objetos())
        if (auto* t = dynamic_cast<TTabela*>(o); t && t->Nome() == nome)
            return t;
    return nullptr;
}

// The table must not be null. The static cast relies on Campos() holding nothing but TCampo
// objects. Many expectations dereference the result directly, so a missing field there crashes the
// test instead of failing it.
TCampo* CampoDe(TTabela* t, const QString& nome)
{
    for (TComponente* c : t->Campos())
        if (static_cast<TCampo*>(c)->Nome() == nome)
            return static_cast<TCampo*>(c);
    return nullptr;
}

// The labels of the link between two tables, each as "table:code", or empty without a link.
QStringList Ligacao(TModelo& m, const QString& a, const QString& b)
{
    for (TBase* o : m.Objetos()) {
        auto* l = dynamic_cast<TLigaTabela*>(o);
        if (!l || !l->Tabela(0) || !l->Tabela(1))
            continue;
        // Comparing sets makes the order of a and b irrelevant. With a equal to b the set shrinks
        // to one name, so only a link with both ends on that table would match.
        const QSet<QString> nomes{l->Tabela(0)->Nome(), l->Tabela(1)->Nome()};
        if (nomes != QSet<QString>{a, b})
            continue;
        QStringList r;
        for (int i = 0; i < l->Ligacoes().Count(); ++i) {
            auto* c = static_cast<TLigacao*>(l->Ligacoes().Item(i));
            // A label that is absent counts as code 0, which keeps it distinct from the codes 1, 2
            // and 4 expected below.
            r << c->Destino->Nome() + u':' + QString::number(c->Rotulo() ? c->Rotulo()->Cardinalidade() : 0);
        }
        // Sorted, so that expectations don't depend on which side of the link was created first.
        r.sort();
        return r;
    }
    return {};
}

// Turns notes into plain lines that can be counted, indexed and joined into a failure message.
QStringList Textos(const std::vector<TNota>& notas)
{
    QStringList r;
    for (const TNota& n : notas)
        r << n.Linha();
    return r;
}

} // namespace

// Each engine's spelling of a type, read back through each shipped template.
TEST(TiposAoContrario, TabelaDeCasos)
{
    struct Caso {
        const char* modelo;
        const char* doMotor;
        const char* abstrato;
    };
    const Caso casos[] = {
        {"postgresql", "character varying(40)", "Texto(40)"},
        {"postgresql", "VARCHAR (40)", "Texto(40)"},
        {"postgresql", "numeric(10,2)", "Número(10,2)"},
        {"postgresql", "numeric(10, 2)", "Número(10,2)"},
        {"postgresql", "numeric(15,2)", "Moeda"},    // the exact item wins over the shape
        {"postgresql", "numeric(4,0)", "Número(4)"}, // how the engine keeps a NUMERIC(4)
        {"postgresql", "numeric(4)", "Número(4)"},
        {"postgresql", "date", "Data"},
        {"postgresql", "timestamp without time zone", "Data/Hora"},
        {"postgresql", "time without time zone", "Hora"},
        {"postgresql", "boolean", "Booleano"}, // the first of two items with BOOLEAN
        {"postgresql", "bool", "Booleano"},
        {"postgresql", "character(1)", "Caracter"},
        {"postgresql", "character(3)", "character(3)"}, // no item writes it: kept
        {"postgresql", "integer", "integer"},
        {"postgresql", "timestamp(3) without time zone", "timestamp(3) without time zone"},
        {"mariadb", "varchar(40)", "Texto(40)"},
        {"mariadb", "decimal(10,2)", "Número(10,2)"},
        {"mariadb", "decimal(6,0)", "Número(6)"},
        {"mariadb", "datetime", "Data/Hora"},
        {"mariadb", "tinyint(1)", "Booleano"},
        {"mariadb", "char(1)", "Caracter"},
        {"mariadb", "int(11)", "int(11)"},
        {"sqlite", "VARCHAR(40)", "Texto(40)"},
        {"sqlite", "NUMERIC(15,2)", "Moeda"},
        {"sqlite", "DATETIME", "Data/Hora"},
        // Número(n) -> INTEGER says no number: INTEGER cannot tell which it was.
        {"sqlite", "INTEGER", "INTEGER"},
    };
    // Each case loads its own template, so no case can be affected by an earlier one.
    for (const Caso& c : casos) {
        TMngTemplate t;
        Carrega(t, c.modelo);
        EXPECT_EQ(TTiposAoContrario(t).Tipo(QString::fromUtf8(c.doMotor)), QString::fromUtf8(c.abstrato))
            << c.modelo << ": " << c.doMotor;
    }
}

// Whatever a shipped template writes for a type reads back as a type it writes the same way.
TEST(TiposAoContrario, IdaEVoltaPelosTemplates)
{
    // Número(15,2) is here on purpose: its shape is general, yet numeric(15,2) reads back as Moeda
    // by the case table above.
    const QStringList tipos = {"Texto(1)", "Texto(255)", "Número(4)", "Número(10,2)", "Número(15,2)", "Data",
                               "Hora",     "Data/Hora",  "Booleano",  "Moeda",        "Caracter"};
    for (const char* nome : {"sqlite", "postgresql", "mariadb"}) {
        TMngTemplate t;
        Carrega(t, nome);
        const TTiposAoContrario volta(t);
        for (const QString& tipo : tipos) {
            const QString ddl = t.TraduzItem(grupos::Tipos, tipo);
            // Compares the DDL and not the abstract names, because two abstract types may share
            // one spelling. Número(15,2) may come back as Moeda and still pass, as long as Moeda
            // writes the same DDL.
            EXPECT_EQ(t.TraduzItem(grupos::Tipos, volta.Tipo(ddl)), ddl) << nome << ": " << tipo.toStdString();
        }
    }
}

namespace {

// The three trailing members start empty. Tests add unique sets and references afterwards through
// Tabelas.back().
TTabelaLida Tabela(const QString& nome, std::vector<TColuna> colunas, const QStringList& chave)
{
    return {nome, std::move(colunas), chave, {}, {}, {}};
}

// By default a nullable integer column with no default value and no other clauses, so a test
// spells out only what matters to it.
TColuna Col(const QString& nome, const QString& tipo = QStringLiteral("integer"), bool nula = true)
{
    return {nome, tipo, nula, {}, {}};
}

} // namespace

TEST(Construcao, ChavesOrigensELigacoes)
{
    TDescricao d;
    // back() means the table pushed last, so each group of references and unique sets must
    // directly follow its own table.
    d.Tabelas.push_back(
        Tabela("pessoa", {Col("id", "integer", false), Col("nome", "character varying(60)", false)}, {"id"}));
    d.Tabelas.push_back(Tabela("fone", {Col("num", "integer", false), Col("dono", "integer", false)}, {"num"}));
    // The last two values are the actions on update and on delete, in that order; the expectations
    // on fone.dono below tell them apart by using two different ones.
    d.Tabelas.back().Referencias.push_back({"fk1", {"dono"}, "pessoa", {"id"}, Cascata, Anula});
    d.Tabelas.push_back(Tabela("cartao", {Col("num", "integer", false), Col("dono")}, {"num"}));
    d.Tabelas.back().Unicas.push_back({"dono"});
    // With no referenced columns named, the reference goes to the primary key of pessoa, as in
    // SQL. It yields no note and still produces a link.
    d.Tabelas.back().Referencias.push_back({"fk2", {"dono"}, "pessoa", {}, SemAcao, Restringe});
    d.Tabelas.push_back(Tabela("chefia", {Col("id", "integer", false), Col("chefe")}, {"id"}));
    d.Tabelas.back().Referencias.push_back({"fk3", {"chefe"}, "chefia", {"id"}, SemAcao, SemAcao});
    d.Tabelas.push_back(
        Tabela("par", {Col("x", "integer", false), Col("y", "character varying(3)", false)}, {"x", "y"}));
    // The composite key named in the other order: each field takes its own origin.
    d.Tabelas.push_back(Tabela(
        "item", {Col("b", "character varying(3)", false), Col("a", "integer", false), Col("q", "numeric(4,0)", false)},
        {"a", "b"}));
    // Columns pair up by position: b with y and a with x, although both tables list their key the
    // other way round.
    d.Tabelas.back().Referencias.push_back({"fk4", {"b", "a"}, "par", {"y", "x"}, SemAcao, SemAcao});
    // A unique set of two columns can't belong to one field, so it is expected in the table's
    // complement, while the single-column one of cartao goes to the field.
    d.Tabelas.back().Unicas.push_back({"q", "b"});
    // What the model cannot hold: a reference to a table not imported, one to a column
    // that is not the key, and a second origin for one field.
    d.Tabelas.push_back(Tabela("solta", {Col("id", "integer", false), Col("fora"), Col("nome"), Col("dono")}, {"id"}));
    d.Tabelas.back().Referencias.push_back({"fk5", {"fora"}, "outra", {"id"}, SemAcao, SemAcao});
    d.Tabelas.back().Referencias.push_back({"fk6", {"nome"}, "pessoa", {"nome"}, SemAcao, SemAcao});
    d.Tabelas.back().Referencias.push_back({"fk7", {"dono"}, "pessoa", {"id"}, SemAcao, SemAcao});
    // fk7 has already given dono its origin in pessoa, so fk8 is the one turned down. Swapping
    // these two lines would change both the origin and the note expected below.
    d.Tabelas.back().Referencias.push_back({"fk8", {"dono"}, "chefia", {"id"}, SemAcao, SemAcao});

    TModelo m;
    m.SetTipoDeModelo(TipoDeModelo::Logico);
    // Loaded before the build, because the builder reads the engine's types back through this
    // template: character varying(60) becomes Texto(60) only with it.
    Carrega(m.Template(), "postgresql");
    const QStringList notas = Textos(ConstroiEsquema(d, m));

    TTabela* pessoa = TabelaDe(m, "pessoa");
    TTabela* fone = TabelaDe(m, "fone");
    // Stops here if either table is missing, since both pointers are dereferenced from now on.
    ASSERT_TRUE(pessoa && fone);
    EXPECT_EQ(CampoDe(pessoa, "nome")->Tipo(), "Texto(60)");
    EXPECT_EQ(CampoDe(pessoa, "nome")->Complemento(), "NOT NULL");
    EXPECT_EQ(pessoa->Chaves(), "id");
    TCampo* dono = CampoDe(fone, "dono");
    EXPECT_TRUE(dono->IsFKey());
    // Origins are held as object identifiers, not names, so they are compared with the OID of the
    // table and of the field.
    EXPECT_EQ(dono->TabOrigem(), pessoa->OID());
    EXPECT_EQ(dono->CampoOrigem(), CampoDe(pessoa, "id")->OID());
    EXPECT_EQ(dono->ddlOnUpdate(), Cascata);
    EXPECT_EQ(dono->ddlOnDelete(), Anula);
    EXPECT_EQ(CampoDe(TabelaDe(m, "cartao"), "dono")->Complemento(), "UNIQUE");
    EXPECT_EQ(CampoDe(TabelaDe(m, "cartao"), "dono")->ddlOnDelete(), Restringe);
    // Each row of fone takes exactly one pessoa, a pessoa many fones; a cartao takes one
    // pessoa or none, a pessoa one cartao at most (its key is unique).
    EXPECT_EQ(Ligacao(m, "pessoa", "fone"), (QStringList{"fone:4", "pessoa:1"}));
    // The codes follow from the columns: 1 is exactly one, 2 none or one, 4 none or many. Here
    // dono is nullable, giving pessoa:2, and unique, giving cartao:2.
    EXPECT_EQ(Ligacao(m, "pessoa", "cartao"), (QStringList{"cartao:2", "pessoa:2"}));
    // The referencing columns are the whole primary key of item, so a par has one item at most,
    // hence 2. Both are NOT NULL, so an item needs its par, hence 1.
    EXPECT_EQ(Ligacao(m, "par", "item"), (QStringList{"item:2", "par:1"}));
    // A reference to the table itself keeps its origin, without a link.
    TTabela* chefia = TabelaDe(m, "chefia");
    // The origin points into the same table, which shows that the reference was kept even though
    // no link object stands for it.
    EXPECT_EQ(CampoDe(chefia, "chefe")->CampoOrigem(), CampoDe(chefia, "id")->OID());
    EXPECT_TRUE(Ligacao(m, "chefia", "chefia").isEmpty());
    TTabela* item = TabelaDe(m, "item");
    TTabela* par = TabelaDe(m, "par");
    EXPECT_EQ(CampoDe(item, "a")->CampoOrigem(), CampoDe(par, "x")->OID());
    EXPECT_EQ(CampoDe(item, "b")->CampoOrigem(), CampoDe(par, "y")->OID());
    EXPECT_EQ(CampoDe(item, "q")->Tipo(), "Número(4)");
    EXPECT_EQ(item->Complemento(), "UNIQUE (q,b)");

    TTabela* solta = TabelaDe(m, "solta");
    // A reference that is turned down costs only the origin: the column itself is still imported
    // as an ordinary field.
    EXPECT_FALSE(CampoDe(solta, "fora")->IsFKey());
    EXPECT_FALSE(CampoDe(solta, "nome")->IsFKey());
    EXPECT_EQ(CampoDe(solta, "dono")->TabOrigem(), pessoa->OID());
    // Fatal, because the lines below index the list. Notes are expected in the order of the
    // references: fk5, fk6, fk8. The accepted fk7 leaves none.
    ASSERT_EQ(notas.size(), 3) << notas.join(u'\n').toStdString();
    EXPECT_TRUE(notas[0].contains("\"fk5\"") && notas[0].contains("não está entre as importadas"));
    EXPECT_TRUE(notas[1].contains("\"fk6\"") && notas[1].contains("chave primária"));
    EXPECT_TRUE(notas[2].contains("\"fk8\"") && notas[2].contains("uma só origem"));

    // The engine's types kept as written are the template's own now; the others are not
    // repeated there.
    const TMngTemplateItem* integer = m.Template().LocalizaItem("integer", grupos::Tipos);
    ASSERT_TRUE(integer);
    EXPECT_EQ(integer->Campo2, "integer");
    // Texto(60) is already covered by the template's general item for Texto(n), so the build must
    // not add an exact copy of it.
    EXPECT_FALSE(m.Template().LocalizaItem("Texto(60)", grupos::Tipos));
    // A type kept as written, such as integer, would be reported here if the build hadn't given
    // the template an item for it.
    for (const TProblema& p : VerificaEsquema(m, m.Template()))
        EXPECT_FALSE(p.Linha().contains("tradução")) << p.Linha().toStdString();

    // The script of what was built holds every key as read.
    TGeradorDDL g(m);
    g.Silencioso = true;
    const QString roteiro = g.GeraDDL().Roteiro();
    // The reference was read as (b,a) to (y,x). The script may list the columns in another order,
    // but the pairs must stay a with x and b with y.
    EXPECT_TRUE(roteiro.contains("FOREIGN KEY(a,b) REFERENCES par (x,y)")) << roteiro.toStdString();
    EXPECT_TRUE(roteiro.contains("REFERENCES pessoa (id) ON UPDATE CASCADE ON DELETE SET NULL"));
}

// Many tables, of many heights, none over another: in rows within the document's width
// as first placed, and laid out by the automatic layout as an import leaves them.
TEST(Construcao, TabelasSemSobreposicao)
{
    TDescricao d;
    // Table i gets i % 13 + 1 fields, from 1 to 13, plus pai in all but the first. Table 12 is
    // thus among the tallest and table 13 among the shortest, which makes neighbouring heights
    // uneven.
    for (int i = 0; i < 120; ++i) {
        std::vector<TColuna> colunas;
        for (int k = 0; k <= i % 13; ++k)
            colunas.push_back(Col(QStringLiteral("campo_%1_com_um_nome_longo").arg(k)));
        d.Tabelas.push_back(Tabela(QStringLiteral("tabela_%1").arg(i), colunas, {"campo_0_com_um_nome_longo"}));
        // Each table refers to the one before it, a chain that gives 119 links for 120 tables. The
        // references have no name and name no columns, so the key is implied.
        if (i > 0) {
            d.Tabelas.back().Colunas.push_back(Col("pai"));
            d.Tabelas.back().Referencias.push_back(
                {{}, {"pai"}, QStringLiteral("tabela_%1").arg(i - 1), {}, SemAcao, SemAcao});
        }
    }
    // The same description is built twice, into a fresh model each time, first with the plain rows
    // and then with the automatic layout.
    for (const bool organiza : {false, true}) {
        SCOPED_TRACE(organiza ? "organizado" : "em linhas");
        TModelo m;
        m.SetTipoDeModelo(TipoDeModelo::Logico);
        Carrega(m.Template(), "sqlite");
        EXPECT_TRUE(ConstroiEsquema(d, m, organiza).empty());
        std::vector<QRect> r;
        for (TBase* o : m.Objetos())
            if (auto* t = dynamic_cast<TTabela*>(o)) {
                r.emplace_back(t->Left(), t->Top(), t->Width(), t->Height());
                EXPECT_LE(t->Left() + t->Width(), m.Width()) << t->Nome().toStdString();
                EXPECT_LE(t->Top() + t->Height(), m.Height()) << t->Nome().toStdString();
                // Wide enough for its fields' text.
                EXPECT_GT(t->Width(), TTabela(nullptr).Width()) << t->Nome().toStdString();
            }
        // Without the exact count, a build that dropped tables could pass the overlap check below.
        ASSERT_EQ(r.size(), 120u);
        int ligacoes = 0;
        for (TBase* o : m.Objetos())
            if (auto* l = dynamic_cast<TLigaTabela*>(o)) {
                ++ligacoes;
                // Only the rows are held to this rule. The automatic layout may route a link
                // outside the area of its two tables, so there the links are just counted.
                if (organiza)
                    continue;
                // The rows run past the drawing's first 2000 pixels, which grows to hold
                // them: each junction still stands between its two tables.
                const QRect entre =
                    QRect(l->Tabela(0)->Left(), l->Tabela(0)->Top(), l->Tabela(0)->Width(), l->Tabela(0)->Height())
                        .united(QRect(l->Tabela(1)->Left(), l->Tabela(1)->Top(), l->Tabela(1)->Width(),
                                      l->Tabela(1)->Height()));
                // The centre of the junction is tested, not its whole box, against the smallest
                // rectangle that holds both tables.
                EXPECT_TRUE(entre.contains(l->Left() + l->Width() / 2, l->Top() + l->Height() / 2))
                    << l->Tabela(0)->Nome().toStdString() << " " << l->Left() << "," << l->Top();
            }
        EXPECT_EQ(ligacoes, 119);
        // Proves that the case is large enough: the last table ends below the default height, so
        // the drawing really had to grow. Fewer tables would leave that path untested.
        if (!organiza) {
            EXPECT_GT(r.back().bottom(), TModelo::AlturaPadrao);
        }
        // Compares each pair once, 7140 pairs for 120 tables. QRect does not count tables that
        // merely touch as intersecting.
        for (size_t i = 0; i < r.size(); ++i)
            for (size_t j = i + 1; j < r.size(); ++j)
                EXPECT_FALSE(r[i].intersects(r[j])) << i << " " << j;
    }
}

TEST(RoteiroPostgreSQL, TabelasRestricoesEOQueFicaDeFora)
{
    const QByteArray roteiro = R"(SET client_encoding = 'UTF8';
CREATE TABLE public.cliente (
    codigo integer PRIMARY KEY,
    nome varchar(60) NOT NULL,
    saldo numeric(15,2) DEFAULT coalesce(NULL, 0, 1) CHECK (saldo >= 0),
    ativo boolean DEFAULT true NOT NULL,
    "Criado Em" timestamp DEFAULT now(),
    email text UNIQUE
);
CREATE TABLE pedido (numero int, cliente int NOT NULL, seq int,
    PRIMARY KEY (numero, seq), CONSTRAINT positivo CHECK (numero > 0));
CREATE TABLE outro.coisa (id int);
CREATE INDEX pedido_cliente ON pedido (cliente);
ALTER TABLE ONLY public.pedido
    ADD CONSTRAINT pedido_cliente_fk FOREIGN KEY (cliente) REFERENCES cliente(codigo) ON UPDATE SET NULL ON DELETE CASCADE;
CREATE TABLE quebrada (a int,, b int);
COMMENT ON TABLE pedido IS 'x';
)";
    const TDescricao d = LeRoteiroPostgreSQL(roteiro);
    // A broken statement doesn't make the whole reading fail: quebrada is reported in the notes
    // and the rest is still read.
    ASSERT_FALSE(d.Falhou);
    // Only cliente and pedido remain: coisa belongs to another schema and quebrada does not parse.
    ASSERT_EQ(d.Tabelas.size(), 2u);
    const TTabelaLida& c = d.Tabelas[0];
    EXPECT_EQ(c.Nome, "cliente");
    QStringList colunas;
    // Flattens a column to name|type|nullability|default|other clauses, so that a single
    // comparison covers all of them and shows the differing one on failure.
    for (const TColuna& x : c.Colunas)
        colunas << x.Nome + u'|' + x.Tipo + u'|' + (x.Nula ? QStringLiteral("null") : QStringLiteral("not null")) +
                       u'|' + x.Padrao + u'|' + x.Outros.join(u';');
    // Types come in the engine's full spelling, varchar as character varying. The commas inside
    // coalesce don't split the default, and a quoted name keeps its capitals and space. The key
    // column codigo still reads as nullable, since the key is recorded apart in Chave.
    EXPECT_EQ(colunas, (QStringList{"codigo|integer|null||", "nome|character varying(60)|not null||",
                                    "saldo|numeric(15,2)|null|coalesce(NULL, 0, 1)|CHECK (saldo >= 0)",
                                    "ativo|boolean|not null|true|", "Criado Em|timestamp without time zone|null|now()|",
                                    "email|text|null||"}));
    EXPECT_EQ(c.Chave, QStringList{"codigo"});
    // UNIQUE written on a column lands in the table's list of unique sets, not among the column's
    // other clauses, just as a table-level one would.
    ASSERT_EQ(c.Unicas.size(), 1u);
    EXPECT_EQ(c.Unicas[0], QStringList{"email"});
    const TTabelaLida& p = d.Tabelas[1];
    EXPECT_EQ(p.Chave, (QStringList{"numero", "seq"}));
    EXPECT_EQ(p.Restricoes, QStringList{"CONSTRAINT positivo CHECK (numero > 0)"});
    // The foreign key comes from a later ALTER TABLE, so the reader must go back to a table it has
    // already read. The public prefix there and the bare name in CREATE TABLE mean the same table.
    ASSERT_EQ(p.Referencias.size(), 1u);
    EXPECT_EQ(p.Referencias[0].Nome, "pedido_cliente_fk");
    EXPECT_EQ(p.Referencias[0].Colunas, QStringList{"cliente"});
    EXPECT_EQ(p.Referencias[0].Tabela, "cliente");
    EXPECT_EQ(p.Referencias[0].Referenciadas, QStringList{"codigo"});
    EXPECT_EQ(p.Referencias[0].AoAtualizar, Anula);
    EXPECT_EQ(p.Referencias[0].AoExcluir, Cascata);
    // What is left out says where it stood; only the broken statement is an error.
    QStringList notas;
    for (const TNota& n : d.Notas)
        notas << (n.Erro ? QStringLiteral("E ") : QStringLiteral("A ")) + n.Linha();
    // Four notes for six statements that aren't plain imports would be wrong, so the count is
    // exact: SET and the ALTER TABLE leave no note, while coisa, the index, quebrada and the
    // comment leave one each.
    ASSERT_EQ(notas.size(), 4) << notas.join(u'\n').toStdString();
    EXPECT_TRUE(notas[0].startsWith("A linha 12, coluna 1: CREATE TABLE de outro esquema")) << notas[0].toStdString();
    EXPECT_TRUE(notas[1].startsWith("A linha 13, coluna 1: CREATE INDEX \"pedido_cliente\" ignorado"));
    // Column 30 is the second comma in "(a int,, b int)": a syntax error is placed at the
    // offending token, while the other notes point at the start of their statement.
    EXPECT_TRUE(notas[2].startsWith("E linha 16, coluna 30: instrução não importada: syntax error"))
        << notas[2].toStdString();
    EXPECT_TRUE(notas[3].startsWith("A linha 17, coluna 1: instrução não importada (CommentStmt)"));
}

// The same portable script through PostgreSQL's parser and through SQLite's catalog
// builds the same tables, keys, references and abstract types.
TEST(Roteiros, PostgreSQLESQLiteConstroemOMesmoEsquema)
{
    const QByteArray roteiro = R"(
CREATE TABLE autor (codigo INTEGER NOT NULL, nome VARCHAR(80) NOT NULL, PRIMARY KEY (codigo));
CREATE TABLE livro (isbn VARCHAR(13) PRIMARY KEY, titulo VARCHAR(120), preco NUMERIC(15,2) DEFAULT 0,
  ano NUMERIC(6,2), lancado DATE, autor INTEGER REFERENCES autor (codigo) ON DELETE RESTRICT);
CREATE TABLE exemplar (livro VARCHAR(13) NOT NULL, tombo INTEGER NOT NULL, emprestado BOOLEAN,
  PRIMARY KEY (livro, tombo), FOREIGN KEY (livro) REFERENCES livro (isbn) ON UPDATE CASCADE);
)";
    // Builds a model from one description and flattens it to strings, fields first and then the
    // two links. The lists can then be compared whole, including the order of tables and fields.
    const auto constroi = [&](TDescricao d, const char* modelo) {
        TModelo m;
        m.SetTipoDeModelo(TipoDeModelo::Logico);
        Carrega(m.Template(), modelo);
        // The portable script uses nothing the model can't hold, so any note at all is a failure.
        EXPECT_TRUE(ConstroiEsquema(d, m).empty()) << modelo;
        QStringList r;
        for (TBase* o : m.Objetos())
            if (auto* t = dynamic_cast<TTabela*>(o))
                for (TComponente* c : t->Campos()) {
                    auto* f = static_cast<TCampo*>(c);
                    // The first arg call fills %1 to %6 in one pass and the next two fill %7 and
                    // %8 with the update and delete actions. Types are uppercased because a kept
                    // type has the reader's own spelling, integer from one and INTEGER from the
                    // other.
                    r << QStringLiteral("%1.%2 %3 %4%5 [%6] %7/%8")
                             .arg(t->Nome(), f->Nome(), f->Tipo().toUpper(), f->IsKey() ? "PK " : "",
                                  f->IsFKey() && f->TabelaOrigem() ? "FK>" + f->TabelaOrigem()->Nome() : QString(),
                                  f->Complemento())
                             .arg(f->ddlOnUpdate())
                             .arg(f->ddlOnDelete());
                }
        r << Ligacao(m, "autor", "livro") << Ligacao(m, "livro", "exemplar");
        return r;
    };
    const QStringList pg = constroi(LeRoteiroPostgreSQL(roteiro), "postgresql");
    // Equal lists alone could both be wrong in the same way, so a few exact lines are checked as
    // well.
    EXPECT_EQ(pg, constroi(LeRoteiroSQLite(roteiro), "sqlite"));
    EXPECT_TRUE(pg.contains("livro.preco MOEDA  [DEFAULT 0] 0/0")) << pg.join(u'\n').toStdString();
    EXPECT_TRUE(pg.contains("livro.ano NÚMERO(6,2)  [] 0/0"));
    // 4/0 is the code for ON UPDATE CASCADE with no delete action, and 0/1 below is ON DELETE
    // RESTRICT. The complement is empty although the column is NOT NULL: it is part of the key.
    EXPECT_TRUE(pg.contains("exemplar.livro TEXTO(13) PK FK>livro [] 4/0"));
    EXPECT_TRUE(pg.contains("livro.autor INTEGER FK>autor [] 0/1"));
}

// A statement SQLite refuses is listed at its place; the others still run.
TEST(RoteiroSQLite, InstrucaoRecusadaComPosicao)
{
    // The second statement leaves a parenthesis open, yet its semicolon must still end it, or
    // table c would be swallowed along with it.
    const QByteArray roteiro = "CREATE TABLE a (id INTEGER PRIMARY KEY);\n"
                               "CREATE TABLE b (x INTEGER, y oops(;\n"
                               "  CREATE TABLE c (id INTEGER PRIMARY KEY, a INTEGER REFERENCES a);\n"
                               "CREATE VIEW v AS SELECT * FROM a;\n";
    const TDescricao d = LeRoteiroSQLite(roteiro);
    QStringList tabelas;
    for (const TTabelaLida& t : d.Tabelas)
        tabelas << t.Nome;
    EXPECT_EQ(tabelas, (QStringList{"a", "c"}));
    // One note for the refused statement and one for the view, which is valid SQL and therefore
    // only a warning.
    ASSERT_EQ(d.Notas.size(), 2u) << Textos(d.Notas).join(u'\n').toStdString();
    EXPECT_TRUE(d.Notas[0].Erro);
    // The position is where the statement starts, not where the error lies within it.
    EXPECT_EQ(d.Notas[0].Posicao, "linha 2, coluna 1");
    EXPECT_FALSE(d.Notas[1].Erro);
    EXPECT_TRUE(d.Notas[1].Texto.contains("\"v\""));
}

TEST(Conexao, TextoDaConexao)
{
    // Le returns an empty string on success and a message otherwise. Keys without a field of their
    // own, such as sslmode, go to Opcoes, and quotes let a value contain spaces.
    TConexao c;
    EXPECT_EQ(c.Le("host=/run/pg port=5432 dbname=loja user=ana sslmode='verify full'"), QString());
    EXPECT_EQ(c.Host, "/run/pg");
    EXPECT_EQ(c.Porta, 5432);
    EXPECT_EQ(c.Banco, "loja");
    EXPECT_EQ(c.Usuario, "ana");
    EXPECT_EQ(c.Opcoes.value("sslmode"), "verify full");
    c.Senha = "a b'c";
    // Only values that need it are quoted. The password holds a space and a quote, so it is
    // wrapped and its quote gets a backslash, while /run/pg stays bare.
    EXPECT_EQ(c.TextoLibpq(), "host=/run/pg port=5432 dbname=loja user=ana password='a b\\'c' sslmode='verify full'");
    TConexao x;
    // A password inside the text is an error; it is set through Senha, as above.
    EXPECT_TRUE(x.Le("user=ana password=segredo").contains("senha"));
    // Three malformed texts: a port that is not a number, a quote never closed, and a key with no
    // equals sign.
    EXPECT_FALSE(TConexao().Le("port=abc").isEmpty());
    EXPECT_FALSE(TConexao().Le("host='aberto").isEmpty());
    EXPECT_FALSE(TConexao().Le("host").isEmpty());
}

// The command: an SQLite script in, a schema file out; its exit statuses.
TEST(Cli, ImportaRoteiro)
{
    // The directory and all files in it are removed when the test ends.
    QTemporaryDir pasta;
    // The file is closed, and so flushed, when f goes out of scope on return, before any command
    // opens it.
    const auto grava = [&](const char* nome, const QByteArray& texto) {
        QFile f(pasta.filePath(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
        return f.fileName();
    };
    const QString bom = grava("bom.sql", "CREATE TABLE a (id INTEGER PRIMARY KEY, n VARCHAR(10));\n"
                                         "CREATE TABLE b (id INTEGER PRIMARY KEY, a INTEGER REFERENCES a);\n");
    const QString ruim = grava("ruim.sql", "CREATE TABLE a (id INTEGER PRIMARY KEY);\nCREATE TABLE (;\n");
    // Runs the program and returns its exit status, waiting up to a minute. Each call that passes
    // erro replaces its contents, so a message must be checked before the next such call.
    const auto roda = [](const QStringList& args, QString* erro = nullptr) {
        QProcess p;
        p.start(QStringLiteral(VEXMAR_CLI), args);
        p.waitForFinished(60000);
        if (erro)
            *erro = QString::fromLocal8Bit(p.readAllStandardError());
        return p.exitCode();
    };
    const QString saida = pasta.filePath("saida.xml");
    QString erro;
    EXPECT_EQ(roda({"import", "--script", bom, "--dialect", "sqlite", saida}, &erro), 0) << erro.toStdString();
    QString info;
    {
        // Started by hand because roda collects only the error output, and info prints to the
        // standard output.
        QProcess p;
        p.start(QStringLiteral(VEXMAR_CLI), {"info", saida});
        p.waitForFinished(60000);
        info = QString::fromLocal8Bit(p.readAllStandardOutput());
    }
    EXPECT_TRUE(info.contains("Tabelas: 2")) << info.toStdString();
    // The schema back into a database: once, then refused at its first table.
    const QString banco = pasta.filePath("aplicado.db");
    // The first run creates the database and its tables; the second meets them already there, so
    // SQLite's own message comes out with the line of the script.
    EXPECT_EQ(roda({"apply", saida, "--sqlite", banco}, &erro), 0) << erro.toStdString();
    EXPECT_EQ(roda({"apply", saida, "--sqlite", banco}, &erro), 1);
    EXPECT_TRUE(erro.contains("Erro: linha ") && erro.contains("already exists")) << erro.toStdString();
    // Status 2 stands for an incomplete command line, here no target database, and further down a
    // script without its dialect. Status 1 is a run that failed.
    EXPECT_EQ(roda({"apply", saida}), 2);
    // Status 3 is apart from 1: the script was read, but one of its statements was refused.
    EXPECT_EQ(roda({"import", "--script", ruim, "--dialect", "sqlite", saida}, &erro), 3);
    EXPECT_TRUE(erro.contains("Erro: linha 2, coluna 1")) << erro.toStdString();
    EXPECT_EQ(roda({"import", "--script", bom, saida}), 2);
    EXPECT_EQ(roda({"import", "--sqlite", pasta.filePath("nao-existe.db"), saida}), 1);
    // Refused for the password in the text, with a message that names the environment variable
    // libpq reads instead.
    EXPECT_EQ(roda({"import", "--postgresql", "dbname=x password=segredo", saida}, &erro), 1);
    EXPECT_TRUE(erro.contains("PGPASSWORD")) << erro.toStdString();
}
