// The Edit menu's commands on the current schema: undo and redo through the open
// documents' undo memory, and copy, cut and paste through the system clipboard, whose
// plain text carries the copied objects.

#include <QApplication>
#include <QClipboard>

#include "documento/abertos.h"
#include "documento/copia.h"
#include "documento/memoria.h"
#include "documento/modelo.h"
#include "objects/tabela.h"
#include "janela/principal.h"
#include "janela/visual.h"

namespace {
const QString ImpossivelDesfazer = QStringLiteral("Impossível desfazer");
const QString ImpossivelRefazer = QStringLiteral("Impossível refazer");
} // namespace

bool TvxFmPrincipal::VistaTemFoco() const
{
    const QWidget* foco = QApplication::focusWidget();
    return m_visual && foco && (foco == m_visual || m_visual->isAncestorOf(foco));
}

void TvxFmPrincipal::DesfazOuRefaz(bool desfazer)
{
    if (m_semModelo || !m_modeloAtual)
        return;
    TMemoria& memoria = m_documentos->Memoria();
    if (desfazer ? memoria.Desfaz() : memoria.Refaz()) {
        m_modeloAtual->DefinirFerramenta(Ferramenta::Nenhuma);
    } else if (CaixaDeMensagem) {
        const QString& texto = desfazer ? ImpossivelDesfazer : ImpossivelRefazer;
        CaixaDeMensagem(texto, texto, true);
    }
    AtualizaJanela();
}

void TvxFmPrincipal::edt_copyExecute()
{
    if (m_semModelo || !m_modeloAtual || !VistaTemFoco())
        return;
    QString texto;
    if (CopiaParaMemoria(*m_modeloAtual, texto))
        QApplication::clipboard()->setText(texto);
}

void TvxFmPrincipal::edt_cutExecute()
{
    if (m_semModelo || !m_modeloAtual || !VistaTemFoco())
        return;
    QString texto;
    if (RecortaParaMemoria(*m_modeloAtual, texto))
        QApplication::clipboard()->setText(texto);
    AtualizaJanela();
}

void TvxFmPrincipal::edt_pasteExecute()
{
    if (m_semModelo || !m_modeloAtual || !VistaTemFoco())
        return;
    TModelo* m = m_modeloAtual;
    const int ultimoAntes = m->UltimoOID;
    if (ColaDaMemoria(*m, QApplication::clipboard()->text())) {
        // What was pasted is selected, as a rubber band around it would: it lands a few
        // pixels from its original and can be dragged away at once.
        m->SelecionaObjeto(nullptr);
        m->LimpaSelecaoMultipla();
        for (TBase* o : m->Objetos())
            if (o->OID() > ultimoAntes && o->isVisible() && !o->Nula() && !dynamic_cast<TCampo*>(o))
                m->AlternaSelecao(o);
    }
    AtualizaJanela();
}
