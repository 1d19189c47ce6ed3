#pragma once
// Small in-code fixtures: a stand-in diagram object, a document that
// records what its notifications deliver, and a temporary program folder.

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "modelo.h"
#include "objects/base.h"
#include "objects/ligacao.h"

// A diagram object of no particular kind, for the document's general rules (names,
// identifiers, selection, notifications, moves). Rules by kind use the real classes.
class TObjetoTeste : public TBase {
public:
    explicit TObjetoTeste(TModelo* m, QString nome = {}) : TBase(m)
    {
        if (!nome.isEmpty())
            SetNome(nome);
    }
    std::string_view ClassName() const override { return "TObjetoTeste"; }
    bool ValorDistinto(int qual, QString& v) const override
    {
        if (qual != 0 || valor.isEmpty())
            return false;
        v = valor;
        return true;
    }
    int layouts = 0;
    void AlteraLimites(int l, int t, int w, int h) override
    {
        ++layouts;
        TBase::AlteraLimites(l, t, w, h);
    }

    QString valor;
};

// A document recording the clicks and moves its queued notifications deliver.
class TModeloTeste : public TModelo {
public:
    using TModelo::TModelo;
    std::vector<TBase*> cliques;
    void ObjetoClicado(TBase* x) override
    {
        cliques.push_back(x);
        TModelo::ObjetoClicado(x);
    }
};

// A connector between two objects, appended to both ends' lists as its creator does.
inline TLigacao* Liga(TModelo* m, TBase* origem, TBase* destino)
{
    auto* l = new TLigacao(m);
    l->Origem = origem;
    l->Destino = destino;
    origem->Ligacoes().Adiciona(l);
    destino->Ligacoes().Adiciona(l);
    return l;
}

inline void Drena()
{
    QCoreApplication::processEvents();
}
