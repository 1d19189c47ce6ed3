#pragma once
// What keeps a logical schema's script from running in the engine its template is made
// for, found before the script is written: duplicate names, foreign keys without an
// origin or not matching its key, tables without fields or without a primary key, types
// the template does not translate, names the engine cannot take as written, names longer
// than the engine allows, constraint names used twice, references whose types differ,
// links between tables that no foreign key stands on.

#include <QString>
#include <vector>

class TModelo;
class TMngTemplate;
class TBase;
struct TResultadoDDL;

struct TProblema {
    enum class Gravidade { Aviso, Erro };
    Gravidade Nivel;
    QString Texto;
    // The table or field the problem is about, by its name ("Tabela.campo" for a field).
    QString Objeto;
    TBase* Alvo = nullptr;
    bool Erro() const { return Nivel == Gravidade::Erro; }
    // One line: "Erro: <objeto>: <texto>" or "Aviso: ...".
    QString Linha() const;
};

// The schema checked against the template. The script the generator made with that
// template may be given, saving the check a generation of its own. A conceptual schema
// gets the conceptual check (the template plays no part there).
std::vector<TProblema> VerificaEsquema(TModelo& modelo, const TMngTemplate& tpl,
                                       const TResultadoDDL* roteiro = nullptr);
bool HaErro(const std::vector<TProblema>& problemas);

// What a conceptual schema holds that its conversion cannot make sound tables of: an
// entity without an identifier, a relationship joining fewer than two entities, a
// generalisation without its base or its subtypes, an attribute without a type, names
// that would give repeated tables or fields, an isolated entity, a circle of
// generalisations.
std::vector<TProblema> VerificaConceitual(TModelo& modelo);
