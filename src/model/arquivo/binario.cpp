// The binary schema file: a 6-byte version header and the document's component
// stream ("TPF0"): the root TModelo with its published properties and the defined
// property "Template", then every diagram object in drawing order with the published
// properties of its class. Connectors are not in the stream: their labels carry them
// (_Comando) and rebuild them after reading.

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <functional>
#include <map>

#include "att.h"
#include "io/fluxo.h"
#include "io/xmlio.h"
#include "mensagens.h"
#include "modelo.h"
#include "objects/atributo.h"
#include "objects/entidade.h"
#include "objects/generalizacao.h"
#include "objects/ligacao.h"
#include "objects/relacao.h"
#include "objects/tabela.h"
#include "objects/texto.h"
#include "template/template.h"
#include "visual.h"

using fluxo::Escritor;
using fluxo::Leitor;

namespace {

// ---------------------------------------------------------------------------
// colours and cursors by name, as the form-file format writes them

const std::pair<const char*, TColor> NomesDeCores[] = {
    {"clBlack", cores::clBlack},   {"clMaroon", cores::clMaroon}, {"clGreen", cores::clGreen},
    {"clOlive", cores::clOlive},   {"clNavy", cores::clNavy},     {"clPurple", cores::clPurple},
    {"clTeal", cores::clTeal},     {"clGray", cores::clGray},     {"clSilver", cores::clSilver},
    {"clRed", cores::clRed},       {"clLime", cores::clLime},     {"clYellow", cores::clYellow},
    {"clBlue", cores::clBlue},     {"clFuchsia", cores::clFuchsia}, {"clAqua", cores::clAqua},
    {"clWhite", cores::clWhite},   {"clBtnFace", cores::clBtnFace}, {"clWindow", cores::clWindow},
    {"clWindowText", cores::clWindowText},
};

void EscreveCor(Escritor& e, TColor c)
{
    for (const auto& [nome, valor] : NomesDeCores)
        if (valor == c) {
            e.Ident(QString::fromLatin1(nome));
            return;
        }
    e.Inteiro(c);
}

TColor LeCor(Leitor& l)
{
    if (l.ProximoTipo() == fluxo::vaIdent) {
        const QString nome = l.Ident();
        for (const auto& [n, valor] : NomesDeCores)
            if (nome.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
                return valor;
        throw fluxo::ErroDeLeitura("cor desconhecida");
    }
    return static_cast<TColor>(l.Inteiro32());
}

uint8_t EstiloDosNomes(const QStringList& nomes)
{
    bool ok = false;
    const uint8_t e = EstiloDosNomes(nomes, &ok);
    if (!ok)
        throw fluxo::ErroDeLeitura("estilo de fonte desconhecido");
    return e;
}

// ---------------------------------------------------------------------------
// published properties by class

// One published property: how it is written (false: not written, as for an empty
// text) and how it is read.
enum class Genero { Inteiro, Texto, Booleano, Conjunto, Cor, Ident };

struct Propriedade {
    const char* nome;
    std::function<bool(TBase*, Escritor&)> escreve;
    std::function<void(TBase*, Leitor&)> le;
    Genero genero;
};

// Whether a value of this tag can be read into a property of the kind; any other value
// is skipped whole by its tag, so the stream stays in step.
bool Aceita(Genero g, fluxo::Tipo t)
{
    using namespace fluxo;
    const bool inteiro = t == vaInt8 || t == vaInt16 || t == vaInt32;
    switch (g) {
    case Genero::Inteiro: return inteiro;
    case Genero::Texto:
        return t == vaString || t == vaLString || t == vaUTF8String || t == vaWString || t == vaUString;
    case Genero::Booleano: return t == vaFalse || t == vaTrue;
    case Genero::Conjunto: return t == vaSet;
    case Genero::Cor: return inteiro || t == vaIdent;
    case Genero::Ident: return t == vaIdent || t == vaFalse || t == vaTrue || t == vaNil || t == vaNull;
    }
    return false;
}

template <class T>
T* Como(TBase* o)
{
    auto* t = dynamic_cast<T*>(o);
    if (!t)
        throw fluxo::ErroDeLeitura("propriedade de outra classe");
    return t;
}

template <class T>
Propriedade Inteiro(const char* nome, std::function<int(T*)> get, std::function<void(T*, int)> set)
{
    return {nome, [get](TBase* o, Escritor& e) { e.Inteiro(get(Como<T>(o))); return true; },
            [set](TBase* o, Leitor& l) { set(Como<T>(o), l.Inteiro32()); }, Genero::Inteiro};
}

template <class T>
Propriedade Texto(const char* nome, std::function<QString(T*)> get, std::function<void(T*, const QString&)> set)
{
    return {nome,
            [get](TBase* o, Escritor& e) {
                const QString v = get(Como<T>(o));
                if (v.isEmpty())
                    return false;
                e.Texto(v);
                return true;
            },
            [set](TBase* o, Leitor& l) { set(Como<T>(o), l.Texto()); }, Genero::Texto};
}

template <class T>
Propriedade Booleano(const char* nome, std::function<bool(T*)> get, std::function<void(T*, bool)> set)
{
    return {nome, [get](TBase* o, Escritor& e) { e.Booleano(get(Como<T>(o))); return true; },
            [set](TBase* o, Leitor& l) { set(Como<T>(o), l.Booleano()); }, Genero::Booleano};
}

template <class T>
Propriedade Cor(const char* nome, std::function<TColor(T*)> get, std::function<void(T*, TColor)> set)
{
    return {nome, [get](TBase* o, Escritor& e) { EscreveCor(e, get(Como<T>(o))); return true; },
            [set](TBase* o, Leitor& l) { set(Como<T>(o), LeCor(l)); }, Genero::Cor};
}

struct Classe {
    std::function<TBase*(TModelo*)> cria;
    std::vector<Propriedade> propriedades; // ancestors first
};

std::vector<Propriedade> PropriedadesDeTBase()
{
    std::vector<Propriedade> p;
    // What the platform's paint box publishes, then the object base's own.
    p.push_back(Inteiro<TBase>("Left", [](TBase* o) { return o->Left(); },
                               [](TBase* o, int v) { o->SetBounds(v, o->Top(), o->Width(), o->Height()); }));
    p.push_back(Inteiro<TBase>("Top", [](TBase* o) { return o->Top(); },
                               [](TBase* o, int v) { o->SetBounds(o->Left(), v, o->Width(), o->Height()); }));
    p.push_back(Inteiro<TBase>("Width", [](TBase* o) { return o->Width(); },
                               [](TBase* o, int v) { o->SetBounds(o->Left(), o->Top(), v, o->Height()); }));
    p.push_back(Inteiro<TBase>("Height", [](TBase* o) { return o->Height(); },
                               [](TBase* o, int v) { o->SetBounds(o->Left(), o->Top(), o->Width(), v); }));
    p.push_back({"Cursor", [](TBase*, Escritor& e) { e.Ident("crHandPoint"); return true; },
                 [](TBase*, Leitor& l) { l.Ident(); }, Genero::Ident});
    p.push_back(Cor<TBase>("Font.Color", [](TBase* o) { return o->Font().Cor; },
                           [](TBase* o, TColor c) { TFonte f = o->Font(); f.Cor = c; o->SetFont(f); }));
    p.push_back(Inteiro<TBase>("Font.Height", [](TBase* o) { return -o->Font().AlturaPixels(); },
                               [](TBase* o, int v) {
                                   TFonte f = o->Font();
                                   f.DefineAlturaPixels(v);
                                   o->SetFont(f);
                               }));
    p.push_back(Texto<TBase>("Font.Name", [](TBase* o) { return o->Font().Nome; },
                             [](TBase* o, const QString& v) { TFonte f = o->Font(); f.Nome = v; o->SetFont(f); }));
    p.push_back({"Font.Style", [](TBase* o, Escritor& e) { e.Conjunto(NomesDoEstilo(o->Font().Estilo)); return true; },
                 [](TBase* o, Leitor& l) { TFonte f = o->Font(); f.Estilo = EstiloDosNomes(l.Conjunto()); o->SetFont(f); },
                 Genero::Conjunto});
    p.push_back({"Visible",
                 [](TBase* o, Escritor& e) {
                     if (o->isVisible())
                         return false;
                     e.Booleano(false);
                     return true;
                 },
                 [](TBase* o, Leitor& l) { o->setVisible(l.Booleano()); }, Genero::Booleano});
    p.push_back(Texto<TBase>("Nome", [](TBase* o) { return o->Nome(); }, [](TBase* o, const QString& v) { o->SetNome(v); }));
    p.push_back(Inteiro<TBase>("OID", [](TBase* o) { return o->OID(); }, [](TBase* o, int v) { o->SetOID(v); }));
    p.push_back(Texto<TBase>("Observacoes", [](TBase* o) { return o->Observacoes(); },
                             [](TBase* o, const QString& v) { o->SetObservacoes(v); }));
    p.push_back(Texto<TBase>("Dicionario", [](TBase* o) { return o->Dicionario(); },
                             [](TBase* o, const QString& v) { o->SetDicionario(v); }));
    p.push_back(Cor<TBase>("FontColor", [](TBase* o) { return o->FontColor(); },
                           [](TBase* o, TColor c) { o->SetFontColor(c); }));
    p.push_back({"FontStyles", [](TBase* o, Escritor& e) { e.Conjunto(NomesDoEstilo(o->FontStyles())); return true; },
                 [](TBase* o, Leitor& l) { o->SetFontStyles(EstiloDosNomes(l.Conjunto())); }, Genero::Conjunto});
    p.push_back(Texto<TBase>("_AOcultos", [](TBase* o) { return o->_AOcultos(); },
                             [](TBase* o, const QString& v) { o->Set_AOcultos(v); }));
    p.push_back(Texto<TBase>("Futuro", [](TBase* o) { return o->Futuro(); }, [](TBase* o, const QString& v) { o->SetFuturo(v); }));
    return p;
}

std::vector<Propriedade> Mais(std::vector<Propriedade> base, std::vector<Propriedade> proprias)
{
    base.insert(base.end(), proprias.begin(), proprias.end());
    return base;
}

const std::map<std::string, Classe, std::less<>>& Classes()
{
    static const std::map<std::string, Classe, std::less<>> classes = [] {
        std::map<std::string, Classe, std::less<>> c;
        const auto base = PropriedadesDeTBase();
        const auto texto = Mais(base, {
            Booleano<TBaseTexto>("TamAuto", [](TBaseTexto* o) { return o->TamAuto(); },
                                 [](TBaseTexto* o, bool v) { o->DefineLidos(v, o->CorFundo(), o->TipoMoldura()); }),
            Cor<TBaseTexto>("Cor", [](TBaseTexto* o) { return o->CorFundo(); }, [](TBaseTexto* o, TColor v) { o->SetCorFundo(v); }),
            Inteiro<TBaseTexto>("Tipo", [](TBaseTexto* o) { return o->TipoMoldura(); },
                                [](TBaseTexto* o, int v) { o->DefineLidos(o->TamAuto(), o->CorFundo(), v); }),
            Inteiro<TBaseTexto>("TextAlin", [](TBaseTexto* o) { return o->Alinhamento(); },
                                [](TBaseTexto* o, int v) { o->SetAlinhamento(static_cast<int16_t>(v)); }),
        });
        c["TTexto"] = {[](TModelo* m) { return new TTexto(m); }, texto};
        c["TCardinalidade"] = {[](TModelo* m) { return new TCardinalidade(m); },
                               Mais(texto, {
            Inteiro<TCardinalidade>("Cardinalidade", [](TCardinalidade* o) { return o->Cardinalidade(); },
                                    [](TCardinalidade* o, int v) { o->DefineCardinalidadeDireta(v < Cardinalidade::UmUm || v > Cardinalidade::ZeroN ? Cardinalidade::ZeroN : v); }),
            Booleano<TCardinalidade>("Fixa", [](TCardinalidade* o) { return o->Fixa(); }, [](TCardinalidade* o, bool v) { o->SetFixa(v); }),
            Texto<TCardinalidade>("_Comando", [](TCardinalidade* o) { return o->_Comando(); },
                                  [](TCardinalidade* o, const QString& v) { o->Set_Comando(v); }),
        })};
        const auto entidade = Mais(base, {
            Inteiro<TBaseEntidade>("_AutoRelacao", [](TBaseEntidade* o) { return o->_AutoRelacao(); },
                                   [](TBaseEntidade* o, int v) { o->Set_AutoRelacao(v); }),
        });
        c["TEntidade"] = {[](TModelo* m) { return new TEntidade(m); },
                          Mais(entidade, {
            Inteiro<TEntidade>("_Origem", [](TEntidade* o) { return o->_Origem(); }, [](TEntidade* o, int v) { o->Set_Origem(v); }),
            Texto<TEntidade>("_Origens", [](TEntidade* o) { return o->_Origens(); },
                             [](TEntidade* o, const QString& v) { o->Set_Origens(v); }),
        })};
        c["TEntidadeAssoss"] = {[](TModelo* m) { return new TEntidadeAssoss(m); },
                                Mais(entidade, {
            Inteiro<TEntidadeAssoss>("_ChildRelacao", [](TEntidadeAssoss* o) { return o->_ChildRelacao(); },
                                     [](TEntidadeAssoss* o, int v) { o->Set_ChildRelacao(v); }),
        })};
        const auto maxRelacao = Mais(base, {
            Inteiro<TBaseRelacao>("SetaDirecao", [](TBaseRelacao* o) { return o->SetaDirecao(); },
                                  [](TBaseRelacao* o, int v) { o->SetSetaDirecao(v); }),
        });
        c["TRelacao"] = {[](TModelo* m) { return new TRelacao(m); }, maxRelacao};
        c["TChildRelacao"] = {[](TModelo* m) { return new TChildRelacao(m); }, maxRelacao};
        c["TAutoRelacao"] = {[](TModelo* m) { return new TAutoRelacao(m); }, base};
        c["TLigaTabela"] = {[](TModelo* m) { return new TLigaTabela(m); }, base};
        c["TEspecializacao"] = {[](TModelo* m) { return new TEspecializacao(m); },
                                Mais(base, {
            Inteiro<TEspecializacao>("Tipo", [](TEspecializacao* o) { return o->Tipo(); },
                                     [](TEspecializacao* o, int v) { o->DefineTipoLido(v); }),
            Booleano<TEspecializacao>("Parcial", [](TEspecializacao* o) { return o->Parcial(); },
                                      [](TEspecializacao* o, bool v) { o->SetParcial(v); }),
            Inteiro<TEspecializacao>("_EntBase", [](TEspecializacao* o) { return o->_EntBase(); },
                                     [](TEspecializacao* o, int v) { o->Set_EntBase(v); }),
        })};
        c["TAtributo"] = {[](TModelo* m) { return new TAtributo(m); },
                          Mais(base, {
            Booleano<TAtributo>("Identificador", [](TAtributo* o) { return o->Identificador(); },
                                [](TAtributo* o, bool v) { o->SetIdentificador(v); }),
            Booleano<TAtributo>("Multivalorado", [](TAtributo* o) { return o->Multivalorado(); },
                                [](TAtributo* o, bool v) { o->DefineCardinalidadeLida(v, o->MaxCard(), o->MinCard()); }),
            Inteiro<TAtributo>("MinCard", [](TAtributo* o) { return o->MinCard(); },
                               [](TAtributo* o, int v) { o->DefineCardinalidadeLida(o->Multivalorado(), o->MaxCard(), qBound(0, v, 1)); }),
            Inteiro<TAtributo>("MaxCard", [](TAtributo* o) { return o->MaxCard(); },
                               [](TAtributo* o, int v) { o->DefineCardinalidadeLida(o->Multivalorado(), qBound(1, v, Cardinalidade::AtributoMaxN), o->MinCard()); }),
            Texto<TAtributo>("TipoDoValor", [](TAtributo* o) { return o->TipoDoValor(); },
                             [](TAtributo* o, const QString& v) { o->SetTipoDoValor(v); }),
            Inteiro<TAtributo>("Altura", [](TAtributo* o) { return o->Altura(); }, [](TAtributo* o, int v) { o->SetAltura(v); }),
            Booleano<TAtributo>("TamAuto", [](TAtributo* o) { return o->TamAuto(); }, [](TAtributo* o, bool v) { o->DefineTamAutoLido(v); }),
            Inteiro<TAtributo>("Desvio", [](TAtributo* o) { return o->Desvio(); }, [](TAtributo* o, int v) { o->DefineDesvioLido(v); }),
            Inteiro<TAtributo>("ForcaOrientacao", [](TAtributo* o) { return o->ForcaOrientacao(); },
                               [](TAtributo* o, int v) { o->DefineOrientacaoLida(v); }),
            Inteiro<TAtributo>("_Dono", [](TAtributo* o) { return o->_Dono(); }, [](TAtributo* o, int v) { o->Set_Dono(v); }),
        })};
        c["TBarraDeAtributos"] = {[](TModelo* m) { return new TBarraDeAtributos(m); },
                                  Mais(base, {
            Inteiro<TBarraDeAtributos>("_Dono", [](TBarraDeAtributos* o) { return o->_Dono(); },
                                       [](TBarraDeAtributos* o, int v) { o->Set_Dono(v); }),
        })};
        c["TTabela"] = {[](TModelo* m) { return new TTabela(m); },
                        Mais(base, {
            Cor<TTabela>("Color", [](TTabela* o) { return o->Cor(); }, [](TTabela* o, TColor v) { o->SetCor(v); }),
            Texto<TTabela>("_Campos", [](TTabela* o) { return o->_Campos(); }, [](TTabela* o, const QString& v) { o->Set_Campos(v); }),
            Texto<TTabela>("Complemento", [](TTabela* o) { return o->Complemento(); },
                           [](TTabela* o, const QString& v) { o->SetComplemento(v); }),
            Inteiro<TTabela>("cOrdem", [](TTabela* o) { return o->cOrdem(); }, [](TTabela* o, int v) { o->DefinecOrdem(v); }),
        })};
        c["TCampo"] = {[](TModelo* m) { return new TCampo(m); },
                       Mais(base, {
            Texto<TCampo>("Complemento", [](TCampo* o) { return o->Complemento(); },
                          [](TCampo* o, const QString& v) { o->SetComplemento(v); }),
            Booleano<TCampo>("ApenasSeparador", [](TCampo* o) { return o->ApenasSeparador(); },
                             [](TCampo* o, bool v) { o->DefineSeparadorLido(v); }),
            Booleano<TCampo>("IsKey", [](TCampo* o) { return o->IsKey(); }, [](TCampo* o, bool v) { o->SetIsKey(v); }),
            Booleano<TCampo>("IsFKey", [](TCampo* o) { return o->IsFKey(); }, [](TCampo* o, bool v) { o->SetIsFKey(v); }),
            Texto<TCampo>("Tipo", [](TCampo* o) { return o->TipoProprio(); }, [](TCampo* o, const QString& v) { o->SetTipo(v); }),
            Inteiro<TCampo>("_Dono", [](TCampo* o) { return o->_Dono(); }, [](TCampo* o, int v) { o->Set_Dono(v); }),
            Inteiro<TCampo>("_TabOri", [](TCampo* o) { return o->_TabOri(); }, [](TCampo* o, int v) { o->Set_TabOri(v); }),
            Inteiro<TCampo>("_CampoOri", [](TCampo* o) { return o->_CampoOri(); }, [](TCampo* o, int v) { o->Set_CampoOri(v); }),
            Inteiro<TCampo>("ddlOnUpdate", [](TCampo* o) { return o->ddlOnUpdate(); }, [](TCampo* o, int v) { o->SetddlOnUpdate(v); }),
            Inteiro<TCampo>("ddlOnDelete", [](TCampo* o) { return o->ddlOnDelete(); }, [](TCampo* o, int v) { o->SetddlOnDelete(v); }),
        })};
        return c;
    }();
    return classes;
}

// Skips a whole component (header already read): its properties by type, then its children.
void PulaComponente(Leitor& l, int profundidade);

void PulaFilhos(Leitor& l, int profundidade)
{
    while (!l.FimDaLista()) {
        if ((l.ProximoByte() & 0xF0) == 0xF0) {
            const uint8_t f = l.Byte();
            if (f & 2)
                l.Inteiro();
        }
        l.ShortStr();
        l.ShortStr();
        PulaComponente(l, profundidade + 1);
    }
}

void PulaComponente(Leitor& l, int profundidade)
{
    if (profundidade > 32)
        throw fluxo::ErroDeLeitura("componentes aninhados demais");
    while (!l.FimDaLista()) {
        l.ShortStr();
        l.PulaValor();
    }
    PulaFilhos(l, profundidade);
}

} // namespace

// ---------------------------------------------------------------------------

QByteArray TModelo::GeraBinario()
{
    Escritor e;
    e.Byte(5);
    e.Bytes("2.0.0");
    e.Assinatura();
    e.ShortStr("TModelo");
    e.ShortStr(QString());
    e.ShortStr("TipoDeModelo");
    e.Inteiro(m_tipoDeModelo);
    e.ShortStr("Font.Color");
    EscreveCor(e, m_fonte.Cor);
    e.ShortStr("Font.Height");
    e.Inteiro(-m_fonte.AlturaPixels());
    e.ShortStr("Font.Name");
    e.Texto(m_fonte.Nome);
    e.ShortStr("Font.Style");
    e.Conjunto(NomesDoEstilo(m_fonte.Estilo));
    if (!m_autor.isEmpty()) {
        e.ShortStr("Autor");
        e.Texto(m_autor);
    }
    if (!m_observacao.isEmpty()) {
        e.ShortStr("Observacao");
        e.Texto(m_observacao);
    }
    if (m_template->Count() > 0) {
        e.ShortStr("Template");
        m_template->EscreveBinario(e);
    }
    e.FimLista();
    // Children in drawing order.
    std::vector<TBase*> objetos = Objetos();
    std::stable_sort(objetos.begin(), objetos.end(), [](TBase* a, TBase* b) { return a->zValue() < b->zValue(); });
    for (TBase* o : objetos) {
        const auto it = Classes().find(o->ClassName());
        if (it == Classes().end())
            continue;
        e.ShortStr(QString::fromLatin1(o->ClassName().data(), static_cast<qsizetype>(o->ClassName().size())));
        e.ShortStr(QString());
        for (const Propriedade& p : it->second.propriedades) {
            Escritor valor;
            if (p.escreve(o, valor)) {
                e.ShortStr(QString::fromLatin1(p.nome));
                e.Bytes(valor.Dados);
            }
        }
        e.FimLista();
        e.FimLista(); // no children
    }
    e.FimLista();
    return e.Dados;
}

void TModelo::LeBinario(const QByteArray& dados)
{
    Leitor l(dados);
    const int n = l.Byte();
    Versao = QString::fromLatin1(l.Bytes(n));
    l.Assinatura();
    if ((l.ProximoByte() & 0xF0) == 0xF0) {
        const uint8_t f = l.Byte();
        if (f & 2)
            l.Inteiro();
    }
    l.ShortStr(); // root class: not checked
    l.ShortStr();
    LendoStream = true;
    struct FimDaLeitura {
        TModelo& m;
        ~FimDaLeitura() { m.LendoStream = false; }
    } fim{*this};
    while (!l.FimDaLista()) {
        const QString nome = l.ShortStr();
        if (nome == QLatin1String("TipoDeModelo")) {
            const int tipo = l.Inteiro32();
            // Only the four kinds of schema exist; any other is not a schema of ours.
            if (tipo < 0 || tipo > 3)
                throw fluxo::ErroDeLeitura("tipo de esquema desconhecido");
            m_tipoDeModelo = tipo;
        }
        else if (nome == QLatin1String("Font.Color"))
            m_fonte.Cor = LeCor(l);
        else if (nome == QLatin1String("Font.Height"))
            m_fonte.DefineAlturaPixels(l.Inteiro32());
        else if (nome == QLatin1String("Font.Name"))
            m_fonte.Nome = l.Texto();
        else if (nome == QLatin1String("Font.Style"))
            m_fonte.Estilo = EstiloDosNomes(l.Conjunto());
        else if (nome == QLatin1String("Autor"))
            m_autor = l.Texto();
        else if (nome == QLatin1String("Observacao"))
            m_observacao = l.Texto();
        else if (nome.compare(QLatin1String("Template"), Qt::CaseInsensitive) == 0)
            m_template->LeBinario(l);
        else
            l.PulaValor();
    }
    while (!l.FimDaLista()) {
        if ((l.ProximoByte() & 0xF0) == 0xF0) {
            const uint8_t f = l.Byte();
            if (f & 2)
                l.Inteiro();
        }
        const QString classe = l.ShortStr();
        l.ShortStr();
        const auto it = Classes().find(classe.toStdString());
        if (it == Classes().end()) {
            PulaComponente(l, 1);
            continue;
        }
        TBase* o = it->second.cria(this);
        o->SetBloqueado(true);
        while (!l.FimDaLista()) {
            const QString nome = l.ShortStr();
            const Propriedade* p = nullptr;
            for (const Propriedade& q : it->second.propriedades)
                if (nome.compare(QLatin1String(q.nome), Qt::CaseInsensitive) == 0)
                    p = &q;
            if (!p || !Aceita(p->genero, l.ProximoTipo())) {
                l.PulaValor(); // unknown property, or a value of another type
                continue;
            }
            p->le(o, l);
        }
        o->SetBloqueado(false);
        PulaFilhos(l, 1);
    }
}

bool TModelo::AbreBinario(const QString& caminho, const QString& nomePadrao)
{
    RegistraLog(QStringLiteral("Abrindo arquivo \"") + caminho + QStringLiteral("\"..."), false, true);
    Reconstruindo = true;
    try {
        // Everything the document holds goes first.
        m_objetoAtual = m_objetoAnterior = nullptr;
        m_selecaoMultipla.Limpa();
        while (!m_componentes.empty()) {
            TComponente* c = m_componentes.back();
            if (auto* b = dynamic_cast<TBase*>(c))
                b->Libera();
            else
                delete c;
        }
        m_template->LimpaItens();
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly))
            throw fluxo::ErroDeLeitura("arquivo ilegível");
        const QByteArray dados = f.readAll();
        UltimoOID = 0;
        LeBinario(dados);
        AposReconstruir();
        Novo = false;
    } catch (const std::exception&) {
        if (Eventos.AoAvisar)
            Eventos.AoAvisar(nullptr, msg::ErroAbrirBinario, false);
        NomeEsquema = nomePadrao;
        Novo = true;
        NomeArquivo.clear();
        MarcaAlterado(false);
        Reconstruindo = false;
        LendoStream = false;
        return false;
    }
    DefineArquivo(caminho);
    MarcaAlterado(false);
    m_folhaDeEstilo.clear();
    RegistraLog(QStringLiteral("Fim do processo de abertura do arquivo \"") + caminho + u'"', false, true);
    return true;
}

bool TModelo::SalvaEsquema(const QString& caminho)
{
    Colando = false;
    CopiandoParaMemoria = false;
    RegistraLog(QStringLiteral("Salvado esquema ") + NomeEsquema + QStringLiteral(" em \"") + caminho + QStringLiteral("\"..."),
                false, true);
    QByteArray bytes;
    if (caminho.toUpper().endsWith(QLatin1String(".XML"))) {
        const std::optional<QByteArray> xml = GeraXML();
        if (!xml)
            return false;
        bytes = *xml;
    } else {
        bytes = GeraBinario();
    }
    if (!xmlio::GravaArquivo(bytes, caminho)) {
        Notifica(nullptr, msg::ErroSalvarArquivo + caminho + u'"', false);
        return false;
    }
    MarcaAlterado(false);
    Novo = false;
    DefineArquivo(caminho);
    RegistraLog(QStringLiteral("Esquema salvo em ") + caminho, false, true);
    if (Eventos.AoModificar)
        Eventos.AoModificar(this);
    return true;
}

bool TModelo::SalvaNoArquivo()
{
    if (NomeArquivo.isEmpty()) {
        Notifica(nullptr, msg::InformeNomeArquivo, false);
        return false;
    }
    return SalvaEsquema(NomeArquivo);
}

QJsonObject ValoresPublicados(TBase* o)
{
    QJsonObject r;
    const auto it = Classes().find(o->ClassName());
    if (it == Classes().end())
        return r;
    for (const Propriedade& p : it->second.propriedades) {
        Escritor e;
        if (!p.escreve(o, e))
            continue;
        Leitor l(e.Dados);
        QJsonValue v;
        switch (p.genero) {
        case Genero::Inteiro: v = static_cast<qint64>(l.Inteiro()); break;
        case Genero::Texto: v = l.Texto(); break;
        case Genero::Booleano: v = l.Booleano(); break;
        case Genero::Conjunto: v = QJsonArray::fromStringList(l.Conjunto()); break;
        case Genero::Cor: v = static_cast<qint64>(LeCor(l)); break;
        case Genero::Ident: v = l.Ident(); break;
        }
        r.insert(QString::fromLatin1(p.nome), v);
    }
    return r;
}

QStringList DumpCanonico(TModelo* m)
{
    // The same listing the independent Free Pascal reader prints: per component its
    // class, then "Name=value" for every published property (sorted by the caller).
    auto valor = [](const Propriedade& p, TBase* o) -> QString {
        Escritor e;
        if (!p.escreve(o, e))
            return p.genero == Genero::Booleano ? QStringLiteral("True") : QString();
        Leitor l(e.Dados);
        switch (p.genero) {
        case Genero::Inteiro: return QString::number(l.Inteiro());
        case Genero::Texto: return l.Texto();
        case Genero::Booleano: return l.Booleano() ? QStringLiteral("True") : QStringLiteral("False");
        case Genero::Conjunto: return u'[' + l.Conjunto().join(u',') + u']';
        case Genero::Cor: return QString::number(LeCor(l));
        case Genero::Ident: return l.Ident();
        }
        return QString();
    };
    QStringList linhas{QStringLiteral("TModelo")};
    const TFonte& f = m->Font();
    linhas << QStringLiteral("TipoDeModelo=%1").arg(m->TipoDeModelo()) << QStringLiteral("Font.Color=%1").arg(f.Cor)
           << QStringLiteral("Font.Height=%1").arg(-f.AlturaPixels()) << QStringLiteral("Font.Name=") + f.Nome
           << QStringLiteral("Font.Style=[") + NomesDoEstilo(f.Estilo).join(u',') + u']'
           << QStringLiteral("Autor=") + m->Autor() << QStringLiteral("Observacao=") + m->Observacao();
    const TMngTemplate& t = m->Template();
    if (t.Count() > 0) {
        linhas << QStringLiteral("Template.Itens=%1").arg(t.Count());
        for (int i = 0; i < t.Count(); ++i)
            linhas << QStringLiteral("Template.Item%1=").arg(i, 4, 10, QLatin1Char('0')) + t.Item(i)->Campo1 + u'|'
                          + t.Item(i)->Campo2 + u'|' + t.Item(i)->Grupo;
        const QString textos[] = {t.CTab_A, t.CTab_B, t.CTab_Compl, t.CTab_C, t.CCamp, t.CConst_Nome, t.Separador};
        for (int i = 0; i < 7; ++i)
            linhas << QStringLiteral("Template.Texto%1=").arg(i) + textos[i];
        const bool booleanos[] = {t.Pk_inTab, t.Fk_inTab, t.Const_Nomear};
        for (int i = 0; i < 3; ++i)
            linhas << QStringLiteral("Template.Booleano%1=%2").arg(i).arg(booleanos[i] ? "True" : "False");
    }
    std::vector<TBase*> objetos = m->Objetos();
    std::stable_sort(objetos.begin(), objetos.end(), [](TBase* a, TBase* b) { return a->zValue() < b->zValue(); });
    for (TBase* o : objetos) {
        const auto it = Classes().find(o->ClassName());
        if (it == Classes().end())
            continue;
        linhas << QString::fromLatin1(o->ClassName().data(), static_cast<qsizetype>(o->ClassName().size()));
        for (const Propriedade& p : it->second.propriedades) {
            QString v = valor(p, o);
            v.replace(u'\r', QLatin1String("\\r")).replace(u'\n', QLatin1String("\\n"));
            linhas << QString::fromLatin1(p.nome) + u'=' + v;
        }
    }
    return linhas;
}
