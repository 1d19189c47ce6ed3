#pragma once
// Text boxes (free notes and, through TCardinalidade, connector labels), the balloon
// hint that lists an object's hidden attributes, and the rubber-band selection frame.

#include "objects/base.h"

class TBaseTexto : public TBase {
    VX_CLASSE(TBaseTexto, TBase)
public:
    explicit TBaseTexto(TModelo* modelo);

    static constexpr TColor CorPadrao = 0xF0CAA6; // sky blue

    bool TamAuto() const { return m_tamAuto; }
    void SetTamAuto(bool v);
    int TipoMoldura() const { return m_tipo; }
    void SetTipoMoldura(int v);
    TColor CorFundo() const { return m_cor; }
    void SetCorFundo(TColor v);
    int16_t Alinhamento() const { return m_alinhamento; }
    void SetAlinhamento(int16_t v);
    // Values read from a file, stored as they are.
    void DefineLidos(bool tamAuto, TColor cor, int tipo)
    {
        m_tamAuto = tamAuto;
        m_cor = cor;
        m_tipo = tipo;
        AtualizaTamanho();
    }

    void SetNome(const QString& nome) override;
    void AlteraLimites(int l, int t, int w, int h) override;
    void SalvaXML(pugi::xml_node& no) override;
    TResumo Resumo() const override;
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override;

protected:
    // Size rules that follow the text; run when the text, font, frame or width change.
    virtual void AtualizaTamanho();
    // Draws the box and the text of the given frame type (the label draws type 0).
    void PintaCaixa(QPainter& p, const QString& texto);
    // Space the frame's shadow takes on the right and bottom.
    int Sombra() const { return m_tipo == 1 ? 2 : 0; }
    void FonteAlterada() override { AtualizaTamanho(); }

    bool m_tamAuto = true;
    int m_tipo = 0;
    TColor m_cor = CorPadrao;
    int16_t m_alinhamento = 0;
    bool m_ajustando = false;
};

// A free text or note placed by the analyst ("Observação").
class TTexto : public TBaseTexto {
    VX_CLASSE(TTexto, TBaseTexto)
public:
    int CodigoDaImagem() const override { return 9; }
    explicit TTexto(TModelo* modelo) : TBaseTexto(modelo) {}
    // Published names of the box's properties.
    int Tipo() const { return TipoMoldura(); }
    void SetTipo(int v) { SetTipoMoldura(v); }
    TColor Cor() const { return CorFundo(); }
    void SetCor(TColor v) { SetCorFundo(v); }
    int16_t TextAlin() const { return Alinhamento(); }
    void SetTextAlin(int16_t v) { SetAlinhamento(v); }
};

// The balloon shown over an object to list its hidden attributes.
class THintBalao : public TOrigem {
public:
    explicit THintBalao(TModelo* modelo);

    int PosiSeta() const { return m_posiSeta; }
    void SetPosiSeta(int v);
    QString Texto() const { return m_texto; }
    void SetTexto(const QString& t);
    // Shows the balloon pointing at the target (left, top, right, bottom; document
    // coordinates, right and bottom just outside the target).
    void Show(int esquerda, int topo, int direita, int baixo, const QString& texto);
    // Shows the balloon pointing at an object; it hides when that object is destroyed.
    void Show(TBase* alvo, const QString& texto);
    // The document tells the balloon of every component it loses.
    void ComponenteRemovido(const TComponente* c);
    bool Reserva() const { return m_reserva; }

    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override;

private:
    void Posiciona();
    bool PosicionaEm(int posiSeta); // false when it does not fit in the document
    QFont Fonte() const;

    int m_posiSeta = 2;
    QString m_texto;
    int m_alvoEsquerda = 0, m_alvoTopo = 0, m_alvoDireita = 0, m_alvoBaixo = 0;
    bool m_reserva = false; // fallback flag
    TRef<TBase> m_alvo;
};

// The rubber-band frame: a dotted white outline drawn in exclusive-or.
class TSelecao : public TOrigem {
public:
    explicit TSelecao(TModelo* modelo);
    void SetBounds(int l, int t, int w, int h) override { AplicaLimites(l, t, w, h); }
    TResumo Resumo() const override;
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override;
};

// "Atributos Ocultos" and one line per top-level hidden attribute of the object, or
// the empty text when it has none.
QString TextoDosOcultos(const TBase* objeto);
