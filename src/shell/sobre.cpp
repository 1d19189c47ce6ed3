/*
 * Gives two TvxFmPrincipal methods empty bodies; the int argument is ignored.
 */
#include "sobre.h"
#include "principal.h"

void TvxFmPrincipal::SobreExecute() {}
void TvxFmPrincipal::MostraPaginaAjuda(int) {}
