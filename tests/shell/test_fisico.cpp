// The physical schema dialog (its rows, selection and translation editing), the result
// window (colouring, caret panels, saving and the close question) and the command that
// opens them around the template's preparation.

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolButton>
#include <QtTest/QTest>

#include "janela/caixas.h"
#include "ddl.h"
#include "fisico/edttemplfisico.h"
#include "fisico/fisico.h"
#include "janela.h"
#include "objects/tabela.h"
#include "fisico/problemas.h"
#include "fisico/showfisico.h"
#include "template/template.h"
#include "fisico/tmplfisico.h"
#include "fisico/verificacao.h"
#include "objects/entidade.h"

namespace {

// The colour, weight and slant the highlighter gave one character of a line.
struct Estilo {
    QColor cor;
    bool negrito = false;
    bool italico = false;
};

Estilo EstiloEm(QPlainTextEdit* e, int linha, int coluna)
{
    const QTextBlock b = e->document()->findBlockByNumber(linha);
    for (const QTextLayout::FormatRange& r : b.layout()->formats())
        if (coluna >= r.start && coluna < r.start + r.length)
            return {r.format.foreground().color(), r.format.fontWeight() >= QFont::Bold, r.format.fontItalic()};
    return {};
}

const QColor Azul(0, 0, 255), Verde(0, 128, 0);

} // namespace

TEST(ResultadoFisico, Colore)
{
    TvxDM dm;
    TvxFmShowFisico j(dm, nullptr);
    const QString roteiro = QStringLiteral("-- Geração de Modelo físico\r\n"
                                           "CREATE TABLE Conta (id INTEGER, key INTEGER, PRIMARY KEY(id))\r\n"
                                           "ALTER TABLE Conta ADD KEYS /* nota\r\n"
                                           "ainda KEY */ ON DELETE\r\n"
                                           "-- um /* abre\r\n"
                                           "KEY */ KEY\r\n"
                                           "CREATEX xCREATE /* sem fim\r\n"
                                           "KEY\r\n");
    j.Carrega(roteiro, {QStringLiteral("CREATE TABLE *$nome_tabela"), QStringLiteral("( INTEGER )")}, false);
    QPlainTextEdit* e = j.DDL();
    struct Caso {
        int linha, coluna;
        QColor cor;
        bool negrito, italico;
    } casos[] = {
        {0, 0, Verde, false, true},      // "--" comment
        {0, 10, Verde, false, true},     // ... to the end of its line
        {1, 0, Azul, true, false},       // CREATE (template word)
        {1, 13, Qt::black, true, false}, // Conta: not a keyword
        {1, 23, Azul, true, false},      // INTEGER (translation)
        {1, 32, Qt::black, true, false}, // "key": letter case counts
        {1, 45, Qt::black, true, false}, // PRIMARY: not in the template
        {1, 53, Azul, true, false},      // KEY( : whole word before a bracket
        {2, 0, Azul, true, false},       // ALTER (always a keyword)
        {2, 22, Qt::black, true, false}, // KEYS: not a whole word
        {2, 27, Verde, false, true},     // "/*" opens a block ...
        {3, 6, Verde, false, true},      // ... across lines, keywords inside it green
        {3, 14, Azul, true, false},      // ON after the "*/"
        {5, 0, Verde, false, true},      // a "/*" after "--" still opens a block
        {5, 7, Azul, true, false},       // ... closed on the next line
        {6, 0, Qt::black, true, false},  // CREATEX
        {6, 8, Qt::black, true, false},  // xCREATE
        {7, 0, Verde, false, true},      // an unterminated block runs to the end
    };
    for (const Caso& c : casos) {
        const Estilo s = EstiloEm(e, c.linha, c.coluna);
        EXPECT_EQ(s.cor, c.cor) << c.linha << ":" << c.coluna;
        EXPECT_EQ(s.negrito, c.negrito) << c.linha << ":" << c.coluna;
        EXPECT_EQ(s.italico, c.italico) << c.linha << ":" << c.coluna;
    }
    EXPECT_FALSE(e->document()->isModified());

    // Editing one line colours it again, and closing a block recolours the lines after it.
    QTextCursor c(e->document()->findBlockByNumber(6));
    c.movePosition(QTextCursor::EndOfBlock);
    c.insertText(QStringLiteral(" */"));
    EXPECT_EQ(EstiloEm(e, 7, 0).cor, Azul);
    EXPECT_TRUE(e->document()->isModified());
}

TEST(ResultadoFisico, PalavrasDoRoteiro)
{
    const QStringList p = TRealceSQL::PalavrasDoRoteiro(
        {QStringLiteral("CREATE TABLE\r\n( ) [ ] { }"), QStringLiteral("\"DOUBLE PRECISION\" VARCHAR(n) TABLE")});
    EXPECT_EQ(p.mid(0, 4), QStringList({"CREATE", "TABLE", "DOUBLE PRECISION", "VARCHAR(n)"}));
    EXPECT_TRUE(p.contains("REFERENCES"));
    EXPECT_FALSE(p.contains("(") || p.contains("}"));
    EXPECT_EQ(p.count("TABLE"), 1);
}

TEST(ResultadoFisico, PaineisEInsert)
{
    TvxDM dm;
    TvxFmShowFisico j(dm, nullptr);
    QStringList linhas;
    for (int i = 0; i < 16; ++i)
        linhas << QStringLiteral("linha %1").arg(i);
    j.Carrega(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), {}, false);
    j.DDL()->moveCursor(QTextCursor::Start);
    EXPECT_EQ(j.Painel(0), QStringLiteral("01 de 16"));
    EXPECT_EQ(j.Painel(1), QStringLiteral("01"));
    QTextCursor c(j.DDL()->document()->findBlockByNumber(11));
    c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 4);
    j.DDL()->setTextCursor(c);
    EXPECT_EQ(j.Painel(0), QStringLiteral("12 de 16"));
    EXPECT_EQ(j.Painel(1), QStringLiteral("05"));

    EXPECT_EQ(j.Painel(2), QStringLiteral("ins"));
    QTest::keyClick(j.DDL(), Qt::Key_Insert);
    EXPECT_EQ(j.Painel(2), QStringLiteral("ovr"));
    EXPECT_TRUE(j.DDL()->overwriteMode());
    QTest::keyClick(j.DDL(), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(j.Painel(2), QStringLiteral("ovr"));
    QTest::keyClick(j.DDL(), Qt::Key_Insert);
    EXPECT_EQ(j.Painel(2), QStringLiteral("ins"));
}

TEST(ResultadoFisico, SalvarEFechar)
{
    QTemporaryDir dir;
    TvxDM dm;
    QString destino = dir.filePath("s.sql");
    dm.Resposta = [&](TvxDM::Dialogo d, QString& arquivo, int&) {
        EXPECT_EQ(d, TvxDM::SaveSQL);
        arquivo = destino;
        return !destino.isEmpty();
    };
    CaixasDoTeste cx;
    TvxFmShowFisico j(dm, nullptr);
    j.Carrega(QStringLiteral("CREATE TABLE Ação (x INTEGER)\r\n"), {}, false);
    j.show();

    // Unchanged: closes at once.
    j.btnFechar()->click();
    EXPECT_FALSE(j.isVisible());
    EXPECT_TRUE(cx.vistas.isEmpty());

    // Changed: Cancel keeps it open, No closes it unsaved.
    j.show();
    j.DDL()->moveCursor(QTextCursor::End);
    j.DDL()->insertPlainText(QStringLiteral("-- mais"));
    const QString pergunta =
        QStringLiteral("3|Salvar esquema físico|Foram feitas alterações no modelo físico gerado. Deseja salvá-las?");
    cx.respostas = {QMessageBox::Cancel};
    j.btnFechar()->click();
    EXPECT_TRUE(j.isVisible());
    cx.respostas = {QMessageBox::No};
    j.close();
    EXPECT_FALSE(j.isVisible());
    EXPECT_EQ(cx.vistas, QStringList({pergunta, pergunta}));
    EXPECT_FALSE(QFile::exists(destino));

    // Yes saves in UTF-8 with CR LF and closes; a failed save keeps the window open.
    j.show();
    cx.vistas.clear();
    destino = dir.filePath("nao/existe/s.sql");
    cx.respostas = {QMessageBox::Yes};
    j.btnFechar()->click();
    EXPECT_TRUE(j.isVisible());
    EXPECT_EQ(cx.vistas, QStringList({pergunta, "2|Falha ao salvar|Erro ao salvar o arquivo"}));
    destino = dir.filePath("s.sql");
    cx.respostas = {QMessageBox::Yes};
    j.btnFechar()->click();
    EXPECT_FALSE(j.isVisible());
    QFile f(destino);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QStringLiteral("CREATE TABLE Ação (x INTEGER)\r\n-- mais\r\n").toUtf8());
    EXPECT_FALSE(j.DDL()->document()->isModified());
}

TEST(ResultadoFisico, AvisoDeInconsistencia)
{
    TvxDM dm;
    CaixasDoTeste cx;
    TvxFmShowFisico j(dm, nullptr);
    j.Carrega(QStringLiteral("/*erro: ??*/\r\n"), {}, true);
    j.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(cx.vistas, QStringList({"1|Falha(s) no processo de conversão|Verifique o log de conversão. Pelo menos "
                                      "uma inconsistência foi encontrada!"}));
}

// The warning sends the user to the log: the main window's log panel, hidden by default,
// is shown with it.
TEST(ResultadoFisico, AvisoMostraOLog)
{
    PastaTemporaria pasta;
    Janela j;
    CaixasDoTeste cx;
    j.janela.show();
    ASSERT_FALSE(j.janela.Util()->isVisible());
    TvxFmShowFisico r(j.janela.DM(), &j.janela);
    r.Carrega(QStringLiteral("/*erro: ??*/\r\n"), {}, true);
    r.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(cx.vistas.size(), 1);
    EXPECT_TRUE(j.janela.Util()->isVisible());
    EXPECT_TRUE(j.Acao("verLogs")->isChecked());
}

namespace {
struct EsquemaLogico {
    TModelo m;
    EsquemaLogico() { m.SetTipoDeModelo(TipoDeModelo::Logico); }
    void Campo(TTabela* t, const QString& nome, const QString& tipo, const QString& complemento = QString())
    {
        auto* f = new TCampo(&m);
        t->AdicionaCampo(f);
        f->SetNome(nome);
        f->SetTipo(tipo);
        f->SetComplemento(complemento);
    }
};

QStringList Rotulos(const TMngFisico* l)
{
    QStringList r;
    for (const TFisicoItem& i : l->Linhas())
        r << (i.Tipo == 1 ? i.Titulo : i.Item->Campo1 + u'=' + QString::number(i.Item->Estatus));
    return r;
}
} // namespace

TEST(DialogoFisico, LinhasSelecaoETraducao)
{
    EsquemaLogico e;
    auto* t = new TTabela(&e.m);
    t->SetNome("Conta");
    e.Campo(t, "id", QString::fromUtf8("Número(4)"), "NOT NULL");
    e.Campo(t, "nome", "Texto(1)");
    TMngTemplate& tpl = e.m.Template();
    tpl.NovoItem("id", "", grupos::Campos);
    tpl.NovoItem(QString::fromUtf8("Número(4)"), "INTEGER", grupos::Tipos);
    tpl.NovoItem("Moeda", "NUMERIC(15,2)", grupos::Tipos);
    tpl.NovoItem("UNLOGGED", "UNLOGGED", grupos::ComplementoTabelas);
    TvxDM dm;
    {
        TPreparoDoTemplate preparo(e.m);
        TvxFmFisico d(e.m, dm, nullptr);
        d.resize(616, 200);
        TMngFisico* l = d.Lista();
        // Names are not listed; the schema's untranslated values are rows of their own.
        EXPECT_EQ(Rotulos(l), QStringList({"TIPOS", QString::fromUtf8("Número(4)=1"), "Moeda=2", "Texto(1)=3",
                                           "COMPLEMENTO CAMPOS", "NOT NULL=3", "COMPLEMENTO TABELAS", "UNLOGGED=2"}));
        EXPECT_EQ(l->minimumHeight(), 8 * TMngFisico::AlturaLinha);

        // A click selects an item row, never a heading; the arrows skip headings.
        QTest::mouseClick(l, Qt::LeftButton, {}, QPoint(10, 2 * 18 + 5));
        EXPECT_EQ(l->Selecionada(), 2);
        QTest::mouseClick(l, Qt::LeftButton, {}, QPoint(10, 4 * 18 + 5));
        EXPECT_EQ(l->Selecionada(), 2);
        QTest::keyClick(l, Qt::Key_Down);
        QTest::keyClick(l, Qt::Key_Down);
        EXPECT_EQ(l->Selecionada(), 5);
        QTest::keyClick(l, Qt::Key_Down);
        EXPECT_EQ(l->Selecionada(), 7);
        QTest::keyClick(l, Qt::Key_Down);
        EXPECT_EQ(l->Selecionada(), 7);
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(l, Qt::Key_Up);
        EXPECT_EQ(l->Selecionada(), 1);
        EXPECT_EQ(std::count_if(l->Linhas().begin(), l->Linhas().end(), [](auto& r) { return r.Selecionado; }), 1);

        // The editor: the value fixed, the translation editable.
        QString titulo;
        QString novo = QStringLiteral("VARCHAR(1)");
        Troca<std::function<bool(TVxFmEdtTemplFisico&)>> editor(TVxFmEdtTemplFisico::Executa,
                                                                [&](TVxFmEdtTemplFisico& ed) {
                                                                    titulo = ed.windowTitle();
                                                                    EXPECT_FALSE(ed.PaginaCampo());
                                                                    EXPECT_FALSE(ed.edtCampo1()->isEnabled());
                                                                    ed.edtConvercao()->setText(novo);
                                                                    return true;
                                                                });
        e.m.MarcaAlterado(false);
        l->AoClicarDuasVezes(3); // Texto(1): kept once its translation changed
        EXPECT_EQ(titulo, QStringLiteral("Editor [TIPOS]"));
        EXPECT_TRUE(e.m.Modificado());
        novo = QStringLiteral("NOT NULL");
        d.EditaTraducao(5); // NOT NULL: confirmed unchanged, still temporary
        novo = QStringLiteral("INT");
        d.EditaTraducao(0); // a heading: nothing
        EXPECT_EQ(tpl.Item(1)->Campo2, QStringLiteral("INTEGER"));
    }
    // After the dialog only the temporary item whose translation changed stays.
    QStringList depois;
    for (int i = 0; i < tpl.Count(); ++i)
        depois << tpl.Item(i)->Campo1 + u'=' + tpl.Item(i)->Campo2;
    EXPECT_EQ(depois, QStringList({"id=", QString::fromUtf8("Número(4)=INTEGER"), "Moeda=NUMERIC(15,2)",
                                   "UNLOGGED=UNLOGGED", "Texto(1)=VARCHAR(1)"}));
}

TEST(DialogoFisico, ListaVaziaEConverter)
{
    EsquemaLogico e;
    auto* t = new TTabela(&e.m);
    t->SetNome("Conta");
    TvxDM dm;
    TvxFmFisico d(e.m, dm, nullptr);
    EXPECT_TRUE(d.Lista()->Linhas().empty());
    QString roteiro;
    Troca<std::function<void(TvxFmShowFisico&)>> resultado(TvxFmShowFisico::Executa, [&](TvxFmShowFisico& j) {
        roteiro = j.DDL()->toPlainText();
        EXPECT_TRUE(j.Realce()->Ativo());
        EXPECT_FALSE(j.DDL()->document()->isModified());
    });
    d.fisi_converter()->trigger();
    EXPECT_TRUE(roteiro.contains(QStringLiteral("CREATE TABLE Conta")));
}

// "Banco de destino" makes the script with a shipped template (the schema's own stays as
// it was), and the result window lists the check's problems; a double-click on one
// selects its object in the drawing.
TEST(DialogoFisico, BancoDeDestinoEProblemas)
{
    EsquemaLogico e;
    auto* pedido = new TTabela(&e.m);
    pedido->SetNome("Order");
    e.Campo(pedido, "group", "Texto(10)");
    pedido->Campo(0)->SetIsKey(true);
    auto* vazia = new TTabela(&e.m);
    vazia->SetNome("Vazia");
    const QStringList antes = [&] {
        QStringList r;
        for (int i = 0; i < e.m.Template().Count(); ++i)
            r << e.m.Template().Item(i)->Campo1 + u'=' + e.m.Template().Item(i)->Campo2;
        return r;
    }();
    TvxDM dm;
    TvxFmFisico d(e.m, dm, nullptr);
    QComboBox* banco = d.BancoDeDestino();
    ASSERT_EQ(banco->itemText(0), QStringLiteral("Template do esquema"));
    const int pg = banco->findData(QStringLiteral("postgresql"));
    ASSERT_GE(pg, 1);
    banco->setCurrentIndex(pg);
    QString roteiro;
    QStringList problemas;
    bool selecionou = false;
    Troca<std::function<void(TvxFmShowFisico&)>> resultado(TvxFmShowFisico::Executa, [&](TvxFmShowFisico& j) {
        roteiro = j.DDL()->toPlainText();
        for (int i = 0; i < j.Problemas()->count(); ++i)
            problemas << j.Problemas()->item(i)->text();
        EXPECT_FALSE(j.Problemas()->isHidden());
        EXPECT_TRUE(j.Painel(3).startsWith(QStringLiteral("1 erro(s)"))) << j.Painel(3).toStdString();
        for (int i = 0; i < j.Problemas()->count(); ++i)
            if (j.Problemas()->item(i)->text().contains(QStringLiteral("Vazia"))) {
                emit j.Problemas()->itemActivated(j.Problemas()->item(i));
                selecionou = e.m.ObjetoAtual() == vazia;
            }
    });
    d.fisi_converter()->trigger();
    EXPECT_TRUE(roteiro.contains(QStringLiteral("CREATE TABLE \"Order\""))) << roteiro.toStdString();
    EXPECT_TRUE(roteiro.contains(QStringLiteral("\"group\""))) << roteiro.toStdString();
    ASSERT_EQ(problemas.size(), 1) << problemas.join(u'\n').toStdString();
    EXPECT_TRUE(problemas[0].contains(QStringLiteral("Vazia")));
    EXPECT_TRUE(selecionou);
    QStringList depois;
    for (int i = 0; i < e.m.Template().Count(); ++i)
        depois << e.m.Template().Item(i)->Campo1 + u'=' + e.m.Template().Item(i)->Campo2;
    EXPECT_EQ(depois, antes);

    // Without the table that has no fields nothing is wrong: the list stays hidden.
    vazia->Libera();
    bool oculto = false;
    Troca<std::function<void(TvxFmShowFisico&)>> outro(TvxFmShowFisico::Executa, [&](TvxFmShowFisico& j) {
        oculto = j.Problemas()->isHidden() && j.Painel(3).isEmpty();
    });
    d.fisi_converter()->trigger();
    EXPECT_TRUE(oculto);
}

// The command prepares the template around the dialog, and only for a logical schema.
TEST(DialogoFisico, ComandoPreparaEDesfaz)
{
    PastaTemporaria pasta;
    Janela j;
    EXPECT_FALSE(j.Habilitada("GerarFisico"));
    j.janela.NovoLogicoExecute();
    ASSERT_TRUE(j.Habilitada("GerarFisico"));
    TModelo* m = j.Modelo();
    auto* t = new TTabela(m);
    t->SetNome("Conta");
    auto* f = new TCampo(m);
    t->AdicionaCampo(f);
    f->SetNome("id");
    f->SetTipo("Data");
    QStringList vistos;
    Troca<std::function<void(TvxFmFisico&)>> dialogo(TvxFmFisico::Executa,
                                                     [&](TvxFmFisico& d) { vistos = Rotulos(d.Lista()); });
    j.Acao("GerarFisico")->trigger();
    EXPECT_EQ(vistos, QStringList({"TIPOS", "Data=3"}));
    EXPECT_EQ(m->Template().Count(), 0);

    // The template editor edits the current schema's template; its "Importar" starts in
    // the folder that holds the shipped templates.
    QString proposto;
    j.janela.DM().Resposta = [&](TvxDM::Dialogo, QString& arquivo, int&) {
        proposto = arquivo;
        return false;
    };
    bool editou = false;
    Troca<std::function<bool(TvxFmTmplFisico&)>> editor(TvxFmTmplFisico::Executa, [&](TvxFmTmplFisico& d) {
        d.arqImportarExecute();
        editou = true;
        return true;
    });
    j.Acao("fisicoTemplate")->trigger();
    EXPECT_TRUE(editou);
    EXPECT_EQ(proposto, pasta.Caminho("templates/"));
    TMngTemplate copia;
    EXPECT_EQ(copia.Importa(pasta.Caminho("templates/sqlite.xml")), QString());
    EXPECT_TRUE(copia.FkSempreNaTabela);
}

// The window's script is the command-line tool's. A logical schema gets the shipped
// SQLite template through the template editor's "Importar" (items by shape, exact items,
// complements) and is saved; "Gerar Esquema Físico" > "Converter" makes the script, saved
// from the result window; `vexmar-cli ddl` writes the script of the saved file.
TEST(DialogoFisico, RoteiroDaJanelaIgualAoDaLinhaDeComando)
{
    PastaTemporaria pasta;
    Janela j;
    j.janela.NovoLogicoExecute();
    TModelo* m = j.Modelo();
    ASSERT_TRUE(m);
    auto campo = [m](TTabela* t, const char* nome, const char* tipo, const char* complemento = "") {
        auto* f = new TCampo(m);
        t->AdicionaCampo(f);
        f->SetNome(QString::fromUtf8(nome));
        f->SetTipo(QString::fromUtf8(tipo));
        f->SetComplemento(QString::fromUtf8(complemento));
        return f;
    };
    auto* pessoa = new TTabela(m);
    pessoa->SetNome("Pessoa");
    TCampo* id = campo(pessoa, "id", "Número(4)", "NOT NULL");
    id->SetIsKey(true);
    campo(pessoa, "nome", "Texto(40)");
    campo(pessoa, "sigla", "Texto(1)");
    campo(pessoa, "apelido", "texto(1)"); // no item in this letter case
    campo(pessoa, "saldo", "Número(10,2)", "DEFAULT 0");
    campo(pessoa, "nascimento", "Data");
    campo(pessoa, "foto", "Blob", "CHECK (length(foto) < 65536)");
    auto* telefone = new TTabela(m);
    telefone->SetNome("Telefone");
    campo(telefone, "numero", "Texto(20)", "NOT NULL UNIQUE");
    TCampo* dono = campo(telefone, "dono", "Número(4)");
    dono->SetIsFKey(true);
    dono->SetTabOrigem(pessoa->OID());
    dono->SetCampoOrigem(id->OID());
    campo(telefone, "valor", "Moeda");
    telefone->SetComplemento("WITHOUT ROWID");

    CaixasDoTeste cx;
    cx.respostas = {QMessageBox::Yes}; // replace the template's data
    j.respostasDialogo.push_back({true, pasta.Caminho("templates/sqlite.xml")});
    Troca<std::function<bool(TvxFmTmplFisico&)>> editor(TvxFmTmplFisico::Executa, [](TvxFmTmplFisico& d) {
        d.arqImportarExecute();
        return true;
    });
    j.Acao("fisicoTemplate")->trigger();
    ASSERT_TRUE(m->Template().FkSempreNaTabela) << "the SQLite template was not imported";
    const QString esquema = pasta.Caminho("esquema.xml");
    ASSERT_TRUE(m->SalvaEsquema(esquema));

    const QString daJanela = pasta.Caminho("janela.sql");
    j.respostasDialogo.push_back({true, daJanela});
    QStringList linhas;
    Troca<std::function<void(TvxFmFisico&)>> dialogo(TvxFmFisico::Executa, [&](TvxFmFisico& d) {
        linhas = Rotulos(d.Lista());
        d.fisi_converter()->trigger();
    });
    Troca<std::function<void(TvxFmShowFisico&)>> resultado(TvxFmShowFisico::Executa,
                                                           [](TvxFmShowFisico& r) { EXPECT_TRUE(r.SalvaScript()); });
    j.Acao("GerarFisico")->trigger();
    // The values that only an item by shape translates are listed with that translation.
    EXPECT_TRUE(linhas.contains("Texto(40)=3")) << linhas.join(u' ').toStdString();
    EXPECT_TRUE(linhas.contains("Blob=3")) << linhas.join(u' ').toStdString();

    const QString daLinhaDeComando = pasta.Caminho("cli.sql");
    QProcess cli;
    cli.start(QStringLiteral(VEXMAR_CLI), {"ddl", esquema, "-o", daLinhaDeComando});
    ASSERT_TRUE(cli.waitForFinished(60000));
    ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();

    QFile a(daJanela), b(daLinhaDeComando);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    const QByteArray janela = a.readAll(), linhaDeComando = b.readAll();
    EXPECT_TRUE(janela == linhaDeComando) << "janela:\n"
                                          << janela.toStdString() << "vexmar-cli:\n"
                                          << linhaDeComando.toStdString();
    // Every kind of translation is in it.
    for (const char* trecho : {"nome VARCHAR(40)", "sigla VARCHAR(1)", "apelido texto(1)",
                               "saldo NUMERIC(10,2) DEFAULT 0", "id INTEGER NOT NULL", "nascimento DATE",
                               "foto Blob CHECK", "valor NUMERIC(15,2)", "numero VARCHAR(20) NOT NULL UNIQUE"})
        EXPECT_TRUE(linhaDeComando.contains(trecho)) << trecho << "\n" << linhaDeComando.toStdString();
}

// "Verificar esquema" in either menu: the check of the current schema in a window kept
// open; a double-click selects the object; once it is deleted its line selects nothing;
// checked again, the mended schema has no problem.
TEST(Verificacao, ComandoListaSelecionaEVerificaDeNovo)
{
    PastaTemporaria pasta;
    Janela j; // its first schema is a new conceptual one
    EXPECT_TRUE(j.Habilitada("verificar"));
    EXPECT_FALSE(j.Habilitada("verificarL"));
    j.janela.NovoLogicoExecute();
    EXPECT_FALSE(j.Habilitada("verificar"));
    ASSERT_TRUE(j.Habilitada("verificarL"));
    TModelo* m = j.Modelo();
    auto* t = new TTabela(m);
    t->SetNome("Vazia");
    j.Acao("verificarL")->trigger();
    TvxFmVerificacao* v = j.janela.Verificacao();
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->isVisible());
    ASSERT_EQ(v->Problemas()->count(), 1);
    EXPECT_EQ(v->Problemas()->item(0)->text(), "Erro: Vazia: tabela sem campos.");
    EXPECT_TRUE(v->Resumo().endsWith("1 erro(s), 0 aviso(s) (duplo clique ou Enter seleciona o objeto)."))
        << v->Resumo().toStdString();
    m->SelecionaObjeto(nullptr);
    emit v->Problemas()->itemActivated(v->Problemas()->item(0));
    EXPECT_EQ(m->ObjetoAtual(), t);

    auto* f = new TCampo(m);
    t->AdicionaCampo(f);
    f->SetNome("id");
    f->SetIsKey(true);
    f->SetTipo("INTEGER");
    v->findChild<QPushButton*>("btnVerificar")->click();
    EXPECT_EQ(v->Problemas()->count(), 0);
    EXPECT_TRUE(v->Resumo().endsWith("nenhum problema encontrado.")) << v->Resumo().toStdString();

    // A conceptual schema: the relationship with one entity; the entity deleted before
    // its line is chosen.
    j.janela.arq_novoExecute();
    ASSERT_TRUE(j.Habilitada("verificar"));
    TModelo* c = j.Modelo();
    auto* e = new TEntidade(c);
    e->SetNome("Solta");
    j.Acao("verificar")->trigger();
    ASSERT_EQ(v->Problemas()->count(), 2);
    delete e;
    for (int i = 0; i < 2; ++i)
        emit v->Problemas()->itemActivated(v->Problemas()->item(i));
    EXPECT_EQ(c->ObjetoAtual(), nullptr);
}
