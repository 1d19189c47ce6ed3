#pragma once
// TvxFmDlgSaveAll: "Salvar esquemas", the question whether a modified schema is to be
// saved, and its answers ("Cancelar" also when it is closed any other way).

#include <QDialog>

class QPushButton;
class QPlainTextEdit;

// The answers of the save question; each number is the dialog's result for it.
enum class RespostaSalvar : int {
    Sim = 6,
    Nao = 7,
    NaoParaTodos = 9,
    SimParaTodos = 10,
    Cancelar = 2,
};

class TvxFmDlgSaveAll : public QDialog {
public:
    explicit TvxFmDlgSaveAll(QWidget* parent = nullptr);

    // Sets the question for the schema; the two "para Todos" buttons only with paraTodos.
    void Prepara(const QString& nome, bool paraTodos);
    // Shown modally; its result.
    RespostaSalvar PerguntaSalvarEsquema(const QString& nome, bool paraTodos);

    QPlainTextEdit* msgTxt() const { return m_msgTxt; }
    QPushButton* Botao(RespostaSalvar resposta) const;

private:
    QPlainTextEdit* m_msgTxt;
    QPushButton* m_sim;
    QPushButton* m_nao;
    QPushButton* m_simTodos;
    QPushButton* m_naoTodos;
    QPushButton* m_cancelar;
};
