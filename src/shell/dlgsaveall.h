#pragma once
// TvxFmDlgSaveAll: "Salvar esquemas", the question whether a modified schema is to be
// saved. Its results: 6 "Sim", 7 "Não", 10 "Sim para Todos", 9 "Não para Todos",
// 2 "Cancelar" (also when closed any other way).

#include <QDialog>

class QPushButton;
class QPlainTextEdit;

class TvxFmDlgSaveAll : public QDialog {
public:
    enum Resposta { Sim = 6, Nao = 7, NaoParaTodos = 9, SimParaTodos = 10, Cancelar = 2 };

    explicit TvxFmDlgSaveAll(QWidget* parent = nullptr);

    // Sets the question for the schema; the two "para Todos" buttons only with paraTodos.
    void Prepara(const QString& nome, bool paraTodos);
    // Shown modally; its result.
    int PerguntaSalvarEsquema(const QString& nome, bool paraTodos);

    QPlainTextEdit* msgTxt() const { return m_msgTxt; }
    QPushButton* Botao(int resposta) const;

private:
    QPlainTextEdit* m_msgTxt;
    QPushButton* m_sim;
    QPushButton* m_nao;
    QPushButton* m_simTodos;
    QPushButton* m_naoTodos;
    QPushButton* m_cancelar;
};
