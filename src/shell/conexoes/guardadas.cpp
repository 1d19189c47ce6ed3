/*
 * Turns the list of kept connections into an INI file and back, and a connection's option map into
 * one line of text and back. Carrega and Grava share the array name and its keys, so a key renamed
 * in one must be renamed in the other. Both send the options through the text form made by
 * OpcoesEmTexto and read by LeOpcoes, so a change to the quoting also touches files already
 * written. Nothing is held between calls: each opens the file anew and the caller owns the list.
 */
#include "conexoes/guardadas.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

#include "pastas.h"

using importacao::TConexao;
using importacao::TMotor;

namespace conexoes {

namespace {

// These words are stored in the file, so changing one makes older entries read as another engine.
// The switch has no default, which lets a compiler warn when an engine is added.
const char* Chave(TMotor m)
{
    switch (m) {
    case TMotor::SQLite: return "sqlite";
    case TMotor::MariaDB: return "mariadb";
    case TMotor::PostgreSQL: break;
    }
    return "postgresql";
}

// The comparison is case-sensitive, and whatever is not one of the two words reads as PostgreSQL,
// a missing key included.
TMotor MotorDaChave(const QString& s)
{
    if (s == u"sqlite")
        return TMotor::SQLite;
    if (s == u"mariadb")
        return TMotor::MariaDB;
    return TMotor::PostgreSQL;
}

} // namespace

QString Arquivo()
{
    return QDir(PastaDoPrograma()).filePath(QStringLiteral("conexoes.ini"));
}

QString NomeDoMotor(TMotor m)
{
    switch (m) {
    case TMotor::SQLite: return QStringLiteral("SQLite");
    case TMotor::MariaDB: return QStringLiteral("MariaDB / MySQL");
    case TMotor::PostgreSQL: break;
    }
    return QStringLiteral("PostgreSQL");
}

QString OpcoesEmTexto(const QMap<QString, QString>& opcoes)
{
    QStringList r;
    for (auto it = opcoes.cbegin(); it != opcoes.cend(); ++it) {
        QString v = it.value();
        // An empty value needs quotes to be visible as a value. Backslashes are doubled before
        // quotes are escaped, since the other order would double the backslash just put before a
        // quote: it's new becomes 'it\'s new'.
        if (v.isEmpty() || v.contains(u' ') || v.contains(u'\'') || v.contains(u'\\'))
            v = u'\'' + v.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'")) + u'\'';
        r << it.key() + u'=' + v;
    }
    return r.join(u' ');
}

QString LeOpcoes(const QString& texto, QMap<QString, QString>& opcoes)
{
    // The text is read into a connection of its own, so the caller's options stay as they were
    // when it is refused.
    TConexao c;
    if (const QString f = c.Le(texto); !f.isEmpty())
        return f.contains(QLatin1String("senha")) ? QStringLiteral("Opções: a senha não fica nas opções (ela é "
                                                                   "pedida ao usar a conexão, ou lida do chaveiro).")
                                                  : f;
    // The text may also fill members that are not options. One such member refuses the whole text,
    // so nothing typed there can compete with the field meant for it.
    if (!c.Host.isEmpty() || c.Porta || !c.Banco.isEmpty() || !c.Usuario.isEmpty() || !c.Soquete.isEmpty() ||
        !c.Servico.isEmpty())
        return QStringLiteral("Opções: servidor, porta, banco, usuário, soquete e serviço têm campos próprios.");
    opcoes = c.Opcoes;
    return QString();
}

std::vector<TConexaoGuardada> Carrega(const QString& arquivo)
{
    std::vector<TConexaoGuardada> r;
    if (!QFileInfo::exists(arquivo))
        return r;
    QSettings s(arquivo, QSettings::IniFormat);
    const int n = s.beginReadArray(QStringLiteral("Conexoes"));
    for (int i = 0; i < n; ++i) {
        s.setArrayIndex(i);
        TConexaoGuardada g;
        g.Nome = s.value(QStringLiteral("nome")).toString();
        TConexao& c = g.Conexao;
        c.Motor = MotorDaChave(s.value(QStringLiteral("motor")).toString());
        c.Host = s.value(QStringLiteral("servidor")).toString();
        // Missing or non-numeric text gives 0, which stands for no port; 70000 is cut to 65535 and
        // -1 is raised to 0.
        c.Porta = qBound(0, s.value(QStringLiteral("porta")).toInt(), 65535);
        c.Banco = s.value(QStringLiteral("banco")).toString();
        c.Usuario = s.value(QStringLiteral("usuario")).toString();
        c.Soquete = s.value(QStringLiteral("soquete")).toString();
        c.Servico = s.value(QStringLiteral("servico")).toString();
        c.Arquivo = s.value(QStringLiteral("arquivo")).toString();
        // A file edited by hand may say anything: options that do not read are dropped,
        // and a password in them never reaches a connection.
        LeOpcoes(s.value(QStringLiteral("opcoes")).toString(), c.Opcoes);
        g.NoChaveiro = s.value(QStringLiteral("chaveiro")).toBool();
        // Nameless entries are skipped, so the list can be shorter than n and its positions need
        // not match those in the file.
        if (!g.Nome.isEmpty())
            r.push_back(g);
    }
    s.endArray();
    return r;
}

bool Grava(const std::vector<TConexaoGuardada>& lista, QString* erro, const QString& arquivo)
{
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    QSettings s(arquivo, QSettings::IniFormat);
    // Needed because empty texts and a zero port are not written below: without it, a value the
    // user has erased would come back from the earlier save.
    s.clear();
    s.beginWriteArray(QStringLiteral("Conexoes"), static_cast<int>(lista.size()));
    for (int i = 0; i < static_cast<int>(lista.size()); ++i) {
        const TConexaoGuardada& g = lista[static_cast<size_t>(i)];
        const TConexao& c = g.Conexao;
        s.setArrayIndex(i);
        s.setValue(QStringLiteral("nome"), g.Nome);
        s.setValue(QStringLiteral("motor"), QLatin1String(Chave(c.Motor)));
        const std::pair<const char*, QString> textos[] = {{"servidor", c.Host},
                                                          {"banco", c.Banco},
                                                          {"usuario", c.Usuario},
                                                          {"soquete", c.Soquete},
                                                          {"servico", c.Servico},
                                                          {"arquivo", c.Arquivo},
                                                          {"opcoes", OpcoesEmTexto(c.Opcoes)}};
        for (const auto& [chave, valor] : textos)
            if (!valor.isEmpty())
                s.setValue(QLatin1String(chave), valor);
        if (c.Porta > 0)
            s.setValue(QStringLiteral("porta"), c.Porta);
        s.setValue(QStringLiteral("chaveiro"), g.NoChaveiro);
    }
    s.endArray();
    // QSettings delays its writing, so the status tells of a failed write only after this.
    s.sync();
    if (s.status() != QSettings::NoError) {
        if (erro)
            *erro = QStringLiteral("Não foi possível gravar as conexões em \"%1\".").arg(arquivo);
        return false;
    }
    return true;
}

} // namespace conexoes
