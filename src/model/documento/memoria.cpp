#include "documento/memoria.h"

#include <algorithm>
#include <climits>
#include <utility>

#include <QElapsedTimer>
#include <QThread>

#include "documento/modelo.h"

// ---------------------------------------------------------------------------
// TCtlMem

TCtlMem::TCtlMem(TModelo* documento) : m_documento(documento)
{
}

TModelo* TCtlMem::Documento() const
{
    return m_documento.data();
}

void TCtlMem::Reinicia()
{
    m_topo = -1;
    m_atual = -1;
    m_base = 0;
    if (!m_buffers.empty() && m_livre.capacity() < m_buffers.front().capacity())
        m_livre = std::move(m_buffers.front());
    m_buffers.clear();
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
    // The snapshot is written into memory that is already there: the step to redo it
    // drops, or the oldest snapshot dropped last, with room for about the last
    // snapshot's length, so that the writer neither grows its buffer step by step nor
    // touches fresh pages every time.
    const int indice = m_atual + 1;
    const bool deRefazer = m_topo >= indice;
    QByteArray memoria = deRefazer ? std::move(m_buffers[static_cast<size_t>(indice - m_base)]) : std::move(m_livre);
    QByteArray fluxo;
    QElapsedTimer relogio;
    relogio.start();
    try {
        const qsizetype anterior = m_atual >= m_base ? m_buffers[static_cast<size_t>(m_atual - m_base)].size() : 0;
        memoria.resize(0); // nothing of the old content is copied when it grows
        memoria.reserve(anterior + anterior / 16);
        fluxo = d->GeraFluxo(std::move(memoria));
        // Growth can leave up to twice the stream allocated, and many of them stay:
        // what is clearly spare goes back.
        if (fluxo.capacity() - fluxo.size() > fluxo.size() / 8)
            fluxo.squeeze();
    } catch (...) {
        // Out of memory or the like: the history stays as it was, but for the step to
        // redo whose memory was taken.
        if (deRefazer) {
            m_buffers.resize(static_cast<size_t>(m_atual - m_base + 1));
            m_topo = m_atual;
        }
        return;
    }
    // Any redo beyond is gone.
    while (static_cast<int>(m_buffers.size()) > indice - m_base) {
        if (m_livre.capacity() < m_buffers.back().capacity())
            m_livre = std::move(m_buffers.back());
        m_buffers.pop_back();
    }
    m_buffers.push_back(std::move(fluxo));
    m_atual = indice;
    m_topo = m_atual;
    DescartaExcedentes();
    d->ContadorAlteracoes = m_atual;
    m_ocioso = 0;
    m_msUltimaFotografia = relogio.elapsed();
}

void TCtlMem::DescartaExcedentes()
{
    qsizetype total = 0;
    for (const QByteArray& b : m_buffers)
        total += b.size();
    while (static_cast<int>(m_buffers.size()) > Tamanho && total > m_orcamento) {
        total -= m_buffers.front().size();
        m_livre = std::move(m_buffers.front());
        m_buffers.pop_front();
        ++m_base; // the oldest snapshot is dropped
    }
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
        d->RestauraFluxo(m_buffers[static_cast<size_t>(indice - m_base)]);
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
    return &m_buffers[static_cast<size_t>(indice - m_base)];
}

QByteArray* TCtlMem::Fotografia(int indice)
{
    return const_cast<QByteArray*>(std::as_const(*this).Fotografia(indice));
}

qsizetype TCtlMem::BytesRetidos() const
{
    qsizetype total = m_livre.capacity();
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
    m_fimDaEdicao.setSingleShot(true);
    QObject::connect(&m_fimDaEdicao, &QTimer::timeout, &m_fimDaEdicao, [this] {
        // Still inside a loop that the edit opened (a question, a message box): the
        // edit is not over yet.
        if (QThread::currentThread()->loopLevel() > m_nivelDoLaco) {
            m_fimDaEdicao.start(50);
            return;
        }
        ConcluiEdicoes();
    });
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
    std::erase_if(m_controles,
                  [this](const std::unique_ptr<TCtlMem>& c) { return !c->Documento() && c.get() != m_atual; });
    m_controles.push_back(std::make_unique<TCtlMem>(documento));
    m_controles.back()->DefineOrcamento(m_orcamento);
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

void TMemoria::DefinePassoPorEdicao(bool ligado)
{
    m_passoPorEdicao = ligado;
    if (!ligado) {
        m_pendentes.clear();
        m_fimDaEdicao.stop();
    }
}

void TMemoria::DefineOrcamento(qsizetype bytes)
{
    m_orcamento = bytes;
    for (const auto& c : m_controles)
        c->DefineOrcamento(bytes);
}

void TMemoria::EdicaoEm(TModelo* documento)
{
    if (!m_passoPorEdicao || !documento)
        return;
    if (std::find(m_pendentes.begin(), m_pendentes.end(), documento) == m_pendentes.end())
        m_pendentes.emplace_back(documento);
    // Where a snapshot takes long (a large schema), edits that follow each other closely
    // (a key held down, fast typing) wait for a pause and become one step, so that the
    // keyboard is not held up by a snapshot per key; elsewhere the step is taken as soon
    // as control is back in the event loop.
    const TCtlMem* c = Controle(documento);
    const bool lento = c && c->MsUltimaFotografia() > m_msFotografiaLenta;
    if (lento) {
        m_nivelDoLaco = QThread::currentThread()->loopLevel();
        m_fimDaEdicao.start(MsPausaEntreEdicoes);
    } else if (!m_fimDaEdicao.isActive()) {
        m_nivelDoLaco = QThread::currentThread()->loopLevel();
        m_fimDaEdicao.start(0);
    }
}

void TMemoria::ConcluiEdicoes()
{
    std::vector<QPointer<TModelo>> adiados;
    for (const QPointer<TModelo>& p : std::exchange(m_pendentes, {})) {
        TModelo* d = p.data();
        TCtlMem* c = Controle(d);
        // A drag goes on (its end reports again); a restore takes its own snapshot.
        if (!c || d->GestoEmCurso() || c->Restaurando())
            continue;
        // What the queued notifications still change belongs to this edit.
        if (d->TemMensagensPendentes()) {
            adiados.push_back(p);
            continue;
        }
        c->Fotografa(false);
    }
    if (!adiados.empty()) {
        m_pendentes = std::move(adiados);
        if (!m_fimDaEdicao.isActive())
            m_fimDaEdicao.start(0);
    }
}

void TMemoria::Tique()
{
    for (const auto& c : m_controles)
        c->Tique(c.get() == m_atual);
}
