// vexmar-cli as a user runs it: the built program, its exit code and what it prints.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "../model/conceitual.h"
#include "apoio.h"
#include "documento/abertos.h"
#include "io/xmlio.h"
#include "objects/tabela.h"

TEST(Cli, SoAsPropriasMensagens)
{
    QTemporaryDir pasta;
    const QString esquema = QStringLiteral(VEXMAR_FIXTURES "/esquemas/conceitual.xml");
    const QList<QStringList> comandos = {
        {"info", esquema},
        {"info", "--json", esquema},
        {"convert", esquema, pasta.filePath("c.vxd")},
        {"render", esquema, pasta.filePath("c.png")},
    };
    for (const QStringList& c : comandos) {
        const Saida s = Roda(c);
        EXPECT_EQ(s.codigo, 0) << c.join(u' ').toStdString();
        EXPECT_EQ(s.erro.toStdString(), "") << c.join(u' ').toStdString();
    }
}

TEST(Cli, FalhasDizemQualArquivoEPorque)
{
    QTemporaryDir pasta;
    const QByteArray xmlRuim = "<?xml version=\"1.0\"?>\n<MER>\n  <Entidade>\n</MER>\n";
    const QString xml = pasta.filePath("ruim.xml"), binario = pasta.filePath("curto.vxd"),
                  ausente = pasta.filePath("nao_existe.xml");
    Escreve(xml, xmlRuim);
    Escreve(binario, "TPF0");
    // The parser's own account of the XML file, as the reader produces it.
    pugi::xml_document doc;
    QString motivo;
    ASSERT_FALSE(xmlio::CarregaBytes(doc, xmlRuim, &motivo));
    ASSERT_FALSE(motivo.isEmpty());
    // A file the program wrote, with one letter of a class name changed.
    const QString convertido = pasta.filePath("c.vxd"), trocado = pasta.filePath("trocado.vxd");
    ASSERT_EQ(Roda({"convert", QStringLiteral(VEXMAR_FIXTURES "/esquemas/conceitual.xml"), convertido}).codigo, 0);
    QFile f(convertido);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    const qsizetype classe = bytes.indexOf("\x09TEntidade");
    ASSERT_GT(classe, 0);
    bytes[classe + 9] = 'f';
    Escreve(trocado, bytes);

    struct Caso {
        QString arquivo;
        QStringList linhas; // of standard error; the program's own message first
    };
    const Caso casos[] = {
        {xml, {"Erro ao abrir o arquivo XML!", xml + ": " + motivo}},
        // The stream reader's account: the 'T' of "TPF0" read as the version's length.
        {binario, {"Erro ao abrir o arquivo binário!", binario + ": fim inesperado do fluxo (posição 1)"}},
        {trocado,
         {"Erro ao abrir o arquivo binário!",
          trocado + QStringLiteral(": classe desconhecida \"TEntidadf\" (posição %1)").arg(classe)}},
        {ausente, {"Não foi possível encontrar o arquivo.", "Arquivo: " + ausente}},
    };
    for (const Caso& c : casos) {
        for (const QStringList& comando :
             {QStringList{"info", c.arquivo}, QStringList{"convert", c.arquivo, pasta.filePath("saida.xml")}}) {
            const Saida s = Roda(comando);
            EXPECT_EQ(s.codigo, 1) << comando.join(u' ').toStdString();
            EXPECT_EQ(s.erro.toStdString(), (c.linhas.join(u'\n') + u'\n').toStdString());
        }
    }
    EXPECT_FALSE(QFile::exists(pasta.filePath("saida.xml")));
}

// The SQL script from a schema file: standard output or a file, in UTF-8 with CR LF; the
// exit status tells a clean script (0), one with problems noted (3), an unreadable
// schema or template and a conceptual schema (1), bad usage (2).
TEST(Cli, RoteiroSql)
{
    QTemporaryDir pasta;
    const QString logico = QStringLiteral(VEXMAR_FIXTURES "/esquemas/logico.xml");
    const QString saida = pasta.filePath("l.sql");
    Saida s = Roda({"ddl", logico, "-o", saida});
    EXPECT_EQ(s.codigo, 0) << s.erro.toStdString();
    QFile f(saida);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString roteiro = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(roteiro.startsWith("-- Geração de Modelo físico\r\n-- Sql ANSI 2003 - Vexmar.\r\n"));
    EXPECT_TRUE(roteiro.contains("CREATE TABLE Cliente (\r\n"));
    EXPECT_FALSE(roteiro.contains(QRegularExpression("[^\r]\n")));

    // The same through standard output.
    QProcess p;
    p.start(QStringLiteral(VEXMAR_CLI), {"ddl", logico});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()), roteiro);

    // A schema with a foreign key that points nowhere: the script with the note, status 3.
    QFile fixture(logico);
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    QByteArray bytes = fixture.readAll();
    const qsizetype i = bytes.indexOf("<IsFKey Valor=\"0\"/>");
    ASSERT_GE(i, 0);
    bytes.replace(i, 20, "<IsFKey Valor=\"-1\"/>");
    Escreve(pasta.filePath("fk.xml"), bytes);
    s = Roda({"ddl", pasta.filePath("fk.xml"), "-o", pasta.filePath("fk.sql")});
    EXPECT_EQ(s.codigo, 3);
    EXPECT_TRUE(s.erro.contains("chave estrangeira não aponta para tabela de origem!")) << s.erro.toStdString();
    EXPECT_TRUE(QFile::exists(pasta.filePath("fk.sql")));

    // A shipped template by name gives what its file gives.
    for (const QString nome : {"sqlite", "postgresql"}) {
        SCOPED_TRACE(nome.toStdString());
        const QString n = pasta.filePath(nome + ".n.sql"), a = pasta.filePath(nome + ".a.sql");
        ASSERT_EQ(Roda({"ddl", logico, "--template", nome, "-o", n}).codigo, 0);
        const QString arquivo = QStringLiteral(VEXMAR_TEMPLATES "/") + nome + ".xml";
        ASSERT_EQ(Roda({"ddl", logico, "--template", arquivo, "-o", a}).codigo, 0);
        QFile fn(n), fa(a);
        ASSERT_TRUE(fn.open(QIODevice::ReadOnly) && fa.open(QIODevice::ReadOnly));
        const QByteArray porNome = fn.readAll();
        EXPECT_EQ(porNome, fa.readAll());
        EXPECT_TRUE(porNome.contains("VARCHAR(60)"));
    }
    EXPECT_EQ(Roda({"ddl", logico, "--template", "oracle"}).codigo, 1);

    EXPECT_EQ(Roda({"ddl", QStringLiteral(VEXMAR_FIXTURES "/esquemas/conceitual.xml")}).codigo, 1);
    EXPECT_EQ(Roda({"ddl", logico, "--template", pasta.filePath("nao_existe.xml")}).codigo, 1);
    Escreve(pasta.filePath("ruim.xml"), "nada de xml");
    EXPECT_EQ(Roda({"ddl", logico, "--template", pasta.filePath("ruim.xml")}).codigo, 1);
    EXPECT_EQ(Roda({"ddl"}).codigo, 2);
    EXPECT_EQ(Roda({"ddl", logico, "--bobagem"}).codigo, 2);
}

// ---------------------------------------------------------------------------
// logical: a conceptual schema converted without a window

namespace {

QByteArray Le(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An entity with its attributes; the first one is its identifier.
TEntidade* Entidade(TModelo& m, const QString& nome, int x, int y, const QStringList& atributos)
{
    auto* e = Cria<TEntidade>(m, nome, x, y);
    for (const QString& a : atributos)
        TAtributo::CriaAtributo(e, a)->SetIdentificador(a == atributos.first());
    return e;
}

struct Ponta {
    TBaseEntidade* entidade;
    int cardinalidade;
};

// A relationship (or an associative entity's own) joined to each entity with the
// cardinality on that side.
void Relaciona(TBaseRelacao* r, std::initializer_list<Ponta> pontas)
{
    for (const Ponta& p : pontas) {
        ASSERT_TRUE(r->Liga(p.entidade));
        TLigacao* l = LigacaoEntre(r, p.entidade);
        ASSERT_TRUE(l && l->Rotulo());
        l->Rotulo()->SetCardinalidade(p.cardinalidade);
    }
}

// Three questions: a multivalued attribute (maximum 3), a "(0,1)"-"(0,1)" relationship
// and a "(1,1)"-"(0,1)" one.
void EsquemaComPerguntas(const QString& caminho)
{
    TModelo m;
    TEntidade* cliente = Entidade(m, "Cliente", 40, 40, {"codigo"});
    TAtributo* fone = TAtributo::CriaAtributo(cliente, "fone");
    fone->SetMultivalorado(true);
    fone->SetMaxCard(3);
    TEntidade* cartao = Entidade(m, "Cartao", 400, 40, {"numero"});
    TEntidade* pessoa = Entidade(m, "Pessoa", 40, 300, {"cpf"});
    TEntidade* passaporte = Entidade(m, "Passaporte", 400, 300, {"registro"});
    Relaciona(Cria<TRelacao>(m, "usa", 220, 40), {{cliente, Cardinalidade::ZeroUm}, {cartao, Cardinalidade::ZeroUm}});
    Relaciona(Cria<TRelacao>(m, "tem", 220, 300), {{pessoa, Cardinalidade::UmUm}, {passaporte, Cardinalidade::ZeroUm}});
    m.ProcessaMensagens();
    ASSERT_TRUE(m.SalvaEsquema(caminho));
}

// Every construct the conversion maps, most of them asking: composite and multivalued
// attributes, a total specialisation, a self-relationship, binary relationships of
// several cardinalities (one with an attribute), a ternary one and an associative entity.
void EsquemaMisto(const QString& caminho)
{
    TModelo m;
    TEntidade* cliente = Entidade(m, "Cliente", 40, 40, {"codigo", "nome"});
    TAtributo* endereco = TAtributo::CriaAtributo(cliente, "endereco");
    TAtributo::CriaAtributo(endereco->Barra(), "rua");
    TAtributo::CriaAtributo(endereco->Barra(), "cidade");
    TAtributo* fone = TAtributo::CriaAtributo(cliente, "fone");
    fone->SetMultivalorado(true);
    fone->SetMaxCard(2);
    TEntidade* pedido = Entidade(m, "Pedido", 400, 40, {"numero", "data"});
    TEntidade* produto = Entidade(m, "Produto", 760, 40, {"codigo", "descricao", "preco"});
    TEntidade* funcionario = Entidade(m, "Funcionario", 40, 400, {"matricula", "nome"});
    ASSERT_TRUE(funcionario->AutoRelaciona("chefia"));
    TAutoRelacao* chefia = funcionario->AutoRelacao();
    static_cast<TLigacao*>(chefia->Ligacoes().Item(0))->Rotulo()->SetCardinalidade(Cardinalidade::ZeroUm);
    static_cast<TLigacao*>(chefia->Ligacoes().Item(1))->Rotulo()->SetCardinalidade(Cardinalidade::ZeroN);
    TEntidade* deposito = Entidade(m, "Deposito", 400, 400, {"sigla", "local"});
    TEntidade* fornecedor = Entidade(m, "Fornecedor", 760, 400, {"cnpj"});
    TEntidade* pessoa = Entidade(m, "Pessoa", 40, 800, {"cpf", "nome"});
    ASSERT_TRUE(TEspecializacao::Especializa(pessoa, false));
    for (TBase* o : m.Objetos())
        if (auto* s = dynamic_cast<TEspecializacao*>(o)) {
            s->SetNome("tipo");
            for (TEntidade* f : s->Especializadas())
                TAtributo::CriaAtributo(f, f->Nome() == "Pessoa_A" ? "salario" : "comissao");
        }

    Relaciona(Cria<TRelacao>(m, "faz", 220, 40), {{cliente, Cardinalidade::UmUm}, {pedido, Cardinalidade::ZeroN}});
    TRelacao* gerencia = Cria<TRelacao>(m, "gerencia", 220, 400);
    Relaciona(gerencia, {{funcionario, Cardinalidade::ZeroUm}, {deposito, Cardinalidade::ZeroUm}});
    TAtributo::CriaAtributo(gerencia, "desde");
    Relaciona(Cria<TRelacao>(m, "atende", 40, 250),
              {{funcionario, Cardinalidade::ZeroUm}, {cliente, Cardinalidade::UmN}});
    Relaciona(Cria<TRelacao>(m, "cadastro", 40, 600),
              {{pessoa, Cardinalidade::UmUm}, {cliente, Cardinalidade::ZeroUm}});
    Relaciona(Cria<TRelacao>(m, "estoca", 580, 250), {{deposito, Cardinalidade::UmN}, {produto, Cardinalidade::ZeroN}});
    Relaciona(Cria<TRelacao>(m, "fornece", 760, 250),
              {{fornecedor, Cardinalidade::ZeroN}, {produto, Cardinalidade::ZeroN}, {deposito, Cardinalidade::UmN}});
    auto* item = Cria<TEntidadeAssoss>(m, "Item", 580, 120);
    TAtributo::CriaAtributo(item, "quantidade");
    Relaciona(item->Relacao(), {{pedido, Cardinalidade::ZeroN}, {produto, Cardinalidade::UmN}});
    m.ProcessaMensagens();
    ASSERT_TRUE(m.SalvaEsquema(caminho));
}

// The logical schema of a file as text: each table with its fields ("PK", "FK -> table.
// field"), then each table link with the table and the label at each end.
QStringList Logico(const QString& arquivo)
{
    TDocumentos docs;
    TModelo* m = docs.CriaModelo(arquivo, false);
    if (!m)
        return {"não abriu " + arquivo};
    QStringList r;
    if (m->TipoDeModelo() != TipoDeModelo::Logico)
        r << "não é lógico";
    for (TBase* o : m->Objetos()) {
        auto* t = dynamic_cast<TTabela*>(o);
        if (!t)
            continue;
        QStringList campos;
        for (TComponente* c : t->Campos()) {
            auto* f = static_cast<TCampo*>(c);
            QString x = f->Nome();
            if (f->IsKey())
                x += " PK";
            if (f->IsFKey()) {
                TCampo* origem = f->CampoOrigemRef();
                x += " FK -> " + (origem && origem->Tabela() ? origem->Tabela()->Nome() + u'.' + origem->Nome()
                                                             : QStringLiteral("?"));
            }
            campos << x;
        }
        r << "T " + t->Nome() + ": " + campos.join(", ");
    }
    for (TBase* o : m->Objetos()) {
        auto* l = dynamic_cast<TLigaTabela*>(o);
        if (!l)
            continue;
        QStringList pontas;
        for (TComponente* c : l->Ligacoes()) {
            auto* ligacao = static_cast<TLigacao*>(c);
            TBase* t = ligacao->OutraPonta(l);
            pontas << (t ? t->Nome() : QStringLiteral("?")) + u' ' +
                          TCardinalidade::TextoDoCodigo(ligacao->Rotulo() ? ligacao->Rotulo()->Cardinalidade() : 0);
        }
        r << "L " + l->Nome() + ": " + pontas.join(" <-> ");
    }
    return r;
}

// One recorded question, as the tool writes it.
QByteArray Gravada(const QString& pergunta, const QStringList& opcoes, int sugestao, int escolha)
{
    const QJsonObject o{{"pergunta", pergunta},
                        {"opcoes", QJsonArray::fromStringList(opcoes)},
                        {"sugestao", sugestao},
                        {"escolha", escolha}};
    return QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
}

// The questions of EsquemaComPerguntas, in the order asked, with the suggestions.
struct Questao {
    QString texto;
    QStringList opcoes;
    int sugestao;
};
const Questao PerguntasDoEsquema[] = {
    {"Atributo composto e multivalorado encontrado \rAtributo: fone. Entidade/Relação: Cliente\r"
     "Observação: [Não há observações]",
     {"Criar uma tabela para acomodar os atributos", "Incluir os atributos como campos na tabela \"Cliente\""},
     0},
    {"Relacionamento (0,1)<-->(0,1) encontrado!\rEntre: \"Cartao\" e \"Cliente\".\rObservação: [Não há observações]",
     {"Adicionar a(s) chave(s) de \"Cliente\" à \"Cartao\".", "Adicionar a(s) chave(s) de \"Cartao\" à \"Cliente\".",
      "Criar uma tabela para o relacionamento."},
     0},
    {"Relacionamento (1,1)<-->(0,1) encontrado!\rEntre: \"Pessoa\" e \"Passaporte\".\rObservação: [Não há observações]",
     {"Adicionar a(s) chave(s) da tabela de menor cardinalidade à outra tabela.",
      "Fundir as tabelas \"Pessoa\" e \"Passaporte\"."},
     1},
};

// A record of those questions with the given answers.
QByteArray Respostas(const std::vector<int>& escolhas, const QString& trocaTexto = {}, int qual = -1)
{
    QByteArray r;
    for (size_t i = 0; i < std::size(PerguntasDoEsquema); ++i) {
        const Questao& q = PerguntasDoEsquema[i];
        r += Gravada(static_cast<int>(i) == qual ? trocaTexto : q.texto, q.opcoes, q.sugestao, escolhas[i]);
    }
    return r;
}

const QStringList TodasAsSugestoes = {
    "T Cliente: codigo PK",
    "T Cartao: numero PK, codigo FK -> Cliente.codigo",
    "T Passaporte+Pessoa: registro PK, cpf PK",
    "T fone: fone",
    "L Cliente_fone_1: Cliente (1,1) <-> fone (1,n)",
    "L Cartao_Cliente_1: Cartao (0,1) <-> Cliente (0,1)",
};

} // namespace

// Every question of a run is recorded, one JSON line each, and the record answers the
// same questions again: the same input and answers give the same bytes.
TEST(CliLogico, GravaEReproduz)
{
    QTemporaryDir pasta;
    const QString entrada = pasta.filePath("perguntas.xml");
    EsquemaComPerguntas(entrada);
    const QString saida = pasta.filePath("l1.xml"), registro = pasta.filePath("r1.jsonl");
    Saida s = Roda({"logical", entrada, saida, "--record", registro});
    ASSERT_EQ(s.codigo, 0) << s.erro.toStdString();
    EXPECT_EQ(s.erro.toStdString(), "");
    // Without answers every question takes its suggestion; the options as the phase made
    // them, without letters and without the accept-all option.
    const QByteArray gravado = Le(registro);
    EXPECT_EQ(QString::fromUtf8(gravado).toStdString(), QString::fromUtf8(Respostas({0, 0, 1})).toStdString());
    EXPECT_EQ(Logico(saida), TodasAsSugestoes);

    const QString saida2 = pasta.filePath("l2.xml"), registro2 = pasta.filePath("r2.jsonl");
    s = Roda({"logical", entrada, saida2, "--answers", registro, "--record", registro2});
    ASSERT_EQ(s.codigo, 0) << s.erro.toStdString();
    EXPECT_EQ(s.erro.toStdString(), "");
    const QByteArray bytes = Le(saida);
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_EQ(Le(saida2), bytes);
    EXPECT_EQ(Le(registro2), gravado);

    // The binary form, chosen by the extension, holds the same schema.
    const QString binario = pasta.filePath("l.vxd");
    ASSERT_EQ(Roda({"logical", entrada, binario, "--answers", registro}).codigo, 0);
    EXPECT_FALSE(Le(binario).startsWith("<?xml"));
    EXPECT_EQ(Logico(binario), TodasAsSugestoes);
}

// Answers other than the suggestions change the result as each rule says: the
// multivalued attribute repeated in its entity's table, a table for the "(0,1)"-"(0,1)"
// relationship, a foreign key instead of merging the "(1,1)"-"(0,1)" tables.
TEST(CliLogico, RespostasQueNaoSaoAsSugestoes)
{
    QTemporaryDir pasta;
    const QString entrada = pasta.filePath("perguntas.xml");
    EsquemaComPerguntas(entrada);
    Escreve(pasta.filePath("r.jsonl"), Respostas({1, 2, 0}));
    const QString saida = pasta.filePath("l.xml"), registro = pasta.filePath("r2.jsonl");
    const Saida s = Roda({"logical", entrada, saida, "--answers", pasta.filePath("r.jsonl"), "--record", registro});
    ASSERT_EQ(s.codigo, 0) << s.erro.toStdString();
    EXPECT_EQ(s.erro.toStdString(), "");
    EXPECT_EQ(Logico(saida), QStringList({
                                 "T Cliente: codigo PK, fone, fone, fone",
                                 "T Cartao: numero PK",
                                 "T Pessoa: cpf PK",
                                 "T Passaporte: registro PK, cpf FK -> Pessoa.cpf",
                                 "T usa: numero FK -> Cartao.numero, codigo FK -> Cliente.codigo",
                                 "L Cartao_usa_1: Cartao (1,1) <-> usa (0,1)",
                                 "L Cliente_usa_1: Cliente (1,1) <-> usa (0,1)",
                                 "L Pessoa_Passaporte_1: Pessoa (1,1) <-> Passaporte (0,1)",
                             }));
    // The record keeps the suggestion next to the answer given.
    EXPECT_EQ(Le(registro), Respostas({1, 2, 0}));
}

// A question the record does not hold takes its suggestion and is reported as new; a
// recorded answer no question used is reported too. Neither stops the run.
TEST(CliLogico, PerguntaNovaERespostaNaoUsada)
{
    QTemporaryDir pasta;
    const QString entrada = pasta.filePath("perguntas.xml");
    EsquemaComPerguntas(entrada);
    // The third question as it read before the relationship got its notes.
    const QString antiga = "Relacionamento (1,1)<-->(0,1) encontrado!\rEntre: \"Pessoa\" e \"Passaporte\".\r"
                           "Observação: nota antiga";
    Escreve(pasta.filePath("r.jsonl"), Respostas({1, 0, 0}, antiga, 2));
    const QString saida = pasta.filePath("l.xml");
    const Saida s = Roda({"logical", entrada, saida, "--answers", pasta.filePath("r.jsonl")});
    ASSERT_EQ(s.codigo, 0) << s.erro.toStdString();
    auto linhas = [](QString t) { return t.replace(u'\r', u'\n'); };
    EXPECT_EQ(s.erro.toStdString(),
              ("Pergunta nova, respondida com a sugestão:\n" + linhas(PerguntasDoEsquema[2].texto) + "\n" +
               "Resposta gravada não usada:\n" + linhas(antiga) + "\n")
                  .toStdString());
    // The recorded answers for the others were applied, the new one took the merge.
    const QStringList r = Logico(saida);
    EXPECT_TRUE(r.contains("T Cliente: codigo PK, fone, fone, fone")) << r.join('\n').toStdString();
    EXPECT_TRUE(r.contains("T Passaporte+Pessoa: registro PK, cpf PK")) << r.join('\n').toStdString();
}

// Failures exit 1 and leave the output file as it was: a logical schema as input, an
// answers file that cannot be read or is not a record, and a recorded answer outside
// its question's options (the accept-all slot and the cancel value included), which is
// never taken as some other answer.
TEST(CliLogico, FalhasNaoGravamASaida)
{
    QTemporaryDir pasta;
    const QString entrada = pasta.filePath("perguntas.xml");
    EsquemaComPerguntas(entrada);
    Escreve(pasta.filePath("fora3.jsonl"), Respostas({0, 3, 1}));
    Escreve(pasta.filePath("fora-1.jsonl"), Respostas({-1, 0, 1}));
    Escreve(pasta.filePath("ruim.jsonl"), "{\"pergunta\":\"x\"}\n");
    struct Caso {
        QStringList argumentos; // after "logical"; the output is appended
        QString erro;           // a part of standard error
    };
    const QString logico = QStringLiteral(VEXMAR_FIXTURES "/esquemas/logico.xml");
    const Caso casos[] = {
        {{logico}, "não é conceitual"},
        {{entrada, "--answers", pasta.filePath("nao_existe.jsonl")}, "Não foi possível ler as respostas"},
        {{entrada, "--answers", pasta.filePath("ruim.jsonl")}, "ruim.jsonl: linha 1:"},
        {{entrada, "--answers", pasta.filePath("fora3.jsonl")},
         "A resposta gravada (3) está fora das opções da pergunta:\nRelacionamento (0,1)<-->(0,1) encontrado!"},
        {{entrada, "--answers", pasta.filePath("fora-1.jsonl")},
         "A resposta gravada (-1) está fora das opções da pergunta:\nAtributo composto e multivalorado"},
    };
    const QString saida = pasta.filePath("l.xml");
    for (const Caso& c : casos) {
        const QStringList argumentos = QStringList{"logical"} + c.argumentos + QStringList{saida};
        SCOPED_TRACE(argumentos.join(u' ').toStdString());
        Escreve(saida, "anterior");
        const Saida s = Roda(argumentos);
        EXPECT_EQ(s.codigo, 1);
        EXPECT_TRUE(s.erro.contains(c.erro)) << s.erro.toStdString();
        EXPECT_EQ(Le(saida), "anterior");
    }
}

TEST(CliLogico, UsoErrado)
{
    QTemporaryDir pasta;
    const QString entrada = pasta.filePath("perguntas.xml");
    EsquemaComPerguntas(entrada);
    const QString saida = pasta.filePath("l.xml");
    const QStringList casos[] = {
        {"logical"},
        {"logical", entrada},
        {"logical", entrada, saida, "outro.xml"},
        {"logical", entrada, saida, "--answers"},
        {"logical", entrada, saida, "--record"},
        {"logical", entrada, saida, "--bobagem", "x"},
    };
    for (const QStringList& c : casos) {
        const Saida s = Roda(c);
        EXPECT_EQ(s.codigo, 2) << c.join(u' ').toStdString();
        EXPECT_TRUE(s.erro.contains("vexmar-cli logical ENTRADA SAIDA")) << s.erro.toStdString();
    }
    EXPECT_FALSE(QFile::exists(saida));
}

// An output that names an input (or the other output), by another spelling or a link
// included, is refused before anything is read or written: the input stays as it was.
TEST(CliLogico, SaidaQueEEntradaRecusada)
{
    QTemporaryDir pasta;
    const QString entrada = pasta.filePath("perguntas.xml");
    EsquemaComPerguntas(entrada);
    const QString respostas = pasta.filePath("r.jsonl");
    Escreve(respostas, Respostas({0, 0, 0}));
    const QString ligacao = pasta.filePath("ligacao.xml");
    ASSERT_TRUE(QFile::link(entrada, ligacao));
    const QString outraGrafia = pasta.path() + QStringLiteral("/./perguntas.xml");
    const QByteArray original = Le(entrada), respostasOriginais = Le(respostas);
    const QString saida = pasta.filePath("l.xml");
    const QStringList casos[] = {
        {"logical", entrada, entrada},
        {"logical", entrada, outraGrafia},
        {"logical", entrada, ligacao},
        {"logical", entrada, saida, "--record", entrada},
        {"logical", entrada, saida, "--answers", respostas, "--record", respostas},
        {"logical", entrada, respostas, "--answers", respostas},
        {"logical", entrada, saida, "--record", saida},
    };
    for (const QStringList& c : casos) {
        SCOPED_TRACE(c.join(u' ').toStdString());
        const Saida s = Roda(c);
        EXPECT_EQ(s.codigo, 2);
        EXPECT_TRUE(s.erro.contains("seria escrito por cima")) << s.erro.toStdString();
        EXPECT_EQ(Le(entrada), original);
        EXPECT_EQ(Le(respostas), respostasOriginais);
        EXPECT_FALSE(QFile::exists(saida));
    }
    EXPECT_EQ(Roda({"logical", entrada, saida, "--answers", respostas}).codigo, 0);
}

// A schema with every construct: the record of one run answers the next one to the same
// bytes, and the same schema saved in the binary form converts to the same result.
TEST(CliLogico, EsquemaMistoNasDuasFormas)
{
    QTemporaryDir pasta;
    const QString xml = pasta.filePath("misto.xml"), binario = pasta.filePath("misto.vxd");
    EsquemaMisto(xml);
    ASSERT_EQ(Roda({"convert", xml, binario}).codigo, 0);
    const QString registro = pasta.filePath("r.jsonl");
    Saida s = Roda({"logical", xml, pasta.filePath("l1.xml"), "--record", registro});
    ASSERT_EQ(s.codigo, 0) << s.erro.toStdString();
    // The questions this schema must ask, by their first line.
    QStringList primeiras;
    for (const QByteArray& linha : Le(registro).split('\n'))
        if (!linha.isEmpty())
            primeiras << QJsonDocument::fromJson(linha).object().value("pergunta").toString().section(u'\r', 0, 0);
    for (const QString esperada :
         {"Atributo composto encontrado ", "Atributo composto e multivalorado encontrado ",
          "Auto-relacionamento com cardinalidade (0,1) e (0,n) encontrado!",
          "Especialização \"tipo\" total e exclusiva encontrada!", "Relacionamento (0,1)<-->(0,1) encontrado!",
          "Relacionamento (0,1)<-->(1,n) encontrado!", "Relacionamento (1,1)<-->(0,1) encontrado!"})
        EXPECT_TRUE(primeiras.contains(esperada)) << esperada.toStdString() << "\n"
                                                  << primeiras.join('\n').toStdString();
    const QByteArray l1 = Le(pasta.filePath("l1.xml"));
    ASSERT_FALSE(l1.isEmpty());

    for (const QString& entrada : {xml, binario}) {
        SCOPED_TRACE(entrada.toStdString());
        const QString saida = pasta.filePath("l2.xml");
        QFile::remove(saida);
        s = Roda({"logical", entrada, saida, "--answers", registro});
        EXPECT_EQ(s.codigo, 0);
        // Every question found its answer, and every answer its question.
        EXPECT_EQ(s.erro.toStdString(), "");
        EXPECT_EQ(Le(saida), l1);
    }
}

// The complete referential integrity: --integridade keys the result, and the record
// says so on its first line, so that replaying the record without the flag converts the
// same way; a record without that line (an older one) replays without it.
TEST(CliLogico, IntegridadeGravadaComAsRespostas)
{
    QTemporaryDir pasta;
    const QString entrada = pasta.filePath("perguntas.xml");
    EsquemaComPerguntas(entrada);
    const QString saida = pasta.filePath("l1.xml"), registro = pasta.filePath("r1.jsonl");
    Saida s = Roda({"logical", entrada, saida, "--integridade", "--record", registro});
    ASSERT_EQ(s.codigo, 0) << s.erro.toStdString();
    EXPECT_EQ(s.erro.toStdString(), "");
    const QByteArray gravado = Le(registro);
    EXPECT_EQ(gravado.toStdString(), ("{\"integridade\":true}\n" + Respostas({0, 0, 1})).toStdString());
    EXPECT_EQ(Logico(saida), QStringList({
                                 "T Cliente: codigo PK",
                                 "T Cartao: numero PK, codigo FK -> Cliente.codigo",
                                 "T Passaporte+Pessoa: registro PK, cpf PK",
                                 "T fone: fone PK, codigo PK FK -> Cliente.codigo",
                                 "L Cliente_fone_1: Cliente (1,1) <-> fone (1,n)",
                                 "L Cartao_Cliente_1: Cartao (0,1) <-> Cliente (0,1)",
                             }));

    // Replayed without the flag: the same bytes, and the same record.
    const QString saida2 = pasta.filePath("l2.xml"), registro2 = pasta.filePath("r2.jsonl");
    s = Roda({"logical", entrada, saida2, "--answers", registro, "--record", registro2});
    ASSERT_EQ(s.codigo, 0) << s.erro.toStdString();
    EXPECT_EQ(s.erro.toStdString(), "");
    EXPECT_EQ(Le(saida2), Le(saida));
    EXPECT_EQ(Le(registro2), gravado);

    // The record of a run without it replays without it.
    Escreve(pasta.filePath("antigo.jsonl"), Respostas({0, 0, 1}));
    const QString saida3 = pasta.filePath("l3.xml");
    ASSERT_EQ(Roda({"logical", entrada, saida3, "--answers", pasta.filePath("antigo.jsonl")}).codigo, 0);
    EXPECT_EQ(Logico(saida3), TodasAsSugestoes);

    // Anything but true or false there is not a record.
    Escreve(pasta.filePath("ruim.jsonl"), "{\"integridade\":\"sim\"}\n" + Respostas({0, 0, 1}));
    const QString saida4 = pasta.filePath("l4.xml");
    s = Roda({"logical", entrada, saida4, "--answers", pasta.filePath("ruim.jsonl")});
    EXPECT_EQ(s.codigo, 1);
    EXPECT_TRUE(s.erro.contains("linha 1:")) << s.erro.toStdString();
    EXPECT_FALSE(QFile::exists(saida4));
}

namespace {
// The dump without the stored state of each connector's segments (_Comando): a segment
// that is hidden keeps the ends of whatever route last showed it, which depends on the
// steps the reading took, not on the schema.
QJsonValue SemComandos(const QJsonValue& v)
{
    if (v.isObject()) {
        QJsonObject o;
        const QJsonObject fonte = v.toObject();
        for (auto it = fonte.begin(); it != fonte.end(); ++it)
            if (it.key() != QLatin1String("_Comando"))
                o.insert(it.key(), SemComandos(it.value()));
        return o;
    }
    if (v.isArray()) {
        QJsonArray a;
        for (const QJsonValue& x : v.toArray())
            a.append(SemComandos(x));
        return a;
    }
    return v;
}

// Where two dumps first part, as a path of keys and indices; empty when they are equal.
QString PrimeiraDiferenca(const QJsonValue& a, const QJsonValue& b, const QString& caminho = QString())
{
    if (a.isObject() && b.isObject()) {
        const QJsonObject x = a.toObject(), y = b.toObject();
        if (x.keys() != y.keys())
            return caminho + QStringLiteral(" (chaves)");
        for (const QString& k : x.keys())
            if (QString d = PrimeiraDiferenca(x[k], y[k], caminho + u'/' + k); !d.isEmpty())
                return d;
        return {};
    }
    if (a.isArray() && b.isArray()) {
        const QJsonArray x = a.toArray(), y = b.toArray();
        if (x.size() != y.size())
            return caminho + QStringLiteral(" (tamanho)");
        for (qsizetype i = 0; i < x.size(); ++i)
            if (QString d = PrimeiraDiferenca(x[i], y[i], caminho + u'/' + QString::number(i)); !d.isEmpty())
                return d;
        return {};
    }
    return a == b ? QString() : caminho.isEmpty() ? QStringLiteral("/") : caminho;
}
} // namespace

// Opening lays out each entity's attributes and spreads its connectors once all are read,
// and lays a table's fields out once they are all in: the objects, their order, the
// connectors' order, sides and routes are those of a layout redone after each attribute
// and each field (the dumps were made that way). The entity has attributes on its four
// sides, several at one height; the table holds 40 fields and a key to itself.
TEST(Cli, AberturaDispoeComoAntesDeAdiar)
{
    for (const char* nome : {"atributos-em-volta", "campos-muitos"}) {
        SCOPED_TRACE(nome);
        const QByteArray saida = Executa(QStringLiteral(VEXMAR_CLI),
                                         {QStringLiteral("info"), QStringLiteral("--json"),
                                          QStringLiteral(VEXMAR_FIXTURES "/esquemas/%1.xml").arg(QLatin1String(nome))});
        QFile f(QStringLiteral(VEXMAR_FIXTURES "/despejos/%1.json").arg(QLatin1String(nome)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QJsonDocument esperado = QJsonDocument::fromJson(f.readAll());
        const QJsonDocument lido = QJsonDocument::fromJson(saida);
        ASSERT_TRUE(esperado.isObject());
        ASSERT_TRUE(lido.isObject());
        ASSERT_FALSE(esperado.object()["objetos"].toArray().isEmpty());
        EXPECT_EQ(PrimeiraDiferenca(SemComandos(lido.object()), esperado.object()).toStdString(), "");
    }
}

// The check before the script: one problem a line on standard output (0 none, 3 any);
// the script of a schema with an error the check finds is no success, though the
// generator writes it; the MariaDB template by either name.
TEST(Cli, VerificacaoAntesDoRoteiro)
{
    QTemporaryDir pasta;
    const QString logico = QStringLiteral(VEXMAR_FIXTURES "/esquemas/logico.xml");
    const auto verifica = [](const QStringList& argumentos, QString* saida) {
        QProcess p;
        p.start(QStringLiteral(VEXMAR_CLI), QStringList{"check"} + argumentos);
        EXPECT_TRUE(p.waitForFinished(60000));
        *saida = QString::fromUtf8(p.readAllStandardOutput());
        return p.exitCode();
    };
    QString saida;
    // Its one problem: the link between Produto and Item has no foreign key under it.
    EXPECT_EQ(verifica({logico, "--template", "postgresql"}, &saida), 3);
    EXPECT_TRUE(saida.startsWith("Aviso: Produto / Item: a ligação entre \"Produto\" e \"Item\" não tem chave "
                                 "estrangeira"))
        << saida.toStdString();
    EXPECT_EQ(saida.count(u'\n'), 1) << saida.toStdString();

    // A conceptual schema gets the check of what its conversion needs.
    EXPECT_EQ(verifica({QStringLiteral(VEXMAR_FIXTURES "/esquemas/conceitual.xml")}, &saida), 3);
    EXPECT_TRUE(saida.contains("Erro: Relação_1: a relação liga menos de duas entidades")) << saida.toStdString();
    EXPECT_TRUE(saida.contains("Aviso: NoTopo: entidade isolada")) << saida.toStdString();

    // Item without fields: nothing refers to it.
    QFile fixture(logico);
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    QByteArray bytes = fixture.readAll();
    const qsizetype tabela = bytes.indexOf("<Tabela nome=\"Item\"");
    ASSERT_GE(tabela, 0);
    const qsizetype abre = bytes.indexOf("<Campos>", tabela), fecha = bytes.indexOf("</Campos>", tabela);
    ASSERT_TRUE(abre > 0 && fecha > abre);
    bytes.replace(abre, fecha + 9 - abre, "<Campos/>");
    const QString vazia = pasta.filePath("vazia.xml");
    Escreve(vazia, bytes);
    EXPECT_EQ(verifica({vazia, "--template", "sqlite"}, &saida), 3);
    EXPECT_TRUE(saida.startsWith("Erro: Item: tabela sem campos.\n")) << saida.toStdString();
    for (const char* modelo : {"sqlite", "postgresql", "mariadb"}) {
        const Saida s = Roda({"ddl", vazia, "--template", modelo, "-o", pasta.filePath("vazia.sql")});
        EXPECT_EQ(s.codigo, 3) << modelo;
        EXPECT_TRUE(s.erro.contains("Erro: Item: tabela sem campos.")) << s.erro.toStdString();
    }
    // The default template: the program's types, untranslated, are a warning told once a type.
    EXPECT_EQ(verifica({logico}, &saida), 3);
    EXPECT_EQ(saida.count("\"Número(4)\""), 1) << saida.toStdString();
    EXPECT_EQ(Roda({"ddl", logico, "-o", pasta.filePath("l.sql")}).codigo, 0);

    const QString m = pasta.filePath("m.sql"), y = pasta.filePath("y.sql");
    ASSERT_EQ(Roda({"ddl", logico, "--template", "mariadb", "-o", m}).codigo, 0);
    ASSERT_EQ(Roda({"ddl", logico, "--template", "MySQL", "-o", y}).codigo, 0);
    QFile fm(m), fy(y);
    ASSERT_TRUE(fm.open(QIODevice::ReadOnly) && fy.open(QIODevice::ReadOnly));
    const QByteArray roteiro = fm.readAll();
    EXPECT_EQ(roteiro, fy.readAll());
    EXPECT_TRUE(roteiro.contains(") ENGINE=InnoDB;")) << roteiro.toStdString();
    EXPECT_EQ(Roda({"check"}).codigo, 2);
    EXPECT_EQ(Roda({"check", pasta.filePath("nada.xml")}).codigo, 1);
}
