#include "janela/resumo.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "documento/modelo.h"
#include "objects/base.h"
#include "util/paralelo.h"

namespace resumo {

namespace {

// The image's pixels, written without a painter.
class Pixels {
public:
    explicit Pixels(QImage& imagem)
        : m_bits(imagem.bits()), m_passo(imagem.bytesPerLine()), m_largura(imagem.width()), m_altura(imagem.height())
    {
    }
    int Largura() const { return m_largura; }
    int Altura() const { return m_altura; }

    // A run of row y from x0 to x1 (both in), mixed in by a of 256 (256: covered).
    void Trecho(int y, int x0, int x1, QRgb cor, int a)
    {
        if (y < 0 || y >= m_altura)
            return;
        x0 = std::max(x0, 0);
        x1 = std::min(x1, m_largura - 1);
        if (x0 > x1)
            return;
        auto* linha = reinterpret_cast<QRgb*>(m_bits + static_cast<qsizetype>(y) * m_passo);
        if (a >= 256) {
            std::fill(linha + x0, linha + x1 + 1, cor | 0xff000000U);
            return;
        }
        for (int x = x0; x <= x1; ++x)
            linha[x] = Mistura(linha[x], cor, a);
    }
    void Ponto(int x, int y, QRgb cor, int a)
    {
        if (x >= 0 && x < m_largura)
            Trecho(y, x, x, cor, a);
    }

private:
    static QRgb Mistura(QRgb sob, QRgb cor, int a)
    {
        const auto b = static_cast<uint32_t>(a), resto = 256U - b;
        const uint32_t rb = (((sob & 0xff00ffU) * resto + (cor & 0xff00ffU) * b) >> 8) & 0xff00ffU;
        const uint32_t g = (((sob & 0x00ff00U) * resto + (cor & 0x00ff00U) * b) >> 8) & 0x00ff00U;
        return 0xff000000U | rb | g;
    }

    uchar* m_bits;
    qsizetype m_passo;
    int m_largura, m_altura;
};

// A shape whose rows run from x0 to x1 around a centre: the half width of each row
// comes from how far the row lies from the middle (0 at the middle, 1 at the top or
// bottom).
template <class MeiaLargura>
void Linhas(Pixels& px, double x0, double y0, double x1, double y1, const TResumo& r, MeiaLargura meia)
{
    const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    const double meiaAltura = std::max((y1 - y0) / 2, 0.5), meiaLargura = (x1 - x0) / 2;
    const int topo = static_cast<int>(std::floor(y0)), base = std::max(topo, static_cast<int>(std::ceil(y1)) - 1);
    const bool fundo = qAlpha(r.fundo) != 0;
    for (int y = std::max(topo, 0); y <= std::min(base, px.Altura() - 1); ++y) {
        const double d = std::min(std::abs(y + 0.5 - cy) / meiaAltura, 1.0);
        const double w = meiaLargura * meia(d);
        const int a = static_cast<int>(std::floor(cx - w)), b = std::max(a, static_cast<int>(std::ceil(cx + w)) - 1);
        if (y == topo || y == base) {
            // A filled shape a pixel or two across shows its fill (a key attribute's dot).
            if (fundo && base - topo < 2)
                px.Trecho(y, a, b, r.fundo, 256);
            else
                px.Trecho(y, a, b, r.linha, Cobertura);
            continue;
        }
        if (fundo && b - a >= 2)
            px.Trecho(y, a + 1, b - 1, r.fundo, 256);
        px.Ponto(a, y, r.linha, Cobertura);
        if (b != a)
            px.Ponto(b, y, r.linha, Cobertura);
    }
}

void Desenha(Pixels& px, const TResumo& r, double x0, double y0, double x1, double y1)
{
    const int l = static_cast<int>(std::floor(x0)), t = static_cast<int>(std::floor(y0));
    const int dir = std::max(l, static_cast<int>(std::ceil(x1)) - 1),
              base = std::max(t, static_cast<int>(std::ceil(y1)) - 1);
    if (dir < 0 || base < 0 || l >= px.Largura() || t >= px.Altura())
        return;
    switch (r.forma) {
    case TResumo::Caixa:
        if (qAlpha(r.fundo) != 0 && (dir - l < 2 || base - t < 2)) {
            for (int y = t; y <= base; ++y)
                px.Trecho(y, l, dir, r.fundo, 256);
            break;
        }
        if (qAlpha(r.fundo) != 0)
            for (int y = t + 1; y < base; ++y)
                px.Trecho(y, l + 1, dir - 1, r.fundo, 256);
        px.Trecho(t, l, dir, r.linha, Cobertura);
        if (base != t)
            px.Trecho(base, l, dir, r.linha, Cobertura);
        for (int y = t + 1; y < base; ++y) {
            px.Ponto(l, y, r.linha, Cobertura);
            if (dir != l)
                px.Ponto(dir, y, r.linha, Cobertura);
        }
        break;
    case TResumo::Losango: Linhas(px, x0, y0, x1, y1, r, [](double d) { return 1 - d; }); break;
    case TResumo::Elipse: Linhas(px, x0, y0, x1, y1, r, [](double d) { return std::sqrt(1 - d * d); }); break;
    case TResumo::Traco:
        // Along the longer side, through the middle of the other.
        if (x1 - x0 >= y1 - y0)
            px.Trecho(static_cast<int>(std::floor((y0 + y1) / 2)), l, dir, r.linha, Cobertura);
        else {
            const int x = static_cast<int>(std::floor((x0 + x1) / 2));
            for (int y = t; y <= base; ++y)
                px.Ponto(x, y, r.linha, Cobertura);
        }
        break;
    case TResumo::Nada:
    case TResumo::Varios: break;
    }
}

// How far ahead the walk over the items asks for their memory: each item and Qt's data
// of it lie apart in memory, and waiting for them one after the other is most of the
// time of a large schema.
constexpr size_t Adiante = 32;

} // namespace

void TPintor::Colhe(const TModelo& m, size_t de, size_t ate, Parte& parte) const
{
    parte.ordem.clear();
    parte.fora.clear();
    const auto& itens = m.Itens();
    const QGraphicsScene* cena = &m;
    for (size_t i = de; i < ate; ++i) {
        if (i + Adiante < ate && itens[i + Adiante])
            itens[i + Adiante]->PreparaLeitura(false);
        if (i + Adiante / 2 < ate && itens[i + Adiante / 2])
            itens[i + Adiante / 2]->PreparaLeitura(true);
        const TControle* item = itens[i];
        if (!item)
            continue;
        // The piece's own answer first: most of what draws nothing (labels, hidden
        // segments) is left without reading Qt's data of it.
        const TResumo r = item->Resumo();
        if (r.forma == TResumo::Nada || (r.forma != TResumo::Varios && r.area.isEmpty()) || item->scene() != cena ||
            !item->isVisible())
            continue;
        Peca p{item->zValue(), static_cast<uint32_t>(i), item->pos(), r};
        auto poe = [&] {
            if (parte.ordem.empty() || !(p < parte.ordem.back()))
                parte.ordem.push_back(p);
            else
                parte.fora.push_back(p);
        };
        if (r.forma != TResumo::Varios) {
            poe();
            continue;
        }
        // Several shapes of one piece keep its place in the order, one after the other.
        parte.varios.clear();
        item->Resumos(parte.varios);
        for (const TResumo& v : parte.varios)
            if (v.forma != TResumo::Nada && v.forma != TResumo::Varios && !v.area.isEmpty()) {
                p.r = v;
                poe();
            }
    }
}

void TPintor::Pinta(QImage& imagem, const TModelo& m, const QTransform& t, size_t partes)
{
    // The drawing order is the scene's: by z, then by the order of entering it. Items
    // come in that order but for those raised or lowered since, so the pieces in a
    // rising run are taken as they are and only the others sorted and merged in. The
    // walk is split among a few threads (it only reads; this one waits for them).
    const size_t n = m.Itens().size();
    if (partes == 0)
        partes = paralelo::Partes(n);
    m_partes.resize(partes);
    paralelo::EmPartes(n, partes, [&](size_t k, size_t de, size_t ate) { Colhe(m, de, ate, m_partes[k]); });

    std::vector<Peca>& ordem = m_ordem;
    std::vector<Peca>& fora = m_fora;
    ordem.clear();
    fora.clear();
    for (Parte& parte : m_partes) {
        fora.insert(fora.end(), parte.fora.begin(), parte.fora.end());
        if (ordem.empty() || parte.ordem.empty() || !(parte.ordem.front() < ordem.back())) {
            // Usually each part's run goes on from the one before.
            ordem.insert(ordem.end(), parte.ordem.begin(), parte.ordem.end());
            continue;
        }
        m_todas.resize(ordem.size() + parte.ordem.size());
        std::merge(ordem.begin(), ordem.end(), parte.ordem.begin(), parte.ordem.end(), m_todas.begin());
        ordem.swap(m_todas);
    }
    if (!fora.empty()) {
        std::stable_sort(fora.begin(), fora.end());
        m_todas.resize(ordem.size() + fora.size());
        std::merge(ordem.begin(), ordem.end(), fora.begin(), fora.end(), m_todas.begin());
        ordem.swap(m_todas);
    }

    Pixels px(imagem);
    const double sx = t.m11(), sy = t.m22(), dx = t.dx(), dy = t.dy();
    for (const Peca& p : ordem) {
        const double x0 = (p.pos.x() + p.r.area.left()) * sx + dx, y0 = (p.pos.y() + p.r.area.top()) * sy + dy;
        Desenha(px, p.r, x0, y0, x0 + p.r.area.width() * sx, y0 + p.r.area.height() * sy);
    }
}

} // namespace resumo
