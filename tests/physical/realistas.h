/*
 * Each builder fills the Conversao it is given with one conceptual schema: entities first, then
 * their attributes, then the specializations and relations that join them. That order matters,
 * since relations take pointers to entities that must already exist. The schemas differ in what
 * they exercise, from plain one-to-many relations to specializations, composite attributes, a
 * three-way relation and awkward names. A table at the end pairs each builder with a short name,
 * so that a test can loop over them; a new schema has to be added there as well to be included in
 * such a loop.
 */
#pragma once
// Realistic conceptual schemas (a shop, a school, a hospital, a library, a university,
// and one of names that need delimiters), built in code for the tests that carry whole
// schemas through the engines.
#include "../conversion/apoio.h"

namespace realistas {

// Creates the attribute through Atributo and then sets its type. A null from Atributo is passed on
// instead of being dereferenced, and the pointer is returned so that a caller can go on to make
// the attribute multivalued or give it parts.
inline TAtributo* Tipado(TBase* dono, const QString& nome, const QString& tipo, bool id = false)
{
    TAtributo* a = Atributo(dono, nome, id);
    if (a)
        a->SetTipoDoValor(tipo);
    return a;
}

// The basic shapes: two one-to-many relations, and between them a many-to-many one with an
// attribute. quantidade belongs to the pair of order and product, so it hangs on the relation and
// not on either entity.
inline void Loja(Conversao& x)
{
    TEntidade* cliente = x.Entidade("Cliente", 40, 40);
    Tipado(cliente, "codigo", "Número(6)", true);
    Tipado(cliente, "nome", "Texto(60)");
    Tipado(cliente, "nascimento", "Data");
    TEntidade* pedido = x.Entidade("Pedido", 400, 40);
    Tipado(pedido, "numero", "Número(8)", true);
    Tipado(pedido, "emitido", "Data/Hora");
    TEntidade* produto = x.Entidade("Produto", 400, 300);
    Tipado(produto, "codigo", "Número(8)", true);
    Tipado(produto, "descricao", "Texto(40)");
    Tipado(produto, "preco", "Moeda");
    TEntidade* categoria = x.Entidade("Categoria", 40, 300);
    Tipado(categoria, "sigla", "Texto(4)", true);
    // Each cardinality is written next to the entity it is paired with; UmUm against ZeroN makes
    // this a one-to-many relation.
    Relacao(x.origem, "faz", 220, 40, {{cliente, Cardinalidade::UmUm}, {pedido, Cardinalidade::ZeroN}});
    TRelacao* contem =
        Relacao(x.origem, "contem", 400, 170, {{pedido, Cardinalidade::ZeroN}, {produto, Cardinalidade::UmN}});
    Tipado(contem, "quantidade", "Número(4)");
    Relacao(x.origem, "classifica", 220, 300, {{categoria, Cardinalidade::UmUm}, {produto, Cardinalidade::ZeroN}});
}

// Identity passes through two levels of specialization. Aluno, Professor and Coordenador have no
// identifying attribute of their own, so cpf of Pessoa is the only one they can inherit:
// Coordenador reaches it through Professor. Marking matricula as an identifier would lose that
// case.
inline void Escola(Conversao& x)
{
    TEntidade* pessoa = x.Entidade("Pessoa", 300, 40);
    Tipado(pessoa, "cpf", "Texto(11)", true);
    Tipado(pessoa, "nome", "Texto(60)");
    TEntidade* aluno = x.Entidade("Aluno", 150, 250);
    Tipado(aluno, "matricula", "Número(8)");
    TEntidade* professor = x.Entidade("Professor", 450, 250);
    Tipado(professor, "salario", "Moeda");
    Especializacao(pessoa, "papel", {aluno, professor}, false);
    TEntidade* turma = x.Entidade("Turma", 300, 450);
    Tipado(turma, "codigo", "Texto(6)", true);
    Tipado(turma, "ano", "Número(4)");
    TEntidade* sala = x.Entidade("Sala", 700, 450);
    Tipado(sala, "numero", "Número(3)", true);
    TEntidade* coordenador = x.Entidade("Coordenador", 700, 40);
    Tipado(coordenador, "ramal", "Número(4)");
    // Professor is a specialized entity in "papel" and the general one here, which creates the
    // second level. The last argument is the opposite of the one given for "papel", so both values
    // are exercised.
    Especializacao(professor, "cargo", {coordenador}, true);
    // aluno and professor take part in relations of their own, so references to entities with only
    // an inherited identifier are exercised too.
    Relacao(x.origem, "cursa", 150, 450, {{aluno, Cardinalidade::ZeroN}, {turma, Cardinalidade::UmN}});
    Relacao(x.origem, "leciona", 450, 450, {{professor, Cardinalidade::UmUm}, {turma, Cardinalidade::ZeroN}});
    Relacao(x.origem, "ocupa", 550, 550, {{turma, Cardinalidade::ZeroN}, {sala, Cardinalidade::ZeroUm}});
}

// Adds attributes that are not a single plain value, and attributes on relations of different
// cardinality: "consulta" is many-to-many, while "internado" allows at most one on the side of
// Quarto and still has a date of its own.
inline void Hospital(Conversao& x)
{
    TEntidade* paciente = x.Entidade("Paciente", 40, 40);
    Tipado(paciente, "prontuario", "Número(10)", true);
    Tipado(paciente, "nome", "Texto(80)");
    // Uses the pointer returned by Tipado, so the type is set before the attribute is made
    // multivalued.
    Multivalorado(Tipado(paciente, "telefone", "Texto(15)"), 0, 21);
    TEntidade* medico = x.Entidade("Medico", 500, 40);
    Tipado(medico, "crm", "Texto(10)", true);
    Tipado(medico, "nome", "Texto(80)");
    // A composite attribute: rua and cidade are its parts and are given no type here, unlike
    // endereco itself.
    TAtributo* endereco = Tipado(medico, "endereco", "Texto(1)");
    SubAtributo(endereco, "rua");
    SubAtributo(endereco, "cidade");
    TEntidade* quarto = x.Entidade("Quarto", 40, 400);
    Tipado(quarto, "numero", "Número(4)", true);
    Tipado(quarto, "ala", "Caracter");
    TEntidade* exame = x.Entidade("Exame", 500, 400);
    Tipado(exame, "codigo", "Número(6)", true);
    Tipado(exame, "descricao", "Texto(40)");
    TRelacao* consulta =
        Relacao(x.origem, "consulta", 270, 40, {{paciente, Cardinalidade::ZeroN}, {medico, Cardinalidade::ZeroN}});
    Tipado(consulta, "quando", "Data/Hora");
    TRelacao* internado =
        Relacao(x.origem, "internado", 40, 220, {{paciente, Cardinalidade::ZeroN}, {quarto, Cardinalidade::ZeroUm}});
    Tipado(internado, "desde", "Data");
    Relacao(x.origem, "pede", 500, 220, {{medico, Cardinalidade::ZeroN}, {exame, Cardinalidade::ZeroN}});
}

// Has two many-to-many relations, "escreve" without attributes and "emprestimo" with two, so a
// relation is tried both bare and with data. It is also the one schema with a Booleano attribute.
inline void Biblioteca(Conversao& x)
{
    TEntidade* livro = x.Entidade("Livro", 40, 40);
    Tipado(livro, "isbn", "Texto(13)", true);
    Tipado(livro, "titulo", "Texto(120)");
    Tipado(livro, "ano", "Número(4)");
    TEntidade* autor = x.Entidade("Autor", 400, 40);
    Tipado(autor, "codigo", "Número(6)", true);
    Tipado(autor, "nome", "Texto(80)");
    TEntidade* exemplar = x.Entidade("Exemplar", 40, 300);
    Tipado(exemplar, "tombo", "Número(8)", true);
    Tipado(exemplar, "estado", "Caracter");
    TEntidade* leitor = x.Entidade("Leitor", 400, 300);
    Tipado(leitor, "cartao", "Número(8)", true);
    Tipado(leitor, "nome", "Texto(80)");
    Tipado(leitor, "ativo", "Booleano");
    Relacao(x.origem, "escreve", 220, 40, {{autor, Cardinalidade::UmN}, {livro, Cardinalidade::ZeroN}});
    Relacao(x.origem, "copia", 40, 170, {{livro, Cardinalidade::UmUm}, {exemplar, Cardinalidade::ZeroN}});
    TRelacao* emprestimo =
        Relacao(x.origem, "emprestimo", 220, 300, {{leitor, Cardinalidade::ZeroN}, {exemplar, Cardinalidade::ZeroN}});
    Tipado(emprestimo, "retirada", "Data");
    Tipado(emprestimo, "devolucao", "Data");
}

// Covers relations beyond two distinct entities: one among three, and two that join an entity to
// itself.
inline void Universidade(Conversao& x)
{
    TEntidade* professor = x.Entidade("Professor", 40, 40);
    Tipado(professor, "siape", "Número(7)", true);
    Tipado(professor, "nome", "Texto(80)");
    TEntidade* disciplina = x.Entidade("Disciplina", 400, 40);
    Tipado(disciplina, "codigo", "Texto(8)", true);
    Tipado(disciplina, "creditos", "Número(2)");
    TEntidade* curso = x.Entidade("Curso", 220, 350);
    Tipado(curso, "sigla", "Texto(5)", true);
    // Many on all three sides, so no single entity determines the other two, and semestre belongs
    // to the combination of the three.
    TRelacao* oferta =
        Relacao(x.origem, "oferta", 220, 180,
                {{professor, Cardinalidade::ZeroN}, {disciplina, Cardinalidade::ZeroN}, {curso, Cardinalidade::ZeroN}});
    Tipado(oferta, "semestre", "Texto(6)");
    // Both ends of a self relation are the same entity, so two references to one identifier have
    // to be told apart. This one is many-to-many; "orienta" below has at most one on one end.
    AutoRelacao(disciplina, "requisito", Cardinalidade::ZeroN, Cardinalidade::ZeroN);
    AutoRelacao(professor, "orienta", Cardinalidade::ZeroUm, Cardinalidade::ZeroN);
    TEntidade* departamento = x.Entidade("Departamento", 700, 350);
    Tipado(departamento, "sigla", "Texto(5)", true);
    // Here the many side is listed first, the reverse of "faz" in Loja, so the order of the ends
    // varies between schemas.
    Relacao(x.origem, "lotado", 700, 40, {{professor, Cardinalidade::ZeroN}, {departamento, Cardinalidade::UmUm}});
}

// Mixes names with spaces, accents and capitals with SQL reserved words such as Order, group,
// select and table. They appear as entities, attributes and relations, so each place where a name
// is written gets a difficult one. Reserved words are recognised in either case, so the capital in
// Order does not make it an ordinary name.
inline void NomesDificeis(Conversao& x)
{
    TEntidade* pedido = x.Entidade("Pedido Item", 40, 40);
    Tipado(pedido, "número", "Número(6)", true);
    Tipado(pedido, "Data Entrega", "Data");
    Tipado(pedido, "group", "Texto(10)");
    TEntidade* order = x.Entidade("Order", 400, 40);
    Tipado(order, "select", "Número(4)", true);
    Tipado(order, "Descrição do Pedido", "Texto(40)");
    TEntidade* user = x.Entidade("User", 40, 300);
    Tipado(user, "login", "Texto(20)", true);
    TEntidade* veiculo = x.Entidade("Veiculo", 400, 300);
    Tipado(veiculo, "placa", "Texto(7)", true);
    TEntidade* veiculoA = x.Entidade("Veiculo_A", 700, 300);
    // chassi is not marked as an identifier, so Veiculo_A has none; its one link to an identified
    // entity is the one-to-one relation "tem". Its name also begins with the whole name of the
    // other entity, Veiculo.
    Tipado(veiculoA, "chassi", "Texto(17)");
    Relacao(x.origem, "tem", 550, 300, {{veiculo, Cardinalidade::UmUm}, {veiculoA, Cardinalidade::UmUm}});
    // Pedido Item takes part in this relation and the next two, so a name with a space is carried
    // through one-to-many and many-to-many relations alike.
    Relacao(x.origem, "faz pedido", 220, 170, {{user, Cardinalidade::UmUm}, {pedido, Cardinalidade::ZeroN}});
    Relacao(x.origem, "table", 220, 40, {{pedido, Cardinalidade::ZeroN}, {order, Cardinalidade::ZeroN}});
    Relacao(x.origem, "entrega", 220, 400, {{veiculo, Cardinalidade::ZeroUm}, {pedido, Cardinalidade::ZeroN}});
}

// Every schema above, by name.
inline const std::pair<const char*, void (*)(Conversao&)> Todos[] = {{"loja", Loja},
                                                                     {"escola", Escola},
                                                                     {"hospital", Hospital},
                                                                     {"biblioteca", Biblioteca},
                                                                     {"universidade", Universidade},
                                                                     {"nomes", NomesDificeis}};

} // namespace realistas
