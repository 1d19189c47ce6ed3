#include "config/cfgfonte.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolBar>

#include "documento/modelo.h"
#include "objects/base.h"
#include "objects/entidade.h"
#include "objects/relacao.h"
#include "janela/principal.h"
#include "recursos.h"
#include "janela/tabimg.h"
#include "janela/textos.h"

namespace {

// Window and control geometry (client pixels).
constexpr int Largura = 338, Altura = 173;
constexpr int AlturaCabecalho = 24;
constexpr int LarguraAbas = 90;
constexpr int AlturaPagina = 116;
constexpr int AlturaBarra = 26;

// The scroll box is silver; the faded word behind the labels is silver plus 45 in red.
const QColor CorDaCaixa(192, 192, 192);
const QColor CorDaMarca(237, 192, 192);

void PintaTexto(QLabel* l, const QColor& cor)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, cor);
    l->setPalette(p);
}

void PintaFundo(QWidget* w, const QColor& cor)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, cor);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// The colours people know by name, as the platform's colour constants.
struct CorComNome {
    TColor cor;
    const char* nome;
};
const CorComNome CoresComNome[] = {
    {cores::clBlack, "Preto"},
    {cores::clMaroon, "Marrom"},
    {cores::clGreen, "Verde"},
    {cores::clOlive, "Oliva"},
    {cores::clNavy, "Azul-marinho"},
    {cores::clPurple, "Roxo"},
    {cores::clTeal, "Azul-petróleo"},
    {cores::clGray, "Cinza"},
    {cores::clSilver, "Prata"},
    {cores::clRed, "Vermelho"},
    {cores::clLime, "Lima"},
    {cores::clYellow, "Amarelo"},
    {cores::clBlue, "Azul"},
    {cores::clFuchsia, "Fúcsia"},
    {cores::clAqua, "Água"},
    {cores::clWhite, "Branco"},
    {cores::clBtnFace, "Cor dos botões"},
    {cores::clWindow, "Cor da janela"},
    {cores::clWindowText, "Texto da janela"},
};
constexpr size_t QtdCoresDoDialogo = 16;

QIcon Amostra(TColor cor)
{
    QPixmap p(16, 12);
    p.fill(CorParaQColor(cor));
    return QIcon(p);
}

} // namespace

QString NomeParaLer(TColor cor)
{
    for (const CorComNome& c : CoresComNome)
        if (c.cor == cor)
            return QString::fromUtf8(c.nome);
    return CorParaQColor(cor).name().toUpper();
}

const std::vector<TColor>& CoresDoDialogo()
{
    static const std::vector<TColor> lista = [] {
        std::vector<TColor> r;
        for (size_t i = 0; i < QtdCoresDoDialogo; ++i)
            r.push_back(CoresComNome[i].cor);
        return r;
    }();
    return lista;
}

QFont FonteParaDialogo(const TFonte& fonte)
{
    QFont f(FamiliaInstalada(fonte.Nome));
    f.setPointSize(qMax(1, fonte.Tamanho));
    f.setBold(fonte.Estilo & fsBold);
    f.setItalic(fonte.Estilo & fsItalic);
    f.setUnderline(fonte.Estilo & fsUnderline);
    f.setStrikeOut(fonte.Estilo & fsStrikeOut);
    return f;
}

TFonte FonteDoDialogo(const QFont& escolhida, TColor cor, const TFonte& anterior)
{
    TFonte f;
    // The dialog lists installed faces: a stored face drawn with a stand-in comes back
    // as the stand-in's name, and would be renamed without the user choosing so.
    f.Nome = escolhida.family() == FamiliaInstalada(anterior.Nome) ? anterior.Nome : escolhida.family();
    if (escolhida.pointSize() > 0)
        f.Tamanho = escolhida.pointSize();
    else
        f.Tamanho = qMax(1, (escolhida.pixelSize() * 72 + 48) / 96);
    f.Estilo = 0;
    if (escolhida.bold())
        f.Estilo |= fsBold;
    if (escolhida.italic())
        f.Estilo |= fsItalic;
    if (escolhida.underline())
        f.Estilo |= fsUnderline;
    if (escolhida.strikeOut())
        f.Estilo |= fsStrikeOut;
    f.Cor = cor;
    return f;
}

QString TextoDoEstilo(uint8_t estilo)
{
    return u'[' + NomesDoEstilo(estilo).join(u',') + u']';
}

TvxFmtCfgFonte::TvxFmtCfgFonte(TvxFmPrincipal* principal)
    : QWidget(principal, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint), m_principal(principal)
{
    setObjectName(QStringLiteral("vxFmtCfgFonte"));
    setWindowTitle(txt::OpcoesGerais);
    setFixedSize(Largura, Altura);

    // Header panel with its own tab strip, placed at its right end when shown.
    m_cabecalho = new QWidget(this);
    m_cabecalho->setObjectName(QStringLiteral("Cabecalho"));
    m_cabecalho->setGeometry(0, 0, Largura, AlturaCabecalho);
    m_abas = new TTabImg(m_cabecalho);
    m_abas->setObjectName(QStringLiteral("Abas"));
    m_abas->Captions = {txt::PaginaFonte};
    m_abas->setGeometry(Largura - LarguraAbas - 2, 3, LarguraAbas, AlturaCabecalho - 7);
    m_abas->AoClicar = [this] { MostraPagina(m_abas->Selecionado()); };

    // The page control, its own tabs hidden: the strip above stands for them.
    m_opcoesGerais = new QStackedWidget(this);
    m_opcoesGerais->setObjectName(QStringLiteral("OpcoesGerais"));
    m_opcoesGerais->setGeometry(0, AlturaCabecalho, Largura, AlturaPagina);
    auto* pagina = new QWidget(m_opcoesGerais);
    pagina->setObjectName(QStringLiteral("PaginaFonte"));
    m_opcoesGerais->addWidget(pagina);

    m_barra = new QToolBar(pagina);
    m_barra->setObjectName(QStringLiteral("BarraFonte"));
    m_barra->setWindowTitle(txt::PaginaFonte);
    m_barra->setGeometry(0, 0, Largura, AlturaBarra);
    m_barra->setIconSize(QSize(16, 16));
    m_barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_fonte = new QAction(recursos::Icone(QStringLiteral("Exibir_fonte")), txt::AlterarFonte, this);
    m_fonte->setObjectName(QStringLiteral("Fonte"));
    m_fonte->setEnabled(false);
    connect(m_fonte, &QAction::triggered, this, [this] { FonteExecute(); });
    m_barra->addAction(m_fonte);
    m_nomeObj = new QLabel(m_barra);
    m_nomeObj->setObjectName(QStringLiteral("NomeObj"));
    m_nomeObj->setTextFormat(Qt::PlainText);
    m_nomeObj->setContentsMargins(8, 0, 4, 0);
    m_nomeObj->setText(txt::NaoSelecionado);
    m_barra->addWidget(m_nomeObj);

    m_caixa = new QScrollArea(pagina);
    m_caixa->setObjectName(QStringLiteral("Caixa"));
    m_caixa->setGeometry(2, AlturaBarra, Largura - 4, AlturaPagina - AlturaBarra);
    m_caixa->setFrameShape(QFrame::StyledPanel);
    auto* conteudo = new QWidget;
    PintaFundo(conteudo, CorDaCaixa);
    m_caixa->setWidget(conteudo);
    m_caixa->setWidgetResizable(true);

    // The faded word goes first, so that the labels paint over it.
    m_marca = new QLabel(QStringLiteral("\n") + txt::PaginaFonte, conteudo);
    m_marca->setObjectName(QStringLiteral("Marca"));
    QFont grande = m_marca->font();
    grande.setPixelSize(32);
    m_marca->setFont(grande);
    PintaTexto(m_marca, CorDaMarca);
    m_marca->adjustSize();
    m_marca->move(Largura - 4 - m_marca->width() - 24, -14);

    auto rotulo = [conteudo](const char* nome, int y) {
        auto* l = new QLabel(conteudo);
        l->setObjectName(QString::fromLatin1(nome));
        l->setTextFormat(Qt::PlainText);
        l->setGeometry(8, y, 220, 16);
        return l;
    };
    m_fontName = rotulo("Font_name", 6);
    m_fontWidth = rotulo("Font_width", 22);
    m_fontStyle = rotulo("Font_style", 38);
    QFont negrito = m_fontStyle->font();
    negrito.setBold(true);
    m_fontStyle->setFont(negrito);
    m_corDaFonte = rotulo("CorDaFonte", 58);
    m_corDaFonte->setText(txt::CorDaFonte);
    m_corDaFonte->adjustSize();
    m_pan = new QFrame(conteudo);
    m_pan->setObjectName(QStringLiteral("Pan"));
    m_pan->setFrameShape(QFrame::Box);
    m_pan->setGeometry(m_corDaFonte->x() + m_corDaFonte->width() + 6, 57, 40, 16);

    m_fechar = new QPushButton(txt::Fechar, this);
    m_fechar->setObjectName(QStringLiteral("Fechar"));
    m_fechar->setGeometry(Largura - 75 - 8, AlturaCabecalho + AlturaPagina + 6, 75, 25);
    connect(m_fechar, &QPushButton::clicked, this, &QWidget::close);

    EscolheFonte = [this](TFonte& fonte, const std::function<void(const TFonte&)>& aplica) {
        return DialogoReal(fonte, aplica);
    };

    MostraPagina(0);
    AtualizaPaginaFonte();
    // The action's rule is evaluated at idle time, as the main window's are.
    if (auto* d = QAbstractEventDispatcher::instance())
        connect(d, &QAbstractEventDispatcher::aboutToBlock, this, [this] { AtualizaAcao(); });
}

TBase* TvxFmtCfgFonte::Objeto() const
{
    if (m_principal->SemModelo() || !m_principal->ModeloAtual())
        return nullptr;
    return m_principal->ModeloAtual()->ObjetoAtual();
}

void TvxFmtCfgFonte::MostraPagina(int indice)
{
    if (indice < 0 || indice >= m_opcoesGerais->count())
        return;
    m_opcoesGerais->setCurrentIndex(indice);
    m_abas->SetSelecionado(indice);
}

void TvxFmtCfgFonte::PintaRotulos(const QColor& cor, const QColor& corDoTitulo, const QColor& amostra)
{
    for (QLabel* l : {m_fontName, m_fontWidth, m_fontStyle})
        PintaTexto(l, cor);
    PintaTexto(m_corDaFonte, corDoTitulo);
    PintaFundo(m_pan, amostra);
}

void TvxFmtCfgFonte::AtualizaPaginaFonte()
{
    TBase* O = Objeto();
    if (!O) {
        m_oid = -1;
        m_fontName->setText(txt::RotuloFonte);
        m_fontWidth->setText(txt::RotuloTamanho);
        m_fontStyle->setText(txt::RotuloEstilo);
        // Without an object the labels fade into the face colour.
        const QColor face = CorParaQColor(cores::clBtnFace);
        PintaRotulos(face, face, CorDaCaixa);
        return;
    }
    m_oid = O->OID();
    const TFonte& f = O->Font();
    m_fontName->setText(txt::RotuloFonte + f.Nome);
    m_fontWidth->setText(txt::RotuloTamanho + QString::number(f.Tamanho));
    m_fontStyle->setText(txt::RotuloEstilo + TextoDoEstilo(f.Estilo));
    const QColor cor = CorParaQColor(f.Cor);
    PintaRotulos(cor, CorParaQColor(cores::clBlack), cor);
}

void TvxFmtCfgFonte::AtualizaAcao()
{
    TBase* O = Objeto();
    m_fonte->setEnabled(O != nullptr);
    // Left open, the window follows the selection: a newly selected object shows its
    // font, and a selection emptied leaves the labels empty rather than showing the
    // font of an object no longer selected.
    if ((O ? O->OID() : -1) != m_oid)
        AtualizaPaginaFonte();
}

void TvxFmtCfgFonte::showEvent(QShowEvent* e)
{
    // The first time, over the main window rather than wherever the desktop puts a
    // window of its own; afterwards it stays where the user left it.
    if (!m_posicionada) {
        m_posicionada = true;
        move(m_principal->geometry().center() - rect().center());
    }
    QWidget::showEvent(e);
    const int borda = (frameGeometry().width() - width()) / 2;
    m_abas->move(m_cabecalho->width() - m_abas->width() - borda - 2, m_abas->y());
    TBase* O = Objeto();
    m_nomeObj->setText(O ? txt::Objeto + NomeDoTipo(O->ClassName()) : txt::NaoSelecionado);
    AtualizaPaginaFonte();
}

void TvxFmtCfgFonte::FonteExecute()
{
    TBase* O = Objeto();
    if (!O)
        return;
    TFonte fonte = O->Font();
    if (EscolheFonte && EscolheFonte(fonte, [this](const TFonte& f) { AplicaFonte(f); }))
        AplicaFonte(fonte);
}

void TvxFmtCfgFonte::AplicaFonte(const TFonte& fonte)
{
    TBase* O = Objeto();
    if (!O)
        return;
    TModelo* m = m_principal->ModeloAtual();
    O->SetFont(fonte);
    O->Redesenha();
    if (auto* ea = dynamic_cast<TEntidadeAssoss*>(O); ea && ea->Relacao()) {
        ea->Relacao()->SetFont(fonte);
        ea->Relacao()->Redesenha();
    }
    m->AplicaFonteNaSelecao();
    AtualizaPaginaFonte();
}

bool TvxFmtCfgFonte::DialogoReal(TFonte& fonte, const std::function<void(const TFonte&)>& aplica)
{
    TDialogoDeFonte dlg(fonte, aplica, this);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    fonte = dlg.Escolhida();
    return true;
}

TDialogoDeFonte::TDialogoDeFonte(const TFonte& fonte, std::function<void(const TFonte&)> aplica, QWidget* parent)
    : QFontDialog(parent), m_anterior(fonte), m_aplica(std::move(aplica))
{
    // Qt's own dialog, not the desktop's, so that it can carry the colour list and the
    // Apply button.
    setOption(QFontDialog::DontUseNativeDialog);
    setWindowTitle(txt::TituloFonte);
    // The dialog finds the style to select by its name, and asks Qt for that name in the
    // user's language ("Negrito") while its list holds the names the font files give
    // ("Bold"): with a translation installed a bold font would open as Regular and come
    // back so. The style of the face itself is named here instead.
    QFont inicial = FonteParaDialogo(fonte);
    const QString familia = inicial.family();
    for (const QString& estilo : QFontDatabase::styles(familia))
        if (QFontDatabase::bold(familia, estilo) == inicial.bold() &&
            QFontDatabase::italic(familia, estilo) == inicial.italic()) {
            inicial.setStyleName(estilo);
            break;
        }
    setCurrentFont(inicial);

    m_cores = new QComboBox(this);
    m_cores->setObjectName(QStringLiteral("Cor"));
    for (TColor c : CoresDoDialogo())
        m_cores->addItem(Amostra(c), NomeParaLer(c), c);
    int atual = m_cores->findData(fonte.Cor);
    if (atual < 0) {
        // A colour of its own (read from a file) stays on offer.
        const QColor q = CorParaQColor(fonte.Cor);
        m_cores->addItem(Amostra(fonte.Cor), q.name(), fonte.Cor);
        atual = m_cores->count() - 1;
    }
    m_cores->setCurrentIndex(atual);
    // Into the effects group, under the strike-out and underline boxes.
    for (QGroupBox* g : findChildren<QGroupBox*>()) {
        auto* caixa = qobject_cast<QBoxLayout*>(g->layout());
        if (!caixa || g->findChildren<QCheckBox*>().isEmpty())
            continue;
        auto* linha = new QHBoxLayout;
        linha->addWidget(new QLabel(txt::Cor, g));
        linha->addWidget(m_cores, 1);
        caixa->addLayout(linha);
        break;
    }
    if (auto* botoes = findChild<QDialogButtonBox*>()) {
        m_aplicar = botoes->addButton(QDialogButtonBox::Apply);
        m_aplicar->setText(txt::Aplicar);
        connect(m_aplicar, &QPushButton::clicked, this, [this] {
            if (m_aplica)
                m_aplica(Escolhida());
        });
    }
}

TFonte TDialogoDeFonte::Escolhida() const
{
    return FonteDoDialogo(currentFont(), m_cores->currentData().toInt(), m_anterior);
}
