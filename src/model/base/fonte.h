#pragma once
#include <vector>
// Fonts and colours as the schema files store them, and their mapping onto Qt.
//
// A font keeps the face name, the size in points, the style set and the colour exactly
// as written in files; drawing goes through QFontFor(), which maps the classic Windows
// faces onto the fonts installed here and gives the font a pixel size (points at 96 dpi),
// so that geometry does not depend on the output device's resolution.

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <cstdint>

// Colour value $00BBGGRR, or a system colour with high byte $FF.
using TColor = int32_t;

namespace cores {
constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clBtnFace = static_cast<TColor>(0xFF00000F);
constexpr TColor clWindow = static_cast<TColor>(0xFF000005);
constexpr TColor clWindowText = static_cast<TColor>(0xFF000008);
} // namespace cores

QColor CorParaQColor(TColor c);
TColor QColorParaCor(const QColor& c);

// Colours by the names files and colour lists use ("clRed", ...), in the platform's order.
struct CorNomeada {
    const char* nome;
    TColor cor;
};
const std::vector<CorNomeada>& CoresNomeadas();
// A colour's name, or "$00BBGGRR" for one without a name.
QString NomeDaCor(TColor c);
// A colour from its name (any letter case), "$" hexadecimal or a decimal number; ok is
// false (and the result clBlack) for anything else.
TColor CorDoNome(const QString& texto, bool* ok);

// Font style set, bit per style in the platform's order.
enum EstiloFonte : uint8_t {
    fsBold = 1,
    fsItalic = 2,
    fsUnderline = 4,
    fsStrikeOut = 8,
};

struct TFonte {
    QString Nome = QStringLiteral("Tahoma");
    int Tamanho = 8; // points
    uint8_t Estilo = 0;
    TColor Cor = cores::clBlack;

    bool operator==(const TFonte&) const = default;

    // Pixel height of the characters at 96 dpi, rounded as the platform does (a size
    // past limites::TamanhoFonte counts as that size).
    int AlturaPixels() const;
    // The size in points for a pixel height as the form-file stores it (Font.Height,
    // either sign), within limites::TamanhoFonte.
    void DefineAlturaPixels(int altura);
    // The same font with its size brought inside limites::TamanhoFonte: what the font
    // setters of objects and documents keep, whatever a file or a dialog gave.
    TFonte Limitada() const;
    QFont QFontFor() const;
};

// The style set as the names of its members, in the platform's order (fsBold,
// fsItalic, fsUnderline, fsStrikeOut), and back; ok is false for an unknown name.
QStringList NomesDoEstilo(uint8_t estilo);
uint8_t EstiloDosNomes(const QStringList& nomes, bool* ok);

// A text's advance on one line and the font's line height, as QFontMetrics of
// QFontFor() gives them, remembered per font: the objects of a schema carry the same few
// texts (attribute names, cardinalities) in the same few fonts, and shaping them again
// for every object made was the largest part of opening a file. What is remembered is
// forgotten when RegistraFontesDoPrograma changes the faces. Each thread remembers its
// own.
int LarguraDoTexto(const TFonte& fonte, const QString& texto);
int AlturaDaFonte(const TFonte& fonte);

// Face that draws a stored face name on this system. Tahoma and the faces the
// schemas treat as its stand-ins draw with the Tahoma registered by
// RegistraFontesDoPrograma, or with DejaVu Sans when that found no files.
QString FamiliaInstalada(const QString& nome);

// Where Debian's fonts-wine puts its Tahoma, made to the metrics of the face the
// objects' texts, labels and tables are sized for.
inline constexpr const char* PastaFontesTahoma = "/usr/share/wine/fonts";

// Registers tahoma.ttf and tahomabd.ttf of the folder with the application's font
// database (needs a QGuiApplication); every start-up calls it: the program, the
// command-line tool and the tests. A second call replaces what the first registered.
// True when the regular face was found: only then does "Tahoma" resolve to it.
bool RegistraFontesDoPrograma(const QString& pasta = QString::fromLatin1(PastaFontesTahoma));
