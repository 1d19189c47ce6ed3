#pragma once
// TvxFmFModal: "Inserção e Edição de atributo oculto", the dialog through which the
// hidden-attribute page adds and edits hidden attributes. Made once with the window
// and kept; the page loads it from a DadosAtributoOculto and reads it back on "Pronto".

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The values the dialog edits.
struct DadosAtributoOculto {
    QString nome;
    QString tipo;
    bool identificador = false;
    bool multivalorado = false;
    bool composto = false; // shown, not edited
    int maximo = 0;        // 0 single-valued, 1 .. 20, 21 "n"
    int minimo = 1;        // 0 or 1
};

class TvxFmFModal : public QDialog {
public:
    // The entries of the list Pai: where "Novo" puts the new hidden attribute.
    enum { PaiComposicao = 0, PaiAtributoOculto = 1 };

    explicit TvxFmFModal(QWidget* parent = nullptr);

    // Values into the controls.
    void CarregaDialogo(const DadosAtributoOculto& d);
    // The controls into the values, as "Pronto" does.
    void LeDialogo(DadosAtributoOculto& d) const;
    // Loads the values and Pai (its entry, enabled or not), shows the dialog modally;
    // on "Pronto" reads both back and returns true.
    bool Executa(DadosAtributoOculto& d, int& pai, bool paiHabilitado);

    QLineEdit* nome() const { return m_nome; }
    QCheckBox* Identificador() const { return m_identificador; }
    QLabel* composto() const { return m_composto; }
    QCheckBox* multivalorado() const { return m_multivalorado; }
    QComboBox* MinCard() const { return m_minCard; }
    QComboBox* MaxCard() const { return m_maxCard; }
    QComboBox* Tipo() const { return m_tipo; }
    QComboBox* Pai() const { return m_pai; }
    QPushButton* Pronto() const { return m_pronto; }
    QPushButton* Cancelar() const { return m_cancelar; }

private:
    QLineEdit* m_nome;
    QCheckBox* m_identificador;
    QLabel* m_composto;
    QCheckBox* m_multivalorado;
    QComboBox* m_minCard;
    QComboBox* m_maxCard;
    QComboBox* m_tipo;
    QComboBox* m_pai;
    QPushButton* m_pronto;
    QPushButton* m_cancelar;
};
