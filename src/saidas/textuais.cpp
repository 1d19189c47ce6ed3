#include "textuais.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <algorithm>
#include <vector>

#include "codigos.h"
#include "documento/modelo.h"
#include "objects/atributo.h"
#include "objects/entidade.h"
#include "objects/generalizacao.h"
#include "objects/ligacao.h"
#include "objects/relacao.h"
#include "objects/tabela.h"

namespace textos {

std::optional<Forma> FormaDaExtensao(const QString& caminho)
{
    const QString ext = QFileInfo(caminho).suffix().toLower();
    if (ext == QLatin1String("dbml"))
        return Forma::DBML;
    if (ext == QLatin1String("mmd"))
        return Forma::Mermaid;
    return std::nullopt;
}

namespace {

bool IdentificadorSimples(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        const bool letra = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
        if (!(letra || (i > 0 && c >= u'0' && c <= u'9')))
            return false;
    }
    return true;
}

// Words of DBML's grammar and of its column settings: as bare names some are taken
// for the word, so they are quoted wherever they stand.
const QSet<QString>& PalavrasDBML()
{
    static const QSet<QString> p = {
        "table", "ref",   "enum",   "project", "tablegroup", "tablepartial", "note",        "indexes", "as",
        "pk",    "null",  "not",    "unique",  "increment",  "default",      "primary",     "key",     "records",
        "true",  "false", "delete", "update",  "name",       "type",         "headercolor", "color",
    };
    return p;
}

// The text without its accents (Número -> Numero): letters decomposed and the marks dropped.
QString SemAcentos(const QString& s)
{
    QString r;
    for (const QChar c : s.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            r += c;
    return r;
}

// Words Mermaid's erDiagram lexer takes as its own wherever they stand.
const QSet<QString>& PalavrasMermaid()
{
    static const QSet<QString> p = {
        "erdiagram", "direction", "style", "classdef", "class",      "acctitle", "accdescr", "pk",  "fk",
        "uk",        "tb",        "bt",    "lr",       "rl",         "td",       "to",       "one", "only",
        "zero",      "or",        "more",  "many",     "optionally", "u",        "title",    "end",
    };
    return p;
}

// A Mermaid attribute type: letters, digits, "_", "-" and brackets; accents dropped.
QString TipoMermaid(const QString& tipo)
{
    QString r;
    for (const QChar c : SemAcentos(tipo)) {
        const char16_t u = c.unicode();
        const bool aceito = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
                            u == u'_' || u == u'-' || u == u'(' || u == u')' || u == u'[' || u == u']';
        r += aceito ? c : QChar(u'_');
    }
    if (r.isEmpty())
        return QStringLiteral("tipo");
    const char16_t primeiro = r[0].unicode();
    if (!((primeiro >= u'a' && primeiro <= u'z') || (primeiro >= u'A' && primeiro <= u'Z') || primeiro == u'_'))
        r.prepend(u'_');
    return r;
}

// A quoted text of Mermaid (labels, comments): a double quote cannot be escaped there,
// and a line break would end the statement.
QString TextoMermaid(const QString& s)
{
    QString r = s;
    r.replace(u'"', u'\'');
    r.replace(QLatin1String("\r\n"), QLatin1String(" "));
    r.replace(u'\r', u' ');
    r.replace(u'\n', u' ');
    return u'"' + r + u'"';
}

QString TextoDaCardinalidade(int c)
{
    return TCardinalidade::TextoDoCodigo(c);
}

int CardinalidadeDoRotulo(const TLigacao* l)
{
    const TCardinalidade* r = l->Rotulo();
    return r ? r->Cardinalidade() : Cardinalidade::ZeroN;
}

// Crow's-foot markers for how many of the entity beside them go with one of the other:
// the left-hand and the right-hand spellings.
QString MarcaEsquerda(int c)
{
    switch (c) {
    case Cardinalidade::UmUm: return QStringLiteral("||");
    case Cardinalidade::ZeroUm: return QStringLiteral("|o");
    case Cardinalidade::UmN: return QStringLiteral("}|");
    default: return QStringLiteral("}o");
    }
}

QString MarcaDireita(int c)
{
    switch (c) {
    case Cardinalidade::UmUm: return QStringLiteral("||");
    case Cardinalidade::ZeroUm: return QStringLiteral("o|");
    case Cardinalidade::UmN: return QStringLiteral("|{");
    default: return QStringLiteral("o{");
    }
}

// Entity names of one Mermaid text: each object gets its own safe name, a second one
// of the same spelling a number after it.
class NomesMermaid {
public:
    QString Nome(const TBase* objeto)
    {
        if (auto it = m_nomes.constFind(objeto); it != m_nomes.constEnd())
            return *it;
        QString base = NomeMermaid(objeto->Nome());
        if (PalavrasMermaid().contains(base.toLower()))
            base.prepend(QStringLiteral("e_"));
        QString nome = base;
        for (int n = 2; m_usados.contains(nome.toLower()); ++n)
            nome = base + u'_' + QString::number(n);
        m_usados.insert(nome.toLower());
        m_nomes.insert(objeto, nome);
        return nome;
    }
    // The name as a block opens it: with its own name shown when the safe one differs.
    // A quoted entity name takes neither "%" nor a backslash (nor is it empty): those two
    // are shown in their full-width forms.
    QString Declaracao(const TBase* objeto)
    {
        const QString nome = Nome(objeto);
        if (nome == objeto->Nome() || objeto->Nome().trimmed().isEmpty())
            return nome;
        QString rotulo = objeto->Nome();
        rotulo.replace(u'%', QChar(0xFF05));
        rotulo.replace(u'\\', QChar(0xFF3C));
        return nome + u'[' + TextoMermaid(rotulo) + u']';
    }

private:
    QHash<const TBase*, QString> m_nomes;
    QSet<QString> m_usados;
};

// One attribute line: type, name, keys and a comment with what the safe spellings lost.
QString AtributoMermaid(const QString& tipo, const QString& nome, const QString& chaves, QStringList comentario,
                        const QString& seguro = {})
{
    QString n = seguro.isEmpty() ? NomeMermaid(nome) : seguro;
    if (n == QLatin1String("PK") || n == QLatin1String("FK") || n == QLatin1String("UK"))
        n += u'_';
    const QString t = TipoMermaid(tipo);
    if (n != nome || t != tipo)
        comentario.prepend(nome + QStringLiteral(": ") + tipo);
    QString linha = QStringLiteral("        ") + t + u' ' + n;
    if (!chaves.isEmpty())
        linha += u' ' + chaves;
    if (!comentario.isEmpty())
        linha += u' ' + TextoMermaid(comentario.join(QStringLiteral("; ")));
    return linha + u'\n';
}

// ---- logical schemas ----

// A foreign key of one table towards another: its fields and the key fields they take,
// in the table's order. Two fields taking the same key field are two keys.
struct Referencia {
    TTabela* tabela = nullptr;
    TTabela* origem = nullptr;
    std::vector<TCampo*> campos;
    std::vector<TCampo*> chaves;
    TLigaTabela* ligacao = nullptr;
    bool Identificadora() const
    {
        return std::all_of(campos.begin(), campos.end(), [](const TCampo* c) { return c->IsKey(); });
    }
};

std::vector<TCampo*> ChavesDe(const TTabela* t)
{
    std::vector<TCampo*> r = t->CamposSemSeparadores();
    std::erase_if(r, [](const TCampo* c) { return !c->IsKey(); });
    return r;
}

// The cardinality of the link's label beside the table.
int CardinalidadeEm(TLigaTabela* l, const TTabela* t)
{
    for (TComponente* c : l->Ligacoes()) {
        auto* lig = static_cast<TLigacao*>(c);
        if (lig->OutraPonta(l) == t)
            return CardinalidadeDoRotulo(lig);
    }
    return Cardinalidade::ZeroN;
}

struct EsquemaLogico {
    std::vector<Referencia> referencias;
    std::vector<TLigaTabela*> ligacoesSoltas; // links no foreign key stands behind
};

std::vector<TLigaTabela*> LigacoesDoModelo(TModelo* m)
{
    std::vector<TLigaTabela*> r;
    for (TBase* o : m->Objetos())
        if (auto* l = dynamic_cast<TLigaTabela*>(o); l && l->Tabela(0) && l->Tabela(1))
            r.push_back(l);
    return r;
}

EsquemaLogico LeEsquemaLogico(TModelo* m)
{
    EsquemaLogico e;
    for (TTabela* t : m->Tabelas()) {
        const size_t inicio = e.referencias.size();
        for (TCampo* f : t->CamposSemSeparadores()) {
            if (!f->IsFKey())
                continue;
            auto* origem = dynamic_cast<TTabela*>(f->TabelaOrigem());
            if (!origem)
                continue;
            // As in the script: a table of one key field is referenced by it, whatever
            // origin field the foreign key names (often none).
            TCampo* chave = f->CampoOrigemRef();
            if (const std::vector<TCampo*> k = ChavesDe(origem); k.size() == 1)
                chave = k.front();
            if (!chave)
                continue;
            auto it = std::find_if(e.referencias.begin() + static_cast<std::ptrdiff_t>(inicio), e.referencias.end(),
                                   [&](const Referencia& r) {
                                       return r.origem == origem &&
                                              std::find(r.chaves.begin(), r.chaves.end(), chave) == r.chaves.end();
                                   });
            if (it == e.referencias.end()) {
                e.referencias.push_back({t, origem, {}, {}, nullptr});
                it = e.referencias.end() - 1;
            }
            it->campos.push_back(f);
            it->chaves.push_back(chave);
        }
    }
    // Each key takes the first link between its two tables that no key took before.
    std::vector<TLigaTabela*> livres = LigacoesDoModelo(m);
    for (Referencia& r : e.referencias) {
        auto it = std::find_if(livres.begin(), livres.end(), [&](TLigaTabela* l) {
            const TTabela *a = l->Tabela(0), *b = l->Tabela(1);
            return (a == r.tabela && b == r.origem) || (a == r.origem && b == r.tabela);
        });
        if (it != livres.end()) {
            r.ligacao = *it;
            livres.erase(it);
        }
    }
    e.ligacoesSoltas = std::move(livres);
    return e;
}

QString ColunasDBML(const std::vector<TCampo*>& campos)
{
    if (campos.size() == 1)
        return NomeDBML(campos.front()->Nome());
    QStringList nomes;
    for (const TCampo* c : campos)
        nomes << NomeDBML(c->Nome());
    return u'(' + nomes.join(QStringLiteral(", ")) + u')';
}

// The relation's sign, read from the table holding the key to the table it names.
QString OperadorDBML(const Referencia& r)
{
    if (!r.ligacao)
        return QStringLiteral(">");
    const bool muitosAqui = Cardinalidade::MaximoN(CardinalidadeEm(r.ligacao, r.tabela));
    const bool muitosLa = Cardinalidade::MaximoN(CardinalidadeEm(r.ligacao, r.origem));
    if (muitosAqui && muitosLa)
        return QStringLiteral("<>");
    if (muitosAqui)
        return QStringLiteral(">");
    if (muitosLa)
        return QStringLiteral("<");
    return QStringLiteral("-");
}

QString TipoDBML(const QString& tipo)
{
    // A type is taken bare when it is a name with an optional (n) or (p,d).
    static const QRegularExpression simples(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\([0-9]+(,[0-9]+)?\\))?$"));
    if (simples.match(tipo).hasMatch() && !PalavrasDBML().contains(tipo.toLower()))
        return tipo;
    return NomeDBML(tipo.isEmpty() ? QStringLiteral("?") : tipo);
}

QString GeraDBML(TModelo* m)
{
    const EsquemaLogico e = LeEsquemaLogico(m);
    QString s;
    for (TTabela* t : m->Tabelas()) {
        s += QStringLiteral("Table ") + NomeDBML(t->Nome()) + QStringLiteral(" {\n");
        const std::vector<TCampo*> campos = t->CamposSemSeparadores();
        std::vector<TCampo*> chaves;
        std::copy_if(campos.begin(), campos.end(), std::back_inserter(chaves), [](TCampo* c) { return c->IsKey(); });
        for (TCampo* c : campos) {
            s += QStringLiteral("  ") + NomeDBML(c->Nome()) + u' ' + TipoDBML(c->Tipo());
            if (c->IsKey() && chaves.size() == 1)
                s += QStringLiteral(" [pk]");
            s += u'\n';
        }
        // DBML takes a key of several fields as an index only.
        if (chaves.size() > 1)
            s += QStringLiteral("  indexes {\n    ") + ColunasDBML(chaves) + QStringLiteral(" [pk]\n  }\n");
        s += QStringLiteral("}\n\n");
    }
    for (const Referencia& r : e.referencias)
        s += QStringLiteral("Ref: ") + NomeDBML(r.tabela->Nome()) + u'.' + ColunasDBML(r.campos) + u' ' +
             OperadorDBML(r) + u' ' + NomeDBML(r.origem->Nome()) + u'.' + ColunasDBML(r.chaves) + u'\n';
    // A reference in DBML names its fields: a link without a foreign key is only noted.
    for (TLigaTabela* l : e.ligacoesSoltas) {
        QString nota = QStringLiteral("// Ligação sem chave estrangeira: ") + l->Tabela(0)->Nome() + u' ' +
                       TextoDaCardinalidade(CardinalidadeEm(l, l->Tabela(0))) + QStringLiteral(" - ") +
                       l->Tabela(1)->Nome() + u' ' + TextoDaCardinalidade(CardinalidadeEm(l, l->Tabela(1)));
        nota.replace(u'\r', u' ');
        nota.replace(u'\n', u' ');
        s += nota + u'\n';
    }
    return s;
}

QString GeraMermaidLogico(TModelo* m)
{
    const EsquemaLogico e = LeEsquemaLogico(m);
    NomesMermaid nomes;
    QString s = QStringLiteral("erDiagram\n");
    for (TTabela* t : m->Tabelas()) {
        s += QStringLiteral("    ") + nomes.Declaracao(t) + QStringLiteral(" {\n");
        for (TCampo* c : t->CamposSemSeparadores()) {
            QStringList chaves;
            if (c->IsKey())
                chaves << QStringLiteral("PK");
            if (c->IsFKey())
                chaves << QStringLiteral("FK");
            s += AtributoMermaid(c->Tipo(), c->Nome(), chaves.join(QStringLiteral(", ")), {});
        }
        s += QStringLiteral("    }\n");
    }
    for (const Referencia& r : e.referencias) {
        // Without a link, a foreign key says many rows of its table to one of the other.
        const int aqui = r.ligacao ? CardinalidadeEm(r.ligacao, r.tabela) : Cardinalidade::ZeroN;
        const int la = r.ligacao ? CardinalidadeEm(r.ligacao, r.origem) : Cardinalidade::UmUm;
        QStringList campos;
        for (const TCampo* c : r.campos)
            campos << c->Nome();
        s += QStringLiteral("    ") + nomes.Nome(r.tabela) + u' ' + MarcaEsquerda(aqui) +
             (r.Identificadora() ? QStringLiteral("--") : QStringLiteral("..")) + MarcaDireita(la) + u' ' +
             nomes.Nome(r.origem) + QStringLiteral(" : ") + TextoMermaid(campos.join(QStringLiteral(", "))) + u'\n';
    }
    for (TLigaTabela* l : e.ligacoesSoltas)
        s += QStringLiteral("    ") + nomes.Nome(l->Tabela(0)) + u' ' +
             MarcaEsquerda(CardinalidadeEm(l, l->Tabela(0))) + QStringLiteral("..") +
             MarcaDireita(CardinalidadeEm(l, l->Tabela(1))) + u' ' + nomes.Nome(l->Tabela(1)) +
             QStringLiteral(" : \"\"\n");
    return s;
}

// ---- conceptual schemas ----

struct EsquemaConceitual {
    // Attributes by owner (an entity, a relationship, or a composite attribute's bar), in order.
    QHash<const TBase*, std::vector<TAtributo*>> atributos;
    std::vector<TBase*> entidades;       // entities and associative entities
    std::vector<TBaseRelacao*> relacoes; // relationships and self-relationships
    std::vector<TEspecializacao*> generalizacoes;
};

EsquemaConceitual LeEsquemaConceitual(TModelo* m)
{
    EsquemaConceitual e;
    for (TBase* o : m->Objetos()) {
        if (auto* a = dynamic_cast<TAtributo*>(o)) {
            if (a->Dono())
                e.atributos[a->Dono()].push_back(a);
        } else if (Eh<TBaseEntidade>(o)) {
            e.entidades.push_back(o);
        } else if (Eh<TRelacao>(o) || Eh<TAutoRelacao>(o)) {
            e.relacoes.push_back(static_cast<TBaseRelacao*>(o));
        } else if (auto* s = dynamic_cast<TEspecializacao*>(o)) {
            e.generalizacoes.push_back(s);
        }
    }
    return e;
}

// The attribute lines of an owner; a composite attribute's parts follow it as
// "composto_parte", the attribute itself left out.
void AtributosMermaid(const EsquemaConceitual& e, const TBase* dono, const QString& prefixo,
                      const QString& prefixoOriginal, QString& s, int profundidade = 0)
{
    const auto it = e.atributos.constFind(dono);
    if (it == e.atributos.constEnd() || profundidade > 32)
        return;
    for (TAtributo* a : *it) {
        const QString nome = prefixoOriginal + a->Nome();
        TBase* barra = a->Barra();
        if (barra && e.atributos.contains(barra)) {
            AtributosMermaid(e, barra, prefixo + NomeMermaid(a->Nome()) + u'_', nome + u'.', s, profundidade + 1);
            continue;
        }
        QStringList comentario;
        if (a->Multivalorado())
            comentario << QStringLiteral("multivalorado ") + a->TextoCardinalidade();
        s += AtributoMermaid(a->TipoDoValor(), nome, a->Identificador() ? QStringLiteral("PK") : QString(), comentario,
                             prefixo + NomeMermaid(a->Nome()));
    }
}

struct Participante {
    TBase* entidade;
    int cardinalidade;
    QString papel;
};

std::vector<Participante> Participantes(TBaseRelacao* r)
{
    std::vector<Participante> p;
    for (TComponente* c : r->Ligacoes()) {
        auto* l = static_cast<TLigacao*>(c);
        TBase* outra = l->OutraPonta(r);
        if (!Eh<TBaseEntidade>(outra))
            continue;
        p.push_back({outra, CardinalidadeDoRotulo(l), l->Rotulo() ? l->Rotulo()->Nome() : QString()});
    }
    return p;
}

// A relationship's line label: its name, then the names of its attributes in brackets.
QString RotuloDaRelacao(const EsquemaConceitual& e, TBaseRelacao* r)
{
    QString texto = r->Nome();
    if (const auto it = e.atributos.constFind(r); it != e.atributos.constEnd()) {
        QStringList nomes;
        for (const TAtributo* a : *it)
            nomes << a->Nome();
        texto += QStringLiteral(" [") + nomes.join(QStringLiteral(", ")) + u']';
    }
    return texto;
}

QString LinhaMermaid(const QString& a, int ca, bool forte, int cb, const QString& b, const QString& rotulo)
{
    return QStringLiteral("    ") + a + u' ' + MarcaEsquerda(ca) +
           (forte ? QStringLiteral("--") : QStringLiteral("..")) + MarcaDireita(cb) + u' ' + b + QStringLiteral(" : ") +
           TextoMermaid(rotulo) + u'\n';
}

// Lines from an entity standing for a relationship (an n-ary one, or an associative
// entity) to each participant: one participant per occurrence; how many occurrences
// per participant is known only for two participants (the other's label), otherwise
// the label's text goes on the line.
void LinhasDoNo(NomesMermaid& nomes, const TBase* no, const std::vector<Participante>& ps, QString& s)
{
    for (size_t i = 0; i < ps.size(); ++i) {
        const Participante& p = ps[i];
        int muitas = Cardinalidade::ZeroN;
        if (ps.size() == 2)
            muitas = ps[1 - i].cardinalidade;
        QString rotulo = TextoDaCardinalidade(p.cardinalidade);
        if (!p.papel.isEmpty())
            rotulo = p.papel + u' ' + rotulo;
        s += LinhaMermaid(nomes.Nome(no), muitas, true, Cardinalidade::UmUm, nomes.Nome(p.entidade), rotulo);
    }
}

QString GeraMermaidConceitual(TModelo* m)
{
    const EsquemaConceitual e = LeEsquemaConceitual(m);
    NomesMermaid nomes;
    QString s = QStringLiteral("erDiagram\n");
    for (TBase* ent : e.entidades) {
        s += QStringLiteral("    ") + nomes.Declaracao(ent) + QStringLiteral(" {\n");
        AtributosMermaid(e, ent, {}, {}, s);
        if (auto* a = dynamic_cast<TEntidadeAssoss*>(ent); a && a->Relacao())
            AtributosMermaid(e, a->Relacao(), {}, {}, s);
        s += QStringLiteral("    }\n");
    }
    for (TBaseRelacao* r : e.relacoes) {
        const std::vector<Participante> ps = Participantes(r);
        if (ps.size() == 2) {
            // The label beside an entity says how many of it go with one of the other.
            s += LinhaMermaid(nomes.Nome(ps[0].entidade), ps[0].cardinalidade, false, ps[1].cardinalidade,
                              nomes.Nome(ps[1].entidade), RotuloDaRelacao(e, r));
            continue;
        }
        // Mermaid joins two entities a line: any other relationship is an entity of its own.
        s += QStringLiteral("    ") + nomes.Declaracao(r) + QStringLiteral(" {\n");
        AtributosMermaid(e, r, {}, {}, s);
        s += QStringLiteral("    }\n");
        LinhasDoNo(nomes, r, ps, s);
    }
    for (TBase* ent : e.entidades)
        if (auto* a = dynamic_cast<TEntidadeAssoss*>(ent); a && a->Relacao())
            LinhasDoNo(nomes, a, Participantes(a->Relacao()), s);
    // A subtype is one occurrence of its supertype; a supertype at most one of each subtype.
    for (TEspecializacao* g : e.generalizacoes) {
        auto* base = dynamic_cast<TEntidade*>(m->BuscaPorOID(g->_EntBase()));
        if (!base)
            continue;
        const QString rotulo = QStringLiteral("é um (") +
                               (g->Parcial() ? QStringLiteral("parcial") : QStringLiteral("total")) +
                               (g->Restrito() ? QStringLiteral(", exclusiva)") : QStringLiteral(")"));
        for (TEntidade* sub : g->Especializadas())
            s += LinhaMermaid(nomes.Nome(sub), Cardinalidade::ZeroUm, true, Cardinalidade::UmUm, nomes.Nome(base),
                              rotulo);
    }
    return s;
}

} // namespace

QString NomeDBML(const QString& nome)
{
    if (IdentificadorSimples(nome) && !PalavrasDBML().contains(nome.toLower()))
        return nome;
    QString r;
    for (const QChar c : nome) {
        switch (c.unicode()) {
        case u'\\': r += QLatin1String("\\\\"); break;
        case u'"': r += QLatin1String("\\\""); break;
        case u'\n': r += QLatin1String("\\n"); break;
        case u'\r': r += QLatin1String("\\r"); break;
        case u'\t': r += QLatin1String("\\t"); break;
        default: r += c;
        }
    }
    return u'"' + r + u'"';
}

QString NomeMermaid(const QString& nome)
{
    QString r;
    for (const QChar c : SemAcentos(nome)) {
        const char16_t u = c.unicode();
        const bool aceito =
            (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_' || u == u'-';
        r += aceito ? c : QChar(u'_');
    }
    if (r.isEmpty() || r[0].isDigit() || r[0] == u'-')
        r.prepend(u'_');
    return r;
}

std::optional<QString> Gera(TModelo* modelo, Forma forma, QString* motivo)
{
    const bool logico = modelo->TipoDeModelo() == TipoDeModelo::Logico;
    if (forma == Forma::DBML) {
        if (!logico) {
            if (motivo)
                *motivo = DBMLSoLogico;
            return std::nullopt;
        }
        return GeraDBML(modelo);
    }
    return logico ? GeraMermaidLogico(modelo) : GeraMermaidConceitual(modelo);
}

bool Salva(TModelo* modelo, const QString& caminho, Forma forma, QString* motivo)
{
    const std::optional<QString> texto = Gera(modelo, forma, motivo);
    if (!texto)
        return false;
    QSaveFile f(caminho);
    if (f.open(QIODevice::WriteOnly) && f.write(texto->toUtf8()) >= 0 && f.commit())
        return true;
    if (motivo)
        *motivo = NaoSalvo(caminho);
    return false;
}

} // namespace textos
