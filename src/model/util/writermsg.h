#pragma once
// The operation log: one time-stamped line per notable step, written into the log
// panel of the main window ("hh:mm:ss - text"; errors red, headings bold).

#include <QString>
#include <functional>

class QTextEdit;

class TWriterMsg {
public:
    explicit TWriterMsg(QTextEdit* destino = nullptr) : m_destino(destino) {}

    void SetDestino(QTextEdit* destino) { m_destino = destino; }
    QTextEdit* Destino() const { return m_destino; }

    void EscreveLog(const QString& texto, bool erro, bool negrito);

    // Also told about every line (headless tools print the log; tests record it).
    std::function<void(const QString& linha, bool erro, bool negrito)> AoEscrever;

    // The line as written at the given time of day.
    static QString Linha(const QString& texto, const class QTime& hora);

private:
    QTextEdit* m_destino;
};
