/*
 * Keeps a template that translates a model's values into script text, and reads and writes it as
 * XML and in binary form. Each item maps Campo1 to Campo2 within a group, and a Campo1 ending in a
 * placeholder such as "(n)" serves values with any number there. TraduzItem scans the items, while
 * TTraducoesDoTemplate answers the same question from hash tables built once. PreparaParaModelo
 * marks the items against one schema and adds temporary ones, which ConcluiPreparo takes out
 * again.
 */
#include "template/template.h"

#include <QFile>
#include <algorithm>
#include <pugixml.hpp>
#include <stdexcept>

#include "io/fluxo.h"
#include "io/xmlio.h"

using xmlio::Q;
using xmlio::U;

namespace {

// Thrown by the XML reading helpers; LeTemplateXML turns it into false and Importa into a message.
struct FalhaTemplate : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// LeElementos goes the other way by turning underscores into spaces. A group that is none of the
// first three is written with the table complements.
QString NomeDoElemento(const QString& grupo)
{
    if (grupo == grupos::Campos)
        return QStringLiteral("CAMPOS");
    if (grupo == grupos::Tipos)
        return QStringLiteral("TIPOS");
    if (grupo == grupos::ComplementoCampos)
        return QStringLiteral("COMPLEMENTO_CAMPOS");
    return QStringLiteral("COMPLEMENTO_TABELAS");
}

// The positions matter: GravaTemplateXML and LeElementos take 0 to 4 as texts, 5 to 7 as booleans,
// and 8 and 9 as texts again. A new name in the middle would shift both.
const char* const NomesDDL[] = {"CTab_A",   "CTab_B",   "CTab_Compl",   "CTab_C",      "CCamp",
                                "Pk_inTab", "Fk_inTab", "Const_Nomear", "CConst_Nome", "Separador"};

// Only a missing element is an error; one that is there but empty passes.
pugi::xml_node FilhoExigido(const pugi::xml_node& pai, const char* nome)
{
    const pugi::xml_node n = pai.child(nome);
    if (!n)
        throw FalhaTemplate(std::string("elemento \"") + nome + "\" ausente");
    return n;
}

// In the order of the TDelimitacao values: Extensoes indexes this table with the enum and
// DefineExtensoes casts the index back to it.
const char* const NomesDaDelimitacao[] = {"Nunca", "QuandoPreciso", "Sempre"};

// A value that does not read as a boolean rejects the template instead of counting as false.
bool Booleano(const pugi::xml_node& n)
{
    bool ok = false;
    const bool v = xmlio::LeBooleano(Q(n.child_value()), &ok);
    if (!ok)
        throw FalhaTemplate(std::string("valor booleano inválido em \"") + n.name() + "\"");
    return v;
}

} // namespace

QString grupos::DoTipo(int tipo)
{
    switch (tipo) {
    case 0: return Campos;
    case 1: return Tipos;
    case 2: return ComplementoCampos;
    default: return ComplementoTabelas;
    }
}

// Null for an index out of range.
TMngTemplateItem* TMngTemplate::Item(int i) const
{
    return i >= 0 && i < Count() ? m_itens[static_cast<size_t>(i)].get() : nullptr;
}

// Repeated keys are accepted, and lookups then find the first. The pointer stays good while the
// list grows, because the vector holds pointers to the items and not the items themselves.
TMngTemplateItem* TMngTemplate::NovoItem(const QString& campo1, const QString& campo2, const QString& grupo)
{
    auto item = std::make_unique<TMngTemplateItem>();
    item->Campo1 = campo1;
    item->Campo2 = campo2;
    item->Grupo = grupo;
    m_itens.push_back(std::move(item));
    return m_itens.back().get();
}

// Letter case counts, in the value as well as in the group.
TMngTemplateItem* TMngTemplate::LocalizaItem(const QString& campo1, const QString& grupo) const
{
    for (const auto& i : m_itens)
        if (i->Campo1 == campo1 && i->Grupo == grupo)
            return i.get();
    return nullptr;
}

// Matches by address, so null or an item of another template changes nothing. The caller's pointer
// must not be used afterwards.
void TMngTemplate::RemoveItem(TMngTemplateItem* item)
{
    m_itens.erase(std::remove_if(m_itens.begin(), m_itens.end(), [&](const auto& i) { return i.get() == item; }),
                  m_itens.end());
}

namespace {

const QString ErroDeTraducao = QStringLiteral("/*erro: ??*/");
const QLatin1String MarcaUm("(n)"), MarcaDois("(p,d)");

// A value such as "Texto(40)" or "Número(10,2)": the text before the brackets and the
// one or two numbers in them (ASCII digits). The values of a shape are those of the
// patterns "^(.*)\((\d+)\)$" and "^(.*)\((\d+),(\d+)\)$" as regular expressions read
// them: the text before holds no line feed, and one line feed may follow the bracket.
struct Forma {
    // These are views into the string given to FormaDe, so a Forma must not outlive that string.
    QStringView antes;
    QStringView n1, n2; // n2 empty: one number
};

// Reads from the end backwards. In "Número(10,2)" the bracket closes at 11, the last digits start
// at 10 and a comma stands at 9; the digits before it start at 7, after the bracket at 6. That
// gives "Número", "10" and "2".
std::optional<Forma> FormaDe(QStringView v)
{
    if (v.endsWith(u'\n'))
        v.chop(1);
    // Gives the index where the run of digits that ends just before fim starts, or fim itself when
    // there is no digit.
    auto digitosAntes = [&v](qsizetype fim) {
        qsizetype i = fim;
        while (i > 0 && v[i - 1] >= u'0' && v[i - 1] <= u'9')
            --i;
        return i;
    };
    if (!v.endsWith(u')'))
        return std::nullopt;
    const qsizetype fecha = v.size() - 1;
    const qsizetype ultimo = digitosAntes(fecha);
    // Refuses brackets with no digits at the end, as in "Texto()", and digits with nothing before
    // them.
    if (ultimo == fecha || ultimo == 0)
        return std::nullopt;
    Forma f;
    qsizetype abre = ultimo - 1;
    if (v[abre] == u',') {
        const qsizetype primeiro = digitosAntes(abre);
        if (primeiro == abre || primeiro == 0 || v[primeiro - 1] != u'(')
            return std::nullopt;
        f.n1 = v.mid(primeiro, abre - primeiro);
        f.n2 = v.mid(ultimo, fecha - ultimo);
        abre = primeiro - 1;
    } else if (v[abre] == u'(') {
        f.n1 = v.mid(ultimo, fecha - ultimo);
    } else {
        return std::nullopt;
    }
    f.antes = v.left(abre);
    // The one line feed allowed at the end is already gone, so any found here is inside the text.
    if (f.antes.contains(u'\n'))
        return std::nullopt;
    return f;
}

// The placeholder item's translation with the value's numbers in its own placeholder.
QString Aplica(QString traducao, const Forma& f)
{
    QString numeros(u'(');
    numeros.append(f.n1);
    if (!f.n2.isEmpty())
        numeros.append(u',').append(f.n2);
    numeros.append(u')');
    // With "40", "VARCHAR(n)" becomes "VARCHAR(40)". A translation without the placeholder comes
    // back unchanged, so the number is dropped.
    return traducao.replace(f.n2.isEmpty() ? MarcaUm : MarcaDois, numeros);
}

} // namespace

QString TMngTemplate::TraduzItem(const QString& grupo, const QString& valor) const
{
    const TMngTemplateItem* item = LocalizaItem(valor, grupo);
    // An exact item with no translation yields the value itself and also keeps the placeholder
    // items from being tried.
    QString r = (item && !item->Campo2.isEmpty()) ? item->Campo2 : valor;
    if (!item)
        if (std::optional<QString> f = TraduzPorForma(grupo, valor))
            r = *f;
    // The result is empty only when the value is empty and nothing translates it; the script then
    // shows the error mark.
    return r.isEmpty() ? ErroDeTraducao : r;
}

TMngTemplateItem* TMngTemplate::ItemDaForma(const QString& grupo, const QString& valor) const
{
    const std::optional<Forma> f = FormaDe(valor);
    if (!f)
        return nullptr;
    const QLatin1String marca = f->n2.isEmpty() ? MarcaUm : MarcaDois;
    // The size test makes the start and end tests together mean equality with the text before plus
    // the placeholder. "Texto(40)" needs 5 + 3 = 8 characters, which "Texto(n)" has; without the
    // test "TextoLongo(n)" would match too. Items without a translation are passed over.
    for (const auto& i : m_itens)
        if (i->Grupo == grupo && !i->Campo2.isEmpty() && i->Campo1.size() == f->antes.size() + marca.size() &&
            i->Campo1.startsWith(f->antes) && i->Campo1.endsWith(marca))
            return i.get();
    return nullptr;
}

std::optional<QString> TMngTemplate::TraduzPorForma(const QString& grupo, const QString& valor) const
{
    const TMngTemplateItem* item = ItemDaForma(grupo, valor);
    if (!item)
        return std::nullopt;
    // FormaDe cannot fail here, since ItemDaForma finds an item only for a value that has the
    // shape.
    return Aplica(item->Campo2, *FormaDe(valor));
}

// The tables hold pointers to the template's items, so the template must outlive this object, and
// removing an item leaves its entries dangling. Items added later are not seen.
TTraducoesDoTemplate::TTraducoesDoTemplate(const TMngTemplate& tpl)
{
    for (int k = 0; k < tpl.Count(); ++k) {
        const TMngTemplateItem* i = tpl.Item(k);
        Grupo& g = m_grupos[i->Grupo];
        // The first item of a key is the one a scan in item order finds.
        auto primeiro = [i](QHash<QString, const TMngTemplateItem*>& h, const QString& chave) {
            if (!h.contains(chave))
                h.insert(chave, i);
        };
        primeiro(g.exatos, i->Campo1);
        // An item without a translation is kept among the exact ones only, where it still blocks
        // the placeholder items, as in TraduzItem.
        if (i->Campo2.isEmpty())
            continue;
        // The key is the text before the placeholder, "Texto" for "Texto(n)", which is what
        // FormaDe gives as antes for "Texto(40)".
        if (i->Campo1.endsWith(MarcaUm))
            primeiro(g.umNumero, i->Campo1.chopped(MarcaUm.size()));
        else if (i->Campo1.endsWith(MarcaDois))
            primeiro(g.doisNumeros, i->Campo1.chopped(MarcaDois.size()));
    }
}

QString TTraducoesDoTemplate::Traduz(const QString& grupo, const QString& valor) const
{
    const auto g = m_grupos.constFind(grupo);
    const TMngTemplateItem* item = nullptr;
    if (g != m_grupos.cend()) {
        item = g->exatos.value(valor);
        // The value is taken apart only when no exact item has it and the group has placeholder
        // items at all.
        if (!item && !(g->umNumero.isEmpty() && g->doisNumeros.isEmpty()))
            if (const std::optional<Forma> f = FormaDe(valor)) {
                const auto& porForma = f->n2.isEmpty() ? g->umNumero : g->doisNumeros;
                if (const TMngTemplateItem* p = porForma.value(f->antes.toString()))
                    return Aplica(p->Campo2, *f); // never empty: the item's translation is not
            }
    }
    const QString& r = (item && !item->Campo2.isEmpty()) ? item->Campo2 : valor;
    return r.isEmpty() ? ErroDeTraducao : r;
}

// ---------------------------------------------------------------------------
// XML

void TMngTemplate::GravaTemplateXML(pugi::xml_node no)
{
    // The four group elements are made before the items, so they appear in a fixed order even when
    // empty.
    pugi::xml_node elementos[4] = {no.append_child("CAMPOS"), no.append_child("TIPOS"),
                                   no.append_child("COMPLEMENTO_CAMPOS"), no.append_child("COMPLEMENTO_TABELAS")};
    pugi::xml_node ddl = no.append_child("DDL");
    for (const auto& i : m_itens) {
        const QString nome = NomeDoElemento(i->Grupo);
        // An item whose group matches none of the names falls into the last element.
        pugi::xml_node grupo = elementos[3];
        for (pugi::xml_node& e : elementos)
            if (Q(e.name()) == nome)
                grupo = e;
        pugi::xml_node item = grupo.append_child("ITEM");
        item.append_child("Campo1").text() = U(i->Campo1).c_str();
        item.append_child("Campo2").text() = U(i->Campo2).c_str();
        // Writing also resets the status of the items, which is why this method is not const.
        i->Estatus = EITNormal;
    }
    const QString textos[] = {CTab_A, CTab_B, CTab_Compl, CTab_C, CCamp};
    for (int k = 0; k < 5; ++k)
        ddl.append_child(NomesDDL[k]).text() = U(textos[k]).c_str();
    const bool booleanos[] = {Pk_inTab, Fk_inTab, Const_Nomear};
    for (int k = 0; k < 3; ++k)
        ddl.append_child(NomesDDL[5 + k]).text() = booleanos[k] ? "-1" : "0";
    ddl.append_child(NomesDDL[8]).text() = U(CConst_Nome).c_str();
    ddl.append_child(NomesDDL[9]).text() = U(Separador).c_str();
    // Extensoes lists just the settings that differ from their defaults, so a template that uses
    // none gets no extra elements.
    for (const auto& [nome, valor] : Extensoes())
        ddl.append_child(nome).text() = U(valor).c_str();
}

// Adds to the items already there and throws at the first bad element, with the items read so far
// still in the list. Clearing is left to the caller.
void TMngTemplate::LeElementos(const pugi::xml_node& no)
{
    for (pugi::xml_node filho : no.children()) {
        // Skips comments and stray text between the elements.
        if (filho.type() != pugi::node_element)
            continue;
        // The element's name becomes the group: "COMPLEMENTO_CAMPOS" gives "COMPLEMENTO CAMPOS".
        // Any element other than DDL is read as a group of items.
        const QString nome = Q(filho.name()).replace(u'_', u' ');
        if (nome != QLatin1String("DDL")) {
            for (pugi::xml_node item : filho.children()) {
                if (item.type() != pugi::node_element)
                    continue;
                const QString c1 = Q(FilhoExigido(item, "Campo1").child_value());
                const QString c2 = Q(FilhoExigido(item, "Campo2").child_value());
                NovoItem(c1, c2, nome)->Estatus = EITNormal;
            }
            continue;
        }
        QString* textos[] = {&CTab_A, &CTab_B, &CTab_Compl, &CTab_C, &CCamp};
        for (int k = 0; k < 5; ++k)
            *textos[k] = Q(FilhoExigido(filho, NomesDDL[k]).child_value());
        bool* booleanos[] = {&Pk_inTab, &Fk_inTab, &Const_Nomear};
        for (int k = 0; k < 3; ++k)
            *booleanos[k] = Booleano(FilhoExigido(filho, NomesDDL[5 + k]));
        CConst_Nome = Q(FilhoExigido(filho, NomesDDL[8]).child_value());
        Separador = Q(FilhoExigido(filho, NomesDDL[9]).child_value());
        // Missing and empty must stay apart: a missing element means the default, while an empty
        // delimiter is refused.
        const QString falha = DefineExtensoes([&filho](const char* nome) -> std::optional<QString> {
            const pugi::xml_node n = filho.child(nome);
            if (!n)
                return std::nullopt;
            return Q(n.child_value());
        });
        if (!falha.isEmpty())
            throw FalhaTemplate(falha.toStdString());
    }
}

// Unlike Importa, this accepts a node without a DDL element and then leaves the DDL texts and
// settings as they were.
bool TMngTemplate::LeTemplateXML(const pugi::xml_node& no)
{
    try {
        LeElementos(no);
        return true;
    } catch (const FalhaTemplate&) {
        return false;
    }
}

QByteArray TMngTemplate::TextoExportado()
{
    // The declared encoding has to match the bytes EscreveLatin1 produces.
    static const char esqueleto[] = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><TEMPLATE/>";
    pugi::xml_document doc;
    xmlio::CarregaBytes(doc, QByteArray(esqueleto));
    GravaTemplateXML(doc.document_element());
    return xmlio::EscreveLatin1(doc);
}

bool TMngTemplate::Exporta(const QString& caminho)
{
    // A given path becomes the template's file even when the write then fails; an empty one means
    // the file used last.
    if (!caminho.isEmpty())
        ArquivoTemplate = caminho;
    if (ArquivoTemplate.isEmpty())
        return false;
    return xmlio::GravaArquivo(TextoExportado(), ArquivoTemplate);
}

// Returns the empty text on success and the message to show otherwise. The old items are dropped
// before the file is read, so a failed import does not bring them back.
QString TMngTemplate::Importa(const QString& caminho)
{
    LimpaItens();
    if (!caminho.isEmpty())
        ArquivoTemplate = caminho;
    pugi::xml_document doc;
    QString erro;
    if (!xmlio::CarregaArquivo(doc, ArquivoTemplate, &erro)) {
        LimpaItens();
        return QStringLiteral("Não foi possível ler o arquivo \"%1\": %2").arg(ArquivoTemplate, erro);
    }
    try {
        // A template's own file holds its DDL texts: without the element, as with an
        // empty one, it is no template (the texts of the last one would stay unseen).
        if (!doc.document_element().child("DDL"))
            throw FalhaTemplate("elemento \"DDL\" ausente");
        LeElementos(doc.document_element());
    } catch (const FalhaTemplate& f) {
        // Items read before the faulty element are already in the list and must go too.
        LimpaItens();
        return QStringLiteral("Template inválido: %1").arg(QString::fromUtf8(f.what()));
    }
    return QString();
}

// ---------------------------------------------------------------------------
// binary form

void TMngTemplate::EscreveBinario(fluxo::Escritor& e) const
{
    // The count stands before the list opens. LeBinario reads the fields in exactly this order, so
    // both have to change together. The extensions are not part of this list;
    // EscreveExtensoesBinario writes them.
    e.Inteiro(Count());
    e.InicioLista();
    for (const auto& i : m_itens) {
        e.Texto(i->Campo1);
        e.Texto(i->Campo2);
        e.Texto(i->Grupo);
    }
    for (const QString& t : {CTab_A, CTab_B, CTab_Compl, CTab_C, CCamp})
        e.Texto(t);
    e.Booleano(Pk_inTab);
    e.Booleano(Fk_inTab);
    e.Booleano(Const_Nomear);
    e.Texto(CConst_Nome);
    e.Texto(Separador);
    e.FimLista();
}

void TMngTemplate::LeBinario(fluxo::Leitor& l)
{
    const int64_t n = l.Inteiro();
    // Each item takes at least six bytes: a count beyond the data is damage.
    if (n < 0 || n > l.Restante() / 6)
        throw fluxo::ErroDeLeitura("número de itens do template inválido");
    l.InicioLista();
    for (int64_t k = 0; k < n; ++k) {
        const QString c1 = l.Texto();
        const QString c2 = l.Texto();
        const QString g = l.Texto();
        NovoItem(c1, c2, g);
    }
    CTab_A = l.Texto();
    CTab_B = l.Texto();
    CTab_Compl = l.Texto();
    CTab_C = l.Texto();
    CCamp = l.Texto();
    Pk_inTab = l.Booleano();
    Fk_inTab = l.Booleano();
    Const_Nomear = l.Booleano();
    CConst_Nome = l.Texto();
    Separador = l.Texto();
    // The list must end right after Separador; anything more is treated as damage.
    if (!l.FimDaLista())
        throw fluxo::ErroDeLeitura("fim da lista do template esperado");
}

// ---------------------------------------------------------------------------
// our extensions

namespace {
const QString AspasDuplas = QStringLiteral("\"");
} // namespace

// A setting at its default is left out, because DefineExtensoes gives a missing name that same
// default. The names here must match the ones it asks for.
std::vector<std::pair<const char*, QString>> TMngTemplate::Extensoes() const
{
    std::vector<std::pair<const char*, QString>> r;
    if (FkSempreNaTabela)
        r.emplace_back("FkSempreNaTabela", QStringLiteral("-1"));
    if (!Motor.isEmpty())
        r.emplace_back("Motor", Motor);
    if (Delimitacao != TDelimitacao::Nunca)
        r.emplace_back("Delimitacao", QLatin1String(NomesDaDelimitacao[static_cast<int>(Delimitacao)]));
    // The pair goes together: a closing delimiter left out means the opening one.
    if (DelimitadorAbre != AspasDuplas || DelimitadorFecha != AspasDuplas) {
        r.emplace_back("DelimitadorAbre", DelimitadorAbre);
        r.emplace_back("DelimitadorFecha", DelimitadorFecha);
    }
    if (!PalavrasReservadas.isEmpty())
        r.emplace_back("PalavrasReservadas", PalavrasReservadas.join(u' '));
    return r;
}

// Takes the values through a lookup, so the XML and binary readers share the same checks and
// defaults. Each missing name resets its setting, so nothing of an earlier template remains.
// Returns the empty text when all is well; on a failure the settings handled before it have
// already changed.
QString TMngTemplate::DefineExtensoes(const std::function<std::optional<QString>(const char*)>& valor)
{
    if (const auto fk = valor("FkSempreNaTabela")) {
        bool ok = false;
        FkSempreNaTabela = xmlio::LeBooleano(*fk, &ok);
        if (!ok)
            return QStringLiteral("valor booleano inválido em \"FkSempreNaTabela\"");
    } else {
        FkSempreNaTabela = false;
    }
    Motor = valor("Motor").value_or(QString());
    Delimitacao = TDelimitacao::Nunca;
    if (const auto d = valor("Delimitacao")) {
        int k = 0;
        // Letter case and outer spaces do not count: " sempre " stops at 2, TDelimitacao::Sempre.
        // Reaching 3 means no name matched.
        while (k < 3 && d->trimmed().compare(QLatin1String(NomesDaDelimitacao[k]), Qt::CaseInsensitive) != 0)
            ++k;
        if (k == 3)
            return QStringLiteral("valor inválido em \"Delimitacao\"");
        Delimitacao = static_cast<TDelimitacao>(k);
    }
    DelimitadorAbre = valor("DelimitadorAbre").value_or(AspasDuplas);
    DelimitadorFecha = valor("DelimitadorFecha").value_or(DelimitadorAbre);
    // A delimiter must be there to delimit: an empty one would write the names bare
    // while the template says they are safe.
    if (DelimitadorAbre.isEmpty() || DelimitadorFecha.isEmpty())
        return QStringLiteral("delimitador vazio");
    // Words may be separated by any run of white space and are kept in upper case: " select  from
    // " gives SELECT and FROM.
    PalavrasReservadas.clear();
    for (const QString& p :
         valor("PalavrasReservadas").value_or(QString()).simplified().split(u' ', Qt::SkipEmptyParts))
        PalavrasReservadas << p.toUpper();
    return {};
}

void TMngTemplate::EscreveExtensoesBinario(fluxo::Escritor& e) const
{
    // No count is written: the pairs of name and value run up to the end of the list.
    e.InicioLista();
    for (const auto& [nome, valor] : Extensoes()) {
        e.Texto(QLatin1String(nome));
        e.Texto(valor);
    }
    e.FimLista();
}

void TMngTemplate::LeExtensoesBinario(fluxo::Leitor& l)
{
    QHash<QString, QString> lidos;
    l.InicioLista();
    while (!l.FimDaLista()) {
        const QString nome = l.Texto();
        // A name must be followed by its value; a list that ends between the two is damaged.
        if (l.FimDaLista())
            throw fluxo::ErroDeLeitura("extensão do template sem valor");
        // When a name comes twice, the later value wins.
        lidos.insert(nome, l.Texto());
    }
    // Names this version does not know are left alone: a later version may add some.
    const QString falha = DefineExtensoes([&lidos](const char* nome) -> std::optional<QString> {
        const auto i = lidos.constFind(QLatin1String(nome));
        if (i == lidos.cend())
            return std::nullopt;
        return *i;
    });
    if (!falha.isEmpty())
        throw fluxo::ErroDeLeitura(falha.toStdString());
}

// ---------------------------------------------------------------------------
// preparation for one schema

namespace {
// Takes out the first match only and tells whether there was one.
bool RetiraIgnorandoCaixa(QStringList& lista, const QString& valor)
{
    for (qsizetype i = 0; i < lista.size(); ++i)
        if (lista[i].compare(valor, Qt::CaseInsensitive) == 0) {
            lista.removeAt(i);
            return true;
        }
    return false;
}
} // namespace

// The lists are copies that get used up: each item takes its value out, and what remains has no
// item of its own. With types "Inteiro" and "Texto(40)" and items "Inteiro" and "Texto(n)", the
// first type is taken out; the second stays, keeps "Texto(n)" marked as used, and gets a temporary
// item with the translation for 40.
void TMngTemplate::PreparaParaModelo(QStringList tipos, QStringList complCampos, QStringList complTabelas)
{
    const std::pair<QStringList*, QString> listas[] = {{&tipos, grupos::Tipos},
                                                       {&complCampos, grupos::ComplementoCampos},
                                                       {&complTabelas, grupos::ComplementoTabelas}};
    // A placeholder item is used wherever the script translates a value by it: where no
    // exact item has the value, letter case counting as the script counts it.
    std::vector<TMngTemplateItem*> usadosPorForma;
    // Has to run before the loop below, which removes values from the same lists.
    for (const auto& [lista, grupo] : listas)
        for (const QString& v : *lista)
            if (!LocalizaItem(v, grupo))
                if (TMngTemplateItem* i = ItemDaForma(grupo, v))
                    usadosPorForma.push_back(i);
    for (const auto& i : m_itens) {
        // Items of other groups, such as the fields, have no list to be checked against and stay
        // EITNormal.
        i->Estatus = EITNormal;
        QStringList* lista = nullptr;
        if (i->Grupo == grupos::Tipos)
            lista = &tipos;
        else if (i->Grupo == grupos::ComplementoCampos)
            lista = &complCampos;
        else if (i->Grupo == grupos::ComplementoTabelas)
            lista = &complTabelas;
        if (lista && !RetiraIgnorandoCaixa(*lista, i->Campo1))
            i->Estatus = EITNormalOffModelo;
    }
    // The loop above marked these as off the model, since no value equals a text with the
    // placeholder in it, so the mark is corrected afterwards.
    for (TMngTemplateItem* i : usadosPorForma)
        i->Estatus = EITNormal;
    // The temporary items show what the script will say: the placeholder item's
    // translation when one applies, the value itself otherwise. Their translations are
    // taken before any of them is added, so that none acts as a placeholder item.
    struct Temporario {
        QString valor, traducao, grupo;
    };
    std::vector<Temporario> temporarios;
    for (const auto& [lista, grupo] : listas)
        for (const QString& v : *lista)
            if (!v.trimmed().isEmpty())
                temporarios.push_back({v, TraduzPorForma(grupo, v).value_or(v), grupo});
    for (const Temporario& t : temporarios)
        NovoItem(t.valor, t.traducao, t.grupo)->Estatus = EITJustModelo;
}

// Undoes PreparaParaModelo: the temporary items are destroyed, so pointers to them go stale, and
// the others lose their marks. Writing the template before this call would include the temporary
// items, and GravaTemplateXML would also reset the status they are recognised by here.
void TMngTemplate::ConcluiPreparo()
{
    m_itens.erase(
        std::remove_if(m_itens.begin(), m_itens.end(), [](const auto& i) { return i->Estatus == EITJustModelo; }),
        m_itens.end());
    for (const auto& i : m_itens)
        i->Estatus = EITNormal;
}

void TMngTemplate::SugestoesDoGrupo(int tipo, const QStringList& valoresDoModelo, QStringList& lista) const
{
    lista.clear();
    // The empty entry is the choice of no value; sorting keeps it first.
    lista << QString();
    // The model's values go in before the template's, so their spelling wins: with "texto" in the
    // model and "Texto" in the template, only "texto" is offered.
    for (const QString& v : valoresDoModelo)
        if (!lista.contains(v, Qt::CaseInsensitive))
            lista << v;
    const QString grupo = grupos::DoTipo(tipo);
    for (const auto& i : m_itens)
        if (i->Grupo == grupo && !lista.contains(i->Campo1, Qt::CaseInsensitive))
            lista << i->Campo1;
    std::sort(lista.begin(), lista.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
}
