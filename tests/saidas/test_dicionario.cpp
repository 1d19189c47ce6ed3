// The schema's data dictionary as rich text: which objects, in which order, how each
// entry reads and how its parts are coloured.

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextFragment>
#include <gtest/gtest.h>

#include "conceitual.h"
#include "dicionario.h"
#include "documento/modelo.h"
#include "objects/tabela.h"

namespace {

QStringList Linhas(const QTextDocument& doc)
{
    QStringList r;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        r << b.text();
    return r;
}

QStringList Linhas(const TModelo& m)
{
    QTextDocument doc;
    dicionario::Monta(&m, doc);
    return Linhas(doc);
}

// The headings alone: the lines that begin with a number.
QStringList Cabecalhos(const QStringList& linhas)
{
    QStringList r;
    for (const QString& l : linhas)
        if (!l.isEmpty() && l[0].isDigit())
            r << l;
    return r;
}

struct Trecho {
    QString texto;
    QColor cor;
    bool negrito;
};

std::vector<Trecho> Trechos(const QTextBlock& b)
{
    std::vector<Trecho> r;
    for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat f = it.fragment().charFormat();
        r.push_back({it.fragment().text(), f.foreground().color(), f.fontWeight() > QFont::Medium});
    }
    return r;
}

} // namespace

static void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '[' << l.join(QStringLiteral("|")).toStdString() << ']';
}

TEST(Dicionario, Numero)
{
    const std::pair<int, const char*> casos[] = {
        {1, "001"}, {9, "009"}, {10, "010"}, {99, "099"}, {999, "999"}, {1000, "1000"}, {12345, "12345"},
    };
    for (const auto& [i, texto] : casos)
        EXPECT_EQ(dicionario::Numero(i), QString::fromLatin1(texto)) << i;
    EXPECT_EQ(dicionario::Prefixo(7, QStringLiteral("Relação")), QStringLiteral("007 - Relação: "));
}

// Every kind of a conceptual schema, in byte order of the names (capitals before small
// letters, so the relationship "possui" comes after "Venda"); each entry is its heading,
// its dictionary lines (CR, CR LF or LF between them) and an empty line; an entry
// without dictionary text is the heading and the empty line.
TEST(Dicionario, EntradasEmOrdemDeBytes)
{
    TModelo m;
    auto* cliente = Cria<TEntidade>(m, QStringLiteral("Cliente"), 100, 100);
    auto* banco = Cria<TEntidade>(m, QStringLiteral("Banco"), 400, 100);
    auto* possui = Cria<TRelacao>(m, QStringLiteral("possui"), 250, 300);
    auto* venda = Cria<TEntidadeAssoss>(m, QStringLiteral("Venda"), 600, 300);
    Cria<TTexto>(m, QStringLiteral("Lembrete"), 100, 500);
    TAtributo* endereco = TAtributo::CriaAtributo(cliente, QStringLiteral("Endereço"));
    ASSERT_TRUE(possui->Liga(cliente));
    ASSERT_TRUE(possui->Liga(banco));
    cliente->SetDicionario(QStringLiteral("Quem compra.\rPessoa física ou jurídica."));
    banco->SetDicionario(QStringLiteral("Órgão financeiro"));
    possui->SetDicionario(QStringLiteral("a\r\nb\nc"));
    venda->SetDicionario(QStringLiteral("Uma venda\r\rcom linha vazia"));
    endereco->SetDicionario(QStringLiteral("Rua e número"));

    const QStringList esperado = {
        "001 - Entidade: Banco",
        "Órgão financeiro",
        "",
        "002 - Entidade: Cliente",
        "Quem compra.",
        "Pessoa física ou jurídica.",
        "",
        "003 - Atributo: Endereço",
        "Rua e número",
        "",
        "004 - Observação: Lembrete",
        "",
        "005 - Entidade associativa: Venda",
        "Uma venda",
        "",
        "com linha vazia",
        "",
        "006 - Relação: possui",
        "a",
        "b",
        "c",
        "",
    };
    EXPECT_EQ(Linhas(m), esperado);
}

// Cardinality labels, attribute bars and the relationship inside an associative entity
// have no entry; the associative entity has one, and so does a composite attribute and
// the attributes on its bar.
TEST(Dicionario, SemRotulosNemRelacaoInterna)
{
    TModelo m;
    auto* e = Cria<TEntidade>(m, QStringLiteral("Aluno"), 100, 100);
    auto* curso = Cria<TEntidadeAssoss>(m, QStringLiteral("Matrícula"), 400, 100);
    curso->SetRelacaoNome(QStringLiteral("Interna"));
    auto* r = Cria<TRelacao>(m, QStringLiteral("Cursa"), 250, 300);
    ASSERT_TRUE(r->Liga(e));
    ASSERT_TRUE(r->Liga(curso));
    ASSERT_TRUE(LigacaoEntre(r, e)->Rotulo());
    TAtributo* endereco = TAtributo::CriaAtributo(e, QStringLiteral("endereco"));
    TAtributo::CriaAtributo(endereco->Barra(), QStringLiteral("rua"));
    ASSERT_NE(endereco->Barra(), nullptr);

    EXPECT_EQ(Cabecalhos(Linhas(m)), (QStringList{
                                         "001 - Entidade: Aluno",
                                         "002 - Relação: Cursa",
                                         "003 - Entidade associativa: Matrícula",
                                         "004 - Atributo: endereco",
                                         "005 - Atributo: rua",
                                     }));
}

// A logical schema: tables and their fields, without the separator row.
TEST(Dicionario, TabelasECampos)
{
    TModelo m;
    m.SetTipoDeModelo(TipoDeModelo::Logico);
    auto* t = Cria<TTabela>(m, QStringLiteral("Pedido"), 100, 100);
    auto* chave = new TCampo(&m);
    t->AdicionaCampo(chave);
    chave->SetNome(QStringLiteral("id"));
    chave->SetIsKey(true);
    chave->SetDicionario(QStringLiteral("Número do pedido"));
    auto* separador = new TCampo(&m);
    t->AdicionaCampo(separador);
    separador->SetApenasSeparador(true);
    EXPECT_EQ(Linhas(m), (QStringList{"001 - Tabela: Pedido", "", "002 - Campo: id", "Número do pedido", ""}));
}

// Three digits up to 999, then as many as the number needs.
TEST(Dicionario, MilObjetos)
{
    TModelo m;
    for (int i = 0; i < 1001; ++i)
        Cria<TEntidade>(m, QStringLiteral("E%1").arg(i, 4, 10, QLatin1Char('0')), 10 * (i % 300), 60 * (i / 300));
    const QStringList c = Cabecalhos(Linhas(m));
    ASSERT_EQ(c.size(), 1001);
    EXPECT_EQ(c[0], "001 - Entidade: E0000");
    EXPECT_EQ(c[998], "999 - Entidade: E0998");
    EXPECT_EQ(c[999], "1000 - Entidade: E0999");
    EXPECT_EQ(c[1000], "1001 - Entidade: E1000");
}

// The part of a heading before the name is blue and bold, the name black and not bold,
// the dictionary text and the empty line black and not bold.
TEST(Dicionario, CoresENegrito)
{
    TModelo m;
    auto* e = Cria<TEntidade>(m, QStringLiteral("Conta"), 100, 100);
    e->SetDicionario(QStringLiteral("Saldo e movimentos"));
    Cria<TRelacao>(m, QStringLiteral("abre"), 300, 100);
    QTextDocument doc;
    dicionario::Monta(&m, doc);
    const QColor azul(0, 0, 255), preto(0, 0, 0);

    struct Caso {
        int bloco;
        std::vector<Trecho> trechos;
    };
    const Caso casos[] = {
        {0, {{"001 - Entidade: ", azul, true}, {"Conta", preto, false}}},
        {1, {{"Saldo e movimentos", preto, false}}},
        {3, {{"002 - Relação: ", azul, true}, {"abre", preto, false}}},
    };
    for (const Caso& caso : casos) {
        const std::vector<Trecho> t = Trechos(doc.findBlockByNumber(caso.bloco));
        ASSERT_EQ(t.size(), caso.trechos.size()) << "bloco " << caso.bloco;
        for (size_t i = 0; i < t.size(); ++i) {
            EXPECT_EQ(t[i].texto, caso.trechos[i].texto) << "bloco " << caso.bloco;
            EXPECT_EQ(t[i].cor, caso.trechos[i].cor) << t[i].texto.toStdString();
            EXPECT_EQ(t[i].negrito, caso.trechos[i].negrito) << t[i].texto.toStdString();
        }
    }
    // The empty lines carry the black, regular format, so text typed there would too.
    for (int bloco : {2, 4}) {
        const QTextBlock b = doc.findBlockByNumber(bloco);
        EXPECT_TRUE(b.text().isEmpty()) << bloco;
        EXPECT_EQ(b.charFormat().foreground().color(), preto) << bloco;
        EXPECT_LE(b.charFormat().fontWeight(), QFont::Normal) << bloco;
    }
    EXPECT_EQ(doc.blockCount(), 5);
}

// Built again over an earlier dictionary, the document holds only the new one; with no
// schema it is empty; the build is no step to undo.
TEST(Dicionario, MontaSubstituiOConteudo)
{
    TModelo m;
    Cria<TEntidade>(m, QStringLiteral("Conta"), 100, 100);
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("antigo\rtexto"));
    dicionario::Monta(&m, doc);
    EXPECT_EQ(Linhas(doc), (QStringList{"001 - Entidade: Conta", ""}));
    dicionario::Monta(&m, doc);
    EXPECT_EQ(Linhas(doc), (QStringList{"001 - Entidade: Conta", ""}));
    EXPECT_FALSE(doc.isUndoAvailable());
    EXPECT_TRUE(doc.isUndoRedoEnabled());

    dicionario::Monta(nullptr, doc);
    EXPECT_TRUE(doc.isEmpty());

    TModelo vazio;
    dicionario::Monta(&vazio, doc);
    EXPECT_TRUE(doc.isEmpty());
}

// The RTF declares the blue and the black, writes the heading's part before the name in
// bold blue and the name plain black, and the accents as Latin-1 escapes.
TEST(Dicionario, Rtf)
{
    TModelo m;
    auto* e = Cria<TEntidade>(m, QStringLiteral("Órgão"), 100, 100);
    e->SetDicionario(QStringLiteral("Endereço"));
    const QByteArray rtf = dicionario::Rtf(m);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("{\\colortbl ;\\red0\\green0\\blue255;\\red0\\green0\\blue0;}")) << rtf.toStdString();
    EXPECT_TRUE(
        rtf.contains("\\b\\cf1 001 - Entidade: \\b0\\cf2 \\'d3rg\\'e3o\\par\r\nEndere\\'e7o\\par\r\n\\par\r\n}"))
        << rtf.toStdString();
}
