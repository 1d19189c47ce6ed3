#pragma once
// What a schema document reports to whoever shows it. The main window fills one set
// in the document view, and the view hands a copy to every document it creates; the
// command-line tool and the tests fill a document's own set. Any of them may be
// absent: an absent one is skipped.

#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>

class TBase;
class TComponente;
class TModelo;

// A question of the conversion to the analyst.
struct TQuestao {
    QString Texto;        // "\r" breaks its lines
    QStringList Opcoes;   // as the phase made them
    QStringList Exibidas; // as shown: lettered "A) - ", the accept-all option appended
    int Sugestao = 0;     // index into both lists
    int Ajuda = 0;        // help page: 0 none, 1 specialisations, 2 relationships
};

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
    // A conversion with this document as source asks the analyst; returns the index
    // chosen among the shown options, -1 to cancel the conversion. Without it the
    // conversion stops at its first question.
    std::function<int(const TQuestao&)> AoPerguntar;
};
