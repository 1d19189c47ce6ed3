#include "xslt.h"
