/*
 * Previews the printed pages one at a time on a white sheet in a scrollable grey area, with
 * stepping, printing and zoom in the toolbar. The imager keeps the current page and supplies its
 * picture; PosicionaPagina sizes the sheet from the printable area and the zoom factor, and
 * MostraPagina draws the picture into a frame of that size. Positioning must therefore come before
 * drawing. After a step, AtualizaPasso brings the buttons and counter in line with the imager.
 */
#include "impressao/formview.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <cmath>

#include "impressao/imager.h"
#include "impressao/impress.h"
#include "recursos.h"

// When set, Mostra calls this in place of the modal loop, so the preview can be driven without
// blocking.
std::function<void(TvxFmForm_view&)> TvxFmForm_view::Executa;

namespace {
const QColor Cinza(128, 128, 128);

// Works on a copy of the widget's palette, so its other roles stay as they were.
void Pinta(QWidget* w, QPalette::ColorRole papel, const QColor& cor)
{
    QPalette pal = w->palette();
    pal.setColor(papel, cor);
    w->setPalette(pal);
}
} // namespace

TvxFmForm_view::TvxFmForm_view(TImager& imager, TvxFmImpress& impress, QWidget* parent)
    : QDialog(parent), m_imager(imager), m_impress(impress)
{
    setWindowTitle(QStringLiteral("Visualizar impressão"));
    resize(627, 491);
    setAutoFillBackground(true);
    Pinta(this, QPalette::Window, Cinza);

    auto* ferramentas = new QToolBar(this);
    ferramentas->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ferramentas->setAutoFillBackground(true);
    Pinta(ferramentas, QPalette::Window, palette().color(QPalette::Button));
    m_fechar = ferramentas->addAction(recursos::Icone(QStringLiteral("sis_sair")), QStringLiteral("Fechar"));
    m_proxima = ferramentas->addAction(style()->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("Próxima"));
    m_contador = new QLineEdit(ferramentas);
    m_contador->setReadOnly(true);
    m_contador->setFixedWidth(70);
    m_contador->setAlignment(Qt::AlignCenter);
    ferramentas->addWidget(m_contador);
    m_anterior = ferramentas->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("Anterior"));
    m_imprimir = ferramentas->addAction(recursos::Icone(QStringLiteral("Imprimir")), QStringLiteral("Imprimir"));
    ferramentas->addSeparator();
    m_zoom = new QComboBox(ferramentas);
    m_zoom->setObjectName(QStringLiteral("Zoom"));
    // Items follow the order of Fatores, so a combo index is also the factor's index in
    // ZoomExecute; a factor of 0.75 reads "75%".
    for (double f : Fatores)
        m_zoom->addItem(QString::number(qRound(f * 100)) + u'%');
    // Chosen before the signal is connected: ZoomExecute would otherwise run now, while the sheet
    // widgets it resizes do not exist yet.
    m_zoom->setCurrentIndex(3);
    ferramentas->addWidget(m_zoom);
    connect(m_fechar, &QAction::triggered, this, &QDialog::reject);
    connect(m_proxima, &QAction::triggered, this, [this] { ProximaExecute(); });
    connect(m_anterior, &QAction::triggered, this, [this] { AnteriorExecute(); });
    connect(m_imprimir, &QAction::triggered, this, [this] { ImprimirExecute(); });
    connect(m_zoom, &QComboBox::currentIndexChanged, this, [this](int i) { ZoomExecute(i); });

    // The scroll box: the page on grey, the caption along the bottom, a blank strip
    // on the right.
    m_caixa = new QScrollArea(this);
    m_caixa->setFrameShape(QFrame::NoFrame);
    // The content keeps the size PosicionaPagina gives it, so a sheet larger than the view gets
    // scroll bars instead of being squeezed.
    m_caixa->setWidgetResizable(false);
    m_caixa->viewport()->setAutoFillBackground(true);
    Pinta(m_caixa->viewport(), QPalette::Window, Cinza);
    m_conteudo = new QWidget;
    m_conteudo->setAutoFillBackground(true);
    Pinta(m_conteudo, QPalette::Window, Cinza);
    m_ctl = new QWidget(m_conteudo);
    m_ctl->setAutoFillBackground(true);
    Pinta(m_ctl, QPalette::Window, Qt::white);
    m_img = new QLabel(m_ctl);
    m_img->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The scroll area takes ownership of m_conteudo, which was created without a parent.
    m_caixa->setWidget(m_conteudo);
    m_previsao = new QLabel(QStringLiteral("Previsão"), this);
    Pinta(m_previsao, QPalette::WindowText, Qt::white);
    m_previsao->setContentsMargins(Margem, 0, 0, 2);

    m_status = new QStatusBar(this);
    m_status->setSizeGripEnabled(false);
    m_status->setAutoFillBackground(true);
    Pinta(m_status, QPalette::Window, palette().color(QPalette::Button));

    auto* grade = new QGridLayout(this);
    grade->setContentsMargins(0, 0, 0, 0);
    grade->setSpacing(0);
    grade->addWidget(ferramentas, 0, 0, 1, 2);
    grade->addWidget(m_caixa, 1, 0);
    grade->setColumnMinimumWidth(1, Margem);
    grade->addWidget(m_previsao, 2, 0, 1, 2);
    grade->addWidget(m_status, 3, 0, 1, 2);
    grade->setRowStretch(1, 1);
    grade->setColumnStretch(0, 1);
}

void TvxFmForm_view::Mostra()
{
    // The hook may never show the window, so the page and counter are filled here; with exec,
    // showEvent does it.
    if (Executa) {
        MostraPagina();
        AtualizaPasso();
        Executa(*this);
    } else {
        exec();
    }
}

void TvxFmForm_view::showEvent(QShowEvent* e)
{
    QWidget* principal = parentWidget();
    // Climbs to the outermost parent, so the preview is centred on the main window even when
    // another dialog opened it.
    while (principal && principal->parentWidget())
        principal = principal->parentWidget();
    if (principal)
        move(principal->frameGeometry().center() - rect().center());
    QDialog::showEvent(e);
    PosicionaPagina();
    MostraPagina();
    AtualizaPasso();
}

void TvxFmForm_view::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // Only the sheet's place depends on the window's width, not its size, so the picture need not
    // be drawn again.
    PosicionaPagina();
    update();
}

void TvxFmForm_view::PosicionaPagina()
{
    const QSize area = m_impress.AreaImprimivel();
    // Printable units become pixels at 10.4 to one, rounded up: a width of 2100 gives 202 pixels
    // at factor 1 and 303 at 1.5.
    const int largura = static_cast<int>(std::ceil(area.width() / 10.4 * m_fator));
    const int altura = static_cast<int>(std::ceil(area.height() / 10.4 * m_fator));
    // A sheet that fits beside one margin is centred in the remaining width; a wider one starts at
    // the margin and is scrolled.
    const int esquerda = largura < width() - Margem ? (width() - largura - Margem) / 2 : Margem;
    m_ctl->setGeometry(esquerda, Margem, largura, altura);
    m_img->setGeometry(0, 0, largura, altura);
    m_conteudo->resize(esquerda + largura + Margem, Margem + altura + Margem);
}

void TvxFmForm_view::MostraPagina()
{
    QImage quadro(m_img->size(), QImage::Format_RGB32);
    // A label with no area gives a null image, which cannot be painted on.
    if (quadro.isNull()) {
        m_img->clear();
        return;
    }
    quadro.fill(Qt::white);
    QImage pagina = m_imager.PaginaAtual();
    // With no page picture the sheet stays blank white. The inner block ends the painter before
    // the frame is turned into a pixmap.
    if (!pagina.isNull()) {
        QPainter p(&quadro);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.drawImage(QRect(QPoint(0, 0), TamanhoNaFolha(pagina.size(), quadro.size())), pagina);
    }
    // Lets go of this share of the full-size picture before the imager clears its page; the label
    // keeps just the scaled frame, and each redraw asks the imager again.
    pagina = QImage();
    m_imager.LimpaPagina();
    m_img->setPixmap(QPixmap::fromImage(quadro));
}

void TvxFmForm_view::AtualizaPasso()
{
    m_proxima->setEnabled(m_imager.TemProxima());
    m_anterior->setEnabled(m_imager.TemAnterior());
    m_contador->setText(QString::number(m_imager.Atual()) + QStringLiteral(" de ") +
                        QString::number(m_imager.QtdPaginas()));
}

void TvxFmForm_view::ProximaExecute()
{
    m_imager.ProximaPagina();
    MostraPagina();
    AtualizaPasso();
}

void TvxFmForm_view::AnteriorExecute()
{
    m_imager.PaginaAnterior();
    MostraPagina();
    AtualizaPasso();
}

void TvxFmForm_view::ImprimirExecute()
{
    m_impress.ImprimePaginaAtual(this);
}

void TvxFmForm_view::ZoomExecute(int indice)
{
    // A combo box reports -1 when nothing is selected; the check comes before the cast, which
    // would turn that into a huge index.
    if (indice < 0 || indice >= static_cast<int>(Fatores.size()))
        return;
    m_fator = Fatores[static_cast<size_t>(indice)];
    PosicionaPagina();
    // Draws from the imager's page again rather than stretching the shown pixmap, so zooming in
    // does not enlarge an already reduced picture.
    MostraPagina();
    update();
}
