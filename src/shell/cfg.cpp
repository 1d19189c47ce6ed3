/*
 * Creates the configuration dialog with the main window as its parent.
 */
#include "cfg.h"
#include "principal.h"

void TvxFmPrincipal::CriaConfiguracao() { m_cfg = new TvxFmCfg(this); }
void TvxFmPrincipal::cfgExecute() {}
