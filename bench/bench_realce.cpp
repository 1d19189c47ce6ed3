// Benchmarks of the script result window on a 20,000-line script: loading and colouring
// it whole, and typing into it (each key: the edit, the line coloured again, the caret
// panels and the repaint).
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QtTest/QTest>
#include <benchmark/benchmark.h>

#include "janela/dm.h"
#include "fisico/showfisico.h"

namespace {

// About what the generator writes for 2,000 tables of 8 fields: statements, keys,
// comments.
QString Roteiro(int linhas)
{
    QStringList l;
    l << QStringLiteral("-- Geração de Modelo físico") << QStringLiteral("-- Sistema: Vexmar");
    for (int t = 0; l.size() < linhas; ++t) {
        l << QStringLiteral("CREATE TABLE Tabela%1 (").arg(t);
        for (int c = 0; c < 6; ++c)
            l << QStringLiteral("  campo%1 VARCHAR(40) NOT NULL,").arg(c);
        l << QStringLiteral("  CONSTRAINT Tabela%1_%2 PRIMARY KEY (campo0),").arg(t).arg(t * 2);
        l << QStringLiteral("  FOREIGN KEY (campo1) REFERENCES Tabela%1 (campo0) ON DELETE CASCADE -- ok").arg(t);
        l << QStringLiteral(");");
    }
    l.resize(linhas);
    return l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

const QStringList Palavras = {QStringLiteral("CREATE TABLE"), QStringLiteral("PRIMARY KEY"),
                              QStringLiteral("CONSTRAINT"),   QStringLiteral("VARCHAR(40)"),
                              QStringLiteral("INTEGER"),      QStringLiteral("NOT NULL"),
                              QStringLiteral("UNIQUE")};

void BM_CarregaRoteiro(benchmark::State& state)
{
    const QString r = Roteiro(static_cast<int>(state.range(0)));
    TvxDM dm;
    for (auto _ : state) {
        TvxFmShowFisico j(dm, nullptr);
        j.Carrega(r, Palavras, false);
        benchmark::DoNotOptimize(j.DDL()->document()->blockCount());
    }
}
BENCHMARK(BM_CarregaRoteiro)->Arg(20000)->Unit(benchmark::kMillisecond);

// Typing in the middle of the shown script: one key per iteration, painted.
void BM_Digita(benchmark::State& state)
{
    TvxDM dm;
    TvxFmShowFisico j(dm, nullptr);
    j.Carrega(Roteiro(20000), Palavras, false);
    j.show();
    QCoreApplication::processEvents();
    QTextCursor c(j.DDL()->document()->findBlockByNumber(10000));
    j.DDL()->setTextCursor(c);
    j.DDL()->centerCursor();
    QCoreApplication::processEvents();
    const char teclas[] = "SELECT campo FROM Tabela WHERE x = 1; ";
    size_t i = 0;
    for (auto _ : state) {
        QTest::keyClick(j.DDL(), teclas[i++ % (sizeof teclas - 1)]);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_Digita)->Unit(benchmark::kMicrosecond);

// The worst key: opening a block comment at the top turns every line after it green (the
// script holds no "*/" to end it), and deleting it turns them back.
void BM_AbreEFechaComentario(benchmark::State& state)
{
    TvxDM dm;
    TvxFmShowFisico j(dm, nullptr);
    j.Carrega(Roteiro(20000), Palavras, false);
    j.show();
    QCoreApplication::processEvents();
    j.DDL()->moveCursor(QTextCursor::Start);
    for (auto _ : state) {
        QTest::keyClick(j.DDL(), '/');
        QTest::keyClick(j.DDL(), '*');
        QCoreApplication::processEvents();
        QTest::keyClick(j.DDL(), Qt::Key_Backspace);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_AbreEFechaComentario)->Unit(benchmark::kMillisecond);

} // namespace
