/*
 * Edits the list of kept connections, tests them and lets the user choose one. The editor works on
 * copies: m_lista holds the connections and m_textos their options as typed, both in the row order
 * of the list widget, while m_atual tells which row the fields belong to. Changing row first
 * stores the fields into the old row and then loads the new one. The file is written when Confirma
 * passes, and keyring entries that are no longer wanted are dropped after that. Prepara turns a
 * kept connection into one with its password, and the chooser reloads its combo after an accepted
 * edit.
 */
#include "conexoes/conexoes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "aplicacao.h"
#include "chaveiro.h"
#include "conexoes/textos.h"
#include "janela/caixas.h"
#include "janela/dm.h"

using importacao::TConexao;
using importacao::TMotor;

namespace {

// The engines in the order the combo lists them.
constexpr TMotor Motores[] = {TMotor::PostgreSQL, TMotor::MariaDB, TMotor::SQLite};

// Gives the combo row of an engine, so it depends on Motores and the combo sharing one order. An
// engine outside the table falls back to row 0, PostgreSQL.
int IndiceDoMotor(TMotor m)
{
    for (int i = 0; i < 3; ++i)
        if (Motores[i] == m)
            return i;
    return 0;
}

// What the keyring knows a connection by: its engine, place, database and user.
bool MesmaEntrada(const TConexao& a, const TConexao& b)
{
    // Name and options are left out on purpose of the comparison: renaming a connection or
    // changing its options keeps its password, while another port or user makes it a different
    // entry.
    return a.Motor == b.Motor && a.Host == b.Host && a.Soquete == b.Soquete && a.Servico == b.Servico &&
           a.Porta == b.Porta && a.Banco == b.Banco && a.Usuario == b.Usuario;
}

// Shows the wait cursor for as long as the object lives, early returns included. Qt stacks
// override cursors, so each set needs exactly one restore; a copy would restore twice, hence the
// deleted copy operations.
struct Ampulheta {
    Ampulheta() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Ampulheta() { QGuiApplication::restoreOverrideCursor(); }
    Ampulheta(const Ampulheta&) = delete;
    Ampulheta& operator=(const Ampulheta&) = delete;
};

// A cancel returns false and leaves senha untouched. An empty password confirmed with OK still
// counts as an answer.
bool PedeSenhaReal(QWidget* pai, const QString& descricao, QString& senha)
{
    bool ok = false;
    const QString s =
        QInputDialog::getText(pai, txtcon::Senha, txtcon::SenhaDe.arg(descricao), QLineEdit::Password, QString(), &ok);
    if (ok)
        senha = s;
    return ok;
}

} // namespace

namespace conexoes {

std::function<bool(QWidget*, const QString&, QString&)> PedeSenha = PedeSenhaReal;

// Works on the copy c, so the password never enters the kept connection g. The first attempt uses
// what the keyring gave, or nothing; the user is asked at most once, and only if that attempt
// reports a missing password.
bool Prepara(QWidget* pai, const TConexaoGuardada& g, TConexao& c)
{
    c = g.Conexao;
    c.Senha.clear();
    // An SQLite connection is returned without being opened, so a true result here does not mean
    // the file was reached.
    if (c.Motor == TMotor::SQLite)
        return true;
    if (g.NoChaveiro)
        c.Senha = importacao::SenhaDoChaveiro(c);
    importacao::TTesteDeConexao t;
    {
        // The inner block ends the wait cursor before the password question or an error box can
        // appear.
        const Ampulheta a;
        t = importacao::TestaConexao(c);
    }
    bool pediu = false;
    if (t.FaltaSenha) {
        // A cancelled question ends here without a message, since the user already knows why.
        if (!PedeSenha(pai, c.Descricao(), c.Senha))
            return false;
        pediu = true;
        const Ampulheta a;
        t = importacao::TestaConexao(c);
    }
    if (!t.Falha.isEmpty()) {
        caixas::Caixa(pai, caixas::Erro, txtcon::Conexoes, txtcon::NaoConectou.arg(c.Descricao(), t.Falha));
        return false;
    }
    // Stored only after the second attempt succeeded, so a mistyped password is not kept. If the
    // keyring refuses, the user gets a warning but the connection is still usable and the result
    // stays true.
    if (pediu && g.NoChaveiro)
        if (const QString f = importacao::GuardaNoChaveiro(c, c.Senha); !f.isEmpty())
            caixas::Caixa(pai, caixas::Aviso, txtcon::Conexoes, txtcon::ChaveiroRecusou.arg(f));
    return true;
}

void PreencheCombo(QComboBox* combo, const std::vector<TConexaoGuardada>& lista)
{
    // The selection is carried over by name, because rows may have moved. With \"A, B\" and B
    // selected, a reload as \"B, C\" selects row 0. When the name is gone, Qt's own choice for a
    // refilled combo, the first item, stays.
    const QString antes = combo->currentText();
    combo->clear();
    for (const TConexaoGuardada& g : lista) {
        combo->addItem(g.Nome);
        combo->setItemData(combo->count() - 1, g.Conexao.Descricao(), Qt::ToolTipRole);
    }
    if (const int i = combo->findText(antes); i >= 0)
        combo->setCurrentIndex(i);
}

} // namespace conexoes

// ---------------------------------------------------------------------------
// the dialog

std::function<bool(TvxFmConexoes&)> TvxFmConexoes::Executa = [](TvxFmConexoes& d) {
    return d.exec() == QDialog::Accepted;
};

TvxFmConexoes::TvxFmConexoes(TvxDM& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("vxFmConexoes"));
    setWindowTitle(txtcon::Conexoes);
    auto* layout = new QVBoxLayout(this);
    auto* corpo = new QHBoxLayout;
    layout->addLayout(corpo, 1);

    auto* esquerda = new QVBoxLayout;
    m_nomes = new QListWidget(this);
    m_nomes->setObjectName(QStringLiteral("Lista"));
    m_nomes->setMinimumWidth(170);
    esquerda->addWidget(m_nomes, 1);
    auto* botoes = new QHBoxLayout;
    auto* nova = new QPushButton(QStringLiteral("&Nova"), this);
    nova->setObjectName(QStringLiteral("Nova"));
    auto* exclui = new QPushButton(QStringLiteral("E&xcluir"), this);
    exclui->setObjectName(QStringLiteral("Excluir"));
    botoes->addWidget(nova);
    botoes->addWidget(exclui);
    esquerda->addLayout(botoes);
    corpo->addLayout(esquerda);

    // m_campos must be set before MontaCampos, which parents its labels to it, and MontaCampos
    // must run before m_nota is added to the layout, because it creates that label.
    m_campos = new QWidget(this);
    MontaCampos(m_campos);
    corpo->addWidget(m_campos, 1);
    layout->addWidget(m_nota);

    auto* rodape = new QDialogButtonBox(this);
    auto* testa = rodape->addButton(QStringLiteral("&Testar conexão"), QDialogButtonBox::ActionRole);
    testa->setObjectName(QStringLiteral("Testar"));
    auto* pronto = rodape->addButton(QStringLiteral("Pronto"), QDialogButtonBox::AcceptRole);
    pronto->setObjectName(QStringLiteral("Pronto"));
    pronto->setDefault(true);
    rodape->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    layout->addWidget(rodape);

    connect(nova, &QPushButton::clicked, this, [this] { Nova(); });
    connect(exclui, &QPushButton::clicked, this, [this] { Exclui(); });
    connect(testa, &QPushButton::clicked, this, [this] { Testa(); });
    // The button box's accepted signal is left unconnected, so this button closes the dialog only
    // when Confirma passes.
    connect(pronto, &QPushButton::clicked, this, [this] {
        if (Confirma())
            accept();
    });
    connect(rodape, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The order matters: GuardaCampos writes to m_atual, which is still the row being left, and
    // Mostra then moves m_atual to the new one. Swapped, the edits of the old row would be lost.
    connect(m_nomes, &QListWidget::currentRowChanged, this, [this](int linha) {
        GuardaCampos();
        Mostra(linha);
    });

    m_lista = conexoes::Carrega();
    for (const TConexaoGuardada& g : m_lista) {
        m_nomes->addItem(g.Nome);
        m_textos.push_back(conexoes::OpcoesEmTexto(g.Conexao.Opcoes));
        // These copies keep the engine, place and user as they were on opening, so Confirma can
        // still find the old keyring entry after the connection was edited or deleted.
        if (g.NoChaveiro)
            m_noChaveiro.push_back(g);
    }
    m_nomes->setCurrentRow(m_lista.empty() ? -1 : 0);
    // Needed for an empty list: going from row -1 to -1 emits no signal, and this call is what
    // disables the fields.
    Mostra(m_nomes->currentRow());
    resize(680, 470);
    // Centred on the parent's window after the resize, since rect() must already have the final
    // size.
    if (parent) {
        const QRect janela = parent->window()->geometry();
        move(janela.center() - rect().center());
    }
}

void TvxFmConexoes::MontaCampos(QWidget* pai)
{
    auto* form = new QFormLayout(pai);
    form->setContentsMargins(0, 0, 0, 0);
    const auto edicao = [pai](const char* nome) {
        auto* e = new QLineEdit(pai);
        e->setObjectName(QLatin1String(nome));
        return e;
    };
    // Adds a labelled row and records both label and field in the group, so MotorMudou can hide
    // the pair together. A null group means the row stays visible for every engine.
    const auto linha = [this, form](const QString& rotulo, QWidget* campo, std::vector<QWidget*>* grupo) {
        auto* r = new QLabel(rotulo, m_campos);
        r->setBuddy(campo);
        form->addRow(r, campo);
        if (grupo)
            grupo->insert(grupo->end(), {r, campo});
    };
    m_nome = edicao("Nome");
    linha(QStringLiteral("No&me:"), m_nome, nullptr);
    m_motor = new QComboBox(pai);
    m_motor->setObjectName(QStringLiteral("Motor"));
    for (TMotor m : Motores)
        m_motor->addItem(conexoes::NomeDoMotor(m));
    linha(QStringLiteral("&Banco:"), m_motor, nullptr);
    m_host = edicao("Servidor");
    m_host->setPlaceholderText(QStringLiteral("localhost"));
    linha(QStringLiteral("&Servidor:"), m_host, &m_doServidor);
    m_porta = new QSpinBox(pai);
    m_porta->setObjectName(QStringLiteral("Porta"));
    m_porta->setRange(0, 65535);
    // Qt shows this text in place of the minimum, so a port of 0 reads \"padrão\".
    m_porta->setSpecialValueText(QStringLiteral("padrão"));
    linha(QStringLiteral("&Porta:"), m_porta, &m_doServidor);
    m_soquete = edicao("Soquete");
    linha(QStringLiteral("S&oquete:"), m_soquete, &m_doServidor);
    m_servico = edicao("Servico");
    m_servico->setPlaceholderText(QStringLiteral("um serviço de ~/.pg_service.conf"));
    linha(QStringLiteral("Ser&viço (libpq):"), m_servico, &m_soPg);
    m_banco = edicao("Banco");
    linha(QStringLiteral("Banco de &dados:"), m_banco, &m_doServidor);
    m_usuario = edicao("Usuario");
    linha(QStringLiteral("&Usuário:"), m_usuario, &m_doServidor);
    m_opcoes = edicao("Opcoes");
    linha(QStringLiteral("&Opções (TLS):"), m_opcoes, &m_doServidor);
    // The path field and its button share one container, so the file row is shown or hidden as a
    // unit.
    auto* arquivo = new QWidget(pai);
    auto* linhaArquivo = new QHBoxLayout(arquivo);
    linhaArquivo->setContentsMargins(0, 0, 0, 0);
    m_arquivo = edicao("Arquivo");
    m_procura = new QToolButton(arquivo);
    m_procura->setText(QStringLiteral("..."));
    linhaArquivo->addWidget(m_arquivo, 1);
    linhaArquivo->addWidget(m_procura);
    linha(QStringLiteral("&Arquivo:"), arquivo, &m_doArquivo);
    m_chaveiro = new QCheckBox(txtcon::GuardarNoChaveiro, pai);
    m_chaveiro->setObjectName(QStringLiteral("GuardarNoChaveiro"));
    form->addRow(m_chaveiro);
    m_doServidor.push_back(m_chaveiro);
    // Under the whole dialog, where its lines have room.
    m_nota = new QLabel(txtcon::NotaDaSenha, this);
    m_nota->setObjectName(QStringLiteral("NotaDaSenha"));
    m_nota->setWordWrap(true);
    m_doServidor.push_back(m_nota);

    // Connected after the combo is filled and the fields exist; adding the first engine changes
    // the index, and MotorMudou would otherwise run on widgets not yet created.
    connect(m_motor, &QComboBox::currentIndexChanged, this, [this] { MotorMudou(); });
    connect(m_nome, &QLineEdit::textChanged, this, [this](const QString& t) {
        // The list follows the name while it is typed. During Mostra the change comes from loading
        // a row, so it is ignored.
        if (QListWidgetItem* i = m_nomes->currentItem(); i && !m_mostrando)
            i->setText(t);
    });
    connect(m_procura, &QToolButton::clicked, this, [this] { EscolheArquivo(); });
}

void TvxFmConexoes::MotorMudou()
{
    // An index of -1, with nothing selected, is clamped to 0 and so read as PostgreSQL. For
    // MariaDB, row 1, the server rows show while the service and file rows hide.
    const TMotor m = Motores[qBound(0, m_motor->currentIndex(), 2)];
    for (QWidget* w : m_doServidor)
        w->setVisible(m != TMotor::SQLite);
    for (QWidget* w : m_soPg)
        w->setVisible(m == TMotor::PostgreSQL);
    for (QWidget* w : m_doArquivo)
        w->setVisible(m == TMotor::SQLite);
    m_soquete->setPlaceholderText(m == TMotor::PostgreSQL ? QStringLiteral("a pasta do soquete: /run/postgresql")
                                                          : QStringLiteral("/run/mysqld/mysqld.sock"));
    m_opcoes->setPlaceholderText(m == TMotor::PostgreSQL ? txtcon::DicaOpcoesPg : txtcon::DicaOpcoesMaria);
}

void TvxFmConexoes::Mostra(int linha)
{
    // While this flag is set, filling the fields neither renames list items nor lets GuardaCampos
    // store half-loaded values.
    m_mostrando = true;
    m_atual = linha;
    // A row outside the list, such as -1 when it is empty, shows a default connection with the
    // fields disabled.
    const bool ha = linha >= 0 && linha < static_cast<int>(m_lista.size());
    m_campos->setEnabled(ha);
    const TConexaoGuardada g = ha ? m_lista[static_cast<size_t>(linha)] : TConexaoGuardada();
    const TConexao& c = g.Conexao;
    m_nome->setText(g.Nome);
    m_motor->setCurrentIndex(IndiceDoMotor(c.Motor));
    m_host->setText(c.Host);
    m_porta->setValue(c.Porta);
    m_soquete->setText(c.Soquete);
    m_servico->setText(c.Servico);
    m_banco->setText(c.Banco);
    m_usuario->setText(c.Usuario);
    m_opcoes->setText(ha ? m_textos[static_cast<size_t>(linha)] : QString());
    m_arquivo->setText(c.Arquivo);
    m_chaveiro->setChecked(g.NoChaveiro);
    // Called directly because setCurrentIndex emits nothing when the engine is the same as before,
    // and the visible rows must match even then.
    MotorMudou();
    m_mostrando = false;
}

// The fields into the connection shown; its options as typed, read when confirmed.
void TvxFmConexoes::GuardaCampos()
{
    if (m_mostrando || m_atual < 0 || m_atual >= static_cast<int>(m_lista.size()))
        return;
    TConexaoGuardada& g = m_lista[static_cast<size_t>(m_atual)];
    TConexao& c = g.Conexao;
    g.Nome = m_nome->text().trimmed();
    c.Motor = Motores[qBound(0, m_motor->currentIndex(), 2)];
    // Fields that do not belong to the chosen engine are stored empty. A PostgreSQL connection on
    // port 5433 switched to SQLite is saved with port 0 and no host, so switching back after
    // leaving the row does not restore them.
    const bool servidor = c.Motor != TMotor::SQLite;
    c.Host = servidor ? m_host->text().trimmed() : QString();
    c.Porta = servidor ? m_porta->value() : 0;
    c.Soquete = servidor ? m_soquete->text().trimmed() : QString();
    c.Servico = c.Motor == TMotor::PostgreSQL ? m_servico->text().trimmed() : QString();
    c.Banco = servidor ? m_banco->text().trimmed() : QString();
    c.Usuario = servidor ? m_usuario->text().trimmed() : QString();
    c.Arquivo = servidor ? QString() : m_arquivo->text().trimmed();
    g.NoChaveiro = servidor && m_chaveiro->isChecked();
    m_textos[static_cast<size_t>(m_atual)] = servidor ? m_opcoes->text() : QString();
    // The map is rebuilt from the text each time, so an option removed from the text does not
    // linger. A reading error is ignored here; FalhaDasOpcoes reports it on a test or confirm.
    c.Opcoes.clear();
    conexoes::LeOpcoes(m_textos[static_cast<size_t>(m_atual)], c.Opcoes);
}

// Reads the text again into a scratch map, just for the message, and leaves the stored options
// alone.
QString TvxFmConexoes::FalhaDasOpcoes(int i) const
{
    QMap<QString, QString> opcoes;
    return conexoes::LeOpcoes(m_textos[static_cast<size_t>(i)], opcoes);
}

void TvxFmConexoes::Nova()
{
    GuardaCampos();
    TConexaoGuardada g;
    int n = 1;
    const auto usado = [this](const QString& nome) {
        return std::any_of(m_lista.begin(), m_lista.end(), [&](const TConexaoGuardada& x) { return x.Nome == nome; });
    };
    // Takes the first free number: with \"Conexão 1\" and \"Conexão 3\" in the list, the new one
    // is \"Conexão 2\".
    do
        g.Nome = QStringLiteral("Conexão %1").arg(n++);
    while (usado(g.Nome));
    // Both vectors grow before the row is selected, because the selection signal calls Mostra,
    // which reads them at the new index.
    m_lista.push_back(g);
    m_textos.emplace_back();
    m_atual = -1; // the new row is shown, not stored over
    m_nomes->addItem(g.Nome);
    m_nomes->setCurrentRow(m_nomes->count() - 1);
    m_nome->setFocus();
    m_nome->selectAll();
}

void TvxFmConexoes::Exclui()
{
    const int i = m_nomes->currentRow();
    if (i < 0 || i >= static_cast<int>(m_lista.size()))
        return;
    // Without this, the row change caused by the removal would store the deleted connection's
    // fields into whichever entry now has its index.
    m_atual = -1;
    m_lista.erase(m_lista.begin() + i);
    m_textos.erase(m_textos.begin() + i);
    // takeItem hands the item over to the caller, so it is deleted here.
    delete m_nomes->takeItem(i);
    // The signal may have reported a row number from before the removal, so the row that is
    // finally current is loaded again. After the last connection is deleted this is -1, which
    // disables the fields.
    Mostra(m_nomes->currentRow());
}

void TvxFmConexoes::Testa()
{
    GuardaCampos();
    if (m_atual < 0)
        return;
    const TConexaoGuardada& g = m_lista[static_cast<size_t>(m_atual)];
    // Checked before connecting, because options that do not read would leave the connection with
    // only part of what was typed.
    if (const QString f = FalhaDasOpcoes(m_atual); !f.isEmpty()) {
        caixas::Caixa(this, caixas::Erro, txtcon::Conexoes, f);
        return;
    }
    TConexao c;
    // Prepara accepts SQLite without opening it, so the file is tested here. For the other engines
    // Prepara shows its own messages, and a false result needs no second box.
    if (g.Conexao.Motor == TMotor::SQLite) {
        if (const QString f = importacao::TestaConexao(g.Conexao).Falha; !f.isEmpty()) {
            caixas::Caixa(this, caixas::Erro, txtcon::Conexoes, f);
            return;
        }
    } else if (!conexoes::Prepara(this, g, c)) {
        return;
    }
    caixas::Caixa(this, caixas::Informacao, txtcon::Conexoes, txtcon::Conectou.arg(g.Conexao.Descricao()));
}

// Stops at the first connection with a problem and selects it. Nothing is written until all of
// them pass.
bool TvxFmConexoes::Confirma()
{
    GuardaCampos();
    QStringList nomes;
    for (int i = 0; i < static_cast<int>(m_lista.size()); ++i) {
        const TConexaoGuardada& g = m_lista[static_cast<size_t>(i)];
        QString falha;
        if (g.Nome.isEmpty())
            falha = txtcon::SemNome;
        else if (nomes.contains(g.Nome))
            falha = txtcon::NomeRepetido.arg(g.Nome);
        else if (g.Conexao.Motor == TMotor::SQLite && g.Conexao.Arquivo.isEmpty())
            falha = txtcon::SemArquivo.arg(g.Nome);
        else
            falha = FalhaDasOpcoes(i);
        nomes << g.Nome;
        if (!falha.isEmpty()) {
            m_nomes->setCurrentRow(i);
            caixas::Caixa(this, caixas::Erro, txtcon::Conexoes, falha);
            return false;
        }
    }
    QString erro;
    // Writing comes before the keyring is touched: if it fails, the dialog stays open and the old
    // passwords are still there.
    if (!conexoes::Grava(m_lista, &erro)) {
        caixas::Caixa(this, caixas::Erro, txtcon::Conexoes, erro);
        return false;
    }
    // A password the keyring kept for a connection that no longer asks for it (deleted,
    // moved elsewhere, or the box cleared) is forgotten.
    for (const TConexaoGuardada& antes : m_noChaveiro) {
        // One match is enough to keep the password, so deleting one of two connections to the same
        // place and user does not take it from the other.
        const bool fica = std::any_of(m_lista.begin(), m_lista.end(), [&](const TConexaoGuardada& g) {
            return g.NoChaveiro && MesmaEntrada(g.Conexao, antes.Conexao);
        });
        if (!fica)
            importacao::EsqueceDoChaveiro(antes.Conexao);
    }
    return true;
}

void TvxFmConexoes::EscolheArquivo()
{
    QString arquivo = m_arquivo->text();
    int filtro = 1;
    // The path goes in as the starting value and comes back changed; the field is updated only on
    // acceptance, and reaches the connection at the next GuardaCampos.
    if (m_dm.ExecutaComFiltro(TvxDM::OpenXML,
                              QStringLiteral("Banco SQLite|*.db;*.sqlite;*.sqlite3|Todos os arquivos|*"),
                              QStringLiteral("db"), arquivo, filtro, this))
        m_arquivo->setText(arquivo);
}

// ---------------------------------------------------------------------------
// choosing one

namespace {
// The connection chosen last in this run comes first the next time.
QString& UltimaEscolhida()
{
    // Lives as long as the process and is returned by reference, so Escolhida can assign to it. A
    // name is kept instead of a row, which editing the list could shift.
    static QString nome;
    return nome;
}
} // namespace

std::function<bool(TvxFmEscolheConexao&)> TvxFmEscolheConexao::Executa = [](TvxFmEscolheConexao& d) {
    return d.exec() == QDialog::Accepted;
};

TvxFmEscolheConexao::TvxFmEscolheConexao(TvxDM& dm, const QString& titulo, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("vxFmEscolheConexao"));
    setWindowTitle(titulo);
    auto* layout = new QVBoxLayout(this);
    auto* linha = new QHBoxLayout;
    auto* rotulo = new QLabel(QStringLiteral("&Conexão:"), this);
    m_conexao = new QComboBox(this);
    m_conexao->setObjectName(QStringLiteral("Conexao"));
    m_conexao->setMinimumWidth(220);
    rotulo->setBuddy(m_conexao);
    auto* editar = new QPushButton(QStringLiteral("Conexões..."), this);
    editar->setObjectName(QStringLiteral("EditarConexoes"));
    linha->addWidget(rotulo);
    linha->addWidget(m_conexao, 1);
    linha->addWidget(editar);
    layout->addLayout(linha);
    auto* botoes = new QDialogButtonBox(this);
    botoes->addButton(QStringLiteral("Pronto"), QDialogButtonBox::AcceptRole)->setDefault(true);
    botoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    layout->addWidget(botoes);
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A cancelled edit did not write the file, so the combo is reloaded only after an accepted
    // one.
    connect(editar, &QPushButton::clicked, this, [this] {
        TvxFmConexoes d(m_dm, this);
        if (TvxFmConexoes::Executa(d))
            Recarrega();
    });
    Recarrega();
    // Must follow Recarrega, as the name is looked up among the loaded items. If it was renamed or
    // deleted, the combo keeps its current row.
    if (const int i = m_conexao->findText(UltimaEscolhida()); i >= 0)
        m_conexao->setCurrentIndex(i);
}

// List and combo are refilled together, which keeps a combo index valid as an index into m_lista;
// Escolhida relies on that.
void TvxFmEscolheConexao::Recarrega()
{
    m_lista = conexoes::Carrega();
    conexoes::PreencheCombo(m_conexao, m_lista);
}

bool TvxFmEscolheConexao::Escolhida(TConexaoGuardada& g) const
{
    const int i = m_conexao->currentIndex();
    if (i < 0 || i >= static_cast<int>(m_lista.size()))
        return false;
    g = m_lista[static_cast<size_t>(i)];
    // Reading the choice also records it for the next dialog. On a false return neither g nor the
    // remembered name changes.
    UltimaEscolhida() = g.Nome;
    return true;
}
