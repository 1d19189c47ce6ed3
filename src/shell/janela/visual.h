#pragma once
// TVisual: the document view. It shows the current open document at (20, 20) on a
// dark grey panel with a black frame and shadow round its surface (which grows with
// what the schema holds), passes keys to it, and shows its cursor. The open documents themselves, with their scroll positions, live in
// TDocumentos, which tells the view what to show.

#include <QGraphicsView>
#include <QImage>
#include <functional>
#include <memory>

#include "documento/vista.h"

class TModelo;
namespace resumo {
class TPintor;
}

class TVisual : public QGraphicsView, public TVistaDoModelo {
    Q_OBJECT
public:
    // The panel round the surface of a schema that has not grown (4000 x 2000); the
    // view follows its document's surface as that grows.
    static constexpr int Largura = 4040;
    static constexpr int Altura = 2040;
    static constexpr int Margem = 20;

    explicit TVisual(QWidget* parent = nullptr);
    ~TVisual() override;

    TModelo* ModeloExibido() const { return m_exibido; }

    // ---- zoom ----
    // The drawing is shown at one zoom level for every document; scroll positions are
    // kept and given in document pixels whatever the level, as at 100 %.
    static constexpr double ZoomMinimo = 0.1;
    static constexpr double ZoomMaximo = 4.0;
    // "Fit" may go further down: a grown surface (up to 32,000 pixels a side) does not
    // fit a screen at 10 %.
    static constexpr double ZoomMinimoDoAjuste = 0.02;
    double Zoom() const { return m_zoom; }
    // Sets the level (clamped), keeping the document point under the viewport point
    // ancora where it is; without one, the viewport's centre.
    void DefineZoom(double zoom, QPoint ancora = QPoint(-1, -1));
    // The next level up or down among the usual steps (10 % .. 400 %).
    void AumentaZoom(QPoint ancora = QPoint(-1, -1));
    void DiminuiZoom(QPoint ancora = QPoint(-1, -1));
    // The level at which the document's drawing (its objects with the frame's margin, or
    // the whole surface when it has none) fills the viewport, scrolled to its top left.
    void AjustaAoEsquema();
    // Told after every change of level.
    std::function<void(double zoom)> AoMudarZoom;

    // ---- creating from the keyboard ----
    // Enter with a creation tool chosen: a tool that acts on an object (an attribute, the
    // first or second object of a connection) takes the selected one; any other places
    // its object beside the selection, or at the middle of the view when nothing is
    // selected. False when no tool is chosen.
    bool CriaPeloTeclado();
    // Where such an object goes (document coordinates).
    QPoint PontoDeCriacao() const;
    static constexpr int DistanciaDaSelecao = 40;
    // Tab with nothing selected: selects the first object shown (the last for Shift+Tab).
    // False when something is selected or nothing is shown.
    bool SelecionaPrimeiro(bool ultimo);

    // ---- TVistaDoModelo ----
    void Exibe(TModelo* d) override;
    QPoint PosicaoRolagem() const override;
    void SetPosicaoRolagem(QPoint p) override;
    void Focaliza() override;
    void CursorMudou(int numero) override;

protected:
    void drawBackground(QPainter* p, const QRectF& rect) override;
    // Below the commands' lowest level the drawing is the pieces' summary (resumo.h).
    void paintEvent(QPaintEvent* e) override;
    // Every key goes to the shown document first; Tab included.
    void keyPressEvent(QKeyEvent* e) override;
    bool focusNextPrevChild(bool) override { return false; }
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    // The surface takes the cursor of the document shown (the arrow when none is),
    // unless the mouse rests on an object, whose own cursor then stays.
    // DefineZoom between the given limits.
    void AplicaZoom(double zoom, QPoint ancora, double minimo);
    void AplicaCursor();
    void CursorDaSuperficie();
    bool ObjetoComCursorEm(QPoint p) const;
    TModelo* m_exibido = nullptr;
    // The shown document's surface growing: the frame drawn at its old edge is painted over.
    QMetaObject::Connection m_crescimento;
    double m_zoom = 1.0;
    QImage m_resumo; // the frame drawn from far out, kept for its buffer
    std::unique_ptr<resumo::TPintor> m_pintor;
    // From far out Qt does not draw the items, so it does not know where they were drawn
    // either: any change of the shown document repaints the whole view.
    QMetaObject::Connection m_mudancasDeLonge;
    void AcompanhaDeLonge();
    class QGraphicsScene* m_vazio; // shown when no document is
};
