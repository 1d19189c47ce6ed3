#pragma once
// TvxFmConexoes ("Conexões"): the kept connections, each an engine and where its
// database is (server, port, database and user; or a socket; or a libpq service; or an
// SQLite file), the client's TLS options as its own key=value, and whether the password
// is kept in the keyring. No password is written anywhere by the program.
//
// Around it: how a kept connection is made ready to use (the password from the keyring,
// from libpq's own files or asked), and the small dialog that chooses one.

#include <QDialog>
#include <functional>
#include <vector>

#include "conexoes/guardadas.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QToolButton;
class TvxDM;

class TvxFmConexoes : public QDialog {
public:
    TvxFmConexoes(TvxDM& dm, QWidget* parent);

    // "Nova": a new connection, selected, named after its engine.
    void Nova();
    // "Excluir": the selected one; a password it kept in the keyring goes with it.
    void Exclui();
    // "Testar conexão": the selected one, as it stands, reached now (its password found
    // or asked); a box says how it went.
    void Testa();
    // "Pronto": checks every connection and writes the file; false (after saying why)
    // when something is wrong, and the dialog stays.
    bool Confirma();

    const std::vector<TConexaoGuardada>& Conexoes() const { return m_lista; }
    QListWidget* Lista() const { return m_nomes; }
    QLineEdit* Nome() const { return m_nome; }
    QComboBox* Motor() const { return m_motor; }
    QLineEdit* Servidor() const { return m_host; }
    QSpinBox* Porta() const { return m_porta; }
    QLineEdit* Soquete() const { return m_soquete; }
    QLineEdit* Servico() const { return m_servico; }
    QLineEdit* Banco() const { return m_banco; }
    QLineEdit* Usuario() const { return m_usuario; }
    QLineEdit* Opcoes() const { return m_opcoes; }
    QLineEdit* ArquivoSQLite() const { return m_arquivo; }
    QCheckBox* GuardarNoChaveiro() const { return m_chaveiro; }
    QLabel* Nota() const { return m_nota; }

    // Shows the dialog modally, true when confirmed; tests drive it instead.
    static std::function<bool(TvxFmConexoes& dialogo)> Executa;

private:
    void MontaCampos(QWidget* pai);
    void Mostra(int linha);
    void GuardaCampos();
    void MotorMudou();
    void EscolheArquivo();
    // Why the options typed for connection i do not read; empty when they do.
    QString FalhaDasOpcoes(int i) const;

    TvxDM& m_dm;
    std::vector<TConexaoGuardada> m_lista;
    // Each connection's options as typed (read into it as far as they read).
    std::vector<QString> m_textos;
    // The connections whose password the keyring held when the dialog opened.
    std::vector<TConexaoGuardada> m_noChaveiro;
    int m_atual = -1;
    bool m_mostrando = false;
    QListWidget* m_nomes = nullptr;
    QWidget* m_campos = nullptr;
    QLineEdit* m_nome = nullptr;
    QComboBox* m_motor = nullptr;
    QLineEdit* m_host = nullptr;
    QSpinBox* m_porta = nullptr;
    QLineEdit* m_soquete = nullptr;
    QLineEdit* m_servico = nullptr;
    QLineEdit* m_banco = nullptr;
    QLineEdit* m_usuario = nullptr;
    QLineEdit* m_opcoes = nullptr;
    QLineEdit* m_arquivo = nullptr;
    QToolButton* m_procura = nullptr;
    QCheckBox* m_chaveiro = nullptr;
    QLabel* m_nota = nullptr;
    std::vector<QWidget*> m_doServidor, m_doArquivo, m_soPg;
};

// The small dialog that picks a kept connection ("Conexão:", with "Conexões..." to edit
// them), for applying a script.
class TvxFmEscolheConexao : public QDialog {
public:
    TvxFmEscolheConexao(TvxDM& dm, const QString& titulo, QWidget* parent);
    QComboBox* Conexao() const { return m_conexao; }
    // The chosen connection; false when there is none.
    bool Escolhida(TConexaoGuardada& g) const;
    void Recarrega();

    static std::function<bool(TvxFmEscolheConexao& dialogo)> Executa;

private:
    TvxDM& m_dm;
    std::vector<TConexaoGuardada> m_lista;
    QComboBox* m_conexao = nullptr;
};

namespace conexoes {

// Asks the password of a connection (a field that never echoes it); false when
// cancelled. Tests answer instead.
extern std::function<bool(QWidget* pai, const QString& descricao, QString& senha)> PedeSenha;

// The connection ready to use: its password from the keyring when it is kept there;
// otherwise the server is asked whether it needs one (libpq first reads PGPASSWORD and
// ~/.pgpass) and only then the user. A password asked for a connection kept in the
// keyring is kept there once it connected. False, after the engine's message, when the
// server cannot be reached or the password was not given.
bool Prepara(QWidget* pai, const TConexaoGuardada& g, importacao::TConexao& c);

// Fills a combo with the kept connections' names (engine and place in the tooltip).
void PreencheCombo(QComboBox* combo, const std::vector<TConexaoGuardada>& lista);

} // namespace conexoes
