// What a user does with a large schema, at 20,000 and 100,000 objects: the conceptual
// schema of the file benchmarks (entities of two attributes joined in pairs) in rows of
// 80 entities, which at 100,000 objects fills 15,300 x 22,250 of the grown surface, and
// for the script a logical one of tables of 19 fields.
//
// The interactive ones (select all, drag a selection of about 1,000 objects, zoom to fit
// and back, scroll a page) run in the main window at its default size and paint the
// drawing area after each step, as a frame does; they must stay inside 16 ms a frame.
// The others must grow linearly: 5 times the objects, at most 5.5 times the time.
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <pugixml.hpp>

#include "conversao.h"
#include "ddl.h"
#include "documento/abertos.h"
#include "documento/memoria.h"
#include "esquemas.h"
#include "medidas.h"
#include "io/xmlio.h"
#include "janela/dlgsaveall.h"
#include "janela/principal.h"
#include "janela/visual.h"
#include "render.h"

namespace {

constexpr int Colunas = 80;

struct Pasta {
    QTemporaryDir dir;
    Pasta() { qputenv("VEXMAR_HOME", dir.path().toUtf8()); }
    ~Pasta() { qunsetenv("VEXMAR_HOME"); }
    QString Arquivo(const char* nome) const { return dir.filePath(QString::fromLatin1(nome)); }
};

int Objetos(const benchmark::State& state)
{
    return static_cast<int>(state.range(0));
}

void Conta(benchmark::State& state, TModelo& m)
{
    state.counters["objetos"] = static_cast<double>(m.Objetos().size());
}

// The main window showing the schema, with every question answered "no".
struct Janela {
    Pasta pasta;
    TvxFmPrincipal j;
    TModelo* m = nullptr;
    TVisual* v = nullptr;
    QImage quadro;
    explicit Janela(int objetos)
    {
        j.OfereceAssociacao = false;
        j.CaixaDeMensagem = [](const QString&, const QString&, bool) {};
        j.Pergunta = [](const QString&, const QString&, bool) { return false; };
        j.PerguntaSalvarEsquema = [](const QString&, bool) { return RespostaSalvar::Nao; };
        j.IniciaAplicacao();
        m = j.ModeloAtual();
        GeraEntidadesEmPares(*m, objetos, Colunas);
        m->AtualizaQuantidades();
        m->MarcaAlterado(false);
        j.show();
        QCoreApplication::processEvents();
        v = j.Visual();
        quadro = QImage(v->viewport()->size(), QImage::Format_RGB32);
    }
    ~Janela() { j.PodeFechar(); }
    Janela(const Janela&) = delete;
    Janela& operator=(const Janela&) = delete;
    void Pinta() { v->viewport()->render(&quadro); }
    // The rubber band from the surface's corner to p, released.
    void Faixa(QPoint p)
    {
        m->SuperficieMouseDown(QPoint(1, 1), Qt::NoModifier);
        m->SuperficieMouseMove(p);
        m->SuperficieMouseUp(Qt::NoModifier);
        m->ProcessaMensagens();
    }
    void Limpa()
    {
        m->SuperficieMouseDown(QPoint(1, 1), Qt::NoModifier);
        m->SuperficieMouseUp(Qt::NoModifier);
        m->ProcessaMensagens();
    }
};

// A rubber band around the whole surface, and the frame that shows it.
void BM_GrandeSelecionarTudo(benchmark::State& state)
{
    Janela w(Objetos(state));
    const QPoint canto(w.m->Width(), w.m->Height());
    for (auto _ : state) {
        w.Faixa(canto);
        w.Pinta();
        state.PauseTiming();
        state.counters["selecionados"] = w.m->QtdSelecionados();
        w.Limpa();
        state.ResumeTiming();
    }
    Conta(state, *w.m);
}
BENCHMARK(BM_GrandeSelecionarTudo)->Arg(20000)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);

// A click on the empty surface after a rubber band round the whole surface: the whole
// selection goes, and the frame that shows it.
void BM_GrandeLimparSelecao(benchmark::State& state)
{
    Janela w(Objetos(state));
    const QPoint canto(w.m->Width(), w.m->Height());
    for (auto _ : state) {
        state.PauseTiming();
        w.Faixa(canto);
        w.Pinta();
        state.counters["selecionados"] = w.m->QtdSelecionados();
        state.ResumeTiming();
        w.Limpa();
        w.Pinta();
    }
    Conta(state, *w.m);
}
BENCHMARK(BM_GrandeLimparSelecao)->Arg(20000)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);

// One drag step of a selection of about 1,000 objects (the top rows, taken by a rubber
// band across the schema made taller until it holds 1,000): pressed on one entity, moved
// 3 pixels, released, the frame painted.
void BM_GrandeArrastarSelecao(benchmark::State& state)
{
    Janela w(Objetos(state));
    for (int altura = 100; w.m->QtdSelecionados() < 1000 && altura < w.m->Height(); altura += 10) {
        w.Limpa();
        w.Faixa(QPoint(w.m->Width(), altura));
    }
    TBase* alvo = nullptr;
    for (TBase* o : w.m->Objetos())
        if (Eh<TEntidade>(o) && w.m->SelecaoMultipla().Contem(o)) {
            alvo = o;
            break;
        }
    if (!alvo) {
        state.SkipWithError("nenhuma entidade selecionada");
        return;
    }
    int passo = 0;
    for (auto _ : state) {
        const int d = (passo++ % 2) ? 3 : -3;
        alvo->MouseDown(QPoint(10, 10), Qt::NoModifier);
        alvo->MouseMove(QPoint(10 + d, 10 + d));
        w.m->ProcessaMensagens();
        alvo->MouseUp();
        w.m->ProcessaMensagens();
        w.Pinta();
    }
    state.counters["selecionados"] = w.m->QtdSelecionados();
    Conta(state, *w.m);
}
BENCHMARK(BM_GrandeArrastarSelecao)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

// "Zoom para caber" with every object in view, painted, then back to 100 %, painted:
// two frames.
void BM_GrandeZoomParaCaberEVolta(benchmark::State& state)
{
    Janela w(Objetos(state));
    for (auto _ : state) {
        w.v->AjustaAoEsquema();
        w.Pinta();
        w.v->DefineZoom(1.0);
        w.Pinta();
    }
    state.counters["zoom"] = [&] {
        w.v->AjustaAoEsquema();
        return w.v->Zoom();
    }();
    Conta(state, *w.m);
}
BENCHMARK(BM_GrandeZoomParaCaberEVolta)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The frame showing the whole schema, fitted, painted again (as after a change or an
// exposure): every object in view.
void BM_GrandePintarTudoEmVista(benchmark::State& state)
{
    Janela w(Objetos(state));
    w.v->AjustaAoEsquema();
    for (auto _ : state)
        w.Pinta();
    state.counters["zoom"] = w.v->Zoom();
    Conta(state, *w.m);
}
BENCHMARK(BM_GrandePintarTudoEmVista)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same with everything selected: every object's four handles drawn too.
void BM_GrandePintarTudoSelecionadoEmVista(benchmark::State& state)
{
    Janela w(Objetos(state));
    w.Faixa(QPoint(w.m->Width(), w.m->Height()));
    w.v->AjustaAoEsquema();
    for (auto _ : state)
        w.Pinta();
    state.counters["selecionados"] = w.m->QtdSelecionados();
    Conta(state, *w.m);
}
BENCHMARK(BM_GrandePintarTudoSelecionadoEmVista)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A page down (the drawing area's height) in the middle of the schema, painted; then up.
void BM_GrandeRolarUmaPagina(benchmark::State& state)
{
    Janela w(Objetos(state));
    const QPoint meio(w.m->Width() / 3, w.m->Height() / 3);
    const int pagina = w.v->viewport()->height();
    int passo = 0;
    for (auto _ : state) {
        w.v->SetPosicaoRolagem(meio + QPoint(0, (passo++ % 2) ? pagina : 0));
        w.Pinta();
    }
    Conta(state, *w.m);
}
BENCHMARK(BM_GrandeRolarUmaPagina)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Opening the schema's XML file in the window, as "Abrir" does (the log shown, a
// "Recriando objeto" line per object), then closing it (not counted).
void BM_GrandeAbrirNaJanela(benchmark::State& state)
{
    Pasta pasta;
    {
        TModelo origem;
        GeraEntidadesEmPares(origem, Objetos(state), Colunas);
        origem.SalvaEsquema(pasta.Arquivo("e.xml"));
    }
    TvxFmPrincipal j;
    j.OfereceAssociacao = false;
    j.CaixaDeMensagem = [](const QString&, const QString&, bool) {};
    j.Pergunta = [](const QString&, const QString&, bool) { return false; };
    j.PerguntaSalvarEsquema = [](const QString&, bool) { return RespostaSalvar::Nao; };
    j.IniciaAplicacao();
    j.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        j.AbreArquivo(pasta.Arquivo("e.xml"));
        QCoreApplication::processEvents();
        state.PauseTiming();
        state.counters["objetos"] = static_cast<double>(j.ModeloAtual()->Objetos().size());
        j.PodeFechar();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GrandeAbrirNaJanela)->Arg(20000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- the others: linear in the objects ----

// The floor of opening: pugixml on the same bytes.
void BM_GrandeAbrirXMLSoPugixml(benchmark::State& state)
{
    TModelo origem;
    GeraEntidadesEmPares(origem, Objetos(state), Colunas);
    const QByteArray bytes = origem.GeraXML().value();
    for (auto _ : state) {
        pugi::xml_document doc;
        benchmark::DoNotOptimize(xmlio::CarregaBytes(doc, bytes));
    }
    Conta(state, origem);
}
BENCHMARK(BM_GrandeAbrirXMLSoPugixml)->Arg(20000)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_GrandeAbrirXML(benchmark::State& state)
{
    TModelo origem;
    GeraEntidadesEmPares(origem, Objetos(state), Colunas);
    const QByteArray bytes = origem.GeraXML().value();
    AbreXMLAcadaVolta(state, bytes);
    Conta(state, origem);
}
BENCHMARK(BM_GrandeAbrirXML)->Arg(20000)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_GrandeAbrirBinario(benchmark::State& state)
{
    TModelo origem;
    GeraEntidadesEmPares(origem, Objetos(state), Colunas);
    const QByteArray bytes = origem.GeraBinario();
    for (auto _ : state) {
        auto m = std::make_unique<TModelo>();
        m->Reconstruindo = true;
        m->LeBinario(bytes);
        m->AposReconstruir();
        state.PauseTiming();
        m.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    Conta(state, origem);
}
BENCHMARK(BM_GrandeAbrirBinario)->Arg(20000)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);

// Closing a schema opened from its XML.
void BM_GrandeFechar(benchmark::State& state)
{
    TModelo origem;
    GeraEntidadesEmPares(origem, Objetos(state), Colunas);
    const QByteArray bytes = origem.GeraXML().value();
    for (auto _ : state) {
        state.PauseTiming();
        pugi::xml_document doc;
        xmlio::CarregaBytes(doc, bytes);
        auto m = std::make_unique<TModelo>();
        m->LeXML(doc);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        m.reset();
    }
    Conta(state, origem);
}
BENCHMARK(BM_GrandeFechar)->Arg(20000)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);

// One snapshot for undo, forced (as after each finished edit).
void BM_GrandeFotografia(benchmark::State& state)
{
    TDocumentos docs;
    TModelo* m = docs.CriaModelo({}, true);
    GeraEntidadesEmPares(*m, Objetos(state), Colunas);
    docs.Memoria().Reinicia();
    for (auto _ : state)
        docs.Memoria().FotografaAgora();
    Conta(state, *m);
}
BENCHMARK(BM_GrandeFotografia)->Arg(20000)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);

// Saving to a file in each form, the tidy-up of a changed schema included:
// range(1) = 0 XML, 1 binary.
void BM_GrandeSalvar(benchmark::State& state)
{
    Pasta pasta;
    TModelo m;
    GeraEntidadesEmPares(m, Objetos(state), Colunas);
    const bool binario = state.range(1) != 0;
    const QString arquivo = pasta.Arquivo(binario ? "e.vxd" : "e.xml");
    for (auto _ : state) {
        m.MarcaAlterado(true);
        if (!m.SalvaEsquema(arquivo)) {
            state.SkipWithError("não gravou");
            return;
        }
    }
    state.SetLabel(binario ? "vxd" : "xml");
    state.counters["bytes"] = static_cast<double>(QFileInfo(arquivo).size());
    Conta(state, m);
}
BENCHMARK(BM_GrandeSalvar)
    ->Args({20000, 0})
    ->Args({100000, 0})
    ->Args({20000, 1})
    ->Args({100000, 1})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The PNG export (the capture and the file). At 100,000 objects the picture passes the
// largest bitmap the program makes (2^27 pixels) and the export refuses it: measured
// at 20,000 only.
void BM_GrandeExportarPNG(benchmark::State& state)
{
    Pasta pasta;
    TModelo m;
    GeraEntidadesEmPares(m, Objetos(state), Colunas);
    const QRect area = AreaDeExportacao(&m);
    if (const QString grande = ImagemGrandeDemais(area.size()); !grande.isEmpty()) {
        state.SkipWithError(grande.toUtf8().constData());
        return;
    }
    for (auto _ : state) {
        const QImage img = RenderizaModelo(&m, area);
        GravaImagem(img, pasta.Arquivo("e.png"), "PNG");
    }
    state.counters["area_px"] = static_cast<double>(area.width()) * area.height();
    Conta(state, m);
}
BENCHMARK(BM_GrandeExportarPNG)->Arg(20000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_GrandeExportarSVG(benchmark::State& state)
{
    Pasta pasta;
    TModelo m;
    GeraEntidadesEmPares(m, Objetos(state), Colunas);
    for (auto _ : state)
        SalvaVetorial(&m, pasta.Arquivo("e.svg"), FormatoVetorial::SVG);
    state.counters["bytes"] = static_cast<double>(QFileInfo(pasta.Arquivo("e.svg")).size());
    Conta(state, m);
}
BENCHMARK(BM_GrandeExportarSVG)->Arg(20000)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);

// The conversion into a logical schema, every question taking its suggestion (the new
// document's closing not counted).
void BM_GrandeConverter(benchmark::State& state)
{
    TModelo origem;
    GeraEntidadesEmPares(origem, Objetos(state), Colunas);
    origem.Eventos.AoPerguntar = [](const TQuestao& q) { return q.Sugestao; };
    size_t feitos = 0;
    for (auto _ : state) {
        auto destino = std::make_unique<TModelo>();
        destino->SetTipoDeModelo(TipoDeModelo::Logico);
        TConversao conversao(origem, *destino);
        conversao.ExportaParaLogico();
        feitos = destino->Objetos().size();
        state.PauseTiming();
        destino.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["logicos"] = static_cast<double>(feitos);
    Conta(state, origem);
}
BENCHMARK(BM_GrandeConverter)->Arg(20000)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);

// The SQL script of a logical schema of the same size: tables of 19 fields.
void BM_GrandeGerarRoteiro(benchmark::State& state)
{
    TModelo m;
    GeraTabelas(m, Objetos(state) / 20, 19, true);
    qsizetype tamanho = 0;
    for (auto _ : state) {
        TGeradorDDL g(m);
        tamanho = g.GeraDDL().Roteiro().size();
        benchmark::DoNotOptimize(tamanho);
    }
    state.counters["caracteres"] = static_cast<double>(tamanho);
    Conta(state, m);
}
BENCHMARK(BM_GrandeGerarRoteiro)->Arg(20000)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
