#pragma once
// A connection to a database, as the command line and the windows describe it: the
// engine, where it is (host and port, a socket, a libpq service, or an SQLite file),
// which database and user, the password the caller hands in (from the environment or
// the keyring, never from a command line) and options passed to the client library as
// they are (TLS: sslmode, sslrootcert, ssl-ca...).

#include <QMap>
#include <QString>

namespace importacao {

enum class TMotor { SQLite, PostgreSQL, MariaDB };

struct TConexao {
    TMotor Motor = TMotor::PostgreSQL;
    QString Host;
    int Porta = 0;
    QString Banco;
    QString Usuario;
    QString Soquete;
    QString Servico;
    QString Arquivo; // SQLite
    QString Senha;
    // Every other key=value, passed through.
    QMap<QString, QString> Opcoes;

    // From libpq's "key=value ..." form (values in single quotes may hold blanks; a
    // backslash escapes the next character). MariaDB takes the same form with the keys
    // host, port, socket, database and user; "dbname" is taken for "database" too. A
    // "password" key is refused: a command line is no place for it. Empty on success,
    // the message otherwise.
    QString Le(const QString& texto);
    // libpq's conninfo for the connection, the password included when there is one.
    QString TextoLibpq() const;
    // What names the database in messages: engine, user@host:port/database (no password).
    QString Descricao() const;
};

} // namespace importacao
