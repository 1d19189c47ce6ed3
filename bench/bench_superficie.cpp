// Benchmarks of schemas that lie beyond the 4000 x 2000 corner: opening them (every
// object's bounds pass the surface's growth check, and the surface grows in steps) and
// dragging an object out there.
#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cmath>
#include <pugixml.hpp>

#include "esquemas.h"
#include "io/xmlio.h"
#include "documento/modelo.h"
#include "objects/entidade.h"
#include "objects/relacao.h"

namespace {

// N tables of 8 fields in rows of 40: about 7,800 pixels wide, 165 a row.
QByteArray TabelasEspalhadas(int n)
{
    TModelo m;
    GeraTabelas(m, n, 8);
    int i = 0;
    for (TTabela* t : m.Tabelas()) {
        t->SetBounds(20 + (i % 40) * 195, 20 + (i / 40) * 165, t->Width(), t->Height());
        ++i;
    }
    m.ProcessaMensagens();
    return m.GeraXML().value();
}

void BM_AbrirXMLEspalhado(benchmark::State& state)
{
    const QByteArray bytes = TabelasEspalhadas(static_cast<int>(state.range(0)));
    int largura = 0;
    for (auto _ : state) {
        pugi::xml_document doc;
        xmlio::CarregaBytes(doc, bytes);
        TModelo m;
        benchmark::DoNotOptimize(m.LeXML(doc));
        largura = m.Width();
    }
    state.counters["tabelas"] = static_cast<double>(state.range(0));
    state.counters["largura"] = largura;
}
BENCHMARK(BM_AbrirXMLEspalhado)->Arg(170)->Arg(600)->Unit(benchmark::kMillisecond);

// One drag step of an entity joined to 40 relationships, out at (7000, 5000).
void BM_ArrastarAlemDoCanto(benchmark::State& state)
{
    TModelo m;
    const int n = 40;
    TEntidade* E = EntidadeComRelacoesEmVolta(m, 7000, 5000, n);
    int passo = 0;
    for (auto _ : state)
        PassoDeArrasto(m, E, passo);
    state.counters["largura"] = m.Width();
}
BENCHMARK(BM_ArrastarAlemDoCanto)->Unit(benchmark::kMicrosecond);

} // namespace
