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
