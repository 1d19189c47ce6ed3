// Reverse engineering proven on the real engines: realistic schemas go to each engine
// by the program's own script and come back, from the database and from the script, to
// the same tables, columns, keys and references; and real applications' published
// schemas (PowerDNS's, one per engine; MariaDB's own system tables) import with the
// counts of the engine's own catalog.
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "../physical/realistas.h"
#define VEXMAR_PRINTTO_DEFINIDO
#include "../physical/catalogos.h"
#include "aplicacao.h"
#include "importacao.h"
#include "leitores.h"
#include "tipos.h"
#include "objects/tabela.h"

using catalogo::Motor;
using namespace importacao;

namespace {

const char* NomeDoModelo(Motor m)
{
    return m == Motor::SQLite ? "sqlite" : (m == Motor::PostgreSQL ? "postgresql" : "mariadb");
}

class Servidores {
public:
    Servidores() : m_admin(m_pg.Conexao(QStringLiteral("postgres"))), m_mdb(m_maria.Soquete(), QString()) {}
    QString Falha() const
    {
        if (!m_pg.Falha().isEmpty())
            return QStringLiteral("PostgreSQL: ") + m_pg.Falha();
        if (!m_maria.Falha().isEmpty())
            return QStringLiteral("MariaDB: ") + m_maria.Falha();
        return m_admin.Falha() + m_mdb.Falha();
    }
    QString NovoBanco(Motor motor)
    {
        const QString banco = QStringLiteral("banco%1").arg(++m_n);
        if (motor == Motor::PostgreSQL)
            EXPECT_EQ(m_admin.Executa("CREATE DATABASE " + banco), QString());
        else if (motor == Motor::MariaDB)
            EXPECT_EQ(m_mdb.Executa("CREATE DATABASE " + banco), QString());
        else
            return m_pasta.filePath(banco + QStringLiteral(".db"));
        return banco;
    }
    // Runs the script in the database; empty on success.
    QString Roda(Motor motor, const QString& banco, const QString& roteiro)
    {
        if (motor == Motor::PostgreSQL)
            return ConexaoPg(m_pg.Conexao(banco)).Executa(roteiro);
        if (motor == Motor::MariaDB) {
            ConexaoMariaDB c(m_maria.Soquete(), banco);
            return c.Falha().isEmpty() ? c.Executa(roteiro) : c.Falha();
        }
        sqlite3* b = nullptr;
        sqlite3_open(banco.toUtf8().constData(), &b);
        char* erro = nullptr;
        sqlite3_exec(b, roteiro.toUtf8().constData(), nullptr, nullptr, &erro);
        const QString r = erro ? QString::fromUtf8(erro) : QString();
        sqlite3_free(erro);
        sqlite3_close(b);
        return r;
    }
    // What the engine's own catalog holds.
    catalogo::Banco Catalogo(Motor motor, const QString& banco)
    {
        if (motor == Motor::PostgreSQL) {
            ConexaoPg c(m_pg.Conexao(banco));
            return catalogo::DePostgreSQL(c);
        }
        if (motor == Motor::MariaDB) {
            ConexaoMariaDB c(m_maria.Soquete(), banco);
            return catalogo::DeMariaDB(c, banco);
        }
        ::Banco b;
        sqlite3_close(b.db);
        sqlite3_open(banco.toUtf8().constData(), &b.db);
        return catalogo::DeSQLite(b);
    }
    // The views of a MariaDB database: its catalog lists them among the tables.
    QStringList Visoes(const QString& banco)
    {
        return m_mdb.Linhas("SELECT TABLE_NAME FROM information_schema.VIEWS WHERE TABLE_SCHEMA = '" + banco + "'");
    }
    TConexao Conexao(Motor motor, const QString& banco) const
    {
        TConexao c;
        if (motor == Motor::PostgreSQL) {
            c.Motor = TMotor::PostgreSQL;
            EXPECT_EQ(c.Le(m_pg.Conexao(banco)), QString());
        } else {
            c.Motor = TMotor::MariaDB;
            c.Soquete = m_maria.Soquete();
            c.Usuario = QStringLiteral("root");
            c.Banco = banco;
        }
        return c;
    }
    TDescricao LeBanco(Motor motor, const QString& banco) const
    {
        if (motor == Motor::SQLite)
            return LeSQLite(banco);
        if (motor == Motor::PostgreSQL)
            return LePostgreSQL(Conexao(motor, banco));
        return LeMariaDB(Conexao(motor, banco));
    }
    TDescricao LeRoteiro(Motor motor, const QByteArray& roteiro)
    {
        if (motor == Motor::SQLite)
            return LeRoteiroSQLite(roteiro);
        if (motor == Motor::PostgreSQL)
            return LeRoteiroPostgreSQL(roteiro);
        return LeRoteiroMariaDB(roteiro, Conexao(motor, QString()), QStringLiteral("rascunho%1").arg(++m_n));
    }

private:
    QTemporaryDir m_pasta;
    ServidorPg m_pg;
    ServidorMariaDB m_maria;
    ConexaoPg m_admin;
    ConexaoMariaDB m_mdb;
    int m_n = 0;
};

// The script of a schema with the engine's shipped template.
QString Roteiro(TModelo& m, Motor motor)
{
    TMngTemplate tpl;
    EXPECT_EQ(tpl.Importa(TemplateDoPrograma(QLatin1String(NomeDoModelo(motor)))), QString());
    TGeradorDDL g(m, &tpl);
    g.Silencioso = true;
    return g.GeraDDL().Roteiro();
}

// Each field's type as the engine's template writes it, by table and field.
QStringList TiposNoMotor(TModelo& m)
{
    QStringList r;
    for (TBase* o : m.Objetos())
        if (auto* t = dynamic_cast<TTabela*>(o))
            for (TComponente* c : t->Campos()) {
                auto* f = static_cast<TCampo*>(c);
                r << t->Nome().toLower() + u'.' + f->Nome().toLower() + u' ' +
                         TTiposAoContrario::Canonico(m.Template().TraduzItem(grupos::Tipos, f->Tipo()));
            }
    r.sort();
    return r;
}

struct Importado {
    TModelo m;
    std::vector<TNota> notas;
    Importado(const TDescricao& d, Motor motor)
    {
        m.SetTipoDeModelo(TipoDeModelo::Logico);
        EXPECT_EQ(m.Template().Importa(TemplateDoPrograma(QLatin1String(NomeDoModelo(motor)))), QString());
        notas = ConstroiEsquema(d, m);
    }
};

} // namespace

TEST(IdaEVolta, EsquemasRealistasNosTresMotores)
{
    Servidores s;
    ASSERT_EQ(s.Falha(), QString()) << "a test server did not start";
    int casos = 0;
    for (const auto& [nome, monta] : realistas::Todos) {
        Conversao x;
        monta(x);
        x.origem.Eventos.AoPerguntar = [](const TQuestao& q) { return q.Sugestao; };
        TConversao c(x.origem, x.destino);
        c.ExportaParaLogico();
        ASSERT_TRUE(c.Completa()) << nome;
        for (Motor motor : {Motor::SQLite, Motor::PostgreSQL, Motor::MariaDB}) {
            SCOPED_TRACE(std::string(nome) + " / " + NomeDoModelo(motor));
            x.destino.Template().LimpaItens();
            ASSERT_EQ(x.destino.Template().Importa(TemplateDoPrograma(QLatin1String(NomeDoModelo(motor)))), QString());
            const QString roteiro = Roteiro(x.destino, motor);
            const QString banco = s.NovoBanco(motor);
            ASSERT_EQ(s.Roda(motor, banco, roteiro), QString()) << roteiro.toStdString();
            const std::string catalogo = catalogo::Texto(s.Catalogo(motor, banco));

            // From the database, and from the script alone.
            Importado doBanco(s.LeBanco(motor, banco), motor);
            Importado doRoteiro(s.LeRoteiro(motor, roteiro.toUtf8()), motor);
            for (Importado* i : {&doBanco, &doRoteiro}) {
                QStringList erros;
                for (const TNota& n : i->notas)
                    if (n.Erro)
                        erros << n.Linha();
                EXPECT_EQ(erros, QStringList());
                TMngTemplate tpl;
                ASSERT_EQ(tpl.Importa(TemplateDoPrograma(QLatin1String(NomeDoModelo(motor)))), QString());
                EXPECT_EQ(catalogo::Texto(catalogo::DoEsquema(i->m, tpl, motor)), catalogo);
                EXPECT_EQ(TiposNoMotor(i->m), TiposNoMotor(x.destino));
            }
            // The imported schema's own script makes the same database again.
            const QString outro = s.NovoBanco(motor);
            const QString roteiro2 = Roteiro(doBanco.m, motor);
            ASSERT_EQ(s.Roda(motor, outro, roteiro2), QString()) << roteiro2.toStdString();
            EXPECT_EQ(catalogo::Texto(s.Catalogo(motor, outro)), catalogo);
            ++casos;
        }
    }
    EXPECT_EQ(casos, 18);
}

namespace {

struct Contagem {
    int tabelas = 0, colunas = 0, chaves = 0, estrangeiras = 0;
    bool operator==(const Contagem&) const = default;
};
void PrintTo(const Contagem& c, std::ostream* os)
{
    *os << c.tabelas << " tables, " << c.colunas << " columns, " << c.chaves << " key columns, " << c.estrangeiras
        << " foreign keys";
}

Contagem DoCatalogo(const catalogo::Banco& b)
{
    Contagem c;
    for (const auto& [nome, t] : b) {
        ++c.tabelas;
        c.colunas += static_cast<int>(t.colunas.size());
        c.chaves += static_cast<int>(t.chave.size());
        c.estrangeiras += static_cast<int>(t.estrangeiras.size());
    }
    return c;
}

Contagem DoEsquema(TModelo& m)
{
    Contagem c;
    for (TBase* o : m.Objetos())
        if (auto* t = dynamic_cast<TTabela*>(o)) {
            ++c.tabelas;
            QSet<TBase*> origens;
            for (TComponente* x : t->Campos()) {
                auto* f = static_cast<TCampo*>(x);
                ++c.colunas;
                c.chaves += f->IsKey() ? 1 : 0;
                // One reference per origin table here: the applications' keys are single.
                if (f->IsFKey() && f->TabelaOrigem())
                    ++c.estrangeiras;
            }
        }
    return c;
}

QByteArray Le(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Published schemas of applications Debian ships: PowerDNS's, taken out of its packages by
// the setup (build/dados), and MariaDB's own system tables, from the installed server.
TEST(AplicacoesReais, ContagensDoCatalogo)
{
    Servidores s;
    ASSERT_EQ(s.Falha(), QString()) << "a test server did not start";
    struct Caso {
        const char* arquivo;
        Motor motor;
        int tabelasNoMinimo;
    };
    const Caso casos[] = {
        {VEXMAR_DADOS "/usr/share/pdns-backend-sqlite3/schema/schema.sqlite3.sql", Motor::SQLite, 7},
        {VEXMAR_DADOS "/usr/share/pdns-backend-pgsql/schema/schema.pgsql.sql", Motor::PostgreSQL, 7},
        {VEXMAR_DADOS "/usr/share/pdns-backend-mysql/schema/schema.mysql.sql", Motor::MariaDB, 7},
        {"/usr/share/mysql/mysql_system_tables.sql", Motor::MariaDB, 25},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivo);
        const QByteArray roteiro = Le(QLatin1String(c.arquivo));
        ASSERT_FALSE(roteiro.isEmpty()) << "missing: run scripts/deps.sh, which fetches them";
        const QString banco = s.NovoBanco(c.motor);
        // The applications' own way in: the whole file through the engine.
        s.Roda(c.motor, banco, QString::fromUtf8(roteiro));
        catalogo::Banco lido = s.Catalogo(c.motor, banco);
        // Views are no tables of a schema (the importer leaves them out, with a note).
        if (c.motor == Motor::MariaDB)
            for (const QString& v : s.Visoes(banco))
                lido.erase(v);
        const Contagem esperada = DoCatalogo(lido);
        EXPECT_GE(esperada.tabelas, c.tabelasNoMinimo);
        Importado doBanco(s.LeBanco(c.motor, banco), c.motor);
        EXPECT_EQ(DoEsquema(doBanco.m), esperada);
        // And the script read by the importer alone, where the engine's catalog is not
        // at hand (PostgreSQL's parser) or is a scratch database of its own.
        if (QLatin1String(c.arquivo).contains(QLatin1String("pdns"))) {
            Importado doRoteiro(s.LeRoteiro(c.motor, roteiro), c.motor);
            EXPECT_EQ(DoEsquema(doRoteiro.m), esperada);
        }
    }
}

// "apply": a script runs whole or, where the engine can undo it, not at all; the first
// statement that fails is named with its place and the engine's message.
TEST(Aplicacao, UmaTransacaoEParaNaPrimeiraFalha)
{
    Servidores s;
    ASSERT_EQ(s.Falha(), QString()) << "a test server did not start";
    Conversao x;
    realistas::Loja(x);
    x.origem.Eventos.AoPerguntar = [](const TQuestao& q) { return q.Sugestao; };
    TConversao conversao(x.origem, x.destino);
    conversao.ExportaParaLogico();
    // Its first table is new; its second one is already there.
    Esquema colide;
    colide.Campo(colide.Tabela("Novo"), "id", true, "Número(4)");
    colide.Campo(colide.Tabela("Cliente"), "id", true, "Número(4)");
    for (Motor motor : {Motor::SQLite, Motor::PostgreSQL, Motor::MariaDB}) {
        SCOPED_TRACE(NomeDoModelo(motor));
        const QString banco = s.NovoBanco(motor);
        TConexao c = motor == Motor::SQLite ? TConexao{} : s.Conexao(motor, banco);
        c.Motor = motor == Motor::SQLite ? TMotor::SQLite : c.Motor;
        c.Arquivo = banco;
        const TResultadoDaAplicacao feito = Aplica(Roteiro(x.destino, motor).toUtf8(), c);
        EXPECT_TRUE(feito.Aplicado) << feito.Mensagem.toStdString();
        TMngTemplate tpl;
        ASSERT_EQ(tpl.Importa(TemplateDoPrograma(QLatin1String(NomeDoModelo(motor)))), QString());
        const std::string antes = catalogo::Texto(s.Catalogo(motor, banco));
        EXPECT_EQ(antes, catalogo::Texto(catalogo::DoEsquema(x.destino, tpl, motor)));

        const QString roteiro = Roteiro(colide.m, motor);
        const TResultadoDaAplicacao recusado = Aplica(roteiro.toUtf8(), c);
        EXPECT_FALSE(recusado.Aplicado);
        EXPECT_EQ(recusado.Instrucoes, 1);
        EXPECT_TRUE(recusado.Mensagem.contains(QLatin1String("exists"), Qt::CaseInsensitive))
            << recusado.Mensagem.toStdString();
        // The place of the second CREATE TABLE, counted in the script itself.
        const qsizetype segunda = roteiro.indexOf(QLatin1String("CREATE TABLE"), roteiro.indexOf("CREATE TABLE") + 1);
        EXPECT_EQ(recusado.Posicao, QStringLiteral("linha %1, coluna 1").arg(roteiro.left(segunda).count(u'\n') + 1));
        const std::string depois = catalogo::Texto(s.Catalogo(motor, banco));
        if (motor == Motor::MariaDB) {
            EXPECT_FALSE(recusado.Desfeito);
            EXPECT_NE(depois, antes); // MariaDB commits each CREATE TABLE
        } else {
            EXPECT_TRUE(recusado.Desfeito);
            EXPECT_EQ(depois, antes);
        }
    }
}

// A serial column comes back as its integer and the identity that numbers it, from the
// script and from the database alike; a foreign key to it is a plain integer, and the
// imported schema's script makes a database that numbers its rows again.
TEST(IdaEVolta, SeriaisDoPostgreSQL)
{
    Servidores s;
    ASSERT_EQ(s.Falha(), QString()) << "a test server did not start";
    const QByteArray roteiro = "CREATE TABLE a (id serial PRIMARY KEY, nome text);\n"
                               "CREATE TABLE b (id bigserial PRIMARY KEY, a integer NOT NULL REFERENCES a);\n";
    const QString banco = s.NovoBanco(Motor::PostgreSQL);
    ASSERT_EQ(s.Roda(Motor::PostgreSQL, banco, QString::fromUtf8(roteiro)), QString());
    const auto campos = [](TModelo& m) {
        QStringList r;
        for (TBase* o : m.Objetos())
            if (auto* t = dynamic_cast<TTabela*>(o))
                for (TComponente* c : t->Campos())
                    r << t->Nome() + u'.' + static_cast<TCampo*>(c)->Nome() + u' ' +
                             static_cast<TCampo*>(c)->TipoProprio() + u' ' + static_cast<TCampo*>(c)->Complemento();
        return r;
    };
    Importado doRoteiro(LeRoteiroPostgreSQL(roteiro), Motor::PostgreSQL);
    Importado doBanco(s.LeBanco(Motor::PostgreSQL, banco), Motor::PostgreSQL);
    const QStringList esperados = {"a.id integer GENERATED BY DEFAULT AS IDENTITY", "a.nome text ",
                                   "b.id bigint GENERATED BY DEFAULT AS IDENTITY", "b.a integer NOT NULL"};
    EXPECT_EQ(campos(doRoteiro.m), esperados);
    EXPECT_EQ(campos(doBanco.m), esperados);
    const QString outro = s.NovoBanco(Motor::PostgreSQL);
    const QString script = Roteiro(doBanco.m, Motor::PostgreSQL);
    ASSERT_EQ(s.Roda(Motor::PostgreSQL, outro, script + "INSERT INTO a (nome) VALUES ('x'), ('y');"), QString())
        << script.toStdString();
    EXPECT_EQ(catalogo::Texto(s.Catalogo(Motor::PostgreSQL, outro)),
              catalogo::Texto(s.Catalogo(Motor::PostgreSQL, banco)));
}
