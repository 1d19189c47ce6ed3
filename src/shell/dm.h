#pragma once
// TvxDM: what every window shares: the file dialogs with their filters, default
// extensions and initial folders. Filters are kept in the program's "Name|*.ext|..."
// form; a filter index counts from 1.

#include <QString>
#include <array>
#include <functional>

class QWidget;

class TvxDM {
public:
    enum Dialogo { SaveDialog, SavaModelo, OpenXML, SavaDic, OpenModelo, SaveXML, QtdDialogos };

    struct Descricao {
        const char* nome;
        QString filtro;   // "Texto|*.ext|Texto|*.ext"
        QString extensao; // default extension, without the dot
        bool salvar;
    };
    static const Descricao& Descreve(Dialogo d);
    // The filter in Qt's form ("Texto (*.ext);;...").
    static QStringList FiltrosQt(const QString& filtro);
    // The first extension of a filter in Qt's form ("xml" for "Arquivo XML (*.xml)").
    static QString ExtensaoDoFiltro(const QString& filtroQt);

    std::array<QString, QtdDialogos> PastaInicial;
    // Sets the initial folder of the dialogs that start in the program's folder.
    void DefinePastas(const QString& pastaDoPrograma);

    // Shows the dialog with arquivo as the proposed name and filtro as the selected
    // filter; on confirmation returns true with the chosen path and filter. A save
    // dialog adds the default extension to a name typed without one.
    bool Executa(Dialogo d, QString& arquivo, int& filtro, QWidget* pai);

    // Answers the dialogs instead of showing them (tests).
    std::function<bool(Dialogo d, QString& arquivo, int& filtro)> Resposta;
};
