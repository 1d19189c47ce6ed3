/*
 * Shows the captured schema under a grid of pages and turns that capture into a preview, a print
 * job or a BMP or JPEG file. The main window's commands capture the schema first, run one command
 * of the print manager on it, then let the capture go. Capture, grid and page walk live in one
 * TImager, shared by the grid picture, the print manager and the preview. The walk must be counted
 * before it is stepped, because counting puts it back before the first page. One printer object
 * serves every job, so settings chosen in a dialog last until the window is destroyed.
 */
#include "impressao/impress.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStatusBar>

#include "janela/caixas.h"
#include "janela/dm.h"
#include "impressao/formview.h"
#include "documento/modelo.h"
#include "objects/texto.h"
#include "janela/principal.h"
#include "recursos.h"
#include "render.h"
#include "janela/textos.h"

// Each of these, when set, takes the place of a dialog. The result of ConfiguraImpressora decides
// whether printing goes on; that of ConfiguraPagina is ignored.
std::function<void(TvxFmImpress&)> TvxFmImpress::Executa;
std::function<bool(QPrinter&)> TvxFmImpress::ConfiguraImpressora;
std::function<bool(QPrinter&)> TvxFmImpress::ConfiguraPagina;

namespace {

// The hourglass while a long job runs.
struct CursorDeEspera {
    // Qt keeps override cursors on a stack, so the set here and the restore in the destructor must
    // stay paired. Callers close the scope before a message box opens, which then shows with the
    // normal cursor.
    CursorDeEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorDeEspera() { QApplication::restoreOverrideCursor(); }
    // A copy would restore the cursor a second time.
    CursorDeEspera(const CursorDeEspera&) = delete;
    CursorDeEspera& operator=(const CursorDeEspera&) = delete;
};

const QColor Cinza(128, 128, 128);

// The printer's resolution: the preview's page is the printable area divided by 10.4,
// which at 600 dpi shows an A4 page at about 460 x 660 pixels at 100 %.
constexpr int Resolucao = 600;

} // namespace

// The largest size with the image's proportions that fits the sheet; empty when either size is.
// The full height is tried first, then the full width. On a 400 x 600 sheet, a 100 x 200 image
// gives a = 300 and becomes 300 x 600; a 200 x 100 image gives a = 1200, too wide, and becomes 400
// x 200.
QSize TamanhoNaFolha(QSize imagem, QSize folha)
{
    if (imagem.isEmpty() || folha.isEmpty())
        return QSize();
    const int w = imagem.width(), h = imagem.height();
    const int a = qRound(double(w) * folha.height() / h);
    if (a < folha.width())
        return QSize(a, folha.height());
    return QSize(folha.width(), qRound(double(h) * folha.width() / w));
}

// ---------------------------------------------------------------------------
// the picture under the grid

TAreaDaGrade::TAreaDaGrade(TImager& imager, QWidget* parent) : QWidget(parent), m_imager(imager)
{
    // DesenhaGrade shades cells measured on TamanhoDaGrade, so the widget has to keep exactly that
    // size.
    setFixedSize(TamanhoDaGrade);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

// Reached through AoMudar after grid changes as well as captures. The cache key tells them apart:
// a new grid leaves it unchanged and only repaints, while a new capture has another key and is
// scaled again.
void TAreaDaGrade::CapturaMudou()
{
    const QImage& imagem = m_imager.Imagem();
    if (imagem.isNull())
        m_reduzida = QImage();
    else if (m_reduzida.isNull() || m_origem != imagem.cacheKey()) {
        // The small copy is made once per capture, not at every repaint of the grid. It
        // fills the grid as the pages divide the capture: a capture grown past the surface
        // (objects a file put there) need not have the surface's proportions.
        m_reduzida = imagem.scaled(TamanhoDaGrade, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_origem = imagem.cacheKey();
    }
    update();
}

// The order matters: the picture first, then the shading that hides the pages without content,
// then the lines, which stay visible over both.
void TAreaDaGrade::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!m_reduzida.isNull())
        p.drawImage(QPoint(0, 0), m_reduzida);
    // Every painting works out the pages with content again.
    m_imager.DesenhaGrade(&p);
    // The edges of the pages, so that neighbouring pages with content can be told apart.
    const int colunas = m_imager.Colunas(), linhas = m_imager.Linhas();
    p.setPen(QPen(QColor(160, 160, 160), 0, Qt::DotLine));
    for (int c = 1; c < colunas; ++c) {
        // Divides before multiplying, as DesenhaGrade does, so lines and shading meet on the same
        // pixel. With 3 rows a cell is 250 / 3 = 83 high: the lines lie at 83 and 166, and the
        // vertical ones end at 248, the last pixel of the third cell.
        const int x = TamanhoDaGrade.width() / colunas * c;
        p.drawLine(x, 0, x, TamanhoDaGrade.height() / linhas * linhas - 1);
    }
    for (int r = 1; r < linhas; ++r) {
        const int y = TamanhoDaGrade.height() / linhas * r;
        p.drawLine(0, y, TamanhoDaGrade.width() / colunas * colunas - 1, y);
    }
}

// ---------------------------------------------------------------------------
// the print manager

TvxFmImpress::TvxFmImpress(TvxDM& dm, QWidget* parent) : QDialog(parent), m_dm(dm), m_imager(5, 3)
{
    setWindowTitle(txi::Titulo);
    setFixedSize(510, 412);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Cinza);
    setPalette(pal);

    // Makes an action owned by the window. The object name is the key Acao() searches by, so
    // renaming one here breaks its callers.
    auto acao = [this](const char* nome, const QString& texto, const QString& icone, void (TvxFmImpress::*f)()) {
        auto* a = new QAction(texto, this);
        a->setObjectName(QString::fromLatin1(nome));
        if (!icone.isEmpty())
            a->setIcon(recursos::Icone(icone));
        connect(a, &QAction::triggered, this, [this, f] { (this->*f)(); });
        return a;
    };
    QAction* visualizar = acao("Visualizar", QStringLiteral("&Visualizar"), QStringLiteral("localizar"),
                               &TvxFmImpress::VisualizarExecute);
    QAction* confImpress = acao("ConfImpress", QStringLiteral("&Conf. Impressora"), QStringLiteral("cfg"),
                                &TvxFmImpress::ConfImpressExecute);
    QAction* imprimir =
        acao("Imprimir", QStringLiteral("&Imprimir"), QStringLiteral("Imprimir"), &TvxFmImpress::ImprimirExecute);
    QAction* fechar =
        acao("Fechar", QStringLiteral("&Fechar"), QStringLiteral("sis_sair"), &TvxFmImpress::FecharExecute);
    QAction* exBMP = acao("ExBMP", QStringLiteral("Exportar como Bitmap"), QStringLiteral("modExportBMP"),
                          &TvxFmImpress::ExBMPExecute);
    QAction* exM = acao("ExM", QStringLiteral("&Exportar como imagem jpeg"), QStringLiteral("modExportJPG"),
                        &TvxFmImpress::ExMExecute);

    auto* barra = new QMenuBar(this);
    QMenu* impressao = barra->addMenu(QStringLiteral("&Impressão"));
    impressao->addActions({visualizar, confImpress, imprimir});
    impressao->addSeparator();
    impressao->addAction(fechar);
    QMenu* exportar = barra->addMenu(QStringLiteral("&Exportar para imagem"));
    exportar->addActions({exBMP, exM});
    barra->setGeometry(0, 0, width(), barra->sizeHint().height());

    auto* paginas = new QGroupBox(QStringLiteral("Páginas"), this);
    // The height makes up for that of the menu bar: the box ends at y = 62 whatever the style's
    // menu height, just above the picture at 65.
    paginas->setGeometry(5, barra->geometry().bottom() + 1, 150, 62 - barra->geometry().bottom());
    QPalette palGrupo = paginas->palette();
    palGrupo.setColor(QPalette::WindowText, Qt::white);
    paginas->setPalette(palGrupo);
    auto lista = [paginas](const char* nome, int indice) {
        auto* c = new QComboBox(paginas);
        c->setObjectName(QString::fromLatin1(nome));
        c->addItems({QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04"),
                     QStringLiteral("05")});
        c->setCurrentIndex(indice);
        return c;
    };
    // Indexes 4 and 2 show 05 x 03, the same grid m_imager is constructed with. The two must
    // agree, since nothing passes the initial choice on to the imager.
    m_horizontal = lista("Horizontal", 4);
    m_vertical = lista("Vertical", 2);
    const int yLista = paginas->height() - m_horizontal->sizeHint().height() - 4;
    m_horizontal->setGeometry(8, yLista, 55, m_horizontal->sizeHint().height());
    auto* x = new QLabel(QStringLiteral("x"), paginas);
    x->setGeometry(66, yLista, 16, m_horizontal->sizeHint().height());
    x->setAlignment(Qt::AlignCenter);
    m_vertical->setGeometry(84, yLista, 55, m_vertical->sizeHint().height());
    // Connected after the initial choice, so that setting it does not reach GradeMudou.
    connect(m_horizontal, &QComboBox::currentIndexChanged, this, [this] { GradeMudou(); });
    connect(m_vertical, &QComboBox::currentIndexChanged, this, [this] { GradeMudou(); });

    m_area = new TAreaDaGrade(m_imager, this);
    m_area->move(5, 65);
    // Set once m_area exists, because the callback uses it unchecked.
    m_imager.AoMudar = [this] { m_area->CapturaMudou(); };

    m_status = new QStatusBar(this);
    m_status->setSizeGripEnabled(false);
    const int alturaStatus = m_status->sizeHint().height();
    m_status->setGeometry(0, height() - alturaStatus, width(), alturaStatus);

    // Four large buttons between the picture and the status bar.
    const int topo = m_area->geometry().bottom() + 6;
    // The buttons take the height left over, with a gap of 5 pixels above and below.
    const int altura = m_status->geometry().top() - 5 - topo;
    QAction* acoes[4] = {visualizar, confImpress, imprimir, fechar};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(acoes[i]->icon(), acoes[i]->text(), this);
        b->setIconSize(QSize(24, 24));
        b->setGeometry(5 + i * 125, topo, 125, altura);
        // Buttons trigger the menu's actions, so both ways run the same slot.
        connect(b, &QPushButton::clicked, acoes[i], &QAction::trigger);
        m_botoes[i] = b;
    }
}

TvxFmImpress::~TvxFmImpress() = default;

// Null when no action has that name.
QAction* TvxFmImpress::Acao(const char* nome) const
{
    return findChild<QAction*>(QString::fromLatin1(nome));
}

QPrinter& TvxFmImpress::Impressora()
{
    // Made on first use: finding the system's printers is no business of start-up.
    if (!m_impressora) {
        m_impressora = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // AreaImprimivel is measured in dots of this resolution, so changing it also changes the
        // preview's page size.
        m_impressora->setResolution(Resolucao);
    }
    return *m_impressora;
}

// Read again at each use, since the page setup and the print dialog can change the paper or its
// orientation.
QSize TvxFmImpress::AreaImprimivel()
{
    return QSize(Impressora().width(), Impressora().height());
}

void TvxFmImpress::Mostra()
{
    if (Executa)
        Executa(*this);
    else
        exec();
}

void TvxFmImpress::showEvent(QShowEvent* e)
{
    if (QWidget* pai = parentWidget())
        move(pai->frameGeometry().center() - rect().center());
    QDialog::showEvent(e);
}

void TvxFmImpress::GradeMudou()
{
    // Item 0 reads "01", hence the + 1. SetGrade works out the pages with content again and
    // repaints through AoMudar.
    m_imager.SetGrade(m_horizontal->currentIndex() + 1, m_vertical->currentIndex() + 1);
}

void TvxFmImpress::VisualizarExecute()
{
    if (!m_imager.ContaPaginas()) {
        caixas::Caixa(this, caixas::Aviso, txi::Aviso, txi::SemDados);
        return;
    }
    TvxFmForm_view previa(m_imager, *this, this);
    // ContaPaginas left the walk at 0, before the first page. This step moves it to page 1, and
    // the returned picture is not needed here.
    m_imager.ProximaPagina();
    previa.PosicionaPagina();
    previa.Mostra();
}

void TvxFmImpress::ConfImpressExecute()
{
    if (ConfiguraPagina) {
        ConfiguraPagina(Impressora());
        return;
    }
    QPageSetupDialog dialogo(&Impressora(), this);
    dialogo.exec();
}

// What the failure message names: the file for PDF output, otherwise the printer.
QString TvxFmImpress::NomeDaSaida()
{
    return Impressora().outputFormat() == QPrinter::PdfFormat ? Impressora().outputFileName()
                                                              : Impressora().printerName();
}

// False when no printer is valid or the dialog is cancelled; callers then stop without a further
// message. The choice stays in Impressora() for the job that follows.
bool TvxFmImpress::EscolheSaida()
{
    // Qt offers a PDF file whenever it can print at all: without one, no printer is ready.
    if (!Impressora().isValid()) {
        caixas::Caixa(isVisible() ? this : parentWidget(), caixas::Aviso, txi::Aviso, txi::SemImpressora);
        return false;
    }
    // Without any printer installed, Qt's print dialog still writes PDF files: that is
    // then the output proposed.
    if (Impressora().outputFormat() == QPrinter::NativeFormat && QPrinterInfo::availablePrinters().isEmpty())
        Impressora().setOutputFormat(QPrinter::PdfFormat);
    if (ConfiguraImpressora)
        return ConfiguraImpressora(Impressora());
    QPrintDialog dialogo(&Impressora(), this);
    // Pages are those of the grid, never a range of the dialog.
    dialogo.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialogo.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialogo.setOption(QAbstractPrintDialog::PrintSelection, false);
    return dialogo.exec() == QDialog::Accepted;
}

// Prints the images that proxima hands over, one per sheet, until it returns a null one. False
// when the job cannot be started, a new page fails or the job cannot be ended.
bool TvxFmImpress::Imprime(const std::function<QImage()>& proxima)
{
    QPainter p;
    if (!p.begin(&Impressora()))
        return false;
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QSize folha = AreaImprimivel();
    bool ok = true;
    for (bool primeira = true;; primeira = false) {
        QImage pagina = proxima();
        if (pagina.isNull())
            break;
        // Every page of the command is a page of one job: printed to a file, a job per
        // page would leave only the last one.
        if (!primeira && !Impressora().newPage()) {
            ok = false;
            break;
        }
        // Placed at the top left corner of the printable area and scaled to fit it, small pages
        // being enlarged.
        p.drawImage(QRect(QPoint(0, 0), TamanhoNaFolha(pagina.size(), folha)), pagina);
        // Drops the local reference too, so that the page bitmap's pixels can be freed before the
        // next page is cut.
        pagina = QImage();
        m_imager.LimpaPagina();
    }
    // The job is ended whatever happened while drawing.
    return p.end() && ok;
}

// Wraps a single image as a source for Imprime: the first call gives the image, the second a null
// one that ends the job.
bool TvxFmImpress::ImprimePagina(const QImage& imagem)
{
    bool entregue = false;
    return Imprime([&] {
        if (entregue)
            return QImage();
        entregue = true;
        return imagem;
    });
}

// Prints the pages with content from the first one, wherever the walk stood, and leaves the walk
// on the last page reached.
void TvxFmImpress::ImprimirExecute()
{
    QWidget* pai = isVisible() ? this : parentWidget();
    if (!m_imager.ContaPaginas()) {
        caixas::Caixa(pai, caixas::Aviso, txi::Aviso, txi::SemDados);
        return;
    }
    if (!EscolheSaida())
        return;
    bool ok;
    {
        CursorDeEspera espera;
        // The TemProxima test is what ends the job: on the last page ProximaPagina stays put and
        // returns the same picture again, so the loop would not stop.
        ok = Imprime([this] { return m_imager.TemProxima() ? m_imager.ProximaPagina() : QImage(); });
        m_imager.LimpaPagina();
    }
    if (ok)
        caixas::Caixa(pai, caixas::Informacao, txi::Aviso, txi::RelatorioImpresso);
    else
        caixas::Caixa(pai, caixas::Erro, txt::TituloErro, txi::NaoImpresso(NomeDaSaida()));
}

// Prints the page the walk stands on without moving it. The walk must have been counted and
// stepped before; otherwise PaginaAtual is null and the failure message appears.
void TvxFmImpress::ImprimePaginaAtual(QWidget* pai)
{
    if (!EscolheSaida())
        return;
    bool ok;
    {
        CursorDeEspera espera;
        QImage pagina = m_imager.PaginaAtual();
        // The null test is needed because Imprime takes a null image for the end of the pages and
        // would report an empty job as printed.
        ok = !pagina.isNull() && ImprimePagina(pagina);
        pagina = QImage();
        m_imager.LimpaPagina();
    }
    if (ok)
        caixas::Caixa(pai, caixas::Informacao, txi::Aviso, txi::PaginaImpressa);
    else
        caixas::Caixa(pai, caixas::Erro, txt::TituloErro, txi::NaoImpresso(NomeDaSaida()));
}

bool TvxFmImpress::PerguntaArquivo(const QString& filtro, const QString& extensao, QString& arquivo)
{
    arquivo.clear();
    int indice = 1;
    // The main window's export commands run without showing this window, so the dialog then
    // belongs to its parent.
    return m_dm.ExecutaComFiltro(TvxDM::SaveDialog, filtro, extensao, arquivo, indice,
                                 isVisible() ? this : parentWidget());
}

void TvxFmImpress::ExBMPExecute()
{
    const bool antes = m_imager.AreaCompleta();
    // Captures the schema again with the content alone, unless that was already the setting. The
    // earlier setting is put back at the end, also after a cancelled dialog or a failed write.
    m_imager.SetAreaCompleta(false);
    QString arquivo;
    if (PerguntaArquivo(txi::FiltroBMP, QStringLiteral("bmp"), arquivo)) {
        bool ok;
        {
            CursorDeEspera espera;
            ok = GravaImagem(m_imager.Imagem(), arquivo, "BMP");
        }
        if (!ok)
            caixas::Caixa(isVisible() ? this : parentWidget(), caixas::Erro, txt::TituloErro, txi::ErroBMP + arquivo);
    }
    m_imager.SetAreaCompleta(antes);
}

void TvxFmImpress::ExMExecute()
{
    QString arquivo;
    if (!PerguntaArquivo(txi::FiltroJPG, QStringLiteral("jpg"), arquivo))
        return;
    bool ok;
    {
        CursorDeEspera espera;
        // SalvaJPEG switches to the content capture and back by itself, so unlike the bitmap
        // export nothing is switched here.
        ok = m_imager.SalvaJPEG(arquivo);
    }
    if (!ok)
        caixas::Caixa(isVisible() ? this : parentWidget(), caixas::Erro, txt::TituloErro, txi::ErroJPG + arquivo);
}

// ---------------------------------------------------------------------------
// the main window's commands

namespace {

// The current schema captured without the handles of its selection and without the
// balloon, for the print manager to use; afterwards the handles come back, the capture
// is let go and the schema is left as modified as it was.
void UsaCaptura(TvxFmPrincipal& janela, const QString& falha, void (TvxFmImpress::*usa)())
{
    TModelo* m = janela.ModeloAtual();
    TvxFmImpress* impress = janela.Impress();
    if (janela.SemModelo() || !m || !impress)
        return;
    bool capturado = false;
    {
        // Has to live until the command returns, not just for the first capture: the exports
        // change the captured area, which captures the schema again and would otherwise bring the
        // handles in.
        TDesenhoLimpo limpo(m);
        capturado = impress->Imager().CapturaModelo(m);
        if (capturado)
            (impress->*usa)();
    }
    const QString motivo = impress->Imager().MotivoDaFalha();
    // Also notifies the grid picture, which drops its small copy.
    impress->Imager().LimpaImagem();
    // A schema too large for a picture is not printed or exported cut: the message says so.
    if (!capturado)
        janela.MostraMensagem(nullptr, motivo.isEmpty() ? falha : falha + u'\r' + motivo, false);
}

} // namespace

// Made on first use and kept as a child of the main window, so the grid and printer chosen last
// are still there next time.
TvxFmImpress* TvxFmPrincipal::Impress()
{
    if (!m_impress)
        m_impress = new TvxFmImpress(m_dm, this);
    return m_impress;
}

void TvxFmPrincipal::ImprimirExecute()
{
    UsaCaptura(*this, txi::FalhaImpressao, &TvxFmImpress::Mostra);
}

// Runs the export directly on the print manager, whose window stays hidden.
void TvxFmPrincipal::modExportBMPExecute()
{
    UsaCaptura(*this, txi::FalhaExportacao, &TvxFmImpress::ExBMPExecute);
}

void TvxFmPrincipal::modExportJPGExecute()
{
    UsaCaptura(*this, txi::FalhaExportacao, &TvxFmImpress::ExMExecute);
}
