// `render` to SVG and PDF, read back by programs that are not ours: librsvg draws the
// SVG, poppler measures the PDF and extracts its text.

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <pugixml.hpp>

#include "apoio.h"

namespace {

const QString Esquema = QStringLiteral(VEXMAR_FIXTURES "/esquemas/conceitual.xml");
// Names of the fixture's objects, one with an accent.
const QStringList Nomes = {"Cliente", "Pedido", "Loja", "Veiculo_A", "Conta_A", "Relação_1", "NoTopo", "casa"};

// The smallest rectangle holding every pixel that is not (near) white.
QRect Desenho(const QImage& img)
{
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 200)
                r |= QRect(x, y, 1, 1);
    return r;
}

} // namespace

TEST(CliVetorial, SvgTemTextoEODesenhoDoPng)
{
    QTemporaryDir pasta;
    const QString png = pasta.filePath("e.png"), svg = pasta.filePath("e.svg"), volta = pasta.filePath("volta.png");
    ASSERT_EQ(Roda({"render", Esquema, png}).codigo, 0);
    ASSERT_EQ(Roda({"render", Esquema, svg}).codigo, 0);
    const QImage referencia(png);
    ASSERT_FALSE(referencia.isNull());

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(QFile::encodeName(svg).constData()));
    const QString caixa = QString::fromUtf8(doc.child("svg").attribute("viewBox").value());
    EXPECT_EQ(caixa, QStringLiteral("0 0 %1 %2").arg(referencia.width()).arg(referencia.height()));
    // Text stays text: every name is the content of a text element.
    QStringList textos;
    for (const pugi::xpath_node& n : doc.select_nodes("//text"))
        textos << QString::fromUtf8(n.node().text().get()).trimmed();
    for (const QString& nome : Nomes)
        EXPECT_TRUE(textos.contains(nome)) << nome.toStdString();

    // Drawn by librsvg at its own size, the picture covers the same area as the PNG.
    Executa("rsvg-convert", {svg, "-o", volta});
    const QImage desenhado(volta);
    ASSERT_EQ(desenhado.size(), referencia.size());
    const QRect a = Desenho(referencia), b = Desenho(desenhado);
    EXPECT_LE(qAbs(a.left() - b.left()), 3);
    EXPECT_LE(qAbs(a.top() - b.top()), 3);
    // The right and bottom edges are text in both: another font may end a little further.
    EXPECT_LE(qAbs(a.right() - b.right()), 12);
    EXPECT_LE(qAbs(a.bottom() - b.bottom()), 3);
}

TEST(CliVetorial, PdfDeUmaPaginaDoTamanhoDoDesenhoComOsNomes)
{
    QTemporaryDir pasta;
    const QString png = pasta.filePath("e.png"), pdf = pasta.filePath("e.pdf");
    ASSERT_EQ(Roda({"render", Esquema, png}).codigo, 0);
    ASSERT_EQ(Roda({"render", Esquema, pdf}).codigo, 0);
    const QImage referencia(png);
    const QString info = QString::fromUtf8(Executa("pdfinfo", {pdf}));
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.toStdString();
    // One document pixel is 1/96 inch: 0.75 point.
    const QRegularExpressionMatch m = QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+) pts").match(info);
    ASSERT_TRUE(m.hasMatch()) << info.toStdString();
    EXPECT_NEAR(m.captured(1).toDouble(), referencia.width() * 0.75, 1.0);
    EXPECT_NEAR(m.captured(2).toDouble(), referencia.height() * 0.75, 1.0);
    const QString texto = QString::fromUtf8(Executa("pdftotext", {pdf, "-"}));
    for (const QString& nome : Nomes)
        EXPECT_TRUE(texto.contains(nome)) << nome.toStdString();
}

TEST(CliVetorial, PastaInexistenteNaoGravaNada)
{
    QTemporaryDir pasta;
    for (const char* ext : {"svg", "pdf", "jpg", "bmp"}) {
        const QString saida = pasta.filePath(QStringLiteral("nao/existe.") + ext);
        const Saida s = Roda({"render", Esquema, saida});
        EXPECT_EQ(s.codigo, 1) << ext;
        EXPECT_TRUE(s.erro.contains(saida)) << s.erro.toStdString();
    }
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

// ---------------------------------------------------------------------------
// objects a file put beyond the drawing surface

namespace {

// alem.xml: tables of 134 x 66 at (40, 40), at (6000, 3500) (beyond the surface's
// corner) and at (-300, -200) (left of and above it), a text beyond its right edge.
const QString Alem = QStringLiteral(VEXMAR_FIXTURES "/esquemas/alem.xml");
const QStringList NomesAlem = {"Perto", "Longe", "Acima", "Nota da borda", "codigo", "chave", "valor", "antes"};
const QPoint LongeEm(6000, 3500), AcimaEm(-300, -200);
const QSize Tabela(134, 66);
// The picture runs 5 pixels past the far corner of Longe and past the corner of Acima.
const QPoint Origem = AcimaEm - QPoint(5, 5);
const QSize TamanhoAlem(LongeEm.x() + Tabela.width() + 5 - Origem.x(), LongeEm.y() + Tabela.height() + 5 - Origem.y());

// Pixels of a table's colour inside a rectangle of the picture.
int PixelsDaTabela(const QImage& img, QRect r)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += img.valid(x, y) && qRed(img.pixel(x, y)) > 170 && qGreen(img.pixel(x, y)) > 200 &&
                 qBlue(img.pixel(x, y)) > 170 && qGreen(img.pixel(x, y)) > qRed(img.pixel(x, y)) + 10;
    return n;
}

QStringList TextosDoSvg(const QString& svg)
{
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file(QFile::encodeName(svg).constData()));
    QStringList textos;
    for (const pugi::xpath_node& n : doc.select_nodes("//text"))
        textos << QString::fromUtf8(n.node().text().get()).trimmed();
    return textos;
}

} // namespace

TEST(CliAlemDaSuperficie, CadaFormatoTemTodosOsObjetos)
{
    QTemporaryDir pasta;
    for (const char* ext : {"png", "bmp", "jpg", "svg", "pdf"}) {
        const Saida s = Roda({"render", Alem, pasta.filePath(QStringLiteral("a.") + ext)});
        EXPECT_EQ(s.codigo, 0) << ext << ": " << s.erro.toStdString();
    }
    // The bitmaps hold both far tables, each where it lies from the picture's corner.
    const QImage png(pasta.filePath("a.png"));
    ASSERT_EQ(png.size(), TamanhoAlem);
    for (QPoint canto : {LongeEm, AcimaEm}) {
        const QRect onde(canto - Origem, Tabela);
        EXPECT_GT(PixelsDaTabela(png, onde), Tabela.width() * 10) << canto.x() << "," << canto.y();
    }
    EXPECT_EQ(QImage(pasta.filePath("a.bmp")), png);
    const QImage jpg(pasta.filePath("a.jpg"));
    ASSERT_EQ(jpg.size(), TamanhoAlem);
    EXPECT_GT(PixelsDaTabela(jpg, QRect(LongeEm - Origem, Tabela)), Tabela.width() * 10);

    // The vectors take the same area and keep every name as text.
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(QFile::encodeName(pasta.filePath("a.svg")).constData()));
    EXPECT_EQ(QString::fromUtf8(doc.child("svg").attribute("viewBox").value()),
              QStringLiteral("0 0 %1 %2").arg(TamanhoAlem.width()).arg(TamanhoAlem.height()));
    const QStringList textos = TextosDoSvg(pasta.filePath("a.svg"));
    const QString texto = QString::fromUtf8(Executa("pdftotext", {pasta.filePath("a.pdf"), "-"}));
    for (const QString& nome : NomesAlem) {
        EXPECT_TRUE(std::any_of(textos.begin(), textos.end(), [&](const QString& t) { return t.startsWith(nome); }))
            << nome.toStdString();
        EXPECT_TRUE(texto.contains(nome)) << nome.toStdString();
    }
    const QString info = QString::fromUtf8(Executa("pdfinfo", {pasta.filePath("a.pdf")}));
    const QRegularExpressionMatch m = QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+) pts").match(info);
    ASSERT_TRUE(m.hasMatch()) << info.toStdString();
    EXPECT_NEAR(m.captured(1).toDouble(), TamanhoAlem.width() * 0.75, 1.0);
    EXPECT_NEAR(m.captured(2).toDouble(), TamanhoAlem.height() * 0.75, 1.0);
}

TEST(CliAlemDaSuperficie, BitmapGrandeDemaisDizPorQueEVetoresNao)
{
    // Longe moved 900,000 pixels right: no bitmap of that width is made, and none is
    // written cut; the vectors hold it.
    QTemporaryDir pasta;
    QFile f(Alem);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    ASSERT_TRUE(bytes.contains("<Left Valor=\"6000\"/>"));
    const QString enorme = pasta.filePath("enorme.xml");
    Escreve(enorme, bytes.replace("<Left Valor=\"6000\"/>", "<Left Valor=\"900000\"/>"));
    const int largura = 900000 + Tabela.width() + 5 - Origem.x();
    for (const char* ext : {"png", "bmp", "jpg"}) {
        const QString saida = pasta.filePath(QStringLiteral("e.") + ext);
        const Saida s = Roda({"render", enorme, saida});
        EXPECT_EQ(s.codigo, 1) << ext;
        EXPECT_TRUE(s.erro.contains(QStringLiteral("%1 x %2 pixels").arg(largura).arg(TamanhoAlem.height())))
            << s.erro.toStdString();
        EXPECT_TRUE(s.erro.contains(saida)) << s.erro.toStdString();
        EXPECT_FALSE(QFile::exists(saida)) << ext;
    }
    ASSERT_EQ(Roda({"render", enorme, pasta.filePath("e.svg")}).codigo, 0);
    EXPECT_TRUE(TextosDoSvg(pasta.filePath("e.svg")).contains("Longe"));
    ASSERT_EQ(Roda({"render", enorme, pasta.filePath("e.pdf")}).codigo, 0);
    EXPECT_TRUE(QString::fromUtf8(Executa("pdftotext", {pasta.filePath("e.pdf"), "-"})).contains("Longe"));
}
