// The published properties of each class of the document and of the document itself.

#include "documento/propriedades.h"

#include "base/fonte.h"
#include "codigos.h"
#include "documento/modelo.h"
#include "objects/atributo.h"
#include "objects/entidade.h"
#include "objects/generalizacao.h"
#include "objects/ligacao.h"
#include "objects/relacao.h"
#include "objects/tabela.h"
#include "objects/texto.h"
#include "template/template.h"

namespace {

// Turns the failure flag of the global function into an exception, so one unknown style name
// rejects the whole list. Setters call this before they touch the object, which therefore keeps
// its old font.
uint8_t EstiloDosNomes(const QStringList& nomes)
{
    bool ok = false;
    // The leading :: is needed. Inside this namespace the plain name finds the one-argument
    // function above and the lookup stops there, so the two-argument call would not compile.
    const uint8_t e = ::EstiloDosNomes(nomes, &ok);
    if (!ok)
        throw ValorInvalido("estilo de fonte desconhecido");
    return e;
}

// The checked cast behind the typed helpers below. A property list is bound to one class, and
// using it on an object of another class throws instead of reading the wrong members. A null
// pointer ends the same way, since dynamic_cast of null gives null.
template <class T>
T* Como(TBase* o)
{
    auto* t = dynamic_cast<T*>(o);
    if (!t)
        throw ValorInvalido("propriedade de outra classe");
    return t;
}

// T has to be written at the call, as in Inteiro<TBase>(...), because a lambda gives the compiler
// nothing to deduce a std::function from. The nullopt at the end means the property has no
// default. The setter uses QVariant's own conversion, which gives 0 for a text that is not a
// number; a user's text is checked earlier, in ValorEditado.
template <class T>
Propriedade Inteiro(const char* nome, std::function<int(T*)> get, std::function<void(T*, int)> set)
{
    return {nome, Genero::Inteiro, [get](TBase* o) { return QVariant(get(Como<T>(o))); },
            [set](TBase* o, const QVariant& v) { set(Como<T>(o), v.toInt()); }, std::nullopt};
}

// An empty text is the default, and is not stored.
template <class T>
Propriedade Texto(const char* nome, std::function<QString(T*)> get, std::function<void(T*, const QString&)> set)
{
    return {nome, Genero::Texto, [get](TBase* o) { return QVariant(get(Como<T>(o))); },
            [set](TBase* o, const QVariant& v) { set(Como<T>(o), v.toString()); }, QVariant(QString())};
}

template <class T>
Propriedade Booleano(const char* nome, std::function<bool(T*)> get, std::function<void(T*, bool)> set)
{
    return {nome, Genero::Booleano, [get](TBase* o) { return QVariant(get(Como<T>(o))); },
            [set](TBase* o, const QVariant& v) { set(Como<T>(o), v.toBool()); }, std::nullopt};
}

// The colour travels inside the QVariant as a plain int and is cast back to TColor in the setter.
// ValorEditado returns colours as int too, so loading and editing meet the same setter with the
// same type.
template <class T>
Propriedade Cor(const char* nome, std::function<TColor(T*)> get, std::function<void(T*, TColor)> set)
{
    return {nome, Genero::Cor, [get](TBase* o) { return QVariant(static_cast<int>(get(Como<T>(o)))); },
            [set](TBase* o, const QVariant& v) { set(Como<T>(o), static_cast<TColor>(v.toInt())); }, std::nullopt};
}

// A set of font styles, by their names.
template <class T>
Propriedade Estilos(const char* nome, std::function<uint8_t(T*)> get, std::function<void(T*, uint8_t)> set)
{
    // The bits are published as a list of names. On the way back the names are turned into bits
    // before the object's setter is called, so an unknown name throws with nothing changed.
    return {nome, Genero::Conjunto, [get](TBase* o) { return QVariant(NomesDoEstilo(get(Como<T>(o)))); },
            [set](TBase* o, const QVariant& v) { set(Como<T>(o), EstiloDosNomes(v.toStringList())); }, std::nullopt};
}

// The setter a user's edit goes through, when it is not the one files use.
template <class T, class V>
Propriedade Edita(Propriedade p, void (T::*set)(V))
{
    // Only the edit path is replaced; the setter already in p stays as the one used for loading. V
    // is deduced from the member function, and decay strips const and the reference, so a setter
    // taking const QString& asks the QVariant for a QString.
    p.edita = [set](TBase* o, const QVariant& v) { (Como<T>(o)->*set)(v.template value<std::decay_t<V>>()); };
    return p;
}

// Published for the editors only (not in the files); set through the object's rules, or
// read-only when no setter is given.
template <class T, class R, class V = R>
Propriedade SoEditor(const char* nome, Genero g, R (T::*get)() const, void (T::*set)(V) = nullptr)
{
    // The empty braces leave the loading setter unset. V falls back to the getter's type R when no
    // setter is passed, as the nullptr default gives nothing to deduce it from; a setter taking
    // const QString& beside a getter returning QString still works because the two types are
    // separate.
    Propriedade p{nome, g, [get](TBase* o) { return QVariant::fromValue((Como<T>(o)->*get)()); }, {}, std::nullopt};
    if (set)
        p.edita = [set](TBase* o, const QVariant& v) { (Como<T>(o)->*set)(v.template value<std::decay_t<V>>()); };
    p.soEditor = true;
    return p;
}

std::vector<Propriedade> PropriedadesDeTBase()
{
    // This list comes first in the list of each class, because Mais appends a class's own
    // properties after it. A property added here therefore appears in all the classes at once.
    std::vector<Propriedade> p;
    // What the platform's paint box publishes, then the object base's own.
    p.push_back(Inteiro<TBase>(
        "Left", [](TBase* o) { return o->Left(); },
        [](TBase* o, int v) { o->SetBounds(v, o->Top(), o->Width(), o->Height()); }));
    // Position and size share one call, so each of these setters replaces one number and hands the
    // other three back as they stand. Setting Top to 40 on an object at Left 10 that measures 100
    // by 60 calls SetBounds(10, 40, 100, 60).
    p.push_back(Inteiro<TBase>(
        "Top", [](TBase* o) { return o->Top(); },
        [](TBase* o, int v) { o->SetBounds(o->Left(), v, o->Width(), o->Height()); }));
    p.push_back(Inteiro<TBase>(
        "Width", [](TBase* o) { return o->Width(); },
        [](TBase* o, int v) { o->SetBounds(o->Left(), o->Top(), v, o->Height()); }));
    p.push_back(Inteiro<TBase>(
        "Height", [](TBase* o) { return o->Height(); },
        [](TBase* o, int v) { o->SetBounds(o->Left(), o->Top(), o->Width(), v); }));
    // The cursor is a constant: reading gives the same name for any object, and a value being set
    // is accepted and dropped. The setter has to exist, even though it does nothing, for a stored
    // Cursor to be taken without an error.
    p.push_back({"Cursor", Genero::Ident, [](TBase*) { return QVariant(QStringLiteral("crHandPoint")); },
                 [](TBase*, const QVariant&) {}, std::nullopt});
    p.push_back(Cor<TBase>(
        "Font.Color", [](TBase* o) { return o->Font().Cor; },
        [](TBase* o, TColor c) {
            // The font is changed by copying it, altering one member and setting the whole again.
            // The other members survive, and the object learns of the change through SetFont,
            // which writing to a copy alone would not achieve.
            TFonte f = o->Font();
            f.Cor = c;
            o->SetFont(f);
        }));
    // The height is published with its sign turned: 13 pixels read as -13. The setter does not
    // turn it back but passes the number to DefineAlturaPixels as it came.
    p.push_back(Inteiro<TBase>(
        "Font.Height", [](TBase* o) { return -o->Font().AlturaPixels(); },
        [](TBase* o, int v) {
            TFonte f = o->Font();
            f.DefineAlturaPixels(v);
            o->SetFont(f);
        }));
    p.push_back(Texto<TBase>(
        "Font.Name", [](TBase* o) { return o->Font().Nome; },
        [](TBase* o, const QString& v) {
            TFonte f = o->Font();
            f.Nome = v;
            o->SetFont(f);
        }));
    p.push_back(Estilos<TBase>(
        "Font.Style", [](TBase* o) { return o->Font().Estilo; },
        [](TBase* o, uint8_t e) {
            TFonte f = o->Font();
            f.Estilo = e;
            o->SetFont(f);
        }));
    Propriedade visivel = Booleano<TBase>(
        "Visible", [](TBase* o) { return o->isVisible(); }, [](TBase* o, bool v) { o->setVisible(v); });
    // Booleano gives no default, so it is added here before the property is copied into the list.
    // A visible object is the ordinary case, and only a hidden one differs from the default.
    visivel.padrao = QVariant(true);
    p.push_back(visivel);
    p.push_back(Texto<TBase>(
        "Nome", [](TBase* o) { return o->Nome(); }, [](TBase* o, const QString& v) { o->SetNome(v); }));
    p.push_back(Inteiro<TBase>(
        "OID", [](TBase* o) { return o->OID(); }, [](TBase* o, int v) { o->SetOID(v); }));
    p.push_back(Texto<TBase>(
        "Observacoes", [](TBase* o) { return o->Observacoes(); },
        [](TBase* o, const QString& v) { o->SetObservacoes(v); }));
    p.push_back(Texto<TBase>(
        "Dicionario", [](TBase* o) { return o->Dicionario(); },
        [](TBase* o, const QString& v) { o->SetDicionario(v); }));
    p.push_back(Cor<TBase>(
        "FontColor", [](TBase* o) { return o->FontColor(); }, [](TBase* o, TColor c) { o->SetFontColor(c); }));
    p.push_back(Estilos<TBase>(
        "FontStyles", [](TBase* o) { return o->FontStyles(); }, [](TBase* o, uint8_t e) { o->SetFontStyles(e); }));
    p.push_back(Texto<TBase>(
        "_AOcultos", [](TBase* o) { return o->_AOcultos(); }, [](TBase* o, const QString& v) { o->Set_AOcultos(v); }));
    p.push_back(Texto<TBase>(
        "Futuro", [](TBase* o) { return o->Futuro(); }, [](TBase* o, const QString& v) { o->SetFuturo(v); }));
    return p;
}

// Both lists are taken by value, so the caller's base list is left untouched and can be extended
// again for the next class. The order is kept, base first and then the class's own. Repeated names
// are not filtered out, so a class should not publish a name that its base list already has.
std::vector<Propriedade> Mais(std::vector<Propriedade> base, std::vector<Propriedade> proprias)
{
    base.insert(base.end(), proprias.begin(), proprias.end());
    return base;
}

using Classes = std::map<std::string, ClassePublicada, std::less<>>;

// Texts and the connector labels that are texts too.
void PublicaTextos(Classes& c, const std::vector<Propriedade>& base)
{
    // DefineLidos takes three values at once, so TamAuto and Tipo each pass their own and read the
    // other two from the object; loading one leaves the others as they are. A user's edit of
    // either goes to SetTamAuto or SetTipoMoldura instead. The list is kept in a variable because
    // two classes start from it.
    const auto texto = Mais(
        base,
        {
            Edita(Booleano<TBaseTexto>(
                      "TamAuto", [](TBaseTexto* o) { return o->TamAuto(); },
                      [](TBaseTexto* o, bool v) { o->DefineLidos(v, o->CorFundo(), o->TipoMoldura()); }),
                  &TBaseTexto::SetTamAuto),
            Cor<TBaseTexto>(
                "Cor", [](TBaseTexto* o) { return o->CorFundo(); }, [](TBaseTexto* o, TColor v) { o->SetCorFundo(v); }),
            Edita(Inteiro<TBaseTexto>(
                      "Tipo", [](TBaseTexto* o) { return o->TipoMoldura(); },
                      [](TBaseTexto* o, int v) { o->DefineLidos(o->TamAuto(), o->CorFundo(), v); }),
                  &TBaseTexto::SetTipoMoldura),
            Inteiro<TBaseTexto>(
                "TextAlin", [](TBaseTexto* o) { return o->Alinhamento(); },
                [](TBaseTexto* o, int v) { o->SetAlinhamento(static_cast<int16_t>(v)); }),
        });
    // An entry joins a maker, which builds a new object for the given model, with the list of
    // properties. The key must equal what the object's ClassName() returns, since
    // PropriedadeDoObjeto finds the list by that name.
    c["TTexto"] = {[](TModelo* m) { return new TTexto(m); }, texto};
    c["TCardinalidade"] = {
        [](TModelo* m) { return new TCardinalidade(m); },
        Mais(texto, {
                        Edita(Inteiro<TCardinalidade>(
                                  "Cardinalidade", [](TCardinalidade* o) { return o->Cardinalidade(); },
                                  [](TCardinalidade* o, int v) {
                                      // A loaded value outside the range becomes ZeroN rather than
                                      // an error, so the object still loads. Both ends are valid
                                      // values. The test relies on UmUm being the lowest constant
                                      // and ZeroN the highest, so a new one must fall between them
                                      // or the bounds must change. A user's edit does not pass
                                      // here; it goes straight to SetCardinalidade.
                                      o->DefineCardinalidadeDireta(v < Cardinalidade::UmUm || v > Cardinalidade::ZeroN
                                                                       ? Cardinalidade::ZeroN
                                                                       : v);
                                  }),
                              &TCardinalidade::SetCardinalidade),
                        Booleano<TCardinalidade>(
                            "Fixa", [](TCardinalidade* o) { return o->Fixa(); },
                            [](TCardinalidade* o, bool v) { o->SetFixa(v); }),
                        Texto<TCardinalidade>(
                            "_Comando", [](TCardinalidade* o) { return o->_Comando(); },
                            [](TCardinalidade* o, const QString& v) { o->Set_Comando(v); }),
                        SoEditor("Fraca", Genero::Booleano, &TCardinalidade::Fraca, &TCardinalidade::SetFraca),
                        SoEditor("OrientacaoLinha", Genero::Inteiro, &TCardinalidade::OrientacaoLinha,
                                 &TCardinalidade::SetOrientacaoLinha),
                    })};
}

// Both kinds of entity.
void PublicaEntidades(Classes& c, const std::vector<Propriedade>& base)
{
    // Common to the two entity classes, whose own properties are added after these.
    // AutoRelacionado is given without a setter, so an editor can show it but not change it.
    const auto entidade = Mais(base, {
                                         Inteiro<TBaseEntidade>(
                                             "_AutoRelacao", [](TBaseEntidade* o) { return o->_AutoRelacao(); },
                                             [](TBaseEntidade* o, int v) { o->Set_AutoRelacao(v); }),
                                         SoEditor("AutoRelacionado", Genero::Booleano, &TBaseEntidade::AutoRelacionado),
                                     });
    c["TEntidade"] = {[](TModelo* m) { return new TEntidade(m); },
                      Mais(entidade, {
                                         Inteiro<TEntidade>(
                                             "_Origem", [](TEntidade* o) { return o->_Origem(); },
                                             [](TEntidade* o, int v) { o->Set_Origem(v); }),
                                         Texto<TEntidade>(
                                             "_Origens", [](TEntidade* o) { return o->_Origens(); },
                                             [](TEntidade* o, const QString& v) { o->Set_Origens(v); }),
                                         SoEditor("Especializada", Genero::Booleano, &TEntidade::Especializada),
                                     })};
    // The four editor properties here have setters, so a user can change them on the entity, yet
    // they are not written with it. SetaDirecao is one of them, although TRelacao publishes the
    // same name as a stored property.
    c["TEntidadeAssoss"] = {
        [](TModelo* m) { return new TEntidadeAssoss(m); },
        Mais(entidade, {
                           Inteiro<TEntidadeAssoss>(
                               "_ChildRelacao", [](TEntidadeAssoss* o) { return o->_ChildRelacao(); },
                               [](TEntidadeAssoss* o, int v) { o->Set_ChildRelacao(v); }),
                           SoEditor("RelacaoNome", Genero::Texto, &TEntidadeAssoss::RelacaoNome,
                                    &TEntidadeAssoss::SetRelacaoNome),
                           SoEditor("RelecaoDicionario", Genero::Texto, &TEntidadeAssoss::RelecaoDicionario,
                                    &TEntidadeAssoss::SetRelecaoDicionario),
                           SoEditor("RelecaoObservacao", Genero::Texto, &TEntidadeAssoss::RelecaoObservacao,
                                    &TEntidadeAssoss::SetRelecaoObservacao),
                           SoEditor("SetaDirecao", Genero::Inteiro, &TEntidadeAssoss::SetaDirecao,
                                    &TEntidadeAssoss::SetSetaDirecao),
                       })};
}

// Everything relationship-like, and the specialisation.
void PublicaRelacoes(Classes& c, const std::vector<Propriedade>& base)
{
    // Shared by TRelacao and TChildRelacao, for which the arrow direction is stored. Loading and
    // editing use the same setter, as no separate edit path is given.
    const auto maxRelacao = Mais(base, {
                                           Inteiro<TBaseRelacao>(
                                               "SetaDirecao", [](TBaseRelacao* o) { return o->SetaDirecao(); },
                                               [](TBaseRelacao* o, int v) { o->SetSetaDirecao(v); }),
                                       });
    c["TRelacao"] = {[](TModelo* m) { return new TRelacao(m); }, maxRelacao};
    c["TChildRelacao"] = {[](TModelo* m) { return new TChildRelacao(m); }, maxRelacao};
    // This class takes the base list as it is, so SetaDirecao is neither stored nor offered to an
    // editor for it.
    c["TAutoRelacao"] = {[](TModelo* m) { return new TAutoRelacao(m); }, base};
    // The member pointers belong to TBaseRelacao, so the template deduces that class and the
    // checked cast is made to it, not to TLigaTabela. The direction can be edited here but is not
    // stored.
    c["TLigaTabela"] = {[](TModelo* m) { return new TLigaTabela(m); },
                        Mais(base, {SoEditor("SetaDirecao", Genero::Inteiro, &TBaseRelacao::SetaDirecao,
                                             &TBaseRelacao::SetSetaDirecao)})};
    // Tipo has two ways in: DefineTipoLido when loading and SetTipo for a user's edit. Parcial and
    // _EntBase use one setter for both, and Restrito can only be read.
    c["TEspecializacao"] = {[](TModelo* m) { return new TEspecializacao(m); },
                            Mais(base, {
                                           Edita(Inteiro<TEspecializacao>(
                                                     "Tipo", [](TEspecializacao* o) { return o->Tipo(); },
                                                     [](TEspecializacao* o, int v) { o->DefineTipoLido(v); }),
                                                 &TEspecializacao::SetTipo),
                                           Booleano<TEspecializacao>(
                                               "Parcial", [](TEspecializacao* o) { return o->Parcial(); },
                                               [](TEspecializacao* o, bool v) { o->SetParcial(v); }),
                                           Inteiro<TEspecializacao>(
                                               "_EntBase", [](TEspecializacao* o) { return o->_EntBase(); },
                                               [](TEspecializacao* o, int v) { o->Set_EntBase(v); }),
                                           SoEditor("Restrito", Genero::Booleano, &TEspecializacao::Restrito),
                                       })};
}

// Attributes and their bars.
void PublicaAtributos(Classes& c, const std::vector<Propriedade>& base)
{
    // Multivalorado, MinCard and MaxCard load through one call that takes the flag, then the
    // maximum, then the minimum. Each replaces its own argument and reads the other two from the
    // object. Mind the order: the maximum comes before the minimum, and since both are integers a
    // swap would still compile.
    c["TAtributo"] = {
        [](TModelo* m) { return new TAtributo(m); },
        Mais(base,
             {
                 Booleano<TAtributo>(
                     "Identificador", [](TAtributo* o) { return o->Identificador(); },
                     [](TAtributo* o, bool v) { o->SetIdentificador(v); }),
                 Edita(Booleano<TAtributo>(
                           "Multivalorado", [](TAtributo* o) { return o->Multivalorado(); },
                           [](TAtributo* o, bool v) { o->DefineCardinalidadeLida(v, o->MaxCard(), o->MinCard()); }),
                       &TAtributo::SetMultivalorado),
                 Edita(Inteiro<TAtributo>(
                           "MinCard", [](TAtributo* o) { return o->MinCard(); },
                           [](TAtributo* o, int v) {
                               // The minimum can only be 0 or 1 when loaded: -2 becomes 0 and 5
                               // becomes 1. The limit belongs to this path alone, as an edit hands
                               // its number to SetMinCard unchanged.
                               o->DefineCardinalidadeLida(o->Multivalorado(), o->MaxCard(), qBound(0, v, 1));
                           }),
                       &TAtributo::SetMinCard),
                 Edita(Inteiro<TAtributo>(
                           "MaxCard", [](TAtributo* o) { return o->MaxCard(); },
                           [](TAtributo* o, int v) {
                               // A loaded maximum is held between 1 and AtributoMaxN, so 0 becomes
                               // 1 and anything above the top becomes the top. An edit goes to
                               // SetMaxCard without this limit.
                               o->DefineCardinalidadeLida(o->Multivalorado(), qBound(1, v, Cardinalidade::AtributoMaxN),
                                                          o->MinCard());
                           }),
                       &TAtributo::SetMaxCard),
                 Texto<TAtributo>(
                     "TipoDoValor", [](TAtributo* o) { return o->TipoDoValor(); },
                     [](TAtributo* o, const QString& v) { o->SetTipoDoValor(v); }),
                 Inteiro<TAtributo>(
                     "Altura", [](TAtributo* o) { return o->Altura(); }, [](TAtributo* o, int v) { o->SetAltura(v); }),
                 Edita(Booleano<TAtributo>(
                           "TamAuto", [](TAtributo* o) { return o->TamAuto(); },
                           [](TAtributo* o, bool v) { o->DefineTamAutoLido(v); }),
                       &TAtributo::SetTamAuto),
                 Edita(Inteiro<TAtributo>(
                           "Desvio", [](TAtributo* o) { return o->Desvio(); },
                           [](TAtributo* o, int v) { o->DefineDesvioLido(v); }),
                       &TAtributo::SetDesvio),
                 Edita(Inteiro<TAtributo>(
                           "ForcaOrientacao", [](TAtributo* o) { return o->ForcaOrientacao(); },
                           [](TAtributo* o, int v) { o->DefineOrientacaoLida(v); }),
                       &TAtributo::SetForcaOrientacao),
                 Inteiro<TAtributo>(
                     "_Dono", [](TAtributo* o) { return o->_Dono(); }, [](TAtributo* o, int v) { o->Set_Dono(v); }),
                 SoEditor("Opcional", Genero::Booleano, &TAtributo::Opcional, &TAtributo::SetOpcional),
                 SoEditor("Composto", Genero::Booleano, &TAtributo::Composto),
             })};
    // The bar adds only _Dono to the base list, stored and set in the same way as the property of
    // that name in TAtributo.
    c["TBarraDeAtributos"] = {[](TModelo* m) { return new TBarraDeAtributos(m); },
                              Mais(base, {
                                             Inteiro<TBarraDeAtributos>(
                                                 "_Dono", [](TBarraDeAtributos* o) { return o->_Dono(); },
                                                 [](TBarraDeAtributos* o, int v) { o->Set_Dono(v); }),
                                         })};
}

// Tables and their fields.
void PublicaTabelas(Classes& c, const std::vector<Propriedade>& base)
{
    // cOrdem is loaded with DefinecOrdem and edited with SetcOrdem. QtdCampos and Chaves have no
    // setter, so they are for display only and an attempt to edit them is refused.
    c["TTabela"] = {
        [](TModelo* m) { return new TTabela(m); },
        Mais(base, {
                       Cor<TTabela>(
                           "Color", [](TTabela* o) { return o->Cor(); }, [](TTabela* o, TColor v) { o->SetCor(v); }),
                       Texto<TTabela>(
                           "_Campos", [](TTabela* o) { return o->_Campos(); },
                           [](TTabela* o, const QString& v) { o->Set_Campos(v); }),
                       Texto<TTabela>(
                           "Complemento", [](TTabela* o) { return o->Complemento(); },
                           [](TTabela* o, const QString& v) { o->SetComplemento(v); }),
                       Edita(Inteiro<TTabela>(
                                 "cOrdem", [](TTabela* o) { return o->cOrdem(); },
                                 [](TTabela* o, int v) { o->DefinecOrdem(v); }),
                             &TTabela::SetcOrdem),
                       SoEditor("QtdCampos", Genero::Inteiro, &TTabela::QtdCampos),
                       SoEditor("Chaves", Genero::Texto, &TTabela::Chaves),
                   })};
    // _TabOri and _CampoOri are the stored pair, while TabOrigem and CampoOrigem serve the
    // editors. The last two are written out member by member: name, kind, getter, empty loading
    // setter, no default, edit setter and the editor-only flag. The order must follow the struct.
    // Tipo is read with TipoProprio() but written with SetTipo().
    c["TCampo"] = {
        [](TModelo* m) { return new TCampo(m); },
        Mais(base,
             {
                 Texto<TCampo>(
                     "Complemento", [](TCampo* o) { return o->Complemento(); },
                     [](TCampo* o, const QString& v) { o->SetComplemento(v); }),
                 Edita(Booleano<TCampo>(
                           "ApenasSeparador", [](TCampo* o) { return o->ApenasSeparador(); },
                           [](TCampo* o, bool v) { o->DefineSeparadorLido(v); }),
                       &TCampo::SetApenasSeparador),
                 Booleano<TCampo>(
                     "IsKey", [](TCampo* o) { return o->IsKey(); }, [](TCampo* o, bool v) { o->SetIsKey(v); }),
                 Booleano<TCampo>(
                     "IsFKey", [](TCampo* o) { return o->IsFKey(); }, [](TCampo* o, bool v) { o->SetIsFKey(v); }),
                 Texto<TCampo>(
                     "Tipo", [](TCampo* o) { return o->TipoProprio(); },
                     [](TCampo* o, const QString& v) { o->SetTipo(v); }),
                 Inteiro<TCampo>(
                     "_Dono", [](TCampo* o) { return o->_Dono(); }, [](TCampo* o, int v) { o->Set_Dono(v); }),
                 Inteiro<TCampo>(
                     "_TabOri", [](TCampo* o) { return o->_TabOri(); }, [](TCampo* o, int v) { o->Set_TabOri(v); }),
                 Inteiro<TCampo>(
                     "_CampoOri", [](TCampo* o) { return o->_CampoOri(); },
                     [](TCampo* o, int v) { o->Set_CampoOri(v); }),
                 Inteiro<TCampo>(
                     "ddlOnUpdate", [](TCampo* o) { return o->ddlOnUpdate(); },
                     [](TCampo* o, int v) { o->SetddlOnUpdate(v); }),
                 Inteiro<TCampo>(
                     "ddlOnDelete", [](TCampo* o) { return o->ddlOnDelete(); },
                     [](TCampo* o, int v) { o->SetddlOnDelete(v); }),
                 SoEditor("oIndex", Genero::Inteiro, &TCampo::oIndex, &TCampo::SetoIndex),
                 {"TabOrigem",
                  Genero::Inteiro,
                  [](TBase* o) { return QVariant(Como<TCampo>(o)->TabOrigem()); },
                  {},
                  std::nullopt,
                  [](TBase* o, const QVariant& v) { Como<TCampo>(o)->SetTabOrigem(v.toInt()); },
                  true},
                 {"CampoOrigem",
                  Genero::Inteiro,
                  [](TBase* o) { return QVariant(Como<TCampo>(o)->CampoOrigem()); },
                  {},
                  std::nullopt,
                  [](TBase* o, const QVariant& v) { Como<TCampo>(o)->SetCampoOrigem(v.toInt()); },
                  true},
             })};
}

} // namespace

// The comparator std::less<> lets ClasseDe search with a string_view without building a
// std::string.
const std::map<std::string, ClassePublicada, std::less<>>& ClassesPublicadas()
{
    // Built on the first call and never changed afterwards, so the references and pointers handed
    // out stay valid while the program runs. The language also guarantees that a static local is
    // initialised once, even if two threads arrive together.
    static const Classes classes = [] {
        Classes c;
        // Made once and passed by const reference; each class gets its own copy of these entries.
        const auto base = PropriedadesDeTBase();
        PublicaTextos(c, base);
        PublicaEntidades(c, base);
        PublicaRelacoes(c, base);
        PublicaAtributos(c, base);
        PublicaTabelas(c, base);
        return c;
    }();
    return classes;
}

// Gives null for a name that is not published, which callers must check. Otherwise the pointer
// leads into the static map, so it must not be deleted.
const ClassePublicada* ClasseDe(std::string_view nome)
{
    const auto it = ClassesPublicadas().find(nome);
    return it == ClassesPublicadas().end() ? nullptr : &it->second;
}

const std::vector<PropriedadeDoModelo>& PropriedadesDoModelo()
{
    // Also built once. None of these entries has a separate edit setter, so a user's change takes
    // the same path as a loaded value and meets the same checks.
    static const std::vector<PropriedadeDoModelo> p = [] {
        std::vector<PropriedadeDoModelo> r;
        r.push_back({"TipoDeModelo", Genero::Inteiro, [](TModelo* m) { return QVariant(m->TipoDeModelo()); },
                     [](TModelo* m, const QVariant& v) {
                         // Only the four kinds of schema exist; any other is not a schema of ours.
                         const int tipo = v.toInt();
                         // The check comes before DefineTipoLido, so a refused document keeps the
                         // type it had. Unlike a cardinality out of range, which is replaced, a
                         // wrong type stops the load, and the same exception meets a user who
                         // edits it.
                         if (tipo < TipoDeModelo::Conceitual || tipo > TipoDeModelo::Fisico)
                             throw ValorInvalido("tipo de esquema desconhecido");
                         m->DefineTipoLido(tipo);
                     },
                     std::nullopt});
        r.push_back({"Font.Color", Genero::Cor, [](TModelo* m) { return QVariant(static_cast<int>(m->Font().Cor)); },
                     [](TModelo* m, const QVariant& v) {
                         // As with the objects, the font is copied, altered in one member and set
                         // whole, so the colour, height, name and style can arrive in any order
                         // without undoing one another.
                         TFonte f = m->Font();
                         f.Cor = static_cast<TColor>(v.toInt());
                         m->SetFont(f);
                     },
                     std::nullopt});
        r.push_back({"Font.Height", Genero::Inteiro, [](TModelo* m) { return QVariant(-m->Font().AlturaPixels()); },
                     [](TModelo* m, const QVariant& v) {
                         TFonte f = m->Font();
                         f.DefineAlturaPixels(v.toInt());
                         m->SetFont(f);
                     },
                     std::nullopt});
        r.push_back({"Font.Name", Genero::Texto, [](TModelo* m) { return QVariant(m->Font().Nome); },
                     [](TModelo* m, const QVariant& v) {
                         TFonte f = m->Font();
                         f.Nome = v.toString();
                         m->SetFont(f);
                     },
                     std::nullopt});
        r.push_back({"Font.Style", Genero::Conjunto,
                     [](TModelo* m) { return QVariant(NomesDoEstilo(m->Font().Estilo)); },
                     [](TModelo* m, const QVariant& v) {
                         TFonte f = m->Font();
                         // An unknown style name throws here, before SetFont is reached, and the
                         // document's font stays as it was.
                         f.Estilo = EstiloDosNomes(v.toStringList());
                         m->SetFont(f);
                     },
                     std::nullopt});
        // The empty text given as default marks the author as unset; Observacao is treated alike.
        r.push_back({"Autor", Genero::Texto, [](TModelo* m) { return QVariant(m->Autor()); },
                     [](TModelo* m, const QVariant& v) { m->SetAutor(v.toString()); }, QVariant(QString())});
        r.push_back({"Observacao", Genero::Texto, [](TModelo* m) { return QVariant(m->Observacao()); },
                     [](TModelo* m, const QVariant& v) { m->SetObservacao(v.toString()); }, QVariant(QString())});
        return r;
    }();
    return p;
}

namespace {

// A value as a user gives it, turned into what the property's kind holds.
QVariant ValorEditado(Genero g, const QVariant& v)
{
    // Text gets a strict reading below, because QVariant's own conversions hide mistakes. Values
    // that already have another type, such as an int or a bool, are simply converted.
    const bool texto = v.typeId() == QMetaType::QString;
    switch (g) {
    case Genero::Inteiro: {
        if (!texto)
            return QVariant(v.toInt());
        bool ok = false;
        // Spaces around the number are allowed, so " 42 " gives 42, while "4x" and an empty text
        // throw. Without the flag they would silently become 0.
        const int n = v.toString().trimmed().toInt(&ok);
        if (!ok)
            throw ValorInvalido("número inválido");
        return QVariant(n);
    }
    case Genero::Booleano: {
        if (!texto)
            return QVariant(v.toBool());
        // Only True and False are accepted, in any letter case and with spaces around them.
        // QVariant's toBool would take almost any non-empty text as true, so a misspelt "Flase"
        // would switch the property on.
        const QString t = v.toString().trimmed();
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return QVariant(true);
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return QVariant(false);
        throw ValorInvalido("valor lógico inválido");
    }
    case Genero::Cor: {
        if (!texto)
            return QVariant(v.toInt());
        bool ok = false;
        // A text is looked up by CorDoNome, and one it does not recognise throws. The result goes
        // back to int because that is what the colour setters read.
        const TColor c = CorDoNome(v.toString(), &ok);
        if (!ok)
            throw ValorInvalido("cor inválida");
        return QVariant(static_cast<int>(c));
    }
    // The names are not checked here but in the setter, through EstiloDosNomes. A single string
    // becomes a list of one name.
    case Genero::Conjunto: return QVariant(v.toStringList());
    case Genero::Texto:
    case Genero::Ident: break;
    }
    // Text and identifiers come out as the user gave them, without trimming, so spaces at the ends
    // are kept.
    return QVariant(v.toString());
}

// One body for both objects and the document, as the two kinds of property differ only in the type
// they act on. It is told apart from the Edita above by its three arguments.
template <class Alvo>
void Edita(const PropriedadeDe<Alvo>* p, Alvo* o, const QVariant& valor)
{
    // A null p covers an unknown property, an unpublished class and a null object alike, so they
    // all end in this one message. Testing it first also keeps a null object from reaching a
    // setter.
    if (!p || p->SomenteLeitura())
        throw ValorInvalido("propriedade somente de leitura");
    // The conversion runs before any setter, so a bad value throws with the target unchanged. The
    // edit setter is then preferred and the loading one is the fallback. Editing Left with " 12 "
    // gives 12, finds no edit setter and goes through SetBounds; editing MinCard calls SetMinCard.
    const QVariant v = ValorEditado(p->genero, valor);
    (p->edita ? p->edita : p->define)(o, v);
}

} // namespace

const Propriedade* PropriedadeDoObjeto(TBase* objeto, std::string_view nome)
{
    // The class is taken from the object itself, by name, so the list always belongs to the
    // object's published class. A null object or an unknown class gives null instead of an error.
    const ClassePublicada* c = objeto ? ClasseDe(objeto->ClassName()) : nullptr;
    // The length is passed on because a string_view need not end in a zero byte.
    return c ? PropriedadeChamada(c->propriedades, QString::fromUtf8(nome.data(), static_cast<qsizetype>(nome.size())))
             : nullptr;
}

// The result points into the static list of the document's properties, so callers may keep it but
// not delete it.
const PropriedadeDoModelo* PropriedadeDoModeloChamada(std::string_view nome)
{
    return PropriedadeChamada(PropriedadesDoModelo(),
                              QString::fromUtf8(nome.data(), static_cast<qsizetype>(nome.size())));
}

// Throws ValorInvalido when the property cannot be found or changed, or when the value does not
// fit its kind; callers that take values from a user should be ready to catch it.
void EditaPropriedade(TBase* objeto, std::string_view nome, const QVariant& valor)
{
    Edita(PropriedadeDoObjeto(objeto, nome), objeto, valor);
}

// Here the property is found without looking at the document, so a null document is not turned
// into an exception as a null object is. The caller must pass a valid one.
void EditaPropriedade(TModelo* modelo, std::string_view nome, const QVariant& valor)
{
    Edita(PropriedadeDoModeloChamada(nome), modelo, valor);
}
