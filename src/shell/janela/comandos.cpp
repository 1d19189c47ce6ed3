// The commands that act on the current object of the current schema beyond creating and
// deleting it: promotions, attribute organisation and selection, specialisation
// conversions, the object's data dictionary and the general options window.

#include "config/cfgfonte.h"
#include <QGuiApplication>

#include "conversao.h"
#include "ddl.h"
#include "saidas/dlgdic.h"
#include "fisico/fisico.h"
#include "conversao/questao.h"
#include "fisico/tmplfisico.h"
#include "fisico/verificacao.h"
#include "documento/modelo.h"
#include "objects/atributo.h"
#include "objects/generalizacao.h"
#include "objects/relacao.h"
#include "janela/principal.h"
#include "janela/textos.h"
#include "organiza.h"
#include "util/configura.h"

void TvxFmPrincipal::CriaJanelasDosComandos()
{
    CriaConfiguracao();
    // editarDicExecute writes the dictionary only when this returns true; while it is unset, that
    // command shows no dialog and writes nothing.
    ExecutaDicionario = [](TvxFmDic& dialogo) { return dialogo.exec() == QDialog::Accepted; };
}

TvxFmtCfgFonte* TvxFmPrincipal::CfgFonte()
{
    // Built at the first request and then reused, so later calls get the same window.
    if (!m_cfgFonte)
        m_cfgFonte = new TvxFmtCfgFonte(this);
    return m_cfgFonte;
}

TvxFmQuestao* TvxFmPrincipal::Questao()
{
    if (!m_questao) {
        m_questao = new TvxFmQuestao(this);
        // Connected once, when the dialog is built; later questions reuse both the dialog and this
        // link to the help pages.
        m_questao->AbreAjuda = [this](int pagina) { MostraPaginaAjuda(pagina); };
    }
    return m_questao;
}

void TvxFmPrincipal::AposComando()
{
    if (!m_modeloAtual)
        return;
    // Promotions and conversions create and free objects: the counts drive the rules of
    // the creation tools.
    m_modeloAtual->AtualizaQuantidades();
    AtualizaComandosObjeto();
    AtualizaAcoes();
}

TBase* TvxFmPrincipal::ObjetoDoComando() const
{
    // A non-null result also proves that m_modeloAtual is set, so the commands below use the
    // schema after testing only the object.
    return m_semModelo || !m_modeloAtual ? nullptr : m_modeloAtual->ObjetoAtual();
}

void TvxFmPrincipal::ConcluiComando(bool ok, const QString& falha)
{
    if (!ok)
        MostraMensagem(nullptr, falha, false);
    // Runs after a failure too: the message comes first, then the counts and actions are brought
    // up to date with whatever the schema now holds.
    AposComando();
}

void TvxFmPrincipal::promo_eaExecute()
{
    // The cast does two tests at once: with no current object, or one of another kind, the command
    // does nothing and gives no message.
    if (auto* relacao = dynamic_cast<TRelacao*>(ObjetoDoComando()))
        ConcluiComando(m_modeloAtual->PromoveAEntidadeAssociativa(relacao), txt::PromocaoRelacaoFalhou);
}

void TvxFmPrincipal::promo_entidadeExecute()
{
    if (auto* atributo = dynamic_cast<TAtributo*>(ObjetoDoComando()))
        ConcluiComando(m_modeloAtual->PromoveAEntidade(atributo), txt::PromocaoAtributoFalhou);
}

void TvxFmPrincipal::ac_orgAttExecute()
{
    TBase* O = ObjetoDoComando();
    // The object is tested first, because only a non-null object guarantees a schema to ask for
    // its type.
    if (!O || m_modeloAtual->TipoDeModelo() != TipoDeModelo::Conceitual)
        return;
    O->OrganizaAtributos();
    AposComando();
}

void TvxFmPrincipal::selAttExecute()
{
    if (!ObjetoDoComando() || m_modeloAtual->TipoDeModelo() != TipoDeModelo::Conceitual)
        return;
    m_modeloAtual->SelecionaAtributosDaSelecao();
    AposComando();
}

void TvxFmPrincipal::covToRestExecute()
{
    if (auto* esp = dynamic_cast<TEspecializacao*>(ObjetoDoComando()))
        ConcluiComando(esp->ConverteParaRestrita(), txt::OperacaoNaoRealizavel);
}

void TvxFmPrincipal::convToOpcExecute()
{
    // The conversion itself says whether it was possible; a false result becomes the message and
    // leaves the rest to ConcluiComando.
    if (auto* esp = dynamic_cast<TEspecializacao*>(ObjetoDoComando()))
        ConcluiComando(esp->ConverteParaOpcional(), txt::OperacaoNaoRealizavel);
}

void TvxFmPrincipal::editarDicExecute()
{
    TBase* O = ObjetoDoComando();
    if (!O || O->EhSeparador())
        return;
    TvxFmDic dialogo(O, this);
    // The dialog lives only in this call, so its edits are lost unless Grava runs here after an
    // accepted result.
    if (ExecutaDicionario && ExecutaDicionario(dialogo))
        dialogo.Grava();
}

void TvxFmPrincipal::GerarFisicoExecute()
{
    if (m_semModelo || !m_modeloAtual || m_modeloAtual->TipoDeModelo() != TipoDeModelo::Logico)
        return;
    TModelo* modelo = m_modeloAtual;
    {
        // The preparation is undone on every way out of the dialog.
        TPreparoDoTemplate preparo(*modelo);
        // Declared after the preparation, so it is destroyed before it: the dialog has the
        // prepared schema for its whole life. The block closes before the inspector is rebuilt,
        // which therefore reads the schema with the preparation already undone.
        TvxFmFisico dialogo(*modelo, m_dm, this);
        TvxFmFisico::Executa(dialogo);
    }
    ReconstroiInspetor();
}

void TvxFmPrincipal::fisicoTemplateExecute()
{
    if (m_semModelo || !m_modeloAtual || m_modeloAtual->TipoDeModelo() != TipoDeModelo::Logico)
        return;
    {
        // The block destroys the editor before the inspector is rebuilt below.
        TvxFmTmplFisico editor(m_modeloAtual, m_dm, this);
        TvxFmTmplFisico::Executa(editor);
    }
    ReconstroiInspetor();
}

void TvxFmPrincipal::verificarExecute()
{
    if (m_semModelo || !m_modeloAtual)
        return;
    // One window serves every check. It is shown without blocking, and a later call runs the check
    // again on the current schema and brings the same window to the front.
    if (!m_verificacao)
        m_verificacao = new TvxFmVerificacao(this);
    m_verificacao->Verifica(m_modeloAtual);
    m_verificacao->show();
    m_verificacao->raise();
    m_verificacao->activateWindow();
}

int TvxFmPrincipal::PerguntaAoAnalista(const TQuestao& questao)
{
    // The conversion's hourglass is not the dialog's: the analyst reads and clicks here.
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    const int escolha = Questao()->Pergunta(questao);
    // Override cursors form a stack: this takes off only the arrow, and the hourglass set by
    // exp_LogicoExecute is in force again while the conversion goes on.
    QGuiApplication::restoreOverrideCursor();
    return escolha;
}

void TvxFmPrincipal::exp_LogicoExecute()
{
    if (m_semModelo || !m_modeloAtual || m_modeloAtual->TipoDeModelo() != TipoDeModelo::Conceitual)
        return;
    TModelo* novo = nullptr;
    {
        // The destructor takes the hourglass off however the block is left, an exception included,
        // so the cursor cannot stay stuck.
        struct Ampulheta {
            Ampulheta() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
            ~Ampulheta() { QGuiApplication::restoreOverrideCursor(); }
        } ampulheta;
        // Without a configuration the integrity option counts as off. The conversion may stop to
        // ask the analyst, which arrives at PerguntaAoAnalista through the AoPerguntar event.
        novo = GeraEsquemaLogico(*m_documentos, *m_modeloAtual, m_configuracao && m_configuracao->IntegridadeCompleta);
        // The conversion's own places are kept unless the configuration asks otherwise.
        if (novo && m_configuracao && m_configuracao->OrganizarConversao) {
            // A failed arrangement is only reported: the new schema is kept and still becomes the
            // current one below.
            const TResultadoDoArranjo arranjo = OrganizaEsquema(*novo);
            if (!arranjo.ok)
                MostraMensagem(nullptr, arranjo.falha, false);
        }
    }
    if (!novo)
        return;
    m_modeloAtual = novo;
    AtualizaJanela();
}

void TvxFmPrincipal::OrganizaExecute()
{
    if (m_semModelo || !m_modeloAtual || m_modeloAtual->QtdObjetos < 1)
        return;
    // Declared outside the block so that the hourglass is gone before ConcluiComando may show the
    // failure message.
    TResultadoDoArranjo arranjo;
    {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        arranjo = OrganizaEsquema(*m_modeloAtual);
        QGuiApplication::restoreOverrideCursor();
    }
    ConcluiComando(arranjo.ok, arranjo.falha);
}

void TvxFmPrincipal::ReconstroiInspetor()
{
    // The dialog may have changed what the rows show.
    MontaInspetor(nullptr);
    // The null call above makes the inspector let go of its object first; this one then fills it
    // again from the current object, if a schema is open.
    if (m_modeloAtual)
        MontaInspetor(m_modeloAtual->ObjetoAtual());
}

void TvxFmPrincipal::Exibir_fonteExecute()
{
    if (m_semModelo || !m_modeloAtual)
        return;
    TvxFmtCfgFonte* janela = CfgFonte();
    // The page is chosen and refreshed before the window appears, and also when it is already
    // open, so that it follows the current schema.
    janela->MostraPagina(0);
    janela->AtualizaPaginaFonte();
    if (janela->isHidden())
        janela->show();
}
