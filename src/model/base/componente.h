#pragma once
// Everything a schema document owns (diagram objects and connectors) derives from
// TComponente. It gives the two services the object lists rely on: a class name (the
// name files carry) and the automatic removal of a destroyed member from every
// TListaObjetos that holds it. Kinds are tested through the type system (Eh<T>).

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_set>
#include <vector>

class TBase;
class TListaObjetos;
class TVinculo;

class TComponente {
public:
    TComponente() = default;
    TComponente(const TComponente&) = delete;
    TComponente& operator=(const TComponente&) = delete;
    virtual ~TComponente();

    // Exact class name ("TEntidade", ...). Files and the display names look it up.
    virtual std::string_view ClassName() const { return "TComponente"; }
    // The diagram object this is; none for a connector. Walks over every component take
    // it so, a cast across an object's two bases costing several times more.
    virtual TBase* ComoObjeto() { return nullptr; }
    virtual const TBase* ComoObjeto() const { return nullptr; }

    // Position in its document's ownership order (set when the document takes it).
    uint64_t Sequencia = 0;

private:
    friend class TListaObjetos;
    friend class TVinculo;
    std::vector<TListaObjetos*> m_listas; // lists that hold this object (usually 0..3)
    TVinculo* m_vinculos = nullptr;       // the references to this object
};

// True when c is a T (or derives from it).
template <class T>
bool Eh(const TComponente* c)
{
    return dynamic_cast<const T*>(c) != nullptr;
}

// Declares the class name of a class of the family.
#define VX_CLASSE(Classe, Base)                                                                                        \
public:                                                                                                                \
    std::string_view ClassName() const override                                                                        \
    {                                                                                                                  \
        return #Classe;                                                                                                \
    }                                                                                                                  \
                                                                                                                       \
private:

// An ordered, non-owning list of components. A member that is destroyed leaves the list
// by itself. Most lists are an object's attributes or connectors, a handful of members:
// those are searched in place. A list that grows past a few dozen (a large selection)
// keeps a set of its members beside it, so that membership tests stay constant time.
class TListaObjetos {
public:
    TListaObjetos() = default;
    TListaObjetos(const TListaObjetos&) = delete;
    TListaObjetos& operator=(const TListaObjetos&) = delete;
    ~TListaObjetos();

    int Count() const { return static_cast<int>(m_itens.size()); }
    bool Vazia() const { return m_itens.empty(); }
    TComponente* Item(int i) const { return m_itens[static_cast<size_t>(i)]; }
    TComponente* Ultimo() const { return m_itens.empty() ? nullptr : m_itens.back(); }
    bool Contem(const TComponente* c) const;
    int IndexOf(const TComponente* c) const;

    void Adiciona(TComponente* c);
    void Insere(int i, TComponente* c);
    bool Remove(TComponente* c);
    void RemoveEm(int i);
    void Limpa();
    void Troca(int i, int j) { std::swap(m_itens[static_cast<size_t>(i)], m_itens[static_cast<size_t>(j)]); }
    // Stable sort by a "less than" predicate.
    template <class Menor>
    void Ordena(Menor menor)
    {
        std::stable_sort(m_itens.begin(), m_itens.end(), menor);
    }

    const std::vector<TComponente*>& Itens() const { return m_itens; }
    auto begin() const { return m_itens.begin(); }
    auto end() const { return m_itens.end(); }

private:
    friend class TComponente;
    void Registra(TComponente* c);
    void Desregistra(TComponente* c);
    void MembroDestruido(TComponente* c);

    // Members past which the list keeps its set.
    static constexpr size_t LimiteSemConjunto = 32;

    std::vector<TComponente*> m_itens;
    std::unique_ptr<std::unordered_multiset<TComponente*>> m_membros; // only for long lists
};

// The part of a weak reference the component knows: every reference to a component is
// in a list the component holds, and a component that is destroyed turns each of them
// to none. No allocation: a reference is its pointer and its two neighbours.
class TVinculo {
protected:
    TVinculo() = default;
    ~TVinculo() { Solta(); }
    void Prende(TComponente* c);
    void Solta();
    TComponente* m_c = nullptr;

private:
    friend class TComponente;
    TVinculo* m_anterior = nullptr;
    TVinculo* m_proximo = nullptr;
};

// A pointer to a component that reads as none once the component is destroyed: for
// every reference to an object that outlives a call and does not own it. Assigning
// needs the complete type; reading does not.
template <class T>
class TRef : private TVinculo {
public:
    TRef() = default;
    TRef(T* p) { *this = p; } // NOLINT(google-explicit-constructor): stands for a pointer
    TRef(const TRef& outra) : TRef(outra.Get()) {}
    TRef& operator=(const TRef& outra)
    {
        if (this != &outra)
            *this = outra.Get();
        return *this;
    }
    TRef& operator=(T* p)
    {
        m_p = p;
        Prende(p);
        return *this;
    }
    T* Get() const { return m_c ? m_p : nullptr; }
    operator T*() const { return Get(); } // NOLINT(google-explicit-constructor)
    T* operator->() const { return Get(); }

private:
    T* m_p = nullptr;
};
