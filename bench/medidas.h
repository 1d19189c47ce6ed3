#pragma once
// Measures the benchmarks share.

#include <QByteArray>
#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <memory>
#include <pugixml.hpp>

#include "documento/modelo.h"
#include "io/xmlio.h"

// Each iteration opens a new document from the XML bytes (parse, read, layout); freeing
// it is not timed.
inline void AbreXMLAcadaVolta(benchmark::State& state, const QByteArray& bytes)
{
    for (auto _ : state) {
        pugi::xml_document doc;
        xmlio::CarregaBytes(doc, bytes);
        auto m = std::make_unique<TModelo>();
        benchmark::DoNotOptimize(m->LeXML(doc));
        state.PauseTiming();
        m.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
