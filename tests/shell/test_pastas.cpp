// The file dialogs start, for each kind of file, in the folder last used for it; the
// folders are kept in the user's settings, so a later run starts there too.
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "janela/dm.h"

namespace {

// Answers every dialog with the next file and records where it would have opened.
struct Respostas {
    TvxDM& dm;
    QStringList arquivos;
    QStringList pastas;
    explicit Respostas(TvxDM& d) : dm(d)
    {
        dm.Resposta = [this](TvxDM::Dialogo dialogo, QString& arquivo, int&) {
            pastas << dm.PastaDeInicio(dialogo, arquivo);
            if (arquivos.isEmpty())
                return false;
            arquivo = arquivos.takeFirst();
            return true;
        };
    }
};

bool Abre(TvxDM& dm, TvxDM::Dialogo d, QString arquivo = {})
{
    int filtro = 1;
    return dm.Executa(d, arquivo, filtro, nullptr);
}

bool AbreXsl(TvxDM& dm)
{
    QString arquivo;
    int filtro = 1;
    return dm.ExecutaComFiltro(TvxDM::OpenXML, QStringLiteral("Folha de estilo|*.xsl"), QStringLiteral("xsl"), arquivo,
                               filtro, nullptr);
}

} // namespace

TEST(PastasDosDialogos, CadaTipoDeArquivoComecaNaUltimaPastaUsada)
{
    QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("vexmar"), QStringLiteral("vexmar"))
        .remove(QStringLiteral("PastasRecentes"));
    QTemporaryDir raiz;
    const QString programa = raiz.filePath("programa"), esquemas = raiz.filePath("esquemas"),
                  imagens = raiz.filePath("imagens"), estilos = raiz.filePath("estilos"),
                  templates = raiz.filePath("templates");
    for (const QString& p : {programa, esquemas, imagens, estilos, templates})
        ASSERT_TRUE(QDir().mkpath(p));

    TvxDM dm;
    dm.DefinePastas(programa);
    Respostas r(dm);
    // Nothing used yet: the dialogs' own folders.
    EXPECT_EQ(dm.PastaDeInicio(TvxDM::OpenModelo, {}), programa);
    EXPECT_EQ(dm.PastaDeInicio(TvxDM::SaveDialog, {}), programa);

    r.arquivos = {esquemas + "/a.vxd", imagens + "/b.jpg", estilos + "/c.xsl", templates + "/d.xml"};
    ASSERT_TRUE(Abre(dm, TvxDM::OpenModelo));
    ASSERT_TRUE(Abre(dm, TvxDM::SaveDialog));
    ASSERT_TRUE(AbreXsl(dm));
    ASSERT_TRUE(Abre(dm, TvxDM::OpenXML));

    // Each kind where it was last used; saving a schema is the same kind as opening one,
    // a stylesheet another than the templates that share its dialog.
    struct Caso {
        TvxDM::Dialogo dialogo;
        QString pasta;
    };
    const Caso casos[] = {
        {TvxDM::OpenModelo, esquemas}, {TvxDM::SavaModelo, esquemas}, {TvxDM::SaveDialog, imagens},
        {TvxDM::OpenXML, templates},   {TvxDM::SaveXML, templates},   {TvxDM::SavaDic, programa},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(dm.PastaDeInicio(c.dialogo, {}), c.pasta) << TvxDM::Descreve(c.dialogo).nome;
    r.pastas.clear();
    AbreXsl(dm); // cancelled
    EXPECT_EQ(r.pastas, QStringList({estilos}));
    // A proposed path keeps its own folder.
    EXPECT_EQ(dm.PastaDeInicio(TvxDM::OpenModelo, templates + "/x.xml"), templates);

    // Another run reads them back; a folder gone since falls back to the dialog's own.
    ASSERT_TRUE(QDir(imagens).removeRecursively());
    TvxDM outro;
    outro.DefinePastas(programa);
    EXPECT_EQ(outro.PastaDeInicio(TvxDM::OpenModelo, {}), esquemas);
    EXPECT_EQ(outro.PastaDeInicio(TvxDM::SaveDialog, {}), programa);
    // A cancelled dialog remembers nothing.
    Respostas r2(outro);
    EXPECT_FALSE(Abre(outro, TvxDM::SavaDic));
    EXPECT_EQ(outro.PastaDeInicio(TvxDM::SavaDic, {}), programa);
}
