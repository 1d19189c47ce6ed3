// Writes the benchmarks' logical schemas as files, for measuring whole vexmar-cli runs
// (time, peak memory) on them.
//   vexmar-esquemas PASTA OBJETOS...
// For each count, PASTA/tabelas_OBJETOS.xml and .vxd: OBJETOS / 10 tables of 9 fields.
#include <QApplication>
#include <QDir>
#include <cstdio>

#include "base/fonte.h"
#include "esquemas.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegistraFontesDoPrograma();
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() < 2) {
        std::fputs("uso: vexmar-esquemas PASTA OBJETOS...\n", stderr);
        return 2;
    }
    const QDir pasta(args[0]);
    for (const QString& a : args.mid(1)) {
        bool ok = false;
        const int objetos = a.toInt(&ok);
        if (!ok || objetos < 10) {
            std::fprintf(stderr, "contagem inválida: %s\n", qPrintable(a));
            return 2;
        }
        TModelo m;
        GeraTabelas(m, objetos / 10, 9);
        for (const char* ext : {"xml", "vxd"})
            if (!m.SalvaEsquema(pasta.filePath(QStringLiteral("tabelas_%1.%2").arg(objetos).arg(QLatin1String(ext))))) {
                std::fprintf(stderr, "não foi possível gravar em %s\n", qPrintable(pasta.path()));
                return 1;
            }
    }
    return 0;
}
