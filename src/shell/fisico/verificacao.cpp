/*
 * Runs the schema check and shows its problems in a dialog, with a summary line above the list.
 * Verifica does all the filling: a caller hands it a schema, the button repeats it with the
 * remembered one, and choosing a problem selects its object in the drawing.
 */
#include "fisico/verificacao.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "documento/modelo.h"
#include "fisico/problemas.h"
#include "objects/base.h"
#include "verifica.h"

TvxFmVerificacao::TvxFmVerificacao(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TvxFmVerificacao"));
    setWindowTitle(QStringLiteral("Verificar esquema"));
    resize(640, 320);
    auto* v = new QVBoxLayout(this);
    m_resumo = new QLabel(this);
    m_resumo->setObjectName(QStringLiteral("lbResumo"));
    m_resumo->setWordWrap(true);
    v->addWidget(m_resumo);
    m_lista = new TListaDeProblemas(this);
    m_resumo->setBuddy(m_lista);
    v->addWidget(m_lista, 1);
    auto* botoes = new QDialogButtonBox(this);
    m_denovo = botoes->addButton(QStringLiteral("&Verificar de novo"), QDialogButtonBox::ActionRole);
    m_denovo->setObjectName(QStringLiteral("btnVerificar"));
    QPushButton* fechar = botoes->addButton(QStringLiteral("&Fechar"), QDialogButtonBox::RejectRole);
    fechar->setObjectName(QStringLiteral("btnFechar"));
    // Return in the list selects the line's object; it does not press a button too.
    for (QPushButton* b : {m_denovo, fechar})
        b->setAutoDefault(false);
    v->addWidget(botoes);
    // The guarded pointer reads as null once the schema is destroyed, so the click then empties
    // the window instead of checking a dead object.
    connect(m_denovo, &QPushButton::clicked, this, [this] { Verifica(m_modelo.data()); });
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// The result is a snapshot: later edits to the schema show up here only after another call. A null
// schema clears the list and summary and disables the button.
void TvxFmVerificacao::Verifica(TModelo* modelo)
{
    m_modelo = modelo;
    m_denovo->setEnabled(modelo != nullptr);
    if (!modelo) {
        m_lista->Mostra({}, nullptr);
        m_resumo->clear();
        return;
    }
    const std::vector<TProblema> problemas = VerificaEsquema(*modelo, modelo->Template());
    // The callback captures nothing and reaches the schema through the chosen object, so it does
    // not depend on m_modelo.
    m_lista->Mostra(problemas, [](TBase* o) {
        o->Modelo()->SelecionaObjeto(o);
        o->ensureVisible();
    });
    const QString esquema = QStringLiteral("Esquema \"") + modelo->NomeEsquema + QStringLiteral("\": ");
    m_resumo->setText(esquema +
                      (problemas.empty()
                           ? QStringLiteral("nenhum problema encontrado.")
                           : m_lista->Contagem() + QStringLiteral(" (duplo clique ou Enter seleciona o objeto).")));
}

QString TvxFmVerificacao::Resumo() const
{
    return m_resumo->text();
}
