/*
 * Keeps items in insertion order until sorted; each one is a separate heap object, so the pointers
 * handed out stay valid while the list grows or is sorted, until Limpa destroys them.
 */
#include "util/gerallist.h"

TGeralItem* TGeralList::Adiciona(const QString& texto, int codigo, TComponente* objeto, int numero)
{
    auto item = std::make_unique<TGeralItem>();
    item->Descricao = texto;
    item->Codigo = codigo;
    item->Objeto = objeto;
    item->Numero = numero;
    m_itens.push_back(std::move(item));
    return m_itens.back().get();
}

TGeralItem* TGeralList::Item(int indice) const
{
    if (indice < 0 || indice >= Count())
        return nullptr;
    return m_itens[static_cast<size_t>(indice)].get();
}

void TGeralList::Ordena()
{
    const size_t n = m_itens.size();
    // i + 1 < n also holds for an empty list, where the unsigned n - 1 would wrap.
    for (size_t i = 0; i + 1 < n; ++i) {
        size_t menor = i;
        for (size_t j = i + 1; j < n; ++j)
            if (QString::compare(m_itens[j]->Descricao, m_itens[menor]->Descricao, Qt::CaseSensitive) < 0)
                menor = j;
        if (menor != i)
            std::swap(m_itens[i], m_itens[menor]);
    }
}
