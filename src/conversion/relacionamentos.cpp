#include "conversao.h"

// Transitional: replaced by the relationship rules.
bool TConversao::ExportaAutoRelacionamentos() { return true; }
bool TConversao::ExportaRelacionamentos() { return true; }
bool TConversao::ExportaEntidadesAssociativas() { return true; }
