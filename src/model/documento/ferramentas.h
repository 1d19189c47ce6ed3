#pragma once
// The creation tools as data. Every tool code (the document's Ferramenta, the tag of a
// creation action) has one definition: the cursor it shows, what the creation needs as
// first and second object and the message when they are missing, what a click on an
// object must hit, and the handlers of its family. Tools of one family (the five
// attribute tools, the three generalisation tools, the four field tools, the two
// texts) share their handlers and differ only in the data of their rows.

#include <span>

class QString;
class TAtributo;
class TBase;
class TEntidade;
class TModelo;

struct DefinicaoFerramenta {
    // What an object must be for the tool.
    enum class Alvo {
        Livre,            // nothing asked: none will do
        Objeto,           // any object
        Entidade,         // an entity proper (TEntidade), not an associative one
        EntidadeQualquer, // an entity or an associative entity
        DonoDeAtributo,   // an entity of either kind, anything relationship-like, an attribute
        TabelaOuCampo,    // a table; a field stands for its table
    };
    static bool Aceita(Alvo alvo, const TBase* objeto);

    // The family's creation, once what the row needs is there: the new object, or none
    // after giving its own refusal.
    using Criacao = TBase* (*)(TModelo&, const DefinicaoFerramenta&);
    // The family's click on an object the row accepts (for tools of two objects: the
    // click on the second).
    using Clique = void (*)(TModelo&, TBase* objeto, const DefinicaoFerramenta&);

    int codigo;
    int cursor;
    // Creation (CriaObjeto): what PrimeiroObjeto and SegundoObjeto must be, and the
    // message when they are not. Without a handler the tool creates nothing and gives
    // its message, when it has one, to every attempt.
    Alvo primeiro = Alvo::Livre;
    Alvo segundo = Alvo::Livre;
    const QString* recusa = nullptr;
    Criacao cria = nullptr;
    // A click on an object (ObjetoClicado): what it must hit and the message when it
    // does not. Without a handler clicks on objects are ignored and the tool stays.
    Alvo noClique = Alvo::Objeto;
    const QString* recusaNoClique = nullptr;
    Clique clique = nullptr;
    // The click ends by keeping the code as UltimaFerramenta.
    bool lembraAoClicar = false;
    // Tools of two objects keep the first clicked and show this cursor for the second.
    int cursorDoSegundo = 0;
    bool PedeDoisObjetos() const { return cursorDoSegundo != 0; }
    // Inside an associative entity's diamond the click reaches the inner relationship.
    bool alcancaRelacaoInterna = false;

    // ---- what the family makes of the row ----
    // GeraNome's base for the name of what it creates.
    const char* nomeBase = nullptr;
    // Texts: TTexto's Tipo (1 framed).
    int moldura = 0;
    // Fields: the kind of the new field.
    bool chave = false;
    bool chaveEstrangeira = false;
    bool separador = false;
    // Attributes: what the new attribute becomes beyond a plain one (owner: what holds it).
    void (*completaAtributo)(TModelo&, TAtributo* novo, TBase* dono) = nullptr;
    // Generalisations: the specialisation made of the entity, or none when the entity
    // refuses it.
    TBase* (*especializa)(TEntidade*) = nullptr;
    // Generalisations and the self-relationship: the message when the entity refuses.
    const QString* recusaDoObjeto = nullptr;
};

// Every tool, once; and the definition of a code (none for a code that is no tool).
std::span<const DefinicaoFerramenta> DefinicoesDasFerramentas();
const DefinicaoFerramenta* DefinicaoDaFerramenta(int codigo);
