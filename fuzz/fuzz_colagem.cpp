// libFuzzer target: the paste text, with arbitrary bytes.
#include "alvos.h"
#include "entrada.h"

VEXMAR_ALVO(alvos::Colagem)
