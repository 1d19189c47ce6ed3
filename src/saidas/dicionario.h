#pragma once
// The data dictionary of a schema: every object the object list names (cardinality
// labels, attribute bars, inner relationships of associative entities and separator
// rows left out), in byte order of the names, numbered, with its kind, its name and the
// dictionary text the analyst wrote for it. Built as rich text, so that the dictionary
// window shows it, saves it as RTF and prints it, and the command-line tool writes the
// same RTF without a window.
//
// For each object:
//   "001 - Entidade: " in blue and bold, then the name in black, not bold;
//   the lines of its dictionary text (CR-separated), black, not bold (none when empty);
//   an empty line.

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

class QTextDocument;
class TModelo;

namespace dicionario {

inline const QColor Azul{0, 0, 255};
inline const QColor Preto{0, 0, 0};

// What a failed save of the dictionary says: the file between brackets.
inline QString NaoSalvo(const QString& arquivo)
{
    return QStringLiteral("Não foi possível salvar o dicionário para o arquivo selecionado!\r[") + arquivo +
           QStringLiteral("].");
}

// The number of an entry: at least three digits ("001", "999", "1000").
QString Numero(int i);
// The heading's part before the name: "001 - Entidade: ".
QString Prefixo(int i, const QString& tipo);
// The lines of a dictionary text: CR LF, CR and LF each end one; an empty text has none.
QStringList Linhas(const QString& texto);

// The face and size of the dictionary's text.
QFont Fonte();

// Empties doc and writes the dictionary of modelo into it (with no schema, doc stays
// empty). Undo is not recorded for the build.
void Monta(const TModelo* modelo, QTextDocument& doc);

// The dictionary of modelo as an RTF file's bytes.
QByteArray Rtf(const TModelo& modelo);

} // namespace dicionario
