/*
 * Builds the modal form for one hidden attribute and moves its values between a
 * DadosAtributoOculto and the controls. Executa is the whole round trip: CarregaDialogo fills the
 * controls, the dialog runs, and LeDialogo reads them back only when it was accepted. The
 * cardinality lists store their values by position, so the order in which the constructor fills
 * them is part of the contract with both methods.
 */
#include "inspetor/dlgoculto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "janela/textos.h"

// The controls are children of the dialog or of its group box, so Qt deletes them with it and the
// member pointers need no clean-up.
TvxFmFModal::TvxFmFModal(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(txt::DialogoOcultoTitulo);
    setFixedSize(356, 195);

    m_nome = new QLineEdit(this);
    m_nome->setObjectName(QStringLiteral("nome"));
    m_nome->setStyleSheet(QStringLiteral("QLineEdit { background: rgb(192,192,192); }"));
    m_identificador = new QCheckBox(QStringLiteral("Identificador"), this);
    m_identificador->setObjectName(QStringLiteral("Identificador"));
    // A label, not a check box: whether the attribute is composite is shown here, and LeDialogo
    // does not write it back.
    m_composto = new QLabel(txt::TextoComposto(false), this);
    m_composto->setObjectName(QStringLiteral("composto"));

    auto* quadro = new QGroupBox(this);
    m_multivalorado = new QCheckBox(QStringLiteral("Multivalorado"), quadro);
    m_multivalorado->setObjectName(QStringLiteral("multivalorado"));
    m_minCard = new QComboBox(quadro);
    m_minCard->setObjectName(QStringLiteral("MinCard"));
    // Position equals value here: index 0 is "0" and index 1 is "1".
    m_minCard->addItems({QStringLiteral("0"), QStringLiteral("1")});
    m_maxCard = new QComboBox(quadro);
    m_maxCard->setObjectName(QStringLiteral("MaxCard"));
    // Position is the value less one: "01" is at index 0 and "20" at index 19. The "n" added after
    // them lands at index 20, which stands for a maximum of 21.
    for (int i = 1; i <= 20; ++i)
        m_maxCard->addItem(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    m_maxCard->addItem(QStringLiteral("n"));
    m_maxCard->setCurrentIndex(m_maxCard->count() - 1);
    // The two lists are enabled exactly while the attribute is multivalued.
    connect(m_multivalorado, &QCheckBox::toggled, this, [this](bool marcado) {
        m_minCard->setEnabled(marcado);
        m_maxCard->setEnabled(marcado);
    });
    // The box starts unchecked and toggled is emitted only on a change, so the initial disabled
    // state has to be set by hand.
    m_minCard->setEnabled(false);
    m_maxCard->setEnabled(false);
    auto* lQuadro = new QGridLayout(quadro);
    lQuadro->setContentsMargins(6, 4, 6, 4);
    lQuadro->addWidget(m_multivalorado, 0, 0, 1, 4);
    lQuadro->addWidget(new QLabel(QStringLiteral("Cardinalidade:"), quadro), 1, 0, 1, 4);
    auto* rotuloMin = new QLabel(QStringLiteral("Min:"), quadro);
    rotuloMin->setBuddy(m_minCard);
    lQuadro->addWidget(rotuloMin, 2, 0);
    lQuadro->addWidget(m_minCard, 2, 1);
    auto* rotuloMax = new QLabel(QStringLiteral("Max:"), quadro);
    rotuloMax->setBuddy(m_maxCard);
    lQuadro->addWidget(rotuloMax, 2, 2);
    lQuadro->addWidget(m_maxCard, 2, 3);
    lQuadro->setRowStretch(3, 1);

    m_tipo = new QComboBox(this);
    m_tipo->setObjectName(QStringLiteral("Tipo"));
    // The listed types are suggestions; another type can be typed in.
    m_tipo->setEditable(true);
    m_tipo->lineEdit()->setAccessibleName(QStringLiteral("Tipo"));
    m_tipo->addItems({QStringLiteral("Texto(1)"), QStringLiteral("Número(1)"), QStringLiteral("Caracter"),
                      QStringLiteral("Booleano"), QStringLiteral("Moeda")});
    // Adding items to an empty list selects the first one; this leaves the field blank instead.
    m_tipo->setCurrentIndex(-1);

    m_pai = new QComboBox(this);
    m_pai->setObjectName(QStringLiteral("Pai"));
    m_pai->setAccessibleName(QStringLiteral("Onde fica o atributo"));
    // The order has to follow the enum in the header: PaiComposicao is 0 and PaiAtributoOculto is
    // 1.
    m_pai->addItems({txt::ComposicaoDoSelecionado, txt::AtributoOculto});
    m_cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    m_pronto = new QPushButton(QStringLiteral("Pronto"), this);
    m_pronto->setDefault(true);
    // The list's long entry needs the room more than the buttons' short captions.
    for (QPushButton* b : {m_cancelar, m_pronto})
        b->setMaximumWidth(72);
    connect(m_cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pronto, &QPushButton::clicked, this, &QDialog::accept);

    auto* esquerda = new QGridLayout;
    // The labels name their fields for assistive technology.
    auto* rotuloNome = new QLabel(QStringLiteral("Nome:"), this);
    rotuloNome->setBuddy(m_nome);
    esquerda->addWidget(rotuloNome, 0, 0);
    esquerda->addWidget(m_nome, 0, 1);
    esquerda->addWidget(m_identificador, 1, 0, 1, 2);
    esquerda->addWidget(m_composto, 2, 0, 1, 2);
    auto* rotuloTipo = new QLabel(QStringLiteral("Tipo:"), this);
    rotuloTipo->setBuddy(m_tipo);
    esquerda->addWidget(rotuloTipo, 3, 0);
    esquerda->addWidget(m_tipo, 3, 1);
    esquerda->setRowStretch(4, 1);
    auto* meio = new QHBoxLayout;
    meio->addLayout(esquerda, 1);
    meio->addWidget(quadro);
    auto* base = new QHBoxLayout;
    base->addWidget(m_pai, 1);
    base->addWidget(m_cancelar);
    base->addWidget(m_pronto);
    auto* tudo = new QVBoxLayout(this);
    tudo->setContentsMargins(8, 8, 8, 8);
    tudo->addLayout(meio, 1);
    tudo->addLayout(base);
}

void TvxFmFModal::CarregaDialogo(const DadosAtributoOculto& d)
{
    m_nome->setText(d.nome);
    m_tipo->setEditText(d.tipo);
    // Zero or less means single-valued.
    if (d.maximo <= 0) {
        // A single-valued attribute offers "n" and "1" for when it is made multivalued.
        m_maxCard->setCurrentIndex(m_maxCard->count() - 1);
        m_minCard->setCurrentIndex(1);
    } else {
        // The maximum is capped at the number of entries before it becomes a position: 7 gives
        // index 6 ("07"), 21 gives index 20 ("n"), and 35 is cut to 21 and also shows "n".
        m_maxCard->setCurrentIndex(qMin(d.maximo, m_maxCard->count()) - 1);
        // A minimum outside 0 and 1 is brought to the nearer of the two, as the list has no other
        // entries.
        m_minCard->setCurrentIndex(qBound(0, d.minimo, 1));
    }
    m_multivalorado->setChecked(d.multivalorado);
    // Set directly as well, because setChecked emits nothing when the box already has that state.
    m_minCard->setEnabled(d.multivalorado);
    m_maxCard->setEnabled(d.multivalorado);
    m_identificador->setChecked(d.identificador);
    m_composto->setText(txt::TextoComposto(d.composto));
}

void TvxFmFModal::LeDialogo(DadosAtributoOculto& d) const
{
    // The name and type are taken as typed, without trimming or checking.
    d.nome = m_nome->text();
    d.tipo = m_tipo->currentText();
    if (m_multivalorado->isChecked()) {
        d.maximo = m_maxCard->currentIndex() + 1; // "n" is 21
        d.minimo = m_minCard->currentIndex();
    } else {
        // Zero marks the attribute as single-valued. The minimum is left as the caller had it,
        // since the disabled list carries no choice.
        d.maximo = 0;
    }
    d.multivalorado = m_multivalorado->isChecked();
    d.identificador = m_identificador->isChecked();
}

// Both d and pai are read on entry and written only after "Pronto"; a cancelled dialog leaves them
// untouched.
bool TvxFmFModal::Executa(DadosAtributoOculto& d, int& pai, bool paiHabilitado)
{
    CarregaDialogo(d);
    m_pai->setCurrentIndex(pai);
    m_pai->setEnabled(paiHabilitado);
    // The dialog object is reused, so without this the focus could stay where the previous use
    // left it.
    m_nome->setFocus();
    if (exec() != QDialog::Accepted)
        return false;
    LeDialogo(d);
    pai = m_pai->currentIndex();
    return true;
}
