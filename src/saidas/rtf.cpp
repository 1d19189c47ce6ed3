#include "rtf.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QStringList>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>

namespace rtf {
namespace {

struct Formato {
    bool negrito = false;
    bool italico = false;
    int fonte = 0;
    int cor = 0;     // 0 = automatic
    int tamanho = 0; // half points, as \fs counts
};

int MeiosPontos(qreal pontos)
{
    return qRound(pontos * 2);
}

// Text as RTF: the three characters RTF reserves are escaped; Latin-1 letters go out
// as \'hh, which means the same under \ansicpg1252 for 0xA0..0xFF. The C1 range
// 0x80..0x9F is not: code page 1252 puts other characters there (0x80 is the euro),
// so those and everything beyond Latin-1 go as \uN with '?' for readers without
// Unicode. RTF's N is a signed 16-bit number, one per UTF-16 unit.
void EscreveTexto(QByteArray& out, const QString& s)
{
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += '\\';
            out += char(u);
        } else if (u == u'\t') {
            out += "\\tab ";
        } else if (u == QChar::LineSeparator) {
            out += "\\line ";
        } else if (u < 0x20 || u == QChar::ObjectReplacementCharacter) {
            // control characters and embedded objects carry no text
        } else if (u < 0x80) {
            out += char(u);
        } else if (u >= 0xA0 && u <= 0xFF) {
            out += "\\'";
            out += QByteArray::number(int(u), 16).rightJustified(2, '0');
        } else {
            out += "\\u";
            out += QByteArray::number(u > 0x7FFF ? int(u) - 0x10000 : int(u));
            out += '?';
        }
    }
}

QString Familia(const QTextCharFormat& f, const QString& padrao)
{
    const QStringList familias = f.property(QTextFormat::FontFamilies).toStringList();
    return familias.isEmpty() || familias.first().isEmpty() ? padrao : familias.first();
}

bool TemCor(const QTextCharFormat& f)
{
    return f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush;
}

template <typename F>
void ParaCadaTrecho(const QTextDocument& doc, F&& f)
{
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().isValid())
                f(it.fragment());
    }
}

} // namespace

QByteArray Documento(const QTextDocument& doc)
{
    const QFont fontePadrao = doc.defaultFont();
    const int tamanhoPadrao = fontePadrao.pointSizeF() > 0 ? MeiosPontos(fontePadrao.pointSizeF()) : 24;

    // Tables first: RTF wants every font and colour declared before the text uses them.
    QStringList fontes{fontePadrao.family()};
    QList<QRgb> cores;
    ParaCadaTrecho(doc, [&](const QTextFragment& t) {
        const QTextCharFormat f = t.charFormat();
        const QString familia = Familia(f, fontes.first());
        if (!fontes.contains(familia))
            fontes << familia;
        if (TemCor(f)) {
            const QRgb rgb = f.foreground().color().rgb();
            if (!cores.contains(rgb))
                cores << rgb;
        }
    });

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0 {\\fonttbl";
    for (qsizetype i = 0; i < fontes.size(); ++i) {
        out += "{\\f" + QByteArray::number(i) + "\\fnil ";
        EscreveTexto(out, QString(fontes[i]).remove(u';'));
        out += ";}";
    }
    out += "}{\\colortbl ;";
    for (const QRgb c : cores)
        out += "\\red" + QByteArray::number(qRed(c)) + "\\green" + QByteArray::number(qGreen(c)) + "\\blue" +
               QByteArray::number(qBlue(c)) + ';';
    out += "}\r\n";

    Formato atual;
    atual.tamanho = tamanhoPadrao;
    out += "\\fs" + QByteArray::number(tamanhoPadrao) + "\r\n";

    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment t = it.fragment();
            if (!t.isValid())
                continue;
            const QTextCharFormat f = t.charFormat();
            Formato novo;
            novo.negrito = f.fontWeight() > QFont::Medium;
            novo.italico = f.fontItalic();
            novo.fonte = int(fontes.indexOf(Familia(f, fontes.first())));
            novo.cor = TemCor(f) ? int(cores.indexOf(f.foreground().color().rgb())) + 1 : 0;
            novo.tamanho = f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() > 0
                               ? MeiosPontos(f.fontPointSize())
                               : tamanhoPadrao;

            QByteArray controle;
            if (novo.negrito != atual.negrito)
                controle += novo.negrito ? "\\b" : "\\b0";
            if (novo.italico != atual.italico)
                controle += novo.italico ? "\\i" : "\\i0";
            if (novo.fonte != atual.fonte)
                controle += "\\f" + QByteArray::number(novo.fonte);
            if (novo.cor != atual.cor)
                controle += "\\cf" + QByteArray::number(novo.cor);
            if (novo.tamanho != atual.tamanho)
                controle += "\\fs" + QByteArray::number(novo.tamanho);
            if (!controle.isEmpty()) {
                out += controle;
                out += ' '; // ends the last control word; a reader drops it
            }
            atual = novo;
            EscreveTexto(out, t.text());
        }
        out += "\\par\r\n";
    }
    out += '}';
    return out;
}

} // namespace rtf
