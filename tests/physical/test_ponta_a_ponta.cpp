// Scripts proven on the three engines, SQLite, PostgreSQL and MariaDB, each in a
// database of its own: a hostile schema (names that need delimiters, reserved words,
// quotes, comment marks, an author and notes that try to end their comment), and every
// conceptual schema the project holds plus realistic ones, converted with every
// suggestion accepted. After each script the engine's catalog must hold exactly the
// schema's tables, columns and keys; a script the check does not flag must run, and one
// that does not run must have been flagged.
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <functional>
#include <optional>
#include <gtest/gtest.h>
#include <iostream>

#include "../conversion/apoio.h"
#include "realistas.h"
#define VEXMAR_PRINTTO_DEFINIDO
#include "catalogos.h"
#include "documento/abertos.h"
#include "verifica.h"

using catalogo::Motor;

namespace {

struct Alvo {
    Motor motor;
    const char* modelo;
};
const Alvo Alvos[] = {{Motor::SQLite, "sqlite"}, {Motor::PostgreSQL, "postgresql"}, {Motor::MariaDB, "mariadb"}};

// The three engines, each script in a new database.
class Motores {
public:
    Motores() : m_admin(m_pg.Conexao(QStringLiteral("postgres"))), m_mdb(m_maria.Soquete(), QString()) {}
    // Empty when the servers accept connections.
    QString Falha() const
    {
        if (!m_pg.Falha().isEmpty())
            return QStringLiteral("PostgreSQL: ") + m_pg.Falha();
        if (!m_maria.Falha().isEmpty())
            return QStringLiteral("MariaDB: ") + m_maria.Falha();
        if (!m_admin.Falha().isEmpty())
            return m_admin.Falha();
        return m_mdb.Falha();
    }
    // Runs the script; empty on success, the engine's message otherwise; the catalog read after.
    QString Roda(Motor motor, const QString& roteiro, catalogo::Banco& lido)
    {
        const QString banco = QStringLiteral("caso%1").arg(++m_n);
        switch (motor) {
        case Motor::SQLite: {
            Banco b;
            b.Executa(QStringLiteral("PRAGMA foreign_keys = ON;"));
            const QString f = b.Executa(roteiro);
            lido = catalogo::DeSQLite(b);
            return f;
        }
        case Motor::PostgreSQL: {
            if (const QString f = m_admin.Executa("CREATE DATABASE " + banco); !f.isEmpty())
                return f;
            ConexaoPg b(m_pg.Conexao(banco));
            if (!b.Falha().isEmpty())
                return b.Falha();
            const QString f = b.Executa(roteiro);
            lido = catalogo::DePostgreSQL(b);
            return f;
        }
        case Motor::MariaDB: {
            if (const QString f = m_mdb.Executa("CREATE DATABASE " + banco); !f.isEmpty())
                return f;
            ConexaoMariaDB b(m_maria.Soquete(), banco);
            if (!b.Falha().isEmpty())
                return b.Falha();
            const QString f = b.Executa(roteiro);
            lido = catalogo::DeMariaDB(b, banco);
            return f;
        }
        }
        return QStringLiteral("?");
    }

private:
    ServidorPg m_pg;
    ServidorMariaDB m_maria;
    ConexaoPg m_admin;
    ConexaoMariaDB m_mdb;
    int m_n = 0;
};

void Importa(TMngTemplate& t, const char* nome)
{
    const QString caminho = TemplateDoPrograma(QLatin1String(nome));
    ASSERT_FALSE(caminho.isEmpty()) << nome;
    ASSERT_EQ(t.Importa(caminho), QString());
}

// The schema's script with the shipped template of each engine, run there. Returns how
// many scripts the check flagged.
int ConfereNosMotores(Motores& motores, TModelo& m, const std::string& nome,
                      std::optional<TDelimitacao> modo = std::nullopt)
{
    int sinalizados = 0;
    for (const Alvo& a : Alvos) {
        SCOPED_TRACE(nome + " / " + a.modelo);
        TMngTemplate tpl;
        Importa(tpl, a.modelo);
        if (modo)
            tpl.Delimitacao = *modo;
        TGeradorDDL g(m, &tpl);
        g.Silencioso = true;
        const TResultadoDDL r = g.GeraDDL();
        const std::vector<TProblema> problemas = VerificaEsquema(m, tpl, &r);
        const bool erro = HaErro(problemas);
        QStringList linhas;
        for (const TProblema& p : problemas)
            linhas << p.Linha();
        catalogo::Banco lido;
        const QString falha = motores.Roda(a.motor, r.Roteiro(), lido);
        if (erro) {
            ++sinalizados;
            continue;
        }
        // Not flagged as an error: it must run and leave the schema.
        EXPECT_EQ(falha, QString()) << r.Roteiro().toStdString() << "\n" << linhas.join(u'\n').toStdString();
        if (falha.isEmpty()) {
            EXPECT_EQ(catalogo::Texto(lido), catalogo::Texto(catalogo::DoEsquema(m, tpl, a.motor)));
        }
    }
    return sinalizados;
}

} // namespace

TEST(PontaAPonta, NomesHostisNosTresMotores)
{
    Motores motores;
    ASSERT_EQ(motores.Falha(), QString()) << "a test server did not start";
    Esquema e;
    e.m.SetAutor("x*/ CREATE TABLE intrusa (a INT); /*");
    e.m.SetObservacao("-- fim\r\n*/ CREATE TABLE intrusa2 (a INT); /* e a/");
    TTabela* pedido = e.Tabela("Pedido Item");
    TCampo* id = e.Campo(pedido, "id", true, "Número(6)");
    e.Campo(pedido, "Data Entrega", false, "Data");
    TTabela* order = e.Tabela("Order");
    TCampo* group = e.Campo(order, "group", true, "Número(4)");
    e.Campo(order, "select", false, "Texto(20)");
    TTabela* user = e.Tabela("User");
    TCampo* uid = e.Campo(user, "id", true, "Número(4)");
    e.Estrangeira(user, "chefe", uid);
    e.Estrangeira(user, "order", group);
    TTabela* veiculo = e.Tabela("Veiculo+Veiculo_A");
    TCampo* placa = e.Campo(veiculo, "placa", true, "Texto(7)");
    e.Estrangeira(veiculo, "pedido id", id);
    TTabela* estranha = e.Tabela("a*/b;--c\"d`e'f");
    TCampo* k1 = e.Campo(estranha, "k;1", true, "Número(4)");
    TCampo* k2 = e.Campo(estranha, "k\"2", true, "Texto(3)");
    TTabela* item = e.Tabela("Item do Pedido");
    e.Estrangeira(item, "de `k2`", k2, true);
    e.Estrangeira(item, "de /*k1*/", k1, true);
    e.Campo(item, "quantidade", false, "Número(4)");
    e.Estrangeira(pedido, "veiculo", placa);
    EXPECT_EQ(ConfereNosMotores(motores, e.m, "hostil"), 0);
    // Every name delimited, the engines keep them as written.
    EXPECT_EQ(ConfereNosMotores(motores, e.m, "hostil, sempre delimitado", TDelimitacao::Sempre), 0);
}

TEST(PontaAPonta, EsquemasConceituaisConvertidosNosTresMotores)
{
    Motores motores;
    ASSERT_EQ(motores.Falha(), QString()) << "a test server did not start";
    int esquemas = 0, tabelas = 0;
    QStringList nomes;
    const auto confere = [&](TModelo& origem, const std::string& nome) -> int {
        SCOPED_TRACE(nome);
        TModelo destino;
        destino.SetTipoDeModelo(TipoDeModelo::Logico);
        destino.Log = origem.Log;
        origem.Eventos.AoPerguntar = [](const TQuestao& q) { return q.Sugestao; };
        TConversao c(origem, destino);
        c.ExportaParaLogico();
        EXPECT_TRUE(c.Completa());
        int n = 0;
        for (TBase* o : destino.Objetos())
            if (auto* t = dynamic_cast<TTabela*>(o)) {
                ++n;
                nomes << t->Nome();
            }
        EXPECT_GT(n, 0);
        tabelas += n;
        ++esquemas;
        return ConfereNosMotores(motores, destino, nome);
    };

    for (const auto& [nome, monta] : realistas::Todos) {
        Conversao x;
        monta(x);
        // Written to be sound: nothing of theirs may be flagged, so that all of it runs.
        EXPECT_EQ(confere(x.origem, nome), 0) << nome;
    }

    // The names the scripts had to carry, merges' included.
    for (const char* n : {"Pedido Item", "Order", "User", "Veiculo+Veiculo_A"})
        EXPECT_TRUE(nomes.contains(QLatin1String(n))) << n << ": " << nomes.join(u' ').toStdString();

    // Every conceptual schema of the project's fixtures and corpora.
    TDocumentos docs;
    TWriterMsg log;
    docs.Log = &log;
    for (const char* pasta : {VEXMAR_FIXTURES "/esquemas", VEXMAR_CORPUS "/conversao", VEXMAR_CORPUS "/xml"}) {
        for (const QFileInfo& f : QDir(QLatin1String(pasta)).entryInfoList(QDir::Files, QDir::Name)) {
            TModelo* m = docs.CriaModelo(QString(), true);
            if (!docs.AbreArquivo(f.filePath(), m->NomeEsquema, m) || m->TipoDeModelo() != TipoDeModelo::Conceitual)
                continue;
            confere(*m, f.filePath().toStdString());
        }
    }
    std::cout << esquemas << " conceptual schemas, " << tabelas << " tables, each on three engines" << std::endl;
    EXPECT_GE(esquemas, 6 + 2);
}

// The reserved words each shipped template carries are the engine's own, as
// scripts/palavras-reservadas.sh takes them: an engine of another version shows here.
TEST(PontaAPonta, PalavrasReservadasSaoAsDosMotores)
{
    ServidorPg pg;
    ASSERT_EQ(pg.Falha(), QString()) << "the test's PostgreSQL server did not start";
    ServidorMariaDB maria;
    ASSERT_EQ(maria.Falha(), QString()) << "the test's MariaDB server did not start";
    const auto doModelo = [](const char* nome) {
        TMngTemplate t;
        EXPECT_EQ(t.Importa(TemplateDoPrograma(QLatin1String(nome))), QString());
        QStringList r = t.PalavrasReservadas;
        r.sort();
        return r;
    };
    const auto palavras = [](QStringList l) {
        QStringList r;
        for (const QString& p : l)
            if (QRegularExpression(QStringLiteral("^[A-Z_][A-Z0-9_]*$")).match(p.toUpper()).hasMatch())
                r << p.toUpper();
        r.sort();
        r.removeDuplicates();
        return r;
    };
    QStringList sqlite;
    for (int i = 0; i < sqlite3_keyword_count(); ++i) {
        const char* p = nullptr;
        int n = 0;
        sqlite3_keyword_name(i, &p, &n);
        sqlite << QString::fromUtf8(p, n);
    }
    EXPECT_EQ(doModelo("sqlite"), palavras(sqlite));
    ConexaoPg c(pg.Conexao(QStringLiteral("postgres")));
    ASSERT_EQ(c.Falha(), QString());
    EXPECT_EQ(doModelo("postgresql"),
              palavras(c.Linhas("SELECT word FROM pg_get_keywords() WHERE catcode IN ('R', 'T')")));
    ConexaoMariaDB m(maria.Soquete(), QString());
    ASSERT_EQ(m.Falha(), QString());
    EXPECT_EQ(doModelo("mariadb"), palavras(m.Linhas("SELECT WORD FROM information_schema.KEYWORDS")));
}

// Schemas whose scripts some engine refuses: wherever one is refused, the check had
// flagged it as an error. Each case is refused by at least one engine.
TEST(PontaAPonta, RoteiroRecusadoFoiApontado)
{
    Motores motores;
    ASSERT_EQ(motores.Falha(), QString()) << "a test server did not start";
    struct Caso {
        const char* nome;
        std::function<void(Esquema&)> monta;
        bool nuncaDelimita = false;
    };
    const Caso casos[] = {
        {"SetNullNumaChave",
         [](Esquema& e) {
             TTabela* p = e.Tabela("Pessoa");
             TCampo* id = e.Campo(p, "id", true, "Número(4)");
             TTabela* f = e.Tabela("Fone");
             e.Estrangeira(f, "dono", id, true)->SetddlOnDelete(2);
         }},
        {"TabelaSemCampos", [](Esquema& e) { e.Tabela("Vazia"); }},
        {"TipoQueNinguemConhece", [](Esquema& e) { e.Campo(e.Tabela("T"), "id", true, "Hora/Minuto"); }},
        {"EmojiNoNome",
         [](Esquema& e) { e.Campo(e.Tabela(QString::fromUtf8("Caf\u00e9 \U0001F600")), "id", true, "Data"); }},
        {"NomeLongoDemais", [](Esquema& e) { e.Campo(e.Tabela(QString(70, u't')), "id", true, "Data"); }},
        {"NomesQueOCorteIguala",
         [](Esquema& e) {
             e.Campo(e.Tabela(QString(64, u'u') + "a"), "id", true, "Data");
             e.Campo(e.Tabela(QString(64, u'u') + "b"), "id", true, "Data");
         }},
        {"PontoEVirgulaSemDelimitar",
         [](Esquema& e) {
             TTabela* t = e.Tabela("T");
             e.Campo(t, "id", true, "Data");
             e.Campo(t, "a;b", false, "Data");
         },
         true},
        {"RestricoesComUmNome",
         [](Esquema& e) {
             TTabela* p = e.Tabela("Pessoa");
             TCampo* id = e.Campo(p, "id", true, "Número(4)");
             TTabela* f = e.Tabela("Fone");
             e.Campo(f, "n", true, "Número(4)");
             e.Estrangeira(f, "dono", id);
             e.Estrangeira(f, "outro", id);
             e.Estrangeira(e.Tabela("Fone2"), "dono", id);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        int recusas = 0;
        for (const Alvo& a : Alvos) {
            SCOPED_TRACE(a.modelo);
            Esquema e;
            c.monta(e);
            TMngTemplate tpl;
            Importa(tpl, a.modelo);
            if (c.nuncaDelimita)
                tpl.Delimitacao = TDelimitacao::Nunca;
            if (QLatin1String(c.nome) == QLatin1String("RestricoesComUmNome"))
                tpl.CConst_Nome = "*$nome_tabela";
            TGeradorDDL g(e.m, &tpl);
            g.Silencioso = true;
            const TResultadoDDL r = g.GeraDDL();
            catalogo::Banco lido;
            const QString falha = motores.Roda(a.motor, r.Roteiro(), lido);
            if (falha.isEmpty())
                continue;
            ++recusas;
            EXPECT_TRUE(HaErro(VerificaEsquema(e.m, tpl, &r))) << falha.toStdString() << "\n"
                                                               << r.Roteiro().toStdString();
        }
        EXPECT_GT(recusas, 0) << "no engine refused the script: the case proves nothing";
    }
}
