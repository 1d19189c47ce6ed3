// Benchmarks of the schema document's basic operations.
#include <QApplication>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "documento/modelo.h"
#include "objects/base.h"
#include "util/configura.h"
#include "io/xmlio.h"

namespace {

// Creates N objects, each named by GeraNome as the creation tools do.
void BM_CriarObjetosNomeados(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto* m = new TModelo;
        for (int i = 0; i < n; ++i) {
            auto* o = new TBase(m);
            o->SetNome(m->GeraNome(QStringLiteral("Entidade")));
        }
        benchmark::DoNotOptimize(m->UltimoOID);
        state.PauseTiming(); // closing the document is measured on its own
        delete m;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CriarObjetosNomeados)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Closing a document of N objects.
void BM_FecharModelo(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto* m = new TModelo;
        for (int i = 0; i < n; ++i)
            new TBase(m);
        // As in the program: the event loop has run (items polished, notifications
        // handled) before a document is closed.
        QCoreApplication::processEvents();
        state.ResumeTiming();
        delete m;
    }
}
BENCHMARK(BM_FecharModelo)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Ctrl-clicking N objects into the multiple selection, then clearing it.
void BM_AlternarSelecao(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    TModelo m;
    std::vector<TBase*> objetos;
    for (int i = 0; i < n; ++i)
        objetos.push_back(new TBase(&m));
    for (auto _ : state) {
        for (TBase* o : objetos)
            m.AlternaSelecao(o);
        benchmark::DoNotOptimize(m.QtdSelecionados());
        m.SelecionaObjeto(nullptr);
        m.LimpaSelecaoMultipla();
        m.ProcessaMensagens();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_AlternarSelecao)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

TConfigura ConfiguracaoCheia(const QString& pasta)
{
    TConfigura c(pasta);
    for (int i = 0; i < 5; ++i)
        c.Recentes[static_cast<size_t>(i)] = QStringLiteral("/home/analista/esquemas/ESQUEMA_%1.VXD").arg(i);
    c.TextoAjuda = QString(4000, QLatin1Char('x'));
    return c;
}

void BM_GravarConfKiv(benchmark::State& state)
{
    QTemporaryDir dir;
    const TConfigura c = ConfiguracaoCheia(dir.path() + QLatin1Char('/'));
    for (auto _ : state)
        benchmark::DoNotOptimize(c.SalvaArquivo());
}
BENCHMARK(BM_GravarConfKiv)->Unit(benchmark::kMicrosecond);

void BM_LerConfKiv(benchmark::State& state)
{
    QTemporaryDir dir;
    ConfiguracaoCheia(dir.path() + QLatin1Char('/')).SalvaArquivo();
    for (auto _ : state) {
        TConfigura c(dir.path() + QLatin1Char('/'));
        benchmark::DoNotOptimize(c.CarregaArquivo());
    }
}
BENCHMARK(BM_LerConfKiv)->Unit(benchmark::kMicrosecond);

// Floor for the two above: a bare pugixml parse of the same bytes.
void BM_LerConfKivSoPugixml(benchmark::State& state)
{
    QTemporaryDir dir;
    const QByteArray bytes = ConfiguracaoCheia(dir.path() + QLatin1Char('/')).Conteudo();
    for (auto _ : state) {
        pugi::xml_document doc;
        benchmark::DoNotOptimize(doc.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size())));
    }
}
BENCHMARK(BM_LerConfKivSoPugixml)->Unit(benchmark::kMicrosecond);

} // namespace
