/*
 * Builds the main window and connects its actions, panels, menus and inspector to the schema on
 * display. The constructor sets the callbacks first, then actions, layout, menus and bars, and
 * only then connects commands, since later steps use what earlier ones made. Command handlers
 * share m_modeloAtual and m_semModelo and mostly return at once when no schema is there.
 * AtualizaJanela is the full refresh after a schema is chosen or edited, while ModeloMudou only
 * renews the title, the modified mark and the tabs. Events of the drawing area pass through
 * eventFilter, and the window's position is kept between runs in a settings file.
 */
#include "janela/principal.h"

#include "paleta.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QFile>
#include <QDir>
#include <QKeyEvent>
#include <QFileInfo>
#include <QMenuBar>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "textuais.h"
#include "config/associacao.h"
#include "janela/dlgsaveall.h"
#include "inspetor/ocultos.h"
#include "documento/modelo.h"
#include "objects/base.h"
#include "objects/texto.h"
#include "att.h"
#include "io/xmlio.h"
#include "recursos.h"
#include "rtf.h"
#include "janela/tabimg.h"
#include "janela/caixas.h"
#include "janela/textos.h"
#include "util/configura.h"
#include "util/gerallist.h"
#include "util/writermsg.h"
#include "documento/abertos.h"
#include "inspetor/inspetor.h"
#include "inspetor/montainspetor.h"
#include "janela/visual.h"

// Panel 4 of the status bar: a number followed by "%" drawn as a blue bar with the text
// over it; "-1%" (or nothing) draws nothing.
class TPainelProgresso : public QWidget {
public:
    using QWidget::QWidget;
    // The whole text to show, sign included. Changing it does not repaint by itself: DefinePainel
    // follows the assignment with update().
    QString Texto;

protected:
    // The last character is cut off without being looked at, so the text has to end in exactly one
    // sign after the number. Text that is not a number converts to 0, which gives a bar of no
    // width with the text still drawn.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QRect r = rect();
        QString numero = Texto;
        numero.chop(1);
        if (numero.isEmpty() || numero == QLatin1String("-1"))
            return;
        const int P = numero.toInt();
        // The bar takes P hundredths of the width, rounded down: in a panel 60 pixels wide, "45%"
        // fills 60 * 45 / 100 = 27 pixels. Three pixels stay free above and below.
        p.fillRect(QRect(r.left(), r.top() + 3, r.width() * P / 100, r.height() - 6),
                   paleta::Fundo(palette(), Qt::blue, QPalette::Highlight));
        QFont f = font();
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::gray);
        p.drawText(r, Qt::AlignHCenter | Qt::AlignTop, Texto);
    }
};

namespace {
// The program's messages break lines with "\r"; a box breaks them with "\n".
QString TextoDaCaixa(const QString& texto)
{
    return QString(texto).replace(u'\r', u'\n');
}

// Splitters are painted in RGB(240, 202, 166). Painted by the handle itself: a style
// sheet on a splitter is taken by every widget inside it (the whole window but the bars),
// each polished and painted through the style-sheet style, which was a good part of
// building and first painting the window.
class TAlcaDoDivisor : public QSplitterHandle {
public:
    using QSplitterHandle::QSplitterHandle;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(240, 202, 166));
    }
};

// QSplitter calls createHandle() itself for the widgets it receives, so overriding that one method
// is enough to give every divider of the window the painted handle. The splitter is the handle's
// parent and deletes it.
class TDivisor : public QSplitter {
public:
    using QSplitter::QSplitter;

protected:
    QSplitterHandle* createHandle() override { return new TAlcaDoDivisor(orientation(), this); }
};
const int LargurasPaineis[6] = {32, 40, 40, 200, 60, 50};

// The splitter's pane keeps a size strictly between 15 and 200 pixels.
void LimitaPainel(QWidget* w)
{
    // Both Qt limits are inclusive, so the open interval 15 to 200 becomes 16 to 199. The log
    // panel and the help panel share these limits, and verLogsExecute tests against the same 16.
    w->setMinimumHeight(16);
    w->setMaximumHeight(199);
}
} // namespace

TvxFmPrincipal::TvxFmPrincipal(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Vexmar"));
    setWindowIcon(recursos::Icone(QStringLiteral("programa")));
    // The box is modal and returns only when dismissed. Plain text format keeps schema or file
    // names that contain "<" or "&" from being read as markup.
    CaixaDeMensagem = [this](const QString& titulo, const QString& texto, bool aviso) {
        QMessageBox caixa(aviso ? QMessageBox::Warning : QMessageBox::Critical, titulo, TextoDaCaixa(texto),
                          QMessageBox::Ok, this);
        caixa.setTextFormat(Qt::PlainText);
        caixa.exec();
    };
    // The result is true only for the Yes button. Escape or closing the box counts as No, whatever
    // the default button is. The labels are set by hand, so they do not depend on a Qt translation
    // being loaded.
    Pergunta = [this](const QString& titulo, const QString& texto, bool padraoSim) {
        QMessageBox caixa(QMessageBox::Question, titulo, TextoDaCaixa(texto), QMessageBox::Yes | QMessageBox::No, this);
        caixa.setTextFormat(Qt::PlainText);
        caixa.button(QMessageBox::Yes)->setText(QStringLiteral("&Sim"));
        caixa.button(QMessageBox::No)->setText(QStringLiteral("&Não"));
        caixa.setDefaultButton(padraoSim ? QMessageBox::Yes : QMessageBox::No);
        return caixa.exec() == QMessageBox::Yes;
    };
    // No is the default here, so pressing Enter without reading does not overwrite the existing
    // file.
    m_dm.ConfirmaSubstituicao = [this](const QString& arquivo) {
        return Pergunta(txt::SalvarComo, txt::JaExiste(QFileInfo(arquivo).fileName()), false);
    };
    // setChecked() emits toggled but not triggered, and LigaComandos connects to triggered. The
    // handler therefore has to be called by hand, or the action would show a tick with the panel
    // still hidden.
    m_dm.MostraLog = [this] {
        QAction* ver = Acao(QStringLiteral("verLogs"));
        if (ver && !ver->isChecked()) {
            ver->setChecked(true);
            verLogsExecute();
        }
    };
    PerguntaSalvarEsquema = [this](const QString& nome, bool paraTodos) {
        return DlgSaveAll()->PerguntaSalvarEsquema(nome, paraTodos);
    };
    m_itensObjetos = std::make_unique<TGeralList>();
    m_itensModelos = std::make_unique<TGeralList>();
    CriaAcoes();
    MontaJanela();
    MontaMenus();
    MontaBarras();
    LigaComandos();
    DesabilitaTudo();
    // One bit per tab, bit 0 for the first: 0b11 disables both while there is no schema.
    // AtualizaJanela later sets 0 for a conceptual schema and 0b10 for a logical one.
    DefineAbasDesabilitadas(0b11);

    m_timerAutoSava = new QTimer(this);
    // 300000 milliseconds are five minutes. Only the interval is set here; this does not start the
    // timer.
    m_timerAutoSava->setInterval(300000);
    connect(m_timerAutoSava, &QTimer::timeout, this, [this] { TimerAutoSavaTimer(); });
    CriaJanelasDosComandos();

    // Idle-time update of the actions: whenever the event loop is about to wait.
    if (auto* d = QAbstractEventDispatcher::instance())
        connect(d, &QAbstractEventDispatcher::aboutToBlock, this, [this] { AtualizaAcoes(); });
}

// The dialog is made at its first use and then reused. The window is its parent and deletes it, so
// callers must not.
TvxFmDlgSaveAll* TvxFmPrincipal::DlgSaveAll()
{
    if (!m_dlgSaveAll)
        m_dlgSaveAll = new TvxFmDlgSaveAll(this);
    return m_dlgSaveAll;
}

TvxFmPrincipal::~TvxFmPrincipal()
{
    // The documents go before the view that shows them and the log writer they use.
    m_documentos.reset();
    // Deleting a child widget takes it out of its parent, so the QMainWindow destructor does not
    // delete it again. The pointer is cleared because events can still reach eventFilter during
    // the rest of the destruction, and it tests m_visual before using it.
    delete m_visual;
    m_visual = nullptr;
    // Help pages written during the run; failures are ignored.
    for (const QString& f : ArquivosTemporarios)
        QFile::remove(f);
}

// The centre and the right side come before the status bar and the event wiring, which both use
// m_visual. The right side must also exist before the panel width is worked out, because the
// inspector is asked for it.
void TvxFmPrincipal::MontaJanela()
{
    resize(800, 536);
    // Default position, in the middle of the usable screen: on a free area of 1920 by 1080 the
    // centres are (959, 539) and (399, 267), so the window goes to (560, 272). RestauraGeometria
    // then replaces this if a valid rectangle was saved.
    if (QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
    RestauraGeometria();
    QFont fonteMenu(QStringLiteral("Tahoma"), 8);
    menuBar()->setFont(fonteMenu);
    menuBar()->setStyleSheet(QStringLiteral("QMenuBar::item:selected { background: rgb(247,246,238); }"));

    m_splitter1 = new TDivisor(Qt::Horizontal, this);
    m_splitter1->setObjectName(QStringLiteral("Splitter1"));
    m_splitter1->setChildrenCollapsible(false);

    MontaCentro();
    MontaLadoDireito();

    m_splitter1->addWidget(m_splitterFDP);
    m_splitter1->addWidget(m_juntador);
    // When the window is resized, the drawing takes the change in width and the right-hand panel
    // keeps its own.
    m_splitter1->setStretchFactor(0, 1);
    m_splitter1->setStretchFactor(1, 0);
    // The right-hand panel is as wide as the inspector's longest labels need (each
    // label has half of its row), 208 pixels at least.
    const int direitaLargura = qMax(208, m_inspetor->LarguraNecessaria(RotulosMaisLongosDoInspetor()));
    // The two sizes share the default window width of 800: an inspector content with 208 leaves
    // 592 for the drawing, one that needs 250 leaves 550.
    m_splitter1->setSizes({800 - direitaLargura, direitaLargura});
    setCentralWidget(m_splitter1);

    MontaBarraDeStatus();
    LigaEventosDoDesenho();
}

// The centre: the view over the log panel.
void TvxFmPrincipal::MontaCentro()
{
    m_splitterFDP = new TDivisor(Qt::Vertical, m_splitter1);
    m_splitterFDP->setObjectName(QStringLiteral("SplitterFDP"));
    m_splitterFDP->setChildrenCollapsible(false);
    m_visual = new TVisual(m_splitterFDP);
    m_visual->setObjectName(QStringLiteral("Box"));
    // The view has to exist before the documents, which receive it on the next line. The
    // destructor undoes this in the reverse order.
    m_documentos = std::make_unique<TDocumentos>();
    m_documentos->DefineVista(m_visual);
    // A plain text panel lays out only the lines in view: opening a large schema logs a
    // line per object, and a rich text panel laid all of them out at every batch.
    m_util = new QPlainTextEdit(m_splitterFDP);
    m_util->setObjectName(QStringLiteral("Util"));
    m_util->setReadOnly(true);
    m_util->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_util->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_util->setStyleSheet(QStringLiteral("QPlainTextEdit#Util { background: rgb(192,254,254); }"));
    LimitaPainel(m_util);
    m_splitterFDP->addWidget(m_visual);
    m_splitterFDP->addWidget(m_util);
    m_splitterFDP->setStretchFactor(0, 1);
    m_splitterFDP->setStretchFactor(1, 0);
    // The log starts 37 pixels high, the same height verLogsExecute gives it when it comes back
    // collapsed.
    m_splitterFDP->setSizes({400, 37});
}

// The right: the tab strip over the pages.
void TvxFmPrincipal::MontaLadoDireito()
{
    m_juntador = new QWidget(m_splitter1);
    m_juntador->setObjectName(QStringLiteral("Juntador"));
    // The right-hand panel accepts only sizes above 30 pixels.
    m_juntador->setMinimumWidth(31);
    auto* direita = new QVBoxLayout(m_juntador);
    direita->setContentsMargins(0, 0, 0, 0);
    direita->setSpacing(0);
    m_paiScroller = new QWidget(m_juntador);
    m_paiScroller->setObjectName(QStringLiteral("PaiScroller"));
    m_paiScroller->setFixedHeight(24);
    m_abas = new TTabImg(m_paiScroller);
    m_abas->setObjectName(QStringLiteral("Abas"));
    // The tab strip is not in a layout, so nothing resizes it along with its parent. The filter
    // catches the parent's resize events, and eventFilter then calls Ajusta().
    m_paiScroller->installEventFilter(this);
    m_opcoes = new QStackedWidget(m_juntador);
    m_opcoes->setObjectName(QStringLiteral("Opcoes"));
    direita->addWidget(m_paiScroller);
    direita->addWidget(m_opcoes, 1);
    MontaPaginaSelecao();
}

// The page "Seleção": the inspector over the quick-help text, then the page of hidden
// attributes beside it in the stack.
void TvxFmPrincipal::MontaPaginaSelecao()
{
    auto* selecao = new QWidget(m_opcoes);
    selecao->setObjectName(QStringLiteral("PaginaSelecao"));
    auto* lSelecao = new QVBoxLayout(selecao);
    lSelecao->setContentsMargins(0, 0, 0, 0);
    m_splitter2 = new TDivisor(Qt::Vertical, selecao);
    m_splitter2->setObjectName(QStringLiteral("Splitter2"));
    m_splitter2->setChildrenCollapsible(false);
    m_panEditor = new QWidget(m_splitter2);
    m_panEditor->setObjectName(QStringLiteral("PanEditor"));
    m_panHelp = new QWidget(m_splitter2);
    m_panHelp->setObjectName(QStringLiteral("PanHelp"));
    LimitaPainel(m_panHelp);
    auto* lHelp = new QVBoxLayout(m_panHelp);
    lHelp->setContentsMargins(2, 2, 2, 2);
    m_lblAjuda = new QLabel(m_panHelp);
    m_lblAjuda->setObjectName(QStringLiteral("lbl_ajuda"));
    QFont fonteAjuda(QStringLiteral("Times New Roman"), 12);
    fonteAjuda.setItalic(true);
    m_lblAjuda->setFont(fonteAjuda);
    m_lblAjuda->setWordWrap(true);
    m_lblAjuda->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_lblAjuda->setAutoFillBackground(true);
    QPalette pal = m_lblAjuda->palette();
    pal.setColor(QPalette::Window, paleta::Fundo(pal, QColor(192, 220, 192), QPalette::AlternateBase)); // money green
    // The text colour is chosen against the background just stored in the palette, so the Window
    // colour must be set first.
    pal.setColor(QPalette::WindowText, paleta::Legivel(Qt::black, pal.color(QPalette::Window)));
    m_lblAjuda->setPalette(pal);
    m_lblAjuda->hide();
    lHelp->addWidget(m_lblAjuda);
    auto* lEditor = new QVBoxLayout(m_panEditor);
    lEditor->setContentsMargins(0, 0, 0, 0);
    m_inspetor = new TInspector(m_panEditor);
    m_inspetor->setObjectName(QStringLiteral("Inspetor"));
    m_inspetor->DefineRotuloAjuda(m_lblAjuda);
    // These two callbacks go around a change of value: the first hides the selection handles, the
    // second brings them back and reports a refused value.
    m_inspetor->AntesDeAlterar = [this](TBase* o) { AntesDeAlterar(o); };
    m_inspetor->DepoisDeAlterar = [this](TBase* o, bool ok) { DepoisDeAlterar(o, ok); };
    lEditor->addWidget(m_inspetor);
    m_splitter2->addWidget(m_panEditor);
    m_splitter2->addWidget(m_panHelp);
    m_splitter2->setStretchFactor(0, 1);
    m_splitter2->setSizes({300, 92});
    lSelecao->addWidget(m_splitter2);
    m_paginaOcultos = new TPaginaOcultos(this, m_opcoes);
    // The order of these two calls fixes the page numbers: 0 for the selection, 1 for the hidden
    // attributes. ScrollerClick uses the tab's number as the page number, so tabs and pages must
    // stay in the same order.
    m_opcoes->addWidget(selecao);
    m_opcoes->addWidget(m_paginaOcultos);
}

// The status bar: six panels.
void TvxFmPrincipal::MontaBarraDeStatus()
{
    QStatusBar* status = statusBar();
    status->setObjectName(QStringLiteral("Status"));
    for (int i = 0; i < 6; ++i) {
        QWidget* w;
        if (i == 4) {
            m_progresso = new TPainelProgresso(status);
            w = m_progresso;
        } else {
            auto* l = new QLabel(status);
            l->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
            // Names and notes are shown as typed, never as markup.
            l->setTextFormat(Qt::PlainText);
            // Slot 4 of m_paineis is not filled, since that panel is not a label. Painel and
            // DefinePainel therefore treat index 4 apart, and other code should go through them
            // rather than use the array.
            m_paineis[static_cast<size_t>(i)] = l;
            w = l;
        }
        w->setMinimumWidth(LargurasPaineis[i]);
        // Panel 0 gets only a minimum width, so it can grow to fit its text.
        if (i != 0)
            w->setFixedWidth(LargurasPaineis[i]);
        status->addWidget(w, i == 5 ? 1 : 0);
    }

    // The zoom level, right of the six panels.
    m_painelZoom = new QLabel(status);
    m_painelZoom->setObjectName(QStringLiteral("Zoom"));
    m_painelZoom->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    m_painelZoom->setAlignment(Qt::AlignCenter);
    m_painelZoom->setMinimumWidth(48);
    status->addPermanentWidget(m_painelZoom);
    m_visual->AoMudarZoom = [this](double) { ZoomMudou(); };
    // The callback reports later changes only, so one direct call fills the label with the
    // starting zoom.
    ZoomMudou();
}

// The drawing area's wheel and context menu, which the window handles.
void TvxFmPrincipal::LigaEventosDoDesenho()
{
    // The wheel over the drawing area scrolls; with Ctrl held it zooms about the mouse.
    m_visual->viewport()->installEventFilter(this);
    // Key presses arrive at the view itself, while the wheel can arrive at the viewport or at
    // either scroll bar, depending on where the mouse is. All four need the filter.
    m_visual->installEventFilter(this);
    m_visual->horizontalScrollBar()->installEventFilter(this);
    m_visual->verticalScrollBar()->installEventFilter(this);
    m_visual->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_visual, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        if (m_semModelo)
            return;
        PreparaModeloOpc();
        m_modeloOpc->popup(m_visual->mapToGlobal(p));
    });
}

void TvxFmPrincipal::LigaComandos()
{
    // The name must be that of an existing action: if the lookup gave null, connect() would only
    // print a warning and the command would do nothing. The connection is to triggered, so a
    // handler runs when the user activates the action and not when code calls setChecked().
    auto liga = [this](const char* nome, auto f) {
        connect(Acao(QString::fromLatin1(nome)), &QAction::triggered, this, f);
    };
    liga("arq_novo", [this] { arq_novoExecute(); });
    liga("NovoLogico", [this] { NovoLogicoExecute(); });
    liga("arq_abrir", [this] { arq_abrirExecute(); });
    // The number is captured by value, so each of the actions act1 to act5 passes its own position
    // to the shared handler.
    for (int i = 1; i <= 5; ++i)
        connect(Acao(QStringLiteral("act%1").arg(i)), &QAction::triggered, this, [this, i] { act1Execute(i); });
    liga("arq_fechar", [this] { arq_fecharExecute(); });
    liga("arq_Salvar", [this] { arq_SalvarExecute(); });
    liga("arq_salvarc", [this] { arq_salvarcExecute(); });
    liga("autoSalvar", [this] { autoSalvarExecute(); });
    // Leaving through close() raises closeEvent, so this command can be refused by PodeFechar just
    // like the window's close button.
    liga("sis_sair", [this] { close(); });
    liga("verLogs", [this] { verLogsExecute(); });
    liga("limpar_logs", [this] { limpar_logsExecute(); });
    liga("salva_logs", [this] { salva_logsExecute(); });
    liga("Del", [this] { DelExecute(); });
    liga("ao_Ocultar", [this] { ao_OcultarExecute(); });
    liga("aj_ajuda", [this] { MostraPaginaAjuda(0); });
    liga("aj_site", [this] {
        if (!m_semModelo && !AbreNoSistema(txt::SiteDoProduto))
            caixas::Caixa(this, caixas::Aviso, QStringLiteral("Site do Vexmar"),
                          QStringLiteral("Nenhum navegador abriu o endereço ") + txt::SiteDoProduto);
    });
    for (QAction* a : m_grupoCriar->actions())
        connect(a, &QAction::triggered, this, [this, a] { CriarExecute(a); });
    // commands on the current object
    liga("promo_ea", [this] { promo_eaExecute(); });
    liga("promo_entidade", [this] { promo_entidadeExecute(); });
    liga("ac_orgAtt", [this] { ac_orgAttExecute(); });
    liga("selAtt", [this] { selAttExecute(); });
    liga("covToRest", [this] { covToRestExecute(); });
    liga("convToOpc", [this] { convToOpcExecute(); });
    liga("editarDic", [this] { editarDicExecute(); });
    liga("editarDicL", [this] { editarDicExecute(); });
    liga("GerarFisico", [this] { GerarFisicoExecute(); });
    liga("fisicoTemplate", [this] { fisicoTemplateExecute(); });
    liga("verificar", [this] { verificarExecute(); });
    liga("verificarL", [this] { verificarExecute(); });
    liga("exp_Logico", [this] { exp_LogicoExecute(); });
    liga("org_tabelas", [this] { OrganizaExecute(); });
    liga("org_esquema", [this] { OrganizaExecute(); });
    liga("edt_Desfazer", [this] { DesfazOuRefaz(true); });
    liga("edt_Refazer", [this] { DesfazOuRefaz(false); });
    liga("edt_copy", [this] { edt_copyExecute(); });
    liga("edt_cut", [this] { edt_cutExecute(); });
    liga("edt_paste", [this] { edt_pasteExecute(); });
    liga("Exibir_fonte", [this] { Exibir_fonteExecute(); });
    liga("Imprimir", [this] { ImprimirExecute(); });
    liga("modExportBMP", [this] { modExportBMPExecute(); });
    liga("modExportJPG", [this] { modExportJPGExecute(); });
    liga("dicFull", [this] { dicFullExecute(); });
    liga("addXSLT", [this] { addXSLTExecute(); });
    liga("xsl_maker", [this] { xsl_makerExecute(); });
    liga("cfg", [this] { cfgExecute(); });
    liga("importar", [this] { importarExecute(); });
    liga("conexoes", [this] { conexoesExecute(); });
    liga("Sobre", [this] { SobreExecute(); });
    liga("modExportSVG", [this] { ExportaVetorial(false); });
    liga("modExportPDF", [this] { ExportaVetorial(true); });
    liga("modExportDBML", [this] { ExportaTexto(textos::Forma::DBML); });
    liga("modExportMermaid", [this] { ExportaTexto(textos::Forma::Mermaid); });
    liga("zoom_mais", [this] { m_visual->AumentaZoom(); });
    liga("zoom_menos", [this] { m_visual->DiminuiZoom(); });
    liga("zoom_normal", [this] { m_visual->DefineZoom(1.0); });
    liga("zoom_ajustar", [this] { m_visual->AjustaAoEsquema(); });
}

// ---------------------------------------------------------------------------
// callbacks of the schemas

void TvxFmPrincipal::MostraMensagem(TComponente*, const QString& texto, bool aviso)
{
    // With no callback set the message is dropped without a trace. The flag picks both the title
    // and, in the box, the warning or error icon.
    if (CaixaDeMensagem)
        CaixaDeMensagem(aviso ? txt::Aviso : txt::ErroNaOperacao, texto, aviso);
}

// The index must be from 0 to 5; it is not checked.
QString TvxFmPrincipal::Painel(int i) const
{
    if (i == 4)
        return m_progresso->Texto;
    return m_paineis[static_cast<size_t>(i)]->text();
}

// Labels are touched only when their text differs, which matters because the mouse handlers call
// this on every move, mostly with the same text.
void TvxFmPrincipal::DefinePainel(int i, const QString& texto)
{
    if (i == 4) {
        m_progresso->Texto = texto;
        m_progresso->update();
        return;
    }
    QLabel* l = m_paineis[static_cast<size_t>(i)];
    if (l->text() != texto)
        l->setText(texto);
}

// When no schema is on display, m_modeloAtual becomes null and the title and panels are left as
// they were. The inspector is not rebuilt here; that is the work of AtualizaJanela.
void TvxFmPrincipal::ModeloMudou()
{
    m_modeloAtual = m_documentos->ModeloExibido();
    if (!m_modeloAtual)
        return;
    DefinePainel(0, m_modeloAtual->Modificado() ? QStringLiteral("[Mod]") : QString());
    setWindowTitle(txt::Titulo(m_modeloAtual->NomeEsquema));
    DefineAbasDesabilitadas(m_modeloAtual->TipoDeModelo() == TipoDeModelo::Conceitual ? 0u : 0b10u);
}

void TvxFmPrincipal::MostraProgresso(int porcento)
{
    // Zero is how a finished conversion resets the bar: nothing left to show.
    DefinePainel(4, porcento > 0 ? QString::number(porcento) + u'%' : QString());
    // A long operation may not return to the event loop, where the update() asked for by
    // DefinePainel would wait. repaint() draws at once, so the bar moves while the work is
    // running.
    m_progresso->repaint();
}

void TvxFmPrincipal::ObjetoSobMouse(TBase* objeto)
{
    if (!objeto)
        return;
    DefinePainel(3, objeto->Nome());
    DefinePainel(5, objeto->Observacoes());
    TBase* ultimo = m_ultimoObjetoHint;
    // The balloon opens once per object: while the mouse stays on the same one, ultimo equals
    // objeto and nothing is shown again. An object without hidden attributes gets no balloon.
    if (Acao(QStringLiteral("mod_exibirHint"))->isChecked() && objeto != ultimo && objeto->AOcultos().Count() > 0 &&
        objeto->Modelo() && objeto->Modelo()->Balao()) {
        objeto->Modelo()->Balao()->Show(objeto, TextoDosOcultos(objeto));
    }
    // Remembered even when no balloon was shown. If the hint option is switched on while the mouse
    // is over an object, its balloon appears only after the mouse has left it and come back.
    m_ultimoObjetoHint = objeto;
}

void TvxFmPrincipal::MouseSobreDesenho(QPoint ponto)
{
    if (m_semModelo || !m_modeloAtual)
        return;
    DefinePainel(3, QString());
    // The coordinates are shown only while a tool is active. Without a tool the last object's note
    // in panel 5 is cleared as well; with one, it stays.
    if (m_modeloAtual->Ferramenta != Ferramenta::Nenhuma) {
        DefinePainel(1, QString::number(ponto.x()));
        DefinePainel(2, QString::number(ponto.y()));
    } else {
        DefinePainel(1, QString());
        DefinePainel(2, QString());
        DefinePainel(5, QString());
    }
    if (THintBalao* b = m_modeloAtual->Balao())
        b->setVisible(false);
    // Forgetting the last object lets its balloon open again when the mouse returns to it.
    m_ultimoObjetoHint = nullptr;
}

// ---------------------------------------------------------------------------
// the inspector follows the selection

void TvxFmPrincipal::MontaInspetor(TBase* o)
{
    // The hidden-attribute page follows the selection; the balloon of the last object
    // the mouse passed over goes.
    m_paginaOcultos->Mostra(o);
    if (m_modeloAtual && m_modeloAtual->Balao())
        m_modeloAtual->Balao()->setVisible(false);
    m_ultimoObjetoHint = nullptr;
    // The builder is a temporary that fills the lasting inspector and is gone at the end of the
    // statement. Without a schema it gets a null model, even if m_modeloAtual still points to one.
    TMontaInspetor(*m_inspetor, m_semModelo ? nullptr : m_modeloAtual, ListaSugestoes).Monta(o);
    AtualizaComandosObjeto();
}

void TvxFmPrincipal::AntesDeAlterar(TBase* objeto)
{
    if (m_modeloAtual && objeto)
        m_modeloAtual->MostraSelecaoDosDemais(nullptr, false);
}

void TvxFmPrincipal::DepoisDeAlterar(TBase* objeto, bool ok)
{
    TModelo* m = m_modeloAtual;
    if (!m)
        return;
    // The failure is reported first, but the steps below run all the same. A null object means
    // there is nothing left to edit, so the inspector is emptied instead.
    if (!ok)
        m->Notifica(m->ObjetoAtual(), QStringLiteral("Erro ao alterar o valor da propriedade do objeto!"), false);
    if (objeto) {
        // The handles come back after a refused value too: the selection is unchanged.
        m->MostraSelecaoDosDemais(nullptr, true);
        m->ConfirmaSelecao();
    } else {
        MontaInspetor(nullptr);
    }
}

// Returns true only if the key was used, which makes eventFilter stop it there. Ctrl, Alt and Meta
// combinations are left for shortcuts, but Shift is let through because capitals need it: Shift+A
// sends "A" to the inspector, Ctrl+C sends nothing. Only the first character is tested, and the
// whole text is passed on.
bool TvxFmPrincipal::TeclaNoDesenho(QKeyEvent* e)
{
    const QString t = e->text();
    if (t.isEmpty() || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    const QChar c = t.at(0);
    if (c == u'\t' || c == u'\r' || c == u'\n' || c.unicode() == 27 || !c.isPrint())
        return false;
    m_inspetor->DigitaNoInspetor(t);
    return true;
}

// ---------------------------------------------------------------------------
// the window follows the current schema

void TvxFmPrincipal::DefineAbasDesabilitadas(uint32_t mascara)
{
    if (m_abas)
        m_abas->SetDesabilitados(mascara);
}

void TvxFmPrincipal::ScrollerClick()
{
    // An index outside the stack, such as -1 for no tab, leaves the current page showing.
    const int i = m_abas->Selecionado();
    if (i >= 0 && i < m_opcoes->count())
        m_opcoes->setCurrentIndex(i);
}

void TvxFmPrincipal::AtualizaJanela()
{
    if (!m_modeloAtual)
        return;
    m_semModelo = false;
    TModelo* m = m_modeloAtual;
    // Another schema shown: what the status bar said of the last one (the object under
    // the mouse, its note, the progress of a load or a conversion) is no longer true.
    if (m != m_modeloDosPaineis) {
        // Panels 0 to 2 are not cleared here: 0 is set just below, and the coordinates in 1 and 2
        // follow the next mouse move.
        if (m_modeloDosPaineis)
            for (int i : {3, 4, 5})
                DefinePainel(i, QString());
        m_modeloDosPaineis = m;
    }
    m->AtualizaQuantidades();
    DefinePainel(0, m->Modificado() ? QStringLiteral("[Mod]") : QString());
    // Everything is enabled first, apart from the recent-file actions, which keep their own state.
    // The calls further down then have the last word; run after them, this loop would undo
    // whatever they had disabled.
    for (QAction* a : m_acoes)
        if (!AcaoRecente(a))
            a->setEnabled(true);
    MontaInspetor(m->ObjetoAtual());
    const bool conceitual = m->TipoDeModelo() == TipoDeModelo::Conceitual;
    m_toolLogica->setVisible(!conceitual);
    m_tool->setVisible(conceitual);
    // A logical schema has its second tab disabled, so the first page is brought forward in case
    // the other was open. A conceptual schema keeps the page the user was on.
    if (m->TipoDeModelo() == TipoDeModelo::Logico) {
        m_abas->SetSelecionado(0);
        m_opcoes->setCurrentIndex(0);
        DefineAbasDesabilitadas(0b10);
    } else {
        DefineAbasDesabilitadas(0);
    }
    if (!m->ObjetoAtual())
        AtualizaComandosObjeto();
    setWindowTitle(txt::Titulo(m->NomeEsquema));
    AtualizaAcoes();
}

void TvxFmPrincipal::ModelosSelect(int indice)
{
    TModelo* m = m_documentos->MostraPorIndice(indice);
    if (!m)
        return;
    m_modeloAtual = m;
    AtualizaJanela();
}

void TvxFmPrincipal::PreencheMenuModelos()
{
    // clear() also deletes the actions the menu owns, and their connections with them. The new
    // actions hold positions in the list of open documents, so the menu must be filled again once
    // documents are opened or closed.
    m_menuModelos->clear();
    m_documentos->PreencheListaModelos(*m_itensModelos);
    // Schemas of the same name are told apart by the folder of their file.
    QHash<QString, int> mesmoNome;
    // Names are compared without regard to case: "Loja" and "loja" count as two of the same name,
    // so both entries get their folder. A schema not yet saved to a file has no folder to show and
    // keeps the bare name.
    for (const TModelo* d : m_documentos->Modelos())
        ++mesmoNome[d->NomeEsquema.toLower()];
    for (int i = 0; i < m_itensModelos->Count(); ++i) {
        const TGeralItem* it = m_itensModelos->Item(i);
        // The position among the open documents comes from the item, not from the row, so the list
        // may be in another order than the documents.
        const int indice = it->Numero;
        const TModelo* d = m_documentos->Modelos()[static_cast<size_t>(indice)];
        const bool atual = d == m_documentos->ModeloExibido();
        QString texto = it->Descricao;
        if (mesmoNome.value(d->NomeEsquema.toLower()) > 1 && !d->NomeArquivo.isEmpty())
            texto += QStringLiteral("  (") + QDir::toNativeSeparators(QFileInfo(d->NomeArquivo).absolutePath()) + u')';
        QAction* a = m_menuModelos->addAction(recursos::IconeDoModelo(atual), texto);
        a->setData(indice);
        connect(a, &QAction::triggered, this, [this, indice] { ModelosSelect(indice); });
    }
}

void TvxFmPrincipal::PreencheMenuObjetos()
{
    // Emptied before the test, so with no schema the menu is empty rather than showing the last
    // one's objects.
    m_menuObjetos->clear();
    if (m_semModelo || !m_modeloAtual)
        return;
    m_modeloAtual->ListaObjetos(*m_itensObjetos, true);
    for (int i = 0; i < m_itensObjetos->Count(); ++i) {
        const TGeralItem* it = m_itensObjetos->Item(i);
        // The action keeps the object's number and not its pointer, because the object may be
        // deleted before the click. Navega looks it up again and does nothing if it is gone.
        const int oid = it->Numero;
        QAction* a = m_menuObjetos->addAction(recursos::IconeDoTipo(it->Codigo), it->Descricao);
        a->setData(oid);
        connect(a, &QAction::triggered, this, [this, oid] { Navega(oid); });
    }
}

void TvxFmPrincipal::Navega(int oid)
{
    if (m_semModelo || !m_modeloAtual)
        return;
    TBase* o = m_modeloAtual->BuscaPorOID(oid);
    if (!o)
        return;
    // The scroll position asked for is 20 pixels inside the object's corner: an object at (300,
    // 150) gives (320, 170).
    m_visual->SetPosicaoRolagem(QPoint(o->Left() + 20, o->Top() + 20));
    m_modeloAtual->SelecionaObjeto(o);
}

void TvxFmPrincipal::Todos_modelosExecute()
{
    if (!m_modeloAtual || m_documentos->Modelos().empty()) {
        CaixaDeMensagem(txt::Esquemas, txt::NenhumEsquemaAberto, true);
        return;
    }
    // The "\r" between name and file path is turned into a line break by TextoDaCaixa.
    CaixaDeMensagem(txt::Esquemas,
                    txt::EsquemaSelecionado + m_modeloAtual->NomeEsquema + u'\r' + m_modeloAtual->NomeArquivo, true);
}

void TvxFmPrincipal::Todos_objetosExecute()
{
    m_visual->SetPosicaoRolagem(QPoint(0, 0));
}

// ---------------------------------------------------------------------------
// commands that forward to the current schema

void TvxFmPrincipal::CriarExecute(QAction* acao)
{
    if (m_semModelo || !m_modeloAtual)
        return;
    // The tool's code travels in the action's data; an action without data gives 0, which is also
    // the code for no tool. If tool 5 is active and its action is clicked again, 0 is passed
    // instead of 5.
    const int codigo = acao->data().toInt();
    // Clicking the active tool switches it off.
    m_modeloAtual->DefinirFerramenta(codigo == m_modeloAtual->Ferramenta ? 0 : codigo);
    AtualizaAcoes();
}

void TvxFmPrincipal::DelExecute()
{
    if (m_semModelo || !m_modeloAtual)
        return;
    m_modeloAtual->ExcluiSelecao();
}

// ---------------------------------------------------------------------------
// log panel

void TvxFmPrincipal::verLogsExecute()
{
    // By the time triggered is emitted a checkable action has already changed, so this reads the
    // new state. MostraLog sets the tick before calling for the same reason.
    const bool exibe = Acao(QStringLiteral("verLogs"))->isChecked();
    m_util->setVisible(exibe);
    if (m_configuracao)
        m_configuracao->ExibirLog = exibe;
    if (exibe) {
        // The splitter sits just above the panel.
        QList<int> tamanhos = m_splitterFDP->sizes();
        // A panel that was hidden can come back with no height. Sizes of {437, 0} become {400,
        // 37}, so the total is kept and the space is taken from the drawing.
        if (tamanhos.size() == 2 && tamanhos[1] < 16) {
            const int total = tamanhos[0] + tamanhos[1];
            m_splitterFDP->setSizes({total - 37, 37});
        }
    }
}

void TvxFmPrincipal::limpar_logsExecute()
{
    m_util->clear();
}

void TvxFmPrincipal::salva_logsExecute()
{
    // The suggested name goes down to the minute, so two saves within one minute suggest the same
    // name. The parts are joined by dots because a colon is not allowed in Windows file names.
    QString arquivo = QStringLiteral("logs") +
                      QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy.hh.mm")) +
                      QStringLiteral(".log");
    int filtro = 1;
    if (!m_dm.Executa(TvxDM::SavaDic, arquivo, filtro, this))
        return;
    // Rich text, whatever the extension.
    if (!xmlio::GravaArquivo(rtf::Documento(*m_util->document()), arquivo))
        MostraMensagem(nullptr, txt::LogsNaoSalvos + arquivo + QStringLiteral("]."), false);
}

// ---------------------------------------------------------------------------
// wheel, tab strip fitting

bool TvxFmPrincipal::RodaNaBarra(QPoint posicao, int passos)
{
    // Over the band of the horizontal scroll bar (left of the vertical one) the wheel
    // moves sideways; anywhere else it moves up and down.
    const int espessura = m_visual->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QRect area = m_visual->rect();
    QScrollBar* vertical = m_visual->verticalScrollBar();
    // The position is relative to the whole view, scroll bars included. In a view of 600 by 400
    // with bars 16 pixels thick, the sideways band is y from 384 on and x below 584; the corner
    // where the bars meet counts as vertical.
    const int limiteX = area.width() - (vertical->isVisible() ? vertical->width() : 0);
    const bool horizontal = posicao.y() >= area.height() - espessura && posicao.x() < limiteX;
    QScrollBar* barra = horizontal ? m_visual->horizontalScrollBar() : vertical;
    // Wheel up gives positive steps and lowers the value, which moves towards the top or the left.
    // setValue() keeps the result within the bar's range.
    barra->setValue(barra->value() - passos * barra->singleStep());
    return true;
}

bool TvxFmPrincipal::eventFilter(QObject* alvo, QEvent* e)
{
    // Characters typed over the drawing rename the selected object; the keys the view
    // uses itself (arrows, Delete, Tab, Escape) carry no printable text and pass on.
    if (e->type() == QEvent::KeyPress && alvo == m_visual && !m_semModelo && TeclaNoDesenho(static_cast<QKeyEvent*>(e)))
        return true;
    if (e->type() == QEvent::Wheel && m_visual &&
        (alvo == m_visual->viewport() || alvo == m_visual->horizontalScrollBar() ||
         alvo == m_visual->verticalScrollBar())) {
        auto* w = static_cast<QWheelEvent*>(e);
        const QPoint pos = m_visual->mapFromGlobal(w->globalPosition().toPoint());
        // Some mice and modifier keys report movement only on the x axis, so that is used when y
        // is zero.
        const int delta = w->angleDelta().y() != 0 ? w->angleDelta().y() : w->angleDelta().x();
        if (w->modifiers() & Qt::ControlModifier) {
            if (!m_semModelo && delta != 0) {
                // The zoom anchor is in viewport coordinates, unlike pos, which is relative to the
                // whole view for the band test in RodaNaBarra.
                const QPoint ancora = m_visual->viewport()->mapFromGlobal(w->globalPosition().toPoint());
                delta > 0 ? m_visual->AumentaZoom(ancora) : m_visual->DiminuiZoom(ancora);
            }
            // A wheel event with Ctrl is used up even when nothing was zoomed, so it never scrolls
            // instead.
            e->accept();
            return true;
        }
        // One notch moves one step; finer wheels move at least one step per event.
        int passos = delta / 120;
        // Integer division drops the fraction: 240 gives 2 steps, but -30 gives 0 and is raised to
        // -1 here. A delta of 0 stays 0 and moves nothing.
        if (passos == 0 && delta != 0)
            passos = delta > 0 ? 1 : -1;
        RodaNaBarra(pos, passos);
        e->accept();
        return true;
    }
    if (alvo == m_paiScroller && e->type() == QEvent::Resize && m_abas)
        m_abas->Ajusta();
    return QMainWindow::eventFilter(alvo, e);
}

void TvxFmPrincipal::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && !m_semModelo && m_modeloAtual &&
        m_modeloAtual->Ferramenta != Ferramenta::Nenhuma) {
        // Goes the same way as a click on the cancel action, so CriarExecute also refreshes the
        // state of the actions.
        CriarExecute(Acao(QStringLiteral("criar_Cancelar")));
        e->accept();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

void TvxFmPrincipal::closeEvent(QCloseEvent* e)
{
    // The question comes before anything is stored, so a refused close leaves both the window and
    // the saved geometry as they were.
    if (!PodeFechar()) {
        e->ignore();
        return;
    }
    GuardaGeometria();
    e->accept();
}

namespace {
QSettings ConfiguracaoDaJanela()
{
    // QSettings cannot be copied; returning it works because the object is built directly in the
    // caller's variable, which a named local here would prevent. The INI format keeps the values
    // in a per-user file on every platform.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("vexmar"), QStringLiteral("vexmar"));
}
const QString ChaveGeometria = QStringLiteral("janela/geometria");
const QString ChaveMaximizada = QStringLiteral("janela/maximizada");
} // namespace

// Picks the screen that shares the largest area with the window. A window that fits that screen is
// returned unchanged even if it is mostly outside: 800 by 536 at x = 1900 on a screen 1920 wide
// stays there with 20 pixels in view.
QRect TrazParaATela(const QRect& janela, const QList<QRect>& telas, const QRect& primaria)
{
    const QRect* maior = nullptr;
    qint64 area = 0;
    // The loop variable must remain a reference, because maior keeps its address after the loop.
    // The comparison is strict, so the first of two equal areas wins.
    for (const QRect& t : telas) {
        const QRect comum = t.intersected(janela);
        if (!comum.isEmpty() && qint64(comum.width()) * comum.height() > area) {
            area = qint64(comum.width()) * comum.height();
            maior = &t;
        }
    }
    if (maior) {
        // Where it was, unless it is larger than the screen it is mostly on (a size kept
        // at another scale): then as large as that screen, inside it.
        if (janela.width() <= maior->width() && janela.height() <= maior->height())
            return janela;
        // On a screen of 1920 by 1080 at the origin, a window of 2000 by 600 at (100, 50) is cut
        // to 1920 by 600. Its left edge is then held between 0 and 1919 - 1920 + 1 = 0, its top
        // between 0 and 480, giving (0, 50).
        QRect r(janela.topLeft(), janela.size().boundedTo(maior->size()));
        r.moveLeft(qBound(maior->left(), r.left(), maior->right() - r.width() + 1));
        r.moveTop(qBound(maior->top(), r.top(), maior->bottom() - r.height() + 1));
        return r;
    }
    // No screen shows any part of the window, as when a second monitor was unplugged: it is
    // centred on the primary one, no larger than that.
    QRect r(QPoint(0, 0), janela.size().boundedTo(primaria.size()));
    r.moveCenter(primaria.center());
    return r;
}

void TvxFmPrincipal::GuardaGeometria() const
{
    QSettings s = ConfiguracaoDaJanela();
    // The size it comes back to when un-maximised, not the screen's.
    const QRect r = isMaximized() ? normalGeometry() : geometry();
    // An invalid rectangle is not written, so the last good one stays in the file.
    if (r.isValid())
        s.setValue(ChaveGeometria, r);
    s.setValue(ChaveMaximizada, isMaximized());
}

void TvxFmPrincipal::RestauraGeometria()
{
    const QSettings s = ConfiguracaoDaJanela();
    const QRect guardada = s.value(ChaveGeometria).toRect();
    // With nothing saved, or an unreadable value, the default size and position set by MontaJanela
    // remain.
    if (guardada.isValid()) {
        QList<QRect> telas;
        for (QScreen* t : QGuiApplication::screens())
            telas << t->availableGeometry();
        QScreen* primaria = QGuiApplication::primaryScreen();
        setGeometry(primaria ? TrazParaATela(guardada, telas, primaria->availableGeometry()) : guardada);
    }
    // Maximised after the rectangle is set, so that un-maximising returns to the saved size. The
    // current state is combined with the flag so that its other flags are kept.
    if (s.value(ChaveMaximizada, false).toBool())
        setWindowState(windowState() | Qt::WindowMaximized);
}
