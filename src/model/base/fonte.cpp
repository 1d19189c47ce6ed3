#include "base/fonte.h"

#include "limites.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QList>
#include <atomic>
#include <vector>

QColor CorParaQColor(TColor c)
{
    const uint32_t u = static_cast<uint32_t>(c);
    if ((u >> 24) == 0xFF) {
        // The system colours the program uses, with their classic values.
        switch (u & 0xFF) {
        case 5: return QColor(255, 255, 255);  // clWindow
        case 8: return QColor(0, 0, 0);        // clWindowText
        case 15: return QColor(240, 240, 240); // clBtnFace
        case 16: return QColor(160, 160, 160); // clBtnShadow
        case 13: return QColor(0, 120, 215);   // clHighlight
        case 14: return QColor(255, 255, 255); // clHighlightText
        case 24: return QColor(255, 255, 225); // clInfoBk
        default: return QColor(0, 0, 0);
        }
    }
    return QColor(u & 0xFF, (u >> 8) & 0xFF, (u >> 16) & 0xFF);
}

TColor QColorParaCor(const QColor& c)
{
    return static_cast<TColor>(c.red() | (c.green() << 8) | (c.blue() << 16));
}

int TFonte::AlturaPixels() const
{
    // MulDiv(size, 96, 72), rounding half away from zero.
    const int n = limites::Limita(Tamanho, limites::TamanhoFonte) * 96;
    return n >= 0 ? (n + 36) / 72 : -((-n + 36) / 72);
}

void TFonte::DefineAlturaPixels(int altura)
{
    // Back to points in 64 bits: the height may be any 32-bit value, INT_MIN included.
    const int64_t pontos = (qAbs(static_cast<int64_t>(altura)) * 72 + 48) / 96;
    Tamanho = static_cast<int>(qMin<int64_t>(pontos, limites::TamanhoFonte));
}

TFonte TFonte::Limitada() const
{
    TFonte f = *this;
    f.Tamanho = limites::Limita(Tamanho, limites::TamanhoFonte);
    // A font without a name is the default face: a stream leaves an empty name out (it is
    // the property's default there), and read back it would come as that face anyway.
    if (f.Nome.isEmpty())
        f.Nome = TFonte().Nome;
    return f;
}

namespace {
const char* const NomesDosEstilos[] = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
}

QStringList NomesDoEstilo(uint8_t estilo)
{
    QStringList r;
    for (int i = 0; i < 4; ++i)
        if (estilo & (1 << i))
            r << QString::fromLatin1(NomesDosEstilos[i]);
    return r;
}

uint8_t EstiloDosNomes(const QStringList& nomes, bool* ok)
{
    uint8_t estilo = 0;
    *ok = true;
    for (const QString& n : nomes) {
        bool achou = false;
        for (int i = 0; i < 4; ++i)
            if (n.trimmed() == QLatin1String(NomesDosEstilos[i])) {
                estilo |= static_cast<uint8_t>(1 << i);
                achou = true;
            }
        if (!achou)
            *ok = false;
    }
    return estilo;
}

namespace {
// What RegistraFontesDoPrograma added, so that a later call can take it back. Set at
// start-up, before any drawing, on the one user-interface thread.
struct FontesRegistradas {
    QList<int> ids;
    bool tahoma = false;
};

FontesRegistradas& Registradas()
{
    static FontesRegistradas r;
    return r;
}

// Bumped whenever the registered faces change: every thread's remembered measures go.
std::atomic<unsigned> g_geracaoDasFontes{0};

// One font's measures. Bounded: a schema of unique names (tables, entities) would
// otherwise keep one entry per object, so past the limit the texts start again from
// nothing. Only numbers are kept, no font or metrics: those would outlive the
// application's font database at exit.
struct MedidasDaFonte {
    TFonte fonte;
    int altura = -1;
    QHash<QString, int> larguras;
};

constexpr qsizetype MaximoDeTextos = 4096;
constexpr size_t MaximoDeFontes = 16;

MedidasDaFonte& Medidas(const TFonte& fonte)
{
    thread_local std::vector<MedidasDaFonte> fontes;
    thread_local unsigned geracao = 0;
    const unsigned atual = g_geracaoDasFontes.load(std::memory_order_acquire);
    if (geracao != atual) {
        fontes.clear();
        geracao = atual;
    }
    // The colour does not change a measure; the face, the size and the style do.
    for (MedidasDaFonte& m : fontes)
        if (m.fonte.Tamanho == fonte.Tamanho && m.fonte.Estilo == fonte.Estilo && m.fonte.Nome == fonte.Nome)
            return m;
    if (fontes.size() >= MaximoDeFontes)
        fontes.clear();
    fontes.push_back(MedidasDaFonte{fonte, -1, {}});
    return fontes.back();
}
} // namespace

int LarguraDoTexto(const TFonte& fonte, const QString& texto)
{
    MedidasDaFonte& m = Medidas(fonte);
    if (const auto i = m.larguras.constFind(texto); i != m.larguras.cend())
        return *i;
    if (m.larguras.size() >= MaximoDeTextos)
        m.larguras.clear();
    const int largura = QFontMetrics(fonte.QFontFor()).horizontalAdvance(texto);
    m.larguras.insert(texto, largura);
    return largura;
}

int AlturaDaFonte(const TFonte& fonte)
{
    MedidasDaFonte& m = Medidas(fonte);
    if (m.altura < 0)
        m.altura = QFontMetrics(fonte.QFontFor()).height();
    return m.altura;
}

bool RegistraFontesDoPrograma(const QString& pasta)
{
    FontesRegistradas& r = Registradas();
    for (int id : r.ids)
        QFontDatabase::removeApplicationFont(id);
    r.ids.clear();
    const QDir dir(pasta);
    const int regular = QFontDatabase::addApplicationFont(dir.filePath(QStringLiteral("tahoma.ttf")));
    const int negrito = QFontDatabase::addApplicationFont(dir.filePath(QStringLiteral("tahomabd.ttf")));
    for (int id : {regular, negrito})
        if (id >= 0)
            r.ids << id;
    // Without the regular face a bold-only Tahoma would draw plain texts synthesised
    // from the bold one: better the fallback for all of them.
    r.tahoma = regular >= 0 && QFontDatabase::applicationFontFamilies(regular).contains(QStringLiteral("Tahoma"));
    g_geracaoDasFontes.fetch_add(1, std::memory_order_acq_rel);
    return r.tahoma;
}

QString FamiliaInstalada(const QString& nome)
{
    const QString n = nome.toLower();
    if (n == QLatin1String("tahoma") || n == QLatin1String("ms sans serif") || n == QLatin1String("verdana") ||
        n == QLatin1String("segoe ui") || n.isEmpty())
        return Registradas().tahoma ? QStringLiteral("Tahoma") : QStringLiteral("DejaVu Sans");
    if (n == QLatin1String("arial") || n == QLatin1String("helvetica"))
        return QStringLiteral("Liberation Sans");
    if (n == QLatin1String("times new roman"))
        return QStringLiteral("Liberation Serif");
    if (n == QLatin1String("courier new") || n == QLatin1String("courier"))
        return QStringLiteral("Liberation Mono");
    return nome;
}

QFont TFonte::QFontFor() const
{
    QFont f(FamiliaInstalada(Nome));
    f.setPixelSize(qMax(1, qAbs(AlturaPixels())));
    f.setBold(Estilo & fsBold);
    f.setItalic(Estilo & fsItalic);
    f.setUnderline(Estilo & fsUnderline);
    f.setStrikeOut(Estilo & fsStrikeOut);
    // The Tahoma we ship draws its bold weight only from the bitmaps it carries for the
    // sizes a screen uses; its outlines are the regular shapes with bold spacing. Drawn
    // without smoothing, those bitmaps are used and names look bold, as on the desktop
    // the drawing rules were made for.
    if (f.family() == QLatin1String("Tahoma")) {
        f.setStyleStrategy(QFont::NoAntialias);
        f.setHintingPreference(QFont::PreferFullHinting);
    }
    return f;
}

const std::vector<CorNomeada>& CoresNomeadas()
{
    static const std::vector<CorNomeada> cores = {
        {"clBlack", cores::clBlack},
        {"clMaroon", cores::clMaroon},
        {"clGreen", cores::clGreen},
        {"clOlive", cores::clOlive},
        {"clNavy", cores::clNavy},
        {"clPurple", cores::clPurple},
        {"clTeal", cores::clTeal},
        {"clGray", cores::clGray},
        {"clSilver", cores::clSilver},
        {"clRed", cores::clRed},
        {"clLime", cores::clLime},
        {"clYellow", cores::clYellow},
        {"clBlue", cores::clBlue},
        {"clFuchsia", cores::clFuchsia},
        {"clAqua", cores::clAqua},
        {"clWhite", cores::clWhite},
        {"clBtnFace", cores::clBtnFace},
        {"clWindow", cores::clWindow},
        {"clWindowText", cores::clWindowText},
    };
    return cores;
}

QString NomeDaCor(TColor c)
{
    for (const CorNomeada& n : CoresNomeadas())
        if (n.cor == c)
            return QString::fromLatin1(n.nome);
    return QStringLiteral("$%1").arg(static_cast<uint32_t>(c), 8, 16, QLatin1Char('0')).toUpper();
}

TColor CorDoNome(const QString& texto, bool* ok)
{
    const QString t = texto.trimmed();
    for (const CorNomeada& n : CoresNomeadas())
        if (t.compare(QLatin1String(n.nome), Qt::CaseInsensitive) == 0) {
            *ok = true;
            return n.cor;
        }
    bool bom = false;
    qint64 v = 0;
    if (t.startsWith(u'$'))
        v = t.mid(1).toLongLong(&bom, 16);
    else
        v = t.toLongLong(&bom, 10);
    *ok = bom && v >= INT32_MIN && v <= static_cast<qint64>(UINT32_MAX);
    return *ok ? static_cast<TColor>(static_cast<uint32_t>(v)) : cores::clBlack;
}
