#pragma once
// The schema as text for other tools: DBML (dbdiagram.io's language) for a logical
// schema, Mermaid's erDiagram for a logical or a conceptual one. Both are UTF-8 with
// LF line ends. The drawing is not carried: only names, types, keys and links.
//
// Names go in as the other language can take them: DBML quotes what is not a plain
// identifier (or is one of its words); Mermaid's entity and attribute names allow only
// ASCII letters, digits, "_" and "-", so a name that is not one is written in a safe
// spelling (accents dropped, other characters as "_") and, for an entity, shown with
// its own name through the alias form ID["Nome"] (Mermaid 10.5 and later); an attribute
// keeps its own name and type in its comment.

#include <QString>
#include <optional>

class TModelo;

namespace textos {

enum class Forma { DBML, Mermaid };

// The form a file's extension names (".dbml", ".mmd", any case); none for any other.
std::optional<Forma> FormaDaExtensao(const QString& caminho);

// Why a schema has no text in a form: DBML holds logical schemas only.
inline const QString DBMLSoLogico = QStringLiteral("A exportação para DBML é feita só de esquemas lógicos.");
// A text file that could not be written, the file between brackets.
inline QString NaoSalvo(const QString& arquivo)
{
    return QStringLiteral("Não foi possível salvar o arquivo selecionado!\r[") + arquivo + QStringLiteral("].");
}

// The text; none, with the reason in motivo, for a schema the form cannot hold.
std::optional<QString> Gera(TModelo* modelo, Forma forma, QString* motivo = nullptr);
// Gera written to the file, complete or not at all; false with the reason in motivo.
bool Salva(TModelo* modelo, const QString& caminho, Forma forma, QString* motivo = nullptr);

// A name as DBML takes it: bare when a plain identifier that is none of its words,
// otherwise between double quotes with backslash escapes.
QString NomeDBML(const QString& nome);
// A name in Mermaid's safe spelling (letters, digits, "_", "-"; never empty, never
// starting with a digit or "-").
QString NomeMermaid(const QString& nome);

} // namespace textos
