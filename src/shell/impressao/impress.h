#pragma once
// TvxFmImpress ("Gerenciador de impressão"): the schema's picture under the grid of pages
// the analyst chooses (1 to 5 across and down), the preview, the printer's set-up and
// printing of every page with content, and the BMP and JPEG exports of the picture. Made
// once at start-up and kept; the main window captures the schema before using it.

#include <QDialog>
#include <QImage>
#include <functional>
#include <memory>

#include "impressao/imager.h"

class QAction;
class QComboBox;
class QPagedPaintDevice;
class QPrinter;
class QPushButton;
class QStatusBar;
class TvxDM;

namespace txi {
inline const QString Titulo = QStringLiteral("Gerenciador de impressão");
inline const QString Aviso = QStringLiteral("Aviso: Impressão");
inline const QString SemImpressora = QStringLiteral("Não há nenhuma impressora pronta para imprimir!");
// A print that started and could not be finished (the output chosen cannot be written).
inline QString NaoImpresso(const QString& saida)
{
    return QStringLiteral("Não foi possível imprimir!\rSaída: ") + saida;
}
inline const QString SemDados = QStringLiteral("Não há dados para imprimir!");
inline const QString RelatorioImpresso = QStringLiteral("Relatório impresso!");
inline const QString PaginaImpressa = QStringLiteral("Página impressa!");
inline const QString FalhaImpressao =
    QStringLiteral("O Sistema Operacional não conseguiu gerar a página de impressão!");
inline const QString FalhaExportacao =
    QStringLiteral("O Sistema Operacional não conseguiu gerar a página de impressão/exportação!");
inline const QString ErroBMP = QStringLiteral("Erro ao gravar aquivo bitmap!\rArquivo: ");
inline const QString ErroJPG = QStringLiteral("Erro ao gravar, gerar ou converter o arquivo para jpg!Arquivo: ");
inline const QString FiltroBMP = QStringLiteral("Imagem BMP|*.bmp");
inline const QString FiltroJPG = QStringLiteral("Imagem JPG/Jpeg|*.jpg");
} // namespace txi

// The size a page picture is drawn at on a printable area: fitted to the paper's height
// when it then fits across, otherwise to the paper's width (proportions kept).
QSize TamanhoNaFolha(QSize imagem, QSize folha);

// The picture of the schema with the grid drawn over it (the shaded pages hold nothing).
class TAreaDaGrade : public QWidget {
public:
    TAreaDaGrade(TImager& imager, QWidget* parent);
    // The capture changed: its small copy is made again.
    void CapturaMudou();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    TImager& m_imager;
    QImage m_reduzida;
    qint64 m_origem = 0; // the capture it was made from
};

class TvxFmImpress : public QDialog {
public:
    TvxFmImpress(TvxDM& dm, QWidget* parent);
    ~TvxFmImpress() override;

    TImager& Imager() { return m_imager; }
    // The printer every print and preview of the run shares.
    QPrinter& Impressora();
    // The printable area of the page, in the printer's pixels.
    QSize AreaImprimivel();

    // Shown modally; tests drive it instead.
    static std::function<void(TvxFmImpress& dialogo)> Executa;
    void Mostra();
    // The print dialog (output chosen on the shared printer, true to print) and the
    // printer's set-up dialog; tests answer them instead. Qt's print dialog always
    // offers a PDF file, so "no printer ready" is told when the output chosen cannot be
    // written.
    static std::function<bool(QPrinter& impressora)> ConfiguraImpressora;
    static std::function<bool(QPrinter& impressora)> ConfiguraPagina;

    // The actions of the menus and buttons.
    void VisualizarExecute();
    void ConfImpressExecute();
    void ImprimirExecute();
    void ExBMPExecute();
    void ExMExecute();
    // A page printed as one job of its own; false when the printer could not be written.
    bool ImprimePagina(const QImage& imagem);
    // Asks for the output and prints the current page of the preview.
    void ImprimePaginaAtual(QWidget* pai);
    void FecharExecute() { reject(); }

    QComboBox* Horizontal() const { return m_horizontal; }
    QComboBox* Vertical() const { return m_vertical; }
    TAreaDaGrade* Area() const { return m_area; }
    QAction* Acao(const char* nome) const;
    QPushButton* Botao(int i) const { return m_botoes[i]; }
    QStatusBar* Status() const { return m_status; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    // Pages drawn one after the other into one print job, each fitted to the paper.
    bool Imprime(const std::function<QImage()>& proxima);
    bool EscolheSaida();
    // Where the last print went: the PDF file, or the printer's name.
    QString NomeDaSaida();
    bool PerguntaArquivo(const QString& filtro, const QString& extensao, QString& arquivo);
    void GradeMudou();

    TvxDM& m_dm;
    TImager m_imager;
    std::unique_ptr<QPrinter> m_impressora;
    QComboBox* m_horizontal;
    QComboBox* m_vertical;
    TAreaDaGrade* m_area;
    QPushButton* m_botoes[4];
    QStatusBar* m_status;
};
