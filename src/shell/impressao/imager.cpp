#include "impressao/imager.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "documento/modelo.h"
#include "render.h"

std::vector<int> PaginasComConteudo(int colunas, int linhas, QSize grade, QSize superficie, QSize conteudo)
{
    std::vector<int> paginas;
    if (colunas <= 0 || linhas <= 0 || grade.isEmpty())
        return paginas;
    const int celulaL = grade.width() / colunas;
    const int celulaA = grade.height() / linhas;
    // The cells are laid over the small picture; their corners are scaled up to the
    // surface to be compared with the content.
    const double razaoX = double(superficie.width()) / grade.width();
    const double razaoY = double(superficie.height()) / grade.height();
    for (int r = 0; r < linhas; ++r)
        for (int c = 0; c < colunas; ++c) {
            const int x = celulaL * c;
            const int y = celulaA * r;
            if (std::ceil(x * razaoX) < conteudo.width() && std::ceil(y * razaoY) < conteudo.height())
                paginas.push_back(r * colunas + c + 1);
        }
    return paginas;
}

QRect RetanguloDaPagina(int k, int colunas, int linhas, QSize superficie)
{
    colunas = std::max(colunas, 1);
    linhas = std::max(linhas, 1);
    if (k < 0 || k >= colunas * linhas)
        return QRect();
    const int largura = superficie.width() / colunas;
    const int altura = superficie.height() / linhas;
    return QRect((k % colunas) * largura, (k / colunas) * altura, largura, altura);
}

TImager::TImager(int colunas, int linhas) : m_colunas(colunas), m_linhas(linhas)
{
}

TModelo* TImager::Modelo() const
{
    return m_modelo;
}

QRect AreaDasPaginas(TModelo* modelo)
{
    const QRect superficie(0, 0, modelo->Width(), modelo->Height());
    const QRect ocupada = modelo->AreaOcupada();
    if (ocupada.isNull() || superficie.contains(ocupada))
        return superficie;
    // Objects a file put past the surface are printed too: the pages grow to hold them,
    // with the margin the content's picture has.
    return superficie.united(AreaDeExportacao(modelo));
}

bool TImager::CapturaModelo(TModelo* modelo)
{
    m_modelo = modelo;
    LimpaPagina();
    m_imagem = QImage();
    m_superficie = QSize();
    m_conteudo = QSize();
    m_motivo.clear();
    if (modelo) {
        // Both captures and the pages start at the same corner: the surface's, or the
        // margin past what lies left of and above it.
        const QRect paginas = AreaDasPaginas(modelo);
        const QPoint fim = modelo->ExtensaoOcupada();
        m_superficie = paginas.size();
        m_conteudo = QSize(fim.x() - paginas.left(), fim.y() - paginas.top());
        // The content's picture is the one the picture exports write everywhere else, at
        // most what the pages divide (the surface, for a schema that lies on it).
        const QRect area = m_areaCompleta ? paginas : AreaDeExportacao(modelo).intersected(paginas);
        m_motivo = ImagemGrandeDemais(area.size());
        if (m_motivo.isEmpty())
            m_imagem = RenderizaModelo(modelo, area);
    }
    Mudou();
    return !m_imagem.isNull();
}

void TImager::LimpaImagem()
{
    m_imagem = QImage();
    LimpaPagina();
    if (AoMudar)
        AoMudar();
}

QImage TImager::PaginaImagem(int k)
{
    const QRect r = RetanguloDaPagina(k, m_colunas, m_linhas, m_superficie);
    if (m_imagem.isNull() || r.isNull())
        return QImage();
    if (m_colunas <= 1 && m_linhas <= 1)
        return m_imagem;
    if (m_pagina.size() != r.size() || m_pagina.format() != m_imagem.format())
        m_pagina = QImage(r.size(), m_imagem.format());
    if (m_pagina.isNull())
        return QImage();
    // A page reaching past a capture of the content alone shows blank paper there.
    m_pagina.fill(Qt::white);
    QPainter p(&m_pagina);
    p.drawImage(QPoint(0, 0), m_imagem, r);
    p.end();
    return m_pagina;
}

void TImager::DesenhaGrade(QPainter* p)
{
    m_paginasComDados.clear();
    if (!m_superficie.isEmpty())
        m_paginasComDados = PaginasComConteudo(m_colunas, m_linhas, TamanhoDaGrade, m_superficie, m_conteudo);
    if (!p || m_colunas <= 0 || m_linhas <= 0)
        return;
    const int celulaL = TamanhoDaGrade.width() / m_colunas;
    const int celulaA = TamanhoDaGrade.height() / m_linhas;
    for (int r = 0; r < m_linhas; ++r)
        for (int c = 0; c < m_colunas; ++c) {
            const int pagina = r * m_colunas + c + 1;
            if (std::find(m_paginasComDados.begin(), m_paginasComDados.end(), pagina) == m_paginasComDados.end())
                p->fillRect(celulaL * c, celulaA * r, celulaL, celulaA, QColor::fromRgb(CorSombraRgb));
        }
}

bool TImager::ContaPaginas()
{
    m_qtdPaginas = static_cast<int>(std::count_if(m_paginasComDados.begin(), m_paginasComDados.end(),
                                                  [](int n) { return n >= 1 && n <= MaxPaginas; }));
    m_atual = 0;
    return m_qtdPaginas > 0;
}

QImage TImager::ProximaPagina()
{
    if (TemProxima())
        ++m_atual;
    return PaginaAtual();
}

QImage TImager::PaginaAnterior()
{
    if (TemAnterior())
        --m_atual;
    return PaginaAtual();
}

QImage TImager::PaginaAtual()
{
    // The set is kept ascending; a grid changed since the count may have shortened it.
    if (m_atual < 1 || m_atual > static_cast<int>(m_paginasComDados.size()))
        return QImage();
    return PaginaImagem(m_paginasComDados[static_cast<size_t>(m_atual - 1)] - 1);
}

void TImager::SetGrade(int colunas, int linhas)
{
    m_colunas = std::clamp(colunas, 1, 5);
    m_linhas = std::clamp(linhas, 1, 5);
    Mudou();
}

void TImager::SetAreaCompleta(bool b)
{
    if (b == m_areaCompleta)
        return;
    m_areaCompleta = b;
    if (m_modelo)
        CapturaModelo(m_modelo);
}

bool TImager::SalvaJPEG(const QString& arquivo)
{
    const bool antes = m_areaCompleta;
    SetAreaCompleta(false);
    const QImage conteudo = m_imagem;
    SetAreaCompleta(antes);
    return !conteudo.isNull() && ::SalvaJPEG(conteudo, arquivo, 100);
}

void TImager::Mudou()
{
    DesenhaGrade();
    if (AoMudar)
        AoMudar();
}
