// The connection windows: the kept connections and their file (never a password), the
// import of a database through the window, and "Aplicar ao banco de dados" in the
// script window, on SQLite files and on a PostgreSQL server of the test's own that
// asks for a password.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QToolButton>
#include <sqlite3.h>

#include "../importacao/chaveiro_de_teste.h"
#include "../physical/servidores.h"
#include "chaveiro.h"
#include "janela.h"
#include "conexoes/conexoes.h"
#include "conexoes/importar.h"
#include "ddl.h"
#include "fisico/showfisico.h"
#include "leitores.h"
#include "objects/tabela.h"
#include "template/template.h"

using importacao::TMotor;

namespace {

// The schema's tables, each as "name(field,field,...)", in creation order.
QStringList Tabelas(const TModelo& m)
{
    QStringList r;
    for (TComponente* o : m.Componentes())
        if (auto* t = dynamic_cast<TTabela*>(o)) {
            QStringList campos;
            for (TComponente* c : t->Campos())
                campos << static_cast<TBase*>(c)->Nome();
            r << t->Nome() + u'(' + campos.join(u',') + u')';
        }
    return r;
}

// The first column of every row of a query on an SQLite file ("erro: ..." when it fails).
QStringList Linhas(const QString& arquivo, const char* sql)
{
    sqlite3* b = nullptr;
    QStringList r;
    if (sqlite3_open_v2(arquivo.toUtf8().constData(), &b, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(b);
        return {QStringLiteral("erro: não abriu")};
    }
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(b, sql, -1, &s, nullptr) != SQLITE_OK)
        r << QStringLiteral("erro: ") + QString::fromUtf8(sqlite3_errmsg(b));
    while (s && sqlite3_step(s) == SQLITE_ROW)
        r << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    sqlite3_close(b);
    return r;
}

QStringList TabelasSQLite(const QString& arquivo)
{
    return Linhas(arquivo, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
}

QString CriaSQLite(const QString& arquivo, const char* sql)
{
    sqlite3* b = nullptr;
    sqlite3_open(arquivo.toUtf8().constData(), &b);
    char* erro = nullptr;
    const QString r = sqlite3_exec(b, sql, nullptr, nullptr, &erro) == SQLITE_OK ? QString() : QString::fromUtf8(erro);
    sqlite3_free(erro);
    sqlite3_close(b);
    return r;
}

QByteArray Bytes(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes the kept connections as the dialog would.
void Guarda(const std::vector<TConexaoGuardada>& lista)
{
    QString erro;
    ASSERT_TRUE(conexoes::Grava(lista, &erro)) << erro.toStdString();
}

TConexaoGuardada SQLite(const QString& nome, const QString& arquivo)
{
    TConexaoGuardada g;
    g.Nome = nome;
    g.Conexao.Motor = TMotor::SQLite;
    g.Conexao.Arquivo = arquivo;
    return g;
}

// Passwords asked, answered from a queue (cancelled when it runs out).
struct SenhasDoTeste {
    QStringList pedidas;
    std::deque<QString> respostas;
    SenhasDoTeste()
    {
        conexoes::PedeSenha = [this](QWidget*, const QString& descricao, QString& senha) {
            pedidas << descricao;
            if (respostas.empty())
                return false;
            senha = respostas.front();
            respostas.pop_front();
            return true;
        };
    }
    ~SenhasDoTeste()
    {
        conexoes::PedeSenha = [](QWidget*, const QString&, QString&) { return false; };
    }
};

// The result window, its script the editor's text, applied through the kept
// connection named.
struct Aplicacao {
    TvxDM dm;
    TvxFmShowFisico janela{dm, nullptr};
    QString conexao;
    bool escolheu = false;
    Troca<std::function<bool(TvxFmEscolheConexao&)>> escolha{TvxFmEscolheConexao::Executa,
                                                             [this](TvxFmEscolheConexao& d) {
                                                                 escolheu = true;
                                                                 d.Conexao()->setCurrentText(conexao);
                                                                 return true;
                                                             }};
    Aplicacao(const QString& nome, const QString& roteiro) : conexao(nome) { janela.Carrega(roteiro, {}, false); }
    QString Selecionado() const { return janela.DDL()->textCursor().selectedText(); }
};

const char* const Loja = "CREATE TABLE cliente (id INTEGER PRIMARY KEY, nome VARCHAR(40) NOT NULL);"
                         "CREATE TABLE pedido (id INTEGER PRIMARY KEY, cliente INTEGER NOT NULL REFERENCES "
                         "cliente (id), total NUMERIC(10,2));";

} // namespace

// The dialog keeps what says where each database is, reads it back as it was, and
// writes no password: not one asked by "Testar conexão", nor one typed among the options
// (refused, and then nothing is written).
TEST(Conexoes, GuardaERelePelaJanelaSemSenha)
{
    PastaTemporaria pasta;
    CaixasDoTeste caixas;
    TvxDM dm;
    {
        TvxFmConexoes d(dm, nullptr);
        EXPECT_EQ(d.Lista()->count(), 0);
        d.Nova();
        d.Nome()->setText(QStringLiteral("Loja em produção"));
        d.Motor()->setCurrentIndex(0); // PostgreSQL
        d.Servidor()->setText(QStringLiteral("db.exemplo.com.br"));
        d.Porta()->setValue(6432);
        d.Banco()->setText(QStringLiteral("loja"));
        d.Usuario()->setText(QStringLiteral("ana"));
        d.Opcoes()->setText(QStringLiteral("sslmode=verify-full sslrootcert='/etc/certificados da loja/ca.pem'"));
        d.GuardarNoChaveiro()->setChecked(true);
        d.Nova();
        d.Nome()->setText(QStringLiteral("maria"));
        d.Motor()->setCurrentIndex(1); // MariaDB
        d.Soquete()->setText(QStringLiteral("/run/mysqld/mysqld.sock"));
        d.Banco()->setText(QStringLiteral("vendas"));
        d.Usuario()->setText(QStringLiteral("root"));
        d.Opcoes()->setText(QStringLiteral("ssl-ca=/etc/ca.pem ssl-verify-server-cert=1"));
        d.Nova();
        d.Nome()->setText(QStringLiteral("serviço"));
        d.Servico()->setText(QStringLiteral("loja_teste"));
        d.Nova();
        d.Nome()->setText(QStringLiteral("arquivo"));
        d.Motor()->setCurrentIndex(2); // SQLite
        d.ArquivoSQLite()->setText(pasta.Caminho(QStringLiteral("loja.db")));
        EXPECT_FALSE(d.Servidor()->isVisibleTo(&d));
        EXPECT_TRUE(d.ArquivoSQLite()->isVisibleTo(&d));

        // A password among the options is refused, also on a connection no longer shown
        // (which is shown again), and the file is not written.
        d.Lista()->setCurrentRow(1);
        d.Opcoes()->setText(QStringLiteral("ssl-ca=/etc/ca.pem password=segredo1"));
        d.Lista()->setCurrentRow(0);
        EXPECT_FALSE(d.Confirma());
        EXPECT_EQ(d.Lista()->currentRow(), 1);
        EXPECT_EQ(d.Opcoes()->text(), QStringLiteral("ssl-ca=/etc/ca.pem password=segredo1"));
        EXPECT_FALSE(QFile::exists(conexoes::Arquivo()));
        ASSERT_FALSE(caixas.vistas.isEmpty());
        EXPECT_TRUE(caixas.vistas.last().contains(QLatin1String("senha"))) << caixas.vistas.last().toStdString();
        d.Opcoes()->setText(QStringLiteral("ssl-ca=/etc/ca.pem ssl-verify-server-cert=1"));
        ASSERT_TRUE(d.Confirma());
    }
    const QByteArray bytes = Bytes(conexoes::Arquivo());
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_FALSE(bytes.contains("segredo1"));
    EXPECT_FALSE(bytes.toLower().contains("password"));
    EXPECT_FALSE(bytes.toLower().contains("senha"));

    TvxFmConexoes d(dm, nullptr);
    ASSERT_EQ(d.Lista()->count(), 4);
    EXPECT_EQ(d.Lista()->item(0)->text(), QStringLiteral("Loja em produção"));
    EXPECT_EQ(d.Nome()->text(), QStringLiteral("Loja em produção"));
    EXPECT_EQ(d.Motor()->currentIndex(), 0);
    EXPECT_EQ(d.Servidor()->text(), QStringLiteral("db.exemplo.com.br"));
    EXPECT_EQ(d.Porta()->value(), 6432);
    EXPECT_EQ(d.Banco()->text(), QStringLiteral("loja"));
    EXPECT_EQ(d.Usuario()->text(), QStringLiteral("ana"));
    EXPECT_TRUE(d.GuardarNoChaveiro()->isChecked());
    const importacao::TConexao& pg = d.Conexoes()[0].Conexao;
    EXPECT_EQ(pg.Opcoes.value(QStringLiteral("sslrootcert")), QStringLiteral("/etc/certificados da loja/ca.pem"));
    EXPECT_EQ(pg.Opcoes.value(QStringLiteral("sslmode")), QStringLiteral("verify-full"));
    EXPECT_EQ(pg.TextoLibpq(), QStringLiteral("host=db.exemplo.com.br port=6432 dbname=loja user=ana "
                                              "sslmode=verify-full sslrootcert='/etc/certificados da loja/ca.pem'"));
    d.Lista()->setCurrentRow(1);
    EXPECT_EQ(d.Motor()->currentIndex(), 1);
    EXPECT_EQ(d.Soquete()->text(), QStringLiteral("/run/mysqld/mysqld.sock"));
    EXPECT_EQ(d.Opcoes()->text(), QStringLiteral("ssl-ca=/etc/ca.pem ssl-verify-server-cert=1"));
    EXPECT_FALSE(d.GuardarNoChaveiro()->isChecked());
    EXPECT_EQ(d.Conexoes()[2].Conexao.Servico, QStringLiteral("loja_teste"));
    d.Lista()->setCurrentRow(3);
    EXPECT_EQ(d.Motor()->currentIndex(), 2);
    EXPECT_EQ(d.ArquivoSQLite()->text(), pasta.Caminho(QStringLiteral("loja.db")));

    // Deleting one and renaming another are kept too; two of one name are refused.
    d.Exclui();
    d.Lista()->setCurrentRow(2);
    d.Nome()->setText(QStringLiteral("maria"));
    EXPECT_FALSE(d.Confirma());
    EXPECT_TRUE(caixas.vistas.last().contains(QStringLiteral("Já há uma conexão chamada \"maria\"")));
    d.Nome()->setText(QStringLiteral("outro serviço"));
    ASSERT_TRUE(d.Confirma());
    std::vector<TConexaoGuardada> lidas = conexoes::Carrega();
    QStringList nomes;
    for (const TConexaoGuardada& g : lidas)
        nomes << g.Nome;
    EXPECT_EQ(nomes, (QStringList{"Loja em produção", "maria", "outro serviço"}));
}

// "Importar banco de dados..." from an SQLite file, and from a kept SQLite connection:
// a new logical schema with the database's tables, in place of the untouched schema of
// the start, the import's notes in the log.
TEST(Conexoes, ImportaArquivoSQLitePelaJanela)
{
    PastaTemporaria pasta;
    const QString banco = pasta.Caminho(QStringLiteral("loja.db"));
    ASSERT_EQ(CriaSQLite(banco, Loja), QString());
    ASSERT_EQ(CriaSQLite(banco, "CREATE INDEX pedido_cliente ON pedido (cliente);"), QString());
    Guarda({SQLite(QStringLiteral("a loja"), banco)});
    Janela j;
    ASSERT_EQ(j.janela.Documentos()->Modelos().size(), 1u);
    for (const bool daConexao : {false, true}) {
        SCOPED_TRACE(daConexao ? "conexão" : "arquivo");
        Troca<std::function<bool(TvxFmImportar&)>> dialogo(TvxFmImportar::Executa, [&](TvxFmImportar& d) {
            if (daConexao) {
                d.OrigemConexao()->setChecked(true);
                d.Conexao()->setCurrentText(QStringLiteral("a loja"));
            } else {
                d.OrigemArquivo()->setChecked(true);
                d.ArquivoSQLite()->setText(banco);
            }
            return true;
        });
        j.janela.importarExecute();
        TModelo* m = j.Modelo();
        ASSERT_TRUE(m);
        EXPECT_EQ(m->TipoDeModelo(), TipoDeModelo::Logico);
        EXPECT_EQ(m->NomeEsquema, QStringLiteral("loja"));
        EXPECT_EQ(Tabelas(*m), (QStringList{"cliente(id,nome)", "pedido(id,cliente,total)"}));
        EXPECT_TRUE(m->Modificado());
        EXPECT_EQ(j.caixas, QStringList());
    }
    // The start's untouched schema gave way to the first import; the second is another schema.
    EXPECT_EQ(j.janela.Documentos()->Modelos().size(), 2u);
    EXPECT_TRUE(j.janela.Util()->toPlainText().contains(QLatin1String("pedido_cliente")))
        << j.janela.Util()->toPlainText().toStdString();
    EXPECT_TRUE(j.Acao("verLogs")->isChecked());

    // A file that is not there: the reader's message, and no schema more.
    Troca<std::function<bool(TvxFmImportar&)>> dialogo(TvxFmImportar::Executa, [&](TvxFmImportar& d) {
        d.OrigemArquivo()->setChecked(true);
        d.ArquivoSQLite()->setText(pasta.Caminho(QStringLiteral("nenhum.db")));
        return true;
    });
    j.janela.importarExecute();
    EXPECT_EQ(j.janela.Documentos()->Modelos().size(), 2u);
    ASSERT_EQ(j.caixas.size(), 1);
    EXPECT_TRUE(j.caixas[0].contains(QLatin1String("nenhum.db")));
}

// "Aplicar ao banco de dados" on an SQLite file: nothing runs until the user says yes;
// then the script's tables are there and the box counts the statements. A script that
// fails runs as one transaction: nothing stays, the failing statement is selected in the
// editor (after a comment with accented letters: characters, not bytes) and the box
// holds SQLite's own message.
TEST(Conexoes, AplicaNoSQLitePelaJanela)
{
    PastaTemporaria pasta;
    CaixasDoTeste caixas;
    const QString destino = pasta.Caminho(QStringLiteral("destino.db"));
    Guarda({SQLite(QStringLiteral("destino"), destino)});
    TModelo m;
    m.SetTipoDeModelo(TipoDeModelo::Logico);
    importacao::TDescricao d = importacao::LeRoteiroSQLite(Loja);
    ASSERT_FALSE(d.Falhou);
    importacao::ConstroiEsquema(d, m);
    TMngTemplate tpl;
    ASSERT_EQ(tpl.Importa(TemplateDoPrograma(QStringLiteral("sqlite"))), QString());
    TGeradorDDL gerador(m, &tpl);
    gerador.Silencioso = true;
    {
        Aplicacao a(QStringLiteral("destino"), gerador.GeraDDL().Roteiro());
        caixas.respostas = {QMessageBox::No};
        EXPECT_FALSE(a.janela.AplicaAoBanco());
        EXPECT_TRUE(a.escolheu);
        ASSERT_EQ(caixas.vistas.size(), 1);
        EXPECT_TRUE(
            caixas.vistas[0].startsWith(QStringLiteral("3|Aplicar ao banco de dados|Aplicar o roteiro em SQLite ")))
            << caixas.vistas[0].toStdString();
        EXPECT_TRUE(caixas.vistas[0].contains(QStringLiteral("numa só transação")));
        EXPECT_FALSE(QFile::exists(destino));

        caixas.respostas = {QMessageBox::Yes};
        EXPECT_TRUE(a.janela.AplicaAoBanco());
        EXPECT_EQ(TabelasSQLite(destino), (QStringList{"cliente", "pedido"}));
        ASSERT_EQ(caixas.vistas.size(), 3);
        EXPECT_EQ(caixas.vistas[2], QStringLiteral("0|Aplicar ao banco de dados|Roteiro aplicado em SQLite ") +
                                        destino + QStringLiteral(": 2 instruções."));
    }
    caixas.vistas.clear();
    const QString roteiro = QStringLiteral("-- Geração: ação e opção\n"
                                           "CREATE TABLE nova (x INTEGER);\n\n"
                                           "/* segunda */ CREATE TABLE cliente (id INTEGER);\n"
                                           "CREATE TABLE outra (y INTEGER);\n");
    Aplicacao a(QStringLiteral("destino"), roteiro);
    caixas.respostas = {QMessageBox::Yes};
    EXPECT_FALSE(a.janela.AplicaAoBanco());
    EXPECT_EQ(a.Selecionado(), QStringLiteral("CREATE TABLE cliente (id INTEGER);"));
    EXPECT_EQ(TabelasSQLite(destino), (QStringList{"cliente", "pedido"}));
    ASSERT_EQ(caixas.vistas.size(), 2);
    EXPECT_EQ(caixas.vistas[1], QStringLiteral("2|Aplicar ao banco de dados|Erro: linha 4, coluna 15:\r"
                                               "table cliente already exists\r"
                                               "Nada foi aplicado: as 1 instruções anteriores foram desfeitas."));
}

// With a PostgreSQL server that asks for a password: the dialog's test asks it and shows
// the engine's message for a wrong one; the import and "Aplicar" ask it again (nothing
// keeps it), the import opens the schema read (its tables, of the schema named), and
// a refused statement of the script is selected with PostgreSQL's message and leaves
// nothing (one transaction). The connections' file holds no password.
TEST(Conexoes, PostgreSQLPelaJanela)
{
    ServidorPg pg;
    ASSERT_EQ(pg.Falha(), QString());
    {
        ConexaoPg su(pg.Conexao(QStringLiteral("postgres")));
        ASSERT_EQ(su.Falha(), QString());
        ASSERT_EQ(su.Executa(QStringLiteral("CREATE ROLE ana LOGIN PASSWORD 'segredo de ana'")), QString());
        ASSERT_EQ(su.Executa(QStringLiteral("CREATE DATABASE loja OWNER ana")), QString());
        // Ana must give her password; the test's own account still needs none.
        const QStringList hba = su.Linhas(QStringLiteral("SELECT setting FROM pg_settings WHERE name = 'hba_file'"));
        ASSERT_EQ(hba.size(), 1);
        ASSERT_EQ(su.Executa(QStringLiteral("COPY (SELECT 'local all vexmar trust' UNION ALL SELECT 'local all ana "
                                            "scram-sha-256') TO '%1'")
                                 .arg(hba[0])),
                  QString());
        ASSERT_EQ(su.Linhas(QStringLiteral("SELECT pg_reload_conf()")), QStringList{"t"});
        ConexaoPg loja(pg.Conexao(QStringLiteral("loja")));
        ASSERT_EQ(loja.Executa(QStringLiteral("CREATE SCHEMA vendas; CREATE TABLE vendas.cliente (id integer PRIMARY "
                                              "KEY, nome varchar(40) NOT NULL); CREATE TABLE vendas.pedido (id "
                                              "integer PRIMARY KEY, cliente integer REFERENCES vendas.cliente); "
                                              "CREATE TABLE public.fora (id integer); ALTER SCHEMA vendas OWNER TO "
                                              "ana; ALTER TABLE vendas.cliente OWNER TO ana")),
                  QString());
    }
    const QString pastaDoSoquete = pg.Conexao(QString()).section(u' ', 0, 0).mid(5);
    PastaTemporaria pasta;
    CaixasDoTeste caixas;
    SenhasDoTeste senhas;
    TvxDM dm;
    {
        TvxFmConexoes d(dm, nullptr);
        d.Nova();
        d.Nome()->setText(QStringLiteral("loja"));
        d.Soquete()->setText(pastaDoSoquete);
        d.Porta()->setValue(5432);
        d.Banco()->setText(QStringLiteral("loja"));
        d.Usuario()->setText(QStringLiteral("ana"));
        d.Opcoes()->setText(QStringLiteral("sslmode=disable gssencmode=disable connect_timeout=10"));
        senhas.respostas = {QStringLiteral("errada")};
        d.Testa();
        ASSERT_EQ(senhas.pedidas.size(), 1);
        EXPECT_TRUE(senhas.pedidas[0].startsWith(QLatin1String("PostgreSQL ana@"))) << senhas.pedidas[0].toStdString();
        ASSERT_EQ(caixas.vistas.size(), 1);
        EXPECT_TRUE(
            caixas.vistas[0].startsWith(QStringLiteral("2|Conexões|Não foi possível conectar a PostgreSQL ana@")));
        EXPECT_TRUE(caixas.vistas[0].contains(QLatin1String("password authentication failed for user \"ana\"")))
            << caixas.vistas[0].toStdString();
        senhas.respostas = {QStringLiteral("segredo de ana")};
        d.Testa();
        ASSERT_EQ(caixas.vistas.size(), 2);
        EXPECT_TRUE(caixas.vistas[1].startsWith(QStringLiteral("0|Conexões|Conexão bem-sucedida")))
            << caixas.vistas[1].toStdString();
        ASSERT_TRUE(d.Confirma());
    }
    const QByteArray bytes = Bytes(conexoes::Arquivo());
    EXPECT_TRUE(bytes.contains("ana"));
    EXPECT_FALSE(bytes.contains("segredo"));
    EXPECT_FALSE(bytes.contains("errada"));

    Janela j;
    Troca<std::function<bool(TvxFmImportar&)>> dialogo(TvxFmImportar::Executa, [](TvxFmImportar& d) {
        d.OrigemConexao()->setChecked(true);
        d.Conexao()->setCurrentText(QStringLiteral("loja"));
        d.Esquema()->setText(QStringLiteral("vendas"));
        return true;
    });
    senhas.respostas = {QStringLiteral("segredo de ana")};
    j.janela.importarExecute();
    EXPECT_EQ(senhas.pedidas.size(), 3);
    ASSERT_TRUE(j.Modelo());
    EXPECT_EQ(j.Modelo()->NomeEsquema, QStringLiteral("loja.vendas"));
    EXPECT_EQ(Tabelas(*j.Modelo()), (QStringList{"cliente(id,nome)", "pedido(id,cliente)"}));
    EXPECT_EQ(j.caixas, QStringList());

    // The imported schema's own script, applied back into the database's public schema.
    TGeradorDDL gerador(*j.Modelo(), &j.Modelo()->Template());
    gerador.Silencioso = true;
    const QString roteiro = gerador.GeraDDL().Roteiro();
    caixas.vistas.clear();
    {
        Aplicacao a(QStringLiteral("loja"), roteiro + QStringLiteral("\nCREATE TABLE fora (id integer);\n"));
        caixas.respostas = {QMessageBox::Yes};
        senhas.respostas = {QStringLiteral("segredo de ana")};
        EXPECT_FALSE(a.janela.AplicaAoBanco());
        EXPECT_EQ(a.Selecionado(), QStringLiteral("CREATE TABLE fora (id integer);"));
        ASSERT_EQ(caixas.vistas.size(), 2);
        EXPECT_TRUE(caixas.vistas[1].contains(QLatin1String("relation \"fora\" already exists")))
            << caixas.vistas[1].toStdString();
        EXPECT_TRUE(caixas.vistas[1].contains(QLatin1String("foram desfeitas")));
    }
    ConexaoPg loja(pg.Conexao(QStringLiteral("loja")));
    EXPECT_EQ(loja.Linhas(QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = 'public' ORDER BY 1")),
              QStringList{"fora"});
    caixas.vistas.clear();
    {
        Aplicacao a(QStringLiteral("loja"), roteiro);
        caixas.respostas = {QMessageBox::Yes};
        senhas.respostas = {QStringLiteral("segredo de ana")};
        EXPECT_TRUE(a.janela.AplicaAoBanco());
        ASSERT_EQ(caixas.vistas.size(), 2);
        EXPECT_TRUE(caixas.vistas[1].startsWith(QLatin1String("0|Aplicar ao banco de dados|Roteiro aplicado em "
                                                              "PostgreSQL ana@")))
            << caixas.vistas[1].toStdString();
    }
    EXPECT_EQ(loja.Linhas(QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = 'public' ORDER BY 1")),
              (QStringList{"cliente", "fora", "pedido"}));
    EXPECT_EQ(senhas.pedidas.size(), 5);
}

// MariaDB keeps each table as it is made: the question says so before anything runs,
// and a refused statement leaves the ones before it in the database, which the box
// counts; the password the server wants is asked (none was kept).
TEST(Conexoes, MariaDBPelaJanela)
{
    ServidorMariaDB maria;
    ASSERT_EQ(maria.Falha(), QString());
    {
        ConexaoMariaDB root(maria.Soquete(), QString());
        ASSERT_EQ(root.Falha(), QString());
        ASSERT_EQ(root.Executa(QStringLiteral("CREATE DATABASE loja; CREATE USER ana@localhost IDENTIFIED BY "
                                              "'segredo de ana'; GRANT ALL ON loja.* TO ana@localhost")),
                  QString());
    }
    PastaTemporaria pasta;
    CaixasDoTeste caixas;
    SenhasDoTeste senhas;
    TConexaoGuardada g;
    g.Nome = QStringLiteral("maria");
    g.Conexao.Motor = TMotor::MariaDB;
    g.Conexao.Soquete = maria.Soquete();
    g.Conexao.Usuario = QStringLiteral("ana");
    g.Conexao.Banco = QStringLiteral("loja");
    Guarda({g});
    Aplicacao a(QStringLiteral("maria"), QStringLiteral("CREATE TABLE a (x INT);\n"
                                                        "CREATE TABLE b (y INT);\n"
                                                        "CREATE TABLE a (z INT);\n"
                                                        "CREATE TABLE c (w INT);\n"));
    caixas.respostas = {QMessageBox::Yes};
    senhas.respostas = {QStringLiteral("segredo de ana")};
    EXPECT_FALSE(a.janela.AplicaAoBanco());
    EXPECT_EQ(senhas.pedidas.size(), 1);
    ASSERT_EQ(caixas.vistas.size(), 2);
    EXPECT_TRUE(caixas.vistas[0].contains(QStringLiteral("O MariaDB grava cada tabela assim que a cria")))
        << caixas.vistas[0].toStdString();
    EXPECT_EQ(caixas.vistas[1], QStringLiteral("2|Aplicar ao banco de dados|Erro: linha 3, coluna 1:\r"
                                               "Table 'a' already exists\r"
                                               "As 2 instruções anteriores ficaram no banco (o MariaDB não desfaz "
                                               "CREATE TABLE)."));
    EXPECT_EQ(a.Selecionado(), QStringLiteral("CREATE TABLE a (z INT);"));
    ConexaoMariaDB root(maria.Soquete(), QStringLiteral("loja"));
    EXPECT_EQ(root.Linhas(QStringLiteral("SHOW TABLES")), (QStringList{"a", "b"}));

    // A wrong password: the server's own message, and nothing runs.
    caixas.vistas.clear();
    caixas.respostas = {QMessageBox::Yes};
    senhas.respostas = {QStringLiteral("errada")};
    EXPECT_FALSE(a.janela.AplicaAoBanco());
    ASSERT_EQ(caixas.vistas.size(), 2);
    EXPECT_TRUE(caixas.vistas[1].contains(QStringLiteral("Access denied for user 'ana'@'localhost'")))
        << caixas.vistas[1].toStdString();
    EXPECT_EQ(root.Linhas(QStringLiteral("SHOW TABLES")), (QStringList{"a", "b"}));
}

// "Guardar a senha no chaveiro": the password asked once is kept in the keyring (a
// keyring and session bus of the test's own) and found there the next time, without
// asking; clearing the box in the dialog forgets it. The file still holds none.
TEST(Conexoes, SenhaGuardadaNoChaveiro)
{
    ServidorMariaDB maria;
    ASSERT_EQ(maria.Falha(), QString());
    {
        ConexaoMariaDB root(maria.Soquete(), QString());
        ASSERT_EQ(root.Executa(QStringLiteral("CREATE DATABASE loja; CREATE USER ana@localhost IDENTIFIED BY "
                                              "'segredo de ana'; GRANT ALL ON loja.* TO ana@localhost")),
                  QString());
    }
    Chaveiro chaveiro;
    ASSERT_EQ(chaveiro.Falha(), QString());
    PastaTemporaria pasta;
    CaixasDoTeste caixas;
    SenhasDoTeste senhas;
    TConexaoGuardada g;
    g.Nome = QStringLiteral("maria");
    g.Conexao.Motor = TMotor::MariaDB;
    g.Conexao.Soquete = maria.Soquete();
    g.Conexao.Usuario = QStringLiteral("ana");
    g.Conexao.Banco = QStringLiteral("loja");
    g.NoChaveiro = true;
    Guarda({g});
    ASSERT_EQ(importacao::SenhaDoChaveiro(g.Conexao), QString());

    importacao::TConexao c;
    senhas.respostas = {QStringLiteral("segredo de ana")};
    ASSERT_TRUE(conexoes::Prepara(nullptr, g, c));
    EXPECT_EQ(senhas.pedidas.size(), 1);
    EXPECT_EQ(importacao::SenhaDoChaveiro(g.Conexao), QStringLiteral("segredo de ana"));
    ASSERT_TRUE(conexoes::Prepara(nullptr, g, c));
    EXPECT_EQ(senhas.pedidas.size(), 1);
    EXPECT_EQ(c.Senha, QStringLiteral("segredo de ana"));
    EXPECT_EQ(caixas.vistas, QStringList());

    TvxDM dm;
    TvxFmConexoes d(dm, nullptr);
    ASSERT_TRUE(d.GuardarNoChaveiro()->isChecked());
    d.GuardarNoChaveiro()->setChecked(false);
    ASSERT_TRUE(d.Confirma());
    EXPECT_EQ(importacao::SenhaDoChaveiro(g.Conexao), QString());
    EXPECT_FALSE(Bytes(conexoes::Arquivo()).contains("segredo"));
    senhas.respostas = {QStringLiteral("segredo de ana")};
    ASSERT_TRUE(conexoes::Prepara(nullptr, conexoes::Carrega()[0], c));
    EXPECT_EQ(senhas.pedidas.size(), 2);
}
