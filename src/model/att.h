#pragma once
// Hidden attributes: every diagram object keeps, in its TConjPAtt, the attributes that
// were taken out of the drawing, each with its sub-attributes, and a text form of the
// whole set for the binary stream.

#include <QPoint>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TConjPAtt;
class TAtributoOculto;

// One node of the tree the hidden-attribute page shows, as plain data: the page turns
// it into its own tree control and asks the set, through BuscaPorNo, which hidden
// attribute a chosen node stands for.
struct TNoOculto {
    // Images of the page's tree: only an attribute's own node has a fixed one.
    static constexpr int ImagemGrupo = 0;
    static constexpr int ImagemAtributo = 1;
    static constexpr int ImagemPropriedade = 2;

    QString Texto;
    int Imagem = ImagemGrupo;
    TAtributoOculto* Oculto = nullptr; // the hidden attribute of an attribute's node
    std::vector<TNoOculto> Filhos;
};

class TAtributoOculto {
public:
    TAtributoOculto() = default;
    TAtributoOculto(const TAtributoOculto&) = delete;
    TAtributoOculto& operator=(const TAtributoOculto&) = delete;
    // Frees the sub-attributes without recursing, however deep the tree.
    ~TAtributoOculto();

    QString Nome;
    QString Tipo;
    bool Identificador = false;
    QPoint Posicao{-1, -1};
    bool TabelaPropria = false;
    TAtributoOculto* Pai = nullptr;
    TConjPAtt* Conjunto = nullptr;

    int MinCard() const { return m_minCard; }
    int MaxCard() const { return m_maxCard; }
    // Values outside 0..1 are ignored.
    void SetMinCard(int v);
    // Values outside 1..21 are ignored; 0 only through SetNaoMultivalorado.
    void SetMaxCard(int v);
    void SetNaoMultivalorado() { m_maxCard = 0; }

    bool Composto() const { return !m_filhos.empty(); }
    bool Multivalorado() const { return m_maxCard > 0; }
    // Empty for a single-valued attribute, else "(min,max)" with 21 written "n".
    QString TextoCardinalidade() const;

    TAtributoOculto* AdicionaFilho(const QString& nome, const QString& tipo, int minCard, int maxCard,
                                   bool identificador, QPoint posicao);
    int QtdFilhos() const { return static_cast<int>(m_filhos.size()); }
    TAtributoOculto* Filho(int i) const;
    // Takes every sub-attribute out (their Pai is cleared); the caller adopts them.
    std::vector<std::unique_ptr<TAtributoOculto>> RetiraFilhos();
    // Appends hidden attributes taken from elsewhere as sub-attributes: each gets this
    // one as Pai, and every member of their trees this one's set.
    void AdotaFilhos(std::vector<std::unique_ptr<TAtributoOculto>> filhos);

private:
    friend class TConjPAtt;
    int m_minCard = 1;
    int m_maxCard = 0;
    std::vector<std::unique_ptr<TAtributoOculto>> m_filhos;
};

class TConjPAtt {
public:
    TConjPAtt() = default;
    TConjPAtt(const TConjPAtt&) = delete;
    TConjPAtt& operator=(const TConjPAtt&) = delete;

    TAtributoOculto* Adiciona(const QString& nome, const QString& tipo, int minCard, int maxCard, bool identificador,
                              QPoint posicao);
    // Appends hidden attributes taken from elsewhere (their trees join this set).
    void AdotaItens(std::vector<std::unique_ptr<TAtributoOculto>> itens);
    // Takes the whole list out, leaving the set empty.
    std::vector<std::unique_ptr<TAtributoOculto>> RetiraItens();
    // Destroys a hidden attribute of this set, at any depth, with its sub-attributes;
    // false when it is not one of this set's.
    bool Remove(TAtributoOculto* item);
    // The hidden attribute is one of this set's trees, at any depth.
    bool Contem(const TAtributoOculto* item) const;

    int Count() const { return static_cast<int>(m_itens.size()); }
    bool Vazio() const { return m_itens.empty(); }
    TAtributoOculto* Item(int i) const;
    // Every hidden attribute of every tree gets this set.
    void DefineConjunto();

    // The text form: one line per hidden attribute, depth first, CR LF between lines;
    // names and types with line breaks or "|" are escaped (see att.cpp).
    QString TextoOcultos() const;
    // The stored text form (the owner's _AOcultos), rebuilt by ReconstroiDoTexto.
    QString TextoGuardado;
    // Rebuilds the items from TextoGuardado and clears it. Throws std::runtime_error on
    // a malformed line or one nested limites::Aninhamento levels deep or more (what was
    // read before it stays).
    void ReconstroiDoTexto();

    // The page's tree: when the set is not empty, "Atributos:" becomes the first child
    // of no, holding each top-level hidden attribute's subtree (its name, then
    // "Propriedades" and, for a composite one, "Atributos" with its sub-attributes').
    void MostraNaArvore(TNoOculto& no) const;
    // The hidden attribute (at any depth) a node of that tree stands for; none for a
    // node of no attribute or of an attribute no longer in this set.
    TAtributoOculto* BuscaPorNo(const TNoOculto* no) const;

    // Leaves for the conversion: each hidden attribute repeated by its cardinality.
    void FolhasExpandidas(std::vector<TAtributoOculto*>& lista) const;

private:
    std::vector<std::unique_ptr<TAtributoOculto>> m_itens;
};
