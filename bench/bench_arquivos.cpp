// Benchmarks of the schema files: opening and saving in both forms, against a bare
// pugixml parse of the same bytes as the floor.
#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include "io/xmlio.h"
#include "esquemas.h"
#include "documento/modelo.h"
#include "objects/atributo.h"
#include "objects/entidade.h"
#include "objects/relacao.h"

namespace {

void Gera(TModelo& m, int objetos)
{
    GeraEntidadesEmPares(m, objetos);
}

// Called after the timed loop. The opening benchmarks pass the source schema here, not the one
// read back, so "objetos" describes the input.
void Contadores(benchmark::State& state, TModelo& m, const QByteArray& bytes)
{
    state.counters["objetos"] = static_cast<double>(m.Objetos().size());
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

void BM_AbrirXML(benchmark::State& state)
{
    TModelo origem;
    Gera(origem, static_cast<int>(state.range(0)));
    const QByteArray bytes = origem.GeraXML().value();
    for (auto _ : state) {
        pugi::xml_document doc;
        xmlio::CarregaBytes(doc, bytes);
        TModelo m;
        benchmark::DoNotOptimize(m.LeXML(doc));
    }
    Contadores(state, origem, bytes);
}
BENCHMARK(BM_AbrirXML)->Arg(200)->Arg(2000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_AbrirXMLSoPugixml(benchmark::State& state)
{
    TModelo origem;
    Gera(origem, static_cast<int>(state.range(0)));
    const QByteArray bytes = origem.GeraXML().value();
    for (auto _ : state) {
        pugi::xml_document doc;
        benchmark::DoNotOptimize(xmlio::CarregaBytes(doc, bytes));
    }
    Contadores(state, origem, bytes);
}
BENCHMARK(BM_AbrirXMLSoPugixml)->Arg(200)->Arg(2000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SalvarXML(benchmark::State& state)
{
    TModelo m;
    Gera(m, static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(m.GeraXML());
    // One more save, after timing has ended, just to learn the size.
    Contadores(state, m, m.GeraXML().value());
}
BENCHMARK(BM_SalvarXML)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_AbrirBinario(benchmark::State& state)
{
    TModelo origem;
    Gera(origem, static_cast<int>(state.range(0)));
    const QByteArray bytes = origem.GeraBinario();
    for (auto _ : state) {
        TModelo m;
        m.Reconstruindo = true;
        m.LeBinario(bytes);
        m.AposReconstruir();
    }
    Contadores(state, origem, bytes);
}
BENCHMARK(BM_AbrirBinario)->Arg(200)->Arg(2000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SalvarBinario(benchmark::State& state)
{
    TModelo m;
    Gera(m, static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(m.GeraBinario());
    Contadores(state, m, m.GeraBinario());
}
BENCHMARK(BM_SalvarBinario)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

// What saving a changed schema adds before writing either form: its XML read into a
// scratch document, and the drawing order, connector order and layout taken from it.
void BM_ArrumaComoReaberto(benchmark::State& state)
{
    TModelo m;
    Gera(m, static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(m.ArrumaComoReaberto());
    Contadores(state, m, m.GeraXML().value());
}
BENCHMARK(BM_ArrumaComoReaberto)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

// Closing a schema opened from its XML file (the state a user's schema is in): every
// object with its handles, connector segments, arrows and labels.
void BM_FecharEsquemaAberto(benchmark::State& state)
{
    TModelo origem;
    Gera(origem, static_cast<int>(state.range(0)));
    const QByteArray bytes = origem.GeraXML().value();
    for (auto _ : state) {
        state.PauseTiming();
        pugi::xml_document doc;
        xmlio::CarregaBytes(doc, bytes);
        // On the heap so that its destruction can be placed after ResumeTiming.
        auto* m = new TModelo;
        m->LeXML(doc);
        // Handles events queued by the read while the clock is stopped, keeping that work out of
        // the closing time.
        QCoreApplication::processEvents();
        state.ResumeTiming();
        delete m;
    }
    Contadores(state, origem, bytes);
}
BENCHMARK(BM_FecharEsquemaAberto)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace
