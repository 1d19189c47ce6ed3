#pragma once
// TvxFmQuestao ("Interação"): the conversion's question to the analyst. The question on
// top, its options as a radio group with the suggestion preselected, "OK", "Ajuda"
// (when the question has a help page) and "Finalizar conversão". Made once with the
// main window and used for every question.

#include <QDialog>
#include <functional>

#include "documento/eventos.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;

class TvxFmQuestao : public QDialog {
public:
    explicit TvxFmQuestao(QWidget* parent);

    // Shows the question until it is answered: the chosen option, or -1 once the
    // analyst confirmed "Cancelar conversão?".
    int Pergunta(const TQuestao& questao);

    // Loads the question: text, options (25 pixels each, plus 5), suggestion, help page.
    void Carrega(const TQuestao& questao);
    void SetTopicoAjuda(int pagina);
    int TopicoAjuda() const { return m_topico; }
    // The option selected, -1 without one.
    int Escolhida() const;
    void btnAjudaClick();

    QLabel* Texto1() const { return m_texto1; }
    QGroupBox* Texto2() const { return m_texto2; }
    QPushButton* Ok() const { return m_ok; }
    QPushButton* btnAjuda() const { return m_ajuda; }
    QPushButton* Finalizar() const { return m_finalizar; }

    // Shows the dialog modally: true when confirmed with "OK". Tests answer instead.
    std::function<bool(TvxFmQuestao& dialogo)> Executa;
    // Opens a help page (1 specialisations, 2 relationships); unset, the pages are not
    // available.
    std::function<void(int pagina)> AbreAjuda;

private:
    QLabel* m_texto1 = nullptr;
    QGroupBox* m_texto2 = nullptr;
    QButtonGroup* m_opcoes = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_ajuda = nullptr;
    QPushButton* m_finalizar = nullptr;
    int m_topico = 0;
};
