/*
 * Measures contrast from the relative luminance of two colours and uses it to pick readable text
 * colours. Legivel tests candidates with Contraste, which gets its figures from Luminancia, and
 * Mistura makes the candidates. Escura decides on its own, from the window role's lightness, and
 * steers Fundo.
 */
#include "paleta.h"

#include <algorithm>
#include <cmath>

namespace paleta {

namespace {
double Luminancia(const QColor& c)
{
    const auto canal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
}

QColor Mistura(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
}
} // namespace

bool Escura(const QPalette& p)
{
    return p.color(QPalette::Window).lightness() < 128;
}

double Contraste(const QColor& a, const QColor& b)
{
    const double la = Luminancia(a), lb = Luminancia(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor Legivel(const QColor& cor, const QColor& fundo)
{
    constexpr double Minimo = 4.5;
    if (Contraste(cor, fundo) >= Minimo)
        return cor;
    // At the 0.18 split either target passes: white gives 1.05 / 0.23 = 4.57 and black 0.23 / 0.05
    // = 4.6, so the last resort is readable too.
    const QColor alvo = Luminancia(fundo) < 0.18 ? QColor(Qt::white) : QColor(Qt::black);
    // Steps of 5% stop at the first readable mixture, which keeps the colour closest to the one
    // asked for.
    for (int passo = 1; passo <= 20; ++passo) {
        const QColor c = Mistura(cor, alvo, passo / 20.0);
        if (Contraste(c, fundo) >= Minimo)
            return c;
    }
    return alvo;
}

QColor Fundo(const QPalette& p, const QColor& classico, QPalette::ColorRole papel)
{
    return Escura(p) ? p.color(papel) : classico;
}

} // namespace paleta
