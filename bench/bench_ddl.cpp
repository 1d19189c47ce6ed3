// The SQL script of large logical schemas: n tables of 6 fields, each with a key and a
// foreign key to the table before it (the first one's to the last: a pending key).
#include <QApplication>
#include <benchmark/benchmark.h>

#include "ddl.h"
#include "esquemas.h"
#include "documento/modelo.h"
#include "objects/tabela.h"
#include "template/template.h"

namespace {

void BM_GeraDDL(benchmark::State& state)
{
    TModelo m;
    GeraTabelas(m, static_cast<int>(state.range(0)), 6);
    qsizetype tamanho = 0;
    for (auto _ : state) {
        TGeradorDDL g(m);
        const TResultadoDDL r = g.GeraDDL();
        tamanho = r.Roteiro().size();
        benchmark::DoNotOptimize(tamanho);
    }
    state.counters["tabelas"] = static_cast<double>(state.range(0));
    state.counters["caracteres"] = static_cast<double>(tamanho);
}
BENCHMARK(BM_GeraDDL)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// The same schemas with the shipped SQLite template: every type is translated by an item
// by shape ("Texto(n)"), after the exact lookup found nothing.
void BM_GeraDDLComTemplateSQLite(benchmark::State& state)
{
    TModelo m;
    GeraTabelas(m, static_cast<int>(state.range(0)), 6);
    if (const QString falha = m.Template().Importa(TemplateDoPrograma(QStringLiteral("sqlite"))); !falha.isEmpty()) {
        state.SkipWithError(falha.toUtf8().constData());
        return;
    }
    qsizetype tamanho = 0;
    for (auto _ : state) {
        TGeradorDDL g(m);
        const TResultadoDDL r = g.GeraDDL();
        tamanho = r.Roteiro().size();
        benchmark::DoNotOptimize(tamanho);
    }
    state.counters["tabelas"] = static_cast<double>(state.range(0));
    state.counters["caracteres"] = static_cast<double>(tamanho);
}
BENCHMARK(BM_GeraDDLComTemplateSQLite)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
