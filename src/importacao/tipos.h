#pragma once
// The engine's types back to the program's abstract types, by reading a template's
// translations backwards: an exact item ("Data" -> "DATE") gives its value, an item by
// shape ("Texto(n)" -> "VARCHAR(n)") gives its value with the engine type's numbers
// ("VARCHAR(40)" -> "Texto(40)"). A type no item writes stays as the engine wrote it.

#include <QHash>
#include <QString>
#include <vector>

class TMngTemplate;

namespace importacao {

class TTiposAoContrario {
public:
    explicit TTiposAoContrario(const TMngTemplate& tpl);
    // The abstract type of an engine type.
    QString Tipo(const QString& doMotor) const;
    // The field complement a template item writes as this text, or the text itself.
    QString Complemento(const QString& texto) const;
    // An engine type in the one spelling the comparison uses: upper case, single blanks,
    // none around brackets and commas, and the engine's synonyms as one name
    // ("character varying(40)" and "varchar (40)" are "VARCHAR(40)"; MariaDB's "int(11)" is
    // "INTEGER", its "tinyint(1)" "BOOLEAN", its "decimal" "NUMERIC").
    static QString Canonico(const QString& tipo);

private:
    struct Forma {
        QString antes, depois; // the translation around its placeholder, canonical
        QString valor;         // the abstract type before its placeholder
        bool dois = false;     // "(p,d)" rather than "(n)"
    };
    QString PorForma(const QString& canonico) const;
    QHash<QString, QString> m_exatos;
    std::vector<Forma> m_formas;
    QHash<QString, QString> m_complementos;
};

} // namespace importacao
