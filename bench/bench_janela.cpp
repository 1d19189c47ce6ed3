// Benchmarks of the main window: start-up to the first painted window, switching
// between open schemas, and the idle-time update of every action.
#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "janela/dlgsaveall.h"
#include "documento/modelo.h"
#include "objects/atributo.h"
#include "objects/entidade.h"
#include "objects/relacao.h"
#include "janela/principal.h"
#include "janela/visual.h"

namespace {

struct Pasta {
    QTemporaryDir dir;
    Pasta() { qputenv("VEXMAR_HOME", dir.path().toUtf8()); }
    ~Pasta() { qunsetenv("VEXMAR_HOME"); }
};

void Silencia(TvxFmPrincipal& j)
{
    j.OfereceAssociacao = false;
    j.CaixaDeMensagem = [](const QString&, const QString&, bool) {};
    j.Pergunta = [](const QString&, const QString&, bool) { return false; };
    j.PerguntaSalvarEsquema = [](const QString&, bool) { return RespostaSalvar::Nao; };
}

// A conceptual schema of about n diagram objects: entities with two attributes each
// (every attribute brings its bar and its label).
void Preenche(TModelo& m, int n)
{
    for (int i = 0; m.Objetos().size() < static_cast<size_t>(n); ++i) {
        auto* E = new TEntidade(&m);
        E->SetNome(QStringLiteral("Entidade%1").arg(i));
        E->SetBounds(40 + (i % 30) * 130, 40 + (i / 30) * 110, 102, 66);
        for (int k = 0; k < 2; ++k)
            TAtributo::CriaAtributo(E, QStringLiteral("atributo_%1").arg(k));
    }
    m.ProcessaMensagens();
    m.AtualizaQuantidades();
    m.MarcaAlterado(false);
}

// Building the window, reading the configuration, creating the first schema and
// painting the whole window once.
void BM_PartidaAtePrimeiraPintura(benchmark::State& state)
{
    Pasta pasta;
    for (auto _ : state) {
        TvxFmPrincipal j;
        Silencia(j);
        j.IniciaAplicacao();
        QImage img(j.size(), QImage::Format_RGB32);
        j.render(&img);
        benchmark::DoNotOptimize(img.constBits());
        state.PauseTiming();
        j.PodeFechar();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PartidaAtePrimeiraPintura)->Unit(benchmark::kMillisecond);

// Switching between two open schemas of n objects each; with the repaint of the
// drawing area when range(1) is set.
void BM_TrocaDeEsquema(benchmark::State& state)
{
    Pasta pasta;
    TvxFmPrincipal j;
    Silencia(j);
    j.IniciaAplicacao();
    j.resize(1280 + 208, 800);
    const int n = static_cast<int>(state.range(0));
    Preenche(*j.ModeloAtual(), n);
    j.arq_novoExecute();
    Preenche(*j.ModeloAtual(), n);
    const bool pinta = state.range(1) != 0;
    j.show();
    QCoreApplication::processEvents();
    QImage img(j.Visual()->viewport()->size(), QImage::Format_RGB32);
    int i = 0;
    for (auto _ : state) {
        j.ModelosSelect(i++ % 2);
        if (pinta)
            j.Visual()->viewport()->render(&img);
    }
    state.counters["objetos"] = static_cast<double>(j.ModeloAtual()->QtdObjetos);
    j.PodeFechar();
}
BENCHMARK(BM_TrocaDeEsquema)->Args({2000, 0})->Args({2000, 1})->Unit(benchmark::kMicrosecond);

// The idle-time rules of every action plus the selection rules, in a schema of n
// objects with a current object and a tenth of the entities selected.
void BM_AtualizaAcoes(benchmark::State& state)
{
    Pasta pasta;
    TvxFmPrincipal j;
    Silencia(j);
    j.IniciaAplicacao();
    TModelo* m = j.ModeloAtual();
    Preenche(*m, static_cast<int>(state.range(0)));
    std::vector<TBase*> entidades;
    for (TBase* o : m->Objetos())
        if (Eh<TEntidade>(o))
            entidades.push_back(o);
    m->SelecionaObjeto(entidades.front());
    for (size_t k = 10; k < entidades.size(); k += 10)
        m->AdicionaASelecao(entidades[k]);
    m->ProcessaMensagens();
    for (auto _ : state) {
        j.AtualizaAcoes();
        j.AtualizaComandosObjeto();
    }
    state.counters["selecionados"] = m->QtdSelecionados();
    j.PodeFechar();
}
BENCHMARK(BM_AtualizaAcoes)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The selection moving between two objects of a 2,000-object schema, the inspector
// filled each time: two entities (range 0), or an entity and an attribute (range 1).
// The schema announces the selection and the window fills the inspector and the
// hidden-attribute page, as a click does.
void BM_InspetorNaTrocaDeSelecao(benchmark::State& state)
{
    Pasta pasta;
    TvxFmPrincipal j;
    Silencia(j);
    j.IniciaAplicacao();
    j.resize(1280 + 208, 800);
    j.show();
    TModelo* m = j.ModeloAtual();
    Preenche(*m, 2000);
    TBase* a = nullptr;
    TBase* b = nullptr;
    for (TBase* o : m->Objetos()) {
        if (!a && Eh<TEntidade>(o))
            a = o;
        else if (!b && (state.range(0) ? Eh<TAtributo>(o) : Eh<TEntidade>(o)))
            b = o;
    }
    QCoreApplication::processEvents();
    int i = 0;
    for (auto _ : state) {
        m->SelecionaObjeto(i++ % 2 ? b : a);
        m->ProcessaMensagens();
    }
    state.SetLabel(state.range(0) ? "classes diferentes" : "mesma classe");
    j.PodeFechar();
}
BENCHMARK(BM_InspetorNaTrocaDeSelecao)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

// A change of zoom level with the repaint of the drawing area, in the window at its
// default size (800 x 536) over a 2,000-object schema: from 100 % to range(0) percent
// and back, each change painted.
void BM_ZoomComRepintura(benchmark::State& state)
{
    Pasta pasta;
    TvxFmPrincipal j;
    Silencia(j);
    j.IniciaAplicacao();
    Preenche(*j.ModeloAtual(), 2000);
    j.show();
    QCoreApplication::processEvents();
    TVisual* v = j.Visual();
    v->SetPosicaoRolagem(QPoint(400, 300));
    QImage img(v->viewport()->size(), QImage::Format_RGB32);
    const double nivel = static_cast<double>(state.range(0)) / 100.0;
    int i = 0;
    for (auto _ : state) {
        v->DefineZoom(i++ % 2 ? 1.0 : nivel);
        v->viewport()->render(&img);
    }
    state.counters["objetos"] = static_cast<double>(j.ModeloAtual()->QtdObjetos);
    state.counters["vista_px"] = v->viewport()->width() * v->viewport()->height();
    j.PodeFechar();
}
BENCHMARK(BM_ZoomComRepintura)->Arg(25)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);
