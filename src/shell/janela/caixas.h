#pragma once
// The message boxes of the program's dialogs: one function shows them all, so that tests
// answer them instead. Texts break lines with "\r", as every message of the program.

#include <QMessageBox>
#include <functional>

namespace caixas {
enum Icone { Informacao, Aviso, Erro, Questao };

using Funcao =
    std::function<QMessageBox::StandardButton(QWidget* pai, Icone icone, const QString& titulo, const QString& texto,
                                              QMessageBox::StandardButtons botoes, QMessageBox::StandardButton padrao)>;
// What shows a box; set back to the real box by Restaura.
extern Funcao Mostra;
void Restaura();

// A box with the buttons given (Sim, Não, Cancelar, OK) and the default button; the
// button pressed.
QMessageBox::StandardButton Caixa(QWidget* pai, Icone icone, const QString& titulo, const QString& texto,
                                  QMessageBox::StandardButtons botoes = QMessageBox::Ok,
                                  QMessageBox::StandardButton padrao = QMessageBox::NoButton);
// A Yes/No question: true for Yes.
bool Pergunta(QWidget* pai, const QString& titulo, const QString& texto, bool padraoSim = true);
} // namespace caixas
