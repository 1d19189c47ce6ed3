// vexmar-cli layout ENTRADA SAIDA: the schema laid out as "Organizar tabelas" (a logical
// schema) or "Organizar esquema" (a conceptual one) does, saved to SAIDA in the form its
// extension names. 0 when laid out and saved, 1 when a file cannot be read or written or
// the layout fails; -1 for bad usage (the caller shows the usage).
#include "comandos.h"
#include "documento/modelo.h"
#include "organiza.h"

int Organiza(const QStringList& args, const AbreEsquema& abre)
{
    QStringList posicionais;
    for (const QString& a : args) {
        if (a.startsWith(u'-'))
            return -1;
        posicionais << a;
    }
    if (posicionais.size() != 2)
        return -1;
    TModelo* m = abre(posicionais[0]);
    if (!m)
        return 1;
    const TResultadoDoArranjo r = OrganizaEsquema(*m);
    if (!r.ok) {
        Erro(r.falha);
        return 1;
    }
    return m->SalvaEsquema(posicionais[1]) ? 0 : 1;
}
