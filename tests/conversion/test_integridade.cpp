// The complete referential integrity: the keys each construct gets on top of the rules,
// and the COMPANY schema of Elmasri & Navathe's "Fundamentals of Database Systems"
// (ER-to-relational mapping, steps 1 to 9) compared with the book's relational schema.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>
#include <set>

#include "apoio.h"
#include "objects/ligacao.h"

namespace {

constexpr int UmUm = Cardinalidade::UmUm, ZeroUm = Cardinalidade::ZeroUm, UmN = Cardinalidade::UmN,
              ZeroN = Cardinalidade::ZeroN;
const QString SemObs = QStringLiteral("Observação: [Não há observações]");

TEntidade* ComChave(Conversao& x, const QString& nome, const QString& chave, int px, int py)
{
    TEntidade* e = x.Entidade(nome, px, py);
    Atributo(e, chave, true);
    return e;
}

std::vector<CasoDeRegra> CasosDeIntegridade()
{
    return {
        // The owner's key is copied into a multivalued attribute's table, where it is part
        // of the key with the value.
        {"MultivaloradoGuardaODono",
         [](Conversao& x) {
             TEntidade* c = ComChave(x, "Cliente", "codigo", 40, 40);
             Posiciona(Multivalorado(Atributo(c, "fone"), 0, 3), 200, 40);
         },
         {},
         {"T Cliente @40,40", "  codigo: Texto(1) PK", "T fone @250,40", "  fone: Texto(1) PK",
          "  codigo: Texto(1) PK FK -> Cliente.codigo", "L Cliente_fone_1: Cliente (1,1) <-> fone (0,n)"},
         {Questao("Atributo composto e multivalorado encontrado \rAtributo: fone. Entidade/Relação: Cliente\r" + SemObs,
                  {"Criar uma tabela para acomodar os atributos",
                   "Incluir os atributos como campos na tabela \"Cliente\""})},
         {},
         {},
         true},
        // A composite attribute in a table of its own holds one value per owner: the
        // owner's key alone is its key. The owner's key is taken once every attribute is
        // in, so an identifier after it counts too.
        {"CompostoChaveadoPeloDono",
         [](Conversao& x) {
             TEntidade* c = x.Entidade("Cliente", 40, 40);
             TAtributo* e = Atributo(c, "endereco");
             Posiciona(e, 200, 40);
             SubAtributo(e, "rua");
             SubAtributo(e, "cidade");
             Atributo(c, "codigo", true);
         },
         {0},
         {"T Cliente @40,40", "  codigo: Texto(1) PK", "T endereco @250,40", "  rua: Texto(1)", "  cidade: Texto(1)",
          "  codigo: Texto(1) PK FK -> Cliente.codigo", "L Cliente_endereco_1: Cliente (1,1) <-> endereco (1,1)"},
         {Questao("Atributo composto encontrado \rAtributo: endereco. Entidade/Relação: Cliente\r" + SemObs,
                  {"Criar uma tabela para acomodar os atributos",
                   "Incluir os atributos como campos na tabela \"Cliente\""})},
         {},
         {},
         true},
        // An entity without an identifier gets an artificial key, which its relationships copy.
        {"SemIdentificadorGanhaChave",
         [](Conversao& x) {
             TEntidade* nota = x.Entidade("Nota", 40, 40);
             Atributo(nota, "texto");
             TEntidade* item = ComChave(x, "Item", "numero", 400, 40);
             Relacao(x.origem, "tem", 220, 40, {{nota, UmUm}, {item, ZeroN}});
         },
         {},
         {"T Nota @40,40", "  id_Nota: Número(10) PK", "  texto: Texto(1)", "T Item @400,40", "  numero: Texto(1) PK",
          "  id_Nota: Número(10) FK -> Nota.id_Nota", "L Nota_Item_1: Nota (1,1) <-> Item (0,n)"},
         {},
         {},
         {},
         true},
        // Many to many: both participants' keys are the table's key.
        {"MuitosParaMuitos",
         [](Conversao& x) {
             TEntidade* a = ComChave(x, "Aluno", "ra", 40, 40);
             TEntidade* d = ComChave(x, "Disciplina", "sigla", 400, 40);
             Relacao(x.origem, "cursa", 220, 40, {{a, UmN}, {d, ZeroN}});
         },
         {},
         {"T Aluno @40,40", "  ra: Texto(1) PK", "T Disciplina @400,40", "  sigla: Texto(1) PK", "T cursa @220,40",
          "  ra: Texto(1) PK FK -> Aluno.ra", "  sigla: Texto(1) PK FK -> Disciplina.sigla",
          "L Aluno_cursa_1: Aluno (1,1) <-> cursa (1,n)", "L Disciplina_cursa_1: Disciplina (1,1) <-> cursa (0,n)"},
         {},
         {},
         {},
         true},
        // One to many in a table of its own: each row of the "many" side appears once, its
        // key is the table's.
        {"UmParaMuitosEmTabela",
         [](Conversao& x) {
             TEntidade* d = ComChave(x, "Depto", "sigla", 40, 40);
             TEntidade* f = ComChave(x, "Func", "mat", 400, 40);
             Relacao(x.origem, "lota", 220, 40, {{d, ZeroUm}, {f, ZeroN}});
         },
         {1},
         {"T Depto @40,40", "  sigla: Texto(1) PK", "T Func @400,40", "  mat: Texto(1) PK", "T lota @220,40",
          "  sigla: Texto(1) FK -> Depto.sigla", "  mat: Texto(1) PK FK -> Func.mat",
          "L Depto_lota_1: Depto (1,1) <-> lota (0,1)", "L Func_lota_1: Func (1,1) <-> lota (0,n)"},
         {Questao("Relacionamento (0,1)<-->(0,n) encontrado!\rEntre: \"Depto\" e \"Func\".\r" + SemObs,
                  {"Adicionar a(s) chave(s) da tabela de menor card. à tabela de maior card.",
                   "Criar uma tabela para o relacionamento."})},
         {},
         {},
         true},
        // Ternary with a "(1,1)" side: the keys of the "many" sides make the key; the other
        // is a foreign key only.
        {"TernarioComLadoUm",
         [](Conversao& x) {
             TEntidade* a = ComChave(x, "Aluno", "ra", 40, 40);
             TEntidade* d = ComChave(x, "Disciplina", "sigla", 400, 40);
             TEntidade* p = ComChave(x, "Professor", "cpf", 220, 300);
             Relacao(x.origem, "aula", 220, 40, {{a, UmN}, {d, ZeroN}, {p, UmUm}});
         },
         {},
         {"T Aluno @40,40", "  ra: Texto(1) PK", "T Disciplina @400,40", "  sigla: Texto(1) PK", "T Professor @220,300",
          "  cpf: Texto(1) PK", "T aula @220,40", "  ra: Texto(1) PK FK -> Aluno.ra",
          "  sigla: Texto(1) PK FK -> Disciplina.sigla", "  cpf: Texto(1) FK -> Professor.cpf",
          "L aula_Aluno_1: aula (0,1) <-> Aluno (1,n)", "L aula_Disciplina_1: aula (0,1) <-> Disciplina (0,n)",
          "L aula_Professor_1: aula (0,n) <-> Professor (1,1)"},
         {},
         {},
         {},
         true},
        // A self-relationship kept in the entity's table refers to that table.
        {"AutoRelacionamentoRecursivo",
         [](Conversao& x) { AutoRelacao(ComChave(x, "Pessoa", "cpf", 40, 40), "casa", UmUm, UmUm); },
         {},
         {"T Pessoa @40,40", "  cpf: Texto(1) PK", "  possui_cpf: Texto(1) FK -> Pessoa.cpf"},
         {},
         {},
         {},
         true},
        // In a table of its own, both copies refer to the entity's table and, both ends
        // being many, both are its key.
        {"AutoRelacionamentoEmTabela",
         [](Conversao& x) { AutoRelacao(ComChave(x, "Pessoa", "cpf", 40, 40), "conhece", ZeroN, ZeroN); },
         {},
         {"T Pessoa @40,40", "  cpf: Texto(1) PK", "T conhece @172,51", "  cpf: Texto(1) PK FK -> Pessoa.cpf",
          "  possui_cpf: Texto(1) PK FK -> Pessoa.cpf", "L Pessoa_conhece_1: Pessoa (0,1) <-> conhece (0,n)"},
         {},
         {},
         {},
         true},
        // One table per entity: the subtype's table is keyed by its base's key.
        {"SubtipoChaveadoPelaBase",
         [](Conversao& x) {
             TEntidade* p = ComChave(x, "Pessoa", "cpf", 300, 40);
             TEntidade* f = x.Entidade("Fisica", 100, 300);
             Atributo(f, "rg");
             Especializacao(p, "tipo", {f}, true);
         },
         {},
         {"T Pessoa @300,40", "  cpf: Texto(1) PK", "T Fisica @100,300", "  rg: Texto(1)",
          "  cpf: Texto(1) PK FK -> Pessoa.cpf", "L Pessoa_Fisica_1: Pessoa (1,1) <-> Fisica (0,n)"},
         {Questao("Especialização \"tipo\" parcial e opcional encontrada!\rPartido de \"Pessoa\"\r" + SemObs,
                  {"Uso de uma tabela para cada entidade", "Uso de uma única tabela para toda hierarquia"})},
         {},
         {},
         true},
        // Tables for the subtypes only: the base's attribute table is handed to each
        // subtype's, a table for each, keyed by that subtype's key.
        {"DissolvidaRepartePorSubtipo",
         [](Conversao& x) {
             TEntidade* p = ComChave(x, "Pessoa", "cpf", 300, 40);
             Posiciona(Multivalorado(Atributo(p, "fone"), 0, 3), 450, 65);
             TEntidade* f = x.Entidade("Fisica", 100, 300);
             Atributo(f, "rg");
             TEntidade* j = x.Entidade("Juridica", 500, 300);
             Atributo(j, "cnpj");
             Especializacao(p, "tipo", {f, j}, false);
         },
         {0, 2},
         {"T Fisica @100,300", "  rg: Texto(1)", "  cpf: Texto(1) PK", "T Juridica @500,300", "  cnpj: Texto(1)",
          "  cpf: Texto(1) PK", "T fone_Fisica @500,65", "  fone: Texto(1) PK", "  cpf: Texto(1) PK FK -> Fisica.cpf",
          "T fone_Juridica @520,85", "  fone: Texto(1) PK", "  cpf: Texto(1) PK FK -> Juridica.cpf",
          "L fone_Fisica_Fisica_1: fone_Fisica (0,n) <-> Fisica (1,1)",
          "L fone_Juridica_Juridica_1: fone_Juridica (0,n) <-> Juridica (1,1)"},
         {Questao(
              "Atributo composto e multivalorado encontrado \rAtributo: fone. Entidade/Relação: Pessoa\r" + SemObs,
              {"Criar uma tabela para acomodar os atributos", "Incluir os atributos como campos na tabela \"Pessoa\""}),
          Questao("Especialização \"tipo\" total e exclusiva encontrada!\rPartido de \"Pessoa\"\r" + SemObs,
                  {"Uso de uma tabela para cada entidade", "Uso de uma única tabela para toda hierarquia",
                   "Uso de tabela apenas para entidade(s) especializada(s)"})},
         {},
         {},
         true},
        // A key that grows after it was copied grows in the tables that depend on it, owners
        // first: the one-to-one merge adds b to A's key after the subtype S took a, and S's
        // attribute table takes S's key once S has both.
        {"ChaveQueCresceChegaAosDependentes",
         [](Conversao& x) {
             TEntidade* a = ComChave(x, "A", "a", 300, 40);
             TEntidade* b = ComChave(x, "B", "b", 600, 40);
             TEntidade* s = x.Entidade("S", 300, 300);
             Atributo(s, "s");
             Posiciona(Multivalorado(Atributo(s, "fone"), 0, 3), 450, 300);
             Especializacao(a, "tipo", {s}, true);
             Relacao(x.origem, "r", 450, 40, {{a, UmUm}, {b, UmUm}});
         },
         {},
         {"T A+B @300,40", "  a: Texto(1) PK", "  b: Texto(1) PK", "T S @300,300", "  s: Texto(1)",
          "  a: Texto(1) PK FK -> A+B.a", "  b: Texto(1) PK FK -> A+B.b", "T fone @500,300", "  fone: Texto(1) PK",
          "  a: Texto(1) PK FK -> S.a", "  b: Texto(1) PK FK -> S.b", "L S_fone_1: S (1,1) <-> fone (0,n)",
          "L A_S_1: A+B (1,1) <-> S (0,n)"},
         {Questao("Atributo composto e multivalorado encontrado \rAtributo: fone. Entidade/Relação: S\r" + SemObs,
                  {"Criar uma tabela para acomodar os atributos", "Incluir os atributos como campos na tabela \"S\""}),
          Questao("Especialização \"tipo\" parcial e opcional encontrada!\rPartido de \"A\"\r" + SemObs,
                  {"Uso de uma tabela para cada entidade", "Uso de uma única tabela para toda hierarquia"})},
         {},
         {},
         true},
        // A weak entity's key holds its owner's, copied through the identifying relationship
        // (its connector drawn thick).
        {"EntidadeFraca",
         [](Conversao& x) {
             TEntidade* e = ComChave(x, "Empregado", "mat", 40, 40);
             TEntidade* d = ComChave(x, "Dependente", "nome", 400, 40);
             TRelacao* r = Relacao(x.origem, "tem", 220, 40, {{e, UmUm}, {d, ZeroN}});
             LigacaoEntre(r, d)->SetFraca(true);
         },
         {},
         {"T Empregado @40,40", "  mat: Texto(1) PK", "T Dependente @400,40", "  nome: Texto(1) PK",
          "  mat: Texto(1) PK FK -> Empregado.mat", "L Empregado_Dependente_1: Empregado (1,1) <-> Dependente (0,n)"},
         {},
         {},
         {},
         true},
    };
}

CONVERSAO_POR_CASOS(RegrasDeIntegridade, CasosDeIntegridade);

// ---------------------------------------------------------------------------
// COMPANY

// One column of the book's relational schema (Figure 9.2 of the 7th edition): the
// relation, the column's name in the book and the name this program gives it (a copied
// key keeps its key's name: the book renames Ssn to Essn, Super_ssn, Mgr_ssn, Dnumber
// to Dno, Dnum, Pnumber to Pno), whether it is in the primary key, and the relation and
// column it references.
struct Coluna {
    const char* relacao;
    const char* noLivro;
    const char* campo;
    bool chave;
    const char* referencia; // "RELATION.column" in this program's names, or empty
};

// Derived from the book's steps: 1 regular entities with their simple attributes (Name's
// components) and chosen keys (Dnumber, Pnumber); 2 the weak DEPENDENT keyed by the
// owner's key and its partial key; 3 MANAGES by a foreign key on DEPARTMENT's total side,
// its attribute beside it; 4 WORKS_FOR, CONTROLS and SUPERVISION by foreign keys on the
// N side; 5 WORKS_ON's relation keyed by both participants; 6 DEPT_LOCATIONS keyed by
// the owner's key and the value.
const Coluna Livro[] = {
    {"EMPLOYEE", "Fname", "Fname", false, ""},
    {"EMPLOYEE", "Minit", "Minit", false, ""},
    {"EMPLOYEE", "Lname", "Lname", false, ""},
    {"EMPLOYEE", "Ssn", "Ssn", true, ""},
    {"EMPLOYEE", "Bdate", "Bdate", false, ""},
    {"EMPLOYEE", "Address", "Address", false, ""},
    {"EMPLOYEE", "Sex", "Sex", false, ""},
    {"EMPLOYEE", "Salary", "Salary", false, ""},
    {"EMPLOYEE", "Super_ssn", "possui_Ssn", false, "EMPLOYEE.Ssn"},
    {"EMPLOYEE", "Dno", "Dnumber", false, "DEPARTMENT.Dnumber"},
    {"DEPARTMENT", "Dname", "Dname", false, ""},
    {"DEPARTMENT", "Dnumber", "Dnumber", true, ""},
    {"DEPARTMENT", "Mgr_ssn", "Ssn", false, "EMPLOYEE.Ssn"},
    {"DEPARTMENT", "Mgr_start_date", "Mgr_start_date", false, ""},
    {"DEPT_LOCATIONS", "Dnumber", "Dnumber", true, "DEPARTMENT.Dnumber"},
    {"DEPT_LOCATIONS", "Dlocation", "Dlocation", true, ""},
    {"PROJECT", "Pname", "Pname", false, ""},
    {"PROJECT", "Pnumber", "Pnumber", true, ""},
    {"PROJECT", "Plocation", "Plocation", false, ""},
    {"PROJECT", "Dnum", "Dnumber", false, "DEPARTMENT.Dnumber"},
    {"WORKS_ON", "Essn", "Ssn", true, "EMPLOYEE.Ssn"},
    {"WORKS_ON", "Pno", "Pnumber", true, "PROJECT.Pnumber"},
    {"WORKS_ON", "Hours", "Hours", false, ""},
    {"DEPENDENT", "Essn", "Ssn", true, "EMPLOYEE.Ssn"},
    {"DEPENDENT", "Dependent_name", "Dependent_name", true, ""},
    {"DEPENDENT", "Sex", "Sex", false, ""},
    {"DEPENDENT", "Bdate", "Bdate", false, ""},
    {"DEPENDENT", "Relationship", "Relationship", false, ""},
};

// The book's relations by the names of this program's tables: the multivalued
// attribute's table takes the attribute's name.
const std::map<QString, QString> TabelaDoLivro = {
    {"EMPLOYEE", "EMPLOYEE"}, {"DEPARTMENT", "DEPARTMENT"}, {"DEPT_LOCATIONS", "Dlocation"},
    {"PROJECT", "PROJECT"},   {"WORKS_ON", "WORKS_ON"},     {"DEPENDENT", "DEPENDENT"},
};

// The book's choices where the conversion asks, by the question's first line and its
// first option.
struct Escolha {
    const char* pergunta;
    const char* opcao;
    int resposta;
};
const Escolha EscolhasDoLivro[] = {
    // Step 1: a composite attribute by its simple components.
    {"Atributo composto encontrado ", "Criar uma tabela para acomodar os atributos", 1},
    // Step 6: a multivalued attribute in a relation of its own.
    {"Atributo composto e multivalorado encontrado ", "Criar uma tabela para acomodar os atributos", 0},
    // Step 4: the recursive 1:N by a foreign key in EMPLOYEE (Super_ssn).
    {"Auto-relacionamento com cardinalidade (0,1) e (0,n) encontrado!", "Criar relacionamento recursivo", 0},
    // Step 3: MANAGES by the foreign-key approach, on DEPARTMENT (total participation)...
    {"Relacionamento (1,1)<-->(0,1) encontrado!", "Adicionar a(s) chave(s) da tabela de menor", 0},
    // ...with its attribute there (Mgr_start_date).
    {"Relacionamento (1,1)<-->(0,1) encontrado!", "Mover os atributos do relacionamento para a tabela \"EMPLOYEE\"", 1},
};

// Each table as "column PK -> TABLE.column" lines, sorted (a relation's columns have no order).
using Esquema = std::map<QString, std::set<QString>>;

QString Descreve(const QString& campo, bool chave, const QString& referencia)
{
    return campo + (chave ? QStringLiteral(" PK") : QString()) +
           (referencia.isEmpty() ? QString() : QStringLiteral(" -> ") + referencia);
}

Esquema DoLivro()
{
    Esquema r;
    for (const Coluna& c : Livro)
        r[TabelaDoLivro.at(c.relacao)].insert(Descreve(c.campo, c.chave, QString::fromUtf8(c.referencia)));
    return r;
}

Esquema DoResultado(TModelo& m)
{
    Esquema r;
    for (TBase* o : m.Objetos()) {
        auto* t = dynamic_cast<TTabela*>(o);
        if (!t)
            continue;
        std::set<QString>& campos = r[t->Nome()];
        for (TComponente* c : t->Campos()) {
            auto* f = static_cast<TCampo*>(c);
            QString referencia;
            if (f->IsFKey()) {
                TCampo* origem = f->CampoOrigemRef();
                referencia =
                    origem && origem->Tabela() ? origem->Tabela()->Nome() + u'.' + origem->Nome() : QStringLiteral("?");
            }
            campos.insert(Descreve(f->Nome(), f->IsKey(), referencia));
        }
    }
    return r;
}

} // namespace

// The COMPANY schema converted with the complete integrity, answered as the book's
// mapping chooses, gives the book's relations: the same tables, columns, primary keys
// and foreign keys.
TEST(Integridade, CompanyDoLivro)
{
    Conversao x;
    ASSERT_TRUE(x.origem.AbreXML(QStringLiteral(VEXMAR_FIXTURES "/esquemas/company.xml"), QStringLiteral("company")));
    ASSERT_EQ(x.origem.TipoDeModelo(), TipoDeModelo::Conceitual);
    QStringList semEscolha;
    x.origem.Eventos.AoPerguntar = [&](const TQuestao& q) {
        for (const Escolha& e : EscolhasDoLivro)
            if (q.Texto.startsWith(QString::fromUtf8(e.pergunta)) && !q.Opcoes.isEmpty() &&
                q.Opcoes.first().startsWith(QString::fromUtf8(e.opcao)))
                return e.resposta;
        semEscolha << q.Texto;
        return q.Sugestao;
    };
    x.integridade = true;
    x.Converte();
    EXPECT_EQ(semEscolha, QStringList()) << "perguntas que o livro não responde";
    EXPECT_TRUE(x.mensagens.isEmpty()) << x.mensagens.join(u'\n').toStdString();
    EXPECT_EQ(DoResultado(x.destino), DoLivro());
    // Every link of the book's relations, each resting on its foreign keys (checked by
    // Converte): WORKS_FOR, MANAGES, CONTROLS, DEPENDENTS_OF, the multivalued attribute
    // and WORKS_ON's two; the recursive SUPERVISION has none.
    int ligacoes = 0;
    for (TBase* o : x.destino.Objetos())
        ligacoes += dynamic_cast<TLigaTabela*>(o) ? 1 : 0;
    EXPECT_EQ(ligacoes, 7);
}

// The same schema with every suggestion taken, with and without the option: a merge of
// two tables that a link joined (MANAGES 1:1 merged into the tables WORKS_FOR joins) must
// not leave that link joining the merged table to itself, which no file could hold.
TEST(Integridade, CompanyComAsSugestoesNaoLigaTabelaAElaMesma)
{
    for (const bool integridade : {false, true}) {
        SCOPED_TRACE(integridade ? "com a opção" : "sem a opção");
        Conversao x;
        ASSERT_TRUE(
            x.origem.AbreXML(QStringLiteral(VEXMAR_FIXTURES "/esquemas/company.xml"), QStringLiteral("company")));
        x.integridade = integridade;
        x.Converte(); // checks every link's two tables are two
        // And what it made is a file that opens again.
        const std::optional<QByteArray> xml = x.destino.GeraXML();
        ASSERT_TRUE(xml);
        TModelo relido;
        relido.SetTipoDeModelo(TipoDeModelo::Logico);
        QTemporaryDir dir;
        QFile f(dir.filePath("r.xml"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(*xml);
        f.close();
        EXPECT_TRUE(relido.AbreXML(f.fileName(), QStringLiteral("r")));
    }
}
