// The check of a conceptual schema before its conversion: a tidy schema has no problem;
// each fault is told once, naming its object; and the logical check tells a link that no
// foreign key stands on.
#include <gtest/gtest.h>

#include "../conversion/apoio.h"
#define VEXMAR_PRINTTO_DEFINIDO
#include "apoio.h"
#include "objects/atributo.h"
#include "verifica.h"

namespace {

QStringList Linhas(const std::vector<TProblema>& problemas)
{
    QStringList r;
    for (const TProblema& p : problemas)
        r << p.Linha();
    r.sort();
    return r;
}

TAtributo* Tipado(TBase* dono, const QString& nome, bool identificador = false)
{
    TAtributo* a = Atributo(dono, nome, identificador);
    a->SetTipoDoValor(QStringLiteral("Número(4)"));
    return a;
}

} // namespace

TEST(VerificaConceitual, EsquemaArrumadoNaoTemProblemas)
{
    Conversao c;
    TEntidade* cliente = c.Entidade("Cliente", 40, 40);
    Tipado(cliente, "id", true);
    TAtributo* nome = Atributo(cliente, "nome");
    nome->SetTipoDoValor("Texto(40)");
    TEntidade* pedido = c.Entidade("Pedido", 400, 40);
    Tipado(pedido, "numero", true);
    Relacao(c.origem, "faz", 220, 40, {{cliente, 1}, {pedido, 3}});
    // A subtype takes the base's identifier and is no isolated entity.
    TEntidade* vip = c.Entidade("Vip", 40, 300);
    Especializacao(cliente, "tipo", {vip}, true);
    EXPECT_EQ(Linhas(VerificaEsquema(c.origem, c.origem.Template())), QStringList());
}

TEST(VerificaConceitual, CadaProblemaNomeiaSeuObjeto)
{
    Conversao c;
    TEntidade* cliente = c.Entidade("Cliente", 40, 40);
    Tipado(cliente, "id", true);
    Atributo(cliente, "apelido")->SetTipoDoValor(""); // no type
    Tipado(cliente, "ID");                            // a second field of that name
    TEntidade* semId = c.Entidade("Produto", 400, 40);
    Tipado(semId, "preco");
    Relacao(c.origem, "compra", 220, 40, {{cliente, 1}, {semId, 3}});
    Relacao(c.origem, "sozinha", 220, 300, {{cliente, 1}});
    TEntidade* isolada = c.Entidade("Avulsa", 700, 40);
    Tipado(isolada, "codigo", true);
    TEntidade* outra = c.Entidade("cliente", 700, 300); // the name of another entity
    Tipado(outra, "codigo", true);
    Relacao(c.origem, "usa", 700, 500, {{outra, 1}, {semId, 1}});
    TEntidade* base = c.Entidade("Base", 40, 600);
    Tipado(base, "id", true);
    Relacao(c.origem, "tem", 300, 600, {{base, 1}, {cliente, 3}});
    TEspecializacao* vazia = TEspecializacao::CriaEspecializacao(base);
    ASSERT_TRUE(vazia);
    vazia->SetNome("Tipos");

    const QStringList esperado = {
        "Aviso: Avulsa: entidade isolada: não participa de nenhuma relação nem generalização.",
        "Aviso: Cliente.ID: o dono tem outro atributo com este nome: a tabela teria campos repetidos.",
        "Aviso: Cliente.apelido: atributo sem tipo: o campo que a conversão criar não terá tipo no roteiro.",
        "Aviso: Produto: entidade sem identificador: marque um de seus atributos como identificador, ou a tabela da "
        "conversão não terá chave primária.",
        "Aviso: cliente: outro objeto do esquema tem este nome: as tabelas da conversão teriam nomes repetidos.",
        "Erro: Tipos: generalização sem entidades especializadas: ligue a ela ao menos uma entidade.",
        "Erro: sozinha: a relação liga menos de duas entidades: não foi bem formada e será desconsiderada na "
        "conversão.",
    };
    EXPECT_EQ(Linhas(VerificaEsquema(c.origem, c.origem.Template())), esperado);
}

TEST(VerificaConceitual, CicloDeGeneralizacoes)
{
    // The drawing refuses a circle along each entity's first origin, but not one through
    // a further origin (multiple inheritance): B descends from A and from C, and C from B.
    Conversao c;
    TEntidade* a = c.Entidade("A", 40, 40);
    Tipado(a, "id", true);
    TEntidade* b = c.Entidade("B", 40, 300);
    TEntidade* d = c.Entidade("C", 400, 40);
    Tipado(d, "id", true);
    Especializacao(d, "cb", {b}, true);
    Especializacao(a, "ab", {b}, true); // B's first origin now
    Especializacao(b, "bc", {d}, true);
    const QStringList linhas = Linhas(VerificaEsquema(c.origem, c.origem.Template()));
    EXPECT_EQ(linhas.filter("ciclo de generalizações").size(), 1) << linhas.join('\n').toStdString();
    // The conversion goes through it all the same, with sound links.
    c.Converte();
}

TEST(VerificaConceitual, LigacaoSemChaveEstrangeiraNoEsquemaLogico)
{
    Esquema e;
    TTabela* pessoa = e.Tabela("Pessoa");
    TCampo* id = e.Campo(pessoa, "id", true, "INTEGER");
    TTabela* fone = e.Tabela("Fone");
    e.Campo(fone, "numero", true, "INTEGER");
    auto* l = new TLigaTabela(&e.m);
    ASSERT_TRUE(l->LigaTabela(pessoa));
    ASSERT_TRUE(l->LigaTabela(fone));
    const QString aviso = "Aviso: Pessoa / Fone: a ligação entre \"Pessoa\" e \"Fone\" não tem chave estrangeira que a "
                          "sustente: o banco não saberá dela (num resultado de conversão, a opção \"Integridade "
                          "referencial completa\" cria essa chave).";
    EXPECT_EQ(Linhas(VerificaEsquema(e.m, e.m.Template())), QStringList({aviso}));
    e.Estrangeira(fone, "pessoa", id);
    EXPECT_EQ(Linhas(VerificaEsquema(e.m, e.m.Template())).filter("ligação"), QStringList());
}
