/*
 * Writes time-stamped log lines into a text document, directly or gathered in batches. Within a
 * batch, plain lines collect in m_pendente until the format changes, an error arrives or the
 * outermost batch closes. A single edit block spans the batch, and AposEscrever is held back until
 * its end.
 */
#include "util/writermsg.h"

#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTime>
#include <utility>

TWriterMsg::TWriterMsg(QTextDocument* destino) : m_destino(destino)
{
}

TWriterMsg::~TWriterMsg() = default;

void TWriterMsg::AbreLote()
{
    if (m_lotes++ == 0 && m_destino) {
        m_lote = std::make_unique<QTextCursor>(m_destino);
        m_lote->beginEditBlock();
    }
}

void TWriterMsg::FechaLote()
{
    // A close without a matching open is ignored, and inner closes only lower the count.
    if (m_lotes == 0 || --m_lotes > 0)
        return;
    // Must come before endEditBlock, so that the waiting lines still fall inside the edit block.
    Descarrega();
    if (m_lote) {
        m_lote->endEditBlock();
        m_lote.reset();
    }
    if (std::exchange(m_escritoNoLote, false) && AposEscrever)
        AposEscrever();
}

QString TWriterMsg::Linha(const QString& texto, const QTime& hora)
{
    return hora.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(" - ") + texto;
}

void TWriterMsg::EscreveLog(const QString& texto, bool erro, bool negrito)
{
    if (!Escutado())
        return;
    const QString linha = Linha(texto, QTime::currentTime());
    if (AoEscrever)
        AoEscrever(linha, erro, negrito);
    if (!m_destino)
        return;

    // Errors do not wait, because their message part needs its own colour.
    if (m_lotes > 0 && !erro) {
        if (!m_pendente.isEmpty() && m_pendenteNegrito != negrito)
            Descarrega();
        if (!m_pendente.isEmpty())
            m_pendente += u'\n';
        m_pendente += linha;
        m_pendenteNegrito = negrito;
        m_escritoNoLote = true;
        return;
    }
    // Puts earlier waiting lines in first, keeping the order.
    Descarrega();
    QTextCursor cursor(m_destino);
    // Taken before the insertion. The time prefix has 11 characters, so in an empty document the
    // message starts at 11; with "abc" there, characterCount is 4 (it counts the final block
    // separator) and the message starts at 15.
    const int inicioDaMensagem =
        (m_destino->isEmpty() ? 0 : m_destino->characterCount()) + static_cast<int>(linha.size() - texto.size());
    Insere(linha, negrito);
    cursor.movePosition(QTextCursor::End);
    if (erro) {
        // Only the message part turns red; the time stays black.
        QTextCursor mensagem(m_destino);
        mensagem.setPosition(inicioDaMensagem);
        mensagem.setPosition(cursor.position(), QTextCursor::KeepAnchor);
        QTextCharFormat vermelho;
        vermelho.setForeground(Qt::red);
        mensagem.mergeCharFormat(vermelho);
    }
    if (m_lotes > 0)
        m_escritoNoLote = true;
    else if (AposEscrever)
        AposEscrever();
}

void TWriterMsg::Insere(const QString& linha, bool negrito)
{
    QTextCursor cursor(m_destino);
    cursor.movePosition(QTextCursor::End);
    // An empty document already has a block to write in; adding one would leave a blank first
    // line.
    if (!m_destino->isEmpty())
        cursor.insertBlock();
    QTextCharFormat formato;
    formato.setForeground(Qt::black);
    formato.setFontWeight(negrito ? QFont::Bold : QFont::Normal);
    cursor.insertText(linha, formato);
}

void TWriterMsg::Descarrega()
{
    if (m_pendente.isEmpty() || !m_destino)
        return;
    Insere(std::exchange(m_pendente, QString()), m_pendenteNegrito);
}
