// What the program writes from a schema of 2,000 objects: the captures of printing
// and the picture exports (the whole drawing surface and the occupied extent), the
// BMP, JPEG, SVG and PDF files.
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <QTextDocument>

#include "dicionario.h"
#include "esquemas.h"
#include "render.h"

namespace {

struct Esquema {
    TModelo m;
    QTemporaryDir pasta;
    Esquema() { GeraEntidadesEmPares(m, 2000); }
    QString Arquivo(const char* nome) const { return pasta.filePath(QString::fromLatin1(nome)); }
};

void Conta(benchmark::State& state, TModelo& m, const QSize& area)
{
    m.AtualizaQuantidades();
    state.counters["objetos"] = m.QtdObjetos;
    if (area.isValid())
        state.counters["area_px"] = static_cast<double>(area.width()) * area.height();
}

} // namespace

// range(0) = 1: the whole 4,000 x 2,000 surface (as printing captures it); 0: the
// occupied extent plus 5 (as the exports do).
void BM_Captura(benchmark::State& state)
{
    Esquema e;
    const QRect area = state.range(0) ? QRect(0, 0, 4000, 2000) : AreaDeExportacao(&e.m);
    for (auto _ : state)
        benchmark::DoNotOptimize(RenderizaModelo(&e.m, area));
    Conta(state, e.m, area.size());
}
BENCHMARK(BM_Captura)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Writing a capture already made (the export's own cost).
void BM_GravaBMP(benchmark::State& state)
{
    Esquema e;
    const QImage img = RenderizaModelo(&e.m, AreaDeExportacao(&e.m));
    for (auto _ : state)
        GravaImagem(img, e.Arquivo("e.bmp"), "BMP");
    Conta(state, e.m, img.size());
}
BENCHMARK(BM_GravaBMP)->Unit(benchmark::kMillisecond);

void BM_GravaJPEG(benchmark::State& state)
{
    Esquema e;
    const QImage img = RenderizaModelo(&e.m, AreaDeExportacao(&e.m));
    for (auto _ : state)
        SalvaJPEG(img, e.Arquivo("e.jpg"), 100);
    Conta(state, e.m, img.size());
}
BENCHMARK(BM_GravaJPEG)->Unit(benchmark::kMillisecond);

// The vector exports draw the schema themselves: range(0) = 0 SVG, 1 PDF.
void BM_GravaVetorial(benchmark::State& state)
{
    Esquema e;
    const bool pdf = state.range(0) != 0;
    for (auto _ : state)
        SalvaVetorial(&e.m, e.Arquivo(pdf ? "e.pdf" : "e.svg"), pdf ? FormatoVetorial::PDF : FormatoVetorial::SVG);
    Conta(state, e.m, AreaDeExportacao(&e.m).size());
    state.counters["bytes"] = static_cast<double>(QFileInfo(e.Arquivo(pdf ? "e.pdf" : "e.svg")).size());
}
BENCHMARK(BM_GravaVetorial)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The data dictionary of the schema: built as rich text (range(0) = 0), and written as
// RTF (1), as the dictionary window and `vexmar-cli dictionary` do. Every object has a
// two-line dictionary text.
void BM_Dicionario(benchmark::State& state)
{
    Esquema e;
    for (TBase* o : e.m.Objetos())
        o->SetDicionario(QStringLiteral("Descrição de %1.\rSegunda linha, com acentuação.").arg(o->Nome()));
    const bool rtf = state.range(0) != 0;
    QTextDocument doc;
    for (auto _ : state) {
        if (rtf)
            benchmark::DoNotOptimize(dicionario::Rtf(e.m));
        else
            dicionario::Monta(&e.m, doc);
    }
    Conta(state, e.m, QSize());
    if (!rtf)
        state.counters["blocos"] = doc.blockCount();
}
BENCHMARK(BM_Dicionario)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
