// Relationships into foreign keys, merged tables and relationship tables: binary
// relationships by cardinality pair, n-ary ones, ill-formed ones, self-relationships and
// associative entities.

#include "apoio.h"

namespace {

// An element without notes shows this placeholder. With notes, the same "Observação: " is followed
// by their text, as in the "hierarquia" case of the self-relationships.
const QString SemObs = QStringLiteral("Observação: [Não há observações]");
// The one message expected when an answer of -1 stops the conversion. It has the same "A|" prefix
// as the warnings about ill-formed relationships.
const QString Parada = QStringLiteral("A|Operação finalizada pelo usuário!");
// Short names so that the case tables read as cardinality pairs. A plain 0 in place of one of
// these means that no cardinality was given.
constexpr int UmUm = Cardinalidade::UmUm, ZeroUm = Cardinalidade::ZeroUm, UmN = Cardinalidade::UmN,
              ZeroN = Cardinalidade::ZeroN;

// cp and cc are the printed cardinalities of p and c, in that order. The order is the converter's
// and not always that of the drawing: with (0,1) on both sides p is Pedido, although Cliente was
// joined first. The lines are parted by \r, and the comparison needs the exact text.
QString TextoRel(const QString& cp, const QString& cc, const QString& p, const QString& c)
{
    return QStringLiteral("Relacionamento ") + cp + QStringLiteral("<-->") + cc +
           QStringLiteral(" encontrado!\rEntre: \"") + p + QStringLiteral("\" e \"") + c + QStringLiteral("\".\r") +
           SemObs;
}

// The text names the entities, the merge option their tables.
QString PerguntaFusao(const QString& cp, const QString& cc, const QString& p, const QString& c, const QString& tp,
                      const QString& tc)
{
    // Answers count from 0 in the order of this list, so 0 brings the keys and 1 the merge. The
    // cases that give no answer end merged, so the suggestion here is the second option.
    return Questao(
        TextoRel(cp, cc, p, c),
        {QStringLiteral("Adicionar a(s) chave(s) da tabela de menor cardinalidade à outra tabela."),
         QStringLiteral("Fundir as tabelas \"") + tp + QStringLiteral("\" e \"") + tc + QStringLiteral("\".")});
}

// Option 0 puts the keys of c into p. For p = Pedido and c = Cliente, answer 0 therefore gives
// Pedido a foreign key "codigo", answer 1 gives Cliente a foreign key "numero", and answer 2 makes
// the table "faz".
QString PerguntaDirecao(const QString& p, const QString& c)
{
    return Questao(
        TextoRel("(0,1)", "(0,1)", p, c),
        {QStringLiteral("Adicionar a(s) chave(s) de \"") + c + QStringLiteral("\" à \"") + p + QStringLiteral("\"."),
         QStringLiteral("Adicionar a(s) chave(s) de \"") + p + QStringLiteral("\" à \"") + c + QStringLiteral("\"."),
         QStringLiteral("Criar uma tabela para o relacionamento.")});
}

// The side of p is fixed at (0,1), because this question belongs to the pairs of (0,1) with (0,n)
// or (1,n). Only the cardinality of c varies.
QString PerguntaChaveOuTabela(const QString& cc, const QString& p, const QString& c)
{
    return Questao(TextoRel("(0,1)", cc, p, c),
                   {QStringLiteral("Adicionar a(s) chave(s) da tabela de menor card. à tabela de maior card."),
                    QStringLiteral("Criar uma tabela para o relacionamento.")});
}

QString PerguntaAtributos(const QString& cp, const QString& cc, const QString& p, const QString& c)
{
    // arg() returns a new string and leaves the pattern as it is, so one pattern serves both
    // options.
    const QString mover = QStringLiteral("Mover os atributos do relacionamento para a tabela \"%1\".");
    // Answer 0 moves the attributes to p, answer 1 to c. When the case gives no answer, the
    // suggestion follows the table that took the keys: in ZeroUmZeroUmChavesEmC "data" lands in
    // Cliente, which is c, next to "numero".
    return Questao(TextoRel(cp, cc, p, c), {mover.arg(p), mover.arg(c)});
}

// lo comes first in the text whatever the order of the drawing: Auto(ZeroUm, UmUm) is expected as
// (1,1) and (0,1), and both Auto(UmUm, ZeroN) and Auto(ZeroN, UmUm) as (1,1) and (0,n). The names
// are fixed, so this fits only the model that Auto draws.
QString PerguntaAuto(const QString& lo, const QString& hi, const QString& obs = SemObs)
{
    return Questao(QStringLiteral("Auto-relacionamento com cardinalidade ") + lo + QStringLiteral(" e ") + hi +
                       QStringLiteral(" encontrado!\rEntre: \"Funcionario\" e \"chefia\".\r") + obs,
                   {QStringLiteral("Criar relacionamento recursivo em \"Funcionario\"."),
                    QStringLiteral("Criar uma tabela para o auto-relacionamento.")});
}

// The bare text, without the "A|" that the expected message lists put before it. AjudaELog looks
// for a piece of this wording in the log, so a change here must be made there too.
QString MalFormada(const QString& r)
{
    return QStringLiteral("A relação \"") + r +
           QStringLiteral("\" não foi bem formada\re será desconsiderada nesta conversão!");
}

// Plain pointers that let a case go on drawing on what Binario made. The struct frees nothing.
struct Par {
    TEntidade* cliente;
    TEntidade* pedido;
    TRelacao* faz;
};

// Cliente (codigo) at (40, 40) and Pedido (numero) at (400, 40), joined in that order by
// "faz" at (220, 40), with the codes at each; "faz" may have an attribute "data".
Par Binario(Conversao& x, int cCliente, int cPedido, bool atributo = false)
{
    // The relationship stays null until both entities have their identifiers, as it needs the two
    // pointers. Cliente is made before Pedido, and the expected lists show unmerged tables in that
    // order.
    Par p{x.Entidade("Cliente", 40, 40), x.Entidade("Pedido", 400, 40), nullptr};
    Atributo(p.cliente, "codigo", true);
    Atributo(p.pedido, "numero", true);
    // Each code belongs to the participant beside it, and the order of the pair matters: with
    // (0,1) on both sides the second participant takes the role of p.
    p.faz = Relacao(x.origem, "faz", 220, 40, {{p.cliente, cCliente}, {p.pedido, cPedido}});
    if (atributo)
        Atributo(p.faz, "data");
    return p;
}

// Packs the arguments into a builder that the case runs later on its own Conversao. They are
// captured by value because the parameters are gone by then; a capture by reference would dangle.
std::function<void(Conversao&)> Monta(int cCliente, int cPedido, bool atributo = false)
{
    return [=](Conversao& x) { Binario(x, cCliente, cPedido, atributo); };
}

// Expected results are compared as lines of text. "T" opens a table with its name and position,
// the indented lines after it are its fields in order, and "L" gives a link with its name and, for
// each end, the table and its cardinality.
const QString TCliente = QStringLiteral("T Cliente @40,40");
const QString TPedido = QStringLiteral("T Pedido @400,40");
const QString Codigo = QStringLiteral("  codigo: Texto(1) PK");
const QString Numero = QStringLiteral("  numero: Texto(1) PK");
// An attribute drawn without a type is expected as Texto(1), and without a PK mark when it is not
// an identifier.
const QString Data = QStringLiteral("  data: Texto(1)");
// The part after the arrow is the table and field that the key refers to. It follows a merge, as
// in "Pedido+Cliente.codigo", and is absent when a stop comes before the origins are set.
const QString CodigoFK = QStringLiteral("  codigo: Texto(1) FK -> Cliente.codigo");
const QString NumeroFK = QStringLiteral("  numero: Texto(1) FK -> Pedido.numero");

// Each entry holds a name, a builder for the model, the answers to the questions in turn, the
// expected lines, the expected questions and the expected messages. Where no answer is left the
// suggested option stands, and -1 stops the conversion. For example, {0, 1} in
// ZeroUmZeroUmChavesEmP puts Cliente's key into Pedido and then moves "data" to Cliente.
std::vector<CasoDeRegra> CasosBinarios()
{
    return {
        // Both (1,1): the second participant's table into the first's, without a
        // question; its links go along, the relationship's attributes come after.
        {"UmUmUmUmFunde",
         [](Conversao& x) {
             Par p = Binario(x, UmUm, UmUm, true);
             // The table for "item" is expected 50 to the right of the attribute, at 450,300, and
             // its maximum of 3 becomes n in the link. The question still says "Pedido" and the
             // link is still named Pedido_item_1, since both come before the merge; only the end
             // of the link changes to Cliente+Pedido.
             Posiciona(Multivalorado(Atributo(p.pedido, "item"), 1, 3), 400, 300);
         },
         {},
         {"T Cliente+Pedido @40,40", Codigo, Numero, Data, "T item @450,300", "  item: Texto(1)",
          "L Pedido_item_1: Cliente+Pedido (1,1) <-> item (1,n)"},
         {Questao(
             "Atributo composto e multivalorado encontrado \rAtributo: item. Entidade/Relação: Pedido\r" + SemObs,
             {"Criar uma tabela para acomodar os atributos", "Incluir os atributos como campos na tabela \"Pedido\""})},
         {}},
        {"UmUmZeroUmSugereFundir",
         Monta(UmUm, ZeroUm, true),
         {},
         {"T Pedido+Cliente @400,40", Numero, Codigo, Data},
         {PerguntaFusao("(1,1)", "(0,1)", "Cliente", "Pedido", "Cliente", "Pedido")},
         {}},
        // Keys instead of the merge: no question on the direction; the attributes question
        // suggests the earlier answer.
        {"UmUmZeroUmChaves",
         Monta(UmUm, ZeroUm, true),
         {0},
         {TCliente, Codigo, Data, TPedido, Numero, CodigoFK, "L Cliente_Pedido_1: Cliente (1,1) <-> Pedido (0,1)"},
         {PerguntaFusao("(1,1)", "(0,1)", "Cliente", "Pedido", "Cliente", "Pedido"),
          PerguntaAtributos("(1,1)", "(0,1)", "Cliente", "Pedido")},
         {}},
        // A maximum of n on one side: keys without a question, attributes silently into
        // the table of the (1,1) side.
        {"UmUmZeroNChavesSemPergunta",
         Monta(UmUm, ZeroN, true),
         {},
         {TCliente, Codigo, Data, TPedido, Numero, CodigoFK, "L Cliente_Pedido_1: Cliente (1,1) <-> Pedido (0,n)"},
         {},
         {}},
        {"ZeroNUmUmInverteOsPapeis",
         Monta(ZeroN, UmUm),
         {},
         {TCliente, Codigo, NumeroFK, TPedido, Numero, "L Pedido_Cliente_1: Pedido (1,1) <-> Cliente (0,n)"},
         {},
         {}},
        {"UmUmUmN",
         Monta(UmN, UmUm),
         {},
         {TCliente, Codigo, NumeroFK, TPedido, Numero, "L Pedido_Cliente_1: Pedido (1,1) <-> Cliente (1,n)"},
         {},
         {}},
        // Both (0,1): p is the second participant; three options.
        {"ZeroUmZeroUmChavesEmP",
         Monta(ZeroUm, ZeroUm, true),
         {0, 1},
         {TCliente, Codigo, Data, TPedido, Numero, CodigoFK, "L Pedido_Cliente_1: Pedido (0,1) <-> Cliente (0,1)"},
         {PerguntaDirecao("Pedido", "Cliente"), PerguntaAtributos("(0,1)", "(0,1)", "Pedido", "Cliente")},
         {}},
        {"ZeroUmZeroUmChavesEmC",
         Monta(ZeroUm, ZeroUm, true),
         {1},
         {TCliente, Codigo, NumeroFK, Data, TPedido, Numero, "L Pedido_Cliente_1: Pedido (0,1) <-> Cliente (0,1)"},
         {PerguntaDirecao("Pedido", "Cliente"), PerguntaAtributos("(0,1)", "(0,1)", "Pedido", "Cliente")},
         {}},
        {"ZeroUmZeroUmTabela",
         Monta(ZeroUm, ZeroUm),
         {2},
         {TCliente, Codigo, TPedido, Numero, "T faz @220,40", NumeroFK, CodigoFK,
          "L Pedido_faz_1: Pedido (1,1) <-> faz (0,1)", "L Cliente_faz_1: Cliente (1,1) <-> faz (0,1)"},
         {PerguntaDirecao("Pedido", "Cliente")},
         {}},
        {"ZeroUmZeroNSugereChaves",
         Monta(ZeroUm, ZeroN, true),
         {},
         {TCliente, Codigo, Data, TPedido, Numero, CodigoFK, "L Cliente_Pedido_1: Cliente (0,1) <-> Pedido (0,n)"},
         {PerguntaChaveOuTabela("(0,n)", "Cliente", "Pedido")},
         {}},
        {"ZeroUmUmNTabela",
         Monta(ZeroUm, UmN, true),
         {1},
         {TCliente, Codigo, TPedido, Numero, "T faz @220,40", Data, CodigoFK, NumeroFK,
          "L Cliente_faz_1: Cliente (1,1) <-> faz (0,1)", "L Pedido_faz_1: Pedido (1,1) <-> faz (1,n)"},
         {PerguntaChaveOuTabela("(1,n)", "Cliente", "Pedido")},
         {}},
        // Both sides n: a table at the relationship's place, its attributes first.
        {"ZeroNUmNTabelaSemPergunta",
         Monta(ZeroN, UmN, true),
         {},
         {TCliente, Codigo, TPedido, Numero, "T faz @220,40", Data, NumeroFK, CodigoFK,
          "L Pedido_faz_1: Pedido (1,1) <-> faz (1,n)", "L Cliente_faz_1: Cliente (1,1) <-> faz (0,n)"},
         {},
         {}},
        // The relationship's attributes follow the attribute rules in its table.
        {"AtributoMultivaloradoNaTabelaDoRelacionamento",
         [](Conversao& x) {
             // With n on both sides Pedido again comes first: "numero" stands before "codigo", and
             // Pedido's link before Cliente's.
             Par p = Binario(x, ZeroN, ZeroN);
             // The question names "faz" as the table that could hold the attribute, so the
             // relationship's table already exists when its attributes are treated. The link to
             // "obs" also comes before those to the participants.
             Posiciona(Multivalorado(Atributo(p.faz, "obs"), 1, 3), 220, 200);
         },
         {},
         {TCliente, Codigo, TPedido, Numero, "T faz @220,40", NumeroFK, CodigoFK, "T obs @270,200", "  obs: Texto(1)",
          "L faz_obs_1: faz (1,1) <-> obs (1,n)", "L Pedido_faz_1: Pedido (1,1) <-> faz (0,n)",
          "L Cliente_faz_1: Cliente (1,1) <-> faz (0,n)"},
         {Questao(
             "Atributo composto e multivalorado encontrado \rAtributo: obs. Entidade/Relação: faz\r" + SemObs,
             {"Criar uma tabela para acomodar os atributos", "Incluir os atributos como campos na tabela \"faz\""})},
         {}},
        // After a merge the merged entity stands in its new table for later relationships.
        {"FusaoValeParaOsSeguintes",
         [](Conversao& x) {
             Par p = Binario(x, UmUm, ZeroUm);
             TEntidade* produto = x.Entidade("Produto", 760, 40);
             Atributo(produto, "sku", true);
             // Drawn after "faz", so Cliente already stands in Pedido+Cliente when "tem" is
             // converted. That table has two key fields, so Produto receives both "numero" and
             // "codigo", and the link takes the merged name.
             Relacao(x.origem, "tem", 580, 40, {{p.cliente, UmUm}, {produto, ZeroN}});
         },
         {},
         {"T Pedido+Cliente @400,40", Numero, Codigo, "T Produto @760,40", "  sku: Texto(1) PK",
          "  numero: Texto(1) FK -> Pedido+Cliente.numero", "  codigo: Texto(1) FK -> Pedido+Cliente.codigo",
          "L Pedido+Cliente_Produto_1: Pedido+Cliente (1,1) <-> Produto (0,n)"},
         {PerguntaFusao("(1,1)", "(0,1)", "Cliente", "Pedido", "Cliente", "Pedido")},
         {}},
        // A merge carries the absorbed table's links, and keys that referred to it follow.
        {"FusaoLevaOrigensELigacoes",
         [](Conversao& x) {
             TEntidade* cliente = x.Entidade("Cliente", 40, 40);
             TEntidade* pedido = x.Entidade("Pedido", 400, 40);
             TEntidade* produto = x.Entidade("Produto", 760, 40);
             Atributo(cliente, "codigo", true);
             Atributo(pedido, "numero", true);
             Atributo(produto, "sku", true);
             // "tem" has to be drawn before "faz" here. It is then converted while Cliente still
             // has its own table, so Produto gets "codigo" alone and the link is named
             // Cliente_Produto_1.
             Relacao(x.origem, "tem", 580, 40, {{cliente, UmUm}, {produto, ZeroN}});
             // The merge comes afterwards and changes what exists: the key's origin and the link's
             // end become Pedido+Cliente, while the link keeps its old name and Produto gains no
             // "numero".
             Relacao(x.origem, "faz", 220, 40, {{cliente, UmUm}, {pedido, ZeroUm}});
         },
         {},
         {"T Pedido+Cliente @400,40", Numero, Codigo, "T Produto @760,40", "  sku: Texto(1) PK",
          "  codigo: Texto(1) FK -> Pedido+Cliente.codigo",
          "L Cliente_Produto_1: Pedido+Cliente (1,1) <-> Produto (0,n)"},
         {PerguntaFusao("(1,1)", "(0,1)", "Cliente", "Pedido", "Cliente", "Pedido")},
         {}},
        {"SemCardinalidadeNadaFeito", Monta(0, UmUm, true), {}, {TCliente, Codigo, TPedido, Numero}, {}, {}},
        // The first relationship merges both tables: the second one finds a single table.
        {"MesmaTabelaNadaFeito",
         [](Conversao& x) {
             Par p = Binario(x, UmUm, UmUm);
             // Both participants now lead to Cliente+Pedido, so this (1,1) with (0,n) pair adds no
             // key, no link and no message.
             Relacao(x.origem, "outra", 220, 200, {{p.cliente, UmUm}, {p.pedido, ZeroN}});
         },
         {},
         {"T Cliente+Pedido @40,40", Codigo, Numero},
         {},
         {}},
        {"MalFormadasAvisamEContinua",
         [](Conversao& x) {
             TEntidade* cliente = x.Entidade("Cliente", 40, 40);
             Atributo(cliente, "codigo", true);
             // One participant is too few for a relationship, so this one brings a warning and no
             // field.
             Relacao(x.origem, "faz", 220, 40, {{cliente, UmUm}});
             // Linked to nothing at all. Its warning comes second, in the order of the drawing.
             Cria<TRelacao>(x.origem, "solta", 220, 200);
             TEntidade* pedido = x.Entidade("Pedido", 400, 40);
             Atributo(pedido, "numero", true);
             // A sound relationship after the two ill-formed ones. Its key and link in the result
             // prove that the warnings do not end the conversion.
             Relacao(x.origem, "tem", 220, 300, {{cliente, UmUm}, {pedido, ZeroN}});
         },
         {},
         {TCliente, Codigo, TPedido, Numero, CodigoFK, "L Cliente_Pedido_1: Cliente (1,1) <-> Pedido (0,n)"},
         {},
         {"A|" + MalFormada("faz"), "A|" + MalFormada("solta")}},
        {"ParadaNaPergunta",
         Monta(ZeroUm, ZeroUm),
         {-1},
         {TCliente, Codigo, TPedido, Numero},
         {PerguntaDirecao("Pedido", "Cliente")},
         {Parada}},
        // A stop at the attributes question keeps the keys and the link; the final phase
        // does not run, so the key has no origin yet.
        {"ParadaNosAtributos",
         Monta(ZeroUm, ZeroUm, true),
         {0, -1},
         {TCliente, Codigo, TPedido, Numero, "  codigo: Texto(1) FK",
          "L Pedido_Cliente_1: Pedido (0,1) <-> Cliente (0,1)"},
         {PerguntaDirecao("Pedido", "Cliente"), PerguntaAtributos("(0,1)", "(0,1)", "Pedido", "Cliente")},
         {Parada}},
        // A stop inside the relationship's attributes, after the fields were merged but
        // before the absorbed table is freed: that table stays with what was built.
        {"ParadaNosAtributosDaFusao",
         [](Conversao& x) {
             Par p = Binario(x, UmUm, UmUm);
             // The pair of (1,1) sides asks nothing, so the -1 falls on the question about this
             // attribute. That question already speaks of "Cliente+Pedido", and "numero" is
             // expected in both tables because the fields were copied and Pedido still stands.
             Multivalorado(Atributo(p.faz, "obs"), 1, 3);
         },
         {-1},
         {"T Cliente+Pedido @40,40", Codigo, Numero, TPedido, Numero},
         {Questao("Atributo composto e multivalorado encontrado \rAtributo: obs. Entidade/Relação: faz\r" + SemObs,
                  {"Criar uma tabela para acomodar os atributos",
                   "Incluir os atributos como campos na tabela \"Cliente+Pedido\""})},
         {Parada}},
    };
}

CONVERSAO_POR_CASOS(RegrasDeRelacionamentosBinarios, CasosBinarios);

// Cliente, Pedido and Produto joined in that order by "compra" (with an attribute qtd).
std::function<void(Conversao&)> Ternario(int c1, int c2, int c3)
{
    return [=](Conversao& x) {
        TEntidade* cliente = x.Entidade("Cliente", 40, 40);
        TEntidade* pedido = x.Entidade("Pedido", 400, 40);
        TEntidade* produto = x.Entidade("Produto", 760, 40);
        Atributo(cliente, "codigo", true);
        Atributo(pedido, "numero", true);
        Atributo(produto, "sku", true);
        // The position of "compra" is where its table is expected when one is made. The order of
        // the participants sets the order of the key copies, the links and the parts of a merged
        // name.
        TRelacao* r = Relacao(x.origem, "compra", 400, 200, {{cliente, c1}, {pedido, c2}, {produto, c3}});
        // "qtd" comes first in a table made for the relationship, but after all the keys when the
        // three tables are merged.
        Atributo(r, "qtd");
    };
}

std::vector<CasoDeRegra> CasosNarios()
{
    const QStringList entidades = {TCliente, Codigo, TPedido, Numero, "T Produto @760,40", "  sku: Texto(1) PK"};
    const QStringList tabela = {"T compra @400,200", "  qtd: Texto(1)", Codigo, Numero, "  sku: Texto(1) PK"};
    return {
        {"TodosUmUmFundem",
         Ternario(UmUm, UmUm, UmUm),
         {},
         {"T Cliente+Pedido+Produto @40,40", Codigo, Numero, "  sku: Texto(1) PK", "  qtd: Texto(1)"},
         {},
         {}},
        // Otherwise a table with plain copies of the keys, linked with the greatest code
        // (taken down from "many" where the participant's end is many: a link is never
        // many at both ends).
        {"TabelaComCodigoGeral",
         Ternario(UmUm, ZeroN, UmN),
         {},
         entidades + tabela +
             QStringList{"L compra_Cliente_1: compra (0,n) <-> Cliente (1,1)",
                         "L compra_Pedido_1: compra (0,1) <-> Pedido (0,n)",
                         "L compra_Produto_1: compra (0,1) <-> Produto (1,n)"},
         {},
         {}},
        {"TabelaComCodigoGeralZeroUm",
         Ternario(UmUm, ZeroUm, UmUm),
         {},
         entidades + tabela +
             QStringList{"L compra_Cliente_1: compra (0,1) <-> Cliente (1,1)",
                         "L compra_Pedido_1: compra (0,1) <-> Pedido (0,1)",
                         "L compra_Produto_1: compra (0,1) <-> Produto (1,1)"},
         {},
         {}},
        // Two participants that share a table count once, the later one with its code:
        // what is left is a binary relationship.
        {"DuasNaMesmaTabelaViramBinario",
         [](Conversao& x) {
             TEntidade* cliente = x.Entidade("Cliente", 40, 40);
             TEntidade* pedido = x.Entidade("Pedido", 400, 40);
             TEntidade* produto = x.Entidade("Produto", 760, 40);
             Atributo(cliente, "codigo", true);
             Atributo(pedido, "numero", true);
             Atributo(produto, "sku", true);
             Relacao(x.origem, "e", 220, 40, {{cliente, UmUm}, {pedido, UmUm}});
             Relacao(x.origem, "compra", 400, 200, {{cliente, ZeroN}, {pedido, UmUm}, {produto, ZeroUm}});
         },
         {0},
         {"T Cliente+Pedido @40,40", Codigo, Numero, "T Produto @760,40", "  sku: Texto(1) PK",
          "  codigo: Texto(1) FK -> Cliente+Pedido.codigo", "  numero: Texto(1) FK -> Cliente+Pedido.numero",
          "L Cliente+Pedido_Produto_1: Cliente+Pedido (1,1) <-> Produto (0,1)"},
         {PerguntaFusao("(1,1)", "(0,1)", "Pedido", "Produto", "Cliente+Pedido", "Produto")},
         {}},
    };
}

CONVERSAO_POR_CASOS(RegrasDeRelacionamentosNarios, CasosNarios);

// Funcionario (matricula as Número(6), and filial when asked, both identifiers) at
// (40, 40), with its self-relationship "chefia" (at (172, 51)) and an attribute "desde".
std::function<void(Conversao&)> Auto(int c1, int c2, bool duasChaves = false, const QString& obs = {})
{
    return [=](Conversao& x) {
        TEntidade* f = x.Entidade("Funcionario", 40, 40);
        // A type other than the usual Texto(1) shows that the copy and the "possui_" field take
        // over the type of the key.
        Atributo(f, "matricula", true)->SetTipoDoValor("Número(6)");
        // A second identifier shows that every key field gets its own "possui_" field, not just
        // the first.
        if (duasChaves)
            Atributo(f, "filial", true);
        TAutoRelacao* a = AutoRelacao(f, "chefia", c1, c2);
        // Empty notes lead to the placeholder in the question, which is why PerguntaAuto has
        // SemObs as its default.
        a->SetObservacoes(obs);
        Atributo(a, "desde");
    };
}

const QString TFunc = QStringLiteral("T Funcionario @40,40");
const QString Matricula = QStringLiteral("  matricula: Número(6) PK");
// The recursive field is a plain one: neither PK nor FK, and with no origin shown.
const QString Possui = QStringLiteral("  possui_matricula: Número(6)");
const QString Desde = QStringLiteral("  desde: Texto(1)");

std::vector<CasoDeRegra> CasosAuto()
{
    return {
        {"UmUmRecursivo", Auto(UmUm, UmUm), {}, {TFunc, Matricula, Possui, Desde}, {}, {}},
        // Both sides n: a table with, for each key, a copy that is no longer a key and a
        // "possui_" field.
        {"AmbosNTabela",
         Auto(ZeroN, UmN, true),
         {},
         {TFunc, Matricula, "  filial: Texto(1) PK", "T chefia @172,51", "  matricula: Número(6)", Possui,
          "  filial: Texto(1)", "  possui_filial: Texto(1)", Desde,
          "L Funcionario_chefia_1: Funcionario (1,1) <-> chefia (0,n)"},
         {},
         {}},
        {"ZeroUmSugereRecursivo",
         Auto(ZeroUm, UmUm, false, "hierarquia"),
         {},
         {TFunc, Matricula, Possui, Desde},
         {PerguntaAuto("(1,1)", "(0,1)", "Observação: hierarquia")},
         {}},
        {"ZeroUmTabela",
         Auto(ZeroUm, UmUm),
         {1},
         {TFunc, Matricula, "T chefia @172,51", "  matricula: Número(6)", Possui, Desde,
          "L Funcionario_chefia_1: Funcionario (1,1) <-> chefia (0,1)"},
         {PerguntaAuto("(1,1)", "(0,1)")},
         {}},
        {"UmUmZeroNSugereTabela",
         Auto(UmUm, ZeroN),
         {},
         {TFunc, Matricula, "T chefia @172,51", "  matricula: Número(6)", Possui, Desde,
          "L Funcionario_chefia_1: Funcionario (1,1) <-> chefia (0,n)"},
         {PerguntaAuto("(1,1)", "(0,n)")},
         {}},
        {"ZeroNUmUmRecursivo",
         Auto(ZeroN, UmUm, true),
         {0},
         {TFunc, Matricula, "  filial: Texto(1) PK", Possui, "  possui_filial: Texto(1)", Desde},
         {PerguntaAuto("(1,1)", "(0,n)")},
         {}},
        {"Parada", Auto(ZeroUm, UmUm), {-1}, {TFunc, Matricula}, {PerguntaAuto("(1,1)", "(0,1)")}, {Parada}},
    };
}

CONVERSAO_POR_CASOS(RegrasDeAutoRelacionamentos, CasosAuto);

// Cliente (codigo) at (40, 40), Produto (sku) at (760, 40) and the associative entity
// Compra (protocolo) at (300, 200), whose relationship "comprou" joins Cliente and
// Produto with the given codes.
TEntidadeAssoss* Associativa(Conversao& x, int cCliente, int cProduto, bool atributo)
{
    TEntidade* cliente = x.Entidade("Cliente", 40, 40);
    TEntidade* produto = x.Entidade("Produto", 760, 40);
    auto* compra = Cria<TEntidadeAssoss>(x.origem, "Compra", 300, 200);
    // The associative entity holds a relationship of its own with a separate name, which is the
    // one used in its table, its links and its warning.
    compra->SetRelacaoNome("comprou");
    Atributo(cliente, "codigo", true);
    Atributo(produto, "sku", true);
    Atributo(compra, "protocolo", true);
    // A code of 0 leaves the participant out altogether, so the relationship is ill-formed and
    // warned about. In Binario a 0 still goes with a participant, and the expected result is
    // silence.
    if (cCliente)
        LigaComCardinalidade(compra->Relacao(), cliente, cCliente);
    if (cProduto)
        LigaComCardinalidade(compra->Relacao(), produto, cProduto);
    // "data" belongs to the relationship and "protocolo" to the entity. Keeping them apart lets
    // the cases tell where each of them ends up.
    if (atributo)
        Atributo(compra->Relacao(), "data");
    return compra;
}

std::vector<CasoDeRegra> CasosAssociativas()
{
    return {
        // The relationship's table takes the associative entity's table in, with its
        // links; keys that referred to the associative entity follow it.
        {"FundidaNaTabelaDoRelacionamento",
         [](Conversao& x) {
             TEntidadeAssoss* compra = Associativa(x, ZeroN, ZeroN, true);
             TEntidade* nota = x.Entidade("Nota", 300, 450);
             Atributo(nota, "serie", true);
             // Compra takes part here like any other entity. The link is named Compra_Nota_1, from
             // before its table was absorbed, yet its end and the origin of "protocolo" in Nota
             // are expected as comprou+Compra.
             Relacao(x.origem, "gera", 300, 350, {{compra, UmUm}, {nota, ZeroN}});
         },
         {},
         {TCliente, Codigo, "T Produto @760,40", "  sku: Texto(1) PK", "T Nota @300,450", "  serie: Texto(1) PK",
          "  protocolo: Texto(1) FK -> comprou+Compra.protocolo", "T comprou+Compra @315,215", Data,
          "  sku: Texto(1) FK -> Produto.sku", CodigoFK, "  protocolo: Texto(1) PK",
          "L Produto_comprou_1: Produto (1,1) <-> comprou+Compra (0,n)",
          "L Cliente_comprou_1: Cliente (1,1) <-> comprou+Compra (0,n)",
          "L Compra_Nota_1: comprou+Compra (1,1) <-> Nota (0,n)"},
         {},
         {}},
        // Keys instead of a table: the associative entity joins the table on the (1,1)
        // side.
        {"FundidaNaTabelaDaChave",
         [](Conversao& x) { Associativa(x, UmUm, ZeroN, false); },
         {},
         {"T Cliente+Compra @40,40", Codigo, "  protocolo: Texto(1) PK", "T Produto @760,40", "  sku: Texto(1) PK",
          "  codigo: Texto(1) FK -> Cliente+Compra.codigo",
          "L Cliente_Produto_1: Cliente+Compra (1,1) <-> Produto (0,n)"},
         {},
         {}},
        // Keys either way: the associative entity goes where the relationship's
        // attributes went, or to p's table when there are none.
        {"ComAtributosSegueOsAtributos",
         [](Conversao& x) { Associativa(x, ZeroUm, ZeroUm, true); },
         {1},
         {"T Cliente+Compra @40,40", Codigo, "  sku: Texto(1) FK -> Produto.sku", Data, "  protocolo: Texto(1) PK",
          "T Produto @760,40", "  sku: Texto(1) PK", "L Produto_Cliente_1: Produto (0,1) <-> Cliente+Compra (0,1)"},
         {PerguntaDirecao("Produto", "Cliente"), PerguntaAtributos("(0,1)", "(0,1)", "Produto", "Cliente")},
         {}},
        {"SemAtributosVaiParaP",
         [](Conversao& x) { Associativa(x, ZeroUm, ZeroUm, false); },
         {1},
         {TCliente, Codigo, "  sku: Texto(1) FK -> Produto+Compra.sku", "T Produto+Compra @760,40",
          "  sku: Texto(1) PK", "  protocolo: Texto(1) PK",
          "L Produto_Cliente_1: Produto+Compra (0,1) <-> Cliente (0,1)"},
         {PerguntaDirecao("Produto", "Cliente")},
         {}},
        {"RelacionamentoMalFormadoMantemATabela",
         [](Conversao& x) { Associativa(x, UmUm, 0, false); },
         {},
         {TCliente, Codigo, "T Produto @760,40", "  sku: Texto(1) PK", "T Compra @300,200", "  protocolo: Texto(1) PK"},
         {},
         {"A|" + MalFormada("comprou")}},
    };
}

CONVERSAO_POR_CASOS(RegrasDeEntidadesAssociativas, CasosAssociativas);

} // namespace

// Relationship questions carry the relationship help page, self-relationship ones none;
// each is logged; the warning about an ill-formed relationship is not.
TEST(ConversaoDeRelacionamentos, AjudaELog)
{
    Conversao x;
    // (0,1) on both sides without attributes gives exactly one question, and with no answers
    // prepared the suggestion is taken.
    Par p = Binario(x, ZeroUm, ZeroUm);
    AutoRelacao(p.cliente, "indica", ZeroUm, UmUm);
    // With a single participant it is ill-formed: it is logged as exported and warned about, but
    // asks nothing.
    Relacao(x.origem, "solta", 220, 300, {{p.pedido, UmUm}});
    x.Converte();
    VerificaIntegridade(x.destino);
    // The self-relationship's 0 comes first, so its question is asked before that of "faz",
    // although "faz" was drawn earlier.
    EXPECT_EQ(x.ajudas, QList<int>({0, 2}));
    for (const char* l : {"Exportando auto-relacionamento \"indica\"", "Exportando relacionamento \"faz\"",
                          "Exportando relacionamento \"solta\""})
        EXPECT_TRUE(x.linhas.contains(QString::fromUtf8(l))) << l;
    // Comparing the whole list also rules out a second warning or a stop message.
    EXPECT_EQ(x.mensagens, QStringList({"A|" + MalFormada("solta")}));
    // The warning may reach the user only as a message. The words searched for must stay in step
    // with MalFormada, or this loop would pass whatever the log holds.
    for (const QString& l : x.linhas)
        EXPECT_FALSE(l.contains(QStringLiteral("não foi bem formada"))) << l.toStdString();
}

// Fields made from an attribute, and the copies and "possui_" fields made from them,
// carry its notes and dictionary text.
TEST(ConversaoDeRelacionamentos, ObservacoesEDicionarioAcompanhamOsCampos)
{
    Conversao x;
    TEntidade* cliente = x.Entidade("Cliente", 40, 40);
    TEntidade* pedido = x.Entidade("Pedido", 400, 40);
    TAtributo* codigo = Atributo(cliente, "codigo", true);
    codigo->SetObservacoes("o");
    codigo->SetDicionario("d");
    // (1,1) on both sides gives a recursive field without a question, here "possui_codigo".
    AutoRelacao(cliente, "indica", UmUm, UmUm);
    // (1,1) with (0,n) copies Cliente's key into Pedido without a question. Pedido has no
    // attributes, so that copy is its only field.
    Relacao(x.origem, "faz", 220, 40, {{cliente, UmUm}, {pedido, ZeroN}});
    x.Converte();
    VerificaIntegridade(x.destino);
    QStringList vistos;
    // The target model holds links as well as tables, so the cast picks out the tables.
    for (TBase* o : x.destino.Objetos())
        if (auto* t = dynamic_cast<TTabela*>(o))
            for (TComponente* c : t->Campos()) {
                auto* f = static_cast<TCampo*>(c);
                // One string per field, as table.field|notes|dictionary, so that a lost or swapped
                // text shows up in the comparison.
                vistos << t->Nome() + u'.' + f->Nome() + u'|' + f->Observacoes() + u'|' + f->Dicionario();
            }
    EXPECT_EQ(vistos, QStringList({"Cliente.codigo|o|d", "Cliente.possui_codigo|o|d", "Pedido.codigo|o|d"}));
}
