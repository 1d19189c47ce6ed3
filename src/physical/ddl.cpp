/*
 * Expands a conversion template into the SQL script of a logical schema, and supplies the name,
 * comment-text and shipped-template helpers around it. GeraDDL drives a run: it resets the
 * generator's state, walks the tables in written order and builds a CREATE TABLE from the
 * template's texts and LinhasDosCampos. Keys kept out of the tables follow as ALTER TABLE entries,
 * and foreign keys whose origin was not yet written wait in m_pendentes until TextoPendentes
 * empties it at the end. Wildcards are replaced by plain substitution, and ProcessaComuns advances
 * one shared counter per call, so the order of the calls shows in the script's numbers.
 */
#include "ddl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "documento/modelo.h"
#include "pastas.h"
#include "objects/tabela.h"
#include "template/template.h"

namespace {

const QString Quebra = QStringLiteral("\r\n");

// The field order kept here matters: ChavesDe prints it after REFERENCES, and
// CamposDaChaveEstrangeira lines the foreign key's fields up with it.
std::vector<TCampo*> CamposChaveDe(const TTabela* t)
{
    std::vector<TCampo*> r;
    for (TCampo* f : t->CamposSemSeparadores())
        if (f->IsKey())
            r.push_back(f);
    return r;
}

// NomeConstraint starts its text with a space so that it can follow " ADD". Inside a CREATE TABLE
// the same text opens a line, and the space is dropped here.
QString SemBrancosIniciais(QString t)
{
    while (t.startsWith(u' '))
        t.remove(0, 1);
    return t;
}

// Null both when the field has no origin and when the origin is an object of another kind, so
// callers need one test for the two cases.
TTabela* OrigemDe(TCampo* f)
{
    return dynamic_cast<TTabela*>(f->TabelaOrigem());
}

} // namespace

QString TemplateDoPrograma(const QString& nome)
{
    // MySQL takes the MariaDB template's scripts as they are.
    const QString arquivo =
        nome.compare(QLatin1String("mysql"), Qt::CaseInsensitive) == 0 ? QStringLiteral("mariadb") : nome.toLower();
    const QString caminho = QStringLiteral(":/modelos/") + arquivo + QStringLiteral(".xml");
    // The name becomes part of a resource path: a slash could step into another folder, so it
    // gives the empty result, as an empty name does.
    return !nome.isEmpty() && !nome.contains(u'/') && QFile::exists(caminho) ? caminho : QString();
}

QStringList TemplatesDoPrograma()
{
    QStringList r;
    // Dropping the four characters of ".xml" turns "sqlite.xml" into "sqlite", the form
    // TemplateDoPrograma takes back.
    for (const QString& f :
         QDir(QStringLiteral(":/modelos")).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name))
        r << f.chopped(4);
    return r;
}

QString PastaDosTemplates()
{
    const QString pasta = PastaDoPrograma() + QStringLiteral("templates/");
    QDir().mkpath(pasta);
    // A copy the user changed is theirs: only missing files are written.
    for (const QString& nome : TemplatesDoPrograma()) {
        const QString destino = pasta + nome + QStringLiteral(".xml");
        // A file copied out of Qt's resources comes out read-only. Without the permissions set
        // here the user could not edit the copy.
        if (!QFileInfo::exists(destino) && QFile::copy(TemplateDoPrograma(nome), destino))
            QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    return pasta;
}

QString TextoDeLinha(QString texto)
{
    // One character is replaced by one space, so the length stays the same: CR LF leaves two
    // spaces.
    for (QChar& c : texto)
        if (c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f' || c == QChar(0x85) || c == QChar(0x2028) ||
            c == QChar(0x2029))
            c = u' ';
    return texto;
}

QString TextoDeComentario(QString texto)
{
    texto = TextoDeLinha(texto);
    // "/*/" holds both marks: splitting one may make the other, so until none is left.
    while (texto.contains(QLatin1String("*/")) || texto.contains(QLatin1String("/*")))
        texto.replace(QLatin1String("*/"), QLatin1String("* /")).replace(QLatin1String("/*"), QLatin1String("/ *"));
    // The comment's own closing mark follows: a slash before it would open a comment.
    if (texto.endsWith(u'/'))
        texto += u' ';
    return texto;
}

TNomesSQL::TNomesSQL(const TMngTemplate& tpl)
    : m_modo(tpl.Delimitacao), m_abre(tpl.DelimitadorAbre), m_fecha(tpl.DelimitadorFecha)
{
    for (const QString& p : tpl.PalavrasReservadas) {
        m_reservadas.push_back(p.toUpper());
        m_maiorReservada = std::max(m_maiorReservada, p.size());
    }
    // Reservada searches with this same comparison. Sorting by any other order would make its
    // binary search miss words.
    std::sort(m_reservadas.begin(), m_reservadas.end(), MenorSemCaixa);
}

namespace {
// The engines' reserved words are ASCII: upper case by ASCII alone, without a copy.
char16_t MaiusculaAscii(char16_t c)
{
    // In ASCII a small letter stands 32 above its capital: 'a', 97, gives 'A', 65. Everything
    // else, accented letters included, passes unchanged.
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c;
}
int ComparaAscii(QStringView a, QStringView b)
{
    // The common length is compared first. When it is equal the shorter text comes first, so "IN"
    // sorts before "INT" and the two are not taken for the same word.
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = MaiusculaAscii(a[i].unicode()), y = MaiusculaAscii(b[i].unicode());
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}
} // namespace

bool TNomesSQL::MenorSemCaixa(const QString& a, const QString& b)
{
    return ComparaAscii(a, b) < 0;
}

bool TNomesSQL::Reservada(const QString& nome) const
{
    // Cheap refusals come before the binary search: a name longer than the longest reserved word,
    // or one with a character outside ASCII just below, cannot be in the list.
    if (m_reservadas.empty() || nome.size() > m_maiorReservada)
        return false;
    for (const QChar c : nome)
        if (c.unicode() >= 0x80)
            return false;
    const auto i = std::lower_bound(m_reservadas.begin(), m_reservadas.end(), nome, MenorSemCaixa);
    return i != m_reservadas.end() && ComparaAscii(*i, nome) == 0;
}

bool TNomesSQL::Simples(const QString& nome) const
{
    if (nome.isEmpty() || nome[0].isDigit())
        return false;
    // Letters and digits beyond ASCII are accepted, so "ação" is simple, while "a-b" and "a b" are
    // not. The test looks at one UTF-16 unit at a time; half of a surrogate pair is no letter, so
    // a name with an emoji is not simple either.
    for (const QChar c : nome) {
        const char16_t u = c.unicode();
        const bool ascii =
            (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_';
        if (!ascii && (u < 0x80 || !c.isLetterOrNumber()))
            return false;
    }
    return !Reservada(nome);
}

bool TNomesSQL::Delimita(const QString& nome) const
{
    switch (m_modo) {
    case TDelimitacao::Nunca: return false;
    case TDelimitacao::Sempre: return true;
    case TDelimitacao::QuandoPreciso: break;
    }
    // An empty name is not simple, so this mode delimits it too.
    return !Simples(nome);
}

QString TNomesSQL::Nome(const QString& nome) const
{
    if (!Delimita(nome))
        return nome;
    QString r = nome;
    // The closing delimiter is the one that would end the name early, so it is the one doubled:
    // between double quotes, a"b is written "a""b".
    r.replace(m_fecha, m_fecha + m_fecha);
    return m_abre + r + m_fecha;
}

QString TNomesSQL::Lista(const QStringList& nomes) const
{
    QString r;
    for (qsizetype i = 0; i < nomes.size(); ++i) {
        if (i > 0)
            r += u',';
        r += Nome(nomes[i]);
    }
    return r;
}

QString TResultadoDDL::Roteiro() const
{
    QString r;
    for (const QString& e : Entradas)
        r += e + Quebra;
    return r;
}

// The template is held by reference, since the destructor has to undo the preparation on the same
// object; it must outlive this one. The three kinds of value, numbered 1 to 3, go to
// PreparaParaModelo in that order.
TPreparoDoTemplate::TPreparoDoTemplate(TModelo& modelo) : m_tpl(modelo.Template())
{
    QStringList listas[3];
    for (int tipo = 1; tipo <= 3; ++tipo)
        modelo.ValoresDoModelo(tipo, listas[tipo - 1]);
    m_tpl.PreparaParaModelo(listas[0], listas[1], listas[2]);
}

TPreparoDoTemplate::~TPreparoDoTemplate()
{
    m_tpl.ConcluiPreparo();
}

// The schema and the template are both kept by reference and must outlive the generator. A
// template given here replaces the schema's own for names, translations and texts alike.
TGeradorDDL::TGeradorDDL(TModelo& modelo, const TMngTemplate* tpl)
    : m_modelo(modelo), m_tpl(tpl ? *tpl : modelo.Template()), m_nomes(m_tpl)
{
}

QString TGeradorDDL::ChavesDe(const TTabela* t) const
{
    QStringList nomes;
    for (const TCampo* f : CamposChaveDe(t))
        nomes << f->Nome();
    return m_nomes.Lista(nomes);
}

// Defined here, not in the header, because destroying m_traducoes needs the complete
// TTraducoesDoTemplate, which the header only declares.
TGeradorDDL::~TGeradorDDL() = default;

void TGeradorDDL::ErroSemOrigem(const TTabela* t, const TCampo* f)
{
    Erro(QStringLiteral("Erro: tabela \"") + TextoDeLinha(t->Nome()) + QStringLiteral("\" campo \"") +
         TextoDeLinha(f->Nome()) + QStringLiteral("\": ") +
         QStringLiteral("chave estrangeira não aponta para tabela de origem!"));
}

void TGeradorDDL::Erro(const QString& texto)
{
    // Silence affects the log alone: the text and the flag are recorded either way, so the result
    // of a silent run still tells what went wrong.
    if (!Silencioso)
        m_modelo.RegistraLog(texto, true, true);
    m_erros << texto;
    m_houveErro = true;
}

// The answer changes during a run: GeraDDL adds a table's name after writing it, so a table counts
// as defined only for those that come later.
bool TGeradorDDL::Definida(const QString& nome) const
{
    return m_definidas.contains(nome.toLower());
}

QString TGeradorDDL::Traduz(const QString& grupo, const QString& valor)
{
    if (!m_traducoes)
        m_traducoes = std::make_unique<TTraducoesDoTemplate>(m_tpl);
    return m_traducoes->Traduz(grupo, valor);
}

// The separator goes in first, so that a line break or number wildcard inside it is expanded by
// the steps after it. The counter advances on every call, whether or not the text uses it, and all
// "*$num_seq" in one text get the same number.
QString TGeradorDDL::ProcessaComuns(QString texto)
{
    texto.replace(QLatin1String("*$separador"), m_tpl.Separador);
    texto.replace(QLatin1String("*$\\n"), Quebra);
    ++m_sequencia;
    texto.replace(QLatin1String("*$num_seq"), QString::number(m_sequencia));
    return texto;
}

QString TGeradorDDL::TextoDeTabela(const QString& texto, TTabela* t)
{
    // The common wildcards are expanded before the name goes in, so a table name that happens to
    // contain "*$num_seq" keeps it. The complement is expanded by a call of its own and takes the
    // next number: with 5 for the text, the complement gets 6.
    QString r = ProcessaComuns(texto).replace(QLatin1String("*$nome_tabela"), N(t->Nome()));
    if (!t->Complemento().isEmpty()) {
        const QString c = ProcessaComuns(Traduz(grupos::ComplementoTabelas, t->Complemento()))
                              .replace(QLatin1String("*$nome_tabela"), N(t->Nome()));
        r.replace(QLatin1String("*$compl_tabela"), c);
    } else {
        r.remove(QLatin1String("*$compl_tabela"));
    }
    return r;
}

// Returns text ready to stand between " ADD" and the key's words: a single space when the template
// does not name constraints, " CONSTRAINT name " otherwise. Commas and spaces in the field list
// both become underscores, so "a,b" gives "a_b" and "a, b" gives "a__b". The name is recorded
// before delimiting, as the schema check applies the delimiters' rules itself.
QString TGeradorDDL::NomeConstraint(const QString& tabela, const QString& campos, const QString& sufixo)
{
    if (!m_tpl.Const_Nomear)
        return QStringLiteral(" ");
    QString e = campos;
    e.replace(u',', u'_').replace(u' ', u'_');
    const QString n = ProcessaComuns(m_tpl.CConst_Nome)
                          .replace(QLatin1String("*$nome_tabela"), tabela)
                          .replace(QLatin1String("*$envol_campo"), e);
    m_restricoes << n + sufixo;
    return QStringLiteral(" CONSTRAINT ") + N(n + sufixo) + u' ';
}

// Action 0 writes no clause, which leaves the engine's default in force.
QString TGeradorDDL::Acoes(const TCampo* f) const
{
    QString r;
    if (f->ddlOnUpdate() != 0)
        r += QStringLiteral(" ON UPDATE ") + TCampo::NomeDaAcao(f->ddlOnUpdate());
    if (f->ddlOnDelete() != 0)
        r += QStringLiteral(" ON DELETE ") + TCampo::NomeDaAcao(f->ddlOnDelete());
    return r;
}

// Takes one foreign key off the list and returns its fields as they stand in the brackets. When
// the origin has one key field, each foreign field is a constraint of its own, so only the front
// leaves; otherwise the fields that share its table and origin leave together. The front field is
// gone even on failure, and the callers' loops rely on that to end.
QString TGeradorDDL::CamposDaChaveEstrangeira(std::deque<TCampo*>& lista, TTabela* t)
{
    TCampo* F = lista.front();
    TTabela* O = OrigemDe(F);
    const std::vector<TCampo*> K = O ? CamposChaveDe(O) : std::vector<TCampo*>{};
    if (K.size() == 1) {
        lista.pop_front();
        return N(F->Nome());
    }
    std::vector<TCampo*> G;
    for (auto it = lista.begin(); it != lista.end();) {
        // The table is compared as well as the origin because m_pendentes mixes fields of several
        // tables, and two of them may refer to the same origin.
        if ((*it)->Tabela() == F->Tabela() && OrigemDe(*it) == O) {
            G.push_back(*it);
            it = lista.erase(it);
        } else {
            ++it;
        }
    }
    const QString falha = QStringLiteral("/*erro: ??*/");
    if (G.size() != K.size()) {
        Erro(QStringLiteral("Erro: tabela \"") + TextoDeLinha(t->Nome()) +
             QStringLiteral("\": Quantidade de campos \"chave estrangeira\" deve ser igual a quantidade de chave "
                            "primária da tabela de origem!"));
        return falha;
    }
    // Places the fields by the origin's key order, not their own, since SQL pairs the two lists by
    // position. With an origin key (a, b) and fields x for b and y for a, the places become y, x,
    // matching REFERENCES (a,b).
    std::vector<TCampo*> lugares(K.size(), nullptr);
    for (TCampo* g : G) {
        TCampo* origem = g->CampoOrigemRef();
        const auto k = std::find(K.begin(), K.end(), origem);
        const size_t i = static_cast<size_t>(k - K.begin());
        // A field is refused when it names no origin field, when that field is not in the origin's
        // key, or when another field already took the place. As the counts are equal, passing this
        // for all fields leaves no place empty.
        if (!origem || k == K.end() || lugares[i]) {
            Erro(QStringLiteral("Erro: tabela \"") + TextoDeLinha(t->Nome()) + QStringLiteral("\" campo \"") +
                 TextoDeLinha(g->Nome()) + QStringLiteral("\" inconsistente.") +
                 QStringLiteral(" Não há um campo chave válido correspondente na tabela de origem!"));
            return falha;
        }
        lugares[i] = g;
    }
    QStringList nomes;
    for (TCampo* g : lugares)
        nomes << g->Nome();
    return m_nomes.Lista(nomes);
}

// "FOREIGN KEY(...) REFERENCES origin (keys)" and the first field's actions.
QString TGeradorDDL::ReferenciaEstrangeira(TTabela* t, std::deque<TCampo*>& lista)
{
    // The first field and its origin are read before CamposDaChaveEstrangeira removes the field
    // from the list. The origin must not be null: callers sort out fields without one beforehand,
    // and m_pendentes receives only fields that have one.
    TCampo* F = lista.front();
    TTabela* O = OrigemDe(F);
    const QString nome = NomeConstraint(t->Nome(), t->Chaves(), QStringLiteral("_fk"));
    const QString campos = CamposDaChaveEstrangeira(lista, t);
    return nome + QStringLiteral("FOREIGN KEY(") + campos + QStringLiteral(") REFERENCES ") + N(O->Nome()) +
           QStringLiteral(" (") + ChavesDe(O) + u')' + Acoes(F);
}

// Writes a line per field, then the keys the template wants inside the table. Lines end in a
// comma, the last one too, because what follows is not known here; GeraDDL takes the surplus comma
// out of the finished statement.
QString TGeradorDDL::LinhasDosCampos(TTabela* t)
{
    QString s;
    QStringList vistos;
    bool pkNaLinha = false;
    const std::vector<TCampo*> campos = t->CamposSemSeparadores();
    const int chaves = static_cast<int>(CamposChaveDe(t).size());
    for (TCampo* F : campos) {
        if (vistos.contains(F->Nome(), Qt::CaseInsensitive)) {
            if (!s.isEmpty())
                s += Quebra;
            s += QStringLiteral("-- Erro: nome do campo duplicado nesta tabela!");
        } else {
            vistos << F->Nome();
        }
        QString l = ProcessaComuns(m_tpl.CCamp)
                        .replace(QLatin1String("*$nome_campo"), N(F->Nome()))
                        .replace(QLatin1String("*$tipo_campo"), Traduz(grupos::Tipos, F->Tipo()));
        if (!F->Complemento().isEmpty()) {
            const QString c = ProcessaComuns(Traduz(grupos::ComplementoCampos, F->Complemento()))
                                  .replace(QLatin1String("*$nome_campo"), N(F->Nome()))
                                  .replace(QLatin1String("*$nome_tabela"), N(t->Nome()));
            l.replace(QLatin1String("*$compl_campo"), c);
        } else {
            // The space before the wildcard goes with it: "n INT *$compl_campo" becomes "n INT".
            l.remove(QLatin1String(" *$compl_campo"));
        }
        // The short form fits a key of one field without a constraint name. A composite key, or a
        // named one, is written as a line of its own after the fields.
        if (m_tpl.Pk_inTab && F->IsKey() && !m_tpl.Const_Nomear && chaves == 1) {
            l += QStringLiteral(" PRIMARY KEY");
            pkNaLinha = true;
        }
        // After a duplicate this break also ends the "-- Erro" line; without it the field would be
        // swallowed by that comment.
        if (!s.isEmpty())
            s += Quebra;
        s += l + u',';
    }
    if (m_tpl.Pk_inTab && !pkNaLinha && chaves > 0) {
        s += Quebra + SemBrancosIniciais(NomeConstraint(t->Nome(), t->Chaves(), QStringLiteral("_pk"))) +
             QStringLiteral("PRIMARY KEY(") + ChavesDe(t) + QStringLiteral("),");
    }
    // The exact opposite of the condition before the foreign ALTER TABLE entries in GeraDDL:
    // foreign keys are handled here or there, not in both.
    if (m_tpl.Fk_inTab && m_tpl.Pk_inTab) {
        std::deque<TCampo*> L;
        for (TCampo* f : campos)
            if (f->IsFKey())
                L.push_back(f);
        while (!L.empty()) {
            TCampo* F = L.front();
            TTabela* O = OrigemDe(F);
            if (!O) {
                ErroSemOrigem(t, F);
                s += QStringLiteral("/*falha: chave estrangeira*/");
                L.pop_front();
            } else if (!Definida(O->Nome()) && !m_tpl.FkSempreNaTabela) {
                // The origin is not written yet, so the key waits for an ALTER TABLE. A table that
                // refers to itself can land here too, as its name is recorded after its text is
                // complete. The fields of a composite key arrive one by one and are grouped again
                // by TextoPendentes.
                m_pendentes.push_back(F);
                L.pop_front();
            } else {
                s += Quebra + SemBrancosIniciais(ReferenciaEstrangeira(t, L)) + u',';
            }
        }
    }
    return s;
}

QString TGeradorDDL::TextoAlter(TTabela* t, Chave tipo)
{
    const QString sep = ProcessaComuns(m_tpl.Separador);
    if (tipo == Chave::Primaria) {
        if (CamposChaveDe(t).empty())
            return QString();
        // No space follows "ADD" because NomeConstraint brings it, with or without a name: " ADD
        // PRIMARY KEY(" or " ADD CONSTRAINT n PRIMARY KEY(".
        return QStringLiteral("ALTER TABLE ") + N(t->Nome()) + QStringLiteral(" ADD") +
               NomeConstraint(t->Nome(), t->Chaves(), QStringLiteral("_pk")) + QStringLiteral("PRIMARY KEY(") +
               ChavesDe(t) + u')' + sep;
    }
    QString r;
    std::deque<TCampo*> L;
    for (TCampo* f : t->CamposSemSeparadores())
        if (f->IsFKey())
            L.push_back(f);
    while (!L.empty()) {
        TCampo* F = L.front();
        if (!OrigemDe(F)) {
            ErroSemOrigem(t, F);
            L.pop_front();
            continue;
        }
        const QString linha =
            QStringLiteral("ALTER TABLE ") + N(t->Nome()) + QStringLiteral(" ADD") + ReferenciaEstrangeira(t, L) + sep;
        r += (r.isEmpty() ? QString() : Quebra) + linha;
    }
    return r;
}

QString TGeradorDDL::TextoPendentes()
{
    QString r;
    while (!m_pendentes.empty()) {
        // The front field decides the table of the statement; ReferenciaEstrangeira then removes
        // that field and any that belong to the same key, so each turn shortens the queue.
        TTabela* t = m_pendentes.front()->Tabela();
        const QString linha = QStringLiteral("ALTER TABLE ") + N(t->Nome()) + QStringLiteral(" ADD") +
                              ReferenciaEstrangeira(t, m_pendentes) + ProcessaComuns(m_tpl.Separador);
        r += (r.isEmpty() ? QString() : Quebra) + linha;
    }
    return r;
}

// The comma may stand anywhere, not just at the end: "a INT,\r\n)" becomes "a INT\r\n)". It is the
// last one in the whole text, so a closing text from the template must bring no comma of its own.
QString TGeradorDDL::RemoveUltimaVirgula(const QString& texto)
{
    const qsizetype i = texto.lastIndexOf(u',');
    return i < 0 ? texto : texto.left(i) + texto.mid(i + 1);
}

std::vector<TTabela*> TGeradorDDL::OrdemDasTabelas() const
{
    std::vector<TTabela*> tabelas;
    for (TBase* o : m_modelo.Objetos())
        if (auto* t = dynamic_cast<TTabela*>(o))
            tabelas.push_back(t);
    // The first table of each order 1..n, in object order; larger or repeated orders are
    // not written (the document keeps them unique and in range).
    const int n = static_cast<int>(tabelas.size());
    // Place 0 stays unused so that an order serves as its own index. Tables A, B and C with orders
    // 2, 0 and 1 come out as C, A, B: those without an order follow the others.
    std::vector<TTabela*> porOrdem(static_cast<size_t>(n) + 1, nullptr);
    for (TTabela* t : tabelas)
        if (t->cOrdem() >= 1 && t->cOrdem() <= n && !porOrdem[static_cast<size_t>(t->cOrdem())])
            porOrdem[static_cast<size_t>(t->cOrdem())] = t;
    std::vector<TTabela*> r;
    for (int ordem = 1; ordem <= n; ++ordem)
        if (TTabela* t = porOrdem[static_cast<size_t>(ordem)])
            r.push_back(t);
    for (TTabela* t : tabelas)
        if (t->cOrdem() == 0)
            r.push_back(t);
    return r;
}

TResultadoDDL TGeradorDDL::GeraDDL()
{
    // Everything a run leaves behind is cleared, so the same generator can be used again and its
    // numbering starts at 1.
    m_houveErro = false;
    m_erros.clear();
    m_restricoes.clear();
    m_sequencia = 0;
    m_definidas.clear();
    m_pendentes.clear();
    // The items as they are now: the template may have changed since the last generation.
    m_traducoes = std::make_unique<TTraducoesDoTemplate>(m_tpl);
    m_nomes = TNomesSQL(m_tpl);
    TResultadoDDL r;
    r.Entradas << QStringLiteral("-- Geração de Modelo físico") << QStringLiteral("-- Sql ANSI 2003 - Vexmar.")
               << QString();
    if (!m_modelo.Autor().isEmpty())
        r.Entradas << QStringLiteral("/* Por: ") + TextoDeComentario(m_modelo.Autor()) + QStringLiteral("*/");
    if (!m_modelo.Observacao().isEmpty())
        r.Entradas << QStringLiteral("/* Observação: ") + TextoDeComentario(m_modelo.Observacao()) +
                          QStringLiteral("*/");
    r.Entradas << QString() << QString();

    const std::vector<TTabela*> ordem = OrdemDasTabelas();
    for (TTabela* t : ordem) {
        if (Definida(t->Nome())) {
            Erro(QStringLiteral("Erro: tabela \"") + TextoDeLinha(t->Nome()) +
                 QStringLiteral("\": Nome duplicado (este erro compromete a integridade referencial)!"));
            r.Entradas << QStringLiteral("-- Erro: Nome de tabela duplicado (este erro compromete a integridade "
                                         "referencial)!");
        }
        // The second text is expanded before the first, though it stands after it in the script.
        // For a first table without a complement, CTab_B takes number 1 and CTab_A number 2;
        // swapping the calls would change the numbers.
        const QString b = TextoDeTabela(m_tpl.CTab_B, t);
        const QString a = TextoDeTabela(m_tpl.CTab_A, t);
        QString texto = a + b + Quebra + LinhasDosCampos(t) + Quebra;
        // The comma added here becomes the last one when the closing text has none, so it is the
        // one removed, and the comma between the fields and the complement stays.
        if (!t->Complemento().isEmpty())
            texto += TextoDeTabela(m_tpl.CTab_Compl, t) + u',';
        texto += TextoDeTabela(m_tpl.CTab_C, t);
        r.Entradas << RemoveUltimaVirgula(texto);
        m_definidas.insert(t->Nome().toLower());
    }
    // Primary keys come before foreign ones, since an engine accepts a reference only to a key
    // that already exists. The pending keys come last, when all the tables they refer to are
    // written.
    if (!m_tpl.Pk_inTab)
        for (TTabela* t : ordem)
            if (const QString s = TextoAlter(t, Chave::Primaria); !s.isEmpty())
                r.Entradas << s;
    if (!m_tpl.Fk_inTab || !m_tpl.Pk_inTab)
        for (TTabela* t : ordem)
            if (const QString s = TextoAlter(t, Chave::Estrangeiras); !s.isEmpty())
                r.Entradas << s;
    if (const QString s = TextoPendentes(); !s.isEmpty())
        r.Entradas << s;

    const QStringList curingas = {"*$nome_tabela", "*$\\n",         "*$compl_tabela", "*$separador", "*$nome_campo",
                                  "*$tipo_campo",  "*$compl_campo", "*$envol_campo",  "*$num_seq"};
    // The loop variable is a copy, so taking the wildcards out leaves the template as it was.
    for (QString p : {m_tpl.CTab_A, m_tpl.CTab_B, m_tpl.CTab_C, m_tpl.CTab_Compl, m_tpl.CCamp, m_tpl.CConst_Nome,
                      m_tpl.Separador}) {
        for (const QString& c : curingas)
            p.remove(c);
        r.Palavras << p;
    }
    for (int i = 0; i < m_tpl.Count(); ++i)
        if (m_tpl.Item(i)->Grupo == grupos::Tipos)
            r.Palavras << m_tpl.Item(i)->Campo2;
    r.HouveErro = m_houveErro;
    r.Erros = m_erros;
    r.Restricoes = m_restricoes;
    return r;
}
