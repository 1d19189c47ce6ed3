// Benchmarks of the undo memory on a schema of about 2,000 objects: a snapshot against
// the binary save of the same document, an undo against opening its binary file, the
// memory a full ring holds, and the timer's tick on an unchanged document.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "documento/abertos.h"
#include "documento/memoria.h"
#include "esquemas.h"
#include "documento/modelo.h"
#include "objects/atributo.h"
#include "objects/entidade.h"
#include "objects/relacao.h"

namespace {

constexpr int Objetos = 2000;

void Gera(TModelo& m, int objetos)
{
    GeraEntidadesEmPares(m, objetos);
    QCoreApplication::processEvents();
}

// A session with one shown document holding the schema, whose history starts with
// it (as after opening its file).
struct Sessao {
    TDocumentos docs;
    TModelo* m = nullptr;
    explicit Sessao(int objetos = Objetos)
    {
        m = docs.CriaModelo({}, true);
        Gera(*m, objetos);
        docs.Memoria().Reinicia();
        docs.Memoria().FotografaAgora();
    }
};

void Contadores(benchmark::State& state, TModelo& m, qsizetype bytes)
{
    state.counters["objetos"] = static_cast<double>(m.Objetos().size());
    state.counters["bytes"] = static_cast<double>(bytes);
}

// Floor: the binary save of the document, assembled in memory.
void BM_SalvarBinario(benchmark::State& state)
{
    Sessao s;
    for (auto _ : state)
        benchmark::DoNotOptimize(s.m->GeraBinario());
    Contadores(state, *s.m, s.m->GeraBinario().size());
}
BENCHMARK(BM_SalvarBinario)->Unit(benchmark::kMillisecond);

// One snapshot (forced, as after each captured change).
void BM_Fotografar(benchmark::State& state)
{
    Sessao s;
    for (auto _ : state)
        s.docs.Memoria().FotografaAgora();
    Contadores(state, *s.m, s.m->GeraFluxo().size());
}
BENCHMARK(BM_Fotografar)->Unit(benchmark::kMillisecond);

// One edit as the window takes it: an entity moved, then the step the event loop takes
// for it (a snapshot per finished edit), at two sizes.
void BM_PassoPorEdicao(benchmark::State& state)
{
    Sessao s(static_cast<int>(state.range(0)));
    TMemoria& mem = s.docs.Memoria();
    mem.DefinePassoPorEdicao(true);
    TBase* e = nullptr;
    for (TBase* o : s.m->Objetos())
        if (dynamic_cast<TEntidade*>(o)) {
            e = o;
            break;
        }
    int passo = 0;
    for (auto _ : state) {
        e->SetBounds(e->Left() + (passo++ % 2 ? -2 : 2), e->Top(), e->Width(), e->Height());
        s.m->ProcessaMensagens();
        mem.ConcluiEdicoes();
    }
    Contadores(state, *s.m, s.m->GeraFluxo().size());
    state.counters["passos"] = static_cast<double>(mem.ControleAtual()->Atual() - mem.ControleAtual()->Base());
}
BENCHMARK(BM_PassoPorEdicao)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Floor: opening the document's binary file into it (everything destroyed, read back).
void BM_AbrirArquivoBinario(benchmark::State& state)
{
    QTemporaryDir dir;
    Sessao s;
    const QString caminho = dir.filePath("esquema.vxd");
    s.m->SalvaEsquema(caminho);
    for (auto _ : state)
        benchmark::DoNotOptimize(s.m->AbreBinario(caminho, QStringLiteral("x")));
    Contadores(state, *s.m, s.m->GeraBinario().size());
}
BENCHMARK(BM_AbrirArquivoBinario)->Unit(benchmark::kMillisecond);

// One undo or redo: the whole document destroyed and rebuilt from a snapshot. Two
// snapshots differ by one entity; the iterations go back and forth between them.
void BM_DesfazerOuRefazer(benchmark::State& state)
{
    Sessao s;
    TMemoria& mem = s.docs.Memoria();
    TAtributo::CriaAtributo(new TEntidade(s.m), QStringLiteral("mais"));
    mem.FotografaAgora();
    for (auto _ : state) {
        const bool ok = mem.PodeDesfazer() ? mem.Desfaz() : mem.Refaz();
        if (!ok)
            state.SkipWithError("undo or redo refused");
    }
    Contadores(state, *s.m, s.m->GeraFluxo().size());
}
BENCHMARK(BM_DesfazerOuRefazer)->Unit(benchmark::kMillisecond);

// A full ring: 20 snapshots of the document; the memory they hold per object (the ring's
// floor alone, budget 0), and what the default budget lets the history hold.
void BM_AnelCheio(benchmark::State& state)
{
    Sessao s;
    TMemoria& mem = s.docs.Memoria();
    mem.DefineOrcamento(state.range(0) ? TCtlMem::OrcamentoPadrao : 0);
    for (auto _ : state)
        for (int i = 0; i < TCtlMem::Tamanho; ++i)
            mem.FotografaAgora();
    const qsizetype bytes = mem.ControleAtual()->BytesRetidos();
    const auto objetos = static_cast<double>(s.m->Objetos().size());
    state.counters["objetos"] = objetos;
    state.counters["bytes_retidos"] = static_cast<double>(bytes);
    state.counters["bytes_por_objeto"] = static_cast<double>(bytes) / objetos;
}
BENCHMARK(BM_AnelCheio)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The timer's tick on the shown document, unchanged since its snapshot, idle for long.
void BM_TiqueSemMudanca(benchmark::State& state)
{
    Sessao s;
    TMemoria& mem = s.docs.Memoria();
    for (int i = 0; i < TMemoria::SegundosOcioso; ++i)
        mem.Tique();
    const int atual = mem.ControleAtual()->Atual();
    for (auto _ : state)
        mem.Tique();
    if (mem.ControleAtual()->Atual() != atual)
        state.SkipWithError("a tick took a snapshot of an unchanged document");
    Contadores(state, *s.m, 0);
}
BENCHMARK(BM_TiqueSemMudanca)->Unit(benchmark::kNanosecond);

} // namespace
