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
#include <algorithm>
#include <optional>
#include <pugixml.hpp>
#include <unordered_map>
#include <unordered_set>

#include "documento/copia.h"
#include "io/xmlio.h"
#include "documento/modelo.h"
#include "objects/atributo.h"
#include "objects/ligacao.h"
#include "objects/relacao.h"
#include "objects/tabela.h"

namespace {

// The document's component for each component of the reading, looked up by the reading's
// creation sequence. The reading made its components one after another, so their
// sequences are one dense range: a table indexed by them is read in step with the
// reading's lists, where hash tables of a hundred thousand pointers were read at random
// (a part of the tidy-up that grew faster than the schema).
class Correspondencia {
public:
    explicit Correspondencia(const TModelo& lido)
    {
        uint64_t maior = 0;
        for (const TComponente* c : lido.Componentes())
            if (c)
                maior = std::max(maior, c->Sequencia);
        m_tabela.assign(static_cast<size_t>(maior) + 1, nullptr);
    }
    // False when the reading's component has its pair already.
    bool Associa(const TComponente* lido, TComponente* proprio)
    {
        TComponente*& lugar = m_tabela[static_cast<size_t>(lido->Sequencia)];
        if (lugar)
            return false;
        lugar = proprio;
        return true;
    }
    TComponente* De(const TComponente* lido) const
    {
        return lido && lido->Sequencia < m_tabela.size() ? m_tabela[static_cast<size_t>(lido->Sequencia)] : nullptr;
    }
    TBase* Objeto(const TBase* lido) const { return static_cast<TBase*>(De(lido)); }

private:
    std::vector<TComponente*> m_tabela;
};

// Which object of the document each object of the reading is. Identifiers are kept by
// the XML form, except those of the bars of composite attributes, which are found
// through their attributes. False when the two do not match one to one.
bool ObjetosCorrespondentes(const std::vector<TBase*>& objetos, const std::vector<TBase*>& lidos, Correspondencia& par)
{
    QHash<int, TBase*> porOID;
    porOID.reserve(static_cast<qsizetype>(objetos.size()));
    for (TBase* o : objetos) {
        if (Eh<TBarraDeAtributos>(o))
            continue;
        if (porOID.contains(o->OID()))
            return false;
        porOID.insert(o->OID(), o);
    }
    if (lidos.size() != objetos.size())
        return false;
    for (TBase* l : lidos) {
        TBase* o = nullptr;
        if (auto* barra = dynamic_cast<TBarraDeAtributos*>(l)) {
            auto* a = barra->Atributo() ? dynamic_cast<TAtributo*>(porOID.value(barra->Atributo()->OID())) : nullptr;
            o = a ? a->Barra() : nullptr;
        } else {
            o = porOID.value(l->OID());
        }
        if (!o || o->ClassName() != l->ClassName() || !par.Associa(l, o))
            return false;
    }
    return true;
}

// The route the reading gave a connector: its ends in routing order, sides, corners and
// segments (its label is an object, placed with the others).
void TomaRota(TLigacao& propria, const TLigacao& lida, const Correspondencia& par)
{
    auto igual = [](const TLinha* a, const TLinha* b) {
        return a->isVisible() == b->isVisible() && a->Orientacao() == b->Orientacao() && a->Inicio() == b->Inicio() &&
               a->Fim() == b->Fim();
    };
    TBase* pontaA = par.Objeto(lida.PontaA);
    TBase* pontaB = par.Objeto(lida.PontaB);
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
bool ArvoreDoProprioXML(TModelo& doc, const std::vector<TBase*>& objetos, pugi::xml_document& arvore)
{
    QByteArray xml;
    try {
        xml = XMLDosObjetos(doc, objetos);
    } catch (...) {
        return false;
    }
    return xmlio::CarregaBytes(arvore, xml);
}

// Each connector of the reading with the document's.
using ParesDeLigacoes = std::vector<std::pair<TLigacao*, TLigacao*>>;
using Reordenadas = std::vector<std::pair<TBase*, std::vector<TComponente*>>>;

// Connectors through their labels, which keep their identifiers.
std::optional<ParesDeLigacoes> LigacoesCorrespondentes(const TModelo& lido, Correspondencia& par)
{
    ParesDeLigacoes parLigacao;
    for (TComponente* c : lido.Componentes())
        if (auto* l = dynamic_cast<TLigacao*>(c)) {
            TBase* rotulo = par.Objeto(l->Rotulo());
            TLigacao* propria = rotulo ? static_cast<TCardinalidade*>(rotulo)->Ligacao() : nullptr;
            if (!propria || !par.Associa(l, propria))
                return std::nullopt;
            parLigacao.emplace_back(l, propria);
        }
    return parLigacao;
}

// The document's components in the reading's ownership order.
// (every object of the reading has its pair by now, and so has every connector).
std::vector<TComponente*> OrdemDaLeitura(const TModelo& lido, const Correspondencia& par, size_t quantos)
{
    std::vector<TComponente*> ordem;
    ordem.reserve(quantos);
    for (TComponente* c : lido.Componentes())
        if (TComponente* proprio = par.De(c))
            ordem.push_back(proprio);
    return ordem;
}

// Whether no connector stands twice in the list. Lists are nearly all a few connectors
// long: those are compared in place.
bool SemRepeticao(const std::vector<TComponente*>& lista)
{
    if (lista.size() <= 16) {
        for (size_t i = 1; i < lista.size(); ++i)
            if (std::find(lista.begin(), lista.begin() + static_cast<std::ptrdiff_t>(i), lista[i]) !=
                lista.begin() + static_cast<std::ptrdiff_t>(i))
                return false;
        return true;
    }
    std::unordered_set<const TComponente*> vistos(lista.begin(), lista.end());
    return vistos.size() == lista.size();
}

// The objects whose connectors the reading lists in another order, each with its own
// connectors in that order; nullopt when the reading holds other connectors than the
// object. Most objects' lists are already in the reading's order, and are left alone.
std::optional<Reordenadas> LigacoesReordenadas(const std::vector<TBase*>& lidos, const Correspondencia& par)
{
    Reordenadas reordenadas;
    std::vector<TComponente*> lidas;
    for (TBase* l : lidos) {
        TBase* o = par.Objeto(l);
        const std::vector<TComponente*>& ligacoes = l->Ligacoes().Itens();
        const std::vector<TComponente*>& proprias = o->Ligacoes().Itens();
        if (ligacoes.size() != proprias.size())
            return std::nullopt;
        lidas.clear();
        for (TComponente* c : ligacoes) {
            TComponente* propria = par.De(c);
            if (!propria)
                return std::nullopt;
            lidas.push_back(propria);
        }
        if (!SemRepeticao(lidas))
            return std::nullopt;
        if (lidas == proprias)
            continue;
        const std::unordered_set<const TComponente*> membros(lidas.begin(), lidas.end());
        for (const TComponente* c : proprias)
            if (!membros.count(c))
                return std::nullopt;
        reordenadas.emplace_back(o, lidas);
    }
    return reordenadas;
}

} // namespace

bool TModelo::ArrumaComoReaberto()
{
    if (m_tipoDeModelo != ::TipoDeModelo::Conceitual && m_tipoDeModelo != ::TipoDeModelo::Logico)
        return false;
    const std::vector<TBase*> objetos = Objetos();
    pugi::xml_document arvore;
    if (!ArvoreDoProprioXML(*this, objetos, arvore))
        return false;
    TModelo lido;
    lido.DefineTipoLido(m_tipoDeModelo);
    if (!lido.LeXML(arvore))
        return false;

    // Each list of objects is made once: at this size every walk of the ownership list counts.
    const std::vector<TBase*> lidos = lido.Objetos();
    Correspondencia par(lido);
    if (!ObjetosCorrespondentes(objetos, lidos, par))
        return false;
    const std::optional<ParesDeLigacoes> parLigacao = LigacoesCorrespondentes(lido, par);
    if (!parLigacao)
        return false;
    std::vector<TComponente*> ordem = OrdemDaLeitura(lido, par, m_componentes.size());
    if (ordem.size() != m_componentes.size())
        return false;
    const std::optional<Reordenadas> reordenadas = LigacoesReordenadas(lidos, par);
    if (!reordenadas)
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
        // Most items already stand where the reading puts them; Qt would find so only
        // after a round of item notifications, and there are a few per object.
        if (proprio->zValue() != lido->zValue())
            proprio->setZValue(lido->zValue());
        m_zTopo = qMax(m_zTopo, lido->zValue());
        m_zFundo = qMin(m_zFundo, lido->zValue());
    };
    // Walked in the reading's order: what a step brings to the front (the fields of a
    // table laid out) must not depend on where the objects lie in memory. The document's
    // objects in that order are the ownership order just taken.
    std::vector<TBase*> proprios;
    proprios.reserve(lidos.size());
    for (TBase* l : lidos) {
        TBase* o = par.Objeto(l);
        proprios.push_back(o);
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
        empilha(o->Tracado(), l->Tracado());
    for (const auto& [o, lidas] : *reordenadas) {
        std::unordered_map<const TComponente*, size_t> lugar;
        for (size_t i = 0; i < lidas.size(); ++i)
            lugar.emplace(lidas[i], i);
        o->Ligacoes().Ordena([&](const TComponente* a, const TComponente* b) { return lugar.at(a) < lugar.at(b); });
    }

    // The layout reading ends with. Laying out again is not the same as laying out once
    // after reading for every shape (an object a typed value turned inside out routes
    // differently the second time), so the reading's own bounds and routes are then
    // taken where they still differ.
    for (TBase* b : proprios)
        b->ReajustaLayout();
    for (size_t i = 0; i < lidos.size(); ++i)
        if (TBase* l = lidos[i], *o = proprios[i]; o->BoundsRect() != l->BoundsRect()) {
            const bool bloqueado = o->Bloqueado();
            o->SetBloqueado(true);
            o->SetBounds(l->Left(), l->Top(), l->Width(), l->Height());
            o->SetBloqueado(bloqueado);
        }
    for (const auto& [l, o] : *parLigacao)
        TomaRota(*o, *l, par);
    ContadorAlteracoes = alteracoes;
    if (!modificado && m_modificado)
        MarcaAlterado(false);
    return true;
}
