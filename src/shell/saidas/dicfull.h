#pragma once
// TvxFmDicFull ("Dicionário de dados"): the data dictionary of the current schema as
// formatted text, read-only, which the window saves as an RTF file and prints. Made for
// each use of the command and destroyed after it closes.

#include <QDialog>
#include <functional>

class QAction;
class QPrinter;
class QStatusBar;
class QTextEdit;
class QToolBar;
class TModelo;
class TvxDM;

class TvxFmDicFull : public QDialog {
public:
    // modelo: the current schema, none when no schema is open (the box stays empty).
    TvxFmDicFull(TModelo* modelo, TvxDM& dm, QWidget* parent);

    // "Salvar": the RTF of the box to the file chosen in the dictionary save dialog,
    // which proposes the schema's name; true when written.
    bool SalvarExecute();
    // "Imprimir": the box's content printed after the print dialog; true when printed.
    bool ImprimirExecute();

    QTextEdit* Dicionario() const { return m_dicionario; }
    QWidget* Margem() const { return m_margem; }
    QToolBar* Barra() const { return m_barra; }
    QStatusBar* Status() const { return m_status; }
    QAction* Salvar() const { return m_salvar; }
    QAction* Imprimir() const { return m_imprimir; }
    QAction* Fechar() const { return m_fechar; }

    // Shows the window modally; tests drive it instead.
    static std::function<void(TvxFmDicFull& janela)> Executa;
    // The print dialog over a printer; true when confirmed (tests answer it, and may
    // send the output to a PDF file).
    static std::function<bool(QPrinter& impressora, QWidget* pai)> DialogoDeImpressao;

private:
    TModelo* m_modelo;
    TvxDM& m_dm;
    QToolBar* m_barra = nullptr;
    QTextEdit* m_dicionario = nullptr;
    QWidget* m_margem = nullptr;
    QStatusBar* m_status = nullptr;
    QAction* m_salvar = nullptr;
    QAction* m_imprimir = nullptr;
    QAction* m_fechar = nullptr;
};
