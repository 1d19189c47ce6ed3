/*
 * Draws text boxes, the balloon that lists hidden attributes and the selection frame, and works
 * out the sizes of the first two. A text box recomputes its height from the wrapped text when its
 * text, frame or width changes, and paints with the same margins it measured with. The balloon
 * keeps its target's coordinates, so a new text or arrow side can place it again, above or below
 * the target. TextoDosOcultos builds a list of attributes as one string, with carriage returns
 * between the lines.
 */
#include "objects/texto.h"

#include <QFontMetrics>
#include <QPainter>

#include "att.h"
#include "base/canvas.h"
#include "documento/modelo.h"

namespace {
const QColor CorContorno(0x36, 0x36, 0x36); // $363636
const QColor CorSombra(0xB3, 0xB3, 0xB3);   // $B3B3B3

int FlagsDeAlinhamento(int alinhamento)
{
    switch (alinhamento) {
    case 1: return Qt::AlignHCenter;
    case 2: return Qt::AlignRight;
    default: return Qt::AlignLeft;
    }
}
} // namespace

// ---------------------------------------------------------------------------
// TBaseTexto

TBaseTexto::TBaseTexto(TModelo* modelo) : TBase(modelo)
{
}

// Only a real change marks the document as altered, but passing true resizes the box on each call.
// This height counts the line breaks in the text and not the wrapped lines: 3 lines of 15 pixels
// give 3 * 15 + 7 = 52.
void TBaseTexto::SetTamAuto(bool v)
{
    if (v != m_tamAuto)
        MarcaAlterado();
    m_tamAuto = v;
    if (v) {
        const QFontMetrics fm(m_fonte.QFontFor());
        SetBounds(Left(), Top(), m_largura, fm.height() * ContaLinhas(m_nome) + 7);
        PosicionaPontos();
    }
}

void TBaseTexto::SetTipoMoldura(int v)
{
    if (v == m_tipo)
        return;
    MarcaAlterado();
    m_tipo = v;
    // The frame takes part in the size: type 1 has Sombra() 2, which narrows the text and can wrap
    // it onto more lines.
    AtualizaTamanho();
    Repinta();
}

void TBaseTexto::SetCorFundo(TColor v)
{
    if (v != m_cor)
        MarcaAlterado();
    m_cor = v;
    Repinta();
}

void TBaseTexto::SetAlinhamento(int16_t v)
{
    if (v != m_alinhamento)
        MarcaAlterado();
    m_alinhamento = v;
    Repinta();
}

void TBaseTexto::SetNome(const QString& nome)
{
    TBase::SetNome(nome);
    AtualizaTamanho();
}

void TBaseTexto::AlteraLimites(int l, int t, int w, int h)
{
    // The width is read before the base class applies the new limits. A change of height alone
    // does not recompute the size, so a height set by hand stays until the text, font, frame or
    // width changes.
    const int larguraAntiga = m_largura;
    TBase::AlteraLimites(l, t, w, h);
    if (w != larguraAntiga)
        AtualizaTamanho();
}

void TBaseTexto::AtualizaTamanho()
{
    // While a stream is being read the stored bounds are kept as they are. m_ajustando stops the
    // SetBounds below from starting a second adjustment inside this one.
    if (!m_tamAuto || m_ajustando || (m_modelo && m_modelo->LendoStream))
        return;
    const int a = Sombra();
    const QFontMetrics fm(m_fonte.QFontFor());
    // Must agree with the text rectangle in PintaCaixa. With type 1 and width 100 the text gets
    // 100 - 7 - 5 = 88 pixels; if it then needs 30 in height, the box becomes 2 + 2 + 30 + 5 = 39,
    // and PintaCaixa gets back 39 - 7 - 2 = 30.
    const int largura = m_largura - (a + 5) - 5;
    const int altura = a + 2 + gdi::AlturaDoTexto(fm, largura, Qt::TextWordWrap, m_nome) + 5;
    if (altura == m_altura)
        return;
    m_ajustando = true;
    SetBounds(Left(), Top(), m_largura, altura);
    PosicionaPontos();
    m_ajustando = false;
}

void TBaseTexto::PintaCaixa(QPainter& p, const QString& texto)
{
    const int W = m_largura, H = m_altura;
    // The shadow goes first and the box over it, ending two pixels short on the right and bottom
    // so that a strip of shadow shows. Types other than 1 and 2 get the text alone.
    if (m_tipo == 2) {
        gdi::Caneta(p, CorSombra);
        p.setBrush(CorSombra);
        gdi::Retangulo(p, 2, 2, W - 1, H - 1);
        gdi::Caneta(p, CorContorno);
        p.setBrush(CorParaQColor(m_cor));
        gdi::Retangulo(p, 0, 0, W - 3, H - 3);
    } else if (m_tipo == 1) {
        // The corners get r - 5: 10 for a normal box, and 0 when either side is under 15 pixels.
        const int r = (W < 15 || H < 15) ? 5 : 15;
        gdi::Caneta(p, CorSombra);
        p.setBrush(CorSombra);
        gdi::RetanguloArredondado(p, 0, 0, W - 1, H - 1, r - 5, r - 5);
        gdi::Caneta(p, CorContorno);
        p.setBrush(CorParaQColor(m_cor));
        gdi::RetanguloArredondado(p, 0, 0, W - 3, H - 3, r - 5, r - 5);
    }
    const int a = Sombra();
    const QRect r(5, 2, W - (a + 5) - 5, H - (a + 5) - 2);
    p.setFont(m_fonte.QFontFor());
    p.setPen(CorParaQColor(m_fonte.Cor));
    p.setBrush(Qt::NoBrush);
    gdi::Texto(p, r, Qt::TextWordWrap | Qt::AlignTop | FlagsDeAlinhamento(m_alinhamento), texto);
}

void TBaseTexto::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (m_bloqueado)
        return;
    PintaCaixa(*p, m_nome);
}

TResumo TBaseTexto::Resumo() const
{
    if (m_bloqueado || (m_tipo != 1 && m_tipo != 2))
        return {};
    // The two pixels left out are the shadow strip, so the rectangle is that of the box itself.
    return {TResumo::Caixa, QRect(0, 0, m_largura - 2, m_altura - 2), CorContorno.rgb(), CorParaQColor(m_cor).rgb()};
}

// ---------------------------------------------------------------------------
// THintBalao

THintBalao::THintBalao(TModelo* modelo) : TOrigem(modelo)
{
    setVisible(false);
    // Mouse presses pass through to the items under the balloon.
    setAcceptedMouseButtons(Qt::NoButton);
}

void THintBalao::SetPosiSeta(int v)
{
    m_posiSeta = v;
    Posiciona();
}

void THintBalao::SetTexto(const QString& t)
{
    m_texto = t;
    Posiciona();
}

void THintBalao::Show(TBase* alvo, const QString& texto)
{
    const QRect r = alvo->BoundsRect();
    // The sums give the edge just outside the target: left 10 and width 50 make 60, where
    // QRect::right() would say 59.
    Show(r.left(), r.top(), r.left() + r.width(), r.top() + r.height(), texto);
    // Assigned after the other Show, which clears m_alvo.
    m_alvo = alvo;
}

void THintBalao::ComponenteRemovido(const TComponente* c)
{
    if (c != m_alvo.Get())
        return;
    m_alvo = nullptr;
    setVisible(false);
}

void THintBalao::Show(int esquerda, int topo, int direita, int baixo, const QString& texto)
{
    m_alvo = nullptr;
    if (!isVisible()) {
        setVisible(true);
        update();
    }
    m_alvoEsquerda = esquerda;
    m_alvoTopo = topo;
    m_alvoDireita = direita;
    m_alvoBaixo = baixo;
    BringToFront();
    // SetTexto places the balloon, so the four target coordinates must be stored before it.
    SetTexto(texto);
}

QFont THintBalao::Fonte() const
{
    return (m_modelo ? m_modelo->Font() : TFonte()).QFontFor();
}

bool THintBalao::PosicionaEm(int posiSeta)
{
    const QFontMetrics m(Fonte());
    const int n = ContaLinhas(m_texto);
    const int h = m.height();
    int w = 20;
    for (const QString& linha : NormalizaQuebras(m_texto).split(u'\n'))
        w = qMax(w, m.horizontalAdvance(linha));
    // With the target's right edge at 200 and a widest line of 90 pixels, the balloon is 100 wide
    // and starts at 200 - 50 + 10 = 160.
    const int esquerda = m_alvoDireita - (w + 10) / 2 + 10;
    // Side 2 puts the balloon above the target and any other side below; both overlap it by 10
    // pixels. For 3 lines of 15 and a target top of 100, it starts at 35 and is 75 high, so it
    // ends at 110.
    const int topo = posiSeta == 2 ? m_alvoTopo - n * h - 20 : m_alvoBaixo - 10;
    const int alturaDoc = m_modelo ? m_modelo->Height() : TModelo::AlturaPadrao;
    // The limits are applied even when the result is false, and only the vertical fit is checked.
    AplicaLimites(esquerda, topo, w + 10, n * h + 30);
    return !(topo < 0 || topo + n * h + 30 > alturaDoc);
}

void THintBalao::Posiciona()
{
    // Four zeros mean that no target has been given yet.
    if (m_alvoEsquerda == 0 && m_alvoTopo == 0 && m_alvoDireita == 0 && m_alvoBaixo == 0)
        return;
    // The last placement fell back to the other side. The flip is undone first, so the preferred
    // side is tried again now that the text or target may have changed.
    if (m_reserva) {
        m_reserva = false;
        m_posiSeta = m_posiSeta == 1 ? 2 : 1;
    }
    if (PosicionaEm(m_posiSeta))
        return;
    // Does not fit: the other side. When that fails too the last position tried stays.
    const int anterior = m_posiSeta;
    m_posiSeta = anterior == 1 ? 2 : 1;
    PosicionaEm(m_posiSeta);
    m_reserva = true;
}

void THintBalao::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*)
{
    const int W = m_largura, H = m_altura;
    QRect r(0, 0, W, H); // as (l, t, r, b) = (0, 0, W, H)
    QPoint p1, p2, p3;
    int topo = 0, baixo = H;
    // Twenty pixels of the height belong to the arrow. With H = 75 and side 2, the body ends at 55
    // and the tip touches 75.
    if (m_posiSeta == 2) {
        baixo -= 20;
        p1 = QPoint(W / 2, H - 21);
        p2 = QPoint(W / 2 + 20, H - 21);
        p3 = QPoint(W / 2 - 10, H);
    } else {
        topo += 20;
        p1 = QPoint(W / 2, 20);
        p2 = QPoint(W / 2 + 20, 20);
        p3 = QPoint(W / 2 - 10, 0);
    }
    gdi::Caneta(*p, Qt::black);
    p->setBrush(Qt::yellow);
    gdi::RetanguloArredondado(*p, 0, topo, W, baixo, 5, 5);
    topo += 5;
    if (p3.x() < 0)
        p3.setX(1);
    gdi::Poligono(*p, QPolygon({p1, p2, p3}));
    // A yellow line over the arrow's base wipes the black outline there, so arrow and body look
    // like one shape.
    gdi::Caneta(*p, Qt::yellow);
    gdi::Linha(*p, p1, p2);
    p->setFont(Fonte());
    p->setPen(Qt::black);
    r = QRect(5, topo, W - 5, baixo - topo);
    gdi::Texto(*p, r, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, m_texto);
}

// ---------------------------------------------------------------------------
// TSelecao

TSelecao::TSelecao(TModelo* modelo) : TOrigem(modelo)
{
    setVisible(false);
    setAcceptedMouseButtons(Qt::NoButton);
}

void TSelecao::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*)
{
    // Exclusive-or with white keeps the frame visible on any background.
    p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    QPen caneta(Qt::white, 1, Qt::DotLine);
    p->setPen(caneta);
    p->setBrush(Qt::NoBrush);
    gdi::Retangulo(*p, 0, 0, m_largura, m_altura);
}

TResumo TSelecao::Resumo() const
{
    // Black is what exclusive-or with white gives on a white surface.
    return {TResumo::Caixa, QRect(0, 0, m_largura, m_altura), qRgb(0, 0, 0), 0};
}

// ---------------------------------------------------------------------------

QString TextoDosOcultos(const TBase* objeto)
{
    if (!objeto)
        return QString();
    const TConjPAtt& conjunto = objeto->AOcultos();
    QString linhas;
    for (int i = 0; i < conjunto.Count(); ++i) {
        const TAtributoOculto* h = conjunto.Item(i);
        // The break comes before each line, so the heading can be put in front at the end:
        // "Atributos Ocultos", then a line such as "+ Nome:Tipo". Composite attributes start with
        // "* ".
        linhas += u'\r';
        linhas += h->Composto() ? QStringLiteral("* ") : QStringLiteral("+ ");
        linhas += h->Nome;
        if (h->Multivalorado())
            linhas += u' ' + h->TextoCardinalidade();
        linhas += u':' + h->Tipo;
    }
    return linhas.isEmpty() ? QString() : QStringLiteral("Atributos Ocultos") + linhas;
}
