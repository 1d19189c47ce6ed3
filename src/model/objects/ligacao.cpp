#include "objects/ligacao.h"

#include "modelo.h"

TLigacao::TLigacao(TModelo* modelo) : m_modelo(modelo)
{
    if (m_modelo)
        m_modelo->AdicionaComponente(this);
}

TLigacao::~TLigacao()
{
    if (m_modelo)
        m_modelo->RemoveComponente(this);
}

int TLigacao::LadoEm(const TBase* obj) const
{
    if (obj == Origem)
        return LadoOrigem;
    if (obj == Destino)
        return LadoDestino;
    return 0;
}

TBase* TLigacao::OutraPonta(const TBase* obj) const
{
    if (obj == Origem)
        return Destino;
    if (obj == Destino)
        return Origem;
    return nullptr;
}
