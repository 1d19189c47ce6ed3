/*
 * Writes and reads the tagged values of a TPF0 binary stream. Escritor appends to Dados, usually a
 * byte for the kind and then the content, with numbers in little-endian order and in the shortest
 * form that holds them. Leitor moves a single position, m_pos, through m_dados, so its calls must
 * follow the order in which the values were written. Input that is cut short or of the wrong kind
 * ends in ErroDeLeitura. PulaValor passes over a whole value, nested ones included, for a caller
 * that has no use for it.
 */
#include "io/fluxo.h"

#include <QtEndian>
#include <cstring>

namespace fluxo {

// ---------------------------------------------------------------------------
// Escritor

void Escritor::ShortStr(const QString& s)
{
    QByteArray b = s.toLatin1();
    // The length has to fit in one byte, so a text of 300 characters keeps its first 255.
    if (b.size() > 255)
        b.truncate(255);
    Byte(static_cast<uint8_t>(b.size()));
    Dados.append(b);
}

void Escritor::Inteiro(int64_t v)
{
    char buf[8];
    // The smallest form that fits is chosen: 127 takes the kind and one byte, 128 already needs
    // vaInt16 and two.
    if (v >= -128 && v <= 127) {
        Byte(vaInt8);
        Byte(static_cast<uint8_t>(static_cast<int8_t>(v)));
    } else if (v >= -32768 && v <= 32767) {
        Byte(vaInt16);
        qToLittleEndian<int16_t>(static_cast<int16_t>(v), buf);
        Dados.append(buf, 2);
    } else if (v >= INT32_MIN && v <= INT32_MAX) {
        Byte(vaInt32);
        qToLittleEndian<int32_t>(static_cast<int32_t>(v), buf);
        Dados.append(buf, 4);
    } else {
        Byte(vaInt64);
        qToLittleEndian<int64_t>(v, buf);
        Dados.append(buf, 8);
    }
}

namespace {
bool CabeEmLatin1(const QString& s)
{
    // Tests UTF-16 units. The halves of a surrogate pair are far above 0xFF, so such characters
    // also send the text to UTF-8.
    for (const QChar c : s)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}
} // namespace

void Escritor::Texto(const QString& s)
{
    QByteArray b;
    if (CabeEmLatin1(s)) {
        b = s.toLatin1();
        // 255 characters still fit the form with a one-byte length; 256 need vaLString and its
        // four bytes.
        if (b.size() <= 255) {
            Byte(vaString);
            Byte(static_cast<uint8_t>(b.size()));
            Dados.append(b);
            return;
        }
        Byte(vaLString);
    } else {
        // Latin-1 cannot hold it: the UTF-8 form, which every reader of the format
        // decodes into its own strings.
        b = s.toUtf8();
        Byte(vaUTF8String);
    }
    char buf[4];
    // The length counts encoded bytes, not characters: a lone euro sign is written with length 3.
    qToLittleEndian<uint32_t>(static_cast<uint32_t>(b.size()), buf);
    Dados.append(buf, 4);
    Dados.append(b);
}

void Escritor::Ident(const QString& nome)
{
    // These names have kinds of their own and are written without text, so their letter case is
    // lost: "TRUE" comes back from Leitor::Ident as "True".
    const QString n = nome.toLower();
    if (n == QLatin1String("nil"))
        Byte(vaNil);
    else if (n == QLatin1String("false"))
        Byte(vaFalse);
    else if (n == QLatin1String("true"))
        Byte(vaTrue);
    else if (n == QLatin1String("null"))
        Byte(vaNull);
    else {
        Byte(vaIdent);
        ShortStr(nome);
    }
}

void Escritor::Conjunto(const QStringList& membros)
{
    // The members follow as short strings, and a zero byte, which reads as an empty string, closes
    // the set. A member must therefore not be empty, or the set would end there.
    Byte(vaSet);
    for (const QString& m : membros)
        ShortStr(m);
    Byte(0);
}

// ---------------------------------------------------------------------------
// Leitor

void Leitor::Exige(int n) const
{
    // A negative count is refused too, since it would move the position backwards.
    if (n < 0 || Restante() < n)
        throw ErroDeLeitura("fim inesperado do fluxo");
}

uint8_t Leitor::Byte()
{
    Exige(1);
    return static_cast<uint8_t>(m_dados[m_pos++]);
}

uint8_t Leitor::ProximoByte() const
{
    Exige(1);
    return static_cast<uint8_t>(m_dados[m_pos]);
}

QByteArray Leitor::Bytes(int n)
{
    Exige(n);
    const QByteArray b = m_dados.mid(m_pos, n);
    m_pos += n;
    return b;
}

// Returns a pointer into m_dados without copying, so it must be used before that data changes or
// goes away. Bytes returns an array instead.
const char* Leitor::Pedaco(int n)
{
    Exige(n);
    const char* p = m_dados.constData() + m_pos;
    m_pos += n;
    return p;
}

void Leitor::Assinatura()
{
    if (Bytes(4) != QByteArray("TPF0", 4))
        throw ErroDeLeitura("assinatura TPF0 ausente");
}

QString Leitor::ShortStr()
{
    // Read in its own statement because both calls move m_pos, and the length must come first.
    const int n = Byte();
    return QString::fromLatin1(Pedaco(n), n);
}

int64_t Leitor::InteiroDoTipo(Tipo t)
{
    switch (t) {
    // The cast to a signed type restores negative values: byte 0xFF is -1.
    case vaInt8: return static_cast<int8_t>(Byte());
    case vaInt16: return qFromLittleEndian<int16_t>(Pedaco(2));
    case vaInt32: return qFromLittleEndian<int32_t>(Pedaco(4));
    case vaInt64: return qFromLittleEndian<int64_t>(Pedaco(8));
    default: throw ErroDeLeitura("inteiro esperado");
    }
}

int64_t Leitor::Inteiro()
{
    return InteiroDoTipo(LeTipo());
}

int32_t Leitor::Inteiro32()
{
    const Tipo t = LeTipo();
    // Refused by kind, whatever the value. Escritor uses vaInt64 only for numbers that do not fit
    // in 32 bits.
    if (t == vaInt64)
        throw ErroDeLeitura("inteiro fora do intervalo");
    return static_cast<int32_t>(InteiroDoTipo(t));
}

QString Leitor::TextoDoTipo(Tipo t)
{
    switch (t) {
    case vaString: {
        const int n = Byte();
        return QString::fromLatin1(Pedaco(n), n);
    }
    case vaLString: {
        const uint32_t n = qFromLittleEndian<uint32_t>(Pedaco(4));
        // Compared while still unsigned: a length of 0xFFFFFFFF would turn into -1 in the cast to
        // int below.
        if (n > static_cast<uint32_t>(Restante()))
            throw ErroDeLeitura("texto além do fim do fluxo");
        return QString::fromLatin1(Pedaco(static_cast<int>(n)), static_cast<qsizetype>(n));
    }
    case vaUTF8String: {
        const uint32_t n = qFromLittleEndian<uint32_t>(Pedaco(4));
        if (n > static_cast<uint32_t>(Restante()))
            throw ErroDeLeitura("texto além do fim do fluxo");
        return QString::fromUtf8(Pedaco(static_cast<int>(n)), static_cast<qsizetype>(n));
    }
    case vaWString:
    case vaUString: {
        const uint32_t n = qFromLittleEndian<uint32_t>(Pedaco(4));
        // The length counts two-byte units, so it is compared with half of what remains. This also
        // keeps the doubling below from overflowing.
        if (n > static_cast<uint32_t>(Restante() / 2))
            throw ErroDeLeitura("texto além do fim do fluxo");
        const QByteArray b = Bytes(static_cast<int>(n) * 2);
        QString s(static_cast<qsizetype>(n), Qt::Uninitialized);
        for (uint32_t i = 0; i < n; ++i)
            s[i] = QChar(qFromLittleEndian<uint16_t>(b.constData() + 2 * i));
        return s;
    }
    default: throw ErroDeLeitura("texto esperado");
    }
}

QString Leitor::Texto()
{
    return TextoDoTipo(LeTipo());
}

bool Leitor::Booleano()
{
    const Tipo t = LeTipo();
    if (t == vaTrue)
        return true;
    if (t == vaFalse)
        return false;
    throw ErroDeLeitura("booleano esperado");
}

void Leitor::InicioLista()
{
    if (LeTipo() != vaList)
        throw ErroDeLeitura("início de lista esperado");
}

bool Leitor::FimDaLista()
{
    // The end mark is consumed only when it is there. Otherwise the position stays on the next
    // item, which lets callers loop on this test.
    if (ProximoByte() == vaNull) {
        ++m_pos;
        return true;
    }
    return false;
}

QString Leitor::Ident()
{
    switch (LeTipo()) {
    case vaIdent: return ShortStr();
    case vaFalse: return QStringLiteral("False");
    case vaTrue: return QStringLiteral("True");
    case vaNil: return QStringLiteral("nil");
    case vaNull: return QStringLiteral("Null");
    default: throw ErroDeLeitura("identificador esperado");
    }
}

QStringList Leitor::Conjunto()
{
    if (LeTipo() != vaSet)
        throw ErroDeLeitura("conjunto esperado");
    QStringList membros;
    for (;;) {
        const QString m = ShortStr();
        if (m.isEmpty())
            return membros;
        membros << m;
    }
}

void Leitor::PulaValor()
{
    struct Nivel {
        int& p;
        explicit Nivel(int& n) : p(n)
        {
            // The input decides how deep values nest, so the limit keeps a long run of opened
            // lists from exhausting the stack.
            if (++p > 256)
                throw ErroDeLeitura("valores aninhados demais");
        }
        ~Nivel() { --p; }
    } nivel(m_profundidade);
    const Tipo t = LeTipo();
    switch (t) {
    case vaNull:
    case vaFalse:
    case vaTrue:
    case vaNil: return;
    case vaList:
        while (!FimDaLista())
            PulaValor();
        return;
    case vaInt8:
    case vaInt16:
    case vaInt32:
    // The typed readers are reused for their effect on the position; the values are dropped.
    case vaInt64: InteiroDoTipo(t); return;
    case vaExtended: Bytes(10); return;
    case vaSingle: Bytes(4); return;
    case vaCurrency:
    case vaDate:
    case vaQWord: Bytes(8); return;
    case vaString:
    case vaLString:
    case vaUTF8String:
    case vaWString:
    case vaUString: TextoDoTipo(t); return;
    case vaIdent: ShortStr(); return;
    case vaBinary: {
        const uint32_t n = qFromLittleEndian<uint32_t>(Pedaco(4));
        if (n > static_cast<uint32_t>(Restante()))
            throw ErroDeLeitura("dados binários além do fim do fluxo");
        Bytes(static_cast<int>(n));
        return;
    }
    case vaSet:
        while (!ShortStr().isEmpty()) {
        }
        return;
    case vaCollection:
        // Each item is an optional integer, a list mark, then pairs of name and value up to an end
        // mark. One more end mark closes the collection.
        while (!FimDaLista()) {
            if (ProximoTipo() != vaList)
                InteiroDoTipo(LeTipo()); // an order value before the item
            InicioLista();
            while (!FimDaLista()) {
                ShortStr();
                PulaValor();
            }
        }
        return;
    // The length of an unknown kind cannot be told, so there is no way to find where the next
    // value starts.
    default: throw ErroDeLeitura("tipo de valor desconhecido");
    }
}

} // namespace fluxo
