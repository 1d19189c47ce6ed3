// Benchmarks of copy and paste: 500 selected objects of a 2,000-object conceptual schema,
// against a bare pugixml parse of the copy's text as the floor, and the failed paste
// that destroys again everything it made.
#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <memory>
#include <pugixml.hpp>

#include "documento/copia.h"
#include "documento/modelo.h"
#include "objects/atributo.h"
#include "objects/entidade.h"
#include "objects/relacao.h"
#include "objects/texto.h"

namespace {

// 400 entities with one attribute each (entity, attribute and its bar: 1,200 objects),
// 200 relationships joining them in pairs (each with its two labels: 600) and 200 texts:
// 2,000 diagram objects, 800 of them copyable.
struct Esquema {
    std::unique_ptr<TModelo> m = std::make_unique<TModelo>();
    std::vector<TEntidade*> entidades;
    std::vector<TRelacao*> relacoes;
    std::vector<TTexto*> textos;

    Esquema()
    {
        for (int i = 0; i < 400; ++i) {
            auto* e = new TEntidade(m.get());
            e->SetNome(QStringLiteral("Entidade_%1").arg(i));
            e->SetBounds(60 + (i % 20) * 190, 60 + (i / 20) * 95, 102, 41);
            TAtributo::CriaAtributo(e, QStringLiteral("codigo"))->SetIdentificador(true);
            entidades.push_back(e);
        }
        for (int i = 0; i < 200; ++i) {
            auto* r = new TRelacao(m.get());
            r->SetNome(QStringLiteral("Relação_%1").arg(i));
            r->SetBounds(entidades[2 * i]->Left() + 120, entidades[2 * i]->Top() + 45, 60, 30);
            r->Liga(entidades[2 * i]);
            r->Liga(entidades[2 * i + 1]);
            relacoes.push_back(r);
        }
        for (int i = 0; i < 200; ++i) {
            auto* t = new TTexto(m.get());
            t->SetNome(QStringLiteral("Nota %1").arg(i));
            t->SetBounds(3800, 20 + i * 9, 80, 8);
            textos.push_back(t);
        }
        m->ProcessaMensagens();
    }

    // 250 entities, 150 relationships and 100 texts.
    void Seleciona500()
    {
        std::vector<TBase*> s;
        s.insert(s.end(), entidades.begin(), entidades.begin() + 250);
        s.insert(s.end(), relacoes.begin(), relacoes.begin() + 150);
        s.insert(s.end(), textos.begin(), textos.begin() + 100);
        m->SelecionaObjeto(s.front());
        for (size_t i = 1; i < s.size(); ++i)
            m->AdicionaASelecao(s[i]);
        m->ProcessaMensagens();
    }

    QString Copia500()
    {
        Seleciona500();
        QString texto;
        CopiaParaMemoria(*m, texto);
        return texto;
    }
};

void Contadores(benchmark::State& state, const QString& texto)
{
    state.counters["bytes"] = static_cast<double>(texto.size());
}

void BM_Copiar500(benchmark::State& state)
{
    Esquema e;
    e.Seleciona500();
    QString texto;
    for (auto _ : state) {
        CopiaParaMemoria(*e.m, texto);
        benchmark::DoNotOptimize(texto);
    }
    Contadores(state, texto);
}
BENCHMARK(BM_Copiar500)->Unit(benchmark::kMillisecond);

// The whole schema written as a file, for scale.
void BM_GeraXMLDoEsquemaTodo(benchmark::State& state)
{
    Esquema e;
    for (auto _ : state)
        benchmark::DoNotOptimize(e.m->GeraXML());
}
BENCHMARK(BM_GeraXMLDoEsquemaTodo)->Unit(benchmark::kMillisecond);

void BM_ColarSoPugixml(benchmark::State& state)
{
    const QString texto = Esquema().Copia500();
    for (auto _ : state) {
        const QByteArray utf8 = texto.toUtf8();
        pugi::xml_document doc;
        benchmark::DoNotOptimize(doc.load_buffer(utf8.constData(), static_cast<size_t>(utf8.size()),
                                                 pugi::parse_default | pugi::parse_declaration, pugi::encoding_utf8));
    }
    Contadores(state, texto);
}
BENCHMARK(BM_ColarSoPugixml)->Unit(benchmark::kMillisecond);

// Each paste goes into a fresh copy of the 2,000-object schema; making and closing it is
// not timed.
template <class Texto>
void Cola(benchmark::State& state, Texto&& texto, bool esperado)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto destino = std::make_unique<Esquema>();
        state.ResumeTiming();
        if (ColaDaMemoria(*destino->m, texto) != esperado)
            state.SkipWithError("resultado inesperado da colagem");
        state.PauseTiming();
        destino.reset();
        state.ResumeTiming();
    }
    Contadores(state, texto);
}

void BM_Colar500(benchmark::State& state)
{
    Cola(state, Esquema().Copia500(), true);
}
BENCHMARK(BM_Colar500)->Unit(benchmark::kMillisecond);

// The last section misnamed: all 500 objects are made, then destroyed again.
void BM_Colar500QueFalha(benchmark::State& state)
{
    QString texto = Esquema().Copia500();
    // The section's tags: the only bare opening one, and the last closing one.
    const QString abre = QStringLiteral("<Texto>"), fecha = QStringLiteral("</Texto>");
    texto.replace(texto.lastIndexOf(fecha), fecha.size(), QStringLiteral("</Textos>"));
    texto.replace(texto.indexOf(abre), abre.size(), QStringLiteral("<Textos>"));
    Cola(state, texto, false);
}
BENCHMARK(BM_Colar500QueFalha)->Unit(benchmark::kMillisecond);

} // namespace
