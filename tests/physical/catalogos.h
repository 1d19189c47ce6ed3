/*
 * Builds two pictures of a database in the same structure, the expected one from the model and the
 * actual one from an engine's catalog, so that a test can compare their texts. On the expected
 * side, names go through the engine's folding rule before they are stored. On the actual side, one
 * reader per engine runs catalog queries through that engine's Linhas and splits multi-column rows
 * at "|". Table and foreign key order carries no meaning and is sorted away, while columns and
 * primary keys keep theirs, since a change there is a real difference.
 */
#pragma once
// What a logical schema must leave in an engine, and what each engine's catalog holds,
// as one text: every table with its columns in order, its primary key and its foreign
// keys (each as the pairs of column and referenced column, and the referenced table). A
// script that loses, renames or adds anything shows as a readable difference.
#include <QMap>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "apoio.h"
#include "servidores.h"
#include "template/template.h"

namespace catalogo {

enum class Motor { SQLite, PostgreSQL, MariaDB };

struct Tabela {
    QStringList colunas;
    QStringList chave;
    QStringList estrangeiras; // "tabela: coluna>referenciada, ..." with the pairs sorted
};
using Banco = std::map<QString, Tabela>;

// Sorting the pairs makes the text independent of the order in which a constraint lists its
// columns: "b>y" and "a>x" to table t give "t: a>x, b>y" either way. The list is taken by value,
// so the caller's stays as it was.
inline QString Estrangeira(const QString& tabela, QStringList pares)
{
    pares.sort();
    return tabela + QStringLiteral(": ") + pares.join(QStringLiteral(", "));
}

// The map already yields tables in name order; foreign keys are sorted in a copy because the
// engines return them in differing orders. A table without a primary key still prints "PK ()", so
// a lost key shows.
inline std::string Texto(const Banco& b)
{
    QString r;
    for (const auto& [nome, t] : b) {
        r += nome + QStringLiteral("\n  (") + t.colunas.join(QStringLiteral(", ")) + QStringLiteral(")\n  PK (") +
             t.chave.join(u',') + QStringLiteral(")\n");
        QStringList e = t.estrangeiras;
        e.sort();
        for (const QString& f : e)
            r += QStringLiteral("  FK ") + f + u'\n';
    }
    return r.toStdString();
}

// A name as the engine keeps it: PostgreSQL folds the ASCII letters of a bare name to
// lower case and keeps a delimited one as written.
inline QString Guardado(const QString& nome, const TNomesSQL& nomes, Motor motor)
{
    if (motor != Motor::PostgreSQL || nomes.Delimita(nome))
        return nome;
    QString r = nome;
    // Only A to Z is folded, so a bare "Pedido" becomes "pedido" while an accented capital stays
    // as it is. Calling toLower on the whole name would change those too.
    for (QChar& c : r)
        if (c >= u'A' && c <= u'Z')
            c = c.toLower();
    return r;
}

// The schema as the engine must hold it after the template's script.
inline Banco DoEsquema(TModelo& m, const TMngTemplate& tpl, Motor motor)
{
    const TNomesSQL nomes(tpl);
    // Table, column and referenced names must all go through this same mapping, or a foreign key
    // would name a table or column differently from its own entry.
    const auto g = [&](const QString& n) { return Guardado(n, nomes, motor); };
    Banco r;
    for (TBase* o : m.Objetos()) {
        auto* t = dynamic_cast<TTabela*>(o);
        if (!t)
            continue;
        // The entry is created before the fields are read, so a table without any still appears in
        // the picture.
        Tabela& x = r[g(t->Nome())];
        // Foreign keys to a table of one key field are one constraint each; those to a
        // table of a composite key are one constraint per origin table.
        std::vector<std::pair<TTabela*, QStringList>> compostas;
        for (TComponente* c : t->Campos()) {
            auto* f = static_cast<TCampo*>(c);
            // A separator is a field in the model only; it is not expected as a column.
            if (f->ApenasSeparador())
                continue;
            x.colunas << g(f->Nome());
            if (f->IsKey())
                x.chave << g(f->Nome());
            // A foreign key whose origin field or table cannot be resolved is still expected as a
            // column, but no constraint is expected for it.
            TCampo* origem = f->IsFKey() ? f->CampoOrigemRef() : nullptr;
            auto* ot = origem ? dynamic_cast<TTabela*>(origem->Tabela()) : nullptr;
            if (!ot)
                continue;
            const QString par = g(f->Nome()) + u'>' + g(origem->Nome());
            // Two fields a and b that both refer to T(id) give two constraints, "T: a>id" and "T:
            // b>id". If T has the key (x, y), a>x and b>y are gathered into one, "T: a>x, b>y".
            if (ot->QtdChaves() == 1) {
                x.estrangeiras << Estrangeira(g(ot->Nome()), {par});
                continue;
            }
            // Groups are matched by the table object rather than by its name, and are added to the
            // result only after the last field, when their pairs are complete.
            auto it = std::find_if(compostas.begin(), compostas.end(), [ot](const auto& p) { return p.first == ot; });
            if (it == compostas.end())
                compostas.push_back({ot, {par}});
            else
                it->second << par;
        }
        for (const auto& [ot, pares] : compostas)
            x.estrangeiras << Estrangeira(g(ot->Nome()), pares);
    }
    return r;
}

// The parameter needs the leading :: because Banco inside this namespace is the map of tables, not
// the SQLite connection.
inline Banco DeSQLite(::Banco& b)
{
    Banco r;
    for (const QString& nome :
         b.Linhas("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'")) {
        Tabela& t = r[nome];
        QString q = nome;
        // The name goes into the query as a text literal, where an apostrophe is written twice:
        // D'Agua becomes 'D''Agua'.
        q.replace(u'\'', QStringLiteral("''"));
        q = u'\'' + q + u'\'';
        t.colunas = b.Linhas("SELECT name FROM pragma_table_info(" + q + ") ORDER BY cid");
        t.chave = b.Linhas("SELECT name FROM pragma_table_info(" + q + ") WHERE pk > 0 ORDER BY pk");
        QMap<QString, QStringList> pares;
        QMap<QString, QString> tabelas;
        for (const QString& l : b.Linhas("SELECT id, \"table\", \"from\", \"to\" FROM pragma_foreign_key_list(" + q +
                                         ") ORDER BY id, seq")) {
            const QStringList c = l.split(u'|');
            tabelas[c[0]] = c[1];
            pares[c[0]] << c[2] + u'>' + c[3];
        }
        for (auto it = pares.cbegin(); it != pares.cend(); ++it)
            t.estrangeiras << Estrangeira(tabelas[it.key()], it.value());
    }
    return r;
}

inline Banco DePostgreSQL(ConexaoPg& b)
{
    Banco r;
    // Turns an array of column numbers (%1) of a table (%2) into names. WITH ORDINALITY keeps the
    // array's order, which the join alone would not promise, and chr(1) separates the names so
    // that commas or spaces within them do no harm.
    const QString colunas = QStringLiteral(
        "array_to_string(ARRAY(SELECT attname FROM unnest(%1) WITH ORDINALITY AS u(num, ord) JOIN pg_attribute ON "
        "attrelid = %2 AND attnum = u.num ORDER BY u.ord), chr(1))");
    for (const QString& l : b.Linhas("SELECT c.oid, c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = "
                                     "c.relnamespace WHERE n.nspname = 'public' AND c.relkind = 'r'")) {
        const QString oid = l.section(u'|', 0, 0);
        // Takes everything after the first "|", so a table name that contains that character stays
        // whole.
        Tabela& t = r[l.section(u'|', 1)];
        // System columns have negative numbers, and a dropped column leaves its row behind in
        // pg_attribute; both must be filtered out.
        t.colunas = b.Linhas("SELECT attname FROM pg_attribute WHERE attrelid = " + oid +
                             " AND attnum > 0 AND NOT attisdropped ORDER BY attnum");
        // Primary and foreign keys come from one query. The LEFT JOIN keeps the primary key's row,
        // which has no referenced table, and coalesce gives it an empty name.
        for (const QString& k : b.Linhas("SELECT k.contype, " + colunas.arg("k.conkey", "k.conrelid") +
                                         ", coalesce(o.relname, ''), " + colunas.arg("k.confkey", "k.confrelid") +
                                         " FROM pg_constraint k LEFT JOIN pg_class o ON o.oid = k.confrelid "
                                         "WHERE k.conrelid = " +
                                         oid + " AND k.contype IN ('p', 'f')")) {
            const QStringList c = k.split(u'|');
            const QStringList de = c[1].split(QChar(1)), para = c[3].split(QChar(1));
            if (c[0] == u"p") {
                t.chave = de;
                continue;
            }
            QStringList pares;
            // conkey and confkey run in parallel, so position i of one pairs with position i of
            // the other: (a, b) and (x, y) give a>x and b>y.
            for (qsizetype i = 0; i < de.size() && i < para.size(); ++i)
                pares << de[i] + u'>' + para[i];
            t.estrangeiras << Estrangeira(c[2], pares);
        }
    }
    return r;
}

// banco is put between apostrophes as it is, so it must contain neither an apostrophe nor a
// backslash.
inline Banco DeMariaDB(ConexaoMariaDB& b, const QString& banco)
{
    Banco r;
    const QString esquema = u'\'' + banco + u'\'';
    for (const QString& nome :
         b.Linhas("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = " + esquema)) {
        Tabela& t = r[nome];
        QString q = nome;
        // Backslashes are doubled first; in the other order, the one added before an apostrophe
        // would be doubled as well and the literal would end early.
        q.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
        const QString onde = "TABLE_SCHEMA = " + esquema + " AND TABLE_NAME = '" + q + u'\'';
        t.colunas =
            b.Linhas("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE " + onde + " ORDER BY ORDINAL_POSITION");
        // MariaDB gives every primary key the constraint name PRIMARY, whatever the script called
        // it.
        t.chave = b.Linhas("SELECT COLUMN_NAME FROM information_schema.KEY_COLUMN_USAGE WHERE " + onde +
                           " AND CONSTRAINT_NAME = 'PRIMARY' ORDER BY ORDINAL_POSITION");
        QMap<QString, QStringList> pares;
        QMap<QString, QString> tabelas;
        // Primary and unique keys are listed in this view too, with no referenced table, which is
        // what the NULL test removes. The remaining rows are grouped by constraint name, one row
        // per pair of columns.
        for (const QString& l :
             b.Linhas("SELECT CONSTRAINT_NAME, REFERENCED_TABLE_NAME, COLUMN_NAME, REFERENCED_COLUMN_NAME "
                      "FROM information_schema.KEY_COLUMN_USAGE WHERE " +
                      onde +
                      " AND REFERENCED_TABLE_NAME IS NOT NULL ORDER BY CONSTRAINT_NAME, "
                      "ORDINAL_POSITION")) {
            const QStringList c = l.split(u'|');
            tabelas[c[0]] = c[1];
            pares[c[0]] << c[2] + u'>' + c[3];
        }
        for (auto it = pares.cbegin(); it != pares.cend(); ++it)
            t.estrangeiras << Estrangeira(tabelas[it.key()], it.value());
    }
    return r;
}

} // namespace catalogo
