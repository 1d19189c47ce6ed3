#pragma once
// Values of the binary component stream (the "TPF0" form-file format): the tags and
// payloads of integers, strings, booleans, lists, identifiers and sets. The writer
// always emits the smallest form; the reader accepts every width and string form
// and checks each length against the data left, so a damaged stream is a read error
// and never a read past the end.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace fluxo {

enum Tipo : uint8_t {
    vaNull = 0,
    vaList = 1,
    vaInt8 = 2,
    vaInt16 = 3,
    vaInt32 = 4,
    vaExtended = 5,
    vaString = 6,
    vaIdent = 7,
    vaFalse = 8,
    vaTrue = 9,
    vaBinary = 10,
    vaSet = 11,
    vaLString = 12,
    vaNil = 13,
    vaCollection = 14,
    vaSingle = 15,
    vaCurrency = 16,
    vaDate = 17,
    vaWString = 18,
    vaInt64 = 19,
    vaUTF8String = 20,
    vaUString = 21,
    vaQWord = 22,
};

// A stream that cannot be read: wrong tag, length past the end, bad value. A name the
// reader does not know carries where that name begins, which says more than where the
// reader stopped.
struct ErroDeLeitura : std::runtime_error {
    using std::runtime_error::runtime_error;
    ErroDeLeitura(const std::string& motivo, int posicao) : std::runtime_error(motivo), Posicao(posicao) {}
    int Posicao = -1;
};

class Escritor {
public:
    QByteArray Dados;

    void Byte(uint8_t b) { Dados.append(static_cast<char>(b)); }
    void Bytes(const QByteArray& b) { Dados.append(b); }
    void Assinatura() { Dados.append("TPF0", 4); }
    // Length byte and raw bytes, truncated to 255 (names, identifiers).
    void ShortStr(const QString& s);
    // The same for a name the program holds as Latin-1 bytes (a class's, a property's),
    // without making a text of it first: a stream has a few of them per object.
    void ShortStrLatin1(std::string_view s)
    {
        const size_t n = std::min<size_t>(s.size(), 255);
        Byte(static_cast<uint8_t>(n));
        Dados.append(s.data(), static_cast<qsizetype>(n));
    }

    void Inteiro(int64_t v);
    // ISO-8859-1 bytes, tag 6 up to 255 bytes and 12 beyond; a text with characters
    // outside Latin-1 goes as UTF-8 (tag 20).
    void Texto(const QString& s);
    void Booleano(bool v) { Byte(v ? vaTrue : vaFalse); }
    void InicioLista() { Byte(vaList); }
    void FimLista() { Byte(vaNull); }
    void Ident(const QString& nome);
    void Conjunto(const QStringList& membros);
};

class Leitor {
public:
    explicit Leitor(const QByteArray& dados, int inicio = 0) : m_dados(dados), m_pos(inicio) {}

    int Posicao() const { return m_pos; }
    bool Fim() const { return m_pos >= m_dados.size(); }
    int Restante() const { return static_cast<int>(m_dados.size()) - m_pos; }

    uint8_t Byte();
    uint8_t ProximoByte() const; // peek
    QByteArray Bytes(int n);
    void Assinatura();
    QString ShortStr();

    Tipo LeTipo() { return static_cast<Tipo>(Byte()); }
    Tipo ProximoTipo() const { return static_cast<Tipo>(ProximoByte()); }

    int64_t Inteiro();      // vaInt8/16/32/64
    int32_t Inteiro32();    // as Inteiro, refused outside 32 bits
    QString Texto();        // every string form
    bool Booleano();        // vaFalse / vaTrue
    void InicioLista();     // vaList
    bool FimDaLista();      // consumes the vaNull when it is next
    QString Ident();        // vaIdent, or False/True/nil/Null
    QStringList Conjunto(); // vaSet
    // Skips one value of any type (a whole list, set or collection).
    void PulaValor();

private:
    void Exige(int n) const;
    // The next n bytes where they lie (checked, consumed): what is read from them is
    // made straight from the stream, without a copy of its own.
    const char* Pedaco(int n);
    int64_t InteiroDoTipo(Tipo t);
    QString TextoDoTipo(Tipo t);

    const QByteArray m_dados; // shared copy: a reader never outlives its bytes
    int m_pos;
    int m_profundidade = 0; // nesting of skipped lists, bounded against hostile data
};

} // namespace fluxo
