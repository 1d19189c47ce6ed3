#pragma once
// Reading walks over every item of a large schema, split among a few threads. The walks
// only read (the caller's thread waits for them all), and what makes them slow is waiting
// for memory: objects and Qt's data of them lie apart, and a few cores wait for more of it
// at once than one does.

#include <algorithm>
#include <cstddef>
#include <exception>
#include <thread>
#include <vector>

namespace paralelo {

// How many parts a walk over n items takes: one below minimo items, else up to four, no
// more than the machine's cores.
inline size_t Partes(size_t n, size_t minimo = 16384)
{
    if (n < minimo)
        return 1;
    const size_t nucleos = std::max<size_t>(1, std::thread::hardware_concurrency());
    return std::min<size_t>({4, nucleos, n / (minimo / 4)});
}

// Calls f(parte, de, ate) for the consecutive ranges [de, ate) that split [0, n) into
// `partes` parts, the first on this thread, and returns when all are done.
template <class F>
void EmPartes(size_t n, size_t partes, F&& f)
{
    partes = std::max<size_t>(1, partes);
    const size_t passo = (n + partes - 1) / partes;
    auto parte = [&](size_t k) { f(k, std::min(n, k * passo), std::min(n, k * passo + passo)); };
    std::vector<std::thread> outras;
    size_t k = 1;
    try {
        outras.reserve(partes - 1);
        for (; k < partes; ++k)
            outras.emplace_back(parte, k);
    } catch (const std::exception&) {
        // No thread to be had: the parts left run here.
    }
    parte(0);
    for (size_t j = k; j < partes; ++j)
        parte(j);
    for (std::thread& t : outras)
        t.join();
}

} // namespace paralelo
