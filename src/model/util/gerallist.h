#pragma once
// A general list of (text, code, object, number) items, sortable by text; used for
// menus and dictionaries.

#include <QString>
#include <memory>
#include <vector>

class TComponente;

struct TGeralItem {
    QString Descricao;
    int Numero = 0;
    int Codigo = 0;
    TComponente* Objeto = nullptr;
};

class TGeralList {
public:
    TGeralItem* Adiciona(const QString& texto, int codigo, TComponente* objeto, int numero);
    // The item at index, or none outside 0 .. Count() - 1.
    TGeralItem* Item(int indice) const;
    int Count() const { return static_cast<int>(m_itens.size()); }
    // Ascending by Descricao, ordinal and case-sensitive (selection sort).
    void Ordena();
    void Limpa() { m_itens.clear(); }

private:
    std::vector<std::unique_ptr<TGeralItem>> m_itens;
};
