// vexmar-cli import: a database or an SQL script read into a new logical schema.
#include <cstdio>
#include <span>
#include <utility>

#include "comandos.h"
#include "conversao.h"
#include "ddl.h"
#include "documento/abertos.h"
#include "documento/modelo.h"
#include "aplicacao.h"
#include "chaveiro.h"
#include "importacao.h"
#include "template/template.h"

using namespace importacao;

namespace {

// Hands back the bad-usage exit code, so a caller prints and leaves in one statement.
int UsoDoApply()
{
    std::fputs("uso: vexmar-cli apply ESQUEMA (--sqlite ARQUIVO | --postgresql CONEXAO | --mariadb CONEXAO)\n"
               "                      [--template NOME]\n",
               stderr);
    return 2;
}

int UsoDoImport()
{
    std::fputs("uso: vexmar-cli import (--sqlite ARQUIVO | --postgresql CONEXAO | --mariadb CONEXAO |\n"
               "                         --script ARQUIVO.sql --dialect postgresql|sqlite|mariadb)\n"
               "                        SAIDA [--template NOME] [--schema NOME]\n",
               stderr);
    return 2;
}

// The password comes from the environment (PGPASSWORD, which libpq also reads itself, or
// MARIADB_PWD) or else from the keyring, never from the command line.
void Senha(TConexao& c)
{
    // An empty variable counts as unset and leads to the keyring. The engine must be set before
    // this call, since it picks the variable, and the keyring is asked with the whole connection.
    c.Senha = qEnvironmentVariable(c.Motor == TMotor::PostgreSQL ? "PGPASSWORD" : "MARIADB_PWD");
    if (c.Senha.isEmpty())
        c.Senha = SenhaDoChaveiro(c);
}

// A null string means the option was not given; Pedido tells the sources apart by that, so the
// fields must stay null until LeOpcoes fills them.
struct TArgumentos {
    QString sqlite, postgresql, mariadb, roteiro, dialeto, saida, modelo, esquema;
};

// Options that take a value (each at most once) and one plain argument, into `unico`:
// false when an argument is neither, a second plain one comes, or none does.
bool LeOpcoes(const QStringList& args, std::span<const std::pair<const char*, QString*>> opcoes, QString& unico)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        bool achou = false;
        for (const auto& [nome, valor] : opcoes)
            if (args[i] == QLatin1String(nome) && i + 1 < args.size() && valor->isNull()) {
                *valor = args[++i];
                achou = true;
            }
        if (achou)
            continue;
        // A repeated option, one without its value and an unknown one all end here, because none
        // was taken above and each starts with a dash.
        if (args[i].startsWith(u'-') || !unico.isEmpty())
            return false;
        unico = args[i];
    }
    return !unico.isEmpty();
}

bool LeArgumentos(const QStringList& args, TArgumentos& a)
{
    // The pairs point into `a`, so parsing fills its fields directly. A new option needs a field
    // and an entry here.
    const std::pair<const char*, QString*> opcoes[] = {
        {"--sqlite", &a.sqlite},   {"--postgresql", &a.postgresql}, {"--mariadb", &a.mariadb}, {"--script", &a.roteiro},
        {"--dialect", &a.dialeto}, {"--template", &a.modelo},       {"--schema", &a.esquema},
    };
    return LeOpcoes(args, opcoes, a.saida);
}

// The request from the arguments; empty on success, the message otherwise (exit 2 for
// bad usage when `uso` is set).
QString Pedido(const TArgumentos& a, TPedido& p, bool& uso)
{
    // Set before the checks so that an early return counts as bad usage. It stays set on some
    // successful returns too, so the caller may read it only along with a message.
    uso = true;
    // With a script, --mariadb names the server that runs it and is not a source of its own:
    // --script with --mariadb counts 1, while --sqlite with --mariadb counts 2 and is refused.
    const int fontes = int(!a.sqlite.isNull()) + int(!a.postgresql.isNull()) + int(!a.roteiro.isNull()) +
                       int(!a.mariadb.isNull() && a.roteiro.isNull());
    // A script and its dialect come together or not at all. The "-" is no message for the user: it
    // tells Importa to print the usage.
    if (fontes != 1 || (a.roteiro.isNull() != a.dialeto.isNull()))
        return QStringLiteral("-");
    p.Esquema = a.esquema;
    if (!a.sqlite.isNull()) {
        p.Fonte = TFonteDoEsquema::SQLite;
        p.Arquivo = a.sqlite;
        return QString();
    }
    if (!a.roteiro.isNull()) {
        p.Arquivo = a.roteiro;
        if (a.dialeto == u"postgresql")
            p.Fonte = TFonteDoEsquema::RoteiroPostgreSQL;
        else if (a.dialeto == u"sqlite")
            p.Fonte = TFonteDoEsquema::RoteiroSQLite;
        else if (a.dialeto == u"mariadb" || a.dialeto == u"mysql")
            p.Fonte = TFonteDoEsquema::RoteiroMariaDB;
        else
            return QStringLiteral("-");
        // The other two dialects take no connection, so a --mariadb given with them is refused
        // rather than ignored.
        if (p.Fonte != TFonteDoEsquema::RoteiroMariaDB)
            return a.mariadb.isNull() ? QString() : QStringLiteral("-");
        if (a.mariadb.isNull() || a.esquema.isEmpty())
            return QStringLiteral("Um roteiro MariaDB roda num servidor: --mariadb CONEXAO e --schema com o nome do "
                                  "banco de rascunho (que não pode existir).");
    } else {
        // Exactly one source was given and SQLite and scripts are dealt with, so a missing
        // --postgresql means --mariadb.
        p.Fonte = a.postgresql.isNull() ? TFonteDoEsquema::MariaDB : TFonteDoEsquema::PostgreSQL;
    }
    // The arguments are well formed from here on; a connection string that is refused exits with
    // 1, not 2.
    uso = false;
    p.Conexao.Motor = p.Fonte == TFonteDoEsquema::PostgreSQL ? TMotor::PostgreSQL : TMotor::MariaDB;
    if (const QString f = p.Conexao.Le(a.postgresql.isNull() ? a.mariadb : a.postgresql); !f.isEmpty())
        return f;
    // Comes after the connection string is read, since the keyring lookup takes the connection.
    Senha(p.Conexao);
    return QString();
}

} // namespace

// Exits with 0 when saved, 1 when something cannot be read or saved, 2 for bad usage and 3 when
// saved although some notes were errors.
int Importa(const QStringList& args, TDocumentos& docs)
{
    TArgumentos a;
    if (!LeArgumentos(args, a))
        return UsoDoImport();
    TPedido pedido;
    bool uso = false;
    if (const QString f = Pedido(a, pedido, uso); !f.isEmpty()) {
        if (uso && f == u"-")
            return UsoDoImport();
        Erro(f);
        return uso ? 2 : 1;
    }
    // Resolved before the source is read, so a wrong template name stops the run before any
    // database is contacted.
    const QString modelo = ArquivoDoTemplate(a.modelo.isEmpty() ? TemplateDaFonte(pedido.Fonte) : a.modelo);
    if (modelo.isEmpty())
        return 1;
    const TDescricao d = Le(pedido);
    if (d.Falhou) {
        for (const TNota& n : d.Notas)
            Erro(n.Linha());
        return 1;
    }
    // The document is created only once the source has been read, so a failed read leaves none
    // behind.
    TModelo* m = NovoEsquemaLogico(docs);
    if (const QString f = m->Template().Importa(modelo); !f.isEmpty()) {
        Erro(f);
        return 1;
    }
    // An error note does not stop the save: what could be built is written and the exit code 3
    // reports the rest. Warnings alone still give 0.
    bool houveErro = false;
    for (const TNota& n : ConstroiEsquema(d, *m)) {
        Erro((n.Erro ? QStringLiteral("Erro: ") : QStringLiteral("Aviso: ")) + n.Linha());
        houveErro = houveErro || n.Erro;
    }
    if (!m->SalvaEsquema(a.saida))
        return 1;
    return houveErro ? 3 : 0;
}

// vexmar-cli apply: the schema's script run in a database. 0 applied, 1 refused (the
// engine's message and the failing statement's place) or the schema, the template or
// the database cannot be read, 2 bad usage.
int Aplicar(const QStringList& args, const AbreEsquema& abre)
{
    QString esquema, sqlite, postgresql, mariadb, modelo;
    const std::pair<const char*, QString*> opcoes[] = {
        {"--sqlite", &sqlite}, {"--postgresql", &postgresql}, {"--mariadb", &mariadb}, {"--template", &modelo}};
    // Exactly one target database is accepted: with --sqlite and --mariadb together the sum is 2
    // and the usage is shown.
    if (!LeOpcoes(args, opcoes, esquema) ||
        int(!sqlite.isNull()) + int(!postgresql.isNull()) + int(!mariadb.isNull()) != 1)
        return UsoDoApply();
    TConexao c;
    c.Motor = !sqlite.isNull() ? TMotor::SQLite : (!postgresql.isNull() ? TMotor::PostgreSQL : TMotor::MariaDB);
    c.Arquivo = sqlite;
    // SQLite needs only the file path; the servers have a connection string to parse, and then a
    // password to find.
    if (c.Motor != TMotor::SQLite) {
        if (const QString f = c.Le(c.Motor == TMotor::PostgreSQL ? postgresql : mariadb); !f.isEmpty()) {
            Erro(f);
            return 1;
        }
        Senha(c);
    }
    TModelo* m = abre(esquema);
    if (!m || !EsquemaLogico(*m, esquema))
        return 1;
    // The engine's own template unless another is named: the script must be that engine's.
    if (modelo.isEmpty())
        modelo = c.Motor == TMotor::SQLite
                     ? QStringLiteral("sqlite")
                     : (c.Motor == TMotor::PostgreSQL ? QStringLiteral("postgresql") : QStringLiteral("mariadb"));
    const QString arquivo = ArquivoDoTemplate(modelo);
    if (arquivo.isEmpty())
        return 1;
    // Kept apart from the schema's own template, which is neither used nor changed here. The
    // generator holds a pointer to it, so it must be declared first and outlive it.
    TMngTemplate tpl;
    if (const QString f = tpl.Importa(arquivo); !f.isEmpty()) {
        Erro(f);
        return 1;
    }
    TGeradorDDL gerador(*m, &tpl);
    gerador.Silencioso = true;
    const TResultadoDaAplicacao r = Aplica(gerador.GeraDDL().Roteiro().toUtf8(), c);
    if (!r.Aplicado) {
        // Without a place in the script the message goes out alone, with no "Erro:" prefix.
        Erro(r.Posicao.isEmpty() ? r.Mensagem
                                 : QStringLiteral("Erro: ") + r.Posicao + QStringLiteral(": ") + r.Mensagem);
        // When the first statement is the one that fails, nothing came before it and there is no
        // more to tell. Otherwise the user must know whether the earlier ones remain: after a
        // failure at the fourth, the count is 3.
        if (r.Instrucoes > 0)
            Erro(r.Desfeito ? QStringLiteral("Nada foi aplicado: as %1 instruções anteriores foram desfeitas.")
                                  .arg(r.Instrucoes)
                            : QStringLiteral("As %1 instruções anteriores ficaram no banco (o MariaDB não desfaz "
                                             "CREATE TABLE).")
                                  .arg(r.Instrucoes));
        return 1;
    }
    std::printf("Aplicado: %d instruções.\n", r.Instrucoes);
    return 0;
}
