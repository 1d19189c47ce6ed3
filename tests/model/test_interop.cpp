// The binary schema stream checked against an independent implementation of the
// form-file format: a Free Pascal program built on its classes unit, declaring the
// same component classes, reads what Vexmar writes and writes what Vexmar reads.
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "fixtures.h"
#include "template/template.h"
#include "documento/abertos.h"

namespace {

// The dump with the lines of each component's block sorted (the two programs list
// properties in different orders).
QStringList Normaliza(QStringList linhas)
{
    QStringList r, bloco;
    auto fecha = [&] {
        std::sort(bloco.begin(), bloco.end());
        r << bloco;
        bloco.clear();
    };
    for (const QString& l : linhas) {
        if (l.isEmpty())
            continue;
        if (!l.contains(u'=')) {
            fecha();
            r << l;
        } else {
            bloco << l;
        }
    }
    fecha();
    return r;
}

QStringList LeDump(const QString& caminho)
{
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QString::fromUtf8(f.readAll()).split(u'\n');
}

} // namespace

TEST(InteropFreePascal, LeituraEEscritaConcordamEmTodosOsValores)
{
    const QString fpc = QStandardPaths::findExecutable(QStringLiteral("fpc"));
    ASSERT_FALSE(fpc.isEmpty()) << "fpc (fp-compiler) is installed by scripts/deps.sh";
    QTemporaryDir dir;
    QProcess compila;
    compila.start(fpc,
                  {QStringLiteral("-O1"), QStringLiteral("-FE") + dir.path(),
                   QStringLiteral("-o") + dir.path() + "/vexmarfpc", QStringLiteral(VEXMAR_INTEROP "/vexmarfpc.pas")});
    ASSERT_TRUE(compila.waitForFinished(120000));
    ASSERT_EQ(compila.exitCode(), 0) << compila.readAllStandardOutput().toStdString();
    const QString programa = dir.path() + "/vexmarfpc";

    for (const char* nome : {"conceitual.xml", "logico.xml"}) {
        TDocumentos docs;
        TModelo* d = docs.CriaModelo(QStringLiteral(VEXMAR_FIXTURES "/esquemas/") + nome, false);
        ASSERT_TRUE(d) << nome;
        d->Template().NovoItem(QString::fromUtf8("Número(4)"), "INTEGER", "TIPOS");
        d->Template().Separador = ";";
        // Texts beyond Latin-1 travel both ways unchanged.
        const QString largo = QString::fromUtf8("Ωλ€ 漢字 😀");
        d->SetAutor(largo);
        d->Objetos().front()->SetNome(largo + u'1');
        d->Objetos().back()->SetObservacoes(largo + QStringLiteral("\r\nã"));
        d->Template().NovoItem(largo, QString::fromUtf8("ç"), "TIPOS");
        // Our additions to the template travel in a defined property of their own.
        d->Template().Delimitacao = TDelimitacao::QuandoPreciso;
        d->Template().DelimitadorAbre = d->Template().DelimitadorFecha = QStringLiteral("`");
        d->Template().Motor = QStringLiteral("MariaDB");
        d->Template().PalavrasReservadas = {QStringLiteral("GROUP"), QStringLiteral("ORDER")};
        d->Template().FkSempreNaTabela = true;
        const QString vxd = dir.path() + "/a.vxd";
        ASSERT_TRUE(d->SalvaEsquema(vxd));
        const std::optional<QByteArray> xml = d->GeraXML();

        // Vexmar writes, Free Pascal reads.
        TModelo* lido = docs.CriaModelo(vxd, false);
        ASSERT_TRUE(lido);
        const QStringList nosso = Normaliza(DumpCanonico(lido));
        ASSERT_EQ(QProcess::execute(programa, {"dump", vxd, dir.path() + "/dump.txt"}), 0);
        const QStringList deles = Normaliza(LeDump(dir.path() + "/dump.txt"));
        EXPECT_GT(nosso.size(), 100);
        EXPECT_EQ(nosso.join(u'\n').toStdString(), deles.join(u'\n').toStdString()) << nome;
        EXPECT_TRUE(deles.contains(QStringLiteral("Autor=") + largo));
        EXPECT_TRUE(deles.contains(QStringLiteral("TemplateExtensoes.Delimitacao=QuandoPreciso")));
        EXPECT_EQ(lido->Template().Delimitacao, TDelimitacao::QuandoPreciso);
        EXPECT_EQ(lido->Template().DelimitadorFecha, QStringLiteral("`"));
        EXPECT_EQ(lido->Template().PalavrasReservadas, QStringList({"GROUP", "ORDER"}));
        EXPECT_TRUE(lido->Template().FkSempreNaTabela);

        // Free Pascal writes, Vexmar reads.
        const QString copia = dir.path() + "/b.vxd";
        ASSERT_EQ(QProcess::execute(programa, {"copy", vxd, copia}), 0);
        TModelo* devolvido = docs.CriaModelo(copia, false);
        ASSERT_TRUE(devolvido);
        EXPECT_EQ(Normaliza(DumpCanonico(devolvido)).join(u'\n').toStdString(), nosso.join(u'\n').toStdString())
            << nome;
        EXPECT_EQ(devolvido->GeraXML(), xml) << nome;
        EXPECT_EQ(devolvido->Autor(), largo);
    }
}
