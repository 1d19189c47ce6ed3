#pragma once
// What a schema document reports to whoever shows it. The main window fills one set
// in the document view, and the view hands a copy to every document it creates; the
// command-line tool and the tests fill a document's own set. Any of them may be
// absent: an absent one is skipped. The conversion's question to the analyst joins
// them here when the conversion comes.

#include <QPoint>
#include <QString>
#include <functional>

class TBase;
class TComponente;
class TModelo;

struct TEventosDoModelo {
    // The selection changed; receives the current object (or none).
    std::function<void(TBase*)> AoSelecionar;
    // The mouse is over an object.
    std::function<void(TBase*)> AoPassarMouse;
    // A message for the user: aviso true = warning, false = error.
    std::function<void(TComponente* remetente, const QString& texto, bool aviso)> AoAvisar;
    // The modified state changed.
    std::function<void(TModelo*)> AoModificar;
    // Loading progress in percent.
    std::function<void(int)> AoProgredir;
    // The mouse moved over the drawing surface, off every object (document coordinates).
    std::function<void(QPoint)> AoMoverNoDesenho;
};
