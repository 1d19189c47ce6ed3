#pragma once
// Helpers for the conceptual-object tests: objects placed in one call and an integrity
// check that no connector or label is left dangling.

#include <gtest/gtest.h>

#include "documento/modelo.h"
#include "objects/atributo.h"
#include "objects/entidade.h"
#include "objects/generalizacao.h"
#include "objects/ligacao.h"
#include "objects/relacao.h"
#include "objects/texto.h"

template <class T>
T* Cria(TModelo& m, const QString& nome, int x, int y, int w = -1, int h = -1)
{
    auto* o = new T(&m);
    o->SetNome(nome);
    o->SetBounds(x, y, w < 0 ? o->Width() : w, h < 0 ? o->Height() : h);
    return o;
}

inline TLigacao* LigacaoEntre(const TBase* a, const TBase* b)
{
    for (TComponente* c : const_cast<TBase*>(a)->Ligacoes()) {
        auto* l = static_cast<TLigacao*>(c);
        if (l->OutraPonta(a) == b)
            return l;
    }
    return nullptr;
}

// Every connector joins two live objects of the document and sits in both their lists;
// every label belongs to a connector that names it.
inline void VerificaIntegridade(TModelo& m)
{
    std::vector<TComponente*> vivos(m.Componentes().begin(), m.Componentes().end());
    auto vivo = [&](const TComponente* c) { return std::find(vivos.begin(), vivos.end(), c) != vivos.end(); };
    for (TComponente* c : vivos) {
        if (auto* l = dynamic_cast<TLigacao*>(c)) {
            ASSERT_TRUE(l->Origem && l->Destino) << "conector sem ponta";
            EXPECT_TRUE(vivo(l->Origem) && vivo(l->Destino)) << "conector com ponta destruída";
            EXPECT_TRUE(l->Origem->Ligacoes().Contem(l)) << "conector fora da lista da origem";
            EXPECT_TRUE(l->Destino->Ligacoes().Contem(l)) << "conector fora da lista do destino";
            if (l->Rotulo()) {
                EXPECT_TRUE(vivo(l->Rotulo()));
                EXPECT_EQ(l->Rotulo()->Ligacao(), l);
            }
        } else if (auto* r = dynamic_cast<TCardinalidade*>(c)) {
            ASSERT_TRUE(r->Ligacao()) << "rótulo sem conector: " << r->OID();
            EXPECT_TRUE(vivo(r->Ligacao()));
            EXPECT_EQ(r->Ligacao()->Rotulo(), r);
        }
        if (auto* b = dynamic_cast<TBase*>(c)) {
            for (TComponente* l : b->Ligacoes()) {
                EXPECT_TRUE(vivo(l)) << "lista com conector destruído";
            }
        }
    }
}
