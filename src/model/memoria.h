#pragma once
// Undo and redo by whole snapshots. Each open document has a ring of 20 buffers, each
// holding the document's component stream (the body of the binary file, without its
// version header). A one-second timer takes a snapshot of the shown document once ten
// seconds have passed since its last snapshot, undo or redo and the document changed;
// an undo also takes one first when the document changed since its present snapshot.
// Undo and redo destroy every object and rebuild the document from the chosen buffer.
//
// Snapshot indexes grow without limit: index i lives in slot i mod 20, and at most the
// 20 indexes Base .. Atual are held. The document's ContadorAlteracoes ties the two
// together: it equals Atual after a snapshot, an undo or a redo, and every change adds
// one to it, so the document changed since its snapshot exactly when they differ.

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <array>
#include <memory>
#include <vector>

class TModelo;

// The history of one document.
class TCtlMem {
public:
    static constexpr int Tamanho = 20;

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

private:
    bool Restaura(int indice);

    QPointer<TModelo> m_documento;
    int m_topo = -1;
    int m_atual = -1;
    int m_base = 0;
    int m_ocioso = 0;
    bool m_restaurando = false;
    std::array<QByteArray, Tamanho> m_buffers;
};

// The undo memory of the open documents: one controller per registered document and
// the one of the document shown.
class TMemoria {
public:
    static constexpr int IntervaloMs = 1000;
    // Seconds the timer waits after a snapshot, undo or redo before the next snapshot.
    static constexpr int SegundosOcioso = 10;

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
};
