#pragma once
// Reverse engineering: where the schema comes from (a database or a script) and the one
// call that reads it into a description.

#include <QString>

#include "conexao.h"
#include "construcao.h"
#include "descricao.h"

namespace importacao {

enum class TFonteDoEsquema { SQLite, PostgreSQL, MariaDB, RoteiroPostgreSQL, RoteiroSQLite, RoteiroMariaDB };

struct TPedido {
    TFonteDoEsquema Fonte = TFonteDoEsquema::SQLite;
    // The server (PostgreSQL, MariaDB, and the MariaDB script's).
    TConexao Conexao;
    // The SQLite database or the script.
    QString Arquivo;
    // PostgreSQL: the schema read ("public" when empty); MariaDB: the database, when not
    // the connection's; a MariaDB script: the scratch database it runs in.
    QString Esquema;
};

TDescricao Le(const TPedido& p);

// The shipped template of the source's engine ("sqlite", "postgresql", "mariadb").
QString TemplateDaFonte(TFonteDoEsquema f);

} // namespace importacao
