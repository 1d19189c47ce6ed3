/*
 * Checks a tagged binary format byte by byte and through round trips: Escritor appends values to
 * Dados, and Leitor consumes them in the same order. Each value starts with a tag byte that fixes
 * its type and the width of its length or number, stored in little-endian order. Damaged input
 * must end in ErroDeLeitura.
 */
#include <gtest/gtest.h>

#include "io/fluxo.h"

using namespace fluxo;

TEST(Fluxo, InteirosNaMenorLargura)
{
    // Widths are signed: 127 fits one byte, but 128 needs two. 65484 takes four bytes, because a
    // signed 16-bit number stops at 32767. 300 is 0x012c, written as 2c 01.
    const std::pair<int64_t, QByteArray> casos[] = {
        {0, QByteArray::fromHex("0200")},
        {-2, QByteArray::fromHex("02fe")},
        {127, QByteArray::fromHex("027f")},
        {128, QByteArray::fromHex("038000")},
        {300, QByteArray::fromHex("032c01")},
        {100000, QByteArray::fromHex("04a0860100")},
        {-32769, QByteArray::fromHex("04ff7fffff")},
        {65484, QByteArray::fromHex("04ccff0000")},
        {5000000000LL, QByteArray::fromHex("1300f2052a01000000")},
    };
    for (const auto& [valor, bytes] : casos) {
        Escritor e;
        e.Inteiro(valor);
        EXPECT_EQ(e.Dados, bytes) << valor;
        Leitor l(e.Dados);
        EXPECT_EQ(l.Inteiro(), valor);
        // Reaching the end shows that the reader consumed exactly the bytes written.
        EXPECT_TRUE(l.Fim());
    }
    // A wider form than needed is read all the same.
    const QByteArray largo = QByteArray::fromHex("040a000000");
    Leitor l(largo);
    EXPECT_EQ(l.Inteiro32(), 10);
}

TEST(Fluxo, TextosCurtosLongosEOutrasFormas)
{
    Escritor e;
    e.Texto(QString());
    e.Texto(QString::fromUtf8("João"));
    e.Texto(QString(300, u'x'));
    // The second text is Latin-1, one byte per character: length 4, with ã as e3.
    EXPECT_EQ(e.Dados.left(8), QByteArray::fromHex("0600"
                                                   "06044a6fe36f"));
    // A length of 300 doesn't fit in one byte, so another tag with a four-byte length is used.
    EXPECT_EQ(e.Dados.mid(8, 5), QByteArray::fromHex("0c2c010000"));
    Leitor l(e.Dados);
    EXPECT_EQ(l.Texto(), QString());
    EXPECT_EQ(l.Texto(), QString::fromUtf8("João"));
    EXPECT_EQ(l.Texto(), QString(300, u'x'));
    EXPECT_TRUE(l.Fim());

    // Beyond Latin-1, UTF-8 under tag 20; Latin-1 texts keep their bytes.
    const QString largo = QString::fromUtf8("Ωλ€ 漢字 😀 ã");
    Escritor w;
    w.Texto(largo);
    // The length counts UTF-8 bytes, not characters: 0x16 is 22.
    EXPECT_EQ(w.Dados.left(5), QByteArray::fromHex("14") + QByteArray::fromHex("16000000"));
    EXPECT_EQ(w.Dados.mid(5), largo.toUtf8());
    Leitor lw(w.Dados);
    EXPECT_EQ(lw.Texto(), largo);
    EXPECT_TRUE(lw.Fim());

    // Tag 15 counts UTF-16 units, so length 2 means four bytes. The second text is plain ASCII
    // under the UTF-8 tag, which must also be read.
    const QByteArray unicode = QByteArray::fromHex("150200000053004f01") + QByteArray::fromHex("14020000004f4b");
    Leitor u(unicode);
    EXPECT_EQ(u.Texto(), QString::fromUtf8("Sŏ"));
    EXPECT_EQ(u.Texto(), "OK");
}

TEST(Fluxo, DadosDanificadosSaoErroDeLeitura)
{
    // The huge lengths exceed the data by far; for UTF-16, doubling the length would also overflow
    // 32 bits.
    const std::pair<const char*, QByteArray> casos[] = {
        {"vazio", QByteArray()},
        {"inteiro cortado", QByteArray::fromHex("03ff")},
        {"texto além do fim", QByteArray::fromHex("06054142")},
        {"texto longo além do fim", QByteArray::fromHex("0cffffff7f41")},
        {"unicode além do fim", QByteArray::fromHex("15ffffff7f4100")},
        {"tipo errado", QByteArray::fromHex("0905")},
    };
    for (const auto& [nome, bytes] : casos) {
        Leitor l(bytes);
        EXPECT_THROW(l.Texto(), ErroDeLeitura) << nome;
    }
    Leitor b(QByteArray::fromHex("06"));
    EXPECT_THROW(b.Booleano(), ErroDeLeitura);
    // The value is 2 to the 32nd, whose low half is zero: plain truncation would return 0
    // unnoticed.
    const QByteArray i64 = QByteArray::fromHex("130000000001000000");
    Leitor grande(i64);
    EXPECT_THROW(grande.Inteiro32(), ErroDeLeitura);
}

TEST(Fluxo, PularValoresDeQualquerTipo)
{
    Escritor e;
    e.InicioLista();
    e.Inteiro(7);
    e.Texto("a");
    e.InicioLista();
    e.Booleano(true);
    e.FimLista();
    e.FimLista();
    e.Conjunto({"fsBold", "fsItalic"});
    e.Ident("clOlive");
    // Writes the tag by hand, followed by its ten-byte payload.
    e.Byte(vaExtended);
    e.Bytes(QByteArray(10, '\0'));
    e.Texto("fim");
    // A set is its tag, length-prefixed names and a zero length as terminator: 1 + 7 + 9 + 1 = 18
    // bytes.
    EXPECT_EQ(e.Dados.mid(e.Dados.indexOf('\x0b'), 18), QByteArray::fromHex("0b066673426f6c6408667349746"
                                                                            "16c696300"));
    Leitor l(e.Dados);
    // Four values precede the text: the outer list, with the inner one inside it, counts as one.
    for (int i = 0; i < 4; ++i)
        l.PulaValor();
    EXPECT_EQ(l.Texto(), "fim");

    // Deep nesting from damaged data stops with an error instead of exhausting the stack.
    QByteArray fundo(100000, '\x01');
    Leitor profundo(fundo);
    EXPECT_THROW(profundo.PulaValor(), ErroDeLeitura);
}
