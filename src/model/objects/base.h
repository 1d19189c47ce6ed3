#pragma once
// The diagram object family's base: TOrigem (a graphic piece drawn on a document),
// TPonto (selection handle) with the layers that draw handles, and TBase (every diagram
// object).
//
// Geometry is in whole document pixels. An item's pos() is its Left/Top in the scene
// (= document coordinates); Width/Height are stored; paint() works in local coordinates.

#include <QColor>
#include <QCursor>
#include <QGraphicsItem>
#include <QPoint>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "base/componente.h"
#include "base/fonte.h"

namespace pugi {
class xml_node;
}
class QFontMetrics;
class TModelo;
class TBase;
class TLigacao;
class TConjPAtt;

// What a piece shows when the view is so far out that objects are a few pixels across:
// one shape over a rectangle of its own coordinates, with its outline's colour and, when
// it has one, its fill's (alpha 0: none).
struct TResumo {
    // Varios: the piece shows several shapes, given by TControle::Resumos.
    enum Forma : uint8_t { Nada, Caixa, Losango, Elipse, Traco, Varios };
    Forma forma = Nada;
    QRect area;
    QRgb linha = 0;
    QRgb fundo = 0;
};

// A lightweight control drawn on a document: bounds (pos() is Left/Top), z-order.
// Added to the document's scene on the top of the drawing order.
class TControle : public QGraphicsItem {
public:
    explicit TControle(TModelo* modelo);
    ~TControle() override;

    TModelo* Modelo() const { return m_modelo; }

    int Left() const { return qRound(x()); }
    int Top() const { return qRound(y()); }
    int Width() const { return m_largura; }
    int Height() const { return m_altura; }
    QRect BoundsRect() const { return QRect(Left(), Top(), m_largura, m_altura); }
    void BringToFront();

    QRectF boundingRect() const override { return QRectF(0, 0, m_largura, m_altura); }
    // Nothing unless the piece says otherwise.
    virtual TResumo Resumo() const { return {}; }
    // The shapes of a piece whose Resumo is Varios, appended.
    virtual void Resumos(std::vector<TResumo>& /*saida*/) const {}
    // Asks for the memory a walk over many items reads next: the item itself, or (once it
    // is there) Qt's data of it.
    void PreparaLeitura(bool dadosDoQt) const
    {
        if (dadosDoQt)
            __builtin_prefetch(d_ptr.data());
        else {
            __builtin_prefetch(this);
            __builtin_prefetch(reinterpret_cast<const char*>(this) + 64);
        }
    }

protected:
    // Moves and resizes the item itself, with nothing else attached.
    void AplicaLimites(int l, int t, int w, int h);

    TModelo* m_modelo = nullptr;
    size_t m_indiceNaCena = 0; // place in the document's list of items (see TModelo::ItemCriado)
    friend class TModelo;
    int m_largura = 0;
    int m_altura = 0;
};

// Auxiliary piece drawn on a document (handles, connector segments, the balloon, ...).
class TOrigem : public TControle {
public:
    // The piece is drawn on the document, or on the document of the given object.
    explicit TOrigem(TModelo* modelo) : TControle(modelo) {}
    explicit TOrigem(TBase* dono);

    virtual void SetBounds(int l, int t, int w, int h) { AplicaLimites(l, t, w, h); }
};

// A selection handle: a 6 x 6 square on one corner of its object. It is not an item
// of its own: selecting a large schema shows hundreds of thousands of handles, and the
// handles of a selection are drawn, hit and dragged by the layer they are shown in
// (TCamadaDeAlcas), stacked exactly where their own items would be.
class TPonto {
public:
    static constexpr int Lado = 6;
    static constexpr int Recuo = 3;

    TPonto(TBase* dono, int indice) : m_dono(dono), m_indiceFixo(static_cast<uint8_t>(indice)) {}
    TPonto(const TPonto&) = delete;
    TPonto& operator=(const TPonto&) = delete;

    TBase* Dono() const { return m_dono; }
    int Indice() const { return m_indice; } // 0 until first placed
    // The two handles that follow this one when it is dragged (none until placed).
    TPonto* Parceiro(int n) const;
    TColor Cor() const { return m_cor; }
    void SetCor(TColor c);
    bool Arrastando() const { return m_arrastando; }

    int Left() const { return m_left; }
    int Top() const { return m_top; }
    int Width() const { return Lado; }
    int Height() const { return Lado; }
    QRect BoundsRect() const { return QRect(m_left, m_top, Lado, Lado); }
    // Shown with its object's selection (and only while the object itself is shown).
    bool isVisible() const;
    // The stacking order it is drawn at: above everything raised before it was shown.
    qreal zValue() const;
    QCursor cursor() const;
    Qt::CursorShape FormaDoCursor() const { return m_cursor; }

    // Puts the handle on its corner of the owner (the handle table of the object base).
    void Posiciona();
    void Coloca(int l, int t);

    // Mouse operations, also driven directly by tests: positions are local to the handle.
    void MouseDown(QPoint local);
    void MouseMove(QPoint local);
    void MouseUp();

private:
    TBase* m_dono;
    int m_left = 0;
    int m_top = 0;
    TColor m_cor = cores::clBlack;
    uint8_t m_indiceFixo; // which corner this handle is (1..4)
    uint8_t m_indice = 0;
    bool m_arrastando = false;
    Qt::CursorShape m_cursor = Qt::PointingHandCursor;
    QPoint m_origemArraste;
};

class TCamadaDeAlcas;

// The four handles of one object, made together (one allocation) the first time they
// are needed: most objects of a large schema are never selected.
struct TAlcas {
    explicit TAlcas(TBase* dono) : pontos{{{dono, 1}, {dono, 2}, {dono, 3}, {dono, 4}}} {}
    std::array<TPonto, 4> pontos;
    TCamadaDeAlcas* camada = nullptr; // the layer they are shown in; none while hidden
    size_t lugar = 0;                 // their place in that layer's order
    QRect Limites() const;            // the four squares together
};

// One item that draws the handles shown one after another with nothing raised between
// them. A handle is drawn as if raised to the top when shown: over what was there, under
// what is made or raised later. Handles shown in a row, with nothing raised in between,
// would sit at neighbouring places of the stacking order with nothing else among them,
// so one item at that place draws them the same (later ones over earlier ones). Anything
// raised afterwards closes the layer; the next handles shown open another. Hit testing
// answers only on a handle, so that the objects under it keep the hover.
class TCamadaDeAlcas : public TOrigem {
public:
    explicit TCamadaDeAlcas(TModelo* modelo);
    ~TCamadaDeAlcas() override;

    void Poe(TAlcas* alcas);
    void Tira(TAlcas* alcas);
    // A handle of the layer moved from `antes` or changed colour.
    void Mudou(const TAlcas* alcas, const QRect& antes);
    bool Vazia() const { return m_quantas == 0; }
    // The topmost handle at the scene point, as the handles' own items were hit.
    TPonto* AlcaEm(const QPointF& p) const;
    // The handle being dragged leaves with its object.
    void Esquece(const TBase* dono);

    QRectF boundingRect() const override { return QRectF(m_limites); }
    QPainterPath shape() const override;
    bool contains(const QPointF& p) const override { return AlcaEm(p) != nullptr; }
    bool collidesWithPath(const QPainterPath& path, Qt::ItemSelectionMode mode) const override;
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override;
    // Each handle shown a filled square.
    TResumo Resumo() const override;
    void Resumos(std::vector<TResumo>& saida) const override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* e) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* e) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* e) override;

private:
    void Abrange(const QRect& r);
    std::vector<TAlcas*> m_alcas; // in the order shown; a hidden one leaves an empty slot
    size_t m_quantas = 0;
    QRect m_limites;
    TPonto* m_arrastada = nullptr;
};

// The layers of a document: the open one (the last, while nothing was raised after it)
// and those emptied, kept to be used again.
class TCamadasDeAlcas {
public:
    explicit TCamadasDeAlcas(TModelo* modelo) : m_modelo(modelo) {}
    ~TCamadasDeAlcas();
    TCamadasDeAlcas(const TCamadasDeAlcas&) = delete;
    TCamadasDeAlcas& operator=(const TCamadasDeAlcas&) = delete;

    // The layer for handles shown now, on top of everything shown or raised before.
    TCamadaDeAlcas* Aberta();
    void Esvaziada(TCamadaDeAlcas* c);
    void Esquece(const TBase* dono);
    // Gives the handle under the point, if any, its cursor (the view shows the cursor of
    // the topmost item under the mouse; a layer's depends on the handle).
    void AtualizaCursor(const QPointF& p);

private:
    TModelo* m_modelo;
    std::vector<std::unique_ptr<TCamadaDeAlcas>> m_camadas;
    std::vector<TCamadaDeAlcas*> m_livres;
    TCamadaDeAlcas* m_aberta = nullptr;
};

struct TDistribuicao {
    int Espaco = 0;
    int Lado = 0;
};

// Differences old minus new of the last change of bounds.
struct TDeslocamento {
    int Left = 0, Top = 0, Width = 0, Height = 0;
};

class TBase : public TControle, public TComponente {
    VX_CLASSE(TBase, TComponente)
public:
    explicit TBase(TModelo* modelo);
    ~TBase() override;
    TBase* ComoObjeto() override { return this; }
    const TBase* ComoObjeto() const override { return this; }
    // What the object adds to the document's occupied area (TModelo::AreaOcupada).
    virtual QRect AreaOcupada() const { return BoundsRect(); }

    // Destroys the object by the destruction rules (connectors, attributes, lists) and
    // frees it. Every deletion of a diagram object goes through here.
    void Libera();

    // ---- virtual operations, in their slot order ----
    virtual void SetNome(const QString& nome);
    virtual void MostraSelecao(bool b);
    virtual void PosicionaPontos();
    virtual void SetBloqueado(bool b);
    virtual void Desliga();
    virtual bool PodeLigar(TBase* outro) const;
    virtual void ReposicionaLigacoes();
    virtual void RedimensionaPelosPontos();
    virtual void Moveu(int dl, int dt, int dw, int dh);
    virtual void CalculaPontosDeLigacao();
    virtual void AjustaLigacao(TLigacao* ligacao, TBase* objeto);
    virtual void Clicado();
    virtual void MouseSobre();
    virtual void SalvaLigacoes(pugi::xml_node& no);
    virtual void SalvaXML(pugi::xml_node& no);
    virtual void Destaca(bool b);
    virtual void SelecionaAtributos();
    virtual void Redesenha();
    virtual void OrganizaAtributos();
    virtual void Carregado();

    // ---- hooks the document's general operations ask of each kind ----
    // Image of the kind in the main image list (object lists, search menu).
    virtual int CodigoDaImagem() const;
    // A field that only separates groups of fields.
    virtual bool EhSeparador() const { return false; }
    // Value this object contributes to the document's lists of distinct values.
    virtual bool ValorDistinto(int qual, QString& valor) const { return false; }
    // Deletion rules of kinds that are not simply destroyed (cardinality labels):
    // returns true when the kind handled its deletion itself.
    virtual bool TrataExclusao() { return false; }
    // The font changed (size rules that follow the text).
    virtual void FonteAlterada() {}
    // A connector touching this object was just routed (its sides are recorded).
    virtual void AposRota(TLigacao* ligacao) {}
    // A mouse drag of the object has just ended.
    virtual void AposArrastar() {}
    // How far handles 2 to 4 sit inside the object's far edges.
    virtual int RecuoDasAlcas() const { return TPonto::Recuo; }

    // ---- published properties ----
    QString Nome() const { return m_nome; }
    int OID() const { return m_oid; }
    void SetOID(int oid);
    QString Observacoes() const { return m_observacoes; }
    void SetObservacoes(const QString& t);
    QString Dicionario() const { return m_dicionario; }
    void SetDicionario(const QString& t);
    const TFonte& Font() const { return m_fonte; }
    void SetFont(const TFonte& f);
    TColor FontColor() const { return m_fonte.Cor; }
    void SetFontColor(TColor c);
    uint8_t FontStyles() const { return m_fonte.Estilo; }
    void SetFontStyles(uint8_t s);
    TListaObjetos& Atributos() { return m_atributos; }
    TListaObjetos& Ligacoes() { return m_ligacoes; }
    const TListaObjetos& Ligacoes() const { return m_ligacoes; }
    TListaObjetos& Anexos() { return m_anexos; }
    // Few objects have hidden attributes: the set is made the first time it is changed.
    TConjPAtt& AOcultos();
    const TConjPAtt& AOcultos() const;
    // Text form of the hidden attributes; setting it stores the text for Carregado.
    QString _AOcultos() const;
    void Set_AOcultos(const QString& t);
    QString Futuro() const { return m_futuro; }
    void SetFuturo(const QString& t);

    // ---- state ----
    // Selection handle 1..4 (made, with the other three, the first time one is needed).
    TPonto* Ponto(int i) const
    {
        CriaPontos();
        return &m_alcas->pontos[static_cast<size_t>(i - 1)];
    }
    // The handles, once made (their layer says whether they are shown).
    const TAlcas* Alcas() const { return m_alcas.get(); }
    // The four handles' colour at once (green in a multiple selection, black otherwise).
    void SetCorDasAlcas(TColor c);
    bool Nula() const { return m_nula; }
    void SetNula(bool b) { m_nula = b; }
    // Anchor points a1..a4 (1 left, 2 top, 3 right, 4 bottom), document coordinates.
    QPoint PontoDeLigacao(int lado) const { return m_pontosDeLigacao[static_cast<size_t>(lado - 1)]; }
    void SetPontoDeLigacao(int lado, QPoint p) { m_pontosDeLigacao[static_cast<size_t>(lado - 1)] = p; }
    TDistribuicao Distribuicao;
    const TDeslocamento& Deslocamento() const { return m_deslocamento; }
    std::function<void(TBase*)> AoMover;
    bool Bloqueado() const { return m_bloqueado; }
    bool Destruindo() const { return m_destruindo; }
    void SetDestruindo(bool b) { m_destruindo = b; }
    // Destroying this object may take its dependants along (not while the document is
    // closing or rebuilding from a stream).
    bool PodeCascatear() const;
    // Last mouse position over the object, local coordinates.
    QPoint UltimoMouse() const { return m_ultimoMouse; }
    bool Selecionado() const { return m_selecionado; }
    bool Arrastando() const { return m_arrastando; }
    QPoint OrigemArraste() const { return m_origemArraste; }
    bool ReajustarAoSoltar() const { return m_reajustarAoSoltar; }
    bool Ordenando = false;
    TRef<TBase> Correspondente;
    int QtdLigacoesNoLado(int lado) const;

    // ---- geometry ----
    // Every move or resize, by the mouse, the inspector, code or a file. The values are
    // first brought inside limites::Coordenada, so that no kind's geometry overflows,
    // then the kind applies them (AlteraLimites).
    void SetBounds(int l, int t, int w, int h);
    void SetLeft(int l) { SetBounds(l, Top(), m_largura, m_altura); }
    void SetTop(int t) { SetBounds(Left(), t, m_largura, m_altura); }
    void SetWidth(int w) { SetBounds(Left(), Top(), w, m_altura); }
    void SetHeight(int h) { SetBounds(Left(), Top(), m_largura, h); }
    // The platform's "adjust size": re-applies the current bounds, which re-routes.
    void ReajustaLayout();
    void EnquadraNoModelo();

    // Mouse operations, also driven directly by tests: positions are local.
    void MouseDown(QPoint local, Qt::KeyboardModifiers mods);
    void MouseMove(QPoint local);
    void MouseUp();

    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override;

protected:
    // The change of bounds itself, with values already inside their limits; kinds that
    // keep geometry of their own extend it.
    virtual void AlteraLimites(int l, int t, int w, int h);
    // Draws the name centred in the object (called last by the subclasses that show it).
    void PintaNome(QPainter* p);
    void Repinta() { update(); }
    void MarcaAlterado();

    void mousePressEvent(QGraphicsSceneMouseEvent* e) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* e) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* e) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* e) override;

    QString m_nome;
    int m_oid = 0;
    QString m_observacoes;
    QString m_dicionario;
    QString m_futuro;
    std::unique_ptr<TConjPAtt> m_aOcultos; // none until AOcultos() is asked for a change
    TFonte m_fonte;
    TListaObjetos m_atributos;
    TListaObjetos m_ligacoes;
    TListaObjetos m_anexos;
    void CriaPontos() const;
    mutable std::unique_ptr<TAlcas> m_alcas;
    std::array<QPoint, 4> m_pontosDeLigacao{};
    TDeslocamento m_deslocamento;
    bool m_nula = false;
    bool m_bloqueado = false;
    bool m_destruindo = false;
    bool m_selecionado = false;
    bool m_arrastando = false;
    bool m_reajustarAoSoltar = false;
    bool m_atributosPossuidos = false; // the attribute list owns its members (on destruction)
    bool m_pressionado = false;        // a left press is under way (for the click)
    QPoint m_origemArraste;
    QPoint m_ultimoMouse;
};

// Display name of an object kind by its exact class name; empty when not listed.
QString NomeDoTipo(std::string_view classe);
// The text shortened to the width with "..." (measured as one line).
QString CortaTexto(const QFontMetrics& fm, int larguraMaxima, const QString& texto);
// 1 plus the number of line breaks (CR LF, lone CR and lone LF each count once).
int ContaLinhas(const QString& texto);
// The same text with CR LF and lone CR turned into LF, for drawing.
QString NormalizaQuebras(const QString& texto);
