// Benchmarks of the logical-schema objects and the conversion template.
#include <QApplication>
#include <benchmark/benchmark.h>

#include "documento/modelo.h"
#include "objects/tabela.h"
#include "template/template.h"

namespace {

// Laying out a table of N fields (what every change of its field list costs).
void BM_OrganizarCamposDeUmaTabela(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    TModelo m;
    auto* t = new TTabela(&m);
    t->SetBounds(100, 100, 200, 66);
    for (int i = 0; i < n; ++i) {
        auto* f = new TCampo(&m);
        f->SetNome(QStringLiteral("campo_%1").arg(i));
        t->Campos().Adiciona(f);
        f->SetTabela(t);
    }
    int passo = 0;
    for (auto _ : state) {
        // Moving the table moves every field with it.
        t->SetBounds(100 + (passo++ % 2), 100, 200, t->Height());
    }
    state.counters["campos"] = n;
}
BENCHMARK(BM_OrganizarCamposDeUmaTabela)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

// Adding N fields one by one to a table (each addition lays the table out).
void BM_AdicionarCampos(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto* m = new TModelo;
        auto* t = new TTabela(m);
        state.ResumeTiming();
        for (int i = 0; i < n; ++i) {
            auto* f = new TCampo(m);
            f->SetNome(QStringLiteral("campo_%1").arg(i));
            t->AdicionaCampo(f);
        }
        state.PauseTiming();
        delete m;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AdicionarCampos)->Arg(500)->Unit(benchmark::kMillisecond);

// Preparing a 200-item template for a schema of 300 tables (8 fields each), then undoing it.
void BM_PrepararTemplate(benchmark::State& state)
{
    TModelo m;
    m.SetTipoDeModelo(TipoDeModelo::Logico);
    for (int i = 0; i < 300; ++i) {
        auto* t = new TTabela(&m);
        t->SetComplemento(QStringLiteral("TABLESPACE t%1").arg(i % 7));
        for (int k = 0; k < 8; ++k) {
            auto* f = new TCampo(&m);
            f->SetNome(QStringLiteral("c%1_%2").arg(i).arg(k));
            f->SetTipo(QStringLiteral("Texto(%1)").arg((i * 8 + k) % 90 + 1));
            f->SetComplemento(k == 0 ? QStringLiteral("NOT NULL") : QString());
            t->AdicionaCampo(f);
        }
    }
    TMngTemplate& tpl = m.Template();
    for (int i = 0; i < 200; ++i)
        tpl.NovoItem(QStringLiteral("Texto(%1)").arg(i + 1), QStringLiteral("VARCHAR(%1)").arg(i + 1), grupos::Tipos);
    for (auto _ : state) {
        QStringList tipos, complCampos, complTabelas;
        m.ValoresDoModelo(1, tipos);
        m.ValoresDoModelo(2, complCampos);
        m.ValoresDoModelo(3, complTabelas);
        tpl.PreparaParaModelo(tipos, complCampos, complTabelas);
        tpl.ConcluiPreparo();
    }
}
BENCHMARK(BM_PrepararTemplate)->Unit(benchmark::kMillisecond);

} // namespace
