// The Edit menu in the main window: undo and redo with their rules, hints and refusal
// boxes, and copy, cut and paste through the system clipboard, only while the drawing
// has the keyboard focus.

#include <QPlainTextEdit>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTextEdit>
#include <QTest>

#include "janela.h"
#include "inspetor/inspetor.h"
#include "documento/memoria.h"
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

// Input as the window system delivers it: to the window, which hands keys to the focus
// widget (shortcuts first) and mouse events to the widget under the pointer.
struct Entrada {
    Janela& j;
    QWindow* janela() const { return j.janela.windowHandle(); }
    QPoint NaJanela(QPoint documento) const
    {
        QWidget* vp = j.janela.Visual()->viewport();
        return vp->mapTo(&j.janela, j.janela.Visual()->mapFromScene(QPointF(documento)));
    }
    void Tecla(Qt::Key k, Qt::KeyboardModifiers mods = {})
    {
        QTest::keyClick(janela(), k, mods);
        Ocioso();
    }
    void Texto(const QString& t)
    {
        for (const QChar c : t)
            QTest::sendKeyEvent(QTest::Click, janela(), Qt::Key_unknown, c.toLatin1(), {});
        Ocioso();
    }
    void Clique(QPoint documento)
    {
        QTest::mouseClick(janela(), Qt::LeftButton, {}, NaJanela(documento));
        Ocioso();
    }
    // Press, several moves, release: one drag.
    void Arrasta(QPoint de, QPoint para)
    {
        QTest::mousePress(janela(), Qt::LeftButton, {}, NaJanela(de));
        Ocioso();
        for (int i = 1; i <= 4; ++i) {
            QTest::mouseMove(janela(), NaJanela(de + (para - de) * i / 4));
            Ocioso();
        }
        QTest::mouseRelease(janela(), Qt::LeftButton, {}, NaJanela(para));
        Ocioso();
    }
    // The event loop after an input: what is queued runs, and the idle moment updates
    // the actions (the loop would block next).
    void Ocioso()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        j.janela.AtualizaAcoes();
    }
};

TBase* PorNome(TModelo* m, const char* nome)
{
    for (TBase* o : m->Objetos())
        if (o->Nome() == QLatin1String(nome))
            return o;
    return nullptr;
}

} // namespace

// Each finished edit is one undo step, whatever time lies between them: keys, a rename
// in the inspector, a deletion, a drag; the edits are made through the window with the
// window system's own events.
TEST(Edicao, CadaEdicaoConcluidaUmPasso)
{
    PastaTemporaria pasta;
    Janela j;
    FocoNoDesenho(j);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&j.janela));
    Entrada in{j};
    TModelo* m = j.Modelo();
    // Undo rebuilds the objects: they are found again by name.
    auto A = [m] { return PorNome(m, "Entidade_1"); };
    auto B = [m] { return PorNome(m, "Entidade_2"); };
    auto Cliente = [m] { return PorNome(m, "Cliente"); };

    m->DefinirFerramenta(Ferramenta::Entidade);
    in.Clique({100, 100});
    m->DefinirFerramenta(Ferramenta::Entidade);
    in.Clique({400, 100});
    ASSERT_EQ(Entidades(m), 2);
    ASSERT_TRUE(A() && B());
    EXPECT_EQ(m->ObjetoAtual(), B()) << "what a click creates is selected";
    const QPoint inicio = A()->BoundsRect().topLeft();

    // Moved by keys, the second deleted: undo gives back the deleted one and keeps the moves.
    in.Clique(A()->BoundsRect().center());
    ASSERT_EQ(m->ObjetoAtual(), A());
    in.Tecla(Qt::Key_Right);
    in.Tecla(Qt::Key_Right);
    in.Tecla(Qt::Key_Down);
    const QPoint movido = inicio + QPoint(4, 2);
    ASSERT_EQ(A()->BoundsRect().topLeft(), movido);
    in.Clique(B()->BoundsRect().center());
    in.Tecla(Qt::Key_Delete);
    ASSERT_EQ(B(), nullptr);
    in.Tecla(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(B());
    EXPECT_EQ(A()->BoundsRect().topLeft(), movido);
    in.Tecla(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(A()->BoundsRect().topLeft(), inicio + QPoint(4, 0)) << "each key its own step";
    in.Tecla(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(A()->BoundsRect().topLeft(), movido);

    // Renamed through the inspector (typed over the drawing, one Return), then the other
    // deleted at once: undo brings it back and keeps the new name.
    in.Clique(A()->BoundsRect().center());
    in.Texto(QStringLiteral("Cliente"));
    in.Tecla(Qt::Key_Return);
    ASSERT_TRUE(Cliente()) << "one Return applies the name";
    in.Clique(B()->BoundsRect().center());
    in.Tecla(Qt::Key_Delete);
    ASSERT_EQ(B(), nullptr);
    in.Tecla(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(B());
    EXPECT_TRUE(Cliente());
    in.Tecla(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(Cliente());
    EXPECT_TRUE(A());
    in.Tecla(Qt::Key_R, Qt::ControlModifier);
    ASSERT_TRUE(Cliente());

    // A drag is one step, however many moves it makes.
    const TCtlMem& ctl = *j.janela.Documentos()->Memoria().Controle(m);
    const int passos = ctl.Atual();
    const QPoint antesDoArrasto = Cliente()->BoundsRect().topLeft();
    in.Arrasta(Cliente()->BoundsRect().center(), Cliente()->BoundsRect().center() + QPoint(80, 120));
    ASSERT_EQ(Cliente()->BoundsRect().topLeft(), antesDoArrasto + QPoint(80, 120));
    EXPECT_EQ(ctl.Atual(), passos + 1);
    in.Tecla(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Cliente()->BoundsRect().topLeft(), antesDoArrasto);
    EXPECT_EQ(j.caixas, QStringList());
}

// Escape leaves a creation tool wherever the focus is in the window; an editor that uses
// Escape itself (the inspector's edit box) keeps it.
TEST(Edicao, EscapeDeixaAFerramentaForaDoDesenho)
{
    PastaTemporaria pasta;
    Janela j;
    FocoNoDesenho(j);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&j.janela));
    Entrada in{j};
    TModelo* m = j.Modelo();
    for (QWidget* foco : {static_cast<QWidget*>(j.janela.Util()), static_cast<QWidget*>(j.janela.Inspetor()),
                          static_cast<QWidget*>(j.janela.Visual())}) {
        SCOPED_TRACE(foco->objectName().toStdString());
        j.Acao("criar_Entidade")->trigger();
        ASSERT_EQ(m->Ferramenta, Ferramenta::Entidade);
        foco->setFocus();
        in.Ocioso();
        in.Tecla(Qt::Key_Escape);
        EXPECT_EQ(m->Ferramenta, Ferramenta::Nenhuma);
        EXPECT_TRUE(j.Acao("criar_Cancelar")->isChecked());
    }

    auto* e = new TEntidade(m);
    e->SetNome(QStringLiteral("Cliente"));
    e->SetBounds(100, 100, e->Width(), e->Height());
    m->SelecionaObjeto(e);
    in.Ocioso();
    j.Acao("criar_Entidade")->trigger();
    TInspector* I = j.janela.Inspetor();
    I->SelecionaLinha(I->Linha(1), true);
    I->EditBox()->setText("Outro");
    in.Tecla(Qt::Key_Escape);
    EXPECT_EQ(I->EditBox()->text(), "Cliente") << "the edit box takes its Escape";
    EXPECT_EQ(m->Ferramenta, Ferramenta::Entidade);
}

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
    EXPECT_EQ(j.caixas,
              QStringList({"Impossível desfazer|Impossível desfazer", "Impossível refazer|Impossível refazer"}));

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
    // What was pasted is what is selected, ready to be dragged off its original.
    TBase* colada = j.Modelo()->Objetos().back();
    ASSERT_NE(colada, e);
    EXPECT_EQ(j.Modelo()->ObjetoAtual(), colada);
    EXPECT_FALSE(j.Modelo()->SelecaoMultipla().Contem(e));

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
    EXPECT_TRUE(j.caixas.front().endsWith("Erro ao copiar os dados da área de transferência!"))
        << j.caixas.front().toStdString();
}
