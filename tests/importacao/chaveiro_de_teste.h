#pragma once
// A session bus and a keyring of the test's own (a private dbus-daemon and
// gnome-keyring-daemon, their files in a temporary folder), for the passwords kept in the
// keyring; the environment is the process's own again when it goes.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <signal.h>

class Chaveiro {
public:
    Chaveiro()
    {
        m_runtime = m_pasta.filePath(QStringLiteral("run"));
        QDir().mkpath(m_runtime);
        QFile::setPermissions(m_runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("HOME", m_pasta.path().toLocal8Bit());
        qputenv("XDG_RUNTIME_DIR", m_runtime.toLocal8Bit());
        m_barramento.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address=1"});
        if (!m_barramento.waitForStarted() || !m_barramento.waitForReadyRead(10000)) {
            m_falha = QStringLiteral("dbus-daemon did not start (package dbus-daemon, in scripts/deps.sh)");
            return;
        }
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_barramento.readLine().trimmed());
        QProcess chaveiro;
        chaveiro.start(QStringLiteral("gnome-keyring-daemon"), {"--unlock", "--components=secrets"});
        if (!chaveiro.waitForStarted()) {
            m_falha = QStringLiteral("gnome-keyring-daemon did not start (package gnome-keyring, in scripts/deps.sh)");
            return;
        }
        chaveiro.write("senha-do-chaveiro");
        chaveiro.closeWriteChannel();
        chaveiro.waitForFinished(20000);
    }
    ~Chaveiro()
    {
        // The keyring leaves with its bus.
        if (m_barramento.state() != QProcess::NotRunning) {
            ::kill(static_cast<pid_t>(m_barramento.processId()), SIGTERM);
            m_barramento.waitForFinished(10000);
        }
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        // The process's own again: later tests of the same program must not look for
        // their files in a folder that is gone.
        Restaura("HOME", m_home);
        Restaura("XDG_RUNTIME_DIR", m_runtimeAntes);
    }
    Chaveiro(const Chaveiro&) = delete;
    Chaveiro& operator=(const Chaveiro&) = delete;
    const QString& Falha() const { return m_falha; }

private:
    static void Restaura(const char* nome, const QByteArray& valor)
    {
        if (valor.isNull())
            qunsetenv(nome);
        else
            qputenv(nome, valor);
    }
    QByteArray m_home = qEnvironmentVariableIsSet("HOME") ? qgetenv("HOME") : QByteArray();
    QByteArray m_runtimeAntes =
        qEnvironmentVariableIsSet("XDG_RUNTIME_DIR") ? qgetenv("XDG_RUNTIME_DIR") : QByteArray();
    QTemporaryDir m_pasta;
    QString m_runtime;
    QProcess m_barramento;
    QString m_falha;
};
