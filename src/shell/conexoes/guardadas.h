#pragma once
// The connections the user keeps, in a file of their own in the program's folder
// (conexoes.ini, QSettings' INI form): the engine and everything that says where the
// database is, never a password. A password is asked when the connection is used, read
// from the desktop's keyring when the user chose to keep it there, or left to libpq
// (PGPASSWORD, ~/.pgpass, the service file).

#include <QString>
#include <vector>

#include "conexao.h"

struct TConexaoGuardada {
    QString Nome;
    // Its Senha is always empty.
    importacao::TConexao Conexao;
    // "Guardar a senha no chaveiro": the password asked once is kept in the keyring.
    bool NoChaveiro = false;
};

namespace conexoes {

// conexoes.ini in the program's folder.
QString Arquivo();
std::vector<TConexaoGuardada> Carrega(const QString& arquivo = Arquivo());
// Written whole; false with the reason on failure.
bool Grava(const std::vector<TConexaoGuardada>& lista, QString* erro = nullptr, const QString& arquivo = Arquivo());

QString NomeDoMotor(importacao::TMotor m);
// The options as the "Opções" field shows them: key=value, values with blanks quoted as
// libpq quotes them.
QString OpcoesEmTexto(const QMap<QString, QString>& opcoes);
// The "Opções" field read into the connection's options; empty on success, the message
// otherwise (a password, or a key that has a field of its own, is refused).
QString LeOpcoes(const QString& texto, QMap<QString, QString>& opcoes);

} // namespace conexoes
