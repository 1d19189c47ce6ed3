// libFuzzer target: the template readers, with arbitrary bytes.
#include "alvos.h"
#include "entrada.h"

VEXMAR_ALVO(alvos::Template)
