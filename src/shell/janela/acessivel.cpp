/*
 * Presents the drawing and the inspector rows to screen readers through Qt's accessibility
 * classes. Fabrica gives the document view an interface whose first children stand for the
 * schema's objects, and gives each inspector row one that reads its label and value. The view's
 * interface keeps two caches, the objects listed and the ids of the interfaces registered for
 * them. AnunciaSelecao and AnunciaTroca report changes of selection and of document, the second
 * emptying those caches first. Instala has to run before Qt is first asked about these widgets,
 * because Qt keeps the interface it made for a widget.
 */
#include "janela/acessivel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QScrollBar>
#include <QWindow>
#include <vector>

#include "base/componente.h"
#include "documento/modelo.h"
#include "inspetor/inspetor.h"
#include "janela/visual.h"
#include "objects/base.h"
#include "objects/ligacao.h"

namespace {

const QString NomeDoDesenho = QStringLiteral("Desenho do esquema");
const QString Selecionado = QStringLiteral("selecionado");

// Uses document coordinates, not screen ones: an object at left 10, top 20, 100 wide and 50 high
// gives "em 10, 20; 100 x 50".
QString Lugar(const TBase* o)
{
    return QStringLiteral("em %1, %2; %3 x %4").arg(o->Left()).arg(o->Top()).arg(o->Width()).arg(o->Height());
}

// What a screen reader says first of an object: its name as drawn, on one line (a
// cardinality label shows its role and cardinality, not a name); its kind when it has none.
QString NomeDoObjeto(const TBase* o)
{
    QString nome = o->Nome();
    if (const auto* c = dynamic_cast<const TCardinalidade*>(o))
        nome = c->TextoExibido();
    nome = NormalizaQuebras(nome).replace(u'\n', u' ').trimmed();
    // A name made only of blanks and line breaks is empty after trimming and counts as none.
    return nome.isEmpty() ? acessivel::TipoDoObjeto(o) : nome;
}

// A document rectangle where the view shows it, in screen coordinates.
QRect NaTela(const TVisual* v, const QRect& r)
{
    // mapFromScene already accounts for scrolling and zoom, but only for the corner, so the size
    // is scaled separately: 100 x 50 at a zoom of 1.5 becomes 150 x 75.
    const QPoint canto = v->viewport()->mapToGlobal(v->mapFromScene(QPointF(r.topLeft())));
    return QRect(canto, QSize(qRound(r.width() * v->Zoom()), qRound(r.height() * v->Zoom())));
}

// One object of the drawing. It holds the object weakly: an object deleted (or rebuilt by
// an undo) leaves the interface invalid, and the view makes a new one when asked again.
class AcessoObjeto : public QAccessibleInterface {
public:
    AcessoObjeto(TVisual* vista, TBase* objeto) : m_vista(vista), m_objeto(objeto) {}

    // An object that still exists but belongs to a schema the view no longer shows is invalid too.
    // The order matters, as both references must be tested before they are used.
    bool isValid() const override { return m_vista && m_objeto && m_vista->ModeloExibido() == m_objeto->Modelo(); }
    // With no QObject to offer, Qt cannot find this interface by object; AcessoVisual::Interface
    // registers it by hand and keeps the id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override
    {
        QWidget* w = m_vista ? m_vista->window() : nullptr;
        return w ? w->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override
    {
        return m_vista ? QAccessible::queryAccessibleInterface(m_vista.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        const TBase* o = m_objeto;
        if (!o)
            return QString();
        switch (t) {
        case QAccessible::Name: return NomeDoObjeto(o);
        // Reads as the kind, the place and, for a selected object, the word "selecionado",
        // separated by commas.
        case QAccessible::Description: {
            QString d = acessivel::TipoDoObjeto(o) + QStringLiteral(", ") + Lugar(o);
            if (Selecionada())
                d += QStringLiteral(", ") + Selecionado;
            return d;
        }
        default: return QString();
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        return NaTela(m_vista, m_objeto->BoundsRect());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.selectable = true;
        s.focusable = true;
        s.selected = Selecionada();
        // Several objects can be selected at once, but only the current one has the focus, and
        // only while the view has the keyboard.
        s.focused = s.selected && m_objeto->Modelo()->ObjetoAtual() == m_objeto && m_vista->hasFocus();
        const QRect tela = NaTela(m_vista, m_objeto->BoundsRect());
        // Both rectangles are in screen coordinates. An object partly inside the viewport still
        // counts as on screen.
        if (!QRect(m_vista->viewport()->mapToGlobal(QPoint(0, 0)), m_vista->viewport()->size()).intersects(tela))
            s.offscreen = true;
        return s;
    }

    TBase* Objeto() const { return m_objeto; }

private:
    // The current object counts as selected even when the multiple selection does not contain it.
    bool Selecionada() const
    {
        TBase* o = m_objeto;
        TModelo* m = o ? o->Modelo() : nullptr;
        return m && (m->ObjetoAtual() == o || m->SelecaoMultipla().Contem(o));
    }
    // Becomes null when the view is destroyed, which the methods check because a screen reader may
    // still hold this interface.
    QPointer<TVisual> m_vista;
    TRef<TBase> m_objeto;
};

// The document view: a list whose items are the drawing's objects in creation order (the
// order Tab walks), followed by the view's own parts (its scroll bars).
class AcessoVisual : public QAccessibleWidget {
public:
    explicit AcessoVisual(TVisual* v) : QAccessibleWidget(v, QAccessible::List) {}
    // The objects' interfaces are registered with Qt separately and would outlive this one.
    // Esquece touches only the two caches, not the view.
    ~AcessoVisual() override { Esquece(); }

    QString text(QAccessible::Text t) const override
    {
        // The built-in name and the schema's name serve only as defaults; texts set on the widget
        // itself win.
        if (t == QAccessible::Name && Vista()->accessibleName().isEmpty())
            return NomeDoDesenho;
        if (t == QAccessible::Description && Vista()->accessibleDescription().isEmpty()) {
            const TModelo* m = Vista()->ModeloExibido();
            return m ? m->NomeEsquema : QString();
        }
        return QAccessibleWidget::text(t);
    }

    int childCount() const override
    {
        // Counting rebuilds the list, so objects created, hidden or deleted since the last count
        // are taken into account.
        Atualiza();
        return static_cast<int>(m_objetos.size()) + QAccessibleWidget::childCount();
    }
    QAccessibleInterface* child(int i) const override
    {
        if (i < 0)
            return nullptr;
        // Rebuilds only when the list is empty or its first object is gone, so that walking the
        // children after a count does not scan the whole schema for each index. An object deleted
        // further along gives a null child.
        if (m_objetos.empty() || !m_objetos.front())
            Atualiza();
        const auto n = static_cast<int>(m_objetos.size());
        // Indexes past the objects belong to the widget's own children: with 3 objects, child 4 is
        // the widget's child 1.
        if (i >= n)
            return QAccessibleWidget::child(i - n);
        TBase* o = m_objetos[static_cast<size_t>(i)];
        return o ? Interface(o) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* filho) const override
    {
        if (const auto* a = dynamic_cast<const AcessoObjeto*>(filho)) {
            Atualiza();
            for (size_t i = 0; i < m_objetos.size(); ++i)
                if (m_objetos[i] == a->Objeto())
                    return static_cast<int>(i);
            return -1;
        }
        // The reverse of the shift in child: with 3 objects, the widget's child 1 has index 4. A
        // -1 must stay as it is, since shifted it would become 2 and point at an object.
        const int i = QAccessibleWidget::indexOfChild(filho);
        return i < 0 ? i : i + static_cast<int>(m_objetos.size());
    }
    QAccessibleInterface* focusChild() const override
    {
        const TModelo* m = Vista()->ModeloExibido();
        if (!Vista()->hasFocus() || !m || !m->ObjetoAtual() || acessivel::TipoDoObjeto(m->ObjetoAtual()).isEmpty())
            return nullptr;
        return Interface(m->ObjetoAtual());
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint p = Vista()->viewport()->mapFromGlobal(QPoint(x, y));
        // The view returns the items under the point topmost first, so the first object with a
        // kind is the one the user sees there. Other graphics items are passed over.
        for (QGraphicsItem* item : Vista()->items(p))
            if (auto* o = dynamic_cast<TBase*>(item); o && !acessivel::TipoDoObjeto(o).isEmpty())
                return Interface(o);
        return QAccessibleWidget::childAt(x, y);
    }

    // The interface of one object, made once and kept while the object lives.
    QAccessibleInterface* Interface(TBase* o) const
    {
        // The address serves only as a key and is never followed, since the object it once
        // belonged to may be gone.
        auto it = m_ids.find(o);
        if (it != m_ids.end()) {
            QAccessibleInterface* a = QAccessible::accessibleInterface(it.value());
            if (a && a->isValid())
                return a;
            // Another object at a freed one's address, or the one shown elsewhere.
            QAccessible::deleteAccessibleInterface(it.value());
            m_ids.erase(it);
        }
        auto* a = new AcessoObjeto(Vista(), o);
        // Registering hands the interface over to Qt, which is why it is released by id through
        // deleteAccessibleInterface and not with delete.
        m_ids.insert(o, QAccessible::registerAccessibleInterface(a));
        return a;
    }

    // The document shown changed: the old objects' interfaces go.
    void Esquece()
    {
        // The interfaces are deleted before the table is cleared, because the ids in it are the
        // only way left to reach them.
        for (QAccessible::Id id : std::as_const(m_ids))
            QAccessible::deleteAccessibleInterface(id);
        m_ids.clear();
        m_objetos.clear();
    }

private:
    TVisual* Vista() const { return static_cast<TVisual*>(widget()); }

    void Atualiza() const
    {
        m_objetos.clear();
        TModelo* m = Vista()->ModeloExibido();
        if (!m)
            return;
        // Objects that are hidden or have no kind name are left out, so an index here is not an
        // index into the schema's own list.
        for (TBase* o : m->Objetos())
            if (o->isVisible() && !acessivel::TipoDoObjeto(o).isEmpty())
                m_objetos.emplace_back(o);
    }

    // Both caches are mutable because Qt's query methods are const and yet refresh them.
    mutable std::vector<TRef<TBase>> m_objetos;
    mutable QHash<const TBase*, QAccessible::Id> m_ids;
};

// An inspector row: its label is its name, its value (as shown) its description.
class AcessoLinha : public QAccessibleWidget {
public:
    explicit AcessoLinha(TAbs* l) : QAccessibleWidget(l, QAccessible::Row) {}
    QString text(QAccessible::Text t) const override
    {
        const auto* l = static_cast<const TAbs*>(widget());
        switch (t) {
        case QAccessible::Name: return l->Rotulo;
        case QAccessible::Description: return l->Tipo == TipoLinha::Cabecalho ? QString() : l->ValorExibido();
        case QAccessible::Help: return l->Ajuda;
        default: return QAccessibleWidget::text(t);
        }
    }
    QAccessible::State state() const override
    {
        // Starts from the widget's own state, which keeps flags such as focus and visibility, and
        // then sets what only the row knows.
        QAccessible::State s = QAccessibleWidget::state();
        const auto* l = static_cast<const TAbs*>(widget());
        s.selectable = l->Tipo != TipoLinha::Cabecalho;
        s.selected = l->Selecionada;
        s.readOnly = l->Tipo == TipoLinha::ListaFixa || l->Tipo == TipoLinha::TextoFixo;
        return s;
    }
};

// Qt passes the class name from the meta-object and, on a null answer, goes on to the base class.
// If TVisual or TAbs is renamed, these strings must follow, or Qt silently falls back to a plain
// widget interface.
QAccessibleInterface* Fabrica(const QString& classe, QObject* objeto)
{
    if (classe == QLatin1String("TVisual"))
        return new AcessoVisual(static_cast<TVisual*>(objeto));
    if (classe == QLatin1String("TAbs"))
        return new AcessoLinha(static_cast<TAbs*>(objeto));
    return nullptr;
}

AcessoVisual* InterfaceDaVista(TVisual* v)
{
    // Null when Qt made some other interface for the view, as happens if Instala had not run by
    // then.
    return dynamic_cast<AcessoVisual*>(QAccessible::queryAccessibleInterface(v));
}

} // namespace

namespace acessivel {

// When set, it receives the events in place of Qt and also counts as a listener.
std::function<void(QAccessibleEvent*)> Anuncia;

namespace {
bool Escutado()
{
    // Spares the work of making interfaces and events when nobody would receive them.
    return Anuncia || QAccessible::isActive();
}
// The events live on the caller's stack, so a receiver must not keep the pointer after the call.
void Envia(QAccessibleEvent* e)
{
    if (Anuncia)
        Anuncia(e);
    else
        QAccessible::updateAccessibility(e);
}
} // namespace

void Instala()
{
    // The static's initialiser runs once, so repeated calls install the factory a single time.
    static const bool instalado = [] {
        QAccessible::installFactory(Fabrica);
        return true;
    }();
    (void)instalado;
}

// An empty result, which null also gives, marks something not to be presented: the list, the hit
// test, the focus and the announcements all skip it.
QString TipoDoObjeto(const TBase* objeto)
{
    return objeto ? NomeDoTipo(objeto->ClassName()) : QString();
}

void AnunciaSelecao(TVisual* vista, TBase* atual)
{
    if (!vista || !Escutado())
        return;
    AcessoVisual* v = InterfaceDaVista(vista);
    if (!v)
        return;
    // With no object to name, the event comes from the view itself.
    if (!atual || TipoDoObjeto(atual).isEmpty()) {
        QAccessibleEvent e(v, QAccessible::SelectionRemove);
        Envia(&e);
        return;
    }
    QAccessibleInterface* a = v->Interface(atual);
    QAccessibleEvent selecao(a, QAccessible::Selection);
    Envia(&selecao);
    // Announcing focus while another widget has the keyboard would draw the screen reader away
    // from where the user is typing.
    if (vista->hasFocus()) {
        QAccessibleEvent foco(a, QAccessible::Focus);
        Envia(&foco);
    }
}

void AnunciaTroca(TVisual* vista)
{
    if (!vista)
        return;
    if (AcessoVisual* v = InterfaceDaVista(vista)) {
        // Done even when nobody listens, since interfaces may remain from earlier. It also
        // precedes the event, because a reader may answer that by asking for the children at once.
        v->Esquece();
        if (Escutado()) {
            QAccessibleEvent e(v, QAccessible::ObjectReorder);
            Envia(&e);
        }
    }
}

} // namespace acessivel
