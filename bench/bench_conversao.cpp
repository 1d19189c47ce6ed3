// Benchmarks of the conceptual-to-logical conversion: a generated conceptual schema of N
// entities converted in the process with every suggestion accepted, against opening the
// logical schema it produces from its XML file (and a bare pugixml parse of those bytes).
//
// With VEXMAR_ESQUEMAS_CONVERSAO set to a folder, the conversion benchmark also writes
// its conceptual schema there as conversao_N.xml, for timing whole `vexmar-cli logical`
// runs on the same input.
#include <QCoreApplication>
#include <QDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <pugixml.hpp>

#include "conversao.h"
#include "medidas.h"
#include "io/xmlio.h"
#include "documento/modelo.h"
#include "objects/atributo.h"
#include "objects/entidade.h"
#include "objects/ligacao.h"
#include "objects/relacao.h"
#include "util/writermsg.h"

namespace {

// N entities of 5 attributes (the first the identifier) and N relationships, each
// joining entity i to entity i + 1 (the last to the first), with the cardinalities at the
// two ends taken in turn from the pairs below: foreign keys, the direction question, the
// key-or-table question, a table for the relationship, the merge question.
void Gera(TModelo& m, int n)
{
    static constexpr std::pair<int, int> Pares[] = {
        {Cardinalidade::UmUm, Cardinalidade::ZeroN},  {Cardinalidade::ZeroUm, Cardinalidade::ZeroUm},
        {Cardinalidade::ZeroUm, Cardinalidade::UmN},  {Cardinalidade::UmN, Cardinalidade::ZeroN},
        {Cardinalidade::UmUm, Cardinalidade::ZeroUm},
    };
    std::vector<TEntidade*> es;
    for (int i = 0; i < n; ++i) {
        auto* e = new TEntidade(&m);
        e->SetNome(QStringLiteral("Entidade_%1").arg(i));
        e->SetBounds(40 + (i % 20) * 190, 40 + (i / 20) * 36, 102, 66);
        TAtributo::CriaAtributo(e, QStringLiteral("codigo"))->SetIdentificador(true);
        for (const char* a : {"nome", "descricao", "valor", "data"})
            TAtributo::CriaAtributo(e, QString::fromLatin1(a));
        es.push_back(e);
    }
    for (int i = 0; i < n; ++i) {
        auto* r = new TRelacao(&m);
        r->SetNome(QStringLiteral("Relação_%1").arg(i));
        r->SetBounds(es[static_cast<size_t>(i)]->Left() + 120, es[static_cast<size_t>(i)]->Top() + 10, 102, 51);
        const auto [a, b] = Pares[i % 5];
        TEntidade* pontas[2] = {es[static_cast<size_t>(i)], es[static_cast<size_t>((i + 1) % n)]};
        const int codigos[2] = {a, b};
        for (int k = 0; k < 2; ++k) {
            r->Liga(pontas[k]);
            static_cast<TLigacao*>(r->Ligacoes().Item(k))->Rotulo()->SetCardinalidade(codigos[k]);
        }
    }
    m.ProcessaMensagens();
}

// The source, ready to be converted: every question takes its suggestion.
struct Origem {
    TWriterMsg log;
    TModelo modelo;
    explicit Origem(int n)
    {
        modelo.Log = &log;
        Gera(modelo, n);
        modelo.Eventos.AoPerguntar = [](const TQuestao& q) { return q.Sugestao; };
    }
};

std::unique_ptr<TModelo> Converte(Origem& origem, bool integridade = false)
{
    auto destino = std::make_unique<TModelo>();
    destino->Log = &origem.log;
    destino->SetTipoDeModelo(TipoDeModelo::Logico);
    TConversao conversao(origem.modelo, *destino);
    conversao.IntegridadeCompleta = integridade;
    conversao.ExportaParaLogico();
    return destino;
}

void Contadores(benchmark::State& state, TModelo& destino, qsizetype bytes)
{
    state.counters["objetos"] = static_cast<double>(destino.Objetos().size());
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_ConverterTodasAsSugestoes(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Origem origem(n);
    if (const QString pasta = qEnvironmentVariable("VEXMAR_ESQUEMAS_CONVERSAO"); !pasta.isEmpty())
        origem.modelo.SalvaEsquema(QDir(pasta).filePath(QStringLiteral("conversao_%1.xml").arg(n)));
    std::unique_ptr<TModelo> destino;
    for (auto _ : state) {
        destino = Converte(origem);
        // Closing is measured by the file benchmarks, not here.
        state.PauseTiming();
        destino.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    destino = Converte(origem);
    Contadores(state, *destino, destino->GeraXML().value_or(QByteArray()).size());
}
BENCHMARK(BM_ConverterTodasAsSugestoes)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

// The same conversion with the complete referential integrity (its extra keys and the
// final pass over every link).
void BM_ConverterComIntegridade(benchmark::State& state)
{
    Origem origem(static_cast<int>(state.range(0)));
    std::unique_ptr<TModelo> destino;
    for (auto _ : state) {
        destino = Converte(origem, true);
        state.PauseTiming();
        destino.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    destino = Converte(origem, true);
    Contadores(state, *destino, destino->GeraXML().value_or(QByteArray()).size());
}
BENCHMARK(BM_ConverterComIntegridade)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

// Opening the converted schema from its XML bytes (parse + read + layout).
void BM_AbrirLogicoXML(benchmark::State& state)
{
    Origem origem(static_cast<int>(state.range(0)));
    std::unique_ptr<TModelo> destino = Converte(origem);
    const QByteArray bytes = destino->GeraXML().value();
    AbreXMLAcadaVolta(state, bytes);
    Contadores(state, *destino, bytes.size());
}
BENCHMARK(BM_AbrirLogicoXML)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_AbrirLogicoXMLSoPugixml(benchmark::State& state)
{
    Origem origem(static_cast<int>(state.range(0)));
    std::unique_ptr<TModelo> destino = Converte(origem);
    const QByteArray bytes = destino->GeraXML().value();
    for (auto _ : state) {
        pugi::xml_document doc;
        benchmark::DoNotOptimize(xmlio::CarregaBytes(doc, bytes));
    }
    Contadores(state, *destino, bytes.size());
}
BENCHMARK(BM_AbrirLogicoXMLSoPugixml)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
