// GLib first: its headers name members "signals", which Qt makes a keyword.
#include <libsecret/secret.h>

#include "chaveiro.h"

namespace importacao {

namespace {

// One schema object serves lookup, store and clear, so all three name the same five attributes.
// Being a function static, it keeps one address for the life of the process.
const SecretSchema* Esquema()
{
    // The entry with a null name ends the attribute list. Every attribute is declared as a string,
    // so the port travels as text too.
    static const SecretSchema esquema = {"org.vexmar.Conexao",
                                         SECRET_SCHEMA_NONE,
                                         {{"motor", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                          {"servidor", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                          {"porta", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                          {"banco", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                          {"usuario", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                          {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                         0,
                                         nullptr,
                                         nullptr,
                                         nullptr,
                                         nullptr,
                                         nullptr,
                                         nullptr,
                                         nullptr};
    return &esquema;
}

// The entry's attributes, as UTF-8 texts that outlive the call.
struct TAtributos {
    QByteArray motor, servidor, porta, banco, usuario;
    // The server attribute takes the first of host, socket and service that is not empty: with no
    // host and socket "/run/pg", it is "/run/pg". An unset port becomes "0". These texts are the
    // key of the entry, so changing how one is formed leaves passwords stored earlier out of
    // reach.
    explicit TAtributos(const TConexao& c)
        : motor(c.Motor == TMotor::PostgreSQL ? "postgresql" : (c.Motor == TMotor::MariaDB ? "mariadb" : "sqlite")),
          servidor((!c.Host.isEmpty() ? c.Host : (!c.Soquete.isEmpty() ? c.Soquete : c.Servico)).toUtf8()),
          porta(QByteArray::number(c.Porta)), banco(c.Banco.toUtf8()), usuario(c.Usuario.toUtf8())
    {
    }
};

// Without a session bus GLib would try to start one: no keyring, then.
bool HaBarramento()
{
    return !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS");
}

// Takes ownership of the error: the text is copied into a QString before the error is freed, and
// the caller must not touch the pointer afterwards. Null gives an empty text.
QString Mensagem(GError* e)
{
    const QString r = e ? QString::fromUtf8(e->message) : QString();
    if (e)
        g_error_free(e);
    return r;
}

} // namespace

QString SenhaDoChaveiro(const TConexao& c)
{
    if (!HaBarramento())
        return QString();
    const TAtributos a(c);
    GError* erro = nullptr;
    // The attributes go as name and value pairs closed by a null pointer, and each name must be
    // one the schema declares. The call blocks until the keyring answers.
    gchar* senha = secret_password_lookup_sync(Esquema(), nullptr, &erro, "motor", a.motor.constData(), "servidor",
                                               a.servidor.constData(), "porta", a.porta.constData(), "banco",
                                               a.banco.constData(), "usuario", a.usuario.constData(), nullptr);
    // Called only to free the error; a failed lookup then returns the same empty text as a missing
    // entry.
    Mensagem(erro);
    const QString r = senha ? QString::fromUtf8(senha) : QString();
    // The text was copied above, so libsecret's buffer can go; this call also wipes it and accepts
    // null.
    secret_password_free(senha);
    return r;
}

QString GuardaNoChaveiro(const TConexao& c, const QString& senha)
{
    if (!HaBarramento())
        return QStringLiteral("Não há chaveiro na sessão (falta o barramento D-Bus da sessão).");
    const TAtributos a(c);
    const QByteArray s = senha.toUtf8();
    const QByteArray rotulo = (QStringLiteral("Vexmar: ") + c.Descricao()).toUtf8();
    GError* erro = nullptr;
    // Storing under attributes that already have an entry in the collection updates that entry.
    // The label is for people to read and takes no part in finding it.
    const gboolean ok = secret_password_store_sync(
        Esquema(), SECRET_COLLECTION_DEFAULT, rotulo.constData(), s.constData(), nullptr, &erro, "motor",
        a.motor.constData(), "servidor", a.servidor.constData(), "porta", a.porta.constData(), "banco",
        a.banco.constData(), "usuario", a.usuario.constData(), nullptr);
    const QString m = Mensagem(erro);
    // Callers read an empty text as success, so a failure without a message gets a fixed one.
    return ok ? QString() : (m.isEmpty() ? QStringLiteral("O chaveiro recusou a senha.") : m);
}

bool EsqueceDoChaveiro(const TConexao& c)
{
    if (!HaBarramento())
        return false;
    const TAtributos a(c);
    GError* erro = nullptr;
    // True only when something was removed; no match and an error both give false.
    const gboolean ok = secret_password_clear_sync(Esquema(), nullptr, &erro, "motor", a.motor.constData(), "servidor",
                                                   a.servidor.constData(), "porta", a.porta.constData(), "banco",
                                                   a.banco.constData(), "usuario", a.usuario.constData(), nullptr);
    Mensagem(erro);
    return ok;
}

} // namespace importacao
