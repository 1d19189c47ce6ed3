#pragma once
// TLigacao: a connector between two diagram objects. This file holds what every object
// relies on (its two ends, the side used at each end, the painting switch of its
// segments); routing, segments and labels are added with the connector family.

#include "base/componente.h"

class TBase;
class TModelo;

class TLigacao : public TComponente {
    VX_CLASSE(TLigacao, TComponente)
public:
    // The connector is registered with the document that owns its ends.
    explicit TLigacao(TModelo* modelo);
    ~TLigacao() override;

    TModelo* Modelo() const { return m_modelo; }
    TBase* Origem = nullptr;
    TBase* Destino = nullptr;
    // Side (1 left, 2 top, 3 right, 4 bottom) recorded at each end by the last routing.
    int LadoOrigem = 0;
    int LadoDestino = 0;

    // The side recorded at the given end, 0 when obj is neither end.
    int LadoEm(const TBase* obj) const;
    // The end that is not obj (none when obj is neither end).
    TBase* OutraPonta(const TBase* obj) const;

    // Segments do not paint while their object's bounds change.
    void SuspendePintura(bool suspensa) { m_pinturaSuspensa = suspensa; }
    bool PinturaSuspensa() const { return m_pinturaSuspensa; }

private:
    TModelo* m_modelo;
    bool m_pinturaSuspensa = false;
};
