#pragma once
// TvxDM: what every window shares: the file dialogs with their filters, default
// extensions and initial folders. Filters are kept in the program's "Name|*.ext|..."
// form; a filter index counts from 1.
//
// Each kind of file (schemas, images, templates and other XML, stylesheets, dictionaries,
// scripts, text exports) starts in the folder last used for it, kept in the user's
// settings. The dialogs are the desktop's own (its file-chooser portal or toolkit, through
// Qt's platform theme) where the platform offers them, Qt's otherwise.

#include <QString>
#include <array>
#include <functional>

class QWidget;

class TvxDM {
public:
    enum Dialogo { SaveDialog, SavaModelo, OpenXML, SavaDic, OpenModelo, SaveXML, SaveSQL, QtdDialogos };

    struct Descricao {
        const char* nome;
        QString filtro;   // "Texto|*.ext|Texto|*.ext"
        QString extensao; // default extension, without the dot
        bool salvar;
        bool extensaoDoFiltro = false; // the chosen filter's extension replaces the typed one
    };
    static const Descricao& Descreve(Dialogo d);
    // The filter in Qt's form ("Texto (*.ext);;...").
    static QStringList FiltrosQt(const QString& filtro);
    // The first extension of a filter in Qt's form ("xml" for "Arquivo XML (*.xml)").
    static QString ExtensaoDoFiltro(const QString& filtroQt);

    TvxDM();

    std::array<QString, QtdDialogos> PastaInicial;
    // The filter and default extension each dialog shows: its description's, except
    // during ExecutaComFiltro.
    std::array<QString, QtdDialogos> Filtro;
    std::array<QString, QtdDialogos> Extensao;
    // Sets the initial folder of the dialogs that start in the program's folder.
    void DefinePastas(const QString& pastaDoPrograma);

    // The kind of file a dialog is for with the default extension it has now (an
    // ExecutaComFiltro for stylesheets is another kind than its dialog's XML files).
    QString TipoDeArquivo(Dialogo d) const;
    // The folder the dialog opens in for the proposed name: the name's own when it is a
    // path, else the one last used for the kind (while it exists), else PastaInicial.
    QString PastaDeInicio(Dialogo d, const QString& arquivo) const;
    // Remembers the folder of a chosen file for the dialog's kind.
    void LembraPasta(Dialogo d, const QString& arquivo);
    // Whether the desktop's own dialogs may be used ("[Dialogos] DoDesktop" in the
    // settings, on unless set to false).
    static bool DialogosDoDesktop();

    // The file a save dialog writes for the name chosen under a filter: for the dialogs
    // whose filter decides, the name with its extension replaced by the filter's.
    static QString ArquivoGravado(Dialogo d, const QString& arquivo, int filtro);

    // Shows the dialog with arquivo as the proposed name and filtro as the selected
    // filter; on confirmation returns true with the chosen path and filter. A save
    // dialog adds the default extension to a name typed without one, returns the file
    // it writes (ArquivoGravado) and, when that file exists, asks ConfirmaSubstituicao;
    // "No" shows the dialog again.
    bool Executa(Dialogo d, QString& arquivo, int& filtro, QWidget* pai);
    // Executa with another filter and default extension for this one use (the save
    // dialog shared by the picture exports, the open dialog asked for a stylesheet);
    // the description's come back however the dialog ends.
    bool ExecutaComFiltro(Dialogo d, const QString& filtro, const QString& extensao, QString& arquivo, int& indice,
                          QWidget* pai);

    // Whether an existing file may be written over; unset, it may not.
    std::function<bool(const QString& arquivo)> ConfirmaSubstituicao;
    // Shows the main window's log panel: a message that sends the user to the log says
    // so with the log in sight.
    std::function<void()> MostraLog;
    // Answers the dialogs instead of showing them (tests).
    std::function<bool(Dialogo d, QString& arquivo, int& filtro)> Resposta;

private:
    void DefineFiltro(Dialogo d, const QString& filtro, const QString& extensao);
    void RestauraFiltro(Dialogo d);
    bool Mostra(Dialogo d, QString& arquivo, int& filtro, QWidget* pai);
};
