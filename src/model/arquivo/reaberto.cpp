// A schema brought, before it is saved, to the state that opening its XML gives.
//
// The XML form holds no drawing order, keeps a connector's place only in the list of its
// origin (the other end gets it in the order the file is read: an object's attributes
// before the relationships that reach it) and holds no route: reading decides all three,
// and lays every object out again. The binary form takes them as the document holds
// them. Edits leave the document in orders and routes that no reading gives (an
// attribute added to a relationship already joined lies above its connectors; a
// connector drawn to an entity that has attributes comes last in its list; an object
// dragged comes to the front), so the two files of one schema opened differently, and
// neither as the window had shown it. Saving first gives the document what reading its
// own XML gives; then both files, and the window, show one schema.

#include <QHash>
#include <optional>
#include <pugixml.hpp>
#include <unordered_map>

#include "documento/copia.h"
#include "io/xmlio.h"
#include "documento/modelo.h"
#include "objects/atributo.h"
#include "objects/ligacao.h"
#include "objects/relacao.h"
#include "objects/tabela.h"

namespace {

// Which object of the document each object of the reading is. Identifiers are kept by
// the XML form, except those of the bars of composite attributes, which are found
// through their attributes. Empty when the two do not match one to one.
std::unordered_map<TBase*, TBase*> ObjetosCorrespondentes(const TModelo& doc, const TModelo& lido)
{
    std::unordered_map<TBase*, TBase*> par;
    QHash<int, TBase*> porOID;
    const std::vector<TBase*> objetos = doc.Objetos();
    for (TBase* o : objetos) {
        if (Eh<TBarraDeAtributos>(o))
            continue;
        if (porOID.contains(o->OID()))
            return {};
        porOID.insert(o->OID(), o);
    }
    const std::vector<TBase*> lidos = lido.Objetos();
    if (lidos.size() != objetos.size())
        return {};
    for (TBase* l : lidos) {
        TBase* o = nullptr;
        if (auto* barra = dynamic_cast<TBarraDeAtributos*>(l)) {
            auto* a = barra->Atributo() ? dynamic_cast<TAtributo*>(porOID.value(barra->Atributo()->OID())) : nullptr;
            o = a ? a->Barra() : nullptr;
        } else {
            o = porOID.value(l->OID());
        }
        if (!o || o->ClassName() != l->ClassName() || !par.emplace(l, o).second)
            return {};
    }
    return par;
}

// The route the reading gave a connector: its ends in routing order, sides, corners and
// segments (its label is an object, placed with the others).
void TomaRota(TLigacao& propria, const TLigacao& lida, const std::unordered_map<TBase*, TBase*>& par)
{
    auto igual = [](const TLinha* a, const TLinha* b) {
        return a->isVisible() == b->isVisible() && a->Orientacao() == b->Orientacao() && a->Inicio() == b->Inicio() &&
               a->Fim() == b->Fim();
    };
    TBase* pontaA = lida.PontaA ? par.at(lida.PontaA) : nullptr;
    TBase* pontaB = lida.PontaB ? par.at(lida.PontaB) : nullptr;
    bool mesma = propria.PontaA == pontaA && propria.PontaB == pontaB && propria.LadoA == lida.LadoA &&
                 propria.LadoB == lida.LadoB && propria.PontosDaRota == lida.PontosDaRota;
    for (int i = 1; i <= 3; ++i)
        mesma = mesma && igual(propria.Segmento(i), lida.Segmento(i));
    if (mesma)
        return;
    propria.PontaA = pontaA;
    propria.PontaB = pontaB;
    propria.LadoA = lida.LadoA;
    propria.LadoB = lida.LadoB;
    propria.PontosDaRota = lida.PontosDaRota;
    for (int i = 1; i <= 3; ++i) {
        const TLinha* s = lida.Segmento(i);
        propria.Segmento(i)->Define(s->Orientacao(), s->Inicio(), s->Fim());
        propria.Segmento(i)->setVisible(s->isVisible());
    }
}

// The document's own XML, parsed; false when it cannot be written or read.
bool ArvoreDoProprioXML(TModelo& doc, pugi::xml_document& arvore)
{
    QByteArray xml;
    try {
        xml = XMLDosObjetos(doc, doc.Objetos());
    } catch (...) {
        return false;
    }
    return xmlio::CarregaBytes(arvore, xml);
}

using Pares = std::unordered_map<TBase*, TBase*>;
using ParesDeLigacoes = std::unordered_map<TComponente*, TComponente*>;
// Every object's connectors, by their place in the reading's list of that object.
using Lugares = std::unordered_map<const TBase*, std::unordered_map<const TComponente*, size_t>>;

// Connectors through their labels, which keep their identifiers.
std::optional<ParesDeLigacoes> LigacoesCorrespondentes(const TModelo& lido, const Pares& par)
{
    ParesDeLigacoes parLigacao;
    for (TComponente* c : lido.Componentes())
        if (auto* l = dynamic_cast<TLigacao*>(c)) {
            const auto r = l->Rotulo() ? par.find(l->Rotulo()) : par.end();
            TLigacao* propria = r != par.end() ? static_cast<TCardinalidade*>(r->second)->Ligacao() : nullptr;
            if (!propria || !parLigacao.emplace(l, propria).second)
                return std::nullopt;
        }
    return parLigacao;
}

// The document's components in the reading's ownership order.
std::vector<TComponente*> OrdemDaLeitura(const TModelo& lido, const Pares& par, const ParesDeLigacoes& parLigacao,
                                         size_t quantos)
{
    std::vector<TComponente*> ordem;
    ordem.reserve(quantos);
    for (TComponente* c : lido.Componentes()) {
        if (auto* b = dynamic_cast<TBase*>(c))
            ordem.push_back(par.at(b));
        else if (auto l = parLigacao.find(c); l != parLigacao.end())
            ordem.push_back(l->second);
    }
    return ordem;
}

std::optional<Lugares> LugaresDasLigacoes(const Pares& par, const ParesDeLigacoes& parLigacao)
{
    Lugares lugares;
    for (const auto& [l, o] : par) {
        const std::vector<TComponente*>& ligacoes = l->Ligacoes().Itens();
        auto& lugar = lugares[o];
        for (size_t i = 0; i < ligacoes.size(); ++i)
            lugar.emplace(parLigacao.at(ligacoes[i]), i);
        if (lugar.size() != ligacoes.size() || ligacoes.size() != o->Ligacoes().Itens().size())
            return std::nullopt;
        for (const TComponente* c : o->Ligacoes())
            if (!lugar.count(c))
                return std::nullopt;
    }
    return lugares;
}

} // namespace

bool TModelo::ArrumaComoReaberto()
{
    if (m_tipoDeModelo != ::TipoDeModelo::Conceitual && m_tipoDeModelo != ::TipoDeModelo::Logico)
        return false;
    pugi::xml_document arvore;
    if (!ArvoreDoProprioXML(*this, arvore))
        return false;
    TModelo lido;
    lido.DefineTipoLido(m_tipoDeModelo);
    if (!lido.LeXML(arvore))
        return false;

    const Pares par = ObjetosCorrespondentes(*this, lido);
    if (par.size() != lido.Objetos().size())
        return false;
    const std::optional<ParesDeLigacoes> parLigacao = LigacoesCorrespondentes(lido, par);
    if (!parLigacao)
        return false;
    std::vector<TComponente*> ordem = OrdemDaLeitura(lido, par, *parLigacao, m_componentes.size());
    if (ordem.size() != m_componentes.size())
        return false;
    const std::optional<Lugares> lugares = LugaresDasLigacoes(par, *parLigacao);
    if (!lugares)
        return false;

    // Nothing of this is an edit: the undo memory must not take it for one, and a schema
    // that was unchanged stays so.
    const int alteracoes = ContadorAlteracoes;
    const bool modificado = m_modificado;

    // Ownership order, as reading makes it (the lists kept in that order follow).
    m_componentes = std::move(ordem);
    for (TComponente* c : m_componentes)
        c->Sequencia = ++m_proximaSequencia;
    auto porSequencia = [](const TComponente* a, const TComponente* b) { return a->Sequencia < b->Sequencia; };
    std::sort(m_tabelas.begin(), m_tabelas.end(), porSequencia);
    for (auto& lista : m_porOID)
        std::sort(lista.begin(), lista.end(), porSequencia);

    // Drawing order and the order of every object's connectors.
    auto empilha = [this](QGraphicsItem* proprio, const QGraphicsItem* lido) {
        proprio->setZValue(lido->zValue());
        m_zTopo = qMax(m_zTopo, lido->zValue());
        m_zFundo = qMin(m_zFundo, lido->zValue());
    };
    // Walked in the reading's order: what a step brings to the front (the fields of a
    // table laid out) must not depend on where the objects lie in memory.
    const std::vector<TBase*> lidos = lido.Objetos();
    for (TBase* l : lidos) {
        TBase* o = par.at(l);
        empilha(o, l);
        if (auto* r = dynamic_cast<TBaseRelacao*>(l); r && r->Seta()) {
            // A table link's direction is offered by the inspector but kept by neither
            // file: it goes now rather than at the next opening.
            auto* propria = static_cast<TBaseRelacao*>(o);
            if (propria->SetaDirecao() != r->SetaDirecao())
                propria->SetSetaDirecao(r->SetaDirecao());
            empilha(propria->Seta(), r->Seta());
        }
    }
    for (const auto& [l, o] : *parLigacao)
        empilha(static_cast<TLigacao*>(o)->Tracado(), static_cast<TLigacao*>(l)->Tracado());
    for (TBase* o : Objetos()) {
        const auto& lugar = lugares->at(o);
        o->Ligacoes().Ordena([&](const TComponente* a, const TComponente* b) { return lugar.at(a) < lugar.at(b); });
    }

    // The layout reading ends with. Laying out again is not the same as laying out once
    // after reading for every shape (an object a typed value turned inside out routes
    // differently the second time), so the reading's own bounds and routes are then
    // taken where they still differ.
    for (TBase* b : Objetos())
        b->ReajustaLayout();
    for (TBase* l : lidos)
        if (TBase* o = par.at(l); o->BoundsRect() != l->BoundsRect()) {
            const bool bloqueado = o->Bloqueado();
            o->SetBloqueado(true);
            o->SetBounds(l->Left(), l->Top(), l->Width(), l->Height());
            o->SetBloqueado(bloqueado);
        }
    for (const auto& [l, o] : *parLigacao)
        TomaRota(*static_cast<TLigacao*>(o), *static_cast<const TLigacao*>(l), par);
    ContadorAlteracoes = alteracoes;
    if (!modificado && m_modificado)
        MarcaAlterado(false);
    return true;
}
