// The schema check before the script: each problem it knows, on a small schema that has
// it and under the template that makes it one, as the lines the command line prints.
#include <functional>
#include <gtest/gtest.h>

#include "apoio.h"
#include "template/template.h"
#include "verifica.h"

namespace {

// One row of the table below. The expected lines are compared as a whole list, so their text,
// their number and their order all count, and an empty list means the check must report nothing.
struct Caso {
    const char* nome;
    // With nullptr the test skips the import and the schema keeps the template it was created
    // with.
    const char* modelo; // a shipped template, or the default one
    // Receives the schema together with that schema's own template, already imported, so a case
    // can change a setting as well as add tables.
    std::function<void(Esquema&, TMngTemplate&)> monta;
    QStringList esperado;
};

// Pessoa (id key) and a table that refers to it.
TCampo* Pessoa(Esquema& e)
{
    // Sound under the shipped templates: it has fields and a key, so the lines a case expects come
    // from what the case adds. The id field is returned because foreign keys are made from a
    // field, and its table can be reached through it.
    TTabela* p = e.Tabela("Pessoa");
    TCampo* id = e.Campo(p, "id", true, "Número(4)");
    e.Campo(p, "nome", false, "Texto(10)");
    return id;
}

// Sits between two limits: at 64 ASCII characters it is one byte over PostgreSQL's 63 and exactly
// at MariaDB's 64. It must stay above the table of cases, whose expected lines are built from it
// during static initialization in order of definition.
const QString Longo64 = QString(64, u'x');

const Caso Casos[] = {
    {"Limpo", "postgresql", [](Esquema& e, TMngTemplate&) { Pessoa(e); }, {}},
    {"TabelaSemCampos",
     "postgresql",
     [](Esquema& e, TMngTemplate&) {
         Pessoa(e);
         // Adding a field here would remove the very problem the case is about.
         e.Tabela("Vazia");
     },
     {"Erro: Vazia: tabela sem campos."}},
    {"SemChavePrimaria",
     "sqlite",
     [](Esquema& e, TMngTemplate&) { e.Campo(e.Tabela("Log"), "linha", false, "Texto(80)"); },
     {"Aviso: Log: tabela sem chave primária."}},
    {"DuplicadosDeTabelaECampo",
     "sqlite",
     [](Esquema& e, TMngTemplate&) {
         TCampo* id = Pessoa(e);
         // Names are compared without regard to case: "ID" repeats "id" and "pessoa" repeats
         // "Pessoa". In both pairs the later name is the one reported.
         e.Campo(id->Tabela(), "ID", false, "Número(4)");
         // The field is a key, so that this second table does not also bring the warning about a
         // missing primary key.
         e.Campo(e.Tabela("pessoa"), "x", true, "Número(4)");
     },
     {"Erro: Pessoa.ID: nome de campo duplicado nesta tabela.", "Erro: pessoa: nome de tabela duplicado."}},
    {"TipoSemTraducaoNoTemplateDoMotor",
     "mariadb",
     [](Esquema& e, TMngTemplate&) { e.Campo(e.Tabela("T"), "id", true, "Inteiro"); },
     {"Erro: T.id: o tipo \"Inteiro\" não tem tradução no template: importe o template do MariaDB ou acrescente a "
      "tradução do tipo."}},
    // SQLite takes any type it can parse, and refuses the others.
    {"TipoSemTraducaoNoSQLite",
     "sqlite",
     [](Esquema& e, TMngTemplate&) {
         TTabela* t = e.Tabela("T");
         e.Campo(t, "id", true, "Blob");
         e.Campo(t, "quando", false, "Hora/Minuto");
     },
     {"Aviso: T.id: o tipo \"Blob\" não tem tradução no template: importe o template do SQLite ou acrescente a "
      "tradução do tipo.",
      "Erro: T.quando: o tipo \"Hora/Minuto\" não tem tradução no template: importe o template do SQLite ou "
      "acrescente a tradução do tipo."}},
    {"TipoDoProgramaNoTemplatePadrao",
     nullptr,
     [](Esquema& e, TMngTemplate&) { e.Campo(e.Tabela("T"), "id", true, "Texto(1)"); },
     {"Aviso: T.id: o tipo \"Texto(1)\" é um tipo do programa sem tradução no template: nenhum banco o conhece; "
      "importe o template do banco de destino (sqlite, postgresql ou mariadb)."}},
    {"NomesSemDelimitadores",
     "postgresql",
     [](Esquema& e, TMngTemplate& t) {
         // Overrides the imported setting, so that names reach the script bare and the check has
         // to judge each one.
         t.Delimitacao = TDelimitacao::Nunca;
         // The space makes this a warning, and it comes back in a fourth line, because the primary
         // key's name, Pedido Item_6_pk, is built from the table's name.
         TTabela* p = e.Tabela("Pedido Item");
         e.Campo(p, "id", true, "Número(4)");
         // An error and not a warning: the semicolon would end the command in the middle of the
         // name, while a space or a reserved word such as "user" does not split the script.
         e.Campo(p, "a;DROP TABLE x", false, "Data");
         e.Campo(p, "user", false, "Data");
     },
     {"Aviso: Pedido Item: o nome não é um identificador simples ou é palavra reservada do banco, e o template não "
      "delimita os nomes: escolha \"quando necessário\" na delimitação dos nomes do template.",
      "Erro: Pedido Item.a;DROP TABLE x: o nome tem caracteres que encerram ou dividem um comando SQL (\";\", aspas, "
      "\"--\", \"/*\" ou quebra de linha) e o template não delimita os nomes.",
      "Aviso: Pedido Item.user: o nome não é um identificador simples ou é palavra reservada do banco, e o template "
      "não delimita os nomes: escolha \"quando necessário\" na delimitação dos nomes do template.",
      "Aviso: Pedido Item_6_pk: o nome não é um identificador simples ou é palavra reservada do banco, e o template "
      "não delimita os nomes: escolha \"quando necessário\" na delimitação dos nomes do template."}},
    {"NomeLongoNoPostgreSQL",
     "postgresql",
     [](Esquema& e, TMngTemplate& t) {
         // Constraints go unnamed, so the field's name is the only one that can be reported as too
         // long.
         t.Const_Nomear = false;
         e.Campo(e.Tabela("T"), Longo64, true, "Data");
     },
     {"Aviso: T." + Longo64 + ": o PostgreSQL corta nomes com mais de 63 bytes."}},
    {"NomeLongoNoMariaDB",
     "mariadb",
     [](Esquema& e, TMngTemplate& t) {
         t.Const_Nomear = false;
         // The two sides of the limit: 65 characters in T are refused, while the 64 in U pass
         // without a line.
         e.Campo(e.Tabela("T"), Longo64 + u'x', true, "Data");
         e.Campo(e.Tabela("U"), Longo64, true, "Data");
     },
     {"Erro: T." + Longo64 + "x: o MariaDB não aceita nomes com mais de 64 caracteres."}},
    {"RestricoesComUmNome",
     "postgresql",
     [](Esquema& e, TMngTemplate& t) {
         // The field part comes out empty here, so both foreign keys of Fone get the same name:
         // "Fone", "_", nothing, then "_fk", which is Fone__fk.
         t.CConst_Nome = "*$nome_tabela_*$envol_campo";
         TCampo* id = Pessoa(e);
         TTabela* fone = e.Tabela("Fone");
         e.Campo(fone, "numero", false, "Texto(10)");
         e.Estrangeira(fone, "dono", id);
         e.Estrangeira(fone, "contato", id);
     },
     {"Aviso: Fone: tabela sem chave primária.", "Erro: Fone__fk: nome de restrição repetido no roteiro."}},
    {"EstrangeiraDeOutroTipo",
     "mariadb",
     [](Esquema& e, TMngTemplate&) {
         // Types are compared after translation by the template: the key's Número(4) appears in
         // the message as NUMERIC(4).
         TTabela* p = e.Tabela("Pessoa");
         e.Campo(p, "id", true, "Número(4)");
         TCampo* nome = e.Campo(p, "nome", false, "Texto(10)");
         TTabela* fone = e.Tabela("Fone");
         e.Campo(fone, "numero", true, "Texto(10)");
         // Refers to the name, while the script references the key.
         e.Estrangeira(fone, "dono", nome);
     },
     {"Erro: Fone.dono: o tipo da chave estrangeira (VARCHAR(1)) difere do tipo da chave de \"Pessoa\" "
      "(NUMERIC(4))."}},
    {"EstrangeirasSemOrigemOuIncompletas",
     "sqlite",
     [](Esquema& e, TMngTemplate&) {
         TTabela* r = e.Tabela("Remessa");
         TCampo* n = e.Campo(r, "numero", true, "Número(4)");
         // Makes the key of Remessa two fields long. Item refers only to numero, so its foreign
         // key has one field against two.
         e.Campo(r, "serie", true, "Caracter");
         TTabela* item = e.Tabela("Item");
         e.Campo(item, "seq", true, "Número(4)");
         e.Estrangeira(item, "remessa", n);
         // Marked as a foreign key by hand, with no field to refer to. Its line comes first in the
         // expected list although the field is created last.
         e.Campo(item, "solta", false, "Número(4)")->SetIsFKey(true);
     },
     {"Erro: Item.solta: chave estrangeira não aponta para tabela de origem.",
      "Erro: Item.remessa: a quantidade de campos da chave estrangeira para \"Remessa\" difere da quantidade de "
      "campos da chave primária dessa tabela."}},
    // A table name cut at 63 bytes is its primary key's name cut the same way.
    {"NomesCortadosQueColidem",
     "postgresql",
     [](Esquema& e, TMngTemplate&) {
         e.Campo(e.Tabela(QString(70, u't')), "id", true, "Data");
         // This name and the next differ only in their 65th character, so both are cut to the same
         // 63 letters. The suffix of a primary key's name is cut off too, and PostgreSQL keeps
         // tables and the indexes behind primary keys in one namespace, so those names clash with
         // the tables'.
         e.Campo(e.Tabela(QString(64, u'u') + "a"), "id", true, "Data");
         e.Campo(e.Tabela(QString(64, u'u') + "b"), "id", true, "Data");
     },
     {"Aviso: " + QString(70, u't') + ": o PostgreSQL corta nomes com mais de 63 bytes.",
      "Aviso: " + QString(64, u'u') + "a: o PostgreSQL corta nomes com mais de 63 bytes.",
      "Aviso: " + QString(64, u'u') + "b: o PostgreSQL corta nomes com mais de 63 bytes.",
      "Erro: " + QString(64, u'u') + "b: o nome fica igual ao de \"" + QString(64, u'u') +
          "a\" no PostgreSQL, que corta os nomes em 63 bytes.",
      "Erro: " + QString(70, u't') + "_4_pk: nome de restrição igual, no banco, ao nome \"" + QString(70, u't') + "\".",
      "Aviso: " + QString(70, u't') + "_4_pk: o PostgreSQL corta nomes com mais de 63 bytes.",
      "Erro: " + QString(64, u'u') + "a_9_pk: nome de restrição igual, no banco, ao nome \"" + QString(64, u'u') +
          "a\".",
      "Aviso: " + QString(64, u'u') + "a_9_pk: o PostgreSQL corta nomes com mais de 63 bytes.",
      "Aviso: " + QString(64, u'u') + "b_14_pk: o PostgreSQL corta nomes com mais de 63 bytes."}},
    {"AcoesQueOInnoDBRecusa",
     "mariadb",
     [](Esquema& e, TMngTemplate&) {
         TCampo* id = Pessoa(e);
         TTabela* fone = e.Tabela("Fone");
         // The last argument puts the field in the primary key, which cannot hold nulls; action 2,
         // set below, is SET NULL, hence the error.
         TCampo* dono = e.Estrangeira(fone, "dono", id, true);
         dono->SetddlOnDelete(2);
         // Action 3 is SET DEFAULT, which is accepted but stored as something else, so it is only
         // a warning.
         e.Estrangeira(fone, "outro", id)->SetddlOnUpdate(3);
     },
     {"Erro: Fone.dono: o MariaDB não aceita SET NULL num campo que não aceita nulo.",
      "Aviso: Fone.outro: o MariaDB (InnoDB) aceita a ação SET DEFAULT, mas a guarda como RESTRICT."}},
};

} // namespace

TEST(Verifica, ProblemasDoEsquema)
{
    for (const Caso& c : Casos) {
        SCOPED_TRACE(c.nome);
        // A new schema for each case also keeps the numbers inside constraint names stable, as in
        // Pedido Item_6_pk. Adding objects to a case can change them.
        Esquema e;
        TMngTemplate& t = e.m.Template();
        if (c.modelo) {
            ASSERT_EQ(t.Importa(TemplateDoPrograma(QLatin1String(c.modelo))), QString());
        }
        // Runs after the import, because cases adjust settings on top of the imported template.
        c.monta(e, t);
        QStringList linhas;
        for (const TProblema& p : VerificaEsquema(e.m, t))
            linhas << p.Linha();
        EXPECT_EQ(linhas, c.esperado);
        // The check logs nothing: the generator's own run of it is silent.
        EXPECT_EQ(e.erros, QStringList());
    }
}

// Each engine template translates every type of the program, so that a schema of them
// passes its check (and, by the engine tests, runs).
TEST(Verifica, TemplatesDosMotoresTraduzemOsTiposDoPrograma)
{
    // Types with a size appear with different sizes, so a translation must hold for more than one
    // of them.
    const char* const tipos[] = {"Texto(1)", "Texto(200)", "Número(1)", "Número(12)", "Número(10,2)", "Data",
                                 "Hora",     "Data/Hora",  "Booleano",  "boleano",    "Moeda",        "Caracter"};
    for (const char* modelo : {"sqlite", "postgresql", "mariadb"}) {
        SCOPED_TRACE(modelo);
        Esquema e;
        TMngTemplate& t = e.m.Template();
        ASSERT_EQ(t.Importa(TemplateDoPrograma(QLatin1String(modelo))), QString());
        TTabela* tab = e.Tabela("Tipos");
        int n = 0;
        for (const char* tipo : tipos) {
            ++n;
            // The first field, c1, is the key, which avoids the warning about a missing one, and
            // numbering up to c12 keeps the names from repeating.
            e.Campo(tab, QStringLiteral("c%1").arg(n), n == 1, QString::fromUtf8(tipo));
        }
        QStringList linhas;
        for (const TProblema& p : VerificaEsquema(e.m, t))
            linhas << p.Linha();
        // Even a warning fails here, not just an error.
        EXPECT_EQ(linhas, QStringList());
    }
}
