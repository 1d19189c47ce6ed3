#pragma once
// XML in and out for every XML file the program keeps (configuration, schemas,
// templates): parsing from bytes in the encoding the declaration names, and writing
// ISO-8859-1 with two-space indentation and CR LF line ends.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <pugixml.hpp>
#include <string>

namespace xmlio {

// Text of an UTF-8 string held by pugixml, and back.
inline QString Q(const char* utf8)
{
    return QString::fromUtf8(utf8);
}
inline std::string U(const QString& s)
{
    return s.toStdString();
}

// Parses the bytes (declaration and processing instructions kept). On failure returns
// false and, when erro is given, a description of what went wrong.
// Text with a character XML 1.0 does not allow (a control character, or a character
// reference to one, "&#0;" among them) is refused.
bool CarregaBytes(pugi::xml_document& doc, const QByteArray& bytes, QString* erro = nullptr);
// The offset of the first character XML 1.0 does not allow (a control byte, or a
// character reference to such a character) in one-byte or UTF-8 text; -1 when none.
qsizetype CaractereProibido(const char* bytes, qsizetype n);
bool CarregaArquivo(pugi::xml_document& doc, const QString& caminho, QString* erro = nullptr);
// The same for the rest of an open file, read into the buffer the parser then owns: the
// file's bytes go as soon as the tree's text is made from them, before the tree is built.
bool CarregaArquivoAberto(pugi::xml_document& doc, QFile& f, QString* erro = nullptr);
// The rest of an open file in a buffer of its size. Reading a whole file in growing
// steps leaves up to as much again allocated, and a schema's bytes live while its
// objects are made (the binary form) or its tree is built (the XML one).
QByteArray BytesDoArquivo(QFile& f);

// The document as ISO-8859-1 bytes: one node per line, two spaces per level, CR LF.
// Characters outside Latin-1 become numeric character references.
QByteArray EscreveLatin1(const pugi::xml_node& doc);
// Writes the bytes to a temporary file beside the target and renames it over the
// target only when complete (every write and the last flush checked), so a failed save,
// a full disk included, leaves the previous file intact. Every whole file the program
// writes goes through here. Where
// the folder accepts no new file but the target is writable, the target is written
// directly.
bool GravaArquivo(const QByteArray& bytes, const QString& caminho, QString* erro = nullptr);

// Appends <?xml version="1.0" encoding="ISO-8859-1"?> to an empty document.
void AdicionaDeclaracao(pugi::xml_document& doc);

// Boolean conversion of the platform: "True"/"False" in any letter case, or a whole
// number (0 false, anything else true). ok is false for any other text.
bool LeBooleano(const QString& texto, bool* ok);
// Whole number conversion: decimal, or hexadecimal after '$' or "0x".
int LeInteiro(const QString& texto, bool* ok);
// The same conversions of UTF-8 text as the parsed tree holds it: a file's numbers and
// booleans are nearly all plain digits and "True"/"False", read without making a
// QString of them.
int LeInteiro(const char* utf8, bool* ok);
bool LeBooleano(const char* utf8, bool* ok);

} // namespace xmlio
