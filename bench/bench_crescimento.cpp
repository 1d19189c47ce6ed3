// Growth with the size of one object: an entity of many attributes and a table of many
// fields opened from their files and closed again, and a long chain of specialisations
// converted. Each runs at sizes that double, so that the growth shows in the ratios.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <memory>
#include <pugixml.hpp>

#include "conversao.h"
#include "esquemas.h"
#include "io/xmlio.h"
#include "documento/modelo.h"
#include "util/writermsg.h"

namespace {

void Contadores(benchmark::State& state, TModelo& m, qsizetype bytes, double fechar)
{
    state.counters["objetos"] = static_cast<double>(m.Objetos().size());
    state.counters["bytes"] = static_cast<double>(bytes);
    // Closing is inside the measured time; this is its share, in milliseconds.
    state.counters["fechar_ms"] = benchmark::Counter(fechar, benchmark::Counter::kAvgIterations);
}

// Opening from XML (parse, read, layout) and closing: what opening the file in the
// window and closing it again costs.
void AbreEFechaXML(benchmark::State& state, TModelo& origem)
{
    const QByteArray bytes = origem.GeraXML().value();
    double fechar = 0;
    for (auto _ : state) {
        pugi::xml_document doc;
        xmlio::CarregaBytes(doc, bytes);
        auto m = std::make_unique<TModelo>();
        benchmark::DoNotOptimize(m->LeXML(doc));
        QCoreApplication::processEvents();
        QElapsedTimer relogio;
        relogio.start();
        m.reset();
        QCoreApplication::processEvents();
        fechar += static_cast<double>(relogio.nsecsElapsed()) / 1e6;
    }
    Contadores(state, origem, bytes.size(), fechar);
}

void AbreEFechaBinario(benchmark::State& state, TModelo& origem)
{
    const QByteArray bytes = origem.GeraBinario();
    double fechar = 0;
    for (auto _ : state) {
        auto m = std::make_unique<TModelo>();
        m->Reconstruindo = true;
        m->LeBinario(bytes);
        m->AposReconstruir();
        QCoreApplication::processEvents();
        QElapsedTimer relogio;
        relogio.start();
        m.reset();
        QCoreApplication::processEvents();
        fechar += static_cast<double>(relogio.nsecsElapsed()) / 1e6;
    }
    Contadores(state, origem, bytes.size(), fechar);
}

void BM_EntidadeComAtributosXML(benchmark::State& state)
{
    TModelo origem;
    GeraEntidadeComAtributos(origem, static_cast<int>(state.range(0)));
    AbreEFechaXML(state, origem);
}
BENCHMARK(BM_EntidadeComAtributosXML)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_EntidadeComAtributosBinario(benchmark::State& state)
{
    TModelo origem;
    GeraEntidadeComAtributos(origem, static_cast<int>(state.range(0)));
    AbreEFechaBinario(state, origem);
}
BENCHMARK(BM_EntidadeComAtributosBinario)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_TabelaComCamposXML(benchmark::State& state)
{
    TModelo origem;
    GeraTabelas(origem, 1, static_cast<int>(state.range(0)));
    AbreEFechaXML(state, origem);
}
BENCHMARK(BM_TabelaComCamposXML)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);

void BM_TabelaComCamposBinario(benchmark::State& state)
{
    TModelo origem;
    GeraTabelas(origem, 1, static_cast<int>(state.range(0)));
    AbreEFechaBinario(state, origem);
}
BENCHMARK(BM_TabelaComCamposBinario)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);

// The conversion of a chain of N specialisations, every suggestion taken (one table for
// the whole hierarchy at each step); closing the result is not measured.
void BM_ConverterCadeiaDeEspecializacoes(benchmark::State& state)
{
    TWriterMsg log;
    TModelo origem;
    origem.Log = &log;
    GeraCadeiaDeEspecializacoes(origem, static_cast<int>(state.range(0)));
    origem.Eventos.AoPerguntar = [](const TQuestao& q) { return q.Sugestao; };
    std::unique_ptr<TModelo> destino;
    for (auto _ : state) {
        destino = std::make_unique<TModelo>();
        destino->Log = &log;
        destino->SetTipoDeModelo(TipoDeModelo::Logico);
        TConversao(origem, *destino).ExportaParaLogico();
        state.PauseTiming();
        state.counters["objetos"] = static_cast<double>(destino->Objetos().size());
        destino.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ConverterCadeiaDeEspecializacoes)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

} // namespace
