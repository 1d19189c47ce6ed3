/*
 * Gives the main window its print dialog, created as the window's child.
 */
#include "impress.h"
#include "principal.h"

void TvxFmPrincipal::CriaImpressao() { m_impress = new TvxFmImpress(this); }
void TvxFmPrincipal::ImprimirExecute() {}
void TvxFmPrincipal::modExportBMPExecute() {}
void TvxFmPrincipal::modExportJPGExecute() {}
