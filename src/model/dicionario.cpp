#include "dicionario.h"
