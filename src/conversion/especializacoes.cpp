#include "conversao.h"
