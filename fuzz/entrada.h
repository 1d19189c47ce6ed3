/*
 * Wraps a function that takes a QByteArray and returns a QString in the two C functions libFuzzer
 * calls by name, so a target needs a single use of the macro, at namespace scope and once per
 * program, since a second would define the same symbols again.
 */
#pragma once
// The libFuzzer entry of every target: a QApplication for the scene, then the target's
// entry on each input; a text it returns (a round trip that differs) is a finding.
#include <QApplication>
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// The platform is set before the QApplication is built, because Qt picks its plugin in that
// constructor; it replaces a value already in the environment. The application is static since it
// must outlive this function and serve every input. The QByteArray copies libFuzzer's buffer.
// Rejected input, for which SchemaXML returns an empty text, ends in 0; "escrito, mas não relido"
// is printed and aborts, which is how libFuzzer notices a failure and keeps the input.
#define VEXMAR_ALVO(entrada)                                                                                           \
    extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)                                                       \
    {                                                                                                                  \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                                                       \
        static QApplication app(*argc, *argv);                                                                         \
        return 0;                                                                                                      \
    }                                                                                                                  \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)                                        \
    {                                                                                                                  \
        const QString diferenca =                                                                                      \
            entrada(QByteArray(reinterpret_cast<const char*>(dados), static_cast<qsizetype>(tamanho)));                \
        if (!diferenca.isEmpty()) {                                                                                    \
            std::fprintf(stderr, "ida e volta diferente: %s\n", qPrintable(diferenca));                                \
            std::abort();                                                                                              \
        }                                                                                                              \
        return 0;                                                                                                      \
    }
