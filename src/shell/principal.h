#pragma once
// The main window: the document view in its scroll area, the operation-log panel
// under it, the configuration store and the log writer.

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>

class QAction;
class QSplitter;
class QTextEdit;
class TConfigura;
class TModelo;
class TVisual;
class TWriterMsg;
class TComponente;

class TvxFmPrincipal : public QMainWindow {
    Q_OBJECT
public:
    explicit TvxFmPrincipal(QWidget* parent = nullptr);
    ~TvxFmPrincipal() override;

    // The start routine: configuration, view, log and the first new conceptual schema,
    // into which the file named on the command line (when any) is opened.
    void IniciaAplicacao(const QString& arquivo = QString());

    TVisual* Visual() const { return m_visual; }
    TConfigura* Configuracao() const { return m_configuracao.get(); }
    TWriterMsg* Log() const { return m_log.get(); }
    QTextEdit* Util() const { return m_util; }
    TModelo* ModeloAtual() const { return m_modeloAtual; }
    QAction* verLogs() const { return m_verLogs; }

    // A warning ("Aviso:") or error ("Erro na Operação") box; tests replace it.
    std::function<void(const QString& titulo, const QString& texto, bool aviso)> CaixaDeMensagem;
    void MostraMensagem(TComponente* remetente, const QString& texto, bool aviso);

    void ModeloMudou(TModelo* modelo);
    void AtualizaJanela();
    // Writes Conf.kiv; reports a failure and returns false.
    bool GravaConfiguracao();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void CriaAcoes();
    void verLogsExecute();

    std::unique_ptr<TConfigura> m_configuracao;
    std::unique_ptr<TWriterMsg> m_log;
    TVisual* m_visual = nullptr;
    QTextEdit* m_util = nullptr;
    QSplitter* m_splitter = nullptr;
    TModelo* m_modeloAtual = nullptr;
    QAction* m_verLogs = nullptr;
    QAction* m_limparLogs = nullptr;
    QAction* m_sair = nullptr;
    std::array<QAction*, 5> m_recentes{};
};
