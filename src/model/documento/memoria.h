#pragma once
// Undo and redo by whole snapshots. Each open document has a ring of buffers, each
// holding the document's component stream (the body of the binary file, without its
// version header). A snapshot is taken when an edit ends (a command, a key, an applied
// inspector value, a paste: once control is back in the event loop; a drag or a
// rubber band: when the mouse button comes up), so that every finished edit is one
// step. Besides, a one-second timer takes a snapshot of the shown document once ten
// seconds have passed since its last snapshot, undo or redo and the document changed;
// an undo also takes one first when the document changed since its present snapshot.
// Undo and redo destroy every object and rebuild the document from the chosen buffer.
//
// Snapshot indexes grow without limit; the indexes Base .. Topo are held, at least the
// last 20 and more while their streams fit the memory budget. The document's
// ContadorAlteracoes ties the two together: it equals Atual after a snapshot, an undo
// or a redo, and every change adds one to it, so the document changed since its
// snapshot exactly when they differ.

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <deque>
#include <memory>
#include <vector>

class TModelo;

// The history of one document.
class TCtlMem {
public:
    // Snapshots always held, whatever their size.
    static constexpr int Tamanho = 20;
    // Bytes the snapshots of one document may take beyond the first 20.
    static constexpr qsizetype OrcamentoPadrao = qsizetype(64) * 1024 * 1024;

    explicit TCtlMem(TModelo* documento);
    TCtlMem(const TCtlMem&) = delete;
    TCtlMem& operator=(const TCtlMem&) = delete;

    // None once the document is gone.
    TModelo* Documento() const;
    int Topo() const { return m_topo; }
    int Atual() const { return m_atual; }
    int Base() const { return m_base; }
    int Ocioso() const { return m_ocioso; }
    bool Restaurando() const { return m_restaurando; }

    // An empty history (after a file was read into the document); the buffers stay.
    void Reinicia();
    // Takes a snapshot; unless forced, only when the document changed since the present one.
    void Fotografa(bool forcado);
    // One second of the timer; the shown document's controller may take a snapshot.
    void Tique(bool exibido);
    bool PodeDesfazer() const;
    bool PodeRefazer() const;
    // False when refused, or when the snapshot could not be read back: whatever was
    // rebuilt stays, and the history is kept, so that a redo or another undo can still
    // reach a good snapshot.
    bool Desfaz();
    bool Refaz();

    // The stream held for a snapshot index, none outside Base .. Topo.
    const QByteArray* Fotografia(int indice) const;
    QByteArray* Fotografia(int indice);
    // Bytes held by the buffers (their allocated capacity).
    qsizetype BytesRetidos() const;
    // Older snapshots beyond the first 20 are dropped once the held streams pass it.
    void DefineOrcamento(qsizetype bytes) { m_orcamento = bytes; }
    // How long the last snapshot took.
    qint64 MsUltimaFotografia() const { return m_msUltimaFotografia; }

private:
    bool Restaura(int indice);
    void DescartaExcedentes();

    QPointer<TModelo> m_documento;
    int m_topo = -1;
    int m_atual = -1;
    int m_base = 0;
    int m_ocioso = 0;
    bool m_restaurando = false;
    qsizetype m_orcamento = OrcamentoPadrao;
    qint64 m_msUltimaFotografia = 0;
    // Snapshot i is m_buffers[i - m_base], for i in Base .. Topo.
    std::deque<QByteArray> m_buffers;
    // A dropped buffer, kept to write the next snapshot into.
    QByteArray m_livre;
};

// The undo memory of the open documents: one controller per registered document and
// the one of the document shown.
class TMemoria {
public:
    static constexpr int IntervaloMs = 1000;
    // Seconds the timer waits after a snapshot, undo or redo before the next snapshot.
    static constexpr int SegundosOcioso = 10;
    // A document whose snapshot takes longer than MsFotografiaLenta has edits that follow
    // each other closely taken as one step, after a pause of MsPausaEntreEdicoes.
    static constexpr qint64 MsFotografiaLentaPadrao = 40;
    static constexpr int MsPausaEntreEdicoes = 300;
    void DefineFotografiaLenta(qint64 ms) { m_msFotografiaLenta = ms; }

    TMemoria();
    TMemoria(const TMemoria&) = delete;
    TMemoria& operator=(const TMemoria&) = delete;
    ~TMemoria();

    void Registra(TModelo* documento);
    void Remove(TModelo* documento);
    // The shown document's controller becomes the current one (none when not registered).
    void Ativa(TModelo* documento);
    void Reinicia();
    // A forced snapshot of the current document.
    void FotografaAgora();
    bool PodeDesfazer() const;
    bool PodeRefazer() const;
    bool Desfaz();
    bool Refaz();
    // Steps that can be undone and redone, as the hints of the two actions show them.
    QString QtdDesfazer() const;
    QString QtdRefazer() const;
    // Whether the current document is being rebuilt from a snapshot.
    bool Restaurando() const;

    // The timer: stopped when created; the main window starts it at the end of start-up.
    void AtivaRelogio(bool ativo);
    // Every finished edit of a registered document becomes a step of its own (off when
    // created: the command-line tool and the engine tests take snapshots themselves).
    void DefinePassoPorEdicao(bool ligado);
    bool PassoPorEdicao() const { return m_passoPorEdicao; }
    // A registered document changed, or a mouse gesture on it ended.
    void EdicaoEm(TModelo* documento);
    // Takes the finished edits now (what the event loop does once control returns).
    void ConcluiEdicoes();
    // The budget of every controller, present and future.
    void DefineOrcamento(qsizetype bytes);
    bool RelogioAtivo() const { return m_relogio.isActive(); }
    // What the timer does every second (tests call it directly).
    void Tique();

    TCtlMem* ControleAtual() const { return m_atual; }
    TCtlMem* Controle(const TModelo* documento) const;
    int QtdControles() const { return static_cast<int>(m_controles.size()); }

private:
    std::vector<std::unique_ptr<TCtlMem>> m_controles;
    TCtlMem* m_atual = nullptr;
    QTimer m_relogio;
    bool m_passoPorEdicao = false;
    qint64 m_msFotografiaLenta = MsFotografiaLentaPadrao;
    qsizetype m_orcamento = TCtlMem::OrcamentoPadrao;
    // Documents whose edit awaits its snapshot, and the timer that takes it from the
    // event loop; the nesting of event loops when it was armed (an edit that opened a
    // modal dialog is not finished until that dialog's loop is over).
    std::vector<QPointer<TModelo>> m_pendentes;
    QTimer m_fimDaEdicao;
    int m_nivelDoLaco = 0;
};
