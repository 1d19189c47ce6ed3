// The corpus of the fuzzers of what users feed besides files (a paste, a conceptual
// schema converted with every suggestion, a logical schema's script), replayed with
// every prefix of each input.
#include "corpus.h"

#include "alvos_usuario.h"

namespace {
void Repete(const char* alvo, QString (*entrada)(const QByteArray&))
{
    RepeteCorpus(alvo, entrada, 32);
}
} // namespace

TEST(CorpusDosFuzzers, Colagem)
{
    Repete("colagem", alvos::Colagem);
}
TEST(CorpusDosFuzzers, Conversao)
{
    Repete("conversao", alvos::Conversao);
}
TEST(CorpusDosFuzzers, Roteiro)
{
    Repete("roteiro", alvos::Roteiro);
}
