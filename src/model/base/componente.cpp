/*
 * Keeps components and whatever points at them in step on both sides. A list records itself in a
 * component once per occurrence it holds, and a reference threads itself into the component's
 * doubly linked chain. The component's destructor walks both records, so lists drop it and
 * references become null; a list or reference that goes first takes itself out of them.
 */
#include "base/componente.h"

#include <algorithm>

TComponente::~TComponente()
{
    // Copy: each list unregisters itself while we walk.
    const auto listas = m_listas;
    for (TListaObjetos* l : listas)
        l->MembroDestruido(this);
    // Solta moves the head of the chain on to the next reference, which is what ends this loop.
    while (m_vinculos)
        m_vinculos->Solta();
}

void TVinculo::Prende(TComponente* c)
{
    if (c == m_c)
        return;
    Solta();
    m_c = c;
    if (!c)
        return;
    // Solta left m_anterior null, which marks this reference as the new head.
    m_proximo = c->m_vinculos;
    if (m_proximo)
        m_proximo->m_anterior = this;
    c->m_vinculos = this;
}

void TVinculo::Solta()
{
    if (!m_c)
        return;
    if (m_anterior)
        m_anterior->m_proximo = m_proximo;
    else
        m_c->m_vinculos = m_proximo;
    if (m_proximo)
        m_proximo->m_anterior = m_anterior;
    m_c = nullptr;
    m_anterior = m_proximo = nullptr;
}

TListaObjetos::~TListaObjetos()
{
    for (TComponente* c : m_itens)
        Desregistra(c);
}

bool TListaObjetos::Contem(const TComponente* c) const
{
    if (m_membros)
        return m_membros->count(const_cast<TComponente*>(c)) != 0;
    return std::find(m_itens.begin(), m_itens.end(), c) != m_itens.end();
}

int TListaObjetos::IndexOf(const TComponente* c) const
{
    auto it = std::find(m_itens.begin(), m_itens.end(), c);
    return it == m_itens.end() ? -1 : static_cast<int>(it - m_itens.begin());
}

// Called with c already in m_itens.
void TListaObjetos::Registra(TComponente* c)
{
    // The set is built when the 33rd member arrives, from m_itens that already holds c, so c needs
    // no insert of its own.
    if (m_membros)
        m_membros->insert(c);
    else if (m_itens.size() > LimiteSemConjunto)
        m_membros = std::make_unique<std::unordered_multiset<TComponente*>>(m_itens.begin(), m_itens.end());
    c->m_listas.push_back(this);
}

void TListaObjetos::Desregistra(TComponente* c)
{
    if (m_membros) {
        // Erasing through an iterator takes out one occurrence; by value it would also drop
        // duplicates still in m_itens.
        auto m = m_membros->find(c);
        if (m != m_membros->end())
            m_membros->erase(m);
    }
    auto& v = c->m_listas;
    auto it = std::find(v.begin(), v.end(), this);
    if (it != v.end())
        v.erase(it);
}

void TListaObjetos::Adiciona(TComponente* c)
{
    m_itens.push_back(c);
    Registra(c);
}

void TListaObjetos::Insere(int i, TComponente* c)
{
    m_itens.insert(m_itens.begin() + i, c);
    Registra(c);
}

bool TListaObjetos::Remove(TComponente* c)
{
    int i = IndexOf(c);
    if (i < 0)
        return false;
    RemoveEm(i);
    return true;
}

void TListaObjetos::RemoveEm(int i)
{
    TComponente* c = m_itens[static_cast<size_t>(i)];
    m_itens.erase(m_itens.begin() + i);
    Desregistra(c);
}

void TListaObjetos::Limpa()
{
    for (TComponente* c : m_itens)
        Desregistra(c);
    m_itens.clear();
    m_membros.reset();
}

void TListaObjetos::MembroDestruido(TComponente* c)
{
    // A component may sit in a list more than once; drop every occurrence.
    m_itens.erase(std::remove(m_itens.begin(), m_itens.end(), c), m_itens.end());
    // By value, every duplicate goes at once; a repeated call from ~TComponente then finds
    // nothing.
    if (m_membros)
        m_membros->erase(c);
    auto& v = c->m_listas;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}
