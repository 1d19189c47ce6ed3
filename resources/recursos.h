#pragma once
// The program's own pictures: menu and tool icons, the object-kind icons of the image
// list, the key pictures of table fields and the editing tools' cursors, all SVG files
// compiled into the program (resources/recursos.qrc).
//
// Icons and cursors are rasterised here with QSvgRenderer, so they do not depend on
// Qt's SVG icon-engine plugin being installed. They need a QGuiApplication (QPixmap
// does); without one they come back null / as the plain cross cursor. Call them from
// the GUI thread.

#include <QCursor>
#include <QIcon>

class QPainter;
class QRectF;
class QString;

namespace recursos {

// ":/icones/<nome>.svg" at 16, 24 and 32 pixels; a null icon for an unknown name.
QIcon Icone(const QString& nome);

// The image-list icon of an object kind (obj_<codigo>.svg); null for 255 (no picture)
// and for codes without one.
QIcon IconeDoTipo(int codigo);

// The entries of the open-schemas menu: the current schema is marked.
QIcon IconeDoModelo(bool atual);

// The cursor registered under a tool's cursor number.
QCursor CursorDaFerramenta(int numero);

// Draws a resource SVG (":/icones/x.svg") scaled into a rectangle, antialiased whatever
// the painter's own hints. Nothing is drawn for a missing or broken file.
void PintaSvg(QPainter& p, const QRectF& alvo, const QString& caminhoRecurso);

} // namespace recursos
