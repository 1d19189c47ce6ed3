#pragma once
// TvxFmtCfgFonte: the general options window ("Opções gerais"). Made once with the main
// window and shown on demand; it stays on top without blocking the drawing, and its font
// page follows the selection of the current schema while it is open.

#include <QFontDialog>
#include <QWidget>
#include <functional>
#include <vector>

#include "base/fonte.h"

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QToolBar;
class TBase;
class TTabImg;
class TvxFmPrincipal;

// The font of an object as the font dialog edits it (face, size in points, styles) and
// back; the colour is not part of a QFont and travels apart. A face the dialog shows in
// place of the stored one (Tahoma drawn with a stand-in) keeps the stored name.
QFont FonteParaDialogo(const TFonte& fonte);
TFonte FonteDoDialogo(const QFont& escolhida, TColor cor, const TFonte& anterior);
// "[fsBold,fsItalic]", "[]" for none.
QString TextoDoEstilo(uint8_t estilo);
// A colour as people read it: the name of one of the sixteen colours of the font dialog
// or of the system colours ("Azul", "Cor dos botões"), "#RRGGBB" for any other.
QString NomeParaLer(TColor cor);
// The sixteen colours the font dialog offers, in its order.
const std::vector<TColor>& CoresDoDialogo();

// The font dialog with effects: Qt's own, carrying a colour list and an Apply button that
// hands the font shown at that moment to aplica.
class TDialogoDeFonte : public QFontDialog {
public:
    TDialogoDeFonte(const TFonte& fonte, std::function<void(const TFonte&)> aplica, QWidget* parent);
    // The font the dialog shows, with the chosen colour.
    TFonte Escolhida() const;
    QComboBox* Cores() const { return m_cores; }
    QPushButton* Aplicar() const { return m_aplicar; }

private:
    TFonte m_anterior;
    std::function<void(const TFonte&)> m_aplica;
    QComboBox* m_cores = nullptr;
    QPushButton* m_aplicar = nullptr;
};

class TvxFmtCfgFonte : public QWidget {
public:
    explicit TvxFmtCfgFonte(TvxFmPrincipal* principal);

    // The font dialog: starts with the given font; returns true when confirmed, with the
    // choice in it. Its Apply button calls aplica with the font shown at that moment.
    // By default the real dialog; tests answer instead.
    std::function<bool(TFonte& fonte, const std::function<void(const TFonte&)>& aplica)> EscolheFonte;

    // The object the window shows: the current schema's current object, or none.
    TBase* Objeto() const;
    // OID of the object shown last; -1 for none.
    int OID() const { return m_oid; }

    // Shows a page of OpcoesGerais and selects its tab.
    void MostraPagina(int indice);
    // Fills the font page from the current object.
    void AtualizaPaginaFonte();
    // The rule of "Alterar Fonte": enabled while there is a current object; a new object
    // refreshes the page. Runs whenever the event loop is about to wait.
    void AtualizaAcao();
    // "Alterar Fonte": the font dialog for the current object.
    void FonteExecute();
    // Gives the font to the current object, an associative entity's inner relationship
    // and every further selected object.
    void AplicaFonte(const TFonte& fonte);

    // ---- controls (tests look at them) ----
    TTabImg* Abas() const { return m_abas; }
    QWidget* Cabecalho() const { return m_cabecalho; }
    QStackedWidget* OpcoesGerais() const { return m_opcoesGerais; }
    QAction* Fonte() const { return m_fonte; }
    QLabel* NomeObj() const { return m_nomeObj; }
    QLabel* Font_name() const { return m_fontName; }
    QLabel* Font_width() const { return m_fontWidth; }
    QLabel* Font_style() const { return m_fontStyle; }
    QLabel* CorDaFonte() const { return m_corDaFonte; }
    QFrame* Pan() const { return m_pan; }
    QScrollArea* Caixa() const { return m_caixa; }
    QPushButton* Fechar() const { return m_fechar; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void PintaRotulos(const QColor& cor, const QColor& corDoTitulo, const QColor& amostra);
    bool DialogoReal(TFonte& fonte, const std::function<void(const TFonte&)>& aplica);

    TvxFmPrincipal* m_principal;
    int m_oid = -1;
    bool m_posicionada = false;
    QWidget* m_cabecalho = nullptr;
    TTabImg* m_abas = nullptr;
    QStackedWidget* m_opcoesGerais = nullptr;
    QToolBar* m_barra = nullptr;
    QAction* m_fonte = nullptr;
    QLabel* m_nomeObj = nullptr;
    QScrollArea* m_caixa = nullptr;
    QLabel* m_marca = nullptr;
    QLabel* m_fontName = nullptr;
    QLabel* m_fontWidth = nullptr;
    QLabel* m_fontStyle = nullptr;
    QLabel* m_corDaFonte = nullptr;
    QFrame* m_pan = nullptr;
    QPushButton* m_fechar = nullptr;
};
