#pragma once
// The windows' colours against the palette: the program keeps its classic colours on a
// light palette (the looks its users know) and, on a dark one, takes the palette's roles
// and makes each text colour readable on its background. The drawing is a document with
// colours of its own and does not come here.

#include <QColor>
#include <QPalette>

namespace paleta {

// Whether the palette's windows are dark (a dark desktop theme).
bool Escura(const QPalette& p);
// The contrast ratio of two colours (1 to 21), as accessibility guidelines measure it.
double Contraste(const QColor& a, const QColor& b);
// The colour itself when it reads on the background (contrast of 4.5 or more); else the
// same colour mixed toward white (on a dark background) or black until it does.
QColor Legivel(const QColor& cor, const QColor& fundo);
// A background: the classic colour on a light palette, the palette's role on a dark one.
QColor Fundo(const QPalette& p, const QColor& classico, QPalette::ColorRole papel);

} // namespace paleta
