#pragma once
// The two XSL windows: TvxFmInsXSL, where the stylesheet reference of a logical schema
// (the second line of its XML file) is typed or chosen, and TvxFmVisuXSLT, which keeps
// an editable stylesheet (Vexmar.xsl in the program's folder, or the built-in one),
// shows a schema file's text and its transformation, and writes a copy of a schema file
// that refers to a stylesheet written next to it.

#include <QDialog>
#include <functional>

#include "xslt.h"

class QAction;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTextBrowser;
class QToolButton;
class TvxDM;
class TvxFmPrincipal;

class TvxFmInsXSL : public QDialog {
public:
    TvxFmInsXSL(TvxDM& dm, QWidget* parent);

    // Opens the reference with the schema's instruction and shows it: the address in
    // arq, the whole instruction in oxsl.
    void Abre(const QString& instrucao);
    const TXsl& Xsl() const { return m_xsl; }

    // "...", "Limpar", "Pronto" and "Cancelar".
    void ProcuraArquivo();
    void Limpa();
    void Pronto();
    void Cancela();

    QLineEdit* arq() const { return m_arq; }
    QPlainTextEdit* oxsl() const { return m_oxsl; }
    QToolButton* Procurar() const { return m_procurar; }
    QPushButton* BotaoCancelar() const { return m_cancelar; }
    QPushButton* BotaoLimpar() const { return m_limpar; }
    QPushButton* BotaoPronto() const { return m_pronto; }

    // Shows the dialog modally; tests drive it instead.
    static std::function<void(TvxFmInsXSL& dialogo)> Executa;

private:
    TvxDM& m_dm;
    TXsl m_xsl;
    QLineEdit* m_arq = nullptr;
    QPlainTextEdit* m_oxsl = nullptr;
    QToolButton* m_procurar = nullptr;
    QPushButton* m_cancelar = nullptr;
    QPushButton* m_limpar = nullptr;
    QPushButton* m_pronto = nullptr;
};

class TvxFmVisuXSLT : public QDialog {
public:
    // Made with the main window's current schema: the stylesheet is loaded (or the
    // default kept, with the failure reported) and arq proposes the schema's XML file.
    explicit TvxFmVisuXSLT(TvxFmPrincipal& janela);

    // The commands of the window.
    void ProcuraArquivo();
    void Visualiza();
    void Gera();
    // Runs the stylesheet on the chosen file off the interface thread; a dialog with
    // "Cancelar" shows while it takes more than a moment.
    void Transforma();
    void AbreNoNavegador();
    void SalvaXSL();
    void CarregaPadrao();
    void Fecha();

    // The stylesheet in the editor, its lines joined by CR LF.
    QString TextoXSL() const;
    // Where the stylesheet is kept.
    QString Arquivo() const;

    QTabWidget* Paginas() const { return m_paginas; }
    QLineEdit* arq() const { return m_arq; }
    QToolButton* Procurar() const { return m_procurar; }
    QPushButton* gera() const { return m_gera; }
    QPushButton* Visualizar() const { return m_visualizar; }
    QPushButton* Transformar() const { return m_transformar; }
    QPlainTextEdit* ver() const { return m_ver; }
    QPlainTextEdit* xslEdt() const { return m_xslEdt; }
    QTextBrowser* Resultado() const { return m_resultado; }
    QAction* acFechar() const { return m_fechar; }
    QAction* acSalvar() const { return m_salvar; }
    QAction* acPadrao() const { return m_padrao; }
    QAction* acNavegador() const { return m_navegador; }
    // The page of the transformed result.
    QWidget* PaginaResultado() const { return m_paginaResultado; }
    // The HTML of the last transformation, as libxslt wrote it.
    const QByteArray& Html() const { return m_html; }

    // Shows the window modally; tests drive it instead.
    static std::function<void(TvxFmVisuXSLT& janela)> Executa;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    // The three pages, in their order, and the stylesheet they start with.
    void MontaPaginaGerar();
    void MontaPaginaXSL();
    void MontaPaginaResultado();
    void CarregaXSLGuardado();
    void ArquivoMudou();
    void Erro(const QString& texto);
    TResultadoXSL TransformaForaDaInterface(const QString& folha, const QByteArray& xml, const QString& baseFolha,
                                            const QString& baseXml);
    void Mensagem(const QString& texto);
    void DefineTextoXSL(const QString& texto);
    bool LeArquivo(const QString& caminho, QByteArray& bytes) const;

    TvxFmPrincipal& m_janela;
    QString m_pasta; // the configuration's auxiliary folder
    QTabWidget* m_paginas = nullptr;
    QLineEdit* m_arq = nullptr;
    QToolButton* m_procurar = nullptr;
    QPushButton* m_gera = nullptr;
    QPushButton* m_visualizar = nullptr;
    QPushButton* m_transformar = nullptr;
    QPlainTextEdit* m_ver = nullptr;
    QPlainTextEdit* m_xslEdt = nullptr;
    QTextBrowser* m_resultado = nullptr;
    QWidget* m_paginaResultado = nullptr;
    QAction* m_fechar = nullptr;
    QAction* m_salvar = nullptr;
    QAction* m_padrao = nullptr;
    QAction* m_navegador = nullptr;
    QByteArray m_html;
};
