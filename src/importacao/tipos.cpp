/*
 * Translates an engine's column types and complements back into the terms of a template. The
 * constructor turns the template's items around once, into exact types, forms with numbers in
 * them, and complements. Lookups then bring the engine's text to the same canonical spelling and
 * try the exact types before the forms. Both sides must go through `Canonico`, or equal types
 * would not meet. What has no match comes back as the engine wrote it, apart from blanks in types.
 */
#include "tipos.h"

#include <QRegularExpression>

#include "template/template.h"

namespace importacao {

namespace {

// Placeholders that end a template type taking one number or two.
const QLatin1String MarcaUm("(n)"), MarcaDois("(p,d)");

// Names the engines give one type by, as the shipped templates write it.
struct Sinonimo {
    const char* de;
    const char* para;
};
// Matched against the whole name without its brackets, and applied once. No right-hand name
// appears on the left, so the order of the rows does not matter.
const Sinonimo Sinonimos[] = {
    {"CHARACTER VARYING", "VARCHAR"},
    {"CHARACTER", "CHAR"},
    {"BPCHAR", "CHAR"},
    {"TIMESTAMP WITHOUT TIME ZONE", "TIMESTAMP"},
    {"TIME WITHOUT TIME ZONE", "TIME"},
    {"TIMESTAMP WITH TIME ZONE", "TIMESTAMPTZ"},
    {"TIME WITH TIME ZONE", "TIMETZ"},
    {"INT", "INTEGER"},
    {"INT4", "INTEGER"},
    {"INT8", "BIGINT"},
    {"INT2", "SMALLINT"},
    {"BOOL", "BOOLEAN"},
    {"DECIMAL", "NUMERIC"},
    {"FLOAT8", "DOUBLE PRECISION"},
    {"DOUBLE", "DOUBLE PRECISION"},
    {"FLOAT4", "REAL"},
};

// The text before the first bracket, and the rest.
std::pair<QString, QString> Divide(const QString& t)
{
    const qsizetype i = t.indexOf(u'(');
    return i < 0 ? std::pair{t, QString()} : std::pair{t.left(i), t.mid(i)};
}

} // namespace

// Gives the spelling used for comparison only: `character varying (20)` and `varchar(20)` both
// become `VARCHAR(20)`. Everything is upper-cased, so the result is not meant to be shown.
QString TTiposAoContrario::Canonico(const QString& tipo)
{
    QString t = tipo.simplified().toUpper();
    static const QRegularExpression blancos(QStringLiteral(" *([(),]) *"));
    t.replace(blancos, QStringLiteral("\\1"));
    // "timestamp(3) without time zone": the precision goes after the whole name.
    static const QRegularExpression precisao(QStringLiteral("^(TIMESTAMP|TIME)(\\(\\d+\\)) (WITH(OUT)? TIME ZONE)$"));
    if (const auto m = precisao.match(t); m.hasMatch())
        t = m.captured(1) + u' ' + m.captured(3) + m.captured(2);
    auto [nome, resto] = Divide(t);
    // Only the name is looked up; `resto` keeps the numbers, so `decimal(10, 2)` becomes
    // `NUMERIC(10,2)`.
    for (const Sinonimo& s : Sinonimos)
        if (nome == QLatin1String(s.de)) {
            nome = QLatin1String(s.para);
            break;
        }
    // MariaDB's integer types carry a display width that is no part of the type.
    static const QRegularExpression largura(QStringLiteral("^\\(\\d+\\)( UNSIGNED| ZEROFILL)*$"));
    // Tested before widths are removed, since here the width carries the meaning: `TINYINT(1)` is
    // BOOLEAN, while `TINYINT(4)` becomes plain TINYINT.
    if (nome == QLatin1String("TINYINT") && resto == QLatin1String("(1)"))
        return QStringLiteral("BOOLEAN");
    if ((nome == QLatin1String("INTEGER") || nome == QLatin1String("BIGINT") || nome == QLatin1String("SMALLINT") ||
         nome == QLatin1String("TINYINT") || nome == QLatin1String("MEDIUMINT")) &&
        largura.match(resto).hasMatch())
        resto = resto.mid(resto.indexOf(u')') + 1);
    return nome + resto;
}

// `Campo1` is the template's own term and `Campo2` the engine's. Several items may share one
// translation; the first in the template then wins, for complements and exact types alike.
TTiposAoContrario::TTiposAoContrario(const TMngTemplate& tpl)
{
    for (int i = 0; i < tpl.Count(); ++i) {
        const TMngTemplateItem* item = tpl.Item(i);
        if (item->Campo2.isEmpty())
            continue;
        if (item->Grupo == grupos::ComplementoCampos) {
            const QString c = item->Campo2.simplified().toUpper();
            if (!m_complementos.contains(c))
                m_complementos.insert(c, item->Campo1);
            continue;
        }
        if (item->Grupo != grupos::Tipos)
            continue;
        const bool dois = item->Campo1.endsWith(MarcaDois);
        if (dois || item->Campo1.endsWith(MarcaUm)) {
            const QLatin1String marca = dois ? MarcaDois : MarcaUm;
            const qsizetype p = item->Campo2.indexOf(marca);
            // A translation without the placeholder stands for every number: it cannot
            // say which one was meant, so the engine's type is kept instead.
            if (p < 0)
                continue;
            // Keeps what surrounds the placeholder. An item `VALOR(p,d)` translated as
            // `DECIMAL(p,d)` gives `NUMERIC` before, nothing after, and the value `VALOR`.
            m_formas.push_back({Canonico(item->Campo2.left(p)), Canonico(item->Campo2.mid(p + marca.size())),
                                item->Campo1.chopped(marca.size()), dois});
            continue;
        }
        const QString c = Canonico(item->Campo2);
        if (!m_exatos.contains(c))
            m_exatos.insert(c, item->Campo1);
    }
}

// Expects canonical text and carries its numbers into the template's type: with the form above,
// `NUMERIC(10,2)` gives `VALOR(10,2)`. Empty means that no form fits.
QString TTiposAoContrario::PorForma(const QString& c) const
{
    static const QRegularExpression umNumero(QStringLiteral("^([^(]*)\\((\\d+)\\)(.*)$"));
    static const QRegularExpression doisNumeros(QStringLiteral("^([^(]*)\\((\\d+),(\\d+)\\)(.*)$"));
    if (const auto m = doisNumeros.match(c); m.hasMatch()) {
        for (const Forma& f : m_formas)
            if (f.dois && f.antes == m.captured(1) && f.depois == m.captured(4))
                return f.valor + u'(' + m.captured(2) + u',' + m.captured(3) + u')';
        return QString();
    }
    if (const auto m = umNumero.match(c); m.hasMatch())
        for (const Forma& f : m_formas)
            if (!f.dois && f.antes == m.captured(1) && f.depois == m.captured(3))
                return f.valor + u'(' + m.captured(2) + u')';
    return QString();
}

QString TTiposAoContrario::Tipo(const QString& doMotor) const
{
    const QString c = Canonico(doMotor);
    // Goes first so that an item with fixed numbers beats a general form.
    if (const auto it = m_exatos.constFind(c); it != m_exatos.cend())
        return *it;
    // NUMERIC(4,0) is how engines keep a NUMERIC(4): the one-number item wrote it.
    static const QRegularExpression escalaZero(QStringLiteral("^([^(]*)\\((\\d+),0\\)(.*)$"));
    // The shortened spelling is tried before the two-number forms, so `NUMERIC(4,0)` reaches one
    // of those only when no one-number item fits.
    if (const auto m = escalaZero.match(c); m.hasMatch()) {
        const QString um = m.captured(1) + u'(' + m.captured(2) + u')' + m.captured(3);
        if (const auto it = m_exatos.constFind(um); it != m_exatos.cend())
            return *it;
        if (const QString f = PorForma(um); !f.isEmpty())
            return f;
    }
    if (const QString f = PorForma(c); !f.isEmpty())
        return f;
    // Returned from the original text, not the canonical one, so an unknown type keeps its letter
    // case.
    return doMotor.simplified();
}

QString TTiposAoContrario::Complemento(const QString& texto) const
{
    // The key is built just as in the constructor; a text not found is returned untouched.
    return m_complementos.value(texto.simplified().toUpper(), texto);
}

} // namespace importacao
