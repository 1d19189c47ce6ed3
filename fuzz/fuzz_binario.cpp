// libFuzzer target: the binary schema reader, with arbitrary bytes.
#include "alvos.h"
#include "entrada.h"

VEXMAR_ALVO(alvos::SchemaBinario)
