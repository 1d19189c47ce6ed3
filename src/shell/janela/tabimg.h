#pragma once
// TTabImg: the painted tab strip above the right-hand pages. Tabs are laid out from
// right to left as slanted polygons; the selected one is drawn last and open towards
// the page below.

#include <QPolygon>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <functional>

class TTabImg : public QWidget {
public:
    explicit TTabImg(QWidget* parent = nullptr);

    QStringList Captions;
    // Runs after a click selected an enabled tab.
    std::function<void()> AoClicar;

    int Selecionado() const { return m_selecionado; }
    // Indexes beyond the last caption are ignored.
    void SetSelecionado(int i);
    // Bit N disables tab N.
    uint32_t Desabilitados() const { return m_desabilitados; }
    void SetDesabilitados(uint32_t mascara);
    bool Desabilitado(int i) const { return i >= 0 && i < 32 && (m_desabilitados >> i & 1u); }
    // Left 0, top 3, the parent's width and its height less 7.
    void Ajusta();

    // Geometry of tab i in the current size (tests and hit testing).
    int LarguraDaAba() const;
    int XDaAba(int i) const;
    QPolygon PoligonoDaAba(int i) const;
    // The tab under a point, from the last tab to the first; -1 for none.
    int AbaEm(QPoint p) const;
    // Clicking as the mouse does: selects an enabled tab and runs AoClicar.
    void Clica(QPoint p);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void PintaAba(QPainter& p, int i);
    int m_selecionado = -1;
    uint32_t m_desabilitados = 0;
};
