/*
 * Shows the program's message boxes through one replaceable function. Pergunta asks a Yes/No
 * question by way of Caixa, and Caixa hands its arguments unchanged to whatever Mostra holds.
 * Mostra starts as Real, which runs a modal Qt box, and Restaura puts it back after a replacement.
 */
#include "janela/caixas.h"

#include <QAbstractButton>

namespace caixas {
namespace {
QMessageBox::StandardButton Real(QWidget* pai, Icone icone, const QString& titulo, const QString& texto,
                                 QMessageBox::StandardButtons botoes, QMessageBox::StandardButton padrao)
{
    // Indexed by the value of Icone, so the order must follow that enum: Questao is 3 and picks
    // Question.
    static const QMessageBox::Icon icones[] = {QMessageBox::Information, QMessageBox::Warning, QMessageBox::Critical,
                                               QMessageBox::Question};
    QMessageBox caixa(icones[icone], titulo, QString(texto).replace(u'\r', u'\n'), botoes, pai);
    caixa.setTextFormat(Qt::PlainText);
    const std::pair<QMessageBox::StandardButton, const char*> nomes[] = {
        {QMessageBox::Yes, "&Sim"}, {QMessageBox::No, "&Não"}, {QMessageBox::Cancel, "Cancelar"}};
    // button() gives null for a button not among botoes, so only those present are renamed; OK
    // keeps Qt's own text.
    for (const auto& [botao, nome] : nomes)
        if (QAbstractButton* b = caixa.button(botao))
            b->setText(QString::fromUtf8(nome));
    if (padrao != QMessageBox::NoButton)
        caixa.setDefaultButton(padrao);
    return static_cast<QMessageBox::StandardButton>(caixa.exec());
}
} // namespace

Funcao Mostra = Real;

void Restaura()
{
    Mostra = Real;
}

QMessageBox::StandardButton Caixa(QWidget* pai, Icone icone, const QString& titulo, const QString& texto,
                                  QMessageBox::StandardButtons botoes, QMessageBox::StandardButton padrao)
{
    return Mostra(pai, icone, titulo, texto, botoes, padrao);
}

bool Pergunta(QWidget* pai, const QString& titulo, const QString& texto, bool padraoSim)
{
    return Caixa(pai, Questao, titulo, texto, QMessageBox::Yes | QMessageBox::No,
                 padraoSim ? QMessageBox::Yes : QMessageBox::No) == QMessageBox::Yes;
}
} // namespace caixas
