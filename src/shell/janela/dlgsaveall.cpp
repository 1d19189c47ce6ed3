/*
 * Asks whether a modified schema is to be saved and returns the answer as a RespostaSalvar. The
 * constructor builds the fixed layout once; PerguntaSalvarEsquema then fills in the question
 * through Prepara and runs the dialog modally. Each button ends the dialog with the number of its
 * answer, so the result of exec() converts straight back to the enum.
 */
#include "janela/dlgsaveall.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "recursos.h"
#include "janela/textos.h"

TvxFmDlgSaveAll::TvxFmDlgSaveAll(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(txt::SalvarEsquemas);
    setFixedSize(502, 127);
    auto* grupo = new QGroupBox(QStringLiteral("Salvar"), this);
    auto* painel = new QHBoxLayout;
    auto* figura = new QLabel(grupo);
    figura->setPixmap(recursos::Icone(QStringLiteral("arq_Salvar")).pixmap(32, 32));
    figura->setAlignment(Qt::AlignCenter);
    figura->setFixedWidth(40);
    m_msgTxt = new QPlainTextEdit(grupo);
    m_msgTxt->setReadOnly(true);
    m_msgTxt->setFrameShape(QFrame::NoFrame);
    // White bold text on olive.
    m_msgTxt->setStyleSheet(
        QStringLiteral("QPlainTextEdit { background: rgb(128,128,0); color: white; font-weight: bold; }"));
    painel->addWidget(figura);
    painel->addWidget(m_msgTxt, 1);
    grupo->setLayout(painel);

    auto botao = [this](const QString& texto, RespostaSalvar resposta) {
        auto* b = new QPushButton(texto, this);
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
        // With auto-default on, the button holding the focus would take over Enter; off, Enter
        // goes to "Sim", the default button.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, resposta] { done(static_cast<int>(resposta)); });
        return b;
    };
    m_sim = botao(QStringLiteral("Sim"), RespostaSalvar::Sim);
    m_sim->setDefault(true);
    m_nao = botao(QStringLiteral("Não"), RespostaSalvar::Nao);
    m_simTodos = botao(QStringLiteral("Sim para Todos"), RespostaSalvar::SimParaTodos);
    m_naoTodos = botao(QStringLiteral("Não para Todos"), RespostaSalvar::NaoParaTodos);
    m_cancelar = botao(QStringLiteral("Cancelar"), RespostaSalvar::Cancelar);
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {m_sim, m_nao, m_simTodos, m_naoTodos, m_cancelar})
        botoes->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->setSpacing(4);
    layout->addWidget(grupo, 1);
    layout->addLayout(botoes);
}

QPushButton* TvxFmDlgSaveAll::Botao(RespostaSalvar resposta) const
{
    switch (resposta) {
    case RespostaSalvar::Sim: return m_sim;
    case RespostaSalvar::Nao: return m_nao;
    case RespostaSalvar::SimParaTodos: return m_simTodos;
    case RespostaSalvar::NaoParaTodos: return m_naoTodos;
    // Leaves the switch for the last return, so a value outside the enum also gives the "Cancelar"
    // button.
    case RespostaSalvar::Cancelar: break;
    }
    return m_cancelar;
}

void TvxFmDlgSaveAll::Prepara(const QString& nome, bool paraTodos)
{
    m_msgTxt->setPlainText(txt::DesejaSalvar(nome));
    m_simTodos->setEnabled(paraTodos);
    m_naoTodos->setEnabled(paraTodos);
    // The dialog can be asked again, and the focus would otherwise stay on the button pressed
    // last.
    m_sim->setFocus();
}

RespostaSalvar TvxFmDlgSaveAll::PerguntaSalvarEsquema(const QString& nome, bool paraTodos)
{
    Prepara(nome, paraTodos);
    // Escape and the close box give "Cancelar".
    const int r = exec();
    // Rejected is 0, which no answer uses, while the "Cancelar" button ends with 2; both come out
    // as Cancelar.
    return r == QDialog::Rejected ? RespostaSalvar::Cancelar : static_cast<RespostaSalvar>(r);
}
