#pragma once
// TvxFmTmplFisico ("Tipos, Campos e Complementos pré-definidos"): the editor of a schema's
// conversion template. Four pages list the template's items by group; the page "DDL"
// edits the table and field patterns, the key switches and the separator, and lists the
// wildcards. Item changes reach the template at once; the DDL page waits for "Efetivar
// alterações". Made for one use by the main window.

#include <QDialog>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;
class TMngTemplate;
class TMngTemplateItem;
class TModelo;
class TvxDM;

class TvxFmTmplFisico : public QDialog {
public:
    // Edits the template of modelo; the file dialogs come from dm. Centred on the
    // parent's window.
    TvxFmTmplFisico(TModelo* modelo, TvxDM& dm, QWidget* parent);

    // Shows the editor modally. Tests drive it instead.
    static std::function<bool(TvxFmTmplFisico& editor)> Executa;

    // Fills the lists and the DDL page from the template; the DDL page is then unchanged.
    void CarregaTela();
    // The DDL page holds changes not yet applied to the template.
    bool DDLAlterada() const { return m_ddlAlterada; }
    // The group of the active page; empty on the page "DDL".
    QString GrupoAtivo() const;
    // The list of a group's page; none for any other group.
    QTableWidget* ListaDoGrupo(const QString& grupo) const;

    // ---- handlers ----
    void acNovoExecute();
    void acEditarExecute();
    void acExcluirExecute();
    void arqImportarExecute();
    void arqExportarExecute();
    void acFecharExecute();
    void ddlAplicarExecute();

    // ---- controls (tests drive them) ----
    QMenuBar* Menu() const { return m_menu; }
    QTabWidget* Pg() const { return m_pg; }
    QTabWidget* PgDDL() const { return m_pgDDL; }
    QTableWidget* lvCampos() const { return m_listas[0]; }
    QTableWidget* lvTipos() const { return m_listas[1]; }
    QTableWidget* lvCCampos() const { return m_listas[2]; }
    QTableWidget* lvCTab() const { return m_listas[3]; }
    QTableWidget* lvCuringas() const { return m_lvCuringas; }
    QAction* acNovo() const { return m_acNovo; }
    QAction* acEditar() const { return m_acEditar; }
    QAction* acExcluir() const { return m_acExcluir; }
    QAction* arqImportar() const { return m_arqImportar; }
    QAction* arqExportar() const { return m_arqExportar; }
    QAction* acFechar() const { return m_acFechar; }
    QAction* ddlAplicar() const { return m_ddlAplicar; }
    QLineEdit* edtDDLTabela_A() const { return m_edtDDLTabela_A; }
    QLineEdit* edtDDLTabela_B() const { return m_edtDDLTabela_B; }
    QLineEdit* edtDDLTabela_Compl() const { return m_edtDDLTabela_Compl; }
    QLineEdit* edtDDLTabela_C() const { return m_edtDDLTabela_C; }
    QLineEdit* edtDDLCampo() const { return m_edtDDLCampo; }
    QLineEdit* edtConstraintsNome() const { return m_edtConstraintsNome; }
    QLineEdit* edtSeparador() const { return m_edtSeparador; }
    // The "Nomes" tab: how the script delimits names, and with which pair.
    QComboBox* cbDelimitacao() const { return m_cbDelimitacao; }
    QLineEdit* edtDelimitadorAbre() const { return m_edtDelimitadorAbre; }
    QLineEdit* edtDelimitadorFecha() const { return m_edtDelimitadorFecha; }
    QLabel* lbMotor() const { return m_lbMotor; }
    QCheckBox* chkPkInDDL() const { return m_chkPkInDDL; }
    QCheckBox* chkFkInDDL() const { return m_chkFkInDDL; }
    QCheckBox* chkFkSempreNaTabela() const { return m_chkFkSempreNaTabela; }
    QRadioButton* rdNomerConst() const { return m_rdNomerConst; }
    QRadioButton* rdNAONomerConst() const { return m_rdNAONomerConst; }
    QPushButton* Pronto() const { return m_pronto; }

protected:
    // Every way of closing ("Pronto", "Fechar", the window's close, Escape) passes here.
    void done(int resultado) override;

private:
    QWidget* PaginaDeItens(int indice);
    QWidget* PaginaDDL();
    void DefineDDLAlterada(bool alterada);
    void chkPkInDDLClick();
    void rdNomerConstClick();
    void AplicaRegraDasChaves();
    void MostraItem(QTableWidget* lista, int linha, const TMngTemplateItem* item);
    TMngTemplateItem* ItemDaLinha(QTableWidget* lista, int linha) const;
    int LinhaSelecionada(QTableWidget* lista) const;
    QString TituloDaPagina() const;
    void Alterou();

    TModelo* m_modelo;
    TMngTemplate& m_template;
    TvxDM& m_dm;
    bool m_ddlAlterada = false;

    QMenuBar* m_menu = nullptr;
    QTabWidget* m_pg = nullptr;
    QTabWidget* m_pgDDL = nullptr;
    QTableWidget* m_listas[4] = {};
    QTableWidget* m_lvCuringas = nullptr;
    QAction* m_acNovo = nullptr;
    QAction* m_acEditar = nullptr;
    QAction* m_acExcluir = nullptr;
    QAction* m_arqImportar = nullptr;
    QAction* m_arqExportar = nullptr;
    QAction* m_acFechar = nullptr;
    QAction* m_ddlAplicar = nullptr;
    QLineEdit* m_edtDDLTabela_A = nullptr;
    QLineEdit* m_edtDDLTabela_B = nullptr;
    QLineEdit* m_edtDDLTabela_Compl = nullptr;
    QLineEdit* m_edtDDLTabela_C = nullptr;
    QLineEdit* m_edtDDLCampo = nullptr;
    QLineEdit* m_edtConstraintsNome = nullptr;
    QLineEdit* m_edtSeparador = nullptr;
    QComboBox* m_cbDelimitacao = nullptr;
    QLineEdit* m_edtDelimitadorAbre = nullptr;
    QLineEdit* m_edtDelimitadorFecha = nullptr;
    QLabel* m_lbMotor = nullptr;
    QWidget* AbaNomes();
    QCheckBox* m_chkPkInDDL = nullptr;
    QCheckBox* m_chkFkInDDL = nullptr;
    QCheckBox* m_chkFkSempreNaTabela = nullptr;
    QRadioButton* m_rdNomerConst = nullptr;
    QRadioButton* m_rdNAONomerConst = nullptr;
    QPushButton* m_pronto = nullptr;
};
