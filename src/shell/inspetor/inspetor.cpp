/*
 * Shows the properties of one object, or of the schema, in a fixed set of reusable rows and writes
 * edits back through EditaPropriedade. The code that fills the panel calls InicioObjeto, defines
 * the rows in ascending order and ends with FimObjeto, which blanks the rest and stacks the used
 * ones. At most one row is selected; SelecionaLinha lays one of four shared editors over it. Edits
 * from the keyboard, lists, colour dialog and text dialog meet in AplicaValor, which restores the
 * row when the value is refused. While m_aplicando is set, AplicaValor ignores calls, so filling
 * an editor or refreshing the panel cannot cause another edit.
 */
#include "inspetor/inspetor.h"

#include <QFontMetrics>
#include <QStyle>

#include <algorithm>

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "base/fonte.h"
#include "documento/modelo.h"
#include "objects/base.h"
#include "documento/propriedades.h"
#include "paleta.h"
#include "config/cfgfonte.h"
#include "janela/acessivel.h"

namespace {

const QColor BtnFace(240, 240, 240);

namespace tx {
const QString OutraCor = QStringLiteral("Outra cor...");
const QString EditarTexto = QStringLiteral("Editar o texto de %1");
} // namespace tx

// The swatch has the size TAbs::paintEvent draws, 14 by 10, so a colour looks the same in the list
// and in the row.
QIcon Amostra(TColor cor)
{
    QPixmap p(14, 10);
    p.fill(CorParaQColor(cor));
    return QIcon(p);
}
const QColor BtnShadow(160, 160, 160);
const QColor BtnHighlight(255, 255, 255);

// The "..." button: a panel that looks pressed while the mouse button is down.
class TMeuBotao : public QLabel {
public:
    explicit TMeuBotao(QWidget* parent) : QLabel(QStringLiteral("..."), parent)
    {
        setAlignment(Qt::AlignCenter);
        // Without this the label would not fill itself with the Window colour that Pinta sets.
        setAutoFillBackground(true);
        Pinta(false);
    }
    // Optional; a release over the button does nothing while it is empty.
    std::function<void()> AoClicar;
    void Pinta(bool baixo)
    {
        setFrameStyle(QFrame::Panel | (baixo ? QFrame::Sunken : QFrame::Raised));
        QPalette p = palette();
        p.setColor(QPalette::Window, baixo ? paleta::Fundo(p, Qt::blue, QPalette::Highlight)
                                           : paleta::Fundo(p, BtnFace, QPalette::Button));
        // Worked out from the background set just before, so the text stays readable in both
        // states.
        p.setColor(QPalette::WindowText, paleta::Legivel(Qt::black, p.color(QPalette::Window)));
        setPalette(p);
    }

protected:
    void mousePressEvent(QMouseEvent*) override { Pinta(true); }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        Pinta(false);
        // Releasing outside the button cancels the click, as with an ordinary push button.
        if (rect().contains(e->position().toPoint()) && AoClicar)
            AoClicar();
    }
};

// Row values mark a line break with a lone "\r". This brings edited text back to that form:
// "a\r\nb" becomes "a\rb".
QString TextoComQuebras(const QString& t)
{
    QString r = t;
    r.replace(QLatin1String("\r\n"), QLatin1String("\r"));
    return r;
}

} // namespace

// ---------------------------------------------------------------------------
// TComboMake

void TComboMake::LimpaItens(int n)
{
    // The count only reserves room; the list may receive more or fewer items, and a negative count
    // reserves none.
    m_itens.clear();
    m_itens.reserve(static_cast<size_t>(qMax(0, n)));
}

void TComboMake::AdicionaItem(const QString& texto, const QVariant& valor)
{
    m_itens.push_back({texto, valor});
}

// Finds the caption for a property's value, comparing first as text and then as whole numbers.
// With Sim/Não items, the boolean true becomes "True" and gives "Sim". No match gives an empty
// string.
QString TComboMake::TextoDoValor(const QVariant& valor) const
{
    // Booleans are listed by the names the platform gives them.
    const QString v = valor.typeId() == QMetaType::Bool
                          ? (valor.toBool() ? QStringLiteral("True") : QStringLiteral("False"))
                          : valor.toString();
    for (const TComboItem& i : m_itens) {
        if (i.valor.toString() == v)
            return i.texto;
        // Lets differently written numbers meet: an item holding 7 matches "07". Both sides must
        // parse completely, so other text is not taken for zero.
        bool a = false, b = false;
        const qlonglong x = i.valor.toString().toLongLong(&a), y = v.toLongLong(&b);
        if (a && b && x == y)
            return i.texto;
    }
    return QString();
}

// ---------------------------------------------------------------------------
// TAjuda

void TAjuda::CarregaAjuda(const QString& texto)
{
    // Loading replaces the earlier help completely. Keys and texts are parallel lists, so each key
    // appended below gets its text slot at once.
    m_chaves.clear();
    m_textos.clear();
    m_cabecalho.clear();
    QString t = texto;
    // The pairs go first; replacing a lone "\r" before them would turn each "\r\n" into two line
    // ends and add blank lines to the texts.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    const QStringList linhas = t.split(u'\n');
    // True from a key line until the first non-empty line of its text has been stored.
    bool inicio = false;
    for (const QString& cruda : linhas) {
        const QString l = cruda.trimmed();
        // Tested before the single "#", which would otherwise swallow these lines as comments.
        if (l.startsWith(QLatin1String("##"))) {
            m_cabecalho += (m_cabecalho.isEmpty() ? QString() : QStringLiteral("\r\n")) + l;
            continue;
        }
        if (l.startsWith(u'#'))
            continue;
        if (l.startsWith(u'[') && l.endsWith(u']') && l.size() >= 2) {
            m_chaves << l;
            m_textos << QString();
            inicio = true;
            continue;
        }
        // Text ahead of the first key belongs to no entry, and there is no slot to put it in.
        if (m_chaves.isEmpty())
            continue;
        QString& atual = m_textos.last();
        if (inicio) {
            inicio = false;
            if (l.isEmpty()) {
                inicio = true; // an empty line at the start of an entry adds nothing
                continue;
            }
            atual = l;
        } else {
            // Blank lines inside an entry are kept: "a", "", "b" is stored as "a\r\n\r\nb".
            atual += QStringLiteral("\r\n") + l;
        }
    }
}

// Takes the key without brackets and ignores case, so "Nome" finds "[NOME]". The first match wins,
// and -1 means there is none.
int TAjuda::ProcuraChave(const QString& chave) const
{
    const QString procurada = (u'[' + chave + u']').toUpper();
    for (int i = 0; i < m_chaves.size(); ++i)
        if (m_chaves[i].toUpper() == procurada)
            return i;
    return -1;
}

// ---------------------------------------------------------------------------
// TAbs

TAbs::TAbs(TInspector* dono, int indice) : QWidget(dono->m_container), m_dono(dono), m_indice(indice)
{
    // The normal row height. SelecionaLinha may raise it for a suggestion row and sets it back
    // afterwards.
    setFixedHeight(Altura);
    // A row stays hidden until Empilha finds that it has a type other than Vazia.
    hide();
}

// The text as drawn on one line: breaks become spaces, and a recognised colour name is replaced by
// its readable name. An unrecognised one is shown as it is stored.
QString TAbs::ValorExibido() const
{
    QString v = Valor;
    v.replace(u'\r', u' ');
    if (Tipo == TipoLinha::Cor) {
        bool ok = false;
        const TColor c = CorDoNome(Valor, &ok);
        if (ok)
            v = NomeParaLer(c);
    }
    return v;
}

// Paints the background, frame, label and value by hand in that order, each over the one before.
void TAbs::paintEvent(QPaintEvent*)
{
    if (Tipo == TipoLinha::Vazia)
        return;
    QPainter p(this);
    const int w = width(), h = height();
    QFont f = font();
    f.setBold(Selecionada);
    p.setFont(f);
    // The classic colours on a light palette; a dark one's roles, and texts readable on them.
    const QPalette& pal = palette();
    const QColor fundo =
        Selecionada ? paleta::Fundo(pal, Qt::blue, QPalette::Highlight) : paleta::Fundo(pal, BtnFace, QPalette::Button);
    const QColor sombra = paleta::Fundo(pal, BtnShadow, QPalette::Dark);
    const QColor luz = paleta::Fundo(pal, BtnHighlight, QPalette::Light);
    p.fillRect(rect(), fundo);
    if (Selecionada || Tipo == TipoLinha::Cabecalho) {
        // One-pixel 3D frame: sunken when selected, raised for a header.
        const QColor claro = Selecionada ? luz : sombra;
        const QColor escuro = Selecionada ? sombra : luz;
        p.setPen(escuro);
        p.drawLine(0, 0, w - 1, 0);
        p.drawLine(0, 0, 0, h - 1);
        p.setPen(claro);
        p.drawLine(0, h - 1, w - 1, h - 1);
        p.drawLine(w - 1, 0, w - 1, h - 1);
    }
    p.setPen(paleta::Legivel(Selecionada ? QColor(Qt::white) : QColor(Qt::black), fundo));
    // A header uses the full width for its label and has no value cell, so it ends here.
    if (Tipo == TipoLinha::Cabecalho) {
        QFont b = font();
        b.setBold(true);
        p.setFont(b);
        p.drawText(rect().adjusted(2, 2, -2, -2), Qt::AlignCenter, Rotulo);
        return;
    }
    p.drawText(QRect(4, 2, w / 2 - 6, h - 4), Qt::AlignLeft | Qt::AlignVCenter, Rotulo);
    // On a selected row the editor covers the right half, so the value is not drawn under it. Long
    // text is the exception: its editor is only the small "..." button, and the value must stay
    // visible beside it.
    if (!(Selecionada && Tipo != TipoLinha::TextoLongo)) {
        const QColor celula = Selecionada && Tipo == TipoLinha::TextoLongo
                                  ? paleta::Fundo(pal, Qt::yellow, QPalette::ToolTipBase)
                                  : paleta::Fundo(pal, Qt::white, QPalette::Base);
        p.fillRect(QRect(w / 2, 0, w - w / 2, h), celula);
        p.setFont(font());
        p.setPen(paleta::Legivel(Tipo == TipoLinha::ListaFixa || Tipo == TipoLinha::TextoFixo ? QColor(Qt::red)
                                                                                              : QColor(Qt::black),
                                 celula));
        const QString v = ValorExibido();
        int x = w / 2 + 4;
        if (Tipo == TipoLinha::Cor) {
            // A swatch, then the colour's name as people read it.
            bool ok = false;
            const TColor c = CorDoNome(Valor, &ok);
            // Centred in the row's height. In a row 200 wide the swatch starts at x 104, and the
            // name at 122: 14 for the swatch and a gap of 4.
            const QRect amostra(x, (h - 10) / 2, 14, 10);
            p.fillRect(amostra, CorParaQColor(c));
            p.save();
            p.setPen(sombra);
            p.drawRect(amostra.adjusted(0, 0, -1, -1));
            p.restore();
            x += 18;
        }
        p.drawText(QRect(x, 2, w - x - 2, h - 4), Qt::AlignLeft | Qt::AlignVCenter, v);
    }
    p.setPen(sombra);
    p.drawLine(0, h - 1, w - 1, h - 1);
    p.drawLine(w - 1, h - 1, w - 1, 0);
}

void TAbs::mousePressEvent(QMouseEvent*)
{
    m_dono->SelecionaLinha(this, true);
}

void TAbs::resizeEvent(QResizeEvent*)
{
    // The editor is a sibling of the row, not its child, so it does not follow the row's size by
    // itself.
    if (Selecionada)
        m_dono->PosicionaEditor();
}

// ---------------------------------------------------------------------------
// TInspector

TInspector::TInspector(QWidget* parent) : QScrollArea(parent)
{
    acessivel::Instala();
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    // Needed before the rows and editors are made, because they take it as their parent.
    m_container = new QWidget;
    m_container->setObjectName(QStringLiteral("Linhas"));
    m_container->setFixedHeight(QtdLinhas * TAbs::Altura);
    setWidget(m_container);
    // The rows are created once and redefined for each object, so pointers to them stay valid
    // while the panel lives.
    for (int i = 0; i < QtdLinhas; ++i)
        m_linhas[static_cast<size_t>(i)] = new TAbs(this, i);

    m_edit = new QLineEdit(m_container);
    m_edit->setObjectName(QStringLiteral("EditInspetor"));
    m_edit->setFrame(false);
    m_lista = new QComboBox(m_container);
    m_lista->setObjectName(QStringLiteral("ListaInspetor"));
    m_lista->setMaxVisibleItems(16);
    m_cor = new QComboBox(m_container);
    m_cor->setObjectName(QStringLiteral("CorInspetor"));
    // Each colour by the name people read and a swatch; the value applied is the name the
    // files keep. The last item chooses any colour.
    for (const CorNomeada& c : CoresNomeadas())
        m_cor->addItem(Amostra(c.cor), NomeParaLer(c.cor), QString::fromLatin1(c.nome));
    // It carries no data, unlike the colours above; the handler below recognises it by that.
    m_cor->addItem(tx::OutraCor);
    auto* botao = new TMeuBotao(m_container);
    botao->setObjectName(QStringLiteral("BotaoInspetor"));
    botao->AoClicar = [this] { EditaTextoLongo(); };
    m_botao = botao;
    for (QWidget* w :
         {static_cast<QWidget*>(m_edit), static_cast<QWidget*>(m_lista), static_cast<QWidget*>(m_cor), m_botao}) {
        w->hide();
        // The filter gives the arrows, Enter, Escape and loss of focus their meaning in the panel
        // before the editor sees them.
        w->installEventFilter(this);
    }
    if (m_lista->lineEdit())
        m_lista->lineEdit()->installEventFilter(this);

    // activated comes from the user's choice, not from setCurrentIndex. The list is filled in the
    // order of the row's Itens, so i is also the item's index there.
    connect(m_lista, &QComboBox::activated, this, [this](int i) {
        if (m_selecionada && !m_aplicando)
            AplicaValor(m_selecionada, m_lista->itemText(i), i);
    });
    connect(m_cor, &QComboBox::activated, this, [this](int i) {
        if (!m_selecionada || m_aplicando)
            return;
        QString valor = m_cor->itemData(i).toString();
        if (!valor.isEmpty()) {
            AplicaValor(m_selecionada, valor, i);
            return;
        }
        // "Outra cor...": the colour dialog, starting at the row's colour; then the list
        // shows the row's colour again (the one chosen, or the old one when cancelled).
        TAbs* linha = m_selecionada;
        // The row is remembered because the colour dialog runs its own event loop, during which
        // the selection may change.
        bool ok = false;
        const QColor escolhida = EscolheCor(CorParaQColor(CorDoNome(linha->Valor, &ok)), this);
        // An invalid colour means that the dialog was cancelled.
        if (escolhida.isValid())
            AplicaValor(linha, NomeDaCor(QColorParaCor(escolhida)), i);
        if (m_selecionada == linha && linha->Tipo == TipoLinha::Cor) {
            // Selecting the row again runs the colour branch of SelecionaLinha, which adds a
            // colour outside the named ones to the list and makes it current.
            SelecionaLinha(linha, false);
            SelecionaLinha(linha, true);
        }
    });
}

// Gives null for an index out of range; the Define methods accept null and do nothing.
TAbs* TInspector::Linha(int i) const
{
    return i >= 0 && i < QtdLinhas ? m_linhas[static_cast<size_t>(i)] : nullptr;
}

// Opens a round of row definitions. A null objeto means the schema itself is inspected, and if
// both are null the panel is emptied.
void TInspector::InicioObjeto(TBase* objeto, TModelo* esquema)
{
    m_cursor = 0;
    // Closed before m_objeto changes, so the open editor cannot apply its text to the new object.
    if (m_selecionada)
        SelecionaLinha(m_selecionada, false);
    LinhaDigitacao = nullptr;
    m_anterior = m_atual;
    m_objeto = objeto;
    m_esquema = esquema;
    m_deObjeto = objeto != nullptr;
    m_atual = objeto ? static_cast<const void*>(objeto) : static_cast<const void*>(esquema);
    // When the same object is shown again, PreencheNumeros keeps the item lists and FimObjeto
    // leaves the layout alone; only the rows' contents are refreshed.
    m_objetoMudou = m_atual != m_anterior;
    MostraAjuda();
    if (!m_atual) {
        for (TAbs* l : m_linhas) {
            l->Tipo = TipoLinha::Vazia;
            l->hide();
        }
    }
    m_container->update();
}

void TInspector::FimObjeto()
{
    if (!m_objetoMudou)
        return;
    // m_cursor is the last row defined, not the highest one. Defining row 9 and then row 4 would
    // blank rows 5 to 9, hence the ascending order.
    for (int i = m_cursor + 1; i < QtdLinhas; ++i)
        m_linhas[static_cast<size_t>(i)]->Tipo = TipoLinha::Vazia;
    Empilha();
}

// Places the used rows one under the other and closes the gaps left by empty ones. It adds up real
// heights, since a selected suggestion row can be taller than the others.
void TInspector::Empilha()
{
    int y = 0;
    const int w = viewport()->width();
    for (TAbs* l : m_linhas) {
        if (l->Tipo == TipoLinha::Vazia) {
            l->Selecionada = false;
            l->hide();
            continue;
        }
        l->setGeometry(0, y, w, l->height());
        y += l->height();
        l->show();
    }
}

// Sets what the row shows and moves the cursor to it. Valor is written directly, not through
// AplicaValor, so loading a row changes nothing in the object.
void TInspector::DefineLinha(TAbs* l, const QString& propriedade, const QString& rotulo, const QString& ajuda, int tipo,
                             const QString& valor)
{
    if (!l)
        return;
    l->Propriedade = propriedade;
    l->Rotulo = rotulo;
    l->Ajuda = ajuda;
    l->Tipo = tipo;
    l->Valor = valor;
    m_cursor = l->Indice();
    l->update();
}

void TInspector::DefineCabecalho(TAbs* l, const QString& rotulo)
{
    if (!l)
        return;
    // A fixed property name for headers; SelecionaLinha refuses them, so no edit is made through
    // it.
    l->Propriedade = QStringLiteral("T");
    l->Rotulo = rotulo;
    l->Tipo = TipoLinha::Cabecalho;
    m_cursor = l->Indice();
    l->update();
}

void TInspector::DefineRotulo(TAbs* l, const QString& rotulo)
{
    if (l) {
        l->Rotulo = rotulo;
        l->update();
    }
}

void TInspector::DefineAjuda(TAbs* l, const QString& ajuda)
{
    if (l)
        l->Ajuda = ajuda;
}

// Changes the kind of a row without moving the cursor, so it may follow DefineLinha for any
// earlier row.
void TInspector::DefineTipo(TAbs* l, int tipo)
{
    if (l) {
        l->Tipo = tipo;
        l->update();
    }
}

// Fills the row's list with n consecutive numbers or with the Sim/Não pair. Only the length of
// formato counts: with "00", n 3 and primeiro 1 the captions are "01", "02", "03" and the values
// 1, 2, 3.
void TInspector::PreencheNumeros(TAbs* l, int n, bool simNao, const QString& formato, int primeiro)
{
    if (!l || !m_objetoMudou)
        return;
    l->Itens.LimpaItens(n);
    if (simNao) {
        // The captions are what the user sees; "True" and "False" are what AplicaValor sends to
        // the property.
        l->Itens.AdicionaItem(QStringLiteral("Sim"), QStringLiteral("True"));
        l->Itens.AdicionaItem(QStringLiteral("Não"), QStringLiteral("False"));
        return;
    }
    const int digitos = formato.size();
    for (int i = 0; i < n; ++i)
        l->Itens.AdicionaItem(QStringLiteral("%1").arg(primeiro + i, digitos, 10, QLatin1Char('0')), primeiro + i);
}

void TInspector::DefineSimNao(TAbs* l, const QString& propriedade, const QString& rotulo, const QString& ajuda,
                              bool valor)
{
    PreencheNumeros(l, 2, true, QString(), 0);
    DefineLinha(l, propriedade, rotulo, ajuda, TipoLinha::Lista, valor ? QStringLiteral("Sim") : QStringLiteral("Não"));
}

// Like DefineSimNao, but the type ListaFixa makes the list disabled and stops AplicaValor before
// it reaches the object.
void TInspector::DefineSimNaoFixo(TAbs* l, const QString& propriedade, const QString& rotulo, const QString& ajuda,
                                  bool valor)
{
    PreencheNumeros(l, 2, true, QString(), 0);
    DefineLinha(l, propriedade, rotulo, ajuda, TipoLinha::ListaFixa,
                valor ? QStringLiteral("Sim") : QStringLiteral("Não"));
}

void TInspector::PosicionaEditor()
{
    if (!m_selecionada || !m_editorAtual)
        return;
    const QRect r = m_selecionada->geometry();
    // The button sits at the right end: in a row 200 by 20 it starts at x 178 and is 20 wide and
    // 17 high. The other editors take the right half, from x 100. Row and editor share a parent,
    // so the row's coordinates serve directly.
    if (m_editorAtual == m_botao)
        m_botao->setGeometry(r.width() - r.height() - 2, r.top() + 1, r.height(), r.height() - 3);
    else
        m_editorAtual->setGeometry(r.width() / 2, r.top() + 1, r.width() / 2, r.height() - 1);
}

// Opens or closes the editor of a row. Headers, empty rows and rows already in the state asked for
// are left alone, so repeated calls are harmless.
void TInspector::SelecionaLinha(TAbs* l, bool ligada)
{
    if (!l || l->Tipo == TipoLinha::Cabecalho || l->Tipo == TipoLinha::Vazia || l->Selecionada == ligada)
        return;
    if (!ligada) {
        // Hiding an editor that has the focus sends it a FocusOut. The filter tests for
        // visibility, so closing a row this way does not apply its text.
        if (m_editorAtual)
            m_editorAtual->hide();
        m_editorAtual = nullptr;
        l->Selecionada = false;
        // Only a suggestion row was made taller; the rows below move up again.
        if (l->height() != TAbs::Altura) {
            l->setFixedHeight(TAbs::Altura);
            Empilha();
        }
        if (m_selecionada == l)
            m_selecionada = nullptr;
        l->update();
        return;
    }
    if (m_selecionada)
        SelecionaLinha(m_selecionada, false);
    m_selecionada = l;
    l->Selecionada = true;
    MostraAjuda();
    // Filling the editors below must not count as an edit by the user.
    m_aplicando = true;
    switch (l->Tipo) {
    case TipoLinha::Texto:
    case TipoLinha::Numero:
    case TipoLinha::TextoFixo:
        m_edit->setReadOnly(l->Tipo == TipoLinha::TextoFixo);
        m_edit->setStyleSheet(l->Tipo == TipoLinha::TextoFixo ? QStringLiteral("color: red;") : QString());
        // Number rows accept digits only, without a sign or separator; an empty text is also
        // allowed.
        if (l->Tipo == TipoLinha::Numero)
            m_edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_edit));
        else
            m_edit->setValidator(nullptr);
        m_edit->setText(l->Valor);
        m_edit->setToolTip(l->Valor);
        m_editorAtual = m_edit;
        break;
    case TipoLinha::Cor: {
        bool ok = false;
        const TColor c = CorDoNome(l->Valor, &ok);
        // The list is searched by the name kept in files, not by the readable caption.
        int i = m_cor->findData(NomeDaCor(c));
        if (i < 0) {
            // A colour of its own stays on offer, before "Outra cor...".
            i = m_cor->count() - 1;
            m_cor->insertItem(i, Amostra(c), NomeParaLer(c), NomeDaCor(c));
        }
        m_cor->setCurrentIndex(i);
        m_editorAtual = m_cor;
        break;
    }
    case TipoLinha::Lista:
    case TipoLinha::ListaFixa:
    case TipoLinha::Sugestoes: {
        m_lista->clear();
        for (int i = 0; i < l->Itens.Count(); ++i)
            m_lista->addItem(l->Itens.Item(i).texto);
        const bool editavel = l->Tipo == TipoLinha::Sugestoes;
        m_lista->setEditable(editavel);
        if (editavel) {
            // Typed text goes to the row but does not become a new entry of the list.
            m_lista->setInsertPolicy(QComboBox::NoInsert);
            m_lista->setCompleter(nullptr);
            // The line edit exists only while the list is editable and is made anew after a fixed
            // list, so it needs the filter each time. Installing it again on the same one does not
            // double it.
            m_lista->lineEdit()->installEventFilter(this);
            m_lista->setEditText(l->Valor);
            // The extra pixel is the one PosicionaEditor takes off, which gives the list its full
            // preferred height.
            l->setFixedHeight(m_lista->sizeHint().height() + 1);
            Empilha();
        } else {
            // A value missing from the items gives -1, and the list then shows no choice.
            m_lista->setCurrentIndex(m_lista->findText(l->Valor));
        }
        m_lista->setEnabled(l->Tipo != TipoLinha::ListaFixa);
        m_editorAtual = m_lista;
        break;
    }
    case TipoLinha::TextoLongo: m_editorAtual = m_botao; break;
    default: break;
    }
    m_aplicando = false;
    PosicionaEditor();
    if (m_editorAtual) {
        // One editor serves every row: it takes the row's label as its name, so a screen
        // reader says which value it edits.
        m_editorAtual->setAccessibleName(m_editorAtual == m_botao ? tx::EditarTexto.arg(l->Rotulo) : l->Rotulo);
        m_editorAtual->setAccessibleDescription(l->Ajuda);
        if (m_editorAtual == m_lista && m_lista->lineEdit())
            m_lista->lineEdit()->setAccessibleName(l->Rotulo);
        m_editorAtual->show();
        m_editorAtual->raise();
        // A fixed list is disabled and cannot take the focus. It then stays on the panel, whose
        // keyPressEvent still moves the selection with the arrows.
        setFocus();
        m_editorAtual->setFocus();
    }
    l->update();
}

// Sends a new value to the object or schema. The row takes the text first and gets its old value
// back if the edit is refused. An unchanged text returns at once, so leaving an editor without
// typing does not touch the object.
void TInspector::AplicaValor(TAbs* l, const QString& texto, int indiceItem)
{
    if (!l || m_aplicando || texto == l->Valor)
        return;
    const QString antigo = l->Valor;
    const int itemAntigo = l->IndiceItem;
    l->Valor = texto;
    // A list row sends the item's value rather than its caption, so it cannot be applied without a
    // valid item index.
    if (l->Tipo == TipoLinha::Lista && (indiceItem < 0 || indiceItem >= l->Itens.Count())) {
        l->Valor = antigo;
        return;
    }
    if (l->Tipo == TipoLinha::ListaFixa || l->Tipo == TipoLinha::TextoFixo)
        return;
    l->IndiceItem = indiceItem;
    QVariant valor(texto);
    // Choosing "Sim", for example, sends "True"; the other types send the text itself.
    if (l->Tipo == TipoLinha::Lista)
        valor = l->Itens.Item(indiceItem).valor;
    const QByteArray nome = l->Propriedade.toLatin1();
    // The object may go and come back while the schema refreshes; the row stays ours.
    TBase* objeto = m_objeto;
    TModelo* esquema = m_esquema;
    // There is nothing to write to, so the row goes back before either hook is called.
    if (m_deObjeto ? !objeto : !esquema) {
        l->Valor = antigo;
        l->IndiceItem = itemAntigo;
        return;
    }
    m_aplicando = true;
    // Runs before the value is tried, so it is also called for one that is then refused. It
    // receives null when the schema itself is edited.
    if (AntesDeAlterar)
        AntesDeAlterar(objeto);
    // A control character (pasted into the box) is no text the schema's files can hold.
    bool ok = std::none_of(texto.begin(), texto.end(),
                           [](QChar c) { return c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r'; });
    if (ok) {
        try {
            // A view of the bytes held by nome, which therefore has to live until the call
            // returns.
            const std::string_view propriedade(nome.constData(), static_cast<size_t>(nome.size()));
            if (objeto)
                EditaPropriedade(objeto, propriedade, valor);
            else if (esquema)
                EditaPropriedade(esquema, propriedade, valor);
        } catch (const std::exception&) {
            ok = false;
        }
    }
    // The selection is compared again because the hook or the edit may have changed it; the text
    // box or list is put back only if it still belongs to this row.
    if (!ok) {
        l->Valor = antigo;
        l->IndiceItem = itemAntigo;
        if (m_selecionada == l && m_editorAtual == m_edit)
            m_edit->setText(antigo);
        else if (m_selecionada == l && m_editorAtual == m_lista && l->Tipo != TipoLinha::Sugestoes)
            m_lista->setCurrentIndex(m_lista->findText(antigo));
    }
    // Cleared before DepoisDeAlterar, so edits made from that hook are not ignored.
    m_aplicando = false;
    l->update();
    if (DepoisDeAlterar)
        DepoisDeAlterar(objeto, ok);
}

// Moves to the next selectable row in the direction of passo. From row 3 with a header at row 4,
// one step down selects row 5. There is no wrapping: at either end, or at an empty row, the
// selection stays.
void TInspector::MoveSelecao(int passo)
{
    if (!m_selecionada)
        return;
    for (int i = m_selecionada->Indice() + passo; i >= 0 && i < QtdLinhas; i += passo) {
        TAbs* l = m_linhas[static_cast<size_t>(i)];
        if (l->Tipo == TipoLinha::Vazia)
            return;
        if (l->Tipo != TipoLinha::Cabecalho) {
            // Leaving a row applies what its editor holds, as focus leaving it would.
            if (m_editorAtual == m_edit)
                AplicaValor(m_selecionada, m_edit->text());
            else if (m_editorAtual == m_lista && m_selecionada->Tipo == TipoLinha::Sugestoes)
                AplicaValor(m_selecionada, m_lista->currentText());
            // Applying the value may have refreshed the panel and cleared the selection already.
            if (m_selecionada)
                SelecionaLinha(m_selecionada, false);
            SelecionaLinha(m_linhas[static_cast<size_t>(i)], true);
            return;
        }
    }
}

// Starts editing with a character typed elsewhere, in the selected row or else in LinhaDigitacao.
// It returns false, with nothing changed, when there is no such row or it is not a text or number
// row.
bool TInspector::DigitaNoInspetor(const QString& caractere)
{
    TAbs* l = m_selecionada ? m_selecionada : LinhaDigitacao;
    if (!l || (l->Tipo != TipoLinha::Texto && l->Tipo != TipoLinha::Numero))
        return false;
    SelecionaLinha(l, true);
    m_edit->setFocus();
    // The character then replaces the old value instead of being added to it.
    m_edit->selectAll();
    // The key code is 0 because the line edit inserts the event's text; a number row's validator
    // still applies to it.
    QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, caractere);
    QCoreApplication::sendEvent(m_edit, &e);
    // Pending events are handled inside this call, so other handlers may run before it returns.
    QCoreApplication::processEvents();
    return true;
}

// Shows the help of the selected row in the label, if one was given. The label is hidden when no
// row is selected, its key is unknown or its entry has no text.
void TInspector::MostraAjuda()
{
    if (!m_lblAjuda)
        return;
    if (m_selecionada && !m_selecionada->Ajuda.isEmpty()) {
        const int i = m_ajuda.ProcuraChave(m_selecionada->Ajuda);
        if (i >= 0 && !m_ajuda.Texto(i).isEmpty()) {
            // A copy, so changing the line ends for the label leaves the stored help as it was.
            QString t = m_ajuda.Texto(i);
            m_lblAjuda->setText(t.replace(QLatin1String("\r\n"), QLatin1String("\n")));
            m_lblAjuda->show();
            return;
        }
    }
    m_lblAjuda->hide();
}

// Edits a long text in a dialog of its own. The breaks go from "a\rb" in the row to "a\r\nb" here
// and "a\nb" in the memo, and return the same way.
void TInspector::EditaTextoLongo()
{
    TAbs* l = m_selecionada;
    if (!l || l->Tipo != TipoLinha::TextoLongo)
        return;
    QString texto = l->Valor;
    texto.replace(u'\r', QLatin1String("\r\n"));
    bool pronto = false;
    // When set, this hook replaces the dialog: it edits the text in place and returns true to
    // accept it.
    if (EditorTexto) {
        pronto = EditorTexto(texto);
    } else {
        QDialog d(window(), Qt::Tool);
        d.setWindowTitle(QStringLiteral("Editor"));
        d.resize(350, 200);
        auto* memo = new QPlainTextEdit(&d);
        QString mostrado = texto;
        memo->setPlainText(mostrado.replace(QLatin1String("\r\n"), QLatin1String("\n")));
        auto* baixo = new QWidget(&d);
        baixo->setFixedHeight(30);
        auto* ok = new QPushButton(QStringLiteral("Pronto"), baixo);
        ok->setGeometry(4, 4, 70, 22);
        ok->setDefault(true);
        auto* cancela = new QPushButton(QStringLiteral("Cancelar"), baixo);
        cancela->setGeometry(79, 4, 70, 22);
        connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
        connect(cancela, &QPushButton::clicked, &d, &QDialog::reject);
        auto* lay = new QVBoxLayout(&d);
        lay->setContentsMargins(0, 0, 0, 0);
        lay->setSpacing(0);
        lay->addWidget(memo, 1);
        lay->addWidget(baixo);
        if (QWidget* w = window())
            d.move(w->geometry().center() - QPoint(175, 100));
        pronto = d.exec() == QDialog::Accepted;
        // Read before the block ends, since the memo is destroyed with the dialog.
        texto = memo->toPlainText().replace(u'\n', QLatin1String("\r\n"));
    }
    static_cast<TMeuBotao*>(m_botao)->Pinta(false);
    // The selection may have changed while the dialog was open; the text is applied only to the
    // row it came from.
    if (pronto && m_selecionada == l)
        AplicaValor(l, TextoComQuebras(texto));
    l->update();
}

// Handles keys and loss of focus for the shared editors. Returning true keeps a key from the
// editor; other events go on to the base class.
bool TInspector::eventFilter(QObject* alvo, QEvent* e)
{
    // The scroll area watches its own widget here too, from before the editors exist.
    const bool editor = m_botao && alvo &&
                        (alvo == m_edit || alvo == m_lista || alvo == m_cor || alvo == m_botao ||
                         (m_lista->lineEdit() && alvo == m_lista->lineEdit()));
    if (!editor || !m_selecionada)
        return QScrollArea::eventFilter(alvo, e);
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // While a list is dropped down, the arrows belong to it and choose among its items.
        const bool listaAberta =
            (alvo == m_lista || alvo == m_cor) && static_cast<QComboBox*>(alvo)->view()->isVisible();
        // With the list closed, the arrows change rows instead of changing the value by one item.
        if ((k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) && !listaAberta) {
            MoveSelecao(k->key() == Qt::Key_Up ? -1 : +1);
            return true;
        }
        if (alvo == m_edit) {
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                AplicaValor(m_selecionada, m_edit->text());
                return true;
            }
            if (k->key() == Qt::Key_Escape) {
                // The old text goes back before the focus moves. The FocusOut that follows then
                // finds nothing changed, and what was typed is dropped.
                m_edit->setText(m_selecionada->Valor);
                setFocus();
                SelecionaLinha(m_selecionada, false);
                return true;
            }
        }
        if (m_lista->lineEdit() && alvo == m_lista->lineEdit() &&
            (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            AplicaValor(m_selecionada, m_lista->currentText());
            return true;
        }
        if (alvo == m_botao && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            EditaTextoLongo();
            return true;
        }
    } else if (e->type() == QEvent::FocusOut) {
        // Leaving the editor applies it (not when focus moves inside the editor itself).
        if (alvo == m_edit && !m_edit->isReadOnly() && m_edit->isVisible())
            AplicaValor(m_selecionada, m_edit->text());
        else if (m_lista->lineEdit() && alvo == m_lista->lineEdit() && m_lista->isVisible())
            AplicaValor(m_selecionada, m_lista->currentText());
    }
    return QScrollArea::eventFilter(alvo, e);
}

void TInspector::resizeEvent(QResizeEvent* e)
{
    QScrollArea::resizeEvent(e);
    // The rows follow the panel's width (they are laid out by hand, not by a layout).
    Empilha();
    // After Empilha, because the editor takes its place from the row's new geometry.
    PosicionaEditor();
}

int TInspector::LarguraNecessaria(const QStringList& rotulos) const
{
    // Measured in bold, the widest form, which headers and the selected row use.
    QFont negrito = font();
    negrito.setBold(true);
    const QFontMetrics fm(negrito);
    // For a widest label of 88 the rows need 2 * (88 + 12) = 200; the label box is then 94 wide,
    // which leaves 6 to spare. Without labels the width is 24 plus the scroll bar and frame.
    int maior = 0;
    for (const QString& r : rotulos)
        maior = qMax(maior, fm.horizontalAdvance(r));
    // The label is drawn from x 4 to half the row less 6; the vertical scroll bar may
    // take its share of the panel.
    return 2 * (maior + 12) + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * frameWidth();
}

// Serves the arrows when the panel itself has the focus; with an editor focused, eventFilter takes
// them first.
void TInspector::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) {
        MoveSelecao(e->key() == Qt::Key_Up ? -1 : +1);
        return;
    }
    QScrollArea::keyPressEvent(e);
}
