#pragma once
// The readers of databases and scripts, each filling a description. None throws: a
// source that cannot be read gives a description marked Falhou whose first note is why.

#include <QByteArray>
#include <QString>

#include "conexao.h"
#include "descricao.h"

struct sqlite3;

namespace importacao {

// An SQLite database file, opened read-only.
TDescricao LeSQLite(const QString& arquivo);
// An open SQLite database (the one a script ran into).
TDescricao LeSQLite(sqlite3* banco);
// One schema of a PostgreSQL database ("public" unless another is named).
TDescricao LePostgreSQL(const TConexao& c, const QString& esquema = QString());
// A MariaDB/MySQL database: the connection's, or the one named.
TDescricao LeMariaDB(const TConexao& c, const QString& banco = QString());

// A PostgreSQL script, parsed by PostgreSQL's own parser (no server): its CREATE TABLE
// statements, their column and table constraints, and the constraints ALTER TABLE adds.
// Only the tables of the schema named ("public", or unqualified, by default).
TDescricao LeRoteiroPostgreSQL(const QByteArray& roteiro, const QString& esquema = QString());
// An SQLite script, run into a database in memory and read back from its catalog.
TDescricao LeRoteiroSQLite(const QByteArray& roteiro);
// A MariaDB/MySQL script, run through the connection in a scratch database of the given
// name, which must not exist yet: it is made for the script and dropped after reading.
TDescricao LeRoteiroMariaDB(const QByteArray& roteiro, const TConexao& c, const QString& rascunho);

// Where an offset of a text stands, as "linha L, coluna C" (both from 1, the column in
// characters).
QString Posicao(const QByteArray& texto, qsizetype deslocamento);

} // namespace importacao
