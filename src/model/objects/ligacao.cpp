/*
 * Connects two objects with a route of up to three straight segments and a cardinality label. Liga
 * stores the ends and calls Roteia, which lets both ends adjust their link points, has CalculaRota
 * work out the path, and hands the segments to TLinha; those report to TTracado, the one graphic
 * item that draws them and takes the mouse. The label also carries the connector through storage:
 * _Comando writes its state as numbers and TCardinalidade::Carregado rebuilds it from them. TSeta
 * draws a direction arrow beside a relation. DistribuiLados, at the end, spreads the connectors
 * that share a side of an object by moving that side's link point for each one and routing again.
 */
#include "objects/ligacao.h"

#include <QCursor>
#include <QFontMetrics>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QStringList>
#include <charconv>
#include <utility>

#include "base/canvas.h"
#include "limites.h"
#include "mensagens.h"
#include "documento/modelo.h"
#include "objects/entidade.h"
#include "objects/atributo.h"
#include "objects/generalizacao.h"
#include "objects/relacao.h"
#include "objects/rota.h"
#include "objects/tabela.h"

// ---------------------------------------------------------------------------
// TLinha, TTracado

void TLinha::Define(int orientacao, QPoint inicio, QPoint fim)
{
    m_orientacao = orientacao;
    m_fim = fim;
    // The start is held at 0 or above and the end is taken as given, so a vertical segment from y
    // -5 to 40 becomes 40 long. Ends in reverse order give a negative size, which SegmentosMudaram
    // normalises.
    m_inicio = QPoint(qMax(inicio.x(), 0), qMax(inicio.y(), 0));
    if (orientacao == 0)
        m_limites = QRect(m_inicio.x(), m_inicio.y(), Espessura, m_fim.y() - m_inicio.y());
    else
        m_limites = QRect(m_inicio.x(), m_inicio.y(), m_fim.x() - m_inicio.x(), Espessura);
    if (m_tracado)
        m_tracado->SegmentosMudaram();
}

void TLinha::setVisible(bool v)
{
    if (v == m_visivel)
        return;
    m_visivel = v;
    if (m_tracado)
        m_tracado->SegmentosMudaram();
}

// The weak mark and the colour belong to the whole connector, so a segment asks its TTracado for
// them.
bool TLinha::Fraca() const
{
    return m_tracado && m_tracado->Fraca();
}

QColor TLinha::Cor() const
{
    return m_tracado ? m_tracado->Cor() : QColor(Qt::black);
}

TTracado::TTracado(TLigacao* ligacao, TModelo* modelo) : TOrigem(modelo), m_ligacao(ligacao)
{
    for (TLinha& s : m_segmentos)
        s.m_tracado = this;
    // The stacking places of the three segments that were items each: whatever is made
    // after a connector lies where it did.
    if (m_modelo) {
        m_modelo->ProximoZ();
        m_modelo->ProximoZ();
    }
    // The item has no extent until a segment is visible; SegmentosMudaram then shows it.
    setVisible(false);
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
    setCursor(Qt::PointingHandCursor);
}

void TTracado::SegmentosMudaram()
{
    // The item stands where its first visible segment's item stood, and its bounds reach
    // over the others: drawn from there, each segment is drawn as its own item was.
    const TLinha* primeiro = nullptr;
    QRectF uniao;
    for (const TLinha& s : m_segmentos)
        if (s.m_visivel) {
            const QRectF r = QRectF(s.m_limites).normalized();
            uniao = primeiro ? uniao.united(r) : r;
            if (!primeiro)
                primeiro = &s;
        }
    if (!primeiro) {
        setVisible(false);
        return;
    }
    // Another segment may lie left of or above this origin. With the first at (100,50) and the
    // second at (60,80), m_local starts at x -40.
    const QPoint origem = primeiro->m_limites.topLeft();
    const QRectF local = uniao.translated(-QPointF(origem));
    // Qt has to be told before the bounding rectangle changes, or the scene's index would keep the
    // old one; an unchanged rectangle skips that work.
    if (local != m_local) {
        prepareGeometryChange();
        m_local = local;
    }
    setPos(origem);
    update();
    setVisible(true);
}

// The default shape would be the bounding rectangle, and an L-shaped connector would then catch
// clicks in its empty corner. The segments are kept in document coordinates and shifted to the
// item's own here.
QPainterPath TTracado::shape() const
{
    // Where two segments overlap (a corner) the point is on both: no even-odd hole.
    QPainterPath forma;
    forma.setFillRule(Qt::WindingFill);
    for (const TLinha& s : m_segmentos)
        if (s.m_visivel)
            forma.addRect(QRectF(s.m_limites.translated(-Left(), -Top())));
    return forma;
}

// Returns 1 to 3, or 0 when the point is on no visible segment. In a corner shared by segments 2
// and 3 the answer is 3.
int TTracado::SegmentoEm(QPointF local) const
{
    // The last segment lies on top, as the last of three items made did.
    for (int i = 3; i >= 1; --i) {
        const TLinha& s = m_segmentos[static_cast<size_t>(i - 1)];
        if (s.m_visivel && QRectF(s.m_limites.translated(-Left(), -Top())).contains(local))
            return i;
    }
    return 0;
}

void TTracado::SetFraca(bool v)
{
    m_fraca = v;
    update();
}

void TTracado::SetSemPintura(bool v)
{
    m_semPintura = v;
    // Suspending needs no repaint; resuming does, to bring the lines back.
    if (!v)
        update();
}

void TTracado::SetCor(const QColor& c)
{
    m_cor = c;
    update();
}

void TTracado::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*)
{
    // The scene sets the item's transform and saves the painter's state around paint();
    // each further segment gets the same, its own place and a state of its own, so that
    // vector outputs (SVG, PDF), which record every change of state, hold what they held
    // when each segment was an item.
    const QTransform base = p->worldTransform();
    bool primeiro = true;
    for (const TLinha& s : m_segmentos) {
        if (!s.m_visivel)
            continue;
        // The first visible segment uses the state the scene prepared, since the item stands at
        // that segment. The restore and save below come in pairs, so the scene's own restore after
        // paint still matches.
        if (!primeiro) {
            p->restore();
            p->setWorldTransform(QTransform::fromTranslate(s.m_limites.x() - Left(), s.m_limites.y() - Top()) * base);
            p->save();
        }
        primeiro = false;
        if (!m_semPintura)
            PintaSegmento(p, s);
    }
}

// One rectangle cannot stand for several segments, so the answer is Varios and Resumos gives one
// stroke per visible segment, relative to the item's corner.
TResumo TTracado::Resumo() const
{
    return {m_semPintura ? TResumo::Nada : TResumo::Varios, QRect(), 0, 0};
}

void TTracado::Resumos(std::vector<TResumo>& saida) const
{
    const QPoint origem(Left(), Top());
    for (const TLinha& s : m_segmentos)
        if (s.m_visivel)
            saida.push_back({TResumo::Traco, s.m_limites.normalized().translated(-origem), m_cor.rgb(), 0});
}

// Works in the segment's own coordinates: the line runs at offset 3 across the strip, with white
// at 2 and 4 so that it stands off from what it crosses. A weak connector gets colour at 2, 3 and
// 4, with white at 1.
void TTracado::PintaSegmento(QPainter* p, const TLinha& s) const
{
    const bool vertical = s.m_orientacao == 0;
    const int comprimento = vertical ? s.m_limites.height() : s.m_limites.width();
    // A line across the strip at offset d, from a to b along the segment.
    auto linha = [&](int d, int a, int b) {
        if (vertical)
            gdi::Linha(*p, QPoint(d, a), QPoint(d, b));
        else
            gdi::Linha(*p, QPoint(a, d), QPoint(b, d));
    };
    // The white lines stop 2 short of both ends. At a length of 4 or less nothing would be left
    // between the two, so they are skipped.
    if (comprimento > 4) {
        gdi::Caneta(*p, Qt::white);
        linha(2, 2, comprimento - 2);
        linha(4, 2, comprimento - 2);
    }
    // Colour goes on after white; for a weak connector it covers the white lines at 2 and 4.
    gdi::Caneta(*p, m_cor);
    linha(3, 0, comprimento);
    if (m_fraca) {
        if (comprimento > 4) {
            gdi::Caneta(*p, Qt::white);
            linha(1, 2, comprimento - 2);
        }
        gdi::Caneta(*p, m_cor);
        linha(2, 0, comprimento);
        linha(4, 0, comprimento);
    }
}

// A press acts on the label when it is visible and on the connector's origin otherwise, since the
// connector itself is not what gets selected.
void TTracado::mousePressEvent(QGraphicsSceneMouseEvent* e)
{
    m_pressionado = SegmentoEm(e->pos());
    TModelo* m = m_modelo;
    TBase* alvo = nullptr;
    if (TCardinalidade* r = m_ligacao->Rotulo(); r && r->isVisible())
        alvo = r;
    else
        alvo = m_ligacao->Origem;
    // Qt sends the release to the item that accepted the press, and mouseReleaseEvent needs it.
    e->accept();
    if (!m || !alvo)
        return;
    if (e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) {
        m->AlternaSelecao(alvo);
    } else if (!m->SelecaoMultipla().Contem(alvo) && m->ObjetoAtual() != alvo) {
        m->SelecionaObjeto(alvo);
        m->LimpaSelecaoMultipla();
    }
}

void TTracado::mouseReleaseEvent(QGraphicsSceneMouseEvent* e)
{
    // A click is a release on the segment that was pressed.
    const int pressionado = std::exchange(m_pressionado, 0);
    if (!m_modelo || !m_ligacao->Rotulo() || pressionado == 0)
        return;
    const TLinha& s = m_segmentos[static_cast<size_t>(pressionado - 1)];
    // The point is tested against the pressed segment alone, in that segment's coordinates, even
    // where another segment lies on top.
    if (QRectF(QPointF(0, 0), QSizeF(s.m_limites.size()))
            .contains(e->pos() - QPointF(s.m_limites.x() - Left(), s.m_limites.y() - Top())))
        m_modelo->Posta(TModelo::MsgClique, m_ligacao->Rotulo());
}

void TTracado::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* e)
{
    e->accept();
    m_ligacao->TrocaOrientacao();
}

void TTracado::hoverEnterEvent(QGraphicsSceneHoverEvent*)
{
    if (m_ligacao->Origem)
        m_ligacao->Origem->Destaca(true);
}

void TTracado::hoverLeaveEvent(QGraphicsSceneHoverEvent*)
{
    if (m_ligacao->Origem)
        m_ligacao->Origem->Destaca(false);
}

// ---------------------------------------------------------------------------
// TLigacao

TLigacao::TLigacao(TModelo* modelo) : m_modelo(modelo)
{
    // Without a model the connector has neither drawing nor label, which is why later methods test
    // m_tracado and m_rotulo.
    if (!m_modelo)
        return;
    m_modelo->AdicionaComponente(this);
    m_tracado = new TTracado(this, m_modelo);
    // While the model is rebuilt no label is made here; TCardinalidade::Carregado hands over the
    // one that was read.
    if (!m_modelo->Reconstruindo) {
        m_rotulo = new TCardinalidade(m_modelo);
        m_rotulo->SetLigacao(this);
        m_rotulo->setVisible(false);
    }
}

// The ends' lists are not touched here: whoever deletes a linked connector removes it from both
// lists first, as TrataExclusao does.
TLigacao::~TLigacao()
{
    if (m_rotulo) {
        TCardinalidade* r = m_rotulo;
        // The tie is cut in both directions before the label is released, so its destructor does
        // not reach back into a connector that is going away.
        m_rotulo = nullptr;
        r->SetLigacao(nullptr);
        if (m_modelo && !m_modelo->Destruindo() && !m_modelo->Reconstruindo)
            r->Libera();
    }
    delete m_tracado;
    if (m_modelo)
        m_modelo->RemoveComponente(this);
}

// Gives the side of obj the route touches: 1 left, 2 top, 3 right, 4 bottom, or 0 when obj is not
// an end. It goes by PontaA and PontaB, which the sides are stored for. With the same object at
// both ends, the side of PontaA is returned.
int TLigacao::LadoEm(const TBase* obj) const
{
    if (obj == PontaA)
        return LadoA;
    if (obj == PontaB)
        return LadoB;
    return 0;
}

TBase* TLigacao::OutraPonta(const TBase* obj) const
{
    if (obj == Origem)
        return Destino;
    if (obj == Destino)
        return Origem;
    return nullptr;
}

bool TLigacao::Liga(TBase* origem, TBase* destino)
{
    // Both pairs start out equal, but Roteia may swap PontaA and PontaB to suit the route. Origem
    // and Destino keep the direction in which the link was made, so code that cares about that
    // must use them.
    PontaA = Origem = origem;
    PontaB = Destino = destino;
    return Roteia();
}

namespace {
// Copies the bounds and link points an end has at this moment, so it has to be called after
// AjustaLigacao has moved those points.
PontaRota Retrato(const TBase* o)
{
    PontaRota p;
    p.L = o->Left();
    p.T = o->Top();
    p.W = o->Width();
    p.H = o->Height();
    for (int s = 1; s <= 4; ++s)
        p.a[static_cast<size_t>(s - 1)] = o->PontoDeLigacao(s);
    return p;
}
} // namespace

// The index counts from 0 here and from 1 in Segmento. When just measuring, the segment is left as
// it is, hidden by Roteia.
void TLigacao::PosicionaSegmento(int i, int orientacao, QPoint p, QPoint q)
{
    OrdenaSegmento(orientacao, p, q);
    if (SoMedir)
        return;
    TLinha* s = Segmento(i + 1);
    s->Define(orientacao, p, q);
    s->setVisible(true);
}

// Returns false, with the segments hidden, when an end is missing.
bool TLigacao::Roteia()
{
    // A new route may use fewer segments than the last one, so they are hidden first and the ones
    // in use shown again.
    for (int i = 1; i <= 3; ++i)
        if (TLinha* s = Segmento(i))
            s->setVisible(false);
    if (!PontaA || !PontaB)
        return false;
    // The ends move their link points before Retrato copies them; in the other order the route
    // would be computed from the old points.
    PontaA->AjustaLigacao(this, PontaB);
    PontaB->AjustaLigacao(this, PontaA);
    const ResultadoRota r = CalculaRota(Retrato(PontaA), Retrato(PontaB), Orientacao);
    if (r.troca)
        std::swap(PontaA, PontaB);
    PontosDaRota = r.K;
    for (int i = 0; i < 3; ++i) {
        const SegmentoRota& s = r.segmentos[static_cast<size_t>(i)];
        if (s.usado)
            PosicionaSegmento(i, s.orientacao, s.p, s.q);
    }
    LadoA = r.ladoA;
    LadoB = r.ladoB;
    // The label is placed by LadoEm, so the sides have to be stored before this.
    PosicionaCardinalidade();
    // Both ends are noted before the calls, so that the second one is still reached should the
    // first call change PontaA or PontaB.
    TBase* a = PontaA;
    TBase* b = PontaB;
    a->AposRota(this);
    b->AposRota(this);
    return true;
}

// Runs the whole of Roteia without drawing: PontosDaRota, the sides and the label's place are
// updated, but the segments stay hidden until the next full Roteia.
bool TLigacao::Mede()
{
    SoMedir = true;
    const bool ok = Roteia();
    SoMedir = false;
    return ok;
}

void TLigacao::SuspendePintura(bool suspensa)
{
    m_pinturaSuspensa = suspensa;
    if (m_tracado)
        m_tracado->SetSemPintura(suspensa);
}

void TLigacao::SetMostraCardinalidade(bool v)
{
    if (v == m_mostraCardinalidade)
        return;
    m_mostraCardinalidade = v;
    if (!v) {
        if (m_rotulo)
            m_rotulo->setVisible(false);
        return;
    }
    // A connector made during a rebuild may have no label yet, so one is created when it is first
    // to be shown. Hiding, above, keeps the label for later.
    if (!m_rotulo && m_modelo) {
        m_rotulo = new TCardinalidade(m_modelo);
        m_rotulo->SetLigacao(this);
    }
    if (m_rotulo) {
        m_rotulo->SetLigacao(this);
        // The flag was set before this call, because PosicionaCardinalidade does nothing while it
        // is off.
        PosicionaCardinalidade();
        m_rotulo->setVisible(true);
    }
}

void TLigacao::TrocaOrientacao()
{
    Orientacao = Orientacao == 1 ? 0 : 1;
    if (m_modelo)
        m_modelo->MarcaAlterado();
    Roteia();
    // No object has moved, yet the lines have, so the callback of PontaA is run as for a move.
    if (PontaA && PontaA->AoMover)
        PontaA->AoMover(PontaA);
}

bool TLigacao::Fraca() const
{
    return m_tracado && m_tracado->Fraca();
}

void TLigacao::SetFraca(bool v)
{
    if (m_tracado)
        m_tracado->SetFraca(v);
}

void TLigacao::AtualizaCorDosSegmentos(const QColor& c)
{
    if (m_tracado)
        m_tracado->SetCor(c);
}

// Puts the label beside the end that is an entity or table, trying PontaA first. A fixed label, or
// a selected one during a multiple selection, stays where it is.
void TLigacao::PosicionaCardinalidade()
{
    TCardinalidade* r = m_rotulo;
    if (!m_mostraCardinalidade || !r || r->Fixa() || !m_modelo)
        return;
    if (!m_modelo->SelecaoMultipla().Vazia() &&
        (r == m_modelo->ObjetoAtual() || m_modelo->SelecaoMultipla().Contem(r) || r->Selecionado()))
        return;
    TBase* E = nullptr;
    if (EhEntidadeOuTabela(PontaA))
        E = PontaA;
    else if (EhEntidadeOuTabela(PontaB))
        E = PontaB;
    if (!E)
        return;
    const int s = LadoEm(E);
    // Side 0 means there is no route yet, hence no point to place the label at.
    if (s < 1 || s > 4)
        return;
    const QPoint a = E->PontoDeLigacao(s);
    int x = a.x(), y = a.y();
    // With the link point at (100,50) and a label of 40 by 20, side 1 gives (62,35), sides 2 and 3
    // give (100,35) and side 4 gives (100,51).
    switch (s) {
    case 1:
        x = a.x() - r->Width() + 2;
        y = a.y() - r->Height() + 5;
        break;
    case 2:
    case 3: y = a.y() - r->Height() + 5; break;
    default: y = a.y() + 1; break;
    }
    // The label is moved blocked and without its selection shown, and both states are put back
    // afterwards, in reverse order.
    const bool selecionado = r->Selecionado();
    const bool bloqueado = r->Bloqueado();
    r->MostraSelecao(false);
    r->SetBloqueado(true);
    r->SetBounds(x, y, r->Width(), r->Height());
    r->SetBloqueado(bloqueado);
    r->MostraSelecao(selecionado);
}

// ---------------------------------------------------------------------------
// TCardinalidade

TCardinalidade::TCardinalidade(TModelo* modelo) : TBaseTexto(modelo)
{
}

TCardinalidade::~TCardinalidade()
{
    // The connector may already point to another label, as when Carregado replaces one, so its
    // pointer is cleared just when it still leads here.
    if (m_ligacao && m_ligacao->Rotulo() == this)
        m_ligacao->SetRotulo(nullptr);
}

QString TCardinalidade::TextoDoCodigo(int codigo)
{
    switch (codigo) {
    case Cardinalidade::UmUm: return QStringLiteral("(1,1)");
    case Cardinalidade::ZeroUm: return QStringLiteral("(0,1)");
    case Cardinalidade::UmN: return QStringLiteral("(1,n)");
    case Cardinalidade::ZeroN: return QStringLiteral("(0,n)");
    default: return QString();
    }
}

// The code goes on the side of the destination: with the destination to the left the text reads
// "(0,n) name", otherwise "name (0,n)".
QString TCardinalidade::TextoExibido() const
{
    const QString codigo = TextoDoCodigo(m_cardinalidade);
    if (m_ligacao && m_ligacao->Destino && m_ligacao->Destino->Left() < Left())
        return codigo + u' ' + m_nome;
    return m_nome + u' ' + codigo;
}

// A code out of range is ignored. The message for a code with many as its maximum goes out even
// when the value is unchanged, but not while a stream is read or the model is rebuilt.
void TCardinalidade::SetCardinalidade(int v)
{
    if (v < Cardinalidade::UmUm || v > Cardinalidade::ZeroN)
        return;
    if (v != m_cardinalidade)
        MarcaAlterado();
    m_cardinalidade = v;
    if (m_modelo && !m_modelo->LendoStream && !m_modelo->Reconstruindo && Cardinalidade::MaximoN(v))
        m_modelo->Envia(TModelo::MsgCardinalidadeMuitos, this);
    AtualizaTamanho();
    Repinta();
}

// Sets the code without marking the model as changed and without the message SetCardinalidade
// sends.
void TCardinalidade::DefineCardinalidade(int codigo)
{
    if ((m_modelo && m_modelo->LendoStream) || codigo < Cardinalidade::UmUm || codigo > Cardinalidade::ZeroN)
        return;
    m_tipo = 0;
    m_cardinalidade = codigo;
    const int largura = LarguraDoTexto(m_fonte, m_nome + u' ' + TextoDoCodigo(codigo)) + 10;
    // The flag keeps AtualizaTamanho from running inside SetBounds and changing the size again.
    m_ajustando = true;
    SetBounds(Left(), Top(), largura, AlturaDaFonte(m_fonte) + 7);
    m_ajustando = false;
    // Then the size of the text as it is drawn (its order follows the destination).
    AtualizaTamanho();
}

void TCardinalidade::AlteraLimites(int l, int t, int w, int h)
{
    TBaseTexto::AlteraLimites(l, t, w, h);
}

void TCardinalidade::SetFixa(bool v)
{
    if (v != m_fixa)
        MarcaAlterado();
    m_fixa = v;
    // A label just released goes back to its place by the link point; for one just fixed the call
    // returns at once.
    if (m_ligacao)
        m_ligacao->PosicionaCardinalidade();
}

bool TCardinalidade::Fraca() const
{
    return m_ligacao && m_ligacao->Fraca();
}

// The weak mark is stored with the connector, so a label without one has nothing to set.
void TCardinalidade::SetFraca(bool v)
{
    if (!m_ligacao)
        return;
    if (v != m_ligacao->Fraca())
        MarcaAlterado();
    m_ligacao->SetFraca(v);
}

int TCardinalidade::OrientacaoLinha() const
{
    return m_ligacao ? m_ligacao->Orientacao : -1;
}

// Unlike TrocaOrientacao this does not route by itself; it asks the destination to lay out again.
void TCardinalidade::SetOrientacaoLinha(int v)
{
    if (!m_ligacao)
        return;
    m_ligacao->Orientacao = v;
    MarcaAlterado();
    if (m_ligacao->Destino)
        m_ligacao->Destino->ReajustaLayout();
}

void TCardinalidade::AtualizaTamanho()
{
    // While a stream is read the sizes come from it.
    if (!m_tamAuto || m_ajustando || (m_modelo && m_modelo->LendoStream))
        return;
    // The label is sized to its text on one line: width of the text + 10, the height
    // of the text + 7. The width is measured in one reading order: the two orders can
    // differ by a pixel of kerning, and the size must not depend on where the label is.
    const QString texto = m_nome + u' ' + TextoDoCodigo(m_cardinalidade);
    const int largura = LarguraDoTexto(m_fonte, texto) + 10;
    const int altura = AlturaDaFonte(m_fonte) * ContaLinhas(texto) + 7;
    // Stopping at an unchanged size also ends the round trip when the layout asked for below leads
    // back here.
    if (largura == m_largura && altura == m_altura)
        return;
    // Compared before SetBounds, which overwrites m_largura. A change of height alone does not
    // make the origin lay out again.
    const bool mudouLargura = largura != m_largura;
    m_ajustando = true;
    SetBounds(Left(), Top(), largura, altura);
    m_ajustando = false;
    if (mudouLargura && m_ligacao && m_ligacao->Origem)
        m_ligacao->Origem->ReajustaLayout();
}

void TCardinalidade::MostraSelecao(bool b)
{
    TBase::MostraSelecao(b);
    // The connector's lines follow the label's selection: the highlight colour while it is
    // selected, black afterwards.
    if (m_ligacao)
        m_ligacao->AtualizaCorDosSegmentos(b ? CorParaQColor(m_corDestaque) : QColor(Qt::black));
}

void TCardinalidade::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (m_bloqueado)
        return;
    p->setFont(m_fonte.QFontFor());
    p->setPen(CorParaQColor(m_fonte.Cor));
    // Sized to fit on one line: no wrapping, so rounding of glyph widths cannot push
    // the last word to a line of its own.
    gdi::Texto(*p, QRect(5, 2, m_largura - 5, m_altura - 2), Qt::AlignLeft | Qt::AlignTop, TextoExibido());
}

TResumo TCardinalidade::Resumo() const
{
    return {}; // a text, too small to read out there
}

// Writes 36 numbers with a bar after each one. Their order is the format, because Carregado reads
// them back by position; a field added or moved here has to be matched there.
QString TCardinalidade::_Comando() const
{
    const TLigacao* l = m_ligacao;
    if (!l)
        return QString();
    // One text of some 40 numbers per connector, written for every snapshot and save:
    // made in place rather than from a list of one string per number.
    QString v;
    v.reserve(256);
    auto n = [&v](int x) {
        // An int takes at most 11 characters with its sign, so the buffer is large enough and the
        // result of to_chars needs no check.
        char digitos[16];
        const auto fim = std::to_chars(std::begin(digitos), std::end(digitos), x).ptr;
        v.append(QLatin1StringView(digitos, fim - digitos));
        v.append(u'|');
    };
    // An end that is missing is written as 0.
    auto oid = [](const TBase* o) { return o ? o->OID() : 0; };
    n(l->Orientacao);
    n(oid(l->PontaA));
    n(oid(l->PontaB));
    n(l->MostraCardinalidade() ? 1 : 0);
    n(l->Segmento(1)->Fraca() ? 1 : 0);
    n(0);
    n(TLinha::Espessura);
    n(oid(l->Destino));
    for (int i = 1; i <= 3; ++i)
        n(l->Segmento(i)->Orientacao());
    for (int i = 1; i <= 3; ++i) {
        const TLinha* s = l->Segmento(i);
        n(s->Inicio().x());
        n(s->Inicio().y());
        n(s->Fim().x());
        n(s->Fim().y());
    }
    const auto& K = l->PontosDaRota;
    for (int k : {0, 2, 1, 3}) { // K1, K3, K2, K4
        n(K[static_cast<size_t>(k)].x());
        n(K[static_cast<size_t>(k)].y());
    }
    n(l->LadoA);
    n(l->LadoB);
    for (int i = 1; i <= 3; ++i)
        n(l->Segmento(i)->isVisible() ? 1 : 0);
    return v;
}

void TCardinalidade::Carregado()
{
    TBase::Carregado();
    // The size follows the text once every value has been read (a hidden label is
    // never drawn, so it keeps the size it was stored with).
    if (isVisible())
        AtualizaTamanho();
    // A label that already has its connector needs no rebuilding.
    if (!m_modelo || m_ligacao)
        return;
    // A label is its connector's: alone it would stand for a connector that is gone.
    if (m_comando.isEmpty())
        throw std::runtime_error("cardinalidade sem conector");
    // The text is taken out as it is used, so it is not kept once the connector exists.
    const QString comando = std::exchange(m_comando, QString());
    // The first 36 fields, read where they lie in the text (one label per connector).
    std::array<int, 36> v{};
    size_t lidos = 0;
    for (const QStringView campo : QStringView(comando).tokenize(u'|')) {
        bool ok = false;
        v[lidos] = campo.toInt(&ok);
        if (!ok)
            throw std::runtime_error("conector malformado");
        // Stopping at 36 keeps the index inside the array, and it also leaves unread the empty
        // piece after the last bar, which would fail as a number.
        if (++lidos == v.size())
            break;
    }
    if (lidos < v.size())
        throw std::runtime_error("conector malformado");
    // The segments' ends and the route's corners (fields 12 to 31) are document
    // coordinates, held inside the same limits as every object's bounds.
    for (size_t i = 11; i <= 30; ++i)
        v[i] = limites::Limita(v[i], limites::Coordenada);
    TBase* a = m_modelo->BuscaPorOID(v[1]);
    TBase* b = m_modelo->BuscaPorOID(v[2]);
    if (!a || !b)
        throw std::runtime_error("conector sem ponta");
    auto* l = new TLigacao(m_modelo);
    // The new connector may have made a label of its own, which this one replaces.
    if (TCardinalidade* outro = l->Rotulo(); outro && outro != this)
        outro->Libera();
    l->Orientacao = v[0];
    l->PontaA = a;
    l->PontaB = b;
    // Field 8 holds the OID of the destination, as the ends may have been swapped. With ends 12
    // and 7 and destination 12, b becomes the origin and a the destination.
    if (a->OID() != v[7]) {
        l->Origem = a;
        l->Destino = b;
    } else {
        l->Origem = b;
        l->Destino = a;
    }
    a->Ligacoes().Adiciona(l);
    b->Ligacoes().Adiciona(l);
    l->SetRotulo(this);
    m_ligacao = l;
    // The segments are not in the stream. A connector makes its segments and then its
    // label, so in the drawing order they lie just below the label.
    l->Tracado()->setZValue(zValue() - 0.5);
    // This comes after the label and connector know one another; otherwise a second label could be
    // made here.
    l->SetMostraCardinalidade(v[3] != 0);
    l->SetFraca(v[4] != 0);
    // The stored shape is put back without routing. For the second segment base is 15, so its ends
    // are in v[15] to v[18].
    for (int i = 0; i < 3; ++i) {
        const size_t base = 11 + static_cast<size_t>(i) * 4;
        TLinha* s = l->Segmento(i + 1);
        s->Define(v[8 + static_cast<size_t>(i)], QPoint(v[base], v[base + 1]), QPoint(v[base + 2], v[base + 3]));
        s->setVisible(v[33 + static_cast<size_t>(i)] != 0);
    }
    // Undoes the order in which _Comando wrote the corners: the second one lies in v[27] and
    // v[28], the third in v[25] and v[26].
    l->PontosDaRota = {QPoint(v[23], v[24]), QPoint(v[27], v[28]), QPoint(v[25], v[26]), QPoint(v[29], v[30])};
    l->LadoA = v[31];
    l->LadoB = v[32];
}

// Returns true when the request was dealt with here, by deleting something or by a notice, and
// false when there is no connector or model.
bool TCardinalidade::TrataExclusao()
{
    // Held in locals because deleting the connector releases this label, after which its fields
    // must not be used.
    TLigacao* C = m_ligacao;
    TModelo* m = m_modelo;
    if (!C || !m)
        return false;
    TBase* O = C->Origem;
    TBase* D = C->Destino;
    if (dynamic_cast<const TMaxRelacao*>(O) || dynamic_cast<const TEspecializacao*>(O)) {
        if (auto* esp = dynamic_cast<TEspecializacao*>(O)) {
            // A triangle cannot exist without its base, so removing the connector to the base
            // removes the triangle as a whole.
            if (esp->EntidadeBase() == D) {
                m->ExcluiObjeto(O);
                return true;
            }
            if (auto* e = dynamic_cast<TEntidade*>(D))
                e->RemoveOrigemEspecializacao(esp);
        }
        // This label goes with its connector.
        if (D)
            D->Ligacoes().Remove(C);
        O->Ligacoes().Remove(C);
        delete C;
        O->ReajustaLayout();
        if (D)
            D->ReajustaLayout();
        if (O == m->ObjetoAtual())
            m->SelecionaObjeto(O);
        return true;
    }
    // These objects do not stay behind without their connector, so the object itself is deleted.
    if (dynamic_cast<const TAtributo*>(O) || dynamic_cast<const TLigaTabela*>(O)) {
        m->ExcluiObjeto(O);
        return true;
    }
    m->Notifica(this, msg::NaoExcluiSeparadamente, false);
    m->AtualizaQuantidades();
    return true;
}

// ---------------------------------------------------------------------------
// TSeta

TSeta::TSeta(TBase* relacao) : TOrigem(relacao), m_relacao(relacao)
{
    // The arrow appears when a direction is set, and it lets clicks through to what lies below it.
    setVisible(false);
    setAcceptedMouseButtons(Qt::NoButton);
}

void TSeta::SetDirecao(int codigo)
{
    m_direcao = codigo;
    Posiciona();
}

void TSeta::Posiciona()
{
    // The test relies on the codes from EsquerdaParaCima to AbaixoParaDireita being consecutive; a
    // code outside them means no arrow.
    if (m_direcao < SetaDirecao::EsquerdaParaCima || m_direcao > SetaDirecao::AbaixoParaDireita || !m_relacao) {
        setVisible(false);
        return;
    }
    if (m_modelo)
        setZValue(m_modelo->ProximoZFundo());
    const TBase* R = m_relacao;
    int l = 0, t = 0, w = 0, h = 0;
    // The first word of the code gives the side of the relation and the second where the arrow
    // points. The strip lies 2 away from the relation: at Left 100 and Width 80, a right-hand
    // arrow starts at 182.
    switch (m_direcao) {
    case SetaDirecao::EsquerdaParaCima:
    case SetaDirecao::EsquerdaParaBaixo:
        l = R->Left() - Tamanho - 2;
        t = R->Top();
        w = Tamanho;
        h = R->Height();
        break;
    case SetaDirecao::AcimaParaDireita:
    case SetaDirecao::AcimaParaEsquerda:
        l = R->Left();
        t = R->Top() - Tamanho - 2;
        w = R->Width();
        h = Tamanho;
        break;
    case SetaDirecao::DireitaParaBaixo:
    case SetaDirecao::DireitaParaCima:
        l = R->Left() + R->Width() + 2;
        t = R->Top();
        w = Tamanho;
        h = R->Height();
        break;
    default:
        l = R->Left();
        t = R->Top() + R->Height() + 2;
        w = R->Width();
        h = Tamanho;
        break;
    }
    AplicaLimites(l, t, w, h);
    const int W = m_modelo ? m_modelo->Width() : TModelo::LarguraPadrao;
    const int H = m_modelo ? m_modelo->Height() : TModelo::AlturaPadrao;
    // An arrow that would stick out of the model's area is hidden as a whole, not cut.
    setVisible(l >= 0 && t >= 0 && l + w <= W && t + h <= H);
}

void TSeta::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (m_direcao < SetaDirecao::EsquerdaParaCima || m_direcao > SetaDirecao::AbaixoParaDireita)
        return;
    const int w = m_largura, h = m_altura;
    const int d = w / 2 + 1, c = h / 2 + 1;
    gdi::Caneta(*p, Qt::black);
    const bool vertical = m_direcao == SetaDirecao::EsquerdaParaCima || m_direcao == SetaDirecao::EsquerdaParaBaixo ||
                          m_direcao == SetaDirecao::DireitaParaBaixo || m_direcao == SetaDirecao::DireitaParaCima;
    if (vertical)
        gdi::Linha(*p, QPoint(d, 1), QPoint(d, h - 1));
    else
        gdi::Linha(*p, QPoint(1, c), QPoint(w - 1, c));
    // The head starts and ends at the tip, which closes the outline, and its barbs lie 4 behind
    // the tip.
    QPolygon cabeca;
    switch (m_direcao) {
    case SetaDirecao::EsquerdaParaCima:
    case SetaDirecao::DireitaParaCima:
        cabeca << QPoint(d, 1) << QPoint(1, 5) << QPoint(5, 3) << QPoint(9, 5) << QPoint(d, 1);
        break;
    case SetaDirecao::EsquerdaParaBaixo:
    case SetaDirecao::DireitaParaBaixo:
        cabeca << QPoint(d, h - 1) << QPoint(1, h - 5) << QPoint(5, h - 2) << QPoint(9, h - 5) << QPoint(d, h - 1);
        break;
    case SetaDirecao::AcimaParaDireita:
    case SetaDirecao::AbaixoParaDireita:
        cabeca << QPoint(w - 1, c) << QPoint(w - 5, 1) << QPoint(w - 2, c) << QPoint(w - 5, h) << QPoint(w - 1, c);
        break;
    default: cabeca << QPoint(1, c) << QPoint(5, 1) << QPoint(3, c) << QPoint(5, h) << QPoint(1, c); break;
    }
    gdi::Polilinha(*p, cabeca);
}

// ---------------------------------------------------------------------------
// distribution

bool EhEntidadeOuTabela(const TBase* obj)
{
    // A null object gives false, which PosicionaCardinalidade relies on for a connector with a
    // missing end.
    return dynamic_cast<const TBaseEntidade*>(obj) || dynamic_cast<const TTabela*>(obj);
}

// Orders two connectors on one side of E by the objects at their far ends; the result is negative
// when c1 comes first. Objects that start before E along the side precede the rest, which go by
// their position along it. A missing far end counts as equal.
int ComparaLigacoes(const TBase* E, int lado, const TLigacao* c1, const TLigacao* c2)
{
    const TBase* o1 = c1->OutraPonta(E);
    const TBase* o2 = c2->OutraPonta(E);
    if (!o1 || !o2)
        return 0;
    const bool vertical = lado == 1 || lado == 3; // key: Top, other: Left
    auto k = [&](const TBase* o) { return vertical ? o->Top() : o->Left(); };
    auto m = [&](const TBase* o) { return vertical ? o->Left() : o->Top(); };
    auto cmp = [](int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); };
    const bool antes1 = k(o1) < k(E);
    const bool antes2 = k(o2) < k(E);
    if (!antes1 && !antes2)
        return cmp(k(o1), k(o2));
    if (antes1 != antes2)
        return antes1 ? -1 : 1;
    // Both objects start before E, so the distance across the side decides first. On top, with E
    // at Left 200, an object at Left 120, Top 80 precedes one at Left 50, Top 10, because the
    // larger Top goes first.
    int r = 0;
    switch (lado) {
    case 1: r = -cmp(m(o1), m(o2)); return r ? r : -cmp(k(o1), k(o2));
    case 3: r = cmp(m(o1), m(o2)); return r ? r : cmp(k(o1), k(o2));
    case 2: r = -cmp(m(o1), m(o2)); return r ? r : cmp(k(o1), k(o2));
    default: r = cmp(m(o1), m(o2)); return r ? r : -cmp(k(o1), k(o2));
    }
}

void DistribuiLado(TBase* E, int s, int n)
{
    // The n connectors cut the side into n + 1 equal parts: a height of 90 with two of them gives
    // steps of 30, and points at 30 and 60 below the top.
    const int p = (s == 1 || s == 3) ? E->Height() / (n + 1) : E->Width() / (n + 1);
    E->Ordenando = true;
    E->Ligacoes().Ordena([&](TComponente* a, TComponente* b) {
        return ComparaLigacoes(E, s, static_cast<TLigacao*>(a), static_cast<TLigacao*>(b)) < 0;
    });
    E->Ordenando = false;
    E->Distribuicao = {p, s};
    int c = 0;
    const auto ligacoes = E->Ligacoes().Itens();
    for (TComponente* comp : ligacoes) {
        auto* l = static_cast<TLigacao*>(comp);
        // The sort covered the connectors of the other sides too; they are skipped without using
        // up a position.
        if (l->LadoEm(E) != s)
            continue;
        ++c;
        // The side has a single link point, so it is lent to this connector for its routing and
        // then put back for the next one.
        const QPoint anterior = E->PontoDeLigacao(s);
        if (s == 1 || s == 3)
            E->SetPontoDeLigacao(s, QPoint(anterior.x(), E->Top() + c * p));
        else
            E->SetPontoDeLigacao(s, QPoint(E->Left() + c * p, anterior.y()));
        l->Roteia();
        E->SetPontoDeLigacao(s, anterior);
    }
    E->Distribuicao = {0, 0};
}

void DistribuiLados(TBase* E)
{
    for (int s = 1; s <= 4; ++s) {
        // Counted afresh for each side, because routing the previous side may have moved
        // connectors to this one.
        const int n = E->QtdLigacoesNoLado(s);
        // A lone connector is routed through the side's ordinary link point, with nothing to
        // share.
        if (n < 2) {
            const auto ligacoes = E->Ligacoes().Itens();
            for (TComponente* c : ligacoes) {
                auto* l = static_cast<TLigacao*>(c);
                if (l->LadoEm(E) == s)
                    l->Roteia();
            }
        } else {
            DistribuiLado(E, s, n);
        }
    }
}
