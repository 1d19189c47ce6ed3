#pragma once
// TvxFmFisico ("Implementação (Modelo Físico)"): the schema's template translations side
// by side with their DDL texts, marking those the schema does not use and those it uses
// without a translation; a translation is edited by a double click, and "Converter"
// shows the generated script in the result window. The template is prepared around the
// dialog by whoever opens it (TPreparoDoTemplate).

#include <QDialog>
#include <QWidget>
#include <functional>
#include <vector>

class QAction;
class QComboBox;
class QPushButton;
class QScrollArea;
class TMngTemplate;
class TMngTemplateItem;
class TModelo;
class TvxDM;

// One row of the list: a group heading (Tipo 1) or an item (Tipo 2).
struct TFisicoItem {
    int Tipo = 0;
    QString Titulo;
    TMngTemplateItem* Item = nullptr;
    bool Selecionado = false;
};

// The list of rows, 18 pixels each, stacked from the top; its height is 18 per row.
class TMngFisico : public QWidget {
public:
    static constexpr int AlturaLinha = 18;

    TMngFisico(QScrollArea* caixa, QWidget* parent);
    void SetTemplate(TMngTemplate* tpl) { m_tpl = tpl; }
    // The rows: for each group with items, in the order types, field complements, table
    // complements, its heading and its items. Field names are not listed.
    void MontaLista();
    const std::vector<TFisicoItem>& Linhas() const { return m_linhas; }
    // The selected row, -1 without one.
    int Selecionada() const { return m_selecionada; }
    void Seleciona(int linha);
    int LinhaEm(int y) const;

    std::function<void(int linha)> AoClicarDuasVezes;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void DesenhaLinha(QPainter& p, int linha) const;
    void MostraLinha(int linha);

    QScrollArea* m_caixa;
    TMngTemplate* m_tpl = nullptr;
    std::vector<TFisicoItem> m_linhas;
    int m_selecionada = -1;
};

class TvxFmFisico : public QDialog {
public:
    TvxFmFisico(TModelo& modelo, TvxDM& dm, QWidget* parent);

    // Edits the translation of an item row in the "Editor" dialog.
    void EditaTraducao(int linha);
    // "Converter": generates the script and shows it in the result window.
    void fisi_converterExecute();

    TMngFisico* Lista() const { return m_lista; }
    QAction* fisi_converter() const { return m_converter; }
    QAction* fisi_fechar() const { return m_fecharAcao; }
    QAction* acEditar() const { return m_editar; }
    QPushButton* Fechar() const { return m_fechar; }
    // "Banco de destino": the schema's own template (the first entry) or a shipped one by
    // name; the script is made with the one chosen, and the schema's template stays as it is.
    QComboBox* BancoDeDestino() const { return m_banco; }

    // Shows the dialog modally; tests drive it instead.
    static std::function<void(TvxFmFisico& dialogo)> Executa;

private:
    TModelo& m_modelo;
    TvxDM& m_dm;
    TMngFisico* m_lista = nullptr;
    QAction* m_converter = nullptr;
    QAction* m_fecharAcao = nullptr;
    QAction* m_editar = nullptr;
    QPushButton* m_fechar = nullptr;
    QComboBox* m_banco = nullptr;
};
