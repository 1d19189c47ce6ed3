/*
 * Shows the modal settings dialog, edits what its pages hold and moves the values between the
 * dialog and the configuration store. The command loads the store into the controls, runs the
 * dialog, then writes the controls back and applies them on confirmation. Two things are live
 * rather than copied: the recent files list, which the dialog's model edits in place, and the hint
 * action, which its check box triggers at once. Cancelling therefore has to put both back, while
 * the other controls are simply not read. The dialog is built once and reused, so it must be
 * prepared before each showing.
 */
#include "config/cfg.h"

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSpinBox>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include "janela/dm.h"
#include "janela/principal.h"
#include "util/configura.h"

namespace {
// Layout in pixels: the header takes 0 to 30, the pages 36 to 178, and the bottom buttons start at
// 186, which is Altura - 31.
constexpr int AlturaCabecalho = 30;
constexpr int LarguraAba = 100;
// Wide enough for every tab at once (459 held the first four): a tab behind the tab
// bar's scroll arrows is a page nobody finds.
constexpr int QtdAbas = 5;
// With five tabs this gives 12 + 5 * 100 + 8 = 520 pixels. A new page needs QtdAbas raised too, or
// its tab no longer fits.
constexpr int Largura = 12 + QtdAbas * LarguraAba + 8, Altura = 217;
constexpr int TempoMinimo = TConfigura::TempoMinimo, TempoMaximo = TConfigura::TempoMaximo, TempoInicial = 5;

const QString Titulo = QStringLiteral("Configurações");
const QString TituloPasta = QStringLiteral("Selecione o Diretório");

// Every tab is 100 pixels wide, whatever its caption. The style's own padding would
// cut the longer captions at that width, so the caption is drawn centred over the whole
// tab, on the style's tab shape.
class TBarraDeAbas : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    // Only the width is forced; the height still comes from the style, so it follows the font and
    // theme.
    QSize tabSizeHint(int indice) const override { return QSize(LarguraAba, QTabBar::tabSizeHint(indice).height()); }
    QSize minimumTabSizeHint(int indice) const override { return tabSizeHint(indice); }

    void paintEvent(QPaintEvent*) override
    {
        QStylePainter p(this);
        // The current tab last: its shape overlaps its neighbours'.
        for (int i = 0; i < count(); ++i)
            if (i != currentIndex())
                PintaAba(p, i);
        // currentIndex() is -1 while the bar has no tabs.
        if (currentIndex() >= 0)
            PintaAba(p, currentIndex());
    }

private:
    void PintaAba(QStylePainter& p, int i) const
    {
        QStyleOptionTab opcao;
        initStyleOption(&opcao, i);
        // Only the shape is left to the style. Drawing the complete tab control would bring back
        // the style's padding around the caption.
        p.drawControl(QStyle::CE_TabBarTabShape, opcao);
        QRect r = opcao.rect;
        // The selected tab stands up a little, as the style draws it.
        if (i != currentIndex())
            r.translate(0, style()->pixelMetric(QStyle::PM_TabBarTabShiftVertical, &opcao, this));
        p.drawItemText(r, Qt::AlignCenter | Qt::TextShowMnemonic, opcao.palette, opcao.state & QStyle::State_Enabled,
                       opcao.text, QPalette::WindowText);
    }
};

// Exists only because QTabWidget::setTabBar is protected. Qt requires the bar to be replaced
// before the first page is added, hence the call in the constructor.
class TPaginas : public QTabWidget {
public:
    explicit TPaginas(QWidget* pai) : QTabWidget(pai) { setTabBar(new TBarraDeAbas(this)); }
};

QLabel* Rotulo(const QString& texto, QWidget* pai, int x, int y)
{
    auto* l = new QLabel(texto, pai);
    // Keeps Qt from guessing that a caption is rich text and interpreting it as markup.
    l->setTextFormat(Qt::PlainText);
    l->move(x, y);
    l->adjustSize();
    return l;
}

QPushButton* Botao(const QString& texto, QWidget* pai, const QRect& r)
{
    auto* b = new QPushButton(texto, pai);
    b->setGeometry(r);
    // Push buttons inside a dialog are auto-default unless told otherwise, and would take the
    // Enter key when focused. Switching it off here leaves Enter to "Pronto", which turns it on
    // again for itself.
    b->setAutoDefault(false);
    return b;
}
} // namespace

// ---------------------------------------------------------------------------
// the list of recent files

TListaRecentes::TListaRecentes(QStringList& lista, QObject* parent) : QAbstractListModel(parent), m_lista(lista)
{
}

int TListaRecentes::rowCount(const QModelIndex& pai) const
{
    // A list has no children: a valid parent is one of the entries, and must report zero rows.
    return pai.isValid() ? 0 : static_cast<int>(m_lista.size());
}

QVariant TListaRecentes::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid() || indice.row() >= m_lista.size())
        return {};
    if (papel == Qt::DisplayRole || papel == Qt::ToolTipRole)
        return m_lista[indice.row()];
    return {};
}

// With A B C D E listed, registering C gives C A B D E, and registering F instead gives F A B C D,
// with E dropped. The model reset makes attached views lose their selection, so a caller that
// wants one must select again afterwards.
bool TListaRecentes::Registra(const QString& arquivo)
{
    // trimmed() makes a separate string, so the path stays valid even if arquivo refers to an
    // entry that removeAll is about to delete.
    const QString caminho = arquivo.trimmed();
    if (caminho.isEmpty())
        return false;
    beginResetModel();
    // Must come before the prepend, which would otherwise have its new entry removed as well.
    m_lista.removeAll(caminho);
    m_lista.prepend(caminho);
    while (m_lista.size() > Maximo)
        m_lista.removeLast();
    endResetModel();
    return true;
}

// With five entries, moving row 1 down gives destino 2 and antesDe 3; row 0 up wraps to destino 4
// and antesDe 5; row 4 down wraps to destino 0 and antesDe 0. A row of -1, meaning no selection,
// is refused here, so callers need not check it.
int TListaRecentes::Move(int linha, bool paraCima)
{
    const int n = static_cast<int>(m_lista.size());
    if (n < 2 || linha < 0 || linha >= n)
        return -1;
    // One place up or down, round the ends: the first goes to the last place and the
    // last to the first.
    const int destino = paraCima ? (linha == 0 ? n - 1 : linha - 1) : (linha == n - 1 ? 0 : linha + 1);
    // beginMoveRows counts its destination before the move: one past the target when
    // moving down.
    const int antesDe = destino > linha ? destino + 1 : destino;
    // Qt rejects a move onto the row's own place. That cannot arise here, because with two or more
    // entries destino always differs from linha.
    beginMoveRows(QModelIndex(), linha, linha, QModelIndex(), antesDe);
    m_lista.move(linha, destino);
    endMoveRows();
    return destino;
}

void TListaRecentes::Remove(int linha)
{
    if (linha < 0 || linha >= m_lista.size())
        return;
    beginRemoveRows(QModelIndex(), linha, linha);
    m_lista.removeAt(linha);
    endRemoveRows();
}

// Gaps close up: a store holding "a", "", "b" gives a two-row list. The shared list itself is
// replaced, so its owner sees the change too.
void TListaRecentes::Preenche(const Recentes& recentes)
{
    beginResetModel();
    m_lista.clear();
    for (const QString& r : recentes)
        if (!r.isEmpty())
            m_lista << r;
    endResetModel();
}

void TListaRecentes::CopiaPara(Recentes& recentes) const
{
    // Runs over all five places, not just the list's length, so that paths left from a longer list
    // are overwritten with empty strings.
    for (int i = 0; i < Maximo; ++i)
        recentes[static_cast<size_t>(i)] = i < m_lista.size() ? m_lista[i] : QString();
}

void MostraRecentes(const TListaRecentes::Recentes& recentes, const std::array<QAction*, TListaRecentes::Maximo>& acoes)
{
    for (size_t i = 0; i < recentes.size(); ++i) {
        QAction* a = acoes[i];
        // A place in the array may hold no action; it is skipped and the others keep their
        // numbering.
        if (!a)
            continue;
        a->setStatusTip(recentes[i]);
        a->setToolTip(recentes[i]);
        // The menu shows only the file name, as "loja.xml" for "/docs/loja.xml". The tips set
        // above carry the full path, which tells apart files of the same name in different
        // folders.
        a->setText(QFileInfo(recentes[i]).fileName());
        a->setVisible(!recentes[i].isEmpty());
    }
}

// ---------------------------------------------------------------------------
// the dialog

std::function<bool(TvxFmCfg&)> TvxFmCfg::Executa = [](TvxFmCfg& d) { return d.exec() == QDialog::Accepted; };

std::function<bool(QString&, QWidget*)> TvxFmCfg::EscolhePasta = [](QString& pasta, QWidget* pai) {
    const QString escolhida = QFileDialog::getExistingDirectory(pai, TituloPasta, pasta);
    // An empty result means the browser was cancelled; pasta is then left as the caller passed it.
    if (escolhida.isEmpty())
        return false;
    pasta = escolhida;
    return true;
};

// lista and dm are kept by reference, so both must outlive the dialog. exibirHint is used without
// a null check and must be a real action.
TvxFmCfg::TvxFmCfg(QStringList& lista, QAction* exibirHint, TvxDM& dm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint), m_dm(dm)
{
    setObjectName(QStringLiteral("vxFmCfg"));
    setWindowTitle(Titulo);
    setFixedSize(Largura, Altura);
    m_recentes = new TListaRecentes(lista, this);

    auto* cabecalho = new QWidget(this);
    cabecalho->setObjectName(QStringLiteral("Cabecalho"));
    cabecalho->setGeometry(0, 0, Largura, AlturaCabecalho);
    // A plain child widget shows its parent's background unless this is set, and the white palette
    // below would have no effect.
    cabecalho->setAutoFillBackground(true);
    QPalette branco = cabecalho->palette();
    branco.setColor(QPalette::Window, Qt::white);
    cabecalho->setPalette(branco);
    auto* titulo = Rotulo(QStringLiteral("Configurações do sistema"), cabecalho, 10, 0);
    titulo->setObjectName(QStringLiteral("Titulo"));
    QFont negrito = titulo->font();
    negrito.setBold(true);
    negrito.setPixelSize(13);
    titulo->setFont(negrito);
    titulo->setGeometry(10, 0, Largura - 20, AlturaCabecalho);
    titulo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* linha = new QFrame(this);
    linha->setFrameShape(QFrame::HLine);
    linha->setFrameShadow(QFrame::Sunken);
    linha->setGeometry(0, AlturaCabecalho, Largura, 2);

    m_paginas = new TPaginas(this);
    m_paginas->setObjectName(QStringLiteral("PageControl1"));
    m_paginas->setGeometry(6, AlturaCabecalho + 6, Largura - 12, 142);

    // "Menu Reabrir"
    auto* reabrir = new QWidget;
    auto* grupo = new QGroupBox(QStringLiteral("Arquivos do menu reabrir"), reabrir);
    grupo->setGeometry(6, 4, 433, 104);
    m_arquivos = new QListView(grupo);
    m_arquivos->setObjectName(QStringLiteral("arquivos"));
    m_arquivos->setModel(m_recentes);
    m_arquivos->setSelectionMode(QAbstractItemView::SingleSelection);
    m_arquivos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_arquivos->setGeometry(8, 20, 306, 76);
    m_arquivos->setAccessibleName(grupo->title());
    m_acima = new QToolButton(grupo);
    m_acima->setObjectName(QStringLiteral("SpinButtonUp"));
    m_acima->setArrowType(Qt::UpArrow);
    m_acima->setGeometry(318, 20, 18, 38);
    // Arrows only on screen: the names say what they do.
    m_acima->setAccessibleName(QStringLiteral("Mover o arquivo para cima"));
    m_abaixo = new QToolButton(grupo);
    m_abaixo->setObjectName(QStringLiteral("SpinButtonDown"));
    m_abaixo->setArrowType(Qt::DownArrow);
    m_abaixo->setGeometry(318, 58, 18, 38);
    m_abaixo->setAccessibleName(QStringLiteral("Mover o arquivo para baixo"));
    m_adicionar = Botao(QStringLiteral("Adicionar"), grupo, QRect(344, 20, 81, 25));
    m_adicionar->setObjectName(QStringLiteral("Adicionar"));
    m_excluir = Botao(QStringLiteral("Excluir"), grupo, QRect(344, 50, 81, 25));
    m_excluir->setObjectName(QStringLiteral("Excluir"));
    // addTab takes ownership of the page, which was created without a parent. The order in which
    // pages are added gives them their numbers and has to match the enum Pagina, from MenuReabrir
    // at 0 to Conversao at 4, since Prepara selects a page by that number.
    m_paginas->addTab(reabrir, QStringLiteral("Menu Reabrir"));

    // "Auto Salvamento"
    auto* auto_ = new QWidget;
    auto* rotuloTempo =
        Rotulo(QStringLiteral("Tempo para o salvamento automático do modelo (em minutos):"), auto_, 12, 16);
    m_spin = new QSpinBox(auto_);
    rotuloTempo->setBuddy(m_spin);
    m_spin->setObjectName(QStringLiteral("SpinEdit1"));
    m_spin->setRange(TempoMinimo, TempoMaximo);
    m_spin->setValue(TempoInicial);
    m_spin->setGeometry(12, 36, 64, 22);
    m_paginas->addTab(auto_, QStringLiteral("Auto Salvamento"));

    // Adds page 2, so its place between the neighbouring addTab calls matters. It also creates the
    // two folder buttons that are connected further down.
    CriaPaginaDiretorios();

    // "Atributo oculto": a check box standing for the action, as a control linked to an
    // action does: its caption, enabled and checked states follow it, a click runs it.
    auto* oculto = new QWidget;
    m_exibirHint = new QCheckBox(exibirHint->text(), oculto);
    m_exibirHint->setObjectName(QStringLiteral("CheckBox1"));
    m_exibirHint->setGeometry(12, 16, 425, 20);
    // setChecked does not emit clicked, so following the action cannot trigger it again.
    auto acompanha = [this, exibirHint] {
        m_exibirHint->setText(exibirHint->text());
        m_exibirHint->setEnabled(exibirHint->isEnabled());
        m_exibirHint->setChecked(exibirHint->isChecked());
    };
    acompanha();
    connect(exibirHint, &QAction::changed, m_exibirHint, acompanha);
    // The click has already flipped the box when this runs. Reading the action back afterwards
    // corrects the box if triggering left the action's state as it was, a case in which changed
    // may not be emitted.
    connect(m_exibirHint, &QCheckBox::clicked, exibirHint, [this, exibirHint] {
        exibirHint->trigger();
        m_exibirHint->setChecked(exibirHint->isChecked());
    });
    auto* obs = Rotulo(QStringLiteral("Obs: Apenas modelo conceitual"), oculto, 30, 42);
    obs->setObjectName(QStringLiteral("Obs"));
    m_paginas->addTab(oculto, QStringLiteral("Atributo oculto"));
    CriaPaginaConversao();

    m_cancelar = Botao(QStringLiteral("Cancelar"), this, QRect(Largura - 2 * 81 - 14, Altura - 31, 81, 25));
    m_cancelar->setObjectName(QStringLiteral("Cancelar"));
    m_pronto = Botao(QStringLiteral("Pronto"), this, QRect(Largura - 81 - 8, Altura - 31, 81, 25));
    m_pronto->setObjectName(QStringLiteral("Pronto"));
    m_pronto->setDefault(true);
    m_pronto->setAutoDefault(true);

    connect(m_acima, &QToolButton::clicked, this, [this] { SpinButtonUpClick(); });
    connect(m_abaixo, &QToolButton::clicked, this, [this] { SpinButtonDownClick(); });
    connect(m_adicionar, &QPushButton::clicked, this, [this] { AdicionarClick(); });
    connect(m_excluir, &QPushButton::clicked, this, [this] { ExcluirClick(); });
    connect(m_botaoLogico, &QPushButton::clicked, this, [this] { DirLogicoClick(); });
    connect(m_botaoConceitual, &QPushButton::clicked, this, [this] { DirConceitualClick(); });
    // These two slots set the result of exec(), which the default Executa turns into false or
    // true.
    connect(m_cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pronto, &QPushButton::clicked, this, &QDialog::accept);

    if (parent) {
        const QRect janela = parent->window()->geometry();
        move(janela.center() - rect().center());
    }
}

// "Conversão": how "Gerar Esquema Lógico" converts, and whether its result is laid out.
void TvxFmCfg::CriaPaginaDiretorios()
{
    auto* diretorios = new QWidget;
    auto* rotuloLogico = Rotulo(QStringLiteral("Diretório para salvar os modelos lógicos:"), diretorios, 12, 8);
    m_dirLogico = new QLineEdit(diretorios);
    rotuloLogico->setBuddy(m_dirLogico);
    m_dirLogico->setObjectName(QStringLiteral("dirLogico"));
    m_dirLogico->setGeometry(12, 26, 390, 22);
    m_botaoLogico = Botao(QStringLiteral("..."), diretorios, QRect(406, 26, 27, 22));
    // The visible caption is only dots, so the accessible name, repeated as the tool tip, says
    // which folder the button picks.
    m_botaoLogico->setAccessibleName(QStringLiteral("Escolher pasta dos esquemas lógicos"));
    m_botaoLogico->setToolTip(m_botaoLogico->accessibleName());
    auto* rotuloConceitual =
        Rotulo(QStringLiteral("Diretório para salvar os modelos conceituais:"), diretorios, 12, 56);
    m_dirConceitual = new QLineEdit(diretorios);
    rotuloConceitual->setBuddy(m_dirConceitual);
    m_dirConceitual->setObjectName(QStringLiteral("dirConceitual"));
    m_dirConceitual->setGeometry(12, 74, 390, 22);
    m_botaoConceitual = Botao(QStringLiteral("..."), diretorios, QRect(406, 74, 27, 22));
    m_botaoConceitual->setAccessibleName(QStringLiteral("Escolher pasta dos esquemas conceituais"));
    m_botaoConceitual->setToolTip(m_botaoConceitual->accessibleName());
    m_paginas->addTab(diretorios, QStringLiteral("Diretórios"));
}

// Adds the last page. Neither box has a handler: cfgExecute sets them before the dialog opens and
// reads them only after it is confirmed.
void TvxFmCfg::CriaPaginaConversao()
{
    auto* conversao = new QWidget;
    m_integridade = new QCheckBox(QStringLiteral("Integridade referencial completa"), conversao);
    m_integridade->setObjectName(QStringLiteral("IntegridadeCompleta"));
    m_integridade->setGeometry(12, 16, 425, 20);
    auto* nota = Rotulo(QStringLiteral("Obs: chave primária em toda tabela e chave estrangeira em toda ligação"),
                        conversao, 30, 38);
    nota->setObjectName(QStringLiteral("ObsIntegridade"));
    m_organizarConversao = new QCheckBox(QStringLiteral("Organizar o resultado da conversão"), conversao);
    m_organizarConversao->setObjectName(QStringLiteral("OrganizarConversao"));
    m_organizarConversao->setGeometry(12, 62, 425, 20);
    m_paginas->addTab(conversao, QStringLiteral("Conversão"));
}

// Leaves the file list and the check boxes alone: the list is shared and already current, the hint
// box follows its action, and cfgExecute sets the conversion boxes.
void TvxFmCfg::Prepara(const QString& dirLogicoAtual, const QString& dirConceitualAtual, int tempo)
{
    m_paginas->setCurrentIndex(MenuReabrir);
    m_dirLogico->setText(dirLogicoAtual);
    m_dirConceitual->setText(dirConceitualAtual);
    m_spin->setValue(qBound(TempoMinimo, tempo, TempoMaximo));
    if (QWidget* janela = parentWidget()) {
        const QRect r = janela->window()->geometry();
        // Centred again at each preparation, because the dialog is kept and the main window may
        // have moved or been resized since.
        move(r.center() - rect().center());
    }
}

int TvxFmCfg::Selecionado() const
{
    const QModelIndexList s = m_arquivos->selectionModel()->selectedRows();
    return s.isEmpty() ? -1 : s.first().row();
}

void TvxFmCfg::Seleciona(int linha)
{
    if (linha < 0 || linha >= m_recentes->rowCount()) {
        // Selecionado reads the selection and not the current item, so clearing the selection is
        // enough to make it return -1.
        m_arquivos->clearSelection();
        return;
    }
    const QModelIndex i = m_recentes->index(linha);
    m_arquivos->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
}

void TvxFmCfg::MoveSelecionado(bool paraCima)
{
    // Move returns the row where the entry ended, wrapped or not, and selecting it lets repeated
    // clicks carry the same file along.
    const int novo = m_recentes->Move(Selecionado(), paraCima);
    if (novo >= 0)
        Seleciona(novo);
}

void TvxFmCfg::AdicionarClick()
{
    QString arquivo;
    int filtro = 1;
    if (!m_dm.Executa(TvxDM::OpenXML, arquivo, filtro, this))
        return;
    // A registered path is always at row 0. The addition reaches the main window's list at once;
    // only cancelling the dialog takes it back.
    if (m_recentes->Registra(arquivo))
        Seleciona(0);
}

void TvxFmCfg::ExcluirClick()
{
    const int linha = Selecionado();
    if (linha < 0)
        return;
    m_recentes->Remove(linha);
    // The selection goes to the entry that took the removed one's place, or to the new last one.
    // Removing row 4 of five selects min(4, 3) = 3; removing the only entry gives min(0, -1) = -1,
    // which clears the selection.
    Seleciona(qMin(linha, m_recentes->rowCount() - 1));
}

// The field's current text is where the browser starts, and it changes only when a folder is
// chosen.
void TvxFmCfg::EscolheDiretorio(QLineEdit* campo)
{
    QString pasta = campo->text();
    if (EscolhePasta(pasta, this))
        campo->setText(pasta);
}

void TvxFmCfg::DirLogicoClick()
{
    EscolheDiretorio(m_dirLogico);
}

void TvxFmCfg::DirConceitualClick()
{
    EscolheDiretorio(m_dirConceitual);
}

// ---------------------------------------------------------------------------
// the command

void TvxFmPrincipal::CriaConfiguracao()
{
    // The dialog receives the window's own list, not a copy, and becomes its child. This has to
    // run before cfgExecute, which uses m_cfg without checking it.
    m_cfg = new TvxFmCfg(m_arquivosRecentes, Acao(QStringLiteral("mod_exibirHint")), m_dm, this);
}

void TvxFmPrincipal::cfgExecute()
{
    if (!m_configuracao)
        return;
    TConfigura& c = *m_configuracao;
    QAction* exibirHint = Acao(QStringLiteral("mod_exibirHint"));
    m_cfg->Prepara(c.DirLogico, c.DirConceitual, c.Tempo);
    m_cfg->OrganizarConversao()->setChecked(c.OrganizarConversao);
    m_cfg->IntegridadeCompleta()->setChecked(c.IntegridadeCompleta);
    // Saved before the dialog runs, because a click on its check box triggers the action
    // immediately.
    const bool hintAntes = exibirHint->isChecked();
    if (TvxFmCfg::Executa(*m_cfg)) {
        c.OrganizarConversao = m_cfg->OrganizarConversao()->isChecked();
        m_cfg->Arquivos()->CopiaPara(c.Recentes);
        c.MostraOcultos = exibirHint->isChecked();
        c.DirLogico = m_cfg->dirLogico()->text();
        c.DirConceitual = m_cfg->dirConceitual()->text();
        // The narrowing cast loses nothing, as the spin box is limited to TempoMinimo to
        // TempoMaximo.
        c.SetTempo(static_cast<int16_t>(m_cfg->SpinEdit1()->value()));
        c.IntegridadeCompleta = m_cfg->IntegridadeCompleta()->isChecked();
        // Comes last, once the store holds every new value.
        AplicaConfiguracao();
    } else {
        exibirHint->setChecked(hintAntes);
        // Additions, removals and moves were made directly in the shared list. The store's copy
        // has not been touched by the dialog, so refilling from it undoes them.
        m_cfg->Arquivos()->Preenche(c.Recentes);
    }
}
