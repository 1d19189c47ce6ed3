// The automatic layout ("Organizar tabelas", "Organizar esquema") of generated schemas,
// all objects piled up at a few places as a conversion leaves them: the whole command,
// from the graph to the last connector routed.
#include <benchmark/benchmark.h>

#include "esquemas.h"
#include "organiza.h"

namespace {

void Organiza(benchmark::State& state, void (*gera)(TModelo&, int))
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto* m = new TModelo;
        gera(*m, n);
        state.ResumeTiming();
        const TResultadoDoArranjo r = OrganizaEsquema(*m);
        benchmark::DoNotOptimize(r.area);
        state.PauseTiming();
        state.counters["nos"] = r.nos;
        state.counters["cabe"] = r.area.width() <= m->Width() && r.area.height() <= m->Height();
        delete m;
        state.ResumeTiming();
    }
}

void BM_OrganizarTabelas(benchmark::State& state)
{
    Organiza(state, GeraTabelasLigadas);
}
BENCHMARK(BM_OrganizarTabelas)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_OrganizarEsquema(benchmark::State& state)
{
    Organiza(state, GeraEsquemaLigado);
}
BENCHMARK(BM_OrganizarEsquema)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace
