// Hierarchies turned into tables, each choice of the analyst: a table for each entity,
// one table for the hierarchy, tables for the subtypes only (the base table goes and
// hands its links on); subtypes without attributes, several parents, and hierarchies
// that go round in a circle.

#include "apoio.h"

namespace {

const QString SemObs = QStringLiteral("Observação: [Não há observações]");
// Ends a conversion that was stopped, whether by a reply of -1 or by a circular hierarchy. The
// tables made up to that point stay in the destination, as the cases "ParadaNaPergunta" and
// "CircularPara" expect.
const QString Parada = QStringLiteral("A|Operação finalizada pelo usuário!");
// The position in this list is the reply used in the cases: 0 for a table for each entity, 1 for a
// single table, 2 for the subtypes only. The order must hold, because PerguntaEsp cuts the list
// from the end.
const QStringList Estrategias = {QStringLiteral("Uso de uma tabela para cada entidade"),
                                 QStringLiteral("Uso de uma única tabela para toda hierarquia"),
                                 QStringLiteral("Uso de tabela apenas para entidade(s) especializada(s)")};

// With opcoes at 2 the subtypes-only choice drops out, which is what a partial hierarchy offers
// and also what remains after that choice was refused. In the second situation refazer adds the
// prefix of the repeated question.
QString PerguntaEsp(const QString& nome, const QString& tipo, const QString& base, int opcoes = 3, bool refazer = false)
{
    return Questao((refazer ? QStringLiteral("[Refazer]: ") : QString()) + QStringLiteral("Especialização \"") + nome +
                       QStringLiteral("\" ") + tipo + QStringLiteral(" encontrada!\rPartido de \"") + base +
                       QStringLiteral("\"\r") + SemObs,
                   Estrategias.mid(0, opcoes));
}

// Replies 0 and 1 settle the entity in question: without a table or with one. Replies 2 and 3 mean
// the same two outcomes, but hold for the entities without attributes that follow, so those are
// not asked about again.
QString PerguntaVazia(const QString& entidade, const QString& esp, const QString& tipo)
{
    return Questao(QStringLiteral("Entidade \"") + entidade + QStringLiteral("\" especializada de \"") + esp +
                       QStringLiteral("\r\" (Tipo: ") + tipo + QStringLiteral(") não possui atributos!\r") + SemObs,
                   {QStringLiteral("NÃO gerar tabela para a entidade (Dorvalt)"),
                    QStringLiteral("Gerar tabela para a entidade"),
                    QStringLiteral("NÃO gerar tabela para nenhuma entidade nestas condições (Dorvalt)"),
                    QStringLiteral("Gerar tabela para todas as entidade nestas condições")});
}

// The second word follows from the number of specialised entities in these cases: "exclusiva" with
// two of them, "opcional" with one. Adding a subtype to a setup therefore changes the expected
// question.
const QString TotalExclusiva = QStringLiteral("total e exclusiva");
const QString TotalOpcional = QStringLiteral("total e opcional");

// Handles to the three entities, so that a case can add attributes, relationships or further
// levels to the hierarchy before the conversion runs.
struct Pessoas {
    TEntidade* pessoa;
    TEntidade* fisica;
    TEntidade* juridica;
};

// Pessoa (cpf) specialised by "Tipo" into Fisica (rg) and Juridica (cnpj), or into two
// entities without attributes.
Pessoas Hierarquia(Conversao& x, bool parcial, bool atributos = true)
{
    // The entities are made in the order written, since a braced list is evaluated from left to
    // right. The expected tables are listed in that same order, so swapping two entries here would
    // break the lists below.
    Pessoas p{x.Entidade("Pessoa", 300, 40), x.Entidade("Fisica", 100, 300), x.Entidade("Juridica", 500, 300)};
    Atributo(p.pessoa, "cpf", true);
    if (atributos) {
        Atributo(p.fisica, "rg");
        Atributo(p.juridica, "cnpj");
    }
    Especializacao(p.pessoa, "Tipo", {p.fisica, p.juridica}, parcial);
    return p;
}

// Besides Pessoa's hierarchy (specialised entities without attributes): Veiculo (placa)
// specialised by "Frota" into Carro, without attributes either.
void DuasHierarquiasVazias(Conversao& x)
{
    TEntidade* pessoa = x.Entidade("Pessoa", 300, 40);
    TEntidade* fisica = x.Entidade("Fisica", 100, 300);
    TEntidade* juridica = x.Entidade("Juridica", 500, 300);
    TEntidade* veiculo = x.Entidade("Veiculo", 700, 40);
    TEntidade* carro = x.Entidade("Carro", 700, 300);
    Atributo(pessoa, "cpf", true);
    Atributo(veiculo, "placa", true);
    // Pessoa's specialisation is made before Veiculo's and is asked about first. That lets the
    // cases tell whether an answer given for Fisica still holds when Carro is reached.
    Especializacao(pessoa, "Tipo", {fisica, juridica}, false);
    Especializacao(veiculo, "Frota", {carro}, false);
}

// Expected result of reply 0. The base key goes down to each subtype as a foreign key, placed
// after the subtype's own fields, and each subtype gets a link with (1,1) on the side of the base.
const QStringList TabelasPorEntidade = {"T Pessoa @300,40",
                                        "  cpf: Texto(1) PK",
                                        "T Fisica @100,300",
                                        "  rg: Texto(1)",
                                        "  cpf: Texto(1) FK -> Pessoa.cpf",
                                        "T Juridica @500,300",
                                        "  cnpj: Texto(1)",
                                        "  cpf: Texto(1) FK -> Pessoa.cpf",
                                        "L Pessoa_Fisica_1: Pessoa (1,1) <-> Fisica (0,n)",
                                        "L Pessoa_Juridica_1: Pessoa (1,1) <-> Juridica (0,n)"};
// Expected result of reply 1. The single table stays at the place of the base, joins the names
// with "+", and takes the fields of the base first and then those of the subtypes in order. No
// foreign key or link is needed inside it.
const QStringList TabelaUnica = {"T Pessoa+Fisica+Juridica @300,40", "  cpf: Texto(1) PK", "  rg: Texto(1)",
                                 "  cnpj: Texto(1)"};
// Expected result of reply 2. With the base table gone there is nothing to refer to, so each
// subtype receives its own copy of cpf as a primary key and not as a foreign key.
const QStringList SoEspecializadas = {"T Fisica @100,300",   "  rg: Texto(1)",   "  cpf: Texto(1) PK",
                                      "T Juridica @500,300", "  cnpj: Texto(1)", "  cpf: Texto(1) PK"};

// Aluno (matricula) and Funcionario (cracha) both have Monitor as a subtype: through "SA"
// first and then through "SB", which makes SB Monitor's parent and SA its other parent.
struct Heranca {
    TEntidade* aluno;
    TEntidade* funcionario;
    TEntidade* monitor;
};
Heranca HerancaMultipla(Conversao& x, bool monitorComChave = false, bool estagiario = false)
{
    Heranca h{x.Entidade("Aluno", 40, 40), x.Entidade("Funcionario", 400, 40), x.Entidade("Monitor", 220, 300)};
    // The second subtype is optional. When it is present both hierarchies have two specialised
    // entities, so their questions read "total e exclusiva" and no longer "total e opcional".
    TEntidade* est = estagiario ? x.Entidade("Estagiario", 600, 300) : nullptr;
    Atributo(h.aluno, "matricula", true);
    Atributo(h.funcionario, "cracha", true);
    // By default Monitor has only the plain field "bolsa". The variant with the key "codigo" is
    // for cases where Monitor is itself a base and must have a key to pass down.
    Atributo(h.monitor, monitorComChave ? "codigo" : "bolsa", monitorComChave);
    if (est) {
        Atributo(est, "horas");
        Especializacao(h.aluno, "SA", {h.monitor, est}, false);
        Especializacao(h.funcionario, "SB", {h.monitor, est}, false);
    } else {
        Especializacao(h.aluno, "SA", {h.monitor}, false);
        Especializacao(h.funcionario, "SB", {h.monitor}, false);
    }
    return h;
}

// A notice and not a stop: the conversion goes on and links the entity to its parents' tables. It
// is given once for each hierarchy concerned, so a case with SA and SB expects it twice.
const QString AvisoMescla =
    QStringLiteral("Herança múltipla encontrada!\rnão será possível a mesclagem em uma única tabela.");
// The name of the base is written into the text, so this constant suits only cases whose refused
// base is Pessoa; the next one is likewise tied to Monitor.
const QString RecusaRelacionamento =
    QStringLiteral("A tabela \"Pessoa\" possui pelo menos um relacionamento e\rNão poderá ser excluída.");
const QString RecusaHeranca =
    QStringLiteral("A tabela \"Monitor\" possui herança múltipla e, por isso, não será excluída!");
const QString Circular = QStringLiteral(
    "Referência circular na especialização/generalização de entidades!\rClique em OK para finalizar a conversão.");

// Funcionario comes before Aluno in the foreign keys and links, because SB is Monitor's own parent
// and SA the other one. These links start at Monitor, with (1,n) on its side, unlike the (1,1) to
// (0,n) links from a base to its subtype.
const QStringList MonitorComOsPais = {"T Aluno @40,40",
                                      "  matricula: Texto(1) PK",
                                      "T Funcionario @400,40",
                                      "  cracha: Texto(1) PK",
                                      "T Monitor @220,300",
                                      "  bolsa: Texto(1)",
                                      "  cracha: Texto(1) FK -> Funcionario.cracha",
                                      "  matricula: Texto(1) FK -> Aluno.matricula",
                                      "L Monitor_Funcionario_1: Monitor (1,n) <-> Funcionario (1,1)",
                                      "L Monitor_Aluno_1: Monitor (1,n) <-> Aluno (1,1)"};

std::vector<CasoDeRegra> CasosDeEspecializacoes()
{
    return {
        {"TotalCadaEntidade",
         [](Conversao& x) { Hierarquia(x, false); },
         {0},
         TabelasPorEntidade,
         {PerguntaEsp("Tipo", TotalExclusiva, "Pessoa")},
         {}},
        // A partial hierarchy offers two choices and suggests a table for each entity.
        {"ParcialSugereCadaEntidade",
         [](Conversao& x) { Hierarquia(x, true); },
         {},
         TabelasPorEntidade,
         {PerguntaEsp("Tipo", "parcial e exclusiva", "Pessoa", 2)},
         {}},
        // A total one also offers tables for the subtypes only, and suggests one table.
        {"TotalSugereTabelaUnica",
         [](Conversao& x) { Hierarquia(x, false); },
         {},
         TabelaUnica,
         {PerguntaEsp("Tipo", TotalExclusiva, "Pessoa")},
         {}},
        {"ParcialTabelaUnica",
         [](Conversao& x) { Hierarquia(x, true); },
         {1},
         TabelaUnica,
         {PerguntaEsp("Tipo", "parcial e exclusiva", "Pessoa", 2)},
         {}},
        {"TotalSoEspecializadas",
         [](Conversao& x) { Hierarquia(x, false); },
         {2},
         SoEspecializadas,
         {PerguntaEsp("Tipo", TotalExclusiva, "Pessoa")},
         {}},
        {"OpcionalSoEspecializada",
         [](Conversao& x) {
             TEntidade* pessoa = x.Entidade("Pessoa", 300, 40);
             TEntidade* fisica = x.Entidade("Fisica", 100, 300);
             Atributo(pessoa, "cpf", true);
             Atributo(pessoa, "nome");
             Atributo(fisica, "rg");
             Especializacao(pessoa, "Tipo", {fisica}, false);
         },
         {2},
         {"T Fisica @100,300", "  rg: Texto(1)", "  cpf: Texto(1) PK", "  nome: Texto(1)"},
         {PerguntaEsp("Tipo", TotalOpcional, "Pessoa")},
         {}},
        // The dissolved base hands its link (here to a self-relationship's table) to
        // each specialised table, with the same cardinalities.
        {"DissolucaoRepassaLigacoes",
         [](Conversao& x) {
             Pessoas p = Hierarquia(x, false);
             AutoRelacao(p.pessoa, "chefia", Cardinalidade::UmUm, Cardinalidade::ZeroN);
         },
         {1, 2},
         SoEspecializadas + QStringList{"T chefia @432,51", "  cpf: Texto(1)", "  possui_cpf: Texto(1)",
                                        "L chefia_Fisica_1: chefia (0,n) <-> Fisica (1,1)",
                                        "L chefia_Juridica_1: chefia (0,n) <-> Juridica (1,1)"},
         {Questao("Auto-relacionamento com cardinalidade (1,1) e (0,n) encontrado!\rEntre: \"Pessoa\" e \"chefia\".\r" +
                      SemObs,
                  {"Criar relacionamento recursivo em \"Pessoa\".", "Criar uma tabela para o auto-relacionamento."}),
          PerguntaEsp("Tipo", TotalExclusiva, "Pessoa")},
         {}},
        // A base in a relationship cannot go away: the question comes again without
        // that choice.
        {"SoEspecializadasRecusadaComRelacionamento",
         [](Conversao& x) {
             Pessoas p = Hierarquia(x, false);
             TEntidade* conta = x.Entidade("Conta", 700, 40);
             Atributo(conta, "numero", true);
             Relacao(x.origem, "possui", 550, 40, {{p.pessoa, Cardinalidade::UmUm}, {conta, Cardinalidade::ZeroN}});
         },
         {2},
         TabelaUnica + QStringList{"T Conta @700,40", "  numero: Texto(1) PK",
                                   "  cpf: Texto(1) FK -> Pessoa+Fisica+Juridica.cpf",
                                   "L Pessoa+Fisica+Juridica_Conta_1: Pessoa+Fisica+Juridica (1,1) <-> Conta (0,n)"},
         {PerguntaEsp("Tipo", TotalExclusiva, "Pessoa"), PerguntaEsp("Tipo", TotalExclusiva, "Pessoa", 2, true)},
         {"A|" + RecusaRelacionamento},
         {RecusaRelacionamento}},
        // The specialised tables' links go to the single table.
        {"TabelaUnicaLevaAsLigacoes",
         [](Conversao& x) {
             Pessoas p = Hierarquia(x, false);
             Posiciona(Multivalorado(Atributo(p.juridica, "socio"), 1, 3), 500, 450);
         },
         {},
         TabelaUnica + QStringList{"T socio @550,450", "  socio: Texto(1)",
                                   "L Juridica_socio_1: Pessoa+Fisica+Juridica (1,1) <-> socio (1,n)"},
         {Questao("Atributo composto e multivalorado encontrado \rAtributo: socio. Entidade/Relação: Juridica\r" +
                      SemObs,
                  {"Criar uma tabela para acomodar os atributos",
                   "Incluir os atributos como campos na tabela \"Juridica\""}),
          PerguntaEsp("Tipo", TotalExclusiva, "Pessoa")},
         {}},
        // Another specialisation of the same base keeps the base table: its links are
        // still handed on, except the one to its own specialised entity.
        {"SoEspecializadasComBaseMantida",
         [](Conversao& x) {
             TEntidade* pessoa = x.Entidade("Pessoa", 300, 40);
             TEntidade* fisica = x.Entidade("Fisica", 100, 300);
             TEntidade* juridica = x.Entidade("Juridica", 500, 300);
             Atributo(pessoa, "cpf", true);
             Atributo(fisica, "rg");
             Atributo(juridica, "cnpj");
             Especializacao(pessoa, "T1", {fisica}, false);
             Especializacao(pessoa, "T2", {juridica}, false);
             AutoRelacao(pessoa, "chefia", Cardinalidade::ZeroN, Cardinalidade::ZeroN);
         },
         {2, 0},
         {"T Pessoa @300,40", "  cpf: Texto(1) PK", "T Fisica @100,300", "  rg: Texto(1)", "  cpf: Texto(1) PK",
          "T Juridica @500,300", "  cnpj: Texto(1)", "  cpf: Texto(1) FK -> Pessoa.cpf", "T chefia @432,51",
          "  cpf: Texto(1)", "  possui_cpf: Texto(1)", "L Pessoa_chefia_1: Pessoa (0,1) <-> chefia (0,n)",
          "L Pessoa_Juridica_1: Pessoa (1,1) <-> Juridica (0,n)", "L chefia_Fisica_1: chefia (0,n) <-> Fisica (0,1)"},
         {PerguntaEsp("T1", TotalOpcional, "Pessoa"), PerguntaEsp("T2", TotalOpcional, "Pessoa")},
         {}},
        // A dissolved middle level: its fields (a foreign key to the top included) go
        // down, and its link to the top is handed on to the lower table.
        {"NivelDoMeioDissolvido",
         [](Conversao& x) {
             TEntidade* pessoa = x.Entidade("Pessoa", 300, 40);
             TEntidade* fisica = x.Entidade("Fisica", 100, 300);
             TEntidade* juridica = x.Entidade("Juridica", 500, 300);
             TEntidade* aluno = x.Entidade("Aluno", 100, 550);
             Atributo(pessoa, "cpf", true);
             Atributo(fisica, "rg");
             Atributo(juridica, "cnpj");
             Atributo(aluno, "ra");
             Especializacao(pessoa, "Tipo", {fisica, juridica}, false);
             Especializacao(fisica, "Papel", {aluno}, false);
         },
         {0, 2},
         {"T Pessoa @300,40", "  cpf: Texto(1) PK", "T Juridica @500,300", "  cnpj: Texto(1)",
          "  cpf: Texto(1) FK -> Pessoa.cpf", "T Aluno @100,550", "  ra: Texto(1)", "  rg: Texto(1)",
          "  cpf: Texto(1) FK -> Pessoa.cpf", "L Pessoa_Juridica_1: Pessoa (1,1) <-> Juridica (0,n)",
          "L Pessoa_Aluno_1: Pessoa (1,1) <-> Aluno (0,n)"},
         {PerguntaEsp("Tipo", TotalExclusiva, "Pessoa"), PerguntaEsp("Papel", TotalOpcional, "Fisica")},
         {}},
        // The relationship of an associative entity counts as a relationship too.
        {"SoEspecializadasRecusadaComAssociativa",
         [](Conversao& x) {
             Pessoas p = Hierarquia(x, false);
             auto* contrato = Cria<TEntidadeAssoss>(x.origem, "Contrato", 700, 40);
             contrato->SetRelacaoNome("assina");
             LigaComCardinalidade(contrato->Relacao(), p.pessoa, Cardinalidade::UmUm);
         },
         {2},
         TabelaUnica + QStringList{"T Contrato @700,40"},
         {PerguntaEsp("Tipo", TotalExclusiva, "Pessoa"), PerguntaEsp("Tipo", TotalExclusiva, "Pessoa", 2, true)},
         {"A|" + RecusaRelacionamento,
          "A|A relação \"assina\" não foi bem formada\re será desconsiderada nesta conversão!"},
         {RecusaRelacionamento}},
        // A specialisation without specialised entities is left alone.
        {"SemEntidadesIgnorada",
         [](Conversao& x) {
             TEntidade* pessoa = x.Entidade("Pessoa", 300, 40);
             Atributo(pessoa, "cpf", true);
             TEspecializacao::CriaEspecializacao(pessoa)->SetNome("Vazia");
         },
         {},
         {"T Pessoa @300,40", "  cpf: Texto(1) PK"},
         {},
         {}},
        {"ParadaNaPergunta",
         [](Conversao& x) { Hierarquia(x, false); },
         {-1},
         {"T Pessoa @300,40", "  cpf: Texto(1) PK", "T Fisica @100,300", "  rg: Texto(1)", "T Juridica @500,300",
          "  cnpj: Texto(1)"},
         {PerguntaEsp("Tipo", TotalExclusiva, "Pessoa")},
         {Parada}},

        // Entities without attributes under a table for each entity.
        {"VaziaSugestaoRemoveEMoveLigacoes",
         [](Conversao& x) {
             Pessoas p = Hierarquia(x, false, false);
             Posiciona(Multivalorado(Atributo(p.fisica, "fone"), 1, 3), 100, 450);
         },
         {0, 0},
         {"T Pessoa @300,40", "  cpf: Texto(1) PK", "T fone @150,450", "  fone: Texto(1)",
          "L Fisica_fone_1: Pessoa (1,1) <-> fone (1,n)"},
         {Questao(
              "Atributo composto e multivalorado encontrado \rAtributo: fone. Entidade/Relação: Fisica\r" + SemObs,
              {"Criar uma tabela para acomodar os atributos", "Incluir os atributos como campos na tabela \"Fisica\""}),
          PerguntaEsp("Tipo", TotalExclusiva, "Pessoa"), PerguntaVazia("Fisica", "Tipo", TotalExclusiva),
          PerguntaVazia("Juridica", "Tipo", TotalExclusiva)},
         {}},
        {"VaziaGerarTabela",
         [](Conversao& x) { Hierarquia(x, true, false); },
         {0, 1, 1},
         {"T Pessoa @300,40", "  cpf: Texto(1) PK", "T Fisica @100,300", "  cpf: Texto(1) FK -> Pessoa.cpf",
          "T Juridica @500,300", "  cpf: Texto(1) FK -> Pessoa.cpf", "L Pessoa_Fisica_1: Pessoa (1,1) <-> Fisica (0,n)",
          "L Pessoa_Juridica_1: Pessoa (1,1) <-> Juridica (0,n)"},
         {PerguntaEsp("Tipo", "parcial e exclusiva", "Pessoa", 2),
          PerguntaVazia("Fisica", "Tipo", "parcial e exclusiva"),
          PerguntaVazia("Juridica", "Tipo", "parcial e exclusiva")},
         {}},
        // "No table for any of them" holds for every later hierarchy of the conversion.
        {"VaziaNenhumaLembrada",
         DuasHierarquiasVazias,
         {0, 2, 0},
         {"T Pessoa @300,40", "  cpf: Texto(1) PK", "T Veiculo @700,40", "  placa: Texto(1) PK"},
         {PerguntaEsp("Tipo", TotalExclusiva, "Pessoa"), PerguntaVazia("Fisica", "Tipo", TotalExclusiva),
          PerguntaEsp("Frota", TotalOpcional, "Veiculo")},
         {}},
        {"VaziaTodasLembrada",
         DuasHierarquiasVazias,
         {0, 3, 0},
         {"T Pessoa @300,40", "  cpf: Texto(1) PK", "T Fisica @100,300", "  cpf: Texto(1) FK -> Pessoa.cpf",
          "T Juridica @500,300", "  cpf: Texto(1) FK -> Pessoa.cpf", "T Veiculo @700,40", "  placa: Texto(1) PK",
          "T Carro @700,300", "  placa: Texto(1) FK -> Veiculo.placa",
          "L Pessoa_Fisica_1: Pessoa (1,1) <-> Fisica (0,n)", "L Pessoa_Juridica_1: Pessoa (1,1) <-> Juridica (0,n)",
          "L Veiculo_Carro_1: Veiculo (1,1) <-> Carro (0,n)"},
         {PerguntaEsp("Tipo", TotalExclusiva, "Pessoa"), PerguntaVazia("Fisica", "Tipo", TotalExclusiva),
          PerguntaEsp("Frota", TotalOpcional, "Veiculo")},
         {}},
        // "No table" and "Generate a table" cover one entity: the next one is asked again.
        {"VaziaRespostasUnicasNaoLembradas",
         DuasHierarquiasVazias,
         {0, 1, 0, 0},
         {"T Pessoa @300,40", "  cpf: Texto(1) PK", "T Fisica @100,300", "  cpf: Texto(1) FK -> Pessoa.cpf",
          "T Veiculo @700,40", "  placa: Texto(1) PK", "L Pessoa_Fisica_1: Pessoa (1,1) <-> Fisica (0,n)"},
         {PerguntaEsp("Tipo", TotalExclusiva, "Pessoa"), PerguntaVazia("Fisica", "Tipo", TotalExclusiva),
          PerguntaVazia("Juridica", "Tipo", TotalExclusiva), PerguntaEsp("Frota", TotalOpcional, "Veiculo"),
          PerguntaVazia("Carro", "Frota", TotalOpcional)},
         {}},

        // Two levels: the top level is asked first, even when its specialisation was
        // made last; the lower level works on the table the top level left.
        {"DoisNiveisDeCimaParaBaixo",
         [](Conversao& x) {
             TEntidade* pessoa = x.Entidade("Pessoa", 300, 40);
             TEntidade* fisica = x.Entidade("Fisica", 100, 300);
             TEntidade* juridica = x.Entidade("Juridica", 500, 300);
             TEntidade* aluno = x.Entidade("Aluno", 100, 550);
             Atributo(pessoa, "cpf", true);
             Atributo(fisica, "rg");
             Atributo(juridica, "cnpj");
             Atributo(aluno, "ra");
             Especializacao(fisica, "Papel", {aluno}, false);
             Especializacao(pessoa, "Tipo", {fisica, juridica}, false);
         },
         {},
         {"T Pessoa+Fisica+Juridica+Aluno @300,40", "  cpf: Texto(1) PK", "  rg: Texto(1)", "  cnpj: Texto(1)",
          "  ra: Texto(1)"},
         {PerguntaEsp("Tipo", TotalExclusiva, "Pessoa"), PerguntaEsp("Papel", TotalOpcional, "Fisica")},
         {}},
        // Keys merged into the single table do not go down as foreign keys.
        {"HerdadoNaoDesce",
         [](Conversao& x) {
             TEntidade* pessoa = x.Entidade("Pessoa", 300, 40);
             TEntidade* fisica = x.Entidade("Fisica", 100, 300);
             TEntidade* juridica = x.Entidade("Juridica", 500, 300);
             TEntidade* aluno = x.Entidade("Aluno", 100, 550);
             Atributo(pessoa, "cpf", true);
             Atributo(fisica, "rg", true);
             Atributo(juridica, "cnpj");
             Atributo(aluno, "ra");
             Especializacao(pessoa, "Tipo", {fisica, juridica}, false);
             Especializacao(fisica, "Papel", {aluno}, false);
         },
         {1, 0},
         {"T Pessoa+Fisica+Juridica @300,40", "  cpf: Texto(1) PK", "  rg: Texto(1) PK", "  cnpj: Texto(1)",
          "T Aluno @100,550", "  ra: Texto(1)", "  cpf: Texto(1) FK -> Pessoa+Fisica+Juridica.cpf",
          "L Pessoa+Fisica+Juridica_Aluno_1: Pessoa+Fisica+Juridica (1,1) <-> Aluno (0,n)"},
         {PerguntaEsp("Tipo", TotalExclusiva, "Pessoa"), PerguntaEsp("Papel", TotalOpcional, "Fisica")},
         {}},

        // Several parents: no merge, a link to every parent's table (its own parent first).
        {"HerancaMultiplaTabelaUnica",
         [](Conversao& x) { HerancaMultipla(x); },
         {},
         MonitorComOsPais,
         {PerguntaEsp("SA", TotalOpcional, "Aluno"), PerguntaEsp("SB", TotalOpcional, "Funcionario")},
         {"A|" + AvisoMescla, "A|" + AvisoMescla},
         {AvisoMescla}},
        {"HerancaMultiplaCadaEntidade",
         [](Conversao& x) { HerancaMultipla(x); },
         {0, 0},
         MonitorComOsPais,
         {PerguntaEsp("SA", TotalOpcional, "Aluno"), PerguntaEsp("SB", TotalOpcional, "Funcionario")},
         {}},
        {"DuasEntidadesComOsMesmosPais",
         [](Conversao& x) { HerancaMultipla(x, false, true); },
         {0, 0},
         {"T Aluno @40,40", "  matricula: Texto(1) PK", "T Funcionario @400,40", "  cracha: Texto(1) PK",
          "T Monitor @220,300", "  bolsa: Texto(1)", "  cracha: Texto(1) FK -> Funcionario.cracha",
          "  matricula: Texto(1) FK -> Aluno.matricula", "T Estagiario @600,300", "  horas: Texto(1)",
          "  cracha: Texto(1) FK -> Funcionario.cracha", "  matricula: Texto(1) FK -> Aluno.matricula",
          "L Monitor_Funcionario_1: Monitor (1,n) <-> Funcionario (1,1)",
          "L Monitor_Aluno_1: Monitor (1,n) <-> Aluno (1,1)",
          "L Estagiario_Funcionario_1: Estagiario (1,n) <-> Funcionario (1,1)",
          "L Estagiario_Aluno_1: Estagiario (1,n) <-> Aluno (1,1)"},
         {PerguntaEsp("SA", TotalExclusiva, "Aluno"), PerguntaEsp("SB", TotalExclusiva, "Funcionario")},
         {}},
        // An entity saved with its only parent among its "other" parents is repaired
        // when looked at: it has one parent, not several.
        {"OrigemSoEntreAsOutrasNaoEHerancaMultipla",
         [](Conversao& x) {
             Pessoas p = Hierarquia(x, false);
             TEspecializacao* s = p.fisica->OrigemEsp();
             p.fisica->SetOrigemEsp(nullptr);
             p.fisica->OutrasOrigens().Adiciona(s);
         },
         {},
         TabelaUnica,
         {PerguntaEsp("Tipo", TotalExclusiva, "Pessoa")},
         {}},
        // A base with multiple inheritance cannot be dissolved either.
        {"BaseComHerancaMultiplaNaoSeDissolve",
         [](Conversao& x) {
             Heranca h = HerancaMultipla(x, true);
             TEntidade* veterano = x.Entidade("Veterano", 220, 550);
             Atributo(veterano, "ano");
             Especializacao(h.monitor, "SM", {veterano}, false);
         },
         {0, 0, 2, 0},
         {"T Aluno @40,40", "  matricula: Texto(1) PK", "T Funcionario @400,40", "  cracha: Texto(1) PK",
          "T Monitor @220,300", "  codigo: Texto(1) PK", "  cracha: Texto(1) FK -> Funcionario.cracha",
          "  matricula: Texto(1) FK -> Aluno.matricula", "T Veterano @220,550", "  ano: Texto(1)",
          "  codigo: Texto(1) FK -> Monitor.codigo", "L Monitor_Veterano_1: Monitor (1,1) <-> Veterano (0,n)",
          "L Monitor_Funcionario_1: Monitor (1,n) <-> Funcionario (1,1)",
          "L Monitor_Aluno_1: Monitor (1,n) <-> Aluno (1,1)"},
         {PerguntaEsp("SA", TotalOpcional, "Aluno"), PerguntaEsp("SB", TotalOpcional, "Funcionario"),
          PerguntaEsp("SM", TotalOpcional, "Monitor"), PerguntaEsp("SM", TotalOpcional, "Monitor", 2, true)},
         {"A|" + RecusaHeranca},
         {RecusaHeranca}},

        // Every base entity is itself a subtype: the hierarchies go round in a circle,
        // and the conversion stops there, keeping the tables made so far.
        {"CircularPara",
         [](Conversao& x) {
             TEntidade* ovo = x.Entidade("Ovo", 40, 40);
             TEntidade* galinha = x.Entidade("Galinha", 300, 40);
             Atributo(ovo, "id", true);
             Especializacao(ovo, "S1", {galinha}, false);
             TEspecializacao* s2 = TEspecializacao::CriaEspecializacao(galinha);
             s2->SetNome("S2");
             // What a damaged file can hold: Ovo descends from Galinha, which descends from Ovo.
             ovo->SetOrigemEsp(s2);
         },
         {},
         {"T Ovo @40,40", "  id: Texto(1) PK", "T Galinha @300,40"},
         {},
         {"A|" + Circular, Parada},
         {Circular}},
    };
}

// Takes the table of cases above and runs it as a suite; a new rule is covered by adding an entry
// there.
CONVERSAO_POR_CASOS(RegrasDeEspecializacoes, CasosDeEspecializacoes);

} // namespace

// Hierarchy questions carry the hierarchies' help page; each hierarchy and each entity
// with several parents gets its log line.
TEST(ConversaoDeEspecializacoes, AjudaELog)
{
    Conversao x;
    HerancaMultipla(x);
    // Reply 0 twice asks for a table for each entity, so the notice about merging does not arise
    // and the parents are linked in the later restructuring step.
    x.respostas = {0, 0};
    x.Converte();
    VerificaIntegridade(x.destino);
    // One help number for each question asked. Two entries also show that the restructuring of
    // Monitor asks nothing of its own.
    EXPECT_EQ(x.ajudas, QList<int>({1, 1}));
    // Only the presence of these lines is checked, not their order or what stands between them.
    // The texts hold accented letters, hence the conversion from UTF-8.
    for (const char* l :
         {"Exportando especialização/generalização \"SA\"", "Exportando especialização/generalização \"SB\"",
          "Reestruturando entidade originada de herança múltipla \"Monitor\""})
        EXPECT_TRUE(x.linhas.contains(QString::fromUtf8(l))) << l;
}

// A dissolved base (tables only for the specialised entities) whose specialised entity
// inherits from another base too: the link that the multiple inheritance gave it to the
// dissolved table is not handed on to that entity's own table (a link cannot join a
// table to itself). Converte checks every link.
TEST(ConversaoDeEspecializacoes, BaseDissolvidaComHerancaMultipla)
{
    auto Tabela = [](TModelo& m, const QString& nome) -> TTabela* {
        for (TBase* o : m.Objetos())
            if (auto* t = dynamic_cast<TTabela*>(o); t && t->Nome() == nome)
                return t;
        return nullptr;
    };
    Conversao x;
    HerancaMultipla(x);
    x.respostas = {2, 0};
    x.Converte();
    VerificaIntegridade(x.destino);
    EXPECT_EQ(Tabela(x.destino, "Aluno"), nullptr);
    TTabela* monitor = Tabela(x.destino, "Monitor");
    ASSERT_TRUE(monitor);
    int ligacoes = 0;
    for (TComponente* c : monitor->Ligacoes())
        if (dynamic_cast<TLigaTabela*>(static_cast<TLigacao*>(c)->OutraPonta(monitor)))
            ++ligacoes;
    EXPECT_EQ(ligacoes, 1); // to Funcionario's table only
}
