#pragma once
// The operation log: one time-stamped line per notable step ("hh:mm:ss - text"; errors
// red, headings bold), written into a text document (the main window's log panel shows it).

#include <QString>
#include <functional>

class QTextDocument;

class TWriterMsg {
public:
    explicit TWriterMsg(QTextDocument* destino = nullptr) : m_destino(destino) {}

    void SetDestino(QTextDocument* destino) { m_destino = destino; }
    QTextDocument* Destino() const { return m_destino; }

    void EscreveLog(const QString& texto, bool erro, bool negrito);
    // Whether a line written would go anywhere: without a document or a listener,
    // callers need not even compose it (a file's reading logs every object).
    bool Escutado() const { return m_destino || AoEscrever; }

    // Also told about every line (headless tools print the log; tests record it).
    std::function<void(const QString& linha, bool erro, bool negrito)> AoEscrever;
    // Told once a line is in the document (the panel showing it scrolls to it).
    std::function<void()> AposEscrever;

    // The line as written at the given time of day.
    static QString Linha(const QString& texto, const class QTime& hora);

private:
    QTextDocument* m_destino;
};
