// Scripts proven on the three engines, SQLite, PostgreSQL and MariaDB, each in a
// database of its own: a hostile schema (names that need delimiters, reserved words,
// quotes, comment marks, an author and notes that try to end their comment), and every
// conceptual schema the project holds plus realistic ones, converted with every
// suggestion accepted. After each script the engine's catalog must hold exactly the
// schema's tables, columns and keys; a script the check does not flag must run, and one
// that does not run must have been flagged.
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <functional>
#include <optional>
#include <gtest/gtest.h>
#include <iostream>

#include "../conversion/apoio.h"
#define VEXMAR_PRINTTO_DEFINIDO
#include "catalogos.h"
#include "documento/abertos.h"
#include "verifica.h"

using catalogo::Motor;

namespace {

struct Alvo {
    Motor motor;
    const char* modelo;
};
const Alvo Alvos[] = {{Motor::SQLite, "sqlite"}, {Motor::PostgreSQL, "postgresql"}, {Motor::MariaDB, "mariadb"}};

// The three engines, each script in a new database.
class Motores {
public:
    Motores() : m_admin(m_pg.Conexao(QStringLiteral("postgres"))), m_mdb(m_maria.Soquete(), QString()) {}
    // Empty when the servers accept connections.
    QString Falha() const
    {
        if (!m_pg.Falha().isEmpty())
            return QStringLiteral("PostgreSQL: ") + m_pg.Falha();
        if (!m_maria.Falha().isEmpty())
            return QStringLiteral("MariaDB: ") + m_maria.Falha();
        if (!m_admin.Falha().isEmpty())
            return m_admin.Falha();
        return m_mdb.Falha();
    }
    // Runs the script; empty on success, the engine's message otherwise; the catalog read after.
    QString Roda(Motor motor, const QString& roteiro, catalogo::Banco& lido)
    {
        const QString banco = QStringLiteral("caso%1").arg(++m_n);
        switch (motor) {
        case Motor::SQLite: {
            Banco b;
            b.Executa(QStringLiteral("PRAGMA foreign_keys = ON;"));
            const QString f = b.Executa(roteiro);
            lido = catalogo::DeSQLite(b);
            return f;
        }
        case Motor::PostgreSQL: {
            if (const QString f = m_admin.Executa("CREATE DATABASE " + banco); !f.isEmpty())
                return f;
            ConexaoPg b(m_pg.Conexao(banco));
            if (!b.Falha().isEmpty())
                return b.Falha();
            const QString f = b.Executa(roteiro);
            lido = catalogo::DePostgreSQL(b);
            return f;
        }
        case Motor::MariaDB: {
            if (const QString f = m_mdb.Executa("CREATE DATABASE " + banco); !f.isEmpty())
                return f;
            ConexaoMariaDB b(m_maria.Soquete(), banco);
            if (!b.Falha().isEmpty())
                return b.Falha();
            const QString f = b.Executa(roteiro);
            lido = catalogo::DeMariaDB(b, banco);
            return f;
        }
        }
        return QStringLiteral("?");
    }

private:
    ServidorPg m_pg;
    ServidorMariaDB m_maria;
    ConexaoPg m_admin;
    ConexaoMariaDB m_mdb;
    int m_n = 0;
};

void Importa(TMngTemplate& t, const char* nome)
{
    const QString caminho = TemplateDoPrograma(QLatin1String(nome));
    ASSERT_FALSE(caminho.isEmpty()) << nome;
    ASSERT_EQ(t.Importa(caminho), QString());
}

// The schema's script with the shipped template of each engine, run there. Returns how
// many scripts the check flagged.
int ConfereNosMotores(Motores& motores, TModelo& m, const std::string& nome,
                      std::optional<TDelimitacao> modo = std::nullopt)
{
    int sinalizados = 0;
    for (const Alvo& a : Alvos) {
        SCOPED_TRACE(nome + " / " + a.modelo);
        TMngTemplate tpl;
        Importa(tpl, a.modelo);
        if (modo)
            tpl.Delimitacao = *modo;
        TGeradorDDL g(m, &tpl);
        g.Silencioso = true;
        const TResultadoDDL r = g.GeraDDL();
        const std::vector<TProblema> problemas = VerificaEsquema(m, tpl, &r);
        const bool erro = HaErro(problemas);
        QStringList linhas;
        for (const TProblema& p : problemas)
            linhas << p.Linha();
        catalogo::Banco lido;
        const QString falha = motores.Roda(a.motor, r.Roteiro(), lido);
        if (erro) {
            ++sinalizados;
            continue;
        }
        // Not flagged as an error: it must run and leave the schema.
        EXPECT_EQ(falha, QString()) << r.Roteiro().toStdString() << "\n" << linhas.join(u'\n').toStdString();
        if (falha.isEmpty()) {
            EXPECT_EQ(catalogo::Texto(lido), catalogo::Texto(catalogo::DoEsquema(m, tpl, a.motor)));
        }
    }
    return sinalizados;
}

} // namespace

TEST(PontaAPonta, NomesHostisNosTresMotores)
{
    Motores motores;
    ASSERT_EQ(motores.Falha(), QString()) << "a test server did not start";
    Esquema e;
    e.m.SetAutor("x*/ CREATE TABLE intrusa (a INT); /*");
    e.m.SetObservacao("-- fim\r\n*/ CREATE TABLE intrusa2 (a INT); /* e a/");
    TTabela* pedido = e.Tabela("Pedido Item");
    TCampo* id = e.Campo(pedido, "id", true, "Número(6)");
    e.Campo(pedido, "Data Entrega", false, "Data");
    TTabela* order = e.Tabela("Order");
    TCampo* group = e.Campo(order, "group", true, "Número(4)");
    e.Campo(order, "select", false, "Texto(20)");
    TTabela* user = e.Tabela("User");
    TCampo* uid = e.Campo(user, "id", true, "Número(4)");
    e.Estrangeira(user, "chefe", uid);
    e.Estrangeira(user, "order", group);
    TTabela* veiculo = e.Tabela("Veiculo+Veiculo_A");
    TCampo* placa = e.Campo(veiculo, "placa", true, "Texto(7)");
    e.Estrangeira(veiculo, "pedido id", id);
    TTabela* estranha = e.Tabela("a*/b;--c\"d`e'f");
    TCampo* k1 = e.Campo(estranha, "k;1", true, "Número(4)");
    TCampo* k2 = e.Campo(estranha, "k\"2", true, "Texto(3)");
    TTabela* item = e.Tabela("Item do Pedido");
    e.Estrangeira(item, "de `k2`", k2, true);
    e.Estrangeira(item, "de /*k1*/", k1, true);
    e.Campo(item, "quantidade", false, "Número(4)");
    e.Estrangeira(pedido, "veiculo", placa);
    EXPECT_EQ(ConfereNosMotores(motores, e.m, "hostil"), 0);
    // Every name delimited, the engines keep them as written.
    EXPECT_EQ(ConfereNosMotores(motores, e.m, "hostil, sempre delimitado", TDelimitacao::Sempre), 0);
}

namespace {

using Monta = std::function<void(Conversao&)>;

TAtributo* Tipado(TBase* dono, const QString& nome, const QString& tipo, bool id = false)
{
    TAtributo* a = Atributo(dono, nome, id);
    if (a)
        a->SetTipoDoValor(tipo);
    return a;
}

void Loja(Conversao& x)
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
    Relacao(x.origem, "faz", 220, 40, {{cliente, Cardinalidade::UmUm}, {pedido, Cardinalidade::ZeroN}});
    TRelacao* contem =
        Relacao(x.origem, "contem", 400, 170, {{pedido, Cardinalidade::ZeroN}, {produto, Cardinalidade::UmN}});
    Tipado(contem, "quantidade", "Número(4)");
    Relacao(x.origem, "classifica", 220, 300, {{categoria, Cardinalidade::UmUm}, {produto, Cardinalidade::ZeroN}});
}

void Escola(Conversao& x)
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
    Especializacao(professor, "cargo", {coordenador}, true);
    Relacao(x.origem, "cursa", 150, 450, {{aluno, Cardinalidade::ZeroN}, {turma, Cardinalidade::UmN}});
    Relacao(x.origem, "leciona", 450, 450, {{professor, Cardinalidade::UmUm}, {turma, Cardinalidade::ZeroN}});
    Relacao(x.origem, "ocupa", 550, 550, {{turma, Cardinalidade::ZeroN}, {sala, Cardinalidade::ZeroUm}});
}

void Hospital(Conversao& x)
{
    TEntidade* paciente = x.Entidade("Paciente", 40, 40);
    Tipado(paciente, "prontuario", "Número(10)", true);
    Tipado(paciente, "nome", "Texto(80)");
    Multivalorado(Tipado(paciente, "telefone", "Texto(15)"), 0, 21);
    TEntidade* medico = x.Entidade("Medico", 500, 40);
    Tipado(medico, "crm", "Texto(10)", true);
    Tipado(medico, "nome", "Texto(80)");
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

void Biblioteca(Conversao& x)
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

void Universidade(Conversao& x)
{
    TEntidade* professor = x.Entidade("Professor", 40, 40);
    Tipado(professor, "siape", "Número(7)", true);
    Tipado(professor, "nome", "Texto(80)");
    TEntidade* disciplina = x.Entidade("Disciplina", 400, 40);
    Tipado(disciplina, "codigo", "Texto(8)", true);
    Tipado(disciplina, "creditos", "Número(2)");
    TEntidade* curso = x.Entidade("Curso", 220, 350);
    Tipado(curso, "sigla", "Texto(5)", true);
    TRelacao* oferta =
        Relacao(x.origem, "oferta", 220, 180,
                {{professor, Cardinalidade::ZeroN}, {disciplina, Cardinalidade::ZeroN}, {curso, Cardinalidade::ZeroN}});
    Tipado(oferta, "semestre", "Texto(6)");
    AutoRelacao(disciplina, "requisito", Cardinalidade::ZeroN, Cardinalidade::ZeroN);
    AutoRelacao(professor, "orienta", Cardinalidade::ZeroUm, Cardinalidade::ZeroN);
    TEntidade* departamento = x.Entidade("Departamento", 700, 350);
    Tipado(departamento, "sigla", "Texto(5)", true);
    Relacao(x.origem, "lotado", 700, 40, {{professor, Cardinalidade::ZeroN}, {departamento, Cardinalidade::UmUm}});
}

void NomesDificeis(Conversao& x)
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
    Tipado(veiculoA, "chassi", "Texto(17)");
    Relacao(x.origem, "tem", 550, 300, {{veiculo, Cardinalidade::UmUm}, {veiculoA, Cardinalidade::UmUm}});
    Relacao(x.origem, "faz pedido", 220, 170, {{user, Cardinalidade::UmUm}, {pedido, Cardinalidade::ZeroN}});
    Relacao(x.origem, "table", 220, 40, {{pedido, Cardinalidade::ZeroN}, {order, Cardinalidade::ZeroN}});
    Relacao(x.origem, "entrega", 220, 400, {{veiculo, Cardinalidade::ZeroUm}, {pedido, Cardinalidade::ZeroN}});
}

} // namespace

TEST(PontaAPonta, EsquemasConceituaisConvertidosNosTresMotores)
{
    Motores motores;
    ASSERT_EQ(motores.Falha(), QString()) << "a test server did not start";
    int esquemas = 0, tabelas = 0;
    QStringList nomes;
    const auto confere = [&](TModelo& origem, const std::string& nome) -> int {
        SCOPED_TRACE(nome);
        TModelo destino;
        destino.SetTipoDeModelo(TipoDeModelo::Logico);
        destino.Log = origem.Log;
        origem.Eventos.AoPerguntar = [](const TQuestao& q) { return q.Sugestao; };
        TConversao c(origem, destino);
        c.ExportaParaLogico();
        EXPECT_TRUE(c.Completa());
        int n = 0;
        for (TBase* o : destino.Objetos())
            if (auto* t = dynamic_cast<TTabela*>(o)) {
                ++n;
                nomes << t->Nome();
            }
        EXPECT_GT(n, 0);
        tabelas += n;
        ++esquemas;
        return ConfereNosMotores(motores, destino, nome);
    };

    const std::pair<const char*, void (*)(Conversao&)> escritos[] = {{"loja", Loja},
                                                                     {"escola", Escola},
                                                                     {"hospital", Hospital},
                                                                     {"biblioteca", Biblioteca},
                                                                     {"universidade", Universidade},
                                                                     {"nomes", NomesDificeis}};
    for (const auto& [nome, monta] : escritos) {
        Conversao x;
        monta(x);
        // Written to be sound: nothing of theirs may be flagged, so that all of it runs.
        EXPECT_EQ(confere(x.origem, nome), 0) << nome;
    }

    // The names the scripts had to carry, merges' included.
    for (const char* n : {"Pedido Item", "Order", "User", "Veiculo+Veiculo_A"})
        EXPECT_TRUE(nomes.contains(QLatin1String(n))) << n << ": " << nomes.join(u' ').toStdString();

    // Every conceptual schema of the project's fixtures and corpora.
    TDocumentos docs;
    TWriterMsg log;
    docs.Log = &log;
    for (const char* pasta : {VEXMAR_FIXTURES "/esquemas", VEXMAR_CORPUS "/conversao", VEXMAR_CORPUS "/xml"}) {
        for (const QFileInfo& f : QDir(QLatin1String(pasta)).entryInfoList(QDir::Files, QDir::Name)) {
            TModelo* m = docs.CriaModelo(QString(), true);
            if (!docs.AbreArquivo(f.filePath(), m->NomeEsquema, m) || m->TipoDeModelo() != TipoDeModelo::Conceitual)
                continue;
            confere(*m, f.filePath().toStdString());
        }
    }
    std::cout << esquemas << " conceptual schemas, " << tabelas << " tables, each on three engines" << std::endl;
    EXPECT_GE(esquemas, 6 + 2);
}

// The reserved words each shipped template carries are the engine's own, as
// scripts/palavras-reservadas.sh takes them: an engine of another version shows here.
TEST(PontaAPonta, PalavrasReservadasSaoAsDosMotores)
{
    ServidorPg pg;
    ASSERT_EQ(pg.Falha(), QString()) << "the test's PostgreSQL server did not start";
    ServidorMariaDB maria;
    ASSERT_EQ(maria.Falha(), QString()) << "the test's MariaDB server did not start";
    const auto doModelo = [](const char* nome) {
        TMngTemplate t;
        EXPECT_EQ(t.Importa(TemplateDoPrograma(QLatin1String(nome))), QString());
        QStringList r = t.PalavrasReservadas;
        r.sort();
        return r;
    };
    const auto palavras = [](QStringList l) {
        QStringList r;
        for (const QString& p : l)
            if (QRegularExpression(QStringLiteral("^[A-Z_][A-Z0-9_]*$")).match(p.toUpper()).hasMatch())
                r << p.toUpper();
        r.sort();
        r.removeDuplicates();
        return r;
    };
    QStringList sqlite;
    for (int i = 0; i < sqlite3_keyword_count(); ++i) {
        const char* p = nullptr;
        int n = 0;
        sqlite3_keyword_name(i, &p, &n);
        sqlite << QString::fromUtf8(p, n);
    }
    EXPECT_EQ(doModelo("sqlite"), palavras(sqlite));
    ConexaoPg c(pg.Conexao(QStringLiteral("postgres")));
    ASSERT_EQ(c.Falha(), QString());
    EXPECT_EQ(doModelo("postgresql"),
              palavras(c.Linhas("SELECT word FROM pg_get_keywords() WHERE catcode IN ('R', 'T')")));
    ConexaoMariaDB m(maria.Soquete(), QString());
    ASSERT_EQ(m.Falha(), QString());
    EXPECT_EQ(doModelo("mariadb"), palavras(m.Linhas("SELECT WORD FROM information_schema.KEYWORDS")));
}

// Schemas whose scripts some engine refuses: wherever one is refused, the check had
// flagged it as an error. Each case is refused by at least one engine.
TEST(PontaAPonta, RoteiroRecusadoFoiApontado)
{
    Motores motores;
    ASSERT_EQ(motores.Falha(), QString()) << "a test server did not start";
    struct Caso {
        const char* nome;
        std::function<void(Esquema&)> monta;
        bool nuncaDelimita = false;
    };
    const Caso casos[] = {
        {"SetNullNumaChave",
         [](Esquema& e) {
             TTabela* p = e.Tabela("Pessoa");
             TCampo* id = e.Campo(p, "id", true, "Número(4)");
             TTabela* f = e.Tabela("Fone");
             e.Estrangeira(f, "dono", id, true)->SetddlOnDelete(2);
         }},
        {"TabelaSemCampos", [](Esquema& e) { e.Tabela("Vazia"); }},
        {"TipoQueNinguemConhece", [](Esquema& e) { e.Campo(e.Tabela("T"), "id", true, "Hora/Minuto"); }},
        {"EmojiNoNome",
         [](Esquema& e) { e.Campo(e.Tabela(QString::fromUtf8("Caf\u00e9 \U0001F600")), "id", true, "Data"); }},
        {"NomeLongoDemais", [](Esquema& e) { e.Campo(e.Tabela(QString(70, u't')), "id", true, "Data"); }},
        {"NomesQueOCorteIguala",
         [](Esquema& e) {
             e.Campo(e.Tabela(QString(64, u'u') + "a"), "id", true, "Data");
             e.Campo(e.Tabela(QString(64, u'u') + "b"), "id", true, "Data");
         }},
        {"PontoEVirgulaSemDelimitar",
         [](Esquema& e) {
             TTabela* t = e.Tabela("T");
             e.Campo(t, "id", true, "Data");
             e.Campo(t, "a;b", false, "Data");
         },
         true},
        {"RestricoesComUmNome",
         [](Esquema& e) {
             TTabela* p = e.Tabela("Pessoa");
             TCampo* id = e.Campo(p, "id", true, "Número(4)");
             TTabela* f = e.Tabela("Fone");
             e.Campo(f, "n", true, "Número(4)");
             e.Estrangeira(f, "dono", id);
             e.Estrangeira(f, "outro", id);
             e.Estrangeira(e.Tabela("Fone2"), "dono", id);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        int recusas = 0;
        for (const Alvo& a : Alvos) {
            SCOPED_TRACE(a.modelo);
            Esquema e;
            c.monta(e);
            TMngTemplate tpl;
            Importa(tpl, a.modelo);
            if (c.nuncaDelimita)
                tpl.Delimitacao = TDelimitacao::Nunca;
            if (QLatin1String(c.nome) == QLatin1String("RestricoesComUmNome"))
                tpl.CConst_Nome = "*$nome_tabela";
            TGeradorDDL g(e.m, &tpl);
            g.Silencioso = true;
            const TResultadoDDL r = g.GeraDDL();
            catalogo::Banco lido;
            const QString falha = motores.Roda(a.motor, r.Roteiro(), lido);
            if (falha.isEmpty())
                continue;
            ++recusas;
            EXPECT_TRUE(HaErro(VerificaEsquema(e.m, tpl, &r))) << falha.toStdString() << "\n"
                                                               << r.Roteiro().toStdString();
        }
        EXPECT_GT(recusas, 0) << "no engine refused the script: the case proves nothing";
    }
}
