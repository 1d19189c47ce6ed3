#pragma once
// TPaginaOcultos: the right-hand panel's page "Atr. ocultos". It shows the hidden
// attributes of the selected object as a tree and adds, edits, deletes and shows them
// again through the main window's boxes and its hidden-attribute dialog hook.

#include <QWidget>
#include <memory>

#include "base/componente.h"

class QAction;
class QToolBar;
class QTreeWidget;
class TAtributoOculto;
class TBase;
class TvxFmFModal;
class TvxFmPrincipal;
struct DadosAtributoOculto;
struct TNoOculto;

class TPaginaOcultos : public QWidget {
public:
    TPaginaOcultos(TvxFmPrincipal* janela, QWidget* parent);
    ~TPaginaOcultos() override;

    // Refills the tree for the object (none: empty) and updates the buttons.
    void Mostra(TBase* objeto);
    void AtualizaBotoesOcultos();
    // The hidden attribute of the chosen node of the tree, or none.
    TAtributoOculto* Selecionado() const;

    // The commands of the page's buttons.
    void ao_NovoClick();
    void ao_EditarClick();
    void ao_ExcluirClick();
    void ao_exibirClick();

    QTreeWidget* TreeAtt() const { return m_tree; }
    QToolBar* ToolBar4() const { return m_toolBar4; }
    QToolBar* ToolBar5() const { return m_toolBar5; }
    QAction* ao_Novo() const { return m_novo; }
    QAction* ao_Editar() const { return m_editar; }
    QAction* ao_Excluir() const { return m_excluir; }
    QAction* ao_exibir() const { return m_exibir; }
    TvxFmFModal* FModal() const { return m_fmodal; }

private:
    // The object the commands act on: one that exists and is neither a text nor a
    // specialisation, in an open schema; else none.
    TBase* ObjetoEditavel() const;
    // Shows the dialog through the window's hook; true on "Pronto".
    bool Dialogo(int& pai, bool paiHabilitado);
    // After every command: the inspector and this page follow the object again.
    void Remonta(TBase* objeto);

    TvxFmPrincipal* m_janela;
    TRef<TBase> m_objeto;
    // The nodes the tree shows; each item keeps the address of its node.
    std::unique_ptr<TNoOculto> m_raiz;
    // The dialog's values, kept between uses as the dialog itself is.
    std::unique_ptr<DadosAtributoOculto> m_dados;
    QToolBar* m_toolBar4;
    QToolBar* m_toolBar5;
    QTreeWidget* m_tree;
    QAction* m_novo;
    QAction* m_editar;
    QAction* m_excluir;
    QAction* m_exibir;
    TvxFmFModal* m_fmodal;
};
