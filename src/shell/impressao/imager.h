#pragma once
// TImager: the schema captured into one bitmap and cut into a grid of pages. The grid
// decides which pages hold part of the schema (the others are shaded out over the print
// manager's small picture and are never previewed or printed); the pages with content
// are then walked one at a time, each cut into a single reused page bitmap.

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

class QPainter;
class TModelo;

// The size of the print manager's picture, over which the grid is drawn.
inline constexpr QSize TamanhoDaGrade(500, 250);
// The colour the pages without content are shaded with.
inline constexpr unsigned CorSombraRgb = 0x130001; // red 19, green 0, blue 1

// The numbers (from 1, row by row, left to right) of the pages whose cell of the grid
// starts inside the content: a cell of the small picture, scaled up to the schema's
// surface, holds content when its top-left corner lies left of and above the content's
// extent. No columns or no rows: no page.
std::vector<int> PaginasComConteudo(int colunas, int linhas, QSize grade, QSize superficie, QSize conteudo);

// The rectangle of the surface that page k (0-based, row by row) takes; null when k is
// outside the grid. A count of zero counts as one.
QRect RetanguloDaPagina(int k, int colunas, int linhas, QSize superficie);

// What the pages of a schema divide, in document coordinates: its surface, grown to hold
// (with the content picture's margin) objects that a file put beyond it.
QRect AreaDasPaginas(TModelo* modelo);

class TImager {
public:
    static constexpr int MaxPaginas = 30;

    TImager(int colunas = 5, int linhas = 3);

    // Paints the schema into the captured bitmap: what the pages divide (AreaDasPaginas:
    // the surface, grown for objects a file put past it) when AreaCompleta, otherwise the
    // content extent plus 5 pixels each way, within that. Handles and the balloon are the
    // caller's business. False when no bitmap of that size could be made (the capture is
    // then empty; MotivoDaFalha says why when the picture would be too large).
    bool CapturaModelo(TModelo* modelo);
    const QString& MotivoDaFalha() const { return m_motivo; }
    const QImage& Imagem() const { return m_imagem; }
    void LimpaImagem();
    TModelo* Modelo() const;
    QSize Conteudo() const { return m_conteudo; }
    // The size the pages divide (AreaDasPaginas); empty before a capture.
    QSize Superficie() const { return m_superficie; }

    // The picture of page k (0-based): the whole capture with a 1 x 1 grid, otherwise
    // the page's rectangle cut into the page bitmap. Null without a capture or for a k
    // outside the grid.
    QImage PaginaImagem(int k);
    const QImage& Pagina() const { return m_pagina; }
    void LimpaPagina() { m_pagina = QImage(); }

    // Works out the pages with content; with a painter, also shades the others out on a
    // picture of TamanhoDaGrade.
    void DesenhaGrade(QPainter* p = nullptr);
    const std::vector<int>& PaginasComDados() const { return m_paginasComDados; }

    // Walking the pages with content: ContaPaginas starts over (true when there is any),
    // the next and previous steps return the picture of the page reached.
    bool ContaPaginas();
    bool TemProxima() const { return m_atual < m_qtdPaginas; }
    bool TemAnterior() const { return m_atual > 1; }
    QImage ProximaPagina();
    QImage PaginaAnterior();
    QImage PaginaAtual();
    int Atual() const { return m_atual; }
    int QtdPaginas() const { return m_qtdPaginas; }

    int Colunas() const { return m_colunas; }
    int Linhas() const { return m_linhas; }
    void SetGrade(int colunas, int linhas);
    bool AreaCompleta() const { return m_areaCompleta; }
    // Captures the schema again when the value changes.
    void SetAreaCompleta(bool b);

    // The capture of the content extent plus 5 as JPEG, written to the file through a
    // temporary file renamed into place; the capture is whole-area again afterwards when
    // it was before. False when the picture could not be made or written.
    bool SalvaJPEG(const QString& arquivo);

    // The grid box repaints: after every capture and grid change.
    std::function<void()> AoMudar;

private:
    void Mudou();

    QImage m_imagem;
    QImage m_pagina;
    QPointer<TModelo> m_modelo;
    QSize m_superficie;
    QSize m_conteudo;
    QString m_motivo;
    int m_colunas;
    int m_linhas;
    bool m_areaCompleta = true;
    std::vector<int> m_paginasComDados;
    int m_qtdPaginas = 0;
    int m_atual = 0;
};
