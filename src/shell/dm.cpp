#include "dm.h"

#include <QFileDialog>
#include <QFileInfo>

const TvxDM::Descricao& TvxDM::Descreve(Dialogo d)
{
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
    const QStringList partes = filtro.split(u'|');
    QStringList r;
    for (qsizetype i = 0; i + 1 < partes.size(); i += 2) {
        QString padroes = partes[i + 1];
        padroes.replace(u';', u' ');
        r << partes[i] + QStringLiteral(" (") + padroes + u')';
    }
    return r;
}

void TvxDM::DefinePastas(const QString& pastaDoPrograma)
{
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
    dlg.setDefaultSuffix(desc.extensao);
    if (filtro >= 1 && filtro <= filtros.size())
        dlg.selectNameFilter(filtros[filtro - 1]);
    QString pasta = PastaInicial[d];
    if (!arquivo.isEmpty() && QFileInfo(arquivo).isAbsolute())
        pasta = QFileInfo(arquivo).absolutePath();
    if (!pasta.isEmpty())
        dlg.setDirectory(pasta);
    if (!arquivo.isEmpty())
        dlg.selectFile(QFileInfo(arquivo).fileName());
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return false;
    arquivo = dlg.selectedFiles().constFirst();
    filtro = static_cast<int>(filtros.indexOf(dlg.selectedNameFilter())) + 1;
    return true;
}
