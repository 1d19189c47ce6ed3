/*
 * Checks a schema against its template's engine and returns the problems found, as errors or
 * warnings. VerificaEsquema hands a conceptual schema to VerificaConceitual and any other to a
 * Verificador made for that call. Its Executa examines the tables first, with their names, types
 * and foreign keys, then the constraint names, which are known only from a generated script, and
 * last the links between tables. If the caller has no script result, one is generated silently.
 * Key fields and translations are remembered during the run, so the schema and the template must
 * not change meanwhile.
 */
#include "verifica.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <unordered_map>

#include "ddl.h"
#include "documento/modelo.h"
#include "objects/tabela.h"
#include "template/template.h"

namespace {

// Outro stands for a template whose engine is not recognised: the rules of a particular engine are
// then skipped, and types get a warning at most.
enum class Motor { Outro, SQLite, PostgreSQL, MariaDB };

Motor MotorDe(const TMngTemplate& tpl)
{
    if (tpl.Motor.compare(QLatin1String("SQLite"), Qt::CaseInsensitive) == 0)
        return Motor::SQLite;
    if (tpl.Motor.compare(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) == 0)
        return Motor::PostgreSQL;
    // MySQL is held to the same rules as MariaDB, just as it shares its shipped template.
    if (tpl.Motor.compare(QLatin1String("MariaDB"), Qt::CaseInsensitive) == 0 ||
        tpl.Motor.compare(QLatin1String("MySQL"), Qt::CaseInsensitive) == 0)
        return Motor::MariaDB;
    return Motor::Outro;
}

// What ends or splits a statement, or a comment, when written bare.
bool PartiriaORoteiro(const QString& nome)
{
    // Only the pairs count for hyphens, slashes and asterisks: "a-b" passes here and later earns a
    // warning as a name that is not simple, while "a--b" is an error because the rest of the line
    // would become a comment.
    for (const char* s : {";", "'", "\"", "`", "--", "/*", "*/"})
        if (nome.contains(QLatin1String(s)))
            return true;
    for (const QChar c : nome)
        if (c == u'\r' || c == u'\n' || c == QChar(0x2028) || c == QChar(0x2029) || c == QChar(0x85))
            return true;
    return false;
}

// The program's own types, which no engine knows by these names.
bool Abstrato(const QString& tipo)
{
    static const QStringList simples = {"Data", "Hora", "Data/Hora", "Booleano", "boleano", "Moeda", "Caracter"};
    if (simples.contains(tipo, Qt::CaseInsensitive))
        return true;
    // These types carry a size, so they are known by their start, bracket included: "Texto(50)"
    // matches and plain "Texto" does not. The texts are decoded from UTF-8 because of the accented
    // letter.
    for (const char* p : {"Texto(", "Número(", "Numero("})
        if (tipo.startsWith(QString::fromUtf8(p), Qt::CaseInsensitive))
            return true;
    return false;
}

// SQLite takes any type it can parse (its affinity comes from the words): one or more
// words, with one or two numbers in brackets.
bool TipoDoSQLite(const QString& tipo)
{
    // Unicode properties let \w match accented letters. "VARCHAR(10)", "DECIMAL(10,2)" and "DOUBLE
    // PRECISION" fit the form; "ENUM('a')" does not, because of the quotes.
    static const QRegularExpression forma(
        QStringLiteral("^\\s*[\\w]+(\\s+[\\w]+)*\\s*(\\(\\s*[+-]?\\d+\\s*(,\\s*[+-]?\\d+\\s*)?\\))?\\s*$"),
        QRegularExpression::UseUnicodePropertiesOption);
    // \w also takes digits, so a leading one is refused apart. The match is tested first: it
    // guarantees at least one word, without which front() would be called on an empty text.
    return forma.match(tipo).hasMatch() && !tipo.trimmed().front().isDigit();
}

// Meant for one run: Executa moves the problems out at its end, and the remembered keys,
// translations and types are not cleared. The schema and the template are held by reference and
// must outlive it.
class Verificador {
public:
    Verificador(TModelo& m, const TMngTemplate& tpl) : m_modelo(m), m_tpl(tpl), m_motor(MotorDe(tpl)), m_nomes(tpl) {}

    std::vector<TProblema> Executa(const TResultadoDDL* roteiro)
    {
        std::vector<TTabela*> tabelas;
        std::vector<TLigaTabela*> ligacoes;
        for (TBase* o : m_modelo.Objetos()) {
            if (auto* t = dynamic_cast<TTabela*>(o))
                tabelas.push_back(t);
            else if (auto* l = dynamic_cast<TLigaTabela*>(o))
                ligacoes.push_back(l);
        }
        QSet<QString> vistas;
        // The first table of a name passes and the later ones are reported, ignoring case: with
        // "Pedido" and "PEDIDO" the second gets the error. A repeated table is still checked in
        // full.
        for (TTabela* t : tabelas) {
            const QString chave = t->Nome().toLower();
            if (vistas.contains(chave))
                Erro(t, t->Nome(), QStringLiteral("nome de tabela duplicado."));
            vistas.insert(chave);
            Tabela(t);
        }
        // Declared outside the branch because roteiro points to it until the constraint names have
        // been read.
        TResultadoDDL proprio;
        if (!roteiro) {
            // Uses the template being checked, which may differ from the schema's own, and keeps
            // quiet so that a check does not fill the operation log.
            TGeradorDDL g(m_modelo, &m_tpl);
            g.Silencioso = true;
            proprio = g.GeraDDL();
            roteiro = &proprio;
        }
        Restricoes(roteiro->Restricoes, tabelas);
        for (TLigaTabela* l : ligacoes)
            LigacaoSemChave(l);
        // A member is not moved by a plain return, so the move is spelled out; it saves copying
        // the whole list.
        return std::move(m_problemas);
    }

private:
    // The object's name is made only for a problem: a field's is "Tabela.campo". Without
    // an object (a constraint), the name given.
    void Adiciona(TProblema::Gravidade g, TBase* alvo, const QString& objeto, const QString& texto)
    {
        QString nome = objeto;
        // Fields are tried first because their own name says too little: field "valor" of table
        // "Pedido" is reported as "Pedido.valor". The name given by the caller remains for a null
        // target or for an object without a name.
        if (auto* f = dynamic_cast<TCampo*>(alvo))
            nome = (f->Tabela() ? f->Tabela()->Nome() : QString()) + u'.' + f->Nome();
        else if (alvo && !alvo->Nome().isEmpty())
            nome = alvo->Nome();
        // The target pointer is kept in the problem and not owned, so it is good only while the
        // object exists.
        m_problemas.push_back({g, texto, TextoDeLinha(nome), alvo});
    }
    void Erro(TBase* alvo, const QString& objeto, const QString& texto)
    {
        Adiciona(TProblema::Gravidade::Erro, alvo, objeto, texto);
    }
    void Aviso(TBase* alvo, const QString& objeto, const QString& texto)
    {
        Adiciona(TProblema::Gravidade::Aviso, alvo, objeto, texto);
    }

    // A name as the template writes it: whether the engine takes it, and its length.
    void Nome(TBase* alvo, const QString& objeto, const QString& nome)
    {
        // An empty name ends the checks here, since being simple or too long says nothing more
        // about it.
        if (nome.trimmed().isEmpty()) {
            Erro(alvo, objeto, QStringLiteral("nome vazio."));
            return;
        }
        // This can hold only when the template never delimits: one that delimits when needed does
        // so for every name that is not simple. Names that would break the script are errors; the
        // rest, such as a reserved word, get a warning.
        if (!m_nomes.Delimita(nome) && !m_nomes.Simples(nome)) {
            if (PartiriaORoteiro(nome))
                Erro(alvo, objeto,
                     QStringLiteral("o nome tem caracteres que encerram ou dividem um comando SQL (\";\", aspas, "
                                    "\"--\", \"/*\" ou quebra de linha) e o template não delimita os nomes."));
            else
                Aviso(alvo, objeto,
                      QStringLiteral("o nome não é um identificador simples ou é palavra reservada do banco, e o "
                                     "template não delimita os nomes: escolha \"quando necessário\" na delimitação "
                                     "dos nomes do template."));
        }
        Comprimento(alvo, objeto, nome);
    }

    // The engines count differently. PostgreSQL counts bytes, so 32 letters "ã" of two bytes make
    // 64 and exceed its limit. MariaDB counts characters, so the name is converted to UCS-4, where
    // a surrogate pair is one. Up to 21 units, at three bytes each, cannot pass 63, which is why
    // the bytes are counted only above that.
    void Comprimento(TBase* alvo, const QString& objeto, const QString& nome)
    {
        // A UTF-16 unit takes at most three UTF-8 bytes: short names need no count.
        if (m_motor == Motor::PostgreSQL && nome.size() > 21 && nome.toUtf8().size() > 63)
            Aviso(alvo, objeto, QStringLiteral("o PostgreSQL corta nomes com mais de 63 bytes."));
        else if (m_motor == Motor::MariaDB && nome.size() > 64 && nome.toUcs4().size() > 64)
            Erro(alvo, objeto, QStringLiteral("o MariaDB não aceita nomes com mais de 64 caracteres."));
        // Tested apart from the length: a name can be both too long and end in a space, and each
        // is told.
        if (m_motor == Motor::MariaDB && nome.endsWith(u' '))
            Erro(alvo, objeto, QStringLiteral("o MariaDB não aceita nomes terminados em espaço."));
        // Its names are kept in a three-byte UTF-8: nothing beyond the basic plane.
        if (m_motor == Motor::MariaDB &&
            std::any_of(nome.cbegin(), nome.cend(), [](QChar c) { return c.isSurrogate(); }))
            Erro(alvo, objeto,
                 QStringLiteral("o MariaDB não aceita nomes com caracteres fora do plano básico do "
                                "Unicode (como emojis)."));
    }

    // A table's key fields, found once however many foreign keys refer to it.
    const std::vector<TCampo*>& ChavesDe(const TTabela* t)
    {
        // The result is a reference into the map. It stays valid when later tables are added,
        // because an unordered_map does not move its elements when it grows.
        auto i = m_chaves.find(t);
        if (i == m_chaves.end()) {
            std::vector<TCampo*> k;
            for (TCampo* c : t->CamposSemSeparadores())
                if (c->IsKey())
                    k.push_back(c);
            i = m_chaves.emplace(t, std::move(k)).first;
        }
        return i->second;
    }

    // Whether a field before this one has its name, ignoring case; a table's fields are
    // few, and a comparison copies nothing.
    static bool Repetido(const std::vector<TCampo*>& campos, const TCampo* f)
    {
        for (const TCampo* c : campos) {
            // Reaching the field itself means none before it has the name. Of two equal names,
            // only the second is therefore reported.
            if (c == f)
                return false;
            if (c->Nome().compare(f->Nome(), Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    }

    bool Traduzido(const QString& tipo)
    {
        const auto v = m_traduzidos.constFind(tipo);
        if (v != m_traduzidos.cend())
            return *v;
        const TMngTemplateItem* i = m_tpl.LocalizaItem(tipo, grupos::Tipos);
        // An item found for the exact type decides alone: if its translation is empty the type
        // counts as untranslated. ItemDaForma is asked only when there is no such item.
        const bool r = (i && !i->Campo2.isEmpty()) || (!i && m_tpl.ItemDaForma(grupos::Tipos, tipo));
        m_traduzidos.insert(tipo, r);
        return r;
    }

    // Goes through the same class the generator uses, so the types compared for foreign keys are
    // those the script writes. The index is made at the first comparison, which many schemas do
    // not need.
    QString Traducao(const QString& tipo)
    {
        if (!m_traducoes)
            m_traducoes = std::make_unique<TTraducoesDoTemplate>(m_tpl);
        return m_traducoes->Traduz(grupos::Tipos, tipo);
    }

    void Tabela(TTabela* t)
    {
        const QString nt = t->Nome();
        Nome(t, nt, nt);
        const std::vector<TCampo*> campos = t->CamposSemSeparadores();
        // Without fields there are no keys or types to look at, so the missing primary key is not
        // reported as a second problem.
        if (campos.empty()) {
            Erro(t, nt, QStringLiteral("tabela sem campos."));
            return;
        }
        std::vector<TCampo*> chaves;
        QSet<QString> vistos; // for tables of many fields only
        for (TCampo* f : campos) {
            const QString& obj = f->Nome();
            bool repetido;
            // For small tables comparing pairs is cheap, at most 496 comparisons for 32 fields,
            // and copies no names. Above that a set of lower-cased names keeps the work in step
            // with the number of fields. Both ways report the second and later uses of a name.
            if (campos.size() <= 32) {
                repetido = Repetido(campos, f);
            } else {
                const QString chave = f->Nome().toLower();
                repetido = vistos.contains(chave);
                vistos.insert(chave);
            }
            if (repetido)
                Erro(f, obj, QStringLiteral("nome de campo duplicado nesta tabela."));
            Nome(f, obj, f->Nome());
            if (f->IsKey())
                chaves.push_back(f);
            const QString tipo = f->Tipo();
            // The first branch that fits decides, so a field gets at most one problem about its
            // type. An untranslated type is an error for PostgreSQL and MariaDB, but only a
            // warning for SQLite if it has a form SQLite can parse: "BLOB" warns, "ENUM('a')" is
            // an error.
            if (tipo.trimmed().isEmpty())
                Erro(f, obj, QStringLiteral("campo sem tipo."));
            else if (m_motor == Motor::SQLite && !Traduzido(tipo))
                Adiciona(TipoDoSQLite(tipo) ? TProblema::Gravidade::Aviso : TProblema::Gravidade::Erro, f, obj,
                         QStringLiteral("o tipo \"%1\" não tem tradução no template: importe o template do %2 "
                                        "ou acrescente a tradução do tipo.")
                             .arg(TextoDeLinha(tipo), m_tpl.Motor));
            else if (m_motor != Motor::Outro && !Traduzido(tipo))
                Erro(f, obj,
                     QStringLiteral("o tipo \"%1\" não tem tradução no template: importe o template do %2 "
                                    "ou acrescente a tradução do tipo.")
                         .arg(TextoDeLinha(tipo), m_tpl.Motor));
            else if (m_motor == Motor::Outro && !m_avisados.contains(tipo)) {
                // Marked before it is judged, so a type used by twenty fields is looked at once
                // and the problem points to the first of them.
                m_avisados.insert(tipo);
                if (Abstrato(tipo) && !Traduzido(tipo))
                    Aviso(f, obj,
                          QStringLiteral("o tipo \"%1\" é um tipo do programa sem tradução no template: "
                                         "nenhum banco o conhece; importe o template do banco de destino "
                                         "(sqlite, postgresql ou mariadb).")
                              .arg(TextoDeLinha(tipo)));
            }
            if (m_motor == Motor::MariaDB && f->IsFKey()) {
                // Measured on MariaDB 10.11: the clause is taken and kept as RESTRICT.
                if (f->ddlOnUpdate() == 3 || f->ddlOnDelete() == 3)
                    Aviso(f, obj,
                          QStringLiteral("o MariaDB (InnoDB) aceita a ação SET DEFAULT, mas a guarda como "
                                         "RESTRICT."));
                // A primary key field refuses nulls even when its complement does not say so,
                // hence the two ways of being not null. The complement is searched as the schema
                // has it, before any translation.
                if ((f->ddlOnUpdate() == 2 || f->ddlOnDelete() == 2) &&
                    (f->IsKey() || f->Complemento().contains(QLatin1String("NOT NULL"), Qt::CaseInsensitive)))
                    Erro(f, obj, QStringLiteral("o MariaDB não aceita SET NULL num campo que não aceita nulo."));
            }
        }
        if (chaves.empty())
            Aviso(t, nt, QStringLiteral("tabela sem chave primária."));
        // Runs after the loop over the fields, so a table's foreign key problems are listed after
        // those of its names and types.
        Estrangeiras(t, campos);
    }

    // A link between tables that no foreign key stands on is drawn but not in the
    // database: the script has nothing that ties the rows of one table to the other.
    void LigacaoSemChave(TLigaTabela* l)
    {
        TTabela* a = l->Tabela(0);
        TTabela* b = l->Tabela(1);
        // With an end that is not a table there are no two tables to compare, and nothing is
        // reported.
        if (!a || !b)
            return;
        // Looks for a foreign key in one table whose origin is the other. One in either direction
        // is enough, so the question is asked both ways before warning.
        const auto aponta = [](TTabela* de, TTabela* para) {
            const std::vector<TCampo*> campos = de->CamposSemSeparadores();
            return std::any_of(campos.begin(), campos.end(),
                               [para](TCampo* f) { return f->IsFKey() && f->TabelaOrigem() == para; });
        };
        if (aponta(a, b) || aponta(b, a))
            return;
        Aviso(l, a->Nome() + QStringLiteral(" / ") + b->Nome(),
              QStringLiteral("a ligação entre \"%1\" e \"%2\" não tem chave estrangeira que a sustente: o banco não "
                             "saberá dela (num resultado de conversão, a opção \"Integridade referencial completa\" "
                             "cria essa chave).")
                  .arg(TextoDeLinha(a->Nome()), TextoDeLinha(b->Nome())));
    }

    // The foreign keys as the generator groups them: one constraint per field when the
    // origin has one key field, one per origin table otherwise.
    void Estrangeiras(TTabela* t, const std::vector<TCampo*>& campos)
    {
        // A vector, not a map, so that the groups keep the order in which their first fields
        // appear and the problems come out in the same order on each run.
        std::vector<std::pair<TTabela*, std::vector<TCampo*>>> grupos;
        for (TCampo* f : campos) {
            if (!f->IsFKey())
                continue;
            const QString& obj = f->Nome();
            auto* o = dynamic_cast<TTabela*>(f->TabelaOrigem());
            if (!o) {
                Erro(f, obj, QStringLiteral("chave estrangeira não aponta para tabela de origem."));
                continue;
            }
            const std::vector<TCampo*>& k = ChavesDe(o);
            if (k.size() == 1) {
                // The script references the origin's key, whatever field the key names.
                if (f->CampoOrigemRef() != k[0]) {
                    // The translated types are compared, not the schema's own: two different types
                    // that the template turns into the same one are no problem.
                    const QString a = Traducao(f->Tipo()), b = Traducao(k[0]->Tipo());
                    if (a != b) {
                        // MariaDB is taken to refuse any difference. For PostgreSQL only the part
                        // before the bracket counts: VARCHAR(10) against VARCHAR(20) is a warning,
                        // INTEGER against VARCHAR(20) an error. Elsewhere a difference only warns.
                        const bool recusa =
                            m_motor == Motor::MariaDB ||
                            (m_motor == Motor::PostgreSQL &&
                             a.section(u'(', 0, 0)
                                     .trimmed()
                                     .compare(b.section(u'(', 0, 0).trimmed(), Qt::CaseInsensitive) != 0);
                        Adiciona(
                            recusa ? TProblema::Gravidade::Erro : TProblema::Gravidade::Aviso, f, obj,
                            QStringLiteral("o tipo da chave estrangeira (%1) difere do tipo da chave de \"%2\" (%3).")
                                .arg(TextoDeLinha(a), TextoDeLinha(o->Nome()), TextoDeLinha(b)));
                    }
                }
                continue;
            }
            auto g = std::find_if(grupos.begin(), grupos.end(), [o](const auto& p) { return p.first == o; });
            if (g == grupos.end())
                grupos.push_back({o, {f}});
            else
                g->second.push_back(f);
        }
        for (const auto& [o, g] : grupos) {
            const std::vector<TCampo*>& k = ChavesDe(o);
            const QString& obj = g.front()->Nome();
            // An origin without a primary key also ends here: it has 0 key fields and the group
            // has at least one, so the counts differ.
            if (g.size() != k.size()) {
                Erro(g.front(), obj,
                     QStringLiteral("a quantidade de campos da chave estrangeira para \"%1\" difere da quantidade de "
                                    "campos da chave primária dessa tabela.")
                         .arg(TextoDeLinha(o->Nome())));
                continue;
            }
            // Applies the generator's own conditions: the origin field must exist, belong to the
            // key and not be used twice. The first failure ends the group, as it ends the
            // constraint in CamposDaChaveEstrangeira.
            std::vector<TCampo*> usados;
            for (TCampo* f : g) {
                TCampo* origem = f->CampoOrigemRef();
                if (!origem || std::find(k.begin(), k.end(), origem) == k.end() ||
                    std::find(usados.begin(), usados.end(), origem) != usados.end()) {
                    Erro(f, f->Nome(),
                         QStringLiteral(
                             "chave estrangeira inconsistente: não há um campo chave correspondente em \"%1\".")
                             .arg(TextoDeLinha(o->Nome())));
                    break;
                }
                usados.push_back(origem);
            }
        }
    }

    // A name as the engine keeps it: PostgreSQL folds a bare name to lower case and cuts
    // every name at 63 bytes; the others compare names ignoring case.
    QString Guardado(const QString& n) const
    {
        if (m_motor != Motor::PostgreSQL)
            return n.toLower();
        // Delimiters preserve the case: written bare, "Pedido" is kept as "pedido" and equals it,
        // but delimited the two remain different names.
        QString r = m_nomes.Delimita(n) ? n : n.toLower();
        if (r.size() > 21) {
            QByteArray b = r.toUtf8();
            if (b.size() > 63) {
                b.truncate(63);
                // Not inside a character: PostgreSQL cuts at a character's start.
                while (!b.isEmpty() && (static_cast<unsigned char>(b.back()) & 0xC0) == 0x80)
                    b.chop(1);
                if (!b.isEmpty() && static_cast<unsigned char>(b.back()) >= 0xC0)
                    b.chop(1);
                r = QString::fromUtf8(b);
            }
        }
        return r;
    }

    // The constraint names the script gives, as the engine keeps them. In PostgreSQL a
    // primary key's name names its index, in the namespace of the tables: a table name
    // counts as taken; and two names cut at 63 bytes may become one.
    void Restricoes(const QStringList& nomes, const std::vector<TTabela*>& tabelas)
    {
        const bool recusa = m_motor == Motor::PostgreSQL || m_motor == Motor::MariaDB;
        QHash<QString, QString> vistos; // as kept -> as written
        if (m_motor == Motor::PostgreSQL) {
            for (TTabela* t : tabelas) {
                const QString g = Guardado(t->Nome());
                const auto i = vistos.constFind(g);
                // Table names that differ only in case were already reported as duplicates by
                // Executa, so they are passed over here. What remains are different names that
                // become the same once cut.
                if (i != vistos.cend() && i->compare(t->Nome(), Qt::CaseInsensitive) != 0)
                    Erro(t, t->Nome(),
                         QStringLiteral("o nome fica igual ao de \"%1\" no PostgreSQL, que corta os nomes em 63 bytes.")
                             .arg(TextoDeLinha(*i)));
                else if (i == vistos.cend())
                    vistos.insert(g, t->Nome());
            }
        }
        // A name is told once however often it returns: three constraints called "x_pk" give one
        // problem, raised at the second.
        QSet<QString> repetidos;
        for (const QString& n : nomes) {
            // For an unrecognised engine nothing is known about how names are kept, so they are
            // compared exactly as written.
            const QString g = m_motor == Motor::Outro ? n : Guardado(n);
            const auto i = vistos.constFind(g);
            if (i != vistos.cend() && !repetidos.contains(g)) {
                repetidos.insert(g);
                Adiciona(
                    recusa ? TProblema::Gravidade::Erro : TProblema::Gravidade::Aviso, nullptr, n,
                    *i == n
                        ? QStringLiteral("nome de restrição repetido no roteiro.")
                        : QStringLiteral("nome de restrição igual, no banco, ao nome \"%1\".").arg(TextoDeLinha(*i)));
            }
            if (i == vistos.cend())
                vistos.insert(g, n);
            // Nome measures the length itself, so only one of the two is called; calling both
            // would report a long name twice. A constraint has no object to point to, hence the
            // null target.
            if (m_nomes.Delimita(n) || m_nomes.Simples(n))
                Comprimento(nullptr, n, n);
            else
                Nome(nullptr, n, n);
        }
    }

    TModelo& m_modelo;
    const TMngTemplate& m_tpl;
    Motor m_motor;
    TNomesSQL m_nomes;
    // Stays empty until two types have to be compared; Traducao makes it.
    std::unique_ptr<TTraducoesDoTemplate> m_traducoes;
    // Keyed by the type's exact text, so the template is searched once for a type shared by many
    // fields.
    QHash<QString, bool> m_traduzidos;
    // Filled by ChavesDe. Keyed by the table's address, which holds as long as the schema is left
    // alone during the run.
    std::unordered_map<const TTabela*, std::vector<TCampo*>> m_chaves;
    QSet<QString> m_avisados; // the types looked at: one without translation is told once
    std::vector<TProblema> m_problemas;
};

} // namespace

// Gives one line of text, such as "Erro: Pedido.valor: campo sem tipo.". Line breaks in the
// message become spaces, so that one problem stays on one line.
QString TProblema::Linha() const
{
    return (Erro() ? QStringLiteral("Erro: ") : QStringLiteral("Aviso: ")) + Objeto + QStringLiteral(": ") +
           TextoDeLinha(Texto);
}

std::vector<TProblema> VerificaEsquema(TModelo& modelo, const TMngTemplate& tpl, const TResultadoDDL* roteiro)
{
    // A conceptual schema has no script to compare with, so the template and the script result
    // play no part in this branch.
    if (modelo.TipoDeModelo() == TipoDeModelo::Conceitual)
        return VerificaConceitual(modelo);
    return Verificador(modelo, tpl).Executa(roteiro);
}

bool HaErro(const std::vector<TProblema>& problemas)
{
    // Warnings alone do not count, and an empty list gives false.
    return std::any_of(problemas.begin(), problemas.end(), [](const TProblema& p) { return p.Erro(); });
}
