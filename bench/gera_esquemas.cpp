// Writes the benchmarks' logical schemas as files, for measuring whole vexmar-cli runs
// (time, peak memory) on them.
//   vexmar-esquemas PASTA OBJETOS...
// For each count, PASTA/tabelas_OBJETOS.xml and .vxd: OBJETOS / 10 tables of 9 fields.
// A count written atributos:N, campos:N or cadeia:N writes instead one entity of N
// attributes, one table of N fields or a chain of N specialisations, as
// PASTA/atributos_N.xml and so on; ligadas:N and conceitual:N write N tables or N
// entities joined as GeraTabelasLigadas and GeraEsquemaLigado join them (for the layout);
// pares:N a conceptual schema of about N objects
// (entities of two attributes joined in pairs, the file benchmarks' schema: 100,000
// objects are 11,764 entities) and logico:N one of N / 20 tables of 19 fields (100,000
// objects are 5,000 tables), both in as many rows as they need.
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
        const qsizetype doisPontos = a.indexOf(u':');
        const QString forma = doisPontos < 0 ? QStringLiteral("tabelas") : a.left(doisPontos);
        bool ok = false;
        const int objetos = a.mid(doisPontos + 1).toInt(&ok);
        const bool conhecida = forma == QLatin1String("tabelas") || forma == QLatin1String("atributos") ||
                               forma == QLatin1String("campos") || forma == QLatin1String("cadeia") ||
                               forma == QLatin1String("ligadas") || forma == QLatin1String("conceitual") ||
                               forma == QLatin1String("pares") || forma == QLatin1String("logico");
        if (!ok || !conhecida || objetos < (doisPontos < 0 ? 10 : 1)) {
            std::fprintf(stderr, "contagem inválida: %s\n", qPrintable(a));
            return 2;
        }
        TModelo m;
        if (forma == QLatin1String("atributos"))
            GeraEntidadeComAtributos(m, objetos);
        else if (forma == QLatin1String("campos"))
            GeraTabelas(m, 1, objetos);
        else if (forma == QLatin1String("cadeia"))
            GeraCadeiaDeEspecializacoes(m, objetos);
        else if (forma == QLatin1String("ligadas"))
            GeraTabelasLigadas(m, objetos);
        else if (forma == QLatin1String("conceitual"))
            GeraEsquemaLigado(m, objetos);
        else if (forma == QLatin1String("pares"))
            GeraEntidadesEmPares(m, objetos);
        else if (forma == QLatin1String("logico"))
            GeraTabelas(m, objetos / 20, 19, true);
        else
            GeraTabelas(m, objetos / 10, 9);
        for (const char* ext : {"xml", "vxd"})
            if (!m.SalvaEsquema(
                    pasta.filePath(QStringLiteral("%1_%2.%3").arg(forma).arg(objetos).arg(QLatin1String(ext))))) {
                std::fprintf(stderr, "não foi possível gravar em %s\n", qPrintable(pasta.path()));
                return 1;
            }
    }
    return 0;
}
