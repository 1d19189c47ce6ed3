#include "io/xmlio.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace xmlio {

namespace {
// The characters XML 1.0 allows.
bool CaracterePermitido(uint32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}
} // namespace

namespace {
// Whether one of the eight bytes is below 0x20 or an '&': only such words need looking
// at byte by byte (the file's whole text passes here before it is read).
bool PalavraComSuspeito(uint64_t w)
{
    constexpr uint64_t uns = 0x0101010101010101ULL, altos = 0x8080808080808080ULL;
    const uint64_t abaixo = (w - uns * 0x20) & ~w & altos;
    const uint64_t e = w ^ (uns * '&');
    return (abaixo | ((e - uns) & ~e & altos)) != 0;
}
} // namespace

qsizetype CaractereProibido(const char* bytes, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i) {
        if (i % 8 == 0) {
            while (i + 8 <= n) {
                uint64_t w = 0;
                std::memcpy(&w, bytes + i, 8);
                if (PalavraComSuspeito(w))
                    break;
                i += 8;
            }
            if (i >= n)
                break;
        }
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x20 && b != 0x9 && b != 0xA && b != 0xD)
            return i;
        if (b != '&' || i + 1 >= n || bytes[i + 1] != '#')
            continue;
        // A character reference: decimal, or hexadecimal after "x".
        qsizetype j = i + 2;
        const bool hexa = j < n && (bytes[j] == 'x' || bytes[j] == 'X');
        if (hexa)
            ++j;
        uint64_t valor = 0;
        bool algum = false;
        for (; j < n && bytes[j] != ';'; ++j) {
            const char c = bytes[j];
            int d = -1;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (hexa && c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (hexa && c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            if (d < 0)
                break;
            algum = true;
            if (valor <= 0x10FFFF)
                valor = valor * (hexa ? 16 : 10) + static_cast<uint64_t>(d);
        }
        // What the parser refuses itself (no digits, no ';') is left to it.
        if (algum && j < n && bytes[j] == ';' &&
            !CaracterePermitido(static_cast<uint32_t>(qMin<uint64_t>(valor, 0x110000))))
            return i;
    }
    return -1;
}

namespace {

constexpr unsigned OpcoesDeLeitura = pugi::parse_default | pugi::parse_declaration | pugi::parse_pi;

// Why the bytes are not UTF-8 (empty when they are), with the position decoding them
// whole would give: the UTF-8 size of the text before the first replacement character.
// They are decoded in pieces that end before an ASCII byte, which starts a character
// whatever came before, so that no copy of the whole text is made.
QString FalhaUtf8(const char* bytes, qsizetype n)
{
    constexpr qsizetype Pedaco = qsizetype(1) << 16;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    std::vector<QChar> saida;
    qsizetype antes = 0;     // UTF-8 size of the text decoded before the piece
    qsizetype primeira = -1; // where the first replacement character lies, once seen
    for (qsizetype i = 0; i < n;) {
        qsizetype fim = std::min(n, i + Pedaco);
        while (fim < n && static_cast<unsigned char>(bytes[fim]) >= 0x80)
            ++fim;
        const QByteArrayView pedaco(bytes + i, fim - i);
        saida.resize(static_cast<size_t>(utf8.requiredSpace(pedaco.size())));
        const QChar* f = utf8.appendToBuffer(saida.data(), pedaco);
        const QStringView texto(saida.data(), f - saida.data());
        if (primeira < 0)
            if (const qsizetype k = texto.indexOf(QChar::ReplacementCharacter); k >= 0)
                primeira = antes + texto.left(k).toUtf8().size();
        if (utf8.hasError())
            return QStringLiteral("bytes inválidos para a codificação UTF-8 declarada (posição %1)")
                .arg(qMax<qsizetype>(primeira, 0));
        antes += texto.toUtf8().size();
        i = fim;
    }
    return {};
}

// What pugixml does not check of a parsed document. The checks of the file's bytes are
// asked for only when the encoding read needs them.
template <class ComoUtf8, class Proibido>
bool VerificaLido(pugi::xml_document& doc, const pugi::xml_parse_result& r, ComoUtf8&& comoUtf8, Proibido&& proibido,
                  QString* erro)
{
    if (!r) {
        if (erro)
            *erro = QString::fromUtf8(r.description()) + QStringLiteral(" (posição %1)").arg(r.offset);
        return false;
    }
    // pugixml takes bytes that are not UTF-8 as they come when it reads UTF-8 (no
    // declaration, a UTF-8 one, or one it does not know), and each would later become
    // U+FFFD: a Latin-1 file under the wrong declaration would lose every accent on the
    // next save. Such a file is refused instead.
    if (r.encoding == pugi::encoding_utf8) {
        if (const QString falha = comoUtf8(); !falha.isEmpty()) {
            if (erro)
                *erro = falha;
            doc.reset();
            return false;
        }
    }
    if (!doc.document_element()) {
        if (erro)
            *erro = QStringLiteral("documento sem elemento raiz");
        return false;
    }
    // pugixml takes control characters as they come and makes "&#0;" the end of a
    // string: what XML 1.0 cannot hold is refused (in the one-byte encodings, where a
    // byte below 0x20 is that character).
    if (r.encoding == pugi::encoding_utf8 || r.encoding == pugi::encoding_latin1) {
        if (const qsizetype i = proibido(); i >= 0) {
            if (erro)
                *erro = QStringLiteral("caractere que o XML não admite (posição %1)").arg(i);
            doc.reset();
            return false;
        }
    }
    return true;
}

} // namespace

bool CarregaBytes(pugi::xml_document& doc, const QByteArray& bytes, QString* erro)
{
    const pugi::xml_parse_result r =
        doc.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size()), OpcoesDeLeitura, pugi::encoding_auto);
    return VerificaLido(
        doc, r, [&] { return FalhaUtf8(bytes.constData(), bytes.size()); },
        [&] { return CaractereProibido(bytes.constData(), bytes.size()); }, erro);
}

bool CarregaArquivoAberto(pugi::xml_document& doc, QFile& f, QString* erro)
{
    const qint64 inicio = f.pos();
    const qint64 tamanho = f.size() - inicio;
    // One byte more, for the end mark the parser's own copy would have.
    auto* bytes = tamanho > 0
                      ? static_cast<char*>(pugi::get_memory_allocation_function()(static_cast<size_t>(tamanho) + 1))
                      : nullptr;
    const qint64 lidos = bytes ? f.read(bytes, tamanho) : -1;
    const auto n = static_cast<qsizetype>(qMax<qint64>(lidos, 0));
    // The parser takes the buffer only for what this program writes, ISO-8859-1: then its
    // text is the buffer itself (plain ASCII) or made from it, and the buffer goes before
    // the tree is built. The encoding is the one the parser finds in the declaration,
    // which ends at its first '?'.
    bool entrega = bytes && lidos > 0 && f.atEnd();
    if (entrega) {
        const QByteArrayView comeco(bytes, qMin<qsizetype>(n, 4096));
        const qsizetype fim = comeco.indexOf("?>");
        pugi::xml_document sonda;
        entrega =
            fim >= 0 &&
            sonda.load_buffer(bytes, static_cast<size_t>(fim + 2), OpcoesDeLeitura, pugi::encoding_auto).encoding ==
                pugi::encoding_latin1;
    }
    if (!entrega) {
        if (bytes)
            pugi::get_memory_deallocation_function()(bytes);
        f.seek(inicio);
        return CarregaBytes(doc, BytesDoArquivo(f), erro);
    }
    const qsizetype proibido = CaractereProibido(bytes, n);
    const bool ascii = std::all_of(bytes, bytes + n, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    bytes[n] = 0;
    // Plain ASCII is parsed where it lies, end mark included, as the parser parses its copy;
    // other bytes are converted from the file's own length, as they are from a copy.
    const pugi::xml_parse_result r = doc.load_buffer_inplace_own(bytes, static_cast<size_t>(ascii ? n + 1 : n),
                                                                 OpcoesDeLeitura, pugi::encoding_auto);
    return VerificaLido(
        doc, r, [] { return QString(); }, [&] { return proibido; }, erro);
}

QByteArray BytesDoArquivo(QFile& f)
{
    QByteArray dados(qMax<qint64>(f.size() - f.pos(), 0), Qt::Uninitialized);
    const qint64 lidos = f.read(dados.data(), dados.size());
    dados.resize(qMax<qint64>(lidos, 0));
    dados.append(f.readAll()); // what a growing file gained since its size was taken
    return dados;
}

bool CarregaArquivo(pugi::xml_document& doc, const QString& caminho, QString* erro)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        if (erro)
            *erro = f.errorString();
        return false;
    }
    return CarregaBytes(doc, f.readAll(), erro);
}

namespace {

class Escritor {
public:
    // A plain string: the text is made of a great many small pieces, and Qt's byte array
    // spends more on each append than the piece costs.
    std::string saida;

    // The tree's UTF-8 text. Names and values are nearly all plain ASCII: those bytes are
    // written in runs straight from the tree; from the first other byte on, the rest is
    // decoded and written as text (a clean cut: what precedes it is whole characters).
    void Texto(const char* utf8, bool atributo)
    {
        const char* corrida = utf8;
        const char* p = utf8;
        for (;; ++p) {
            const auto b = static_cast<unsigned char>(*p);
            if (b >= 0x80 || b == 0) {
                saida.append(corrida, static_cast<size_t>(p - corrida));
                if (b != 0)
                    Texto(QString::fromUtf8(p), atributo);
                return;
            }
            if (const char* troca = Troca(static_cast<char16_t>(b), atributo)) {
                saida.append(corrida, static_cast<size_t>(p - corrida));
                saida.append(troca);
                corrida = p + 1;
            }
        }
    }

    void Texto(const QString& s, bool atributo)
    {
        for (qsizetype i = 0; i < s.size(); ++i) {
            const QChar c = s.at(i);
            const char16_t u = c.unicode();
            if (const char* troca = Troca(u, atributo)) {
                saida.append(troca);
            } else if (u <= 0xFF) {
                saida += static_cast<char>(u);
            } else if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
                // A character beyond the basic plane is one reference, never two halves.
                Referencia(QChar::surrogateToUcs4(c, s.at(i + 1)));
                ++i;
            } else if (c.isSurrogate()) {
                Referencia(QChar::ReplacementCharacter); // half a pair stands for nothing
            } else {
                Referencia(u);
            }
        }
    }

    // What a character is written as when it is not written as itself.
    static const char* Troca(char16_t u, bool atributo)
    {
        switch (u) {
        case '&': return "&amp;";
        case '<': return "&lt;";
        case '>': return "&gt;";
        case '"': return atributo ? "&quot;" : nullptr;
        case '\r': return "&#13;";
        case '\n': return atributo ? "&#10;" : nullptr;
        case '\t': return atributo ? "&#9;" : nullptr;
        default: return nullptr;
        }
    }
    void Referencia(char32_t codigo)
    {
        saida += "&#";
        saida += std::to_string(static_cast<uint>(codigo));
        saida += ';';
    }

    // Two spaces a level, up to a depth no schema, template or configuration reaches:
    // past it the text would grow with the square of the depth.
    void Recuo(int nivel) { saida.append(static_cast<size_t>(qMin(nivel, 256) * 2), ' '); }

    void Atributos(const pugi::xml_node& n)
    {
        for (pugi::xml_attribute a : n.attributes()) {
            saida += ' ';
            Texto(a.name(), true);
            saida += "=\"";
            Texto(a.value(), true);
            saida += '"';
        }
    }

    static bool SoTexto(const pugi::xml_node& n)
    {
        for (pugi::xml_node f : n.children())
            if (f.type() != pugi::node_pcdata && f.type() != pugi::node_cdata)
                return false;
        return true;
    }

    // Writes a node and everything below it. The walk follows the tree's own links
    // instead of recursing, so no depth of nesting can exhaust the stack.
    void No(const pugi::xml_node& raiz, int nivel)
    {
        pugi::xml_node n = raiz;
        for (;;) {
            if (Abre(n, nivel)) {
                n = n.first_child();
                ++nivel;
                continue;
            }
            while (n != raiz && !n.next_sibling()) {
                n = n.parent();
                --nivel;
                Fecha(n, nivel);
            }
            if (n == raiz)
                return;
            n = n.next_sibling();
        }
    }

    // Writes what comes before a node's children; true when they follow on lines of their own.
    bool Abre(const pugi::xml_node& n, int nivel)
    {
        switch (n.type()) {
        case pugi::node_declaration:
            Recuo(nivel);
            saida += "<?xml";
            Atributos(n);
            saida += "?>\r\n";
            break;
        case pugi::node_pi:
            Recuo(nivel);
            saida += "<?";
            Texto(n.name(), false);
            if (*n.value()) {
                saida += ' ';
                saida += QString::fromUtf8(n.value()).toLatin1().toStdString();
            }
            saida += "?>\r\n";
            break;
        case pugi::node_comment:
            Recuo(nivel);
            saida += "<!--";
            saida += QString::fromUtf8(n.value()).toLatin1().toStdString();
            saida += "-->\r\n";
            break;
        case pugi::node_element:
            Recuo(nivel);
            saida += '<';
            Texto(n.name(), false);
            Atributos(n);
            if (!n.first_child() || (SoTexto(n) && *n.child_value() == 0)) {
                saida += "/>\r\n";
            } else if (SoTexto(n)) {
                saida += '>';
                for (pugi::xml_node f : n.children())
                    Texto(f.value(), false);
                saida += "</";
                Texto(n.name(), false);
                saida += ">\r\n";
            } else {
                saida += ">\r\n";
                return true;
            }
            break;
        case pugi::node_pcdata:
        case pugi::node_cdata:
            Recuo(nivel);
            Texto(n.value(), false);
            saida += "\r\n";
            break;
        default: break;
        }
        return false;
    }

    void Fecha(const pugi::xml_node& n, int nivel)
    {
        Recuo(nivel);
        saida += "</";
        Texto(n.name(), false);
        saida += ">\r\n";
    }
};

} // namespace

QByteArray EscreveLatin1(const pugi::xml_node& doc)
{
    Escritor e;
    if (doc.type() == pugi::node_document) {
        for (pugi::xml_node n : doc.children())
            e.No(n, 0);
    } else {
        e.No(doc, 0);
    }
    return QByteArray(e.saida.data(), static_cast<qsizetype>(e.saida.size()));
}

bool GravaArquivo(const QByteArray& bytes, const QString& caminho, QString* erro)
{
    QSaveFile f(caminho);
    // A folder may refuse new files while the file in it may still be written (a file
    // handed over by its owner in a shared folder): no temporary file can be made beside
    // it, so it is written in place. Wherever the temporary file can be made, it is, and
    // the rename keeps a failed save from destroying the previous file.
    f.setDirectWriteFallback(true);
    // The flush is checked on its own: what stays in the file's buffer is written there,
    // and a full disk (or a file size limit) met then would otherwise go unseen by the
    // commit, which would put a truncated file in the target's place.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.flush() || !f.commit()) {
        if (erro)
            *erro = f.errorString();
        return false;
    }
    return true;
}

void AdicionaDeclaracao(pugi::xml_document& doc)
{
    pugi::xml_node d = doc.prepend_child(pugi::node_declaration);
    d.append_attribute("version") = "1.0";
    d.append_attribute("encoding") = "ISO-8859-1";
}

bool LeBooleano(const QString& texto, bool* ok)
{
    const QString t = texto.trimmed();
    *ok = true;
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    bool numero = false;
    const int v = LeInteiro(t, &numero);
    if (numero)
        return v != 0;
    *ok = false;
    return false;
}

int LeInteiro(const QString& texto, bool* ok)
{
    const QString t = texto.trimmed();
    if (t.startsWith(u'$'))
        return t.mid(1).toInt(ok, 16);
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        return t.mid(2).toInt(ok, 16);
    return t.toInt(ok, 10);
}

namespace {
// A decimal of at most nine digits, with an optional minus and nothing else: its value
// fits an int and is what the conversion of the whole text gives. False for anything
// else (spaces, a sign '+', hexadecimal, more digits), which goes the general way.
bool DecimalSimples(const char* t, int* valor)
{
    const bool negativo = *t == '-';
    if (negativo)
        ++t;
    int v = 0;
    int digitos = 0;
    for (; *t >= '0' && *t <= '9'; ++t, ++digitos) {
        if (digitos == 9)
            return false;
        v = v * 10 + (*t - '0');
    }
    if (*t != '\0' || digitos == 0)
        return false;
    *valor = negativo ? -v : v;
    return true;
}

// The text is the word, in any letter case, with nothing around it.
bool PalavraSemCaixa(const char* t, const char* palavra)
{
    for (; *palavra; ++t, ++palavra)
        if ((*t | 0x20) != *palavra)
            return false;
    return *t == '\0';
}
} // namespace

int LeInteiro(const char* utf8, bool* ok)
{
    if (int v = 0; DecimalSimples(utf8, &v)) {
        *ok = true;
        return v;
    }
    return LeInteiro(QString::fromUtf8(utf8), ok);
}

bool LeBooleano(const char* utf8, bool* ok)
{
    if (PalavraSemCaixa(utf8, "true")) {
        *ok = true;
        return true;
    }
    if (PalavraSemCaixa(utf8, "false")) {
        *ok = true;
        return false;
    }
    if (int v = 0; DecimalSimples(utf8, &v)) {
        *ok = true;
        return v != 0;
    }
    return LeBooleano(QString::fromUtf8(utf8), ok);
}

} // namespace xmlio
