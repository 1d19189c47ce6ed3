// The life of the program and of its open schemas: start-up, new, open, reopen, save,
// recent files, auto-save, closing and shut-down.

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStackedWidget>
#include <QPlainTextEdit>
#include <QTimer>

#include "inspetor/ajuda.h"
#include "janela/acessivel.h"
#include "config/cfg.h"
#include "documento/memoria.h"
#include "config/associacao.h"
#include "janela/dlgsaveall.h"
#include "documento/modelo.h"
#include "pastas.h"
#include "janela/principal.h"
#include "janela/tabimg.h"
#include "janela/textos.h"
#include "util/configura.h"
#include "util/writermsg.h"
#include "documento/abertos.h"
#include "inspetor/inspetor.h"
#include "janela/visual.h"
#include "mensagens.h"
#include "objects/base.h"

namespace {
// There is one reopen action for each place in the list, named from act1 upwards.
constexpr int MaxRecentes = TListaRecentes::Maximo;
}

void TvxFmPrincipal::AssociaExtensao()
{
    const QString ext = QStringLiteral(".vxd");
    if (!OfereceAssociacao || ExtensaoRegistrada(ext))
        return;
    // A refusal is noted as a warning and the start-up goes on; nothing is registered.
    if (!Pergunta(txt::AssociacaoTitulo, txt::AssociacaoPergunta, true)) {
        MostraMensagem(nullptr, txt::AssociacaoRecusada, true);
        return;
    }
    // A failure is reported and the start-up goes on.
    QString erro;
    if (!RegistraExtensao(ext, txt::NomeDoTipo, txt::DescricaoDoTipo, true, 0, QCoreApplication::applicationFilePath(),
                          &erro))
        MostraMensagem(nullptr, txt::AssociacaoFalhou + erro, true);
}

// Brings the program from a built window to a usable state, and the order matters: the
// configuration is read before the help, log and timer that depend on it, the event handlers are
// set before the first schema exists, and that schema exists before a file given at start-up is
// loaded into it.
void TvxFmPrincipal::IniciaAplicacao(const QString& arquivo)
{
    AssociaExtensao();
    m_semModelo = true;

    const QString pasta = PastaDoPrograma();
    m_configuracao = std::make_unique<TConfigura>(pasta);
    // Set before CarregaArquivo, so that errors met while reading already have a way to the user.
    m_configuracao->AoErro = [this](const QString& titulo, const QString& texto) {
        if (CaixaDeMensagem)
            CaixaDeMensagem(titulo, texto, false);
    };
    if (!m_configuracao->CarregaArquivo())
        MostraMensagem(nullptr, msg::ErroAbrirConfiguracao, false);
    // The configuration dialog's list, which is the program's list of recent files.
    m_cfg->Arquivos()->Preenche(m_configuracao->Recentes);
    // An empty help text is replaced by the built-in one, which is stored in the configuration and
    // so is saved with it at shut-down.
    if (m_configuracao->TextoAjuda.isEmpty()) {
        QStringList linhas;
        AjudaPadrao(linhas);
        m_configuracao->SetTextoAjuda(linhas.join(QStringLiteral("\r\n")));
    }
    m_inspetor->Ajuda().CarregaAjuda(m_configuracao->TextoAjuda);
    Acao(QStringLiteral("verLogs"))->setChecked(m_configuracao->ExibirLog);
    verLogsExecute();
    AplicaConfiguracao();
    Acao(QStringLiteral("mod_exibirHint"))->setChecked(m_configuracao->MostraOcultos);
    ArquivosTemporarios.clear();

    m_log = std::make_unique<TWriterMsg>(m_util->document());
    // The panel follows the log: the newest line in view.
    m_log->AposEscrever = [this] {
        m_util->moveCursor(QTextCursor::End);
        m_util->ensureCursorVisible();
    };
    m_util->clear();
    m_documentos->Log = m_log.get();
    // The open schemas reach the window only through these handlers. They are set before
    // arq_novoExecute below, so the first schema reports its events like the later ones.
    m_documentos->Eventos.AoSelecionar = [this](TBase* o) {
        MontaInspetor(o);
        acessivel::AnunciaSelecao(m_visual, o);
    };
    m_documentos->Eventos.AoPassarMouse = [this](TBase* o) { ObjetoSobMouse(o); };
    m_documentos->Eventos.AoAvisar = [this](TComponente* r, const QString& t, bool aviso) {
        MostraMensagem(r, t, aviso);
    };
    m_documentos->Eventos.AoModificar = [this](TModelo*) { ModeloMudou(); };
    m_documentos->Eventos.AoProgredir = [this](int p) { MostraProgresso(p); };
    m_documentos->Eventos.AoMoverNoDesenho = [this](QPoint p) { MouseSobreDesenho(p); };
    m_documentos->Eventos.AoPerguntar = [this](const TQuestao& q) { return PerguntaAoAnalista(q); };

    m_abas->Captions = {txt::PaginaSelecao, txt::PaginaOcultos};
    m_abas->AoClicar = [this] { ScrollerClick(); };
    m_abas->SetSelecionado(0);
    m_abas->Ajusta();

    arq_novoExecute();
    ScrollerClick();
    if (!arquivo.isEmpty()) {
        // Into the new, untouched schema; when that fails, a new one instead.
        const QString caminho = QFileInfo(arquivo).absoluteFilePath();
        if (m_documentos->AbreArquivo(caminho, m_modeloAtual->NomeEsquema, m_modeloAtual)) {
            // The file's content now equals the schema's, so loading must not count as a change;
            // otherwise closing would ask to save it.
            m_modeloAtual->MarcaAlterado(false);
            RegistraRecente(caminho);
        } else {
            m_documentos->FechaModelo();
            m_modeloAtual = nullptr;
            NovoModelo(0);
        }
    }
    // Taken again from the open documents, so that the window agrees with the schema really shown,
    // whichever way the loading went.
    m_modeloAtual = m_documentos->ModeloExibido();
    AtualizaJanela();
    m_dm.DefinePastas(pasta);
    // Start-up is over: the undo memory's clock starts taking snapshots, and every
    // finished edit becomes a step of its own.
    m_documentos->Memoria().AtivaRelogio(true);
    m_documentos->Memoria().DefinePassoPorEdicao(true);
}

void TvxFmPrincipal::NovoModelo(int tipo)
{
    TModelo* m = m_documentos->CriaModelo(QString(), true);
    // Set before AtualizaJanela, which then shows the window for the right type.
    m->SetTipoDeModelo(tipo);
    m_modeloAtual = m;
    AtualizaJanela();
}

// ---------------------------------------------------------------------------
// opening

void TvxFmPrincipal::arq_abrirExecute()
{
    QString arquivo;
    // Filter 1 lists .vxd and .xml files together.
    int filtro = 1;
    if (!m_dm.Executa(TvxDM::OpenModelo, arquivo, filtro, this))
        return;
    AbreArquivo(arquivo);
}

void TvxFmPrincipal::AbreArquivo(const QString& caminho)
{
    // The question comes only for a file already open, with No as the proposed answer; a yes opens
    // it a second time.
    if (m_documentos->EstaAberto(caminho) && !Pergunta(txt::ReabrirArquivo, txt::JaAberto, false))
        return;
    AbreNoLugarOuNovo(caminho);
}

void TvxFmPrincipal::AbreNoLugarOuNovo(const QString& caminho)
{
    TModelo* atual = m_semModelo ? nullptr : m_modeloAtual;
    // Only a new schema that nobody has changed is reused for the file. With none open, or with
    // one that has a file or changes, the file gets a schema of its own.
    if (!atual || !atual->Novo || atual->Modificado()) {
        // A null result means the file could not be opened: the current schema stays and the file
        // does not enter the recent list.
        if (TModelo* m = m_documentos->CriaModelo(caminho, false)) {
            m_modeloAtual = m;
            RegistraRecente(caminho);
        }
    } else if (m_documentos->AbreArquivo(caminho, atual->NomeEsquema, atual)) {
        atual->MarcaAlterado(false);
        RegistraRecente(caminho);
    } else {
        // The failed load was into this schema, so it is discarded for a fresh one. It is shown
        // first because FechaModelo takes no argument and closes the schema on display.
        m_documentos->MostraModelo(atual);
        m_documentos->FechaModelo();
        m_modeloAtual = nullptr;
        NovoModelo(0);
    }
    // Follows the documents' own idea of what is shown, also after a failure.
    m_modeloAtual = m_documentos->ModeloExibido();
    if (m_modeloAtual)
        AtualizaJanela();
}

void TvxFmPrincipal::act1Execute(int indice)
{
    // MostraRecentes fills the entries and the full path is read back from the status tip; an
    // empty one is an entry without a file.
    const QString caminho = Acao(QStringLiteral("act%1").arg(indice))->statusTip();
    if (caminho.isEmpty())
        return;
    // A missing file is reported and its entry stays in the list. Unlike AbreArquivo, this way
    // does not ask about a file already open.
    if (!QFileInfo::exists(caminho)) {
        MostraMensagem(nullptr, txt::ArquivoNaoEncontrado + caminho, false);
        return;
    }
    AbreNoLugarOuNovo(caminho);
}

// ---------------------------------------------------------------------------
// recent files and configuration

void TvxFmPrincipal::RegistraRecente(const QString& arquivo)
{
    // Entered into the configuration dialog's list (the one list of recent files), then
    // handed to the store and the reopen entries.
    if (!m_cfg->Arquivos()->Registra(arquivo) || !m_configuracao)
        return;
    // The order matters: MostraRecentes reads the configuration's copy, so the copy is brought up
    // to date before the entries are redrawn.
    m_cfg->Arquivos()->CopiaPara(m_configuracao->Recentes);
    MostraRecentes();
    AtualizaAcoes();
}

void TvxFmPrincipal::MostraRecentes()
{
    std::array<QAction*, MaxRecentes> acoes{};
    // The actions count from 1 and the array from 0: place 0 holds act1.
    for (int i = 0; i < MaxRecentes; ++i)
        acoes[static_cast<size_t>(i)] = Acao(QStringLiteral("act%1").arg(i + 1));
    ::MostraRecentes(m_configuracao->Recentes, acoes);
}

void TvxFmPrincipal::AplicaConfiguracao()
{
    if (!m_configuracao)
        return;
    MostraRecentes();
    // An interval of no minutes (a hand-edited configuration) switches the timer off
    // instead of firing at every turn of the event loop.
    const int intervalo = m_configuracao->Tempo * 60000;
    // Tempo is in minutes and the timer in milliseconds: 5 gives 300000, while 0 or less stops it.
    if (intervalo <= 0) {
        m_timerAutoSava->stop();
    } else {
        // Setting the interval of a running QTimer starts its count again, so an unchanged value
        // is left alone and applying the configuration does not put off the next save.
        if (m_timerAutoSava->interval() != intervalo)
            m_timerAutoSava->setInterval(intervalo);
        if (!m_timerAutoSava->isActive())
            m_timerAutoSava->start();
    }
    AtualizaAcoes();
}

bool TvxFmPrincipal::GravaConfiguracao()
{
    // With no configuration there is nothing to write, which counts as success.
    if (!m_configuracao)
        return true;
    if (m_configuracao->SalvaArquivo())
        return true;
    MostraMensagem(nullptr, msg::ErroSalvarConfiguracao + m_configuracao->ArquivoConfiguracao, false);
    return false;
}

// ---------------------------------------------------------------------------
// saving

bool TvxFmPrincipal::SalvaModelo(TModelo* m)
{
    // A new schema has no file yet and goes through the save dialog. That command works on
    // m_modeloAtual and not on m, so a caller must make m the current schema first, as
    // PerguntaSalvar does.
    if (m->Novo)
        return arq_salvarcExecute();
    if (!m->SalvaNoArquivo())
        return false;
    RegistraRecente(m->NomeArquivo);
    return true;
}

void TvxFmPrincipal::arq_SalvarExecute()
{
    if (m_semModelo || !m_modeloAtual)
        return;
    SalvaModelo(m_modeloAtual);
}

// Saves the current schema under a chosen name. False covers a cancelled dialog as well as a
// failed write, so callers that need to know look at the schema's state afterwards.
bool TvxFmPrincipal::arq_salvarcExecute()
{
    if (m_semModelo || !m_modeloAtual)
        return false;
    TModelo* m = m_modeloAtual;
    const int tipo = m->TipoDeModelo();
    // Only a fallback: PastaDeInicio prefers the folder last used for schemas, and comes to this
    // one when there is none or it no longer exists.
    m_dm.PastaInicial[TvxDM::SavaModelo] =
        tipo == 1 || tipo == 3 ? m_configuracao->DirLogico : m_configuracao->DirConceitual;
    // Proposes the format the schema already has: "a.xml" selects filter 2, while "a.VXD" or a
    // schema without a file selects 1.
    int filtro =
        !m->NomeArquivo.isEmpty() && QFileInfo(m->NomeArquivo).suffix().toUpper() != QLatin1String("VXD") ? 2 : 1;
    QString arquivo = m->NomeEsquema;
    // The path comes back with the extension of the chosen filter, whatever was typed.
    if (!m_dm.Executa(TvxDM::SavaModelo, arquivo, filtro, this))
        return false;
    if (!m->SalvaEsquema(arquivo))
        return false;
    RegistraRecente(arquivo);
    return true;
}

// ---------------------------------------------------------------------------
// auto-save

void TvxFmPrincipal::autoSalvarExecute()
{
    if (m_semModelo || !m_modeloAtual)
        return;
    TModelo* m = m_modeloAtual;
    if (m->AutoSalvamento) {
        m->AutoSalvamento = false;
    } else {
        // Auto-save writes without asking, so a new schema must get a file first. If the dialog is
        // cancelled the schema is still new and the next assignment leaves auto-save off.
        if (m->Novo)
            arq_salvarcExecute();
        m->AutoSalvamento = !m->Novo;
    }
    // Set from the flag and not from the click, so that a cancelled save does not leave the action
    // checked.
    Acao(QStringLiteral("autoSalvar"))->setChecked(m->AutoSalvamento);
}

void TvxFmPrincipal::TimerAutoSavaTimer()
{
    if (!m_documentos)
        return;
    const std::vector<TModelo*> modelos = m_documentos->Modelos();
    for (TModelo* m : modelos) {
        // Schemas are saved only if they have auto-save on and have changed since the last save;
        // the others are passed over.
        if (!m->AutoSalvamento || !m->Modificado())
            continue;
        if (!m->SalvaNoArquivo()) {
            // Cleared before the warning: the timer keeps running while it is shown.
            m->AutoSalvamento = false;
            MostraMensagem(nullptr, txt::AutoSalvamentoFalhou(m->NomeEsquema), true);
        }
    }
}

// ---------------------------------------------------------------------------
// closing and shut-down

RespostaSalvar TvxFmPrincipal::PerguntaSalvar(TModelo* modelo, const OpcoesDoSalvar& opcoes)
{
    // Nothing to save counts as Sim: the callers stop only at Cancelar, so the schema is closed
    // without a question.
    if (!modelo->Modificado())
        return RespostaSalvar::Sim;
    RespostaSalvar resposta;
    // An answer given for all settles the later schemas without a dialog. The buttons for it are
    // enabled only when several schemas are being closed and more than one is modified.
    if (opcoes.naoParaTodos)
        resposta = RespostaSalvar::NaoParaTodos;
    else if (opcoes.simParaTodos)
        resposta = RespostaSalvar::SimParaTodos;
    else
        resposta = PerguntaSalvarEsquema(modelo->NomeEsquema, opcoes.varios && m_documentos->QtdModificados() > 1);
    if (resposta == RespostaSalvar::Sim || resposta == RespostaSalvar::SimParaTodos) {
        TModelo* anterior = m_modeloAtual;
        // SalvaModelo sends a new schema to the save dialog, which saves m_modeloAtual; without
        // this change it could write another schema under the chosen name.
        m_modeloAtual = modelo;
        SalvaModelo(modelo);
        // A schema still modified was not saved, because the dialog was cancelled or the write
        // failed. Answering Cancelar keeps it open, so its changes are not lost.
        if (modelo->Modificado())
            resposta = RespostaSalvar::Cancelar;
        m_modeloAtual = anterior;
    }
    return resposta;
}

void TvxFmPrincipal::EsquemaFechado()
{
    // Another schema may now be on display. If so it becomes the current one and the window is
    // only refreshed; the rest of the method is for the last one closed.
    m_modeloAtual = m_documentos->ModeloExibido();
    DefinePainel(0, QString());
    if (m_modeloAtual) {
        AtualizaJanela();
        return;
    }
    // No schema: the inspector and the hidden-attribute page let go of the closed one's objects.
    MontaInspetor(nullptr);
    m_abas->SetSelecionado(0);
    m_opcoes->setCurrentIndex(0);
    DefineAbasDesabilitadas(0b11);
    setWindowTitle(txt::TituloVazio);
    // The commands test this before touching a schema, and return at once while it is set.
    m_semModelo = true;
    // It may point to an object of the closed schema, so it must not be kept.
    m_ultimoObjetoHint = nullptr;
    for (int i : {1, 2, 3, 5})
        DefinePainel(i, QString());
    m_visual->viewport()->update();
    DesabilitaTudo();
    AtualizaAcoes();
}

void TvxFmPrincipal::arq_fecharExecute()
{
    if (m_semModelo || !m_modeloAtual)
        return;
    // Only Cancelar stops the closing; Nao goes on and drops the changes. The empty options keep
    // the buttons for all disabled, since one schema is being closed.
    if (PerguntaSalvar(m_modeloAtual, {}) == RespostaSalvar::Cancelar)
        return;
    // FechaModelo closes the schema on display, so the current one is put there first.
    m_documentos->MostraModelo(m_modeloAtual);
    m_documentos->FechaModelo();
    EsquemaFechado();
}

bool TvxFmPrincipal::PodeFechar()
{
    // Kept outside the loop so that an answer for all given at one schema holds for those after
    // it.
    OpcoesDoSalvar opcoes{.varios = true};
    while (!m_documentos->Modelos().empty()) {
        // Works from the last schema back, counting again each time because closing shortens the
        // list: with three open the indexes are 2, 1 and 0.
        const int i = static_cast<int>(m_documentos->Modelos().size()) - 1;
        m_modeloAtual = m_documentos->MostraPorIndice(i);
        const RespostaSalvar r = PerguntaSalvar(m_modeloAtual, opcoes);
        if (r == RespostaSalvar::Cancelar) {
            // The schemas closed before the cancel stay closed; the window goes on with the one
            // that was asked about.
            AtualizaJanela();
            return false;
        }
        opcoes.naoParaTodos = opcoes.naoParaTodos || r == RespostaSalvar::NaoParaTodos;
        opcoes.simParaTodos = opcoes.simParaTodos || r == RespostaSalvar::SimParaTodos;
        m_documentos->FechaModelo();
    }
    EsquemaFechado();
    // Stopped only once every schema is closed, so a cancelled exit leaves auto-save running.
    m_timerAutoSava->stop();
    // Written whatever happens: a failure is reported and the program still ends.
    GravaConfiguracao();
    return true;
}
