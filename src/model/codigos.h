#pragma once
// The program's numeric codes under names. The numbers are part of the file formats,
// the main window's action tags and the property lists, so they never change; code
// compares against these names instead of bare numbers. Plain enums in namespaces keep
// them ints, as the documents and files carry them.

// Creation tools: the document's Ferramenta and the tag of each creation action.
namespace Ferramenta {
enum : int {
    Nenhuma = 0,
    Entidade = 1,
    Relacao = 2,
    EntidadeAssoss = 3,
    Atributo = 4,
    Especializacao = 5,
    Texto = 6,
    TextoSemMoldura = 61,
    Ligacao = 7,
    AutoRelacao = 8,
    Excluir = 9,
    EspecializacaoA = 11,
    EspecializacaoB = 12,
    LigaTabela = 13,
    Campo = 14,
    Tabela = 15,
    CampoChaveEstrangeira = 16,
    CampoChavePrimaria = 17,
    Separador = 18,
    AtributoComposto = 41,
    AtributoMultivalorado = 42,
    AtributoOpcional = 43,
    AtributoIdentificador = 44,
};
// UltimaFerramenta when no creation click is kept.
constexpr int SemUltima = -1;
// Tools that create an attribute (the plain one and the four shorthands).
constexpr bool CriaAtributo(int f)
{
    return f == Atributo || (f >= AtributoComposto && f <= AtributoIdentificador);
}
} // namespace Ferramenta

// Cursor numbers beyond the tools' own codes (a tool's cursor is its code otherwise).
namespace Cursor {
enum : int {
    Seta = 0,
    LigacaoSegundoObjeto = 10,
    LigaTabelaSegundaTabela = 19,
    ArrastaCampo = 20,
};
} // namespace Cursor

// The kind of a schema (TModelo's TipoDeModelo).
namespace TipoDeModelo {
enum : int {
    Conceitual = 0,
    Logico = 1,
    Normatizado = 2,
    Fisico = 3,
};
} // namespace TipoDeModelo

// Cardinality of a connector's label; above ZeroUm the maximum is n.
namespace Cardinalidade {
enum : int {
    Nenhuma = 0,
    UmUm = 1,   // "(1,1)"
    ZeroUm = 2, // "(0,1)"
    UmN = 3,    // "(1,n)"
    ZeroN = 4,  // "(0,n)"
};
constexpr bool MaximoN(int c)
{
    return c > ZeroUm;
}
// An attribute's MaxCard from this value up reads "n".
constexpr int AtributoMaxN = 21;
} // namespace Cardinalidade

// Where a relationship's arrow mark stands and where it points (SetaDirecao).
namespace SetaDirecao {
enum : int {
    Nenhuma = 0,
    EsquerdaParaCima = 1,
    EsquerdaParaBaixo = 2,
    AcimaParaDireita = 3,
    AcimaParaEsquerda = 4,
    DireitaParaBaixo = 5,
    DireitaParaCima = 6,
    AbaixoParaEsquerda = 7,
    AbaixoParaDireita = 8,
};
} // namespace SetaDirecao

// A foreign key's referential actions (TCampo's ddlOnUpdate and ddlOnDelete).
namespace AcaoReferencial {
enum : int {
    SemAcao = 0,   // "NO ACTION"
    Restringe = 1, // "RESTRICT"
    Anula = 2,     // "SET NULL"
    Padrao = 3,    // "SET DEFAULT"
    Cascata = 4,   // "CASCADE"
};
} // namespace AcaoReferencial
