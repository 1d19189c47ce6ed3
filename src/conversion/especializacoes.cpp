#include "conversao.h"

// Transitional: replaced by the specialisation rules.
bool TConversao::ExportaEspecializacoes() { return true; }
bool TConversao::ReestruturaHerancaMultipla() { return true; }
