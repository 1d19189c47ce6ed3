// Benchmarks of the conceptual objects' interactive paths.
#include <QApplication>
#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cmath>

#include "documento/modelo.h"
#include "esquemas.h"
#include "objects/atributo.h"
#include "objects/entidade.h"
#include "objects/ligacao.h"
#include "objects/relacao.h"
#include "render.h"

namespace {

// One drag step of an entity joined to N relationships spread around it: the bounds
// change with its measuring pass, re-routing and the spreading of its sides.
void BM_ArrastarEntidadeComLigacoes(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    TModelo m;
    TEntidade* E = EntidadeComRelacoesEmVolta(m, 1500, 800, n);
    int passo = 0;
    for (auto _ : state)
        PassoDeArrasto(m, E, passo);
    state.counters["ligacoes"] = n;
}
BENCHMARK(BM_ArrastarEntidadeComLigacoes)->Arg(10)->Arg(40)->Arg(160)->Unit(benchmark::kMicrosecond);

// "Organizar atributos" on every entity of a schema of N entities with 5 attributes each.
void BM_OrganizarAtributos(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    TModelo m;
    std::vector<TEntidade*> entidades;
    for (int i = 0; i < n; ++i) {
        auto* E = new TEntidade(&m);
        E->SetBounds(100 + (i % 25) * 150, 100 + (i / 25) * 95, 102, 66);
        for (int k = 0; k < 5; ++k)
            TAtributo::CriaAtributo(E, QStringLiteral("atributo_%1").arg(k));
        entidades.push_back(E);
    }
    m.ProcessaMensagens();
    for (auto _ : state) {
        for (TEntidade* E : entidades)
            E->OrganizaAtributos();
        m.ProcessaMensagens();
    }
    state.counters["atributos"] = 5.0 * n;
}
BENCHMARK(BM_OrganizarAtributos)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);

// Painting the whole surface of the same 500-entity schema (what a full repaint costs).
void BM_PintarModelo(benchmark::State& state)
{
    TModelo m;
    for (int i = 0; i < 500; ++i) {
        auto* E = new TEntidade(&m);
        E->SetNome(QStringLiteral("Entidade_%1").arg(i));
        E->SetBounds(100 + (i % 25) * 150, 100 + (i / 25) * 95, 102, 66);
        for (int k = 0; k < 5; ++k)
            TAtributo::CriaAtributo(E, QStringLiteral("atributo_%1").arg(k));
        E->OrganizaAtributos();
    }
    m.ProcessaMensagens();
    for (auto _ : state)
        benchmark::DoNotOptimize(RenderizaModelo(&m, QRect(0, 0, 4000, 2000)));
}
BENCHMARK(BM_PintarModelo)->Unit(benchmark::kMillisecond);

} // namespace
