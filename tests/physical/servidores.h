#pragma once
// The database servers the script tests start for themselves, each in a temporary
// folder, listening only on a socket in that folder (no port of the machine is taken,
// no other server is reached), and a connection to each. A server that cannot start is a
// failure of the test that wanted it, never a skip.
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <csignal>
#include <grp.h>
#include <libpq-fe.h>
#include <mysql.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <unistd.h>

struct ConexaoPg {
    PGconn* c;
    explicit ConexaoPg(const QString& info) : c(PQconnectdb(info.toUtf8().constData())) {}
    ~ConexaoPg() { PQfinish(c); }
    ConexaoPg(const ConexaoPg&) = delete;
    ConexaoPg& operator=(const ConexaoPg&) = delete;
    QString Falha() const { return PQstatus(c) == CONNECTION_OK ? QString() : QString::fromUtf8(PQerrorMessage(c)); }
    // Empty on success, the engine's message otherwise. Several statements run as one
    // transaction: the first that fails undoes the others.
    QString Executa(const QString& sql)
    {
        PGresult* r = PQexec(c, sql.toUtf8().constData());
        const ExecStatusType s = PQresultStatus(r);
        const QString falha = s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK || s == PGRES_EMPTY_QUERY
                                  ? QString()
                                  : QString::fromUtf8(PQresultErrorMessage(r)) + QStringLiteral("(status ") +
                                        QString::fromUtf8(PQresStatus(s)) + u')';
        PQclear(r);
        return falha;
    }
    // Every row of a query, its columns joined by "|".
    QStringList Linhas(const QString& sql)
    {
        PGresult* r = PQexec(c, sql.toUtf8().constData());
        QStringList linhas;
        if (PQresultStatus(r) != PGRES_TUPLES_OK)
            linhas << QStringLiteral("erro: ") + QString::fromUtf8(PQresultErrorMessage(r));
        for (int i = 0; PQresultStatus(r) == PGRES_TUPLES_OK && i < PQntuples(r); ++i) {
            QStringList colunas;
            for (int j = 0; j < PQnfields(r); ++j)
                colunas << QString::fromUtf8(PQgetvalue(r, i, j));
            linhas << colunas.join(u'|');
        }
        PQclear(r);
        return linhas;
    }
};

// A PostgreSQL server of the test's own: a new cluster in a temporary folder,
// listening only on a socket in that folder, so that no port of the machine is taken
// (the port number only names the socket) and no other server is reached. initdb and
// postgres refuse to run as root: run as root (as CI runs), the test runs them as the
// "postgres" account that the server's Debian package creates, which then owns the
// folder. Should the test process die first, the server gets the signal to stop at once.

// What a server of the tests' own stands on: its temporary folder (handed, when the
// test runs as root, to the account the server's package creates, since the servers
// will not run as root), the server's process, and how it is started and stopped.
class ServidorDeTeste {
public:
    ServidorDeTeste() = default;
    ServidorDeTeste(const ServidorDeTeste&) = delete;
    ServidorDeTeste& operator=(const ServidorDeTeste&) = delete;

    // Empty when the server accepts connections; otherwise what went wrong.
    const QString& Falha() const { return m_falha; }

protected:
    // The folder, ready for the account; empty on success, otherwise what went wrong.
    QString PreparaPasta(const char* conta, const char* pacote)
    {
        if (!m_pasta.isValid())
            return QStringLiteral("no temporary folder: ") + m_pasta.errorString();
        if (geteuid() != 0)
            return QString();
        const passwd* p = getpwnam(conta);
        if (!p)
            return QStringLiteral("running as root, and there is no \"%1\" account to run the server as (it comes "
                                  "with the package %2)")
                .arg(QLatin1String(conta), QLatin1String(pacote));
        m_uid = p->pw_uid;
        m_gid = p->pw_gid;
        m_trocaConta = true;
        if (chown(m_pasta.path().toLocal8Bit().constData(), m_uid, m_gid) != 0)
            return QStringLiteral("cannot hand the temporary folder to the \"%1\" account").arg(QLatin1String(conta));
        return QString();
    }
    // A process of the server's: in its folder, under its account, and sent `aoMorrer`
    // should the test process die first.
    void Prepara(QProcess& p, int aoMorrer) const
    {
        p.setWorkingDirectory(m_pasta.path());
        p.setChildProcessModifier([troca = m_trocaConta, uid = m_uid, gid = m_gid, aoMorrer] {
            if (troca && (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0))
                _exit(126);
            // Set after the change of account, which clears it.
            prctl(PR_SET_PDEATHSIG, aoMorrer);
        });
    }
    // Asks the server to stop with the signal, killing it after 30 s; the time it took.
    qint64 ParaCom(int sinal)
    {
        if (m_servidor.state() == QProcess::NotRunning)
            return 0;
        QElapsedTimer relogio;
        relogio.start();
        ::kill(static_cast<pid_t>(m_servidor.processId()), sinal);
        if (!m_servidor.waitForFinished(30000)) {
            m_servidor.kill();
            m_servidor.waitForFinished();
        }
        return relogio.elapsed();
    }
    QString Log(const QString& arquivo) const
    {
        QFile f(m_pasta.filePath(arquivo));
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
    }

    QTemporaryDir m_pasta;
    QProcess m_servidor;
    bool m_trocaConta = false;
    uid_t m_uid = 0;
    gid_t m_gid = 0;
    QString m_falha;
};

class ServidorPg : public ServidorDeTeste {
public:
    ServidorPg() { m_falha = Inicia(); }
    ~ServidorPg() { Para(); }
    QString Conexao(const QString& banco) const
    {
        return QStringLiteral("host=%1 port=%2 user=vexmar dbname=%3 sslmode=disable gssencmode=disable "
                              "client_encoding=UTF8 connect_timeout=10")
            .arg(m_pasta.path())
            .arg(Porta)
            .arg(banco);
    }
    // Fast shutdown (open sessions are ended); the time it took.
    qint64 Para() { return ParaCom(SIGINT); }

    qint64 msInitdb = 0;
    qint64 msInicio = 0;

private:
    static constexpr int Porta = 5432;

    // A new cluster, then the server on it, waited for; empty when it accepts
    // connections, otherwise what went wrong.
    QString Inicia()
    {
        QElapsedTimer relogio;
        relogio.start();
        const QString bin = QStringLiteral(VEXMAR_PG_BIN);
        for (const char* programa : {"initdb", "postgres"})
            if (!QFileInfo(bin + u'/' + QLatin1String(programa)).isExecutable())
                return QStringLiteral("%1/%2 not found: the PostgreSQL server (Debian package postgresql-15, "
                                      "installed by scripts/deps.sh) is missing")
                    .arg(bin, QLatin1String(programa));
        if (const QString falha = PreparaPasta("postgres", "postgresql-common"); !falha.isEmpty())
            return falha;
        const QString dados = m_pasta.filePath(QStringLiteral("dados"));
        QProcess initdb;
        Prepara(initdb, SIGQUIT);
        initdb.setProcessChannelMode(QProcess::MergedChannels);
        initdb.start(bin + QStringLiteral("/initdb"), {"-D", dados, "-U", "vexmar", "--auth=trust", "-E", "UTF8",
                                                       "--no-locale", "--no-sync", "--no-instructions"});
        if (!initdb.waitForFinished(120000) || initdb.exitStatus() != QProcess::NormalExit || initdb.exitCode() != 0)
            return QStringLiteral("initdb failed (exit %1, %2): %3")
                .arg(initdb.exitCode())
                .arg(initdb.errorString(), QString::fromLocal8Bit(initdb.readAll()));
        msInitdb = relogio.restart();

        Prepara(m_servidor, SIGQUIT); // SIGQUIT: immediate shutdown
        m_servidor.setProcessChannelMode(QProcess::MergedChannels);
        m_servidor.setStandardOutputFile(m_pasta.filePath(QStringLiteral("postgres.log")));
        m_servidor.start(bin + QStringLiteral("/postgres"),
                         {"-D", dados, "-k", m_pasta.path(), "-p", QString::number(Porta), "-c",
                          "listen_addresses=", "-c", "max_connections=20", "-c", "shared_buffers=16MB", "-F"});
        if (!m_servidor.waitForStarted())
            return QStringLiteral("postgres did not start: ") + m_servidor.errorString();
        const QByteArray conexao = Conexao(QStringLiteral("postgres")).toUtf8();
        while (relogio.elapsed() < 60000) {
            if (PQping(conexao.constData()) == PQPING_OK) {
                msInicio = relogio.elapsed();
                return QString();
            }
            // Waits a little, and notices a server that gave up.
            if (m_servidor.waitForFinished(50))
                return QStringLiteral("postgres stopped (exit %1): %2").arg(m_servidor.exitCode()).arg(Log());
        }
        return QStringLiteral("postgres accepted no connection within 60 s: ") + Log();
    }
    QString Log() const { return ServidorDeTeste::Log(QStringLiteral("postgres.log")); }
};

// ---------------------------------------------------------------------------
// A MariaDB server of the test's own: a data folder made by mariadb-install-db in a
// temporary folder, the server on a socket there with networking off. mariadbd will not
// run as root unless told to: run as root, the test runs both as the "mysql" account
// that the server's Debian package creates, which then owns the folder. The server gets
// the signal to stop at once should the test process die first. Its temporary files stay
// in that folder too: servers of tests run side by side would clash over names in /tmp.
class ServidorMariaDB : public ServidorDeTeste {
public:
    ServidorMariaDB() { m_falha = Inicia(); }
    ~ServidorMariaDB() { Para(); }
    QString Soquete() const { return m_pasta.filePath(QStringLiteral("mariadb.sock")); }
    qint64 Para() { return ParaCom(SIGTERM); }
    qint64 msInstalacao = 0;
    qint64 msInicio = 0;

private:
    QString Inicia()
    {
        QElapsedTimer relogio;
        relogio.start();
        for (const char* programa : {VEXMAR_MARIADB_INSTALL, VEXMAR_MARIADBD})
            if (!QFileInfo(QLatin1String(programa)).isExecutable())
                return QStringLiteral("%1 not found: the MariaDB server (Debian package mariadb-server, installed by "
                                      "scripts/deps.sh) is missing")
                    .arg(QLatin1String(programa));
        if (const QString falha = PreparaPasta("mysql", "mariadb-server"); !falha.isEmpty())
            return falha;
        const QString dados = m_pasta.filePath(QStringLiteral("dados"));
        QProcess instala;
        Prepara(instala, SIGKILL);
        instala.setProcessChannelMode(QProcess::MergedChannels);
        instala.start(QStringLiteral(VEXMAR_MARIADB_INSTALL),
                      {"--no-defaults", "--datadir=" + dados, "--auth-root-authentication-method=normal",
                       "--skip-test-db", "--skip-name-resolve", "--tmpdir=" + m_pasta.path()});
        if (!instala.waitForFinished(120000) || instala.exitStatus() != QProcess::NormalExit || instala.exitCode() != 0)
            return QStringLiteral("mariadb-install-db failed (exit %1, %2): %3")
                .arg(instala.exitCode())
                .arg(instala.errorString(), QString::fromLocal8Bit(instala.readAll()));
        msInstalacao = relogio.restart();

        Prepara(m_servidor, SIGKILL);
        m_servidor.setProcessChannelMode(QProcess::MergedChannels);
        m_servidor.setStandardOutputFile(m_pasta.filePath(QStringLiteral("mariadb.log")));
        m_servidor.start(QStringLiteral(VEXMAR_MARIADBD),
                         {"--no-defaults", "--datadir=" + dados, "--socket=" + Soquete(), "--skip-networking",
                          "--tmpdir=" + m_pasta.path(), "--pid-file=" + m_pasta.filePath(QStringLiteral("mariadb.pid")),
                          "--innodb-buffer-pool-size=16M", "--innodb-log-file-size=8M", "--skip-log-bin",
                          "--innodb-flush-log-at-trx-commit=0", "--character-set-server=utf8mb4",
                          "--collation-server=utf8mb4_unicode_ci"});
        if (!m_servidor.waitForStarted())
            return QStringLiteral("mariadbd did not start: ") + m_servidor.errorString();
        while (relogio.elapsed() < 60000) {
            if (QFileInfo::exists(Soquete())) {
                MYSQL* c = mysql_init(nullptr);
                const bool ok =
                    mysql_real_connect(c, nullptr, "root", nullptr, nullptr, 0, Soquete().toLocal8Bit().constData(), 0);
                mysql_close(c);
                if (ok) {
                    msInicio = relogio.elapsed();
                    return QString();
                }
            }
            if (m_servidor.waitForFinished(50))
                return QStringLiteral("mariadbd stopped (exit %1): %2").arg(m_servidor.exitCode()).arg(Log());
        }
        return QStringLiteral("mariadbd accepted no connection within 60 s: ") + Log();
    }
    QString Log() const { return ServidorDeTeste::Log(QStringLiteral("mariadb.log")); }
};

struct ConexaoMariaDB {
    MYSQL* c = mysql_init(nullptr);
    bool ok = false;
    ConexaoMariaDB(const QString& soquete, const QString& banco)
    {
        ok = mysql_real_connect(c, nullptr, "root", nullptr, banco.isEmpty() ? nullptr : banco.toUtf8().constData(), 0,
                                soquete.toLocal8Bit().constData(), CLIENT_MULTI_STATEMENTS) &&
             mysql_set_character_set(c, "utf8mb4") == 0;
    }
    ~ConexaoMariaDB() { mysql_close(c); }
    ConexaoMariaDB(const ConexaoMariaDB&) = delete;
    ConexaoMariaDB& operator=(const ConexaoMariaDB&) = delete;
    QString Falha() const { return ok ? QString() : QString::fromUtf8(mysql_error(c)); }
    // Empty when every statement ran, the engine's message for the first that did not.
    QString Executa(const QString& sql)
    {
        const QByteArray b = sql.toUtf8();
        int rc = mysql_real_query(c, b.constData(), static_cast<unsigned long>(b.size()));
        QString falha;
        while (true) {
            if (rc != 0) {
                falha = QStringLiteral("%1 (errno %2)").arg(QString::fromUtf8(mysql_error(c))).arg(mysql_errno(c));
                break;
            }
            if (MYSQL_RES* r = mysql_store_result(c))
                mysql_free_result(r);
            const int proximo = mysql_next_result(c);
            if (proximo == -1)
                break;
            rc = proximo;
        }
        return falha;
    }
    QStringList Linhas(const QString& sql)
    {
        QStringList linhas;
        const QByteArray b = sql.toUtf8();
        if (mysql_real_query(c, b.constData(), static_cast<unsigned long>(b.size())) != 0)
            return {QStringLiteral("erro: ") + QString::fromUtf8(mysql_error(c))};
        MYSQL_RES* r = mysql_store_result(c);
        if (!r)
            return linhas;
        const unsigned n = mysql_num_fields(r);
        while (MYSQL_ROW row = mysql_fetch_row(r)) {
            QStringList colunas;
            for (unsigned j = 0; j < n; ++j)
                colunas << QString::fromUtf8(row[j] ? row[j] : "");
            linhas << colunas.join(u'|');
        }
        mysql_free_result(r);
        while (mysql_next_result(c) == 0)
            if (MYSQL_RES* x = mysql_store_result(c))
                mysql_free_result(x);
        return linhas;
    }
};
