/*
 * Ties XSL stylesheets to schemas through two dialogs, each opened by a main-window command at the
 * end of its section. The first edits the stylesheet reference that a logical schema carries and
 * hands it back when it closes. The second holds a stylesheet in an editor, applies it to a chosen
 * XML file on a worker thread and shows the result, or writes a copy of the file that refers to
 * the stylesheet. The editor's text is what gets transformed, saved and copied, so unsaved edits
 * count. Choosing another file discards the earlier result.
 */
#include "saidas/xsl.h"

#include "paleta.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryFile>
#include <QTextBrowser>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>
#include <atomic>
#include <thread>
#include <QVBoxLayout>

#include "config/associacao.h"
#include "janela/caixas.h"
#include "janela/dm.h"
#include "io/xmlio.h"
#include "documento/modelo.h"
#include "pastas.h"
#include "janela/principal.h"
#include "util/configura.h"

namespace {

namespace tx {
const QString TituloEndereco = QStringLiteral("Inserir/Alterar endereço do XSL");
const QString TituloVisualizacao = QStringLiteral("XSLT - Visualização de modelos lógicos");
const QString GrupoArquivo = QStringLiteral("Selecionar arquivo para visualização");
const QString Cancelar = QStringLiteral("Cancelar");
const QString Limpar = QStringLiteral("Limpar");
const QString Pronto = QStringLiteral("Pronto");
const QString Fechar = QStringLiteral("Fechar");
const QString PaginaGerar = QStringLiteral("Gerar Visualização");
const QString PaginaXSL = QStringLiteral("XSL Carregado");
const QString PaginaResultado = QStringLiteral("Resultado");
const QString Gera = QStringLiteral("Incluir o XSL carregado no arquivo selecioando");
const QString Visualizar = QStringLiteral("Visualizar");
const QString Transformar = QStringLiteral("Transformar com o XSL carregado");
const QString SalvarAlteracoes = QStringLiteral("Salvar alterações");
const QString CarregarPadrao = QStringLiteral("Carregar default");
const QString AbrirNoNavegador = QStringLiteral("Abrir no navegador");
const QString FiltroXsl = QStringLiteral("Arquivo Xsl|*.xsl");
const QString ExtensaoXsl = QStringLiteral("xsl");

const QString Programa = QStringLiteral("Vexmar");
const QString AvisoVisualizacao = QStringLiteral("Aviso: Visualização");
const QString ArquivoNaoEncontrado = QStringLiteral("Arquivo não encontrado!");
// The \r in these texts marks a line break; the main window's message box turns it into \n before
// showing it.
inline QString XSLNaoCarregado(const QString& arquivo)
{
    return QStringLiteral("Não foi possível carregar o arquivo XSL!\r[Arquivo: ") + arquivo + u']' + u'\r' +
           QStringLiteral("O sistema usará o XSL default.");
}
inline QString XSLNaoSalvo(const QString& arquivo)
{
    return QStringLiteral("Não foi possível salvar o arquivo XSL!\rArquivo: ") + arquivo;
}
inline QString ArquivoNaoCarregado(const QString& arquivo)
{
    return QStringLiteral("Não foi possível carregar o arquivo!\r[Arquivo: ") + arquivo + u']';
}
const QString SelecioneEsquema = QStringLiteral("Você deve selecionar um arquivo de esquema válido.");
const QString XMLInvalido = QStringLiteral("Erro ao manipular o arquivo. Documento XML inválido!");
const QString ErroAoSalvar = QStringLiteral("Erro ao salvar os arquivos. Processo finalizado!");
const QString MesmoArquivo = QStringLiteral("A cópia não pode substituir o arquivo de esquema selecionado.");
const QString Sucesso = QStringLiteral("Operação concluída com sucesso!");
const QString PadraoSoLogico = QStringLiteral("O XSL default está preparado para transformar apenas esquemas lógicos!");
inline QString PaginaNaoGravada(const QString& pasta)
{
    return QStringLiteral("Não foi possível gravar a página para o navegador!\r[Pasta: ") + pasta + u']';
}
inline QString NavegadorRecusou(const QString& arquivo)
{
    return QStringLiteral("Não foi possível abrir a página no navegador!\r[Arquivo: ") + arquivo + u']';
}
} // namespace tx

constexpr int LarguraEndereco = 429, AlturaEndereco = 135;
constexpr int LarguraVisualizacao = 588, AlturaVisualizacao = 327;

// Uses the window's current size, so it is called after setFixedSize. Without a parent the window
// stays where it is.
void Centraliza(QWidget* janela, QWidget* pai)
{
    if (pai)
        janela->move(pai->window()->geometry().center() - janela->rect().center());
}

// The lines of a file's bytes (LF or CR LF), without their line ends; a last line end
// opens no further line.
QList<QByteArray> Linhas(const QByteArray& bytes)
{
    // For example "a\r\nb\n" splits into "a\r", "b" and "", and comes out as "a" and "b". Empty
    // input gives an empty list, which Gera relies on to refuse the file.
    QList<QByteArray> linhas = bytes.split('\n');
    if (!linhas.isEmpty() && linhas.constLast().isEmpty())
        linhas.removeLast();
    for (QByteArray& l : linhas)
        if (l.endsWith('\r'))
            l.chop(1);
    return linhas;
}

// Canonical paths resolve links and "..", so two spellings of one file compare equal. A path that
// does not exist has an empty canonical path; it counts as different, which is right for a
// destination still to be created.
bool MesmoArquivo(const QString& a, const QString& b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

} // namespace

// ---------------------------------------------------------------------------
// TvxFmInsXSL

std::function<void(TvxFmInsXSL&)> TvxFmInsXSL::Executa = [](TvxFmInsXSL& d) { d.exec(); };

namespace {
// The file box of both windows: the name, with the "..." button that looks for it.
QHBoxLayout* LinhaDoArquivo(QWidget* grupo, QLineEdit*& arq, QToolButton*& procurar)
{
    // The widgets belong to grupo, but the layout has no parent yet: the caller has to add it to
    // one. Both pointers are set through the references.
    auto* linha = new QHBoxLayout;
    linha->setSpacing(2);
    arq = new QLineEdit(grupo);
    arq->setObjectName(QStringLiteral("arq"));
    procurar = new QToolButton(grupo);
    procurar->setText(QStringLiteral("..."));
    linha->addWidget(arq, 1);
    linha->addWidget(procurar);
    return linha;
}
} // namespace

// Lays out the address box, the three buttons and the preview. The dialog opens empty, so Abre
// must run before it is shown for an existing reference to appear.
TvxFmInsXSL::TvxFmInsXSL(TvxDM& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("vxFmInsXSL"));
    setWindowTitle(tx::TituloEndereco);
    setFixedSize(LarguraEndereco, AlturaEndereco);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 4);
    layout->setSpacing(4);

    auto* grupo = new QGroupBox(tx::GrupoArquivo, this);
    auto* lGrupo = new QVBoxLayout(grupo);
    lGrupo->setContentsMargins(6, 2, 6, 4);
    lGrupo->addLayout(LinhaDoArquivo(grupo, m_arq, m_procurar));
    layout->addWidget(grupo);

    auto* baixo = new QHBoxLayout;
    baixo->setSpacing(4);
    auto* botoes = new QVBoxLayout;
    botoes->setSpacing(2);
    m_cancelar = new QPushButton(tx::Cancelar, this);
    m_limpar = new QPushButton(tx::Limpar, this);
    m_pronto = new QPushButton(tx::Pronto, this);
    // Buttons in a dialog take Enter by themselves when autoDefault is on. It is turned off for
    // the three, and Pronto is then named as the one button Enter presses.
    for (QPushButton* b : {m_cancelar, m_limpar, m_pronto}) {
        b->setAutoDefault(false);
        b->setFixedWidth(75);
        botoes->addWidget(b);
    }
    m_pronto->setDefault(true);
    botoes->addStretch(1);
    baixo->addLayout(botoes);

    m_oxsl = new QPlainTextEdit(this);
    m_oxsl->setObjectName(QStringLiteral("oxsl"));
    m_oxsl->setAccessibleName(QStringLiteral("Instrução do XSL"));
    m_oxsl->setReadOnly(true);
    m_oxsl->setFrameShape(QFrame::NoFrame);
    m_oxsl->setFocusPolicy(Qt::NoFocus);
    // A long address wraps anywhere: the whole instruction stays in view.
    m_oxsl->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_oxsl->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont negrito = m_oxsl->font();
    negrito.setBold(true);
    m_oxsl->setFont(negrito);
    QPalette dica = m_oxsl->palette();
    dica.setColor(QPalette::Base, palette().color(QPalette::ToolTipBase));
    dica.setColor(QPalette::Text, palette().color(QPalette::ToolTipText));
    m_oxsl->setPalette(dica);
    baixo->addWidget(m_oxsl, 1);
    layout->addLayout(baixo, 1);

    // textChanged also fires when code sets the text, so the preview follows typing, the file
    // search and Limpa through this one connection. It updates the preview and leaves m_xsl alone.
    connect(m_arq, &QLineEdit::textChanged, this,
            [this](const QString& texto) { m_oxsl->setPlainText(InstrucaoXSL(texto)); });
    connect(m_procurar, &QToolButton::clicked, this, [this] { ProcuraArquivo(); });
    connect(m_limpar, &QPushButton::clicked, this, [this] { Limpa(); });
    connect(m_pronto, &QPushButton::clicked, this, [this] { Pronto(); });
    connect(m_cancelar, &QPushButton::clicked, this, [this] { Cancela(); });
    Centraliza(this, parent);
}

void TvxFmInsXSL::Abre(const QString& instrucao)
{
    m_xsl.Abre(instrucao);
    // The address first: its change fills the preview, which then shows the instruction
    // itself (one kept from a file may carry more than the built one).
    m_arq->setText(m_xsl.Endereco);
    // Needed for an empty address too: setting the same text emits no textChanged, and the preview
    // would not be filled.
    m_oxsl->setPlainText(m_xsl.Instrucao);
}

void TvxFmInsXSL::ProcuraArquivo()
{
    // The open dialog of schema files, for stylesheets this once.
    QString arquivo = m_xsl.Endereco;
    // The current address is passed in as the starting name. Cancelling leaves the address box
    // untouched.
    int filtro = 1;
    if (m_dm.ExecutaComFiltro(TvxDM::OpenXML, tx::FiltroXsl, tx::ExtensaoXsl, arquivo, filtro, this))
        m_arq->setText(arquivo);
}

// Changes m_xsl at once, without waiting for Pronto, and leaves the dialog open.
void TvxFmInsXSL::Limpa()
{
    m_xsl.DefineInstrucao(QString());
    m_arq->clear();
}

// What was typed reaches m_xsl here. Until then it exists in the address box and the preview.
void TvxFmInsXSL::Pronto()
{
    m_xsl.DefineEndereco(m_arq->text());
    accept();
}

// Puts back the instruction the dialog was opened with, which matters after Limpa. The caller
// stores whatever m_xsl holds once the dialog has closed, so rejecting alone would not undo the
// change.
void TvxFmInsXSL::Cancela()
{
    m_xsl.DefineInstrucao(m_xsl.InstrucaoInicial);
    reject();
}

// The reference is offered for logical schemas; for another kind, or with no schema open, the
// command does nothing.
void TvxFmPrincipal::addXSLTExecute()
{
    TModelo* modelo = ModeloAtual();
    if (SemModelo() || !modelo || modelo->TipoDeModelo() != TipoDeModelo::Logico)
        return;
    TvxFmInsXSL dialogo(DM(), this);
    dialogo.Abre(modelo->FolhaDeEstilo());
    TvxFmInsXSL::Executa(dialogo);
    // However the dialog closed, what it holds now is the schema's reference.
    modelo->SetFolhaDeEstilo(dialogo.Xsl().Instrucao);
}

// ---------------------------------------------------------------------------
// TvxFmVisuXSLT

std::function<void(TvxFmVisuXSLT&)> TvxFmVisuXSLT::Executa = [](TvxFmVisuXSLT& j) { j.exec(); };

// The order matters: the pages create the widgets, the connections come next, and the stylesheet
// and file name are filled in last. Setting the name with the connections already made runs
// ArquivoMudou, which enables Visualizar.
TvxFmVisuXSLT::TvxFmVisuXSLT(TvxFmPrincipal& janela) : QDialog(&janela), m_janela(janela)
{
    setObjectName(QStringLiteral("vxFmVisuXSLT"));
    setWindowTitle(tx::TituloVisualizacao);
    setFixedSize(LarguraVisualizacao, AlturaVisualizacao);
    // Used below as a prefix joined directly to a file name, so it has to end with a separator.
    m_pasta = janela.Configuracao() ? janela.Configuracao()->DirAuxiliar : PastaDoPrograma();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* barra = new QToolBar(this);
    barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_fechar = barra->addAction(tx::Fechar);
    m_fechar->setObjectName(QStringLiteral("acFechar"));
    layout->addWidget(barra);

    m_paginas = new QTabWidget(this);
    layout->addWidget(m_paginas, 1);

    MontaPaginaGerar();
    MontaPaginaXSL();
    MontaPaginaResultado();

    connect(m_fechar, &QAction::triggered, this, [this] { Fecha(); });
    connect(m_arq, &QLineEdit::textChanged, this, [this] { ArquivoMudou(); });
    connect(m_procurar, &QToolButton::clicked, this, [this] { ProcuraArquivo(); });
    connect(m_gera, &QPushButton::clicked, this, [this] { Gera(); });
    connect(m_visualizar, &QPushButton::clicked, this, [this] { Visualiza(); });
    connect(m_transformar, &QPushButton::clicked, this, [this] { Transforma(); });
    connect(m_salvar, &QAction::triggered, this, [this] { SalvaXSL(); });
    connect(m_padrao, &QAction::triggered, this, [this] { CarregaPadrao(); });
    connect(m_navegador, &QAction::triggered, this, [this] { AbreNoNavegador(); });

    // Can report a bad stylesheet file before this window is on screen, which is why Erro goes
    // through the main window.
    CarregaXSLGuardado();
    m_paginas->setCurrentIndex(0);
    if (TModelo* m = janela.ModeloAtual()) {
        // The current schema's file is proposed if it exists on disk and ends in xml in any letter
        // case: "loja.Xml" gives ".XML" and is accepted. A schema not yet saved has no file name
        // and leaves the box empty.
        const QFileInfo esquema(m->NomeArquivo);
        if (!m->NomeArquivo.isEmpty() && esquema.exists() &&
            (u'.' + esquema.suffix()).toUpper() == QLatin1String(".XML"))
            m_arq->setText(m->NomeArquivo);
    }
    Centraliza(this, &janela);
}

// "Gerar Visualização": the schema file and the buttons that write its copy referring to
// the stylesheet, show its text (below them, hidden until asked for) and transform it.
void TvxFmVisuXSLT::MontaPaginaGerar()
{
    auto* gerar = new QWidget(m_paginas);
    auto* lGerar = new QVBoxLayout(gerar);
    lGerar->setContentsMargins(4, 4, 4, 4);
    lGerar->setSpacing(4);
    auto* grupo = new QGroupBox(tx::GrupoArquivo, gerar);
    auto* lGrupo = new QVBoxLayout(grupo);
    lGrupo->setContentsMargins(6, 2, 6, 4);
    lGrupo->setSpacing(3);
    lGrupo->addLayout(LinhaDoArquivo(grupo, m_arq, m_procurar));
    auto* linhaBotoes = new QHBoxLayout;
    linhaBotoes->setSpacing(4);
    m_gera = new QPushButton(tx::Gera, grupo);
    m_gera->setObjectName(QStringLiteral("gera"));
    m_visualizar = new QPushButton(tx::Visualizar, grupo);
    m_visualizar->setObjectName(QStringLiteral("Visualizar"));
    m_visualizar->setEnabled(false);
    m_transformar = new QPushButton(tx::Transformar, grupo);
    m_transformar->setObjectName(QStringLiteral("Transformar"));
    // The long caption of gera takes a row of its own, so that no caption is cut.
    auto* linhaGera = new QHBoxLayout;
    // Each button goes to its row by comparison with m_gera. Turning autoDefault off keeps Enter
    // in the file box from pressing one of them.
    for (QPushButton* b : {m_gera, m_visualizar, m_transformar}) {
        b->setAutoDefault(false);
        (b == m_gera ? linhaGera : linhaBotoes)->addWidget(b);
    }
    linhaGera->addStretch(1);
    linhaBotoes->addStretch(1);
    lGrupo->addLayout(linhaGera);
    lGrupo->addLayout(linhaBotoes);
    lGerar->addWidget(grupo);
    m_ver = new QPlainTextEdit(gerar);
    m_ver->setObjectName(QStringLiteral("ver"));
    m_ver->setReadOnly(true);
    m_ver->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_ver->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_ver->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette prata = m_ver->palette();
    prata.setColor(QPalette::Base, paleta::Fundo(prata, QColor(192, 192, 192), QPalette::AlternateBase));
    m_ver->setPalette(prata);
    // Stays hidden until Visualiza shows it; ArquivoMudou and the closing paths hide it again.
    m_ver->hide();
    lGerar->addWidget(m_ver, 1);
    lGerar->addStretch(0);
    m_paginas->addTab(gerar, tx::PaginaGerar);
}

// "XSL Carregado": the stylesheet, editable, with saving and the built-in one.
void TvxFmVisuXSLT::MontaPaginaXSL()
{
    auto* carregado = new QWidget(m_paginas);
    auto* lCarregado = new QVBoxLayout(carregado);
    lCarregado->setContentsMargins(0, 0, 0, 0);
    lCarregado->setSpacing(0);
    auto* barraXsl = new QToolBar(carregado);
    barraXsl->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_salvar = barraXsl->addAction(tx::SalvarAlteracoes);
    m_salvar->setObjectName(QStringLiteral("acSalvar"));
    m_padrao = barraXsl->addAction(tx::CarregarPadrao);
    m_padrao->setObjectName(QStringLiteral("acPadrao"));
    lCarregado->addWidget(barraXsl);
    // This editor is the one place where the loaded stylesheet lives. Transforming, generating and
    // saving read it through TextoXSL.
    m_xslEdt = new QPlainTextEdit(carregado);
    m_xslEdt->setObjectName(QStringLiteral("xslEdt"));
    m_xslEdt->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_xslEdt->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_xslEdt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lCarregado->addWidget(m_xslEdt, 1);
    m_paginas->addTab(carregado, tx::PaginaXSL);
}

// The transformed file, shown here as rich text and offered to the browser, which
// shows what rich text cannot.
void TvxFmVisuXSLT::MontaPaginaResultado()
{
    m_paginaResultado = new QWidget(m_paginas);
    auto* lResultado = new QVBoxLayout(m_paginaResultado);
    lResultado->setContentsMargins(0, 0, 0, 0);
    lResultado->setSpacing(0);
    auto* barraResultado = new QToolBar(m_paginaResultado);
    barraResultado->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_navegador = barraResultado->addAction(tx::AbrirNoNavegador);
    m_navegador->setObjectName(QStringLiteral("acNavegador"));
    // Enabled once there is a result to open. AbreNoNavegador checks this same state, so it stands
    // for "m_html is filled".
    m_navegador->setEnabled(false);
    lResultado->addWidget(barraResultado);
    m_resultado = new QTextBrowser(m_paginaResultado);
    m_resultado->setObjectName(QStringLiteral("resultado"));
    // Links in the page lead nowhere from here: the browser follows them.
    m_resultado->setOpenLinks(false);
    lResultado->addWidget(m_resultado, 1);
    m_paginas->addTab(m_paginaResultado, tx::PaginaResultado);
}

// The stylesheet: the built-in one unless the kept file loads; a kept file that
// cannot be read or is no stylesheet leaves the built-in one, and says so.
void TvxFmVisuXSLT::CarregaXSLGuardado()
{
    // Loaded first, so that each failure below can leave the editor as it is.
    DefineTextoXSL(XSLPadrao());
    const QString arquivoXSL = Arquivo();
    // Having no kept file is the normal case and gives no message.
    if (QFileInfo::exists(arquivoXSL)) {
        QByteArray bytes;
        // An empty string stands both for a file that could not be read and for one that gave no
        // text; either is reported below.
        const QString texto = LeArquivo(arquivoXSL, bytes) ? TextoDeXML(bytes) : QString();
        if (!texto.isEmpty() && FolhaXSLValida(texto, nullptr, arquivoXSL))
            DefineTextoXSL(texto);
        else
            Erro(tx::XSLNaoCarregado(arquivoXSL));
    }
}

QString TvxFmVisuXSLT::Arquivo() const
{
    return ArquivoXSL(m_pasta);
}

QString TvxFmVisuXSLT::TextoXSL() const
{
    // The editor separates lines with \n, while the files use CR LF. This is the counterpart of
    // DefineTextoXSL: "a\nb" in the editor is returned as "a\r\nb".
    return m_xslEdt->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
}

void TvxFmVisuXSLT::DefineTextoXSL(const QString& texto)
{
    QString t = texto;
    // CR LF is replaced before lone CR; the other way round, "a\r\nb" would become "a\n\nb" and
    // gain an empty line.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    m_xslEdt->setPlainText(t);
}

// On a read error bytes may already hold part of the file, so callers must go by the returned
// value.
bool TvxFmVisuXSLT::LeArquivo(const QString& caminho, QByteArray& bytes) const
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    bytes = f.readAll();
    // readAll gives back what it managed to read without saying that it stopped early, so the
    // error state is checked afterwards.
    return f.error() == QFileDevice::NoError;
}

void TvxFmVisuXSLT::Erro(const QString& texto)
{
    m_janela.MostraMensagem(nullptr, texto, false);
}

// Unlike Erro, this box has the dialog as its parent.
void TvxFmVisuXSLT::Mensagem(const QString& texto)
{
    caixas::Caixa(this, caixas::Informacao, tx::Programa, texto);
}

// Runs on each change of the name, typed letters included. It returns the page to its first state:
// no text shown, Visualizar available and no result held.
void TvxFmVisuXSLT::ArquivoMudou()
{
    m_ver->clear();
    m_ver->hide();
    m_visualizar->setEnabled(true);
    // A result belongs to the file it came from.
    m_html.clear();
    m_resultado->clear();
    m_navegador->setEnabled(false);
}

void TvxFmVisuXSLT::ProcuraArquivo()
{
    QString arquivo;
    int filtro = 1;
    // Choosing the name already in the box emits no textChanged, so the text and result on display
    // then stay.
    if (m_janela.DM().Executa(TvxDM::OpenXML, arquivo, filtro, this))
        m_arq->setText(arquivo);
}

void TvxFmVisuXSLT::Visualiza()
{
    m_ver->show();
    const QString arquivo = m_arq->text();
    if (!QFileInfo(arquivo).isFile()) {
        caixas::Caixa(this, caixas::Aviso, tx::AvisoVisualizacao, tx::ArquivoNaoEncontrado);
        return;
    }
    QByteArray bytes;
    if (!LeArquivo(arquivo, bytes)) {
        Erro(tx::ArquivoNaoCarregado(arquivo));
        return;
    }
    m_ver->setPlainText(TextoDeXML(bytes));
    // The text is now on display, so the button rests until the file name changes. The error paths
    // above return earlier and leave it enabled for another try.
    m_visualizar->setEnabled(false);
}

// The transformation runs on a thread of its own, so that the window keeps painting and
// can cancel it; past a moment a dialog says it is running, with "Cancelar".
TResultadoXSL TvxFmVisuXSLT::TransformaForaDaInterface(const QString& folha, const QByteArray& xml,
                                                       const QString& baseFolha, const QString& baseXml)
{
    TLimitesXSL limites = LimitesXSLDoUsuario();
    // Shared by both threads, hence atomic: the interface sets cancelar and the worker sets
    // pronto.
    std::atomic<bool> cancelar{false}, pronto{false};
    limites.Cancelar = &cancelar;
    TResultadoXSL r;
    // The worker uses r, the flags and the arguments by reference, all of them belonging to this
    // call. The function must therefore not return before the join below.
    std::thread trabalho([&] {
        r = AplicaXSL(folha, xml, baseFolha, baseXml, limites);
        // Set after r is complete. The interface reads r after the join, not while the worker may
        // still be writing it.
        pronto = true;
    });
    // Minimum and maximum are both 0, which gives a busy bar, since the progress of the
    // transformation is not known.
    QProgressDialog espera(QStringLiteral("Aplicando a folha de estilo..."), QStringLiteral("Cancelar"), 0, 0, this);
    espera.setObjectName(QStringLiteral("EsperaXSL"));
    espera.setWindowTitle(QStringLiteral("Visualizar Esquema XML com XSLT"));
    espera.setWindowModality(Qt::WindowModal);
    espera.setMinimumDuration(0);
    espera.setAutoClose(false);
    espera.setAutoReset(false);
    // A QProgressDialog can show itself through a timer of its own. reset() stops that timer and
    // clears the cancelled state, so vigia alone decides when the dialog appears.
    espera.reset();
    espera.hide();
    connect(&espera, &QProgressDialog::canceled, &espera, [&cancelar] { cancelar = true; });
    QEventLoop laco;
    QTimer vigia;
    // With a tick each 20 ms, the dialog is shown at the 15th, after about 300 ms; a
    // transformation that ends sooner shows none.
    vigia.setInterval(20);
    int voltas = 0;
    // Cancelling does not leave the loop: it raises the flag and goes on waiting until the worker
    // reports that it has ended.
    connect(&vigia, &QTimer::timeout, &laco, [&] {
        if (pronto)
            laco.quit();
        else if (espera.wasCanceled()) // the button, Escape or the window's close
            cancelar = true;
        else if (++voltas == 15 && !espera.isVisible())
            espera.show();
    });
    vigia.start();
    // If the worker ends between this test and exec(), the next tick of the timer finds pronto set
    // and quits the loop, so the wait cannot hang.
    if (!pronto)
        laco.exec();
    // A std::thread destroyed while still joinable ends the program, and r is not complete for
    // certain before this point.
    trabalho.join();
    return r;
}

// Reads the file from disk at each use, so a schema changed on screen must be saved before the
// change shows up here.
void TvxFmVisuXSLT::Transforma()
{
    const QString arquivo = m_arq->text();
    if (!QFileInfo(arquivo).isFile()) {
        caixas::Caixa(this, caixas::Aviso, tx::AvisoVisualizacao, tx::ArquivoNaoEncontrado);
        return;
    }
    QByteArray bytes;
    if (!LeArquivo(arquivo, bytes)) {
        Erro(tx::ArquivoNaoCarregado(arquivo));
        return;
    }
    // The stylesheet comes from the editor, but the kept file's path is passed as its base. The
    // schema's own path is made absolute for the same role.
    const TResultadoXSL r =
        TransformaForaDaInterface(TextoXSL(), bytes, Arquivo(), QFileInfo(arquivo).absoluteFilePath());
    // A failed or cancelled run leaves the earlier result of the same file in place.
    if (!r.Ok) {
        Erro(r.Erro);
        return;
    }
    // The bytes are kept as produced for the browser page, while the tab gets them as text.
    m_html = r.Html;
    m_resultado->setHtml(r.Texto());
    m_navegador->setEnabled(true);
    m_paginas->setCurrentWidget(m_paginaResultado);
}

void TvxFmVisuXSLT::AbreNoNavegador()
{
    // The method can also be called without the action, so it checks for itself that there is a
    // result.
    if (!m_navegador->isEnabled())
        return;
    // A page of its own in the program's folder, removed when the program ends.
    QTemporaryFile pagina(m_pasta + QStringLiteral("VexmarXSLT-XXXXXX.html"));
    // The browser reads the page after this function has returned, so the file must outlive the
    // QTemporaryFile object.
    pagina.setAutoRemove(false);
    // A short write counts as a failure, and flush() brings out errors, such as a full disk, that
    // buffering would hide until the file is closed.
    if (!pagina.open() || pagina.write(m_html) != m_html.size() || !pagina.flush()) {
        // The name is empty if the file could not be created, and then there is nothing to remove.
        if (!pagina.fileName().isEmpty())
            pagina.remove();
        Erro(tx::PaginaNaoGravada(m_pasta));
        return;
    }
    const QString arquivo = pagina.fileName();
    pagina.close();
    // Noted before the browser is called, so the page is on the list for removal even if the call
    // fails.
    m_janela.ArquivosTemporarios << arquivo;
    if (!AbreNoSistema(arquivo))
        Erro(tx::NavegadorRecusou(arquivo));
}

// Checks the chosen file, asks for a destination, then writes two files side by side: the schema
// with a reference in its second line, and the editor's stylesheet under the same base name.
// Nothing is written before the checks and the dialog are done.
void TvxFmVisuXSLT::Gera()
{
    const QString arquivo = m_arq->text();
    if (!QFileInfo(arquivo).isFile()) {
        Erro(tx::SelecioneEsquema);
        return;
    }
    // Only a schema file: its first section names the kind of schema.
    QByteArray bytes;
    pugi::xml_document doc;
    bool valido = LeArquivo(arquivo, bytes) && xmlio::CarregaBytes(doc, bytes);
    if (valido) {
        // Comments and other non-element nodes before the first section are skipped. If a node is
        // missing along the way, pugixml returns null handles, so the chain below ends in false
        // without a test at each step.
        pugi::xml_node primeira = doc.document_element().first_child();
        while (primeira && primeira.type() != pugi::node_element)
            primeira = primeira.next_sibling();
        valido = primeira.child("Tipo").attribute("Valor");
    }
    // The tree served the check alone; from here on the work is done on the bytes.
    doc.reset();
    // The file's own lines, in its own encoding: only the reference changes.
    QList<QByteArray> linhas = valido ? Linhas(bytes) : QList<QByteArray>();
    // A file that failed the check and one without lines both arrive here as an empty list.
    if (linhas.isEmpty()) {
        Erro(tx::XMLInvalido);
        return;
    }
    // An earlier reference is dropped where this function puts it, in the second line. Generating
    // from a generated copy thus replaces the reference and does not add a second one.
    if (linhas.size() >= 2 && linhas[1].startsWith("<?xml-stylesheet"))
        linhas.removeAt(1);

    TvxDM& dm = m_janela.DM();
    QString destino;
    int filtro = 1;
    // The starting folder belongs to the dialogs shared with the main window, so it is borrowed
    // for this one use and put back before the cancelled case returns.
    const QString pastaAntes = dm.PastaInicial[TvxDM::SaveXML];
    dm.PastaInicial[TvxDM::SaveXML] = m_pasta;
    const bool escolhido = dm.Executa(TvxDM::SaveXML, destino, filtro, this);
    dm.PastaInicial[TvxDM::SaveXML] = pastaAntes;
    if (!escolhido || destino.isEmpty())
        return;
    const QFileInfo info(destino);
    // Drops the last suffix and no more: "loja.v2.xml" gives "loja.v2", and the stylesheet becomes
    // "loja.v2.xsl" in the same folder.
    const QString base = info.completeBaseName();
    const QString folha = info.absolutePath() + u'/' + base + QStringLiteral(".xsl");
    // The schema chosen above stays as it is, whatever name the save dialog was given.
    if (MesmoArquivo(arquivo, destino) || MesmoArquivo(arquivo, folha)) {
        Erro(tx::ErroAoSalvar + u'\r' + tx::MesmoArquivo);
        return;
    }
    // Refers to the stylesheet by its bare name, so the two files can be moved together to another
    // folder.
    const QString instrucao = InstrucaoXSL(base + QStringLiteral(".xsl"));
    // Goes in after the first line, because an XML declaration must stay at the very start. The
    // instruction is encoded like the rest of the file; mixed encodings would spoil accented file
    // names.
    linhas.insert(1, DeclaraUTF8(bytes) ? instrucao.toUtf8() : instrucao.toLatin1());
    QByteArray copia;
    // The copy gets CR LF throughout, whatever line ends the source had, and the last line is
    // ended too.
    for (const QByteArray& l : linhas)
        copia += l + "\r\n";
    // The schema copy goes first. If it fails, the stylesheet is not attempted; if the stylesheet
    // fails, the copy is already on disk.
    if (!xmlio::GravaArquivo(copia, destino) || !xmlio::GravaArquivo(BytesDeXML(TextoXSL()), folha)) {
        Erro(tx::ErroAoSalvar);
        return;
    }
    Mensagem(tx::Sucesso);
}

// Writes the editor's text without validating it. The check comes when the window is next opened
// and the kept file is loaded.
void TvxFmVisuXSLT::SalvaXSL()
{
    if (!xmlio::GravaArquivo(BytesDeXML(TextoXSL()), Arquivo()))
        Erro(tx::XSLNaoSalvo(Arquivo()));
}

void TvxFmVisuXSLT::CarregaPadrao()
{
    Mensagem(tx::PadraoSoLogico);
    // The comparison works on CR LF text, the form TextoXSL returns. If the built-in stylesheet is
    // already loaded, the kept file is left alone; otherwise the edits are replaced and the file
    // is overwritten at once.
    if (TextoXSL() != XSLPadrao()) {
        DefineTextoXSL(XSLPadrao());
        SalvaXSL();
    }
}

// The toolbar's way out. It empties the text pane as closeEvent does, but ends the dialog as
// accepted.
void TvxFmVisuXSLT::Fecha()
{
    m_ver->clear();
    m_ver->hide();
    accept();
}

// Covers closing by the window's own button, which does not go through Fecha.
void TvxFmVisuXSLT::closeEvent(QCloseEvent* e)
{
    m_ver->clear();
    m_ver->hide();
    QDialog::closeEvent(e);
}

// The dialog lives on the stack for one use, so edits to the stylesheet that were not saved end
// with it.
void TvxFmPrincipal::xsl_makerExecute()
{
    if (SemModelo() || !ModeloAtual())
        return;
    TvxFmVisuXSLT janela(*this);
    TvxFmVisuXSLT::Executa(janela);
}
