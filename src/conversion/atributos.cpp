#include "conversao.h"

// Transitional: replaced by the attribute rules.
bool TConversao::ExportaAtributosDasEntidades() { return true; }
bool TConversao::ExportaAtributos(TBase*, TTabela*) { return true; }
