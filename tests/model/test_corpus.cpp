// The fuzzers' seed corpus and every input they found and we fixed, replayed through
// the same entry points as ordinary tests, the round trip included.
#include "corpus.h"

#include "alvos.h"

namespace {
void Repete(const char* alvo, QString (*entrada)(const QByteArray&))
{
    RepeteCorpus(alvo, entrada, 64);
}
} // namespace

TEST(CorpusDosFuzzers, EsquemaXML)
{
    Repete("xml", alvos::SchemaXML);
}
TEST(CorpusDosFuzzers, EsquemaBinario)
{
    Repete("binario", alvos::SchemaBinario);
}
TEST(CorpusDosFuzzers, Template)
{
    Repete("template", alvos::Template);
}
