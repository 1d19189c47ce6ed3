// libFuzzer target: the binario reader with arbitrary bytes.
#include <QApplication>
#include <cstdint>

#include "alvos.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application object is static so that it outlives this call and is still there for each
    // input that builds a model later.
    static QApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    alvos::SchemaBinario(QByteArray(reinterpret_cast<const char*>(dados), static_cast<qsizetype>(tamanho)));
    return 0;
}
