/*
 * Turns a connection's text into fields and the fields back into text. Le fills them from
 * key=value pairs and puts keys it does not know in Opcoes, which TextoLibpq writes out after the
 * named ones. Valor quotes and escapes values in the form that Le undoes. Le leaves the engine,
 * the SQLite file and the password alone, so the caller sets those.
 */
#include "conexao.h"

#include <QStringList>

namespace importacao {

namespace {

// A value as libpq's conninfo writes it: in single quotes when it is empty or holds a
// blank, a quote or a backslash, which are escaped.
QString Valor(const QString& v)
{
    if (!v.isEmpty() && !v.contains(u' ') && !v.contains(u'\'') && !v.contains(u'\\'))
        return v;
    QString r = v;
    // Backslashes are doubled first: a'b becomes a\'b. In the other order the backslash added for
    // the quote would be doubled as well, and the quote would end the value early.
    r.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
    return u'\'' + r + u'\'';
}

} // namespace

// Fields are assigned as each pair is read, so an error leaves the earlier ones changed. A
// repeated key keeps its last value.
QString TConexao::Le(const QString& texto)
{
    qsizetype i = 0;
    const qsizetype n = texto.size();
    auto pulaBrancos = [&] {
        while (i < n && texto[i].isSpace())
            ++i;
    };
    while (true) {
        pulaBrancos();
        if (i >= n)
            break;
        const qsizetype inicio = i;
        // The key stops at a blank as well as at the equals sign, so "port = 5432" reads like
        // "port=5432".
        while (i < n && texto[i] != u'=' && !texto[i].isSpace())
            ++i;
        const QString chave = texto.mid(inicio, i - inicio);
        pulaBrancos();
        if (i >= n || texto[i] != u'=' || chave.isEmpty())
            return QStringLiteral("Conexão: falta \"=\" depois de \"%1\".").arg(chave);
        ++i;
        // Blanks after the equals sign are skipped, so in "host= port=5" the host becomes
        // "port=5"; an empty value has to be written as ''.
        pulaBrancos();
        QString valor;
        if (i < n && texto[i] == u'\'') {
            ++i;
            bool fechou = false;
            while (i < n) {
                // A backslash as the very last character has nothing to escape and is kept; the
                // value is then reported as unclosed.
                if (texto[i] == u'\\' && i + 1 < n) {
                    valor += texto[i + 1];
                    i += 2;
                } else if (texto[i] == u'\'') {
                    ++i;
                    fechou = true;
                    break;
                } else {
                    valor += texto[i++];
                }
            }
            if (!fechou)
                return QStringLiteral("Conexão: o valor de \"%1\" não fecha suas aspas.").arg(chave);
        } else {
            while (i < n && !texto[i].isSpace()) {
                if (texto[i] == u'\\' && i + 1 < n)
                    ++i;
                valor += texto[i++];
            }
        }
        // Tested before the final branch, which would otherwise store the password among the
        // options.
        if (chave == QLatin1String("password"))
            return QStringLiteral("Conexão: a senha não vai na linha de comando (use a variável de ambiente "
                                  "PGPASSWORD ou MARIADB_PWD, ou o chaveiro).");
        if (chave == QLatin1String("host"))
            Host = valor;
        else if (chave == QLatin1String("port")) {
            bool ok = false;
            // Zero is refused because it is the field's mark for no port given.
            Porta = valor.toInt(&ok);
            if (!ok || Porta <= 0 || Porta > 65535)
                return QStringLiteral("Conexão: porta inválida \"%1\".").arg(valor);
        } else if (chave == QLatin1String("dbname") || chave == QLatin1String("database"))
            Banco = valor;
        else if (chave == QLatin1String("user"))
            Usuario = valor;
        else if (chave == QLatin1String("socket"))
            Soquete = valor;
        else if (chave == QLatin1String("service"))
            Servico = valor;
        else
            Opcoes.insert(chave, valor);
    }
    return QString();
}

QString TConexao::TextoLibpq() const
{
    QStringList r;
    // Empty fields are left out, so that libpq applies its own defaults to them.
    const auto par = [&r](const char* chave, const QString& v) {
        if (!v.isEmpty())
            r << QLatin1String(chave) + u'=' + Valor(v);
    };
    // libpq takes a folder as host for its socket.
    par("host", Host.isEmpty() ? Soquete : Host);
    if (Porta > 0)
        par("port", QString::number(Porta));
    par("dbname", Banco);
    par("user", Usuario);
    par("service", Servico);
    par("password", Senha);
    // Unlike the named fields, an option with an empty value is still written, as key=''.
    for (auto it = Opcoes.cbegin(); it != Opcoes.cend(); ++it)
        r << it.key() + u'=' + Valor(it.value());
    return r.join(u' ');
}

QString TConexao::Descricao() const
{
    if (Motor == TMotor::SQLite)
        return QStringLiteral("SQLite ") + Arquivo;
    QString r = Motor == TMotor::PostgreSQL ? QStringLiteral("PostgreSQL ") : QStringLiteral("MariaDB ");
    if (!Usuario.isEmpty())
        r += Usuario + u'@';
    // Same order of preference as the keyring's server attribute; "localhost" is only a display
    // text here. User ana, host db1, port 5432 and database vendas give "PostgreSQL
    // ana@db1:5432/vendas".
    r += !Host.isEmpty()
             ? Host
             : (!Soquete.isEmpty() ? Soquete : (!Servico.isEmpty() ? Servico : QStringLiteral("localhost")));
    if (Porta > 0)
        r += u':' + QString::number(Porta);
    return r + u'/' + Banco;
}

} // namespace importacao
