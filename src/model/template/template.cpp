/*
 * Translates a schema's types and complements into DDL text through a list of items (Campo1 gives
 * Campo2 within a Grupo), and carries that list and the DDL patterns to and from XML and a binary
 * stream. Both XML readers go through LeElementos, which reports damage with FalhaTemplate;
 * LeTemplateXML turns that into false and Importa into a message. The binary pair relies on
 * writing and reading in the same order. PreparaParaModelo marks items and adds temporary ones
 * until ConcluiPreparo drops them; writing XML in between would make those permanent, because
 * GravaTemplateXML resets Estatus.
 */
#include "template/template.h"

#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <pugixml.hpp>
#include <stdexcept>

#include "io/fluxo.h"
#include "io/xmlio.h"

using xmlio::Q;
using xmlio::U;

namespace {

struct FalhaTemplate : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// XML names cannot hold spaces, so "COMPLEMENTO CAMPOS" needs a form with an underscore, which
// LeElementos turns back into a space. A group other than the first three falls to
// COMPLEMENTO_TABELAS and is read back as that group.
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

// Positions matter: 0 to 4 are the patterns, 5 to 7 the switches, 8 and 9 CConst_Nome and
// Separador. GravaTemplateXML and LeElementos index this list beside their own arrays, so a change
// of order must be made in both.
const char* const NomesDDL[] = {"CTab_A", "CTab_B", "CTab_Compl", "CTab_C", "CCamp",
                                "Pk_inTab", "Fk_inTab", "Const_Nomear", "CConst_Nome", "Separador"};

// pugixml answers a missing child with a null node whose text reads as empty; the check keeps an
// absent element, which is refused, apart from an empty one, which is accepted.
pugi::xml_node FilhoExigido(const pugi::xml_node& pai, const char* nome)
{
    const pugi::xml_node n = pai.child(nome);
    if (!n)
        throw FalhaTemplate(std::string("elemento \"") + nome + "\" ausente");
    return n;
}

bool Booleano(const pugi::xml_node& n)
{
    bool ok = false;
    const bool v = xmlio::LeBooleano(Q(n.child_value()), &ok);
    if (!ok)
        throw FalhaTemplate(std::string("valor booleano inválido em \"") + n.name() + "\"");
    return v;
}

} // namespace

// The default takes 3 and also any number outside the range, so no tipo is refused.
QString grupos::DoTipo(int tipo)
{
    switch (tipo) {
    case 0: return Campos;
    case 1: return Tipos;
    case 2: return ComplementoCampos;
    default: return ComplementoTabelas;
    }
}

TMngTemplateItem* TMngTemplate::Item(int i) const
{
    return i >= 0 && i < Count() ? m_itens[static_cast<size_t>(i)].get() : nullptr;
}

// Duplicates are not checked: a second item with the same Campo1 and Grupo stays hidden behind the
// first in LocalizaItem. The pointer survives growth of the list, since the vector holds its items
// by unique_ptr, and dies when the item is removed or the list cleared.
TMngTemplateItem* TMngTemplate::NovoItem(const QString& campo1, const QString& campo2, const QString& grupo)
{
    auto item = std::make_unique<TMngTemplateItem>();
    item->Campo1 = campo1;
    item->Campo2 = campo2;
    item->Grupo = grupo;
    m_itens.push_back(std::move(item));
    return m_itens.back().get();
}

// Letter case counts here, unlike in PreparaParaModelo and SugestoesDoGrupo.
TMngTemplateItem* TMngTemplate::LocalizaItem(const QString& campo1, const QString& grupo) const
{
    for (const auto& i : m_itens)
        if (i->Campo1 == campo1 && i->Grupo == grupo)
            return i.get();
    return nullptr;
}

// Destroys the item, so the caller's pointer is dead afterwards; a pointer that is not in the list
// removes nothing.
void TMngTemplate::RemoveItem(TMngTemplateItem* item)
{
    m_itens.erase(std::remove_if(m_itens.begin(), m_itens.end(), [&](const auto& i) { return i.get() == item; }),
                  m_itens.end());
}

QString TMngTemplate::TraduzItem(const QString& grupo, const QString& valor) const
{
    const TMngTemplateItem* item = LocalizaItem(valor, grupo);
    // An exact item with an empty Campo2 yields the value itself and also stops the search by
    // shape, which runs only when no exact item exists.
    QString r = (item && !item->Campo2.isEmpty()) ? item->Campo2 : valor;
    if (!item)
        if (std::optional<QString> f = TraduzPorForma(grupo, valor))
            r = *f;
    // A translation found above is not empty, so the error text appears just for an empty valor.
    return r.isEmpty() ? QStringLiteral("/*erro: ??*/") : r;
}

std::optional<QString> TMngTemplate::TraduzPorForma(const QString& grupo, const QString& valor) const
{
    // "Texto(40)" splits into "Texto" and "40". "Numero(10,2)" fails this pattern because of the
    // comma and splits under the next one into "Numero", "10" and "2".
    static const QRegularExpression umNumero(QStringLiteral("^(.*)\\((\\d+)\\)$"));
    static const QRegularExpression doisNumeros(QStringLiteral("^(.*)\\((\\d+),(\\d+)\\)$"));
    const QRegularExpressionMatch m1 = umNumero.match(valor), m2 = doisNumeros.match(valor);
    for (const auto& i : m_itens) {
        if (i->Grupo != grupo || i->Campo2.isEmpty())
            continue;
        // Works on a copy, so the item keeps its placeholder. The first fitting item in list order
        // wins, and a Campo2 without the placeholder is returned unchanged.
        QString t = i->Campo2;
        if (m1.hasMatch() && i->Campo1 == m1.captured(1) + QLatin1String("(n)"))
            return t.replace(QLatin1String("(n)"), u'(' + m1.captured(2) + u')');
        // For "Numero(10,2)", an item "Numero(p,d)" with Campo2 "DECIMAL(p,d)" gives
        // "DECIMAL(10,2)".
        if (m2.hasMatch() && i->Campo1 == m2.captured(1) + QLatin1String("(p,d)"))
            return t.replace(QLatin1String("(p,d)"), u'(' + m2.captured(2) + u',' + m2.captured(3) + u')');
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// XML

void TMngTemplate::GravaTemplateXML(pugi::xml_node no)
{
    pugi::xml_node elementos[4] = {no.append_child("CAMPOS"), no.append_child("TIPOS"),
                                   no.append_child("COMPLEMENTO_CAMPOS"), no.append_child("COMPLEMENTO_TABELAS")};
    pugi::xml_node ddl = no.append_child("DDL");
    for (const auto& i : m_itens) {
        const QString nome = NomeDoElemento(i->Grupo);
        pugi::xml_node grupo = elementos[3];
        for (pugi::xml_node& e : elementos)
            if (Q(e.name()) == nome)
                grupo = e;
        pugi::xml_node item = grupo.append_child("ITEM");
        item.append_child("Campo1").text() = U(i->Campo1).c_str();
        item.append_child("Campo2").text() = U(i->Campo2).c_str();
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
    if (FkSempreNaTabela)
        ddl.append_child("FkSempreNaTabela").text() = "-1";
}

// Appends to the items already held and assigns DDL values as it meets them, so a throw midway
// leaves the earlier ones in place. Child elements not named DDL are taken as groups, even under
// an unknown name.
void TMngTemplate::LeElementos(const pugi::xml_node& no)
{
    for (pugi::xml_node filho : no.children()) {
        if (filho.type() != pugi::node_element)
            continue;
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
        // Same order as the first five entries of NomesDDL; the pointers let one loop fill the
        // members.
        QString* textos[] = {&CTab_A, &CTab_B, &CTab_Compl, &CTab_C, &CCamp};
        for (int k = 0; k < 5; ++k)
            *textos[k] = Q(FilhoExigido(filho, NomesDDL[k]).child_value());
        bool* booleanos[] = {&Pk_inTab, &Fk_inTab, &Const_Nomear};
        for (int k = 0; k < 3; ++k)
            *booleanos[k] = Booleano(FilhoExigido(filho, NomesDDL[5 + k]));
        CConst_Nome = Q(FilhoExigido(filho, NomesDDL[8]).child_value());
        Separador = Q(FilhoExigido(filho, NomesDDL[9]).child_value());
        const pugi::xml_node extensao = filho.child("FkSempreNaTabela");
        // The presence test comes first because Booleano would throw on an absent element; absence
        // switches the option off, even if it was on before.
        FkSempreNaTabela = extensao && Booleano(extensao);
    }
}

// On false, whatever was read before the failure stays. A caller that wants just the items under
// this node clears the list first.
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
    static const char esqueleto[] = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><TEMPLATE/>";
    pugi::xml_document doc;
    xmlio::CarregaBytes(doc, QByteArray(esqueleto));
    GravaTemplateXML(doc.document_element());
    return xmlio::EscreveLatin1(doc);
}

// A given path is remembered before the write, even if the write then fails, so a later call
// without a path goes to the same file.
bool TMngTemplate::Exporta(const QString& caminho)
{
    if (!caminho.isEmpty())
        ArquivoTemplate = caminho;
    if (ArquivoTemplate.isEmpty())
        return false;
    return xmlio::GravaArquivo(TextoExportado(), ArquivoTemplate);
}

// The items are cleared first because LeElementos appends, and again on failure so that no
// half-read list remains. That clearing does not touch the patterns and switches.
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
        LeElementos(doc.document_element());
    } catch (const FalhaTemplate& f) {
        LimpaItens();
        return QStringLiteral("Template inválido: %1").arg(QString::fromUtf8(f.what()));
    }
    return QString();
}

// ---------------------------------------------------------------------------
// binary form

void TMngTemplate::EscreveBinario(fluxo::Escritor& e) const
{
    // The count goes ahead of the list so that LeBinario can check it before reading an item. The
    // values carry no names: their order here must match the reader's exactly.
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
    // Dividing what remains, rather than multiplying the count, cannot overflow: with 60 bytes
    // left, at most 10 items are accepted.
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
    if (!l.FimDaLista())
        throw fluxo::ErroDeLeitura("fim da lista do template esperado");
}

// ---------------------------------------------------------------------------
// preparation for one schema

namespace {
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

// The lists come by value so that matched values can be struck off; what is left is what the
// template lacks. With tipos "varchar" and "Texto" and one type item "VARCHAR", that item stays
// EITNormal and "Texto" becomes a temporary item.
void TMngTemplate::PreparaParaModelo(QStringList tipos, QStringList complCampos, QStringList complTabelas)
{
    for (const auto& i : m_itens) {
        i->Estatus = EITNormal;
        // Field-name items have no list to be checked against, so they stay EITNormal.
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
    const std::pair<const QStringList*, QString> restantes[] = {
        {&tipos, grupos::Tipos}, {&complCampos, grupos::ComplementoCampos}, {&complTabelas, grupos::ComplementoTabelas}};
    // Items are added after the loop over m_itens, since growing the vector inside it would
    // invalidate the iteration. A temporary item translates a value to itself; blank values are
    // skipped.
    for (const auto& [lista, grupo] : restantes)
        for (const QString& v : *lista)
            if (!v.trimmed().isEmpty())
                NovoItem(v, v, grupo)->Estatus = EITJustModelo;
}

// Estatus is the mark of a temporary item, so the removal must come before the reset. An item
// whose Estatus was changed in the meantime is kept.
void TMngTemplate::ConcluiPreparo()
{
    m_itens.erase(std::remove_if(m_itens.begin(), m_itens.end(),
                                 [](const auto& i) { return i->Estatus == EITJustModelo; }),
                  m_itens.end());
    for (const auto& i : m_itens)
        i->Estatus = EITNormal;
}

// The first spelling met is kept: a schema value "varchar" hides an item "VARCHAR".
// valoresDoModelo must not be the same list as lista, which is emptied first.
void TMngTemplate::SugestoesDoGrupo(int tipo, const QStringList& valoresDoModelo, QStringList& lista) const
{
    lista.clear();
    lista << QString();
    for (const QString& v : valoresDoModelo)
        if (!lista.contains(v, Qt::CaseInsensitive))
            lista << v;
    const QString grupo = grupos::DoTipo(tipo);
    for (const auto& i : m_itens)
        if (i->Grupo == grupo && !lista.contains(i->Campo1, Qt::CaseInsensitive))
            lista << i->Campo1;
    // The empty text sorts first; schema values and template items end up mixed.
    std::sort(lista.begin(), lista.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
}
