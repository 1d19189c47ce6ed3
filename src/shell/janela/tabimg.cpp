#include "janela/tabimg.h"

#include "paleta.h"

#include <QMouseEvent>
#include <QPainter>

TTabImg::TTabImg(QWidget* parent) : QWidget(parent)
{
    // The strip's tabs are measured for the program's own face (Tahoma 8, bold): in the
    // wider desktop font "Atr. ocultos" lost its last letter.
    QFont f(QStringLiteral("Tahoma"), 8);
    f.setBold(true);
    setFont(f);
}

void TTabImg::SetSelecionado(int i)
{
    if (i >= Captions.size())
        return;
    m_selecionado = i;
    update();
}

void TTabImg::SetDesabilitados(uint32_t mascara)
{
    m_desabilitados = mascara;
    update();
}

void TTabImg::Ajusta()
{
    if (QWidget* pai = parentWidget())
        setGeometry(0, 3, pai->width(), pai->height() - 7);
}

int TTabImg::LarguraDaAba() const
{
    const int n = static_cast<int>(Captions.size());
    return n > 0 ? (width() - height() - 4) / n : 0;
}

int TTabImg::XDaAba(int i) const
{
    const int n = static_cast<int>(Captions.size());
    const int W = LarguraDaAba();
    return width() - height() - W - (n - 1 - i) * W;
}

QPolygon TTabImg::PoligonoDaAba(int i) const
{
    const int x = XDaAba(i), W = LarguraDaAba(), H = height(), h2 = H / 2;
    return QPolygon({QPoint(x, 0), QPoint(x + W - h2, 0), QPoint(x + W + h2, H - 1), QPoint(x, H - 1)});
}

int TTabImg::AbaEm(QPoint p) const
{
    for (int i = static_cast<int>(Captions.size()) - 1; i >= 0; --i)
        if (PoligonoDaAba(i).containsPoint(p, Qt::OddEvenFill))
            return i;
    return -1;
}

void TTabImg::Clica(QPoint p)
{
    const int i = AbaEm(p);
    if (i < 0 || Desabilitado(i))
        return;
    SetSelecionado(i);
    if (AoClicar)
        AoClicar();
}

void TTabImg::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        Clica(e->position().toPoint());
}

void TTabImg::PintaAba(QPainter& p, int i)
{
    const QPolygon poligono = PoligonoDaAba(i);
    // Black lines and text on a light palette; the palette's text colour on a dark one.
    const QColor traco = paleta::Legivel(Qt::black, palette().color(QPalette::Button));
    p.setPen(QPen(traco, 1));
    p.setBrush(palette().color(QPalette::Button));
    p.drawPolygon(poligono);
    const QFontMetrics fm(font());
    const int W = LarguraDaAba(), H = height();
    QString texto = Captions[i];
    // A caption too wide for the tab loses characters from its end until it fits.
    while (!texto.isEmpty() && fm.horizontalAdvance(texto) > W - H)
        texto.chop(1);
    p.setPen(Desabilitado(i) ? palette().color(QPalette::Dark) : traco);
    p.drawText(QPoint(XDaAba(i) + 4, (H - fm.height()) / 2 + fm.ascent()), texto);
}

void TTabImg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    const int n = static_cast<int>(Captions.size());
    for (int i = n - 1; i >= 0; --i)
        if (i != m_selecionado)
            PintaAba(p, i);
    if (m_selecionado < 0 || m_selecionado >= n)
        return;
    const int H = height();
    p.setPen(QPen(paleta::Legivel(Qt::black, palette().color(QPalette::Window)), 1));
    p.drawLine(0, H - 1, width(), H - 1);
    PintaAba(p, m_selecionado);
    // Open towards the page below: the bottom edge under the tab in the strip's colour.
    const int x = XDaAba(m_selecionado);
    p.setPen(QPen(palette().color(QPalette::Window), 1));
    p.drawLine(x + 1, H - 1, x + LarguraDaAba() + H / 2, H - 1);
}
