/*
 * Builds the page that shows an object's hidden attributes as a tree, and runs the commands that
 * create, edit, delete or show them again. Mostra fills a tree of nodes from the object's set and
 * makes one item per node; Selecionado goes the other way, from the current item through the node
 * address it holds to the attribute. The commands fetch the object and the attribute afresh, let
 * the window's hooks ask the user, change the set and end in Remonta. The last function is the
 * main window's opposite step, which hides a drawn attribute.
 */
#include "inspetor/ocultos.h"

#include <QAction>
#include <QHeaderView>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "att.h"
#include "inspetor/dlgoculto.h"
#include "documento/modelo.h"
#include "objects/atributo.h"
#include "objects/base.h"
#include "objects/generalizacao.h"
#include "objects/texto.h"
#include "janela/principal.h"
#include "recursos.h"
#include "janela/textos.h"

namespace {
// Each item of the tree keeps the address of the node it shows.
constexpr int PapelDoNo = Qt::UserRole;

QIcon IconeDoNo(int imagem)
{
    switch (imagem) {
    case TNoOculto::ImagemAtributo: return recursos::Icone(QStringLiteral("criar_atributo"));
    case TNoOculto::ImagemGrupo: return recursos::Icone(QStringLiteral("ao_Ocultar"));
    default: return {};
    }
}

// Goes depth first, adding a node's children to the tree itself when pai is null and under pai
// otherwise. The node passed in gets no item of its own, so the root in m_raiz never shows.
void CriaItens(const TNoOculto& no, QTreeWidgetItem* pai, QTreeWidget* arvore)
{
    for (const TNoOculto& f : no.Filhos) {
        auto* item = pai ? new QTreeWidgetItem(pai) : new QTreeWidgetItem(arvore);
        item->setText(0, f.Texto);
        item->setIcon(0, IconeDoNo(f.Imagem));
        // f is a reference into Filhos, so this is the address of the node itself and not of a
        // copy. It holds only while the node tree stays unchanged.
        item->setData(0, PapelDoNo, QVariant::fromValue(reinterpret_cast<quintptr>(&f)));
        CriaItens(f, item, arvore);
    }
}
} // namespace

TPaginaOcultos::TPaginaOcultos(TvxFmPrincipal* janela, QWidget* parent)
    : QWidget(parent), m_janela(janela), m_raiz(std::make_unique<TNoOculto>()),
      m_dados(std::make_unique<DadosAtributoOculto>())
{
    setObjectName(QStringLiteral("PaginaOcultos"));
    m_toolBar4 = new QToolBar(this);
    m_toolBar4->setObjectName(QStringLiteral("ToolBar4"));
    m_toolBar4->setWindowTitle(txt::AtributosOcultos);
    m_toolBar4->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_novo = m_toolBar4->addAction(txt::OcultoNovo, this, [this] { ao_NovoClick(); });
    m_novo->setObjectName(QStringLiteral("ao_Novo"));
    m_editar = m_toolBar4->addAction(txt::OcultoEditar, this, [this] { ao_EditarClick(); });
    m_editar->setObjectName(QStringLiteral("ao_Editar"));
    m_toolBar4->addSeparator();
    m_excluir = m_toolBar4->addAction(txt::OcultoExcluir, this, [this] { ao_ExcluirClick(); });
    m_excluir->setObjectName(QStringLiteral("ao_Excluir"));

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("TreeAtt"));
    m_tree->setAccessibleName(txt::AtributosOcultos);
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    // Long names and types scroll sideways instead of being cut short: the panel is narrow.
    m_tree->setTextElideMode(Qt::ElideNone);
    // The only column is also the last one; stretching it would override ResizeToContents and keep
    // it from growing wider than the panel.
    m_tree->header()->setStretchLastSection(false);
    m_tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] { AtualizaBotoesOcultos(); });

    m_toolBar5 = new QToolBar(this);
    m_toolBar5->setObjectName(QStringLiteral("ToolBar5"));
    m_toolBar5->setWindowTitle(txt::ExibirNoModelo);
    m_toolBar5->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_exibir = m_toolBar5->addAction(txt::ExibirNoModelo, this, [this] { ao_exibirClick(); });
    m_exibir->setObjectName(QStringLiteral("ao_exibir"));
    QFont negrito = m_exibir->font();
    negrito.setBold(true);
    m_exibir->setFont(negrito);
    // The tool bar makes its own button for the action; widgetForAction returns null if there is
    // none.
    if (QWidget* botao = m_toolBar5->widgetForAction(m_exibir))
        botao->setFont(negrito);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(m_toolBar4);
    l->addWidget(m_tree, 1);
    l->addWidget(m_toolBar5);

    // Made once, with the window, and kept; the window's hook shows it unless a test
    // answers instead.
    m_fmodal = new TvxFmFModal(janela);
    m_fmodal->setObjectName(QStringLiteral("vxFmFModal"));
    janela->DialogoOculto = [this](DadosAtributoOculto& d, int& pai, bool paiHabilitado) {
        return m_fmodal->Executa(d, pai, paiHabilitado);
    };
    // Runs last because it touches all four actions, which must exist by then. With no object set
    // yet it leaves them disabled.
    AtualizaBotoesOcultos();
}

// Defined here because the header only declares TNoOculto and DadosAtributoOculto, and unique_ptr
// needs the complete types to delete them.
TPaginaOcultos::~TPaginaOcultos() = default;

void TPaginaOcultos::Mostra(TBase* objeto)
{
    m_objeto = objeto;
    // The items go before the nodes whose addresses they keep.
    m_tree->clear();
    *m_raiz = TNoOculto();
    if (objeto && !m_janela->SemModelo()) {
        objeto->AOcultos().MostraNaArvore(*m_raiz);
        // The node tree has to be complete before the items are made, since adding nodes later
        // might move the ones whose addresses are already stored.
        CriaItens(*m_raiz, nullptr, m_tree);
        m_tree->expandAll();
    }
    AtualizaBotoesOcultos();
}

// Null without an object, without a current item, or when the object's set finds no attribute for
// the node, so callers test the result even if something is chosen in the tree.
TAtributoOculto* TPaginaOcultos::Selecionado() const
{
    TBase* O = m_objeto;
    const QTreeWidgetItem* item = m_tree->currentItem();
    if (!O || !item)
        return nullptr;
    const auto* no = reinterpret_cast<const TNoOculto*>(item->data(0, PapelDoNo).value<quintptr>());
    return O->AOcultos().BuscaPorNo(no);
}

// The buttons and the commands share this test, so a command called directly, not through its
// button, is held to the same rule.
TBase* TPaginaOcultos::ObjetoEditavel() const
{
    TBase* O = m_objeto;
    if (m_janela->SemModelo() || !O || Eh<TBaseTexto>(O) || Eh<TEspecializacao>(O))
        return nullptr;
    return O;
}

// Starts from everything disabled and enables what applies: an editable object allows a new
// attribute, a chosen attribute allows editing and deleting, and only one without a parent can be
// shown in the drawing. For a child attribute, edit and delete are on and show is off.
void TPaginaOcultos::AtualizaBotoesOcultos()
{
    for (QAction* a : {m_novo, m_editar, m_excluir, m_exibir})
        a->setEnabled(false);
    if (!ObjetoEditavel())
        return;
    m_novo->setEnabled(true);
    if (TAtributoOculto* H = Selecionado()) {
        m_excluir->setEnabled(true);
        m_editar->setEnabled(true);
        m_exibir->setEnabled(!H->Pai);
    }
}

// The values travel both ways in m_dados, so the caller fills it first and reads it after a true
// result. With no hook set the result is false, the same as a cancelled dialog.
bool TPaginaOcultos::Dialogo(int& pai, bool paiHabilitado)
{
    return m_janela->DialogoOculto && m_janela->DialogoOculto(*m_dados, pai, paiHabilitado);
}

// The refill replaces the nodes and items of this page, so commands call it last and use no node
// or item obtained earlier.
void TPaginaOcultos::Remonta(TBase* objeto)
{
    m_janela->MontaInspetor(objeto);
}

void TPaginaOcultos::ao_NovoClick()
{
    TBase* O = ObjetoEditavel();
    if (!O)
        return;
    TAtributoOculto* H = Selecionado();
    // With an attribute chosen, the new one is offered as its child and the dialog lets the user
    // change that; with none, it can only go to the top level.
    int pai = H ? TvxFmFModal::PaiComposicao : TvxFmFModal::PaiAtributoOculto;
    DadosAtributoOculto& d = *m_dados;
    d.nome.clear();
    d.tipo.clear();
    // A maximum of 0 means single-valued, in step with multivalorado being false.
    d.maximo = 0;
    d.multivalorado = d.identificador = d.composto = false;
    if (Dialogo(pai, H != nullptr)) {
        // The name is checked after the dialog closes; an empty one leaves the set and the
        // schema's altered mark as they were.
        if (d.nome.isEmpty()) {
            m_janela->MostraMensagem(nullptr, txt::NomeDoAtributoInvalido, false);
        } else {
            // pai is read again because the dialog receives it by reference and may have changed
            // the choice.
            if (H && pai == TvxFmFModal::PaiComposicao)
                H->AdicionaFilho(d.nome, d.tipo, d.minimo, d.maximo, d.identificador, QPoint(-1, -1));
            else
                O->AOcultos().Adiciona(d.nome, d.tipo, d.minimo, d.maximo, d.identificador, QPoint(-1, -1));
            // The set is saved with the schema.
            if (O->Modelo())
                O->Modelo()->MarcaAlterado();
        }
    }
    Remonta(O);
}

void TPaginaOcultos::ao_EditarClick()
{
    TBase* O = ObjetoEditavel();
    if (!O)
        return;
    TAtributoOculto* H = Selecionado();
    if (!H) {
        m_janela->MostraMensagem(nullptr, txt::SelecioneAtributoValido, false);
        Remonta(O);
        return;
    }
    int pai = TvxFmFModal::PaiAtributoOculto;
    // The dialog works on this copy, so cancelling leaves the attribute untouched.
    DadosAtributoOculto& d = *m_dados;
    d.nome = H->Nome;
    d.tipo = H->Tipo;
    d.multivalorado = H->Multivalorado();
    if (d.multivalorado) {
        d.maximo = H->MaxCard();
        d.minimo = H->MinCard();
    } else {
        d.maximo = 0;
    }
    d.identificador = H->Identificador;
    d.composto = H->Composto();
    // The parent choice is disabled and pai is not read afterwards: editing never moves an
    // attribute within the tree.
    if (Dialogo(pai, false)) {
        if (d.nome.isEmpty()) {
            m_janela->MostraMensagem(nullptr, txt::NomeDoAtributoInvalido, false);
        } else {
            H->Nome = d.nome;
            // Unchecking "Multivalorado" makes it single-valued: the one place a
            // maximum of 0 is stored after creation.
            if (d.maximo == 0)
                H->SetNaoMultivalorado();
            else
                H->SetMaxCard(d.maximo);
            H->SetMinCard(d.minimo);
            H->Identificador = d.identificador;
            H->Tipo = d.tipo;
            if (O->Modelo())
                O->Modelo()->MarcaAlterado();
        }
    }
    Remonta(O);
}

void TPaginaOcultos::ao_ExcluirClick()
{
    TBase* O = ObjetoEditavel();
    if (!O)
        return;
    if (TAtributoOculto* H = Selecionado()) {
        // Deleting needs an explicit yes; with no question hook set, nothing is removed.
        if (m_janela->Pergunta &&
            m_janela->Pergunta(txt::AtributoOculto, txt::ConfirmaExclusaoDoOculto(H->Nome), true)) {
            O->AOcultos().Remove(H);
            if (O->Modelo())
                O->Modelo()->MarcaAlterado();
        }
    } else {
        m_janela->MostraMensagem(nullptr, txt::SelecioneAtributoValido, false);
    }
    Remonta(O);
}

void TPaginaOcultos::ao_exibirClick()
{
    TBase* O = ObjetoEditavel();
    if (!O)
        return;
    TAtributoOculto* H = Selecionado();
    if (!H || H->Pai) {
        m_janela->MostraMensagem(nullptr, txt::SelecioneAtributoValido, false);
    } else if (O->Modelo() && O->Modelo()->ExibeAtributo(H, O)) {
        // Leaves the hidden set only once ExibeAtributo has succeeded. Removing it first would
        // lose the attribute whenever the schema could not show it.
        O->AOcultos().Remove(H);
    }
    Remonta(O);
}

// ---------------------------------------------------------------------------
// the main window's command "Ocultar atributo"

void TvxFmPrincipal::ao_OcultarExecute()
{
    // The cast gives null both for no object and for one that is not an attribute, and the command
    // then ends silently. The message is kept for an attribute the schema refuses to hide.
    auto* A = dynamic_cast<TAtributo*>(ObjetoDoComando());
    if (!A)
        return;
    if (!m_modeloAtual->OcultaAtributo(A))
        MostraMensagem(nullptr, txt::NaoFoiPossivelOcultar, false);
}
