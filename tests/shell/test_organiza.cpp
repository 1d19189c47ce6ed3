// "Organizar tabelas" and "Organizar esquema" in the window, one undo step each, and the
// configuration's "Organizar o resultado da conversão".
#include <QCheckBox>
#include <QMenuBar>
#include <QTabWidget>

#include "config/cfg.h"
#include "conversao/questao.h"
#include "documento/memoria.h"
#include "janela.h"
#include "objects/entidade.h"
#include "objects/tabela.h"
#include "util/configura.h"

namespace {

// Drives the layout commands through a real window and judges them by geometry instead of fixed
// coordinates. A count of intersecting bounding rectangles tells whether a schema is tidy, and a
// sorted list of names and rectangles tells whether undo put it all back. The logical schema comes
// from opening the conceptual fixture and triggering the conversion, whose questions a stub
// accepts. Actions are refreshed before they are triggered, because a disabled QAction ignores
// trigger().
const QString Conceitual = QStringLiteral(VEXMAR_FIXTURES "/esquemas/conceitual.xml");

// Pairs of tables, entities or relationships over each other (attributes, fields and
// labels are parts of their owners here).
int Sobrepostos(TModelo* m)
{
    std::vector<QRect> r;
    for (TBase* b : m->Objetos())
        if (Eh<TTabela>(b) || Eh<TLigaTabela>(b) || Eh<TBaseEntidade>(b) || Eh<TRelacao>(b))
            r.push_back(b->BoundsRect());
    int n = 0;
    // Starting j at i + 1 counts each pair once and never compares a rectangle with itself: three
    // tables on one spot give 3, not 6 or 9.
    for (size_t i = 0; i < r.size(); ++i)
        for (size_t j = i + 1; j < r.size(); ++j)
            n += r[i].intersects(r[j]) ? 1 : 0;
    return n;
}

// Every object's name and place, sorted (a snapshot read back lists objects in an
// order of its own).
QStringList Lugares(TModelo* m)
{
    QStringList r;
    for (TBase* b : m->Objetos()) {
        const QRect x = b->BoundsRect();
        // One line per object, such as "Cliente 100,50 80x40", so a move, a resize or a rename
        // changes the text.
        r << QStringLiteral("%1 %2,%3 %4x%5").arg(b->Nome()).arg(x.x()).arg(x.y()).arg(x.width()).arg(x.height());
    }
    r.sort();
    return r;
}

// Compares the raw texts, mnemonic "&" included, and looks only one level below the menu bar.
// Gives null when nothing matches, so callers assert on the result.
QAction* ItemDoMenu(Janela& j, const QString& menu, const QString& item)
{
    for (QAction* a : j.janela.menuBar()->actions())
        if (a->text() == menu && a->menu())
            for (QAction* i : a->menu()->actions())
                if (i->text() == item)
                    return i;
    return nullptr;
}

// Returning true without touching the form accepts its answers as they stand.
void AceitaAsSugestoes(Janela& j)
{
    j.janela.Questao()->Executa = [](TvxFmQuestao&) { return true; };
}

TEST(OrganizaNaJanela, ComandosNosMenusDeCadaTipo)
{
    PastaTemporaria pasta;
    Janela j;
    ASSERT_TRUE(ItemDoMenu(j, QStringLiteral("&Esquema Lógico"), QStringLiteral("Organi&zar tabelas")));
    ASSERT_TRUE(ItemDoMenu(j, QStringLiteral("Es&quema Conceitual"), QStringLiteral("Organi&zar esquema")));
    EXPECT_EQ(j.Acao("org_tabelas")->text(), "Organizar tabelas");
    EXPECT_EQ(j.Acao("org_esquema")->text(), "Organizar esquema");
    // An empty conceptual schema: nothing to organise.
    EXPECT_FALSE(j.Habilitada("org_esquema"));
    j.Cria(Ferramenta::Entidade, QPoint(100, 100));
    EXPECT_TRUE(j.Habilitada("org_esquema"));
    EXPECT_FALSE(j.Habilitada("org_tabelas"));
    // The new schema is logical but still empty, so the command for tables stays off until a table
    // exists.
    j.Acao("NovoLogico")->trigger();
    EXPECT_FALSE(j.Habilitada("org_tabelas"));
    j.Cria(Ferramenta::Tabela, QPoint(100, 100));
    EXPECT_TRUE(j.Habilitada("org_tabelas"));
    EXPECT_FALSE(j.Habilitada("org_esquema"));
}

TEST(OrganizaNaJanela, UmPassoQueSeDesfaz)
{
    PastaTemporaria pasta;
    Janela j(Conceitual);
    AceitaAsSugestoes(j);
    j.Acao("exp_Logico")->trigger();
    QCoreApplication::processEvents();
    // Fetched after the conversion, which makes the new logical schema the current one.
    TModelo* m = j.Modelo();
    ASSERT_EQ(m->TipoDeModelo(), TipoDeModelo::Logico);
    EXPECT_GT(Sobrepostos(m), 0) << "by default the conversion's places are kept";
    TMemoria& memoria = j.janela.Documentos()->Memoria();
    // Closes pending edits before the steps are counted, so that the conversion's own changes
    // don't end up in the step measured below.
    memoria.ConcluiEdicoes();
    const QStringList antes = Lugares(m);
    j.caixas.clear(); // the conversion's own warnings
    const QString passos = memoria.QtdDesfazer();

    j.janela.AtualizaAcoes();
    j.Acao("org_tabelas")->trigger();
    QCoreApplication::processEvents();
    memoria.ConcluiEdicoes();
    EXPECT_EQ(Sobrepostos(m), 0);
    EXPECT_EQ(memoria.QtdDesfazer().toInt(), passos.toInt() + 1);
    EXPECT_TRUE(j.caixas.isEmpty()) << j.caixas.join(u'\n').toStdString();

    j.janela.AtualizaAcoes();
    j.Acao("edt_Desfazer")->trigger();
    QCoreApplication::processEvents();
    // Asks the window for the model again and compares by value, since undo may rebuild the
    // objects.
    EXPECT_EQ(Lugares(j.Modelo()), antes);
}

TEST(OrganizaNaJanela, OpcaoDaConversao)
{
    // Outlives the inner block, so the second window starts from the file the first one wrote.
    PastaTemporaria pasta;
    {
        Janela j(Conceitual);
        TvxFmCfg& d = *j.janela.Cfg();
        ASSERT_EQ(d.Paginas()->tabText(TvxFmCfg::Conversao), "Conversão");
        EXPECT_EQ(d.OrganizarConversao()->text(), "Organizar o resultado da conversão");
        EXPECT_FALSE(j.janela.Configuracao()->OrganizarConversao) << "off by default";
        // Cancelled, the setting stays off; confirmed checked, it is on.
        for (const bool confirma : {false, true}) {
            // The second pass again expects an unchecked box although the first one checked it:
            // the form must be refilled from the settings each time it opens, or a cancelled
            // change would linger.
            Troca executa(TvxFmCfg::Executa, std::function<bool(TvxFmCfg&)>([confirma](TvxFmCfg& c) {
                              EXPECT_FALSE(c.OrganizarConversao()->isChecked());
                              c.OrganizarConversao()->setChecked(true);
                              return confirma;
                          }));
            j.Acao("cfg")->trigger();
            EXPECT_EQ(j.janela.Configuracao()->OrganizarConversao, confirma);
        }
        AceitaAsSugestoes(j);
        j.Acao("exp_Logico")->trigger();
        QCoreApplication::processEvents();
        ASSERT_EQ(j.Modelo()->TipoDeModelo(), TipoDeModelo::Logico);
        EXPECT_EQ(Sobrepostos(j.Modelo()), 0);
        ASSERT_TRUE(j.janela.GravaConfiguracao());
    }
    // Kept in the configuration file and read back at the next start.
    QFile conf(pasta.Conf());
    ASSERT_TRUE(conf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(conf.readAll().contains("<OrganizarConversao Valor=\"True\"/>"));
    Janela k;
    EXPECT_TRUE(k.janela.Configuracao()->OrganizarConversao);
}

} // namespace
