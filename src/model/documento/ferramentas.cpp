// The editing tools: the definitions of the tools and their families' handlers, the
// creation routine and the clicks on objects that read them, the rubber band on the
// surface and the document's keys.

#include <QCursor>
#include <QFontMetrics>
#include <QGraphicsSceneMouseEvent>

#include "codigos.h"
#include "documento/ferramentas.h"
#include "mensagens.h"
#include "documento/modelo.h"
#include "objects/atributo.h"
#include "objects/entidade.h"
#include "objects/generalizacao.h"
#include "objects/ligacao.h"
#include "objects/relacao.h"
#include "objects/tabela.h"
#include "objects/texto.h"
#include "recursos.h"
#include "documento/vista.h"

namespace {

using Alvo = DefinicaoFerramenta::Alvo;

// False for null too, which the callers rely on when an object was never chosen. It accepts
// whatever derives from TBaseEntidade, a wider test than the casts to TEntidade used for
// specialisations.
bool EhEntidade(const TBase* o)
{
    return dynamic_cast<const TBaseEntidade*>(o) != nullptr;
}

// A field stands for its table.
TTabela* TabelaDe(const TBase* o)
{
    // The parameter is const so that Aceita() can ask with it, while the creation routines need a
    // table they can change; hence the cast.
    if (auto* t = dynamic_cast<const TTabela*>(o))
        return const_cast<TTabela*>(t);
    if (auto* f = dynamic_cast<const TCampo*>(o))
        return f->Tabela();
    // Null for no object or for another kind, which Aceita() reads as a refusal.
    return nullptr;
}

QString NomeNovo(const TModelo& m, const DefinicaoFerramenta& d)
{
    // The base names in the table are UTF-8 literals, some with accents ("Relação"), so they must
    // be decoded as UTF-8.
    return m.GeraNome(QString::fromUtf8(d.nomeBase));
}

// A click on an object ends the tool; the row says whether it counts as the tool's last
// use (UltimaFerramenta).
void TerminaClique(TModelo& m, const DefinicaoFerramenta& d)
{
    if (d.lembraAoClicar)
        m.UltimaFerramenta = d.codigo;
    // This also clears PrimeiroObjeto and SegundoObjeto, so a click handler must finish with both
    // before it ends the tool.
    m.DefinirFerramenta(Ferramenta::Nenhuma);
}

void RecusaClique(TModelo& m, TBase* X, const DefinicaoFerramenta& d)
{
    // The message is dereferenced without a test: a row whose noClique can refuse an object must
    // also name its recusaNoClique.
    m.Notifica(X, *d.recusaNoClique, false);
    TerminaClique(m, d);
}

// ---- objects placed at the click

template <class T>
T* NoPonto(TModelo& m, const DefinicaoFerramenta& d)
{
    auto* o = new T(&m);
    o->SetNome(NomeNovo(m, d));
    // The top left corner goes to the click and the size the constructor gave is kept.
    o->SetBounds(m.PontoClique.x(), m.PontoClique.y(), o->Width(), o->Height());
    return o;
}

// Rows store a pointer to a function returning TBase*, and one returning T* does not convert to
// that type; this wrapper supplies the right signature.
template <class T>
TBase* CriaNoPonto(TModelo& m, const DefinicaoFerramenta& d)
{
    return NoPonto<T>(m, d);
}

// A new relationship takes the chosen objects that are entities, first and second.
void LigaAsEntidadesEscolhidas(TModelo& m, TBaseRelacao* r)
{
    // Both are null when the tool was used on the empty surface, and then nothing is linked. They
    // are set when the connection tool joins two entities through the relationship row.
    TBase* P = m.PrimeiroObjeto;
    TBase* S = m.SegundoObjeto;
    for (TBase* o : {P, S})
        if (EhEntidade(o) && r && !r->Liga(o))
            m.Notifica(nullptr,
                       QStringLiteral("Erro ao relacionar a entidade \"") + (P ? P->Nome() : QString()) +
                           QStringLiteral("\" com a ") + QStringLiteral("entidade \"") + (S ? S->Nome() : QString()) +
                           QStringLiteral("\"."),
                       false);
}

TBase* CriaRelacao(TModelo& m, const DefinicaoFerramenta& d)
{
    auto* r = NoPonto<TRelacao>(m, d);
    LigaAsEntidadesEscolhidas(m, r);
    // Laid out after the links exist, so that the layout can take them into account.
    r->ReajustaLayout();
    return r;
}

TBase* CriaEntidadeAssoss(TModelo& m, const DefinicaoFerramenta& d)
{
    auto* ea = NoPonto<TEntidadeAssoss>(m, d);
    // The associative entity is not linked itself: the relationship it holds takes the chosen
    // entities.
    LigaAsEntidadesEscolhidas(m, ea->Relacao());
    return ea;
}

TBase* CriaTexto(TModelo& m, const DefinicaoFerramenta& d)
{
    auto* t = new TTexto(&m);
    t->SetTipo(d.moldura);
    // Set without GeraNome, so several notes may start with the same text.
    t->SetNome(QStringLiteral("Obs.: "));
    const QFontMetrics fm(t->Font().QFontFor());
    // Room for three lines of the text's own font: with a line height of 14 pixels the box is 150
    // by 42.
    t->SetBounds(m.PontoClique.x(), m.PontoClique.y(), 150, 3 * fm.height());
    return t;
}

// ---- attributes

TBase* CriaAtributo(TModelo& m, const DefinicaoFerramenta& d)
{
    // The owner comes from PrimeiroObjeto, not from the click position, so ClicaParaAtributo must
    // have set it before the creation.
    return TAtributo::CriaAtributo(m.PrimeiroObjeto, NomeNovo(m, d));
}

void ClicaParaAtributo(TModelo& m, TBase* X, const DefinicaoFerramenta& d)
{
    // On an attribute the new one hangs on its bar: a sub-attribute, and X composite.
    TBase* dono = X;
    if (auto* a = dynamic_cast<TAtributo*>(X); a && a->Barra())
        dono = a->Barra();
    // The creation reads the owner from here. The attribute rows ask only for some object as the
    // first one, because by now it may be a bar instead of the object clicked.
    m.PrimeiroObjeto = dono;
    // The cast holds because the rows that use this handler all create through CriaAtributo; a row
    // with another creation routine must not share it.
    auto* novo = static_cast<TAtributo*>(m.CriaObjeto(d));
    // Runs before the owner arranges its attributes, so the arrangement sees the finished
    // attribute, sub-attributes included.
    if (novo && d.completaAtributo)
        d.completaAtributo(m, novo, dono);
    if (!dynamic_cast<const TBaseRelacao*>(dono))
        dono->OrganizaAtributos();
    // For a composite this runs after the nested clicks have ended their own tool, so
    // UltimaFerramenta ends as AtributoComposto and not as the plain Atributo.
    TerminaClique(m, d);
}

// Its two sub-attributes are made as two clicks on it with the plain attribute tool.
void FazComposto(TModelo& m, TAtributo* novo, TBase* dono)
{
    // The plain row has no completaAtributo, so the nested clicks add one level of sub-attributes
    // and the recursion stops there.
    const DefinicaoFerramenta& simples = *DefinicaoDaFerramenta(Ferramenta::Atributo);
    for (int i = 0; i < 2; ++i)
        ClicaParaAtributo(m, novo, simples);
    // Each nested click ended its tool and so cleared PrimeiroObjeto; the outer click gets its
    // owner back.
    m.PrimeiroObjeto = dono;
}

// ---- generalisations and the self-relationship, made of the clicked entity

TBase* CriaEspecializacao(TModelo& m, const DefinicaoFerramenta& d)
{
    // The cast is unchecked: CriaObjeto has already tested the first object against the row's
    // Alvo::Entidade. Calling this routine without that test would break it.
    TBase* feita = d.especializa(static_cast<TEntidade*>(m.PrimeiroObjeto.Get()));
    // The reason differs per tool, so the row carries the message. The null result then tells
    // CriaObjeto there is nothing to frame.
    if (!feita)
        m.Notifica(nullptr, *d.recusaDoObjeto, false);
    return feita;
}

TBase* EspecializaCom(TEntidade* e, bool umaEntidade)
{
    // Especializa() only reports success, so the new generalisation is fetched as the last in the
    // entity's list.
    return TEspecializacao::Especializa(e, umaEntidade) ? static_cast<TBase*>(e->Especializacoes().Ultimo()) : nullptr;
}

TBase* CriaAutoRelacao(TModelo& m, const DefinicaoFerramenta& d)
{
    auto* e = static_cast<TBaseEntidade*>(m.PrimeiroObjeto.Get());
    // An entity has at most one self-relationship through this tool: a second request is refused
    // with the row's message and changes nothing.
    if (e->AutoRelacionado()) {
        m.Notifica(nullptr, *d.recusaDoObjeto, false);
        return nullptr;
    }
    return e->AutoRelaciona(NomeNovo(m, d)) ? e->AutoRelacao() : nullptr;
}

// For tools that need just the clicked object. The creation finds it in PrimeiroObjeto, and the
// tool ends whether or not something was made.
void ClicaNoObjeto(TModelo& m, TBase* X, const DefinicaoFerramenta& d)
{
    m.PrimeiroObjeto = X;
    m.CriaObjeto(d);
    TerminaClique(m, d);
}

// ---- the connection between two objects

// The first rule that matches: a relationship and an entity, then a specialisation and
// an entity, either way round.
TBase* Conecta(TModelo& m, const DefinicaoFerramenta&)
{
    // Either object may be null here, since the tool's row puts no condition on them; the casts
    // then give null and the rules fail one by one down to the last message.
    TBase* P = m.PrimeiroObjeto;
    TBase* S = m.SegundoObjeto;
    auto* rp = dynamic_cast<TMaxRelacao*>(P);
    auto* rs = dynamic_cast<TMaxRelacao*>(S);
    auto* ep = dynamic_cast<TEspecializacao*>(P);
    auto* es = dynamic_cast<TEspecializacao*>(S);
    if (rp && EhEntidade(S)) {
        if (!rp->Liga(S))
            m.Notifica(nullptr, msg::OperacaoNaoRealizavel, false);
    } else if (rs && EhEntidade(P)) {
        if (!rs->Liga(P))
            m.Notifica(nullptr, msg::OperacaoNaoRealizavel, false);
    } else if (ep && dynamic_cast<TEntidade*>(S)) {
        if (!ep->LigaEntidade(static_cast<TEntidade*>(S)))
            m.Notifica(nullptr, msg::Ciclicidade, false);
    } else if (es && dynamic_cast<TEntidade*>(P)) {
        if (!es->LigaEntidade(static_cast<TEntidade*>(P)))
            m.Notifica(nullptr, msg::OperacaoNaoRealizavel, false);
    } else {
        m.Notifica(nullptr, msg::SelecoesIncorretas, false);
    }
    // A link between existing objects yields no new object to frame or select, so null does not
    // mean failure. CriaObjeto still lays out both ends again afterwards.
    return nullptr;
}

void ClicaSegundoDaLigacao(TModelo& m, TBase* X, const DefinicaoFerramenta& d)
{
    TBase* P = m.PrimeiroObjeto;
    m.SegundoObjeto = X;
    // Tested first, because an entity clicked twice would otherwise pass as a pair of entities and
    // get a relationship with itself.
    if (X == P) {
        m.Notifica(X, msg::LigarAEleProprio, false);
    } else if (!EhEntidade(P) && !EhEntidade(X)) {
        m.Notifica(X, msg::PeloMenosUmaEntidade, false);
    } else if (EhEntidade(P) && EhEntidade(X)) {
        // Two entities are joined by a new relationship halfway between them.
        m.PontoClique = QPoint(P->Left() - (P->Left() - X->Left()) / 2, P->Top() - (P->Top() - X->Top()) / 2);
        // The point lies halfway between the two top left corners: with lefts of 100 and 300, 100
        // - (100 - 300) / 2 gives 200. The relationship's row is used instead of d, and its
        // creation links both chosen entities.
        m.CriaObjeto(*DefinicaoDaFerramenta(Ferramenta::Relacao));
    } else {
        // Exactly one of the two is an entity here; Conecta decides whether the other one can take
        // it.
        m.CriaObjeto(d);
    }
    TerminaClique(m, d);
}

// ---- the logical schema: tables, their links and fields

TBase* CriaLigaTabela(TModelo& m, const DefinicaoFerramenta&)
{
    // Both are non-null: CriaObjeto has tested the two objects against Alvo::TabelaOuCampo, which
    // accepts only what TabelaDe resolves to a table.
    TTabela* t1 = TabelaDe(m.PrimeiroObjeto);
    TTabela* t2 = TabelaDe(m.SegundoObjeto);
    auto* l = new TLigaTabela(&m);
    // The base name joins the tables in the order they were clicked, for example Cliente_Pedido.
    l->SetNome(m.GeraNome(t1->Nome() + u'_' + t2->Nome()));
    // Centred on the point: a link 20 pixels wide at x = 200 starts at 190.
    l->SetBounds(m.PontoClique.x() - l->Width() / 2, m.PontoClique.y() - l->Height() / 2, l->Width(), l->Height());
    l->LigaTabela(t1);
    l->LigaTabela(t2);
    // The click handler returns nothing, so the new link is left here for code that needs it
    // afterwards.
    m.UltimaLigaTabela = l;
    return l;
}

// ObjetoClicado passes on the second click without testing the row's noClique, so the test is made
// here. A refusal also ends the tool, and the first table has to be clicked again.
void ClicaSegundaTabela(TModelo& m, TBase* X, const DefinicaoFerramenta& d)
{
    TBase* P = m.PrimeiroObjeto;
    m.SegundoObjeto = X;
    if (X == P) {
        m.Notifica(X, msg::LigarAEleProprio, false);
    } else if (DefinicaoFerramenta::Aceita(d.noClique, X)) {
        // Halfway between the first object's right edge and the second's left, and likewise from
        // bottom to top. A first at 100 with width 80 and a second at 300 give (180 + 300) / 2 =
        // 240.
        m.PontoClique = QPoint((P->Left() + P->Width() + X->Left()) / 2, (P->Top() + P->Height() + X->Top()) / 2);
        m.CriaObjeto(d);
    } else {
        m.Notifica(X, *d.recusaNoClique, false);
    }
    TerminaClique(m, d);
}

TBase* CriaCampo(TModelo& m, const DefinicaoFerramenta& d)
{
    TTabela* t = TabelaDe(m.PrimeiroObjeto);
    auto* f = new TCampo(&m);
    f->SetNome(NomeNovo(m, d));
    f->SetIsKey(d.chave);
    f->SetIsFKey(d.chaveEstrangeira);
    t->AdicionaCampo(f);
    if (d.separador)
        f->SetApenasSeparador(true);
    // From here on the table stands as the first object, even when a field was clicked: CriaObjeto
    // lays out the table again and ClicaParaCampo selects it.
    m.PrimeiroObjeto = t;
    return f;
}

void ClicaParaCampo(TModelo& m, TBase* X, const DefinicaoFerramenta& d)
{
    m.PrimeiroObjeto = X;
    // The field rows name no noClique, so an object that is neither table nor field gets this far;
    // CriaObjeto refuses it with the row's recusa and creates nothing.
    m.CriaObjeto(d);
    // The table (the one the creation put in place of a clicked field) is selected.
    m.SelecionaObjeto(m.PrimeiroObjeto);
    if (m.PrimeiroObjeto)
        m.PrimeiroObjeto->update();
    TerminaClique(m, d);
}

} // namespace

// ---------------------------------------------------------------------------
// the tools

bool DefinicaoFerramenta::Aceita(Alvo alvo, const TBase* o)
{
    // Only Livre accepts null; every other target refuses it, because the casts of a null pointer
    // fail. Entidade takes TEntidade alone, EntidadeQualquer whatever derives from TBaseEntidade.
    switch (alvo) {
    case Alvo::Livre: return true;
    case Alvo::Objeto: return o != nullptr;
    case Alvo::Entidade: return dynamic_cast<const TEntidade*>(o) != nullptr;
    case Alvo::EntidadeQualquer: return EhEntidade(o);
    case Alvo::DonoDeAtributo:
        return EhEntidade(o) || dynamic_cast<const TBaseRelacao*>(o) || dynamic_cast<const TAtributo*>(o);
    case Alvo::TabelaOuCampo: return TabelaDe(o) != nullptr;
    }
    return false;
}

namespace {
// The rows of each family of tools.
DefinicaoFerramenta DeAtributo(int codigo, void (*completa)(TModelo&, TAtributo*, TBase*))
{
    using namespace Ferramenta;
    // The five attribute tools share the cursor of the plain one and differ in their code and in
    // what completa does to the new attribute; it is null for the plain tool.
    return DefinicaoFerramenta{.codigo = codigo,
                               .cursor = Atributo,
                               .primeiro = Alvo::Objeto,
                               .recusa = &msg::CliqueObjetoAtributo,
                               .cria = CriaAtributo,
                               .noClique = Alvo::DonoDeAtributo,
                               .recusaNoClique = &msg::NaoPossuiAtributo,
                               .clique = ClicaParaAtributo,
                               .lembraAoClicar = true,
                               .alcancaRelacaoInterna = true,
                               .nomeBase = "Atributo",
                               .completaAtributo = completa};
}

DefinicaoFerramenta DeEspecializacao(int codigo, TBase* (*especializa)(TEntidade*), const QString* recusada)
{
    using namespace Ferramenta;
    // The messages are held by address, so a row must point at strings that live as long as the
    // table, as the global ones in msg do.
    return DefinicaoFerramenta{.codigo = codigo,
                               .cursor = codigo,
                               .primeiro = Alvo::Entidade,
                               .recusa = &msg::CliqueEntidadeEspecializada,
                               .cria = CriaEspecializacao,
                               .noClique = Alvo::Entidade,
                               .recusaNoClique = &msg::DestinoNaoEntidade,
                               .clique = ClicaNoObjeto,
                               .lembraAoClicar = true,
                               .especializa = especializa,
                               .recusaDoObjeto = recusada};
}

DefinicaoFerramenta DeTexto(int codigo, int moldura)
{
    // With no clique, a click on an object does nothing and the tool stays active: a text is made
    // only by pressing on the empty surface. The entity, relationship and table rows work the same
    // way.
    return DefinicaoFerramenta{.codigo = codigo, .cursor = codigo, .cria = CriaTexto, .moldura = moldura};
}

DefinicaoFerramenta DeCampo(int codigo, int cursor, bool chave, bool estrangeira, bool separador)
{
    using namespace Ferramenta;
    // The cursor is given apart from the code because the three kinds of field share one, while
    // the separator has its own.
    return DefinicaoFerramenta{.codigo = codigo,
                               .cursor = cursor,
                               .primeiro = Alvo::TabelaOuCampo,
                               .recusa = &msg::CliqueTabelaCampo,
                               .cria = CriaCampo,
                               .clique = ClicaParaCampo,
                               .nomeBase = "Campo",
                               .chave = chave,
                               .chaveEstrangeira = estrangeira,
                               .separador = separador};
}
} // namespace

std::span<const DefinicaoFerramenta> DefinicoesDasFerramentas()
{
    using namespace Ferramenta;
    // Built on the first call and kept until the program ends, so the span and the row pointers
    // taken from it stay valid. Codes must be unique, since the lookup returns the first match.
    static const DefinicaoFerramenta tabela[] = {
        {.codigo = Nenhuma, .cursor = Cursor::Seta},
        {.codigo = Entidade, .cursor = Entidade, .cria = CriaNoPonto<TEntidade>, .nomeBase = "Entidade"},
        {.codigo = Relacao, .cursor = Relacao, .cria = CriaRelacao, .nomeBase = "Relação"},
        {.codigo = EntidadeAssoss, .cursor = EntidadeAssoss, .cria = CriaEntidadeAssoss, .nomeBase = "EntAssoss"},
        DeAtributo(Atributo, nullptr),
        DeAtributo(AtributoComposto, FazComposto),
        DeAtributo(AtributoMultivalorado,
                   [](TModelo&, TAtributo* a, TBase*) {
                       a->SetCardinalidade(Cardinalidade::UmN);
                       a->SetMultivalorado(true);
                   }),
        DeAtributo(AtributoOpcional, [](TModelo&, TAtributo* a, TBase*) { a->SetOpcional(true); }),
        DeAtributo(AtributoIdentificador, [](TModelo&, TAtributo* a, TBase*) { a->SetIdentificador(true); }),
        DeEspecializacao(
            Especializacao, [](TEntidade* e) -> TBase* { return TEspecializacao::CriaEspecializacao(e); },
            &msg::JaEspecializadaObrigatoria),
        DeEspecializacao(
            EspecializacaoA, [](TEntidade* e) { return EspecializaCom(e, false); }, &msg::JaEspecializada),
        DeEspecializacao(
            EspecializacaoB, [](TEntidade* e) { return EspecializaCom(e, true); }, &msg::JaEspecializadaObrigatoria),
        DeTexto(Texto, 1),
        DeTexto(TextoSemMoldura, 0),
        {.codigo = Ligacao,
         .cursor = Ligacao,
         .cria = Conecta,
         .clique = ClicaSegundoDaLigacao,
         .lembraAoClicar = true,
         .cursorDoSegundo = Cursor::LigacaoSegundoObjeto,
         .alcancaRelacaoInterna = true},
        {.codigo = AutoRelacao,
         .cursor = AutoRelacao,
         .primeiro = Alvo::EntidadeQualquer,
         .recusa = &msg::NaoClicouEntidade,
         .cria = CriaAutoRelacao,
         .noClique = Alvo::EntidadeQualquer,
         .recusaNoClique = &msg::DestinoNaoEntidade,
         .clique = ClicaNoObjeto,
         .lembraAoClicar = true,
         .nomeBase = "Auto",
         .recusaDoObjeto = &msg::JaAutoRelacionada},
        // Nothing to create: a click on the surface only says where to click.
        {.codigo = Excluir,
         .cursor = Excluir,
         .recusa = &msg::CliqueObjetoExcluido,
         .clique = [](TModelo& m, TBase* X, const DefinicaoFerramenta&) { m.AplicaExclusao(X); }},
        {.codigo = LigaTabela,
         .cursor = LigaTabela,
         .primeiro = Alvo::TabelaOuCampo,
         .segundo = Alvo::TabelaOuCampo,
         .recusa = &msg::SelecoesIncorretas,
         .cria = CriaLigaTabela,
         .noClique = Alvo::TabelaOuCampo,
         .recusaNoClique = &msg::NaoETabela,
         .clique = ClicaSegundaTabela,
         .cursorDoSegundo = Cursor::LigaTabelaSegundaTabela},
        DeCampo(Campo, Campo, false, false, false),
        DeCampo(CampoChaveEstrangeira, Campo, false, true, false),
        DeCampo(CampoChavePrimaria, Campo, true, false, false),
        DeCampo(Separador, Separador, false, false, true),
        {.codigo = Tabela, .cursor = Tabela, .cria = CriaNoPonto<TTabela>, .nomeBase = "Tabela"},
    };
    return tabela;
}

const DefinicaoFerramenta* DefinicaoDaFerramenta(int codigo)
{
    for (const DefinicaoFerramenta& d : DefinicoesDasFerramentas())
        if (d.codigo == codigo)
            return &d;
    // Reached for a code without a row, such as SemUltima. Callers must test for null unless they
    // pass a code from the table.
    return nullptr;
}

QCursor CursorDaFerramenta(int numero)
{
    // The cursors registered under the tool numbers are the program's own pictures.
    return recursos::CursorDaFerramenta(numero);
}

void TModelo::DefinirFerramenta(int codigo)
{
    Ferramenta = codigo;
    // Changing the tool drops a half-made pair, so the next click counts as the first again.
    PrimeiroObjeto = SegundoObjeto = nullptr;
    if (TVistaDoModelo* v = Vista()) {
        const QPoint r = v->PosicaoRolagem();
        // Until a press sets it, the point lies 20 pixels above and left of the visible corner:
        // scrolled to (300, 200) it is (280, 180). Without a view it keeps its old value.
        PontoClique = QPoint(r.x() - 20, r.y() - 20);
    }
    // The cursor step visits every object. A conversion works through the tools, so doing it at
    // each change would cost a pass over the whole schema each time.
    if (Convertendo)
        return;
    const DefinicaoFerramenta* d = DefinicaoDaFerramenta(codigo);
    DefineCursor(d ? d->cursor : codigo);
}

void TModelo::DefineCursor(int numero)
{
    m_cursor = numero;
    // With a tool active the objects show that tool's cursor, and with none the pointing hand.
    // Ferramenta must therefore be set before this is called, as DefinirFerramenta does.
    const QCursor cursor =
        Ferramenta != Ferramenta::Nenhuma ? CursorDaFerramenta(numero) : QCursor(Qt::PointingHandCursor);
    for (TBase* o : Objetos())
        o->setCursor(cursor);
    // Every document has its own cursor; the view shows the one of the document it shows.
    if (TVistaDoModelo* v = Vista())
        v->CursorMudou(numero);
}

void TModelo::ExecutaFerramenta(TBase* x, int codigo)
{
    // Clears any first object, so the single click below counts as the first. A tool that needs
    // two objects would only store x and lose it again at the end, so this suits tools that need
    // one.
    DefinirFerramenta(codigo);
    ObjetoClicado(x);
    DefinirFerramenta(Ferramenta::Nenhuma);
}

TBase* TModelo::CriaObjeto()
{
    // A code that is no tool creates nothing, as no tool does.
    const DefinicaoFerramenta* d = DefinicaoDaFerramenta(Ferramenta);
    // The row of Nenhuma has neither a creation routine nor a refusal message, so an unknown code
    // passes silently.
    return CriaObjeto(d ? *d : *DefinicaoDaFerramenta(Ferramenta::Nenhuma));
}

TBase* TModelo::CriaObjeto(const DefinicaoFerramenta& d)
{
    TBase* resultado = nullptr;
    // The row's recusa appears only when a target test fails or the row creates nothing, as with
    // Excluir. A creation routine that returns null has given its own message where it has one.
    if (d.cria && DefinicaoFerramenta::Aceita(d.primeiro, PrimeiroObjeto) &&
        DefinicaoFerramenta::Aceita(d.segundo, SegundoObjeto))
        resultado = d.cria(*this, d);
    else if (d.recusa)
        Notifica(nullptr, *d.recusa, false);
    if (resultado)
        resultado->EnquadraNoModelo();
    // Read again after the creation, which may have replaced it, as CriaCampo does. The layout is
    // redone even when nothing was created.
    if (PrimeiroObjeto)
        PrimeiroObjeto->ReajustaLayout();
    if (SegundoObjeto)
        SegundoObjeto->ReajustaLayout();
    // A conversion fills the document through the tools and counts once at its end:
    // counting after each object would make it quadratic.
    if (!Convertendo)
        AtualizaQuantidades();
    return resultado;
}

void TModelo::ObjetoClicado(TBase* X)
{
    if (!X)
        return;
    if (TVistaDoModelo* v = Vista())
        v->Focaliza();
    const DefinicaoFerramenta* d = DefinicaoDaFerramenta(Ferramenta);
    if (!d || !d->clique)
        return;
    // The second click goes straight to the handler, which must judge the object itself; noClique
    // is tested below for the first or only click.
    if (d->PedeDoisObjetos() && PrimeiroObjeto) {
        d->clique(*this, X, *d);
        return;
    }
    if (!DefinicaoFerramenta::Aceita(d->noClique, X)) {
        RecusaClique(*this, X, *d);
        return;
    }
    if (d->PedeDoisObjetos()) {
        // The first of two objects is kept, and the tool stays for the second.
        PrimeiroObjeto = X;
        // Only the cursor changes: DefinirFerramenta would clear the first object just stored.
        DefineCursor(d->cursorDoSegundo);
        return;
    }
    d->clique(*this, X, *d);
}

// ---------------------------------------------------------------------------
// the surface

void TModelo::SuperficieMouseDown(QPoint p, Qt::KeyboardModifiers mods)
{
    if (TVistaDoModelo* v = Vista())
        v->Focaliza();
    // With Ctrl or Shift held the selection stays, so a rubber band can work on top of it.
    if (!(mods & (Qt::ControlModifier | Qt::ShiftModifier))) {
        SelecionaObjeto(nullptr);
        LimpaSelecaoMultipla();
    }
    // Left null until the mouse moves, so a press and release on the spot selects nothing.
    m_faixa = QRect();
    UltimaFerramenta = Ferramenta::SemUltima;
    if (Ferramenta <= Ferramenta::Nenhuma) {
        m_origemFaixa = p;
        m_faixaAtiva = true;
        m_quadro->SetBounds(0, 0, 1, 1);
        m_quadro->BringToFront();
        m_quadro->setVisible(true);
    } else {
        PontoClique = p;
        // What a click on the surface creates is selected, so that it can be renamed by
        // typing or dragged at once.
        if (TBase* novo = CriaObjeto(); novo && !novo->Nula() && novo->isVisible())
            SelecionaObjeto(novo);
        // Kept before the tool is dropped, because DefinirFerramenta overwrites Ferramenta; the
        // release with Ctrl held reads it.
        UltimaFerramenta = Ferramenta;
        DefinirFerramenta(Ferramenta::Nenhuma);
    }
}

void TModelo::SuperficieMouseMove(QPoint p)
{
    if (!m_faixaAtiva)
        return;
    // The band may be drawn in any direction: from (200, 150) to (120, 180) it becomes left 120,
    // top 150, width 80, height 30.
    const int l = qMin(p.x(), m_origemFaixa.x()), t = qMin(p.y(), m_origemFaixa.y());
    const int w = qAbs(p.x() - m_origemFaixa.x()), h = qAbs(p.y() - m_origemFaixa.y());
    m_faixa = QRect(l, t, w, h);
    m_quadro->SetBounds(l, t, w, h);
}

void TModelo::SuperficieMouseUp(Qt::KeyboardModifiers mods)
{
    if (m_faixaAtiva) {
        m_faixaAtiva = false;
        m_quadro->setVisible(false);
        // Hidden, the frame keeps no size: one drawn round a large schema would otherwise
        // stay in every cell of the scene's index, and be taken out of all of them again
        // at the next press.
        m_quadro->SetBounds(m_quadro->Left(), m_quadro->Top(), 0, 0);
        // Null means both width and height are 0, so a band dragged back to its origin selects
        // nothing, while a straight line still selects what it touches.
        if (!m_faixa.isNull()) {
            // At least one point in common, edges included.
            const int fl = m_faixa.x(), ft = m_faixa.y(), fr = fl + m_faixa.width(), fb = ft + m_faixa.height();
            for (TBase* o : Objetos()) {
                // Fields and hidden objects are left out of a band selection.
                if (dynamic_cast<const TCampo*>(o) || !o->isVisible())
                    continue;
                // Edges are computed as start plus size, since QRect::right() gives one pixel
                // less. A band from 10 with width 40 ends at 50 and takes an object whose left is
                // 50.
                const int ol = o->Left(), ot = o->Top(), orr = ol + o->Width(), ob = ot + o->Height();
                if (ol <= fr && fl <= orr && ot <= fb && ft <= ob)
                    AlternaSelecao(o);
            }
        }
    }
    // Ctrl held at the release brings the tool back for another creation. A press that started a
    // band left SemUltima, which fails this test.
    if ((mods & Qt::ControlModifier) && UltimaFerramenta > Ferramenta::Nenhuma) {
        DefinirFerramenta(UltimaFerramenta);
        UltimaFerramenta = Ferramenta::SemUltima;
    }
}

void TModelo::mousePressEvent(QGraphicsSceneMouseEvent* e)
{
    // Marked before the objects get the event, so that a drag of an object and a press on the
    // surface both count as one gesture, closed in mouseReleaseEvent.
    if (e->button() == Qt::LeftButton)
        m_gestoEmCurso = true;
    QGraphicsScene::mousePressEvent(e);
    m_superficiePressionada = false;
    // The scene offers the press to its items first; an accepted event means one of them took it
    // and the surface must stay out.
    if (e->isAccepted() || e->button() != Qt::LeftButton)
        return;
    m_superficiePressionada = true;
    e->accept();
    SuperficieMouseDown(e->scenePos().toPoint(), e->modifiers());
}

void TModelo::mouseMoveEvent(QGraphicsSceneMouseEvent* e)
{
    // While the band is drawn, the move goes no further: no hover report, no cursor change for the
    // handles.
    if (m_superficiePressionada && !mouseGrabberItem()) {
        SuperficieMouseMove(e->scenePos().toPoint());
        return;
    }
    if (!mouseGrabberItem())
        m_camadasDeAlcas->AtualizaCursor(e->scenePos());
    // Off every object the window shows the position and drops the hover balloon; over
    // an object the object reports itself.
    if (Eventos.AoMoverNoDesenho && !mouseGrabberItem() && !itemAt(e->scenePos(), QTransform()))
        Eventos.AoMoverNoDesenho(e->scenePos().toPoint());
    QGraphicsScene::mouseMoveEvent(e);
}

void TModelo::mouseReleaseEvent(QGraphicsSceneMouseEvent* e)
{
    if (m_superficiePressionada && !mouseGrabberItem()) {
        m_superficiePressionada = false;
        SuperficieMouseUp(e->modifiers());
    } else {
        QGraphicsScene::mouseReleaseEvent(e);
    }
    // buttons() lists what is still held after this release, so letting go of another button does
    // not end the gesture. AoEditar comes last, once the release has taken effect, and once per
    // gesture.
    if (m_gestoEmCurso && !(e->buttons() & Qt::LeftButton)) {
        m_gestoEmCurso = false;
        if (AoEditar)
            AoEditar(this);
    }
}

// ---------------------------------------------------------------------------
// keys

void TModelo::TeclaNoModelo(int& tecla, Qt::KeyboardModifiers mods)
{
    // Setting tecla to 0 tells the caller the key was used. Escape with no tool and no selection
    // leaves it as it was.
    if (tecla == Qt::Key_Escape) {
        // Escape steps back one level: first the tool goes, as "Cancelar" does; with no
        // tool, the selection goes, as a click on the empty surface does.
        if (Ferramenta != ::Ferramenta::Nenhuma) {
            DefinirFerramenta(::Ferramenta::Nenhuma);
            tecla = 0;
        } else if (m_objetoAtual || !m_selecaoMultipla.Vazia()) {
            SelecionaObjeto(nullptr);
            LimpaSelecaoMultipla();
            tecla = 0;
        }
        return;
    }
    TBase* atual = m_objetoAtual;
    if (!atual)
        return;
    // A modifier turns the move into a resize with the right or bottom edge fixed. At left 100 and
    // width 60, Ctrl+Left gives 98 and 62, Ctrl+Right 102 and 58; the far edge stays at 160.
    const bool modificado = mods & (Qt::ShiftModifier | Qt::ControlModifier);
    QRect r = atual->BoundsRect();
    bool seta = true;
    switch (tecla) {
    case Qt::Key_Left:
        r.moveLeft(r.left() - 2);
        if (modificado)
            r.setWidth(r.width() + 2);
        break;
    case Qt::Key_Up:
        r.moveTop(r.top() - 2);
        if (modificado)
            r.setHeight(r.height() + 2);
        break;
    case Qt::Key_Right:
        r.moveLeft(r.left() + 2);
        if (modificado)
            r.setWidth(r.width() - 2);
        break;
    case Qt::Key_Down:
        r.moveTop(r.top() + 2);
        if (modificado)
            r.setHeight(r.height() - 2);
        break;
    default: seta = false;
    }
    if (seta) {
        // The handles are hidden before the move and shown again after it: those of the current
        // object alone, or of the whole multiple selection.
        if (m_selecaoMultipla.Vazia())
            atual->MostraSelecao(false);
        else
            MostraSelecaoDosDemais(nullptr, false);
        atual->SetBounds(r.x(), r.y(), r.width(), r.height());
        atual->EnquadraNoModelo();
        ProcessaMensagens(); // the rest of the selection follows before the handles return
        if (!m_selecaoMultipla.Vazia())
            MostraSelecaoDosDemais(nullptr, true);
        SelecionaObjeto(atual);
        tecla = 0;
        return;
    }
    if (tecla == Qt::Key_Delete) {
        ExcluiSelecao();
        tecla = 0;
        return;
    }
    // With a multiple selection Tab is not handled and the key keeps its value.
    if ((tecla == Qt::Key_Tab || tecla == Qt::Key_Backtab) && m_selecaoMultipla.Vazia()) {
        const int passo = (tecla == Qt::Key_Backtab || (mods & Qt::ShiftModifier)) ? -1 : 1;
        // Objects are visited in identifier order, wrapping at both ends: with UltimoOID 5 and the
        // current object 4, Tab tries 5, 0, 1 and so on.
        int n = atual->OID() + passo;
        // Identifiers may have gaps, so the search is bounded by their range and not by the number
        // of objects; meeting the current one again ends it with the selection unchanged.
        for (int voltas = 0; voltas <= UltimoOID + 1; ++voltas) {
            if (n > UltimoOID)
                n = 0;
            if (n < 0)
                n = UltimoOID;
            TBase* o = BuscaPorOID(n);
            if (o == atual)
                break;
            if (o && o->isVisible() && !dynamic_cast<const TBarraDeAtributos*>(o) &&
                !dynamic_cast<const TChildRelacao*>(o)) {
                SelecionaObjeto(o);
                tecla = 0;
                return;
            }
            n += passo;
        }
        // Tab counts as used even when there is no other object to go to.
        tecla = 0;
    }
}
