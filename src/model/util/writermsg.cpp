#include "util/writermsg.h"

#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTime>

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

    QTextCursor cursor(m_destino);
    cursor.movePosition(QTextCursor::End);
    if (!m_destino->isEmpty())
        cursor.insertBlock();
    QTextCharFormat formato;
    formato.setForeground(Qt::black);
    formato.setFontWeight(negrito ? QFont::Bold : QFont::Normal);
    const int inicioDaMensagem = cursor.position() + static_cast<int>(linha.size() - texto.size());
    cursor.insertText(linha, formato);
    if (erro) {
        // Only the message part turns red; the time stays black.
        QTextCursor mensagem(m_destino);
        mensagem.setPosition(inicioDaMensagem);
        mensagem.setPosition(cursor.position(), QTextCursor::KeepAnchor);
        QTextCharFormat vermelho;
        vermelho.setForeground(Qt::red);
        mensagem.mergeCharFormat(vermelho);
    }
    if (AposEscrever)
        AposEscrever();
}
