// The template editor: item lists by group, the "Editor" dialog's refusals, the DDL page
// with its apply/keep rules, import and export of the template file.

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <deque>
#include <memory>

#include "janela/caixas.h"
#include "fisico/edttemplfisico.h"
#include "janela.h"
#include "template/template.h"
#include "fisico/tmplfisico.h"

namespace {

// Matched against the tab text letter by letter, accent included. The expected dialog titles and
// messages below spell the same words out inside brackets, so a renamed tab has to change in both
// places.
const QString Tipos = QStringLiteral("Tipos (domínios)");

// What the "Editor" dialog is answered with: confirmed or not, the name and the
// translation typed (the translation only where that edit is shown).
struct RespostaEditor {
    // Says only how the dialog closes. The texts below are typed into it even when this is false,
    // so a cancelled case also shows that typed values are dropped.
    bool confirma = true;
    QString nome;
    QString traducao;
};

// The editor on a schema of its own, with every box, file dialog and "Editor" dialog
// answered by the test.
struct Editor {
    // modelo and dm are declared before janela because the window is built on both of them.
    // Members are destroyed in reverse order, so the window could not outlive what it uses.
    TModelo modelo;
    TvxDM dm;
    std::unique_ptr<TvxFmTmplFisico> janela;

    QStringList caixas;                                // "icon|title|text", questions with "|default"
    // One queue serves the boxes in the order they appear, whatever their buttons. In ExcluiItem's
    // "nada selecionado" the queued Yes is taken by the warning, which has only an Ok button.
    std::deque<QMessageBox::StandardButton> respostas; // No when exhausted
    QStringList editores;                              // "title|page|name shown|translation shown"
    std::deque<RespostaEditor> respostasEditor;        // cancelled when exhausted
    QStringList dialogos;                              // "Dialog|proposed name"
    std::deque<QString> arquivos;                      // the file chosen; cancelled when exhausted

    // Copied while the members are initialised, before the constructor body puts its own function
    // in the static Executa. The destructor needs this copy to put the previous one back.
    std::function<bool(TVxFmEdtTemplFisico&)> executaOriginal = TVxFmEdtTemplFisico::Executa;

    // The order matters: the template is filled first, then the three hooks are set, and the
    // window is built last, so that it opens on the prepared template and cannot raise a real
    // dialog.
    explicit Editor(const std::function<void(TMngTemplate&)>& prepara = {})
    {
        if (prepara)
            prepara(modelo.Template());
        caixas::Mostra = [this](QWidget*, caixas::Icone icone, const QString& titulo, const QString& texto,
                                QMessageBox::StandardButtons botoes, QMessageBox::StandardButton padrao) {
            // Indexed by the value of caixas::Icone, so the letters must stay in the order of that
            // enum. A fifth icon needs a fifth letter, or the lookup reads past the end of the
            // array.
            static const char* const icones[] = {"I", "A", "E", "Q"};
            QString s = QString::fromLatin1(icones[icone]) + u'|' + titulo + u'|' + texto;
            // Anything but a plain Ok box counts as a question. It must offer exactly Yes and No,
            // and its default button joins the record, so a test notices when the default moves,
            // as from "|Não" to "|Sim".
            if (botoes != QMessageBox::Ok) {
                EXPECT_EQ(botoes, QMessageBox::Yes | QMessageBox::No) << texto.toStdString();
                s += padrao == QMessageBox::No ? QStringLiteral("|Não") : QStringLiteral("|Sim");
            }
            caixas << s;
            // With the queue empty a question gets No, so a box the test did not foresee does not
            // confirm anything. The record in caixas still shows that it appeared.
            if (respostas.empty())
                return botoes == QMessageBox::Ok ? QMessageBox::Ok : QMessageBox::No;
            const auto r = respostas.front();
            respostas.pop_front();
            return r;
        };
        // Logs the dialog as it opened, before anything is typed. An edit therefore records the
        // old values, such as "Moeda|NUMERIC(12,2)", and a new item records two empty ones, "||".
        TVxFmEdtTemplFisico::Executa = [this](TVxFmEdtTemplFisico& d) {
            const bool campo = d.PaginaCampo();
            editores << d.windowTitle() + u'|' + (campo ? "TabCampo" : "TabOutros") + u'|' + d.Nome() + u'|' +
                            d.edtConvercao()->text();
            if (respostasEditor.empty())
                return false;
            const RespostaEditor r = respostasEditor.front();
            respostasEditor.pop_front();
            (campo ? d.edtCampo() : d.edtCampo1())->setText(r.nome);
            // The field page has a name only. The "campo" case of NovoItem passes "ignorado" as
            // translation and expects "data|", with nothing after the bar.
            if (!campo)
                d.edtConvercao()->setText(r.traducao);
            return r.confirma;
        };
        // arquivo works both ways: on entry it holds the name the program proposes, on return the
        // file chosen. It has to be logged before it is overwritten. Returning false stands for a
        // cancelled dialog.
        dm.Resposta = [this](TvxDM::Dialogo d, QString& arquivo, int&) {
            dialogos << QString::fromLatin1(TvxDM::Descreve(d).nome) + u'|' + arquivo;
            if (arquivos.empty())
                return false;
            arquivo = arquivos.front();
            arquivos.pop_front();
            return true;
        };
        janela = std::make_unique<TvxFmTmplFisico>(&modelo, dm, nullptr);
        // Filling the template and building the window may leave the model marked as changed.
        // Clearing the mark here makes Modificado() tell only what the test itself did.
        modelo.MarcaAlterado(false);
    }
    ~Editor()
    {
        // The window goes first, while the hooks still answer for it. The hooks hold this object's
        // address, so both globals must be put back before it is gone, or the next box in another
        // test would call into a dead Editor.
        janela.reset();
        caixas::Restaura();
        TVxFmEdtTemplFisico::Executa = executaOriginal;
    }

    TMngTemplate& T() { return modelo.Template(); }
    // Switches page by its visible title. An unknown title fails the test but does not stop it:
    // the page already showing stays active and the following steps act on that one.
    void Pagina(const QString& titulo)
    {
        for (int k = 0; k < janela->Pg()->count(); ++k)
            if (janela->Pg()->tabText(k) == titulo)
                return janela->Pg()->setCurrentIndex(k);
        ADD_FAILURE() << "no page " << titulo.toStdString();
    }
    // Follows the active page, so a test calls Pagina before using it for another group. The
    // window opens on the types page, which is why ExcluiItem can select rows without choosing a
    // page.
    QTableWidget* Lista() { return janela->ListaDoGrupo(janela->GrupoAtivo()); }
    void Seleciona(int linha) { Lista()->selectRow(linha); }
};

// Every row of a list as "first|second" (the second column only where there is one).
QStringList Linhas(const QTableWidget* l)
{
    QStringList r;
    for (int i = 0; i < l->rowCount(); ++i) {
        QString s = l->item(i, 0)->text();
        // The fields list has a single column, so a field reads "codigo" here while Itens gives
        // "codigo|" for the same item. NovoItem strips the bar before it compares the two.
        if (l->columnCount() > 1)
            s += u'|' + l->item(i, 1)->text();
        r << s;
    }
    return r;
}

// The template's items of a group as "Campo1|Campo2", in item order.
QStringList Itens(const TMngTemplate& t, const QString& grupo)
{
    QStringList r;
    for (int i = 0; i < t.Count(); ++i)
        if (t.Item(i)->Grupo == grupo)
            r << t.Item(i)->Campo1 + u'|' + t.Item(i)->Campo2;
    return r;
}

// Six items: one field, two types, one of an unknown group, one field complement and one table
// complement. Tests rely on these counts and on the order, for instance Count() == 7 after one
// addition, so a new item here changes their expectations.
void ComItens(TMngTemplate& t)
{
    t.NovoItem("codigo", "", grupos::Campos);
    t.NovoItem("Moeda", "NUMERIC(12,2)", grupos::Tipos);
    t.NovoItem("Texto(n)", "VARCHAR(n)", grupos::Tipos);
    t.NovoItem("x", "y", "OUTRO");
    t.NovoItem(QString::fromUtf8("obrigatório"), "NOT NULL", grupos::ComplementoCampos);
    t.NovoItem(QString::fromUtf8("rápida"), "ENGINE=MEMORY", grupos::ComplementoTabelas);
}

// Returns the full path of the file written. QFile closes and flushes when f goes out of scope, so
// the content is on disk by the time a caller imports it. The file disappears with dir, which must
// outlive its use.
QString Escreve(const QTemporaryDir& dir, const char* nome, const QByteArray& conteudo)
{
    const QString caminho = dir.path() + u'/' + QString::fromLatin1(nome);
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
    return caminho;
}

} // namespace

TEST(TmplFisico, AbreNumEsquemaNovo)
{
    Editor e;
    TvxFmTmplFisico& j = *e.janela;
    EXPECT_EQ(j.windowTitle(), QStringLiteral("Tipos, Campos e Complementos pré-definidos"));
    // The menu bar's height depends on the style and font of the machine, so it is added from its
    // size hint instead of being part of the fixed number.
    EXPECT_EQ(j.size(), QSize(579, 393 + j.Menu()->sizeHint().height()));
    QStringList paginas;
    for (int k = 0; k < j.Pg()->count(); ++k)
        paginas << j.Pg()->tabText(k);
    EXPECT_EQ(paginas, QStringList({"Campos", Tipos, "Complementos de Campos", "Complementos de Tabelas", "DDL"}));
    EXPECT_EQ(j.Pg()->tabText(j.Pg()->currentIndex()), Tipos);
    EXPECT_EQ(j.PgDDL()->tabText(j.PgDDL()->currentIndex()), "Tabelas");
    for (QTableWidget* l : {j.lvCampos(), j.lvTipos(), j.lvCCampos(), j.lvCTab()})
        EXPECT_EQ(l->rowCount(), 0) << l->objectName().toStdString();
    EXPECT_EQ(j.lvCuringas()->rowCount(), 9);
    EXPECT_EQ(j.lvCuringas()->item(0, 0)->text(), "*$\\n");
    EXPECT_EQ(j.lvCuringas()->item(8, 2)->text(),
              QStringLiteral("Campo(s) envolvido(s) em uma constraint (separados por \"_\")"));

    EXPECT_EQ(j.edtDDLTabela_A()->text(), "CREATE TABLE *$nome_tabela");
    EXPECT_EQ(j.edtDDLTabela_B()->text(), " (");
    EXPECT_EQ(j.edtDDLTabela_Compl()->text(), "*$compl_tabela");
    EXPECT_EQ(j.edtDDLTabela_C()->text(), ")*$separador*$\\n");
    EXPECT_EQ(j.edtDDLCampo()->text(), "*$nome_campo *$tipo_campo *$compl_campo");
    EXPECT_EQ(j.edtConstraintsNome()->text(), "*$nome_tabela_*$envol_campo");
    EXPECT_EQ(j.edtSeparador()->text(), "");
    EXPECT_FALSE(j.rdNomerConst()->isChecked());
    EXPECT_TRUE(j.rdNAONomerConst()->isChecked());
    // The name pattern can be edited only while constraints are named, and a new template does not
    // name them.
    EXPECT_FALSE(j.edtConstraintsNome()->isEnabled());
    EXPECT_TRUE(j.chkPkInDDL()->isChecked());
    EXPECT_TRUE(j.chkFkInDDL()->isChecked());
    EXPECT_TRUE(j.chkFkInDDL()->isEnabled());
    EXPECT_FALSE(j.chkFkSempreNaTabela()->isChecked());
    EXPECT_TRUE(j.chkFkSempreNaTabela()->isEnabled());
    EXPECT_FALSE(j.DDLAlterada());
    EXPECT_FALSE(j.ddlAplicar()->isEnabled());

    // Closing untouched asks nothing and changes nothing.
    j.Pronto()->click();
    EXPECT_TRUE(e.caixas.isEmpty());
    EXPECT_EQ(j.result(), QDialog::Accepted);
    EXPECT_FALSE(e.modelo.Modificado());
}

// Checks what the window shows straight after it is built on a filled template, with no call to
// reload it.
TEST(TmplFisico, CadaItemNaListaDoSeuGrupo)
{
    Editor e([](TMngTemplate& t) {
        ComItens(t);
        t.Const_Nomear = true;
        t.Pk_inTab = false;
        t.FkSempreNaTabela = true;
    });
    TvxFmTmplFisico& j = *e.janela;
    EXPECT_EQ(Linhas(j.lvCampos()), QStringList({"codigo"}));
    EXPECT_EQ(Linhas(j.lvTipos()), QStringList({"Moeda|NUMERIC(12,2)", "Texto(n)|VARCHAR(n)"}));
    EXPECT_EQ(Linhas(j.lvCCampos()), QStringList({QString::fromUtf8("obrigatório|NOT NULL")}));
    EXPECT_EQ(Linhas(j.lvCTab()), QStringList({QString::fromUtf8("rápida|ENGINE=MEMORY")}));
    // The item of an unknown group stays in the template, in no list.
    EXPECT_EQ(e.T().Count(), 6);
    EXPECT_EQ(Itens(e.T(), "OUTRO"), QStringList({"x|y"}));
    EXPECT_TRUE(j.rdNomerConst()->isChecked());
    EXPECT_TRUE(j.edtConstraintsNome()->isEnabled());
    EXPECT_FALSE(j.chkPkInDDL()->isChecked());
    // With the primary key outside the table both foreign key boxes are disabled, although the
    // template still has FkSempreNaTabela set. Loading such a combination must not count as an
    // edit, hence the DDLAlterada() check below.
    EXPECT_FALSE(j.chkFkInDDL()->isEnabled());
    EXPECT_FALSE(j.chkFkSempreNaTabela()->isEnabled());
    EXPECT_FALSE(j.DDLAlterada());
}

TEST(TmplFisico, NovoItem)
{
    const QString erroTipos =
        QStringLiteral("E|Erro ao cadastrar [Tipos (domínios)]|Já há um \"item\" cadastrado com este nome!");
    struct Caso {
        const char* nome;
        QString pagina;
        RespostaEditor resposta;
        QString editor; // what the "Editor" dialog showed
        QString grupo;
        QStringList itens; // the group's items afterwards
        QString caixa;     // the message shown, if any
    };
    // A name has to be unique within its group only, and letter case counts: "moeda" is accepted
    // beside "Moeda", and the type "codigo" beside the field "codigo". An empty name is dropped
    // without a message, unlike a repeated one.
    const Caso casos[] = {
        {"campo",
         "Campos",
         {true, "data", "ignorado"},
         "Editor [Campos]|TabCampo||",
         grupos::Campos,
         {"codigo|", "data|"},
         ""},
        {"tipo",
         Tipos,
         {true, "Inteiro", "INTEGER"},
         "Editor [Tipos (domínios)]|TabOutros||",
         grupos::Tipos,
         {"Moeda|NUMERIC(12,2)", "Texto(n)|VARCHAR(n)", "Inteiro|INTEGER"},
         ""},
        {"complemento de campo",
         "Complementos de Campos",
         {true, "único", "UNIQUE"},
         "Editor [Complementos de Campos]|TabOutros||",
         grupos::ComplementoCampos,
         {QString::fromUtf8("obrigatório|NOT NULL"), QString::fromUtf8("único|UNIQUE")},
         ""},
        {"complemento de tabela",
         "Complementos de Tabelas",
         {true, "lenta", "ENGINE=MyISAM"},
         "Editor [Complementos de Tabelas]|TabOutros||",
         grupos::ComplementoTabelas,
         {QString::fromUtf8("rápida|ENGINE=MEMORY"), "lenta|ENGINE=MyISAM"},
         ""},
        {"nome repetido no grupo",
         Tipos,
         {true, "Moeda", "MONEY"},
         "Editor [Tipos (domínios)]|TabOutros||",
         grupos::Tipos,
         {"Moeda|NUMERIC(12,2)", "Texto(n)|VARCHAR(n)"},
         erroTipos},
        {"letras diferentes não repetem",
         Tipos,
         {true, "moeda", "MONEY"},
         "Editor [Tipos (domínios)]|TabOutros||",
         grupos::Tipos,
         {"Moeda|NUMERIC(12,2)", "Texto(n)|VARCHAR(n)", "moeda|MONEY"},
         ""},
        {"nome de outro grupo",
         Tipos,
         {true, "codigo", "INTEGER"},
         "Editor [Tipos (domínios)]|TabOutros||",
         grupos::Tipos,
         {"Moeda|NUMERIC(12,2)", "Texto(n)|VARCHAR(n)", "codigo|INTEGER"},
         ""},
        {"nome vazio",
         Tipos,
         {true, "", "INTEGER"},
         "Editor [Tipos (domínios)]|TabOutros||",
         grupos::Tipos,
         {"Moeda|NUMERIC(12,2)", "Texto(n)|VARCHAR(n)"},
         ""},
        {"cancelado",
         Tipos,
         {false, "Inteiro", "INTEGER"},
         "Editor [Tipos (domínios)]|TabOutros||",
         grupos::Tipos,
         {"Moeda|NUMERIC(12,2)", "Texto(n)|VARCHAR(n)"},
         ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case gets a fresh editor, so the items, the queues and the modified mark of one
        // case do not reach the next.
        Editor e(ComItens);
        e.Pagina(c.pagina);
        e.respostasEditor.push_back(c.resposta);
        e.janela->acNovo()->trigger();
        EXPECT_EQ(e.editores, QStringList({c.editor}));
        EXPECT_EQ(e.caixas, c.caixa.isEmpty() ? QStringList() : QStringList({c.caixa}));
        EXPECT_EQ(Itens(e.T(), c.grupo), c.itens);
        // The list shows the group as the template holds it.
        QStringList esperado = c.itens;
        if (c.grupo == grupos::Campos)
            esperado.replaceInStrings(QStringLiteral("|"), QString());
        EXPECT_EQ(Linhas(e.Lista()), esperado);
        // ComItens gives six items, so a count of 7 means that the new one was stored. The model
        // must be marked as changed in exactly those cases, not after a refusal or a cancel.
        EXPECT_EQ(e.modelo.Modificado(), e.T().Count() == 7);
    }
}

TEST(TmplFisico, EditaItem)
{
    struct Caso {
        const char* nome;
        QString pagina;
        int linha; // -1: none selected
        RespostaEditor resposta;
        QStringList editor;
        QStringList itens;
        QString caixa;
        bool modificado;
    };
    const QStringList tipos = {"Moeda|NUMERIC(12,2)", "Texto(n)|VARCHAR(n)"};
    const QString editorMoeda = "Editor [Tipos (domínios)]|TabOutros|Moeda|NUMERIC(12,2)";
    // Keeping the name while changing the translation must not be refused as a duplicate, so the
    // check has to leave out the item being edited. With no row selected the expected dialog list
    // is empty: the warning comes instead of the dialog, not after it.
    const Caso casos[] = {
        {"nada selecionado",
         Tipos,
         -1,
         {true, "Real", "REAL"},
         {},
         tipos,
         QStringLiteral("A|Edição|Não há nenhum item selecionado"),
         false},
        {"nome de outro item",
         Tipos,
         0,
         {true, "Texto(n)", "TEXT"},
         {editorMoeda},
         tipos,
         QStringLiteral("E|Erro ao editar [Tipos (domínios)]|Já existe um outro \"item\" cadastrado com este nome!"),
         false},
        {"mesmo nome, nova tradução",
         Tipos,
         0,
         {true, "Moeda", "DECIMAL(12,2)"},
         {editorMoeda},
         {"Moeda|DECIMAL(12,2)", "Texto(n)|VARCHAR(n)"},
         "",
         true},
        {"novo nome",
         Tipos,
         1,
         {true, "Texto", "TEXT"},
         {"Editor [Tipos (domínios)]|TabOutros|Texto(n)|VARCHAR(n)"},
         {"Moeda|NUMERIC(12,2)", "Texto|TEXT"},
         "",
         true},
        {"nome vazio", Tipos, 0, {true, "", "X"}, {editorMoeda}, tipos, "", false},
        {"cancelado", Tipos, 0, {false, "Real", "REAL"}, {editorMoeda}, tipos, "", false},
        {"campo", "Campos", 0, {true, "cod", ""}, {"Editor [Campos]|TabCampo|codigo|"}, tipos, "", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Editor e(ComItens);
        e.Pagina(c.pagina);
        if (c.linha >= 0)
            e.Seleciona(c.linha);
        e.respostasEditor.push_back(c.resposta);
        e.janela->acEditar()->trigger();
        EXPECT_EQ(e.editores, c.editor);
        EXPECT_EQ(e.caixas, c.caixa.isEmpty() ? QStringList() : QStringList({c.caixa}));
        // The types are compared in the "campo" case too, where they must come through untouched.
        // The renamed field itself is checked further down.
        EXPECT_EQ(Itens(e.T(), grupos::Tipos), c.itens);
        EXPECT_EQ(Linhas(e.janela->lvTipos()), c.itens);
        EXPECT_EQ(e.modelo.Modificado(), c.modificado);
        if (c.pagina == "Campos") {
            EXPECT_EQ(Linhas(e.janela->lvCampos()), QStringList({"cod"}));
        }
    }
}

TEST(TmplFisico, DuploCliqueEdita)
{
    Editor e(ComItens);
    e.Pagina("Complementos de Tabelas");
    // The signal below is emitted by hand and no mouse click selects the row, so it is selected
    // here first.
    e.Seleciona(0);
    e.respostasEditor.push_back({true, QString::fromUtf8("rápida"), "ENGINE=HEAP"});
    emit e.janela->lvCTab()->cellDoubleClicked(0, 0);
    EXPECT_EQ(e.editores,
              QStringList({QString::fromUtf8("Editor [Complementos de Tabelas]|TabOutros|rápida|ENGINE=MEMORY")}));
    EXPECT_EQ(Itens(e.T(), grupos::ComplementoTabelas), QStringList({QString::fromUtf8("rápida|ENGINE=HEAP")}));
}

TEST(TmplFisico, ExcluiItem)
{
    // The question must have No as its default, so that a hasty Enter does not delete the item.
    const QString pergunta = QStringLiteral("Q|Tipos (domínios)|Confirma a exclusão do item selecionado?|Não");
    struct Caso {
        const char* nome;
        int linha;
        QMessageBox::StandardButton resposta;
        QStringList caixas;
        QStringList itens;
    };
    const Caso casos[] = {
        {"nada selecionado",
         -1,
         QMessageBox::Yes,
         {QStringLiteral("A|Exclusão|Não há nenhum item selecionado")},
         {"Moeda|NUMERIC(12,2)", "Texto(n)|VARCHAR(n)"}},
        {"respondido não", 1, QMessageBox::No, {pergunta}, {"Moeda|NUMERIC(12,2)", "Texto(n)|VARCHAR(n)"}},
        {"respondido sim", 1, QMessageBox::Yes, {pergunta}, {"Moeda|NUMERIC(12,2)"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Editor e(ComItens);
        if (c.linha >= 0)
            e.Seleciona(c.linha);
        e.respostas.push_back(c.resposta);
        e.janela->acExcluir()->trigger();
        EXPECT_EQ(e.caixas, c.caixas);
        EXPECT_EQ(Itens(e.T(), grupos::Tipos), c.itens);
        EXPECT_EQ(Linhas(e.janela->lvTipos()), c.itens);
        EXPECT_EQ(e.modelo.Modificado(), c.itens.size() == 1);
        // Four of the six items are not types and must survive. With both types kept the count is
        // 6, and after one deletion it is 4 + 1 = 5.
        EXPECT_EQ(e.T().Count(), 4 + static_cast<int>(c.itens.size()));
    }
}

// Every DDL control set to something new: nothing reaches the template until applied,
// then everything does.
TEST(TmplFisico, EfetivarCopiaCadaCampo)
{
    // Typed: every edit counts as a change. Named constraints, so that the name's edit
    // takes keys.
    Editor digitado([](TMngTemplate& t) { t.Const_Nomear = true; });
    TvxFmTmplFisico& d = *digitado.janela;
    for (QLineEdit* edit :
         {d.edtDDLTabela_A(), d.edtDDLTabela_B(), d.edtDDLTabela_Compl(), d.edtDDLTabela_C(), d.edtDDLCampo(),
          d.edtConstraintsNome(), d.edtSeparador(), d.edtDelimitadorAbre(), d.edtDelimitadorFecha()}) {
        SCOPED_TRACE(edit->objectName().toStdString());
        // Reloads the controls from the template, which drops the "x" typed into the previous edit
        // and disables the apply button again. Without it the change seen below could come from an
        // earlier edit.
        d.CarregaTela();
        ASSERT_FALSE(d.ddlAplicar()->isEnabled());
        QTest::keyClicks(edit, "x");
        EXPECT_TRUE(edit->text().endsWith(u'x'));
        EXPECT_TRUE(d.DDLAlterada());
        EXPECT_TRUE(d.ddlAplicar()->isEnabled());
    }

    // A second Editor while digitado is still alive: its executaOriginal holds digitado's hook.
    // They are destroyed in reverse order, so Executa goes back to digitado's hook first and then
    // to the one before it.
    Editor e;
    TvxFmTmplFisico& j = *e.janela;
    const std::pair<QLineEdit*, QString> edits[] = {
        {j.edtDDLTabela_A(), "CREATE TABLE IF NOT EXISTS *$nome_tabela"},
        {j.edtDDLTabela_B(), "("},
        {j.edtDDLTabela_Compl(), "/* *$compl_tabela */"},
        {j.edtDDLTabela_C(), ");*$\\n"},
        {j.edtDDLCampo(), "*$nome_campo *$tipo_campo"},
        {j.edtConstraintsNome(), "k_*$num_seq"},
        {j.edtSeparador(), ";"},
    };
    // setText also works on a disabled edit, so the constraint name can be filled in before
    // rdNomerConst enables it.
    for (const auto& [edit, texto] : edits)
        edit->setText(texto);
    j.rdNomerConst()->click();
    j.chkFkSempreNaTabela()->click();
    j.chkFkInDDL()->click(); // off: takes "always inside" with it
    j.chkFkInDDL()->click();
    // Needed a second time: switching the foreign keys off cleared this box, and switching them on
    // again enables it but does not check it. The boxes go "x x x", "x - -(off)", "x x -" and here
    // "x x x" again.
    j.chkFkSempreNaTabela()->click();
    ASSERT_TRUE(j.chkFkSempreNaTabela()->isChecked());
    EXPECT_EQ(j.cbDelimitacao()->currentText(), "Nunca");
    EXPECT_EQ(j.edtDelimitadorAbre()->text(), "\"");
    // Applying must turn index 2 into TDelimitacao::Sempre, so the order of the entries in the
    // combo box matters.
    j.cbDelimitacao()->setCurrentIndex(2);
    j.edtDelimitadorAbre()->setText("[");
    j.edtDelimitadorFecha()->setText("]");
    // The controls now differ from the template, which must still hold the old values and leave
    // the model unmarked until the apply action runs.
    EXPECT_EQ(e.T().CTab_A, "CREATE TABLE *$nome_tabela");
    EXPECT_FALSE(e.T().FkSempreNaTabela);
    EXPECT_EQ(e.T().Delimitacao, TDelimitacao::Nunca);
    EXPECT_FALSE(e.modelo.Modificado());

    j.ddlAplicar()->trigger();
    // A reference and not a copy, so the checks after the second apply read the new state through
    // the same name.
    const TMngTemplate& t = e.T();
    EXPECT_EQ(t.CTab_A, "CREATE TABLE IF NOT EXISTS *$nome_tabela");
    EXPECT_EQ(t.CTab_B, "(");
    EXPECT_EQ(t.CTab_Compl, "/* *$compl_tabela */");
    EXPECT_EQ(t.CTab_C, ");*$\\n");
    EXPECT_EQ(t.CCamp, "*$nome_campo *$tipo_campo");
    EXPECT_EQ(t.CConst_Nome, "k_*$num_seq");
    EXPECT_EQ(t.Separador, ";");
    EXPECT_TRUE(t.Const_Nomear);
    EXPECT_TRUE(t.Pk_inTab);
    EXPECT_TRUE(t.Fk_inTab);
    EXPECT_TRUE(t.FkSempreNaTabela);
    EXPECT_EQ(t.Delimitacao, TDelimitacao::Sempre);
    EXPECT_EQ(t.DelimitadorAbre, "[");
    EXPECT_EQ(t.DelimitadorFecha, "]");
    EXPECT_TRUE(e.modelo.Modificado());
    EXPECT_FALSE(j.DDLAlterada());
    EXPECT_FALSE(j.ddlAplicar()->isEnabled());

    // And back: the switches off.
    j.rdNAONomerConst()->click();
    // One click accounts for three of the values checked below: taking the primary key out of the
    // table also clears both foreign key boxes.
    j.chkPkInDDL()->click();
    EXPECT_TRUE(j.ddlAplicar()->isEnabled());
    j.ddlAplicar()->trigger();
    EXPECT_FALSE(t.Const_Nomear);
    EXPECT_FALSE(t.Pk_inTab);
    EXPECT_FALSE(t.Fk_inTab);
    EXPECT_FALSE(t.FkSempreNaTabela);
    EXPECT_TRUE(e.caixas.isEmpty());
}

TEST(TmplFisico, RegrasDasCaixasEDosBotoes)
{
    Editor e;
    TvxFmTmplFisico& j = *e.janela;
    // Writes the boxes in the order primary key, foreign key, foreign key always inside: "x" is
    // checked, "-" is not, and "(off)" marks a disabled one. So "x - -(off)" has only the first
    // checked and the last disabled.
    auto estado = [&j] {
        QString s;
        for (QCheckBox* c : {j.chkPkInDDL(), j.chkFkInDDL(), j.chkFkSempreNaTabela()})
            s += QString(c->isChecked() ? "x" : "-") + (c->isEnabled() ? "" : "(off)") + u' ';
        return s.trimmed();
    };
    j.chkFkSempreNaTabela()->click();
    EXPECT_EQ(estado(), "x x x");
    EXPECT_TRUE(j.ddlAplicar()->isEnabled());
    j.chkPkInDDL()->click();
    EXPECT_EQ(estado(), "- -(off) -(off)");
    // Checking the primary key again makes the foreign key box available but does not bring its
    // old check back. Each box waits for the one before it to be checked.
    j.chkPkInDDL()->click();
    EXPECT_EQ(estado(), "x - -(off)");
    j.chkFkInDDL()->click();
    EXPECT_EQ(estado(), "x x -");
    j.chkFkSempreNaTabela()->click();
    j.chkFkInDDL()->click();
    EXPECT_EQ(estado(), "x - -(off)");

    // Discards the clicks above by reading the template again, so the radio buttons are tested
    // from an unchanged page.
    j.CarregaTela();
    EXPECT_FALSE(j.ddlAplicar()->isEnabled());
    j.rdNomerConst()->click();
    EXPECT_TRUE(j.edtConstraintsNome()->isEnabled());
    EXPECT_FALSE(j.rdNAONomerConst()->isChecked());
    EXPECT_TRUE(j.ddlAplicar()->isEnabled());
    j.rdNAONomerConst()->click();
    EXPECT_FALSE(j.edtConstraintsNome()->isEnabled());
    EXPECT_FALSE(j.rdNomerConst()->isChecked());
}

// Closing with unapplied DDL changes asks whether to keep them, however the window closes.
TEST(TmplFisico, FecharComDDLNaoAplicada)
{
    const QString pergunta =
        QStringLiteral("Q|DDL não aplicada|Houveram mudanças na aba DDL. Deseja manter as mudanças?|Sim");
    struct Caso {
        const char* nome;
        std::function<void(TvxFmTmplFisico&)> fecha;
    };
    const Caso modos[] = {
        {"Pronto", [](TvxFmTmplFisico& j) { j.Pronto()->click(); }},
        {"Fechar", [](TvxFmTmplFisico& j) { j.acFechar()->trigger(); }},
        {"janela",
         [](TvxFmTmplFisico& j) {
             // Shown first, so that close() acts on an open window, as when the user shuts it from
             // its frame.
             j.show();
             j.close();
         }},
    };
    for (const Caso& m : modos)
        for (const bool sim : {true, false}) {
            SCOPED_TRACE(std::string(m.nome) + (sim ? " sim" : " não"));
            Editor e;
            e.janela->edtSeparador()->setText(";");
            e.respostas.push_back(sim ? QMessageBox::Yes : QMessageBox::No);
            m.fecha(*e.janela);
            // Exactly one question is expected, so a way of closing that passes through another
            // one must not ask twice.
            EXPECT_EQ(e.caixas, QStringList({pergunta}));
            EXPECT_TRUE(e.janela->isHidden());
            // Yes applies the page, so ";" reaches the template and marks the model. No leaves the
            // empty separator of a new template and the model unmarked.
            EXPECT_EQ(e.T().Separador, sim ? ";" : "");
            EXPECT_EQ(e.modelo.Modificado(), sim);
        }
}

TEST(TmplFisico, Importa)
{
    PastaTemporaria pasta; // the dialog starts in its "templates" folder

    QTemporaryDir dir;
    TMngTemplate origem;
    ComItens(origem);
    // Exporting would turn this item into a table complement, as Exporta shows. It is taken out
    // here and written into the text below under a group of its own.
    origem.RemoveItem(origem.LocalizaItem("x", "OUTRO"));
    origem.Separador = ";";
    origem.Const_Nomear = true;
    origem.FkSempreNaTabela = true;
    origem.Motor = "PostgreSQL";
    origem.PalavrasReservadas = {"ORDER", "USER"};
    // A group of its own, as only a file written by hand has.
    QByteArray comOutro = origem.TextoExportado();
    comOutro.replace("<DDL>", "<OUTRO><ITEM><Campo1>x</Campo1><Campo2>y</Campo2></ITEM></OUTRO><DDL>");
    const QString bom = Escreve(dir, "bom.xml", comOutro);
    QByteArray semSeparador = origem.TextoExportado();
    // Without this element the import must fail. The replacement does nothing if the exported text
    // is laid out differently, and the "ruim" case would then import normally and fail its checks.
    semSeparador.replace("<Separador>;</Separador>", "");
    const QString ruim = Escreve(dir, "ruim.xml", semSeparador);

    const QString pergunta = QStringLiteral("Q|Importar template de conversão|Confirma a substituição dos dados "
                                            "atuais pelos contidos no arquivo selecionado?|Sim");
    struct Caso {
        const char* nome;
        QString arquivo; // empty: the open dialog is cancelled
        QMessageBox::StandardButton resposta;
        QStringList caixas;
    };
    const Caso casos[] = {
        {"cancelado", "", QMessageBox::Yes, {}},
        {"não substitui", bom, QMessageBox::No, {pergunta}},
        {"bom", bom, QMessageBox::Yes, {pergunta}},
        {"ruim", ruim, QMessageBox::Yes, {pergunta, "E|Falha na importação da template|Erro ao abrir teplate. Erro: "}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // An item that is not in the file tells the outcomes apart: it must vanish when the import
        // replaces the template and stay when the user cancels or answers No.
        Editor e([](TMngTemplate& t) { t.NovoItem("velho", "OLD", grupos::Tipos); });
        if (!c.arquivo.isEmpty())
            e.arquivos.push_back(c.arquivo);
        e.respostas.push_back(c.resposta);
        e.janela->arqImportar()->trigger();
        EXPECT_EQ(e.dialogos, QStringList({"OpenXML|" + pasta.Caminho("templates/")}));
        // Stops the test if the counts differ, because the loop below indexes both lists with the
        // same k.
        ASSERT_EQ(e.caixas.size(), c.caixas.size());
        for (qsizetype k = 0; k < c.caixas.size(); ++k)
            EXPECT_TRUE(e.caixas[k].startsWith(c.caixas[k])) << e.caixas[k].toStdString();
        TvxFmTmplFisico& j = *e.janela;
        const QString nome = c.nome;
        if (nome == "bom") {
            EXPECT_EQ(Linhas(j.lvTipos()), QStringList({"Moeda|NUMERIC(12,2)", "Texto(n)|VARCHAR(n)"}));
            EXPECT_EQ(Linhas(j.lvCampos()), QStringList({"codigo"}));
            EXPECT_EQ(Linhas(j.lvCTab()), QStringList({QString::fromUtf8("rápida|ENGINE=MEMORY")}));
            // Five items from origem and the one of the hand-written group make six. The old
            // "velho" is not among them.
            EXPECT_EQ(e.T().Count(), 6);
            EXPECT_EQ(Itens(e.T(), "OUTRO"), QStringList({"x|y"}));
            EXPECT_EQ(j.edtSeparador()->text(), ";");
            EXPECT_TRUE(j.rdNomerConst()->isChecked());
            EXPECT_TRUE(j.chkFkSempreNaTabela()->isChecked());
            EXPECT_TRUE(j.lbMotor()->text().startsWith("Banco de destino: PostgreSQL (2 palavras"))
                << j.lbMotor()->text().toStdString();
            EXPECT_EQ(j.lbMotor()->toolTip(), "ORDER USER");
            EXPECT_FALSE(j.DDLAlterada());
            EXPECT_EQ(e.T().ArquivoTemplate, bom);
        } else if (nome == "ruim") {
            // The reason follows the fixed words.
            EXPECT_TRUE(e.caixas.last().contains("Separador")) << e.caixas.last().toStdString();
            for (QTableWidget* l : {j.lvCampos(), j.lvTipos(), j.lvCCampos(), j.lvCTab()})
                EXPECT_EQ(l->rowCount(), 0);
            // A failed import does not bring the previous content back: "velho" is gone as well,
            // the lists are empty and the model counts as modified.
            EXPECT_EQ(e.T().Count(), 0);
        } else {
            EXPECT_EQ(Linhas(j.lvTipos()), QStringList({"velho|OLD"}));
            EXPECT_EQ(Itens(e.T(), grupos::Tipos), QStringList({"velho|OLD"}));
        }
        EXPECT_EQ(e.modelo.Modificado(), nome == "bom" || nome == "ruim");
    }
}

TEST(TmplFisico, Exporta)
{
    QTemporaryDir dir;
    Editor e(ComItens);
    // The second export writes over the first one's file, so the question about replacing it has
    // to be answered with yes.
    e.dm.ConfirmaSubstituicao = [](const QString&) { return true; };
    const QString caminho = dir.path() + QStringLiteral("/exportado.xml");
    // One entry for each of the two exports, both to the same path.
    e.arquivos = {caminho, caminho};
    e.janela->arqExportar()->trigger();
    e.janela->arqExportar()->trigger();
    // The second time the dialog proposes the file written the first time.
    EXPECT_EQ(e.dialogos, QStringList({"SaveXML|", "SaveXML|" + caminho}));
    EXPECT_TRUE(e.caixas.isEmpty());
    // Reads the file into a separate template, so the comparison covers what was really written.
    // Importa returns an empty string when it succeeds and the reason when it fails.
    TMngTemplate lido;
    EXPECT_EQ(lido.Importa(caminho), QString());
    for (const QString& g : {grupos::Campos, grupos::Tipos, grupos::ComplementoCampos})
        EXPECT_EQ(Itens(lido, g), Itens(e.T(), g));
    // The file has no place for a group of its own: such an item comes back a table complement.
    EXPECT_EQ(Itens(lido, grupos::ComplementoTabelas), QStringList({"x|y", QString::fromUtf8("rápida|ENGINE=MEMORY")}));

    // The folder does not exist, so the file cannot be created and the export must report it. No
    // box had appeared before, so the single entry expected comes from this attempt.
    e.arquivos = {dir.path() + QStringLiteral("/nao/existe/t.xml")};
    e.janela->arqExportar()->trigger();
    EXPECT_EQ(e.caixas, QStringList({"E|Falha na exportação da template|Erro ao gravar o arquivo XML"}));
}
