// The data dictionary window: what it shows for the current schema, saving it as RTF
// (read back by Debian's unrtf), the save failure message and printing to a PDF file.

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include "../model/conceitual.h"
#include "janela/caixas.h"
#include "saidas/dicfull.h"
#include "janela.h"

namespace {

// Runs the command (through its action, unless direto) and hands the window, before it
// is destroyed, to the test.
void ComJanela(Janela& j, const std::function<void(TvxFmDicFull&)>& f, bool direto = false)
{
    bool executada = false;
    Troca<std::function<void(TvxFmDicFull&)>> troca(TvxFmDicFull::Executa, [&](TvxFmDicFull& janela) {
        executada = true;
        f(janela);
    });
    if (direto)
        j.janela.dicFullExecute();
    else
        j.Acao("dicFull")->trigger();
    EXPECT_TRUE(executada);
}

// Two entities, a relationship between them (so cardinality labels) and dictionary
// texts with accents.
void Esquema(TModelo& m)
{
    auto* orgao = Cria<TEntidade>(m, QStringLiteral("Órgão"), 40, 40);
    orgao->SetDicionario(QStringLiteral("Unidade da administração.\rTem sede própria."));
    auto* servidor = Cria<TEntidade>(m, QStringLiteral("Servidor"), 400, 40);
    auto* lotacao = Cria<TRelacao>(m, QStringLiteral("lotação"), 220, 40);
    ASSERT_TRUE(lotacao->Liga(orgao));
    ASSERT_TRUE(lotacao->Liga(servidor));
    TAtributo::CriaAtributo(orgao, QStringLiteral("Endereço"))->SetDicionario(QStringLiteral("Rua e número"));
}

const QStringList Esperado = {
    "001 - Atributo: Endereço",
    "Rua e número",
    "",
    "002 - Entidade: Servidor",
    "",
    "003 - Relação: lotação",
    "",
    "004 - Entidade: Órgão",
    "Unidade da administração.",
    "Tem sede própria.",
    "",
};

QStringList Linhas(const QTextEdit* e)
{
    return e->toPlainText().split(u'\n');
}

// The text of an RTF file as unrtf reads it (the file's Latin-1 bytes), after its notes.
QString LidoPeloUnrtf(const QString& rtf)
{
    const QString unrtf = QStandardPaths::findExecutable(QStringLiteral("unrtf"));
    EXPECT_FALSE(unrtf.isEmpty()) << "unrtf not found: install the Debian package unrtf (scripts/deps.sh)";
    QProcess p;
    p.start(unrtf, {QStringLiteral("--text"), rtf});
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0);
    const QString texto = QString::fromLatin1(p.readAllStandardOutput());
    const qsizetype traco = texto.indexOf(QLatin1String("-----------------\n"));
    EXPECT_GE(traco, 0) << texto.toStdString();
    return texto.mid(traco + 18);
}

} // namespace

TEST(DicFull, Janela)
{
    PastaTemporaria pasta;
    Janela j;
    Esquema(*j.Modelo());
    ComJanela(j, [&](TvxFmDicFull& janela) {
        EXPECT_EQ(janela.windowTitle(), "Dicionário de dados");
        EXPECT_EQ(janela.size(), QSize(586, 475));
        EXPECT_EQ(janela.minimumSize(), janela.maximumSize());
        EXPECT_EQ(janela.parentWidget(), &j.janela);
        EXPECT_EQ(janela.pos() + janela.rect().center(), j.janela.geometry().center());

        // Salvar, Imprimir, a separator, &Fechar: shown by their captions.
        QStringList barra;
        for (QAction* a : janela.Barra()->actions())
            barra << (a->isSeparator() ? QStringLiteral("|") : a->objectName() + u'=' + a->text());
        EXPECT_EQ(barra, (QStringList{"Salvar=Salvar", "Imprimir=Imprimir", "|", "Fechar=&Fechar"}));
        EXPECT_EQ(janela.Barra()->toolButtonStyle(), Qt::ToolButtonTextOnly);

        QTextEdit* d = janela.Dicionario();
        EXPECT_EQ(d->objectName(), "Dicionario");
        EXPECT_TRUE(d->isReadOnly());
        EXPECT_EQ(d->frameShape(), QFrame::NoFrame);
        EXPECT_EQ(d->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        EXPECT_EQ(d->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        EXPECT_EQ(Linhas(d), Esperado);

        // The white strip, 25 pixels wide, along the box's left side.
        janela.show();
        EXPECT_EQ(janela.Margem()->width(), 25);
        EXPECT_EQ(janela.Margem()->geometry().right() + 1, d->geometry().left());
        EXPECT_EQ(janela.Margem()->geometry().top(), d->geometry().top());
        EXPECT_EQ(janela.Margem()->height(), d->height());
        const QImage imagem = janela.grab().toImage();
        const QPoint meio = janela.Margem()->geometry().center();
        EXPECT_EQ(imagem.pixelColor(meio), QColor(Qt::white));
        EXPECT_TRUE(janela.Status()->isVisible());
        EXPECT_GT(janela.Status()->geometry().top(), d->geometry().bottom());

        janela.Fechar()->trigger();
        EXPECT_FALSE(janela.isVisible());
    });
    EXPECT_TRUE(j.caixas.isEmpty());
}

// With no schema open (the command is then disabled) the box is empty, and "Salvar"
// asks nothing.
TEST(DicFull, SemEsquema)
{
    PastaTemporaria pasta;
    Janela j;
    j.Acao("arq_fechar")->trigger();
    ASSERT_TRUE(j.janela.SemModelo());
    ComJanela(
        j,
        [&](TvxFmDicFull& janela) {
            EXPECT_TRUE(janela.Dicionario()->document()->isEmpty());
            EXPECT_FALSE(janela.SalvarExecute());
        },
        true);
    EXPECT_TRUE(j.dialogos.isEmpty());
}

// "Salvar" proposes the schema's name in the dictionary dialog and writes the box as
// RTF; cancelled, it writes nothing.
TEST(DicFull, Salvar)
{
    PastaTemporaria pasta;
    Janela j;
    Esquema(*j.Modelo());
    const QString arquivo = pasta.Caminho(QStringLiteral("dicionário.rtf"));
    CaixasDoTeste caixas;
    j.respostasDialogo.push_back({false, arquivo, 0});
    j.respostasDialogo.push_back({true, arquivo, 0});
    ComJanela(j, [&](TvxFmDicFull& janela) {
        EXPECT_FALSE(janela.SalvarExecute());
        EXPECT_FALSE(QFileInfo::exists(arquivo));
        janela.Salvar()->trigger();
    });
    const QString proposta = QStringLiteral("SavaDic|") + j.Modelo()->NomeEsquema + QStringLiteral("|1");
    EXPECT_EQ(j.dialogos, (QStringList{proposta, proposta}));
    ASSERT_TRUE(QFileInfo::exists(arquivo));
    EXPECT_EQ(LidoPeloUnrtf(arquivo), Esperado.join(u'\n') + u'\n');
    EXPECT_TRUE(caixas.vistas.isEmpty());
}

// A file that cannot be written: the program's message with the file's name, as an
// error; the text stays as it was.
TEST(DicFull, FalhaAoSalvar)
{
    PastaTemporaria pasta;
    Janela j;
    Esquema(*j.Modelo());
    CaixasDoTeste caixas;
    const QString arquivo = pasta.Caminho(QStringLiteral("nao_existe/d.rtf"));
    j.respostasDialogo.push_back({true, arquivo, 0});
    ComJanela(j, [&](TvxFmDicFull& janela) {
        EXPECT_FALSE(janela.SalvarExecute());
        EXPECT_EQ(Linhas(janela.Dicionario()), Esperado);
    });
    EXPECT_EQ(caixas.vistas, (QStringList{QString::number(caixas::Erro) +
                                          QStringLiteral("|Erro: dicionário de dados|Não foi possível salvar o "
                                                         "dicionário para o arquivo selecionado!\r[") +
                                          arquivo + QStringLiteral("].")}));
    EXPECT_FALSE(QFileInfo::exists(arquivo));
    EXPECT_TRUE(j.caixas.isEmpty());
}

// Printed to a PDF file as one job named "[Dicionário de dados]", a long dictionary
// over several pages; cancelled, nothing is printed.
TEST(DicFull, Imprimir)
{
    PastaTemporaria pasta;
    Janela j;
    for (int i = 0; i < 150; ++i)
        Cria<TEntidade>(*j.Modelo(), QStringLiteral("Entidade%1").arg(i), 10 * (i % 100), 60 * (i / 100));
    const QString pdf = pasta.Caminho(QStringLiteral("dicionario.pdf"));
    QStringList nomes;
    bool confirma = false;
    Troca<std::function<bool(QPrinter&, QWidget*)>> troca(TvxFmDicFull::DialogoDeImpressao,
                                                          [&](QPrinter& impressora, QWidget*) {
                                                              nomes << impressora.docName();
                                                              impressora.setOutputFormat(QPrinter::PdfFormat);
                                                              impressora.setOutputFileName(pdf);
                                                              return confirma;
                                                          });
    ComJanela(j, [&](TvxFmDicFull& janela) {
        EXPECT_FALSE(janela.ImprimirExecute());
        EXPECT_FALSE(QFileInfo::exists(pdf));
        confirma = true;
        janela.Imprimir()->trigger();
    });
    EXPECT_EQ(nomes, (QStringList{"[Dicionário de dados]", "[Dicionário de dados]"}));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // 150 entries of two lines each do not fit one page.
    const qsizetype paginas =
        QString::fromLatin1(bytes).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]")));
    EXPECT_GT(paginas, 1);
}
