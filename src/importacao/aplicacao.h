#pragma once
// A script run in a database, as the engine's part of "apply": one transaction where
// the engine allows it (SQLite and PostgreSQL undo the whole script when a statement
// fails; MariaDB commits each table as it is made), stopping at the first statement
// that fails.

#include <QByteArray>
#include <QString>

#include "conexao.h"

namespace importacao {

struct TResultadoDaAplicacao {
    bool Aplicado = false;
    // How many statements ran (all, when applied).
    int Instrucoes = 0;
    // Where the failing statement starts ("linha L, coluna C"), empty when the database
    // could not be reached; and the engine's message.
    QString Posicao;
    QString Mensagem;
    // Whether what ran before the failure was undone.
    bool Desfeito = false;
    // The failing statement's bytes in the script, from its first word to its end (its
    // delimiter included when it has one); both -1 when no statement failed. The script
    // window selects them.
    qsizetype Inicio = -1;
    qsizetype Fim = -1;
};

// For SQLite the connection's Arquivo is the database (made when missing).
TResultadoDaAplicacao Aplica(const QByteArray& roteiro, const TConexao& c);

// Whether the server takes the connection as it is: the engine's message when it does
// not, and whether what it lacks is a password (none was given and the server asks for
// one), so that a window asks for it only then. PostgreSQL reads PGPASSWORD, the
// service file and ~/.pgpass itself before it asks.
struct TTesteDeConexao {
    QString Falha;
    bool FaltaSenha = false;
};
TTesteDeConexao TestaConexao(const TConexao& c);

} // namespace importacao
