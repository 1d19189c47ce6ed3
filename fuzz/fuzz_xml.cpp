// libFuzzer target: the XML schema reader, with arbitrary bytes.
#include "alvos.h"
#include "entrada.h"

VEXMAR_ALVO(alvos::SchemaXML)
