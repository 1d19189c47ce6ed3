#pragma once
// TvxFmPrincipal: the main window. The menu, the tool bars and the two palettes show
// one table of actions; the drawing area hosts the document view, with the log panel
// under it and the right-hand pages beside it. Schemas report here through the view's
// callbacks; every command acts on the current schema.

#include <QHash>
#include <QMainWindow>
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

#include "base/componente.h"
#include "janela/dm.h"

// A kept window rectangle that lies on no screen (a monitor since unplugged) is brought
// back onto the primary screen: centred there, and no larger than it.
QRect TrazParaATela(const QRect& janela, const QList<QRect>& telas, const QRect& primaria);

namespace textos {
enum class Forma;
}
class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QSplitter;
class QStackedWidget;
class QPlainTextEdit;
class QTimer;
class QToolBar;
class QToolButton;
class TBase;
class TConfigura;
class TGeralList;
class TModelo;
class TTabImg;
class TVisual;
class TDocumentos;
class TWriterMsg;
class TvxFmDlgSaveAll;
enum class RespostaSalvar : int;
class TInspector;
class QKeyEvent;
class TPainelProgresso;
class TPaginaOcultos;
struct DadosAtributoOculto;
class TvxFmtCfgFonte;
class TvxFmDic;
class TvxFmQuestao;
class TvxFmVerificacao;
class TvxFmImpress;
class TvxFmCfg;
class TvxFmAjuda;
struct TQuestao;

// What the save question of one schema knows of the others: whether it is one of several
// being closed (then the two buttons for all schemas may be offered), and an answer for
// all given earlier in the same shut-down, which stands for the question.
struct OpcoesDoSalvar {
    bool varios = false;
    bool naoParaTodos = false;
    bool simParaTodos = false;
};

class TvxFmPrincipal : public QMainWindow {
    Q_OBJECT
public:
    explicit TvxFmPrincipal(QWidget* parent = nullptr);
    ~TvxFmPrincipal() override;

    // ---- start-up, documents and shut-down ----
    // The start routine: configuration, view, log, tab strip, a first new conceptual
    // schema, into which the file named on the command line (when any) is opened.
    void IniciaAplicacao(const QString& arquivo = QString());
    void NovoModelo(int tipo);
    // Opens a file as the open command does after its dialog (the "already open"
    // question, in place or as a new schema).
    void AbreArquivo(const QString& caminho);
    void RegistraRecente(const QString& arquivo);
    // The reopen entries (act1 .. act5) as the store's recent files say.
    void MostraRecentes();
    void AplicaConfiguracao();
    // The save question's answer; "Sim" for a schema with nothing to save, "Cancelar"
    // when saving did not happen.
    RespostaSalvar PerguntaSalvar(TModelo* modelo, const OpcoesDoSalvar& opcoes);
    // The close query: every schema from the last to the first; false when cancelled.
    bool PodeFechar();
    // The window's place and size between runs, in the user's settings (the XDG config
    // folder), beside and apart from Conf.kiv: kept when the window closes, restored
    // when it is built. Without a kept place it opens at 800 x 536, centred.
    void GuardaGeometria() const;
    void RestauraGeometria();
    // Writes Conf.kiv; reports a failure and returns false.
    bool GravaConfiguracao();
    void TimerAutoSavaTimer();

    // ---- window operations other windows use ----
    void MostraMensagem(TComponente* remetente, const QString& texto, bool aviso);
    void MontaInspetor(TBase* objeto);
    // Around every value the inspector sets (objeto none: the schema's own rows).
    void AntesDeAlterar(TBase* objeto);
    void DepoisDeAlterar(TBase* objeto, bool ok);
    // A character typed over the drawing goes to the inspector's name row; true when taken.
    bool TeclaNoDesenho(QKeyEvent* e);
    void AtualizaJanela();
    void AtualizaComandosObjeto();
    // The idle-time rules of every action (run whenever the event loop is about to wait).
    void AtualizaAcoes();
    void ModeloMudou();
    void MostraProgresso(int porcento);
    void ObjetoSobMouse(TBase* objeto);
    void MouseSobreDesenho(QPoint ponto);
    void Navega(int oid);
    void ModelosSelect(int indice);
    void PreencheMenuModelos();
    void PreencheMenuObjetos();
    void PreparaModeloOpc();
    // Selects a tab of the strip and shows its page.
    void ScrollerClick();

    // ---- state ----
    TVisual* Visual() const { return m_visual; }
    // The open schemas; the view shows the current one.
    TDocumentos* Documentos() const { return m_documentos.get(); }
    TModelo* ModeloAtual() const { return m_modeloAtual; }
    bool SemModelo() const { return m_semModelo; }
    TConfigura* Configuracao() const { return m_configuracao.get(); }
    TWriterMsg* Log() const { return m_log.get(); }
    TvxDM& DM() { return m_dm; }
    QPlainTextEdit* Util() const { return m_util; }
    TTabImg* Abas() const { return m_abas; }
    QStackedWidget* Opcoes() const { return m_opcoes; }
    QLabel* lbl_ajuda() const { return m_lblAjuda; }
    TInspector* Inspetor() const { return m_inspetor; }
    QToolBar* Tool() const { return m_tool; }
    QToolBar* ToolLogica() const { return m_toolLogica; }
    QMenu* ModeloOpc() const { return m_modeloOpc; }
    QMenu* MenuModelos() const { return m_menuModelos; }
    QMenu* MenuObjetos() const { return m_menuObjetos; }
    QTimer* TimerAutoSava() const { return m_timerAutoSava; }
    // The dialogs below are made the first time they are asked for, not before the window
    // first shows: most runs never open them.
    TvxFmDlgSaveAll* DlgSaveAll();
    QSplitter* SplitterFDP() const { return m_splitterFDP; }
    QSplitter* Splitter1() const { return m_splitter1; }
    QSplitter* Splitter2() const { return m_splitter2; }
    // An action by its name ("arq_novo", "act1", ...).
    QAction* Acao(const QString& nome) const { return m_acoes.value(nome); }
    QList<QAction*> Acoes() const { return m_acoes.values(); }
    // Text of a status bar panel (0 .. 5).
    QString Painel(int i) const;
    QStringList ArquivosTemporarios;
    QStringList ListaSugestoes;
    // The master list of recent files, newest first.
    const QStringList& ArquivosRecentes() const { return m_arquivosRecentes; }

    // ---- boxes (tests answer them instead) ----
    // A message box: title, text (with "\r" line breaks), warning or error icon.
    std::function<void(const QString& titulo, const QString& texto, bool aviso)> CaixaDeMensagem;
    // A Yes/No question; true for Yes. padraoSim: Yes is the default button.
    std::function<bool(const QString& titulo, const QString& texto, bool padraoSim)> Pergunta;
    // The save question for one schema (TvxFmDlgSaveAll's result).
    std::function<RespostaSalvar(const QString& nome, bool paraTodos)> PerguntaSalvarEsquema;
    // The hidden-attribute dialog: loaded with the values and the entry of its list Pai
    // (enabled or not), true on "Pronto" with both read back (ocultos.cpp).
    std::function<bool(DadosAtributoOculto& dados, int& pai, bool paiHabilitado)> DialogoOculto;
    // Start-up offers to associate the schema extension while it is not; tests turn it off.
    bool OfereceAssociacao = true;
    // The object dictionary dialog, made for each use; true when saved. By default it is
    // shown modally; tests fill it instead.
    std::function<bool(TvxFmDic& dialogo)> ExecutaDicionario;

    // The command handlers.
    void arq_novoExecute() { NovoModelo(0); }
    void NovoLogicoExecute() { NovoModelo(1); }
    void arq_abrirExecute();
    void act1Execute(int indice);
    void arq_SalvarExecute();
    // True when the schema was saved.
    bool arq_salvarcExecute();
    void autoSalvarExecute();
    void arq_fecharExecute();
    void CriarExecute(QAction* acao);
    void DelExecute();
    void verLogsExecute();
    void limpar_logsExecute();
    void salva_logsExecute();
    void Todos_modelosExecute();
    void Todos_objetosExecute();
    // Hidden attributes: "Ocultar atributo" and the page "Atr. ocultos" (ocultos.cpp).
    void ao_OcultarExecute();
    TPaginaOcultos* PaginaOcultos() const { return m_paginaOcultos; }
    // Commands on the current object (comandos.cpp).
    void promo_eaExecute();
    void promo_entidadeExecute();
    void ac_orgAttExecute();
    void selAttExecute();
    void covToRestExecute();
    void convToOpcExecute();
    void editarDicExecute();
    void Exibir_fonteExecute();
    // The physical schema dialog of the current logical schema.
    void GerarFisicoExecute();
    // The template editor of the current logical schema.
    void fisicoTemplateExecute();
    // "Verificar esquema": the check of the current schema, in a window kept open.
    void verificarExecute();
    TvxFmVerificacao* Verificacao() const { return m_verificacao; }
    // The Edit menu (edicao.cpp): undo and redo ("Impossível desfazer" / "Impossível
    // refazer" when refused), and copy, cut and paste, which act only while the drawing
    // has the keyboard focus (elsewhere the keys belong to the text being edited).
    void DesfazOuRefaz(bool desfazer);
    void edt_copyExecute();
    void edt_cutExecute();
    void edt_pasteExecute();
    bool VistaTemFoco() const;
    // "Gerar Esquema Lógico": the current conceptual schema converted into a new logical
    // one, which becomes the current schema.
    void exp_LogicoExecute();
    // "Organizar tabelas" (a logical schema) and "Organizar esquema" (a conceptual one):
    // the whole current schema laid out again (organiza.h), one step of the undo memory.
    void OrganizaExecute();
    // A question of the conversion, in the "Interação" dialog: the option chosen, -1 to cancel.
    int PerguntaAoAnalista(const TQuestao& questao);
    TvxFmQuestao* Questao();

    // Printing and pictures (impress.cpp): the print manager, made at the first print or
    // export and kept; printing and the BMP and JPEG exports of the current schema.
    TvxFmImpress* Impress();
    void ImprimirExecute();
    void modExportBMPExecute();
    void modExportJPGExecute();
    // The whole schema as a vector picture (vetorial.cpp): SVG, or PDF when pdf.
    void ExportaVetorial(bool pdf);
    // The schema as DBML or Mermaid text (vetorial.cpp).
    void ExportaTexto(textos::Forma forma);
    // The data dictionary of the current schema (dicfull.cpp).
    void dicFullExecute();
    // The stylesheet reference of the current logical schema, and the XSL view (xsl.cpp).
    void addXSLTExecute();
    void xsl_makerExecute();
    // The configuration dialog, made once at start-up (cfg.cpp); the About box and the
    // help pages opened in the browser (sobre.cpp).
    void CriaConfiguracao();
    TvxFmCfg* Cfg() const { return m_cfg; }
    void cfgExecute();
    void SobreExecute();
    // Help page n (0 the index) in the program's help window; the pages are written to
    // the program's folder first (and deleted at exit).
    void MostraPaginaAjuda(int n);
    bool GravaPaginasAjuda();
    // Every command with keys (its text without the accelerator mark, its keys joined by
    // " ou "), in the order of the command table, each text once.
    std::vector<std::pair<QString, QString>> Atalhos() const;
    // Shows a help window; tests look at it instead.
    std::function<void(TvxFmAjuda& janela)> MostraJanelaAjuda;
    // Zoom of the drawing (vetorial.cpp): the level shown in the status bar.
    void ZoomMudou();
    QString PainelZoom() const;
    // Databases (conexoes/): "Importar banco de dados..." opens a database or a script
    // as a new logical schema, its notes in the log; "Conexões..." edits the kept
    // connections.
    void importarExecute();
    void conexoesExecute();
    // The general options window, made when first shown and kept.
    TvxFmtCfgFonte* CfgFonte();

private:
    // The schema the status bar's panels speak of.
    const void* m_modeloDosPaineis = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    // Escape that no widget took (the focus away from the drawing: on the palette, a
    // page, the log) leaves the creation tool, as it does over the drawing.
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void MontaJanela();
    // The window's areas, in the order MontaJanela builds them.
    void MontaCentro();
    void MontaLadoDireito();
    void MontaPaginaSelecao();
    void MontaBarraDeStatus();
    void LigaEventosDoDesenho();
    void CriaAcoes();
    void MontaMenus();
    void MontaBarras();
    void LigaComandos();
    void AssociaExtensao();
    void DesabilitaTudo();
    // The five reopen entries (category "Reabrir"), which follow rules of their own.
    static bool AcaoRecente(const QAction* a);
    void Habilita(const char* nome, bool b);
    void DefineAbasDesabilitadas(uint32_t mascara);
    void DefinePainel(int i, const QString& texto);
    bool RodaNaBarra(QPoint posicao, int passos);
    void EsquemaFechado();
    bool SalvaModelo(TModelo* modelo);
    void AbreNoLugarOuNovo(const QString& caminho);
    QString ProgramaEmArquivo() const;
    // After a command changed the schema: counts, actions and object commands follow it.
    void AposComando();
    // The current object of the open schema the object commands act on; none without one.
    TBase* ObjetoDoComando() const;
    // Ends a command that ran a schema operation: its failure message, then AposComando.
    void ConcluiComando(bool ok, const QString& falha);
    void CriaJanelasDosComandos();
    // The inspector built again: first empty, then for the current object.
    void ReconstroiInspetor();

    std::unique_ptr<TConfigura> m_configuracao;
    std::unique_ptr<TWriterMsg> m_log;
    TvxDM m_dm;
    std::unique_ptr<TDocumentos> m_documentos;
    TVisual* m_visual = nullptr;
    TModelo* m_modeloAtual = nullptr;
    bool m_semModelo = true;
    TRef<TBase> m_ultimoObjetoHint;
    QHash<QString, QAction*> m_acoes;
    QActionGroup* m_grupoCriar = nullptr;
    QStringList m_arquivosRecentes;
    bool m_clipboardTemTexto = false;

    QPlainTextEdit* m_util = nullptr;
    QSplitter* m_splitter1 = nullptr;
    QSplitter* m_splitterFDP = nullptr;
    QSplitter* m_splitter2 = nullptr;
    QWidget* m_juntador = nullptr;
    QWidget* m_paiScroller = nullptr;
    TTabImg* m_abas = nullptr;
    QStackedWidget* m_opcoes = nullptr;
    QWidget* m_panEditor = nullptr;
    QWidget* m_panHelp = nullptr;
    QLabel* m_lblAjuda = nullptr;
    TInspector* m_inspetor = nullptr;
    QToolBar* m_toolBar2 = nullptr;
    QToolBar* m_toolBar3 = nullptr;
    QToolBar* m_tool = nullptr;
    QToolBar* m_toolLogica = nullptr;
    QMenu* m_modeloOpc = nullptr;
    QMenu* m_menuModelos = nullptr;
    QMenu* m_menuObjetos = nullptr;
    std::unique_ptr<TGeralList> m_itensObjetos;
    std::unique_ptr<TGeralList> m_itensModelos;
    std::array<QLabel*, 6> m_paineis{};
    TPainelProgresso* m_progresso = nullptr;
    QTimer* m_timerAutoSava = nullptr;
    TvxFmDlgSaveAll* m_dlgSaveAll = nullptr;
    TPaginaOcultos* m_paginaOcultos = nullptr;
    TvxFmtCfgFonte* m_cfgFonte = nullptr;
    TvxFmQuestao* m_questao = nullptr;
    TvxFmVerificacao* m_verificacao = nullptr;
    TvxFmImpress* m_impress = nullptr;
    TvxFmCfg* m_cfg = nullptr;
    QLabel* m_painelZoom = nullptr;
};
