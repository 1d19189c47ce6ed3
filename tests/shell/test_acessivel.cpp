// What assistive technology gets of the main window: every interactive element named,
// the drawing's objects as the view's children (kind, name, selected state), the
// selection announced, and objects created from the keyboard.
#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include "config/cfg.h"
#include "config/sobre.h"
#include "conversao/questao.h"
#include "fisico/edttemplfisico.h"
#include "fisico/showfisico.h"
#include "fisico/tmplfisico.h"
#include "fisico/verificacao.h"
#include "impressao/impress.h"
#include "inspetor/dlgoculto.h"
#include "janela.h"
#include "saidas/dicfull.h"
#include "saidas/xsl.h"
#include "inspetor/inspetor.h"
#include "janela/acessivel.h"
#include "objects/atributo.h"
#include "objects/base.h"
#include "objects/entidade.h"
#include "objects/relacao.h"
#include "objects/tabela.h"

namespace {

// VEXMAR_FIXTURES has to expand to a string literal, because it is joined to the path by literal
// concatenation at compile time.
const QString Conceitual = QStringLiteral(VEXMAR_FIXTURES "/esquemas/conceitual.xml");

// Decides which roles SemNome insists on a name for. Other roles, such as plain containers, may
// stay unnamed, but their children are still walked. A role added here makes the window and dialog
// tests stricter at once.
bool Interativo(QAccessible::Role r)
{
    switch (r) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::PageTab:
    case QAccessible::MenuItem:
    case QAccessible::ListItem:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::Row:
    case QAccessible::ToolBar: return true;
    default: return false;
    }
}

// Every shown interactive element without a name, as "role at path".
void SemNome(QAccessibleInterface* a, const QString& caminho, QStringList& faltam, QSet<QAccessibleInterface*>& vistos,
             int profundidade = 0)
{
    // The set of visited interfaces keeps a node reachable by two ways from being reported twice
    // and ends cycles. The depth limit of 40 bounds the recursion even if a tree handed out new
    // interfaces endlessly.
    if (!a || !a->isValid() || vistos.contains(a) || profundidade > 40)
        return;
    vistos.insert(a);
    // An invisible element cuts off its whole subtree, so callers must show a window or page
    // before checking it. The element itself is already in the visited set and counts in its size.
    if (a->state().invisible)
        return;
    // The role is written in hexadecimal, as in Qt's enum: a push button named OK adds "/2b:OK" to
    // the path of its parent.
    const QString aqui = caminho + u'/' + QString::number(a->role(), 16) + u':' + a->text(QAccessible::Name);
    // A name made only of spaces counts as missing.
    if (Interativo(a->role()) && a->text(QAccessible::Name).trimmed().isEmpty()) {
        // Interfaces without a QObject behind them, such as the items of a view, have no object
        // name to report, so the parentheses stay empty for them.
        QString quem = a->object() ? a->object()->objectName() : QString();
        faltam << aqui + u'(' + quem + u')';
    }
    for (int i = 0; i < a->childCount(); ++i)
        SemNome(a->child(i), aqui, faltam, vistos, profundidade + 1);
}

// Holds copies of the texts rather than the interface, so a list stays readable after the object
// it describes is deleted.
struct Filho {
    QString nome, descricao;
    bool selecionado;
};

// Keeps the view's own child order, which the tests compare directly. Children with a role other
// than ListItem are left out, and a view without an interface gives an empty list.
std::vector<Filho> FilhosDoDesenho(TVisual* v)
{
    std::vector<Filho> r;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(v);
    for (int i = 0; a && i < a->childCount(); ++i) {
        QAccessibleInterface* f = a->child(i);
        if (f && f->role() == QAccessible::ListItem)
            r.push_back({f->text(QAccessible::Name), f->text(QAccessible::Description), f->state().selected != 0});
    }
    return r;
}

// Finds the drawing's interface by walking down from the window, as a screen reader does.
QAccessibleInterface* AchaDesenho(QAccessibleInterface* a, int profundidade = 0)
{
    // Depth first, the first match wins. Null children are accepted and simply end that branch, so
    // the caller needs no check of its own.
    if (!a || profundidade > 40)
        return nullptr;
    if (a->object() && qobject_cast<TVisual*>(a->object()))
        return a;
    for (int i = 0; i < a->childCount(); ++i)
        if (QAccessibleInterface* d = AchaDesenho(a->child(i), profundidade + 1))
            return d;
    return nullptr;
}

// Records what the program tells assistive technology while alive.
struct Anuncios {
    // Event type and the name the element had when the event arrived; the text is read at once
    // because the interface may be gone when the test looks at the list.
    std::vector<std::pair<QAccessible::Event, QString>> lista;
    Anuncios()
    {
        // The hook captures this recorder, so it must be taken out before the recorder dies.
        // Events without an interface are dropped, as they have no name to compare.
        acessivel::Anuncia = [this](QAccessibleEvent* e) {
            if (QAccessibleInterface* a = e->accessibleInterface())
                lista.emplace_back(e->type(), a->text(QAccessible::Name));
        };
    }
    // Sets the hook to null instead of putting an earlier one back, so two recorders can't be
    // nested.
    ~Anuncios() { acessivel::Anuncia = nullptr; }
};

// Sends just the key press, straight to the widget and synchronously, whichever widget has the
// focus. Pending events are then processed, so the caller sees the state after any deferred work.
void Tecla(QWidget* w, int tecla, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent e(QEvent::KeyPress, tecla, mods);
    QCoreApplication::sendEvent(w, &e);
    QCoreApplication::processEvents();
}

} // namespace

// Walks the real window with a loaded schema twice over: first for unnamed elements, on each page
// of the right-hand panel, then for the drawing, whose children are compared with the model's
// objects in number, kind, selection and screen position.
TEST(Acessibilidade, ArvoreDaJanelaComEsquemaNomeiaTudo)
{
    // Declared before the window, here and in the other tests: the program folder must be set in
    // the environment before the window starts and is taken away only after the window is
    // destroyed.
    PastaTemporaria pasta;
    Janela j(Conceitual);
    j.janela.resize(1200, 800);
    // SemNome skips invisible elements, so with a hidden window the check would pass without
    // having looked at anything.
    j.janela.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(j.Modelo()->NomeEsquema, "conceitual");
    // An object selected, so that the inspector shows rows and an editor.
    TBase* cliente = nullptr;
    for (TBase* o : j.Modelo()->Objetos())
        if (o->Nome() == "Cliente")
            cliente = o;
    ASSERT_TRUE(cliente);
    j.Modelo()->SelecionaObjeto(cliente);
    QCoreApplication::processEvents();

    QAccessibleInterface* janela = QAccessible::queryAccessibleInterface(&j.janela);
    ASSERT_TRUE(janela);
    QStringList faltam;
    QSet<QAccessibleInterface*> vistos;
    SemNome(janela, QString(), faltam, vistos);
    EXPECT_TRUE(faltam.isEmpty()) << faltam.join(u'\n').toStdString();
    // Guards against an empty success: a walk that stopped near the root would also find no
    // missing names.
    EXPECT_GT(vistos.size(), 100);
    // The right-hand panel's other page, the hidden attributes, too.
    auto* opcoes = j.janela.findChild<QStackedWidget*>(QStringLiteral("Opcoes"));
    ASSERT_TRUE(opcoes);
    // A stacked widget hides the pages that aren't current, so each has to be brought forward
    // before the walk. The visited set is new for each page; with a shared one, the walk would
    // stop at the window, already seen.
    for (int i = 0; i < opcoes->count(); ++i) {
        opcoes->setCurrentIndex(i);
        QCoreApplication::processEvents();
        QStringList naPagina;
        QSet<QAccessibleInterface*> vistosNaPagina;
        SemNome(janela, QString(), naPagina, vistosNaPagina);
        EXPECT_TRUE(naPagina.isEmpty()) << opcoes->widget(i)->objectName().toStdString() << '\n'
                                        << naPagina.join(u'\n').toStdString();
    }
    opcoes->setCurrentIndex(0);

    // The bars say what they hold.
    QStringList barras;
    for (QToolBar* t : j.janela.findChildren<QToolBar*>())
        barras << QAccessible::queryAccessibleInterface(t)->text(QAccessible::Name);
    for (const char* b : {"Sistema", "Ferramentas de criação do esquema conceitual"})
        EXPECT_TRUE(barras.contains(QString::fromUtf8(b))) << barras.join(u',').toStdString();

    // The drawing, found from the window, lists the schema's objects with their kinds.
    QAccessibleInterface* desenho = AchaDesenho(janela);
    ASSERT_TRUE(desenho);
    EXPECT_EQ(desenho->text(QAccessible::Name), "Desenho do esquema");
    EXPECT_EQ(desenho->text(QAccessible::Description), "conceitual");
    const std::vector<Filho> filhos = FilhosDoDesenho(j.janela.Visual());
    // The description begins with the kind, followed by a comma when there is more, so section 0
    // of "Entidade, selecionado" is "Entidade". Objects with the same name share one entry and the
    // last one read stays.
    QHash<QString, QString> tipos;
    for (const Filho& f : filhos)
        tipos.insert(f.nome, f.descricao.section(u',', 0, 0));
    // A cardinality label says what it shows; a text on one line.
    const std::pair<const char*, const char*> esperados[] = {
        {"Cliente", "Entidade"},
        {"codigo", "Atributo"},
        {"endereco", "Atributo"},
        {"Pedido", "Entidade"},
        {"Veiculo", "Entidade"},
        {"faz", "Relação"},
        {"(0,n)", "Cardinalidade"},
        {"(1,1) comprador", "Cardinalidade"},
        {"Texto com moldura 0, com quebra automática", "Observação"},
    };
    // A name missing from the drawing gives an empty kind here, so it fails with that name in the
    // message.
    for (const auto& [nome, tipo] : esperados)
        EXPECT_EQ(tipos.value(QString::fromUtf8(nome)), QString::fromUtf8(tipo)) << nome;
    // Each visible object once; the attribute bars and inner parts are no objects of their own.
    int expostos = 0;
    // The expected number comes from the model: visible objects whose class has a kind name. Equal
    // counts show that nothing is left out or listed twice.
    for (TBase* o : j.Modelo()->Objetos())
        if (o->isVisible() && !NomeDoTipo(o->ClassName()).isEmpty())
            ++expostos;
    EXPECT_EQ(static_cast<int>(filhos.size()), expostos);
    int selecionados = 0;
    for (const Filho& f : filhos)
        if (f.selecionado) {
            ++selecionados;
            EXPECT_EQ(f.nome, "Cliente");
            EXPECT_TRUE(f.descricao.endsWith(QStringLiteral("selecionado"))) << f.descricao.toStdString();
        }
    // The loop above checks nothing if no child is selected; this count makes sure that exactly
    // one was.
    EXPECT_EQ(selecionados, 1);
    // Its place on the screen is the object's on the view.
    QAccessibleInterface* d = QAccessible::queryAccessibleInterface(j.janela.Visual());
    for (int i = 0; i < d->childCount(); ++i)
        if (QAccessibleInterface* f = d->child(i); f->text(QAccessible::Name) == "Cliente") {
            TVisual* v = j.janela.Visual();
            // Goes from drawing to viewport coordinates, which takes in the scrolling, and from
            // there to the screen. The size below is compared with the object's own width and
            // height, without any scaling.
            const QPoint canto = v->viewport()->mapToGlobal(v->mapFromScene(QPointF(cliente->Left(), cliente->Top())));
            EXPECT_EQ(f->rect().topLeft(), canto);
            EXPECT_EQ(f->rect().size(), QSize(cliente->Width(), cliente->Height()));
            EXPECT_EQ(f->parent(), d);
            // Parent and index must lead back to the same place, since assistive technology moves
            // through the tree in both directions.
            EXPECT_EQ(d->indexOfChild(f), i);
        }
}

// Reads the inspector's rows through their interfaces, label as name and value as description,
// then selects a row and checks that the shared editor takes over its label.
TEST(Acessibilidade, LinhasDoInspetorDizemRotuloEValor)
{
    PastaTemporaria pasta;
    Janela j(Conceitual);
    TBase* cliente = nullptr;
    for (TBase* o : j.Modelo()->Objetos())
        if (o->Nome() == "Cliente")
            cliente = o;
    ASSERT_TRUE(cliente);
    j.Modelo()->SelecionaObjeto(cliente);
    QCoreApplication::processEvents();
    TInspector* insp = j.janela.findChild<TInspector*>();
    ASSERT_TRUE(insp);
    QHash<QString, QString> linhas;
    for (int i = 0; i < TInspector::QtdLinhas; ++i) {
        TAbs* l = insp->Linha(i);
        // The inspector has a fixed number of rows, and the ones the selected object doesn't need
        // are empty, with no label to check.
        if (l->Tipo == TipoLinha::Vazia)
            continue;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(l);
        linhas.insert(a->text(QAccessible::Name), a->text(QAccessible::Description));
    }
    EXPECT_EQ(linhas.value("Nome"), "Cliente");
    // The one editor takes the selected row's label.
    for (int i = 0; i < TInspector::QtdLinhas; ++i)
        if (TAbs* l = insp->Linha(i); l->Rotulo == "Nome") {
            insp->SelecionaLinha(l, true);
            EXPECT_EQ(insp->EditBox()->accessibleName(), "Nome");
            EXPECT_EQ(QAccessible::queryAccessibleInterface(l)->state().selected, true);
        }
}

// Follows two entities through selection, deletion and undo, reading the drawing's children again
// after each change. The entity pointers gathered at the start are not to be used after the
// deletion and the undo.
TEST(Acessibilidade, DesenhoSegueOEsquemaEAnunciaASelecao)
{
    PastaTemporaria pasta;
    Janela j;
    j.Cria(Ferramenta::Entidade, QPoint(100, 100));
    j.Cria(Ferramenta::Entidade, QPoint(400, 100));
    std::vector<TBase*> entidades;
    for (TBase* o : j.Modelo()->Objetos())
        if (dynamic_cast<TEntidade*>(o))
            entidades.push_back(o);
    ASSERT_EQ(entidades.size(), 2U);
    entidades[0]->SetNome(QStringLiteral("Aluno"));
    entidades[1]->SetNome(QStringLiteral("Curso"));
    TVisual* v = j.janela.Visual();
    // Asks for the interface and its children on each call, so the result reflects the model at
    // that moment.
    auto nomes = [&] {
        QStringList r;
        for (const Filho& f : FilhosDoDesenho(v))
            r << f.nome;
        return r;
    };
    EXPECT_EQ(nomes(), QStringList({"Aluno", "Curso"}));

    {
        // The recorder lives only in this block, so the deletion and undo further down run without
        // it.
        Anuncios anuncios;
        j.Modelo()->SelecionaObjeto(entidades[1]);
        QCoreApplication::processEvents();
        bool anunciou = false;
        // Other events may come along with the selection; one Selection event carrying the right
        // name is enough.
        for (const auto& [tipo, nome] : anuncios.lista)
            anunciou = anunciou || (tipo == QAccessible::Selection && nome == "Curso");
        EXPECT_TRUE(anunciou);
    }
    // An interface kept by a screen reader turns invalid with its object, and the list follows.
    QAccessibleInterface* d = QAccessible::queryAccessibleInterface(v);
    ASSERT_EQ(d->childCount() >= 2, true);
    QAccessibleInterface* curso = d->child(1);
    ASSERT_EQ(curso->text(QAccessible::Name), "Curso");
    EXPECT_TRUE(curso->state().selected);
    // The id is kept instead of the pointer, which may dangle once the object is deleted. Looking
    // the id up later is valid in either case and gives null if the interface is gone.
    const QAccessible::Id id = QAccessible::uniqueId(curso);
    // Curso is still selected from the block above, so it is the one deleted.
    j.Modelo()->ExcluiSelecao();
    QCoreApplication::processEvents();
    EXPECT_EQ(nomes(), QStringList({"Aluno"}));
    QAccessibleInterface* guardada = QAccessible::accessibleInterface(id);
    EXPECT_TRUE(!guardada || !guardada->isValid());
    // Undo rebuilds every object: the drawing names the new ones.
    j.janela.AtualizaAcoes();
    // A disabled action ignores trigger(), so the actions are refreshed first to let undo see that
    // there is something to undo.
    j.Acao("edt_Desfazer")->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(nomes(), QStringList({"Aluno", "Curso"}));
}

// Enter on the drawing with a creation tool: at the view's middle, beside the selection,
// or on the selected object for a tool that acts on one.
TEST(Acessibilidade, CriaPeloTeclado)
{
    PastaTemporaria pasta;
    Janela j;
    j.janela.resize(1000, 700);
    j.janela.show();
    QCoreApplication::processEvents();
    TVisual* v = j.janela.Visual();
    TModelo* m = j.Modelo();
    v->setFocus();
    // The argument is a null pointer that serves only to carry the type:
    // static_cast<TEntidade*>(nullptr) counts the objects that dynamic_cast accepts as TEntidade,
    // derived classes included.
    auto conta = [m](auto* tipo) {
        int n = 0;
        for (TBase* o : m->Objetos())
            if (dynamic_cast<decltype(tipo)>(o))
                ++n;
        return n;
    };

    // Nothing selected: Tab starts at the first object, Shift+Tab at the last.
    {
        j.Cria(Ferramenta::Entidade, QPoint(50, 50));
        j.Cria(Ferramenta::Entidade, QPoint(300, 50));
        // A copy of the list, because the deletions below change the model's own while this one is
        // being walked.
        std::vector<TBase*> dois = m->Objetos();
        ASSERT_EQ(dois.size(), 2U);
        // Qt reports Shift+Tab as Key_Backtab. The selection is cleared at the start of each pass,
        // or the second key would move on from the object the first one chose.
        for (auto [tecla, esperado] : {std::pair{Qt::Key_Tab, dois[0]}, std::pair{Qt::Key_Backtab, dois[1]}}) {
            m->SelecionaObjeto(nullptr);
            QCoreApplication::processEvents();
            Tecla(v, tecla);
            EXPECT_EQ(m->ObjetoAtual(), esperado);
        }
        m->SelecionaObjeto(nullptr);
        for (TBase* o : dois)
            m->ExcluiObjeto(o);
        QCoreApplication::processEvents();
        // The counts further down start from zero and rely on these two entities being gone.
        ASSERT_TRUE(m->Objetos().empty());
    }

    // Ctrl+Tab leaves the drawing, which keeps Tab for its objects.
    QApplication::setActiveWindow(&j.janela);
    v->setFocus();
    // A widget gets the focus only in an active window; without this check, the loss of focus
    // tested next could be true from the start.
    ASSERT_TRUE(v->hasFocus());
    Tecla(v, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_FALSE(v->hasFocus());
    v->setFocus();

    // Nothing chosen: Enter creates nothing.
    Tecla(v, Qt::Key_Return);
    EXPECT_EQ(conta(static_cast<TEntidade*>(nullptr)), 0);

    j.Acao("criar_Entidade")->trigger();
    ASSERT_EQ(m->Ferramenta, Ferramenta::Entidade);
    Tecla(v, Qt::Key_Return);
    ASSERT_EQ(conta(static_cast<TEntidade*>(nullptr)), 1);
    TBase* primeira = m->ObjetoAtual();
    ASSERT_TRUE(primeira);
    // A creation tool is used up by one object, which is why the action is triggered again before
    // each new one.
    EXPECT_EQ(m->Ferramenta, Ferramenta::Nenhuma);
    // The middle of the view becomes the new object's top left corner, not its centre.
    const QPoint meio = v->mapToScene(v->viewport()->rect().center()).toPoint();
    EXPECT_EQ(primeira->BoundsRect().topLeft(), meio);

    // A second one beside the first, which is selected.
    j.Acao("criar_Entidade")->trigger();
    // The keypad's Enter is a different key code from Return and must work alike.
    Tecla(v, Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_EQ(conta(static_cast<TEntidade*>(nullptr)), 2);
    TBase* segunda = m->ObjetoAtual();
    ASSERT_NE(segunda, primeira);
    // QRect::right() is left + width - 1: beside an object at left 100 and 80 wide, the new one
    // starts at 179 plus DistanciaDaSelecao.
    EXPECT_EQ(segunda->Left(), primeira->BoundsRect().right() + TVisual::DistanciaDaSelecao);
    EXPECT_EQ(segunda->Top(), primeira->Top());
    EXPECT_FALSE(segunda->BoundsRect().intersects(primeira->BoundsRect()));

    // Beside a selection at the view's edge the view scrolls to show the new object.
    v->SetPosicaoRolagem(QPoint(0, 0));
    // With the view scrolled to the origin, this leaves 120 pixels from the entity's left edge to
    // the right edge of the viewport, too little to fit another beside it without scrolling.
    segunda->SetBounds(v->viewport()->width() - 120, 300, segunda->Width(), segunda->Height());
    m->SelecionaObjeto(segunda);
    QCoreApplication::processEvents();
    j.Acao("criar_Entidade")->trigger();
    Tecla(v, Qt::Key_Return);
    TBase* terceira = m->ObjetoAtual();
    ASSERT_NE(terceira, segunda);
    // The whole rectangle has to be inside the viewport, not just a corner of it.
    EXPECT_TRUE(v->viewport()->rect().contains(v->mapFromScene(QRectF(terceira->BoundsRect())).boundingRect()));
    // The third entity became the current object when it was created, so the second is selected
    // again to receive the attribute.
    m->SelecionaObjeto(segunda);
    QCoreApplication::processEvents();

    // An attribute tool takes the selected entity.
    j.Acao("criar_atributo")->trigger();
    Tecla(v, Qt::Key_Return);
    int atributosDaSegunda = 0;
    // Counting by owner shows that the attribute went to the selected entity and wasn't just
    // created somewhere in the drawing.
    for (TBase* o : m->Objetos())
        if (auto* a = dynamic_cast<TAtributo*>(o); a && a->Dono() == segunda)
            ++atributosDaSegunda;
    EXPECT_EQ(atributosDaSegunda, 1);

    // A relationship is an object of its own, placed beside the selected entity.
    m->SelecionaObjeto(primeira);
    QCoreApplication::processEvents();
    j.Acao("criar_relacionamento")->trigger();
    Tecla(v, Qt::Key_Return);
    ASSERT_EQ(conta(static_cast<TRelacao*>(nullptr)), 1);
    TBase* relacao = m->ObjetoAtual();
    ASSERT_TRUE(dynamic_cast<TRelacao*>(relacao));
    EXPECT_EQ(relacao->Left(), primeira->BoundsRect().right() + TVisual::DistanciaDaSelecao);

    // A connection takes two objects: Enter on the entity, Tab to the relationship, Enter.
    m->SelecionaObjeto(primeira);
    QCoreApplication::processEvents();
    j.Acao("criar_ligacao")->trigger();
    Tecla(v, Qt::Key_Return);
    EXPECT_EQ(m->Ferramenta, Ferramenta::Ligacao) << "the tool stays for the second object";
    // The Tab order isn't assumed, only that the relationship comes within ten steps. The limit
    // turns an unreachable object into a failed assertion instead of an endless loop.
    for (int i = 0; i < 10 && m->ObjetoAtual() != relacao; ++i)
        Tecla(v, Qt::Key_Tab);
    ASSERT_EQ(m->ObjetoAtual(), relacao);
    // The first Enter only marks a starting point; the connection must not exist until the second
    // one.
    EXPECT_TRUE(relacao->Ligacoes().Vazia());
    Tecla(v, Qt::Key_Return);
    // Both ends must know of the connection, and no message box may have been raised along the
    // way.
    EXPECT_FALSE(relacao->Ligacoes().Vazia());
    EXPECT_FALSE(primeira->Ligacoes().Vazia());
    EXPECT_TRUE(j.caixas.isEmpty()) << j.caixas.join(u'\n').toStdString();
}

// ---------------------------------------------------------------------------
// dialogs: every field and button named, and Tab going through them in reading order

namespace {

bool Antes(const QRect& a, const QRect& b)
{
    // b may follow a when it lies below it, further right in a row, or at the top of a
    // column right of it; a step back up or left, within a's column or row, is wrong.
    const bool acima = b.bottom() < a.top();
    const bool aEsquerda = b.right() < a.left();
    // Any vertical overlap makes a row, so a field at 20 to 39 and a taller button at 18 to 41
    // belong together though their tops differ.
    const bool mesmaFaixa = !(b.bottom() < a.top() || b.top() > a.bottom());
    // For a spanning x 0 to 99 and y 50 to 69, a b that ends at y 19 is accepted from x 120, as
    // the top of the next column, and refused at x 10.
    if (acima)
        return b.left() > a.right();
    if (mesmaFaixa)
        return !aEsquerda;
    return true;
}

// The widgets Tab reaches, in its order, from the dialog round to it again.
QList<QWidget*> CadeiaDeFoco(QWidget* d)
{
    QList<QWidget*> r;
    // Qt's focus chain is a ring through the whole window, so the walk ends on returning to the
    // dialog. Widgets on hidden tab pages are left out by isVisibleTo, and those with a focus
    // proxy because the proxy takes the focus in their place.
    for (QWidget* w = d->nextInFocusChain(); w && w != d; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(d) && w->isEnabled() && d->isAncestorOf(w) &&
            !w->focusProxy())
            r << w;
    return r;
}

// The steps of the chain that go backwards, among widgets of one container.
QStringList PassosForaDeOrdem(QWidget* d)
{
    QStringList r;
    // Last widget met in each parent. A step from one container to another is not judged, only the
    // order among siblings, even when other widgets come between them.
    QHash<QWidget*, QWidget*> ultimo;
    for (QWidget* w : CadeiaDeFoco(d)) {
        QWidget* pai = w->parentWidget();
        // Both rectangles are taken in the dialog's coordinates, after layout, so the dialog must
        // have been shown.
        const QRect aqui(w->mapTo(d, QPoint(0, 0)), w->size());
        if (QWidget* antes = ultimo.value(pai)) {
            const QRect la(antes->mapTo(d, QPoint(0, 0)), antes->size());
            if (!Antes(la, aqui))
                r << antes->objectName() + QStringLiteral(" -> ") + w->objectName() + u'(' +
                         QString::fromLatin1(w->metaObject()->className()) + u')';
        }
        // Updated after a wrong step too, so each widget is compared with its direct predecessor
        // and one misplaced field doesn't mark all that follow.
        ultimo.insert(pai, w);
    }
    return r;
}

// Both checks over each page of the dialog's page controls.
void ConfereDialogo(QWidget* d, const char* nome)
{
    // Showing it lays out the widgets and makes them visible, which both checks depend on.
    d->show();
    QCoreApplication::processEvents();
    QList<QTabWidget*> paginas = d->findChildren<QTabWidget*>();
    auto confere = [&](const QString& onde) {
        QStringList faltam;
        QSet<QAccessibleInterface*> vistos;
        SemNome(QAccessible::queryAccessibleInterface(d), QString(), faltam, vistos);
        EXPECT_TRUE(faltam.isEmpty()) << nome << ' ' << onde.toStdString() << '\n' << faltam.join(u'\n').toStdString();
        const QStringList fora = PassosForaDeOrdem(d);
        EXPECT_TRUE(fora.isEmpty()) << nome << ' ' << onde.toStdString() << '\n' << fora.join(u'\n').toStdString();
    };
    confere(QString());
    // Pages that aren't current are hidden and skipped by both checks, so each is opened in turn
    // and its tab text goes into the failure message. The call before this covers dialogs without
    // tabs.
    for (QTabWidget* t : paginas)
        for (int i = 0; i < t->count(); ++i) {
            t->setCurrentIndex(i);
            QCoreApplication::processEvents();
            confere(t->tabText(i));
        }
    d->hide();
}

} // namespace

// Runs ConfereDialogo over the dialogs with a loaded schema behind them, since some take the
// current model or one of its objects.
TEST(Acessibilidade, DialogosNomeiamCamposEBotoesEmOrdem)
{
    PastaTemporaria pasta;
    Janela j(Conceitual);
    TvxDM& dm = j.janela.DM();
    ConfereDialogo(j.janela.Cfg(), "Configurações");
    {
        // The two "..." buttons say which folder they choose.
        QStringList nomes;
        for (QPushButton* b : j.janela.Cfg()->findChildren<QPushButton*>())
            if (b->text() == "...")
                nomes << QAccessible::queryAccessibleInterface(b)->text(QAccessible::Name);
        // Sorted so that the order in which the buttons are found doesn't matter; a missing or
        // extra "..." button still fails the comparison.
        nomes.sort();
        EXPECT_EQ(nomes,
                  QStringList({"Escolher pasta dos esquemas conceituais", "Escolher pasta dos esquemas lógicos"}));
    }
    ConfereDialogo(j.janela.CfgFonte(), "Opções gerais");
    // The dialogs built here are locals with the window as parent. Being declared after it, they
    // are destroyed first and leave its child list before it could delete them.
    TvxFmQuestao questao(&j.janela);
    ConfereDialogo(&questao, "Questão");
    TvxFmSobre sobre(&j.janela);
    ConfereDialogo(&sobre, "Sobre");
    TvxFmImpress impress(dm, &j.janela);
    ConfereDialogo(&impress, "Imprimir");
    TvxFmInsXSL insXsl(dm, &j.janela);
    ConfereDialogo(&insXsl, "XSL");
    TvxFmDicFull dicFull(j.Modelo(), dm, &j.janela);
    ConfereDialogo(&dicFull, "Dicionário");
    TvxFmDic dic(j.Modelo()->Objetos().front(), &j.janela);
    ConfereDialogo(&dic, "Dicionário do objeto");
    TvxFmDlgSaveAll salvar(&j.janela);
    ConfereDialogo(&salvar, "Salvar");
    TVxFmEdtTemplFisico edt(&j.janela);
    ConfereDialogo(&edt, "Editor do template");
    TvxFmVerificacao verificacao(&j.janela);
    ConfereDialogo(&verificacao, "Verificação");
    TvxFmShowFisico show(dm, &j.janela);
    ConfereDialogo(&show, "Script");
    TvxFmTmplFisico tmpl(j.Modelo(), dm, &j.janela);
    ConfereDialogo(&tmpl, "Template");
    TvxFmFModal oculto(&j.janela);
    ConfereDialogo(&oculto, "Atributo oculto");
}

// The keyboard path of the connection test above, for tables: create two, start the connection on
// one, Tab to the other and finish with Enter.
TEST(Acessibilidade, LigaTabelasPeloTeclado)
{
    PastaTemporaria pasta;
    Janela j;
    // The actions used below belong to model type 1, which the assertion further down confirms
    // before they are triggered.
    j.janela.NovoModelo(1);
    j.janela.resize(1000, 700);
    j.janela.show();
    QCoreApplication::processEvents();
    TVisual* v = j.janela.Visual();
    TModelo* m = j.Modelo();
    ASSERT_EQ(m->TipoDeModelo(), 1);
    v->setFocus();
    auto tabelas = [m] {
        std::vector<TBase*> r;
        for (TBase* o : m->Objetos())
            if (dynamic_cast<TTabela*>(o))
                r.push_back(o);
        return r;
    };
    for (int i = 0; i < 2; ++i) {
        // Refreshed on each pass because the trigger does nothing while the action is disabled.
        j.janela.AtualizaAcoes();
        j.Acao("LCriar_tabela")->trigger();
        Tecla(v, Qt::Key_Return);
    }
    ASSERT_EQ(tabelas().size(), 2U);
    TBase* a = tabelas()[0];
    TBase* b = tabelas()[1];
    EXPECT_FALSE(a->BoundsRect().intersects(b->BoundsRect()));
    // Creating the second table moved the selection, and the first Enter of the connection tool
    // takes the current object.
    m->SelecionaObjeto(a);
    QCoreApplication::processEvents();
    j.janela.AtualizaAcoes();
    j.Acao("LCriar_Relacao")->trigger();
    Tecla(v, Qt::Key_Return);
    for (int i = 0; i < 10 && m->ObjetoAtual() != b; ++i)
        Tecla(v, Qt::Key_Tab);
    ASSERT_EQ(m->ObjetoAtual(), b);
    Tecla(v, Qt::Key_Return);
    // The link between tables is an object of the model itself, so it is counted there; exactly
    // one shows that the two Enters made a single connection.
    int ligacoes = 0;
    for (TBase* o : m->Objetos())
        if (dynamic_cast<TLigaTabela*>(o))
            ++ligacoes;
    EXPECT_EQ(ligacoes, 1);
    EXPECT_TRUE(j.caixas.isEmpty()) << j.caixas.join(u'\n').toStdString();
}
