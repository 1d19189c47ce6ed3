#include "objects/base.h"

#include "base/canvas.h"

#include <QCursor>
#include <QFontMetrics>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include "att.h"
#include "limites.h"
#include "documento/modelo.h"
#include "objects/atributo.h"
#include "objects/ligacao.h"

// ---------------------------------------------------------------------------
// TControle, TOrigem

TControle::TControle(TModelo* modelo) : m_modelo(modelo)
{
    if (m_modelo) {
        m_modelo->ItemCriado(this);
        setZValue(m_modelo->ProximoZ());
    }
}

TControle::~TControle()
{
    if (m_modelo)
        m_modelo->ItemDestruido(this);
}

void TControle::AplicaLimites(int l, int t, int w, int h)
{
    if (w != m_largura || h != m_altura) {
        prepareGeometryChange();
        m_largura = w;
        m_altura = h;
    }
    setPos(l, t);
    update();
}

void TControle::BringToFront()
{
    if (m_modelo)
        setZValue(m_modelo->ProximoZ());
}

TOrigem::TOrigem(TBase* dono) : TControle(dono ? dono->Modelo() : nullptr)
{
}

// ---------------------------------------------------------------------------
// TPonto

TPonto::TPonto(TBase* dono, int indice) : TOrigem(dono), m_dono(dono), m_indiceFixo(indice)
{
    m_largura = Lado;
    m_altura = Lado;
    setVisible(false);
    setCursor(Qt::PointingHandCursor);
    setAcceptedMouseButtons(Qt::LeftButton);
}

void TPonto::SetCor(TColor c)
{
    if (c != m_cor) {
        m_cor = c;
        update();
    }
}

void TPonto::SetBounds(int l, int t, int w, int h)
{
    if (l == Left() && t == Top() && w == m_largura && h == m_altura)
        return;
    AplicaLimites(l, t, w, h);
}

void TPonto::Posiciona()
{
    if (!m_dono)
        return;
    const int L = m_dono->Left(), T = m_dono->Top(), W = m_dono->Width(), H = m_dono->Height();
    const int w = Lado, h = Lado;
    const int Recuo = m_dono->RecuoDasAlcas();
    int x = L, y = T;
    Qt::CursorShape cursor = Qt::SizeFDiagCursor;
    switch (m_indiceFixo) {
    case 1: SetParceiros(m_dono->Ponto(2), m_dono->Ponto(4)); break;
    case 2:
        x = L + W - w - Recuo;
        SetParceiros(m_dono->Ponto(1), m_dono->Ponto(3));
        cursor = Qt::SizeBDiagCursor;
        break;
    case 3:
        x = L + W - w - Recuo;
        y = T + H - h - Recuo;
        SetParceiros(m_dono->Ponto(4), m_dono->Ponto(2));
        break;
    case 4:
        y = T + H - h - Recuo;
        SetParceiros(m_dono->Ponto(3), m_dono->Ponto(1));
        cursor = Qt::SizeBDiagCursor;
        break;
    }
    m_indice = m_indiceFixo;
    // Setting a cursor asks where the mouse is for every view: selecting a whole large
    // schema places hundreds of thousands of handles, nearly all keeping theirs.
    if (QGraphicsItem::cursor().shape() != cursor)
        setCursor(cursor);
    SetBounds(x, y, w, h);
}

void TPonto::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!m_dono || m_indice == 0 || m_dono->Bloqueado())
        return;
    p->fillRect(QRect(0, 0, m_largura, m_altura), CorParaQColor(m_cor));
}

TResumo TPonto::Resumo() const
{
    if (!m_dono || m_indice == 0 || m_dono->Bloqueado())
        return {};
    const QRgb cor = CorParaQColor(m_cor).rgb();
    return {TResumo::Caixa, QRect(0, 0, m_largura, m_altura), cor, cor};
}

void TPonto::MouseDown(QPoint local)
{
    m_arrastando = true;
    m_origemArraste = local;
    if (m_modelo)
        m_modelo->MostraSelecaoDosDemais(m_dono, false);
}

void TPonto::MouseMove(QPoint local)
{
    if (!m_arrastando || !m_dono)
        return;
    const int l = Left() + local.x() - m_origemArraste.x();
    const int t = Top() + local.y() - m_origemArraste.y();
    SetBounds(l, t, m_largura, m_altura);
    if (TPonto* p = Parceiro(0))
        p->SetBounds(p->Left(), t, p->Width(), p->Height());
    if (TPonto* p = Parceiro(1))
        p->SetBounds(l, p->Top(), p->Width(), p->Height());
    m_dono->RedimensionaPelosPontos();
}

void TPonto::MouseUp()
{
    m_arrastando = false;
    if (Top() < 0 || Left() < 0)
        SetBounds(qMax(Left(), 0), qMax(Top(), 0), m_largura, m_altura);
    if (m_modelo) {
        m_modelo->ConfirmaSelecao();
        m_modelo->MostraSelecaoDosDemais(m_dono, true);
    }
}

void TPonto::mousePressEvent(QGraphicsSceneMouseEvent* e)
{
    MouseDown(e->pos().toPoint());
    e->accept();
}

void TPonto::mouseMoveEvent(QGraphicsSceneMouseEvent* e)
{
    MouseMove(e->pos().toPoint());
}

void TPonto::mouseReleaseEvent(QGraphicsSceneMouseEvent*)
{
    MouseUp();
}

// ---------------------------------------------------------------------------
// TBase

TBase::TBase(TModelo* modelo) : TControle(modelo)
{
    m_bloqueado = true;
    if (m_modelo) {
        m_oid = m_modelo->ProximoOID();
        AoMover = [m = m_modelo](TBase* o) { m->ReorganizaLigacoes(o); };
        m_modelo->AdicionaComponente(this);
        m_modelo->MarcaAlterado();
        m_modelo->NomeRegistrado(m_nome);
        m_fonte = m_modelo->Font();
    }
    SetBounds(0, 0, 102, 0);
    m_bloqueado = false;
    SetBounds(0, 0, 102, 66);
    setCursor(Qt::PointingHandCursor);
    m_fonte.Estilo = fsBold;
    m_fonte.Cor = cores::clBlack;
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
}

TBase::~TBase()
{
    m_destruindo = true;
    // Last created first: the scene then drops each item from the end of its lists.
    for (auto it = m_pontos.rbegin(); it != m_pontos.rend(); ++it)
        delete *it;
    if (m_atributosPossuidos) {
        const auto atributos = m_atributos.Itens();
        m_atributos.Limpa();
        for (TComponente* c : atributos)
            if (auto* a = dynamic_cast<TBase*>(c))
                a->Libera();
    }
    if (m_modelo) {
        m_modelo->NomeRemovido(m_nome);
        m_modelo->RemoveComponente(this);
    }
}

void TBase::SetOID(int oid)
{
    const int antigo = m_oid;
    m_oid = oid;
    if (m_modelo && antigo != oid)
        m_modelo->OIDMudou(this, antigo);
}

bool TBase::PodeCascatear() const
{
    return !m_modelo || (!m_modelo->Destruindo() && !m_modelo->Reconstruindo);
}

void TBase::Libera()
{
    m_destruindo = true;
    // While the document itself is closing or being rebuilt, nothing cascades.
    if (PodeCascatear()) {
        MarcaAlterado();
        Desliga();
        m_atributosPossuidos = true;
    }
    // The one place an object frees itself: the document's removal (ExcluiObjeto and the
    // tools), an owner freeing what it owns (attributes, fields, connectors, labels) and
    // the document's own teardown all come here; nothing else deletes a diagram object.
    delete this;
}

// ---- virtual operations ----

void TBase::SetNome(const QString& nome)
{
    if (m_modelo && nome != m_nome) {
        m_modelo->NomeRemovido(m_nome);
        m_modelo->NomeRegistrado(nome);
    }
    m_nome = nome;
    MarcaAlterado();
    Repinta();
}

void TBase::MostraSelecao(bool b)
{
    if (b == m_selecionado)
        return;
    m_selecionado = b;
    if (!b && !m_pontos[0])
        return;
    CriaPontos();
    const bool bloqueado = m_bloqueado;
    SetBloqueado(true);
    for (TPonto* p : m_pontos) {
        p->setVisible(b && isVisible());
        p->Posiciona();
        p->BringToFront();
    }
    SetBloqueado(bloqueado);
}

void TBase::CriaPontos() const
{
    if (m_pontos[0])
        return;
    auto* eu = const_cast<TBase*>(this);
    for (int i = 0; i < 4; ++i)
        m_pontos[static_cast<size_t>(i)] = new TPonto(eu, i + 1);
    eu->PosicionaPontos();
}

void TBase::PosicionaPontos()
{
    if (m_nula || !m_pontos[0])
        return;
    for (TPonto* p : m_pontos)
        p->Posiciona();
}

void TBase::SetBloqueado(bool b)
{
    m_bloqueado = b;
}

void TBase::Desliga()
{
    for (TComponente* c : m_atributos)
        if (auto* a = dynamic_cast<TBase*>(c))
            a->SetDestruindo(true);
    while (!m_ligacoes.Vazia()) {
        auto* l = static_cast<TLigacao*>(m_ligacoes.Ultimo());
        TBase* origem = l->Origem;
        TBase* destino = l->Destino;
        if (origem)
            origem->Ligacoes().Remove(l);
        if (destino)
            destino->Ligacoes().Remove(l);
        m_ligacoes.Remove(l); // a connector that names neither end as this object
        TBase* outra = (origem == this) ? destino : origem;
        delete l;
        if (outra && outra != this && !outra->Destruindo())
            outra->ReajustaLayout();
    }
}

bool TBase::PodeLigar(TBase* outro) const
{
    for (TComponente* c : m_ligacoes) {
        auto* l = static_cast<TLigacao*>(c);
        if (l->OutraPonta(this) == outro)
            return false;
    }
    return true;
}

void TBase::ReposicionaLigacoes()
{
    const auto ligacoes = m_ligacoes.Itens();
    for (TComponente* c : ligacoes)
        static_cast<TLigacao*>(c)->Mede();
}

void TBase::RedimensionaPelosPontos()
{
    TPonto* p1 = Ponto(1);
    TPonto* p3 = Ponto(3);
    const int w = p3->Left() - p1->Left() + TPonto::Lado + RecuoDasAlcas();
    const int h = p3->Top() - p1->Top() + TPonto::Lado + RecuoDasAlcas();
    if (w >= 10 && h >= 10)
        SetBounds(p1->Left(), p1->Top(), w, h);
    else
        PosicionaPontos();
    EnquadraNoModelo();
}

void TBase::Moveu(int dl, int dt, int dw, int dh)
{
    m_deslocamento = {dl, dt, dw, dh};
    if (!m_destruindo && m_modelo)
        m_modelo->Posta(TModelo::MsgMoveu, this);
}

void TBase::CalculaPontosDeLigacao()
{
    const int L = Left(), T = Top(), W = m_largura, H = m_altura;
    m_pontosDeLigacao[0] = QPoint(L, T + H / 2);
    m_pontosDeLigacao[1] = QPoint(L + W / 2, T);
    m_pontosDeLigacao[2] = QPoint(L + W, T + H / 2);
    m_pontosDeLigacao[3] = QPoint(L + W / 2, T + H);
}

void TBase::AjustaLigacao(TLigacao*, TBase*)
{
}

void TBase::Clicado()
{
    if (m_modelo)
        m_modelo->Posta(TModelo::MsgClique, this);
}

void TBase::MouseSobre()
{
    if (m_modelo && m_modelo->Eventos.AoPassarMouse)
        m_modelo->Eventos.AoPassarMouse(this);
}

void TBase::Destaca(bool)
{
}

void TBase::SelecionaAtributos()
{
    AlternaAtributosDe(this);
}

void TBase::Redesenha()
{
    update();
}

void TBase::OrganizaAtributos()
{
    OrganizaAtributosDoDono(this);
}

void TBase::Carregado()
{
    if (m_aOcultos)
        m_aOcultos->ReconstroiDoTexto();
}

TConjPAtt& TBase::AOcultos()
{
    if (!m_aOcultos)
        m_aOcultos = std::make_unique<TConjPAtt>();
    return *m_aOcultos;
}

const TConjPAtt& TBase::AOcultos() const
{
    static const TConjPAtt nenhum;
    return m_aOcultos ? *m_aOcultos : nenhum;
}

QString TBase::_AOcultos() const
{
    return AOcultos().TextoOcultos();
}

void TBase::Set_AOcultos(const QString& t)
{
    if (m_aOcultos || !t.isEmpty())
        AOcultos().TextoGuardado = t;
}

int TBase::CodigoDaImagem() const
{
    return 255;
}

// ---- properties ----

void TBase::MarcaAlterado()
{
    if (m_modelo)
        m_modelo->MarcaAlterado();
}

void TBase::SetObservacoes(const QString& t)
{
    m_observacoes = t;
    MarcaAlterado();
}

void TBase::SetDicionario(const QString& t)
{
    m_dicionario = t;
    MarcaAlterado();
}

void TBase::SetFuturo(const QString& t)
{
    if (t == m_futuro)
        return;
    m_futuro = t;
    MarcaAlterado();
}

void TBase::SetFont(const TFonte& f)
{
    m_fonte = f.Limitada();
    MarcaAlterado();
    FonteAlterada();
    Repinta();
}

void TBase::SetFontColor(TColor c)
{
    m_fonte.Cor = c;
    MarcaAlterado();
    FonteAlterada();
    Repinta();
}

void TBase::SetFontStyles(uint8_t s)
{
    m_fonte.Estilo = s;
    MarcaAlterado();
    FonteAlterada();
    Repinta();
}

int TBase::QtdLigacoesNoLado(int lado) const
{
    int n = 0;
    for (TComponente* c : m_ligacoes)
        if (static_cast<TLigacao*>(c)->LadoEm(this) == lado)
            ++n;
    return n;
}

// ---- geometry ----

void TBase::SetBounds(int l, int t, int w, int h)
{
    using limites::Coordenada;
    AlteraLimites(limites::Limita(l, Coordenada), limites::Limita(t, Coordenada), limites::Limita(w, Coordenada),
                  limites::Limita(h, Coordenada));
}

void TBase::AlteraLimites(int l, int t, int w, int h)
{
    MarcaAlterado();
    auto aplica = [&] {
        AplicaLimites(l, t, w, h);
        CalculaPontosDeLigacao();
        if (m_modelo)
            m_modelo->AcomodaAte(l + w, t + h);
    };
    if (m_nula) {
        aplica();
        return;
    }
    TDeslocamento d;
    if (!m_bloqueado) {
        d = {Left() - l, Top() - t, m_largura - w, m_altura - h};
        for (TComponente* c : m_ligacoes)
            static_cast<TLigacao*>(c)->SuspendePintura(true);
    }
    aplica();
    if (m_bloqueado)
        return;
    Moveu(d.Left, d.Top, d.Width, d.Height);
    if (!m_ligacoes.Vazia())
        ReposicionaLigacoes();
    if (AoMover)
        AoMover(this);
    for (TComponente* c : m_ligacoes)
        static_cast<TLigacao*>(c)->SuspendePintura(false);
}

void TBase::ReajustaLayout()
{
    if (m_destruindo || (m_modelo && m_modelo->Carregando))
        return;
    SetBounds(Left(), Top(), m_largura, m_altura);
}

// The surface has grown to hold the object by now, unless it lies past the surface's
// limit: there it is pushed back, as it is left of and above the surface.
void TBase::EnquadraNoModelo()
{
    if (!m_modelo)
        return;
    const int W = m_modelo->Width(), H = m_modelo->Height();
    const int left = Left(), top = Top();
    const int novoLeft = (left + m_largura > W) ? W - m_largura : qMax(left, 0);
    int novoTop = qMax(top, 0);
    if (top + m_altura > H)
        novoTop = H - m_altura;
    if (novoLeft == left && novoTop == top)
        return;
    const bool bloqueado = m_bloqueado;
    SetBloqueado(true);
    SetBounds(novoLeft, novoTop, m_largura, m_altura);
    SetBloqueado(bloqueado);
    PosicionaPontos();
    m_reajustarAoSoltar = true;
}

// ---- mouse ----

void TBase::MouseDown(QPoint local, Qt::KeyboardModifiers mods)
{
    if (m_nula || !m_modelo)
        return;
    if (mods & (Qt::ControlModifier | Qt::ShiftModifier)) {
        m_modelo->AlternaSelecao(this);
        return;
    }
    m_arrastando = true;
    m_origemArraste = local;
    if (!m_modelo->SelecaoMultipla().Contem(this) && m_modelo->ObjetoAtual() != this) {
        m_modelo->SelecionaObjeto(this);
        m_modelo->LimpaSelecaoMultipla();
    }
    MostraSelecao(false);
    m_modelo->MostraSelecaoDosDemais(nullptr, false);
}

void TBase::MouseMove(QPoint local)
{
    if (m_nula)
        return;
    if (m_arrastando) {
        if (local != m_origemArraste)
            SetBounds(Left() + local.x() - m_origemArraste.x(), Top() + local.y() - m_origemArraste.y(), m_largura,
                      m_altura);
    } else {
        MouseSobre();
    }
}

void TBase::MouseUp()
{
    if (m_nula || !m_arrastando)
        return;
    m_arrastando = false;
    EnquadraNoModelo();
    BringToFront();
    if (m_modelo) {
        m_modelo->MostraSelecaoDosDemais(nullptr, true);
        MostraSelecao(true);
        m_modelo->ConfirmaSelecao();
    }
    if (m_reajustarAoSoltar) {
        ReajustaLayout();
        m_reajustarAoSoltar = false;
    }
    AposArrastar();
}

void TBase::mousePressEvent(QGraphicsSceneMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    m_pressionado = true;
    m_ultimoMouse = e->pos().toPoint();
    MouseDown(m_ultimoMouse, e->modifiers());
    e->accept();
}

void TBase::mouseMoveEvent(QGraphicsSceneMouseEvent* e)
{
    m_ultimoMouse = e->pos().toPoint();
    MouseMove(m_ultimoMouse);
}

void TBase::mouseReleaseEvent(QGraphicsSceneMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    m_ultimoMouse = e->pos().toPoint();
    // The platform's click comes first: a release inside the object after a press on it.
    const bool clique = m_pressionado && boundingRect().contains(e->pos());
    m_pressionado = false;
    if (clique)
        Clicado();
    MouseUp();
}

void TBase::hoverMoveEvent(QGraphicsSceneHoverEvent* e)
{
    m_ultimoMouse = e->pos().toPoint();
    if (!m_arrastando)
        MouseSobre();
}

// ---- painting ----

void TBase::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*)
{
    PintaNome(p);
}

void TBase::PintaNome(QPainter* p)
{
    if (m_bloqueado)
        return;
    const QFont fonte = m_fonte.QFontFor();
    if (gdi::TextoIlegivel(*p, fonte))
        return;
    const QFontMetrics fm(fonte);
    const QString texto = CortaTexto(fm, m_largura - 2, m_nome);
    const int alturaTexto = fm.height() * ContaLinhas(texto);
    const int topo = (0 + m_altura - alturaTexto) / 2;
    const QRect r(0, topo, m_largura - 2, alturaTexto);
    p->save();
    p->setClipRect(r);
    p->setFont(fonte);
    p->setPen(CorParaQColor(m_fonte.Cor));
    gdi::Texto(*p, r, Qt::AlignHCenter | Qt::AlignTop, texto);
    p->restore();
}

// ---------------------------------------------------------------------------
// helpers

QString NomeDoTipo(std::string_view classe)
{
    struct Par {
        std::string_view classe;
        const char* nome;
    };
    static const Par tabela[] = {
        {"TAtributo", "Atributo"}, {"TAutoRelacao", "Auto relacionamento"}, {"TEntidadeAssoss", "Entidade associativa"},
        {"TEntidade", "Entidade"}, {"TEspecializacao", "Especialização"},   {"TTexto", "Observação"},
        {"TRelacao", "Relação"},   {"TCardinalidade", "Cardinalidade"},     {"TCampo", "Campo"},
        {"TTabela", "Tabela"},     {"TLigaTabela", "Relacionamento"},
    };
    for (const Par& p : tabela)
        if (p.classe == classe)
            return QString::fromUtf8(p.nome);
    return QString();
}

QString CortaTexto(const QFontMetrics& fm, int larguraMaxima, const QString& texto)
{
    // Widths grow with the length, so a beginning already too wide settles that the
    // whole text does not fit, and the cut lies before it: a long text (the name of a
    // table the conversion merged thousands of others into) is measured only as far as
    // it can show, not in full at each measurement.
    qsizetype largo = texto.size();
    for (qsizetype n = 64; n < texto.size(); n *= 2)
        if (fm.horizontalAdvance(texto.left(n)) > larguraMaxima) {
            largo = n;
            break;
        }
    if (largo == texto.size() && fm.horizontalAdvance(texto) <= larguraMaxima)
        return texto;
    const QString reticencias = QStringLiteral("...");
    const int larguraReticencias = fm.horizontalAdvance(reticencias);
    // The longest beginning (at most all but the last four characters) that fits beside
    // the dots. Halving the range finds it in a logarithmic number of measurements;
    // names of any length stay cheap to draw.
    auto cabe = [&](qsizetype n) { return fm.horizontalAdvance(texto.left(n)) + larguraReticencias <= larguraMaxima; };
    qsizetype baixo = 0, alto = qMax<qsizetype>(0, qMin(texto.size() - 4, largo));
    while (baixo < alto) {
        const qsizetype meio = baixo + (alto - baixo + 1) / 2;
        if (cabe(meio))
            baixo = meio;
        else
            alto = meio - 1;
    }
    return texto.left(baixo) + reticencias;
}

int ContaLinhas(const QString& texto)
{
    int n = 1;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c == u'\r') {
            ++n;
            if (i + 1 < texto.size() && texto.at(i + 1) == u'\n')
                ++i;
        } else if (c == u'\n') {
            ++n;
        }
    }
    return n;
}

QString NormalizaQuebras(const QString& texto)
{
    QString s = texto;
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(u'\r', u'\n');
    return s;
}
