#include "recursos.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include "paleta.h"
#include <memory>

namespace recursos {
namespace {

// The tool cursors drawn from files, with their hot spots (pixels of the 32 x 32
// picture). The tool cursors put a crosshair's centre on the hot spot and the tool's
// shape below right of it; the delete cursor is a pointer, hot at its tip.
struct CursorDeArquivo {
    int numero;
    const char* arquivo;
    int x, y;
};
constexpr CursorDeArquivo CursoresDeArquivo[] = {
    {1, "entidade", 10, 10},
    {2, "relacionamento", 10, 10},
    {3, "entidade_associativa", 10, 10},
    {4, "atributo", 10, 10},
    {5, "generalizacao", 10, 10},
    {6, "texto", 10, 10},
    {61, "texto_solto", 10, 10},
    {7, "ligacao", 10, 10},
    {8, "autorrelacionamento", 10, 10},
    {9, "excluir", 1, 1},
    {11, "generalizacao_a", 10, 10},
    {12, "generalizacao_b", 10, 10},
    {13, "ligacao_tabelas", 10, 10},
    {14, "campo", 10, 10},
    {15, "tabela", 10, 10},
    {18, "separador", 10, 10},
};
constexpr int LadoDoCursor = 32;

struct Caches {
    // PintaSvg may run while a document is rendered to an image off the GUI thread;
    // one lock keeps the shared renderers consistent.
    QMutex trava;
    // Parsed documents by resource path; null for a path that does not load, so a
    // missing picture is looked for once.
    QHash<QString, std::shared_ptr<QSvgRenderer>> desenhos;
    QHash<QString, QIcon> icones;
    QHash<int, QCursor> cursores;
    bool limpezaMarcada = false;
};

Caches& Cache()
{
    static Caches c;
    return c;
}

// Pixmaps belong to the application that made them: drop them when it goes, before
// static destruction, and start afresh should another application be created.
void Limpa()
{
    Caches& c = Cache();
    QMutexLocker trava(&c.trava);
    c.icones.clear();
    c.cursores.clear();
    c.desenhos.clear();
    c.limpezaMarcada = false;
}

void MarcaLimpeza(Caches& c)
{
    if (!c.limpezaMarcada) {
        qAddPostRoutine(Limpa);
        c.limpezaMarcada = true;
    }
}

// QPixmap aborts without a QGuiApplication (a QCoreApplication-only tool).
bool TemGui()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

// Called with the lock held.
QSvgRenderer* Desenho(Caches& c, const QString& caminho)
{
    auto it = c.desenhos.constFind(caminho);
    if (it == c.desenhos.cend()) {
        std::shared_ptr<QSvgRenderer> r;
        // Checked first: the renderer warns on the console about a file it cannot open.
        if (QFile::exists(caminho)) {
            r = std::make_shared<QSvgRenderer>(caminho);
            if (!r->isValid())
                r.reset();
        }
        it = c.desenhos.insert(caminho, r);
    }
    return it->get();
}

// The outline colour of the program's icons, and what it becomes on a dark theme.
const QByteArray ContornoEscuro = QByteArrayLiteral("#2b3a4a");
const QByteArray ContornoClaro = QByteArrayLiteral("#d6dde5");

QPixmap Rasteriza(QSvgRenderer& r, int lado)
{
    QImage imagem(lado, lado, QImage::Format_ARGB32_Premultiplied);
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing, true);
    r.render(&p, QRectF(0, 0, lado, lado));
    p.end();
    return QPixmap::fromImage(std::move(imagem));
}

const CursorDeArquivo* CursorDoNumero(int numero)
{
    for (const CursorDeArquivo& c : CursoresDeArquivo)
        if (c.numero == numero)
            return &c;
    return nullptr;
}

} // namespace

QIcon Icone(const QString& nome)
{
    if (!TemGui())
        return {};
    // The icons' dark outline would vanish on a dark theme's bars: there it is drawn light.
    const bool escura = paleta::Escura(QGuiApplication::palette());
    const QString chave = escura ? QStringLiteral("escuro:") + nome : nome;
    Caches& c = Cache();
    QMutexLocker trava(&c.trava);
    if (auto it = c.icones.constFind(chave); it != c.icones.cend())
        return *it;
    MarcaLimpeza(c);
    QIcon icone;
    const QString caminho = QStringLiteral(":/icones/") + nome + QStringLiteral(".svg");
    std::shared_ptr<QSvgRenderer> claro;
    QSvgRenderer* r = nullptr;
    if (!escura) {
        r = Desenho(c, caminho);
    } else if (QFile f(caminho); f.open(QIODevice::ReadOnly)) {
        claro = std::make_shared<QSvgRenderer>(f.readAll().replace(ContornoEscuro, ContornoClaro));
        r = claro->isValid() ? claro.get() : nullptr;
    }
    // Drawn at each size rather than scaled from one: the lines stay sharp at 16.
    if (r)
        for (int lado : {16, 24, 32})
            icone.addPixmap(Rasteriza(*r, lado));
    c.icones.insert(chave, icone);
    return icone;
}

QIcon IconeDoTipo(int codigo)
{
    // 255 is the image list's "no picture".
    if (codigo < 0 || codigo == 255)
        return {};
    return Icone(QStringLiteral("obj_") + QString::number(codigo));
}

QIcon IconeDoModelo(bool atual)
{
    return Icone(atual ? QStringLiteral("modelo_atual") : QStringLiteral("modelo"));
}

QCursor CursorDaFerramenta(int numero)
{
    switch (numero) {
    case 0: return QCursor(Qt::ArrowCursor);
    // Pulling a link out of an object and dropping it on another.
    case 10:
    case 19: return QCursor(Qt::DragLinkCursor);
    case 20: return QCursor(Qt::SizeVerCursor);
    default: break;
    }
    const CursorDeArquivo* arquivo = CursorDoNumero(numero);
    if (!arquivo || !TemGui())
        return QCursor(Qt::CrossCursor);
    Caches& c = Cache();
    QMutexLocker trava(&c.trava);
    if (auto it = c.cursores.constFind(numero); it != c.cursores.cend())
        return *it;
    MarcaLimpeza(c);
    QCursor cursor(Qt::CrossCursor);
    const QString caminho = QStringLiteral(":/cursores/") + QLatin1String(arquivo->arquivo) + QStringLiteral(".svg");
    if (QSvgRenderer* r = Desenho(c, caminho))
        cursor = QCursor(Rasteriza(*r, LadoDoCursor), arquivo->x, arquivo->y);
    c.cursores.insert(numero, cursor);
    return cursor;
}

void PintaSvg(QPainter& p, const QRectF& alvo, const QString& caminhoRecurso)
{
    Caches& c = Cache();
    QMutexLocker trava(&c.trava);
    QSvgRenderer* r = Desenho(c, caminhoRecurso);
    if (!r)
        return;
    MarcaLimpeza(c);
    // The diagram paints with antialiasing off so that its pixel rules hold; the
    // pictures are curves and need it.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    r->render(&p, alvo);
    p.restore();
}

} // namespace recursos
