/*
 * An empty body: calling dicFullExecute has no effect.
 */
#include "dicfull.h"
#include "principal.h"

void TvxFmPrincipal::dicFullExecute() {}
