#pragma once
// The published properties of each class of the document, declared once: name, kind of
// value, default (a value equal to it is not stored) and the functions that read and set
// it. The binary stream, the JSON listing of the command-line tool, and the editors of
// properties all go through these tables, ancestors' properties first.

#include <QVariant>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class TBase;
class TModelo;

// What a value is: an integer, a text, a boolean, a set of names, a colour (a 32-bit
// value, or a colour name in the stream) or an identifier.
enum class Genero { Inteiro, Texto, Booleano, Conjunto, Cor, Ident };

// A value a property refuses (an unknown style name, an unknown kind of schema).
struct ValorInvalido : std::runtime_error {
    using std::runtime_error::runtime_error;
};

template <class Alvo>
struct PropriedadeDe {
    const char* nome;
    Genero genero;
    // int for integers and colours, QString for texts and identifiers, bool, QStringList for sets.
    std::function<QVariant(Alvo*)> le;
    // Sets a value read from a file (stored as it comes; the object's rules ran when it was made).
    std::function<void(Alvo*, const QVariant&)> define;
    // A property whose value equals its default is not stored (an empty text, a visible object).
    std::optional<QVariant> padrao;
    // Sets a value a user gives (inspector, commands) through the object's own rules; when
    // absent, `define` serves both. A property with neither is read-only.
    std::function<void(Alvo*, const QVariant&)> edita = {};
    // Published for the editors only: never written to nor read from a file.
    bool soEditor = false;

    bool Armazenada(Alvo* o) const { return !soEditor && (!padrao || le(o) != *padrao); }
    bool NoArquivo() const { return !soEditor; }
    // References between objects ("_Dono", ...) are the files' business alone.
    bool SomenteLeitura() const { return !edita && (!define || soEditor || nome[0] == '_'); }
};

using Propriedade = PropriedadeDe<TBase>;
using PropriedadeDoModelo = PropriedadeDe<TModelo>;

struct ClassePublicada {
    std::function<TBase*(TModelo*)> cria;
    std::vector<Propriedade> propriedades; // ancestors' first
};

// Every class the schema files name, by its name.
const std::map<std::string, ClassePublicada, std::less<>>& ClassesPublicadas();
// The class of that name; none for a name no file may hold.
const ClassePublicada* ClasseDe(std::string_view nome);
// The document's own properties (the root of the binary stream).
const std::vector<PropriedadeDoModelo>& PropriedadesDoModelo();

// The property of that name (any letter case) in a list, or none. Files spell the
// names as the lists do, so the exact spelling is looked for first: the names of a list
// differ in more than letter case, so it is the same property.
template <class Alvo>
const PropriedadeDe<Alvo>* PropriedadeChamada(const std::vector<PropriedadeDe<Alvo>>& lista, QStringView nome)
{
    for (const PropriedadeDe<Alvo>& p : lista)
        if (nome == QLatin1String(p.nome))
            return &p;
    for (const PropriedadeDe<Alvo>& p : lista)
        if (nome.compare(QLatin1String(p.nome), Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

// The property of that name (any letter case) of an object's class, or of the document.
const Propriedade* PropriedadeDoObjeto(TBase* objeto, std::string_view nome);
const PropriedadeDoModelo* PropriedadeDoModeloChamada(std::string_view nome);
// Sets a published property as a user gives it: texts as typed, numbers as their digits,
// booleans as "True"/"False", colours by name or number. Throws ValorInvalido for an
// unknown or read-only property or a value its kind cannot take; the object's own rules
// may refuse it too (they leave it unchanged).
void EditaPropriedade(TBase* objeto, std::string_view nome, const QVariant& valor);
void EditaPropriedade(TModelo* modelo, std::string_view nome, const QVariant& valor);
