/*
 * Both readers go through the text line by line, try each line only against the forms its current
 * block allows, and collect what they read in plain structs returned by value. An empty erro means
 * acceptance; after a fault the lists may still hold what was read before it, so erro has to be
 * tested first. Checks that need the whole text run after the loop, which lets a reference stand
 * before the things it names. DBML names go through the decoding helpers, while Mermaid names are
 * taken as written and the ids in relationships are replaced by the entities' shown names.
 */
#pragma once
// Strict readers of the DBML and Mermaid erDiagram the program writes. Neither language
// has a parser packaged for Debian, so these stand in for the real consumers: each
// accepts only the grammar of the subset written (as dbdiagram.io's DBML and Mermaid 10.5
// and later define it), reports the first line it cannot take, checks what the
// languages require across lines (names declared once, references to what exists, as
// many fields on both sides of a reference) and gives back the names decoded, so that
// a test compares them with the schema's own.

#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

namespace gramatica {

struct ColunaDBML {
    QString nome, tipo;
    bool pk = false;
};
struct TabelaDBML {
    QString nome;
    std::vector<ColunaDBML> colunas;
    // The columns of the [pk] line in the indexes block, in the order written; empty when the
    // table has no such line.
    QStringList chaveComposta;
};
// tabela and colunas are what stands left of the operator, origem and chaves what stands right of
// it. Equality compares the lists in order, so the same reference written from the other side is a
// different value.
struct RefDBML {
    QString tabela;
    QStringList colunas;
    QString operador;
    QString origem;
    QStringList chaves;
    bool operator==(const RefDBML&) const = default;
};
struct DBML {
    QString erro; // empty when the whole text is accepted
    std::vector<TabelaDBML> tabelas;
    std::vector<RefDBML> refs;
    // Names compare with exact case, so Cliente and cliente are two tables. The pointer leads into
    // tabelas and may dangle once another table is added.
    const TabelaDBML* Tabela(const QString& nome) const
    {
        for (const TabelaDBML& t : tabelas)
            if (t.nome == nome)
                return &t;
        return nullptr;
    }
};

// The outer group does not capture, so the pattern can be repeated inside the line patterns
// without shifting the numbers given to captured(). In the quoted form a backslash takes the next
// character with it, so an escaped quote does not end the name.
inline const QString NomeDBMLRe = QStringLiteral(R"re((?:[A-Za-z_][A-Za-z0-9_]*|"(?:[^"\\\n]|\\.)*"))re");

inline bool PalavraDBML(const QString& s)
{
    static const QSet<QString> p = {"table",  "ref",       "enum",    "project", "tablegroup", "tablepartial",
                                    "note",   "indexes",   "as",      "pk",      "null",       "not",
                                    "unique", "increment", "default", "primary", "key",        "records"};
    return p.contains(s.toLower());
}

// A name token decoded; an empty string when a bare one is a word of the language.
inline QString DecodificaDBML(const QString& t, bool* ok)
{
    if (!t.startsWith(u'"')) {
        *ok = !PalavraDBML(t);
        // A reserved word comes back unchanged; ok alone tells that it needed quotes.
        return t;
    }
    QString r;
    *ok = true;
    // Runs from after the opening quote to before the closing one. An escape consumes two
    // characters, so "a\"b" gives a"b; an unknown one such as \x adds nothing and clears ok.
    for (qsizetype i = 1; i + 1 < t.size(); ++i) {
        if (t[i] != u'\\') {
            r += t[i];
            continue;
        }
        const QChar c = t[++i];
        if (c == u'n')
            r += u'\n';
        else if (c == u't')
            r += u'\t';
        else if (c == u'r')
            r += u'\r';
        else if (c == u'\\' || c == u'"' || c == u'\'')
            r += c;
        else
            *ok = false;
    }
    return r;
}

// The text must already have matched a line pattern, since nothing between the names is checked
// here. For a parenthesised list ok has to come in true, because it is only ever lowered; for a
// single name it is simply set.
inline QStringList ListaDBML(const QString& t, bool* ok)
{
    QStringList r;
    static const QRegularExpression nome(NomeDBMLRe);
    if (!t.startsWith(u'(')) {
        r << DecodificaDBML(t, ok);
        return r;
    }
    // Matching names rather than splitting at commas keeps a quoted comma whole: (a, "b, c") gives
    // the two names a and b, c.
    for (auto it = nome.globalMatch(t.mid(1, t.size() - 2)); it.hasNext();) {
        bool bom = true;
        r << DecodificaDBML(it.next().captured(0), &bom);
        *ok = *ok && bom;
    }
    return r;
}

// A three-state machine: a Table line enters NaTabela, an indexes line enters NoIndice, and each
// closing line goes back one level. The indentation is part of every pattern, so a misplaced space
// is a fault.
inline DBML LeDBML(const QString& texto)
{
    DBML d;
    const QString N = NomeDBMLRe;
    const QString lista = QStringLiteral(R"re((%1|\(%1(?:, %1)*\)))re").arg(N);
    const QRegularExpression tabela(QStringLiteral("^Table (%1) \\{$").arg(N));
    // A bare type may carry one or two numbers, as in NUMERIC(10,2); a type with a space in it has
    // to be quoted.
    const QRegularExpression coluna(
        QStringLiteral(
            R"re(^  (%1) ([A-Za-z_][A-Za-z0-9_]*(?:\([0-9]+(?:,[0-9]+)?\))?|"(?:[^"\\\n]|\\.)*")( \[pk\])?$)re")
            .arg(N));
    const QRegularExpression indice(QStringLiteral(R"re(^    (\(%1(?:, %1)*\)) \[pk\]$)re").arg(N));
    // The list pattern adds one capture of its own, so the numbers are 1 and 2 for the left table
    // and columns, 3 for the operator, 4 and 5 for the right side.
    const QRegularExpression ref(QStringLiteral(R"re(^Ref: (%1)\.%2 (<>|<|>|-) (%1)\.%2$)re").arg(N, lista));
    enum { Fora, NaTabela, NoIndice } estado = Fora;
    const QStringList linhas = texto.split(u'\n');
    // With a final line break, split leaves an empty last piece, which the loop below leaves out:
    // "Table a {\n}\n" gives three pieces and two lines to read.
    if (!texto.endsWith(u'\n')) {
        d.erro = QStringLiteral("sem fim de linha no fim");
        return d;
    }
    for (qsizetype i = 0; i + 1 < linhas.size() && d.erro.isEmpty(); ++i) {
        const QString& l = linhas[i];
        auto falha = [&](const QString& porque) {
            d.erro = QStringLiteral("linha %1: %2: %3").arg(i + 1).arg(porque, l);
        };
        bool ok = true;
        QRegularExpressionMatch m;
        // Blank lines and comments pass only between blocks; inside a table they end as a grammar
        // error.
        if (estado == Fora && (l.isEmpty() || l.startsWith(QLatin1String("//")))) {
            continue;
        } else if (estado == Fora && (m = tabela.match(l)).hasMatch()) {
            const QString nome = DecodificaDBML(m.captured(1), &ok);
            // The search must come before push_back, or the table would find itself. falha only
            // records the message: the branch still finishes, and the loop's condition then stops
            // the reading.
            if (d.Tabela(nome))
                falha(QStringLiteral("tabela repetida"));
            d.tabelas.push_back({nome, {}, {}});
            estado = NaTabela;
        } else if (estado == NaTabela && (m = coluna.match(l)).hasMatch()) {
            TabelaDBML& t = d.tabelas.back();
            ColunaDBML c{DecodificaDBML(m.captured(1), &ok), m.captured(2), !m.captured(3).isEmpty()};
            if (c.tipo.startsWith(u'"'))
                c.tipo = DecodificaDBML(c.tipo, &ok);
            for (const ColunaDBML& outra : t.colunas)
                if (outra.nome == c.nome)
                    falha(QStringLiteral("coluna repetida"));
            t.colunas.push_back(c);
        } else if (estado == NaTabela && l == QLatin1String("  indexes {")) {
            estado = NoIndice;
        } else if (estado == NoIndice && (m = indice.match(l)).hasMatch()) {
            d.tabelas.back().chaveComposta = ListaDBML(m.captured(1), &ok);
        } else if (estado == NoIndice && l == QLatin1String("  }")) {
            estado = NaTabela;
        } else if (estado == NaTabela && l == QLatin1String("}")) {
            estado = Fora;
        } else if (estado == Fora && (m = ref.match(l)).hasMatch()) {
            d.refs.push_back({DecodificaDBML(m.captured(1), &ok), ListaDBML(m.captured(2), &ok), m.captured(3),
                              DecodificaDBML(m.captured(4), &ok), ListaDBML(m.captured(5), &ok)});
        } else {
            falha(QStringLiteral("fora da gramática"));
        }
        // A more specific message already set by the branch is kept.
        if (!ok && d.erro.isEmpty())
            falha(QStringLiteral("palavra da linguagem sem aspas, ou escape desconhecido"));
    }
    if (d.erro.isEmpty() && estado != Fora)
        d.erro = QStringLiteral("bloco sem fim");
    // What the language asks across lines.
    auto temColunas = [&](const QString& tabela, const QStringList& colunas) {
        const TabelaDBML* t = d.Tabela(tabela);
        if (!t)
            return false;
        // An empty list passes, which lets a table without a composite key through the index check
        // below.
        for (const QString& c : colunas)
            if (std::none_of(t->colunas.begin(), t->colunas.end(), [&](const ColunaDBML& k) { return k.nome == c; }))
                return false;
        return true;
    };
    for (const TabelaDBML& t : d.tabelas) {
        // Two [pk] columns, or one beside a composite key, are refused; a table with no key at all
        // is accepted.
        const auto pks = std::count_if(t.colunas.begin(), t.colunas.end(), [](const ColunaDBML& c) { return c.pk; });
        if (d.erro.isEmpty() && (pks > 1 || (pks == 1 && !t.chaveComposta.isEmpty())))
            d.erro = QStringLiteral("tabela com mais de uma chave primária: ") + t.nome;
        if (d.erro.isEmpty() && !temColunas(t.nome, t.chaveComposta))
            d.erro = QStringLiteral("índice com coluna que não existe: ") + t.nome;
    }
    // The sides must also have equally many columns: a.(x, y) > b.(z) fails with two against one,
    // under the same message.
    for (const RefDBML& r : d.refs)
        if (d.erro.isEmpty() && (!temColunas(r.tabela, r.colunas) || !temColunas(r.origem, r.chaves) ||
                                 r.colunas.size() != r.chaves.size()))
            d.erro = QStringLiteral("referência a coluna que não existe: ") + r.tabela + u'.' + r.colunas.join(u',');
    return d;
}

struct AtributoMermaid {
    QString tipo, nome, chaves, comentario;
};
struct EntidadeMermaid {
    QString id, rotulo; // rotulo: the alias's text, or the id without one
    std::vector<AtributoMermaid> atributos;
};
struct RelacaoMermaid {
    QString a, marcaA, linha, marcaB, b, rotulo; // a and b as the entities' shown names
    bool operator==(const RelacaoMermaid&) const = default;
};
struct Mermaid {
    QString erro;
    std::vector<EntidadeMermaid> entidades;
    std::vector<RelacaoMermaid> relacoes;
    // Searches by shown name, not by id. Two ids may share an alias, and then the first declared
    // is returned.
    const EntidadeMermaid* Entidade(const QString& rotulo) const
    {
        for (const EntidadeMermaid& e : entidades)
            if (e.rotulo == rotulo)
                return &e;
        return nullptr;
    }
};

inline Mermaid LeMermaid(const QString& texto)
{
    static const QSet<QString> palavras = {"erdiagram", "direction", "style", "classdef", "class", "acctitle",
                                           "accdescr",  "pk",        "fk",    "uk",       "to",    "one",
                                           "only",      "zero",      "or",    "more",     "many",  "optionally"};
    Mermaid d;
    // This group does capture: in relacao the ids are captures 1 and 5, with the marks and the
    // line between them and the label as 6.
    const QString id = QStringLiteral("([A-Za-z_][A-Za-z0-9_-]*)");
    // A quoted entity name: no "%", backslash or line break, not empty.
    const QRegularExpression bloco(QStringLiteral(R"re(^    %1(?:\["([^"%\\\n]+)"\])? \{$)re").arg(id));
    // For example, int id PK, FK "chave" gives type int, name id, keys "PK, FK" and comment chave.
    // Keys and comment may each be absent.
    const QRegularExpression atributo(QStringLiteral(
        R"re(^        ([*A-Za-z_][A-Za-z0-9_\-\[\]()]*) ([*A-Za-z_][A-Za-z0-9_\-\[\]()]*)((?: (?:PK|FK|UK)(?:, (?:PK|FK|UK))*)?)(?: "([^"\n]*)")?$)re"));
    const QRegularExpression relacao(
        QStringLiteral(R"re(^    %1 (\|o|\|\||\}o|\}\|)(--|\.\.)(o\||\|\||o\{|\|\{) %1 : "([^"\n]*)"$)re").arg(id));
    const QStringList linhas = texto.split(u'\n');
    if (linhas.value(0) != QLatin1String("erDiagram") || !texto.endsWith(u'\n')) {
        d.erro = QStringLiteral("não começa por erDiagram ou não termina a linha");
        return d;
    }
    QMap<QString, QString> rotulos; // id -> shown name
    // A relationship may precede the blocks of its entities, so it waits here with its zero-based
    // line index, which lets a late error still name the line.
    std::vector<std::pair<qsizetype, RelacaoMermaid>> pendentes;
    bool noBloco = false;
    for (qsizetype i = 1; i + 1 < linhas.size() && d.erro.isEmpty(); ++i) {
        const QString& l = linhas[i];
        auto falha = [&](const QString& porque) {
            d.erro = QStringLiteral("linha %1: %2: %3").arg(i + 1).arg(porque, l);
        };
        QRegularExpressionMatch m;
        if (!noBloco && (m = bloco.match(l)).hasMatch()) {
            // Only the id is held to this; an alias is quoted and may be any of these words.
            if (palavras.contains(m.captured(1).toLower()))
                falha(QStringLiteral("palavra da linguagem como nome"));
            if (rotulos.contains(m.captured(1)))
                falha(QStringLiteral("entidade declarada duas vezes"));
            // The pattern wants at least one character in an alias, so length zero means there is
            // none.
            const QString rotulo = m.capturedLength(2) ? m.captured(2) : m.captured(1);
            rotulos.insert(m.captured(1), rotulo);
            d.entidades.push_back({m.captured(1), rotulo, {}});
            noBloco = true;
        } else if (noBloco && (m = atributo.match(l)).hasMatch()) {
            const QString nome = m.captured(2);
            // As the keys are optional, a line such as int PK matches with PK as the name; this
            // catches the missing name.
            if (nome == QLatin1String("PK") || nome == QLatin1String("FK") || nome == QLatin1String("UK"))
                falha(QStringLiteral("marca de chave como nome"));
            d.entidades.back().atributos.push_back({m.captured(1), nome, m.captured(3).trimmed(), m.captured(4)});
        } else if (noBloco && l == QLatin1String("    }")) {
            noBloco = false;
        } else if (!noBloco && (m = relacao.match(l)).hasMatch()) {
            pendentes.push_back(
                {i, {m.captured(1), m.captured(2), m.captured(3), m.captured(4), m.captured(5), m.captured(6)}});
        } else if (!noBloco && l.trimmed().startsWith(QLatin1String("%%"))) {
            // Comments pass at any indentation but only outside a block. Blank lines have no such
            // branch and are refused, unlike in LeDBML.
            continue;
        } else {
            falha(QStringLiteral("fora da gramática"));
        }
    }
    if (d.erro.isEmpty() && noBloco)
        d.erro = QStringLiteral("bloco sem fim");
    // Ids become shown names here: with c1["Cliente"] declared, a relationship from c1 is stored
    // with a as Cliente. After an earlier error none is moved to relacoes.
    for (auto& [linha, r] : pendentes) {
        if (!d.erro.isEmpty())
            break;
        if (!rotulos.contains(r.a) || !rotulos.contains(r.b)) {
            d.erro = QStringLiteral("linha %1: relação com entidade não declarada").arg(linha + 1);
            break;
        }
        r.a = rotulos.value(r.a);
        r.b = rotulos.value(r.b);
        d.relacoes.push_back(r);
    }
    return d;
}

} // namespace gramatica
