/*
 * Runs the file dialogs from a table with one description for each. Executa shows the dialog
 * through Mostra, remembers the folder by kind of file, and for a save works out the real file
 * name and asks before replacing a file. The filters and extensions in use are copies of the
 * table's, which ExecutaComFiltro swaps for one call and then restores. The remembered folders
 * live in the user's settings, not in the object, so they outlast the program.
 */
#include "janela/dm.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

namespace {
QSettings Configuracao()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("vexmar"), QStringLiteral("vexmar"));
}
const QString GrupoDasPastas = QStringLiteral("PastasRecentes/");
} // namespace

const TvxDM::Descricao& TvxDM::Descreve(Dialogo d)
{
    // The order must be that of the Dialogo enum, whose value is the index into this table.
    static const std::array<Descricao, QtdDialogos> dialogos = {{
        {"SaveDialog", QStringLiteral("Imagem JPG|*.jpg"), QStringLiteral("jpg"), true},
        {"SavaModelo", QStringLiteral("Arquivo binário do Vexmar|*.vxd|Arquivo XML|*.xml"), QStringLiteral("vxd"), true,
         true},
        {"OpenXML", QStringLiteral("Arquivo XML|*.xml"), QStringLiteral("xml"), false},
        {"SavaDic", QStringLiteral("Arquivo rtf|*.rtf"), QStringLiteral("rtf"), true},
        {"OpenModelo",
         QStringLiteral("Modelo do Vexmar (xml ou vxd)|*.vxd;*.xml|Arquivo binário do Vexmar|*.vxd|Arquivo XML|*.xml"),
         QStringLiteral("vxd"), false},
        {"SaveXML", QStringLiteral("Arquivo XML|*.xml"), QStringLiteral("xml"), true},
        {"SaveSQL", QStringLiteral("Script SQL|*.sql"), QStringLiteral("sql"), true},
    }};
    return dialogos[static_cast<size_t>(d)];
}

QStringList TvxDM::FiltrosQt(const QString& filtro)
{
    const QStringList partes = filtro.split(u'|');
    QStringList r;
    // Takes name and pattern in pairs; a last part without a partner is dropped.
    // "Modelo|*.vxd;*.xml" becomes "Modelo (*.vxd *.xml)", since Qt separates patterns with
    // spaces.
    for (qsizetype i = 0; i + 1 < partes.size(); i += 2) {
        QString padroes = partes[i + 1];
        padroes.replace(u';', u' ');
        r << partes[i] + QStringLiteral(" (") + padroes + u')';
    }
    return r;
}

QString TvxDM::ExtensaoDoFiltro(const QString& filtroQt)
{
    // Looks for "(*." and not just "(", because a name may have brackets of its own: "Modelo do
    // Vexmar (xml ou vxd) (*.vxd *.xml)" gives "vxd".
    const qsizetype i = filtroQt.indexOf(QLatin1String("(*."));
    if (i < 0)
        return QString();
    const qsizetype fim = filtroQt.indexOf(QRegularExpression(QStringLiteral("[ ;)]")), i + 3);
    return filtroQt.mid(i + 3, fim < 0 ? -1 : fim - i - 3);
}

TvxDM::TvxDM()
{
    for (int d = 0; d < QtdDialogos; ++d)
        RestauraFiltro(static_cast<Dialogo>(d));
}

void TvxDM::DefineFiltro(Dialogo d, const QString& filtro, const QString& extensao)
{
    Filtro[d] = filtro;
    Extensao[d] = extensao;
}

void TvxDM::RestauraFiltro(Dialogo d)
{
    DefineFiltro(d, Descreve(d).filtro, Descreve(d).extensao);
}

void TvxDM::DefinePastas(const QString& pastaDoPrograma)
{
    for (Dialogo d : {SaveDialog, OpenXML, OpenModelo, SavaDic})
        PastaInicial[d] = pastaDoPrograma;
}

QString TvxDM::TipoDeArquivo(Dialogo d) const
{
    if (d == SavaModelo || d == OpenModelo)
        return QStringLiteral("Esquemas");
    if (d == SavaDic)
        return QStringLiteral("Dicionarios");
    if (d == SaveSQL)
        return QStringLiteral("Scripts");
    // From here the extension in use decides before the dialog does: OpenXML asked for "xsl" gets
    // the folder of the stylesheets, not that of the XML files.
    const QString ext = Extensao[d].toLower();
    if (ext == QLatin1String("xsl") || ext == QLatin1String("xslt"))
        return QStringLiteral("XSL");
    if (d == OpenXML || d == SaveXML)
        return QStringLiteral("XML");
    for (const char* imagem : {"jpg", "png", "bmp", "svg", "pdf"})
        if (ext == QLatin1String(imagem))
            return QStringLiteral("Imagens");
    return QStringLiteral("Textos");
}

QString TvxDM::PastaDeInicio(Dialogo d, const QString& arquivo) const
{
    if (!arquivo.isEmpty() && QFileInfo(arquivo).isAbsolute())
        return QFileInfo(arquivo).absolutePath();
    const QString lembrada = Configuracao().value(GrupoDasPastas + TipoDeArquivo(d)).toString();
    // A folder since deleted or on an absent drive is passed over, and the initial folder is used.
    if (!lembrada.isEmpty() && QFileInfo(lembrada).isDir())
        return lembrada;
    return PastaInicial[d];
}

void TvxDM::LembraPasta(Dialogo d, const QString& arquivo)
{
    if (arquivo.isEmpty())
        return;
    const QString pasta = QFileInfo(arquivo).absolutePath();
    QSettings s = Configuracao();
    // Written only when the folder changes, so that repeated use of one folder leaves the settings
    // alone.
    if (s.value(GrupoDasPastas + TipoDeArquivo(d)).toString() != pasta)
        s.setValue(GrupoDasPastas + TipoDeArquivo(d), pasta);
}

bool TvxDM::DialogosDoDesktop()
{
    return Configuracao().value(QStringLiteral("Dialogos/DoDesktop"), true).toBool();
}

QString TvxDM::ArquivoGravado(Dialogo d, const QString& arquivo, int filtro)
{
    const Descricao& desc = Descreve(d);
    if (!desc.extensaoDoFiltro)
        return arquivo;
    // The chosen filter decides the extension, whatever was typed.
    const QStringList filtros = FiltrosQt(desc.filtro);
    // The index counts from 1: for SavaModelo, 2 reads the second filter and gives "xml". An index
    // out of range, such as 0, leaves this empty and the default extension is used.
    QString extensao = filtro >= 1 && filtro <= filtros.size() ? ExtensaoDoFiltro(filtros[filtro - 1]) : QString();
    if (extensao.isEmpty())
        extensao = desc.extensao;
    const QString sufixo = QFileInfo(arquivo).suffix();
    // The 1 is the dot: "esquema.vxd" has 11 characters, 11 - 3 - 1 leaves "esquema", and filter 2
    // makes it "esquema.xml".
    const QString base = sufixo.isEmpty() ? arquivo : arquivo.left(arquivo.size() - sufixo.size() - 1);
    return base + u'.' + extensao;
}

bool TvxDM::Executa(Dialogo d, QString& arquivo, int& filtro, QWidget* pai)
{
    const bool salvar = Descreve(d).salvar;
    // Repeats only when replacing a file is refused. The dialog then comes back proposing the name
    // as corrected below, and its folder has been remembered already.
    for (;;) {
        if (!Mostra(d, arquivo, filtro, pai))
            return false;
        LembraPasta(d, arquivo);
        if (!salvar)
            return true;
        // Asked here and not by the dialog, which would ask about the name typed: the
        // question is about the file that will really be written.
        arquivo = ArquivoGravado(d, arquivo, filtro);
        // The question is put only for a file that exists; without a ConfirmaSubstituicao the
        // answer counts as no.
        if (!QFileInfo::exists(arquivo) || (ConfirmaSubstituicao && ConfirmaSubstituicao(arquivo)))
            return true;
    }
}

bool TvxDM::ExecutaComFiltro(Dialogo d, const QString& filtro, const QString& extensao, QString& arquivo, int& indice,
                             QWidget* pai)
{
    DefineFiltro(d, filtro, extensao);
    // The destructor brings the filter back after Executa has returned. LembraPasta thus still
    // sees the temporary extension and files the folder under the right kind.
    struct Restaura {
        TvxDM& dm;
        Dialogo d;
        ~Restaura() { dm.RestauraFiltro(d); }
    } restaura{*this, d};
    return Executa(d, arquivo, indice, pai);
}

bool TvxDM::Mostra(Dialogo d, QString& arquivo, int& filtro, QWidget* pai)
{
    // Stands in for the dialog alone: Executa still corrects the extension, remembers the folder
    // and asks about replacing.
    if (Resposta)
        return Resposta(d, arquivo, filtro);
    const Descricao& desc = Descreve(d);
    const QStringList filtros = FiltrosQt(Filtro[d]);
    // The desktop's own dialog when its platform theme offers one (the file-chooser
    // portal under a sandbox or with QT_QPA_PLATFORMTHEME=xdgdesktopportal, GTK's under
    // GNOME); Qt's otherwise, whose texts follow the program's language.
    QFileDialog dlg(pai);
    dlg.setOption(QFileDialog::DontUseNativeDialog, !DialogosDoDesktop());
    // Executa asks about replacing, once the final name is known; the dialog asking as well would
    // mean two questions.
    dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
    dlg.setAcceptMode(desc.salvar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(desc.salvar ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dlg.setNameFilters(filtros);
    dlg.setDefaultSuffix(Extensao[d]);
    if (filtro >= 1 && filtro <= filtros.size())
        dlg.selectNameFilter(filtros[filtro - 1]);
    const QString pasta = PastaDeInicio(d, arquivo);
    if (!pasta.isEmpty())
        dlg.setDirectory(pasta);
    if (!arquivo.isEmpty())
        dlg.selectFile(QFileInfo(arquivo).fileName());
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return false;
    arquivo = dlg.selectedFiles().constFirst();
    // A filter not found gives -1 and so 0, which ArquivoGravado treats as no choice.
    filtro = static_cast<int>(filtros.indexOf(dlg.selectedNameFilter())) + 1;
    return true;
}
