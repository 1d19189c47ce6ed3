// libFuzzer target: the script generator on a logical XML schema, with arbitrary bytes.
#include "alvos_usuario.h"
#include "entrada.h"

VEXMAR_ALVO(alvos::Roteiro)
