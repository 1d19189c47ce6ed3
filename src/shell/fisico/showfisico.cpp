/*
 * Shows a generated SQL script in an editable window, colours it, and lets the user save it or run
 * it against a database. Carrega puts the text in and then turns the highlighter on; until then
 * the caret panels and the Insert key handling stay idle. Edits are tracked by the document's
 * modified flag, which loading and a successful save clear and which the question on closing
 * reads. Saving and applying both take the editor's current text, so edits made by hand are
 * included.
 */
#include "fisico/showfisico.h"

#include "fisico/problemas.h"
#include "verifica.h"
#include "paleta.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QTextBlock>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSet>
#include <QListWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "aplicacao.h"
#include "conexoes/conexoes.h"
#include "conexoes/textos.h"
#include "io/xmlio.h"
#include "janela/caixas.h"
#include "janela/dm.h"

namespace {
constexpr int Largura = 595, Altura = 381;
const QColor Azul(0, 0, 255);
const QColor Verde(0, 128, 0);

bool LetraDePalavra(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// Words separated by blanks and control characters; a run in double quotes is one word
// (without its quotes).
QStringList Separa(const QString& texto)
{
    QStringList r;
    qsizetype i = 0;
    const qsizetype n = texto.size();
    while (i < n) {
        while (i < n && texto[i] <= u' ')
            ++i;
        if (i >= n)
            break;
        QString palavra;
        // A quote counts only at the start of a word: x"y z" splits into x"y and z". Two quotes
        // side by side give an empty word, which the caller has to expect.
        if (texto[i] == u'"') {
            const qsizetype fim = texto.indexOf(u'"', i + 1);
            // For "ON UPDATE" in quotes starting at 0, the closing quote is at 10 and 9 characters
            // are taken from position 1. With no closing quote the length is -1, which makes mid
            // take the rest of the text.
            palavra = texto.mid(i + 1, fim < 0 ? -1 : fim - i - 1);
            i = fim < 0 ? n : fim + 1;
        } else {
            const qsizetype ini = i;
            while (i < n && texto[i] > u' ')
                ++i;
            palavra = texto.mid(ini, i - ini);
        }
        r << palavra;
    }
    return r;
}
} // namespace

// ---------------------------------------------------------------------------
// colouring

TRealceSQL::TRealceSQL(QTextDocument* documento) : QSyntaxHighlighter(documento)
{
}

QStringList TRealceSQL::PalavrasDoRoteiro(const QStringList& entradas)
{
    QStringList todas = entradas;
    todas << QStringLiteral("ALTER") << QStringLiteral("ADD") << QStringLiteral("FOREIGN") << QStringLiteral("KEY")
          << QStringLiteral("REFERENCES") << QStringLiteral("ON") << QStringLiteral("UPDATE") << QStringLiteral("SET")
          << QStringLiteral("NULL") << QStringLiteral("DELETE") << QStringLiteral("CASCADE")
          << QStringLiteral("RESTRICT") << QStringLiteral("ACTION") << QStringLiteral("DEFAULT");
    // Joining with blanks and splitting again breaks up entries that hold several words: an entry
    // CREATE TABLE becomes two keywords, unless it carries its own double quotes.
    QString junto = todas.join(u' ');
    QStringList r;
    QSet<QString> vistas;
    // Compared with whole words, so a lone "(" is dropped while a word that merely contains one,
    // such as VARCHAR(, is kept.
    static const QSet<QString> colchetes = {"(", ")", "[", "]", "{", "}"};
    // The order of first appearance is kept. Empty words must be left out here because
    // DefinePalavras reads the first character of each keyword. The comparison respects letter
    // case, so "on" and "ON" would both stay.
    for (const QString& p : Separa(junto))
        // A repeated word would only colour the same places again.
        if (!p.isEmpty() && !colchetes.contains(p) && !vistas.contains(p)) {
            vistas.insert(p);
            r << p;
        }
    return r;
}

void TRealceSQL::DefinePalavras(const QStringList& palavras)
{
    m_palavras = palavras;
    m_porInicial.clear();
    // Reads p[0], so an empty keyword is not allowed in the list.
    for (const QString& p : m_palavras)
        m_porInicial[p[0]] << p;
    // Must be set before rehighlight, since highlightBlock returns at once while it is false.
    m_ativo = true;
    rehighlight();
}

void TRealceSQL::highlightBlock(const QString& texto)
{
    if (!m_ativo)
        return;
    const qsizetype n = texto.size();
    QTextCharFormat normal;
    normal.setFontWeight(QFont::Bold);
    // The formats are laid down in layers: a later setFormat replaces an earlier one over the same
    // characters. Bold comes first, then keywords, then comments, and changing that order changes
    // which colour wins.
    setFormat(0, static_cast<int>(n), normal);

    QTextCharFormat palavra = normal;
    // The classic blue and green, made lighter where the editor's background is dark.
    const QColor fundo = QGuiApplication::palette().color(QPalette::Base);
    palavra.setForeground(paleta::Legivel(Azul, fundo));
    // Whole words only, letter case kept: a keyword must not touch a letter, digit or
    // underscore on either side.
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && LetraDePalavra(texto[i - 1]))
            continue;
        // Only the keywords that begin with this character are compared in full; the index is
        // rebuilt with each new keyword list.
        const auto candidatas = m_porInicial.constFind(texto[i]);
        if (candidatas == m_porInicial.cend())
            continue;
        for (const QString& p : *candidatas) {
            // The position just past the candidate. With the keyword KEY at 0, the text KEYS has
            // the letter S at 3 and is refused, while "KEY(" has a bracket there and is coloured.
            const qsizetype fim = i + p.size();
            if (fim <= n && (fim == n || !LetraDePalavra(texto[fim])) && QStringView(texto).mid(i, p.size()) == p)
                setFormat(static_cast<int>(i), static_cast<int>(p.size()), palavra);
        }
    }

    // Comments last: the words inside them are green too.
    QTextCharFormat comentario;
    comentario.setForeground(paleta::Legivel(Verde, fundo));
    comentario.setFontItalic(true);
    comentario.setFontWeight(QFont::Normal);
    // The state handed on to the next line: 0 when no block comment is open at the end of this
    // one, 1 when one is. Qt reports -1 as the previous state of the first line, which counts as
    // not open here.
    int estado = 0;
    qsizetype pos = 0;
    if (previousBlockState() == 1) {
        // The line begins inside a comment opened above, so the end mark is looked for from the
        // first character, without needing a start mark.
        const qsizetype fim = texto.indexOf(QLatin1String("*/"));
        if (fim < 0) {
            setFormat(0, static_cast<int>(n), comentario);
            estado = 1;
            pos = n;
        } else {
            setFormat(0, static_cast<int>(fim + 2), comentario);
            pos = fim + 2;
        }
    }
    while (estado == 0) {
        const qsizetype ini = texto.indexOf(QLatin1String("/*"), pos);
        if (ini < 0)
            break;
        const qsizetype fim = texto.indexOf(QLatin1String("*/"), ini + 2);
        if (fim < 0) {
            setFormat(static_cast<int>(ini), static_cast<int>(n - ini), comentario);
            estado = 1;
        } else {
            setFormat(static_cast<int>(ini), static_cast<int>(fim + 2 - ini), comentario);
            pos = fim + 2;
        }
    }
    // Qt colours the following line again when this value differs from the one stored before. That
    // is how opening or closing a block comment in one line reaches the lines below it.
    setCurrentBlockState(estado);
    const qsizetype linha = texto.indexOf(QLatin1String("--"));
    if (linha >= 0)
        setFormat(static_cast<int>(linha), static_cast<int>(n - linha), comentario);
}

// ---------------------------------------------------------------------------
// the window

std::function<void(TvxFmShowFisico&)> TvxFmShowFisico::Executa = [](TvxFmShowFisico& j) { j.exec(); };

TvxFmShowFisico::TvxFmShowFisico(TvxDM& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("vxFmShowFisico"));
    setWindowTitle(QStringLiteral("Resultado da conversão"));
    resize(Largura, Altura);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* barra = new QToolBar(this);
    barra->setWindowTitle(QStringLiteral("Script"));
    auto botao = [&](const QString& texto, const char* nome) {
        auto* b = new QToolButton(barra);
        b->setText(texto);
        b->setObjectName(QString::fromLatin1(nome));
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
        b->setAutoRaise(true);
        return b;
    };
    m_fechar = botao(QStringLiteral("Fechar"), "btnFechar");
    m_salvar = botao(QStringLiteral("Salvar Como"), "sc");
    barra->addWidget(m_fechar);
    barra->addSeparator();
    barra->addWidget(m_salvar);
    barra->addSeparator();
    m_aplicar = botao(txtcon::Aplicar, "aplicar");
    barra->addWidget(m_aplicar);
    layout->addWidget(barra);

    m_problemas = new TListaDeProblemas(this);
    m_problemas->setMaximumHeight(110);
    m_problemas->hide();
    layout->addWidget(m_problemas);

    m_ddl = new QPlainTextEdit(this);
    m_ddl->setObjectName(QStringLiteral("DDL"));
    m_ddl->setAccessibleName(QStringLiteral("Script"));
    // Tahoma's bold is drawn here from the bitmaps of the screen sizes only; at 16 pixels
    // it would look regular, so the script takes the face that stands in for Tahoma.
    QFont fonte(QStringLiteral("DejaVu Sans"));
    fonte.setPixelSize(16);
    fonte.setBold(true);
    m_ddl->setFont(fonte);
    m_ddl->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_ddl->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_ddl->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The filter lets the window see the Insert key before the editor handles it.
    m_ddl->installEventFilter(this);
    layout->addWidget(m_ddl, 1);
    // The highlighter becomes a child of the document and is deleted with it. It stays inactive
    // until Carrega gives it keywords.
    m_realce = new TRealceSQL(m_ddl->document());

    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    // From left to right the panels show the caret's line, its column, the insert or overwrite
    // mode, and the count of problems.
    const int larguras[4] = {65, 40, 40, 160};
    for (int i = 0; i < 4; ++i) {
        m_paineis[i] = new QLabel(status);
        m_paineis[i]->setFixedWidth(larguras[i]);
        m_paineis[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        if (i < 3)
            m_paineis[i]->setAlignment(Qt::AlignCenter);
        status->addWidget(m_paineis[i]);
    }
    m_paineis[2]->setText(QStringLiteral("ins"));
    layout->addWidget(status);

    // reject is virtual and overridden below, so this button goes through the question about
    // unsaved changes.
    connect(m_fechar, &QToolButton::clicked, this, &TvxFmShowFisico::reject);
    connect(m_salvar, &QToolButton::clicked, this, [this] { SalvaScript(); });
    connect(m_aplicar, &QToolButton::clicked, this, [this] { AplicaAoBanco(); });
    connect(m_ddl, &QPlainTextEdit::cursorPositionChanged, this, [this] { DDLSelectionChange(); });

    if (parent) {
        const QRect janela = parent->window()->geometry();
        move(janela.center() - rect().center());
    }
}

void TvxFmShowFisico::Carrega(const QString& roteiro, const QStringList& palavras, bool houveErro)
{
    // Only remembered here and read when the window is shown, so Carrega has to run before that
    // for the warning to appear.
    m_houveErro = houveErro;
    QString texto = roteiro;
    // The pairs go first: replacing single CRs before them would turn each CR LF into two line
    // breaks.
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    m_ddl->setPlainText(texto);
    m_realce->DefinePalavras(TRealceSQL::PalavrasDoRoteiro(palavras));
    // Cleared after the text and its colours are in place, so that PodeFechar asks only about
    // later edits.
    m_ddl->document()->setModified(false);
    // Called directly because the caret signals of a first load arrive while the highlighter is
    // still off, when the panels are not updated.
    DDLSelectionChange();
}

void TvxFmShowFisico::MostraProblemas(const std::vector<TProblema>& problemas, std::function<void(TBase*)> aoEscolher)
{
    m_problemas->Mostra(problemas, std::move(aoEscolher));
    m_problemas->setVisible(!problemas.empty());
    // Contagem reads the list, so it has to be asked after Mostra has refilled it.
    m_paineis[3]->setText(m_problemas->Contagem());
}

QString TvxFmShowFisico::Painel(int i) const
{
    return i >= 0 && i < 4 ? m_paineis[i]->text() : QString();
}

void TvxFmShowFisico::DDLSelectionChange()
{
    if (!m_realce->Ativo())
        return;
    const QTextCursor c = m_ddl->textCursor();
    const QTextDocument* d = m_ddl->document();
    // As many lines as the script has: a final line break does not open another.
    int linhas = d->blockCount();
    // A block's length includes its separator, so an empty last block has length 1. The text "A",
    // break, "B", break has three blocks but is counted as two lines.
    if (linhas > 1 && d->lastBlock().length() <= 1)
        --linhas;
    // Pads to at least two digits: 7 becomes 07, and 123 stays 123.
    auto doisDigitos = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    // Qt counts blocks and positions from 0, the panels from 1.
    m_paineis[0]->setText(doisDigitos(c.blockNumber() + 1) + QStringLiteral(" de ") + doisDigitos(linhas));
    m_paineis[1]->setText(doisDigitos(c.positionInBlock() + 1));
}

bool TvxFmShowFisico::eventFilter(QObject* alvo, QEvent* e)
{
    if (alvo == m_ddl && e->type() == QEvent::KeyPress && m_realce->Ativo()) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // Insert with Shift or Ctrl is the usual paste and copy, so with a modifier the key is
        // left to the editor.
        if (k->key() == Qt::Key_Insert &&
            !(k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
            m_ddl->setOverwriteMode(!m_ddl->overwriteMode());
            m_paineis[2]->setText(m_ddl->overwriteMode() ? QStringLiteral("ovr") : QStringLiteral("ins"));
            // Ends the handling of the key, so the editor does not act on it as well.
            return true;
        }
    }
    return QDialog::eventFilter(alvo, e);
}

QString TvxFmShowFisico::TextoParaGravar() const
{
    QString texto = m_ddl->toPlainText();
    // An empty script stays empty, and a text that already ends in a break gets no second one:
    // "A", break, "B" is saved as A CR LF B CR LF.
    if (!texto.isEmpty() && !texto.endsWith(u'\n'))
        texto += u'\n';
    return texto.replace(u'\n', QLatin1String("\r\n"));
}

bool TvxFmShowFisico::SalvaScript()
{
    QString arquivo;
    int filtro = 1;
    // Giving up in the file dialog returns false without a message; PodeFechar passes that on, and
    // the window stays open.
    if (!m_dm.Executa(TvxDM::SaveSQL, arquivo, filtro, this))
        return false;
    // Written whole or not at all: a failure leaves any earlier file as it was.
    if (!xmlio::GravaArquivo(TextoParaGravar().toUtf8(), arquivo)) {
        caixas::Caixa(this, caixas::Erro, QStringLiteral("Falha ao salvar"),
                      QStringLiteral("Erro ao salvar o arquivo"));
        return false;
    }
    // Only a successful write clears the flag, so after a failure closing still asks about the
    // changes.
    m_ddl->document()->setModified(false);
    return true;
}

bool TvxFmShowFisico::PodeFechar()
{
    if (!m_ddl->document()->isModified())
        return true;
    switch (caixas::Caixa(this, caixas::Questao, QStringLiteral("Salvar esquema físico"),
                          QStringLiteral("Foram feitas alterações no modelo físico gerado. Deseja salvá-las?"),
                          QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes)) {
    // Choosing to save closes the window only if the save goes through.
    case QMessageBox::Yes: return SalvaScript();
    case QMessageBox::No: return true;
    default: return false;
    }
}

bool TvxFmShowFisico::AplicaAoBanco()
{
    using importacao::TMotor;
    TvxFmEscolheConexao escolha(m_dm, txtcon::Aplicar, this);
    TConexaoGuardada g;
    if (!TvxFmEscolheConexao::Executa(escolha))
        return false;
    // Separate from the cancelled dialog above, which ends quietly: here the dialog was confirmed
    // but gave no connection, and the user is told so.
    if (!escolha.Escolhida(g)) {
        caixas::Caixa(this, caixas::Erro, txtcon::Aplicar, txtcon::NenhumaConexao);
        return false;
    }
    const QString onde = g.Conexao.Descricao();
    const QString pergunta = txtcon::Confirma.arg(onde) + u'\r' +
                             (g.Conexao.Motor == TMotor::MariaDB ? txtcon::MariaGrava : txtcon::UmaTransacao);
    if (!caixas::Pergunta(this, txtcon::Aplicar, pergunta, false))
        return false;
    importacao::TConexao c;
    if (!conexoes::Prepara(this, g, c))
        return false;
    // The script as it stands in the editor, so that the engine's places are the editor's.
    const QByteArray roteiro = m_ddl->toPlainText().toUtf8();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const importacao::TResultadoDaAplicacao r = importacao::Aplica(roteiro, c);
    // Restored before any message box opens, so that the boxes do not show the wait cursor.
    QGuiApplication::restoreOverrideCursor();
    if (r.Aplicado) {
        caixas::Caixa(this, caixas::Informacao, txtcon::Aplicar, txtcon::Aplicado.arg(onde).arg(r.Instrucoes));
        return true;
    }
    // A negative start means the result names no place in the script, and the editor's selection
    // is left alone.
    if (r.Inicio >= 0) {
        // The result's places are byte offsets in the UTF-8 text, while the editor counts UTF-16
        // units. "ação" takes 6 bytes but 4 positions, so the bytes before the place are decoded
        // and measured.
        const auto emCaracteres = [&roteiro](qsizetype bytes) {
            return static_cast<int>(QString::fromUtf8(roteiro.left(bytes)).size());
        };
        QTextCursor cursor(m_ddl->document());
        cursor.setPosition(emCaracteres(r.Inicio));
        // KeepAnchor leaves the start where it was set, which turns the move into a selection of
        // the statement.
        cursor.setPosition(emCaracteres(r.Fim), QTextCursor::KeepAnchor);
        m_ddl->setTextCursor(cursor);
        m_ddl->ensureCursorVisible();
        m_ddl->setFocus();
    }
    QString texto =
        r.Posicao.isEmpty() ? r.Mensagem : QStringLiteral("Erro: ") + r.Posicao + QStringLiteral(":\r") + r.Mensagem;
    // With a position the text also says what became of the statements already run: none were
    // applied, they were undone, or they remained. Without one, the message stands alone.
    if (!r.Posicao.isEmpty())
        texto += u'\r' + (r.Instrucoes == 0 ? txtcon::NadaAplicado
                                            : (r.Desfeito ? txtcon::Desfeitas : txtcon::Ficaram).arg(r.Instrucoes));
    caixas::Caixa(this, caixas::Erro, txtcon::Aplicar, texto);
    return false;
}

void TvxFmShowFisico::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A window can receive more than one show event; the flag keeps the warning to the first.
    if (m_houveErro && !m_avisou) {
        m_avisou = true;
        // A modal box opened straight from the show event would hold up the window's own
        // appearance. The zero timer runs it from the event loop instead, and passing this as
        // context drops the call if the window is destroyed first.
        QTimer::singleShot(0, this, [this] {
            if (m_dm.MostraLog)
                m_dm.MostraLog();
            caixas::Caixa(
                this, caixas::Aviso, QStringLiteral("Falha(s) no processo de conversão"),
                QStringLiteral("Verifique o log de conversão. Pelo menos uma inconsistência foi encontrada!"));
        });
    }
}

// "Fechar", Escape and the window's close all ask the same question.
void TvxFmShowFisico::reject()
{
    if (PodeFechar())
        QDialog::reject();
}

void TvxFmShowFisico::closeEvent(QCloseEvent* e)
{
    // The event is refused and reject decides: if the user agrees, QDialog::reject hides the
    // window, otherwise it stays as it is.
    e->ignore();
    reject();
}
