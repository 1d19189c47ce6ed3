// Entities and attributes into tables and fields: simple, identifier, composite,
// multivalued and optional attributes, hidden attributes, and the limits on fields.

#include "apoio.h"

namespace {

// Closing line of a question about an attribute that has no observations. An attribute with its
// own text replaces it, as "Observação: usado na fatura" does in OpcionalIncluido.
const QString SemObs = QStringLiteral("Observação: [Não há observações]");

// Builds the question expected for a visible attribute that is composite, multivalued or both. A
// multivalued attribute without parts, such as fone, gets the composite wording too, so the cases
// pass true for it. The pieces must match the dialog text exactly, including the blank before the
// first \r.
QString PerguntaComposto(const QString& atributo, bool multivalorado, const QString& dono = QStringLiteral("Cliente"),
                         const QString& obs = SemObs)
{
    // The order of the two options fixes the numbers used as answers in the cases: 0 is the
    // separate table, 1 is inclusion in the owner's table.
    return Questao(QStringLiteral("Atributo composto") +
                       (multivalorado ? QStringLiteral(" e multivalorado") : QString()) +
                       QStringLiteral(" encontrado \rAtributo: ") + atributo + QStringLiteral(". Entidade/Relação: ") +
                       dono + u'\r' + obs,
                   {QStringLiteral("Criar uma tabela para acomodar os atributos"),
                    QStringLiteral("Incluir os atributos como campos na tabela \"") + dono + u'"'});
}

// This question is expected for a minimum of 0 with a maximum of 1. With a minimum of 0 and a
// larger maximum, the multivalued question is expected instead, as for fone with 0 and 21.
QString PerguntaOpcional(const QString& atributo, const QString& obs = SemObs)
{
    return Questao(QStringLiteral("O atributo encontrado é opcional.\rAtributo: ") + atributo +
                       QStringLiteral(". Entidade/Relação: Cliente\r") + obs,
                   {QStringLiteral("Criar uma tabela para acomodar o atributo"),
                    QStringLiteral("Incluir os atributos como campos na futura tabela \"Cliente\"")});
}

// Hidden attributes have their own wording, and the observation line is the fixed text "Atributo
// oculto". As with visible ones, a hidden attribute without children but with a maximum above 1 is
// asked about with this composite text.
QString PerguntaOcultoComposto(const QString& atributo, bool multivalorado)
{
    return Questao(QStringLiteral("Atributo oculto composto") +
                       (multivalorado ? QStringLiteral(" e multivalorado") : QString()) +
                       QStringLiteral(" encontrado \rAtributo: ") + atributo +
                       QStringLiteral(". Entidade/Relação: Cliente\rObservação: Atributo oculto"),
                   {QStringLiteral("Criar uma tabela para acomodar os atributos ocultos"),
                    QStringLiteral("Incluir todos os atributos como campos na tabela \"Cliente\"")});
}

// Expected for a hidden attribute with a minimum of 0 and a maximum of 0 or 1. The options are
// those of PerguntaOpcional; the observation line is what tells the two questions apart.
QString PerguntaOcultoOpcional(const QString& atributo)
{
    return Questao(QStringLiteral("O atributo encontrado é opcional.\rAtributo: ") + atributo +
                       QStringLiteral(". Entidade/Relação: Cliente\rObservação: Atributo oculto"),
                   {QStringLiteral("Criar uma tabela para acomodar o atributo"),
                    QStringLiteral("Incluir os atributos como campos na futura tabela \"Cliente\"")});
}

// The %1 stays open here and is filled with arg() by the case, using the name of the attribute
// that first triggers the warning. The part before the bar is the kind of message: A for this
// warning and the stop notice, E for errors.
const QString AvisoCinco =
    QStringLiteral("A|Serão gerados apenas 5 campos na tabela de destino referente ao atributo %1!");
// Expected as the last message when the answer to a question is -1.
const QString Parada = QStringLiteral("A|Operação finalizada pelo usuário!");

// The total in the text is a constant because counting ends at the first leaf past the limit of
// 50. Sixty leaves, 55 hidden children and 20 leaves repeated 3 times are all reported as 51.
QString ErroMaisDe50(const QString& atributo)
{
    return QStringLiteral(
               "E|Quantidade de atributos ultrapassa o limite máximo para conversão.\rTotal já calculado: 51.\r"
               "Busca por atributos referentes a \"") +
           atributo + QStringLiteral("\" cancelada pelo sistema!");
}

// Cliente at (40, 40), 102 wide: tables of its hidden attributes go to (192, 40).
TEntidade* Cliente(Conversao& x)
{
    return x.Entidade("Cliente", 40, 40);
}

// An attribute of Cliente placed at (200, 300): a table of its own goes to (250, 300).
TAtributo* Colocado(TAtributo* a)
{
    Posiciona(a, 200, 300);
    return a;
}

// endereco: rua (logradouro, numero as identifier), cidade, and a hidden cep.
TAtributo* Endereco(TEntidade* e)
{
    // The tree has two levels on purpose: numero lies below rua, which is itself composite, so the
    // cases show that leaves are collected at depth and that rua gives no field. The expected
    // order is logradouro, numero, cidade, cep.
    TAtributo* endereco = Atributo(e, "endereco");
    TAtributo* rua = SubAtributo(endereco, "rua");
    SubAtributo(rua, "logradouro");
    SubAtributo(rua, "numero", true);
    SubAtributo(endereco, "cidade");
    // After name and type come the minimum, the maximum and the identifier flag. Minimum 1 with
    // maximum 0 is a plain mandatory hidden attribute, which raises no question of its own.
    endereco->AOcultos().Adiciona("cep", "Texto(8)", 1, 0, false, QPoint(0, 0));
    return Colocado(endereco);
}

// Builds a composite with leaves s1 to s<folhas>, used to reach the field limit. The identifier
// flag goes on the composite and not on its leaves, so it shows in the result only when the leaves
// are replaced by one field named grande.
TAtributo* Grande(TEntidade* e, int folhas, bool identificador = false)
{
    TAtributo* a = Atributo(e, "grande", identificador);
    for (int i = 1; i <= folhas; ++i)
        SubAtributo(a, QStringLiteral("s%1").arg(i));
    return a;
}

// Expected field lines for the leaves of Grande. The whole sequence is repeated, not each line:
// Folhas(2, 2) gives s1, s2, s1, s2, the order in which an included multivalued composite writes
// its fields.
QStringList Folhas(int n, int vezes = 1)
{
    QStringList r;
    for (int k = 0; k < vezes; ++k)
        for (int i = 1; i <= n; ++i)
            r << QStringLiteral("  s%1: Texto(1)").arg(i);
    return r;
}

// Repeats one line n times, for a single leaf that is included several times under the same name.
// With n = 0 the list is empty.
QStringList Repete(const QString& linha, int n)
{
    QStringList r;
    for (int i = 0; i < n; ++i)
        r << linha;
    return r;
}

const QString TCliente = QStringLiteral("T Cliente @40,40");

// A case holds, in order, its name, the function that draws the conceptual schema, the answers to
// the questions, the expected schema, the expected questions and the expected messages. Where no
// answer is given, the suggestion is taken: inclusion for an optional attribute or a composite
// with one value, a separate table for a multivalued one.
std::vector<CasoDeRegra> CasosDeAtributos()
{
    // Answer 0 makes a table, 1 includes the fields, 2 accepts the suggestions from there on and
    // -1 stops. In the expected schema a T line is a table with its position, an indented line is
    // a field of the table above it, and an L line is a link with the cardinality at both ends.
    return {
        {"SimplesEIdentificador",
         [](Conversao& x) {
             TEntidade* e = Cliente(x);
             // The type set here must reach the field unchanged. The attribute nome sets none and
             // shows the default, Texto(1).
             Atributo(e, "codigo", true)->SetTipoDoValor("Número(4)");
             Atributo(e, "nome");
             x.Entidade("Cliente", 300, 40); // the same name twice gives two tables of that name
         },
         {},
         {TCliente, "  codigo: Número(4) PK", "  nome: Texto(1)", "T Cliente @300,40"},
         {},
         {}},

        {"MultivaloradoTresTabelaPropria",
         [](Conversao& x) { Colocado(Multivalorado(Atributo(Cliente(x), "fone"), 1, 3)); },
         {},
         {TCliente, "T fone @250,300", "  fone: Texto(1)", "L Cliente_fone_1: Cliente (1,1) <-> fone (1,n)"},
         {PerguntaComposto("fone", true)},
         {}},
        {"MultivaloradoTresIncluido",
         [](Conversao& x) { Colocado(Multivalorado(Atributo(Cliente(x), "fone"), 1, 3)); },
         {1},
         {TCliente, "  fone: Texto(1)", "  fone: Texto(1)", "  fone: Texto(1)"},
         {PerguntaComposto("fone", true)},
         {}},
        {"MultivaloradoNTabelaPropriaSemAviso",
         [](Conversao& x) { Colocado(Multivalorado(Atributo(Cliente(x), "fone"), 0, 21)); },
         {0},
         {TCliente, "T fone @250,300", "  fone: Texto(1)", "L Cliente_fone_1: Cliente (1,1) <-> fone (0,n)"},
         {PerguntaComposto("fone", true)},
         {}},
        // Five fields for n, and the warning only the first time.
        {"MultivaloradoNIncluidoAvisaUmaVez",
         [](Conversao& x) {
             TEntidade* e = Cliente(x);
             // A maximum of 21 stands for n, so inclusion writes five fields, whereas the maximum
             // of 3 in MultivaloradoTresIncluido writes exactly three.
             Multivalorado(Atributo(e, "fone"), 1, 21);
             // The second attribute with maximum n also gets five fields but adds no message, so
             // the expected warning names fone alone. Its minimum of 0 does not turn the question
             // into the optional one.
             Multivalorado(Atributo(e, "email"), 0, 21);
         },
         {1, 1},
         QStringList{TCliente} + Repete("  fone: Texto(1)", 5) + Repete("  email: Texto(1)", 5),
         {PerguntaComposto("fone", true), PerguntaComposto("email", true)},
         {AvisoCinco.arg("fone")}},
        // A sub-attribute with maximum n inside a composite that is included.
        {"MultivaloradoNDentroDeComposto",
         [](Conversao& x) {
             // contato has a single value, so its question is the plain composite one and the
             // suggestion includes it. The multivalued email inside brings no question, yet it is
             // expanded to five fields and is the name in the warning.
             TAtributo* contato = Atributo(Cliente(x), "contato");
             Multivalorado(SubAtributo(contato, "email"), 1, 21);
         },
         {},
         QStringList{TCliente} + Repete("  email: Texto(1)", 5),
         {PerguntaComposto("contato", false)},
         {AvisoCinco.arg("email")}},
        // Accepting all: the five fields come without the warning, and later questions
        // take their suggestion silently.
        {"AceitarTodasCalaOAvisoEAsPerguntas",
         [](Conversao& x) {
             TEntidade* e = Cliente(x);
             // This question must come first: it receives the answer 2, which includes contato by
             // its suggestion and silences what follows. Without it, the email fields below would
             // bring the warning.
             TAtributo* contato = Atributo(e, "contato");
             Multivalorado(SubAtributo(contato, "email"), 1, 21);
             // Its question is not shown, so the list of expected questions has one entry. The
             // suggestion for a multivalued attribute still applies, and fone gets its own table.
             Colocado(Multivalorado(Atributo(e, "fone"), 1, 3));
         },
         {2},
         QStringList{TCliente} + Repete("  email: Texto(1)", 5) +
             QStringList{"T fone @250,300", "  fone: Texto(1)", "L Cliente_fone_1: Cliente (1,1) <-> fone (1,n)"},
         {PerguntaComposto("contato", false)},
         {}},

        // Visible leaves first, at any depth, then the composite's hidden parts; no field
        // for the composite itself; an identifier leaf is a key.
        {"CompostoIncluido",
         [](Conversao& x) { Endereco(Cliente(x)); },
         {},
         {TCliente, "  logradouro: Texto(1)", "  numero: Texto(1) PK", "  cidade: Texto(1)", "  cep: Texto(8)"},
         {PerguntaComposto("endereco", false)},
         {}},
        {"CompostoTabelaPropria",
         [](Conversao& x) { Endereco(Cliente(x)); },
         {0},
         {TCliente, "T endereco @250,300", "  logradouro: Texto(1)", "  numero: Texto(1) PK", "  cidade: Texto(1)",
          "  cep: Texto(8)", "L Cliente_endereco_1: Cliente (1,1) <-> endereco (1,1)"},
         {PerguntaComposto("endereco", false)},
         {}},
        {"CompostoMultivaloradoIncluidoRepeteAsFolhas",
         [](Conversao& x) {
             TAtributo* tel = Atributo(Cliente(x), "telefone");
             SubAtributo(tel, "ddd");
             SubAtributo(tel, "numero");
             // A maximum of 2 writes the group of leaves twice, ddd and numero and then both
             // again, so the fields of one telephone stay together.
             Colocado(Multivalorado(tel, 1, 2));
         },
         {1},
         {TCliente, "  ddd: Texto(1)", "  numero: Texto(1)", "  ddd: Texto(1)", "  numero: Texto(1)"},
         {PerguntaComposto("telefone", true)},
         {}},
        {"CompostoMultivaloradoTabelaPropria",
         [](Conversao& x) {
             TAtributo* tel = Atributo(Cliente(x), "telefone");
             SubAtributo(tel, "ddd");
             SubAtributo(tel, "numero");
             // In a separate table the repetition moves to the link: the leaves appear once and
             // the maximum of 2 becomes n. The minimum of 0 is kept, giving (0,n) on the telefone
             // side.
             Colocado(Multivalorado(tel, 0, 2));
         },
         {},
         {TCliente, "T telefone @250,300", "  ddd: Texto(1)", "  numero: Texto(1)",
          "L Cliente_telefone_1: Cliente (1,1) <-> telefone (0,n)"},
         {PerguntaComposto("telefone", true)},
         {}},

        {"OpcionalIncluido",
         [](Conversao& x) {
             TAtributo* a = Colocado(Multivalorado(Atributo(Cliente(x), "apelido"), 0, 1));
             // The observation has to show up in the question, in place of the standard text that
             // SemObs holds.
             a->SetObservacoes("usado na fatura");
         },
         {},
         {TCliente, "  apelido: Texto(1)"},
         {PerguntaOpcional("apelido", "Observação: usado na fatura")},
         {}},
        {"OpcionalTabelaPropria",
         [](Conversao& x) { Colocado(Multivalorado(Atributo(Cliente(x), "apelido"), 0, 1)); },
         {0},
         {TCliente, "T apelido @250,300", "  apelido: Texto(1)",
          "L Cliente_apelido_1: Cliente (1,1) <-> apelido (0,1)"},
         {PerguntaOpcional("apelido")},
         {}},

        // The cut: more than 50 leaves give one field named after the attribute.
        {"CinquentaFolhasCabem",
         [](Conversao& x) { Grande(Cliente(x), 50); },
         {},
         QStringList{TCliente} + Folhas(50),
         {PerguntaComposto("grande", false)},
         {}},
        {"SessentaFolhasViramUmCampo",
         [](Conversao& x) { Grande(Cliente(x), 60, true); },
         {},
         {TCliente, "  grande: Texto(1) PK"},
         {PerguntaComposto("grande", false)},
         {ErroMaisDe50("grande")}},
        {"RepeticoesAlemDe50ViramUmCampo",
         [](Conversao& x) { Multivalorado(Grande(Cliente(x), 20), 1, 3); },
         {1},
         {TCliente, "  grande: Texto(1)"},
         {PerguntaComposto("grande", true)},
         {ErroMaisDe50("grande")}},

        // A stop keeps the fields made so far; later entities get no fields.
        {"ParadaDoAnalista",
         [](Conversao& x) {
             TEntidade* e = Cliente(x);
             Atributo(e, "codigo", true);
             // The answer -1 falls on this attribute. codigo comes before it and keeps its field,
             // while nome comes after it and is left out.
             Multivalorado(Atributo(e, "fone"), 1, 3);
             Atributo(e, "nome");
             // The table Pedido must exist even after the stop, but without the field numero.
             Atributo(x.Entidade("Pedido", 300, 40), "numero");
         },
         {-1},
         {TCliente, "  codigo: Texto(1) PK", "T Pedido @300,40"},
         {PerguntaComposto("fone", true)},
         {Parada}},
    };
}

CONVERSAO_POR_CASOS(RegrasDeAtributos, CasosDeAtributos);

// Same layout and answer codes as CasosDeAtributos. Hidden attributes are created at QPoint(0, 0),
// and that point does not place their tables, which are expected beside the owner at (192, 40).
std::vector<CasoDeRegra> CasosDeOcultos()
{
    return {
        // Visible attributes first, then the hidden ones with their own types.
        {"Simples",
         [](Conversao& x) {
             TEntidade* e = Cliente(x);
             // The hidden attributes are added before the visible nome, so the expected order,
             // nome first, can come only from the conversion and not from the order of creation.
             // The flag true makes cpf a key.
             e->AOcultos().Adiciona("cpf", "Texto(11)", 1, 0, true, QPoint(0, 0));
             e->AOcultos().Adiciona("obs", "Memo", 1, 0, false, QPoint(0, 0));
             Atributo(e, "nome");
         },
         {},
         {TCliente, "  nome: Texto(1)", "  cpf: Texto(11) PK", "  obs: Memo"},
         {},
         {}},
        {"CompostoIncluido",
         [](Conversao& x) {
             // The type given to the composite appears in no expected field, because the children
             // become the fields with their own types.
             TAtributoOculto* h = Cliente(x)->AOcultos().Adiciona("endereco", "Texto(1)", 1, 0, false, QPoint(0, 0));
             h->AdicionaFilho("rua", "Texto(40)", 1, 0, false, QPoint(0, 0));
             h->AdicionaFilho("cidade", "Texto(30)", 1, 0, false, QPoint(0, 0));
         },
         {},
         {TCliente, "  rua: Texto(40)", "  cidade: Texto(30)"},
         {PerguntaOcultoComposto("endereco", false)},
         {}},
        // Its own table stands right of the owner, 50 pixels away.
        {"CompostoTabelaPropria",
         [](Conversao& x) {
             // Minimum 1 and maximum 0 become (1,1) on the link: a maximum of 0 counts as one
             // value. The case nascimento, with 0 and 0, also ends in (1,1), although it is asked
             // about as optional.
             TAtributoOculto* h = Cliente(x)->AOcultos().Adiciona("endereco", "Texto(1)", 1, 0, false, QPoint(0, 0));
             h->AdicionaFilho("rua", "Texto(40)", 1, 0, false, QPoint(0, 0));
             h->AdicionaFilho("cidade", "Texto(30)", 1, 0, false, QPoint(0, 0));
         },
         {0},
         {TCliente, "T endereco @192,40", "  rua: Texto(40)", "  cidade: Texto(30)",
          "L Cliente_endereco_1: Cliente (1,1) <-> endereco (1,1)"},
         {PerguntaOcultoComposto("endereco", false)},
         {}},
        {"MultivaloradoTabelaPropria",
         [](Conversao& x) { Cliente(x)->AOcultos().Adiciona("fones", "Texto(9)", 0, 3, false, QPoint(0, 0)); },
         {},
         {TCliente, "T fones @192,40", "  fones: Texto(9)", "L Cliente_fones_1: Cliente (1,1) <-> fones (0,n)"},
         {PerguntaOcultoComposto("fones", true)},
         {}},
        // Repetitions of a hidden attribute give one field per table.
        {"MultivaloradoIncluidoUmCampo",
         [](Conversao& x) { Cliente(x)->AOcultos().Adiciona("fones", "Texto(9)", 0, 3, false, QPoint(0, 0)); },
         {1},
         {TCliente, "  fones: Texto(9)"},
         {PerguntaOcultoComposto("fones", true)},
         {}},
        {"MultivaloradoNIncluidoSemAviso",
         [](Conversao& x) {
             // For a visible attribute, a maximum of 21 would give five sets of fields and a
             // warning. Here email and site are written once and no message is expected.
             TAtributoOculto* h = Cliente(x)->AOcultos().Adiciona("contatos", "Texto(1)", 1, 21, false, QPoint(0, 0));
             h->AdicionaFilho("email", "Texto(50)", 1, 0, false, QPoint(0, 0));
             h->AdicionaFilho("site", "Texto(50)", 1, 0, false, QPoint(0, 0));
         },
         {1},
         {TCliente, "  email: Texto(50)", "  site: Texto(50)"},
         {PerguntaOcultoComposto("contatos", true)},
         {}},
        {"OpcionalIncluido",
         [](Conversao& x) { Cliente(x)->AOcultos().Adiciona("email", "Texto(50)", 0, 1, false, QPoint(0, 0)); },
         {},
         {TCliente, "  email: Texto(50)"},
         {PerguntaOcultoOpcional("email")},
         {}},
        {"OpcionalMultivaloradoTabelaPropria",
         [](Conversao& x) { Cliente(x)->AOcultos().Adiciona("email", "Texto(50)", 0, 1, false, QPoint(0, 0)); },
         {0},
         {TCliente, "T email @192,40", "  email: Texto(50)", "L Cliente_email_1: Cliente (1,1) <-> email (0,1)"},
         {PerguntaOcultoOpcional("email")},
         {}},
        {"OpcionalSimplesTabelaPropria",
         [](Conversao& x) { Cliente(x)->AOcultos().Adiciona("nascimento", "Data", 0, 0, false, QPoint(0, 0)); },
         {0},
         {TCliente, "T nascimento @192,40", "  nascimento: Data",
          "L Cliente_nascimento_1: Cliente (1,1) <-> nascimento (1,1)"},
         {PerguntaOcultoOpcional("nascimento")},
         {}},
        {"MaisDe50FolhasViramUmCampo",
         [](Conversao& x) {
             // The type Texto(2) differs from the Texto(1) of the children, so the expected field
             // proves that the replacement takes both name and type from the composite.
             TAtributoOculto* h = Cliente(x)->AOcultos().Adiciona("grande", "Texto(2)", 1, 0, false, QPoint(0, 0));
             for (int i = 1; i <= 55; ++i)
                 h->AdicionaFilho(QStringLiteral("s%1").arg(i), "Texto(1)", 1, 0, false, QPoint(0, 0));
         },
         {},
         {TCliente, "  grande: Texto(2)"},
         {PerguntaOcultoComposto("grande", false)},
         {ErroMaisDe50("grande")}},
        {"ParadaDoAnalista",
         [](Conversao& x) {
             TEntidade* e = Cliente(x);
             e->AOcultos().Adiciona("cpf", "Texto(11)", 1, 0, true, QPoint(0, 0));
             // The optional attribute stands between two mandatory ones because it is the one that
             // raises a question. The stop there keeps cpf, already written, and leaves out obs.
             e->AOcultos().Adiciona("email", "Texto(50)", 0, 1, false, QPoint(0, 0));
             e->AOcultos().Adiciona("obs", "Memo", 1, 0, false, QPoint(0, 0));
         },
         {-1},
         {TCliente, "  cpf: Texto(11) PK"},
         {PerguntaOcultoOpcional("email")},
         {Parada}},
    };
}

CONVERSAO_POR_CASOS(RegrasDeOcultos, CasosDeOcultos);

} // namespace

// The progress lines of the attribute phase, and the help page of its questions.
TEST(ConversaoDeAtributos, LogEAjuda)
{
    Conversao x;
    TEntidade* e = Cliente(x);
    // No answers are set, so fone follows its suggestion and gets a table. Its question is what
    // produces the help entry checked at the end.
    Multivalorado(Atributo(e, "fone"), 1, 3);
    e->AOcultos().Adiciona("cpf", "Texto(11)", 1, 0, true, QPoint(0, 0));
    x.Converte();
    VerificaIntegridade(x.destino);
    // The whole list is compared, so an extra line or another order fails. Visible attributes are
    // reported before hidden ones, and the texts come after the entities, with their count even
    // when it is 0.
    EXPECT_EQ(x.linhas,
              QStringList({"Iniciando exportação...", "Exportando entidade \"Cliente\"",
                           "Exportando atributos da entidade \"Cliente\"", "Exportando atributo \"fone\"",
                           "Exportando atributos ocultos da entidade \"Cliente\"", "Exportando atributo oculto \"cpf\"",
                           "Exportando textos...", "Textos exportados: 0", "Exportação finalizada"}));
    // One entry for the one question, about fone; the mandatory cpf raises none. The entry is the
    // help page 0.
    EXPECT_EQ(x.ajudas, QList<int>({0}));
}

// A table that already holds 100 fields takes no more from an owner (neither its
// attributes nor its hidden ones); the error names the table and is not logged.
TEST(ConversaoDeAtributos, LimiteDeCemCampos)
{
    // The limit is tested once per owner, before its first attribute, and not for each field.
    // Starting at 99 the owner is admitted and both its attributes go in: 99 + 1 + 1 = 101, past
    // the limit without an error. Starting at 100 or 150 nothing is added.
    const struct {
        int campos;
        int depois;
        bool erro;
    } casos[] = {{99, 101, false}, {100, 100, true}, {150, 150, true}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.campos);
        Conversao x;
        TEntidade* e = Cliente(x);
        Atributo(e, "extra");
        e->AOcultos().Adiciona("oculto", "Memo", 1, 0, false, QPoint(0, 0));
        // The conversion is used step by step here instead of through ExportaParaLogico, so that
        // the table can be filled before the attributes are exported.
        TConversao c(x.origem, x.destino);
        // The table has a different name from the entity, so the error text shows which of the two
        // it reports.
        TTabela* t = c.CriaTabela({40, 40}, "Grande");
        for (int i = 0; i < caso.campos; ++i) {
            auto* f = new TCampo(&x.destino);
            f->SetNome(QStringLiteral("c%1").arg(i));
            t->AdicionaCampo(f);
        }
        // Reaching the limit is not a stop: the result is true in the three cases, even when no
        // field was added.
        EXPECT_TRUE(c.ExportaAtributos(e, t));
        EXPECT_EQ(t->Campos().Count(), caso.depois);
        const QString erro = QStringLiteral("Quantidade de campos ultrapassa o limite máximo para conversão.\rTotal de "
                                            "campos na tabela \"Grande \": %1.\rA busca por novos campos será suspensa "
                                            "pelo sistema!")
                                 .arg(caso.campos);
        // One error is expected although both the visible and the hidden attribute are refused.
        // The count in it is the number of fields the table already had.
        EXPECT_EQ(x.mensagens, caso.erro ? QStringList{"E|" + erro} : QStringList{});
        EXPECT_FALSE(x.linhas.contains(erro));
        VerificaIntegridade(x.destino);
    }
}

// The flags of a conversion live for that conversion only: converting the same schema
// again asks every question again and warns about five fields again.
TEST(ConversaoDeAtributos, CadaConversaoPerguntaEAvisaDeNovo)
{
    Conversao x;
    TEntidade* e = Cliente(x);
    // This attribute must come before email: it is included while questions are still being asked,
    // so the warning appears before the answer 2 would silence it.
    Multivalorado(Atributo(e, "fone"), 1, 21);
    Colocado(Multivalorado(Atributo(e, "email"), 1, 3));
    x.respostas = {1, 2}; // fone included, then accept all (email gets its own table)
    x.Converte();
    VerificaIntegridade(x.destino);
    const QStringList primeira =
        QStringList{TCliente} + Repete("  fone: Texto(1)", 5) +
        QStringList{"T email @250,300", "  email: Texto(1)", "L Cliente_email_1: Cliente (1,1) <-> email (1,n)"};
    EXPECT_EQ(Canonico(x.destino), primeira);
    const QStringList perguntas = {PerguntaComposto("fone", true), PerguntaComposto("email", true)};
    EXPECT_EQ(x.perguntas, perguntas);
    EXPECT_EQ(x.mensagens, QStringList{AvisoCinco.arg("fone")});

    // The second run needs an empty destination, so that its schema can be compared alone. It
    // shares the source schema, the log and the recorded questions and messages of x.
    TModelo outro;
    outro.SetTipoDeModelo(TipoDeModelo::Logico);
    outro.Log = &x.log;
    // Both attributes are included this time. The answers must be given explicitly, since the
    // suggestion for a multivalued attribute is a separate table; email, with a maximum of 3, now
    // gives three fields.
    x.respostas = {1, 1};
    TConversao(x.origem, outro).ExportaParaLogico();
    VerificaIntegridade(outro);
    EXPECT_EQ(Canonico(outro), QStringList{TCliente} + Repete("  fone: Texto(1)", 5) + Repete("  email: Texto(1)", 3));
    // The recorded questions add up over both runs, hence the list twice. If the accept-all choice
    // of the first run were still in force, the second half would be missing.
    EXPECT_EQ(x.perguntas, perguntas + perguntas);
    // The second warning shows that the mark for a warning already given starts afresh with the
    // new TConversao.
    EXPECT_EQ(x.mensagens, QStringList({AvisoCinco.arg("fone"), AvisoCinco.arg("fone")}));
}
