#pragma once
// What assistive technology (a screen reader, through AT-SPI) gets of the windows beyond
// Qt's own widgets: the drawing's objects as children of the document view, each with its
// kind, name, selected state and place, and the inspector's rows with their label and
// value. The engines know nothing of it: the interfaces read the objects from outside.

#include <functional>

class QAccessibleEvent;
class QString;
class TBase;
class TVisual;

namespace acessivel {

// Registers the interfaces' factory with Qt (once; later calls do nothing).
void Instala();

// The kind as the program names it ("Entidade", "Tabela"), for an object of a kind the
// drawing exposes; empty for the parts that are not objects of their own.
QString TipoDoObjeto(const TBase* objeto);

// Where the announcements below go instead of Qt's assistive-technology bridge, when set
// (tests: Qt delivers nothing while no assistive technology listens).
extern std::function<void(QAccessibleEvent*)> Anuncia;

// Tells assistive technology that the view's selection changed: the current object is
// selected (and focused, when the view has the keyboard), or the selection is gone.
void AnunciaSelecao(TVisual* vista, TBase* atual);

// The view shows another document (or none): its children are others.
void AnunciaTroca(TVisual* vista);

} // namespace acessivel
