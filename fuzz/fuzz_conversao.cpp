// libFuzzer target: the conversion of a conceptual XML schema, with arbitrary bytes.
#include <QApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "alvos_usuario.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    const QString diferenca =
        alvos::Conversao(QByteArray(reinterpret_cast<const char*>(dados), static_cast<qsizetype>(tamanho)));
    if (!diferenca.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(diferenca));
        std::abort();
    }
    return 0;
}
