/*
 * Keeps the diamonds of a schema: their shape, their arrow mark, their connectors and the points
 * where those meet the edges. A bounds change rebuilds the polygon first and then lets TBase apply
 * the new bounds; connectors are measured or routed during that step, and the anchor rules test
 * points against the polygon just built. The relationship of an associative entity and the
 * self-relationship also clear their owner's pointer to them when destroyed. The self-relationship
 * caches the side of its first connector, and its anchor rule needs that cache refreshed after
 * measuring.
 */
#include "objects/relacao.h"

#include <QPainter>
#include <cmath>

#include "base/canvas.h"
#include "documento/modelo.h"
#include "objects/atributo.h"
#include "objects/entidade.h"
#include "objects/ligacao.h"

namespace {
const QColor CorSombra(0xB3, 0xB3, 0xB3);
}

// ---------------------------------------------------------------------------
// TBaseRelacao

TBaseRelacao::TBaseRelacao(TModelo* modelo) : TBase(modelo)
{
    m_seta = new TSeta(this);
    // Only the height is fixed here; the width stays as TBase set it.
    SetBounds(Left(), Top(), m_largura, 51);
}

TBaseRelacao::~TBaseRelacao()
{
    delete m_seta;
}

bool TBaseRelacao::Liga(TBase* objeto)
{
    if (!objeto || !m_modelo)
        return false;
    // An associative entity cannot be joined to the very relationship it holds.
    if (auto* ea = dynamic_cast<TEntidadeAssoss*>(objeto); ea && ea->Relacao() == this)
        return false;
    if (!PodeLigar(objeto))
        return false;
    auto* l = new TLigacao(m_modelo);
    objeto->Ligacoes().Adiciona(l);
    // The result is only passed on to the caller: the connector enters both lists either way.
    const bool ok = l->Liga(this, objeto);
    m_ligacoes.Adiciona(l);
    // While the document is rebuilding from a stream the connector has no label yet.
    if (TCardinalidade* r = l->Rotulo())
        r->DefineCardinalidade(Cardinalidade::ZeroN);
    l->SetMostraCardinalidade(true);
    return ok;
}

bool TBaseRelacao::DentroDoLosango(QPoint local) const
{
    return m_regiao.containsPoint(local, Qt::OddEvenFill);
}

int TBaseRelacao::SetaDirecao() const
{
    return m_seta ? m_seta->Direcao() : 0;
}

// Codes outside 0 to 8 are ignored. Setting the current code again still re-places the mark but
// records no change.
void TBaseRelacao::SetSetaDirecao(int codigo)
{
    if (!m_seta || codigo < 0 || codigo > 8)
        return;
    const int anterior = m_seta->Direcao();
    m_seta->SetDirecao(codigo);
    if (codigo != anterior)
        MarcaAlterado();
}

void TBaseRelacao::AtualizaRegiao()
{
    const int W = m_largura, H = m_altura;
    // Corners run left, top, right, bottom, with halves rounded down: 101 by 51 gives (0,25),
    // (50,0), (101,25), (50,51).
    m_regiao = QPolygon({QPoint(0, H / 2), QPoint(W / 2, 0), QPoint(W, H / 2), QPoint(W / 2, H)});
}

void TBaseRelacao::AlteraLimites(int l, int t, int w, int h)
{
    // The diamond depends only on the size: it is ready before the connectors, which
    // are routed inside the bounds change, look at it.
    const int largura = m_largura, altura = m_altura;
    m_largura = w;
    m_altura = h;
    AtualizaRegiao();
    // The old size goes back so that TBase still finds the previous values in the members when it
    // applies the change.
    m_largura = largura;
    m_altura = altura;
    TBase::AlteraLimites(l, t, w, h);
    if (m_seta && m_seta->Direcao() != SetaDirecao::Nenhuma)
        m_seta->Posiciona();
}

void TBaseRelacao::ReposicionaLigacoes()
{
    // The loop runs over a copy, so a change to the list during routing does not disturb it.
    const auto ligacoes = m_ligacoes.Itens();
    for (TComponente* c : ligacoes) {
        auto* l = static_cast<TLigacao*>(c);
        // Connectors to entities only get their sides and points recorded here, with segments
        // hidden; the spreading along the entity's side comes after and needs those sides.
        if (dynamic_cast<const TBaseEntidade*>(l->Destino.Get()))
            l->Mede();
        else
            l->Roteia();
    }
}

void TBaseRelacao::AjustaAncoras(TLigacao* ligacao)
{
    // Each call starts from the default anchors, so a shift made for another connector does not
    // carry over.
    CalculaPontosDeLigacao();
    auto* atributo = dynamic_cast<TAtributo*>(ligacao->Origem.Get());
    if (!atributo)
        return;
    const int s = ligacao->LadoEm(this);
    if (s < 1 || s > 4)
        return;
    const int d = atributo->Desvio();
    QPoint p = PontoDeLigacao(s);
    QPoint passo;
    switch (s) {
    case 1:
        p.ry() -= d;
        passo = QPoint(1, 0);
        break;
    case 2:
        p.rx() += d;
        passo = QPoint(0, 1);
        break;
    case 3:
        p.ry() += d;
        passo = QPoint(-1, 0);
        break;
    default:
        p.rx() += d;
        passo = QPoint(0, -1);
        break;
    }
    // The right and bottom anchors lie on the bounds' far edges: those edges count.
    const QRect limites(Left(), Top(), m_largura + 1, m_altura + 1);
    const QPoint origem(Left(), Top());
    // Walks inwards one pixel at a time until the point meets the diamond. In a 100 by 50 diamond
    // at the origin, a left-side start at (0,15) stops near x = 20, where the slanted edge passes
    // that height.
    while (limites.contains(p) && !DentroDoLosango(p - origem))
        p += passo;
    if (limites.contains(p))
        SetPontoDeLigacao(s, p);
    else
        CalculaPontosDeLigacao();
}

void TBaseRelacao::AjustaLigacao(TLigacao* ligacao, TBase*)
{
    AjustaAncoras(ligacao);
}

void TBaseRelacao::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (m_bloqueado)
        return;
    const int W = m_largura, H = m_altura;
    gdi::Caneta(*p, Qt::black);
    p->setBrush(Qt::NoBrush);
    gdi::Polilinha(*p, QPolygon({QPoint(W / 2, 0), QPoint(W - 1, H / 2 - 1), QPoint(W / 2 - 1, H - 1), QPoint(0, H / 2),
                                 QPoint(W / 2, 0)}));
    // The shadow follows the lower right edge, one pixel outside the black outline.
    gdi::Caneta(*p, CorSombra);
    gdi::Linha(*p, QPoint(W, H / 2), QPoint(W / 2, H));
    if (!m_semNome)
        PintaNome(p);
}

QRect TBaseRelacao::AreaOcupada() const
{
    QRect area = BoundsRect();
    if (m_seta && m_seta->isVisible())
        area |= m_seta->BoundsRect();
    return area;
}

TResumo TBaseRelacao::Resumo() const
{
    if (m_bloqueado)
        return {};
    return {TResumo::Losango, QRect(0, 0, m_largura, m_altura), qRgb(0, 0, 0), 0};
}

// ---------------------------------------------------------------------------
// TMaxRelacao

void TMaxRelacao::GetEntidadtes(std::vector<TBase*>& lista) const
{
    // The list is not cleared first, and an entity joined by two connectors appears twice. A null
    // destination fails the cast and is skipped.
    for (TComponente* c : m_ligacoes) {
        TBase* d = static_cast<TLigacao*>(c)->Destino;
        if (dynamic_cast<const TBaseEntidade*>(d))
            lista.push_back(d);
    }
}

int TMaxRelacao::QtdEntidadesLigadas() const
{
    int n = 0;
    for (TComponente* c : m_ligacoes) {
        TBase* d = static_cast<TLigacao*>(c)->Destino;
        if (dynamic_cast<const TEntidade*>(d))
            ++n;
    }
    return n;
}

// ---------------------------------------------------------------------------
// TChildRelacao

void TChildRelacao::SetEntidadeAssoss(TEntidadeAssoss* e)
{
    m_entidadeAssoss = e;
}

bool TChildRelacao::TrataExclusao()
{
    // An associative entity holds its relationship for its whole life: without it the
    // schema's XML would no longer open.
    TEntidadeAssoss* e = m_entidadeAssoss;
    // False leaves the deletion to the caller; true means the entity's deletion has taken its
    // place.
    if (!e || !m_modelo)
        return false;
    m_modelo->ExcluiObjeto(e);
    return true;
}

TChildRelacao::~TChildRelacao()
{
    if (m_entidadeAssoss && m_entidadeAssoss->Relacao() == this)
        m_entidadeAssoss->SetRelacao(nullptr);
}

// ---------------------------------------------------------------------------
// TAutoRelacao

void TAutoRelacao::SetEntidade(TBaseEntidade* e)
{
    m_entidade = e;
}

TAutoRelacao::~TAutoRelacao()
{
    if (m_entidade && m_entidade->AutoRelacao() == this)
        m_entidade->SetAutoRelacao(nullptr);
}

bool TAutoRelacao::PodeLigar(TBase* outro) const
{
    int n = 0;
    for (TComponente* c : m_ligacoes)
        if (static_cast<TLigacao*>(c)->OutraPonta(this) == outro)
            ++n;
    // One existing connector to the same object still allows a second, which makes the pair; a
    // third is refused.
    return n <= 1;
}

void TAutoRelacao::AtualizaLado()
{
    m_lado = m_ligacoes.Vazia() ? 0 : static_cast<TLigacao*>(m_ligacoes.Item(0))->LadoEm(this);
}

void TAutoRelacao::AlteraLimites(int l, int t, int w, int h)
{
    TBaseRelacao::AlteraLimites(l, t, w, h);
    if (m_ligacoes.Count() >= 2)
        AtualizaLado();
}

void TAutoRelacao::ReposicionaLigacoes()
{
    TBaseRelacao::ReposicionaLigacoes();
    // The measuring pass has just recorded the sides: the spreading of the two
    // connectors that follows in the same bounds change already sees the new side.
    if (m_ligacoes.Count() >= 2)
        AtualizaLado();
}

void TAutoRelacao::AjustaLigacao(TLigacao* ligacao, TBase*)
{
    AjustaAncoras(ligacao);
    CalculaPontosDeLigacao();
    TBase* E = ligacao->OutraPonta(this);
    if (!E || E->Distribuicao.Lado == 0)
        return;
    if (m_ligacoes.Count() < 2 || (m_ligacoes.Item(0) != ligacao && m_ligacoes.Item(1) != ligacao))
        return;
    const int p = E->Distribuicao.Espaco;
    const int e = E->Distribuicao.Lado;
    const int s = m_lado;
    if (s < 1 || s > 4)
        return;
    const bool lateral = s == 1 || s == 3;
    // Each connector sits half the entity's spacing from the middle, limited to half the diamond
    // so that the point stays on an edge.
    int o = p / 2;
    if (lateral && m_altura < 2 * o)
        o = m_altura / 2;
    if (!lateral && m_largura < 2 * o)
        o = m_largura / 2;
    const double c = lateral ? m_altura / 2 : m_largura / 2;
    const double b = lateral ? m_largura / 2 : m_altura / 2;
    int f = 0;
    if (c > 0) {
        // By similar triangles, x is the length along the slanted edge and f the inset from the
        // tip, equal to o * b / c. For an 80 by 60 diamond with spacing 30 on a lateral side: o =
        // 15, b = 40, c = 30, x = 25, f = 20.
        const double x = o * std::sqrt(b * b + c * c) / c;
        f = static_cast<int>(std::trunc(std::sqrt(std::max(0.0, x * x - double(o) * o))));
    }
    // The connector that comes first in the entity's list takes the other half.
    TComponente* outra = m_ligacoes.Item(0) == ligacao ? m_ligacoes.Item(1) : m_ligacoes.Item(0);
    const int i1 = E->Ligacoes().IndexOf(ligacao), i2 = E->Ligacoes().IndexOf(outra);
    if (i1 >= 0 && (i2 < 0 || i1 < i2))
        o = -o;
    // A connector alone on its side keeps the default anchor in the middle.
    if (QtdLigacoesNoLado(s) < 2)
        return;
    QPoint a = PontoDeLigacao(s);
    switch (s) {
    // For one entity side per diamond side the halves swap, so the sign depends on both sides and
    // not on list order alone. With f = 20 and o = 15, the left-side anchors lie 20 pixels in, 15
    // above and 15 below the middle.
    case 1:
        if (e == 4)
            o = -o;
        a = QPoint(Left() + f, a.y() + o);
        break;
    case 2:
        if (e == 3)
            o = -o;
        a = QPoint(a.x() + o, Top() + f);
        break;
    case 3:
        if (e == 2)
            o = -o;
        a = QPoint(Left() + m_largura - f, a.y() + o);
        break;
    default:
        if (e == 1)
            o = -o;
        a = QPoint(a.x() + o, Top() + m_altura - f);
        break;
    }
    SetPontoDeLigacao(s, a);
}
