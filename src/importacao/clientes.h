#pragma once
// The engines' client libraries behind small owners, for the readers (not part of the
// library's interface).

#include <QString>
#include <QStringList>
#include <libpq-fe.h>
#include <mysql.h>
#include <vector>

#include "conexao.h"

namespace importacao {

using TLinhas = std::vector<QStringList>;

// One statement of a script and where it starts (a byte offset).
struct TInstrucao {
    qsizetype inicio;
    QByteArray texto;
};
// Past the blanks, the comments and (when asked) the semicolons from the offset. A
// comment left open reaches the end of the text, and `aberto` then says so.
qsizetype PulaBrancos(const QByteArray& roteiro, qsizetype i, bool pontosEVirgulas, bool* aberto = nullptr);
// Where the statement that starts at the offset really begins: past the blanks and the
// comments before it.
qsizetype InicioDaInstrucao(const QByteArray& roteiro, qsizetype i);
// A MariaDB script's statements, split as its own client splits them.
std::vector<TInstrucao> InstrucoesMaria(const QByteArray& roteiro);
// A PostgreSQL script's statements, split by PostgreSQL's scanner; false (and the
// scanner's message and offset) when it cannot read the script.
bool InstrucoesPg(const QByteArray& roteiro, std::vector<TInstrucao>& instrucoes, QString& falha, qsizetype& onde);

class TClientePg {
public:
    explicit TClientePg(const TConexao& c);
    ~TClientePg() { PQfinish(m_c); }
    TClientePg(const TClientePg&) = delete;
    TClientePg& operator=(const TClientePg&) = delete;
    // Empty when connected, the engine's message otherwise.
    QString Falha() const;
    // The rows of a query with its parameters; false (and the message in falha) when it failed.
    bool Consulta(const char* sql, const QStringList& parametros, TLinhas& linhas, QString& falha);
    // A NULL reads as the empty text; these say which were NULL, per row and column.
    std::vector<std::vector<bool>> Nulos;
    PGconn* c() const { return m_c; }

private:
    PGconn* m_c;
};

class TClienteMaria {
public:
    // Connects with the database named (none: without one).
    TClienteMaria(const TConexao& c, const QString& banco);
    ~TClienteMaria() { mysql_close(m_c); }
    TClienteMaria(const TClienteMaria&) = delete;
    TClienteMaria& operator=(const TClienteMaria&) = delete;
    QString Falha() const { return m_falha; }
    // The client's error number of a failed connection (0 when connected).
    unsigned Erro() const { return m_erro; }
    // Runs one statement, dropping any rows; empty on success, the engine's message otherwise.
    QString Executa(const QByteArray& sql);
    bool Consulta(const QString& sql, TLinhas& linhas, QString& falha, std::vector<std::vector<bool>>* nulos = nullptr);
    // A string literal of the text.
    QString Literal(const QString& texto);

private:
    MYSQL* m_c;
    QString m_falha;
    unsigned m_erro = 0;
};

} // namespace importacao
