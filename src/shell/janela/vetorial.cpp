// The whole schema as a vector picture (SVG or PDF) or as text (DBML, Mermaid), and the
// zoom level in the status bar.

#include <QApplication>
#include <QLabel>

#include "janela/caixas.h"
#include "documento/modelo.h"
#include "janela/principal.h"
#include "render.h"
#include "textuais.h"
#include "janela/textos.h"
#include "janela/visual.h"

// Asks for the file name before any drawing starts, so cancelling the dialog leaves without output
// or message. The pdf flag picks the dialog's filter, the extension, the format and the error text
// together; a change to one must keep the others in step.
void TvxFmPrincipal::ExportaVetorial(bool pdf)
{
    TModelo* m = m_modeloAtual;
    if (m_semModelo || !m)
        return;
    QString arquivo;
    int filtro = 1;
    if (!m_dm.ExecutaComFiltro(TvxDM::SaveDialog,
                               pdf ? QStringLiteral("Documento PDF|*.pdf") : QStringLiteral("Imagem SVG|*.svg"),
                               pdf ? QStringLiteral("pdf") : QStringLiteral("svg"), arquivo, filtro, this))
        return;
    bool ok = false;
    {
        // Lives only inside this block, covering the whole save and ending before the error box
        // can open.
        TDesenhoLimpo limpo(m);
        // Qt stacks override cursors, so a return added before the restore would leave the wait
        // cursor on.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ok = SalvaVetorial(m, arquivo, pdf ? FormatoVetorial::PDF : FormatoVetorial::SVG);
        QApplication::restoreOverrideCursor();
    }
    if (!ok)
        caixas::Caixa(this, caixas::Erro, txt::TituloErro,
                      (pdf ? QStringLiteral("Erro ao gravar o arquivo pdf!\rArquivo: ")
                           : QStringLiteral("Erro ao gravar o arquivo svg!\rArquivo: ")) +
                          arquivo);
}

// Any form other than DBML is offered as Mermaid. Unlike in ExportaVetorial, the error text comes
// from the save itself, through motivo.
void TvxFmPrincipal::ExportaTexto(textos::Forma forma)
{
    TModelo* m = m_modeloAtual;
    if (m_semModelo || !m)
        return;
    const bool dbml = forma == textos::Forma::DBML;
    QString arquivo;
    int filtro = 1;
    if (!m_dm.ExecutaComFiltro(TvxDM::SaveDialog,
                               dbml ? QStringLiteral("DBML|*.dbml") : QStringLiteral("Diagrama Mermaid|*.mmd"),
                               dbml ? QStringLiteral("dbml") : QStringLiteral("mmd"), arquivo, filtro, this))
        return;
    QString motivo;
    if (!textos::Salva(m, arquivo, forma, &motivo))
        caixas::Caixa(this, caixas::Erro, txt::TituloErro, motivo);
}

// Gives an empty string while the label does not exist.
QString TvxFmPrincipal::PainelZoom() const
{
    return m_painelZoom ? m_painelZoom->text() : QString();
}

void TvxFmPrincipal::ZoomMudou()
{
    // Rounded to a whole percentage: a fitted zoom of 0.0734 shows as "7%". The label and the view
    // must both exist by the first call.
    m_painelZoom->setText(QString::number(qRound(m_visual->Zoom() * 100)) + u'%');
}
