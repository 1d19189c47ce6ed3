// vexmar-cli dictionary: the built tool writes the schema's data dictionary as RTF, and
// an independent reader (Debian's unrtf) finds in it every entry with its number, kind,
// name, dictionary text, accents and colours.

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <gtest/gtest.h>

#include "../model/conceitual.h"
#include "documento/modelo.h"

namespace {

struct Resultado {
    int codigo = -1;
    QByteArray saida;
    QString erro;
};

Resultado Executa(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    p.setProcessEnvironment(ambiente);
    p.start(programa, argumentos);
    if (!p.waitForFinished(60000))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            QString::fromLocal8Bit(p.readAllStandardError())};
}

// unrtf is installed with the project's build dependencies; without it this test cannot
// check anything, and that is a failure.
QString Unrtf()
{
    return QStandardPaths::findExecutable(QStringLiteral("unrtf"));
}

// The text unrtf reads, line by line, after its own "###" notes and the dashed line. It
// writes the file's code page bytes as they are (here Latin-1).
QStringList TextoLido(const QString& rtf)
{
    const Resultado r = Executa(Unrtf(), {QStringLiteral("--text"), rtf});
    EXPECT_EQ(r.codigo, 0) << r.erro.toStdString();
    QStringList linhas = QString::fromLatin1(r.saida).split(u'\n');
    const qsizetype traco = linhas.indexOf(QStringLiteral("-----------------"));
    EXPECT_GE(traco, 0) << r.saida.toStdString();
    linhas = linhas.mid(traco + 1);
    // The last line break ends the text: no line after it.
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}

// The runs of text with their colour and weight, as unrtf's HTML gives them.
struct Trecho {
    QString texto;
    QColor cor;
    bool negrito;
};

std::vector<Trecho> TrechosLidos(const QString& rtf)
{
    const Resultado r = Executa(Unrtf(), {QStringLiteral("--html"), rtf});
    EXPECT_EQ(r.codigo, 0) << r.erro.toStdString();
    QTextDocument html;
    html.setHtml(QString::fromUtf8(r.saida));
    std::vector<Trecho> trechos;
    for (QTextBlock b = html.begin(); b.isValid(); b = b.next())
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!it.fragment().text().isEmpty())
                trechos.push_back({it.fragment().text(), f.foreground().color(), f.fontWeight() > QFont::Medium});
        }
    return trechos;
}

struct Entrada {
    QString cabecalho; // before the name
    QString nome;
};

// A small schema with accents in names and texts, a relationship (and so cardinality
// labels) and an associative entity (and so an inner relationship).
void Esquema(const QString& caminho)
{
    TModelo m;
    auto* orgao = Cria<TEntidade>(m, QStringLiteral("Órgão"), 40, 40);
    orgao->SetDicionario(QStringLiteral("Unidade da administração.\rTem sede própria."));
    auto* servidor = Cria<TEntidade>(m, QStringLiteral("Servidor"), 400, 40);
    TAtributo* endereco = TAtributo::CriaAtributo(orgao, QStringLiteral("Endereço"));
    endereco->SetDicionario(QStringLiteral("Logradouro, número e CEP"));
    auto* lotacao = Cria<TRelacao>(m, QStringLiteral("lotação"), 220, 40);
    EXPECT_TRUE(lotacao->Liga(orgao));
    EXPECT_TRUE(lotacao->Liga(servidor));
    lotacao->SetDicionario(QStringLiteral("Onde o servidor trabalha"));
    auto* visita = Cria<TEntidadeAssoss>(m, QStringLiteral("Visita"), 400, 300);
    visita->SetRelacaoNome(QStringLiteral("interna"));
    m.ProcessaMensagens();
    ASSERT_TRUE(m.SalvaEsquema(caminho));
}

} // namespace

TEST(CliDicionario, UnrtfLeCadaEntrada)
{
    ASSERT_FALSE(Unrtf().isEmpty()) << "unrtf not found: install the Debian package unrtf (scripts/deps.sh)";
    QTemporaryDir pasta;
    const QString esquema = pasta.filePath(QStringLiteral("orgaos.xml"));
    const QString rtf = pasta.filePath(QStringLiteral("dicionário.rtf"));
    Esquema(esquema);

    const Resultado r = Executa(QStringLiteral(VEXMAR_CLI), {QStringLiteral("dictionary"), esquema, rtf});
    ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
    EXPECT_EQ(r.erro.toStdString(), "");

    // Byte order of the names: capitals, then small letters, then "Ó" (0xD3).
    const QStringList esperado = {
        "001 - Atributo: Endereço",
        "Logradouro, número e CEP",
        "",
        "002 - Entidade: Servidor",
        "",
        "003 - Entidade associativa: Visita",
        "",
        "004 - Relação: lotação",
        "Onde o servidor trabalha",
        "",
        "005 - Entidade: Órgão",
        "Unidade da administração.",
        "Tem sede própria.",
        "",
    };
    const QStringList lido = TextoLido(rtf);
    EXPECT_EQ(lido.join(u'\n').toStdString(), esperado.join(u'\n').toStdString());

    // Each heading's part before the name is blue and bold, and it alone; the name that
    // follows it, black and not bold.
    const Entrada entradas[] = {
        {"001 - Atributo: ", "Endereço"}, {"002 - Entidade: ", "Servidor"}, {"003 - Entidade associativa: ", "Visita"},
        {"004 - Relação: ", "lotação"},   {"005 - Entidade: ", "Órgão"},
    };
    const QColor azul(0, 0, 255), preto(0, 0, 0);
    const std::vector<Trecho> trechos = TrechosLidos(rtf);
    std::vector<size_t> azuis;
    for (size_t i = 0; i < trechos.size(); ++i) {
        if (trechos[i].cor == azul)
            azuis.push_back(i);
        else
            EXPECT_FALSE(trechos[i].negrito) << trechos[i].texto.toStdString();
    }
    ASSERT_EQ(azuis.size(), std::size(entradas));
    for (size_t k = 0; k < azuis.size(); ++k) {
        const size_t i = azuis[k];
        EXPECT_EQ(trechos[i].texto, entradas[k].cabecalho);
        EXPECT_TRUE(trechos[i].negrito) << trechos[i].texto.toStdString();
        ASSERT_LT(i + 1, trechos.size());
        EXPECT_TRUE(trechos[i + 1].texto.startsWith(entradas[k].nome)) << trechos[i + 1].texto.toStdString();
        EXPECT_EQ(trechos[i + 1].cor, preto) << trechos[i + 1].texto.toStdString();
    }
}

// Bad usage gives the usage (2); a schema that cannot be read or a file that cannot be
// written gives the program's message (1), and no file is written or changed.
TEST(CliDicionario, Falhas)
{
    QTemporaryDir pasta;
    const QString esquema = pasta.filePath(QStringLiteral("esquema.xml"));
    Esquema(esquema);
    const QString anterior = pasta.filePath(QStringLiteral("anterior.rtf"));
    {
        QFile f(anterior);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{\\rtf1 antigo}");
    }
    const QString semPasta = pasta.filePath(QStringLiteral("nao_existe/d.rtf"));
    const QString ausente = pasta.filePath(QStringLiteral("ausente.xml"));
    const QString ruim = pasta.filePath(QStringLiteral("ruim.xml"));
    {
        QFile f(ruim);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\"?>\n<MER>\n  <Entidade>\n</MER>\n");
    }

    struct Caso {
        QStringList args;
        int codigo;
        QString erro;      // the start of standard error
        QString naoCriado; // a file that must not exist afterwards
    };
    const Caso casos[] = {
        {{}, 2, "uso: vexmar-cli dictionary", {}},
        {{esquema}, 2, "uso: vexmar-cli dictionary", {}},
        {{esquema, anterior, "extra"}, 2, "uso: vexmar-cli dictionary", {}},
        {{"-x", esquema, anterior}, 2, "uso: vexmar-cli dictionary", {}},
        {{ausente, pasta.filePath("a.rtf")},
         1,
         "Não foi possível encontrar o arquivo.\nArquivo: " + ausente,
         pasta.filePath("a.rtf")},
        {{ruim, anterior}, 1, "", {}},
        {{esquema, semPasta},
         1,
         "Não foi possível salvar o dicionário para o arquivo selecionado!\n[" + semPasta + "].",
         semPasta},
        {{esquema, pasta.path()},
         1,
         "Não foi possível salvar o dicionário para o arquivo selecionado!\n[" + pasta.path() + "].",
         {}},
    };
    for (const Caso& c : casos) {
        const QString descricao = c.args.join(u' ');
        const Resultado r = Executa(QStringLiteral(VEXMAR_CLI), QStringList{"dictionary"} + c.args);
        EXPECT_EQ(r.codigo, c.codigo) << descricao.toStdString();
        EXPECT_FALSE(r.erro.trimmed().isEmpty()) << descricao.toStdString();
        EXPECT_TRUE(r.erro.startsWith(c.erro)) << descricao.toStdString() << "\n" << r.erro.toStdString();
        if (!c.naoCriado.isEmpty()) {
            EXPECT_FALSE(QFileInfo::exists(c.naoCriado)) << descricao.toStdString();
        }
        QFile f(anterior);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "{\\rtf1 antigo}") << descricao.toStdString();
    }
    // Nothing left behind in the folder: no temporary file of a failed save.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files).size(), 3);
}
