/*
 * Keeps a list widget's rows and a vector of object references in step, so that activating a row
 * finds its object by row number and passes it, if it still exists, to the callback given in the
 * last fill.
 */
#include "fisico/problemas.h"

#include "objects/base.h"
#include "verifica.h"

TListaDeProblemas::TListaDeProblemas(QWidget* parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("Problemas"));
    setAccessibleName(QStringLiteral("Problemas"));
    // A problem's text is a sentence: it wraps rather than runs off the side.
    setWordWrap(true);
    setResizeMode(QListView::Adjust);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A double-click, or Return on the current line.
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        const int i = row(item);
        // The callback is empty until Mostra has set one, and calling an empty std::function
        // throws.
        if (m_aoEscolher && i >= 0 && static_cast<size_t>(i) < m_alvos.size())
            if (TBase* o = m_alvos[static_cast<size_t>(i)])
                m_aoEscolher(o);
    });
}

void TListaDeProblemas::Mostra(const std::vector<TProblema>& problemas, std::function<void(TBase*)> aoEscolher)
{
    clear();
    m_alvos.clear();
    m_aoEscolher = std::move(aoEscolher);
    m_erros = 0;
    for (const TProblema& p : problemas) {
        addItem(p.Linha());
        item(count() - 1)->setToolTip(p.Linha());
        m_alvos.emplace_back(p.Alvo);
        // Only errors are counted; Avisos takes the rest from the row count, so three rows with
        // one error give two warnings.
        m_erros += p.Erro() ? 1 : 0;
    }
}

QString TListaDeProblemas::Contagem() const
{
    return count() == 0 ? QString() : QStringLiteral("%1 erro(s), %2 aviso(s)").arg(Erros()).arg(Avisos());
}
