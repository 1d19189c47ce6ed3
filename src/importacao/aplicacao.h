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
};

// For SQLite the connection's Arquivo is the database (made when missing).
TResultadoDaAplicacao Aplica(const QByteArray& roteiro, const TConexao& c);

} // namespace importacao
