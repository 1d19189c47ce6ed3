#pragma once
// Rich text out: Qt reads and writes HTML and Markdown but not RTF, and the operation
// log is saved as RTF. Only what the log uses is written: paragraphs, bold, italic,
// text colour, font and point size.

#include <QByteArray>

class QTextDocument;

namespace rtf {

// The document as 7-bit RTF: font and colour tables built from what the text uses
// (colour 0 is the automatic one), one \par per block, control words only where the
// character format changes. Characters beyond ASCII are written as \'hh (Latin-1) or
// \uN? (anything else, one UTF-16 unit at a time).
QByteArray Documento(const QTextDocument& doc);

} // namespace rtf
