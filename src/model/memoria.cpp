#include "memoria.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "modelo.h"

namespace {

int Slot(int indice)
{
    return indice % TCtlMem::Tamanho;
}

} // namespace

// ---------------------------------------------------------------------------
// TCtlMem

TCtlMem::TCtlMem(TModelo* documento) : m_documento(documento) {}

TModelo* TCtlMem::Documento() const
{
    return m_documento.data();
}

void TCtlMem::Reinicia()
{
    m_topo = -1;
    m_atual = -1;
    m_base = 0;
}

void TCtlMem::Fotografa(bool forcado)
{
    TModelo* d = Documento();
    if (m_restaurando || !d)
        return;
    // A document half-way through a read is no state to go back to.
    if (d->Carregando || d->Reconstruindo || d->LendoStream)
        return;
    if (!forcado && d->ContadorAlteracoes == m_atual)
        return;
    // The slot this snapshot goes into holds the oldest snapshot or a step to redo, both
    // dropped by it: its memory is written into again, with room for about the last
    // snapshot's length, so that the writer neither grows its buffer step by step nor
    // touches fresh pages every time.
    const int indice = m_atual + 1;
    QByteArray memoria = std::move(m_buffers[static_cast<size_t>(Slot(indice))]);
    QByteArray fluxo;
    try {
        const qsizetype anterior = m_atual >= 0 ? m_buffers[static_cast<size_t>(Slot(m_atual))].size() : 0;
        memoria.resize(0); // nothing of the old content is copied when it grows
        memoria.reserve(anterior + anterior / 16);
        fluxo = d->GeraFluxo(std::move(memoria));
        // Growth can leave up to twice the stream allocated, and 20 of them stay: what
        // is clearly spare goes back.
        if (fluxo.capacity() - fluxo.size() > fluxo.size() / 8)
            fluxo.squeeze();
    } catch (...) {
        // Out of memory or the like: the history stays as it was, but for what that
        // slot held.
        if (m_topo >= indice)
            m_topo = m_atual;
        else if (indice - m_base > Tamanho - 1)
            ++m_base;
        return;
    }
    ++m_atual;
    if (m_atual - m_base > Tamanho - 1)
        ++m_base; // the oldest snapshot is dropped
    m_buffers[static_cast<size_t>(Slot(m_atual))] = std::move(fluxo);
    m_topo = m_atual; // any redo beyond is gone
    d->ContadorAlteracoes = m_atual;
    m_ocioso = 0;
}

void TCtlMem::Tique(bool exibido)
{
    if (m_ocioso < INT_MAX)
        ++m_ocioso;
    if (exibido && m_ocioso >= TMemoria::SegundosOcioso)
        Fotografa(false);
}

bool TCtlMem::PodeDesfazer() const
{
    const TModelo* d = Documento();
    if (!d)
        return false;
    return m_base < m_atual || (m_base == m_atual && d->ContadorAlteracoes != m_atual);
}

bool TCtlMem::PodeRefazer() const
{
    const TModelo* d = Documento();
    return d && m_atual < m_topo && d->ContadorAlteracoes == m_atual;
}

bool TCtlMem::Desfaz()
{
    if (!PodeDesfazer())
        return false;
    // The present state becomes the newest snapshot, so that it can be redone.
    if (Documento()->ContadorAlteracoes != m_atual)
        Fotografa(false);
    if (m_atual <= m_base)
        return false; // that snapshot could not be taken
    m_restaurando = true;
    --m_atual;
    const bool ok = Restaura(m_atual);
    m_restaurando = false;
    return ok;
}

bool TCtlMem::Refaz()
{
    if (!PodeRefazer())
        return false;
    m_restaurando = true;
    ++m_atual;
    const bool ok = Restaura(m_atual);
    m_restaurando = false;
    return ok;
}

bool TCtlMem::Restaura(int indice)
{
    TModelo* d = Documento();
    // The kind, like the name, the file and Novo, belongs to the open document: a new
    // logical schema's first snapshot was taken before its kind was set.
    const int tipo = d->TipoDeModelo();
    bool ok = true;
    try {
        d->RestauraFluxo(m_buffers[static_cast<size_t>(Slot(indice))]);
    } catch (...) {
        // What was rebuilt stays; the history is left as it is, so a redo or another
        // undo can still reach a good snapshot.
        ok = false;
    }
    d->DefineTipoLido(tipo);
    // The document now differs from whatever was saved, even when the snapshot holds
    // no object to mark it.
    d->MarcaAlterado(true);
    d->ContadorAlteracoes = m_atual;
    m_ocioso = 0;
    if (d->Eventos.AoSelecionar)
        d->Eventos.AoSelecionar(nullptr);
    return ok;
}

const QByteArray* TCtlMem::Fotografia(int indice) const
{
    if (indice < 0 || indice < m_base || indice > m_topo)
        return nullptr;
    return &m_buffers[static_cast<size_t>(Slot(indice))];
}

QByteArray* TCtlMem::Fotografia(int indice)
{
    return const_cast<QByteArray*>(std::as_const(*this).Fotografia(indice));
}

qsizetype TCtlMem::BytesRetidos() const
{
    qsizetype total = 0;
    for (const QByteArray& b : m_buffers)
        total += b.capacity();
    return total;
}

// ---------------------------------------------------------------------------
// TMemoria

TMemoria::TMemoria()
{
    m_relogio.setInterval(IntervaloMs);
    QObject::connect(&m_relogio, &QTimer::timeout, &m_relogio, [this] { Tique(); });
}

TMemoria::~TMemoria() = default;

TCtlMem* TMemoria::Controle(const TModelo* documento) const
{
    if (!documento)
        return nullptr;
    for (const auto& c : m_controles)
        if (c->Documento() == documento)
            return c.get();
    return nullptr;
}

void TMemoria::Registra(TModelo* documento)
{
    if (!documento || Controle(documento))
        return;
    // Controllers of documents destroyed without Remove serve nobody.
    std::erase_if(m_controles, [this](const std::unique_ptr<TCtlMem>& c) { return !c->Documento() && c.get() != m_atual; });
    m_controles.push_back(std::make_unique<TCtlMem>(documento));
}

void TMemoria::Remove(TModelo* documento)
{
    TCtlMem* c = Controle(documento);
    if (!c)
        return;
    if (c == m_atual)
        m_atual = nullptr;
    std::erase_if(m_controles, [c](const std::unique_ptr<TCtlMem>& p) { return p.get() == c; });
}

void TMemoria::Ativa(TModelo* documento)
{
    m_atual = Controle(documento);
}

void TMemoria::Reinicia()
{
    if (m_atual)
        m_atual->Reinicia();
}

void TMemoria::FotografaAgora()
{
    if (m_atual)
        m_atual->Fotografa(true);
}

bool TMemoria::PodeDesfazer() const
{
    return m_atual && m_atual->PodeDesfazer();
}

bool TMemoria::PodeRefazer() const
{
    return m_atual && m_atual->PodeRefazer();
}

bool TMemoria::Desfaz()
{
    return m_atual && m_atual->Desfaz();
}

bool TMemoria::Refaz()
{
    return m_atual && m_atual->Refaz();
}

QString TMemoria::QtdDesfazer() const
{
    if (!m_atual)
        return QStringLiteral("0");
    const int n = m_atual->Atual() - m_atual->Base();
    return n == -1 ? QStringLiteral("0") : QString::number(n);
}

QString TMemoria::QtdRefazer() const
{
    return m_atual ? QString::number(m_atual->Topo() - m_atual->Atual()) : QStringLiteral("0");
}

bool TMemoria::Restaurando() const
{
    return m_atual && m_atual->Restaurando();
}

void TMemoria::AtivaRelogio(bool ativo)
{
    if (ativo)
        m_relogio.start();
    else
        m_relogio.stop();
}

void TMemoria::Tique()
{
    for (const auto& c : m_controles)
        c->Tique(c.get() == m_atual);
}
