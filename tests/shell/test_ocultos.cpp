// The page "Atr. ocultos": its tree, its buttons and their rules, the commands with the
// hidden-attribute dialog answered by the test, the dialog itself, and "Ocultar atributo".

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <deque>

#include "att.h"
#include "inspetor/dlgoculto.h"
#include "janela.h"
#include "objects/atributo.h"
#include "objects/entidade.h"
#include "objects/generalizacao.h"
#include "objects/relacao.h"
#include "objects/texto.h"
#include "inspetor/ocultos.h"

namespace {

// What the dialog was given, and the answer the test gives back.
struct PedidoOculto {
    // A copy of what the command passed in, taken before the answer overwrites it, so tests can
    // check the offered values and the result separately.
    DadosAtributoOculto dados;
    int pai = 0;
    bool paiHabilitado = false;
};
// One scripted answer. With pronto false the dialog counts as cancelled, and dados and pai are
// ignored.
struct RespostaOculto {
    bool pronto = true;
    DadosAtributoOculto dados;
    int pai = -1; // -1: leave Pai as offered
};

// A window with one entity "Cliente" holding a composite hidden attribute endereco
// (rua, cidade) and a multivalued one fone, selected; the dialog is answered here.
struct Pagina : Janela {
    // These pointers are set once in the constructor and never refreshed. A test that excludes or
    // shows an attribute must not read through its old pointer afterwards.
    TEntidade* E = nullptr;
    TAtributoOculto* endereco = nullptr;
    TAtributoOculto* rua = nullptr;
    TAtributoOculto* fone = nullptr;
    std::vector<PedidoOculto> pedidos;
    // Answers are used up in order, one per dialog call, so they have to be queued before the
    // command runs.
    std::deque<RespostaOculto> respostas;

    Pagina()
    {
        // The lambda captures this, so the fixture must stay where it was built. d and pai are
        // references: writing to them is how the answer reaches the command.
        janela.DialogoOculto = [this](DadosAtributoOculto& d, int& pai, bool paiHabilitado) {
            pedidos.push_back({d, pai, paiHabilitado});
            // With no answer queued the call acts as a cancel, yet it still appears in pedidos.
            if (respostas.empty())
                return false;
            // Copied, not referenced, because pop_front destroys the element on the next line.
            const RespostaOculto r = respostas.front();
            respostas.pop_front();
            if (!r.pronto)
                return false;
            d = r.dados;
            if (r.pai >= 0)
                pai = r.pai;
            return true;
        };
        Cria(Ferramenta::Entidade, QPoint(200, 200));
        E = dynamic_cast<TEntidade*>(Modelo()->Objetos().front());
        E->SetNome(QStringLiteral("Cliente"));
        // The two numbers are minimum, then maximum. Here 1, 0 means single-valued, since a
        // maximum of 0 stands for no multiplicity.
        endereco = E->AOcultos().Adiciona(QStringLiteral("endereco"), QString(), 1, 0, false, QPoint(120, 210));
        rua = endereco->AdicionaFilho(QStringLiteral("rua"), QStringLiteral("Texto(40)"), 1, 0, false, QPoint(-1, -1));
        endereco->AdicionaFilho(QStringLiteral("cidade"), QStringLiteral("Texto(30)"), 1, 0, false, QPoint(-1, -1));
        // Minimum 0 and maximum 21 show as "(0,n)", because 21 is the value for "n". The true
        // makes it an identifier.
        fone = E->AOcultos().Adiciona(QStringLiteral("fone"), QStringLiteral("Texto(9)"), 0, 21, true, QPoint(-1, -1));
        // Selected last, so the page fills its tree from the complete set of attributes.
        Seleciona(E);
    }

    TPaginaOcultos* P() const { return janela.PaginaOcultos(); }
    void Seleciona(TBase* o)
    {
        Modelo()->SelecionaObjeto(o);
        // Lets pending events run, so the page has caught up with the selection before a test
        // reads it.
        QCoreApplication::processEvents();
    }
    // Chooses the first node of the tree with that text (none for an empty text).
    void Escolhe(const QString& texto)
    {
        QTreeWidget* t = P()->TreeAtt();
        if (texto.isEmpty()) {
            t->setCurrentItem(nullptr);
            return;
        }
        // The recursive flag is needed to reach components and property rows below the top level.
        // Texts such as "Propriedades" occur several times, and the first match is the one chosen.
        const auto itens = t->findItems(texto, Qt::MatchExactly | Qt::MatchRecursive);
        // A failed ASSERT returns from this helper only. The calling test goes on with the
        // previous choice still current.
        ASSERT_FALSE(itens.isEmpty()) << texto.toStdString();
        t->setCurrentItem(itens.front());
    }
    // Gives the texts of the enabled actions in a fixed order, joined by "|", so one string
    // comparison checks all four. An empty string means that none is enabled.
    QString Botoes() const
    {
        QStringList r;
        for (QAction* a : {P()->ao_Novo(), P()->ao_Editar(), P()->ao_Excluir(), P()->ao_exibir()})
            if (a->isEnabled())
                r << a->text();
        return r.join(u'|');
    }
    // Lists the tree depth first, each text preceded by one space per level. So " fone" is a
    // top-level attribute under "Atributos:", while "   rua" is a component two levels deeper.
    QStringList Arvore() const
    {
        QStringList r;
        // A std::function held by reference, because the lambda has to call itself.
        std::function<void(QTreeWidgetItem*, int)> desce = [&](QTreeWidgetItem* i, int nivel) {
            r << QString(nivel, u' ') + i->text(0);
            for (int k = 0; k < i->childCount(); ++k)
                desce(i->child(k), nivel + 1);
        };
        for (int k = 0; k < P()->TreeAtt()->topLevelItemCount(); ++k)
            desce(P()->TreeAtt()->topLevelItem(k), 0);
        return r;
    }
    // Names of the set's own items only. Components are not included, so endereco appears but rua
    // does not.
    static QStringList Nomes(const TConjPAtt& c)
    {
        QStringList r;
        for (int i = 0; i < c.Count(); ++i)
            r << c.Item(i)->Nome;
        return r;
    }
};

// The defaults describe a single-valued attribute: maximum 0, minimum 1. Maximum comes before
// minimum here, the reverse of Adiciona. composto is not set, so a test that needs it assigns it
// afterwards.
DadosAtributoOculto Dados(const char* nome, const char* tipo, bool multivalorado = false, int maximo = 0,
                          int minimo = 1, bool identificador = false)
{
    DadosAtributoOculto d;
    d.nome = QString::fromUtf8(nome);
    d.tipo = QString::fromUtf8(tipo);
    d.multivalorado = multivalorado;
    d.maximo = maximo;
    d.minimo = minimo;
    d.identificador = identificador;
    return d;
}

} // namespace

TEST(PaginaOcultos, BarrasArvoreEBotoesPelaEscolha)
{
    PastaTemporaria pasta;
    Pagina j;
    QStringList textos;
    for (QAction* a : j.P()->ToolBar4()->actions())
        textos << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(textos, QStringList({"Novo", "Editar", "-", "Excluir"}));
    ASSERT_EQ(j.P()->ToolBar5()->actions().size(), 1);
    // The two spaces are part of the action's text, and the expected button strings below repeat
    // them.
    EXPECT_EQ(j.P()->ao_exibir()->text(), "Exibir no  modelo");
    EXPECT_TRUE(j.P()->ToolBar5()->widgetForAction(j.P()->ao_exibir())->font().bold());
    EXPECT_EQ(j.janela.Opcoes()->widget(1), j.P());

    // The selection fills the tree.
    EXPECT_EQ(
        j.Arvore(),
        QStringList({"Atributos:", " endereco", "  Propriedades", "   Identificador: Não", "   Tipo: ", "  Atributos",
                     "   rua", "    Propriedades", "     Identificador: Não", "     Tipo: Texto(40)", "   cidade",
                     "    Propriedades", "     Identificador: Não", "     Tipo: Texto(30)", " fone", "  Propriedades",
                     "   Cardinalidade: (0,n)", "   Identificador: Sim", "   Tipo: Texto(9)"}));

    // Each pair is a tree node and the buttons expected once it is chosen. Property rows and group
    // headings are not attributes, so they leave only "Novo", just as an empty choice does.
    const std::pair<const char*, const char*> casos[] = {
        {"", "Novo"},
        {"endereco", "Novo|Editar|Excluir|Exibir no  modelo"},
        {"rua", "Novo|Editar|Excluir"}, // a component is not shown on its own
        {"Propriedades", "Novo"},
        {"Tipo: Texto(9)", "Novo"},
        {"fone", "Novo|Editar|Excluir|Exibir no  modelo"},
    };
    for (const auto& [no, botoes] : casos) {
        j.Escolhe(QString::fromUtf8(no));
        EXPECT_EQ(j.Botoes(), botoes) << no;
        if (*no) {
            // Selecionado must give an attribute exactly where "Editar" is enabled: set for "rua",
            // null for "Propriedades".
            EXPECT_EQ(j.P()->Selecionado() != nullptr, QString::fromUtf8(botoes).contains("Editar")) << no;
        }
    }

    // Nothing selected, a text or a specialisation: no button, whatever the tree holds.
    auto* texto = new TTexto(j.Modelo());
    texto->AOcultos().Adiciona(QStringLiteral("x"), QString(), 1, 0, false, QPoint(-1, -1));
    auto* esp = new TEspecializacao(j.Modelo());
    esp->AOcultos().Adiciona(QStringLiteral("x"), QString(), 1, 0, false, QPoint(-1, -1));
    // The list type is spelled out because nullptr and two different pointer types give no common
    // type to deduce.
    for (TBase* o : std::initializer_list<TBase*>{nullptr, texto, esp}) {
        j.Seleciona(o);
        // With no object selected the tree is empty, and looking for "x" would fail inside
        // Escolhe.
        if (o)
            j.Escolhe(QStringLiteral("x"));
        EXPECT_EQ(j.Botoes(), "") << (o ? o->ClassName() : "nada");
    }
    // The specialisation was the last object selected in the loop. The single top-level item is
    // the "Atributos:" root.
    EXPECT_EQ(j.P()->TreeAtt()->topLevelItemCount(), 1); // still shown for the specialisation
    j.Seleciona(nullptr);
    EXPECT_EQ(j.P()->TreeAtt()->topLevelItemCount(), 0);
}

TEST(PaginaOcultos, NovoNoTopoOuNaComposicaoEscolhida)
{
    PastaTemporaria pasta;
    Pagina j;
    // Clears the modified flag after the fixture's own changes, so the check further down reflects
    // only what "Novo" did.
    j.Modelo()->MarcaAlterado(false);
    // Nothing chosen: a top-level one, Pai fixed at "Atributo oculto"; the values start empty.
    j.respostas.push_back({true, Dados("cpf", "Texto(11)", true, 21, 0, true)});
    // The dialog is answered inside trigger(), so the request is already recorded when it returns.
    j.P()->ao_Novo()->trigger();
    ASSERT_EQ(j.pedidos.size(), 1u);
    EXPECT_EQ(j.pedidos[0].pai, TvxFmFModal::PaiAtributoOculto);
    EXPECT_FALSE(j.pedidos[0].paiHabilitado);
    EXPECT_EQ(j.pedidos[0].dados.nome, "");
    EXPECT_EQ(j.pedidos[0].dados.maximo, 0);
    EXPECT_FALSE(j.pedidos[0].dados.multivalorado);
    ASSERT_EQ(j.Nomes(j.E->AOcultos()), QStringList({"endereco", "fone", "cpf"}));
    // New attributes go to the end of the set: after endereco and fone, cpf has index 2.
    const TAtributoOculto* cpf = j.E->AOcultos().Item(2);
    EXPECT_EQ(cpf->TextoCardinalidade(), "(0,n)");
    EXPECT_TRUE(cpf->Identificador);
    EXPECT_EQ(cpf->Tipo, "Texto(11)");
    // The dialog supplies no position, so the new attribute gets (-1, -1).
    EXPECT_EQ(cpf->Posicao, QPoint(-1, -1));
    EXPECT_TRUE(j.Arvore().contains(" cpf")); // the page follows
    EXPECT_TRUE(j.Modelo()->Modificado());    // the set is saved with the schema

    // A component chosen: offered as its composition, enabled.
    j.Escolhe(QStringLiteral("rua"));
    j.respostas.push_back({true, Dados("numero", "Número(1)")});
    j.P()->ao_NovoClick();
    EXPECT_EQ(j.pedidos.back().pai, TvxFmFModal::PaiComposicao);
    EXPECT_TRUE(j.pedidos.back().paiHabilitado);
    ASSERT_EQ(j.rua->QtdFilhos(), 1);
    EXPECT_EQ(j.rua->Filho(0)->Nome, "numero");
    // A component, however deep, points to the entity's set and not to one of its own.
    EXPECT_EQ(j.rua->Filho(0)->Conjunto, &j.E->AOcultos());
    EXPECT_EQ(j.rua->Filho(0)->MaxCard(), 0);

    // Switched to "Atributo oculto", it goes to the top level instead.
    j.Escolhe(QStringLiteral("rua"));
    j.respostas.push_back({true, Dados("bairro", "Texto(1)"), TvxFmFModal::PaiAtributoOculto});
    j.P()->ao_NovoClick();
    // Still 1: that is "numero" from the step before, and "bairro" was not added beside it.
    EXPECT_EQ(j.rua->QtdFilhos(), 1);
    EXPECT_EQ(j.Nomes(j.E->AOcultos()).last(), "bairro");

    // An empty name is refused; a cancelled dialog changes nothing.
    const QString antes = j.E->AOcultos().TextoOcultos();
    j.respostas.push_back({true, Dados("", "Texto(1)")});
    j.P()->ao_NovoClick();
    EXPECT_EQ(j.caixas, QStringList({"Erro na Operação|Nome do atributo inválido!"}));
    j.respostas.push_back({false, Dados("nada", "")});
    j.P()->ao_NovoClick();
    EXPECT_EQ(j.E->AOcultos().TextoOcultos(), antes);
    EXPECT_EQ(j.caixas.size(), 1);
}

TEST(PaginaOcultos, EditarLevaEDevolveOsValores)
{
    PastaTemporaria pasta;
    Pagina j;
    // Without a hidden attribute chosen.
    j.P()->ao_EditarClick();
    EXPECT_EQ(j.caixas, QStringList({"Erro na Operação|Selecione um atributo válido!"}));
    EXPECT_TRUE(j.pedidos.empty());

    // A multivalued one made single-valued, renamed and retyped.
    j.Escolhe(QStringLiteral("fone"));
    j.respostas.push_back({true, Dados("telefone", "Número(1)", false, 0, 1, false)});
    j.P()->ao_Editar()->trigger();
    ASSERT_EQ(j.pedidos.size(), 1u);
    // A reference into the vector, valid only until the next dialog call adds a request and may
    // move the elements.
    const PedidoOculto& p = j.pedidos[0];
    EXPECT_EQ(p.pai, TvxFmFModal::PaiAtributoOculto);
    EXPECT_FALSE(p.paiHabilitado);
    EXPECT_EQ(p.dados.nome, "fone");
    EXPECT_EQ(p.dados.tipo, "Texto(9)");
    EXPECT_TRUE(p.dados.multivalorado);
    EXPECT_EQ(p.dados.maximo, 21);
    EXPECT_EQ(p.dados.minimo, 0);
    EXPECT_TRUE(p.dados.identificador);
    EXPECT_FALSE(p.dados.composto);
    // Editing changes the existing object in place, so the fixture's pointer still reaches it
    // under its new name.
    EXPECT_EQ(j.fone->Nome, "telefone");
    EXPECT_EQ(j.fone->Tipo, "Número(1)");
    EXPECT_EQ(j.fone->MaxCard(), 0);
    EXPECT_FALSE(j.fone->Identificador);
    EXPECT_TRUE(j.Arvore().contains(" telefone"));

    // A single-valued composite one goes in with maximum 0; made multivalued (1,3).
    j.Escolhe(QStringLiteral("endereco"));
    j.respostas.push_back({true, Dados("endereco", "", true, 3, 1, false)});
    j.P()->ao_EditarClick();
    EXPECT_EQ(j.pedidos.back().dados.maximo, 0);
    EXPECT_FALSE(j.pedidos.back().dados.multivalorado);
    EXPECT_TRUE(j.pedidos.back().dados.composto);
    EXPECT_EQ(j.endereco->TextoCardinalidade(), "(1,3)");

    // An empty name is refused and changes nothing.
    j.Escolhe(QStringLiteral("rua"));
    j.respostas.push_back({true, Dados("", "x")});
    j.P()->ao_EditarClick();
    EXPECT_EQ(j.caixas.last(), "Erro na Operação|Nome do atributo inválido!");
    // Both fields are checked because the answer also carried the type "x": a refused name must
    // stop the other values from being written too.
    EXPECT_EQ(j.rua->Nome, "rua");
    EXPECT_EQ(j.rua->Tipo, "Texto(40)");
}

TEST(PaginaOcultos, ExcluirPerguntaEExibirVoltaAoDesenho)
{
    PastaTemporaria pasta;
    Pagina j;
    // The slots are called directly because a disabled action ignores trigger(), and with nothing
    // chosen these two are disabled.
    j.P()->ao_ExcluirClick();
    j.P()->ao_exibirClick();
    EXPECT_EQ(j.caixas, QStringList({"Erro na Operação|Selecione um atributo válido!",
                                     "Erro na Operação|Selecione um atributo válido!"}));
    EXPECT_TRUE(j.perguntas.isEmpty());

    // "No" keeps it; "Yes" deletes a component from its composite.
    j.Escolhe(QStringLiteral("rua"));
    // The answer to the next confirmation question, set before the command asks it.
    j.sim = {false};
    j.P()->ao_Excluir()->trigger();
    EXPECT_EQ(j.perguntas, QStringList({"Atributo oculto|Confirma a exclusão do atributo \"rua\"?"}));
    EXPECT_EQ(j.endereco->QtdFilhos(), 2);
    j.Escolhe(QStringLiteral("rua"));
    j.sim = {true};
    j.P()->ao_ExcluirClick();
    ASSERT_EQ(j.endereco->QtdFilhos(), 1);
    EXPECT_EQ(j.endereco->Filho(0)->Nome, "cidade");
    // The three spaces matter: contains compares whole entries, so with another indent this check
    // would pass without proving anything.
    EXPECT_FALSE(j.Arvore().contains("   rua"));

    // A component is not shown on its own.
    j.Escolhe(QStringLiteral("cidade"));
    j.P()->ao_exibirClick();
    // Two messages came from the calls at the start of the test, and the third is this refusal.
    EXPECT_EQ(j.caixas.size(), 3);
    EXPECT_EQ(j.E->Atributos().Count(), 0);

    // A top-level one comes back as an attribute of the object, where it was.
    j.Escolhe(QStringLiteral("endereco"));
    j.P()->ao_exibir()->trigger();
    ASSERT_EQ(j.E->Atributos().Count(), 1);
    auto* A = dynamic_cast<TAtributo*>(j.E->Atributos().Item(0));
    ASSERT_TRUE(A);
    EXPECT_EQ(A->Nome(), "endereco");
    EXPECT_EQ(j.Nomes(j.E->AOcultos()), QStringList({"fone"}));
    // The remaining component moves into the new attribute's own hidden set, where it is now a
    // top-level item.
    EXPECT_EQ(j.Nomes(A->AOcultos()), QStringList({"cidade"}));
    EXPECT_EQ(j.Arvore().first(), "Atributos:");
    EXPECT_FALSE(j.Arvore().contains(" endereco"));
    EXPECT_EQ(j.caixas.size(), 3);
}

TEST(PaginaOcultos, OcultarAtributoPeloComando)
{
    PastaTemporaria pasta;
    Pagina j;
    TAtributo* A = TAtributo::CriaAtributo(j.E, QStringLiteral("nome"));
    j.Seleciona(A);
    EXPECT_EQ(j.P()->TreeAtt()->topLevelItemCount(), 0);
    // Asserted first, because triggering a disabled action would do nothing and the later checks
    // would fail for an unclear reason.
    ASSERT_TRUE(j.Habilitada("ao_Ocultar"));
    j.Acao("ao_Ocultar")->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(j.caixas.isEmpty());
    // Hiding the attribute leaves nothing selected, and A must not be used from here on.
    EXPECT_EQ(j.Modelo()->ObjetoAtual(), nullptr);
    EXPECT_EQ(j.E->Atributos().Count(), 0);
    EXPECT_EQ(j.Nomes(j.E->AOcultos()), QStringList({"endereco", "fone", "nome"}));
    j.Seleciona(j.E);
    EXPECT_TRUE(j.Arvore().contains(" nome"));

    // Refused for an attribute of an associative entity's relationship: the warning, then the error.
    j.Cria(Ferramenta::EntidadeAssoss, QPoint(500, 300));
    TEntidadeAssoss* EA = nullptr;
    for (TBase* o : j.Modelo()->Objetos())
        if (auto* e = dynamic_cast<TEntidadeAssoss*>(o))
            EA = e;
    ASSERT_TRUE(EA);
    // Attached to the relationship inside the associative entity, not to the entity itself, which
    // is the case the command refuses.
    TAtributo* data = TAtributo::CriaAtributo(EA->Relacao(), QStringLiteral("data"));
    j.Seleciona(data);
    j.Acao("ao_Ocultar")->trigger();
    EXPECT_EQ(j.caixas, QStringList({"Aviso:|Um atributo pertencente à um relacionamento\rem uma entidade "
                                     "associativa não pode ser ocultado!",
                                     "Erro na Operação|Não foi possível ocultar o atributo!"}));
    EXPECT_EQ(EA->Relacao()->Atributos().Count(), 1);
}

TEST(DialogoOculto, CarregaELeComoAsRegrasDizem)
{
    PastaTemporaria pasta;
    Janela j;
    TvxFmFModal* f = j.janela.PaginaOcultos()->FModal();
    EXPECT_EQ(f->windowTitle(), "Inserção e Edição de atributo oculto");
    EXPECT_EQ(f->size(), QSize(356, 195));
    // Entry i stands for the maximum i + 1: index 0 is "01", index 19 is "20", and index 20 is
    // "n", hence 21 for "n".
    EXPECT_EQ(f->MaxCard()->count(), 21);
    EXPECT_EQ(f->MaxCard()->itemText(0), "01");
    EXPECT_EQ(f->MaxCard()->itemText(19), "20");
    EXPECT_EQ(f->MaxCard()->itemText(20), "n");
    EXPECT_EQ(f->MinCard()->itemText(0), "0");
    EXPECT_FALSE(f->MinCard()->isEditable());
    EXPECT_TRUE(f->Tipo()->isEditable());
    QStringList tipos;
    for (int i = 0; i < f->Tipo()->count(); ++i)
        tipos << f->Tipo()->itemText(i);
    EXPECT_EQ(tipos, QStringList({"Texto(1)", "Número(1)", "Caracter", "Booleano", "Moeda"}));
    EXPECT_EQ(f->Pai()->itemText(0), "Composição do atributo selecionado");
    EXPECT_EQ(f->Pai()->itemText(1), "Atributo oculto");
    EXPECT_TRUE(f->Pronto()->isDefault());

    // A single-valued attribute: "n" and "1", both disabled until "Multivalorado" is checked.
    DadosAtributoOculto d = Dados("cor", "Caracter");
    d.composto = true;
    f->CarregaDialogo(d);
    EXPECT_EQ(f->nome()->text(), "cor");
    EXPECT_EQ(f->Tipo()->currentText(), "Caracter");
    // The list has no entry for a maximum of 0, so a single-valued attribute shows "n".
    EXPECT_EQ(f->MaxCard()->currentText(), "n");
    EXPECT_EQ(f->MinCard()->currentText(), "1");
    EXPECT_FALSE(f->MaxCard()->isEnabled());
    EXPECT_FALSE(f->MinCard()->isEnabled());
    EXPECT_EQ(f->composto()->text(), "Composto: Sim");
    f->multivalorado()->setChecked(true);
    EXPECT_TRUE(f->MaxCard()->isEnabled());
    EXPECT_TRUE(f->MinCard()->isEnabled());
    // Index 2 is the entry for 3, which is the maximum read back below.
    f->MaxCard()->setCurrentIndex(2);
    f->MinCard()->setCurrentIndex(0);
    f->Identificador()->setChecked(true);
    f->nome()->setText("cores");
    DadosAtributoOculto lido;
    f->LeDialogo(lido);
    EXPECT_EQ(lido.nome, "cores");
    EXPECT_EQ(lido.tipo, "Caracter");
    EXPECT_EQ(lido.maximo, 3);
    EXPECT_EQ(lido.minimo, 0);
    EXPECT_TRUE(lido.multivalorado);
    EXPECT_TRUE(lido.identificador);

    // A multivalued one shows its cardinality; unchecked, the maximum is 0 and the minimum stays.
    f->CarregaDialogo(Dados("fone", "Texto(9)", true, 21, 0));
    EXPECT_EQ(f->MaxCard()->currentText(), "n");
    EXPECT_EQ(f->MinCard()->currentText(), "0");
    EXPECT_TRUE(f->MaxCard()->isEnabled());
    EXPECT_EQ(f->composto()->text(), "Composto: Não");
    f->multivalorado()->setChecked(false);
    EXPECT_FALSE(f->MinCard()->isEnabled());
    // Starts with values that differ from the expected ones, so the 0 and the false below must
    // have been written by LeDialogo. The minimum of 1 is the one passed in here, not the "0" the
    // dialog was loaded with.
    DadosAtributoOculto unico = Dados("x", "y", true, 5, 1);
    f->LeDialogo(unico);
    EXPECT_EQ(unico.maximo, 0);
    EXPECT_EQ(unico.minimo, 1);
    EXPECT_FALSE(unico.multivalorado);
}
