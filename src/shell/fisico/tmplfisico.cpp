/*
 * Edits the template from which a model's SQL is written, with four pages of items and a fifth for
 * the statement pieces and key options. Item changes go straight into the template and mark the
 * model as changed. The DDL page instead holds its edits in its own widgets until
 * ddlAplicarExecute copies them over; m_ddlAlterada says that such a copy is pending, and done
 * asks about it before the window closes. CarregaTela goes the other way, from template to
 * widgets, at opening and after a successful import. The rows of the item lists carry pointers to
 * the template's items, so rows and items have to be removed together.
 */
#include "fisico/tmplfisico.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>
#include <vector>

#include "janela/caixas.h"
#include "janela/dm.h"
#include "ddl.h"
#include "fisico/edttemplfisico.h"
#include "documento/modelo.h"
#include "recursos.h"
#include "template/template.h"

namespace {

// The editor's texts, character for character.
namespace tt {
const QString Titulo = QStringLiteral("Tipos, Campos e Complementos pré-definidos");
const QString Arquivo = QStringLiteral("&Arquivo");
const QString Importar = QStringLiteral("&Importar");
const QString Exportar = QStringLiteral("&Exportar");
const QString Fechar = QStringLiteral("Fechar");
const QString Pronto = QStringLiteral("Pronto");
const QString Novo = QStringLiteral("NOVO");
const QString Editar = QStringLiteral("EDITAR");
const QString Excluir = QStringLiteral("EXCLUIR");
const QString Efetivar = QStringLiteral("Efetivar alterações");
const QString PaginaDDL = QStringLiteral("DDL");

const QString NotaCCampos =
    QStringLiteral("Nota: use *$nome_campo e/ou *$nome_tabela como curingas para o nome do campo e/ou da tabela.");
const QString NotaCTab = QStringLiteral("Nota: use *$nome_tabela como curinga para o nome da tabela.");

const QString Tabelas = QStringLiteral("Tabelas");
const QString Campos = QStringLiteral("Campos");
const QString Constraints = QStringLiteral("Constraints");
const QString Separador = QStringLiteral("Separador");
const QString CriacaoTabela = QStringLiteral("Criação de tabela: ");
const QString TodosOsCampos = QStringLiteral("<<TODOS OS CAMPOS DA TABELA>>");
const QString CriacaoCampo = QStringLiteral("Criação de campo: ");
const QString PkInDDL = QStringLiteral("Criar as constraints de chave primária na DDL da tabela");
const QString FkInDDL =
    QStringLiteral("Criar as constraints de chave estrangeira na DDL da tabela (sempre que possível)");
const QString FkSempre = QStringLiteral("Criar sempre as chaves estrangeiras dentro da tabela (SQLite)");
const QString NomearConst = QStringLiteral("Nomear constraints");
const QString Nomes = QStringLiteral("Nomes");
// The labels placed before an edit end in a blank because the edit starts exactly at the label's
// right side.
const QString Delimitar = QStringLiteral("Delimitar os nomes: ");
// The order must follow the values of TDelimitacao: the combo box index is cast to that type when
// applying and back when loading.
const QString DelimitarOpcoes[3] = {QStringLiteral("Nunca"), QStringLiteral("Quando preciso"),
                                    QStringLiteral("Sempre")};
const QString Delimitadores = QStringLiteral("Delimitadores: ");
// CarregaTela fills in the engine's name for %1 and the number of reserved words for %2.
const QString MotorDoTemplate = QStringLiteral("Banco de destino: %1 (%2 palavras reservadas, lidas do próprio banco)");
const QString SemMotor = QStringLiteral("Banco de destino: nenhum (o template não é de um banco)");
const QString NaoNomearConst = QStringLiteral("Não nomear");
const QString SufixoConst = QStringLiteral("+ \"_pk\" ou \"_fk\"");
const QString SeparadorInstrucoes = QStringLiteral("Separador de instruções: ");

const QString Editor = QStringLiteral("Editor");
const QString JaHa = QStringLiteral("Já há um \"item\" cadastrado com este nome!");
// The open bracket is closed by the caller after the page's title, as in "Erro ao cadastrar [Tipos
// (domínios)]". The editing message further down works the same way.
const QString ErroCadastrar = QStringLiteral("Erro ao cadastrar [");
const QString JaExiste = QStringLiteral("Já existe um outro \"item\" cadastrado com este nome!");
const QString ErroEditar = QStringLiteral("Erro ao editar [");
const QString NenhumSelecionado = QStringLiteral("Não há nenhum item selecionado");
const QString Edicao = QStringLiteral("Edição");
const QString Exclusao = QStringLiteral("Exclusão");
const QString ConfirmaExclusao = QStringLiteral("Confirma a exclusão do item selecionado?");
const QString ImportarTitulo = QStringLiteral("Importar template de conversão");
const QString ConfirmaSubstituicao =
    QStringLiteral("Confirma a substituição dos dados atuais pelos contidos no arquivo selecionado?");
const QString FalhaImportacao = QStringLiteral("Falha na importação da template");
const QString ErroAoAbrir = QStringLiteral("Erro ao abrir teplate. Erro: ");
const QString FalhaExportacao = QStringLiteral("Falha na exportação da template");
const QString ErroAoGravar = QStringLiteral("Erro ao gravar o arquivo XML");
const QString DDLNaoAplicada = QStringLiteral("DDL não aplicada");
const QString ManterMudancas = QStringLiteral("Houveram mudanças na aba DDL. Deseja manter as mudanças?");
} // namespace tt

// The client area below the menu bar.
constexpr int Largura = 579, Altura = 393;
constexpr int AlturaRodape = 33;
// The fixed height of the inner tabs on the DDL page; the wildcard list above them takes the space
// that is left.
constexpr int AlturaPgDDL = 132;
constexpr int AlturaLinha = 18;

struct Coluna {
    const char* titulo;
    int largura;
};

// The four item pages, in page order.
struct DescricaoDaPagina {
    const char* nome;
    const char* titulo;
    // A reference and not a copy, so the string it is bound to has to outlive the table.
    const QString& grupo;
    const char* lista;
    std::vector<Coluna> colunas;
    // Null when the page has no note; PaginaDeItens then adds no label below the list.
    const QString* nota;
};
// A row's index here is also its tab index and its index in m_listas. Moving a row moves all three
// together, but the constructor opens tab 1 by number, which is the page of types as the rows
// stand.
const DescricaoDaPagina Paginas[] = {
    {"TabCampos", "Campos", grupos::Campos, "lvCampos", {{"CAMPOS", 291}}, nullptr},
    {"TabDominios",
     "Tipos (domínios)",
     grupos::Tipos,
     "lvTipos",
     {{"Tipo (abstrato)", 200}, {"Tipo (DDL) - Tradução", 200}},
     nullptr},
    {"TabCCampos",
     "Complementos de Campos",
     grupos::ComplementoCampos,
     "lvCCampos",
     {{"Complemento", 200}, {"Constraint (DDL) - Tradução", 200}},
     &tt::NotaCCampos},
    {"TabCTab",
     "Complementos de Tabelas",
     grupos::ComplementoTabelas,
     "lvCTab",
     {{"Complemento", 200}, {"Constraint (DDL) - Tradução", 200}},
     &tt::NotaCTab},
};
// Has to match the number of rows in Paginas, since the loops over pages stop here. The DDL tab
// comes right after, at index 4, and is told apart from the item pages by this limit.
constexpr int QtdPaginasDeItens = 4;

struct Curinga {
    const char* curinga;
    const char* usar;
    const char* descricao;
};
// Used only to fill the help list on the DDL page: a row added here explains a wildcard but does
// not make it work. The doubled backslash in the first row shows the user a backslash followed by
// n, not a line break.
const Curinga Curingas[] = {
    {"*$\\n", "[QUALQUER]", "Nova linha"},
    {"*$num_seq", "[QUALQUER]", "Número seqüêncial gerado pelo sistema"},
    {"*$separador", "[QUALQUER]", "Separador de instruções"},
    {"*$nome_tabela", "[TABELAS, CONSTRAINTS]", "Nome da tabela"},
    {"*$compl_tabela", "[TABELAS]", "Complemento da tabela"},
    {"*$nome_campo", "[CAMPOS]", "Nome do campo"},
    {"*$tipo_campo", "[CAMPOS]", "Tipo do campo (ex: vachar)"},
    {"*$compl_campo", "[CAMPOS]", "Complemento do campo"},
    {"*$envol_campo", "[CONSTRAINTS]", "Campo(s) envolvido(s) em uma constraint (separados por \"_\")"},
};

// The tables above keep their texts as plain char literals, some with accents, so they are decoded
// as UTF-8 here.
QString U8(const char* s)
{
    return QString::fromUtf8(s);
}

// A list in report view: bold text, grid lines, whole-row selection, fixed columns.
QTableWidget* Lista(const char* nome, const std::vector<Coluna>& colunas)
{
    // Created without a parent; the layout of the page it is added to gives it one, and that page
    // then owns it.
    auto* l = new QTableWidget(0, static_cast<int>(colunas.size()));
    l->setObjectName(U8(nome));
    QStringList titulos;
    for (const Coluna& c : colunas)
        titulos << U8(c.titulo);
    l->setHorizontalHeaderLabels(titulos);
    for (int k = 0; k < static_cast<int>(colunas.size()); ++k)
        l->setColumnWidth(k, colunas[static_cast<size_t>(k)].largura);
    QFont negrito = l->font();
    negrito.setBold(true);
    l->setFont(negrito);
    l->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->horizontalHeader()->setHighlightSections(false);
    l->horizontalHeader()->setStretchLastSection(false);
    l->verticalHeader()->hide();
    l->verticalHeader()->setDefaultSectionSize(AlturaLinha);
    // The minimum is lowered as well, because a style whose own minimum is larger would otherwise
    // override the default height set before.
    l->verticalHeader()->setMinimumSectionSize(AlturaLinha);
    l->setShowGrid(true);
    l->setSelectionBehavior(QAbstractItemView::SelectRows);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are not edited in place: on the item pages a double-click opens the editor window,
    // which checks the name before the template changes.
    l->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->setWordWrap(false);
    l->setIconSize(QSize(16, 16));
    return l;
}

QLabel* Rotulo(QWidget* pai, const QString& texto, int x, int y)
{
    auto* l = new QLabel(texto, pai);
    // Without this Qt guesses the format from the text, and one of the labels is written between
    // angle brackets, which could be taken for markup.
    l->setTextFormat(Qt::PlainText);
    // These labels stand outside any layout, so they must be sized here. Callers place the next
    // control by the label's width, which would be wrong without it.
    l->adjustSize();
    l->move(x, y);
    return l;
}

QLineEdit* Edit(QWidget* pai, const char* nome, int x, int y, int largura)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(U8(nome));
    e->setGeometry(x, y, largura, 21);
    return e;
}

// Serves check boxes and radio buttons alike, since both are built from a text and a parent. The
// size is fitted to the text so that Direita can be used on the result.
template <class Botao>
Botao* Marcador(QWidget* pai, const char* nome, const QString& texto, int x, int y)
{
    auto* b = new Botao(texto, pai);
    b->setObjectName(U8(nome));
    b->adjustSize();
    b->move(x, y);
    return b;
}

// The first free pixel to the right of a control: at x 8 with width 100 it gives 108. It is
// meaningful only once the control has its final size, and a later resize does not move what was
// placed by it.
int Direita(const QWidget* w)
{
    return w->x() + w->width();
}

} // namespace

// True when the window was closed with "Pronto", false when it was rejected, as "Fechar" does.
// False does not mean that nothing changed: item edits and applied DDL settings are already in the
// template by then.
std::function<bool(TvxFmTmplFisico&)> TvxFmTmplFisico::Executa = [](TvxFmTmplFisico& e) {
    return e.exec() == QDialog::Accepted;
};

// The model is dereferenced in the initialiser list, so it must not be null.
TvxFmTmplFisico::TvxFmTmplFisico(TModelo* modelo, TvxDM& dm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_modelo(modelo), m_template(modelo->Template()),
      m_dm(dm)
{
    setObjectName(QStringLiteral("vxFmTmplFisico"));
    setWindowTitle(tt::Titulo);

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    m_menu = new QMenuBar(this);
    m_menu->setObjectName(QStringLiteral("Menu"));
    QMenu* arquivo = m_menu->addMenu(tt::Arquivo);
    m_arqImportar = arquivo->addAction(tt::Importar, this, [this] { arqImportarExecute(); });
    m_arqImportar->setObjectName(QStringLiteral("arqImportar"));
    m_arqExportar = arquivo->addAction(tt::Exportar, this, [this] { arqExportarExecute(); });
    m_arqExportar->setObjectName(QStringLiteral("arqExportar"));
    arquivo->addSeparator();
    m_acFechar = arquivo->addAction(tt::Fechar, this, [this] { acFecharExecute(); });
    m_acFechar->setObjectName(QStringLiteral("acFechar"));
    raiz->setMenuBar(m_menu);

    // One action of each kind, on the tool bar of every item page: each acts on the
    // page shown.
    m_acNovo = new QAction(tt::Novo, this);
    m_acNovo->setObjectName(QStringLiteral("acNovo"));
    connect(m_acNovo, &QAction::triggered, this, [this] { acNovoExecute(); });
    m_acEditar = new QAction(tt::Editar, this);
    m_acEditar->setObjectName(QStringLiteral("acEditar"));
    connect(m_acEditar, &QAction::triggered, this, [this] { acEditarExecute(); });
    m_acExcluir = new QAction(tt::Excluir, this);
    m_acExcluir->setObjectName(QStringLiteral("acExcluir"));
    connect(m_acExcluir, &QAction::triggered, this, [this] { acExcluirExecute(); });

    m_pg = new QTabWidget(this);
    m_pg->setObjectName(QStringLiteral("Pg"));
    // The three actions have to exist by now, because each item page puts them on its own tool
    // bar.
    for (int k = 0; k < QtdPaginasDeItens; ++k)
        m_pg->addTab(PaginaDeItens(k), U8(Paginas[k].titulo));
    m_pg->addTab(PaginaDDL(), tt::PaginaDDL);
    raiz->addWidget(m_pg, 1);

    auto* rodape = new QWidget(this);
    rodape->setObjectName(QStringLiteral("Rodape"));
    rodape->setFixedHeight(AlturaRodape);
    m_pronto = new QPushButton(tt::Pronto, rodape);
    m_pronto->setObjectName(QStringLiteral("Pronto"));
    // The footer has no layout, so the button is placed by hand: x is 579 - 8 - 75 = 496, which
    // leaves 8 pixels on the right, and y is (33 - 25) / 2 = 4.
    m_pronto->setGeometry(Largura - 8 - 75, (AlturaRodape - 25) / 2, 75, 25);
    m_pronto->setDefault(true);
    // accept ends in done, so this button also asks about DDL changes that were not applied.
    connect(m_pronto, &QPushButton::clicked, this, &QDialog::accept);
    raiz->addWidget(rodape);

    // The client area is the part below the menu bar.
    setFixedSize(Largura, Altura + m_menu->sizeHint().height());

    m_pg->setCurrentIndex(1);
    m_pgDDL->setCurrentIndex(0);
    // Has to come after all the pages are built, since it writes to widgets on every one of them.
    // It also leaves the page marked as unchanged.
    CarregaTela();

    if (parent) {
        const QRect janela = parent->window()->geometry();
        // The size was fixed above, so rect() already has its final measures and the window lands
        // centred on the parent's.
        move(janela.center() - rect().center());
    }
}

QWidget* TvxFmTmplFisico::PaginaDeItens(int indice)
{
    const auto& p = Paginas[indice];
    auto* pagina = new QWidget;
    pagina->setObjectName(U8(p.nome));
    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);

    auto* barra = new QToolBar(pagina);
    barra->setWindowTitle(U8(p.titulo));
    barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The same action objects go on each of the four bars, so a change to an action's text or
    // state shows on all of them.
    barra->addActions({m_acNovo, m_acEditar, m_acExcluir});
    v->addWidget(barra);

    QTableWidget* lista = Lista(p.lista, p.colunas);
    lista->setAccessibleName(U8(p.titulo));
    // Stored at the page's own index, which is how ListaDoGrupo gets from a group to its list.
    m_listas[indice] = lista;
    // The first press of the double-click has already selected the row, so the editing command
    // finds it as the selected line.
    connect(lista, &QTableWidget::cellDoubleClicked, this, [this] { acEditarExecute(); });
    v->addWidget(lista, 1);

    if (p.nota) {
        auto* nota = new QLabel(*p.nota, pagina);
        nota->setTextFormat(Qt::PlainText);
        nota->setWordWrap(true);
        nota->setContentsMargins(4, 0, 4, 2);
        v->addWidget(nota);
    }
    return pagina;
}

// Builds the tab on how names are delimited. PaginaDDL calls it while building the other tabs, and
// CarregaTela fills the widgets later, including the engine label, which starts empty.
QWidget* TvxFmTmplFisico::AbaNomes()
{
    auto* nomes = new QWidget;
    nomes->setObjectName(QStringLiteral("TabNomes"));
    QLabel* l = Rotulo(nomes, tt::Delimitar, 8, 11);
    m_cbDelimitacao = new QComboBox(nomes);
    m_cbDelimitacao->setObjectName(QStringLiteral("cbDelimitacao"));
    for (const QString& o : tt::DelimitarOpcoes)
        m_cbDelimitacao->addItem(o);
    m_cbDelimitacao->move(Direita(l), 7);
    m_cbDelimitacao->resize(140, m_cbDelimitacao->sizeHint().height());
    l->setBuddy(m_cbDelimitacao);
    l = Rotulo(nomes, tt::Delimitadores, 8, 41);
    m_edtDelimitadorAbre = Edit(nomes, "edtDelimitadorAbre", Direita(l), 38, 30);
    m_edtDelimitadorFecha = Edit(nomes, "edtDelimitadorFecha", Direita(m_edtDelimitadorAbre) + 6, 38, 30);
    l->setBuddy(m_edtDelimitadorAbre);
    m_edtDelimitadorAbre->setAccessibleName(QStringLiteral("Delimitador que abre"));
    m_edtDelimitadorFecha->setAccessibleName(QStringLiteral("Delimitador que fecha"));
    for (QLineEdit* e : {m_edtDelimitadorAbre, m_edtDelimitadorFecha})
        connect(e, &QLineEdit::textChanged, this, [this] { DefineDDLAlterada(true); });
    // Fires for changes made by code as well as by the user, like textChanged on the edits.
    // Loading therefore marks the page as changed, and CarregaTela has to clear the mark at the
    // end.
    connect(m_cbDelimitacao, &QComboBox::currentIndexChanged, this, [this] { DefineDDLAlterada(true); });
    // The engine and its reserved words come with the template (imported from a shipped
    // one); they are shown, not edited.
    m_lbMotor = Rotulo(nomes, QString(), 8, 71);
    m_lbMotor->setObjectName(QStringLiteral("lbMotor"));
    return nomes;
}

QWidget* TvxFmTmplFisico::PaginaDDL()
{
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("DDL"));
    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);

    auto* barra = new QToolBar(pagina);
    barra->setWindowTitle(QStringLiteral("DDL"));
    barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_ddlAplicar = barra->addAction(tt::Efetivar, this, [this] { ddlAplicarExecute(); });
    m_ddlAplicar->setObjectName(QStringLiteral("ddlAplicar"));
    v->addWidget(barra);

    m_lvCuringas = Lista("lvCuringas", {{"Curinga", 133}, {"Usar em:", 157}, {"Descrição", 390}});
    m_lvCuringas->setAccessibleName(QStringLiteral("Curingas"));
    // The rows must exist before setItem is called, as a cell outside the table's range is not
    // placed.
    m_lvCuringas->setRowCount(static_cast<int>(std::size(Curingas)));
    for (int k = 0; k < static_cast<int>(std::size(Curingas)); ++k) {
        const Curinga& c = Curingas[k];
        m_lvCuringas->setItem(k, 0, new QTableWidgetItem(U8(c.curinga)));
        m_lvCuringas->setItem(k, 1, new QTableWidgetItem(U8(c.usar)));
        m_lvCuringas->setItem(k, 2, new QTableWidgetItem(U8(c.descricao)));
    }
    // "[TABELAS, CONSTRAINTS]" is wider than its column in this face: the column grows
    // to show every place a wildcard may be used, never shrinks.
    int usar = 0;
    // Measured with the table's own font, which Lista made bold, plus 12 pixels to spare.
    // Measuring with the regular font would come out too narrow.
    for (const Curinga& c : Curingas)
        usar = std::max(usar, m_lvCuringas->fontMetrics().horizontalAdvance(U8(c.usar)) + 12);
    if (usar > m_lvCuringas->columnWidth(1))
        m_lvCuringas->setColumnWidth(1, usar);
    v->addWidget(m_lvCuringas, 1);

    m_pgDDL = new QTabWidget(pagina);
    m_pgDDL->setObjectName(QStringLiteral("PgDDL"));
    m_pgDDL->setFixedHeight(AlturaPgDDL);
    v->addWidget(m_pgDDL);

    auto* tabelas = new QWidget;
    tabelas->setObjectName(QStringLiteral("TabTabelas"));
    QLabel* l = Rotulo(tabelas, tt::CriacaoTabela, 8, 11);
    const int x0 = Direita(l);
    m_edtDDLTabela_A = Edit(tabelas, "edtDDLTabela_A", x0, 8, 390);
    l->setBuddy(m_edtDDLTabela_A);
    // The second row continues the statement: the opening, the fields, the table's
    // complement and the end. Under the statement's start when it fits there, from the
    // left margin otherwise.
    QLabel* todos = Rotulo(tabelas, tt::TodosOsCampos, 0, 39);
    QFont destaque = todos->font();
    destaque.setBold(true);
    destaque.setItalic(true);
    todos->setFont(destaque);
    // Sized a second time because bold italic text is wider than the plain text Rotulo measured.
    todos->adjustSize();
    // The widths and gaps repeat those used in the calls below and must change with them. They add
    // up to 229 plus the label. With a label of 220 the row takes 449, so a start at 100 ends at
    // 549, within the limit of 579 - 24 = 555, while a start at 110 would end at 559 and the row
    // goes to the left margin.
    const int larguraDaLinha = 48 + 4 + todos->width() + 4 + 121 + 4 + 48;
    const int x1 = x0 + larguraDaLinha <= Largura - 24 ? x0 : 8;
    m_edtDDLTabela_B = Edit(tabelas, "edtDDLTabela_B", x1, 36, 48);
    todos->move(Direita(m_edtDDLTabela_B) + 4, 39);
    m_edtDDLTabela_Compl = Edit(tabelas, "edtDDLTabela_Compl", Direita(todos) + 4, 36, 121);
    m_edtDDLTabela_C = Edit(tabelas, "edtDDLTabela_C", Direita(m_edtDDLTabela_Compl) + 4, 36, 48);
    // The second row has no labels of its own, only the fields' place in the statement.
    m_edtDDLTabela_B->setAccessibleName(QStringLiteral("Abertura da lista de campos"));
    m_edtDDLTabela_Compl->setAccessibleName(QStringLiteral("Complemento da tabela"));
    m_edtDDLTabela_C->setAccessibleName(QStringLiteral("Fim da criação da tabela"));
    m_pgDDL->addTab(tabelas, tt::Tabelas);

    auto* campos = new QWidget;
    campos->setObjectName(QStringLiteral("TabCampos"));
    l = Rotulo(campos, tt::CriacaoCampo, 8, 11);
    m_edtDDLCampo = Edit(campos, "edtDDLCampo", Direita(l), 8, 325);
    l->setBuddy(m_edtDDLCampo);
    m_pgDDL->addTab(campos, tt::Campos);

    auto* constraints = new QWidget;
    constraints->setObjectName(QStringLiteral("TabConstraints"));
    m_chkPkInDDL = Marcador<QCheckBox>(constraints, "chkPkInDDL", tt::PkInDDL, 8, 6);
    m_chkFkInDDL = Marcador<QCheckBox>(constraints, "chkFkInDDL", tt::FkInDDL, 8, 26);
    // Under the foreign-key box: it refines where those keys go.
    m_chkFkSempreNaTabela = Marcador<QCheckBox>(constraints, "chkFkSempreNaTabela", tt::FkSempre, 26, 46);
    // The two radio buttons share a parent, which is what makes Qt treat them as one choice; on
    // separate parents both could be on.
    m_rdNomerConst = Marcador<QRadioButton>(constraints, "rdNomerConst", tt::NomearConst, 8, 72);
    m_edtConstraintsNome = Edit(constraints, "edtConstraintsNome", Direita(m_rdNomerConst) + 6, 70, 121);
    l = Rotulo(constraints, tt::SufixoConst, Direita(m_edtConstraintsNome) + 4, 73);
    m_edtConstraintsNome->setAccessibleName(QStringLiteral("Nome das constraints"));
    m_rdNAONomerConst = Marcador<QRadioButton>(constraints, "rdNAONomerConst", tt::NaoNomearConst, Direita(l) + 24, 72);
    m_pgDDL->addTab(constraints, tt::Constraints);

    auto* separador = new QWidget;
    separador->setObjectName(QStringLiteral("TabSeparador"));
    l = Rotulo(separador, tt::SeparadorInstrucoes, 8, 11);
    m_edtSeparador = Edit(separador, "edtSeparador", Direita(l), 8, 84);
    l->setBuddy(m_edtSeparador);
    m_pgDDL->addTab(separador, tt::Separador);
    m_pgDDL->addTab(AbaNomes(), tt::Nomes);

    // An edit added to this page has to join this list, or typing in it would neither enable the
    // apply action nor bring up the question on closing.
    for (QLineEdit* e : {m_edtDDLTabela_A, m_edtDDLTabela_B, m_edtDDLTabela_Compl, m_edtDDLTabela_C, m_edtDDLCampo,
                         m_edtConstraintsNome, m_edtSeparador})
        connect(e, &QLineEdit::textChanged, this, [this] { DefineDDLAlterada(true); });
    // clicked comes only from the user, unlike toggled. CarregaTela and the key rule can therefore
    // set these boxes without coming back into the handler. All three share it because each click
    // works out the whole chain again.
    for (QCheckBox* c : {m_chkPkInDDL, m_chkFkInDDL, m_chkFkSempreNaTabela})
        connect(c, &QCheckBox::clicked, this, [this] { chkPkInDDLClick(); });
    for (QRadioButton* r : {m_rdNomerConst, m_rdNAONomerConst})
        connect(r, &QRadioButton::clicked, this, [this] { rdNomerConstClick(); });
    return pagina;
}

// Empty on the DDL page and when no page is current. The commands for new, edit and delete test
// for this and do nothing there.
QString TvxFmTmplFisico::GrupoAtivo() const
{
    const int i = m_pg->currentIndex();
    return i >= 0 && i < QtdPaginasDeItens ? Paginas[i].grupo : QString();
}

// Null for a group that has no page. Callers that take the group from GrupoAtivo cannot meet that
// case, as such a group comes from Paginas, but CarregaTela can.
QTableWidget* TvxFmTmplFisico::ListaDoGrupo(const QString& grupo) const
{
    for (int k = 0; k < QtdPaginasDeItens; ++k)
        if (Paginas[k].grupo == grupo)
            return m_listas[k];
    return nullptr;
}

QString TvxFmTmplFisico::TituloDaPagina() const
{
    return m_pg->tabText(m_pg->currentIndex());
}

void TvxFmTmplFisico::Alterou()
{
    m_modelo->MarcaAlterado(true);
}

// Fills a row that already exists, whether newly inserted or just edited. setItem takes ownership
// of the new cell and deletes the one it replaces, so calling it again for the same row leaks
// nothing.
void TvxFmTmplFisico::MostraItem(QTableWidget* lista, int linha, const TMngTemplateItem* item)
{
    // Loaded on the first call and then shared by the rows of all the lists.
    static const QIcon imagem = recursos::Icone(QStringLiteral("fisicoTemplate"));
    auto* primeira = new QTableWidgetItem(imagem, item->Campo1);
    // The row knows its item: two items of a group with the same name (possible in a
    // file written by hand) still each have their own row.
    primeira->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(item)));
    lista->setItem(linha, 0, primeira);
    // The list of "Campos" has a single column, so the translation has no place there.
    if (lista->columnCount() > 1)
        lista->setItem(linha, 1, new QTableWidgetItem(item->Campo2));
}

// Reads back the pointer that MostraItem stored in the first cell, or null if the row has no such
// cell. The pointer is good only while the template still holds the item, so a row must not
// outlive it.
TMngTemplateItem* TvxFmTmplFisico::ItemDaLinha(QTableWidget* lista, int linha) const
{
    const QTableWidgetItem* primeira = lista->item(linha, 0);
    return primeira ? reinterpret_cast<TMngTemplateItem*>(primeira->data(Qt::UserRole).value<quintptr>()) : nullptr;
}

// Returns -1 when nothing is selected. The lists allow one selected row at a time, so the first
// one is the only one.
int TvxFmTmplFisico::LinhaSelecionada(QTableWidget* lista) const
{
    const QModelIndexList linhas = lista->selectionModel()->selectedRows();
    return linhas.isEmpty() ? -1 : linhas.constFirst().row();
}

void TvxFmTmplFisico::CarregaTela()
{
    // Emptying the lists first lets this run again after an import without doubling the rows.
    for (QTableWidget* lista : m_listas)
        lista->setRowCount(0);
    for (int k = 0; k < m_template.Count(); ++k) {
        const TMngTemplateItem* item = m_template.Item(k);
        // Items of a group the editor does not know stay in the template, unseen.
        if (QTableWidget* lista = ListaDoGrupo(item->Grupo)) {
            // The count before the insertion is the index of the new last row, so the items of a
            // group appear in the template's order.
            const int linha = lista->rowCount();
            lista->insertRow(linha);
            MostraItem(lista, linha, item);
        }
    }
    m_edtDDLTabela_A->setText(m_template.CTab_A);
    m_edtDDLTabela_B->setText(m_template.CTab_B);
    m_edtDDLTabela_Compl->setText(m_template.CTab_Compl);
    m_edtDDLTabela_C->setText(m_template.CTab_C);
    m_edtDDLCampo->setText(m_template.CCamp);
    m_edtConstraintsNome->setText(m_template.CConst_Nome);
    m_edtSeparador->setText(m_template.Separador);
    // Both buttons are set, so that the pair shows the template's choice whatever was on before.
    m_rdNomerConst->setChecked(m_template.Const_Nomear);
    m_rdNAONomerConst->setChecked(!m_template.Const_Nomear);
    m_edtConstraintsNome->setEnabled(m_rdNomerConst->isChecked());
    m_chkPkInDDL->setChecked(m_template.Pk_inTab);
    m_chkFkInDDL->setChecked(m_template.Fk_inTab);
    // The boxes are enabled by the same conditions as in AplicaRegraDasChaves, but their checks
    // show what the template holds. Loading alone does not clear any of them.
    m_chkFkInDDL->setEnabled(m_chkPkInDDL->isChecked());
    m_chkFkSempreNaTabela->setChecked(m_template.FkSempreNaTabela);
    m_chkFkSempreNaTabela->setEnabled(m_chkPkInDDL->isChecked() && m_chkFkInDDL->isChecked());
    // The value is used directly as the index of the option, which relies on the texts being in
    // the order of the type.
    m_cbDelimitacao->setCurrentIndex(static_cast<int>(m_template.Delimitacao));
    m_edtDelimitadorAbre->setText(m_template.DelimitadorAbre);
    m_edtDelimitadorFecha->setText(m_template.DelimitadorFecha);
    m_lbMotor->setText(m_template.Motor.isEmpty()
                           ? tt::SemMotor
                           : tt::MotorDoTemplate.arg(m_template.Motor).arg(m_template.PalavrasReservadas.size()));
    m_lbMotor->setToolTip(m_template.PalavrasReservadas.join(u' '));
    // The label is outside any layout and was sized for an empty text, so it has to be fitted
    // again each time the text changes.
    m_lbMotor->adjustSize();
    // Filling the edits counted as changes.
    DefineDDLAlterada(false);
}

void TvxFmTmplFisico::acNovoExecute()
{
    const QString grupo = GrupoAtivo();
    if (grupo.isEmpty())
        return;
    const QString pagina = TituloDaPagina();
    TVxFmEdtTemplFisico editor(this);
    editor.setWindowTitle(tt::Editor + QStringLiteral(" [") + pagina + u']');
    // The group decides which of the editor's two forms is shown; the other groups have a
    // translation beside the name.
    editor.MostraPaginaCampo(grupo == grupos::Campos);
    if (!TVxFmEdtTemplFisico::Executa(editor))
        return;
    const QString nome = editor.Nome();
    // Confirming with an empty name adds nothing and gives no message.
    if (nome.isEmpty())
        return;
    // The test takes the group along with the name, and it runs before NovoItem so that a refused
    // name leaves the template and the model's changed mark untouched.
    if (m_template.ExisteItem(nome, grupo)) {
        caixas::Caixa(this, caixas::Erro, tt::ErroCadastrar + pagina + u']', tt::JaHa);
        return;
    }
    // On the page "Campos" the translation edit is never shown: such items keep it empty.
    const TMngTemplateItem* item = m_template.NovoItem(nome, editor.edtConvercao()->text(), grupo);
    Alterou();
    // The new row goes in by itself instead of reloading the window. CarregaTela would also reset
    // the DDL page and lose edits there that were not applied yet.
    QTableWidget* lista = ListaDoGrupo(grupo);
    const int linha = lista->rowCount();
    lista->insertRow(linha);
    MostraItem(lista, linha, item);
}

void TvxFmTmplFisico::acEditarExecute()
{
    const QString grupo = GrupoAtivo();
    if (grupo.isEmpty())
        return;
    QTableWidget* lista = ListaDoGrupo(grupo);
    const int linha = LinhaSelecionada(lista);
    // ItemDaLinha is asked only for a real row, and both a missing selection and a row without an
    // item end in the same message.
    TMngTemplateItem* item = linha < 0 ? nullptr : ItemDaLinha(lista, linha);
    if (!item) {
        caixas::Caixa(this, caixas::Aviso, tt::Edicao, tt::NenhumSelecionado);
        return;
    }
    const QString pagina = TituloDaPagina();
    TVxFmEdtTemplFisico editor(this);
    editor.setWindowTitle(tt::Editor + QStringLiteral(" [") + pagina + u']');
    const bool campo = grupo == grupos::Campos;
    (campo ? editor.edtCampo() : editor.edtCampo1())->setText(item->Campo1);
    // The translation is loaded even for "Campos", whose form does not show it. It is written back
    // below, so leaving it out would erase the item's stored value.
    editor.edtConvercao()->setText(item->Campo2);
    editor.MostraPaginaCampo(campo);
    if (!TVxFmEdtTemplFisico::Executa(editor))
        return;
    const QString nome = editor.Nome();
    if (nome.isEmpty())
        return;
    // An unchanged name would find the item itself and be refused as a duplicate, so only a
    // different name is looked up. Changing just the translation thus passes.
    if (nome != item->Campo1 && m_template.ExisteItem(nome, grupo)) {
        caixas::Caixa(this, caixas::Erro, tt::ErroEditar + pagina + u']', tt::JaExiste);
        return;
    }
    // The item is changed in place and keeps its address, so the pointer stored in the row stays
    // valid and the row only needs its cells written again.
    item->Campo1 = nome;
    item->Campo2 = editor.edtConvercao()->text();
    Alterou();
    MostraItem(lista, linha, item);
}

void TvxFmTmplFisico::acExcluirExecute()
{
    const QString grupo = GrupoAtivo();
    if (grupo.isEmpty())
        return;
    QTableWidget* lista = ListaDoGrupo(grupo);
    const int linha = LinhaSelecionada(lista);
    if (linha < 0) {
        caixas::Caixa(this, caixas::Aviso, tt::Exclusao, tt::NenhumSelecionado);
        return;
    }
    if (!caixas::Pergunta(this, TituloDaPagina(), tt::ConfirmaExclusao, false))
        return;
    // Has to be read before the row goes: the pointer lives in the row's first cell, which
    // removeRow deletes. The row then goes before the item, so that no row is left pointing at a
    // removed one.
    TMngTemplateItem* item = ItemDaLinha(lista, linha);
    lista->removeRow(linha);
    if (item)
        m_template.RemoveItem(item);
    Alterou();
}

void TvxFmTmplFisico::arqImportarExecute()
{
    // The dialog opens where the templates shipped with the program are.
    QString arquivo = PastaDosTemplates();
    int filtro = 1;
    if (!m_dm.Executa(TvxDM::OpenXML, arquivo, filtro, this))
        return;
    // Asked after the file is chosen, so giving up at either step leaves the template as it is.
    if (!caixas::Pergunta(this, tt::ImportarTitulo, tt::ConfirmaSubstituicao))
        return;
    Alterou();
    // The rows hold plain pointers to the template's items, so they are dropped before Importa
    // works on the template.
    for (QTableWidget* lista : m_listas)
        lista->setRowCount(0);
    const QString erro = m_template.Importa(arquivo);
    // Importa reports failure as a text and success as an empty one.
    if (!erro.isEmpty()) {
        caixas::Caixa(this, caixas::Erro, tt::FalhaImportacao, tt::ErroAoAbrir + erro);
        return;
    }
    // Fills the item pages and the DDL page from the imported template, and with that discards DDL
    // edits that were waiting to be applied.
    CarregaTela();
}

void TvxFmTmplFisico::arqExportarExecute()
{
    QString arquivo;
    // The template's own file is suggested only while it still exists as a regular file; otherwise
    // the dialog starts with no name.
    if (QFileInfo(m_template.ArquivoTemplate).isFile())
        arquivo = m_template.ArquivoTemplate;
    int filtro = 1;
    if (!m_dm.Executa(TvxDM::SaveXML, arquivo, filtro, this))
        return;
    // Writes what the template holds, so edits on the DDL page reach the file only after they have
    // been applied.
    if (!m_template.Exporta(arquivo))
        caixas::Caixa(this, caixas::Erro, tt::FalhaExportacao, tt::ErroAoGravar);
}

void TvxFmTmplFisico::acFecharExecute()
{
    reject();
}

// QDialog sends both accept and reject through here, so one question covers "Pronto", "Fechar" and
// Escape. Either answer closes the window: yes applies the edits first, no drops them.
void TvxFmTmplFisico::done(int resultado)
{
    if (m_ddlAlterada && caixas::Pergunta(this, tt::DDLNaoAplicada, tt::ManterMudancas))
        ddlAplicarExecute();
    QDialog::done(resultado);
}

// The flag and the action's state are changed together here, so the action is available exactly
// when done would ask its question. Other methods should call this and not set the flag
// themselves.
void TvxFmTmplFisico::DefineDDLAlterada(bool alterada)
{
    m_ddlAlterada = alterada;
    // "Efetivar alterações" only while there is something to apply.
    m_ddlAplicar->setEnabled(alterada);
}

// The counterpart of CarregaTela. A new setting needs a line in both, and its widget a connection
// that marks the page as changed; missing here, the user's change would be lost without notice.
void TvxFmTmplFisico::ddlAplicarExecute()
{
    m_template.CTab_A = m_edtDDLTabela_A->text();
    m_template.CTab_B = m_edtDDLTabela_B->text();
    m_template.CTab_C = m_edtDDLTabela_C->text();
    m_template.CTab_Compl = m_edtDDLTabela_Compl->text();
    m_template.CCamp = m_edtDDLCampo->text();
    m_template.CConst_Nome = m_edtConstraintsNome->text();
    m_template.Separador = m_edtSeparador->text();
    m_template.Const_Nomear = m_rdNomerConst->isChecked();
    m_template.Pk_inTab = m_chkPkInDDL->isChecked();
    m_template.Fk_inTab = m_chkFkInDDL->isChecked();
    m_template.FkSempreNaTabela = m_chkFkSempreNaTabela->isChecked();
    m_template.Delimitacao = static_cast<TDelimitacao>(m_cbDelimitacao->currentIndex());
    // A pair needs both halves: an empty one keeps what the template had.
    if (!m_edtDelimitadorAbre->text().isEmpty() && !m_edtDelimitadorFecha->text().isEmpty()) {
        m_template.DelimitadorAbre = m_edtDelimitadorAbre->text();
        m_template.DelimitadorFecha = m_edtDelimitadorFecha->text();
    }
    Alterou();
    // Comes last, once the template has everything, so that closing afterwards does not ask again.
    DefineDDLAlterada(false);
}

// Handles clicks on all three key boxes, not only the primary-key one. The rule runs after the
// click has changed the box, so it sees the new state.
void TvxFmTmplFisico::chkPkInDDLClick()
{
    DefineDDLAlterada(true);
    AplicaRegraDasChaves();
}

// Works from the top of the chain down, and the order matters. With all three boxes on, switching
// off the primary keys clears and disables the foreign-key box, and the second test then sees it
// off and does the same to the last one. Run the other way round, the last box would stay on until
// the next click.
void TvxFmTmplFisico::AplicaRegraDasChaves()
{
    // Foreign keys can only go inside the table when the primary keys do.
    if (m_chkPkInDDL->isChecked()) {
        // Only makes the box available again: a check cleared earlier is not restored, so the user
        // has to set it anew.
        m_chkFkInDDL->setEnabled(true);
    } else {
        m_chkFkInDDL->setChecked(false);
        m_chkFkInDDL->setEnabled(false);
    }
    // "Always inside the table" refines the foreign keys written inside the table: the
    // script writes no key there unless both boxes above are on, so it follows the
    // foreign-key box by the same rule, rather than keeping a setting that would do
    // nothing.
    if (m_chkPkInDDL->isChecked() && m_chkFkInDDL->isChecked()) {
        m_chkFkSempreNaTabela->setEnabled(true);
    } else {
        m_chkFkSempreNaTabela->setChecked(false);
        m_chkFkSempreNaTabela->setEnabled(false);
    }
}

// Switching to unnamed constraints only disables the name edit. Its text stays, is still copied to
// the template when applying, and is there again if naming is switched back on.
void TvxFmTmplFisico::rdNomerConstClick()
{
    DefineDDLAlterada(true);
    m_edtConstraintsNome->setEnabled(m_rdNomerConst->isChecked());
}
