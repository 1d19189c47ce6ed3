/*
 * Runs the file dialogs from one table that gives each its filter, default extension and
 * direction. Executa takes the row from Descreve, converts the filter with FiltrosQt, and keeps
 * the default suffix in step with the chosen filter through ExtensaoDoFiltro. The caller's path
 * and filter index go in as proposals and are overwritten only on confirmation. A set Resposta
 * replaces all of this.
 */
#include "dm.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

const TvxDM::Descricao& TvxDM::Descreve(Dialogo d)
{
    // The rows are found by the enum's value, so they must stand in the order of Dialogo.
    static const std::array<Descricao, QtdDialogos> dialogos = {{
        {"SaveDialog", QStringLiteral("Imagem JPG|*.jpg"), QStringLiteral("jpg"), true},
        {"SavaModelo", QStringLiteral("Arquivo binário do Vexmar|*.vxd|Arquivo XML|*.xml"), QStringLiteral("vxd"), true},
        {"OpenXML", QStringLiteral("Arquivo XML|*.xml"), QStringLiteral("xml"), false},
        {"SavaDic", QStringLiteral("Arquivo rtf|*.rtf"), QStringLiteral("rtf"), true},
        {"OpenModelo",
         QStringLiteral("Modelo do Vexmar (xml ou vxd)|*.vxd;*.xml|Arquivo binário do Vexmar|*.vxd|Arquivo XML|*.xml"),
         QStringLiteral("vxd"), false},
        {"SaveXML", QStringLiteral("Arquivo XML|*.xml"), QStringLiteral("xml"), true},
    }};
    return dialogos[static_cast<size_t>(d)];
}

QStringList TvxDM::FiltrosQt(const QString& filtro)
{
    // The parts are taken in pairs: "Arquivo XML|*.xml" becomes "Arquivo XML (*.xml)", and the ";"
    // between patterns becomes the space Qt expects. A last part without a partner is dropped.
    const QStringList partes = filtro.split(u'|');
    QStringList r;
    for (qsizetype i = 0; i + 1 < partes.size(); i += 2) {
        QString padroes = partes[i + 1];
        padroes.replace(u';', u' ');
        r << partes[i] + QStringLiteral(" (") + padroes + u')';
    }
    return r;
}

QString TvxDM::ExtensaoDoFiltro(const QString& filtroQt)
{
    const qsizetype i = filtroQt.indexOf(QLatin1String("(*."));
    if (i < 0)
        return QString();
    // For "Modelo (*.vxd *.xml)" the search starts after "(*." and stops at the space, giving
    // "vxd". Without a closing character the rest of the text is taken.
    const qsizetype fim = filtroQt.indexOf(QRegularExpression(QStringLiteral("[ ;)]")), i + 3);
    return filtroQt.mid(i + 3, fim < 0 ? -1 : fim - i - 3);
}

void TvxDM::DefinePastas(const QString& pastaDoPrograma)
{
    // SavaModelo and SaveXML keep the folder they had.
    for (Dialogo d : {SaveDialog, OpenXML, OpenModelo, SavaDic})
        PastaInicial[d] = pastaDoPrograma;
}

bool TvxDM::Executa(Dialogo d, QString& arquivo, int& filtro, QWidget* pai)
{
    if (Resposta)
        return Resposta(d, arquivo, filtro);
    const Descricao& desc = Descreve(d);
    const QStringList filtros = FiltrosQt(desc.filtro);
    // Qt's own dialog: its texts follow the program's language, and it is the same on
    // every desktop.
    QFileDialog dlg(pai);
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    dlg.setAcceptMode(desc.salvar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(desc.salvar ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dlg.setNameFilters(filtros);
    // The extension a typed name gets follows the chosen filter, so that the overwrite
    // question is asked about the file that will really be written.
    auto extensaoDoFiltro = [&desc](const QString& f) {
        const QString e = ExtensaoDoFiltro(f);
        return e.isEmpty() ? desc.extensao : e;
    };
    dlg.setDefaultSuffix(desc.extensao);
    // An index outside 1 to the number of filters, such as 0, selects nothing and leaves the
    // table's extension as the suffix.
    if (filtro >= 1 && filtro <= filtros.size()) {
        dlg.selectNameFilter(filtros[filtro - 1]);
        dlg.setDefaultSuffix(extensaoDoFiltro(filtros[filtro - 1]));
    }
    QObject::connect(&dlg, &QFileDialog::filterSelected, &dlg,
                     [&dlg, extensaoDoFiltro](const QString& f) { dlg.setDefaultSuffix(extensaoDoFiltro(f)); });
    QString pasta = PastaInicial[d];
    // A proposed absolute path wins over the initial folder; a bare name only fills in the file
    // name.
    if (!arquivo.isEmpty() && QFileInfo(arquivo).isAbsolute())
        pasta = QFileInfo(arquivo).absolutePath();
    if (!pasta.isEmpty())
        dlg.setDirectory(pasta);
    if (!arquivo.isEmpty())
        dlg.selectFile(QFileInfo(arquivo).fileName());
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return false;
    arquivo = dlg.selectedFiles().constFirst();
    // indexOf counts from 0 and the caller from 1; a filter not found in the list gives -1 + 1 =
    // 0.
    filtro = static_cast<int>(filtros.indexOf(dlg.selectedNameFilter())) + 1;
    return true;
}
