#include "aplicacao.h"

#include <sqlite3.h>

#include "clientes.h"
#include "leitores.h"

namespace importacao {

namespace {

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
            r.Posicao = Posicao(roteiro, InicioDaInstrucao(roteiro, resto - base));
            r.Mensagem = QString::fromUtf8(sqlite3_errmsg(b));
        } else if (s) {
            ++r.Instrucoes;
        }
        sqlite3_finalize(s);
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
    if (!InstrucoesPg(roteiro, instrucoes, falha, onde)) {
        r.Posicao = Posicao(roteiro, onde);
        r.Mensagem = falha;
        return r;
    }
    ExecutaPg(pg.c(), "BEGIN");
    for (const TInstrucao& i : instrucoes) {
        if (const QString f = ExecutaPg(pg.c(), i.texto); !f.isEmpty()) {
            r.Posicao = Posicao(roteiro, InicioDaInstrucao(roteiro, i.inicio));
            r.Mensagem = f;
            ExecutaPg(pg.c(), "ROLLBACK");
            r.Desfeito = true;
            return r;
        }
        ++r.Instrucoes;
    }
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
            r.Posicao = Posicao(roteiro, InicioDaInstrucao(roteiro, i.inicio));
            r.Mensagem = f;
            return r;
        }
        ++r.Instrucoes;
    }
    r.Aplicado = true;
    return r;
}

} // namespace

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
