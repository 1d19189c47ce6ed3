/*
 * Builds the main window, with the schema view above the operation log, and connects both to the
 * configuration store and the message box. The constructor makes the widgets and actions;
 * IniciaAplicacao has to follow it, since it creates the configuration and the log writer and
 * brings up the first schema. From then on the view reports through callbacks, and m_modeloAtual
 * is read again from the view before the title and status bar are redrawn. Closing the window
 * closes the schemas first and writes the configuration afterwards.
 */
#include "principal.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTextEdit>

#include "mensagens.h"
#include "modelo.h"
#include "pastas.h"
#include "util/configura.h"
#include "util/writermsg.h"
#include "visual.h"

TvxFmPrincipal::TvxFmPrincipal(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Vexmar"));
    resize(1100, 750);

    m_splitter = new QSplitter(Qt::Vertical, this);
    m_visual = new TVisual(m_splitter);
    m_util = new QTextEdit(m_splitter);
    m_util->setObjectName(QStringLiteral("Util"));
    m_util->setReadOnly(true);
    m_util->setLineWrapMode(QTextEdit::NoWrap);
    m_util->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_util->setStyleSheet(QStringLiteral("QTextEdit#Util { background: rgb(192,254,254); }"));
    m_util->setMinimumHeight(37);
    m_splitter->addWidget(m_visual);
    m_splitter->addWidget(m_util);
    // Extra height goes to the view (factor 1), while the log panel (factor 0) keeps its own when
    // the window is resized.
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 0);
    m_splitter->setSizes({600, 90});
    setCentralWidget(m_splitter);
    statusBar();

    // Message texts separate their lines with CR, which becomes LF here for the box. The box is
    // modal, so the caller goes on after the user has answered.
    CaixaDeMensagem = [this](const QString& titulo, const QString& texto, bool aviso) {
        QMessageBox caixa(aviso ? QMessageBox::Warning : QMessageBox::Critical, titulo,
                          QString(texto).replace(u'\r', u'\n'), QMessageBox::Ok, this);
        caixa.exec();
    };
    CriaAcoes();
}

// The unique_ptr members die after this body but before QWidget deletes its children, so a view
// left to Qt would outlive m_log. Deleting it here also takes it out of the splitter, which then
// does not delete it again.
TvxFmPrincipal::~TvxFmPrincipal()
{
    // The documents log their closing: the view goes before the log writer.
    delete m_visual;
    m_visual = nullptr;
}

void TvxFmPrincipal::CriaAcoes()
{
    m_verLogs = new QAction(QStringLiteral("&Exibir logs de operações"), this);
    m_verLogs->setCheckable(true);
    m_verLogs->setChecked(true);
    // The triggered signal comes from the user's choice and not from setChecked, so code that sets
    // the check mark itself must call verLogsExecute afterwards.
    connect(m_verLogs, &QAction::triggered, this, [this] { verLogsExecute(); });

    m_limparLogs = new QAction(QStringLiteral("&Limpar logs"), this);
    connect(m_limparLogs, &QAction::triggered, this, [this] { m_util->clear(); });

    m_sair = new QAction(QStringLiteral("Sair"), this);
    connect(m_sair, &QAction::triggered, this, &QWidget::close);

    for (size_t i = 0; i < m_recentes.size(); ++i) {
        m_recentes[i] = new QAction(this);
        m_recentes[i]->setVisible(false);
    }

    QMenu* sistema = menuBar()->addMenu(QStringLiteral("&Sistema"));
    QMenu* reabrir = sistema->addMenu(QStringLiteral("Rea&brir"));
    for (QAction* a : m_recentes)
        reabrir->addAction(a);
    sistema->addSeparator();
    QMenu* logs = sistema->addMenu(QStringLiteral("Log &de operações"));
    logs->addAction(m_verLogs);
    logs->addAction(m_limparLogs);
    sistema->addSeparator();
    sistema->addAction(m_sair);
}

void TvxFmPrincipal::IniciaAplicacao(const QString& arquivo)
{
    m_configuracao = std::make_unique<TConfigura>(PastaDoPrograma());
    // The bound matches the size of m_recentes. The window stays the owner of the actions, and the
    // configuration gets plain pointers to them before it loads.
    for (size_t i = 0; i < 5; ++i)
        m_configuracao->AcoesRecentes[i] = m_recentes[i];
    m_configuracao->AoErro = [this](const QString& titulo, const QString& texto) {
        if (CaixaDeMensagem)
            CaixaDeMensagem(titulo, texto, false);
    };
    // A failed load is reported and the start goes on with the values the configuration object
    // then holds.
    if (!m_configuracao->CarregaArquivo())
        MostraMensagem(nullptr, msg::ErroAbrirConfiguracao, false);

    m_verLogs->setChecked(m_configuracao->ExibirLog);
    verLogsExecute();
    m_configuracao->AtualizaRecentes();

    // The log writer and the callbacks are in place before the first CriaModelo, so the view
    // already has them when that schema is created.
    m_log = std::make_unique<TWriterMsg>(m_util);
    m_util->clear();
    m_visual->Log = m_log.get();
    m_visual->AoAvisar = [this](TComponente* r, const QString& t, bool aviso) { MostraMensagem(r, t, aviso); };
    m_visual->AoModificar = [this](TModelo* m) { ModeloMudou(m); };

    m_modeloAtual = m_visual->CriaModelo(QString(), true);
    m_modeloAtual->SetTipoDeModelo(0);
    if (!arquivo.isEmpty()) {
        // Opened in place into the new, untouched schema; on failure a new one instead.
        if (m_visual->AbreArquivo(arquivo, m_modeloAtual->NomeEsquema, m_modeloAtual)) {
            m_modeloAtual->MarcaAlterado(false);
        } else {
            m_visual->FechaModelo();
            m_modeloAtual = m_visual->CriaModelo(QString(), true);
            m_modeloAtual->SetTipoDeModelo(0);
        }
    }
    m_modeloAtual = m_visual->ModeloExibido();
    AtualizaJanela();
}

// Runs from the menu and from the start routine. Without a configuration the panel is still shown
// or hidden, but the choice is not kept.
void TvxFmPrincipal::verLogsExecute()
{
    const bool exibe = m_verLogs->isChecked();
    m_util->setVisible(exibe);
    if (m_configuracao)
        m_configuracao->ExibirLog = exibe;
}

void TvxFmPrincipal::MostraMensagem(TComponente*, const QString& texto, bool aviso)
{
    if (CaixaDeMensagem)
        CaixaDeMensagem(aviso ? QStringLiteral("Aviso:") : QStringLiteral("Erro na Operação"), texto, aviso);
}

// The argument is ignored: title and status follow the schema on display, which need not be the
// one that reported the change.
void TvxFmPrincipal::ModeloMudou(TModelo*)
{
    m_modeloAtual = m_visual->ModeloExibido();
    AtualizaJanela();
}

void TvxFmPrincipal::AtualizaJanela()
{
    if (!m_modeloAtual) {
        setWindowTitle(QStringLiteral("Vexmar - []"));
        statusBar()->clearMessage();
        return;
    }
    m_modeloAtual->AtualizaQuantidades();
    statusBar()->showMessage(m_modeloAtual->Modificado() ? QStringLiteral("[Mod]") : QString());
    setWindowTitle(QStringLiteral("Vexmar - [") + m_modeloAtual->NomeEsquema + QStringLiteral("]"));
}

bool TvxFmPrincipal::GravaConfiguracao()
{
    // With no configuration loaded there is nothing to write, and that counts as success.
    if (!m_configuracao)
        return true;
    if (m_configuracao->SalvaArquivo())
        return true;
    MostraMensagem(nullptr, msg::ErroSalvarConfiguracao + m_configuracao->ArquivoConfiguracao, false);
    return false;
}

void TvxFmPrincipal::closeEvent(QCloseEvent* e)
{
    // The save questions for modified schemas come with the full shut-down; here every
    // schema is closed and the configuration written. A write failure is reported and
    // the program still ends.
    while (m_visual->ModeloExibido() || !m_visual->Modelos().empty()) {
        // Works from the end of the list: three schemas are shown and closed at indexes 2, 1 and
        // 0. The loop ends because FechaModelo takes the shown schema away, so that has to stay
        // true.
        m_visual->MostraPorIndice(static_cast<int>(m_visual->Modelos().size()) - 1);
        m_visual->FechaModelo();
    }
    // The schema it pointed to has been closed, so the pointer must not be used again.
    m_modeloAtual = nullptr;
    GravaConfiguracao();
    e->accept();
}
