#include <QColor>
#include <QFont>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

#include "rtf.h"

namespace {

// One known default font, so the font table and the base size do not depend on the machine.
void FontePadrao(QTextDocument& doc)
{
    doc.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
}

const QByteArray Cabecalho = "{\\rtf1\\ansi\\ansicpg1252\\deff0 {\\fonttbl{\\f0\\fnil DejaVu Sans;}}{\\colortbl ;}\r\n"
                             "\\fs20\r\n";

} // namespace

// A log as the panel holds it: an error line in red, a bold line, a line in another
// colour, font and size, and a line with Latin-1, non-Latin-1 and reserved characters.
TEST(Rtf, DocumentoComCoresNegritoEFontes)
{
    QTextDocument doc;
    FontePadrao(doc);
    QTextCursor c(&doc);
    QTextCharFormat vermelho;
    vermelho.setForeground(QColor(255, 0, 0));
    QTextCharFormat negrito;
    negrito.setFontWeight(QFont::Bold);
    QTextCharFormat outro;
    outro.setForeground(QColor(0, 0, 255));
    outro.setFontItalic(true);
    outro.setFontPointSize(14);
    outro.setFontFamilies({QStringLiteral("Liberation Mono")});

    c.insertText(QStringLiteral("Erro 1"), vermelho);
    c.insertBlock();
    c.insertText(QStringLiteral("Feito: "), negrito);
    c.insertText(QStringLiteral("ok"), vermelho);
    c.insertBlock();
    c.insertText(QStringLiteral("7"), outro);
    c.insertBlock();
    c.insertText(QStringLiteral("ação 10 € {x} a\\b"), QTextCharFormat());

    const QByteArray rtf = rtf::Documento(doc);
    EXPECT_EQ(rtf.toStdString(),
              "{\\rtf1\\ansi\\ansicpg1252\\deff0 {\\fonttbl{\\f0\\fnil DejaVu Sans;}{\\f1\\fnil Liberation Mono;}}"
              "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
              "\\fs20\r\n"
              "\\cf1 Erro 1\\par\r\n"
              "\\b\\cf0 Feito: \\b0\\cf1 ok\\par\r\n"
              "\\i\\f1\\cf2\\fs28 7\\par\r\n"
              "\\i0\\f0\\cf0\\fs20 a\\'e7\\'e3o 10 \\u8364? \\{x\\} a\\\\b\\par\r\n"
              "}");
    for (const char ch : rtf)
        ASSERT_LT(static_cast<unsigned char>(ch), 0x80u) << rtf.toStdString();
}

// Characters one by one. Code page 1252 is not Latin-1 in 0x80..0x9F, so only
// 0xA0..0xFF may go out as \'hh; RTF's \u takes a signed 16-bit number per UTF-16 unit.
TEST(Rtf, Caracteres)
{
    const struct {
        const char16_t* texto;
        const char* rtf;
    } casos[] = {
        {u"a\\b{c}", "a\\\\b\\{c\\}"},
        {u"a\tb", "a\\tab b"},
        {u"1\u20282", "1\\line 2"},
        {u"ação", "a\\'e7\\'e3o"},
        {u"\u00A0\u00FF", "\\'a0\\'ff"},
        {u"\u0080", "\\u128?"},
        {u"€", "\\u8364?"},
        {u"\uFFFD", "\\u-3?"},
        {u"\U0001F600", "\\u-10179?\\u-8704?"},
    };
    for (const auto& caso : casos) {
        QTextDocument doc;
        FontePadrao(doc);
        QTextCursor(&doc).insertText(QString::fromUtf16(caso.texto));
        SCOPED_TRACE(caso.rtf);
        EXPECT_EQ(rtf::Documento(doc).toStdString(), (Cabecalho + caso.rtf + "\\par\r\n}").toStdString());
    }
}
