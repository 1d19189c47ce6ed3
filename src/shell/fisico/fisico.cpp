/*
 * Shows a schema's template as a list of translations, lets them be edited, and generates the DDL
 * script from it. TMngFisico turns the template into heading and item rows, paints them and
 * handles mouse and keyboard; its rows point at the template's own items. TvxFmFisico gives the
 * list its template, and EditaTraducao writes a confirmed text straight into the item behind the
 * row. fisi_converterExecute generates and checks the script with the schema's template or a
 * shipped one, then hands both results to the result window.
 */
#include "fisico/fisico.h"

#include "paleta.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QVBoxLayout>

#include "base/fonte.h"
#include "ddl.h"
#include "janela/caixas.h"
#include "fisico/edttemplfisico.h"
#include "documento/modelo.h"
#include "fisico/showfisico.h"
#include "template/template.h"
#include "verifica.h"

namespace {
constexpr int Largura = 616, Altura = 361, AlturaRodape = 27;
const QColor Azul(0, 0, 255);
const QColor VerdeDinheiro(192, 220, 192);
} // namespace

// ---------------------------------------------------------------------------
// the list

TMngFisico::TMngFisico(QScrollArea* caixa, QWidget* parent) : QWidget(parent), m_caixa(caixa)
{
    setObjectName(QStringLiteral("MngFisico"));
    // A plain QWidget takes no focus by default; without this the arrow keys would not reach
    // keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
}

void TMngFisico::MontaLista()
{
    // The rows hold plain pointers to the template's items, so the list has to be built again
    // whenever items are removed or replaced. The selection is an index into the old rows and is
    // dropped with them.
    m_linhas.clear();
    m_selecionada = -1;
    if (m_tpl)
        for (const QString& grupo : {grupos::Tipos, grupos::ComplementoCampos, grupos::ComplementoTabelas}) {
            bool cabecalho = false;
            for (int i = 0; i < m_tpl->Count(); ++i) {
                TMngTemplateItem* item = m_tpl->Item(i);
                if (item->Grupo != grupo)
                    continue;
                // The heading waits for the group's first item, so a group without items leaves no
                // row at all.
                if (!cabecalho) {
                    m_linhas.push_back({1, grupo, nullptr, false});
                    cabecalho = true;
                }
                m_linhas.push_back({2, QString(), item, false});
            }
        }
    // With three types, no field complements and two table complements there are 1 + 3 + 1 + 2 = 7
    // rows, or 126 pixels. The scroll area resizes the list to its own view but not below this
    // minimum, which is what makes it scroll.
    setMinimumHeight(AlturaLinha * static_cast<int>(m_linhas.size()));
    update();
}

void TMngFisico::Seleciona(int linha)
{
    // Headings, rows outside the list and the row already selected are turned away here, so
    // callers may pass the -1 of LinhaEm, and a click on a heading keeps the current selection.
    if (linha == m_selecionada || linha < 0 || linha >= static_cast<int>(m_linhas.size()) || m_linhas[linha].Tipo != 2)
        return;
    if (m_selecionada >= 0)
        m_linhas[m_selecionada].Selecionado = false;
    m_selecionada = linha;
    m_linhas[linha].Selecionado = true;
    MostraLinha(linha);
    update();
}

int TMngFisico::LinhaEm(int y) const
{
    const int linha = y / AlturaLinha;
    // The test on y is needed because integer division rounds towards zero: -5 / 18 is 0 and would
    // pass for the first row. A y of 35 gives row 1.
    return y >= 0 && linha < static_cast<int>(m_linhas.size()) ? linha : -1;
}

void TMngFisico::MostraLinha(int linha)
{
    // Aims at the row's middle with a margin of half a row plus one pixel. Row 4 covers 72 to 89;
    // its middle, 81, with 10 on each side asks for 71 to 91, so the whole row comes into view.
    if (m_caixa)
        m_caixa->ensureVisible(0, linha * AlturaLinha + AlturaLinha / 2, 0, AlturaLinha / 2 + 1);
}

void TMngFisico::DesenhaLinha(QPainter& p, int linha) const
{
    const TFisicoItem& l = m_linhas[linha];
    if (l.Tipo == 0)
        return;
    const int W = width(), H = AlturaLinha;
    const int x1 = W / 3;
    p.save();
    // Moves the origin to the row's top left corner, so that all drawing below counts from 0. Each
    // way out after save() needs its restore(), or the next row would be shifted by this one's
    // offset.
    p.translate(0, linha * H);
    const QColor sombra = palette().color(QPalette::Dark);
    const QColor luz = palette().color(QPalette::Light);
    QFont fonte = font();
    fonte.setBold(false);
    QColor fundo;
    QColor texto;
    // The classic colours on a light palette; a dark one's own roles otherwise.
    const QPalette& pal = palette();
    // Selection is decided before the kind of row, so its colours replace the ordinary ones.
    if (l.Selecionado) {
        fundo = paleta::Fundo(pal, Azul, QPalette::Highlight);
        texto = paleta::Escura(pal) ? pal.color(QPalette::HighlightedText) : QColor(Qt::white);
        fonte.setBold(true);
    } else {
        fundo = l.Tipo == 1 ? paleta::Fundo(pal, VerdeDinheiro, QPalette::AlternateBase) : pal.color(QPalette::Button);
        texto = paleta::Legivel(Qt::black, fundo);
    }
    p.fillRect(0, 0, W, H, fundo);
    if (l.Selecionado || l.Tipo == 1) {
        // Sunken when selected, raised otherwise.
        const QColor cima = l.Selecionado ? sombra : luz, baixo = l.Selecionado ? luz : sombra;
        p.setPen(cima);
        p.drawLine(0, 0, W - 1, 0);
        p.drawLine(0, 0, 0, H - 1);
        p.setPen(baixo);
        p.drawLine(0, H - 1, W - 1, H - 1);
        p.drawLine(W - 1, 0, W - 1, H - 1);
    }
    const int alinhamento = Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextExpandTabs;
    // A heading has one centred text across the full width and no columns, so it ends here.
    if (l.Tipo == 1) {
        fonte.setBold(true);
        p.setFont(fonte);
        p.setPen(texto);
        p.drawText(QRect(QPoint(2, 2), QPoint(W - 2, H - 2)), alinhamento | Qt::AlignHCenter, l.Titulo);
        p.restore();
        return;
    }
    QFont fonte1 = fonte;
    // Only the name's font is changed: a row in state EITNormal has its name in bold and its
    // translation in normal weight. A selected row has both in bold, as fonte is already bold by
    // then.
    if (l.Item->Estatus == EITNormal)
        fonte1.setBold(true);
    p.setFont(fonte1);
    p.setPen(texto);
    p.drawText(QRect(QPoint(2, 2), QPoint(x1 - 2, H - 2)), alinhamento | Qt::AlignLeft, l.Item->Campo1);
    // The translation gets a cell of its own colour, except on a selected row or one in state
    // EITNormalOffModelo, which keep one background across both columns. The text colour is worked
    // out again because the background behind it has changed.
    if (!l.Selecionado && l.Item->Estatus != EITNormalOffModelo) {
        const QColor celula = paleta::Fundo(pal, Qt::white, QPalette::Base);
        p.fillRect(QRect(QPoint(x1, 0), QPoint(W - 1, H - 1)), celula);
        texto = paleta::Legivel(Qt::black, celula);
        fonte.setBold(false);
    }
    p.setFont(fonte);
    p.setPen(texto);
    // The translation takes the rest of the row.
    p.drawText(QRect(QPoint(x1 + 6, 2), QPoint(W - 2, H - 2)), alinhamento | Qt::AlignLeft, l.Item->Campo2);
    // The grid lines come last, since the cell's fill covers the column at x1 and the row's bottom
    // edge.
    p.setPen(sombra);
    p.drawLine(0, H - 1, W - 1, H - 1);
    p.drawLine(W - 1, H - 1, W - 1, 0);
    p.drawLine(x1, 0, x1, H - 1);
    p.restore();
}

void TMngFisico::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    // Only rows touching the area to be repainted are drawn: from y 40 to 100 these are rows 2 to
    // 5. An empty list gives a last row of -1 and the loop does not run.
    const int primeira = qMax(0, e->rect().top() / AlturaLinha);
    const int ultima = qMin(static_cast<int>(m_linhas.size()) - 1, e->rect().bottom() / AlturaLinha);
    for (int i = primeira; i <= ultima; ++i)
        DesenhaLinha(p, i);
}

void TMngFisico::mousePressEvent(QMouseEvent* e)
{
    setFocus();
    Seleciona(LinhaEm(e->position().toPoint().y()));
}

void TMngFisico::mouseDoubleClickEvent(QMouseEvent* e)
{
    const int linha = LinhaEm(e->position().toPoint().y());
    // Headings are passed on as well; the receiver has to check the row's type, as EditaTraducao
    // does.
    if (linha >= 0 && AoClicarDuasVezes)
        AoClicarDuasVezes(linha);
}

void TMngFisico::keyPressEvent(QKeyEvent* e)
{
    const int passo = e->key() == Qt::Key_Up ? -1 : e->key() == Qt::Key_Down ? 1 : 0;
    if (!passo) {
        // The base class leaves the key unhandled, so it travels on to the dialog, where Esc still
        // closes the window.
        QWidget::keyPressEvent(e);
        return;
    }
    const int n = static_cast<int>(m_linhas.size());
    int i = m_selecionada;
    // Steps over headings to the next item. Without a selection i starts at -1, so Down tries row
    // 0, a heading, and stops at row 1. Beyond the last item i reaches n and the selection stays
    // where it is.
    do
        i += passo;
    while (i >= 0 && i < n && m_linhas[i].Tipo != 2);
    if (i >= 0 && i < n)
        Seleciona(i);
    else if (i < 0 && n > 0)
        MostraLinha(0); // above the first item: its heading comes into view
}

// ---------------------------------------------------------------------------
// the dialog

std::function<void(TvxFmFisico&)> TvxFmFisico::Executa = [](TvxFmFisico& d) { d.exec(); };

TvxFmFisico::TvxFmFisico(TModelo& modelo, TvxDM& dm, QWidget* parent) : QDialog(parent), m_modelo(modelo), m_dm(dm)
{
    setObjectName(QStringLiteral("vxFmFisico"));
    setWindowTitle(QStringLiteral("Implementação (Modelo Físico)"));
    TFonte fonte;
    fonte.DefineAlturaPixels(11);
    setFont(fonte.QFontFor());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* menu = new QMenuBar(this);
    QMenu* conversao = menu->addMenu(QStringLiteral("&Conversão"));
    m_converter = conversao->addAction(QStringLiteral("&Converter"));
    m_converter->setObjectName(QStringLiteral("fisi_converter"));
    m_fecharAcao = conversao->addAction(QStringLiteral("&Fechar"));
    m_fecharAcao->setObjectName(QStringLiteral("fisi_fechar"));
    m_editar = menu->addAction(QStringLiteral("&Editar"));
    m_editar->setObjectName(QStringLiteral("acEditar"));
    layout->setMenuBar(menu);

    auto* panBase = new QScrollArea(this);
    panBase->setObjectName(QStringLiteral("panBase"));
    panBase->setWidgetResizable(true);
    panBase->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_lista = new TMngFisico(panBase, panBase);
    panBase->setWidget(m_lista);
    layout->addWidget(panBase, 1);

    auto* rodape = new QWidget(this);
    rodape->setFixedHeight(AlturaRodape);
    auto* linhaRodape = new QHBoxLayout(rodape);
    linhaRodape->setContentsMargins(2, 1, 2, 1);
    auto* rotuloBanco = new QLabel(QStringLiteral("Banco de destino:"), rodape);
    m_banco = new QComboBox(rodape);
    m_banco->setObjectName(QStringLiteral("BancoDeDestino"));
    // This entry carries no data, unlike the shipped templates, which carry their name.
    // fisi_converterExecute tells them apart by that, not by the text or the position.
    m_banco->addItem(QStringLiteral("Template do esquema"));
    for (const QString& nome : TemplatesDoPrograma())
        m_banco->addItem(nome, nome);
    rotuloBanco->setBuddy(m_banco);
    linhaRodape->addWidget(rotuloBanco);
    linhaRodape->addWidget(m_banco);
    linhaRodape->addStretch(1);
    m_fechar = new QPushButton(QStringLiteral("Fechar"), rodape);
    m_fechar->setObjectName(QStringLiteral("Fechar"));
    linhaRodape->addWidget(m_fechar);
    layout->addWidget(rodape);

    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    layout->addWidget(status);

    // The template must be set before MontaLista, which builds an empty list without one.
    m_lista->SetTemplate(&m_modelo.Template());
    m_lista->AoClicarDuasVezes = [this](int linha) { EditaTraducao(linha); };
    m_lista->MontaLista();

    connect(m_converter, &QAction::triggered, this, [this] { fisi_converterExecute(); });
    connect(m_fecharAcao, &QAction::triggered, this, &QDialog::accept);
    connect(m_editar, &QAction::triggered, this, [this] {
        if (m_lista->Selecionada() >= 0)
            EditaTraducao(m_lista->Selecionada());
    });
    connect(m_fechar, &QPushButton::clicked, this, &QDialog::accept);

    // The menu bar takes its height from inside the dialog, so it is added to leave 361 pixels for
    // the rest.
    resize(Largura, Altura + menu->sizeHint().height());
    if (parent) {
        const QRect janela = parent->window()->geometry();
        move(janela.center() - rect().center());
    }
    // Lets the arrow keys work from the start, without a click on the list first.
    m_lista->setFocus();
}

void TvxFmFisico::EditaTraducao(int linha)
{
    if (linha < 0 || linha >= static_cast<int>(m_lista->Linhas().size()) || m_lista->Linhas()[linha].Tipo != 2)
        return;
    TMngTemplateItem* item = m_lista->Linhas()[linha].Item;
    TVxFmEdtTemplFisico editor(this);
    editor.setWindowTitle(QStringLiteral("Editor [") + item->Grupo + u']');
    editor.edtCampo1()->setText(item->Campo1);
    // The abstract value is shown but locked, and this has to come before MostraPaginaCampo, which
    // moves the focus to the DDL text only if it finds this edit disabled.
    editor.edtCampo1()->setEnabled(false);
    editor.edtConvercao()->setText(item->Campo2);
    editor.MostraPaginaCampo(false);
    if (!TVxFmEdtTemplFisico::Executa(editor) || editor.edtCampo1()->text().isEmpty())
        return;
    const QString traducao = editor.edtConvercao()->text();
    // A value the template lacked stays in it once its translation was changed.
    if (item->Estatus == EITJustModelo && traducao != item->Campo2)
        item->Estatus = EITNormal;
    // Replaced only after the test above, which compares the new text with the old one.
    item->Campo2 = traducao;
    // A confirmed editor marks the schema as changed even if the text is the same; a cancelled one
    // has already returned.
    m_modelo.MarcaAlterado(true);
    // A repaint is enough: the row points at the item just changed, and rebuilding the list would
    // lose the selection.
    m_lista->update();
}

void TvxFmFisico::fisi_converterExecute()
{
    // Declared outside the if because tpl may point to it until the end of the method.
    TMngTemplate escolhido;
    const TMngTemplate* tpl = &m_modelo.Template();
    if (const QString nome = m_banco->currentData().toString(); !nome.isEmpty()) {
        // Importa returns the failure's text, empty on success. After a failure no script is
        // generated, rather than falling back on the schema's template.
        if (const QString falha = escolhido.Importa(TemplateDoPrograma(nome)); !falha.isEmpty()) {
            caixas::Caixa(this, caixas::Erro, windowTitle(), falha);
            return;
        }
        tpl = &escolhido;
    }
    TGeradorDDL gerador(m_modelo, tpl);
    const TResultadoDDL r = gerador.GeraDDL();
    // The check uses the same template as the generator and also receives its result, so it must
    // run after GeraDDL.
    const std::vector<TProblema> problemas = VerificaEsquema(m_modelo, *tpl, &r);
    TvxFmShowFisico janela(m_dm, this);
    // Errors from either source, the generation or the check, set the window's error flag.
    janela.Carrega(r.Roteiro(), r.Palavras, r.HouveErro || HaErro(problemas));
    janela.MostraProblemas(problemas, [this](TBase* o) { m_modelo.SelecionaObjeto(o); });
    TvxFmShowFisico::Executa(janela);
}
