/*
 * Puts one question at a time to the analyst in a fixed-size dialog and turns the answer into an
 * option index. The constructor builds the frame once; Pergunta has Carrega refill it, runs it
 * through the replaceable Executa and reads the choice from the button group. The ids in that
 * group are positions in questao.Exibidas, so the suggestion, the checked button and the returned
 * value all use the same index. A refusal must be confirmed before it ends the question with -1.
 */
#include "conversao/questao.h"

#include "paleta.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "janela/caixas.h"
#include "recursos.h"

namespace {
constexpr int Largura = 566, Altura = 270, AlturaTopo = 57, AlturaBase = 41;
constexpr int AlturaOpcao = 25;
} // namespace

TvxFmQuestao::TvxFmQuestao(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("vxFmQuestao"));
    setWindowTitle(QStringLiteral("Interação"));
    setFixedSize(Largura, Altura);

    auto* topo = new QWidget(this);
    topo->setGeometry(0, 0, Largura, AlturaTopo);
    topo->setAutoFillBackground(true);
    QPalette prata = topo->palette();
    prata.setColor(QPalette::Window, paleta::Fundo(prata, QColor(192, 192, 192), QPalette::Mid));
    topo->setPalette(prata);
    auto* imagem = new QLabel(topo);
    imagem->setGeometry(0, 1, 41, 55);
    imagem->setAlignment(Qt::AlignCenter);
    imagem->setPixmap(recursos::Icone(QStringLiteral("programa")).pixmap(32, 32));
    m_texto1 = new QLabel(topo);
    m_texto1->setObjectName(QStringLiteral("Texto1"));
    m_texto1->setTextFormat(Qt::PlainText);
    m_texto1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont negrito = m_texto1->font();
    negrito.setBold(true);
    m_texto1->setFont(negrito);
    m_texto1->setGeometry(47, 8, Largura - 47 - 4, AlturaTopo - 8);

    auto* rolagem = new QScrollArea(this);
    // The options get what the two bars leave: 270 - 57 - 41 = 172 pixels. Six options need 25 * 6
    // + 5 + 2 = 157 and fit; a seventh makes 182 and brings up scrolling.
    rolagem->setGeometry(0, AlturaTopo, Largura, Altura - AlturaTopo - AlturaBase);
    rolagem->setFrameShape(QFrame::NoFrame);
    auto* conteudo = new QWidget;
    m_texto2 = new QGroupBox(QStringLiteral("O que você deseja fazer?"), conteudo);
    m_texto2->setObjectName(QStringLiteral("Texto2"));
    m_texto2->move(1, 0);
    // The caption sits on the frame's top line, as radio groups draw it, so that the
    // options keep their 25 pixels each inside 25 per option plus 5.
    m_texto2->setStyleSheet(
        QStringLiteral("QGroupBox#Texto2 { border: 1px solid palette(mid); border-radius: 2px; margin-top: 7px; }"
                       "QGroupBox#Texto2::title { subcontrol-origin: margin; left: 8px; padding: 0 2px; }"));
    auto* disposicao = new QVBoxLayout(m_texto2);
    disposicao->setContentsMargins(8, 6, 8, 0);
    disposicao->setSpacing(0);
    m_opcoes = new QButtonGroup(this);
    // The scroll area takes ownership of conteudo here, which was created without a parent.
    rolagem->setWidget(conteudo);

    auto* base = new QWidget(this);
    base->setGeometry(0, Altura - AlturaBase, Largura, AlturaBase);
    QFont fonteBase = base->font();
    fonteBase.setBold(true);
    base->setFont(fonteBase);
    m_ok = new QPushButton(QStringLiteral("OK"), base);
    m_ok->setGeometry(6, 9, 75, 25);
    m_ok->setDefault(true);
    m_ajuda = new QPushButton(QStringLiteral("Ajuda"), base);
    m_ajuda->setObjectName(QStringLiteral("btnAjuda"));
    m_ajuda->setGeometry(88, 9, 73, 25);
    m_ajuda->setEnabled(false);
    m_finalizar = new QPushButton(QStringLiteral("Finalizar conversão"), base);
    m_finalizar->setGeometry(429, 9, 131, 25);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_finalizar, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ajuda, &QPushButton::clicked, this, [this] { btnAjudaClick(); });

    // Esc and the window's close button also end exec() without Accepted, so they lead to the same
    // cancel question as "Finalizar conversão".
    Executa = [](TvxFmQuestao& d) { return d.exec() == QDialog::Accepted; };
    if (parent) {
        const QRect janela = parent->window()->geometry();
        move(janela.center() - rect().center());
    }
}

void TvxFmQuestao::SetTopicoAjuda(int pagina)
{
    m_topico = pagina;
    // Page 0 stands for "no help page", which leaves the button grey.
    m_ajuda->setEnabled(pagina != 0);
}

void TvxFmQuestao::btnAjudaClick()
{
    // The button is disabled for topic 0, but a direct call can still arrive with it; that case
    // and an unset AbreAjuda both end in the message.
    if (m_topico != 0 && AbreAjuda)
        AbreAjuda(m_topico);
    else
        caixas::Caixa(this, caixas::Informacao, windowTitle(), QStringLiteral("Ajuda indisponível para este tópico!"));
}

void TvxFmQuestao::Carrega(const TQuestao& questao)
{
    SetTopicoAjuda(questao.Ajuda);
    // buttons() returns a list of its own, so taking buttons out of the group does not disturb the
    // loop. Deleting a radio button also takes it out of the layout, which leaves the box empty
    // for the next question.
    for (QAbstractButton* b : m_opcoes->buttons()) {
        m_opcoes->removeButton(b);
        delete b;
    }
    const QStringList& opcoes = questao.Exibidas;
    for (qsizetype i = 0; i < opcoes.size(); ++i) {
        auto* b = new QRadioButton(opcoes[i], m_texto2);
        m_texto2->layout()->addWidget(b);
        // The id is given explicitly because QButtonGroup would otherwise assign negative ids of
        // its own, and neither Sugestao nor Escolhida could then be read as a position.
        m_opcoes->addButton(b, static_cast<int>(i));
    }
    // Three options give a box of 25 * 3 + 5 = 80 pixels inside a content widget of 82. The sizes
    // are fixed anew for each question, since the number of options changes.
    const int altura = AlturaOpcao * static_cast<int>(opcoes.size()) + 5;
    m_texto2->setFixedSize(Largura - 6, altura);
    m_texto2->parentWidget()->setFixedSize(Largura - 4, altura + 2);
    // button() returns null for an id the group does not have, so a suggestion outside the list
    // leaves every option unchecked.
    if (QAbstractButton* b = m_opcoes->button(questao.Sugestao))
        b->setChecked(true);
    m_texto1->setText(QString(questao.Texto).replace(u'\r', u'\n'));
}

int TvxFmQuestao::Escolhida() const
{
    return m_opcoes->checkedId();
}

int TvxFmQuestao::Pergunta(const TQuestao& questao)
{
    Carrega(questao);
    // Carrega runs once, before the loop: when the analyst decides not to cancel, the dialog comes
    // back with the option selected last still checked.
    for (;;) {
        if (Executa(*this))
            return Escolhida();
        if (caixas::Pergunta(this, QStringLiteral("Cancelar operação"), QStringLiteral("Cancelar conversão?")))
            return -1;
    }
}
