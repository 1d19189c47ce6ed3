#pragma once
// The default quick-help text: key lines ("[NOME]") each followed by the lines that
// explain that row of the inspector.

#include <QStringList>

// Appends the default quick-help lines.
void AjudaPadrao(QStringList& linhas);
