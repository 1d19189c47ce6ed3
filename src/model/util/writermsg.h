#pragma once
// The operation log: one time-stamped line per notable step ("hh:mm:ss - text"; errors
// red, headings bold), written into a text document (the main window's log panel shows it).

#include <QString>
#include <functional>
#include <memory>

class QTextCursor;
class QTextDocument;

class TWriterMsg {
public:
    explicit TWriterMsg(QTextDocument* destino = nullptr);
    ~TWriterMsg();
    TWriterMsg(const TWriterMsg&) = delete;
    TWriterMsg& operator=(const TWriterMsg&) = delete;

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

    // Between these (nested as they come) the document lays the new lines out once, when
    // the last batch closes, and AposEscrever is told once then: reading a file logs every
    // object, and a layout and a scroll of the panel per line made opening a large schema
    // in the window several times slower than reading it. The lines are the same.
    void AbreLote();
    void FechaLote();

private:
    // Inside a batch, plain lines of one format wait here and go into the document in one
    // insertion (a block per line all the same).
    void Insere(const QString& linha, bool negrito);
    void Descarrega();

    QTextDocument* m_destino;
    QString m_pendente;
    bool m_pendenteNegrito = false;
    int m_lotes = 0;
    bool m_escritoNoLote = false;
    std::unique_ptr<QTextCursor> m_lote;
};

// A batch of the log (see TWriterMsg::AbreLote) for as long as it lives; none without a log.
class TLoteDoLog {
public:
    explicit TLoteDoLog(TWriterMsg* log) : m_log(log)
    {
        if (m_log)
            m_log->AbreLote();
    }
    ~TLoteDoLog()
    {
        if (m_log)
            m_log->FechaLote();
    }
    TLoteDoLog(const TLoteDoLog&) = delete;
    TLoteDoLog& operator=(const TLoteDoLog&) = delete;

private:
    TWriterMsg* m_log;
};
