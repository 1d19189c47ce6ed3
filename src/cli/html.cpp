#include "comandos.h"

int Html(const QStringList&, const AbreEsquema&) { return 1; }
