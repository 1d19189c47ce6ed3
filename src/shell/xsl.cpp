/*
 * Both TvxFmPrincipal methods here return at once, opening no window.
 */
#include "xsl.h"
#include "principal.h"

void TvxFmPrincipal::addXSLTExecute() {}
void TvxFmPrincipal::xsl_makerExecute() {}
