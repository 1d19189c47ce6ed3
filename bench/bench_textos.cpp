// The text forms of a logical schema of N tables of 8 fields (a key, a foreign key to
// the table before): DBML and Mermaid, against writing the same schema's XML.
#include <benchmark/benchmark.h>

#include "esquemas.h"
#include "textuais.h"

namespace {

void BM_Texto(benchmark::State& state, textos::Forma forma)
{
    TModelo m;
    GeraTabelas(m, static_cast<int>(state.range(0)), 8);
    qsizetype tamanho = 0;
    for (auto _ : state)
        tamanho = textos::Gera(&m, forma).value_or(QString()).size();
    state.counters["caracteres"] = static_cast<double>(tamanho);
}
BENCHMARK_CAPTURE(BM_Texto, DBML, textos::Forma::DBML)->Arg(170)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Texto, Mermaid, textos::Forma::Mermaid)->Arg(170)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_TextoXML(benchmark::State& state)
{
    TModelo m;
    GeraTabelas(m, static_cast<int>(state.range(0)), 8);
    for (auto _ : state)
        benchmark::DoNotOptimize(m.GeraXML());
}
BENCHMARK(BM_TextoXML)->Arg(170)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
