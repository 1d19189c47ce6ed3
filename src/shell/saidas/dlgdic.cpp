/*
 * Edits the dictionary text of one object in a small dialog and converts its line breaks on the
 * way in and out. The constructor loads the text into the memo; accepting the dialog just closes
 * it, and the object changes when the caller then runs Grava.
 */
#include "saidas/dlgdic.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "objects/base.h"
#include "janela/textos.h"

namespace {
constexpr int Largura = 494, Altura = 185;
constexpr int AlturaCabecalho = 24;
constexpr int AlturaBotoes = 33;
} // namespace

QString DicionarioParaMemo(const QString& guardado)
{
    return NormalizaQuebras(guardado);
}

QString DicionarioDoMemo(const QString& memo)
{
    // CR LF has to go first: replacing LF alone would turn "a\r\nb" into "a\r\rb", two breaks
    // instead of one.
    return QString(memo).replace(QStringLiteral("\r\n"), QStringLiteral("\r")).replace(u'\n', u'\r');
}

TvxFmDic::TvxFmDic(TBase* objeto, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_objeto(objeto)
{
    setObjectName(QStringLiteral("vxFmDic"));
    setWindowTitle(txt::DicionarioDeDados);
    setFixedSize(Largura, Altura);

    m_nomeObj = new QLabel(this);
    m_nomeObj->setObjectName(QStringLiteral("nomeObj"));
    // The object's name is shown as typed, even when it holds characters that would otherwise be
    // read as markup.
    m_nomeObj->setTextFormat(Qt::PlainText);
    m_nomeObj->setContentsMargins(6, 0, 6, 0);
    QFont negrito = m_nomeObj->font();
    negrito.setBold(true);
    m_nomeObj->setFont(negrito);
    m_nomeObj->setGeometry(0, 0, Largura, AlturaCabecalho);

    m_dicionario = new QPlainTextEdit(this);
    m_dicionario->setObjectName(QStringLiteral("Dicionario"));
    m_dicionario->setAccessibleName(QStringLiteral("Dicionário do objeto"));
    m_dicionario->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_dicionario->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_dicionario->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The memo takes what header and buttons leave: 185 - 24 - 8 - 33 = 120 pixels high from y =
    // 28, ending at 148, with the buttons starting at 156.
    m_dicionario->setGeometry(4, AlturaCabecalho + 4, Largura - 8, Altura - AlturaCabecalho - 8 - AlturaBotoes);

    m_salvar = new QPushButton(txt::Salvar, this);
    m_salvar->setObjectName(QStringLiteral("Salvar"));
    m_cancelar = new QPushButton(txt::Cancelar, this);
    m_cancelar->setObjectName(QStringLiteral("Cancelar"));
    const int yBotoes = Altura - AlturaBotoes + 4;
    m_cancelar->setGeometry(Largura - 4 - 75, yBotoes, 75, 25);
    // Placed from the right edge: Cancelar at x = 415, and Salvar at 334, six pixels before it.
    m_salvar->setGeometry(Largura - 4 - 75 - 6 - 75, yBotoes, 75, 25);
    // Enter in the memo breaks the line; only a click confirms.
    m_salvar->setAutoDefault(false);
    m_cancelar->setAutoDefault(false);
    connect(m_salvar, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelar, &QPushButton::clicked, this, &QDialog::reject);

    if (m_objeto) {
        m_nomeObj->setText(NomeDoTipo(m_objeto->ClassName()) + QStringLiteral(": ") + m_objeto->Nome());
        m_dicionario->setPlainText(DicionarioParaMemo(m_objeto->Dicionario()));
    }
    if (parent) {
        const QRect janela = parent->window()->geometry();
        move(janela.center() - rect().center());
    }
}

// Replaces the whole stored text with the memo's, and does nothing for a dialog opened without an
// object.
void TvxFmDic::Grava()
{
    if (m_objeto)
        m_objeto->SetDicionario(DicionarioDoMemo(m_dicionario->toPlainText()));
}
