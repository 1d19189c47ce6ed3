/*
 * Runs a script against one of three database engines, and tests whether a connection works.
 * Aplica and TestaConexao both choose by c.Motor; each engine's function opens its own connection,
 * runs the statements in script order and stops at the first failure. The SQLite and PostgreSQL
 * paths put the script between BEGIN and COMMIT, the MariaDB path does not. A failing statement is
 * reported as a byte range of the script as it was given, through Falhou, with its end found by
 * FimNoSQLite or ComDelimitador.
 */
#include "aplicacao.h"

#include <QFileInfo>
#include <algorithm>
#include <sqlite3.h>

#include "clientes.h"
#include "leitores.h"

namespace importacao {

namespace {

// A statement's end with its delimiter when one follows it, blanks apart; without one,
// the end of its last word.
qsizetype ComDelimitador(const QByteArray& r, qsizetype fim)
{
    // Blanks are passed only to look for the semicolon. With "DROP x ;" and fim 6 it is found at 7
    // and 8 is returned; when there is none, the blanks before fim are trimmed instead.
    qsizetype i = fim;
    while (i < r.size() && QChar::isSpace(static_cast<uchar>(r[i])))
        ++i;
    if (i < r.size() && r[i] == ';')
        return i + 1;
    while (fim > 0 && QChar::isSpace(static_cast<uchar>(r[fim - 1])))
        --fim;
    return fim;
}

// Where the SQLite statement that starts at the offset ends: at the semicolon that
// completes it (sqlite3_complete knows quotes, comments and the bodies of triggers). The
// parser's own tail is no help here: on an error it stops at the word it refused.
qsizetype FimNoSQLite(const QByteArray& r, qsizetype inicio)
{
    // Each semicolon is only a candidate: one inside a quoted text or a trigger's body leaves the
    // piece incomplete, and the search goes on to the next.
    for (qsizetype i = r.indexOf(';', inicio); i >= 0; i = r.indexOf(';', i + 1))
        if (sqlite3_complete(r.mid(inicio, i + 1 - inicio).constData()))
            return i + 1;
    return ComDelimitador(r, r.size());
}

void Falhou(TResultadoDaAplicacao& r, const QByteArray& roteiro, qsizetype inicio, qsizetype fim,
            const QString& mensagem)
{
    // Passing blanks and comments may carry the start beyond fim; the max keeps the range from
    // turning negative.
    r.Inicio = InicioDaInstrucao(roteiro, inicio);
    r.Fim = std::max(r.Inicio, fim);
    r.Posicao = Posicao(roteiro, r.Inicio);
    r.Mensagem = mensagem;
}

TResultadoDaAplicacao SemConexao(const QString& mensagem)
{
    TResultadoDaAplicacao r;
    r.Mensagem = mensagem;
    return r;
}

TResultadoDaAplicacao NoSQLite(const QByteArray& roteiro, const TConexao& c)
{
    sqlite3* b = nullptr;
    if (sqlite3_open_v2(c.Arquivo.toUtf8().constData(), &b, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        const QString m = QString::fromUtf8(b ? sqlite3_errmsg(b) : "?");
        // A failed open may still give a handle, so it is closed here too, after its message was
        // copied.
        sqlite3_close(b);
        return SemConexao(QStringLiteral("Não foi possível abrir o banco SQLite \"%1\": %2").arg(c.Arquivo, m));
    }
    TResultadoDaAplicacao r;
    sqlite3_exec(b, "BEGIN", nullptr, nullptr, nullptr);
    const QByteArray texto = roteiro + '\0';
    const char* const base = texto.constData();
    const char* resto = base;
    bool falhou = false;
    while (*resto && !falhou) {
        while (*resto && QChar::isSpace(static_cast<uchar>(*resto)))
            ++resto;
        if (!*resto)
            break;
        sqlite3_stmt* s = nullptr;
        const char* depois = nullptr;
        int rc = sqlite3_prepare_v2(b, resto, -1, &s, &depois);
        if (rc == SQLITE_OK && s) {
            while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            }
            if (rc == SQLITE_DONE)
                rc = SQLITE_OK;
        }
        if (rc != SQLITE_OK) {
            falhou = true;
            // The copy differs from roteiro only by a byte at its end, so resto - base is an
            // offset in both. The message is taken before the ROLLBACK below, which would replace
            // it.
            const qsizetype inicio = InicioDaInstrucao(roteiro, resto - base);
            Falhou(r, roteiro, inicio, FimNoSQLite(roteiro, inicio), QString::fromUtf8(sqlite3_errmsg(b)));
        } else if (s) {
            // With only comments left to read, the prepare succeeds and s is null: no failure, but
            // nothing to count either.
            ++r.Instrucoes;
        }
        sqlite3_finalize(s);
        // A tail that did not advance would prepare the same text for ever; jumping to the final
        // zero ends the loop.
        resto = depois && depois > resto ? depois : resto + std::strlen(resto);
    }
    sqlite3_exec(b, falhou ? "ROLLBACK" : "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(b);
    r.Aplicado = !falhou;
    r.Desfeito = falhou;
    return r;
}

QString ExecutaPg(PGconn* c, const QByteArray& sql)
{
    PGresult* r = PQexec(c, sql.constData());
    const ExecStatusType s = PQresultStatus(r);
    const QString falha = s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK || s == PGRES_EMPTY_QUERY
                              ? QString()
                              : QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
    // The message belongs to the result, so it has to be copied before this call. An empty text
    // returned means success, as an empty query does.
    PQclear(r);
    return falha;
}

TResultadoDaAplicacao NoPostgreSQL(const QByteArray& roteiro, const TConexao& c)
{
    TClientePg pg(c);
    if (const QString f = pg.Falha(); !f.isEmpty())
        return SemConexao(QStringLiteral("Não foi possível conectar a %1: %2").arg(c.Descricao(), f));
    std::vector<TInstrucao> instrucoes;
    QString falha;
    qsizetype onde = 0;
    TResultadoDaAplicacao r;
    // The whole script is split before BEGIN, so a scanner's failure comes before any statement is
    // run and Desfeito stays false.
    if (!InstrucoesPg(roteiro, instrucoes, falha, onde)) {
        // The scanner's place is a word, not a statement: that word is selected.
        r.Posicao = Posicao(roteiro, onde);
        r.Mensagem = falha;
        r.Inicio = std::clamp(onde, qsizetype(0), roteiro.size());
        r.Fim = r.Inicio;
        while (r.Fim < roteiro.size() && !QChar::isSpace(static_cast<uchar>(roteiro[r.Fim])))
            ++r.Fim;
        return r;
    }
    ExecutaPg(pg.c(), "BEGIN");
    for (const TInstrucao& i : instrucoes) {
        if (const QString f = ExecutaPg(pg.c(), i.texto); !f.isEmpty()) {
            Falhou(r, roteiro, i.inicio, ComDelimitador(roteiro, i.inicio + i.texto.size()), f);
            ExecutaPg(pg.c(), "ROLLBACK");
            r.Desfeito = true;
            return r;
        }
        ++r.Instrucoes;
    }
    // PostgreSQL checks deferred constraints at COMMIT, so it may fail after all the statements
    // ran. No single one is to blame then, and Inicio and Fim stay -1.
    if (const QString f = ExecutaPg(pg.c(), "COMMIT"); !f.isEmpty()) {
        r.Mensagem = f;
        r.Desfeito = true;
        return r;
    }
    r.Aplicado = true;
    return r;
}

TResultadoDaAplicacao NoMariaDB(const QByteArray& roteiro, const TConexao& c)
{
    TClienteMaria m(c, c.Banco);
    if (!m.Falha().isEmpty())
        return SemConexao(QStringLiteral("Não foi possível conectar a %1: %2").arg(c.Descricao(), m.Falha()));
    TResultadoDaAplicacao r;
    for (const TInstrucao& i : InstrucoesMaria(roteiro)) {
        if (const QString f = m.Executa(i.texto); !f.isEmpty()) {
            Falhou(r, roteiro, i.inicio, ComDelimitador(roteiro, i.inicio + i.texto.size()), f);
            // Desfeito stays false here, and Instrucoes tells how many statements ran before the
            // failing one.
            return r;
        }
        ++r.Instrucoes;
    }
    r.Aplicado = true;
    return r;
}

} // namespace

TTesteDeConexao TestaConexao(const TConexao& c)
{
    TTesteDeConexao t;
    switch (c.Motor) {
    case TMotor::SQLite:
        // Only the file's presence is tested. Aplica would create a missing one, so opening it is
        // no test.
        if (!QFileInfo::exists(c.Arquivo))
            t.Falha = QStringLiteral("Não foi possível encontrar o arquivo.\rArquivo: ") + c.Arquivo;
        break;
    case TMotor::PostgreSQL: {
        const TClientePg pg(c);
        t.Falha = pg.Falha();
        t.FaltaSenha = !t.Falha.isEmpty() && c.Senha.isEmpty() && PQconnectionNeedsPassword(pg.c());
        break;
    }
    case TMotor::MariaDB: {
        const TClienteMaria m(c, c.Banco);
        t.Falha = m.Falha();
        // ER_ACCESS_DENIED_ERROR: the server refused the user without a password.
        t.FaltaSenha = !t.Falha.isEmpty() && c.Senha.isEmpty() && m.Erro() == 1045;
        break;
    }
    }
    return t;
}

TResultadoDaAplicacao Aplica(const QByteArray& roteiro, const TConexao& c)
{
    switch (c.Motor) {
    case TMotor::SQLite: return NoSQLite(roteiro, c);
    case TMotor::PostgreSQL: return NoPostgreSQL(roteiro, c);
    case TMotor::MariaDB: return NoMariaDB(roteiro, c);
    }
    return {};
}

} // namespace importacao
