/*
 * Keeps the Portuguese texts of the connection windows as inline constants, so the header can be
 * included by several sources that all share one object for each text. Texts with %1 or %2 are
 * templates filled in by their users with QString::arg, so the markers and their meaning must stay
 * in step with those calls.
 */
#pragma once
// The texts of the connection windows, in one place.

#include <QString>

namespace txtcon {
inline const QString Conexoes = QStringLiteral("Conexões");
inline const QString Importar = QStringLiteral("Importar banco de dados");
inline const QString Aplicar = QStringLiteral("Aplicar ao banco de dados");
// NotaDaSenha quotes this caption word for word, so the two have to change together.
inline const QString GuardarNoChaveiro = QStringLiteral("Guardar a senha no chaveiro");
inline const QString NotaDaSenha =
    QStringLiteral("A senha nunca é gravada pelo Vexmar: ela é pedida quando a conexão é usada, ou lida do chaveiro "
                   "da sessão quando \"Guardar a senha no chaveiro\" está marcado. O PostgreSQL também a encontra "
                   "sozinho em PGPASSWORD, no arquivo de senhas do libpq (~/.pgpass) ou no arquivo de serviços "
                   "(~/.pg_service.conf): então nada é pedido.");
// The option names belong to each client library and differ: the CA file is sslrootcert here and
// ssl-ca in the MariaDB hint.
inline const QString DicaOpcoesPg =
    QStringLiteral("opções do libpq, chave=valor: sslmode=verify-full sslrootcert=/caminho/ca.pem");
inline const QString DicaOpcoesMaria =
    QStringLiteral("ssl-ca=/caminho/ca.pem ssl-cert=... ssl-key=... ssl-verify-server-cert=1");
inline const QString SemNome = QStringLiteral("Toda conexão precisa de um nome.");
inline const QString NomeRepetido = QStringLiteral("Já há uma conexão chamada \"%1\".");
inline const QString SemArquivo = QStringLiteral("A conexão \"%1\" é SQLite: falta o arquivo do banco.");
inline const QString NaoConectou = QStringLiteral("Não foi possível conectar a %1:\r%2");
inline const QString Conectou = QStringLiteral("Conexão bem-sucedida: %1.");
inline const QString SenhaDe = QStringLiteral("Senha de %1:");
inline const QString Senha = QStringLiteral("Senha");
inline const QString ChaveiroRecusou = QStringLiteral("A senha não foi guardada no chaveiro: %1");
// Quotes the caption of the button in the import dialog that opens the connections window, so it
// must follow a change there.
inline const QString NenhumaConexao = QStringLiteral("Não há conexão guardada: crie uma em \"Conexões...\".");
inline const QString Confirma = QStringLiteral("Aplicar o roteiro em %1?");
inline const QString UmaTransacao =
    QStringLiteral("O roteiro roda numa só transação: se uma instrução falhar, nada fica no banco.");
// The opposite of UmaTransacao: MariaDB commits implicitly at each CREATE TABLE, so a later
// failure cannot undo the tables already made.
inline const QString MariaGrava =
    QStringLiteral("O MariaDB grava cada tabela assim que a cria: se uma instrução falhar, as tabelas criadas antes "
                   "dela ficam no banco.");
inline const QString Aplicado = QStringLiteral("Roteiro aplicado em %1: %2 instruções.");
// Goes with UmaTransacao, as Ficaram goes with MariaGrava. The count is of the instructions before
// the failing one: a failure at the fifth gives 4.
inline const QString Desfeitas = QStringLiteral("Nada foi aplicado: as %1 instruções anteriores foram desfeitas.");
inline const QString Ficaram =
    QStringLiteral("As %1 instruções anteriores ficaram no banco (o MariaDB não desfaz CREATE TABLE).");
inline const QString NadaAplicado = QStringLiteral("Nada foi aplicado.");
// arg fills the lowest marker first, so the name is passed before the count: loja and 12 give
// "Importado de loja: 12 tabelas."
inline const QString Importado = QStringLiteral("Importado de %1: %2 tabelas.");
} // namespace txtcon
