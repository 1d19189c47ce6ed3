// The scripts of the shipped templates run by the engines they are made for: SQLite
// through its library, PostgreSQL in a server the test starts for itself. One schema
// holds every kind of key the generator writes; after its script, each engine's catalog
// must describe exactly that schema's tables, columns, keys and references, and the
// engine must enforce them.
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>
#include <grp.h>
#include <iostream>
#include <libpq-fe.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <unistd.h>

#include "apoio.h"
#include "servidores.h"
#include "template/template.h"

namespace {

enum class Motor { SQLite, PostgreSQL };

TCampo* Acoes(TCampo* f, int aoAtualizar, int aoExcluir)
{
    f->SetddlOnUpdate(aoAtualizar);
    f->SetddlOnDelete(aoExcluir);
    return f;
}

// Composite primary keys; a composite foreign key whose fields come in another order
// than its origin's key; a reference to a table defined later and two to the table
// itself (written apart from the tables as ALTER TABLE, unless the template keeps them
// inside); each referential action once on update and once on delete (0 NO ACTION,
// 1 RESTRICT, 2 SET NULL, 3 SET DEFAULT, 4 CASCADE); separator rows; field and table
// complements; accented names. The tables are written in this order.
void Loja(Esquema& e)
{
    TTabela* cliente = e.Tabela("Cliente");
    TCampo* codigo = e.Campo(cliente, "codigo", true, "Número(6)");
    e.Campo(cliente, "nome", false, "Texto(60)")->SetComplemento("NOT NULL");
    e.Separador(cliente)->SetNome("datas");
    e.Campo(cliente, "nascimento", false, "Data")->SetComplemento("DEFAULT CURRENT_DATE");
    e.Campo(cliente, "limite", false, "Moeda")->SetComplemento("DEFAULT 0");
    e.Campo(cliente, "ativo", false, "Booleano");
    Acoes(e.Estrangeira(cliente, "indicado_por", codigo), 0, 2);

    TTabela* remessa = e.Tabela("Remessa_Ção");
    TCampo* numero = e.Campo(remessa, "número", true, "Número(6)");
    TCampo* serie = e.Campo(remessa, "série", true, "Caracter");
    Acoes(e.Estrangeira(remessa, "cliente", codigo), 4, 1)->SetComplemento("NOT NULL");
    e.Campo(remessa, "enviada", false, "Data/Hora")->SetComplemento("DEFAULT CURRENT_TIMESTAMP");
    e.Campo(remessa, "hora", false, "Hora");
    e.Campo(remessa, "valor", false, "Número(10,2)")->SetComplemento("DEFAULT 0");

    TTabela* item = e.Tabela("Item");
    item->SetComplemento("CHECK (quantidade > 0)");
    Acoes(e.Estrangeira(item, "remessa_série", serie, true), 3, 4);
    Acoes(e.Estrangeira(item, "remessa_número", numero, true), 3, 4);
    e.Campo(item, "seq", true, "Número(3)");
    TTabela* produto = e.Tabela("Produto");
    TCampo* produtoCodigo = e.Campo(produto, "codigo", true, "Número(8)");
    Acoes(e.Estrangeira(item, "produto", produtoCodigo), 1, 3);
    e.Campo(item, "quantidade", false, "Número(4)");
    e.Separador(item);

    e.Campo(produto, "descricao", false, "Texto(40)")->SetComplemento("NOT NULL UNIQUE");
    e.Campo(produto, "fragil", false, "boleano")->SetComplemento("DEFAULT FALSE");
    Acoes(e.Estrangeira(produto, "substituto", produtoCodigo), 2, 0);
}

// What an engine holds, in one text that both the expectation and each engine's
// catalog are turned into (a mismatch shows as a readable difference).
struct TabelaLida {
    QString nome;
    QStringList colunas;
    QString chave;
    QStringList restricoes;
};

QString Coluna(const QString& nome, const QString& tipo, bool naoNula, const QString& padrao)
{
    return nome + u' ' + tipo + (naoNula ? QStringLiteral(" NOT NULL") : QString()) +
           (padrao.isEmpty() ? QString() : QStringLiteral(" DEFAULT ") + padrao.toLower());
}

QString Referencia(const QString& campos, const QString& tabela, const QString& chaves, const QString& aoAtualizar,
                   const QString& aoExcluir)
{
    return QStringLiteral("FOREIGN KEY (%1) REFERENCES %2 (%3) ON UPDATE %4 ON DELETE %5")
        .arg(campos, tabela, chaves, aoAtualizar, aoExcluir);
}

std::string Descricao(std::vector<TabelaLida> tabelas)
{
    std::sort(tabelas.begin(), tabelas.end(), [](const TabelaLida& a, const TabelaLida& b) { return a.nome < b.nome; });
    QString r;
    for (TabelaLida& t : tabelas) {
        r += t.nome + u'\n';
        for (const QString& c : t.colunas)
            r += QStringLiteral("  ") + c + u'\n';
        r += QStringLiteral("  PRIMARY KEY (") + t.chave + QStringLiteral(")\n");
        t.restricoes.sort();
        for (const QString& c : t.restricoes)
            r += QStringLiteral("  ") + c + u'\n';
    }
    return r.toStdString();
}

// PostgreSQL folds the unquoted names of a script to lower case: in a UTF-8 database,
// only the ASCII letters.
QString DobraPg(QString s)
{
    for (QChar& c : s)
        if (c >= u'A' && c <= u'Z')
            c = c.toLower();
    return s;
}

// The schema above as each engine must hold it, with the types of the template made for it.
struct ColunaEsperada {
    const char* nome;
    const char* sqlite;
    const char* pg;
    bool naoNula;
    const char* padrao;
};
struct ReferenciaEsperada {
    const char* campos;
    const char* tabela;
    const char* chaves;
    const char* aoAtualizar;
    const char* aoExcluir;
};
struct TabelaEsperada {
    const char* nome;
    std::vector<ColunaEsperada> colunas;
    const char* chave;
    std::vector<ReferenciaEsperada> referencias;
    const char* unica;
};

const TabelaEsperada LojaEsperada[] = {
    {"Cliente",
     {{"codigo", "INTEGER", "numeric(6,0)", false, ""},
      {"nome", "VARCHAR(60)", "character varying(60)", true, ""},
      {"nascimento", "DATE", "date", false, "CURRENT_DATE"},
      {"limite", "NUMERIC(15,2)", "numeric(15,2)", false, "0"},
      {"ativo", "BOOLEAN", "boolean", false, ""},
      {"indicado_por", "INTEGER", "numeric(6,0)", false, ""}},
     "codigo",
     {{"indicado_por", "Cliente", "codigo", "NO ACTION", "SET NULL"}},
     nullptr},
    {"Remessa_Ção",
     {{"número", "INTEGER", "numeric(6,0)", false, ""},
      {"série", "CHAR(1)", "character(1)", false, ""},
      {"cliente", "INTEGER", "numeric(6,0)", true, ""},
      {"enviada", "DATETIME", "timestamp without time zone", false, "CURRENT_TIMESTAMP"},
      {"hora", "TIME", "time without time zone", false, ""},
      {"valor", "NUMERIC(10,2)", "numeric(10,2)", false, "0"}},
     "número,série",
     {{"cliente", "Cliente", "codigo", "CASCADE", "RESTRICT"}},
     nullptr},
    {"Item",
     {{"remessa_série", "CHAR(1)", "character(1)", false, ""},
      {"remessa_número", "INTEGER", "numeric(6,0)", false, ""},
      {"seq", "INTEGER", "numeric(3,0)", false, ""},
      {"produto", "INTEGER", "numeric(8,0)", false, ""},
      {"quantidade", "INTEGER", "numeric(4,0)", false, ""}},
     "remessa_série,remessa_número,seq",
     {{"remessa_número,remessa_série", "Remessa_Ção", "número,série", "SET DEFAULT", "CASCADE"},
      {"produto", "Produto", "codigo", "RESTRICT", "SET DEFAULT"}},
     nullptr},
    {"Produto",
     {{"codigo", "INTEGER", "numeric(8,0)", false, ""},
      {"descricao", "VARCHAR(40)", "character varying(40)", true, ""},
      {"fragil", "BOOLEAN", "boolean", false, "FALSE"},
      {"substituto", "INTEGER", "numeric(8,0)", false, ""}},
     "codigo",
     {{"substituto", "Produto", "codigo", "SET NULL", "NO ACTION"}},
     "descricao"},
};
// One primary key per table and one name per foreign key (the composite one counts once).
constexpr int RestricoesNomeadas = 4 + 5;

std::vector<TabelaLida> Esperado(Motor motor)
{
    const bool pg = motor == Motor::PostgreSQL;
    const auto nome = [pg](const char* n) { return pg ? DobraPg(QString::fromUtf8(n)) : QString::fromUtf8(n); };
    std::vector<TabelaLida> r;
    for (const TabelaEsperada& t : LojaEsperada) {
        TabelaLida l{nome(t.nome), {}, nome(t.chave), {}};
        const QStringList chaves = l.chave.split(u',');
        for (const ColunaEsperada& c : t.colunas) {
            // PostgreSQL makes the columns of a primary key NOT NULL; SQLite does not.
            const bool naoNula = c.naoNula || (pg && chaves.contains(nome(c.nome)));
            l.colunas << Coluna(nome(c.nome), QString::fromUtf8(pg ? c.pg : c.sqlite), naoNula, c.padrao);
        }
        for (const ReferenciaEsperada& f : t.referencias)
            l.restricoes << Referencia(nome(f.campos), nome(f.tabela), nome(f.chaves), f.aoAtualizar, f.aoExcluir);
        if (t.unica)
            l.restricoes << QStringLiteral("UNIQUE (") + nome(t.unica) + u')';
        r.push_back(l);
    }
    return r;
}

// ---------------------------------------------------------------------------
// The engines' catalogs.

std::vector<TabelaLida> CatalogoSQLite(Banco& b)
{
    std::vector<TabelaLida> r;
    for (const QString& nome : b.Linhas("SELECT name FROM sqlite_master WHERE type = 'table'")) {
        TabelaLida t{nome, {}, {}, {}};
        const QString q = u'\'' + nome + u'\'';
        for (const QString& l :
             b.Linhas("SELECT name, type, \"notnull\", coalesce(dflt_value, '') FROM pragma_table_info(" + q +
                      ") ORDER BY cid")) {
            const QStringList c = l.split(u'|');
            t.colunas << Coluna(c[0], c[1], c[2] == u"1", c[3]);
        }
        t.chave = b.Linhas("SELECT name FROM pragma_table_info(" + q + ") WHERE pk > 0 ORDER BY pk").join(u',');
        for (const QString& indice : b.Linhas("SELECT name FROM pragma_index_list(" + q + ") WHERE origin = 'u'"))
            t.restricoes
                << QStringLiteral("UNIQUE (") +
                       b.Linhas("SELECT name FROM pragma_index_info('" + indice + "') ORDER BY seqno").join(u',') +
                       u')';
        // One row per field of a reference, in the reference's order.
        QString id;
        QStringList de, para, resto;
        const auto fecha = [&] {
            if (!id.isEmpty())
                t.restricoes << Referencia(de.join(u','), resto[0], para.join(u','), resto[1], resto[2]);
            de.clear();
            para.clear();
        };
        for (const QString& l : b.Linhas("SELECT id, \"from\", \"table\", \"to\", on_update, on_delete FROM "
                                         "pragma_foreign_key_list(" +
                                         q + ") ORDER BY id, seq")) {
            const QStringList c = l.split(u'|');
            if (c[0] != id)
                fecha();
            id = c[0];
            de << c[1];
            para << c[3];
            resto = {c[2], c[4], c[5]};
        }
        fecha();
        r.push_back(t);
    }
    return r;
}

QString AcaoPg(const QString& codigo)
{
    static const QHash<QString, QString> nomes = {
        {"a", "NO ACTION"}, {"r", "RESTRICT"}, {"n", "SET NULL"}, {"d", "SET DEFAULT"}, {"c", "CASCADE"}};
    return nomes.value(codigo, u'?' + codigo);
}

// The names of a constraint's columns, in the constraint's order.
QString ColunasPg(const char* tabela, const char* numeros)
{
    return QStringLiteral("array_to_string(ARRAY(SELECT attname FROM unnest(%2) WITH ORDINALITY AS u(num, ord) "
                          "JOIN pg_attribute ON attrelid = %1 AND attnum = u.num ORDER BY u.ord), ',')")
        .arg(QLatin1String(tabela), QLatin1String(numeros));
}

std::vector<TabelaLida> CatalogoPg(ConexaoPg& b)
{
    std::vector<TabelaLida> r;
    for (const QString& l : b.Linhas("SELECT c.oid, c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = "
                                     "c.relnamespace WHERE n.nspname = 'public' AND c.relkind = 'r'")) {
        const QString oid = l.section(u'|', 0, 0);
        TabelaLida t{l.section(u'|', 1), {}, {}, {}};
        for (const QString& linha :
             b.Linhas("SELECT a.attname, format_type(a.atttypid, a.atttypmod), a.attnotnull::int, "
                      "coalesce(pg_get_expr(d.adbin, d.adrelid), '') FROM pg_attribute a LEFT JOIN pg_attrdef d ON "
                      "d.adrelid = a.attrelid AND d.adnum = a.attnum WHERE a.attrelid = " +
                      oid + " AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum")) {
            const QStringList c = linha.split(u'|');
            t.colunas << Coluna(c[0], c[1], c[2] == u"1", c[3]);
        }
        for (const QString& linha : b.Linhas("SELECT k.contype, " + ColunasPg("k.conrelid", "k.conkey") +
                                             ", coalesce(o.relname, ''), " + ColunasPg("k.confrelid", "k.confkey") +
                                             ", k.confupdtype, k.confdeltype FROM pg_constraint k "
                                             "LEFT JOIN pg_class o ON o.oid = k.confrelid WHERE k.conrelid = " +
                                             oid + " AND k.contype IN ('p', 'u', 'f')")) {
            const QStringList c = linha.split(u'|');
            if (c[0] == u"p")
                t.chave = c[1];
            else if (c[0] == u"u")
                t.restricoes << QStringLiteral("UNIQUE (") + c[1] + u')';
            else
                t.restricoes << Referencia(c[1], c[2], c[3], AcaoPg(c[4]), AcaoPg(c[5]));
        }
        r.push_back(t);
    }
    return r;
}

// ---------------------------------------------------------------------------
// Which template and switches each engine runs.
//
// SQLite cannot add a constraint to an existing table, so it runs only scripts that
// keep every key inside its table: the SQLite template (whose FkSempreNaTabela keeps
// the references to a later table and to the table itself inside), with and without
// constraint names. With Pk_inTab or Fk_inTab off, and with the PostgreSQL template
// (which writes those references as ALTER TABLE), the script is not for SQLite.
//
// PostgreSQL runs the PostgreSQL template with each placement of the keys (all inside
// the tables; primary keys inside and foreign keys apart; everything apart, Fk_inTab
// then being of no effect), named and unnamed. The SQLite template is not for it:
// DATETIME is no PostgreSQL type, and a reference inside a table to a table not yet
// created is refused.
struct Caso {
    Motor motor;
    const char* modelo;
    bool pkNaTabela;
    bool fkNaTabela;
    bool nomear;
};
const Caso Casos[] = {
    {Motor::SQLite, "sqlite", true, true, true},          {Motor::SQLite, "sqlite", true, true, false},
    {Motor::PostgreSQL, "postgresql", true, true, true},  {Motor::PostgreSQL, "postgresql", true, true, false},
    {Motor::PostgreSQL, "postgresql", true, false, true}, {Motor::PostgreSQL, "postgresql", true, false, false},
    {Motor::PostgreSQL, "postgresql", false, true, true}, {Motor::PostgreSQL, "postgresql", false, true, false},
};

std::string Nome(const Caso& c)
{
    return QStringLiteral("%1 template, Pk_inTab %2, Fk_inTab %3, Const_Nomear %4")
        .arg(QLatin1String(c.modelo))
        .arg(c.pkNaTabela)
        .arg(c.fkNaTabela)
        .arg(c.nomear)
        .toStdString();
}

// The script of the schema with the shipped template, its switches set as the case says.
QString Roteiro(Esquema& e, const Caso& c)
{
    TMngTemplate modelo;
    const QString caminho = TemplateDoPrograma(QLatin1String(c.modelo));
    EXPECT_FALSE(caminho.isEmpty());
    EXPECT_EQ(modelo.Importa(caminho), QString());
    modelo.Pk_inTab = c.pkNaTabela;
    modelo.Fk_inTab = c.fkNaTabela;
    modelo.Const_Nomear = c.nomear;
    const TResultadoDDL r = TGeradorDDL(e.m, &modelo).GeraDDL();
    EXPECT_FALSE(r.HouveErro);
    EXPECT_EQ(e.erros, QStringList());
    return r.Roteiro();
}

// The constraint names of a script: one per key, all different, when names are asked for.
QStringList NomesDeRestricoes(const QString& roteiro, bool nomear)
{
    QStringList nomes;
    for (const QRegularExpressionMatch& m :
         QRegularExpression(QStringLiteral("CONSTRAINT (\\S+)")).globalMatch(roteiro))
        nomes << m.captured(1);
    EXPECT_EQ(nomes.size(), nomear ? RestricoesNomeadas : 0) << roteiro.toStdString();
    EXPECT_EQ(QSet<QString>(nomes.begin(), nomes.end()).size(), nomes.size()) << nomes.join(u' ').toStdString();
    return nomes;
}

// Rows that keep the keys and the table's complement are taken; the others are refused;
// deleting a consignment deletes its items (ON DELETE CASCADE of a composite key).
template <class B>
void ConfereUso(B& b)
{
    ASSERT_EQ(b.Executa("INSERT INTO Cliente (codigo, nome) VALUES (1, 'Ana');"
                        "INSERT INTO Produto (codigo, descricao) VALUES (10, 'Caneta');"
                        "INSERT INTO Remessa_Ção (número, série, cliente) VALUES (7, 'A', 1);"
                        "INSERT INTO Item (remessa_série, remessa_número, seq, produto, quantidade) "
                        "VALUES ('A', 7, 1, 10, 2);"),
              QString());
    EXPECT_NE(b.Executa("INSERT INTO Item (remessa_série, remessa_número, seq, produto, quantidade) "
                        "VALUES ('A', 7, 2, 10, 0);"),
              QString());
    EXPECT_NE(b.Executa("INSERT INTO Item (remessa_série, remessa_número, seq, produto, quantidade) "
                        "VALUES ('A', 7, 3, 99, 1);"),
              QString());
    EXPECT_NE(b.Executa("INSERT INTO Remessa_Ção (número, série, cliente) VALUES (8, 'A', 99);"), QString());
    ASSERT_EQ(b.Executa("DELETE FROM Remessa_Ção;"), QString());
    EXPECT_EQ(b.Linhas("SELECT count(*) FROM Item"), QStringList({"0"}));
}

} // namespace

TEST(Motores, SQLite)
{
    Esquema e;
    Loja(e);
    for (const Caso& c : Casos) {
        if (c.motor != Motor::SQLite)
            continue;
        SCOPED_TRACE(Nome(c));
        const QString roteiro = Roteiro(e, c);
        NomesDeRestricoes(roteiro, c.nomear);
        Banco b;
        ASSERT_EQ(b.Executa(QStringLiteral("PRAGMA foreign_keys = ON;")), QString());
        ASSERT_EQ(b.Executa(roteiro), QString()) << roteiro.toStdString();
        EXPECT_EQ(Descricao(CatalogoSQLite(b)), Descricao(Esperado(Motor::SQLite)));
        ConfereUso(b);
    }
}

TEST(Motores, PostgreSQL)
{
    Esquema e;
    Loja(e);
    ServidorPg servidor;
    ASSERT_EQ(servidor.Falha(), QString()) << "the test's PostgreSQL server did not start";
    ConexaoPg admin(servidor.Conexao(QStringLiteral("postgres")));
    ASSERT_EQ(admin.Falha(), QString());
    int n = 0;
    for (const Caso& c : Casos) {
        if (c.motor != Motor::PostgreSQL)
            continue;
        SCOPED_TRACE(Nome(c));
        const QString roteiro = Roteiro(e, c);
        const QStringList nomes = NomesDeRestricoes(roteiro, c.nomear);
        // A database for each case: the names of one cannot clash with another's.
        const QString banco = QStringLiteral("caso%1").arg(++n);
        ASSERT_EQ(admin.Executa("CREATE DATABASE " + banco), QString());
        ConexaoPg b(servidor.Conexao(banco));
        ASSERT_EQ(b.Falha(), QString());
        ASSERT_EQ(b.Executa(roteiro), QString()) << roteiro.toStdString();
        EXPECT_EQ(Descricao(CatalogoPg(b)), Descricao(Esperado(Motor::PostgreSQL)));
        if (c.nomear) {
            // The keys carry the script's names (PostgreSQL wants those of primary keys
            // unique in the schema, and those of a table's foreign keys unique in it).
            QStringList esperados;
            for (const QString& nome : nomes)
                esperados << DobraPg(nome);
            esperados.sort();
            QStringList lidos = b.Linhas("SELECT conname FROM pg_constraint WHERE contype IN ('p', 'f') "
                                         "AND connamespace = 'public'::regnamespace");
            lidos.sort();
            EXPECT_EQ(lidos, esperados);
        }
        ConfereUso(b);
    }
    const qint64 msFim = servidor.Para();
    std::cout << "PostgreSQL server: initdb " << servidor.msInitdb << " ms, start " << servidor.msInicio << " ms, stop "
              << msFim << " ms" << std::endl;
}
