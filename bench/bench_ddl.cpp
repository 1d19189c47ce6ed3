// The SQL script of large logical schemas: n tables of 6 fields, each with a key and a
// foreign key to the table before it (the first one's to the last: a pending key).
#include <QApplication>
#include <benchmark/benchmark.h>

#include "ddl.h"
#include "modelo.h"
#include "objects/tabela.h"

namespace {

void Preenche(TModelo& m, int n)
{
    m.SetTipoDeModelo(TipoDeModelo::Logico);
    std::vector<TCampo*> chaves;
    std::vector<TCampo*> estrangeiras;
    for (int i = 0; i < n; ++i) {
        auto* t = new TTabela(&m);
        t->SetNome(QStringLiteral("Tabela_%1").arg(i));
        for (int k = 0; k < 6; ++k) {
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
    }
    for (int i = 0; i < n; ++i) {
        TCampo* origem = chaves[static_cast<size_t>((i + n - 1) % n)];
        estrangeiras[static_cast<size_t>(i)]->SetTabOrigem(origem->Tabela()->OID());
        estrangeiras[static_cast<size_t>(i)]->SetCampoOrigem(origem->OID());
    }
}

void BM_GeraDDL(benchmark::State& state)
{
    TModelo m;
    Preenche(m, static_cast<int>(state.range(0)));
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

} // namespace
