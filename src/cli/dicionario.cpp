#include "comandos.h"

int Dicionario(const QStringList&, const AbreEsquema&) { return 1; }
