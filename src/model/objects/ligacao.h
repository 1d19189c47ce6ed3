#pragma once
// Connectors: orthogonal polylines of up to three segments between two objects, with a
// cardinality label, the spreading of several connectors along one side of an entity
// or table, and the arrow mark a relationship can show beside its diamond.

#include <QColor>
#include <QPainterPath>
#include <QPoint>
#include <QRect>
#include <array>

#include "base/componente.h"
#include "objects/base.h"
#include "objects/texto.h"

class TModelo;
class TLigacao;
class TCardinalidade;

class TTracado;

// One straight segment of a connector, in a strip 5 pixels thick. Its bounds are kept
// also while it is hidden (the stream form stores them). The segments are drawn, hit and
// stacked as one piece, their connector's TTracado: three scene items per connector
// were most of what a large schema's connectors cost.
class TLinha {
public:
    static constexpr int Espessura = 5;

    int Orientacao() const { return m_orientacao; } // 0 vertical, 1 horizontal
    QPoint Inicio() const { return m_inicio; }
    QPoint Fim() const { return m_fim; }
    // Takes the orientation and the (ordered, shifted) points; sets the bounds.
    void Define(int orientacao, QPoint inicio, QPoint fim);
    QRect BoundsRect() const { return m_limites; }
    bool isVisible() const { return m_visivel; }
    void setVisible(bool v);
    bool Fraca() const;
    QColor Cor() const;

private:
    friend class TTracado;
    TTracado* m_tracado = nullptr;
    int m_orientacao = 0;
    QPoint m_inicio, m_fim;
    QRect m_limites;
    bool m_visivel = false;
};

// The drawing of a connector's segments: one item over the visible ones, stacked where
// its first segment would be, hit only on the segments' strips.
class TTracado : public TOrigem {
public:
    TTracado(TLigacao* ligacao, TModelo* modelo);

    TLigacao* Ligacao() const { return m_ligacao; }
    TLinha& Segmento(int i) { return m_segmentos[static_cast<size_t>(i - 1)]; } // 1..3
    const TLinha& Segmento(int i) const { return m_segmentos[static_cast<size_t>(i - 1)]; }
    bool Fraca() const { return m_fraca; }
    void SetFraca(bool v);
    bool SemPintura() const { return m_semPintura; }
    void SetSemPintura(bool v);
    QColor Cor() const { return m_cor; }
    void SetCor(const QColor& c);

    QRectF boundingRect() const override { return m_local; }
    QPainterPath shape() const override;
    // Each visible segment a stroke.
    TResumo Resumo() const override;
    void Resumos(std::vector<TResumo>& saida) const override;
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* e) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* e) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* e) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* e) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* e) override;

private:
    friend class TLinha;
    // The bounds become those of the visible segments, and the item shows while one is.
    void SegmentosMudaram();
    // The visible segment under a point in the item's coordinates (1..3), or 0.
    int SegmentoEm(QPointF local) const;
    void PintaSegmento(QPainter* p, const TLinha& s) const;

    TLigacao* m_ligacao;
    std::array<TLinha, 3> m_segmentos{};
    bool m_fraca = false;
    bool m_semPintura = false;
    int m_pressionado = 0; // the segment a press landed on, for its release
    QRectF m_local;        // the visible segments' bounds, from the first one's corner
    QColor m_cor = Qt::black;
};

class TLigacao : public TComponente {
    VX_CLASSE(TLigacao, TComponente)
public:
    // Three hidden segments (one drawing), then the hidden label (unless the document is rebuilding
    // from a stream, where labels come from the stream).
    explicit TLigacao(TModelo* modelo);
    ~TLigacao() override;

    TModelo* Modelo() const { return m_modelo; }
    // Segments 1..3 (none on a connector of no document).
    TLinha* Segmento(int i) const { return m_tracado ? &m_tracado->Segmento(i) : nullptr; }
    TTracado* Tracado() const { return m_tracado; }

    TRef<TBase> PontaA;
    TRef<TBase> PontaB;
    TRef<TBase> Origem;
    TRef<TBase> Destino;
    std::array<QPoint, 4> PontosDaRota{}; // K1..K4
    int Orientacao = 0;
    int LadoA = 0;
    int LadoB = 0;
    bool SoMedir = false;

    TCardinalidade* Rotulo() const { return m_rotulo; }
    void SetRotulo(TCardinalidade* r) { m_rotulo = r; }

    // Side recorded at the object (LadoA at PontaA, LadoB at PontaB); 0 for neither.
    int LadoEm(const TBase* obj) const;
    TBase* OutraPonta(const TBase* obj) const;

    // Joins origin (first end) to destination (second end) and routes.
    bool Liga(TBase* origem, TBase* destino);
    // The routing rule; false when an end is missing.
    bool Roteia();
    // Routes in measure-only mode: sides and points recorded, segments hidden.
    bool Mede();

    void SuspendePintura(bool suspensa);
    bool PinturaSuspensa() const { return m_pinturaSuspensa; }
    bool MostraCardinalidade() const { return m_mostraCardinalidade; }
    void SetMostraCardinalidade(bool v);
    // Double-clicking a segment: the other L-shaped route.
    void TrocaOrientacao();
    bool Fraca() const;
    void SetFraca(bool v);
    void AtualizaCorDosSegmentos(const QColor& c);
    // Puts the label beside the end that is an entity or a table.
    void PosicionaCardinalidade();

private:
    void PosicionaSegmento(int i, int orientacao, QPoint p, QPoint q);

    TModelo* m_modelo;
    TTracado* m_tracado = nullptr;
    TCardinalidade* m_rotulo = nullptr;
    bool m_pinturaSuspensa = false;
    bool m_mostraCardinalidade = false;
};

// The cardinality label of a connector: role text and one of the four cardinalities.
class TCardinalidade : public TBaseTexto {
    VX_CLASSE(TCardinalidade, TBaseTexto)
public:
    explicit TCardinalidade(TModelo* modelo);
    ~TCardinalidade() override;

    static QString TextoDoCodigo(int codigo);
    // Colour of the connector while the label is selected (green; blue for the labels
    // of a selected table link).
    TColor CorDestaque() const { return m_corDestaque; }
    void SetCorDestaque(TColor c) { m_corDestaque = c; }

    TLigacao* Ligacao() const { return m_ligacao; }
    void SetLigacao(TLigacao* l) { m_ligacao = l; }

    int Cardinalidade() const { return m_cardinalidade; }
    void SetCardinalidade(int v);
    // The code given at creation (by creators and the file reader).
    void DefineCardinalidade(int codigo);
    // Stores the code without a change mark or repaint (the opposite-end rule).
    void DefineCardinalidadeDireta(int codigo) { m_cardinalidade = codigo; }
    bool Fixa() const { return m_fixa; }
    void SetFixa(bool v);
    bool Fraca() const;
    void SetFraca(bool v);
    int OrientacaoLinha() const;
    void SetOrientacaoLinha(int v);
    // The whole connector as 36 numbers (binary stream form).
    QString _Comando() const;
    void Set_Comando(const QString& t) { m_comando = t; }

    // The text as drawn: role and cardinality, in reading order towards the destination.
    QString TextoExibido() const;

    void MostraSelecao(bool b) override;
    void AlteraLimites(int l, int t, int w, int h) override;
    void SalvaXML(pugi::xml_node& no) override;
    void Carregado() override;
    bool TrataExclusao() override;
    TResumo Resumo() const override;
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override;

protected:
    void AtualizaTamanho() override;

private:
    TLigacao* m_ligacao = nullptr;
    int m_cardinalidade = 4;
    bool m_fixa = false;
    TColor m_corDestaque = cores::clGreen;
    QString m_comando;
};

// The arrow beside a relationship's diamond that shows its reading direction.
class TSeta : public TOrigem {
public:
    static constexpr int Tamanho = 9;
    explicit TSeta(TBase* relacao);

    int Direcao() const { return m_direcao; }
    void SetDirecao(int codigo); // stores and re-places
    // Re-places the mark beside its relationship (codes 1 to 8).
    void Posiciona();

    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override;

private:
    TBase* m_relacao;
    int m_direcao = 0;
};

// Spreading of the connectors along each side of an entity or table.
void DistribuiLados(TBase* objeto);
void DistribuiLado(TBase* objeto, int lado, int n);
// The order of two connectors along one side of E (negative: c1 first).
int ComparaLigacoes(const TBase* E, int lado, const TLigacao* c1, const TLigacao* c2);
// An end that takes part in distribution: an entity of either kind or a table.
bool EhEntidadeOuTabela(const TBase* obj);
