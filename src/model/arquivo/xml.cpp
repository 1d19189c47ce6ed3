// The XML schema file: every class's element (SalvaXML, SalvaLigacoes), the document's
// skeleton and sections, and the reading back of all of it.

#include <QFile>
#include <QScopedValueRollback>
#include <cstring>
#include <memory>
#include <pugixml.hpp>
#include <stdexcept>
#include <sys/mman.h>
#include <unistd.h>
#include <unordered_set>
#include <utility>

#include "att.h"
#include "documento/copia.h"
#include "io/xmlio.h"
#include "limites.h"
#include "mensagens.h"
#include "documento/modelo.h"
#include "objects/atributo.h"
#include "objects/entidade.h"
#include "objects/generalizacao.h"
#include "objects/ligacao.h"
#include "objects/relacao.h"
#include "objects/tabela.h"
#include "objects/texto.h"
#include "template/template.h"
#include "util/writermsg.h"
#include "documento/vista.h"

using xmlio::Q;
using xmlio::U;

namespace {

// ---------------------------------------------------------------------------
// writing helpers

void Valor(pugi::xml_node pai, const char* nome, int v)
{
    pai.append_child(nome).append_attribute("Valor") = v;
}

void ValorTexto(pugi::xml_node pai, const char* nome, const QString& v)
{
    // The converted string lives until the end of this statement, which is enough because pugixml
    // copies the value into the document.
    pai.append_child(nome).append_attribute("Valor") = U(v).c_str();
}

const char* Bool(bool v)
{
    return v ? "-1" : "0";
}

void ValorBool(pugi::xml_node pai, const char* nome, bool v)
{
    pai.append_child(nome).append_attribute("Valor") = Bool(v);
}

void Texto(pugi::xml_node pai, const char* nome, const QString& v)
{
    // The element is added even for an empty text. The reader asks for Dicionario and Observacao
    // with Req, which throws when the element is missing, while an element without content reads
    // back as an empty text.
    pugi::xml_node n = pai.append_child(nome);
    if (!v.isEmpty())
        n.text() = U(v).c_str();
}

QString EstiloTexto(uint8_t estilo)
{
    // The brackets are part of the format: LeEstilo refuses a text without them, and an empty list
    // between them means no style.
    return u'[' + NomesDoEstilo(estilo).join(u',') + u']';
}

void GravaOcultos(pugi::xml_node pai, const TAtributoOculto* h)
{
    // Writes one hidden attribute and, through recursion, the whole tree below it. The inner
    // Atributos element exists only for a composite one, which is the only case in which LeOcultos
    // asks for it.
    pugi::xml_node e = pai.append_child("AtributoOculto");
    e.append_attribute("Nome") = U(h->Nome).c_str();
    pugi::xml_node lt = e.append_child("LeftTop");
    lt.append_attribute("X") = h->Posicao.x();
    lt.append_attribute("Y") = h->Posicao.y();
    Valor(e, "MaxCard", h->MaxCard());
    Valor(e, "MinCard", h->MinCard());
    ValorBool(e, "Composto", h->Composto());
    ValorBool(e, "Identificador", h->Identificador);
    ValorTexto(e, "Tipo", h->Tipo);
    if (h->Composto()) {
        pugi::xml_node atributos = e.append_child("Atributos");
        for (int i = 0; i < h->QtdFilhos(); ++i)
            GravaOcultos(atributos, h->Filho(i));
    }
}

// ---------------------------------------------------------------------------
// reading helpers

struct FalhaXML : std::runtime_error {
    using std::runtime_error::runtime_error;
};

pugi::xml_node Req(const pugi::xml_node& pai, const char* nome)
{
    // Turns a missing element into an exception that carries its name. The methods of LeitorXML
    // catch it per object or per list, so the code that reads values needs no test after each one.
    const pugi::xml_node n = pai.child(nome);
    if (!n)
        throw FalhaXML(nome);
    return n;
}

QString AtributoTexto(const pugi::xml_node& n, const char* nome)
{
    // Only a missing attribute throws. One that is present but empty gives an empty text, which is
    // valid for a name or a type.
    const pugi::xml_attribute a = n.attribute(nome);
    if (!a)
        throw FalhaXML(nome);
    return Q(a.value());
}

// The attribute's text as the tree holds it; throws when it is missing.
const char* AtributoBruto(const pugi::xml_node& n, const char* nome)
{
    const pugi::xml_attribute a = n.attribute(nome);
    if (!a)
        throw FalhaXML(nome);
    return a.value();
}

int AtributoInt(const pugi::xml_node& n, const char* nome)
{
    bool ok = false;
    const int v = xmlio::LeInteiro(AtributoBruto(n, nome), &ok);
    if (!ok)
        throw FalhaXML(nome);
    return v;
}

bool AtributoBool(const pugi::xml_node& n, const char* nome)
{
    bool ok = false;
    const bool v = xmlio::LeBooleano(AtributoBruto(n, nome), &ok);
    if (!ok)
        throw FalhaXML(nome);
    return v;
}

int ReqInt(const pugi::xml_node& pai, const char* nome)
{
    return AtributoInt(Req(pai, nome), "Valor");
}
bool ReqBool(const pugi::xml_node& pai, const char* nome)
{
    return AtributoBool(Req(pai, nome), "Valor");
}
QString ReqTexto(const pugi::xml_node& pai, const char* nome)
{
    return AtributoTexto(Req(pai, nome), "Valor");
}

uint8_t LeEstilo(const QString& texto)
{
    const QString t = texto.trimmed();
    // Both brackets must be there before the names between them are looked at. EstiloDosNomes then
    // reports through the same flag, so bad brackets and a bad name end in the same exception.
    // "[]" leaves an empty list of names.
    bool ok = t.startsWith(u'[') && t.endsWith(u']');
    const uint8_t estilo = ok ? EstiloDosNomes(t.mid(1, t.size() - 2).split(u',', Qt::SkipEmptyParts), &ok) : 0;
    if (!ok)
        throw FalhaXML("FonteEstilo");
    return estilo;
}

std::vector<pugi::xml_node> Elementos(const pugi::xml_node& pai)
{
    // Comments and loose text between elements are dropped, so an index into the result counts
    // elements only. LeXML relies on this when it looks for sections by position.
    std::vector<pugi::xml_node> r;
    for (pugi::xml_node n : pai.children())
        if (n.type() == pugi::node_element)
            r.push_back(n);
    return r;
}

// The largest identifier the file gives to any object.
int MaiorIdentificador(const pugi::xml_node& raiz)
{
    struct Andarilho : pugi::xml_tree_walker {
        int maior = 0;
        bool for_each(pugi::xml_node& n) override
        {
            for (const char* nome : {"id", "Card_id"}) {
                bool ok = false;
                const pugi::xml_attribute a = n.attribute(nome);
                const int v = a ? xmlio::LeInteiro(a.value(), &ok) : 0;
                if (ok)
                    maior = qMax(maior, v);
            }
            if (std::strcmp(n.name(), "BarraID") == 0) {
                bool ok = false;
                const int v = xmlio::LeInteiro(n.attribute("Valor").value(), &ok);
                if (ok)
                    maior = qMax(maior, v);
            }
            return true;
        }
    } andarilho;
    pugi::xml_node no = raiz;
    no.traverse(andarilho);
    return andarilho.maior;
}

// The file's stylesheet instruction, rebuilt from the parsed instruction alone: the line
// it stood on may also hold the root or other nodes, which a save must not repeat.
QString InstrucaoDeEstilo(const pugi::xml_document& doc)
{
    // The search ends at the first element, so an instruction after the root or inside it is not
    // taken. An empty result makes XMLDosObjetos write no stylesheet line.
    for (pugi::xml_node n = doc.first_child(); n && n.type() != pugi::node_element; n = n.next_sibling())
        if (n.type() == pugi::node_pi && QLatin1String(n.name()) == QLatin1String("xml-stylesheet"))
            return QStringLiteral("<?xml-stylesheet ") + Q(n.value()) + QStringLiteral("?>");
    return QString();
}

} // namespace

// ---------------------------------------------------------------------------
// Each class's element

void TBase::SalvaXML(pugi::xml_node& no)
{
    const QString classe = QString::fromLatin1(ClassName().data(), static_cast<qsizetype>(ClassName().size())).mid(1);
    pugi::xml_node e = no.append_child(U(classe).c_str());
    e.append_attribute("nome") = U(m_nome).c_str();
    e.append_attribute("id") = m_oid;
    Valor(e, "Left", Left());
    Valor(e, "Top", Top());
    Valor(e, "Width", m_largura);
    Valor(e, "Height", m_altura);
    const bool padrao = m_modelo && m_fonte == m_modelo->Font();
    pugi::xml_node fonte = e.append_child("Fonte");
    fonte.append_attribute("default") = Bool(padrao);
    if (!padrao) {
        ValorTexto(fonte, "FonteNome", m_fonte.Nome);
        Valor(fonte, "FonteTamanho", m_fonte.Tamanho);
        ValorTexto(fonte, "FonteEstilo", EstiloTexto(m_fonte.Estilo));
        Valor(fonte, "FonteCor", m_fonte.Cor);
    }
    if (m_modelo && m_modelo->TipoDeModelo() == TipoDeModelo::Conceitual) {
        pugi::xml_node atributos = e.append_child("Atributos");
        for (TComponente* c : m_atributos)
            if (auto* a = dynamic_cast<TAtributo*>(c)) {
                pugi::xml_node pai = atributos;
                a->SalvaXML(pai);
            }
        pugi::xml_node ocultos = e.append_child("AtributosOcultos");
        const TConjPAtt& conjunto = std::as_const(*this).AOcultos();
        for (int i = 0; i < conjunto.Count(); ++i)
            GravaOcultos(ocultos, conjunto.Item(i));
    }
    Texto(e, "Dicionario", m_dicionario);
    ValorBool(e, "Nula", m_nula);
    Texto(e, "Observacao", m_observacoes);
    Texto(e, "Futuro", m_futuro);
    pugi::xml_node anexos = e.append_child("Anexos");
    for (TComponente* c : m_anexos)
        if (auto* b = dynamic_cast<TBase*>(c))
            anexos.append_child("id").append_attribute("valor") = b->OID();
    no = e;
}

void TBase::SalvaLigacoes(pugi::xml_node& no)
{
    // Added before the return below, because the reader requires a Ligacoes element even when
    // nothing is in it.
    pugi::xml_node ligacoes = no.append_child("Ligacoes");
    // A copied relationship leaves its connectors behind (their other ends are not in the
    // copy); a self-relationship and an inner relationship keep theirs, which join them to
    // their own entity.
    if (m_modelo && m_modelo->CopiandoParaMemoria && dynamic_cast<const TRelacao*>(this))
        return;
    for (TComponente* c : m_ligacoes) {
        auto* l = static_cast<TLigacao*>(c);
        // A connector is described by the object at its other end. One that has no destination, or
        // whose destination is this very object, is not written from this side.
        if (l->Destino == this || !l->Destino)
            continue;
        pugi::xml_node e = ligacoes.append_child("Ligacao");
        e.append_attribute("Destino_ID") = l->Destino->OID();
        TCardinalidade* r = l->Rotulo();
        pugi::xml_node mc = e.append_child("MostraCardinalidade");
        mc.append_attribute("Valor") = Bool(l->MostraCardinalidade());
        // The label's identifier is stored even while the label is hidden, so that LeLigacao can
        // give it back. 0 stands for no label.
        mc.append_attribute("Card_id") = r ? r->OID() : 0;
        pugi::xml_node cards = e.append_child("Cardinalidades");
        cards.append_attribute("Cardinalidade") = r ? r->Cardinalidade() : Cardinalidade::Nenhuma;
        // A visible label is written in full inside Cardinalidades. A hidden one leaves only the
        // flag, the identifier and the cardinality number above.
        if (r && l->MostraCardinalidade()) {
            pugi::xml_node pai = cards;
            r->SalvaXML(pai);
        }
        Valor(e, "Orientacao", l->Orientacao);
        ValorBool(e, "Fraca", l->Fraca());
    }
}

void TBaseEntidade::SalvaXML(pugi::xml_node& no)
{
    TBase::SalvaXML(no);
    // The element is there for every entity, and its flag tells LeAutoRelacao whether a
    // self-relationship follows inside.
    pugi::xml_node autos = no.append_child("AutoRelacoes");
    autos.append_attribute("AutoRelacionado") = Bool(m_autoRelacao != nullptr);
    if (m_autoRelacao) {
        pugi::xml_node pai = autos;
        m_autoRelacao->SalvaXML(pai);
    }
}

void TEntidade::SalvaXML(pugi::xml_node& no)
{
    TBaseEntidade::SalvaXML(no);
    pugi::xml_node esp = no.append_child("Especializacoes");
    // The flag is written even in a copy, which then carries no specialisation elements. A paste
    // does not run the pass that would read them.
    esp.append_attribute("ehEsp") = Bool(Especializada());
    if (m_modelo && m_modelo->CopiandoParaMemoria)
        return;
    for (TComponente* c : m_especializacoes) {
        pugi::xml_node pai = esp;
        static_cast<TEspecializacao*>(c)->SalvaXML(pai);
    }
}

void TEntidadeAssoss::SalvaXML(pugi::xml_node& no)
{
    TBaseEntidade::SalvaXML(no);
    // The inner relationship is nested in its entity's element, where the reader looks for it as
    // ChildRelacao. It has no section of its own in SecaoXML.
    if (m_relacao) {
        pugi::xml_node pai = no;
        m_relacao->SalvaXML(pai);
    }
}

void TBaseRelacao::SalvaXML(pugi::xml_node& no)
{
    TBase::SalvaXML(no);
    Valor(no, "SetaDirecao", SetaDirecao());
    SalvaLigacoes(no);
}

void TEspecializacao::SalvaXML(pugi::xml_node& no)
{
    TBase::SalvaXML(no);
    ValorBool(no, "Parcial", m_parcial);
    SalvaLigacoes(no);
}

void TBaseTexto::SalvaXML(pugi::xml_node& no)
{
    TBase::SalvaXML(no);
    Valor(no, "Cor", m_cor);
    ValorBool(no, "TamAuto", m_tamAuto);
    Valor(no, "Tipo", m_tipo);
    Valor(no, "TextAlin", m_alinhamento);
}

void TCardinalidade::SalvaXML(pugi::xml_node& no)
{
    TBaseTexto::SalvaXML(no);
    Valor(no, "Card", m_cardinalidade);
    ValorBool(no, "Fixa", m_fixa);
    SalvaLigacoes(no);
}

void TAtributo::SalvaXML(pugi::xml_node& no)
{
    TBase::SalvaXML(no);
    Valor(no, "MaxCard", m_maxCard);
    Valor(no, "MinCard", m_minCard);
    ValorBool(no, "Composto", Composto());
    ValorBool(no, "Identificador", m_identificador);
    ValorTexto(no, "Tipo", m_tipoDoValor);
    ValorBool(no, "Multivalorado", m_multivalorado);
    Valor(no, "Orientacao", m_forcaOrientacao);
    ValorBool(no, "TamAuto", m_tamAuto);
    Valor(no, "Desvio", m_desvio);
    // A bar that has sub-attributes is written as an element holding them, otherwise only its
    // identifier is kept, with 0 for no bar. The reader chooses its branch by the presence of
    // BarraDeAtributos, so exactly one of the two forms must be written.
    if (Barra() && QtdSubAtributos() > 0) {
        pugi::xml_node pai = no;
        Barra()->SalvaXML(pai);
    } else {
        Valor(no, "BarraID", Barra() ? Barra()->OID() : 0);
    }
    SalvaLigacoes(no);
}

void TBarraDeAtributos::SalvaXML(pugi::xml_node& no)
{
    // The base class is not called: the element holds the sub-attributes alone, without
    // identifier, bounds or font. On reading, such a bar therefore keeps the identifier it was
    // created with.
    pugi::xml_node e = no.append_child("BarraDeAtributos");
    for (TComponente* c : m_atributos)
        if (auto* a = dynamic_cast<TAtributo*>(c)) {
            pugi::xml_node pai = e;
            a->SalvaXML(pai);
        }
    no = e;
}

void TTabela::SalvaXML(pugi::xml_node& no)
{
    TBase::SalvaXML(no);
    Valor(no, "Color", m_cor);
    ValorTexto(no, "Complemento", m_complemento);
    Valor(no, "cOrdem", m_cOrdem);
    // Fields are nested in their table in the order of its list, which is the order in which the
    // reader adds them again.
    pugi::xml_node campos = no.append_child("Campos");
    for (TComponente* c : m_campos) {
        pugi::xml_node pai = campos;
        static_cast<TCampo*>(c)->SalvaXML(pai);
    }
}

void TCampo::SalvaXML(pugi::xml_node& no)
{
    TBase::SalvaXML(no);
    ValorBool(no, "ApenasSeparador", m_separador);
    // A separator ends here. Campo reads the values below only when the flag is false.
    if (m_separador)
        return;
    // The origins are identifiers of objects in the source schema and would mean something else
    // where the copy is pasted. Written as 0, they are read back as no origin.
    const bool copia = m_modelo && m_modelo->CopiandoParaMemoria;
    ValorBool(no, "IsKey", m_isKey);
    ValorBool(no, "IsFKey", m_isFKey);
    ValorTexto(no, "Tipo", Tipo());
    Valor(no, "TabOrigem", copia ? 0 : TabOrigem());
    Valor(no, "CampoOrigem", copia ? 0 : CampoOrigem());
    ValorTexto(no, "Complemento", m_complemento);
    Valor(no, "OnUpdate", m_onUpdate);
    Valor(no, "OnDelete", m_onDelete);
}

// ---------------------------------------------------------------------------
// The document's text

int SecaoXML(const TModelo& m, const TBase* b)
{
    // Gives the index into the section list of XMLDosObjetos, so the numbers here and the order in
    // which that list is built must change together. In a logical document, for example, a TTexto
    // is 2, after Tabelas and LigacaoEntreTabelas. Objects that get -1, such as attributes and
    // fields, are not written on their own: their owner's element carries them.
    const std::string_view classe = b->ClassName();
    if (m.TipoDeModelo() == TipoDeModelo::Conceitual) {
        if (classe == "TEntidade")
            return 0;
        if (classe == "TRelacao")
            return 1;
        if (classe == "TEntidadeAssoss")
            return 2;
        if (classe == "TTexto")
            return 3;
    } else if (m.TipoDeModelo() == TipoDeModelo::Logico) {
        if (classe == "TTabela")
            return 0;
        if (classe == "TLigaTabela")
            return 1;
        if (classe == "TTexto")
            return 2;
    }
    return -1;
}

QByteArray XMLDosObjetos(TModelo& m, const std::vector<TBase*>& objetos)
{
    pugi::xml_document doc;
    // The frame is parsed from text so that the stylesheet line, kept as text, becomes a real
    // instruction node ahead of the root.
    QString esqueleto = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n");
    if (!m.FolhaDeEstilo().isEmpty())
        esqueleto += m.FolhaDeEstilo() + u'\n';
    esqueleto += QStringLiteral("<MER><Informacoes/></MER>");
    QString erro;
    // The bytes parsed here are UTF-8, so the declaration has to say so during parsing. Otherwise
    // accented letters in the stylesheet line would be read as Latin-1, two characters for each.
    if (!xmlio::CarregaBytes(doc, esqueleto.toUtf8().replace("ISO-8859-1", "UTF-8"), &erro))
        throw FalhaXML("esqueleto");
    // The declaration is written as Latin-1, whatever the skeleton was parsed as.
    doc.first_child().attribute("encoding") = "ISO-8859-1";
    pugi::xml_node mer = doc.document_element();
    pugi::xml_node info = mer.child("Informacoes");
    pugi::xml_node pos = info.append_child("Posicao");
    pos.append_attribute("Left") = m.PosicaoRolagem.x();
    pos.append_attribute("Top") = m.PosicaoRolagem.y();
    Valor(info, "TotalItens", static_cast<int>(m.Componentes().size()) - 1);
    ValorTexto(info, "Tipo", TModelo::TextoDoTipo(m.TipoDeModelo()));
    ValorTexto(info, "Versao", QStringLiteral("2.0.0"));
    ValorTexto(info, "Autor", m.Autor());
    ValorTexto(info, "Observacao", m.Observacao());
    // Added here to fix its place, but filled further down, and left empty in a copy.
    pugi::xml_node tpl = info.append_child("Template");
    // The order of creation is the file's format: LeXML expects each section at a fixed position
    // after Informacoes. In a document that is neither conceptual nor logical only Texto is made,
    // and SecaoXML puts no object in it.
    std::vector<pugi::xml_node> secoes;
    if (m.TipoDeModelo() == TipoDeModelo::Conceitual)
        for (const char* s : {"Entidades", "Relacoes", "EntAssoss"})
            secoes.push_back(mer.append_child(s));
    else if (m.TipoDeModelo() == TipoDeModelo::Logico)
        for (const char* s : {"Tabelas", "LigacaoEntreTabelas"})
            secoes.push_back(mer.append_child(s));
    secoes.push_back(mer.append_child("Texto"));

    // A copy carries objects, not the schema's conversion template.
    if (!m.CopiandoParaMemoria) {
        // A template that cannot be written is logged and the save goes on, so the objects are not
        // lost for its sake.
        try {
            m.Template().GravaTemplateXML(tpl);
        } catch (...) {
            m.RegistraLog(msg::TemplateNaoSalvo, true, false);
        }
    }
    for (TBase* b : objetos) {
        const int secao = SecaoXML(m, b);
        if (secao >= 0) {
            // A copy of the handle, because SalvaXML moves the one it gets. With a reference into
            // the list, the section's next object would be written inside this one.
            pugi::xml_node pai = secoes[static_cast<size_t>(secao)];
            b->SalvaXML(pai);
        }
    }
    return xmlio::EscreveLatin1(doc);
}

std::optional<QByteArray> TModelo::GeraXML()
{
    try {
        // While a view is attached it holds the current scroll position; the document's own is
        // brought up to date before it is written.
        if (TVistaDoModelo* v = Vista())
            PosicaoRolagem = v->PosicaoRolagem();
        return XMLDosObjetos(*this, Objetos());
    } catch (...) {
        // Any failure ends as an empty result after the notice. SalvaEsquema then returns before
        // it writes, so an existing file keeps its content.
        Notifica(nullptr, msg::ErroGerarXML, false);
        return std::nullopt;
    }
}

// ---------------------------------------------------------------------------
// Reading

namespace {

class LeitorXML {
public:
    LeitorXML(TModelo& m, bool consome) : m(m), colando(m.Colando), consome(consome) {}

    bool LeObjeto(TBase* o, const pugi::xml_node& e)
    {
        try {
            o->SetBloqueado(true);
            o->SetNome(AtributoTexto(e, "nome"));
            if (!colando)
                DefineOID(o, AtributoInt(e, "id"));
            const int L = ReqInt(e, "Left"), T = ReqInt(e, "Top"), H = ReqInt(e, "Height"), W = ReqInt(e, "Width");
            o->SetBounds(L, T, W, H);
            if (m.TipoDeModelo() == TipoDeModelo::Conceitual) {
                if (const pugi::xml_node ocultos = Req(e, "AtributosOcultos");
                    !Elementos(ocultos).empty() && !LeOcultos(o->AOcultos(), nullptr, ocultos))
                    throw FalhaXML("AtributosOcultos");
                o->SetBloqueado(false);
                const bool ok = LeAtributos(o, Req(e, "Atributos"));
                o->SetBloqueado(true);
                if (!ok)
                    throw FalhaXML("Atributos");
            }
            LeFonte(o, Req(e, "Fonte"));
            o->SetDicionario(Q(Req(e, "Dicionario").child_value()));
            o->SetNula(ReqBool(e, "Nula"));
            o->SetObservacoes(Q(Req(e, "Observacao").child_value()));
            m.UltimoOID = qMax(m.UltimoOID, o->OID());
            if (colando)
                o->SetBounds(o->Left() + 5, o->Top() + 5, o->Width(), o->Height());
            else if (m.LogEscutado())
                m.RegistraLog(QStringLiteral("Recriando objeto. Tipo: ") + NomeDoTipo(o->ClassName()) +
                                  QStringLiteral(" Nome: \"") + o->Nome() + u'"',
                              false, false);
            if (const pugi::xml_node f = e.child("Futuro"); f && *f.child_value())
                o->SetFuturo(Q(f.child_value()));
            o->SetBloqueado(false);
            m.AtualizaProgresso();
            return true;
        } catch (const std::exception&) {
            o->SetBloqueado(false);
            m.Notifica(nullptr, msg::FalhaObjeto, false);
            return false;
        }
    }

    void LeFonte(TBase* o, const pugi::xml_node& f)
    {
        // The object keeps the font it was created with.
        if (AtributoBool(f, "default"))
            return;
        // The font is put together first and applied in one step, so a value that is missing or
        // malformed leaves the old font whole.
        TFonte fonte;
        fonte.Nome = ReqTexto(f, "FonteNome");
        fonte.Tamanho = ReqInt(f, "FonteTamanho");
        fonte.Estilo = LeEstilo(ReqTexto(f, "FonteEstilo"));
        fonte.Cor = ReqInt(f, "FonteCor");
        o->SetFont(fonte);
    }

    bool LeOcultos(TConjPAtt& conjunto, TAtributoOculto* pai, const pugi::xml_node& e, int nivel = 1)
    {
        try {
            for (const pugi::xml_node& h : Elementos(e)) {
                // Bounds the recursion against a file that nests too deeply. The top level is 1,
                // and the test sits inside the loop, so an empty list one level past the limit is
                // still accepted.
                if (nivel > limites::Aninhamento)
                    return false;
                const QString nome = AtributoTexto(h, "Nome");
                const pugi::xml_node lt = Req(h, "LeftTop");
                const QPoint pos(AtributoInt(lt, "X"), AtributoInt(lt, "Y"));
                int maxCard = 1, minCard = 1;
                // Without a stored maximum the cardinality is 1 to 1. When the maximum is there,
                // the minimum is required too.
                if (h.child("MaxCard")) {
                    maxCard = ReqInt(h, "MaxCard");
                    minCard = ReqInt(h, "MinCard");
                }
                const bool identificador = ReqBool(h, "Identificador");
                const QString tipo = ReqTexto(h, "Tipo");
                // Single-valued unless the maximum is one of 1..21.
                TAtributoOculto* novo = pai ? pai->AdicionaFilho(nome, tipo, minCard, maxCard, identificador, pos)
                                            : conjunto.Adiciona(nome, tipo, minCard, maxCard, identificador, pos);
                // The children go to the new attribute, not to the set. Atributos is required once
                // Composto is true, even if it turns out to be empty.
                if (ReqBool(h, "Composto") && !LeOcultos(conjunto, novo, Req(h, "Atributos"), nivel + 1))
                    return false;
            }
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

    bool LeAtributos(TBase* dono, const pugi::xml_node& e)
    {
        // Attributes nest through their bars (and, in a damaged file, through the
        // attributes of an attribute): every level passes here.
        if (Elementos(e).empty())
            return true;
        if (m_nivel >= limites::Aninhamento)
            return false;
        struct Nivel {
            int& n;
            explicit Nivel(int& n) : n(++n) {}
            ~Nivel() { --n; }
        } nivel(m_nivel);
        // Each attribute made would spread all the owner's connectors again; they are
        // spread once the attributes of this level are read.
        const TModelo::DistribuicaoAdiada adiada(m);
        try {
            for (const pugi::xml_node& c : Elementos(e)) {
                TAtributo* a = TAtributo::CriaAtributo(dono, AtributoTexto(c, "nome"));
                if (!a)
                    return false;
                a->SetTamAuto(ReqBool(c, "TamAuto"));
                if (!LeObjeto(a, c))
                    return false;
                const pugi::xml_node ligacoes = Req(c, "Ligacoes");
                const std::vector<pugi::xml_node> filhos = Elementos(ligacoes);
                if (filhos.empty() || a->Ligacoes().Vazia())
                    return false;
                if (!LeLigacao(static_cast<TLigacao*>(a->Ligacoes().Item(0)), filhos[0]))
                    return false;
                a->DefineCardinalidadeLida(ReqBool(c, "Multivalorado"), ReqInt(c, "MaxCard"), ReqInt(c, "MinCard"));
                a->SetIdentificador(ReqBool(c, "Identificador"));
                a->SetTipoDoValor(ReqTexto(c, "Tipo"));
                a->SetDesvio(ReqInt(c, "Desvio"));
                a->DefineOrientacaoLida(ReqInt(c, "Orientacao"));
                if (const pugi::xml_node barra = c.child("BarraDeAtributos")) {
                    if (!a->Barra() || !LeAtributos(a->Barra(), barra))
                        return false;
                    if (!colando)
                        barrasSemIdentificador.push_back(a->Barra());
                } else {
                    const int oid = ReqInt(c, "BarraID");
                    // A pasted bar keeps the identifier it was made with: the copy's
                    // number belongs to another schema and must not move the counter.
                    if (!colando) {
                        if (a->Barra())
                            DefineOID(a->Barra(), oid);
                        m.UltimoOID = qMax(m.UltimoOID, oid);
                    }
                }
            }
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

    bool LeLigacao(TLigacao* C, const pugi::xml_node& e)
    {
        if (!C)
            return false;
        // Painting is suspended while the connector is half set, and resumed on both exits below.
        C->SuspendePintura(true);
        try {
            const pugi::xml_node mc = Req(e, "MostraCardinalidade");
            if (AtributoBool(mc, "Valor")) {
                // Comes before the label is asked for, as the label's stored values are applied to
                // the label of a connector that shows it.
                C->SetMostraCardinalidade(true);
                const pugi::xml_node card = Req(Req(e, "Cardinalidades"), "Cardinalidade");
                TCardinalidade* r = C->Rotulo();
                if (!r || !LeObjeto(r, card))
                    throw FalhaXML("Cardinalidade");
                r->SetTamAuto(ReqBool(card, "TamAuto"));
                r->DefineCardinalidade(ReqInt(card, "Card"));
                r->SetFixa(ReqBool(card, "Fixa"));
                r->SetBloqueado(false);
            } else {
                // A hidden label still gets its stored identifier, so a later save writes the same
                // number. When pasting it keeps its own.
                if (!colando && C->Rotulo()) {
                    const int oid = AtributoInt(mc, "Card_id");
                    DefineOID(C->Rotulo(), oid);
                    m.UltimoOID = qMax(m.UltimoOID, oid);
                }
                C->SetMostraCardinalidade(false);
            }
            C->Orientacao = ReqInt(e, "Orientacao");
            C->SetFraca(ReqBool(e, "Fraca"));
            C->SuspendePintura(false);
            return true;
        } catch (const std::exception&) {
            C->SuspendePintura(false);
            return false;
        }
    }

    bool LeLigacoes(TBase* O, const pugi::xml_node& e)
    {
        // Destinations are stored as identifiers of the source schema, which would find the wrong
        // objects or none here. The element is ignored and counts as read.
        if (colando)
            return true;
        auto* relacao = dynamic_cast<TBaseRelacao*>(O);
        auto* esp = dynamic_cast<TEspecializacao*>(O);
        if (!relacao && !esp)
            return false;
        const std::vector<pugi::xml_node> filhos = Elementos(e);
        for (size_t i = 0; i < filhos.size(); ++i) {
            // The first connector of a specialisation leads to the entity it was created from and
            // already exists. Only its properties are read; the ones after it are created below.
            if (esp && i == 0) {
                if (O->Ligacoes().Vazia() || !LeLigacao(static_cast<TLigacao*>(O->Ligacoes().Item(0)), filhos[i]))
                    return false;
                continue;
            }
            bool ok = false;
            const int oid = filhos[i].attribute("Destino_ID") ? AtributoInt(filhos[i], "Destino_ID") : -1;
            // Destinations are looked up among objects already in the document, so whatever a
            // connector may lead to has to be read earlier.
            TBase* D = m.BuscaPorOID(oid);
            // A connector back to the object itself is passed over without failing the file.
            if (D == O)
                continue;
            if (relacao)
                ok = relacao->Liga(D);
            else
                ok = esp->LigaEntidade(dynamic_cast<TEntidade*>(D));
            if (!ok)
                return false;
            // The connector just made is the last in the object's list. This must follow the link
            // directly, before another connector is added.
            if (!LeLigacao(static_cast<TLigacao*>(O->Ligacoes().Ultimo()), filhos[i]))
                return false;
        }
        return true;
    }

    // Reads an AutoRelacoes element into the entity; false on a failure. A refused
    // self-relationship counts as one only when testaRecusa is set.
    bool LeAutoRelacao(TBaseEntidade* E, const pugi::xml_node& autos, bool testaRecusa)
    {
        if (!AtributoBool(autos, "AutoRelacionado"))
            return true;
        const std::vector<pugi::xml_node> filhos = Elementos(autos);
        if (filhos.empty())
            return false;
        const pugi::xml_node A = filhos[0];
        if (!E->AutoRelaciona(AtributoTexto(A, "nome")) && testaRecusa)
            return false;
        TAutoRelacao* ar = E->AutoRelacao();
        if (!ar)
            return !testaRecusa;
        const std::vector<pugi::xml_node> ligs = Elementos(Req(A, "Ligacoes"));
        if (ligs.size() < 2 || ar->Ligacoes().Count() < 2)
            return false;
        if (!LeLigacao(static_cast<TLigacao*>(ar->Ligacoes().Item(0)), ligs[0]) ||
            !LeLigacao(static_cast<TLigacao*>(ar->Ligacoes().Item(1)), ligs[1]))
            return false;
        return LeObjeto(ar, A);
    }

    // Every section, and every pass over one, has this shape: each child element is read
    // as one object and the first one that fails fails the whole, so that no object is
    // dropped while the file is reported as read.
    template <class LeUm>
    static bool CadaFilho(const pugi::xml_node& pai, LeUm&& leUm)
    {
        for (const pugi::xml_node& c : Elementos(pai))
            if (!leUm(c))
                return false;
        return true;
    }

    // The last pass over a section: an element that was read goes from the tree when the
    // reader consumes it. Elements are freed in the order the parser made them, so the
    // tree's pages empty one after the other and the objects made next reuse them.
    template <class LeUm>
    bool UltimaPassada(const pugi::xml_node& pai, LeUm&& leUm)
    {
        // What is left of the section is read here in order: nothing before it waits.
        m_primeiroGuardado = nullptr;
        const std::vector<pugi::xml_node> filhos = Elementos(pai);
        for (size_t i = 0; i < filhos.size(); ++i) {
            if (!leUm(filhos[i]))
                return false;
            if (consome) {
                pugi::xml_node(pai).remove_child(filhos[i]);
                if (i + 1 < filhos.size())
                    DevolveTextoAte(filhos[i + 1].name());
            }
        }
        return true;
    }

    // Opening a file: the parsed text of every element read and freed is given back to
    // the system as the reading goes (the tree's strings lie in one buffer of the whole
    // file, which would otherwise stay until the end). Only whole pages between the first
    // section read and the element read next, short of any element still to be read
    // (an unread section, an element kept for a second pass), are given back; nothing
    // reads them again. The document's other strings stay as they are.
    void DevolveTextoDesde(const char* inicio)
    {
        if (devolveTexto && !m_devolvidoAte)
            m_devolvidoAte = reinterpret_cast<uintptr_t>(inicio);
    }
    void DefineTextoPorLer(const char* limite) { m_textoPorLer = reinterpret_cast<uintptr_t>(limite); }
    void DevolveTextoAte(const char* proximo)
    {
        if (!m_devolvidoAte)
            return;
        uintptr_t ate = reinterpret_cast<uintptr_t>(proximo);
        if (m_textoPorLer)
            ate = std::min(ate, m_textoPorLer);
        if (m_primeiroGuardado)
            ate = std::min(ate, reinterpret_cast<uintptr_t>(m_primeiroGuardado));
        static const auto pagina = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
        const uintptr_t de = (m_devolvidoAte + pagina - 1) / pagina * pagina;
        ate = ate / pagina * pagina;
        if (ate <= de)
            return;
        madvise(reinterpret_cast<void*>(de), ate - de, MADV_DONTNEED);
        m_devolvidoAte = ate;
    }

    bool Entidades(const pugi::xml_node& secao)
    {
        // An entity that owns no subtype has nothing left for the second pass: consumed, it
        // goes from the tree as soon as it is read, so that the section's elements (most of
        // a conceptual file) are freed while its objects are made, not after.
        return CadaFilho(secao,
                         [&](const pugi::xml_node& c) {
                             if (!Entidade(c))
                                 return false;
                             if (consome && !colando && SemEspecializacoes(c)) {
                                 pugi::xml_node proximo = c.next_sibling();
                                 while (proximo && proximo.type() != pugi::node_element)
                                     proximo = proximo.next_sibling();
                                 pugi::xml_node(secao).remove_child(c);
                                 if (proximo)
                                     DevolveTextoAte(proximo.name());
                             } else if (!m_primeiroGuardado) {
                                 m_primeiroGuardado = c.name();
                             }
                             return true;
                         }) &&
               (colando || UltimaPassada(secao, [this](const pugi::xml_node& c) { return Especializacoes(c); }));
    }

    // The element says, readably, that its entity owns no subtype: the pass that reads
    // subtypes would take nothing from it. Anything else (a subtype, a missing or malformed
    // mark) is left to that pass, which fails the file where it did.
    static bool SemEspecializacoes(const pugi::xml_node& c)
    {
        const pugi::xml_node esp = c.child("Especializacoes");
        bool ok = false;
        return esp && esp.attribute("ehEsp") && !xmlio::LeBooleano(esp.attribute("ehEsp").value(), &ok) && ok;
    }

    bool Entidade(const pugi::xml_node& c)
    {
        // The document given to the constructor owns the object, so a failed read does not delete
        // it here.
        auto* E = new TEntidade(&m);
        if (!LeObjeto(E, c) || !LeAutoRelacao(E, Req(c, "AutoRelacoes"), true))
            return false;
        if (E->AutoRelacao())
            E->AutoRelacao()->ReajustaLayout();
        return true;
    }

    // The specialisations an entity owns, read once every entity exists.
    bool Especializacoes(const pugi::xml_node& c)
    {
        auto* E = dynamic_cast<TEntidade*>(m.BuscaPorOID(AtributoInt(c, "id")));
        const pugi::xml_node esp = Req(c, "Especializacoes");
        // An entity that is not specialised has nothing to read in this pass, which is a success.
        if (!E || !AtributoBool(esp, "ehEsp"))
            return true;
        return CadaFilho(esp, [&](const pugi::xml_node& s) {
            TEspecializacao* S = TEspecializacao::CriaEspecializacao(E);
            if (!S || !LeObjeto(S, s))
                return false;
            S->SetParcial(ReqBool(s, "Parcial"));
            const bool ok = LeLigacoes(S, Req(s, "Ligacoes"));
            S->BringToFront();
            return ok;
        });
    }

    bool EntAssoss(const pugi::xml_node& secao)
    {
        return CadaFilho(secao, [this](const pugi::xml_node& c) { return EntidadeAssociativa(c); }) &&
               (colando || UltimaPassada(secao, [this](const pugi::xml_node& c) {
                    const pugi::xml_node filha = Req(c, "ChildRelacao");
                    TBase* I = m.BuscaPorOID(AtributoInt(filha, "id"));
                    return I && LeLigacoes(I, Req(filha, "Ligacoes"));
                }));
    }

    bool EntidadeAssociativa(const pugi::xml_node& c)
    {
        auto* E = new TEntidadeAssoss(&m);
        if (!LeObjeto(E, c) || !LeAutoRelacao(E, Req(c, "AutoRelacoes"), false))
            return false;
        const pugi::xml_node filha = Req(c, "ChildRelacao");
        // The inner relationship comes with the entity, so it is filled from its element rather
        // than created.
        if (!E->Relacao() || !LeObjeto(E->Relacao(), filha))
            return false;
        // Optional in the file. The entity is given the value, although it is stored in the
        // relationship's element.
        if (const pugi::xml_node seta = filha.child("SetaDirecao"))
            E->SetSetaDirecao(AtributoInt(seta, "Valor"));
        if (E->AutoRelacao())
            E->AutoRelacao()->ReajustaLayout();
        return true;
    }

    bool Relacoes(const pugi::xml_node& secao)
    {
        return UltimaPassada(secao, [this](const pugi::xml_node& c) {
            auto* R = new TRelacao(&m);
            if (!LeObjeto(R, c))
                return false;
            if (const pugi::xml_node seta = c.child("SetaDirecao"))
                R->SetSetaDirecao(AtributoInt(seta, "Valor"));
            return LeLigacoes(R, Req(c, "Ligacoes"));
        });
    }

    bool Textos(const pugi::xml_node& secao)
    {
        return UltimaPassada(secao, [this](const pugi::xml_node& c) {
            auto* T = new TTexto(&m);
            T->DefineLidos(ReqBool(c, "TamAuto"), ReqInt(c, "Cor"), ReqInt(c, "Tipo"));
            T->SetTextAlin(static_cast<int16_t>(ReqInt(c, "TextAlin")));
            return LeObjeto(T, c);
        });
    }

    bool Tabelas(const pugi::xml_node& secao)
    {
        return UltimaPassada(secao, [this](const pugi::xml_node& c) {
            auto* T = new TTabela(&m);
            if (!LeObjeto(T, c))
                return false;
            T->SetCor(ReqInt(c, "Color"));
            if (const pugi::xml_node compl_ = c.child("Complemento")) {
                T->SetComplemento(AtributoTexto(compl_, "Valor"));
                T->DefinecOrdem(ReqInt(c, "cOrdem"));
            }
            // The fields are laid out once they are all in, also when one fails to read.
            T->AdiaDisposicao();
            const std::unique_ptr<TTabela, void (*)(TTabela*)> retoma(T, [](TTabela* t) { t->RetomaDisposicao(); });
            return CadaFilho(Req(c, "Campos"), [&](const pugi::xml_node& f) { return Campo(T, f); });
        });
    }

    // A field: its values throw when missing or malformed, which fails the section.
    bool Campo(TTabela* T, const pugi::xml_node& c)
    {
        auto* F = new TCampo(&m);
        // Until its table holds it, a field that fails to read is nobody's: it goes here
        // (a failed paste takes back only what its tables hold).
        try {
            F->SetNome(AtributoTexto(c, "nome"));
            if (!colando)
                DefineOID(F, AtributoInt(c, "id"));
            m.UltimoOID = qMax(m.UltimoOID, F->OID());
            bool ok = false;
            const bool separador = xmlio::LeBooleano(ReqTexto(c, "ApenasSeparador"), &ok);
            if (!ok)
                throw FalhaXML("ApenasSeparador");
            if (const pugi::xml_node f = c.child("Fonte"))
                LeFonte(F, f);
            if (const pugi::xml_node d = c.child("Dicionario"))
                F->SetDicionario(Q(d.child_value()));
            if (const pugi::xml_node o = c.child("Observacao"))
                F->SetObservacoes(Q(o.child_value()));
            if (separador) {
                F->SetApenasSeparador(true);
                F->SetNome(AtributoTexto(c, "nome"));
            } else {
                F->SetIsKey(ReqBool(c, "IsKey"));
                F->SetIsFKey(ReqBool(c, "IsFKey"));
                F->SetTipo(ReqTexto(c, "Tipo"));
                const int tab = ReqInt(c, "TabOrigem");
                const int campo = c.child("CampoOrigem") ? ReqInt(c, "CampoOrigem") : 0;
                F->DefineOrigensPendentes(tab > 0 ? tab : -1, campo > 0 ? campo : -1);
                if (const pugi::xml_node compl_ = c.child("Complemento")) {
                    F->SetComplemento(AtributoTexto(compl_, "Valor"));
                    F->SetddlOnUpdate(ReqInt(c, "OnUpdate"));
                    F->SetddlOnDelete(ReqInt(c, "OnDelete"));
                }
            }
        } catch (...) {
            delete F;
            throw;
        }
        T->AdicionaCampo(F);
        return true;
    }

    bool LigacoesEntreTabelas(const pugi::xml_node& secao)
    {
        return UltimaPassada(secao, [this](const pugi::xml_node& c) {
            auto* L = new TLigaTabela(&m);
            return LeObjeto(L, c) && LeLigacoes(L, Req(c, "Ligacoes"));
        });
    }

    // An identifier read from the file. Two objects with one identifier would make every
    // reference between them ambiguous (and a later save swap them), so the file is refused.
    void DefineOID(TBase* o, int oid)
    {
        // Finding the object itself is no conflict. LeXML has raised the counter above the file's
        // identifiers beforehand, so a number handed out during reading does not trigger this by
        // chance.
        if (TBase* outro = m.BuscaPorOID(oid); outro && outro != o)
            throw FalhaXML("identificador repetido");
        o->SetOID(oid);
    }

    // The bars of composite attributes: the form stores no identifier for them (their
    // sub-attributes name them), so they take the counter's next values as they are
    // made, after the largest identifier the file holds. An identifier the reader does
    // not keep (on an element it skips) must not count: the next save would not hold it,
    // and reading that would number the bars differently. So they move by the distance
    // between the counter's start and the start a file of what was kept gives.
    void NumeraBarras(int antes, int inicio)
    {
        const std::unordered_set<const TBase*> barras(barrasSemIdentificador.begin(), barrasSemIdentificador.end());
        int maior = 0;
        for (TBase* b : m.Objetos())
            if (!barras.contains(b))
                maior = qMax(maior, b->OID());
        const int deslocamento = qMax(antes, maior) - inicio;
        if (deslocamento < 0)
            for (TBase* b : barrasSemIdentificador)
                b->SetOID(b->OID() + deslocamento);
    }

    std::vector<TBase*> barrasSemIdentificador;
    TModelo& m;
    bool colando;
    bool consome;                             // elements go from the tree once read
    bool devolveTexto = false;                // and their text goes back to the system (opening a file)
    int m_nivel = 0;                          // attribute levels being read
    uintptr_t m_devolvidoAte = 0;             // given back below this (0: nothing to give back)
    uintptr_t m_textoPorLer = 0;              // the first unread section's text
    const char* m_primeiroGuardado = nullptr; // the first element kept for a second pass
};

} // namespace

namespace {
// Set while AbreXML reads the tree it parsed and drops once read: the text of what was
// read may go back to the system (see LeitorXML::DevolveTextoAte).
thread_local bool g_devolveTexto = false;
} // namespace

bool TModelo::LeXML(const pugi::xml_document& doc)
{
    return LeArvoreXML(doc, false);
}

bool TModelo::LeXMLConsumindo(pugi::xml_document& doc)
{
    return LeArvoreXML(doc, true);
}

bool TModelo::LeInformacoesXML(const pugi::xml_node& mer, int& antesDaLeitura, int& inicioDaLeitura)
{
    const pugi::xml_node info = mer.child("Informacoes");
    if (Colando) {
        if (const pugi::xml_node tipo = info.child("Tipo");
            tipo && AtributoTexto(tipo, "Valor").toUpper() != TextoDoTipo(m_tipoDeModelo)) {
            Notifica(nullptr, msg::OrigensDivergentes, false);
            ItensLidos = TotalItens = 0;
            AtualizaProgresso();
            Carregando = false;
            return false;
        }
    } else {
        const pugi::xml_node pos = Req(info, "Posicao");
        PosicaoRolagem = QPoint(AtributoInt(pos, "Left"), AtributoInt(pos, "Top"));
        TotalItens = ReqInt(info, "TotalItens");
        ItensLidos = 0;
        if (const pugi::xml_node tipo = info.child("Tipo"))
            DefineTipoLido(TipoDoTexto(AtributoTexto(tipo, "Valor").toUpper()));
        if (const pugi::xml_node versao = info.child("Versao")) {
            Versao = AtributoTexto(versao, "Valor");
            if (Versao == QLatin1String("2.0.0")) {
                SetAutor(ReqTexto(info, "Autor"));
                SetObservacao(ReqTexto(info, "Observacao"));
            }
        }
        if (m_tipoDeModelo == TipoDeModelo::Logico)
            if (const pugi::xml_node tpl = info.child("Template"); tpl && !m_template->LeTemplateXML(tpl))
                RegistraLog(msg::ErroCarregarTemplate, true, false);
        AtualizaProgresso();
        // Objects made by the reader before their stored identifiers are read (and the
        // bars of composite attributes, which have none stored) must not take an
        // identifier that the file gives to another object.
        antesDaLeitura = UltimoOID;
        UltimoOID = qMax(UltimoOID, MaiorIdentificador(mer));
        inicioDaLeitura = UltimoOID;
    }
    return true;
}

void TModelo::ArrumaAposAbrirXML()
{
    // The counter ends at the largest identifier the document now holds.
    int maior = 0;
    for (TBase* b : Objetos())
        maior = qMax(maior, b->OID());
    UltimoOID = maior;
    {
        const DistribuicaoAdiada adiada(*this);
        for (TBase* b : Objetos())
            b->ReajustaLayout();
    }
    if (m_tipoDeModelo == TipoDeModelo::Logico)
        for (TBase* b : Objetos())
            if (auto* f = dynamic_cast<TCampo*>(b); f && f->IsFKey() && f->CampoOrigem() != 0) {
                // The form holds the type a foreign key shows, its origin's: a file
                // that says otherwise is read as the form means it, so that what
                // is read is what the next save writes.
                if (const QString tipo = f->Tipo(); tipo != f->TipoProprio())
                    f->SetTipo(tipo);
            }
    if (TVistaDoModelo* v = Vista())
        v->SetPosicaoRolagem(PosicaoRolagem);
    TotalItens = ItensLidos = 0;
    AtualizaProgresso();
    MarcaAlterado(false);
}

bool TModelo::LeArvoreXML(const pugi::xml_document& doc, bool consome)
{
    auto falhaEstrutural = [&] {
        Notifica(nullptr, Colando ? msg::FalhaEstruturalColando : msg::FalhaEstrutural, false);
        ItensLidos = TotalItens = 0;
        AtualizaProgresso();
        Carregando = false;
        return false;
    };
    Carregando = true;
    m_porcentoNaLeitura = INT_MIN;
    // A line per object: the log panel lays them out once, at the end.
    const TLoteDoLog lote(Log);
    int antesDaLeitura = UltimoOID, inicioDaLeitura = UltimoOID;
    try {
        const pugi::xml_node mer = doc.document_element();
        if (!LeInformacoesXML(mer, antesDaLeitura, inicioDaLeitura))
            return false;

        LeitorXML leitor(*this, consome);
        leitor.devolveTexto = consome && !Colando && g_devolveTexto;
        using Secao = bool (LeitorXML::*)(const pugi::xml_node&);
        std::vector<std::pair<std::pair<int, const char*>, Secao>> secoes;
        if (m_tipoDeModelo == TipoDeModelo::Conceitual)
            secoes = {{{1, "Entidades"}, &LeitorXML::Entidades},
                      {{3, "EntAssoss"}, &LeitorXML::EntAssoss},
                      {{2, "Relacoes"}, &LeitorXML::Relacoes},
                      {{4, "Texto"}, &LeitorXML::Textos}};
        else if (m_tipoDeModelo == TipoDeModelo::Logico)
            secoes = {{{1, "Tabelas"}, &LeitorXML::Tabelas},
                      {{2, "LigacaoEntreTabelas"}, &LeitorXML::LigacoesEntreTabelas},
                      {{3, "Texto"}, &LeitorXML::Textos}};
        const std::vector<pugi::xml_node> filhos = Elementos(mer);
        for (size_t k = 0; k < secoes.size(); ++k) {
            const auto [indice, nome] = secoes[k].first;
            const auto ler = secoes[k].second;
            if (static_cast<size_t>(indice) >= filhos.size() ||
                QLatin1String(filhos[static_cast<size_t>(indice)].name()) != QLatin1String(nome))
                return falhaEstrutural();
            // The sections still to read bound what the reading of this one gives back.
            const char* porLer = nullptr;
            for (size_t j = k + 1; j < secoes.size(); ++j)
                if (const auto i = static_cast<size_t>(secoes[j].first.first); i < filhos.size()) {
                    const char* n = filhos[i].name();
                    if (!porLer || reinterpret_cast<uintptr_t>(n) < reinterpret_cast<uintptr_t>(porLer))
                        porLer = n;
                }
            leitor.DefineTextoPorLer(porLer);
            leitor.DevolveTextoDesde(filhos[static_cast<size_t>(indice)].name());
            bool ok = false;
            try {
                ok = (leitor.*ler)(filhos[static_cast<size_t>(indice)]);
            } catch (const std::exception&) {
                ok = false;
            }
            if (!ok)
                return falhaEstrutural();
        }
        Carregando = false;
        if (!Colando) {
            leitor.NumeraBarras(antesDaLeitura, inicioDaLeitura);
            ArrumaAposAbrirXML();
        } else {
            MarcaAlterado(true);
        }
        AtualizaQuantidades();
        return true;
    } catch (const std::exception&) {
        ItensLidos = TotalItens = 0;
        AtualizaProgresso();
        Carregando = false;
        Notifica(nullptr, msg::ErroLerXML, false);
        return false;
    }
}

bool TModelo::AbreXML(const QString& caminho, const QString& nomePadrao)
{
    Colando = false;
    pugi::xml_document doc;
    MotivoDaFalha.clear();
    bool lido = false;
    {
        // The parsed tree holds its own copy of the text: the file's bytes go before the
        // objects are made.
        QFile f(caminho);
        lido = f.open(QIODevice::ReadOnly) && xmlio::CarregaArquivoAberto(doc, f, &MotivoDaFalha);
    }
    RegistraLog(QStringLiteral("Abrindo arquivo \"") + caminho + QStringLiteral("\"..."), false, true);
    bool resultado = false;
    if (!lido) {
        if (Eventos.AoAvisar)
            Eventos.AoAvisar(nullptr, msg::ErroAbrirXML, false);
        NomeEsquema = nomePadrao;
        Novo = true;
        NomeArquivo.clear();
        MarcaAlterado(false);
    } else {
        // Taken before the reading, which gives the tree's text back as it goes.
        const QString folhaDeEstilo = InstrucaoDeEstilo(doc);
        {
            const QScopedValueRollback devolve(g_devolveTexto, true);
            resultado = LeXMLConsumindo(doc);
        }
        if (resultado) {
            Novo = false;
            DefineArquivo(caminho);
            m_folhaDeEstilo = folhaDeEstilo;
            ContadorAlteracoes = 0;
            MarcaAlterado(false);
        }
    }
    RegistraLog(QStringLiteral("Fim do processo de abertura do arquivo \"") + caminho + u'"', false, true);
    return resultado;
}
