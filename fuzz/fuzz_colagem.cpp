// libFuzzer target: the paste text, with arbitrary bytes.
#include <QApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "alvos.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    const QString diferenca =
        alvos::Colagem(QByteArray(reinterpret_cast<const char*>(dados), static_cast<qsizetype>(tamanho)));
    if (!diferenca.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(diferenca));
        std::abort();
    }
    return 0;
}
