// The commands that act on the current object of the current schema beyond creating and
// deleting it: promotions, attribute organisation and selection, specialisation
// conversions, the object's data dictionary and the general options window.

#include "cfgfonte.h"
#include "dlgdic.h"
#include "modelo.h"
#include "objects/atributo.h"
#include "objects/generalizacao.h"
#include "objects/relacao.h"
#include "principal.h"
#include "textos.h"

// Has to run before Exibir_fonteExecute, which uses m_cfgFonte directly. The dictionary dialog
// goes through a replaceable function, so editarDicExecute can be driven without a modal window.
void TvxFmPrincipal::CriaJanelasDosComandos()
{
    m_cfgFonte = new TvxFmtCfgFonte(this);
    ExecutaDicionario = [](TvxFmDic& dialogo) { return dialogo.exec() == QDialog::Accepted; };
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

void TvxFmPrincipal::promo_eaExecute()
{
    if (m_semModelo || !m_modeloAtual)
        return;
    // The cast gives null both when nothing is selected and when the current object is of another
    // type, so one test covers the two cases.
    auto* relacao = dynamic_cast<TRelacao*>(m_modeloAtual->ObjetoAtual());
    if (!relacao)
        return;
    if (!m_modeloAtual->PromoveAEntidadeAssociativa(relacao))
        MostraMensagem(nullptr, txt::PromocaoRelacaoFalhou, false);
    // The refresh runs after a refusal too. The promotion may have freed relacao, so the pointer
    // is not touched from here on.
    AposComando();
}

void TvxFmPrincipal::promo_entidadeExecute()
{
    if (m_semModelo || !m_modeloAtual)
        return;
    auto* atributo = dynamic_cast<TAtributo*>(m_modeloAtual->ObjetoAtual());
    if (!atributo)
        return;
    if (!m_modeloAtual->PromoveAEntidade(atributo))
        MostraMensagem(nullptr, txt::PromocaoAtributoFalhou, false);
    AposComando();
}

void TvxFmPrincipal::ac_orgAttExecute()
{
    if (m_semModelo || !m_modeloAtual)
        return;
    TBase* O = m_modeloAtual->ObjetoAtual();
    // Attributes are organised in conceptual models only; in another kind of model the command
    // quietly does nothing.
    if (!O || m_modeloAtual->TipoDeModelo() != TipoDeModelo::Conceitual)
        return;
    O->OrganizaAtributos();
    AposComando();
}

void TvxFmPrincipal::selAttExecute()
{
    if (m_semModelo || !m_modeloAtual)
        return;
    if (!m_modeloAtual->ObjetoAtual() || m_modeloAtual->TipoDeModelo() != TipoDeModelo::Conceitual)
        return;
    m_modeloAtual->SelecionaAtributosDaSelecao();
    AposComando();
}

void TvxFmPrincipal::covToRestExecute()
{
    if (m_semModelo || !m_modeloAtual)
        return;
    auto* esp = dynamic_cast<TEspecializacao*>(m_modeloAtual->ObjetoAtual());
    if (!esp)
        return;
    // A false result means the conversion was not made: the user is told, and the tools are
    // refreshed either way.
    if (!esp->ConverteParaRestrita())
        MostraMensagem(nullptr, txt::OperacaoNaoRealizavel, false);
    AposComando();
}

void TvxFmPrincipal::convToOpcExecute()
{
    if (m_semModelo || !m_modeloAtual)
        return;
    auto* esp = dynamic_cast<TEspecializacao*>(m_modeloAtual->ObjetoAtual());
    if (!esp)
        return;
    if (!esp->ConverteParaOpcional())
        MostraMensagem(nullptr, txt::OperacaoNaoRealizavel, false);
    AposComando();
}

void TvxFmPrincipal::editarDicExecute()
{
    if (m_semModelo || !m_modeloAtual)
        return;
    TBase* O = m_modeloAtual->ObjetoAtual();
    if (!O || O->EhSeparador())
        return;
    TvxFmDic dialogo(O, this);
    // The dialog's edits reach the object only through Grava, so a cancel leaves it as it was. An
    // empty ExecutaDicionario counts as a cancel.
    if (ExecutaDicionario && ExecutaDicionario(dialogo))
        dialogo.Grava();
}

void TvxFmPrincipal::Exibir_fonteExecute()
{
    if (m_semModelo || !m_modeloAtual)
        return;
    // The page is chosen and refreshed even when the window is already open, so repeating the
    // command brings its contents up to date; show is needed only while it is hidden.
    m_cfgFonte->MostraPagina(0);
    m_cfgFonte->AtualizaPaginaFonte();
    if (m_cfgFonte->isHidden())
        m_cfgFonte->show();
}
