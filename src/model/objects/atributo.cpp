/*
 * Implements the attributes of a diagram, drawn as a stub, a circle and a name, and the bar that
 * carries an attribute's sub-attributes. Each attribute refers to its bar and the bar refers back,
 * while a sub-attribute has the bar as its owner, so nesting alternates attribute, bar, attribute.
 * A change of name or cardinality flows into the automatic size, from there into the bounds, and
 * on to the bar and its connectors. The orientation, 2 for a stub on the right and otherwise on
 * the left, steers drawing, connection points and layout alike. Objects read from a stream are
 * tied together by the Carregado methods, which throw when an owner or attribute is absent.
 */
#include "objects/atributo.h"

#include <optional>
#include <stdexcept>

#include <QCursor>
#include <QFontMetrics>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include "att.h"
#include "base/canvas.h"
#include "documento/modelo.h"
#include "objects/entidade.h"
#include "objects/ligacao.h"

namespace {
// Fill of an identifier's circle, shared by paint and Resumo.
const QColor CorCirculo = CorParaQColor(0x963636);
} // namespace

// ---------------------------------------------------------------------------
// TAtributo

TAtributo::TAtributo(TModelo* modelo) : TBase(modelo)
{
    // While a stream is being read no bar is made here: the bar is read as an object of its own
    // and attaches itself in TBarraDeAtributos::Carregado. One made here as well would leave the
    // attribute with two.
    if (m_modelo && !m_modelo->LendoStream) {
        m_barra = new TBarraDeAtributos(m_modelo);
        Barra()->SetAtributo(this);
    }
}

TAtributo::~TAtributo()
{
    // Both directions of the link are cut before the bar may be freed, so that neither object can
    // reach the other while one is being destroyed. The bar is freed only when PodeCascatear
    // allows it; otherwise it is just detached.
    if (TBarraDeAtributos* b = Barra()) {
        m_barra = nullptr;
        b->SetAtributo(nullptr);
        if (PodeCascatear())
            b->Libera();
    }
}

TAtributo* TAtributo::CriaAtributo(TBase* dono, const QString& nome)
{
    // Without an owner, or with an owner outside a model, nothing is created and the caller gets
    // null.
    if (!dono || !dono->Modelo())
        return nullptr;
    TModelo* m = dono->Modelo();
    m->MarcaAlterado();
    auto* a = new TAtributo(m);
    a->SetDono(dono);
    // While blocked, paint and Resumo yield nothing, so the half-built attribute does not show.
    // The earlier value is put back rather than a plain false.
    const bool bloqueado = a->Bloqueado();
    a->SetBloqueado(true);
    a->SetNome(nome);
    a->SetTamAuto(true);
    a->SetBloqueado(bloqueado);
    // Needs the final size, because the attribute is centred on the owner's height, 50 to its
    // right. An owner at left 100, top 40, 80 wide and 60 high puts an attribute 20 high at left
    // 230, top 60.
    a->SetBounds(dono->Left() + dono->Width() + 50, dono->Top() + dono->Height() / 2 - a->Altura() / 2, a->Width(),
                 a->Height());
    return a;
}

// Moves the attribute to another owner, or to none when given null. The old owner is left first,
// connector and list entry both, so the attribute is not listed under two owners.
void TAtributo::SetDono(TBase* dono)
{
    if (TBase* antigo = Dono()) {
        Desliga();
        antigo->Atributos().Remove(this);
    }
    m_dono = dono;
    if (!dono)
        return;
    // The connector runs from the attribute to the owner and is entered in the lists of both. When
    // PodeLigar refuses, the connector is dropped but the owner stays set, which is why other
    // methods test for an empty connector list before taking item 0.
    auto* l = new TLigacao(m_modelo);
    if (PodeLigar(dono)) {
        dono->Ligacoes().Adiciona(l);
        l->Liga(this, dono);
        m_ligacoes.Adiciona(l);
    } else {
        delete l;
    }
    if (!dono->Atributos().Contem(this))
        dono->Atributos().Adiciona(this);
}

void TAtributo::SetIdentificador(bool v)
{
    if (v != m_identificador)
        MarcaAlterado();
    m_identificador = v;
    Repinta();
}

// Turning the flag on sets the cardinality to (1,n), even if it was already on with (0,n); turning
// it off gives (1,1). The flag is stored first, since the cardinality setters read and may clear
// it.
void TAtributo::SetMultivalorado(bool v)
{
    if (v != m_multivalorado)
        MarcaAlterado();
    m_multivalorado = v;
    if (v) {
        SetCardinalidade(Cardinalidade::UmN);
    } else {
        m_minCard = 1;
        m_maxCard = 1;
    }
    if (m_tamAuto)
        AtualizaTamanho();
    else
        Repinta();
}

void TAtributo::SetMinCard(int v)
{
    // Values outside 0 and 1 are ignored without notice, and an unchanged value does not mark the
    // document as changed.
    if (v < 0 || v > 1 || v == m_minCard)
        return;
    MarcaAlterado();
    m_minCard = v;
    // (1,1) is the plain single value, so reaching it from either setter ends the multivalued
    // state.
    if (m_maxCard == 1 && v == 1)
        m_multivalorado = false;
    AtualizaTamanho();
    Repinta();
}

// Accepts 1 to 21. Raising the maximum does not turn m_multivalorado on, so TextoExibido goes on
// showing the name alone until that flag is set.
void TAtributo::SetMaxCard(int v)
{
    if (v < 1 || v > 21 || v == m_maxCard)
        return;
    MarcaAlterado();
    m_maxCard = v;
    if (v == 1 && m_minCard == 1)
        m_multivalorado = false;
    AtualizaTamanho();
    Repinta();
}

// Reduces the pair to one of four kinds, losing the exact maximum: (1,5) reads as UmN, and setting
// UmN again stores AtributoMaxN. Before the two colons the name means the scope of the constants,
// not this method.
int TAtributo::Cardinalidade() const
{
    if (m_minCard == 1)
        return m_maxCard < 2 ? Cardinalidade::UmUm : Cardinalidade::UmN;
    return m_maxCard < 2 ? Cardinalidade::ZeroUm : Cardinalidade::ZeroN;
}

void TAtributo::SetCardinalidade(int v)
{
    if (v < Cardinalidade::UmUm || v > Cardinalidade::ZeroN)
        return;
    // The maximum must go first. Going from (0,1) to UmN with the multivalued flag on, a minimum
    // of 1 set while the maximum is still 1 would pass through (1,1) and clear the flag.
    SetMaxCard(Cardinalidade::MaximoN(v) ? Cardinalidade::AtributoMaxN : 1);
    SetMinCard(v == Cardinalidade::UmUm || v == Cardinalidade::UmN ? 1 : 0);
}

void TAtributo::SetOpcional(bool v)
{
    if (v != Opcional())
        MarcaAlterado();
    SetMinCard(v ? 0 : 1);
}

// Hidden attributes count too, so an attribute stays composite when all its sub-attributes are
// hidden.
bool TAtributo::Composto() const
{
    return !AOcultos().Vazio() || QtdSubAtributos() >= 1;
}

int TAtributo::QtdSubAtributos() const
{
    return Barra() ? Barra()->Atributos().Count() : 0;
}

void TAtributo::SetTipoDoValor(const QString& t)
{
    if (t != m_tipoDoValor)
        MarcaAlterado();
    m_tipoDoValor = t;
}

void TAtributo::SetTamAuto(bool v)
{
    if (v != m_tamAuto)
        MarcaAlterado();
    m_tamAuto = v;
    if (v)
        AtualizaTamanho();
}

void TAtributo::SetDesvio(int v)
{
    DefineDesvioLido(v);
    ReajustaLayout();
}

void TAtributo::SetForcaOrientacao(int v)
{
    m_forcaOrientacao = v;
    ReajustaLayout();
}

// Stores the three values as given, past the setters' range checks, their clearing of the
// multivalued flag at (1,1) and their change mark.
void TAtributo::DefineCardinalidadeLida(bool multivalorado, int maxCard, int minCard)
{
    m_multivalorado = multivalorado;
    m_maxCard = maxCard;
    m_minCard = minCard;
    AtualizaTamanho();
    Repinta();
}

// Does the work of MudaOrientacao without marking the document as changed and without its refusal
// during loading.
void TAtributo::DefineOrientacaoLida(int v)
{
    m_forcaOrientacao = v;
    CalculaPontosDeLigacao();
    if (Barra())
        Barra()->PosicionaBarra();
    Repinta();
}

QString TAtributo::TextoCardinalidade() const
{
    return QStringLiteral("(%1,%2)").arg(m_minCard).arg(
        m_maxCard >= Cardinalidade::AtributoMaxN ? QStringLiteral("n") : QString::number(m_maxCard));
}

QString TAtributo::TextoExibido() const
{
    return m_multivalorado ? m_nome + u' ' + TextoCardinalidade() : m_nome;
}

void TAtributo::SetNome(const QString& nome)
{
    TBase::SetNome(nome);
    AtualizaTamanho();
}

void TAtributo::AtualizaTamanho()
{
    // A manual size is left alone, and during reading the size from the stream stands.
    if (!m_tamAuto || (m_modelo && m_modelo->LendoStream))
        return;
    const int h = qMax(m_alturaMinima, AlturaDaFonte(m_fonte));
    // The text needs H + 5 before it for stub and circle, where H is the height; the remaining 6
    // are spare. With a height of 16 and a text 60 wide the width is 87, and paint gives the text
    // 87 - 21 = 66.
    int w = LarguraDoTexto(m_fonte, m_nome) + h + 11;
    if (m_multivalorado)
        w += LarguraDoTexto(m_fonte, u' ' + TextoCardinalidade());
    // Also ends the recursion: AlteraLimites calls back here after a change of bounds, and by then
    // the size already fits.
    if (w == m_largura && h == m_altura)
        return;
    // With the stub on the right, the right edge is held so the connector's end does not shift.
    // Growing from 87 to 100 at left 200 moves the left to 187, and the right edge stays at 287.
    const int esquerda = m_forcaOrientacao == 2 ? Left() + m_largura - w : Left();
    SetBounds(esquerda, Top(), w, h);
    PosicionaPontos();
}

void TAtributo::AlteraLimites(int l, int t, int w, int h)
{
    TBase::AlteraLimites(l, t, w, h);
    // An automatic size is the text's whatever else asked for one, as a reading of the
    // file makes it: a size typed into the inspector would otherwise hold until then.
    AtualizaTamanho();
    // The bar's place derives from these bounds, so it has to follow each move; PosicionaBarra
    // then routes the sub-attributes' connectors too.
    if (Barra()) {
        Barra()->PosicionaBarra();
        Barra()->update();
    }
}

// Gives all four sides the same point, the outer end of the stub, so a connector meets the stub
// whichever side the routing chooses.
void TAtributo::CalculaPontosDeLigacao()
{
    const QPoint p = m_forcaOrientacao == 2 ? QPoint(Left() + m_largura, Top() + m_altura / 2)
                                            : QPoint(Left(), Top() + m_altura / 2);
    for (int s = 1; s <= 4; ++s)
        SetPontoDeLigacao(s, p);
}

void TAtributo::ReposicionaLigacoes()
{
    if (m_ligacoes.Vazia())
        return;
    auto* l = static_cast<TLigacao*>(m_ligacoes.Item(0));
    if (dynamic_cast<const TBaseEntidade*>(l->Destino.Get()))
        l->Mede();
    else
        l->Roteia();
}

void TAtributo::MudaOrientacao(int v)
{
    if (v == m_forcaOrientacao || (m_modelo && m_modelo->Carregando))
        return;
    MarcaAlterado();
    m_forcaOrientacao = v;
    CalculaPontosDeLigacao();
    if (Barra())
        Barra()->PosicionaBarra();
    Repinta();
}

void TAtributo::AposRota(TLigacao* ligacao)
{
    // Only the first connector decides the orientation, and the route asked for below must not
    // enter here again.
    if (m_reroteando || m_ligacoes.Vazia() || m_ligacoes.Item(0) != ligacao)
        return;
    // A line arriving on side 1, the left, puts the stub on the left (3); one on side 3, the
    // right, puts it on the right (2). Above and below keep the present orientation.
    const int lado = ligacao->LadoEm(this);
    const int anterior = m_forcaOrientacao;
    if (lado == 1)
        MudaOrientacao(3);
    else if (lado == 3)
        MudaOrientacao(2);
    // The stub moved to the other end: route once more so that the line meets it.
    if (m_forcaOrientacao != anterior) {
        m_reroteando = true;
        ligacao->Roteia();
        m_reroteando = false;
    }
}

void TAtributo::SelecionaAtributos()
{
    if (m_modelo)
        m_modelo->AlternaSelecao(this);
    if (Barra())
        AlternaAtributosDe(Barra());
}

void TAtributo::OrganizaAtributos()
{
    if (Barra())
        Barra()->OrganizaAtributos();
}

// Counts the nesting by climbing from bar to attribute: 1 directly under another kind of owner, 2
// for a sub-attribute of that one. The climb stops at maximo + 1, which therefore means "deeper
// than maximo", and this limit also ends the loop if the owners formed a circle.
int TAtributo::Nivel(int maximo) const
{
    int n = 1;
    for (const TAtributo* a = this; n <= maximo; ++n) {
        auto* barra = dynamic_cast<TBarraDeAtributos*>(a->Dono());
        a = barra ? barra->Atributo() : nullptr;
        if (!a)
            return n;
    }
    return n;
}

void TAtributo::Carregado()
{
    TBase::Carregado();
    if (!m_modelo)
        return;
    // The stream holds the owner as a number, negative for none, which is resolved here. Unlike
    // SetDono this makes no connector, and the test with Contem keeps the attribute from being
    // listed twice.
    if (m_donoOID >= 0) {
        m_dono = m_modelo->BuscaPorOID(m_donoOID);
        if (Dono() && !Dono()->Atributos().Contem(this))
            Dono()->Atributos().Adiciona(this);
    }
    // An attribute without its owner would be drawn, but no conversion reaches it (an
    // identifier without its entity makes a table without a key).
    if (!Dono())
        throw std::runtime_error("atributo sem dono");
    Repinta();
}

void TAtributo::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* e)
{
    e->accept();
    SetIdentificador(!m_identificador);
}

void TAtributo::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!Barra() || m_bloqueado)
        return;
    const int W = m_largura, H = m_altura;
    const QFont fonte = m_fonte.QFontFor();
    const QFontMetrics fm(fonte);
    const QString texto = TextoExibido();
    // Stub, circle and text share the height: at H = 19 the circle is 16 across, the stub lies at
    // y = 9 and the text starts 24 from the stub's end.
    const int d = H - 3;
    const int yc = (H - 4) / 2 + 2;
    const int topo = (0 + H - fm.height()) / 2 - 1;
    gdi::Caneta(*p, Qt::black);
    if (m_identificador)
        p->setBrush(CorCirculo);
    else
        p->setBrush(Qt::NoBrush);
    // The small square at the far end tells of sub-attributes on the bar, while the blue asterisk
    // further down also covers hidden ones.
    const bool temSub = QtdSubAtributos() > 0;
    int xAsterisco = 0;
    p->setFont(fonte);
    if (m_forcaOrientacao == 2) {
        gdi::Linha(*p, QPoint(W - 5, yc), QPoint(W, yc));
        gdi::Elipse(*p, W - d - 5, 0, W - 5, d);
        if (temSub)
            gdi::Retangulo(*p, 0, (H - 4) / 2, 4, (H + 4) / 2);
        p->setPen(CorParaQColor(m_fonte.Cor));
        gdi::Texto(*p, QRect(0, topo, W - (H + 5), fm.height()), Qt::AlignRight | Qt::AlignTop | Qt::TextWordWrap,
                   texto);
        xAsterisco = W - fm.horizontalAdvance(u'*');
    } else {
        gdi::Linha(*p, QPoint(0, yc), QPoint(5, yc));
        gdi::Elipse(*p, 5, 0, d + 5, d);
        if (temSub)
            gdi::Retangulo(*p, W - 4, (H - 4) / 2, W, (H + 4) / 2);
        p->setPen(CorParaQColor(m_fonte.Cor));
        gdi::Texto(*p, QRect(H + 5, topo, W - (H + 5), fm.height()), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   texto);
    }
    if (Composto()) {
        p->setPen(Qt::blue);
        p->drawText(QRect(xAsterisco, 0, W, fm.height()), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("*"));
    }
}

// Repeats the conditions and circle geometry of paint, so the two must change together. With a
// width of 100 and a height of 19 the circle starts at 79 for orientation 2, otherwise at 5.
TResumo TAtributo::Resumo() const
{
    if (!Barra() || m_bloqueado)
        return {};
    const int d = m_altura - 3;
    const int x = m_forcaOrientacao == 2 ? m_largura - d - 5 : 5;
    return {TResumo::Elipse, QRect(x, 0, d, d), qRgb(0, 0, 0), m_identificador ? CorCirculo.rgb() : 0};
}

// ---------------------------------------------------------------------------
// TBarraDeAtributos

TBarraDeAtributos::TBarraDeAtributos(TModelo* modelo) : TBase(modelo)
{
    SetNula(true);
    setCursor(Qt::PointingHandCursor);
}

TBarraDeAtributos::~TBarraDeAtributos() = default;

void TBarraDeAtributos::PosicionaBarra()
{
    TAtributo* A = Atributo();
    if (!A)
        return;
    const int n = m_atributos.Count();
    // Three sub-attributes with an attribute height of 19 give 3 * 21 - 19 = 44. With none the
    // result is negative and becomes 2, the same height that a single one yields.
    int c = n * (A->Height() + 2) - A->Height();
    if (c < 0)
        c = 2;
    const int esquerda = A->ForcaOrientacao() == 2 ? A->Left() - 2 : A->Left() + A->Width() - 5;
    const int topo = A->Top() + A->Height() / 2 - c / 2;
    SetBounds(esquerda, topo, 6, c);
    for (TComponente* comp : m_atributos) {
        auto* sub = static_cast<TBase*>(comp);
        // A sub-attribute without a connector has no item 0 to route, and selected ones are passed
        // over.
        if (!sub->Selecionado() && !sub->Ligacoes().Vazia())
            static_cast<TLigacao*>(sub->Ligacoes().Item(0))->Roteia();
    }
}

void TBarraDeAtributos::AjustaLigacao(TLigacao* ligacao, TBase*)
{
    CalculaPontosDeLigacao();
    const int n = m_atributos.Count();
    // A single sub-attribute keeps the ordinary points just computed; going on would divide by
    // zero.
    if (n < 2)
        return;
    const int i = m_atributos.IndexOf(ligacao->Origem);
    if (i < 0)
        return;
    // Spreads the connectors evenly down the bar in list order: a height of 44 with three
    // sub-attributes gives offsets 0, 22 and 44. OrganizaAtributos uses the same step, so each
    // connector comes out level with its sub-attribute.
    const QPoint p(Left() + m_largura / 2, Top() + i * (m_altura / (n - 1)));
    for (int s = 1; s <= 4; ++s)
        SetPontoDeLigacao(s, p);
}

void TBarraDeAtributos::OrganizaAtributos()
{
    const int n = m_atributos.Count();
    if (n == 0 || !Atributo())
        return;
    PosicionaBarra();
    const int orientacao = Atributo()->ForcaOrientacao();
    const auto subs = m_atributos.Itens();
    for (int i = 0; i < n; ++i) {
        auto* sub = dynamic_cast<TAtributo*>(subs[static_cast<size_t>(i)]);
        if (!sub)
            continue;
        sub->SetForcaOrientacao(orientacao);
        // Leaves 8 between the bar's middle and the near edge of the sub-attribute. With the
        // middle at 303 and a width of 80, the left is 215 for orientation 2 and 311 otherwise.
        const int esquerda = orientacao == 2 ? Left() + m_largura / 2 - sub->Width() - 8 : Left() + m_largura / 2 + 8;
        const int topo = n < 2 ? Top() - sub->Height() / 2 + 1 : Top() + i * (m_altura / (n - 1)) - sub->Height() / 2;
        sub->SetBounds(esquerda, topo, sub->Width(), sub->Height());
    }
    // Deeper levels come second, because their bars are placed from the final bounds of these
    // sub-attributes. A bar without attributes ends the recursion.
    for (TComponente* c : subs)
        if (auto* sub = dynamic_cast<TAtributo*>(c))
            sub->OrganizaAtributos();
}

void TBarraDeAtributos::Clicado()
{
    if (m_modelo && Atributo())
        m_modelo->Posta(TModelo::MsgClique, Atributo());
}

// A press on the bar counts as a press on its attribute. Control or Shift toggles the attribute in
// the selection; a plain press on one already selected changes nothing, so a multiple selection
// survives it. Ignored presses pass to the item beneath.
void TBarraDeAtributos::mousePressEvent(QGraphicsSceneMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !m_modelo || !Atributo()) {
        e->ignore();
        return;
    }
    e->accept();
    m_pressionado = true;
    if (e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) {
        m_modelo->AlternaSelecao(Atributo());
    } else if (!m_modelo->SelecaoMultipla().Contem(Atributo()) && m_modelo->ObjetoAtual() != Atributo()) {
        m_modelo->SelecionaObjeto(Atributo());
        m_modelo->LimpaSelecaoMultipla();
    }
}

void TBarraDeAtributos::Carregado()
{
    TBase::Carregado();
    if (!m_modelo)
        return;
    // The bar hands itself to the attribute, which made none of its own while reading. An unknown
    // number or an object of another class gives null and ends in the exception below.
    if (m_atributoOID >= 0) {
        m_atributo = dynamic_cast<TAtributo*>(m_modelo->BuscaPorOID(m_atributoOID));
        if (Atributo())
            Atributo()->SetBarra(this);
    }
    if (!Atributo())
        throw std::runtime_error("barra de atributos sem atributo");
}

void TBarraDeAtributos::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*)
{
    // A lone sub-attribute connects straight to the bar's place, so there is nothing to draw.
    if (m_bloqueado || m_atributos.Count() < 2)
        return;
    const int W = m_largura, H = m_altura;
    gdi::Caneta(*p, Qt::black);
    gdi::Linha(*p, QPoint(W / 2, 0), QPoint(W / 2, H));
    // The short tick points to the owning attribute, which lies to the right of the bar in
    // orientation 2 and to the left otherwise.
    if (Atributo() && Atributo()->ForcaOrientacao() == 2)
        gdi::Linha(*p, QPoint(W / 2, H / 2), QPoint(W, H / 2));
    else
        gdi::Linha(*p, QPoint(W / 2, H / 2), QPoint(0, H / 2));
}

TResumo TBarraDeAtributos::Resumo() const
{
    if (m_bloqueado || m_atributos.Count() < 2)
        return {};
    return {TResumo::Traco, QRect(m_largura / 2, 0, 1, m_altura), qRgb(0, 0, 0), 0};
}

// ---------------------------------------------------------------------------

void AlternaAtributosDe(TBase* dono)
{
    TModelo* m = dono->Modelo();
    if (!m)
        return;
    const auto atributos = dono->Atributos().Itens();
    for (TComponente* c : atributos) {
        auto* a = static_cast<TBase*>(c);
        m->AlternaSelecao(a);
        if (auto* at = dynamic_cast<TAtributo*>(a); at && at->Barra())
            AlternaAtributosDe(at->Barra());
    }
}

// Arranges an owner's attributes around it by the side where each connector meets it. It first
// counts the attributes per side and finds the greatest height, then records sides and points,
// then moves the attributes, and last arranges their sub-attributes.
void OrganizaAtributosDoDono(TBase* dono)
{
    std::array<int, 5> contagem{};
    int hmax = 16;
    for (TComponente* c : dono->Atributos()) {
        auto* a = static_cast<TBase*>(c);
        hmax = qMax(hmax, a->Height());
        if (a->Ligacoes().Vazia())
            continue;
        const int s = static_cast<TLigacao*>(a->Ligacoes().Item(0))->LadoEm(dono);
        if (s >= 1 && s <= 4)
            ++contagem[static_cast<size_t>(s)];
    }
    // Every side and point is read before anything moves: placing one attribute re-routes
    // its connector, which spreads the connectors of that side again and would hand the
    // next attributes points of a layout that no longer holds (after the owner moved,
    // several of them would land on one spot).
    struct Lugar {
        TAtributo* atributo;
        int lado;
        QPoint ponto;
    };
    std::vector<Lugar> lugares;
    for (TComponente* c : dono->Ligacoes().Itens()) {
        auto* l = static_cast<TLigacao*>(c);
        auto* a = dynamic_cast<TAtributo*>(l->OutraPonta(dono));
        if (!a)
            continue;
        const int s = l->LadoEm(dono);
        if (s < 1 || s > 4)
            continue;
        // Takes the connector's end at the owner: the last route point when the attribute is end
        // A, otherwise the first.
        lugares.push_back({a, s, l->PontaA == a ? l->PontosDaRota[3] : l->PontosDaRota[0]});
    }
    // The owner's connectors are spread once all its attributes are in place.
    std::optional<TModelo::DistribuicaoAdiada> adiada;
    if (TModelo* modelo = dono->Modelo())
        adiada.emplace(*modelo);
    for (const Lugar& lugar : lugares) {
        TAtributo* a = lugar.atributo;
        const int s = lugar.lado;
        const QPoint P = lugar.ponto;
        // The stub must face the owner, so an attribute on the left of it gets its stub on the
        // right.
        a->SetForcaOrientacao(s == 1 ? 2 : 3);
        int esquerda = a->Left(), topo = a->Top();
        switch (s) {
        case 1:
            esquerda = dono->Left() - a->Width() - 35;
            topo = P.y() - a->Height() / 2;
            break;
        case 3:
            esquerda = dono->Left() + dono->Width() + 35;
            topo = P.y() - a->Height() / 2;
            break;
        case 2:
            esquerda = P.x();
            // Attributes above and below are stacked in steps so that their names do not overlap.
            // With three above and a greatest height of 20 the tops lie 70, 50 and 30 over the
            // owner, as the count drops after each one.
            topo = dono->Top() - (contagem[2] * hmax + 10);
            break;
        default:
            esquerda = P.x();
            topo = dono->Top() + dono->Height() + contagem[4] * hmax + 10;
            break;
        }
        a->SetBounds(esquerda, topo, a->Width(), a->Height());
        --contagem[static_cast<size_t>(s)];
        a->EnquadraNoModelo();
    }
    // Ends the postponement here, not at the end of the function, so the connectors are spread
    // before the sub-attributes are arranged.
    adiada.reset();
    const auto atributos = dono->Atributos().Itens();
    for (TComponente* c : atributos)
        static_cast<TBase*>(c)->OrganizaAtributos();
    if (!atributos.empty()) {
        auto* ultimo = static_cast<TBase*>(atributos.back());
        ultimo->SetLeft(ultimo->Left());
    }
}
