#pragma once
// Small in-code fixtures: stand-ins for object kinds by class name, a document that
// records what its notifications deliver, and a temporary program folder.

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "modelo.h"
#include "objects/base.h"
#include "objects/ligacao.h"

// A diagram object that answers to a given class name (and to its bases, for the
// kinds the document counts), so the document's rules by kind can be exercised.
class TObjetoTeste : public TBase {
public:
    explicit TObjetoTeste(TModelo* m, std::string classe = "TEntidade", QString nome = {})
        : TBase(m), m_classe(std::move(classe))
    {
        if (!nome.isEmpty())
            SetNome(nome);
    }
    std::string_view ClassName() const override { return m_classe; }
    bool InheritsFrom(std::string_view c) const override
    {
        if (c == m_classe)
            return true;
        if (c == "TBaseEntidade" && (m_classe == "TEntidade" || m_classe == "TEntidadeAssoss"))
            return true;
        if (c == "TMaxRelacao" && (m_classe == "TRelacao" || m_classe == "TChildRelacao"))
            return true;
        if (c == "TBaseRelacao" && (m_classe == "TRelacao" || m_classe == "TChildRelacao"))
            return true;
        return TBase::InheritsFrom(c);
    }
    int CodigoDaImagem() const override { return codigo >= 0 ? codigo : TBase::CodigoDaImagem(); }
    bool EhSeparador() const override { return separador; }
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

    int codigo = -1;
    bool separador = false;
    QString valor;

private:
    std::string m_classe;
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
