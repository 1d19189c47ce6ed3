/*
 * Builds the About box and the help: three HTML pages assembled from string literals, the shortcut
 * list and a small rules table, and the window that displays them. A help request rewrites the
 * pages to disk, then opens a window that loads one of them by file name; links between pages are
 * resolved against the page on display. The page texts, their file names and the links inside the
 * index must therefore agree. Both windows can be presented by a replaceable function, so the code
 * that creates them does not depend on how they are shown.
 */
#include "config/sobre.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "config/associacao.h"
#include "janela/caixas.h"
#include "io/xmlio.h"
#include "pastas.h"
#include "janela/principal.h"
#include "recursos.h"
#include "janela/textos.h"

namespace {
// Sizes in pixels. The white area gets what the header and the button strip leave over: 214 - 30 -
// 38 = 146 high. The dialog has a fixed size, so a longer text or another control needs these
// numbers changed too.
constexpr int Largura = 382, Altura = 214;
constexpr int AlturaCabecalho = 30, AlturaBase = 38;

// The white area: the program's picture, faded, behind the text.
class TFundoSobre : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The picture is anchored to the lower right corner, 6 pixels from the side and 4 from the
    // bottom. In an area of 382 by 146 its 112-pixel square starts at x = 264, y = 30.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        constexpr int Lado = 112;
        // Set only after the white fill: opacity applies to everything painted from here on, and
        // an earlier call would leave the background mostly unpainted.
        p.setOpacity(0.18);
        recursos::PintaSvg(p, QRectF(width() - Lado - 6, height() - Lado - 4, Lado, Lado),
                           QStringLiteral(":/icones/programa.svg"));
    }
};

// ---------------------------------------------------------------------------
// help pages

const QString Fonte = QStringLiteral("Fonte: regras usuais de projeto lógico de bancos de dados relacionais (abordagem "
                                     "entidade-relacionamento); notas da Equipe Vexmar.");

// Wraps a body in the common page frame. Both values go in through a single arg call, which
// replaces all markers in one pass, so a "%1" occurring inside the body stays as it is. Neither
// value is escaped here: the body is meant to be markup, and callers must escape any plain text
// they put in it. The declared charset has to match the encoding Pagina produces.
QString Documento(const QString& titulo, const QString& corpo)
{
    return QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\r\n"
                          "<html>\r\n<head>\r\n"
                          "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">\r\n"
                          "<title>%1</title>\r\n"
                          "<style type=\"text/css\">\r\n"
                          "body { font-family: Verdana, Arial, sans-serif; font-size: 10pt; margin: 16px 24px; }\r\n"
                          "h1 { font-size: 14pt; color: #003366; border-bottom: 1px solid #003366; }\r\n"
                          "h2 { font-size: 11pt; color: #003366; margin-top: 20px; }\r\n"
                          "p.fonte { font-size: 8pt; color: #555555; font-style: italic; }\r\n"
                          "table { border-collapse: collapse; }\r\n"
                          "th, td { border: 1px solid #808080; padding: 3px 10px; text-align: center; }\r\n"
                          "th { background: #d8e0ec; }\r\n"
                          "</style>\r\n"
                          "</head>\r\n<body>\r\n<h1>%1</h1>\r\n%2</body>\r\n</html>\r\n")
        .arg(titulo, corpo);
}

QString PaginaEspecializacao()
{
    // Built once because the same source note closes each of the three sections.
    const QString fonte = QStringLiteral("<p class=\"fonte\">") + Fonte + QStringLiteral("</p>\r\n");
    return Documento(
        QStringLiteral("Ajuda: Especialização"),
        QStringLiteral(
            "<p>Uma hierarquia de especialização (uma entidade genérica e as entidades especializadas a partir "
            "dela) pode ser levada ao modelo lógico de três maneiras. As vantagens e as restrições de cada uma "
            "seguem abaixo.</p>\r\n"

            "<h2>1. Uma única tabela para toda a hierarquia</h2>\r\n"
            "<p>A entidade genérica e todas as especializadas formam uma só tabela, com os atributos de todas "
            "elas e uma coluna de tipo que indica a que entidade(s) especializada(s) cada linha pertence.</p>\r\n"
            "<p>Vantagens:</p>\r\n<ul>\r\n"
            "<li>Todos os dados de uma ocorrência ficam em uma única linha: as consultas dispensam junções.</li>\r\n"
            "<li>A chave primária é uma só para a hierarquia inteira, sem repetição em outras tabelas.</li>\r\n"
            "<li>Serve a qualquer especialização: total ou parcial, exclusiva ou não exclusiva.</li>\r\n"
            "<li>Uma ocorrência que passa a pertencer a outra entidade especializada muda apenas a coluna de "
            "tipo.</li>\r\n"
            "</ul>\r\n") +
            fonte +
            QStringLiteral(
                "<h2>2. Uma tabela para cada entidade especializada</h2>\r\n"
                "<p>A entidade genérica tem a sua tabela e cada entidade especializada ganha uma tabela própria, "
                "cuja chave primária é também chave estrangeira para a tabela da entidade genérica.</p>\r\n"
                "<p>Vantagens:</p>\r\n<ul>\r\n"
                "<li>As colunas opcionais são apenas as dos atributos que podem de fato ficar vazios. Na tabela "
                "única, ao contrário, as colunas das entidades especializadas precisam ser opcionais, e o seu "
                "preenchimento fica a cargo da aplicação, por meio da coluna de tipo, e não do gerenciador do "
                "banco de dados.</li>\r\n"
                "<li>Um relacionamento de que só uma entidade especializada participa liga-se à tabela dela: o "
                "banco de dados garante que apenas ocorrências daquela entidade o recebam.</li>\r\n"
                "<li>Cada tabela é menor e mais simples de entender.</li>\r\n"
                "</ul>\r\n") +
            fonte +
            QStringLiteral(
                "<h2>3. Tabelas apenas para as entidades especializadas</h2>\r\n"
                "<p>A entidade genérica não tem tabela: os seus atributos são repetidos na tabela de cada "
                "entidade especializada. Quando há mais de uma entidade especializada, esta alternativa não é "
                "recomendada:</p>\r\n<ul>\r\n"
                "<li>Uma ocorrência que pertence a mais de uma entidade especializada tem os atributos genéricos "
                "gravados em mais de uma tabela: uma redundância que o banco de dados não consegue controlar, nem "
                "a unicidade do identificador entre as tabelas.</li>\r\n"
                "<li>Não serve a uma especialização parcial: as ocorrências da entidade genérica que não pertencem "
                "a nenhuma entidade especializada ficariam sem tabela.</li>\r\n"
                "</ul>\r\n") +
            fonte);
}

// The implementation rules of the binary relationships: own table, added column, merged
// tables, each rated "(+)", "(+/-)" or "(-)".
struct Regra {
    // Plain char pointers keep the table constexpr. The texts are read as Latin-1 and go into the
    // table cells unescaped, so they must hold no accented UTF-8 letters and no HTML special
    // characters.
    const char* tipo;
    const char* cardinalidades;
    const char* tabelaPropria;
    const char* colunaAdicionada;
    const char* fusao;
};
// One entry per table row, shown in this order. The ratings follow the field order: for 1:1 with
// (0,1) (1,1), an own table is "(-)", an added column "(+/-)" and merged tables "(+)". Swapping
// two ratings would still compile and silently give wrong advice.
constexpr Regra Regras[] = {
    {"1:1", "(0,1) (0,1)", "(+/-)", "(+)", "(-)"}, {"1:1", "(0,1) (1,1)", "(-)", "(+/-)", "(+)"},
    {"1:1", "(1,1) (1,1)", "(-)", "(-)", "(+)"},   {"1:N", "(0,1) (0,N)", "(+/-)", "(+)", "(-)"},
    {"1:N", "(0,1) (1,N)", "(+/-)", "(+)", "(-)"}, {"1:N", "(1,1) (0,N)", "(-)", "(+)", "(-)"},
    {"1:N", "(1,1) (1,N)", "(-)", "(+)", "(-)"},   {"N:N", "(0,N) (0,N)", "(+)", "(-)", "(-)"},
    {"N:N", "(0,N) (1,N)", "(+)", "(-)", "(-)"},   {"N:N", "(1,N) (1,N)", "(+)", "(-)", "(-)"},
};

QString PaginaRelacionamento()
{
    // The rows are collected first and then placed between the table's heading and its closing
    // tag, so a new entry in Regras shows up without touching the page text.
    QString linhas;
    for (const Regra& r : Regras)
        linhas += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td><td>%5</td></tr>\r\n")
                      .arg(QLatin1String(r.tipo), QLatin1String(r.cardinalidades), QLatin1String(r.tabelaPropria),
                           QLatin1String(r.colunaAdicionada), QLatin1String(r.fusao));
    return Documento(
        QStringLiteral("Ajuda: Relacionamento"),
        QStringLiteral(
            "<p>Um relacionamento binário pode ser implementado no modelo lógico de três maneiras: em uma "
            "tabela própria, por uma coluna adicionada (chave estrangeira) à tabela de uma das entidades, ou "
            "pela fusão das tabelas das duas entidades. A escolha depende do tipo do relacionamento e das "
            "cardinalidades mínimas de cada lado.</p>\r\n"
            "<p>(+) melhor alternativa &nbsp; (+/-) pode ser usada &nbsp; (-) não usar</p>\r\n"
            "<table>\r\n"
            "<tr><th>Tipo</th><th>Cardinalidades</th><th>Tabela própria</th><th>Coluna adicionada</th>"
            "<th>Fusão de tabelas</th></tr>\r\n") +
            linhas + QStringLiteral("</table>\r\n<p class=\"fonte\">") + Fonte + QStringLiteral("</p>\r\n"));
}

QString PaginaIndice(const std::vector<std::pair<QString, QString>>& atalhos)
{
    QString teclas;
    // With no shortcuts the heading and the table are both left out, so the index never shows an
    // empty table.
    if (!atalhos.empty()) {
        teclas = QStringLiteral("<h2>Teclas de atalho</h2>\r\n<table>\r\n<tr><th>Comando</th><th>Teclas</th></tr>\r\n");
        // Command names and keys come from the caller as plain text, so they are escaped: a key
        // written "Ctrl+<" becomes "Ctrl+&lt;" instead of opening a tag.
        for (const auto& [comando, tecla] : atalhos)
            teclas += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>\r\n")
                          .arg(comando.toHtmlEscaped(), tecla.toHtmlEscaped());
        teclas += QStringLiteral("</table>\r\n");
    }
    // The two links are relative and written out by hand; they must equal what NomeDoArquivo gives
    // for 1 and 2, or the index would point to files that are not written.
    return Documento(QStringLiteral("Ajuda do Vexmar"),
                     QStringLiteral("<p>Páginas de ajuda do Vexmar:</p>\r\n<ul>\r\n"
                                    "<li><a href=\"ajuda1.htm\">Especialização</a>: as três maneiras de levar uma "
                                    "hierarquia de especialização ao modelo lógico.</li>\r\n"
                                    "<li><a href=\"ajuda2.htm\">Relacionamentos</a>: como cada relacionamento, pelas "
                                    "suas cardinalidades, se torna tabelas e chaves.</li>\r\n</ul>\r\n"
                                    "<p>Cada linha do inspetor de propriedades traz, abaixo dele, uma explicação "
                                    "curta do valor selecionado.</p>\r\n") +
                         teclas + QStringLiteral("<p>Endereço do Vexmar: ") + txt::SiteDoProduto +
                         QStringLiteral("</p>\r\n"));
}

} // namespace

namespace paginas {
// The shortcuts matter only to page 0. The conversion to Latin-1 matches the charset declared in
// the page; a character outside that set, for instance in a command name, would not survive it.
QByteArray Pagina(int n, const std::vector<std::pair<QString, QString>>& atalhos)
{
    switch (n) {
    case 0: return PaginaIndice(atalhos).toLatin1();
    case 1: return PaginaEspecializacao().toLatin1();
    case 2: return PaginaRelacionamento().toLatin1();
    // An unknown number gives an empty array, which GravaPaginasAjuda treats as a failure. Raising
    // QtdPaginas without adding a case here would thus make every help request fail.
    default: return {};
    }
}

QString NomeDoArquivo(int n)
{
    // The number is not checked; callers keep it within the range of pages.
    return QStringLiteral("ajuda%1.htm").arg(n);
}
} // namespace paginas

// ---------------------------------------------------------------------------
// the About box

std::function<void(TvxFmSobre&)> TvxFmSobre::Executa = [](TvxFmSobre& caixa) { caixa.exec(); };

// Plain text whose line breaks are real newlines; the label that shows it is set to plain text, so
// markup added here would appear literally.
QString TvxFmSobre::TextoSobre()
{
    return QStringLiteral("Vexmar 2.0.0 - dezembro de 2026\n"
                          "Novidades: modelo físico, desfazer e refazer, integridade referencial. "
                          "Versão anterior: 1.0.1.\n\n"
                          "Ferramenta para o desenho de diagramas conceituais e lógicos de bancos de dados, "
                          "nascida como projeto acadêmico e fiel à abordagem entidade-relacionamento.\n\n"
                          "Autoria e orientação: Equipe Vexmar - ") +
           txt::SiteDoProduto + QStringLiteral("\nPrograma gratuito.");
}

TvxFmSobre::TvxFmSobre(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("vxFmSobre"));
    setWindowTitle(QStringLiteral("Sobre"));
    // Fixed before the centring at the end of the constructor, which reads rect() and needs the
    // final size.
    setFixedSize(Largura, Altura);

    auto* cabecalho = new QLabel(QStringLiteral("Sobre o sistema"), this);
    cabecalho->setObjectName(QStringLiteral("Cabecalho"));
    cabecalho->setTextFormat(Qt::PlainText);
    cabecalho->setGeometry(10, 0, Largura - 20, AlturaCabecalho);
    cabecalho->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont negrito = cabecalho->font();
    negrito.setBold(true);
    negrito.setPixelSize(13);
    cabecalho->setFont(negrito);

    auto* fundo = new TFundoSobre(this);
    fundo->setObjectName(QStringLiteral("Fundo"));
    fundo->setGeometry(0, AlturaCabecalho, Largura, Altura - AlturaCabecalho - AlturaBase);
    // A child of the white area, not of the dialog, so its position is relative to that area and
    // it is drawn over the faded picture.
    m_texto = new QLabel(TextoSobre(), fundo);
    m_texto->setObjectName(QStringLiteral("Texto"));
    m_texto->setTextFormat(Qt::PlainText);
    m_texto->setWordWrap(true);
    m_texto->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_texto->setAttribute(Qt::WA_TranslucentBackground);
    QFont pequena = m_texto->font();
    pequena.setPixelSize(11);
    m_texto->setFont(pequena);
    // With the area 146 high the text gets 136 pixels, from 6 to 142. Wrapped text that needs more
    // is cut off.
    m_texto->setGeometry(10, 6, Largura - 20, fundo->height() - 10);

    m_fechar = new QPushButton(QStringLiteral("Fechar"), this);
    m_fechar->setObjectName(QStringLiteral("Fechar"));
    // Gives x = 382 - 81 - 8 = 293 and y = 214 - 38 + 7 = 183, so the button lies inside the
    // bottom strip, which starts at 176.
    m_fechar->setGeometry(Largura - 81 - 8, Altura - AlturaBase + 7, 81, 25);
    m_fechar->setDefault(true);
    // Default and cancel button alike: Enter and Escape both close the box.
    connect(m_fechar, &QPushButton::clicked, this, &QDialog::accept);

    if (parent) {
        // Uses the top-level window, so a parent nested inside it still centres the box on the
        // whole window. For a window of 1000 by 800 at (100, 50), the centre (599, 449) less the
        // box's own (190, 106) places it at (409, 343).
        const QRect janela = parent->window()->geometry();
        move(janela.center() - rect().center());
    }
}

// ---------------------------------------------------------------------------
// main window

void TvxFmPrincipal::SobreExecute()
{
    // The box lives on the stack, so whatever Executa is set to must be finished with it when it
    // returns.
    TvxFmSobre caixa(this);
    TvxFmSobre::Executa(caixa);
}

// ---------------------------------------------------------------------------
// the help window

TvxFmAjuda::TvxFmAjuda(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("vxFmAjuda"));
    setWindowTitle(QStringLiteral("Ajuda"));
    // Closing destroys the window, so it must be created with new, and a pointer to it must not be
    // used after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(640, 480);
    m_navegador = new QTextBrowser(this);
    m_navegador->setObjectName(QStringLiteral("Pagina"));
    // Links to other pages of the folder are followed here; any other address goes to
    // the desktop.
    m_navegador->setOpenLinks(false);
    connect(m_navegador, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        // Links in the pages are relative: "ajuda1.htm" clicked on the index becomes the full file
        // address in the index's own folder.
        const QUrl alvo = m_navegador->source().resolved(url);
        // Local pages go through MostraArquivo rather than straight to the browser widget, so the
        // window title changes along with the page.
        if (alvo.isLocalFile())
            MostraArquivo(alvo.toLocalFile());
        else
            AbreNoSistema(alvo.toString());
    });
    m_noNavegador = new QPushButton(QStringLiteral("Abrir no navegador"), this);
    m_noNavegador->setObjectName(QStringLiteral("NoNavegador"));
    // The page is looked up at the moment of the click, so the button opens the one reached by
    // following links, not the first one shown.
    connect(m_noNavegador, &QPushButton::clicked, this, [this] { AbreNoNavegador(); });
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("Fechar"));
    fechar->setDefault(true);
    connect(fechar, &QPushButton::clicked, this, &QDialog::close);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(m_noNavegador);
    botoes->addStretch(1);
    botoes->addWidget(fechar);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(m_navegador, 1);
    lay->addLayout(botoes);
}

// The source is set first because the title is read from the document just loaded. The
// specialisation page, for example, gives "Ajuda - Ajuda: Especialização".
void TvxFmAjuda::MostraArquivo(const QString& arquivo)
{
    m_navegador->setSource(QUrl::fromLocalFile(arquivo));
    setWindowTitle(QStringLiteral("Ajuda - ") + m_navegador->documentTitle());
}

QString TvxFmAjuda::Arquivo() const
{
    // Read from the browser widget instead of a separate field, so it cannot drift from the page
    // on display; it is empty until a page has been set.
    return m_navegador->source().toLocalFile();
}

void TvxFmAjuda::AbreNoNavegador()
{
    // A refusal by the desktop only brings a notice; the help window stays open with its page.
    if (!AbreNoSistema(Arquivo()))
        caixas::Caixa(this, caixas::Aviso, QStringLiteral("Ajuda"),
                      QStringLiteral("Nenhum navegador abriu a página. Ela continua disponível nesta janela."));
}

// ---------------------------------------------------------------------------
// main window

bool TvxFmPrincipal::GravaPaginasAjuda()
{
    // All pages are written even when one is wanted, since the index links to the others, and they
    // are rewritten each time so the index carries the current shortcuts.
    for (int i = 0; i < paginas::QtdPaginas; ++i) {
        // The name is appended directly, so the folder string has to end with a separator.
        const QString arquivo = PastaDoPrograma() + paginas::NomeDoArquivo(i);
        const QByteArray html = paginas::Pagina(i, Atalhos());
        // Stops at the first page that is empty or cannot be written. Pages written before it stay
        // on disk and are already listed for deletion, because each is recorded right after its
        // own write succeeds.
        if (html.isEmpty() || !xmlio::GravaArquivo(html, arquivo))
            return false;
        // Deleted at exit.
        if (!ArquivosTemporarios.contains(arquivo))
            ArquivosTemporarios << arquivo;
    }
    return true;
}

void TvxFmPrincipal::MostraPaginaAjuda(int n)
{
    // The range is tested before anything is written, so -1 or 3 touches no file. A bad number and
    // a failed write end in the same message, and no window is created.
    if (n < 0 || n >= paginas::QtdPaginas || !GravaPaginasAjuda()) {
        caixas::Caixa(this, caixas::Erro, txt::TituloErro, QStringLiteral("Erro ao gerar o arquivo de ajuda!"));
        return;
    }
    // Over a modal dialog (the conversion's question) the window belongs to that dialog,
    // or it could not be used until the dialog closed.
    QWidget* dono = QApplication::activeModalWidget();
    // Owned by its parent and deleted when closed, so no pointer is kept here. Each request makes
    // a new window, and several can be open at once.
    auto* janela = new TvxFmAjuda(dono ? dono : this);
    janela->MostraArquivo(PastaDoPrograma() + paginas::NomeDoArquivo(n));
    // When the function is set it takes over showing the window, with the page already loaded.
    // Otherwise show returns at once and the help stays open beside the caller's work.
    if (MostraJanelaAjuda)
        MostraJanelaAjuda(*janela);
    else
        janela->show();
}
