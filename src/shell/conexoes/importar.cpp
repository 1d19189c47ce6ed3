/*
 * Asks where a schema is to come from, reads it and builds a new logical schema with the result.
 * The dialog only collects and checks: Fonte derives the source from the radio buttons, Habilita
 * follows it, and Pedido turns the fields into a request once the dialog is accepted.
 * importarExecute then prepares the connection if a server is needed, reads the source, and only
 * after a successful read touches the open documents. Recarrega fills m_lista and the connection
 * combo together, because a combo row is used as an index into that list.
 */
#include "conexoes/importar.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "conexoes/conexoes.h"
#include "conexoes/textos.h"
#include "conversao.h"
#include "ddl.h"
#include "documento/abertos.h"
#include "documento/modelo.h"
#include "janela/caixas.h"
#include "janela/dm.h"
#include "janela/principal.h"
#include "template/template.h"

using importacao::TFonteDoEsquema;
using importacao::TMotor;

// The dialog is run through this replaceable function, so another one can fill in the fields and
// answer without opening a window.
std::function<bool(TvxFmImportar&)> TvxFmImportar::Executa = [](TvxFmImportar& d) {
    return d.exec() == QDialog::Accepted;
};

TvxFmImportar::TvxFmImportar(TvxDM& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("vxFmImportar"));
    setWindowTitle(txtcon::Importar);
    auto* layout = new QVBoxLayout(this);
    auto* grade = new QGridLayout;
    layout->addLayout(grade);

    // The three source buttons have the dialog as their common parent, which is what makes Qt keep
    // them mutually exclusive without a button group.
    m_daConexao = new QRadioButton(QStringLiteral("Da &conexão:"), this);
    m_conexao = new QComboBox(this);
    m_conexao->setObjectName(QStringLiteral("Conexao"));
    m_conexao->setMinimumWidth(240);
    auto* editar = new QPushButton(QStringLiteral("Cone&xões..."), this);
    editar->setObjectName(QStringLiteral("EditarConexoes"));
    grade->addWidget(m_daConexao, 0, 0);
    grade->addWidget(m_conexao, 0, 1);
    grade->addWidget(editar, 0, 2);
    auto* rotuloEsquema = new QLabel(QStringLiteral("&Esquema (PostgreSQL) ou banco (MariaDB):"), this);
    m_esquema = new QLineEdit(this);
    m_esquema->setObjectName(QStringLiteral("Esquema"));
    m_esquema->setPlaceholderText(QStringLiteral("public; no MariaDB, o banco da conexão"));
    rotuloEsquema->setBuddy(m_esquema);
    grade->addWidget(rotuloEsquema, 1, 0);
    grade->addWidget(m_esquema, 1, 1, 1, 2);

    // Builds one row of the grid for a file source. The radio button and the field go into the
    // members passed by reference; the browse button is returned, so that each row can be
    // connected with its own filter.
    const auto arquivo = [this, grade](int linha, const QString& rotulo, QRadioButton*& radio, QLineEdit*& campo,
                                       const char* nome) {
        radio = new QRadioButton(rotulo, this);
        campo = new QLineEdit(this);
        campo->setObjectName(QLatin1String(nome));
        auto* procura = new QToolButton(this);
        procura->setText(QStringLiteral("..."));
        grade->addWidget(radio, linha, 0);
        grade->addWidget(campo, linha, 1);
        grade->addWidget(procura, linha, 2);
        return procura;
    };
    QToolButton* procuraBanco = arquivo(2, QStringLiteral("Do arquivo &SQLite:"), m_doArquivo, m_arquivo, "Arquivo");
    QToolButton* procuraRoteiro = arquivo(3, QStringLiteral("Do &roteiro SQL:"), m_doRoteiro, m_roteiro, "Roteiro");
    auto* rotuloDialeto = new QLabel(QStringLiteral("&Dialeto do roteiro:"), this);
    m_dialeto = new QComboBox(this);
    m_dialeto->setObjectName(QStringLiteral("Dialeto"));
    // Each item carries its TFonteDoEsquema value as data, and Habilita and Pedido read that
    // instead of the row, so the items can be reordered or reworded freely.
    m_dialeto->addItem(QStringLiteral("PostgreSQL"), int(TFonteDoEsquema::RoteiroPostgreSQL));
    m_dialeto->addItem(QStringLiteral("SQLite"), int(TFonteDoEsquema::RoteiroSQLite));
    m_dialeto->addItem(QStringLiteral("MariaDB / MySQL (roda na conexão, num banco de rascunho)"),
                       int(TFonteDoEsquema::RoteiroMariaDB));
    rotuloDialeto->setBuddy(m_dialeto);
    grade->addWidget(rotuloDialeto, 4, 0);
    grade->addWidget(m_dialeto, 4, 1, 1, 2);

    auto* botoes = new QDialogButtonBox(this);
    auto* importar = botoes->addButton(QStringLiteral("&Importar"), QDialogButtonBox::AcceptRole);
    importar->setDefault(true);
    botoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    layout->addWidget(botoes);

    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(editar, &QPushButton::clicked, this, [this] {
        TvxFmConexoes d(m_dm, this);
        if (TvxFmConexoes::Executa(d))
            Recarrega();
    });
    connect(procuraBanco, &QToolButton::clicked, this, [this] {
        Procura(m_arquivo, QStringLiteral("Banco SQLite|*.db;*.sqlite;*.sqlite3|Todos os arquivos|*"),
                QStringLiteral("db"));
    });
    connect(procuraRoteiro, &QToolButton::clicked, this, [this] {
        Procura(m_roteiro, QStringLiteral("Script SQL|*.sql|Todos os arquivos|*"), QStringLiteral("sql"));
    });
    // A change of source fires toggled twice, for the button going off and for the one going on.
    // Habilita works everything out from the current state, so the last call settles it.
    for (QRadioButton* r : {m_daConexao, m_doArquivo, m_doRoteiro})
        connect(r, &QRadioButton::toggled, this, [this] { Habilita(); });
    connect(m_dialeto, &QComboBox::currentIndexChanged, this, [this] { Habilita(); });

    // Must come before the choice of the initial source, which depends on m_lista: with no kept
    // connection the dialog starts on the SQLite file.
    Recarrega();
    (m_lista.empty() ? m_doArquivo : m_daConexao)->setChecked(true);
    Habilita();
    if (parent) {
        // The size is settled first, because the centring below uses half of it.
        adjustSize();
        const QRect janela = parent->window()->geometry();
        move(janela.center() - rect().center());
    }
}

void TvxFmImportar::Recarrega()
{
    m_lista = conexoes::Carrega();
    conexoes::PreencheCombo(m_conexao, m_lista);
}

TvxFmImportar::Origem TvxFmImportar::Fonte() const
{
    // The script is the fallback: it is the answer whenever neither of the other two buttons is
    // checked.
    return m_daConexao->isChecked() ? DaConexao : (m_doArquivo->isChecked() ? DoArquivoSQLite : DoRoteiro);
}

void TvxFmImportar::Habilita()
{
    const Origem o = Fonte();
    const bool roteiroMaria =
        o == DoRoteiro && m_dialeto->currentData().toInt() == int(TFonteDoEsquema::RoteiroMariaDB);
    // A MariaDB script runs on the connection's server, in a scratch database named in "Esquema".
    m_conexao->setEnabled(o == DaConexao || roteiroMaria);
    m_esquema->setEnabled(o == DaConexao || roteiroMaria || o == DoRoteiro);
    m_arquivo->setEnabled(o == DoArquivoSQLite);
    m_roteiro->setEnabled(o == DoRoteiro);
    m_dialeto->setEnabled(o == DoRoteiro);
}

void TvxFmImportar::Procura(QLineEdit* campo, const QString& filtro, const QString& extensao)
{
    // Goes in with the field's current text and comes back with the chosen path; the field changes
    // only when the file dialog is accepted.
    QString arquivo = campo->text();
    int indice = 1;
    if (m_dm.ExecutaComFiltro(TvxDM::OpenXML, filtro, extensao, arquivo, indice, this))
        campo->setText(arquivo);
}

// Both outputs p and precisaDoServidor are reset at the start, but a refusal can leave p partly
// filled, so the results count only when this returns true. g is assigned only on the paths that
// look up a connection. p.Conexao is left at its default here; importarExecute hands it to Prepara
// when a server is needed.
bool TvxFmImportar::Pedido(importacao::TPedido& p, TConexaoGuardada& g, bool& precisaDoServidor)
{
    const Origem o = Fonte();
    p = importacao::TPedido();
    p.Esquema = m_esquema->text().trimmed();
    precisaDoServidor = false;
    // Returns false so that a caller can warn and refuse in a single expression.
    const auto falta = [this](const QString& texto) {
        caixas::Caixa(this, caixas::Erro, txtcon::Importar, texto);
        return false;
    };
    const auto conexao = [&]() {
        // The index is -1 when no row is selected; the upper bound also rejects a row that has no
        // entry in m_lista.
        const int i = m_conexao->currentIndex();
        if (i < 0 || i >= static_cast<int>(m_lista.size()))
            return false;
        g = m_lista[static_cast<size_t>(i)];
        return true;
    };
    if (o == DoArquivoSQLite) {
        p.Fonte = TFonteDoEsquema::SQLite;
        p.Arquivo = m_arquivo->text().trimmed();
        // The message is shown only for an empty path, as a filled one ends the expression before
        // falta is reached.
        return !p.Arquivo.isEmpty() || falta(QStringLiteral("Escolha o arquivo SQLite."));
    }
    if (o == DoRoteiro) {
        p.Fonte = static_cast<TFonteDoEsquema>(m_dialeto->currentData().toInt());
        p.Arquivo = m_roteiro->text().trimmed();
        if (p.Arquivo.isEmpty())
            return falta(QStringLiteral("Escolha o roteiro SQL."));
        // The other dialects need no more than the file. For MariaDB a server, and so a
        // connection, is required as well.
        if (p.Fonte != TFonteDoEsquema::RoteiroMariaDB)
            return true;
        // conexao() has to be tested first: it fills g, whose engine is examined next.
        if (!conexao() || g.Conexao.Motor != TMotor::MariaDB || p.Esquema.isEmpty())
            return falta(QStringLiteral("Um roteiro MariaDB roda num servidor: escolha uma conexão MariaDB e, em "
                                        "\"Esquema\", o nome do banco de rascunho (que não pode existir)."));
        precisaDoServidor = true;
        return true;
    }
    if (!conexao())
        return falta(txtcon::NenhumaConexao);
    switch (g.Conexao.Motor) {
    // A kept SQLite connection becomes the same request as a file picked by hand, and needs no
    // server, so Prepara is not called for it.
    case TMotor::SQLite:
        p.Fonte = TFonteDoEsquema::SQLite;
        p.Arquivo = g.Conexao.Arquivo;
        break;
    case TMotor::PostgreSQL:
        p.Fonte = TFonteDoEsquema::PostgreSQL;
        precisaDoServidor = true;
        break;
    case TMotor::MariaDB:
        p.Fonte = TFonteDoEsquema::MariaDB;
        precisaDoServidor = true;
        break;
    }
    return true;
}

// ---------------------------------------------------------------------------
// the main window's command

namespace {

// The new schema's name: the database's, the file's or the script's.
QString NomeDaFonte(const importacao::TPedido& p)
{
    // Covers SQLite files and scripts, whatever the dialect. Only the last suffix is dropped:
    // loja.v2.db gives loja.v2.
    if (!p.Arquivo.isEmpty())
        return QFileInfo(p.Arquivo).completeBaseName();
    // Database vendas with schema fiscal gives vendas.fiscal, while an empty schema or public
    // gives just vendas.
    if (p.Fonte == TFonteDoEsquema::PostgreSQL && !p.Esquema.isEmpty() && p.Esquema != u"public")
        return p.Conexao.Banco + u'.' + p.Esquema;
    if (p.Fonte == TFonteDoEsquema::MariaDB && !p.Esquema.isEmpty())
        return p.Esquema;
    return p.Conexao.Banco;
}

} // namespace

void TvxFmPrincipal::importarExecute()
{
    TvxFmImportar dialogo(m_dm, this);
    if (!TvxFmImportar::Executa(dialogo))
        return;
    importacao::TPedido pedido;
    TConexaoGuardada g;
    bool servidor = false;
    // The order matters: Pedido sets servidor and g, which the rest of the condition uses. Prepara
    // runs only for a source on a server, and its refusal ends the command here.
    if (!dialogo.Pedido(pedido, g, servidor) || (servidor && !conexoes::Prepara(this, g, pedido.Conexao)))
        return;
    importacao::TDescricao d;
    {
        // Override cursors are stacked, so each one set needs its own restore; a return placed
        // between the two would leave the wait cursor on.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        d = importacao::Le(pedido);
        QGuiApplication::restoreOverrideCursor();
    }
    // Tested before the open documents are touched, so a failed read leaves them as they were. The
    // first note, if there is one, supplies the message.
    if (d.Falhou) {
        MostraMensagem(nullptr, d.Notas.empty() ? QString() : d.Notas.front().Linha(), false);
        return;
    }
    // As a file is opened: into a new schema, and the new untouched one of the start
    // (or of "Novo") gives way to it.
    if (!m_semModelo && m_modeloAtual && m_modeloAtual->Novo && !m_modeloAtual->Modificado()) {
        // FechaModelo takes no argument, so the schema to be closed is brought to the front first.
        m_documentos->MostraModelo(m_modeloAtual);
        m_documentos->FechaModelo();
        m_modeloAtual = nullptr;
    }
    TModelo* m = NovoEsquemaLogico(*m_documentos);
    if (!m)
        return;
    // The template that goes with the source is imported before the tables are built. A failure
    // here is reported but does not stop the import.
    if (const QString f = m->Template().Importa(TemplateDoPrograma(importacao::TemplateDaFonte(pedido.Fonte)));
        !f.isEmpty())
        MostraMensagem(nullptr, f, true);
    m->NomeEsquema = NomeDaFonte(pedido);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const std::vector<importacao::TNota> notas = importacao::ConstroiEsquema(d, *m);
    QGuiApplication::restoreOverrideCursor();
    m->RegistraLog(txtcon::Importado.arg(NomeDaFonte(pedido)).arg(d.Tabelas.size()), false, true);
    m->MarcaAlterado(true);
    // The notes are in the log: it is shown when there are any.
    if (!notas.empty() && !Acao(QStringLiteral("verLogs"))->isChecked()) {
        // setChecked does not emit the action's triggered signal, so the command is called by hand
        // after the mark is set.
        Acao(QStringLiteral("verLogs"))->setChecked(true);
        verLogsExecute();
    }
    // Takes the pointer from the document manager again, since it may have been cleared above, and
    // does so before the window is refreshed.
    m_modeloAtual = m_documentos->ModeloExibido();
    AtualizaJanela();
}

// The result is not needed: no list of connections is held here, and each import dialog loads its
// own when it is created.
void TvxFmPrincipal::conexoesExecute()
{
    TvxFmConexoes dialogo(m_dm, this);
    TvxFmConexoes::Executa(dialogo);
}
