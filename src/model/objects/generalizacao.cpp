/*
 * Ties a base entity to the entities that specialise it through a triangle with one connector per
 * linked entity. The first entity given to LigaEntidade becomes the base; a third connector (base
 * plus two) makes the triangle restricted, m_tipo 0, and a restricted triangle has to be the sole
 * one of its base. CriaEspecializacao and Especializa build new triangles, while the two Converte
 * methods merge several into one or split one up, leaning on SetTipo and LigaEntidade to hold that
 * rule. When a connector is routed, AjustaLigacao gives it the corner to meet, and m_direcao turns
 * the apex towards the base.
 */
#include "objects/generalizacao.h"

#include <stdexcept>
#include <QFontMetrics>
#include <QPainter>

#include "base/canvas.h"
#include "mensagens.h"
#include "documento/modelo.h"
#include "objects/entidade.h"
#include "objects/ligacao.h"

TEspecializacao::TEspecializacao(TModelo* modelo) : TBase(modelo)
{
    m_fonte.Estilo = fsBold | fsItalic;
    m_fonte.Cor = cores::clOlive;
    SetBounds(Left(), Top(), 51, 31);
}

TEspecializacao::~TEspecializacao() = default;

// Without a base this gives -1, the value m_baseOID starts with, which Carregado takes as no base.
int TEspecializacao::_EntBase() const
{
    return m_base ? m_base->OID() : -1;
}

// Type 1 is refused while more than two connectors hang on the triangle: with the base, A and B
// linked the count is 3 and m_tipo stays 0. AlteraLimites relies on this, as it asks for type 1 at
// each change of bounds.
void TEspecializacao::SetTipo(int v)
{
    if (v == m_tipo || (v == 1 && m_ligacoes.Count() > 2))
        return;
    MarcaAlterado();
    m_tipo = v;
}

void TEspecializacao::SetParcial(bool v)
{
    if (v != m_parcial)
        MarcaAlterado();
    m_parcial = v;
    Repinta();
}

std::vector<TEntidade*> TEspecializacao::Especializadas() const
{
    std::vector<TEntidade*> r;
    for (TComponente* c : m_ligacoes) {
        auto* d = dynamic_cast<TEntidade*>(static_cast<TLigacao*>(c)->Destino.Get());
        if (d && d != m_base)
            r.push_back(d);
    }
    return r;
}

bool TEspecializacao::PodeLigar(TBase* outro) const
{
    if (outro == this || !TBase::PodeLigar(outro))
        return false;
    // The walk below can meet only the base itself or an entity that is the base of a
    // generalisation (each one is in its base's list): an entity that is the base of none
    // closes no circle. This keeps a long chain, linked from its root down as a file
    // is read, from walking the whole chain above each new level.
    if (auto* e = dynamic_cast<TEntidade*>(outro); !e || (e != m_base && e->Especializacoes().Vazia()))
        return true;
    // Walking up from the base entity must not meet the candidate: that would close a
    // circle in the hierarchy. A circle already there ends the walk once it came round
    // (Brent: a mark left at steps 1, 2, 4, 8... is met again), with every entity on the
    // way looked at, and without a set of those seen: each level of a long chain walks
    // up the whole chain, which a set made several times slower.
    TEntidade* x = m_base;
    const TEntidade* marca = nullptr;
    size_t passos = 0, ate = 1;
    while (x) {
        // The first pass compares the base itself, so linking the base a second time is refused
        // too.
        if (x == outro) {
            if (m_modelo)
                m_modelo->Notifica(nullptr, msg::ReferenciaCircular, false);
            return false;
        }
        TEspecializacao* s = x->OrigemEsp();
        x = s ? s->EntidadeBase() : nullptr;
        if (x && x == marca)
            break;
        if (++passos == ate) {
            marca = x;
            passos = 0;
            ate *= 2;
        }
    }
    return true;
}

// Fills P(1) to P(3) with the corners and P(4) with the middle of the side opposite the apex P(2).
// Bounds 0, 0, 51, 31 in direction 1 give (0,0), (24,28), (48,0) and (24,0): the apex points down,
// to a base below.
void TEspecializacao::CalculaTriangulo(int L, int T, int W, int H)
{
    const int cx = L + (W - 3) / 2;
    const int baixo = T + H - 3;
    const int direita = L + W - 3;
    if (m_direcao == 1) {
        m_p = {QPoint(L, T), QPoint(cx, baixo), QPoint(direita, T), QPoint(cx, T)};
    } else {
        m_p = {QPoint(L, baixo), QPoint(cx, T), QPoint(direita, baixo), QPoint(cx, baixo)};
    }
}

void TEspecializacao::AlteraLimites(int l, int t, int w, int h)
{
    SetTipo(1);
    // The corners must be up to date before a connector is routed, because AjustaLigacao reads
    // them through P.
    CalculaTriangulo(l, t, w, h);
    TBase::AlteraLimites(l, t, w, h);
}

// Called by TLigacao::Roteia before it computes the route. The base is met at the apex; with the
// base at Left 100, a restricted triangle meets an entity at 40 from P(1), one at 100 from P(4)
// and one at 180 from P(3).
void TEspecializacao::AjustaLigacao(TLigacao* ligacao, TBase*)
{
    CalculaPontosDeLigacao();
    TBase* D = ligacao->Destino;
    if (!D)
        return;
    QPoint p;
    if (D == m_base) {
        p = P(2);
    } else {
        const int x0 = m_base ? m_base->Left() : Left();
        if (m_tipo == 1 || D->Left() == x0)
            p = P(4);
        else if (D->Left() < x0)
            p = P(1);
        else
            p = P(3);
    }
    // The same point goes to the four sides, so the route ends there whichever side it picks.
    for (int s = 1; s <= 4; ++s)
        SetPontoDeLigacao(s, p);
}

int TEspecializacao::DirecaoPelaBase() const
{
    if (!m_base)
        return 0;
    return (Top() + m_altura / 2 < m_base->Top() + m_base->Height() / 2) ? 1 : 2;
}

void TEspecializacao::AtualizaDirecao()
{
    const int direcao = DirecaoPelaBase();
    if (direcao == m_direcao)
        return;
    m_direcao = direcao;
    ReajustaLayout();
    Repinta();
}

bool TEspecializacao::LigaEntidade(TEntidade* E)
{
    if (!E || !m_modelo || !PodeLigar(E))
        return false;
    // The connector about to be made would turn this triangle restricted, which is not allowed
    // beside another one on the same base. ConverteParaRestrita therefore empties the base's list
    // before it links.
    if (m_base && m_base->Especializacoes().Count() >= 2 && m_ligacoes.Count() > 1)
        return false;
    auto* l = new TLigacao(m_modelo);
    l->Orientacao = 1;
    MarcaAlterado();
    E->Ligacoes().Adiciona(l);
    const bool ok = l->Liga(this, E);
    m_ligacoes.Adiciona(l);
    if (!m_base) {
        m_base = E;
    } else if (m_ligacoes.Count() > 2) {
        SetTipo(0);
        ReajustaLayout();
    }
    // This is the link PodeLigar climbs by. The base does not descend from its own triangle, so it
    // gets none.
    if (E != m_base)
        E->SetOrigemEsp(this);
    if (!m_modelo->Carregando)
        BringToFront();
    AtualizaDirecao();
    return ok;
}

TEspecializacao* TEspecializacao::CriaEspecializacao(TEntidade* E)
{
    if (!E || !E->Modelo())
        return nullptr;
    for (TComponente* c : E->Especializacoes())
        if (static_cast<TEspecializacao*>(c)->Restrito())
            return nullptr;
    TModelo* m = E->Modelo();
    m->MarcaAlterado();
    auto* S = new TEspecializacao(m);
    // The triangle is centred in a gap of 102 below the entity: at height 31 it starts 35 below
    // the entity's bottom edge. Its width is halved from 51 to 25, and esquerda lies 11 left of
    // the entity's centre, so that the apex falls on that centre.
    const int topo = E->Top() + E->Height() + (102 - S->Height()) / 2;
    const int largura = S->Width() / 2;
    const int esquerda = E->Left() + E->Width() / 2 - (largura - 3) / 2;
    S->SetBounds(esquerda, topo, largura, S->Height());
    S->SetTipo(1);
    S->LigaEntidade(E);
    S->SetNome(m->GeraNome(QStringLiteral("Esp")));
    E->Especializacoes().Adiciona(S);
    if (m->SelecaoMultipla().Vazia())
        m->SelecionaObjeto(S);
    return S;
}

bool TEspecializacao::Especializa(TEntidade* E, bool umaEntidade)
{
    if (!E || !E->Modelo())
        return false;
    // Two new entities make a restricted triangle, which cannot share its base.
    if (!umaEntidade && E->Especializada())
        return false;
    TEspecializacao* S = CriaEspecializacao(E);
    if (!S)
        return false;
    TModelo* m = E->Modelo();
    auto* E1 = new TEntidade(m);
    E1->SetBloqueado(true);
    E1->SetNome(E->Nome() + QStringLiteral("_A"));
    E1->SetTop(E->Top() + E->Height() + 105);
    E1->SetBloqueado(false);
    if (umaEntidade) {
        S->LigaEntidade(E1);
        E1->SetLeft(E->Left());
    } else {
        S->SetWidth(2 * S->Width());
        S->SetLeft(E->Left() + E->Width() / 2 - (S->Width() - 3) / 2);
        // With E at Left 200 and 100 wide the pair goes to 98 and 302; near the left edge the
        // first is held at 0. Both are placed before they are linked, since AjustaLigacao chooses
        // the corner of a restricted triangle by Left.
        E1->SetLeft(qMax(E->Left() - E->Width() / 2 - 52, 0));
        auto* E2 = new TEntidade(m);
        E2->SetBloqueado(true);
        E2->SetNome(E->Nome() + QStringLiteral("_B"));
        E2->SetTop(E1->Top());
        E2->SetLeft(E->Left() + E->Width() / 2 + 52);
        E2->SetBloqueado(false);
        S->LigaEntidade(E1);
        S->LigaEntidade(E2);
        E2->update();
        E2->EnquadraNoModelo();
    }
    E1->EnquadraNoModelo();
    S->EnquadraNoModelo();
    S->BringToFront();
    if (m->SelecaoMultipla().Vazia())
        m->SelecionaObjeto(S);
    return true;
}

// Moves the entities of the base's other triangles to this one. With A here and B and C on two
// others, this one ends with four connectors, the base's included, and type 0.
bool TEspecializacao::ConverteParaRestrita()
{
    TEntidade* B = m_base;
    if (!B || !m_modelo)
        return false;
    for (TComponente* c : B->Especializacoes())
        if (static_cast<TEspecializacao*>(c)->Restrito())
            return false;
    std::vector<TEntidade*> coletadas;
    std::vector<TEspecializacao*> outras;
    for (TComponente* c : B->Especializacoes()) {
        auto* s = static_cast<TEspecializacao*>(c);
        if (s == this)
            continue;
        outras.push_back(s);
        for (TEntidade* e : s->Especializadas())
            coletadas.push_back(e);
    }
    if (coletadas.empty())
        return false;
    // The base must be left with this triangle alone before the loop below, or LigaEntidade would
    // refuse the entities. They were collected earlier because the other triangles are released
    // here.
    B->Especializacoes().Limpa();
    B->Especializacoes().Adiciona(this);
    for (TEspecializacao* s : outras)
        s->Libera();
    for (TEntidade* e : coletadas)
        LigaEntidade(e);
    m_modelo->SelecionaObjeto(this);
    ReajustaLayout();
    return true;
}

bool TEspecializacao::ConverteParaOpcional()
{
    if (m_ligacoes.Count() < 3 || !m_modelo)
        return false;
    std::vector<TEntidade*> lembradas;
    while (m_ligacoes.Count() > 2) {
        auto* l = static_cast<TLigacao*>(m_ligacoes.Item(2));
        auto* d = dynamic_cast<TEntidade*>(l->Destino.Get());
        // Deleting a connector does not take it out of its ends' lists, so both removals come
        // first.
        m_ligacoes.Remove(l);
        if (d) {
            d->Ligacoes().Remove(l);
            // It no longer descends from this triangle (its new one is set below).
            d->RemoveOrigemEspecializacao(this);
            lembradas.push_back(d);
        }
        delete l;
    }
    // This needs the count down to two, and has to precede the loop: CriaEspecializacao returns
    // nothing while the base has a restricted triangle.
    SetTipo(1);
    for (TEntidade* d : lembradas) {
        TEspecializacao* s2 = CriaEspecializacao(m_base);
        if (!s2)
            continue;
        s2->SetBounds(d->Left() + d->Width() / 2 - m_largura / 2, Top(), m_largura, m_altura);
        s2->LigaEntidade(d);
    }
    ReajustaLayout();
    m_modelo->SelecionaObjeto(this);
    return true;
}

void TEspecializacao::Carregado()
{
    TBase::Carregado();
    if (!m_modelo)
        return;
    // The base is looked up by OID here, once the objects can be found in the model, and the
    // base's own list is completed without entering this triangle twice.
    if (m_baseOID >= 0) {
        m_base = dynamic_cast<TEntidade*>(m_modelo->BuscaPorOID(m_baseOID));
        if (m_base && !m_base->Especializacoes().Contem(this))
            m_base->Especializacoes().Adiciona(this);
    }
    if (!m_base)
        throw std::runtime_error("especialização sem entidade base");
    // The direction is not stored: it follows from where the base entity lies.
    m_direcao = DirecaoPelaBase();
    // The bounds may have been set under another direction, so the corners are computed again.
    CalculaTriangulo(Left(), Top(), m_largura, m_altura);
}

void TEspecializacao::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (m_bloqueado)
        return;
    // P gives document coordinates while the painter works from the item's own corner, hence the
    // subtraction.
    const QPoint o(Left(), Top());
    QPen caneta(Qt::black, 2);
    caneta.setJoinStyle(Qt::MiterJoin);
    p->setPen(caneta);
    p->setBrush(Qt::NoBrush);
    p->drawPolygon(QPolygon({P(1) - o, P(2) - o, P(3) - o}));
    if (m_parcial) {
        const QFont fonte = m_fonte.QFontFor();
        const QFontMetrics fm(fonte);
        p->setFont(fonte);
        p->setPen(CorParaQColor(m_fonte.Cor));
        const int x = m_largura - fm.horizontalAdvance(u'p') - 7;
        const int y = (m_altura - fm.height() - 3) / 2;
        p->drawText(QRect(x, y, m_largura, fm.height()), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("p"));
    }
}

TResumo TEspecializacao::Resumo() const
{
    if (m_bloqueado)
        return {};
    return {TResumo::Losango, QRect(0, 0, m_largura, m_altura), qRgb(0, 0, 0), 0};
}
