// The editing tools: tool codes and cursors, the creation routine with its rules and
// messages, clicks on objects under each tool, the rubber band on the surface and the
// document's keys.

#include <QCursor>
#include <QFontMetrics>
#include <QGraphicsSceneMouseEvent>

#include "codigos.h"
#include "mensagens.h"
#include "modelo.h"
#include "objects/atributo.h"
#include "objects/entidade.h"
#include "objects/generalizacao.h"
#include "objects/ligacao.h"
#include "objects/relacao.h"
#include "objects/tabela.h"
#include "objects/texto.h"
#include "recursos.h"
#include "vista.h"

namespace {

// Null gives false, so callers can pass an empty PrimeiroObjeto or SegundoObjeto without testing
// it first.
bool EhEntidade(const TBase* o) { return dynamic_cast<const TBaseEntidade*>(o) != nullptr; }

// A field stands for its table.
TTabela* TabelaDe(TBase* o)
{
    if (auto* t = dynamic_cast<TTabela*>(o))
        return t;
    if (auto* f = dynamic_cast<TCampo*>(o))
        return f->Tabela();
    // A null argument ends up here too, because dynamic_cast of null yields null. CriaObjeto
    // counts on that when an object was never picked.
    return nullptr;
}

} // namespace

QCursor CursorDaFerramenta(int numero)
{
    // The cursors registered under the tool numbers are the program's own pictures.
    return recursos::CursorDaFerramenta(numero);
}

// Makes a tool current and forgets both picked objects, so a caller that still needs
// PrimeiroObjeto or the old code must read them before calling this.
void TModelo::DefinirFerramenta(int codigo)
{
    Ferramenta = codigo;
    PrimeiroObjeto = SegundoObjeto = nullptr;
    // Gives PontoClique a starting value 20 units above and left of the visible corner, for
    // creations that no click on the surface places. Scrolled to (300, 100) it becomes (280, 80).
    // Without a view the previous point stays.
    if (TVistaDoModelo* v = Vista()) {
        const QPoint r = v->PosicaoRolagem();
        PontoClique = QPoint(r.x() - 20, r.y() - 20);
    }
    // DefineCursor visits every object, so a conversion, which switches tools for each object it
    // makes, leaves here.
    if (Convertendo)
        return;
    // The field tools share one cursor and so do the attribute tools. The range test needs the
    // codes from AtributoComposto to AtributoIdentificador to stay together, with no other tool's
    // code between them.
    if (codigo == Ferramenta::Campo || codigo == Ferramenta::CampoChaveEstrangeira || codigo == Ferramenta::CampoChavePrimaria)
        DefineCursor(Ferramenta::Campo);
    else if (codigo >= Ferramenta::AtributoComposto && codigo <= Ferramenta::AtributoIdentificador)
        DefineCursor(Ferramenta::Atributo);
    else
        DefineCursor(codigo);
}

// Keeps the number for this document and puts the matching cursor on each of its objects. With no
// tool chosen the objects get the pointing hand, whatever the number is.
void TModelo::DefineCursor(int numero)
{
    m_cursor = numero;
    const QCursor cursor = Ferramenta != Ferramenta::Nenhuma ? CursorDaFerramenta(numero) : QCursor(Qt::PointingHandCursor);
    for (TBase* o : Objetos())
        o->setCursor(cursor);
    // Every document has its own cursor; the view shows the one of the document it shows.
    if (TVistaDoModelo* v = Vista())
        v->CursorMudou(numero);
}

// Applies a tool to one object as if it had been chosen and clicked. Only tools that finish with
// one click do their work this way: for Ligacao or LigaTabela the click merely stores the first
// object, and the last call drops it again.
void TModelo::ExecutaFerramenta(TBase* x, int codigo)
{
    DefinirFerramenta(codigo);
    ObjetoClicado(x);
    DefinirFerramenta(Ferramenta::Nenhuma);
}

// Builds what the current tool asks for out of PrimeiroObjeto, SegundoObjeto and PontoClique,
// which the caller fills beforehand. Returns null when the request is refused, and also for
// Ligacao, which joins existing objects without handing back a new one. The tool stays current;
// the caller resets it.
TBase* TModelo::CriaObjeto()
{
    TBase* resultado = nullptr;
    TBase* P = PrimeiroObjeto;
    TBase* S = SegundoObjeto;
    // Puts the top left corner of the object at the clicked point and keeps the size it was built
    // with.
    auto noPonto = [&](TBase* o) {
        o->SetBounds(PontoClique.x(), PontoClique.y(), o->Width(), o->Height());
        return o;
    };
    auto recusaLiga = [&] {
        Notifica(nullptr,
                 QStringLiteral("Erro ao relacionar a entidade \"") + (P ? P->Nome() : QString())
                     + QStringLiteral("\" com a ") + QStringLiteral("entidade \"") + (S ? S->Nome() : QString())
                     + QStringLiteral("\"."),
                 false);
    };
    // The member and the scope of the constants share the name Ferramenta. Before :: the language
    // looks only for scopes and types, so the bare name is the current code and the qualified one
    // is a constant.
    switch (Ferramenta) {
    case Ferramenta::Entidade: {
        auto* e = new TEntidade(this);
        e->SetNome(GeraNome(QStringLiteral("Entidade")));
        resultado = noPonto(e);
        break;
    }
    case Ferramenta::Relacao:
    case Ferramenta::EntidadeAssoss: {
        TBaseRelacao* r = nullptr;
        if (Ferramenta == Ferramenta::Relacao) {
            auto* rel = new TRelacao(this);
            rel->SetNome(GeraNome(QStringLiteral("Relação")));
            resultado = noPonto(rel);
            r = rel;
        } else {
            auto* ea = new TEntidadeAssoss(this);
            ea->SetNome(GeraNome(QStringLiteral("EntAssoss")));
            resultado = noPonto(ea);
            // The associative entity takes its links through the relation it holds, while the
            // entity itself remains the result.
            r = ea->Relacao();
        }
        // After a click on the empty surface both are null and nothing is linked. When
        // ObjetoClicado turns a link between two entities into a relation, both are set and each
        // gets linked. A refused link is reported, but the relation stays in the document.
        for (TBase* o : {P, S})
            if (EhEntidade(o) && r && !r->Liga(o))
                recusaLiga();
        if (Ferramenta == Ferramenta::Relacao)
            resultado->ReajustaLayout();
        break;
    }
    case Ferramenta::Atributo:
    case Ferramenta::AtributoComposto:
    case Ferramenta::AtributoMultivalorado:
    case Ferramenta::AtributoOpcional:
    case Ferramenta::AtributoIdentificador:
        // A click on the empty surface gets here with no owner, since choosing the tool cleared
        // PrimeiroObjeto.
        if (!P)
            Notifica(nullptr, msg::CliqueObjetoAtributo, false);
        else
            resultado = TAtributo::CriaAtributo(P, GeraNome(QStringLiteral("Atributo")));
        break;
    case Ferramenta::Especializacao:
    case Ferramenta::EspecializacaoA:
    case Ferramenta::EspecializacaoB: {
        // Asks for TEntidade itself and not for the wider TBaseEntidade that EhEntidade accepts. A
        // null P fails the cast and gets the same message.
        auto* e = dynamic_cast<TEntidade*>(P);
        if (!e) {
            Notifica(nullptr, msg::CliqueEntidadeEspecializada, false);
        } else if (Ferramenta == Ferramenta::Especializacao) {
            resultado = TEspecializacao::CriaEspecializacao(e);
            if (!resultado)
                Notifica(nullptr, msg::JaEspecializadaObrigatoria, false);
        } else if (TEspecializacao::Especializa(e, Ferramenta == Ferramenta::EspecializacaoB)) {
            // Especializa answers only whether it worked, so the object to return is fetched from
            // the end of the entity's list.
            resultado = static_cast<TBase*>(e->Especializacoes().Ultimo());
        } else {
            Notifica(nullptr, Ferramenta == Ferramenta::EspecializacaoA ? msg::JaEspecializada : msg::JaEspecializadaObrigatoria, false);
        }
        break;
    }
    case Ferramenta::Texto:
    case Ferramenta::TextoSemMoldura: {
        auto* t = new TTexto(this);
        t->SetTipo(Ferramenta == Ferramenta::Texto ? 1 : 0);
        t->SetNome(QStringLiteral("Obs.: "));
        const QFontMetrics fm(t->Font().QFontFor());
        t->SetBounds(PontoClique.x(), PontoClique.y(), 150, 3 * fm.height());
        resultado = t;
        break;
    }
    case Ferramenta::Ligacao: {
        // The two objects may have been clicked in either order, so each pairing is tried both
        // ways round. Two entities do not get here from ObjetoClicado, which switches to the
        // relation tool for them.
        auto* rp = dynamic_cast<TMaxRelacao*>(P);
        auto* rs = dynamic_cast<TMaxRelacao*>(S);
        auto* ep = dynamic_cast<TEspecializacao*>(P);
        auto* es = dynamic_cast<TEspecializacao*>(S);
        if (rp && EhEntidade(S)) {
            if (!rp->Liga(S))
                Notifica(nullptr, msg::OperacaoNaoRealizavel, false);
        } else if (rs && EhEntidade(P)) {
            if (!rs->Liga(P))
                Notifica(nullptr, msg::OperacaoNaoRealizavel, false);
        } else if (ep && dynamic_cast<TEntidade*>(S)) {
            if (!ep->LigaEntidade(static_cast<TEntidade*>(S)))
                Notifica(nullptr, msg::Ciclicidade, false);
        } else if (es && dynamic_cast<TEntidade*>(P)) {
            if (!es->LigaEntidade(static_cast<TEntidade*>(P)))
                Notifica(nullptr, msg::OperacaoNaoRealizavel, false);
        } else {
            Notifica(nullptr, msg::SelecoesIncorretas, false);
        }
        break;
    }
    case Ferramenta::AutoRelacao: {
        auto* e = dynamic_cast<TBaseEntidade*>(P);
        if (!e)
            Notifica(nullptr, msg::NaoClicouEntidade, false);
        else if (e->AutoRelacionado())
            Notifica(nullptr, msg::JaAutoRelacionada, false);
        else if (e->AutoRelaciona(GeraNome(QStringLiteral("Auto"))))
            resultado = e->AutoRelacao();
        break;
    }
    case Ferramenta::Excluir:
        // Clicks on objects go to AplicaExclusao in ObjetoClicado, so this is reached by clicking
        // where there is nothing to delete.
        Notifica(nullptr, msg::CliqueObjetoExcluido, false);
        break;
    case Ferramenta::LigaTabela: {
        // Either pick may be a field; the link is made between the tables the fields belong to.
        TTabela* t1 = TabelaDe(P);
        TTabela* t2 = TabelaDe(S);
        if (!t1 || !t2) {
            Notifica(nullptr, msg::SelecoesIncorretas, false);
            break;
        }
        auto* l = new TLigaTabela(this);
        l->SetNome(GeraNome(t1->Nome() + u'_' + t2->Nome()));
        // Centred on the point, unlike the objects placed by noPonto: at x 160 a link 40 wide
        // starts at 140.
        l->SetBounds(PontoClique.x() - l->Width() / 2, PontoClique.y() - l->Height() / 2, l->Width(), l->Height());
        l->LigaTabela(t1);
        l->LigaTabela(t2);
        UltimaLigaTabela = l;
        resultado = l;
        break;
    }
    case Ferramenta::Campo:
    case Ferramenta::CampoChaveEstrangeira:
    case Ferramenta::CampoChavePrimaria:
    case Ferramenta::Separador: {
        // Clicking a field adds the new one to that field's table.
        TTabela* t = TabelaDe(P);
        if (!t) {
            Notifica(nullptr, msg::CliqueTabelaCampo, false);
            break;
        }
        auto* f = new TCampo(this);
        f->SetNome(GeraNome(QStringLiteral("Campo")));
        f->SetIsKey(Ferramenta == Ferramenta::CampoChavePrimaria);
        f->SetIsFKey(Ferramenta == Ferramenta::CampoChaveEstrangeira);
        t->AdicionaCampo(f);
        if (Ferramenta == Ferramenta::Separador)
            f->SetApenasSeparador(true);
        // From here on the table stands in for the field that may have been clicked: the layout
        // pass below then adjusts the table, and ObjetoClicado selects it.
        PrimeiroObjeto = t;
        resultado = f;
        break;
    }
    case Ferramenta::Tabela: {
        auto* t = new TTabela(this);
        t->SetNome(GeraNome(QStringLiteral("Tabela")));
        resultado = noPonto(t);
        break;
    }
    default:
        break;
    }
    if (resultado)
        resultado->EnquadraNoModelo();
    // Reads the member and not the local P, because the field tools may have replaced it with the
    // table.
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

// Runs the current tool on a clicked object. One-click tools store it in PrimeiroObjeto and call
// CriaObjeto at once; Ligacao and LigaTabela keep the first object and stay active until a second
// click. DefinirFerramenta clears the picks and the code, so whatever is needed from them is used
// or saved before it is called.
void TModelo::ObjetoClicado(TBase* X)
{
    if (!X)
        return;
    if (TVistaDoModelo* v = Vista())
        v->Focaliza();
    switch (Ferramenta) {
    case Ferramenta::Atributo:
    case Ferramenta::AtributoComposto:
    case Ferramenta::AtributoMultivalorado:
    case Ferramenta::AtributoOpcional:
    case Ferramenta::AtributoIdentificador: {
        const bool podeTer = EhEntidade(X) || dynamic_cast<const TBaseRelacao*>(X) || dynamic_cast<const TAtributo*>(X);
        if (!podeTer) {
            Notifica(X, msg::NaoPossuiAtributo, false);
            UltimaFerramenta = Ferramenta;
            DefinirFerramenta(Ferramenta::Nenhuma);
            break;
        }
        TBase* dono = X;
        // An attribute that already has a bar passes the new attribute on to the bar.
        if (auto* a = dynamic_cast<TAtributo*>(X); a && a->Barra())
            dono = a->Barra();
        PrimeiroObjeto = dono;
        // The recursive calls below overwrite Ferramenta and end by resetting it, so the rest of
        // this case works from a copy.
        const int codigo = Ferramenta;
        // Under these tools CriaObjeto returns either null or what TAtributo::CriaAtributo made,
        // which is what the cast relies on.
        auto* A = static_cast<TAtributo*>(CriaObjeto());
        if (A) {
            if (codigo == Ferramenta::AtributoComposto) {
                // A composite attribute starts with two plain ones inside it, each made by a
                // simulated click on A. The tool is set again on each pass because the previous
                // click reset it. The recursion stops after one level, since the inner clicks use
                // the plain attribute code.
                for (int i = 0; i < 2; ++i) {
                    Ferramenta = Ferramenta::Atributo;
                    ObjetoClicado(A);
                }
                // The inner clicks left this null.
                PrimeiroObjeto = dono;
            } else if (codigo == Ferramenta::AtributoMultivalorado) {
                A->SetCardinalidade(Cardinalidade::UmN);
                A->SetMultivalorado(true);
            } else if (codigo == Ferramenta::AtributoOpcional) {
                A->SetOpcional(true);
            } else if (codigo == Ferramenta::AtributoIdentificador) {
                A->SetIdentificador(true);
            }
        }
        if (!dynamic_cast<const TBaseRelacao*>(dono))
            dono->OrganizaAtributos();
        // Written after the inner clicks, which leave the plain attribute code here, so the tool
        // the user really chose is the one remembered.
        UltimaFerramenta = codigo;
        DefinirFerramenta(Ferramenta::Nenhuma);
        break;
    }
    case Ferramenta::Especializacao:
    case Ferramenta::EspecializacaoA:
    case Ferramenta::EspecializacaoB:
    case Ferramenta::AutoRelacao:
        // A self-relation accepts whatever EhEntidade accepts, a specialization only a TEntidade.
        // These are the same conditions CriaObjeto checks.
        if ((Ferramenta == Ferramenta::AutoRelacao && EhEntidade(X)) || (Ferramenta != Ferramenta::AutoRelacao && dynamic_cast<TEntidade*>(X))) {
            PrimeiroObjeto = X;
            CriaObjeto();
        } else {
            Notifica(X, msg::DestinoNaoEntidade, false);
        }
        UltimaFerramenta = Ferramenta;
        DefinirFerramenta(Ferramenta::Nenhuma);
        break;
    case Ferramenta::Ligacao:
        // The first click only stores the object and changes the cursor; the tool stays active for
        // the second.
        if (!PrimeiroObjeto) {
            PrimeiroObjeto = X;
            DefineCursor(Cursor::LigacaoSegundoObjeto);
            break;
        }
        SegundoObjeto = X;
        if (X == PrimeiroObjeto) {
            Notifica(X, msg::LigarAEleProprio, false);
        } else if (!EhEntidade(PrimeiroObjeto) && !EhEntidade(X)) {
            // Refuses only pairs without an entity. An entity paired with an unsuitable object,
            // such as a text, passes here and is refused by CriaObjeto.
            Notifica(X, msg::PeloMenosUmaEntidade, false);
        } else {
            // Saved before the code may change to Relacao below, so the link tool is what is
            // remembered.
            UltimaFerramenta = Ferramenta;
            // Two entities are joined through a new relation placed halfway between their top left
            // corners. With lefts of 100 and 300 the point is 100 - (100 - 300) / 2 = 200.
            if (EhEntidade(PrimeiroObjeto) && EhEntidade(X)) {
                TBase* P = PrimeiroObjeto;
                Ferramenta = Ferramenta::Relacao;
                PontoClique = QPoint(P->Left() - (P->Left() - X->Left()) / 2, P->Top() - (P->Top() - X->Top()) / 2);
            }
            CriaObjeto();
            DefinirFerramenta(Ferramenta::Nenhuma);
            break;
        }
        UltimaFerramenta = Ferramenta;
        DefinirFerramenta(Ferramenta::Nenhuma);
        break;
    case Ferramenta::Excluir:
        AplicaExclusao(X);
        break;
    case Ferramenta::LigaTabela:
        if (!PrimeiroObjeto) {
            // The object is stored as clicked, possibly a field; CriaObjeto finds its table later.
            if (TabelaDe(X)) {
                PrimeiroObjeto = X;
                DefineCursor(Cursor::LigaTabelaSegundaTabela);
            } else {
                Notifica(X, msg::NaoETabela, false);
                DefinirFerramenta(Ferramenta::Nenhuma);
            }
            break;
        }
        SegundoObjeto = X;
        if (X == PrimeiroObjeto) {
            Notifica(X, msg::LigarAEleProprio, false);
        } else if (TabelaDe(PrimeiroObjeto) && TabelaDe(X)) {
            TBase* P = PrimeiroObjeto;
            // Halfway between the bottom right corner of the first object and the top left corner
            // of the second. A first object at left 10 and 100 wide, with the second at left 210,
            // gives (110 + 210) / 2 = 160, and CriaObjeto centres the link there.
            PontoClique = QPoint((P->Left() + P->Width() + X->Left()) / 2, (P->Top() + P->Height() + X->Top()) / 2);
            CriaObjeto();
        } else {
            Notifica(X, msg::NaoETabela, false);
        }
        DefinirFerramenta(Ferramenta::Nenhuma);
        break;
    case Ferramenta::Campo:
    case Ferramenta::CampoChaveEstrangeira:
    case Ferramenta::CampoChavePrimaria:
    case Ferramenta::Separador:
        PrimeiroObjeto = X;
        CriaObjeto();
        // CriaObjeto has put the table in PrimeiroObjeto, so the table is selected and not the new
        // field. If it refused, this is still the clicked object. Must run before the tool is
        // reset, which clears the pointer.
        SelecionaObjeto(PrimeiroObjeto);
        if (PrimeiroObjeto)
            PrimeiroObjeto->update();
        DefinirFerramenta(Ferramenta::Nenhuma);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// the surface

void TModelo::SuperficieMouseDown(QPoint p, Qt::KeyboardModifiers mods)
{
    if (TVistaDoModelo* v = Vista())
        v->Focaliza();
    // With Ctrl or Shift held the present selection stays, and the rubber band works on top of it.
    if (!(mods & (Qt::ControlModifier | Qt::ShiftModifier))) {
        SelecionaObjeto(nullptr);
        LimpaSelecaoMultipla();
    }
    // A null band tells SuperficieMouseUp that the mouse never moved, so a plain click selects
    // nothing.
    m_faixa = QRect();
    // Forgets the tool of an earlier click, so that releasing with Ctrl can bring back only the
    // one used by this press.
    UltimaFerramenta = Ferramenta::SemUltima;
    if (Ferramenta <= Ferramenta::Nenhuma) {
        m_origemFaixa = p;
        m_faixaAtiva = true;
        // The frame starts as a single unit and takes its real place at the first move.
        m_quadro->SetBounds(0, 0, 1, 1);
        m_quadro->BringToFront();
        m_quadro->setVisible(true);
    } else {
        PontoClique = p;
        // What a click on the surface creates is selected, so that it can be renamed by
        // typing or dragged at once.
        if (TBase* novo = CriaObjeto(); novo && !novo->Nula() && novo->isVisible())
            SelecionaObjeto(novo);
        // Saved before the reset, because SuperficieMouseUp may choose this tool again.
        UltimaFerramenta = Ferramenta;
        DefinirFerramenta(Ferramenta::Nenhuma);
    }
}

void TModelo::SuperficieMouseMove(QPoint p)
{
    if (!m_faixaAtiva)
        return;
    // The band may be drawn in any direction, so its corner is the smaller of each pair of
    // coordinates. From (50, 50) to (20, 80) it is at (20, 50), 30 by 30.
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
        // QRect is null only when both width and height are 0, so a perfectly straight drag still
        // selects what it touches.
        if (!m_faixa.isNull()) {
            // At least one point in common, edges included.
            const int fl = m_faixa.x(), ft = m_faixa.y(), fr = fl + m_faixa.width(), fb = ft + m_faixa.height();
            for (TBase* o : Objetos()) {
                if (dynamic_cast<const TCampo*>(o) || !o->isVisible())
                    continue;
                const int ol = o->Left(), ot = o->Top(), orr = ol + o->Width(), ob = ot + o->Height();
                if (ol <= fr && fl <= orr && ot <= fb && ft <= ob)
                    AlternaSelecao(o);
            }
        }
    }
    // Holding Ctrl on release keeps the tool in use for another object. The remembered code is
    // then cleared, so each press renews it at most once.
    if ((mods & Qt::ControlModifier) && UltimaFerramenta > Ferramenta::Nenhuma) {
        DefinirFerramenta(UltimaFerramenta);
        UltimaFerramenta = Ferramenta::SemUltima;
    }
}

void TModelo::mousePressEvent(QGraphicsSceneMouseEvent* e)
{
    // Marked before the scene passes the press on, so a gesture that starts on an object also ends
    // in AoEditar.
    if (e->button() == Qt::LeftButton)
        m_gestoEmCurso = true;
    // The objects get the press first. The event counts as a click on the surface only if none of
    // them accepted it.
    QGraphicsScene::mousePressEvent(e);
    m_superficiePressionada = false;
    if (e->isAccepted() || e->button() != Qt::LeftButton)
        return;
    m_superficiePressionada = true;
    e->accept();
    SuperficieMouseDown(e->scenePos().toPoint(), e->modifiers());
}

void TModelo::mouseMoveEvent(QGraphicsSceneMouseEvent* e)
{
    // While an object holds the mouse the moves belong to it and not to the rubber band.
    if (m_superficiePressionada && !mouseGrabberItem()) {
        SuperficieMouseMove(e->scenePos().toPoint());
        return;
    }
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
    // buttons() no longer includes the button just released, so the gesture ends once the left one
    // is up. AoEditar comes last, after the release has made its changes, and is called even if
    // nothing changed.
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
    // In this method, setting tecla to 0 marks the key as used. Escape with neither tool nor
    // selection leaves it as it was, for the caller to handle.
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
    // With Shift or Ctrl an arrow moves only the left or top edge. Left takes an object at 100, 50
    // wide, to 98 and 52; Right takes it to 102 and 48. The right edge stays at 150 in both cases.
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
    default:
        seta = false;
    }
    if (seta) {
        // The handles are hidden before the object moves: its own when it is alone, otherwise
        // those of the whole multiple selection.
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
    // Tab walks the objects by OID, not by position, and does nothing while there is a multiple
    // selection.
    if ((tecla == Qt::Key_Tab || tecla == Qt::Key_Backtab) && m_selecaoMultipla.Vazia()) {
        const int passo = (tecla == Qt::Key_Backtab || (mods & Qt::ShiftModifier)) ? -1 : 1;
        int n = atual->OID() + passo;
        // Numbers run from 0 to UltimoOID and wrap at both ends: with 5 as the last, going forward
        // from 5 leads to 0. Gaps, hidden objects, attribute bars and TChildRelacao are passed
        // over. The search stops on returning to the current object, and the count ends it even if
        // that object is never met.
        for (int voltas = 0; voltas <= UltimoOID + 1; ++voltas) {
            if (n > UltimoOID)
                n = 0;
            if (n < 0)
                n = UltimoOID;
            TBase* o = BuscaPorOID(n);
            if (o == atual)
                break;
            if (o && o->isVisible() && !dynamic_cast<const TBarraDeAtributos*>(o) && !dynamic_cast<const TChildRelacao*>(o)) {
                SelecionaObjeto(o);
                tecla = 0;
                return;
            }
            n += passo;
        }
        // The key is used up even when there is no other object to go to.
        tecla = 0;
    }
}
