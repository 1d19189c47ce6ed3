#pragma once
// TvxFmForm_view ("Visualizar impressão"): the pages with content of the print manager's
// grid, one at a time, on a white page sized like the printer's paper at the chosen zoom.
// Made for each preview and destroyed when it closes.

#include <QDialog>
#include <array>
#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QStatusBar;
class TImager;
class TvxFmImpress;

class TvxFmForm_view : public QDialog {
public:
    // The zoom list's items and the factors they stand for.
    static constexpr std::array<double, 13> Fatores = {0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0,
                                                       2.5,  3.0, 3.5,  4.0, 4.5,  5.0};
    static constexpr int Margem = 15;

    TvxFmForm_view(TImager& imager, TvxFmImpress& impress, QWidget* parent);

    // Shown modally; tests drive it instead (the current page is drawn first).
    static std::function<void(TvxFmForm_view& previa)> Executa;
    void Mostra();

    // The page panel sized like the printable area at the zoom and centred across the
    // window while it fits.
    void PosicionaPagina();
    // The current page drawn into the picture, fitted with its proportions kept.
    void MostraPagina();
    void ProximaExecute();
    void AnteriorExecute();
    void ImprimirExecute();
    // Zoom list item chosen.
    void ZoomExecute(int indice);
    double FatorZoom() const { return m_fator; }

    QWidget* Pagina() const { return m_ctl; }
    QLabel* Img() const { return m_img; }
    QLineEdit* Contador() const { return m_contador; }
    QComboBox* Zoom() const { return m_zoom; }
    QScrollArea* Caixa() const { return m_caixa; }
    QAction* Proxima() const { return m_proxima; }
    QAction* Anterior() const { return m_anterior; }
    QAction* Imprimir() const { return m_imprimir; }
    QAction* Fechar() const { return m_fechar; }

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // The buttons follow the walk; the counter shows "current de count".
    void AtualizaPasso();

    TImager& m_imager;
    TvxFmImpress& m_impress;
    double m_fator = 1.0;
    QScrollArea* m_caixa;
    QWidget* m_conteudo;
    QWidget* m_ctl;
    QLabel* m_img;
    QLabel* m_previsao;
    QLineEdit* m_contador;
    QComboBox* m_zoom;
    QAction* m_fechar;
    QAction* m_proxima;
    QAction* m_anterior;
    QAction* m_imprimir;
    QStatusBar* m_status;
};
