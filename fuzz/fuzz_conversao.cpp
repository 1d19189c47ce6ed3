// libFuzzer target: the conversion of a conceptual XML schema, with arbitrary bytes.
#include "alvos_usuario.h"
#include "entrada.h"

VEXMAR_ALVO(alvos::Conversao)
