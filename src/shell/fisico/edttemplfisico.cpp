/*
 * Edits the texts of one template item on one of two stacked pages. The caller fills the edits,
 * picks the page with MostraPaginaCampo, runs the dialog through the static Executa and reads the
 * edits back if it returns true. Nothing is written to a template here; that is left to the
 * caller. The page shown also decides which edit Nome reads.
 */
#include "fisico/edttemplfisico.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>

#include "janela/textos.h"

namespace {
constexpr int Largura = 382, Altura = 136, AlturaBotoes = 41;

QLineEdit* Edit(QWidget* pai, const char* nome, int x, int y, int largura)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setGeometry(x, y, largura, 21);
    return e;
}

void Rotulo(QWidget* pai, const QString& texto, int x, int y, QLineEdit* editado)
{
    auto* l = new QLabel(texto, pai);
    l->setBuddy(editado);
    // A label placed without a layout keeps its default size until told otherwise, so it is fitted
    // to its text here.
    l->adjustSize();
    l->move(x, y);
}
} // namespace

// Static, so a replacement applies to every editor opened afterwards, including those that other
// dialogs create themselves.
std::function<bool(TVxFmEdtTemplFisico&)> TVxFmEdtTemplFisico::Executa = [](TVxFmEdtTemplFisico& d) {
    return d.exec() == QDialog::Accepted;
};

TVxFmEdtTemplFisico::TVxFmEdtTemplFisico(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("VxFmEdtTemplFisico"));
    setWindowTitle(QStringLiteral("Editor"));
    setFixedSize(Largura, Altura);

    // A page control without tabs: only one page is ever shown.
    m_paginas = new QStackedWidget(this);
    m_paginas->setGeometry(0, 0, Largura, Altura - AlturaBotoes);

    auto* tabCampo = new QWidget;
    tabCampo->setObjectName(QStringLiteral("TabCampo"));
    m_edtCampo = Edit(tabCampo, "edtCampo", 88, 32, 121);
    Rotulo(tabCampo, QStringLiteral("Campo:"), 16, 35, m_edtCampo);
    // Added first, this page gets index 0, on which MostraPaginaCampo and PaginaCampo rely;
    // TabOutros gets 1.
    m_paginas->addWidget(tabCampo);

    auto* tabOutros = new QWidget;
    tabOutros->setObjectName(QStringLiteral("TabOutros"));
    m_edtCampo1 = Edit(tabOutros, "edtCampo1", 72, 16, 121);
    m_edtConvercao = Edit(tabOutros, "edtConvercao", 72, 52, 299);
    Rotulo(tabOutros, QStringLiteral("Abstração:"), 8, 19, m_edtCampo1);
    Rotulo(tabOutros, QStringLiteral("DDL:"), 8, 55, m_edtConvercao);
    m_paginas->addWidget(tabOutros);

    m_pronto = new QPushButton(QStringLiteral("Pronto"), this);
    m_pronto->setObjectName(QStringLiteral("Pronto"));
    m_cancelar = new QPushButton(txt::Cancelar, this);
    m_cancelar->setObjectName(QStringLiteral("Cancelar"));
    const int yBotoes = Altura - AlturaBotoes + 8;
    m_cancelar->setGeometry(Largura - 8 - 75, yBotoes, 75, 25);
    // Counted from the right edge: "Cancelar" starts at 382 - 8 - 75 = 299 and "Pronto" at 299 - 6
    // - 75 = 218.
    m_pronto->setGeometry(Largura - 8 - 75 - 6 - 75, yBotoes, 75, 25);
    m_pronto->setDefault(true);
    connect(m_pronto, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelar, &QPushButton::clicked, this, &QDialog::reject);

    // Centred on the desktop.
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
}

void TVxFmEdtTemplFisico::MostraPaginaCampo(bool campo)
{
    m_paginas->setCurrentIndex(campo ? 0 : 1);
    (campo ? m_edtCampo : m_edtCampo1)->setFocus();
    // A disabled edit cannot take the focus, so it goes to the DDL text when the abstract value is
    // locked. For this to work the caller must disable edtCampo1 before it calls this method.
    if (!campo && !m_edtCampo1->isEnabled())
        m_edtConvercao->setFocus();
}

bool TVxFmEdtTemplFisico::PaginaCampo() const
{
    return m_paginas->currentIndex() == 0;
}

QString TVxFmEdtTemplFisico::Nome() const
{
    // Text on the hidden page is ignored.
    return PaginaCampo() ? m_edtCampo->text() : m_edtCampo1->text();
}
