/*
 * Shows the data dictionary of a schema in a fixed-size modal window and sends the same text to an
 * RTF file or a printer. The constructor lays out the window and fills the box once, so saving and
 * printing both work from that text and not from the schema again. The two static functions stand
 * between the window and its modal loops, so that they can be replaced. The main window's command
 * at the end makes the dialog on the stack, and the schema must outlive it.
 */
#include "saidas/dicfull.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include "janela/caixas.h"
#include "dicionario.h"
#include "janela/dm.h"
#include "io/xmlio.h"
#include "documento/modelo.h"
#include "janela/principal.h"
#include "rtf.h"

namespace {
constexpr int Largura = 586, Altura = 475;
constexpr int LarguraMargem = 25;
const QString Titulo = QStringLiteral("Dicionário de dados");
const QString TituloErro = QStringLiteral("Erro: dicionário de dados");
const QString TituloImpressao = QStringLiteral("[Dicionário de dados]");
} // namespace

std::function<void(TvxFmDicFull&)> TvxFmDicFull::Executa = [](TvxFmDicFull& j) { j.exec(); };

std::function<bool(QPrinter&, QWidget*)> TvxFmDicFull::DialogoDeImpressao = [](QPrinter& impressora, QWidget* pai) {
    QPrintDialog dialogo(&impressora, pai);
    return dialogo.exec() == QDialog::Accepted;
};

TvxFmDicFull::TvxFmDicFull(TModelo* modelo, TvxDM& dm, QWidget* parent) : QDialog(parent), m_modelo(modelo), m_dm(dm)
{
    setObjectName(QStringLiteral("vxFmDicFull"));
    setWindowTitle(Titulo);
    setFixedSize(Largura, Altura);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_barra = new QToolBar(this);
    m_barra->setWindowTitle(QStringLiteral("Dicionário"));
    m_barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Makes an action owned by the dialog and puts it on the toolbar in the order of the calls.
    // The object name lets it be found whatever its caption.
    auto acao = [&](const QString& texto, const char* nome) {
        auto* a = new QAction(texto, this);
        a->setObjectName(QString::fromLatin1(nome));
        m_barra->addAction(a);
        return a;
    };
    m_salvar = acao(QStringLiteral("Salvar"), "Salvar");
    m_imprimir = acao(QStringLiteral("Imprimir"), "Imprimir");
    m_barra->addSeparator();
    m_fechar = acao(QStringLiteral("&Fechar"), "Fechar");
    layout->addWidget(m_barra);

    // The white strip keeps the text off the window's left edge, as a page margin would.
    auto* corpo = new QHBoxLayout;
    corpo->setContentsMargins(0, 0, 0, 0);
    corpo->setSpacing(0);
    m_margem = new QWidget(this);
    m_margem->setObjectName(QStringLiteral("Margem"));
    m_margem->setFixedWidth(LarguraMargem);
    // A plain QWidget does not paint its palette's background unless this is set, and the strip
    // would show the dialog's colour.
    m_margem->setAutoFillBackground(true);
    QPalette branco = m_margem->palette();
    branco.setColor(QPalette::Window, Qt::white);
    m_margem->setPalette(branco);
    corpo->addWidget(m_margem);

    m_dicionario = new QTextEdit(this);
    m_dicionario->setObjectName(QStringLiteral("Dicionario"));
    m_dicionario->setAccessibleName(QStringLiteral("Dicionário de dados"));
    m_dicionario->setReadOnly(true);
    m_dicionario->setFrameStyle(QFrame::NoFrame);
    m_dicionario->setLineWrapMode(QTextEdit::NoWrap);
    m_dicionario->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_dicionario->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Both colours are fixed together: with a dark system palette, white paper alone could leave
    // light text on it.
    QPalette papel = m_dicionario->palette();
    papel.setColor(QPalette::Base, Qt::white);
    papel.setColor(QPalette::Text, Qt::black);
    m_dicionario->setPalette(papel);
    corpo->addWidget(m_dicionario, 1);
    layout->addLayout(corpo, 1);

    m_status = new QStatusBar(this);
    m_status->setSizeGripEnabled(false);
    layout->addWidget(m_status);

    // The model may be null here, when the command is used with no schema open.
    dicionario::Monta(m_modelo, *m_dicionario->document());
    // The box's caret was carried along by the text written before it: the reader starts
    // at the first entry.
    m_dicionario->moveCursor(QTextCursor::Start);

    connect(m_salvar, &QAction::triggered, this, [this] { SalvarExecute(); });
    connect(m_imprimir, &QAction::triggered, this, [this] { ImprimirExecute(); });
    connect(m_fechar, &QAction::triggered, this, &QDialog::accept);

    if (parent) {
        // Needs the fixed size set above. Over a parent window at (0, 0) of 1100 x 750 the centres
        // are (549, 374) and (292, 237), so the dialog goes to (257, 137).
        const QRect janela = parent->window()->geometry();
        move(janela.center() - rect().center());
    }
}

// False covers three cases: no schema, a cancelled dialog and a failed write. The last one alone
// shows a message.
bool TvxFmDicFull::SalvarExecute()
{
    if (!m_modelo)
        return false;
    // Goes into the dialog as the proposed name and is then used as the path chosen there.
    QString arquivo = m_modelo->NomeEsquema;
    int filtro = 1;
    if (!m_dm.Executa(TvxDM::SavaDic, arquivo, filtro, this))
        return false;
    // Written whole or not at all: a failure leaves an earlier file as it was.
    if (!xmlio::GravaArquivo(rtf::Documento(*m_dicionario->document()), arquivo)) {
        caixas::Caixa(this, caixas::Erro, TituloErro, dicionario::NaoSalvo(arquivo));
        return false;
    }
    return true;
}

bool TvxFmDicFull::ImprimirExecute()
{
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setDocName(TituloImpressao);
    if (!DialogoDeImpressao(impressora, this))
        return false;
    // print() returns nothing, so the true below means that the text was handed to the printer,
    // not that paper came out.
    m_dicionario->print(&impressora);
    return true;
}

void TvxFmPrincipal::dicFullExecute()
{
    // The m_semModelo flag decides before the pointer does: while it is set, the window gets no
    // schema whatever m_modeloAtual holds.
    TvxFmDicFull janela(m_semModelo ? nullptr : m_modeloAtual, m_dm, this);
    TvxFmDicFull::Executa(janela);
}
