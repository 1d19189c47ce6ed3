/*
 * Implements the tables of a logical schema, the fields stacked inside them and the small junction
 * that links two tables through two connectors. A table keeps its fields in an ordered list, and a
 * change to that list, the bounds, the title or a font ends in one layout pass that gives the
 * fields their document position, height and stacking order. A foreign key field refers to an
 * origin table and field, by object number until first use, and takes its shown type from that
 * field. The junction clears those origins when the last link between two tables goes. While the
 * model rebuilds a stream, layout and origin changes are held back, and the Carregado methods turn
 * the stored numbers into references.
 */
#include "objects/tabela.h"

#include <stdexcept>
#include <QCursor>
#include <QFontMetrics>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include "base/canvas.h"
#include "documento/modelo.h"
#include "objects/ligacao.h"
#include "recursos.h"

namespace {
const QColor CorSombraClara(0xB3, 0xB3, 0xB3);
// A TColor keeps blue in its high byte and red in its low one, so 0xFF0000 is blue and 0x00FFFF is
// red plus green, which is yellow.
constexpr TColor Azul = 0xFF0000;
constexpr TColor Amarelo = 0x00FFFF;
} // namespace

// ---------------------------------------------------------------------------
// TTabela

TTabela::TTabela(TModelo* modelo) : TBase(modelo)
{
    SetBounds(Left(), Top(), 134, 66);
    // The title height starts at 0 and has to be measured once here, since the fields are placed
    // below it.
    AtualizaTitulo();
    if (m_modelo)
        m_modelo->RegistraTabela(this, true);
}

TTabela::~TTabela()
{
    // The order message, with -1 in place of a position, goes out while the table is still
    // registered with the model.
    if (m_modelo && PodeCascatear())
        m_modelo->Envia(TModelo::MsgOrdemTabela, this, -1);
    if (m_modelo)
        m_modelo->RegistraTabela(this, false);
    // The table owns its fields once it goes.
    const auto campos = m_campos.Itens();
    // The fields are released from a copy of the list, so nothing a field does while going can
    // disturb the loop.
    m_campos.Limpa();
    if (PodeCascatear())
        for (TComponente* c : campos)
            static_cast<TBase*>(c)->Libera();
}

TCampo* TTabela::Campo(int i) const
{
    return i >= 0 && i < m_campos.Count() ? static_cast<TCampo*>(m_campos.Item(i)) : nullptr;
}

int TTabela::QtdCampos() const
{
    int n = 0;
    for (TComponente* c : m_campos)
        if (!static_cast<TCampo*>(c)->ApenasSeparador())
            ++n;
    return n;
}

std::vector<TCampo*> TTabela::CamposSemSeparadores() const
{
    std::vector<TCampo*> r;
    r.reserve(static_cast<size_t>(m_campos.Count()));
    for (TComponente* c : m_campos)
        if (auto* f = static_cast<TCampo*>(c); !f->ApenasSeparador())
            r.push_back(f);
    return r;
}

// The counterpart of Set_Campos: the fields' object numbers as text, which Carregado turns back
// into fields.
QString TTabela::_Campos() const
{
    return TModelo::ListaDeOIDs(m_campos);
}

void TTabela::SetComplemento(const QString& t)
{
    if (t == m_complemento)
        return;
    m_complemento = t;
    MarcaAlterado();
}

QString TTabela::Chaves() const
{
    QStringList nomes;
    for (TComponente* c : m_campos) {
        auto* f = static_cast<TCampo*>(c);
        if (f->IsKey() && !f->ApenasSeparador())
            nomes << f->Nome();
    }
    return nomes.join(u',');
}

int TTabela::QtdChaves() const
{
    int n = 0;
    for (TComponente* c : m_campos)
        if (static_cast<TCampo*>(c)->IsKey())
            ++n;
    return n;
}

void TTabela::SetcOrdem(int v)
{
    if (v == m_cOrdem)
        return;
    // Sent before the new value is stored, so whoever handles the message still reads the old
    // order from cOrdem(). During a load the stored numbers are taken as they come, with no
    // message.
    if (m_modelo && !m_modelo->LendoStream && !m_modelo->Carregando)
        m_modelo->Envia(TModelo::MsgOrdemTabela, this, v);
    m_cOrdem = v;
    MarcaAlterado();
}

void TTabela::SetCor(TColor c)
{
    if (c != m_cor)
        MarcaAlterado();
    m_cor = c;
    Repinta();
}

// Appends the field and returns it, or null for null. The table reference is set first because the
// layout and the field's own methods find their table through it. Between AdiaDisposicao and
// RetomaDisposicao the field is in the list but not yet placed.
TCampo* TTabela::AdicionaCampo(TCampo* campo)
{
    if (!campo)
        return nullptr;
    campo->SetTabela(this);
    m_campos.Adiciona(campo);
    OrganizaCampos();
    MarcaAlterado();
    return campo;
}

// Takes the field out of the list and closes the gap. The field's destructor comes through here
// too, so the field may be half destroyed and must not be used beyond its address.
void TTabela::RemoveCampo(TCampo* campo)
{
    m_campos.Remove(campo);
    MarcaAlterado();
    OrganizaCampos();
    Repinta();
}

// Makes a new field in this table from one of another table; a field already here is refused with
// null. The copy keeps the foreign key mark but gets no origin field, so its Tipo() falls back on
// the type text stored here.
TCampo* TTabela::CopiaCampo(TCampo* campo)
{
    if (!campo || campo->Tabela() == this || !m_modelo)
        return nullptr;
    auto* novo = new TCampo(m_modelo);
    novo->SetNome(campo->Nome());
    novo->SetIsKey(campo->IsKey());
    novo->SetIsFKey(campo->IsFKey());
    novo->SetTipo(campo->Tipo()); // as it reports it: a foreign key its origin's type
    novo->SetObservacoes(campo->Observacoes());
    novo->SetDicionario(campo->Dicionario());
    novo->OrigemConversao = campo->OrigemConversao;
    if (campo->ApenasSeparador()) {
        // Turning a field into a separator may give it a generated name, so the copied name has to
        // be set again afterwards.
        novo->SetApenasSeparador(true);
        novo->SetNome(campo->Nome());
    }
    return AdicionaCampo(novo);
}

// Makes the fields forget the given table as their origin, and with it the origin field. They stay
// marked as foreign keys.
void TTabela::LimpaOrigem(TTabela* origem)
{
    for (TComponente* c : m_campos) {
        auto* f = static_cast<TCampo*>(c);
        if (f->TabelaOrigem() == origem)
            f->SetTabOrigem(0);
    }
}

void TTabela::MoveCampo(TCampo* campo, int posicao)
{
    const int atual = m_campos.IndexOf(campo);
    if (atual < 0 || posicao < 0 || posicao >= m_campos.Count())
        return;
    // The position counts in the finished list, because the field is taken out before it is put
    // back. With A B C D, moving A to 2 leaves B C D and then gives B C A D. No change is marked
    // here; SetoIndex and ArrastoSolta do that themselves.
    m_campos.RemoveEm(atual);
    m_campos.Insere(posicao, campo);
    OrganizaCampos();
}

void TTabela::OrganizaCampos()
{
    // While a stream is rebuilt the fields are not yet the table's: Carregado lays them
    // out once they are.
    if (m_modelo && m_modelo->Reconstruindo)
        return;
    // However many layouts are asked for while deferred, they leave one flag, and RetomaDisposicao
    // answers it with a single pass.
    if (m_adiamentos > 0) {
        m_disposicaoPendente = true;
        return;
    }
    // A table growing field by field (a conversion merging a long hierarchy) lays out
    // only the new one; laying them all out again made each addition cost the table.
    DispoeCampos(SoOUltimoForaDoLugar() ? m_campos.Count() - 1 : 0);
}

bool TTabela::SoOUltimoForaDoLugar() const
{
    const int n = m_campos.Count();
    // The record of the last layout must hold one field fewer than now and end at the present last
    // but one. After a move the counts are equal and after a removal the record has more, so both
    // lead to a full layout. For the stacking, if the last layout ended at z 50, the top may still
    // be 50, or 51 when the new field itself holds 51; anything else means another object was
    // raised.
    return n >= 2 && m_modelo && m_disposta.campos == n - 1 && m_disposta.ultimo == m_campos.Item(n - 2) &&
           m_disposta.left == Left() && m_disposta.top == Top() && m_disposta.largura == m_largura &&
           m_disposta.linhaTitulo == m_linhaTitulo &&
           // the new field's own z, taken when it was made, may be the only one since
           (m_disposta.z == m_modelo->ZTopo() ||
            (m_disposta.z + 1 == m_modelo->ZTopo() &&
             static_cast<const TCampo*>(m_campos.Item(n - 1))->zValue() == m_modelo->ZTopo()));
}

void TTabela::RetomaDisposicao()
{
    // Calls beyond the number of deferrals do nothing. With two nested deferrals, the first call
    // only lowers the count from 2 to 1 and the second lays out, if a layout was asked for.
    if (m_adiamentos > 0 && --m_adiamentos == 0 && m_disposicaoPendente) {
        m_disposicaoPendente = false;
        OrganizaCampos();
    }
}

void TTabela::DispoeCampos(int desde)
{
    // Resizing the table further down can come back here through AlteraLimites and OrganizaCampos;
    // this guard stops a second pass from starting inside the first.
    if (m_organizando)
        return;
    m_organizando = true;
    // Both states are put back at the end: the model's modified mark, because setting bounds may
    // raise it, and the lock, because the table may already have been locked by a caller.
    const bool modificado = m_modelo && m_modelo->Modificado();
    const bool bloqueado = m_bloqueado;
    SetBloqueado(true);
    // Rows overlap by one pixel so that neighbours share a border. With the table at 100 and a
    // title height of 21, the first row starts at 122; rows 18 high then follow at 139 and 156,
    // and y ends at 173.
    int y = Top() + m_linhaTitulo + 1;
    if (desde > 0) {
        const auto* anterior = static_cast<const TCampo*>(m_campos.Item(desde - 1));
        y = anterior->Top() + anterior->Height() - 1;
    }
    // The fields of a table nearly always share one font: its metrics are made once.
    const TFonte* fonteMedida = nullptr;
    int alturaDaFonte = 0;
    for (int i = desde; i < m_campos.Count(); ++i) {
        auto* f = static_cast<TCampo*>(m_campos.Item(i));
        // The font is measured again only when a named field's font differs from the last one
        // measured. A field without a name needs no measuring, as its row has a fixed height.
        if (!f->Nome().isEmpty() && (!fonteMedida || !(f->Font() == *fonteMedida))) {
            fonteMedida = &f->Font();
            alturaDaFonte = AlturaDaFonte(*fonteMedida);
        }
        // Six pixels are added to the text height, with 18 as the least: a font height of 16 gives
        // 22, and one of 10 gives 18. An empty name gives 8.
        const int altura = f->Nome().isEmpty() ? 8 : qMax(alturaDaFonte + 6, 18);
        if (f->Left() != Left() || f->Top() != y || f->Width() != m_largura - 2 || f->Height() != altura)
            f->SetBounds(Left(), y, m_largura - 2, altura);
        // Raised even when the bounds were already right, so that the stacking follows the list
        // order and the fields stay above the table.
        f->BringToFront();
        y += altura - 1;
    }
    // Kept relative to the table's top, as paint uses it. With the top at 100 and y at 173 it is
    // 74.
    m_linhaFim = y - Top() + 1;
    // Taken before the table grows and its selection handles are raised: a raise of
    // anything after the fields makes the next addition lay them all out again.
    m_disposta.z = m_modelo ? m_modelo->ZTopo() : 0;
    const int necessaria = y - Top() + 9;
    // The table grows to hold its fields but is not shrunk here. In the same example 82 pixels are
    // needed, so a table 66 high becomes 82, while one made taller by the user keeps its height.
    if (m_altura < necessaria) {
        SetBounds(Left(), Top(), m_largura, necessaria);
        if (m_selecionado && m_modelo)
            m_modelo->SelecionaObjeto(this);
    }
    SetBloqueado(bloqueado);
    // Laying fields out alone does not modify a schema.
    if (m_modelo && !modificado && m_modelo->Modificado())
        m_modelo->MarcaAlterado(false);
    Repinta();
    m_organizando = false;
    // Recorded after any growth, so the next addition compares itself with the geometry the table
    // really ended up with.
    m_disposta.campos = m_campos.Count();
    m_disposta.ultimo = m_campos.Vazia() ? nullptr : m_campos.Item(m_campos.Count() - 1);
    m_disposta.left = Left();
    m_disposta.top = Top();
    m_disposta.largura = m_largura;
    m_disposta.linhaTitulo = m_linhaTitulo;
}

// Measures the title as paint does, cut to the width less 4, and adds 5 pixels: a font height of
// 16 gives 21 for one line and 37 for two. The two methods must measure alike, or the title would
// not fit above its line. An unchanged height leaves the fields alone.
void TTabela::AtualizaTitulo()
{
    const QFontMetrics fm(m_fonte.QFontFor());
    const QString texto = CortaTexto(fm, m_largura - 4, m_nome);
    const int linha = fm.height() * ContaLinhas(texto) + 5;
    if (linha == m_linhaTitulo)
        return;
    m_linhaTitulo = linha;
    OrganizaCampos();
}

void TTabela::SetNome(const QString& nome)
{
    TBase::SetNome(nome);
    AtualizaTitulo();
}

void TTabela::FonteAlterada()
{
    AtualizaTitulo();
}

void TTabela::AlteraLimites(int l, int t, int w, int h)
{
    // The old width must be read before the base class replaces it. Only a new width can cut the
    // title differently, but the fields hold document positions, so they are laid out again even
    // after a plain move.
    const int largura = m_largura;
    TBase::AlteraLimites(l, t, w, h);
    if (w != largura)
        AtualizaTitulo();
    OrganizaCampos();
}

void TTabela::Desliga()
{
    // Every link to this table goes, with its connectors.
    std::vector<TBase*> ligacoes;
    // The links are gathered first because releasing one changes m_ligacoes. A link with both
    // connectors on this table would turn up twice, and releasing it twice must not happen.
    for (TComponente* c : m_ligacoes)
        if (auto* lt = dynamic_cast<TLigaTabela*>(static_cast<TLigacao*>(c)->OutraPonta(this)))
            if (std::find(ligacoes.begin(), ligacoes.end(), lt) == ligacoes.end())
                ligacoes.push_back(lt);
    for (TBase* lt : ligacoes)
        lt->Libera();
    TBase::Desliga();
}

void TTabela::AposArrastar()
{
    // Raised in list order, so that the table does not cover its own fields after a drag.
    for (TComponente* c : m_campos)
        static_cast<TBase*>(c)->BringToFront();
}

void TTabela::Carregado()
{
    TBase::Carregado();
    if (!m_modelo)
        return;
    // The order of the stored list becomes the order of the fields. Objects in it that are not
    // fields are passed over.
    for (TBase* b : m_modelo->ObjetosDaLista(m_camposTexto))
        if (auto* f = dynamic_cast<TCampo*>(b)) {
            m_campos.Adiciona(f);
            f->SetTabela(this);
        }
    m_camposTexto.clear();
    // The line under the last field is not stored: it comes from laying the fields out.
    DispoeCampos();
}

bool TTabela::ValorDistinto(int qual, QString& valor) const
{
    // A table answers only for number 3, its complement; for others valor is left untouched.
    if (qual != 3)
        return false;
    valor = m_complemento;
    return true;
}

void TTabela::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (m_bloqueado)
        return;
    const int W = m_largura, H = m_altura;
    // Coordinates are local to the table, so the two line heights, kept relative to its top, are
    // used as they are.
    p->fillRect(QRect(0, 0, W, H), CorParaQColor(m_cor));
    gdi::CaixaComSombra(*p, W, H);
    const QFont fonte = m_fonte.QFontFor();
    const QFontMetrics fm(fonte);
    const QString texto = CortaTexto(fm, W - 4, m_nome);
    const int h = fm.height() * ContaLinhas(texto);
    gdi::Caneta(*p, Qt::black);
    gdi::Linha(*p, QPoint(1, m_linhaTitulo), QPoint(W - 3, m_linhaTitulo));
    gdi::Linha(*p, QPoint(1, m_linhaFim), QPoint(W - 3, m_linhaFim));
    p->setFont(fonte);
    p->setPen(CorParaQColor(m_fonte.Cor));
    gdi::Texto(*p, QRect(0, 2, W - 2, h), Qt::AlignHCenter | Qt::AlignTop, texto);
}

TResumo TTabela::Resumo() const
{
    if (m_bloqueado)
        return {};
    return {TResumo::Caixa, QRect(0, 0, m_largura - 2, m_altura - 2), qRgb(0, 0, 0), CorParaQColor(m_cor).rgb()};
}

// ---------------------------------------------------------------------------
// TCampo

TCampo::TCampo(TModelo* modelo) : TBase(modelo)
{
    SetNula(true);
}

TCampo::~TCampo()
{
    TTabela* t = Tabela();
    // A table that is itself being destroyed clears its own list, so the field leaves it alone.
    // Otherwise the field takes itself out and the remaining ones close up.
    if (t && !t->Destruindo() && PodeCascatear())
        t->RemoveCampo(this);
}

std::span<const TCampo::AcaoReferencial> TCampo::AcoesReferenciais()
{
    // The leading :: reaches the codes declared outside the class, since the struct in TCampo has
    // the same name. The table is static, so the span stays valid after the return.
    static constexpr AcaoReferencial acoes[] = {
        {::AcaoReferencial::SemAcao, "NO ACTION"}, {::AcaoReferencial::Restringe, "RESTRICT"},
        {::AcaoReferencial::Anula, "SET NULL"},    {::AcaoReferencial::Padrao, "SET DEFAULT"},
        {::AcaoReferencial::Cascata, "CASCADE"},
    };
    return acoes;
}

QString TCampo::NomeDaAcao(int codigo)
{
    if (codigo < ::AcaoReferencial::SemAcao || codigo > ::AcaoReferencial::Cascata)
        codigo = ::AcaoReferencial::Cascata;
    for (const AcaoReferencial& a : AcoesReferenciais())
        if (a.codigo == codigo)
            return QString::fromLatin1(a.nome);
    return {};
}

void TCampo::SetComplemento(const QString& t)
{
    if (t == m_complemento)
        return;
    m_complemento = t;
    MarcaAlterado();
}

// Becoming a separator resets the font style and gives a generated name, replacing the present
// one. While a stream is rebuilt the name is kept. Going back to a normal field restores neither.
void TCampo::SetApenasSeparador(bool v)
{
    m_separador = v;
    if (v) {
        m_fonte.Estilo = 0;
        if (m_modelo && !m_modelo->Reconstruindo)
            SetNome(m_modelo->GeraNome(QStringLiteral("Separador")));
    }
    Repinta();
}

void TCampo::SetIsKey(bool v)
{
    if (v == m_isKey)
        return;
    MarcaAlterado();
    m_isKey = v;
    Repinta();
}

void TCampo::SetIsFKey(bool v)
{
    if (v == m_isFKey)
        return;
    MarcaAlterado();
    m_isFKey = v;
    if (!v) {
        m_tabOri = nullptr;
        m_tabPendente = -1;
    }
    Repinta();
}

QString TCampo::Tipo()
{
    // A chain of foreign keys reports the type at its end; a cycle (which the
    // origin rules refuse) cannot recurse for ever.
    if (m_isFKey && m_profundidadeTipo < 32) {
        // If C refers to B and B to A, C reports A's type. An origin that is no longer a key is
        // dropped by CampoOrigemRef, and the field's own type is used. The counter belongs to each
        // field, so in a cycle the recursion ends once one field has been entered 32 times, and
        // that field answers with its own type.
        if (TCampo* origem = CampoOrigemRef()) {
            ++m_profundidadeTipo;
            const QString t = origem->Tipo();
            --m_profundidadeTipo;
            return t;
        }
    }
    return m_tipo;
}

void TCampo::SetTipo(const QString& v)
{
    if (v == m_tipo)
        return;
    MarcaAlterado();
    // Stored before the foreign keys are redrawn, because they read this type through Tipo() when
    // they paint.
    m_tipo = v;
    // A field that is in no table yet is nobody's origin.
    if (m_isKey && Tabela() && m_modelo && !m_modelo->LendoStream && !m_modelo->Reconstruindo && !m_modelo->Carregando)
        m_modelo->RedesenhaChavesEstrangeiras(m_oid);
    Repinta();
}

// The position in the table counted from 1, separators included, or -1 without a table.
int TCampo::oIndex() const
{
    const TTabela* t = Tabela();
    return t ? t->Campos().IndexOf(this) + 1 : -1;
}

void TCampo::SetoIndex(int v)
{
    TTabela* t = Tabela();
    if (!t || v < 1 || v > t->Campos().Count())
        return;
    // Marked here because MoveCampo does not do it. The position changes from counting from 1 to
    // counting from 0, and one out of range is ignored.
    MarcaAlterado();
    t->MoveCampo(this, v - 1);
}

void TCampo::DefineOrigensPendentes(int tabela, int campo)
{
    m_tabPendente = tabela;
    m_campoPendente = campo;
}

void TCampo::DefineOrigemDaConversao(TCampo* origem)
{
    m_tabPendente = m_campoPendente = -1;
    m_campoOri = origem;
    m_tabOri = origem ? origem->Tabela() : nullptr;
}

// Turns the waiting object numbers into references, once. A number is dropped even if no object is
// found, so the first call must come after the objects it names exist; a later one would not look
// again. -1 means nothing is waiting.
void TCampo::ResolvePendentes()
{
    if (!m_modelo)
        return;
    if (m_tabPendente >= 0) {
        m_tabOri = m_modelo->BuscaPorOID(m_tabPendente);
        m_tabPendente = -1;
    }
    if (m_campoPendente >= 0) {
        m_campoOri = dynamic_cast<TCampo*>(m_modelo->BuscaPorOID(m_campoPendente));
        m_campoPendente = -1;
    }
}

TBase* TCampo::TabelaOrigem()
{
    ResolvePendentes();
    return m_tabOri.Get();
}

TCampo* TCampo::CampoOrigemRef()
{
    ResolvePendentes();
    TCampo* c = m_campoOri.Get();
    // Asking for the origin can change it: a field that stopped being a key is forgotten for good,
    // and making it a key again does not bring the reference back.
    if (c && !c->IsKey()) {
        m_campoOri = nullptr;
        return nullptr;
    }
    return c;
}

int TCampo::TabOrigem()
{
    TBase* t = TabelaOrigem();
    if (!t) {
        // An origin field makes no sense without its table, so it goes as well. Here 0 stands for
        // no origin, while _TabOri gives -1.
        m_campoOri = nullptr;
        return 0;
    }
    return t->OID();
}

int TCampo::CampoOrigem()
{
    TCampo* c = CampoOrigemRef();
    return c ? c->OID() : 0;
}

void TCampo::SetTabOrigem(int oid)
{
    if (!m_modelo || m_modelo->Reconstruindo)
        return;
    TBase* alvo = oid != 0 ? m_modelo->BuscaPorOID(oid) : nullptr;
    if (alvo) {
        // A different table drops the origin field, which belonged to the former one, so callers
        // must set the table before the field. Zero or an unknown number clears both.
        if (alvo != TabelaOrigem()) {
            m_campoOri = nullptr;
            m_campoPendente = -1;
            MarcaAlterado();
        }
        m_tabOri = alvo;
    } else {
        if (TabelaOrigem())
            MarcaAlterado();
        m_tabOri = nullptr;
        m_campoOri = nullptr;
        m_tabPendente = m_campoPendente = -1;
    }
}

void TCampo::SetCampoOrigem(int oid)
{
    if (!m_modelo || m_modelo->Reconstruindo)
        return;
    auto* outro = oid != 0 ? dynamic_cast<TCampo*>(m_modelo->BuscaPorOID(oid)) : nullptr;
    // If A already takes its origin from B, making A the origin of B is refused with a notice and
    // B keeps what it had. CampoOrigem gives 0 for no origin, so a field whose own number is 0
    // must be left out of the test, or it would match candidates without an origin.
    if (outro && outro->CampoOrigem() == m_oid && m_oid != 0) {
        m_modelo->Notifica(this,
                           QStringLiteral("Referência circular de \"") + m_nome + QStringLiteral("\" para \"") +
                               outro->Nome() + QStringLiteral("\"!"),
                           false);
        return;
    }
    TCampo* atual = CampoOrigemRef();
    if (atual && oid != atual->OID())
        MarcaAlterado();
    m_campoOri = outro;
    m_campoPendente = -1;
}

int TCampo::_TabOri()
{
    TBase* t = TabelaOrigem();
    return t ? t->OID() : -1;
}

int TCampo::_CampoOri()
{
    // Read without the key test of CampoOrigemRef, so asking for the number does not drop the
    // reference. The -1 for none is the value Carregado skips.
    ResolvePendentes();
    TCampo* c = m_campoOri.Get();
    return c ? c->OID() : -1;
}

void TCampo::SetddlOnUpdate(int v)
{
    if (v == m_onUpdate)
        return;
    m_onUpdate = v;
    MarcaAlterado();
}

void TCampo::SetddlOnDelete(int v)
{
    if (v == m_onDelete)
        return;
    m_onDelete = v;
    MarcaAlterado();
}

void TCampo::MarcaAlvo(bool v)
{
    // Needed for more than speed: marking twice would save the highlight colour as the original
    // one, and unmarking would then restore the wrong colour.
    if (v == m_alvo)
        return;
    if (v) {
        m_corAntesDoAlvo = m_fonte.Cor;
        m_fonte.Cor = m_fonte.Cor == Azul ? Amarelo : Azul;
    } else {
        m_fonte.Cor = m_corAntesDoAlvo;
    }
    m_alvo = v;
    update();
}

void TCampo::SetNome(const QString& nome)
{
    const bool vazioAntes = m_nome.isEmpty();
    TBase::SetNome(nome);
    // A separator's row is 8 pixels high without a name and at least 18 with one, so the rows
    // below move only when the name becomes empty or stops being so.
    if (m_separador && vazioAntes != nome.isEmpty())
        if (TTabela* t = Tabela())
            t->OrganizaCampos();
}

void TCampo::MostraSelecao(bool b)
{
    m_selecionado = b;
    Repinta();
}

void TCampo::Redesenha()
{
    // The row height depends on the font, so a redraw lays out the whole table.
    if (TTabela* t = Tabela())
        t->OrganizaCampos();
    update();
}

void TCampo::Carregado()
{
    TBase::Carregado();
    if (!m_modelo)
        return;
    if (m_donoOID >= 0)
        m_tabela = dynamic_cast<TTabela*>(m_modelo->BuscaPorOID(m_donoOID));
    // The table must be known by now, from the stored owner number or because the table's own
    // Carregado came first; otherwise the load ends with this exception.
    if (!Tabela())
        throw std::runtime_error("campo sem tabela");
    if (m_tabOriOID != -1) {
        m_tabOri = m_modelo->BuscaPorOID(m_tabOriOID);
        m_tabPendente = -1;
    }
    if (m_campoOriOID != -1) {
        m_campoOri = dynamic_cast<TCampo*>(m_modelo->BuscaPorOID(m_campoOriOID));
        m_campoPendente = -1;
    }
}

int TCampo::CodigoDaImagem() const
{
    if (m_isKey)
        return 20;
    return m_isFKey ? 24 : 23;
}

bool TCampo::ValorDistinto(int qual, QString& valor) const
{
    if (m_separador)
        return false;
    switch (qual) {
    case 0: valor = m_nome; return true;
    // The cast is needed because Tipo() resolves waiting references and counts its depth, though
    // the value asked for does not change the field.
    case 1: valor = const_cast<TCampo*>(this)->Tipo(); return true;
    case 2: valor = m_complemento; return true;
    default: return false;
    }
}

void TCampo::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (m_bloqueado)
        return;
    const int W = m_largura, H = m_altura;
    const QFont fonte = m_fonte.QFontFor();
    const QFontMetrics fm(fonte);
    const int h = fm.height() * ContaLinhas(m_nome);
    p->setFont(fonte);
    if (m_separador) {
        gdi::Caneta(*p, Qt::black);
        gdi::Linha(*p, QPoint(0, 1), QPoint(W, 1));
        gdi::Linha(*p, QPoint(0, H - 2), QPoint(W, H - 2));
        if (!m_nome.isEmpty()) {
            p->setPen(CorParaQColor(m_fonte.Cor));
            gdi::Texto(*p, QRect(0, 0, W - 2, H), Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap,
                       u'<' + m_nome + u'>');
        }
    } else {
        gdi::Caneta(*p, Qt::black);
        p->setBrush(Qt::white);
        gdi::Retangulo(*p, 0, 0, W, H);
        if (m_isKey || m_isFKey) {
            const IconeChave icone =
                m_isKey && m_isFKey ? IconeChave::Ambas : (m_isKey ? IconeChave::Primaria : IconeChave::Estrangeira);
            // The icon is 16 pixels high and centred in the row: 1 pixel down in a row of 18, 3 in
            // one of 22. The text starts at 22 whether or not there is an icon, so names line up.
            PintaChave(*p, QPoint(2, (H - 16) / 2), icone);
        }
        const QString inteiro = m_nome + QStringLiteral(": ") + const_cast<TCampo*>(this)->Tipo();
        const QString texto = CortaTexto(fm, W - fm.horizontalAdvance(QStringLiteral("***")) - 2, inteiro);
        // The table's width cuts long names and types: the whole text is the field's tip.
        // (Kept here, where the text shown is made: the type may come from an origin field.)
        if (toolTip() != inteiro)
            setToolTip(inteiro);
        p->setPen(CorParaQColor(m_fonte.Cor));
        gdi::Texto(*p, QRect(22, 3, W - 2 - 22, h), Qt::AlignLeft | Qt::AlignTop, texto);
    }
    if (m_selecionado) {
        const QColor verde(0, 128, 0);
        // A selected field draws its own corner marks, 6 pixels square and one pixel in from the
        // edges.
        for (QPoint c : {QPoint(1, 1), QPoint(1, H - 7), QPoint(W - 7, 1), QPoint(W - 7, H - 7)})
            p->fillRect(QRect(c, QSize(6, 6)), verde);
    }
}

TResumo TCampo::Resumo() const
{
    return {}; // from far out the table shows as a box of its colour
}

TCampo* TCampo::CampoSob(QPoint documento) const
{
    const TTabela* t = Tabela();
    if (!t)
        return nullptr;
    for (TComponente* c : t->Campos()) {
        auto* f = static_cast<TCampo*>(c);
        // Neighbouring rows share a pixel line, and there the upper one wins. Rows 18 high at 122
        // and 139 both contain 139, and the first in the list is returned.
        if (f->BoundsRect().contains(documento))
            return f;
    }
    return nullptr;
}

void TCampo::ArrastoInicia()
{
    if (!m_modelo)
        return;
    m_modelo->SelecionaObjeto(this);
    m_modelo->LimpaSelecaoMultipla();
    m_arrastandoCampo = true;
    setCursor(Qt::SizeVerCursor);
}

void TCampo::ArrastoMove(QPoint local)
{
    if (!m_arrastandoCampo || boundingRect().contains(local))
        return;
    // Mouse positions are local to the field being dragged, while CampoSob compares document
    // positions.
    const QPoint ponto = local + QPoint(Left(), Top());
    TCampo* alvo = CampoSob(ponto);
    if (TTabela* t = Tabela())
        for (TComponente* c : t->Campos()) {
            auto* f = static_cast<TCampo*>(c);
            f->MarcaAlvo(f == alvo);
        }
}

void TCampo::ArrastoSolta(QPoint local)
{
    if (!m_arrastandoCampo)
        return;
    m_arrastandoCampo = false;
    setCursor(Qt::PointingHandCursor);
    TTabela* t = Tabela();
    if (!t)
        return;
    // The highlights are cleared before the drop is judged, so none remains when the field is let
    // go outside the table or over itself.
    for (TComponente* c : t->Campos())
        static_cast<TCampo*>(c)->MarcaAlvo(false);
    if (boundingRect().contains(local))
        return;
    const QPoint ponto = local + QPoint(Left(), Top());
    TCampo* alvo = t->BoundsRect().contains(ponto) ? CampoSob(ponto) : nullptr;
    if (!alvo)
        return;
    // The field takes the target's present position. With A B C D, dropping A on C gives B C A D,
    // and dropping D on B gives A D B C.
    t->MoveCampo(this, t->Campos().IndexOf(alvo));
    MarcaAlterado();
    if (m_modelo)
        m_modelo->SelecionaObjeto(m_modelo->ObjetoAtual());
}

void TCampo::mousePressEvent(QGraphicsSceneMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    e->accept();
    m_pressionado = true;
    // ArrastoInicia clears the multiple selection, so it is skipped while Ctrl or Shift is held.
    if (!(e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)))
        ArrastoInicia();
}

void TCampo::mouseMoveEvent(QGraphicsSceneMouseEvent* e)
{
    ArrastoMove(e->pos().toPoint());
}

void TCampo::mouseReleaseEvent(QGraphicsSceneMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    const QPoint local = e->pos().toPoint();
    // Worked out before the pressed flag is reset. ArrastoSolta runs after a click as well, to end
    // the drag the press began; it does nothing if none was started.
    const bool clique = m_pressionado && boundingRect().contains(local);
    m_pressionado = false;
    if (clique)
        Clicado();
    ArrastoSolta(local);
}

// ---------------------------------------------------------------------------
// TLigaTabela

TLigaTabela::TLigaTabela(TModelo* modelo) : TBaseRelacao(modelo)
{
    SetSemNome(true);
    SetBounds(Left(), Top(), Lado, Lado);
}

TTabela* TLigaTabela::Tabela(int i) const
{
    if (i < 0 || i >= m_ligacoes.Count())
        return nullptr;
    // The index follows the order in which the tables were linked. The result is null if that
    // connector is not there or its other end is not a table.
    return dynamic_cast<TTabela*>(static_cast<TLigacao*>(m_ligacoes.Item(i))->OutraPonta(this));
}

bool TLigaTabela::PodeLigar(TBase* outro) const
{
    return m_ligacoes.Count() < 2 && TBase::PodeLigar(outro);
}

bool TLigaTabela::LigaTabela(TTabela* tabela)
{
    // Nothing is created unless the link can be made, and a junction takes at most two connectors.
    if (!tabela || !m_modelo || !PodeLigar(tabela))
        return false;
    auto* l = new TLigacao(m_modelo);
    tabela->Ligacoes().Adiciona(l);
    const bool ok = l->Liga(this, tabela);
    m_ligacoes.Adiciona(l);
    if (TCardinalidade* r = l->Rotulo())
        r->DefineCardinalidade(Cardinalidade::ZeroUm);
    l->SetMostraCardinalidade(true);
    return ok;
}

bool TLigaTabela::Liga(TBase* objeto)
{
    return LigaTabela(dynamic_cast<TTabela*>(objeto));
}

void TLigaTabela::DefineCardinalidades(int c1, int c2)
{
    // The first code goes to the table linked first. With a single connector the second code is
    // ignored.
    const int codigos[2] = {c1, c2};
    for (int i = 0; i < 2 && i < m_ligacoes.Count(); ++i)
        if (TCardinalidade* r = static_cast<TLigacao*>(m_ligacoes.Item(i))->Rotulo())
            r->SetCardinalidade(codigos[i]);
}

TLigacao* TLigaTabela::BuscaLigacao(TBase* objeto, TBase* outro)
{
    if (!objeto)
        return nullptr;
    for (TComponente* c : objeto->Ligacoes()) {
        auto* l = static_cast<TLigacao*>(c);
        if (l->OutraPonta(objeto) == outro)
            return l;
    }
    return nullptr;
}

void TLigaTabela::AlteraLimites(int l, int t, int, int)
{
    // The junction can be moved but not resized: the width and height asked for are replaced by
    // Lado.
    TBaseRelacao::AlteraLimites(l, t, Lado, Lado);
}

void TLigaTabela::MostraSelecao(bool b)
{
    TBase::MostraSelecao(b);
    // Selecting the junction colours its connectors too: labels and lines turn blue, and
    // afterwards the labels go back to green and the lines to black.
    const TColor destaque = b ? cores::clBlue : cores::clGreen;
    for (TComponente* c : m_ligacoes) {
        auto* l = static_cast<TLigacao*>(c);
        if (TCardinalidade* r = l->Rotulo())
            r->SetCorDestaque(destaque);
        l->AtualizaCorDosSegmentos(b ? CorParaQColor(destaque) : QColor(Qt::black));
    }
    BringToFront();
    update();
}

void TLigaTabela::RedimensionaPelosPontos()
{
    PosicionaPontos();
}

void TLigaTabela::Desliga()
{
    // The tables are looked up before the base class undoes the connectors they are reached
    // through.
    TTabela* t1 = Tabela(0);
    TTabela* t2 = Tabela(1);
    if (t1 && t2) {
        // A table being destroyed takes its own fields with it, so only the other table's origins
        // need clearing.
        if (t1->Destruindo()) {
            t2->LimpaOrigem(t1);
        } else if (t2->Destruindo()) {
            t1->LimpaOrigem(t2);
        } else {
            // Another link between the same two tables keeps the origins.
            bool outra = false;
            for (TComponente* c : t1->Ligacoes()) {
                auto* lt = dynamic_cast<TLigaTabela*>(static_cast<TLigacao*>(c)->OutraPonta(t1));
                if (lt && lt != this && (lt->Tabela(0) == t2 || lt->Tabela(1) == t2))
                    outra = true;
            }
            if (!outra) {
                t1->LimpaOrigem(t2);
                t2->LimpaOrigem(t1);
            }
        }
    }
    TBaseRelacao::Desliga();
}

void TLigaTabela::Destaca(bool b)
{
    if (b == m_sobre)
        return;
    m_sobre = b;
    update();
}

void TLigaTabela::MouseSobre()
{
    Destaca(true);
    TBase::MouseSobre();
}

void TLigaTabela::hoverEnterEvent(QGraphicsSceneHoverEvent*)
{
    MouseSobre();
}

void TLigaTabela::hoverLeaveEvent(QGraphicsSceneHoverEvent*)
{
    Destaca(false);
}

void TLigaTabela::AjustaLigacao(TLigacao*, TBase*)
{
    // Both connectors share the junction's small square, so the points are worked out together,
    // whichever connector asked.
    CalculaPontosDeLigacao();
}

void TLigaTabela::AposRota(TLigacao*)
{
    const int a = m_ligacoes.Count() > 0 ? static_cast<TLigacao*>(m_ligacoes.Item(0))->LadoEm(this) : 0;
    const int b = m_ligacoes.Count() > 1 ? static_cast<TLigacao*>(m_ligacoes.Item(1))->LadoEm(this) : 0;
    // paint stores the sides in ascending order, so they are compared the same way: connectors on
    // sides 3 and 1 match a stored 1 and 3 and need no repaint. A missing connector counts as 0.
    if (std::min(a, b) != m_ladoA || std::max(a, b) != m_ladoB)
        update();
}

void TLigaTabela::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (m_bloqueado)
        return;
    if (m_selecionado || m_sobre) {
        p->setBrush(Qt::white);
        // The grey circle is one pixel larger than the black one drawn over it, which leaves a
        // thin shadow at the lower right.
        gdi::Caneta(*p, CorSombraClara);
        gdi::Elipse(*p, 0, 0, 15, 15);
        gdi::Caneta(*p, Qt::black);
        gdi::Elipse(*p, 0, 0, 14, 14);
        return;
    }
    if (m_ligacoes.Count() < 2)
        return;
    int a = static_cast<TLigacao*>(m_ligacoes.Item(0))->LadoEm(this);
    int b = static_cast<TLigacao*>(m_ligacoes.Item(1))->LadoEm(this);
    if (a > b)
        std::swap(a, b);
    m_ladoA = a;
    m_ladoB = b;
    // The middle of each side of the 15-pixel square, whose centre is (7, 7). Sides 1 and 3 give a
    // straight line across, while 2 and 3 give a corner from (7, 0) through the centre to (14, 7).
    auto meio = [](int lado) {
        switch (lado) {
        case 1: return QPoint(0, 7);
        case 2: return QPoint(7, 0);
        case 3: return QPoint(14, 7);
        default: return QPoint(7, 14);
        }
    };
    gdi::Caneta(*p, Qt::black);
    p->drawLine(meio(a), QPoint(7, 7));
    p->drawLine(QPoint(7, 7), meio(b));
}

TResumo TLigaTabela::Resumo() const
{
    return {}; // where two connectors meet: they show it
}

// ---------------------------------------------------------------------------

void PintaChave(QPainter& p, QPoint canto, IconeChave tipo)
{
    // Primary keys are gold, foreign keys silver-blue; a field that is both shows one of each.
    QString arquivo;
    switch (tipo) {
    case IconeChave::Primaria: arquivo = QStringLiteral(":/icones/chave_primaria.svg"); break;
    case IconeChave::Estrangeira: arquivo = QStringLiteral(":/icones/chave_estrangeira.svg"); break;
    case IconeChave::Ambas: arquivo = QStringLiteral(":/icones/chave_ambas.svg"); break;
    }
    recursos::PintaSvg(p, QRectF(canto, QSizeF(16, 16)), arquivo);
}
