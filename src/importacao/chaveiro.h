#pragma once
// Connection passwords kept in the desktop's keyring (the Secret Service, through
// libsecret), never in a file of the program: one entry per engine, host or socket,
// port, database and user.

#include <QString>

#include "conexao.h"

namespace importacao {

// The password kept for the connection; empty when there is none or no keyring answers
// (no session bus: nothing is started to look for one).
QString SenhaDoChaveiro(const TConexao& c);
// Keeps the password for the connection; the failure's message, empty on success.
QString GuardaNoChaveiro(const TConexao& c, const QString& senha);
// Forgets it; false when there was none or no keyring answers.
bool EsqueceDoChaveiro(const TConexao& c);

} // namespace importacao
