#pragma once
// A description of a database built into a logical schema through the model's own
// operations (the table, field and table-link tools, the fields' keys and origins), so
// that the model's rules apply to what is imported as to what is drawn.

#include <vector>

#include "descricao.h"

class TModelo;
class TTabela;

namespace importacao {

// Builds the description into m, an empty logical schema whose template is the one the
// types are read back through. The notes: the description's own, then what the building
// could not take (each also in the schema's operation log). The tables are first placed
// in rows (DispoeTabelas); with organiza, the whole schema is then laid out as
// "Organizar tabelas" does, its links drawn short and nothing over anything.
std::vector<TNota> ConstroiEsquema(const TDescricao& d, TModelo& m, bool organiza = true);

// Places the tables without overlap: in rows, left to right, a row wrapping where the
// next table would pass the document's width, the rows as high as their highest table.
void DispoeTabelas(TModelo& m, const std::vector<TTabela*>& tabelas);

} // namespace importacao
