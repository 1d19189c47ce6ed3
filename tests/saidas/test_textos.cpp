// The text forms of a schema, DBML and Mermaid, read back by strict readers of the
// languages (gramatica.h): whatever the names hold, the text parses, and the tables,
// fields, keys and references it describes are the schema's.

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "conceitual.h"
#include "documento/modelo.h"
#include "gramatica.h"
#include "objects/tabela.h"
#include "textuais.h"

using gramatica::RefDBML;
using gramatica::RelacaoMermaid;

namespace {

struct Logico {
    TModelo m;
    Logico() { m.SetTipoDeModelo(TipoDeModelo::Logico); }
    TTabela* Tabela(const QString& nome)
    {
        const int n = static_cast<int>(m.Tabelas().size());
        return Cria<TTabela>(m, nome, 40 + 200 * (n % 8), 40 + 200 * (n / 8));
    }
    TCampo* Campo(TTabela* t, const QString& nome, const QString& tipo = QStringLiteral("Número(4)"),
                  bool chave = false)
    {
        auto* c = new TCampo(&m);
        c->SetNome(nome);
        c->SetTipo(tipo);
        c->SetIsKey(chave);
        t->AdicionaCampo(c);
        return c;
    }
    TCampo* Estrangeira(TTabela* t, const QString& nome, TCampo* origem, bool chave = false)
    {
        TCampo* c = Campo(t, nome, QStringLiteral("Número(4)"), chave);
        c->SetIsFKey(true);
        c->SetTabOrigem(origem->Tabela()->OID());
        c->SetCampoOrigem(origem->OID());
        return c;
    }
    void Liga(TTabela* a, int ca, TTabela* b, int cb)
    {
        auto* l = new TLigaTabela(&m);
        l->SetBounds(10, 10, TLigaTabela::Lado, TLigaTabela::Lado);
        ASSERT_TRUE(l->LigaTabela(a) && l->LigaTabela(b));
        l->DefineCardinalidades(ca, cb);
    }
    QString Texto(textos::Forma f) { return textos::Gera(&m, f).value_or(QString()); }
};

// A quoted Mermaid name holds no double quote, "%" or backslash.
QString ComoMermaidMostra(QString nome)
{
    return nome.replace(u'"', u'\'').replace(u'%', QChar(0xFF05)).replace(u'\\', QChar(0xFF3C));
}

} // namespace

// Names that are not plain identifiers in either language: spaces, accents, the
// languages' own words, symbols, a leading digit, a quote, a key mark.
TEST(TextosDoEsquema, NomesQueAsLinguagensNaoTomamComoSao)
{
    const QStringList nomes = {"Cliente", "Nota fiscal", "Ação",      "Table", "C++", "pk",   "PK",         "3D",
                               "a\"b\\c", "Ref",         "erDiagram", "to",    "x-y", "100%", "Nota_fiscal"};
    Logico l;
    for (const QString& n : nomes) {
        TTabela* t = l.Tabela(n);
        l.Campo(t, n, QStringLiteral("Número(10,2)"), true);
        l.Campo(t, QStringLiteral("preço + imposto"), QStringLiteral("Texto(40)"));
    }
    const QString dbml = l.Texto(textos::Forma::DBML);
    const gramatica::DBML d = gramatica::LeDBML(dbml);
    ASSERT_EQ(d.erro.toStdString(), "") << dbml.toStdString();
    ASSERT_EQ(d.tabelas.size(), static_cast<size_t>(nomes.size()));
    for (qsizetype i = 0; i < nomes.size(); ++i) {
        const gramatica::TabelaDBML& t = d.tabelas[static_cast<size_t>(i)];
        EXPECT_EQ(t.nome, nomes[i]);
        ASSERT_EQ(t.colunas.size(), 2u);
        EXPECT_EQ(t.colunas[0].nome, nomes[i]);
        EXPECT_EQ(t.colunas[0].tipo, QStringLiteral("Número(10,2)"));
        EXPECT_TRUE(t.colunas[0].pk);
        EXPECT_EQ(t.colunas[1].nome, QStringLiteral("preço + imposto"));
        EXPECT_EQ(t.colunas[1].tipo, QStringLiteral("Texto(40)"));
        EXPECT_FALSE(t.colunas[1].pk);
    }

    const QString mmd = l.Texto(textos::Forma::Mermaid);
    const gramatica::Mermaid g = gramatica::LeMermaid(mmd);
    ASSERT_EQ(g.erro.toStdString(), "") << mmd.toStdString();
    ASSERT_EQ(g.entidades.size(), static_cast<size_t>(nomes.size()));
    for (qsizetype i = 0; i < nomes.size(); ++i) {
        const gramatica::EntidadeMermaid& e = g.entidades[static_cast<size_t>(i)];
        EXPECT_EQ(e.rotulo, ComoMermaidMostra(nomes[i])) << mmd.toStdString();
        ASSERT_EQ(e.atributos.size(), 2u);
        EXPECT_EQ(e.atributos[0].chaves, QStringLiteral("PK"));
        // What the safe spelling loses stays in the comment.
        EXPECT_TRUE(e.atributos[1].comentario.contains(QStringLiteral("preço + imposto: Texto(40)")))
            << e.atributos[1].comentario.toStdString();
    }
    // "Nota fiscal" and "Nota_fiscal" have one safe spelling: two entities all the same.
    EXPECT_NE(g.entidades[1].id, g.entidades[static_cast<size_t>(nomes.size() - 1)].id);
}

// References by their foreign keys, with the links' cardinalities: many-to-one, one-to-
// one, a table to itself, two keys to one field, a key of two fields, a link without a
// key behind it.
TEST(TextosDoEsquema, ReferenciasECardinalidades)
{
    using namespace Cardinalidade;
    Logico l;
    TTabela* cliente = l.Tabela("Cliente Especial");
    TCampo* codigo = l.Campo(cliente, "código", "Número(4)", true);
    TTabela* pedido = l.Tabela("Pedido");
    TCampo* numero = l.Campo(pedido, "número", "Número(8)", true);
    l.Estrangeira(pedido, "cliente", codigo);
    l.Liga(pedido, ZeroN, cliente, UmUm);
    TTabela* item = l.Tabela("Item");
    TCampo* itemPedido = l.Estrangeira(item, "pedido", numero, true);
    TCampo* itemN = l.Campo(item, "n", "Número(2)", true);
    l.Liga(pedido, UmUm, item, UmN);
    TTabela* func = l.Tabela("Funcionário");
    TCampo* mat = l.Campo(func, "mat", "Número(4)", true);
    l.Estrangeira(func, "chefe", mat);
    TTabela* pass = l.Tabela("Passaporte");
    l.Campo(pass, "id", "Número(4)", true);
    l.Estrangeira(pass, "dono", codigo);
    l.Liga(pass, ZeroUm, cliente, UmUm);
    TTabela* cidade = l.Tabela("Cidade");
    TCampo* cid = l.Campo(cidade, "id", "Número(4)", true);
    TTabela* voo = l.Tabela("Voo");
    l.Campo(voo, "id", "Número(4)", true);
    l.Estrangeira(voo, "origem", cid);
    l.Estrangeira(voo, "destino", cid);
    // Naming its table only, as older files do: the table's one key field is the one taken.
    l.Estrangeira(voo, "piloto", mat)->SetCampoOrigem(0);
    TTabela* entrega = l.Tabela("Entrega");
    l.Estrangeira(entrega, "ped", itemPedido);
    l.Estrangeira(entrega, "item", itemN);
    l.Liga(cidade, ZeroN, cliente, ZeroUm);

    const QString dbml = l.Texto(textos::Forma::DBML);
    const gramatica::DBML d = gramatica::LeDBML(dbml);
    ASSERT_EQ(d.erro.toStdString(), "") << dbml.toStdString();
    const std::vector<RefDBML> refs = {
        {"Pedido", {"cliente"}, ">", "Cliente Especial", {"código"}},
        {"Item", {"pedido"}, ">", "Pedido", {"número"}},
        {"Funcionário", {"chefe"}, ">", "Funcionário", {"mat"}},
        {"Passaporte", {"dono"}, "-", "Cliente Especial", {"código"}},
        {"Voo", {"origem"}, ">", "Cidade", {"id"}},
        {"Voo", {"destino"}, ">", "Cidade", {"id"}},
        {"Voo", {"piloto"}, ">", "Funcionário", {"mat"}},
        {"Entrega", {"ped", "item"}, ">", "Item", {"pedido", "n"}},
    };
    EXPECT_EQ(d.refs, refs) << dbml.toStdString();
    EXPECT_EQ(d.Tabela("Item")->chaveComposta, QStringList({"pedido", "n"}));
    EXPECT_TRUE(
        dbml.contains(QStringLiteral("// Ligação sem chave estrangeira: Cidade (0,n) - Cliente Especial (0,1)")))
        << dbml.toStdString();

    const QString mmd = l.Texto(textos::Forma::Mermaid);
    const gramatica::Mermaid g = gramatica::LeMermaid(mmd);
    ASSERT_EQ(g.erro.toStdString(), "") << mmd.toStdString();
    const std::vector<RelacaoMermaid> relacoes = {
        {"Pedido", "}o", "..", "||", "Cliente Especial", "cliente"},
        {"Item", "}|", "--", "||", "Pedido", "pedido"}, // the key is part of Item's: identifying
        {"Funcionário", "}o", "..", "||", "Funcionário", "chefe"},
        {"Passaporte", "|o", "..", "||", "Cliente Especial", "dono"},
        {"Voo", "}o", "..", "||", "Cidade", "origem"},
        {"Voo", "}o", "..", "||", "Cidade", "destino"},
        {"Voo", "}o", "..", "||", "Funcionário", "piloto"},
        {"Entrega", "}o", "..", "||", "Item", "ped, item"},
        {"Cidade", "}o", "..", "o|", "Cliente Especial", ""},
    };
    EXPECT_EQ(g.relacoes, relacoes) << mmd.toStdString();
    const gramatica::EntidadeMermaid* e = g.Entidade("Item");
    ASSERT_TRUE(e);
    ASSERT_EQ(e->atributos.size(), 2u);
    EXPECT_EQ(e->atributos[0].chaves, QStringLiteral("PK, FK"));
    // A foreign key shows the type of the key it takes.
    EXPECT_EQ(e->atributos[0].tipo, QStringLiteral("Numero(8)"));
}

// A conceptual schema: entities with their attributes (identifier, composite, many-valued),
// a binary relationship with an attribute, an n-ary one, a self-relationship, an
// associative entity and a generalisation.
TEST(TextosDoEsquema, EsquemaConceitualEmMermaid)
{
    using namespace Cardinalidade;
    TModelo m;
    auto* cliente = Cria<TEntidade>(m, "Cliente", 40, 40);
    auto* nota = Cria<TEntidade>(m, "Nota Fiscal", 400, 40);
    auto* orgao = Cria<TEntidade>(m, "Órgão", 800, 40);
    auto* pessoa = Cria<TEntidade>(m, "Pessoa", 40, 400);
    auto* projeto = Cria<TEntidade>(m, "Projeto", 400, 400);
    auto* maquina = Cria<TEntidade>(m, "Máquina", 800, 400);
    TAtributo* id = TAtributo::CriaAtributo(cliente, "código");
    id->SetIdentificador(true);
    id->SetTipoDoValor("Número(4)");
    TAtributo* endereco = TAtributo::CriaAtributo(cliente, "Endereço");
    TAtributo::CriaAtributo(endereco->Barra(), "Rua");
    TAtributo* fone = TAtributo::CriaAtributo(cliente, "fone");
    fone->SetMultivalorado(true);
    fone->SetCardinalidade(ZeroN);
    auto rotula = [](TBaseRelacao* r, TBase* e, int c) { LigacaoEntre(r, e)->Rotulo()->SetCardinalidade(c); };
    auto* compra = Cria<TRelacao>(m, "Compra", 250, 40);
    compra->Liga(cliente);
    compra->Liga(nota);
    rotula(compra, cliente, UmUm);
    rotula(compra, nota, ZeroN);
    TAtributo::CriaAtributo(compra, "data");
    auto* aloca = Cria<TRelacao>(m, "Aloca", 250, 400);
    for (TEntidade* e : {pessoa, projeto, maquina})
        aloca->Liga(e);
    rotula(aloca, pessoa, ZeroN);
    rotula(aloca, projeto, UmN);
    rotula(aloca, maquina, ZeroUm);
    ASSERT_TRUE(orgao->AutoRelaciona("chefia"));
    auto* avalia = Cria<TRelacao>(m, "Avalia", 600, 200);
    avalia->Liga(orgao);
    avalia->Liga(nota);
    ASSERT_TRUE(m.PromoveAEntidadeAssociativa(avalia));
    TEntidadeAssoss* associativa = nullptr;
    for (TBase* o : m.Objetos())
        if (auto* a = dynamic_cast<TEntidadeAssoss*>(o))
            associativa = a;
    ASSERT_TRUE(associativa && associativa->Relacao());
    rotula(associativa->Relacao(), orgao, ZeroN);
    rotula(associativa->Relacao(), nota, UmN);
    ASSERT_TRUE(TEspecializacao::Especializa(pessoa, false));
    m.ProcessaMensagens();

    const QString mmd = textos::Gera(&m, textos::Forma::Mermaid).value_or(QString());
    const gramatica::Mermaid g = gramatica::LeMermaid(mmd);
    ASSERT_EQ(g.erro.toStdString(), "") << mmd.toStdString();

    const gramatica::EntidadeMermaid* c = g.Entidade("Cliente");
    ASSERT_TRUE(c);
    ASSERT_EQ(c->atributos.size(), 3u) << mmd.toStdString();
    EXPECT_EQ(c->atributos[0].nome, QStringLiteral("codigo"));
    EXPECT_EQ(c->atributos[0].chaves, QStringLiteral("PK"));
    EXPECT_EQ(c->atributos[1].nome, QStringLiteral("Endereco_Rua"));
    EXPECT_TRUE(c->atributos[1].comentario.contains(QStringLiteral("Endereço.Rua")));
    EXPECT_EQ(c->atributos[2].comentario, QStringLiteral("multivalorado (0,n)"));

    // The n-ary relationship stands as an entity joined to each participant.
    ASSERT_TRUE(g.Entidade("Aloca"));
    auto tem = [&](const RelacaoMermaid& r) {
        return std::find(g.relacoes.begin(), g.relacoes.end(), r) != g.relacoes.end();
    };
    const QString nomeAssoc = associativa->Nome();
    QStringList subtipos;
    for (TEntidade* s : static_cast<TEspecializacao*>(pessoa->Especializacoes().Item(0))->Especializadas())
        subtipos << s->Nome();
    ASSERT_EQ(subtipos.size(), 2);
    const std::vector<RelacaoMermaid> esperadas = {
        {"Cliente", "||", "..", "o{", "Nota Fiscal", "Compra [data]"},
        {"Aloca", "}o", "--", "||", "Pessoa", "(0,n)"},
        {"Aloca", "}o", "--", "||", "Projeto", "(1,n)"},
        {"Aloca", "}o", "--", "||", "Máquina", "(0,1)"},
        // Two participants: how many occurrences go with one of them is the other's label.
        {nomeAssoc, "}|", "--", "||", "Órgão", "(0,n)"},
        {nomeAssoc, "}o", "--", "||", "Nota Fiscal", "(1,n)"},
        {subtipos[0], "|o", "--", "||", "Pessoa", "é um (total, exclusiva)"},
        {subtipos[1], "|o", "--", "||", "Pessoa", "é um (total, exclusiva)"},
    };
    for (const RelacaoMermaid& r : esperadas)
        EXPECT_TRUE(tem(r)) << (r.a + u' ' + r.marcaA + r.linha + r.marcaB + u' ' + r.b + u' ' + r.rotulo).toStdString()
                            << "\n"
                            << mmd.toStdString();
    // The self-relationship: one line from the entity to itself.
    const auto propria = std::count_if(g.relacoes.begin(), g.relacoes.end(), [](const RelacaoMermaid& r) {
        return r.a == QStringLiteral("Órgão") && r.b == r.a && r.rotulo == QStringLiteral("chefia");
    });
    EXPECT_EQ(propria, 1) << mmd.toStdString();
    EXPECT_EQ(g.relacoes.size(), esperadas.size() + 1);

    // DBML describes tables: a conceptual schema has none and is refused.
    QString motivo;
    EXPECT_FALSE(textos::Gera(&m, textos::Forma::DBML, &motivo).has_value());
    EXPECT_EQ(motivo, textos::DBMLSoLogico);
    QTemporaryDir pasta;
    EXPECT_FALSE(textos::Salva(&m, pasta.filePath("c.dbml"), textos::Forma::DBML, &motivo));
    EXPECT_FALSE(QFile::exists(pasta.filePath("c.dbml")));
}

// The strict readers themselves refuse what the languages refuse: otherwise the tests
// above would pass on any text.
TEST(TextosDoEsquema, LeitoresRecusamOQueAsLinguagensRecusam)
{
    const char* dbmlRuins[] = {
        "Table Nota fiscal {\n  id int [pk]\n}\n",        // a space in a bare name
        "Table Table {\n  id int [pk]\n}\n",              // a word of the language bare
        "Table T {\n  id Número(4) [pk]\n}\n",            // a type that is not a plain name
        "Table T {\n  a int [pk]\n  b int [pk]\n}\n",     // two primary keys
        "Table T {\n  id int [pk]\n}\nRef: T.x > T.id\n", // a column that is not there
        "Table T {\n  id int [pk]\n",                     // a block without its end
    };
    for (const char* t : dbmlRuins)
        EXPECT_NE(gramatica::LeDBML(QString::fromUtf8(t)).erro, QString()) << t;
    EXPECT_EQ(gramatica::LeDBML("Table T {\n  id int [pk]\n}\nRef: T.id - T.id\n").erro, QString());
    const char* mmdRuins[] = {
        "erDiagram\n    Nota fiscal {\n    }\n",               // a space in a name
        "erDiagram\n    Ação {\n    }\n",                      // an accent
        "erDiagram\n    T {\n        Número(4) id\n    }\n",   // an accent in a type
        "erDiagram\n    T {\n        int PK PK\n    }\n",      // a key mark as a name
        "erDiagram\n    T {\n    }\n    T ||--o{ U : \"x\"\n", // an entity never declared
        "erDiagram\n    T {\n    }\n    T ||--o{ T : x\n",     // a label without quotes
        "erDiagram\n    T {\n    }\n    T {\n    }\n",         // declared twice
        "erDiagram\n    T[\"a\"b\"] {\n    }\n",               // a quote inside a label
        "erDiagram\n    T[\"100%\"] {\n    }\n",               // "%" in a quoted name
        "erDiagram\n    T[\"\"] {\n    }\n",                   // an empty quoted name
    };
    for (const char* t : mmdRuins)
        EXPECT_NE(gramatica::LeMermaid(QString::fromUtf8(t)).erro, QString()) << t;
    EXPECT_EQ(gramatica::LeMermaid("erDiagram\n    T[\"Nota fiscal\"] {\n        int id PK \"x\"\n    }\n"
                                   "    T ||--o{ T : \"\"\n")
                  .erro,
              QString());
}
