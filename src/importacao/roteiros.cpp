// Scripts read into a description: PostgreSQL's through PostgreSQL's own parser (its
// JSON parse tree), SQLite's run into a database in memory and MariaDB's run in a
// scratch database, both read back from the engine's catalog.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <pg_query.h>
#include <sqlite3.h>

#include "clientes.h"
#include "leitores.h"

namespace importacao {

namespace {

// ---------------------------------------------------------------------------
// PostgreSQL

// The end of the clause that starts at `inicio`: the first comma or closing bracket
// outside brackets, quotes and comments, or `limite` (the next clause's start).
qsizetype FimDaClausula(const QByteArray& s, qsizetype inicio, qsizetype limite)
{
    // A negative `limite` means that no clause follows, so only the text's own end bounds the
    // scan.
    const qsizetype fim = limite >= 0 && limite <= s.size() ? limite : s.size();
    // Depth of open brackets. In `CHECK (a IN (1,2)), b integer` the comma between 1 and 2 stands
    // at depth 2 and is passed over; the one before `b` is at depth 0 and ends the clause.
    int nivel = 0;
    qsizetype i = inicio;
    while (i < fim) {
        const char c = s[i];
        if (c == '\'' || c == '"') {
            // A doubled quote inside the string is an escaped one: both characters are skipped and
            // the string goes on. A string left open runs to `fim`.
            for (++i; i < fim; ++i)
                if (s[i] == c) {
                    if (i + 1 < fim && s[i + 1] == c)
                        ++i;
                    else
                        break;
                }
        } else if (c == '-' && i + 1 < fim && s[i + 1] == '-') {
            while (i < fim && s[i] != '\n')
                ++i;
        } else if (c == '/' && i + 1 < fim && s[i + 1] == '*') {
            const qsizetype f = s.indexOf("*/", i + 2);
            // Stops on the closing slash, because the shared `++i` at the foot of the loop steps
            // past it. A comment that is never closed swallows the rest of the clause.
            i = f < 0 ? fim : f + 1;
        } else if (c == '$') {
            // Dollar-quoted text such as `$$a, b$$` can hold commas and brackets that must not end
            // the clause. The pattern is anchored, so it tests just the text at `i`; a `$` that
            // opens no tag is passed as an ordinary character.
            static const QRegularExpression marca(QStringLiteral("^\\$[A-Za-z_]*\\$"));
            const auto m = marca.match(QString::fromLatin1(s.mid(i, 64)));
            if (m.hasMatch()) {
                const QByteArray tag = m.captured().toLatin1();
                const qsizetype f = s.indexOf(tag, i + tag.size());
                // Leaves `i` on the last character of the closing tag, for the same `++i`.
                i = f < 0 ? fim : f + tag.size() - 1;
            }
        } else if (c == '(') {
            ++nivel;
        } else if (c == ')') {
            // A closing bracket with none open belongs to what surrounds the clause, such as the
            // end of the CREATE TABLE column list, and is not part of the text returned.
            if (nivel == 0)
                return i;
            --nivel;
        } else if (c == ',' && nivel == 0) {
            return i;
        }
        ++i;
    }
    return fim;
}

// Cuts the source text of one constraint, so that expressions are kept as they were written rather
// than rebuilt from the tree. With `a integer DEFAULT 1 NOT NULL` and `limite` at NOT, the clause
// from DEFAULT gives `DEFAULT 1`. A start outside the text gives an empty string.
QString Clausula(const QByteArray& s, qsizetype inicio, qsizetype limite)
{
    if (inicio < 0 || inicio >= s.size())
        return QString();
    return QString::fromUtf8(s.mid(inicio, FimDaClausula(s, inicio, limite) - inicio)).trimmed();
}

// Unwraps the parser's list of String nodes, the shape it uses for type names, key columns and
// foreign key columns alike. A missing list arrives as an empty array and gives an empty list.
QStringList Nomes(const QJsonArray& a)
{
    QStringList r;
    for (const auto& v : a)
        r << v[QLatin1String("String")][QLatin1String("sval")].toString();
    return r;
}

// Turns the parser's one-letter foreign key action into the description's constant. A letter not
// tested here, or an empty string when the clause was absent, counts as no action.
int AcaoPg(const QString& c)
{
    if (c == u"r")
        return Restringe;
    if (c == u"n")
        return Anula;
    if (c == u"d")
        return Padrao;
    if (c == u"c")
        return Cascata;
    return SemAcao;
}

// The type as PostgreSQL's own catalog writes it (format_type), so that a script and
// the database made from it read back alike.
QString TipoPg(const QJsonObject& tn, const QString& esquema)
{
    // The name comes in parts: `varchar` is parsed as `pg_catalog` and `varchar`, while a type of
    // the user's own has one part, or two with its schema.
    QStringList nomes = Nomes(tn[QLatin1String("names")].toArray());
    QStringList numeros;
    for (const auto& m : tn[QLatin1String("typmods")].toArray()) {
        const QJsonObject c = m[QLatin1String("A_Const")].toObject();
        // The inner `ival` may be absent from the node; `toInt()` then gives 0, so the modifier is
        // still listed and the ones after it keep their places.
        if (c.contains(QLatin1String("ival")))
            numeros << QString::number(c[QLatin1String("ival")][QLatin1String("ival")].toInt());
        else if (c.contains(QLatin1String("sval")))
            numeros << c[QLatin1String("sval")][QLatin1String("sval")].toString();
    }
    // Keyed by the internal name that follows `pg_catalog`. A built-in type that is not listed
    // keeps its internal name, as `numeric` and `text` do.
    static const QHash<QString, QString> internos = {
        {"int4", "integer"},
        {"int8", "bigint"},
        {"int2", "smallint"},
        {"float4", "real"},
        {"float8", "double precision"},
        {"bool", "boolean"},
        {"varchar", "character varying"},
        {"bpchar", "character"},
        {"timestamp", "timestamp without time zone"},
        {"timestamptz", "timestamp with time zone"},
        {"time", "time without time zone"},
        {"timetz", "time with time zone"},
        {"varbit", "bit varying"},
    };
    QString nome;
    // The schema being read is dropped from the name, so `public.cor` becomes `cor` when reading
    // `public`. A type of another schema keeps its prefix.
    if (nomes.size() == 2 && nomes[0] == u"pg_catalog")
        nome = internos.value(nomes[1], nomes[1]);
    else if (nomes.size() == 2 && nomes[0] == esquema)
        nome = nomes[1];
    else
        nome = nomes.join(u'.');
    QString r = nome;
    if (!numeros.isEmpty()) {
        const QString mods = u'(' + numeros.join(u',') + u')';
        // The modifiers go before the time zone words, not at the end: `timestamp without time
        // zone` with 3 becomes `timestamp(3) without time zone`. Searching for ` with` finds both
        // the `with` and the `without` names.
        const qsizetype zona = nome.indexOf(QLatin1String(" with"));
        r = zona < 0 ? nome + mods : nome.left(zona) + mods + nome.mid(zona);
    }
    // One pair of brackets for each dimension; a size written in the script, as in `integer[3]`,
    // is not kept.
    for (int i = 0; i < tn[QLatin1String("arrayBounds")].toArray().size(); ++i)
        r += QStringLiteral("[]");
    return r;
}

// Whether the text holds nothing but blanks, semicolons and comments.
bool SoBrancos(const QByteArray& t)
{
    // Set when a comment is left open. Such a text does not count as blank even if the skipping
    // reached its end, so the caller still hands it on as a statement.
    bool aberto = false;
    return PulaBrancos(t, 0, true, &aberto) == t.size() && !aberto;
}

// Walks the script statement by statement and builds the description from each parse tree. `Le`
// may be called once, since it moves the result out. The tree says what each constraint is, while
// the wording of defaults and checks is cut from `m_texto` at the tree's offsets.
class TLeitorPg {
public:
    TLeitorPg(const QByteArray& roteiro, const QString& esquema) : m_roteiro(roteiro), m_esquema(esquema) {}

    TDescricao Le()
    {
        std::vector<TInstrucao> instrucoes;
        QString falha;
        qsizetype onde = 0;
        // When the split fails the list stays empty, so the loop below does nothing and the
        // description goes back with the failure alone.
        if (!InstrucoesPg(m_roteiro, instrucoes, falha, onde)) {
            m_d.Falhou = true;
            m_d.Nota(falha, Posicao(m_roteiro, onde));
        }
        for (const TInstrucao& i : instrucoes) {
            // Set before parsing, because `Onde` and `Clausula` work from these two fields while
            // the tree is walked. Offsets in the tree count from the start of this statement, not
            // of the script.
            m_inicio = static_cast<int>(i.inicio);
            m_texto = i.texto;
            // Each statement is parsed on its own, so a syntax error costs a note and that one
            // statement; the others are still read and the description is not marked as failed.
            PgQueryParseResult r = pg_query_parse(m_texto.constData());
            if (r.error)
                m_d.Nota(QStringLiteral("instrução não importada: ") + QString::fromUtf8(r.error->message),
                         Posicao(m_roteiro, m_inicio + r.error->cursorpos - 1));
            else
                Arvore(QJsonDocument::fromJson(QByteArray(r.parse_tree)).object());
            // Frees the error and the tree text, so both must have been used by now. The branch
            // above copies the tree into a QByteArray before reading it.
            pg_query_free_parse_result(r);
        }
        return std::move(m_d);
    }

private:
    // `local` is an offset within the current statement, and 0 asks for the statement itself. With
    // `m_inicio` 100, a constraint at offset 30 is reported at byte 130 of the script.
    QString Onde(int local = 0) const
    {
        // The statement's own start, past the blanks and comments before it.
        return Posicao(m_roteiro, local == 0 ? InicioDaInstrucao(m_roteiro, m_inicio) : m_inicio + local);
    }

    // The table's name in the schema read, or empty when it belongs to another.
    QString Relacao(const QJsonObject& rel) const
    {
        // An unqualified name is taken to be in `public`. When another schema is being read, only
        // names that carry that schema pass.
        const QString esquema = rel[QLatin1String("schemaname")].toString();
        if (!esquema.isEmpty() && esquema != m_esquema)
            return QString();
        if (esquema.isEmpty() && m_esquema != u"public")
            return QString();
        return rel[QLatin1String("relname")].toString();
    }

    // Sends each statement to its handler by node type. What is neither a table nor a change to
    // one leaves a warning, except SET and transaction statements, which are passed over in
    // silence.
    void Arvore(const QJsonObject& arvore)
    {
        for (const auto& s : arvore[QLatin1String("stmts")].toArray()) {
            const QJsonObject stmt = s[QLatin1String("stmt")].toObject();
            // A statement node is an object with a single key, the node type, whose value holds
            // the fields; hence the first entry gives both.
            const QString tipo = stmt.isEmpty() ? QString() : stmt.constBegin().key();
            const QJsonObject no = stmt.isEmpty() ? QJsonObject() : stmt.constBegin()->toObject();
            if (tipo == u"CreateStmt")
                CriaTabela(no);
            else if (tipo == u"AlterTableStmt")
                AlteraTabela(no);
            else if (tipo == u"IndexStmt")
                m_d.Aviso(QStringLiteral("CREATE INDEX \"%1\" ignorado (índices ficam fora do esquema).")
                              .arg(no[QLatin1String("idxname")].toString()),
                          Onde());
            else if (tipo != u"VariableSetStmt" && tipo != u"TransactionStmt" && !tipo.isEmpty())
                m_d.Aviso(QStringLiteral("instrução não importada (%1).").arg(tipo), Onde());
        }
    }

    void CriaTabela(const QJsonObject& no)
    {
        const QString nome = Relacao(no[QLatin1String("relation")].toObject());
        if (nome.isEmpty()) {
            m_d.Aviso(QStringLiteral("CREATE TABLE de outro esquema não importado."), Onde());
            return;
        }
        // The first definition wins. A second CREATE TABLE of the same name, with IF NOT EXISTS or
        // not, adds no columns to it.
        if (m_d.Tabela(nome)) {
            m_d.Nota(QStringLiteral("a tabela \"%1\" já foi criada antes: esta não foi importada.").arg(nome), Onde());
            return;
        }
        // These keys are present only when the table uses the feature. The table is still
        // imported, with the columns it lists itself, and the note says what was left out.
        for (const char* c : {"inhRelations", "partbound", "partspec", "ofTypename"})
            if (no.contains(QLatin1String(c)))
                m_d.Nota(QStringLiteral("tabela \"%1\": herança, partições e tipos de tabela não foram importados.")
                             .arg(nome),
                         Onde());
        m_d.Tabelas.push_back({nome, {}, {}, {}, {}, {}});
        // The reference stays good through the loop because the handlers called there add to this
        // table and never to `Tabelas`.
        TTabelaLida& t = m_d.Tabelas.back();
        for (const auto& e : no[QLatin1String("tableElts")].toArray()) {
            const QJsonObject o = e.toObject();
            if (o.contains(QLatin1String("ColumnDef")))
                Coluna(t, o[QLatin1String("ColumnDef")].toObject());
            else if (o.contains(QLatin1String("Constraint")))
                Restricao(t, o[QLatin1String("Constraint")].toObject());
            else
                m_d.Nota(QStringLiteral("tabela \"%1\": %2 não importado.").arg(nome, o.constBegin().key()), Onde());
        }
    }

    // Reads one column and its inline constraints, for both CREATE TABLE and ADD COLUMN. Key,
    // unique and foreign key constraints go to the table as one-column lists, the same form
    // `Restricao` gives; the rest stays on the column.
    void Coluna(TTabelaLida& t, const QJsonObject& cd)
    {
        TColuna c;
        c.Nome = cd[QLatin1String("colname")].toString();
        c.Tipo = TipoPg(cd[QLatin1String("typeName")].toObject(), m_esquema);
        // serial is an integer with a sequence of its own: the schema keeps the integer
        // (its foreign keys take their origin's type, and must not get sequences too) and
        // the identity that numbers it.
        static const QHash<QString, QString> seriais = {{"serial", "integer"},       {"serial4", "integer"},
                                                        {"bigserial", "bigint"},     {"serial8", "bigint"},
                                                        {"smallserial", "smallint"}, {"serial2", "smallint"}};
        if (const auto s = seriais.constFind(c.Tipo); s != seriais.cend()) {
            c.Tipo = *s;
            c.Nula = false;
            c.Outros << QStringLiteral("GENERATED BY DEFAULT AS IDENTITY");
        }
        const QJsonArray rs = cd[QLatin1String("constraints")].toArray();
        for (qsizetype i = 0; i < rs.size(); ++i) {
            const QJsonObject r = rs[i][QLatin1String("Constraint")].toObject();
            const QString tipo = r[QLatin1String("contype")].toString();
            const int local = r[QLatin1String("location")].toInt(-1);
            // Where the next constraint starts, which is where this one's text must stop: nothing
            // but its position separates `DEFAULT 1` from `NOT NULL`. For the last constraint it
            // is -1, and the comma or bracket after the column ends the text.
            const int proximo =
                i + 1 < rs.size() ? rs[i + 1][QLatin1String("Constraint")][QLatin1String("location")].toInt(-1) : -1;
            const QString texto = Clausula(m_texto, local, proximo);
            if (tipo == u"CONSTR_NOTNULL") {
                c.Nula = false;
            } else if (tipo == u"CONSTR_NULL") {
                c.Nula = true;
            } else if (tipo == u"CONSTR_DEFAULT") {
                // Removes the keyword, and a constraint name if there is one, leaving the
                // expression: both `DEFAULT now()` and `CONSTRAINT d DEFAULT now()` give `now()`.
                static const QRegularExpression antes(
                    QStringLiteral("^(CONSTRAINT\\s+(\"[^\"]*\"|\\S+)\\s+)?DEFAULT\\s+"),
                    QRegularExpression::CaseInsensitiveOption);
                c.Padrao = QString(texto).remove(antes);
            } else if (tipo == u"CONSTR_PRIMARY") {
                t.Chave = {c.Nome};
            } else if (tipo == u"CONSTR_UNIQUE") {
                t.Unicas.push_back({c.Nome});
            } else if (tipo == u"CONSTR_FOREIGN") {
                Referencia(t, r, {c.Nome});
            } else if (tipo == u"CONSTR_CHECK" || tipo == u"CONSTR_IDENTITY" || tipo == u"CONSTR_GENERATED") {
                // Kept as the whole clause, keyword included, since the description holds these as
                // text.
                c.Outros << texto;
            } else if (!tipo.startsWith(QLatin1String("CONSTR_ATTR_"))) {
                // DEFERRABLE and its kin arrive as entries of their own after the constraint they
                // qualify. They get no note here, but their positions still end the clause before
                // them.
                m_d.Nota(QStringLiteral("tabela \"%1\", coluna \"%2\": restrição não importada (%3).")
                             .arg(t.Nome, c.Nome, texto),
                         Onde(local));
            }
        }
        // The column is added last, once its constraints have been gathered. The key and reference
        // entries name it by text, so they can be made before it.
        t.Colunas.push_back(c);
    }

    // Shared by column and table constraints, which differ only in where `colunas` comes from. The
    // list of target columns is empty when the script writes REFERENCES with a table alone.
    void Referencia(TTabelaLida& t, const QJsonObject& r, const QStringList& colunas)
    {
        const QJsonObject pk = r[QLatin1String("pktable")].toObject();
        // A target in another schema is not dropped: it is named with its schema, as in
        // `auth.users`, so it cannot be mistaken for a table of the schema read.
        QString alvo = Relacao(pk);
        if (alvo.isEmpty())
            alvo = pk[QLatin1String("schemaname")].toString() + u'.' + pk[QLatin1String("relname")].toString();
        t.Referencias.push_back({r[QLatin1String("conname")].toString(), colunas, alvo,
                                 Nomes(r[QLatin1String("pk_attrs")].toArray()),
                                 AcaoPg(r[QLatin1String("fk_upd_action")].toString()),
                                 AcaoPg(r[QLatin1String("fk_del_action")].toString())});
    }

    // Handles a constraint written at table level or added by ALTER TABLE. A primary key replaces
    // the one held so far, while unique and foreign keys accumulate.
    void Restricao(TTabelaLida& t, const QJsonObject& r)
    {
        const QString tipo = r[QLatin1String("contype")].toString();
        const int local = r[QLatin1String("location")].toInt(-1);
        const QStringList chaves = Nomes(r[QLatin1String("keys")].toArray());
        if (tipo == u"CONSTR_PRIMARY")
            t.Chave = chaves;
        else if (tipo == u"CONSTR_UNIQUE")
            t.Unicas.push_back(chaves);
        else if (tipo == u"CONSTR_FOREIGN")
            Referencia(t, r, Nomes(r[QLatin1String("fk_attrs")].toArray()));
        else if (tipo == u"CONSTR_CHECK")
            t.Restricoes << Clausula(m_texto, local, -1);
        else
            m_d.Nota(QStringLiteral("tabela \"%1\": restrição não importada (%2).")
                         .arg(t.Nome, Clausula(m_texto, local, -1)),
                     Onde(local));
    }

    // Applies changes to a table already read, so the CREATE TABLE has to come earlier in the
    // script. Only added constraints and columns are taken; each other subcommand gets its own
    // note and does not stop the ones after it.
    void AlteraTabela(const QJsonObject& no)
    {
        const QString nome = Relacao(no[QLatin1String("relation")].toObject());
        TTabelaLida* t = nome.isEmpty() ? nullptr : m_d.Tabela(nome);
        if (!t) {
            m_d.Nota(nome.isEmpty()
                         ? QStringLiteral("ALTER TABLE de outro esquema não importado.")
                         : QStringLiteral("ALTER TABLE de \"%1\", tabela não criada antes, não importado.").arg(nome),
                     Onde());
            return;
        }
        for (const auto& c : no[QLatin1String("cmds")].toArray()) {
            const QJsonObject cmd = c[QLatin1String("AlterTableCmd")].toObject();
            const QString sub = cmd[QLatin1String("subtype")].toString();
            const QJsonObject def = cmd[QLatin1String("def")].toObject();
            if (sub == u"AT_AddConstraint")
                Restricao(*t, def[QLatin1String("Constraint")].toObject());
            else if (sub == u"AT_AddColumn")
                Coluna(*t, def[QLatin1String("ColumnDef")].toObject());
            else
                m_d.Nota(QStringLiteral("ALTER TABLE de \"%1\": %2 não importado.").arg(nome, sub), Onde());
        }
    }

    TDescricao m_d;
    // A reference, not a copy: the script must outlive the reader.
    const QByteArray& m_roteiro;
    QString m_esquema;
    // The current statement's text, which the tree's offsets index.
    QByteArray m_texto;
    // Byte offset of `m_texto` in the script, added to local offsets when reporting a position.
    int m_inicio = 0;
};

} // namespace

// ---------------------------------------------------------------------------
// The statements of a MariaDB script, split as its own client splits them: at the
// delimiter outside quotes and comments, with DELIMITER lines changing it.
std::vector<TInstrucao> InstrucoesMaria(const QByteArray& s)
{
    std::vector<TInstrucao> r;
    QByteArray delimitador = ";";
    qsizetype inicio = 0, i = 0;
    // Closes the statement that ends at `fim`. Its position is that of its first character that is
    // not blank, for the notes, and an empty statement such as the one in `;;` is dropped.
    const auto fecha = [&](qsizetype fim) {
        const QByteArray t = s.mid(inicio, fim - inicio).trimmed();
        if (!t.isEmpty()) {
            qsizetype p = inicio;
            while (p < fim && QChar::isSpace(static_cast<uchar>(s[p])))
                ++p;
            r.push_back({p, t});
        }
    };
    while (i < s.size()) {
        const char c = s[i];
        // A DELIMITER line where a statement starts.
        if (s.mid(inicio, i - inicio).trimmed().isEmpty() && s.mid(i, 10).toUpper() == "DELIMITER ") {
            // The command takes the rest of its line, and that line never becomes a statement.
            // After `DELIMITER //`, the semicolons inside a trigger body no longer split it; the
            // statement ends at `//`.
            const qsizetype fim = s.indexOf('\n', i) < 0 ? s.size() : s.indexOf('\n', i);
            // 10 is the length of `DELIMITER ` with its space.
            delimitador = s.mid(i + 10, fim - i - 10).trimmed();
            if (delimitador.isEmpty())
                delimitador = ";";
            i = inicio = fim;
            continue;
        }
        if (c == '\'' || c == '"' || c == '`') {
            // A backslash escapes the next character in strings but not in backquoted names. A
            // doubled quote needs no case: the string closes and the next character opens another
            // one at once.
            for (++i; i < s.size() && s[i] != c; ++i)
                if (s[i] == '\\' && c != '`')
                    ++i;
        } else if ((c == '-' && s.mid(i, 3).trimmed() == "--" &&
                    (i + 2 >= s.size() || QChar::isSpace(static_cast<uchar>(s[i + 2])))) ||
                   c == '#') {
            // Comments are stepped over but stay in the statement's text, because `inicio` does
            // not move. A delimiter inside one does not split. Two hyphens count only before a
            // blank or the end, so `5--3` is arithmetic.
            while (i < s.size() && s[i] != '\n')
                ++i;
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            const qsizetype f = s.indexOf("*/", i + 2);
            i = f < 0 ? s.size() : f + 1;
        } else if (s.mid(i, delimitador.size()) == delimitador) {
            fecha(i);
            i += delimitador.size();
            inicio = i;
            continue;
        }
        ++i;
    }
    // The last statement may come without a delimiter.
    fecha(s.size());
    return r;
}

// Splits with the scanner, which reads tokens and not grammar, so a statement with a syntax error
// is still separated and gets its own message later. On failure it returns false, adds no
// statement, and sets `falha` and `onde`, the latter counted from 0.
bool InstrucoesPg(const QByteArray& roteiro, std::vector<TInstrucao>& instrucoes, QString& falha, qsizetype& onde)
{
    PgQuerySplitResult partes = pg_query_split_with_scanner(roteiro.constData());
    const bool ok = partes.error == nullptr;
    if (!ok) {
        falha = QString::fromUtf8(partes.error->message);
        onde = partes.error->cursorpos - 1;
    }
    for (int i = 0; ok && i < partes.n_stmts; ++i)
        instrucoes.push_back(
            {partes.stmts[i]->stmt_location, roteiro.mid(partes.stmts[i]->stmt_location, partes.stmts[i]->stmt_len)});
    // The message and the statement offsets live in this result, so they are copied out above
    // before it is freed.
    pg_query_free_split_result(partes);
    // The scanner's split drops what follows a bracket left open: the rest is one more
    // statement, so that the parser or the engine says what is wrong there.
    const qsizetype fim = instrucoes.empty() ? 0 : instrucoes.back().inicio + instrucoes.back().texto.size();
    // Starts where the last statement's text ends, or at 0 when the split found none. A tail of
    // semicolons and comments adds nothing.
    if (ok && fim < roteiro.size() && !SoBrancos(roteiro.mid(fim)))
        instrucoes.push_back({fim, roteiro.mid(fim)});
    return ok;
}

TDescricao LeRoteiroPostgreSQL(const QByteArray& roteiro, const QString& esquema)
{
    // The reader keeps a reference to `roteiro`, which is enough because it lives only for this
    // expression.
    return TLeitorPg(roteiro, esquema.isEmpty() ? QStringLiteral("public") : esquema).Le();
}

TDescricao LeRoteiroSQLite(const QByteArray& roteiro)
{
    sqlite3* b = nullptr;
    if (sqlite3_open(":memory:", &b) != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails, and it still has to be closed;
        // closing a null one does nothing.
        sqlite3_close(b);
        TDescricao d;
        d.Falhou = true;
        d.Nota(QStringLiteral("Não foi possível criar o banco SQLite em memória."));
        return d;
    }
    std::vector<TNota> notas;
    // The loops below walk a bare pointer until a zero byte, so the copy carries one of its own.
    // `base` turns the pointer back into an offset for the notes.
    const QByteArray texto = roteiro + '\0';
    const char* const base = texto.constData();
    const char* resto = base;
    while (*resto) {
        while (*resto && QChar::isSpace(static_cast<uchar>(*resto)))
            ++resto;
        if (!*resto)
            break;
        const qsizetype inicio = resto - base;
        sqlite3_stmt* s = nullptr;
        const char* depois = nullptr;
        // Compiles just the first statement of what is left and points `depois` past it.
        // Statements must be compiled and run in turn, since each may depend on tables made by the
        // ones before.
        if (sqlite3_prepare_v2(b, resto, -1, &s, &depois) != SQLITE_OK) {
            notas.push_back({Posicao(roteiro, InicioDaInstrucao(roteiro, inicio)),
                             QStringLiteral("instrução não importada: ") + QString::fromUtf8(sqlite3_errmsg(b))});
            sqlite3_finalize(s);
            // Past the failed statement: to the end of the first complete statement.
            const char* fim = resto;
            // A failed compile gives no dependable end, so the text is fed in one character at a
            // time until SQLite calls it complete. Semicolons in strings, comments and trigger
            // bodies do not count, so a faulty CREATE TRIGGER is skipped whole, through its
            // `END;`.
            QByteArray parte;
            while (*fim) {
                parte += *fim++;
                if (parte.endsWith(';') && sqlite3_complete(parte.constData()))
                    break;
            }
            resto = fim;
            continue;
        }
        // Null when the text held only a comment: there is nothing to run, but `depois` still
        // moves on.
        if (s) {
            int rc = SQLITE_ROW;
            // Rows are thrown away; stepping to the end is what makes the statement take effect.
            while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            }
            if (rc != SQLITE_DONE)
                notas.push_back({Posicao(roteiro, InicioDaInstrucao(roteiro, inicio)),
                                 QStringLiteral("instrução não importada: ") + QString::fromUtf8(sqlite3_errmsg(b))});
        }
        sqlite3_finalize(s);
        // If the tail did not advance, jumps to the end of the script, so the loop cannot spin in
        // place.
        resto = depois && depois > resto ? depois : resto + std::strlen(resto);
    }
    TDescricao d = LeSQLite(b);
    sqlite3_close(b);
    d.Notas.insert(d.Notas.begin(), notas.begin(), notas.end());
    return d;
}

TDescricao LeRoteiroMariaDB(const QByteArray& roteiro, const TConexao& c, const QString& rascunho)
{
    TDescricao d;
    // Moves `d` out, so each use has to return its result at once.
    const auto falha = [&d](const QString& texto) {
        d.Falhou = true;
        d.Nota(texto);
        return std::move(d);
    };
    if (rascunho.isEmpty())
        return falha(QStringLiteral("Falta o nome do banco de rascunho em que o roteiro roda (--schema NOME)."));
    // Connects without naming a database, since the scratch one does not exist yet, and stays open
    // to drop it at the end.
    TClienteMaria admin(c, QString());
    if (!admin.Falha().isEmpty())
        return falha(QStringLiteral("Não foi possível conectar a %1: %2").arg(c.Descricao(), admin.Falha()));
    QString nome = rascunho;
    // Inside backquotes a backquote is written twice: the name a`b becomes `a``b`.
    nome.replace(u'`', QStringLiteral("``"));
    const QByteArray banco = (u'`' + nome + u'`').toUtf8();
    // There is no IF NOT EXISTS on purpose of the rule that the name be new: an existing database
    // makes this fail and return, so the DROP below only reaches one created here. From here on
    // the function must not return before that DROP.
    if (const QString f = admin.Executa("CREATE DATABASE " + banco + " CHARACTER SET utf8mb4"); !f.isEmpty())
        return falha(QStringLiteral("O banco de rascunho \"%1\" não pôde ser criado (ele não pode existir antes): %2")
                         .arg(rascunho, f));
    std::vector<TNota> notas;
    {
        // A second connection, placed in the scratch database. The block ends its life before the
        // catalog is read and the database dropped.
        TClienteMaria m(c, rascunho);
        // Noted instead of returned, so that the scratch database is still dropped; the loop below
        // then stops at its first check.
        if (!m.Falha().isEmpty())
            notas.push_back({QString(), m.Falha()});
        // A USE would send the statements after it to another database, and creating or dropping
        // databases reaches outside the scratch one. These are noted and skipped.
        static const QRegularExpression outroBanco(
            QStringLiteral("^(USE|CREATE\\s+(DATABASE|SCHEMA)|DROP\\s+(DATABASE|SCHEMA))\\b"),
            QRegularExpression::CaseInsensitiveOption);
        for (const TInstrucao& i : InstrucoesMaria(roteiro)) {
            if (!m.Falha().isEmpty())
                break;
            if (outroBanco.match(QString::fromUtf8(i.texto.left(40))).hasMatch()) {
                notas.push_back(
                    {Posicao(roteiro, i.inicio),
                     QStringLiteral("instrução sobre bancos não executada (o roteiro roda no de rascunho)."), false});
                continue;
            }
            // A piece holding only comments reaches the server as an empty query; that answer is
            // no failure of the script and gets no note.
            if (const QString f = m.Executa(i.texto); !f.isEmpty() && !f.startsWith(QLatin1String("Query was empty")))
                notas.push_back({Posicao(roteiro, i.inicio), QStringLiteral("instrução não importada: ") + f});
        }
    }
    // Must come before the DROP, as it reads the tables the script has just made.
    d = LeMariaDB(c, rascunho);
    admin.Executa("DROP DATABASE " + banco);
    d.Notas.insert(d.Notas.begin(), notas.begin(), notas.end());
    return d;
}

} // namespace importacao
