/*
 * Implements entity boxes and their ties to companion objects: a self-relationship,
 * specialisations they descend from or are the base of, and the relationship inside an associative
 * entity. Changes of bounds go to the parent class first, then to these companions, so that they
 * follow the box. Links are stored as object OIDs, with -1 for none, and Carregado turns them back
 * into pointers, throwing when a required one cannot be found. Destructors cut the link on both
 * sides before freeing a companion, and free it only if PodeCascatear allows.
 */
#include "objects/entidade.h"

#include <stdexcept>
#include <QFontMetrics>
#include <QPainter>

#include "base/canvas.h"
#include "documento/ferramentas.h"
#include "documento/modelo.h"
#include "objects/generalizacao.h"
#include "objects/ligacao.h"
#include "objects/relacao.h"

// ---------------------------------------------------------------------------
// TBaseEntidade

TBaseEntidade::~TBaseEntidade()
{
    // The member is cleared before the other side is told, so neither object can reach the other
    // through this link while the self-relationship is being freed.
    if (TAutoRelacao* a = m_autoRelacao) {
        m_autoRelacao = nullptr;
        a->SetEntidade(nullptr);
        if (PodeCascatear())
            a->Libera();
    }
}

void TBaseEntidade::SetAutoRelacao(TAutoRelacao* a)
{
    // Stores this side of the link only; the caller sets the other side with SetEntidade.
    m_autoRelacao = a;
}

int TBaseEntidade::_AutoRelacao() const
{
    return m_autoRelacao ? m_autoRelacao->OID() : -1;
}

bool TBaseEntidade::AutoRelaciona(const QString& nome)
{
    // An entity has at most one self-relationship, so a second request returns false and changes
    // nothing.
    if (m_autoRelacao || !m_modelo)
        return false;
    m_modelo->MarcaAlterado();
    auto* a = new TAutoRelacao(m_modelo);
    m_autoRelacao = a;
    // Both ends of the self-relationship attach to this same entity, hence two calls; the second
    // is skipped if the first fails.
    bool ok = a->Liga(this);
    if (ok)
        ok = a->Liga(this);
    a->SetNome(nome);
    a->SetEntidade(this);
    // Placed 30 pixels right of the box, two thirds of its height and twice as wide as high. With
    // H = 60 it is 80 x 40 and starts 10 below the entity's top, which centres it vertically.
    const int H = m_altura;
    a->SetBounds(Left() + m_largura + 30, Top() + H / 6, 2 * (H - H / 3), H - H / 3);
    a->EnquadraNoModelo();
    if (!ok) {
        m_autoRelacao = nullptr;
        a->SetEntidade(nullptr);
        a->Libera();
        a = nullptr;
    }
    if (m_modelo->SelecaoMultipla().Vazia())
        m_modelo->SelecionaObjeto(a);
    // Locked while the bounds are re-applied to route the connectors again, because paint draws
    // nothing in that state. The earlier value is put back, so an entity that was already locked
    // stays locked.
    const bool bloqueado = m_bloqueado;
    SetBloqueado(true);
    ReajustaLayout();
    SetBloqueado(bloqueado);
    return ok;
}

void TBaseEntidade::AlteraLimites(int l, int t, int w, int h)
{
    TBase::AlteraLimites(l, t, w, h);
    if (m_autoRelacao)
        m_autoRelacao->AtualizaLado();
}

void TBaseEntidade::Carregado()
{
    TBase::Carregado();
    if (m_autoRelacaoOID >= 0 && m_modelo) {
        // The cast gives null both for an unknown OID and for an object of another kind, so either
        // one stops the load.
        m_autoRelacao = dynamic_cast<TAutoRelacao*>(m_modelo->BuscaPorOID(m_autoRelacaoOID));
        if (!m_autoRelacao)
            throw std::runtime_error("auto-relacionamento inexistente");
        m_autoRelacao->SetEntidade(this);
    }
}

void TBaseEntidade::PintaCaixa(QPainter& p)
{
    gdi::CaixaComSombra(p, m_largura, m_altura);
}

void TBaseEntidade::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (m_bloqueado)
        return;
    PintaCaixa(*p);
    PintaNome(p);
}

TResumo TBaseEntidade::Resumo() const
{
    if (m_bloqueado)
        return {};
    // The fill of 0 has zero alpha, so only the black outline shows.
    return {TResumo::Caixa, QRect(0, 0, m_largura - 2, m_altura - 2), qRgb(0, 0, 0), 0};
}

// ---------------------------------------------------------------------------
// TEntidade

TEntidade::~TEntidade()
{
    // The members are taken out before the list is cleared, so freeing them does not depend on a
    // list that is changing. The static casts here are unchecked: only specialisations may be put
    // in this list.
    const auto especializacoes = m_especializacoes.Itens();
    m_especializacoes.Limpa();
    if (PodeCascatear())
        for (TComponente* c : especializacoes)
            static_cast<TEspecializacao*>(c)->Libera();
}

TEspecializacao* TEntidade::OrigemEsp()
{
    // Reading the origin can change both lists: with no origin and further origins A and B, A
    // becomes the origin and B alone remains.
    if (m_origemRef.Vazia() && !m_outrasOrigens.Vazia()) {
        TComponente* primeira = m_outrasOrigens.Item(0);
        m_outrasOrigens.RemoveEm(0);
        m_origemRef.Adiciona(primeira);
    }
    return m_origemRef.Vazia() ? nullptr : static_cast<TEspecializacao*>(m_origemRef.Item(0));
}

void TEntidade::SetOrigemEsp(TEspecializacao* s)
{
    // Passing null drops the current origin, and the OrigemEsp call at once promotes the next one,
    // so the entity ends without an origin only if no others are left.
    if (!s) {
        m_origemRef.Limpa();
        OrigemEsp();
        return;
    }
    if (!m_origemRef.Vazia()) {
        TComponente* antiga = m_origemRef.Item(0);
        if (antiga == s)
            return;
        // The replaced origin is kept among the further ones, not lost.
        m_outrasOrigens.Adiciona(antiga);
        m_origemRef.Limpa();
    }
    m_origemRef.Adiciona(s);
}

void TEntidade::RemoveOrigemEspecializacao(TEspecializacao* s)
{
    // OrigemEsp may promote s itself just before the comparison; it is then dropped as the origin
    // and the next one moves up.
    if (OrigemEsp() == s)
        SetOrigemEsp(nullptr);
    else
        m_outrasOrigens.Remove(s);
}

int TEntidade::_Origem()
{
    // Because this may promote a further origin, call it before _Origens when storing both;
    // otherwise the promoted one would appear in both values.
    TEspecializacao* s = OrigemEsp();
    return s ? s->OID() : -1;
}

QString TEntidade::_Origens() const
{
    return TModelo::ListaDeOIDs(m_outrasOrigens);
}

void TEntidade::AlteraLimites(int l, int t, int w, int h)
{
    TBaseEntidade::AlteraLimites(l, t, w, h);
    const auto especializacoes = m_especializacoes.Itens();
    for (TComponente* c : especializacoes)
        static_cast<TEspecializacao*>(c)->AtualizaDirecao();
}

void TEntidade::Carregado()
{
    TBaseEntidade::Carregado();
    if (!m_modelo)
        return;
    // Entries that are not specialisations are skipped here, whereas a missing main origin below
    // throws.
    for (TBase* b : m_modelo->ObjetosDaLista(m_origensTexto))
        if (auto* s = dynamic_cast<TEspecializacao*>(b))
            m_outrasOrigens.Adiciona(s);
    m_origensTexto.clear();
    if (m_origemOID >= 0) {
        auto* s = dynamic_cast<TEspecializacao*>(m_modelo->BuscaPorOID(m_origemOID));
        if (!s)
            throw std::runtime_error("especialização de origem inexistente");
        // The list is filled directly because SetOrigemEsp would move a previous origin into the
        // further ones.
        m_origemRef.Limpa();
        m_origemRef.Adiciona(s);
    }
}

// ---------------------------------------------------------------------------
// TEntidadeAssoss

TEntidadeAssoss::TEntidadeAssoss(TModelo* modelo) : TBaseEntidade(modelo)
{
    // While a stream is being read the inner relationship comes from the stream, and Carregado
    // links it; until then m_relacao is null, which the other methods allow for.
    if (m_modelo && !m_modelo->LendoStream) {
        m_relacao = new TChildRelacao(m_modelo);
        m_relacao->setZValue(m_modelo->ProximoZFundo());
        m_relacao->SetNome(m_modelo->GeraNome(QStringLiteral("Relação")));
        m_relacao->SetEntidadeAssoss(this);
    }
    // Widens the box by a quarter, 100 becoming 125. It must follow the creation above, since
    // AlteraLimites also sizes the inner relationship.
    SetBounds(Left(), Top(), m_largura + m_largura / 4, m_altura);
}

TEntidadeAssoss::~TEntidadeAssoss()
{
    if (TChildRelacao* r = m_relacao) {
        m_relacao = nullptr;
        r->SetEntidadeAssoss(nullptr);
        if (PodeCascatear())
            r->Libera();
    }
}

void TEntidadeAssoss::SetRelacao(TChildRelacao* r)
{
    m_relacao = r;
}

QString TEntidadeAssoss::RelacaoNome() const
{
    return m_relacao ? m_relacao->Nome() : QString();
}
void TEntidadeAssoss::SetRelacaoNome(const QString& t)
{
    if (m_relacao)
        m_relacao->SetNome(t);
}
QString TEntidadeAssoss::RelecaoDicionario() const
{
    return m_relacao ? m_relacao->Dicionario() : QString();
}
void TEntidadeAssoss::SetRelecaoDicionario(const QString& t)
{
    if (m_relacao)
        m_relacao->SetDicionario(t);
}
QString TEntidadeAssoss::RelecaoObservacao() const
{
    return m_relacao ? m_relacao->Observacoes() : QString();
}
void TEntidadeAssoss::SetRelecaoObservacao(const QString& t)
{
    if (m_relacao)
        m_relacao->SetObservacoes(t);
}
int TEntidadeAssoss::SetaDirecao() const
{
    return m_relacao ? m_relacao->SetaDirecao() : 0;
}
void TEntidadeAssoss::SetSetaDirecao(int codigo)
{
    if (m_relacao)
        m_relacao->SetSetaDirecao(codigo);
}
int TEntidadeAssoss::_ChildRelacao() const
{
    return m_relacao ? m_relacao->OID() : -1;
}

void TEntidadeAssoss::SetBloqueado(bool b)
{
    TBaseEntidade::SetBloqueado(b);
    if (m_relacao)
        m_relacao->SetBloqueado(b);
}

void TEntidadeAssoss::AlteraLimites(int l, int t, int w, int h)
{
    TBaseEntidade::AlteraLimites(l, t, w, h);
    // Keeps a 15 pixel margin on all four sides: a 125 x 60 box holds a 95 x 30 relationship.
    if (m_relacao)
        m_relacao->SetBounds(l + 15, t + 15, w - 30, h - 30);
}

TBase* TEntidadeAssoss::AlvoDoMouse(QPoint local) const
{
    if (m_relacao) {
        // Converts from the entity's coordinates to the relationship's: with the 15 pixel margin,
        // (50, 40) becomes (35, 25).
        const QPoint p = local + QPoint(Left() - m_relacao->Left(), Top() - m_relacao->Top());
        if (m_relacao->DentroDoLosango(p))
            return static_cast<TChildRelacao*>(m_relacao);
    }
    return const_cast<TEntidadeAssoss*>(this);
}

TBase* TEntidadeAssoss::AlvoDoClique(QPoint local) const
{
    const int f = m_modelo ? m_modelo->Ferramenta : Ferramenta::Nenhuma;
    const DefinicaoFerramenta* d = DefinicaoDaFerramenta(f);
    // The connection's cursor number after its first object is taken for the connection too.
    const bool ferramentaDoLosango = (d && d->alcancaRelacaoInterna) || f == Cursor::LigacaoSegundoObjeto;
    // With no inner relationship AlvoDoMouse returns the entity, so this comparison fails and the
    // entity is the target.
    if (ferramentaDoLosango && AlvoDoMouse(local) == m_relacao)
        return m_relacao;
    return const_cast<TEntidadeAssoss*>(this);
}

void TEntidadeAssoss::Clicado()
{
    if (!m_modelo)
        return;
    // The diamond is considered only when a hover handler is installed; otherwise the click goes
    // to the entity.
    TBase* alvo = m_modelo->Eventos.AoPassarMouse ? AlvoDoClique(m_ultimoMouse) : this;
    m_modelo->Posta(TModelo::MsgClique, alvo);
}

void TEntidadeAssoss::MouseSobre()
{
    if (m_modelo && m_modelo->Eventos.AoPassarMouse)
        m_modelo->Eventos.AoPassarMouse(AlvoDoMouse(m_ultimoMouse));
}

void TEntidadeAssoss::OrganizaAtributos()
{
    TBaseEntidade::OrganizaAtributos();
    if (m_relacao)
        m_relacao->OrganizaAtributos();
}

void TEntidadeAssoss::Carregado()
{
    TBaseEntidade::Carregado();
    if (!m_modelo)
        return;
    if (m_relacaoOID >= 0) {
        m_relacao = dynamic_cast<TChildRelacao*>(m_modelo->BuscaPorOID(m_relacaoOID));
        if (m_relacao) {
            m_relacao->setZValue(m_modelo->ProximoZFundo());
            m_relacao->SetEntidadeAssoss(this);
        }
    }
    // An associative entity is one with its inner relationship.
    if (!m_relacao)
        throw std::runtime_error("entidade associativa sem relacionamento");
}

void TEntidadeAssoss::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (m_bloqueado)
        return;
    PintaCaixa(*p);
    const QFont fonte = m_fonte.QFontFor();
    const QFontMetrics fm(fonte);
    // The name goes at the top right instead of the centre, which the inner relationship occupies.
    // It is shortened to the same width as the drawing rectangle, whose height is one font height
    // per line of text.
    const QString texto = CortaTexto(fm, m_largura - 4, m_nome);
    const QRect r(0, 1, m_largura - 4, fm.height() * ContaLinhas(texto));
    p->setFont(fonte);
    p->setPen(CorParaQColor(m_fonte.Cor));
    gdi::Texto(*p, r, Qt::AlignRight | Qt::AlignTop | Qt::TextWordWrap, texto);
}
