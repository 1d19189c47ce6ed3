#pragma once
// Schemas the benchmarks are run on.

#include <QCoreApplication>
#include <QString>
#include <cmath>
#include <vector>

#include "documento/modelo.h"
#include "objects/atributo.h"
#include "objects/entidade.h"
#include "objects/generalizacao.h"
#include "objects/relacao.h"
#include "objects/tabela.h"

// A conceptual schema of about n diagram objects: entities with two attributes each,
// every pair joined by a relationship (about 17 objects per two entities, attributes,
// bars and labels included). Rows of 20 entities (or `colunas`), as many rows as they
// need: past about 2,000 objects they run below the 4000 x 2000 surface. 100,000 objects
// in rows of 80 fit the grown surface (15,300 x 22,250).
inline void GeraEntidadesEmPares(TModelo& m, int objetos, int colunas = 20)
{
    const int entidades = qMax(2, objetos * 2 / 17);
    std::vector<TEntidade*> es;
    es.reserve(static_cast<size_t>(entidades));
    for (int i = 0; i < entidades; ++i) {
        auto* e = new TEntidade(&m);
        e->SetNome(QStringLiteral("Entidade_%1").arg(i));
        e->SetBounds(100 + (i % colunas) * 190, 100 + (i / colunas) * 150, 102, 66);
        TAtributo::CriaAtributo(e, QStringLiteral("codigo"))->SetIdentificador(true);
        TAtributo::CriaAtributo(e, QStringLiteral("nome"));
        e->OrganizaAtributos();
        es.push_back(e);
    }
    for (size_t i = 0; i + 1 < es.size(); i += 2) {
        auto* r = new TRelacao(&m);
        r->SetNome(QStringLiteral("Relação_%1").arg(i));
        r->SetBounds(es[i]->Left() + 60, es[i]->Top() + 80, 102, 51);
        r->Liga(es[i]);
        r->Liga(es[i + 1]);
    }
    m.ProcessaMensagens();
}

// A logical schema of n tables of `campos` fields each (n × (campos + 1) diagram objects):
// the first field is the key, the second a foreign key to the table before it (the first
// table's to the last, so one key waits for a later table), the types "Texto(10)",
// "Texto(11)" and so on. The tables are placed 20 a row, 12 rows over one another
// within the 4000 x 2000 surface, or with espalha as many rows as they need, each 40
// pixels taller than a table.
inline void GeraTabelas(TModelo& m, int n, int campos, bool espalha = false)
{
    m.SetTipoDeModelo(TipoDeModelo::Logico);
    std::vector<TCampo*> chaves;
    std::vector<TCampo*> estrangeiras;
    for (int i = 0; i < n; ++i) {
        auto* t = new TTabela(&m);
        t->SetNome(QStringLiteral("Tabela_%1").arg(i));
        for (int k = 0; k < campos; ++k) {
            auto* f = new TCampo(&m);
            t->AdicionaCampo(f);
            f->SetNome(QStringLiteral("campo_%1").arg(k));
            f->SetTipo(QStringLiteral("Texto(%1)").arg(k + 10));
            if (k == 0) {
                f->SetIsKey(true);
                chaves.push_back(f);
            } else if (k == 1) {
                f->SetIsFKey(true);
                estrangeiras.push_back(f);
            }
        }
        const int passo = espalha ? t->Height() + 40 : 165;
        const int linha = espalha ? i / 20 : i / 20 % 12;
        t->SetBounds(20 + (i % 20) * 195, 20 + linha * passo, t->Width(), t->Height());
    }
    for (size_t i = 0; i < estrangeiras.size() && !chaves.empty(); ++i) {
        TCampo* origem = chaves[(i + chaves.size() - 1) % chaves.size()];
        estrangeiras[i]->SetTabOrigem(origem->Tabela()->OID());
        estrangeiras[i]->SetCampoOrigem(origem->OID());
    }
    m.ProcessaMensagens();
}

// One entity of n attributes (the first the identifier), laid out as the entity lays
// them out: n attributes, n connectors and the bar.
inline TEntidade* GeraEntidadeComAtributos(TModelo& m, int n)
{
    auto* e = new TEntidade(&m);
    e->SetNome(QStringLiteral("Entidade"));
    e->SetBounds(100, 100, 102, 66);
    for (int i = 0; i < n; ++i) {
        TAtributo* a = TAtributo::CriaAtributo(e, QStringLiteral("atributo_%1").arg(i));
        if (i == 0)
            a->SetIdentificador(true);
    }
    e->OrganizaAtributos();
    m.ProcessaMensagens();
    return e;
}

// A chain of n specialisations: entity i is specialised by entity i + 1 alone (each a
// total and exclusive specialisation, so every question suggests one table for the
// whole hierarchy); every entity has one attribute, the root's the identifier.
inline void GeraCadeiaDeEspecializacoes(TModelo& m, int n)
{
    TEntidade* base = nullptr;
    for (int i = 0; i <= n; ++i) {
        auto* e = new TEntidade(&m);
        e->SetNome(QStringLiteral("Entidade_%1").arg(i));
        e->SetBounds(40 + (i % 20) * 190, 40 + (i / 20) % 10 * 190, 102, 66);
        TAtributo* a = TAtributo::CriaAtributo(e, QStringLiteral("atributo_%1").arg(i));
        if (i == 0)
            a->SetIdentificador(true);
        if (base) {
            TEspecializacao* s = TEspecializacao::CriaEspecializacao(base);
            s->SetNome(QStringLiteral("Especializacao_%1").arg(i - 1));
            s->LigaEntidade(e);
        }
        base = e;
    }
    m.ProcessaMensagens();
}

// A logical schema of n tables of 5 fields, joined as a schema drawn by hand or converted
// is: each table after the first linked to one before it (a foreign key to its key), and
// every fifth table to a second one besides; all tables piled up at the same few places,
// as a conversion leaves them. The choices come from a fixed sequence: the same n gives
// the same schema.
inline void GeraTabelasLigadas(TModelo& m, int n)
{
    m.SetTipoDeModelo(TipoDeModelo::Logico);
    unsigned semente = 12345;
    auto sorteio = [&semente](int limite) {
        semente = semente * 1103515245u + 12345u;
        return static_cast<int>((semente >> 8) % static_cast<unsigned>(limite));
    };
    std::vector<TTabela*> tabelas;
    for (int i = 0; i < n; ++i) {
        auto* t = new TTabela(&m);
        t->SetNome(QStringLiteral("Tabela_%1").arg(i));
        for (int k = 0; k < 5; ++k) {
            auto* f = new TCampo(&m);
            t->AdicionaCampo(f);
            f->SetNome(QStringLiteral("campo_%1").arg(k));
            f->SetTipo(QStringLiteral("Texto(%1)").arg(k + 10));
            f->SetIsKey(k == 0);
        }
        t->SetBounds(20 + (i % 7) * 50, 20 + (i % 5) * 40, t->Width(), t->Height());
        tabelas.push_back(t);
    }
    auto liga = [&](TTabela* pai, TTabela* filha) {
        auto* l = new TLigaTabela(&m);
        l->SetBounds(pai->Left(), pai->Top(), TLigaTabela::Lado, TLigaTabela::Lado);
        l->LigaTabela(pai);
        l->LigaTabela(filha);
        auto* fk = new TCampo(&m);
        filha->AdicionaCampo(fk);
        fk->SetNome(QStringLiteral("fk_%1").arg(pai->OID()));
        fk->SetIsFKey(true);
        fk->SetTabOrigem(pai->OID());
        fk->SetCampoOrigem(pai->Campo(0)->OID());
    };
    for (int i = 1; i < n; ++i) {
        liga(tabelas[static_cast<size_t>(sorteio(i))], tabelas[static_cast<size_t>(i)]);
        if (i % 5 == 0 && i > 2)
            liga(tabelas[static_cast<size_t>(sorteio(i))], tabelas[static_cast<size_t>(i)]);
    }
    m.ProcessaMensagens();
}

// The conceptual counterpart: n entities of three attributes (the first the identifier),
// each after the first joined by a relationship to one before it and every fifth to a
// second one besides, every eighth with a self-relationship; piled up as above.
inline void GeraEsquemaLigado(TModelo& m, int n)
{
    unsigned semente = 54321;
    auto sorteio = [&semente](int limite) {
        semente = semente * 1103515245u + 12345u;
        return static_cast<int>((semente >> 8) % static_cast<unsigned>(limite));
    };
    std::vector<TEntidade*> es;
    for (int i = 0; i < n; ++i) {
        auto* e = new TEntidade(&m);
        e->SetNome(QStringLiteral("Entidade_%1").arg(i));
        e->SetBounds(100 + (i % 7) * 50, 100 + (i % 5) * 40, 102, 66);
        TAtributo::CriaAtributo(e, QStringLiteral("codigo"))->SetIdentificador(true);
        TAtributo::CriaAtributo(e, QStringLiteral("nome"));
        TAtributo::CriaAtributo(e, QStringLiteral("descricao"));
        if (i % 8 == 7)
            e->AutoRelaciona(QStringLiteral("Auto_%1").arg(i));
        es.push_back(e);
    }
    int k = 0;
    auto relaciona = [&](TEntidade* a, TEntidade* b) {
        auto* r = new TRelacao(&m);
        r->SetNome(QStringLiteral("Relação_%1").arg(k++));
        r->SetBounds(a->Left() + 60, a->Top() + 80, 102, 51);
        r->Liga(a);
        r->Liga(b);
    };
    for (int i = 1; i < n; ++i) {
        relaciona(es[static_cast<size_t>(sorteio(i))], es[static_cast<size_t>(i)]);
        if (i % 5 == 0 && i > 2)
            relaciona(es[static_cast<size_t>(sorteio(i))], es[static_cast<size_t>(i)]);
    }
    m.ProcessaMensagens();
}

// An entity at (x, y) joined to n relationships spread round it, for the drag benchmarks.
inline TEntidade* EntidadeComRelacoesEmVolta(TModelo& m, int x, int y, int n)
{
    auto* E = new TEntidade(&m);
    E->SetBounds(x, y, 102, 66);
    for (int i = 0; i < n; ++i) {
        const double angulo = 2 * M_PI * i / n;
        auto* R = new TRelacao(&m);
        R->SetBounds(x + static_cast<int>(600 * std::cos(angulo)), y + static_cast<int>(500 * std::sin(angulo)), 102,
                     51);
        R->Liga(E);
    }
    E->ReajustaLayout();
    m.ProcessaMensagens();
    return E;
}

// One drag step of the object, there and back in turn: a step that drifted 2 pixels
// down each time took the object past the surface's bottom after some thousand steps.
inline void PassoDeArrasto(TModelo& m, TBase* o, int& passo)
{
    const int dx = (passo++ % 2) ? 3 : -3;
    o->MouseDown(QPoint(10, 10), Qt::NoModifier);
    o->MouseMove(QPoint(10 + dx, 10 + dx * 2 / 3));
    m.ProcessaMensagens();
    o->MouseUp();
    m.ProcessaMensagens();
}
