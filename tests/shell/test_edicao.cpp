// The Edit menu in the main window: undo and redo with their rules, hints and refusal
// boxes, and copy, cut and paste through the system clipboard, only while the drawing
// has the keyboard focus.

#include <QApplication>
#include <QClipboard>

#include "janela.h"
#include "memoria.h"
#include "objects/entidade.h"

namespace {

int Entidades(TModelo* m)
{
    int n = 0;
    for (TBase* o : m->Objetos())
        n += dynamic_cast<TEntidade*>(o) != nullptr;
    return n;
}

// The drawing takes the keyboard, as after a click on it.
void FocoNoDesenho(Janela& j)
{
    j.janela.show();
    QApplication::setActiveWindow(&j.janela);
    j.janela.Visual()->setFocus();
    QCoreApplication::processEvents();
}

// As a click or key does it: the actions' states are those of the idle moment before.
void Aciona(Janela& j, const char* nome)
{
    j.janela.AtualizaAcoes();
    j.Acao(nome)->trigger();
}

} // namespace

TEST(Edicao, DesfazERefazPelasAcoes)
{
    PastaTemporaria pasta;
    Janela j;
    TMemoria& memoria = j.janela.Documentos()->Memoria();
    EXPECT_TRUE(memoria.RelogioAtivo()) << "the clock starts at the end of start-up";
    EXPECT_FALSE(j.Habilitada("edt_Desfazer"));
    EXPECT_FALSE(j.Habilitada("edt_Refazer"));
    EXPECT_EQ(j.Acao("edt_Desfazer")->toolTip(), "Desfazer [0]");

    // Refused (the actions are off, but a step can be refused between the idle moment
    // and the command): the box says so, with the same caption.
    j.janela.DesfazOuRefaz(true);
    j.janela.DesfazOuRefaz(false);
    EXPECT_EQ(j.caixas, QStringList({"Impossível desfazer|Impossível desfazer", "Impossível refazer|Impossível refazer"}));

    j.Cria(Ferramenta::Entidade, {100, 100});
    ASSERT_EQ(Entidades(j.Modelo()), 1);
    EXPECT_TRUE(j.Habilitada("edt_Desfazer")) << "a change since the present snapshot can be undone";
    j.Modelo()->DefinirFerramenta(Ferramenta::Entidade);
    Aciona(j, "edt_Desfazer");
    EXPECT_EQ(Entidades(j.Modelo()), 0);
    EXPECT_EQ(j.Modelo()->Ferramenta, Ferramenta::Nenhuma) << "a step undone drops the tool";
    EXPECT_TRUE(j.Habilitada("edt_Refazer"));
    EXPECT_EQ(j.Acao("edt_Refazer")->toolTip(), "Refazer [1]");
    Aciona(j, "edt_Refazer");
    EXPECT_EQ(Entidades(j.Modelo()), 1);
    EXPECT_EQ(j.Acao("edt_Desfazer")->toolTip(), "Desfazer [1]");
    EXPECT_EQ(j.caixas.size(), 2) << "no box when the step is taken";
}

TEST(Edicao, CopiaRecortaEColaPelaAreaDeTransferencia)
{
    PastaTemporaria pasta;
    Janela j;
    j.Cria(Ferramenta::Entidade, {100, 100});
    TBase* e = j.Modelo()->Objetos().front();
    j.Modelo()->SelecionaObjeto(e);
    QApplication::clipboard()->setText(QStringLiteral("antes"));

    // Without the drawing's focus the keys belong elsewhere: nothing happens.
    Aciona(j, "edt_copy");
    EXPECT_EQ(QApplication::clipboard()->text(), "antes");

    FocoNoDesenho(j);
    ASSERT_TRUE(j.janela.VistaTemFoco());
    Aciona(j, "edt_copy");
    const QString copia = QApplication::clipboard()->text();
    EXPECT_TRUE(copia.startsWith(QStringLiteral("<?xml"))) << copia.left(80).toStdString();
    EXPECT_TRUE(j.Habilitada("edt_paste"));

    Aciona(j, "edt_paste");
    EXPECT_EQ(Entidades(j.Modelo()), 2);

    const QString nome = e->Nome();
    j.Modelo()->SelecionaObjeto(e);
    QApplication::clipboard()->clear();
    Aciona(j, "edt_cut");
    EXPECT_EQ(Entidades(j.Modelo()), 1) << "the cut object goes";
    const QString recorte = QApplication::clipboard()->text();
    EXPECT_TRUE(recorte.startsWith(QStringLiteral("<?xml")) && recorte.contains(nome))
        << "and travels as a copy does: " << recorte.left(80).toStdString();

    // Another program's text: the paste's own message, the schema unchanged.
    QApplication::clipboard()->setText(QStringLiteral("não é um esquema"));
    j.caixas.clear();
    Aciona(j, "edt_paste");
    EXPECT_EQ(Entidades(j.Modelo()), 1);
    ASSERT_EQ(j.caixas.size(), 1);
    EXPECT_TRUE(j.caixas.front().endsWith("Erro ao copiar os dados da área de transferência!")) << j.caixas.front().toStdString();
}
