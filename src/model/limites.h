#pragma once
// Bounds on values read from files and typed by the user. Inside them every geometry
// and font computation stays well within int; past them a file is refused (nesting)
// or the value is clamped where it is read (coordinates, sizes, font sizes).

namespace limites {

// Levels of composite attributes, visible or hidden, below an object.
constexpr int Aninhamento = 64;
// Positions and sizes in document coordinates, either sign.
constexpr int Coordenada = 1000000;
// Font size in points, either sign.
constexpr int TamanhoFonte = 1000;

// The value brought inside -limite..limite.
constexpr int Limita(int valor, int limite)
{
    return valor < -limite ? -limite : valor > limite ? limite : valor;
}

} // namespace limites
