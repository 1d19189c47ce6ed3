// Printing a schema as a grid of pages: which pages hold content, the pages cut out of
// the capture, fitting a page to the paper, the print manager and the preview, printing
// into a PDF file, and the BMP and JPEG exports from the main window.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <cmath>
#include <deque>

#include "janela/caixas.h"
#include "impressao/formview.h"
#include "impressao/imager.h"
#include "impressao/impress.h"
#include "janela.h"
#include "objects/entidade.h"
#include "objects/texto.h"
#include "documento/abertos.h"
#include "render.h"

namespace {

// Joins icon number, title and text with bars, the same form in which CaixasDoTeste lists the
// boxes it has seen, so that the result can be compared directly with an entry of vistas.
QString Caixa(caixas::Icone icone, const QString& titulo, const QString& texto)
{
    return QString::number(icone) + u'|' + titulo + u'|' + texto;
}

// Entities placed at the given rectangles of a document.
void Coloca(TModelo& m, const std::vector<QRect>& retangulos)
{
    // The entities are made with new and handed their model in the constructor; nothing here
    // deletes them. The order of the rectangles is the order of creation.
    for (const QRect& r : retangulos) {
        auto* e = new TEntidade(&m);
        e->SetBounds(r.x(), r.y(), r.width(), r.height());
    }
}

// The print dialog answered with a PDF file (or cancelled).
struct SaidaPdf {
    QString arquivo;
    // Read when the dialog is called, not when this object is built, so a test can still set it to
    // false after construction.
    bool confirma = true;
    // Counts the calls of the print dialog: 0 shows that printing stopped before asking, 1 that a
    // print of several pages asked only once.
    int pedidos = 0;
    // Stands in for the print dialog: it turns the printer to PDF output and names the file even
    // when it then answers false. The lambda holds this, so the object must stay where it was
    // built while the replacement is in force.
    Troca<std::function<bool(QPrinter&)>> troca{TvxFmImpress::ConfiguraImpressora, [this](QPrinter& p) {
                                                    ++pedidos;
                                                    p.setOutputFormat(QPrinter::PdfFormat);
                                                    p.setOutputFileName(arquivo);
                                                    return confirma;
                                                }};
    explicit SaidaPdf(QString a) : arquivo(std::move(a)) {}
};

// Equal pictures, or the first pixel where they differ.
testing::AssertionResult MesmaImagem(const QImage& a, const QImage& b)
{
    // Both pictures are brought to one format without alpha first, so that a difference in storage
    // format alone does not count as a difference in the picture.
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    if (x.size() != y.size())
        return testing::AssertionFailure()
               << "tamanhos " << x.width() << "x" << x.height() << " e " << y.width() << "x" << y.height();
    // The whole comparison decides; the pixel loop below serves only to name the first differing
    // place in the failure message, going row by row from the top left.
    if (x == y)
        return testing::AssertionSuccess();
    for (int j = 0; j < x.height(); ++j)
        for (int i = 0; i < x.width(); ++i)
            if (x.pixel(i, j) != y.pixel(i, j))
                return testing::AssertionFailure()
                       << "pixel (" << i << ", " << j << "): " << std::hex << x.pixel(i, j) << " e " << y.pixel(i, j);
    return testing::AssertionFailure();
}

// Counts the page objects in the raw bytes of the file. A file that cannot be opened or does not
// start with the PDF mark gives -1, which no expected page count can equal.
int PaginasDoPdf(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // Latin-1 turns each byte into one character, so binary streams pass through the search below
    // without decoding errors. The pattern takes "/Type /Page" and "/Type/Page", while the
    // look-ahead refuses "/Type /Pages".
    const QByteArray bytes = f.readAll();
    if (!bytes.startsWith("%PDF"))
        return -1;
    // Each page object, not the page tree ("/Type /Pages").
    return static_cast<int>(
        QString::fromLatin1(bytes).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
}

// Three entities: one in the top-left page, two reaching the pages around (1700, 900).
const std::vector<QRect> Espalhado = {QRect(20, 20, 120, 60), QRect(900, 700, 120, 60), QRect(1580, 840, 120, 60)};

} // namespace

// ---------------------------------------------------------------------------
// the grid

TEST(ImpressaoGrade, PaginasComConteudo)
{
    // The expected limits follow from whole-pixel cells of the 500 x 250 drawing scaled by 8 to
    // the 4000 x 2000 surface. With 5 x 3 pages a cell is 100 x 83, so the second column starts at
    // 800 and the second row at 664. Content of 1700 x 900 therefore passes the column starts 0,
    // 800 and 1600 and the row starts 0 and 664, which gives pages 1, 2, 3, 6, 7 and 8.
    const QSize grade(500, 250), superficie(4000, 2000);
    struct Caso {
        int colunas, linhas;
        QSize conteudo;
        std::vector<int> paginas;
    } casos[] = {
        {5, 3, {300, 200}, {1}},                 // everything in the top-left corner
        {5, 3, {0, 0}, {}},                      // empty schema
        {1, 1, {10, 10}, {1}},                   // one page for everything
        {5, 3, {1700, 900}, {1, 2, 3, 6, 7, 8}}, // three across, two down
        {5, 3, {800, 664}, {1}},                 // a page's corner exactly on the extent: out
        {5, 3, {801, 665}, {1, 2, 6, 7}},        // one pixel past it: in
        {3, 1, {2657, 10}, {1, 2, 3}},           // 166-pixel cells: the third starts at 2656
        {3, 1, {2656, 10}, {1, 2}},
        {5, 5, {4000, 2000}, {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                              14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}},
        {0, 3, {4000, 2000}, {}},
    };
    // Page numbers here start at 1 and run along a row before going down. An empty list is the
    // answer both for an empty schema and for a grid with no columns.
    for (const Caso& c : casos)
        EXPECT_EQ(PaginasComConteudo(c.colunas, c.linhas, grade, superficie, c.conteudo), c.paginas)
            << c.colunas << "x" << c.linhas << " conteúdo " << c.conteudo.width() << "x" << c.conteudo.height();
}

TEST(ImpressaoGrade, RetanguloDaPagina)
{
    // The page index k starts at 0 here, one less than the page number. Index 7 of 5 x 3 is column
    // 2, row 1, hence (1600, 666). Page sizes are whole divisions: 2000 / 3 is 666, so the third
    // row ends at 1998 and the last two pixel rows belong to no page. An index outside the grid
    // gives an empty rectangle, and a 0 x 0 grid counts as a single page over the whole surface.
    const QSize superficie(4000, 2000);
    struct Caso {
        int k, colunas, linhas;
        QRect esperado;
    } casos[] = {
        {0, 5, 3, {0, 0, 800, 666}},
        {7, 5, 3, {1600, 666, 800, 666}},
        {14, 5, 3, {3200, 1332, 800, 666}},
        {15, 5, 3, {}},
        {-1, 5, 3, {}},
        {2, 3, 2, {2666, 0, 1333, 1000}},
        {0, 0, 0, {0, 0, 4000, 2000}},
        {1, 0, 0, {}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(RetanguloDaPagina(c.k, c.colunas, c.linhas, superficie), c.esperado)
            << "página " << c.k << " de " << c.colunas << "x" << c.linhas;
}

TEST(ImpressaoGrade, CapturaCortaEPercorrePaginas)
{
    TModelo m;
    Coloca(m, Espalhado);
    TImager imager;
    // With the whole-area flag at its initial value the capture is the full surface, not just the
    // content, and the list of pages with content is ready straight after it.
    ASSERT_TRUE(imager.CapturaModelo(&m));
    EXPECT_EQ(imager.Imagem().size(), QSize(4000, 2000));
    EXPECT_TRUE(MesmaImagem(imager.Imagem(), RenderizaModelo(&m, QRect(0, 0, 4000, 2000))));
    EXPECT_EQ(imager.PaginasComDados(), (std::vector<int>{1, 2, 3, 6, 7, 8}));

    // Walking forth and back visits the pages with content in order, each cut out of
    // the capture unchanged.
    ASSERT_TRUE(imager.ContaPaginas());
    // After counting, the walk stands before the first page: there is no previous one, and the
    // first call of ProximaPagina gives page 1.
    EXPECT_EQ(imager.QtdPaginas(), 6);
    EXPECT_FALSE(imager.TemAnterior());
    std::vector<int> vistas;
    while (imager.TemProxima()) {
        const QImage pagina = imager.ProximaPagina();
        // Atual is the place in the list of pages with content, counted from 1, and not the page
        // number. At the fourth step Atual is 4, entry 3 of the list is page 6, and its rectangle
        // is that of index 5.
        const int numero = imager.PaginasComDados()[static_cast<size_t>(imager.Atual() - 1)];
        vistas.push_back(numero);
        EXPECT_TRUE(MesmaImagem(pagina, imager.Imagem().copy(RetanguloDaPagina(numero - 1, 5, 3, {4000, 2000}))))
            << numero;
    }
    EXPECT_EQ(vistas, (std::vector<int>{1, 2, 3, 6, 7, 8}));
    EXPECT_TRUE(imager.TemAnterior());
    // The walk ended at place 6, so one step back gives 5 and loads that page's picture.
    imager.PaginaAnterior();
    EXPECT_EQ(imager.Atual(), 5);
    EXPECT_FALSE(imager.Pagina().isNull());
    // Drops only the current page's picture; the capture stays, as the new grid below is cut from
    // it without capturing again.
    imager.LimpaPagina();
    EXPECT_TRUE(imager.Pagina().isNull());

    // A grid of one page gives the whole capture.
    imager.SetGrade(1, 1);
    EXPECT_EQ(imager.PaginasComDados(), std::vector<int>{1});
    // Each walk begins by counting again, since the number of pages has changed with the grid.
    ASSERT_TRUE(imager.ContaPaginas());
    EXPECT_EQ(imager.ProximaPagina().size(), QSize(4000, 2000));
    EXPECT_FALSE(imager.TemProxima());
}

TEST(ImpressaoGrade, AreaDoConteudoECapturaVazia)
{
    TModelo m;
    Coloca(m, {QRect(30, 40, 200, 100)});
    TImager imager;
    imager.CapturaModelo(&m);
    // Clearing the whole-area flag captures again, to the content plus 5.
    imager.SetAreaCompleta(false);
    // The entity ends at 30 + 200 = 230 across and 40 + 100 = 140 down; with the margin of 5 the
    // picture is 235 x 145, still starting at the surface's corner (0, 0).
    EXPECT_EQ(imager.Imagem().size(), QSize(235, 145));
    EXPECT_TRUE(MesmaImagem(imager.Imagem(), RenderizaModelo(&m, QRect(0, 0, 235, 145))));
    // Setting the flag back captures again as well, so a caller needs no further call to
    // CapturaModelo.
    imager.SetAreaCompleta(true);
    EXPECT_EQ(imager.Imagem().size(), QSize(4000, 2000));

    // The same imager takes a second, empty model: the pages of the earlier capture must not
    // linger. With nothing to count, ContaPaginas answers false and asking for a page gives a null
    // picture.
    TModelo vazio;
    imager.CapturaModelo(&vazio);
    EXPECT_TRUE(imager.PaginasComDados().empty());
    EXPECT_FALSE(imager.ContaPaginas());
    EXPECT_TRUE(imager.ProximaPagina().isNull());
}

TEST(ImpressaoGrade, SombreiaAsPaginasSemConteudo)
{
    TModelo m;
    Coloca(m, {QRect(10, 10, 100, 50)});
    TImager imager;
    imager.CapturaModelo(&m);
    // The drawing is made at the grid's own size and filled with white first, so that an untouched
    // cell can be told from a shaded one.
    QImage figura(TamanhoDaGrade, QImage::Format_RGB32);
    figura.fill(Qt::white);
    QPainter p(&figura);
    imager.DesenhaGrade(&p);
    // Painting is ended before the pixels are read, so that all the drawing has reached the
    // picture.
    p.end();
    // 5 x 3 cells of 100 x 83: only the first is left as it was.
    EXPECT_EQ(figura.pixel(50, 40), qRgb(255, 255, 255));
    // One point in each of four empty cells: columns 1 and 4 of the first row, column 0 of the
    // second and column 4 of the third. They reach the far end of both directions.
    for (QPoint celula : {QPoint(150, 40), QPoint(450, 40), QPoint(50, 120), QPoint(450, 200)})
        EXPECT_EQ(figura.pixel(celula), qRgb(19, 0, 1)) << celula.x() << "," << celula.y();
}

namespace {

// alem.xml: tables of 134 x 66 at (40, 40), at (6000, 3500), beyond the surface's
// corner, and at (-300, -200), left of and above it.
const QString Alem = QStringLiteral(VEXMAR_FIXTURES "/esquemas/alem.xml");
// A QRect includes its bottom right point, so Longe ends at (6133, 3565). The content's area below
// then runs from (-305, -205) to (6138, 3570), 6444 x 3776 pixels, and the pages' area to (6999,
// 3999), 7305 x 4205 pixels.
const QRect Longe(6000, 3500, 134, 66), Acima(-300, -200, 134, 66);
// What the content's picture takes: 5 pixels past both far tables.
const QRect AreaAlem(Acima.topLeft() - QPoint(5, 5), Longe.bottomRight() + QPoint(5, 5));
// What the pages divide: the surface, grown to 7000 x 4000 to hold Longe, from the
// corner past Acima.
const QRect PaginasAlem(AreaAlem.topLeft(), QPoint(6999, 3999));

// Pixels of a table's colour inside a rectangle of a picture.
int PixelsDaTabela(const QImage& img, QRect r)
{
    // The rectangle may reach outside the picture: valid is tested first and keeps pixel from
    // being called there. Points outside simply add nothing.
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += img.valid(x, y) && img.pixel(x, y) == qRgb(0xC0, 0xDC, 0xC0);
    return n;
}

} // namespace

TEST(ImpressaoGrade, ObjetosAlemDaSuperficieCapturadosEPaginados)
{
    TDocumentos docs;
    TModelo* m = docs.CriaModelo(Alem, false);
    ASSERT_TRUE(m);
    TImager imager;
    ASSERT_TRUE(imager.CapturaModelo(m));
    // The pages divide the surface grown to hold both far tables, from the corner past
    // the one above and left of it.
    EXPECT_EQ(QSize(m->Width(), m->Height()), QSize(7000, 4000));
    // Size checks are ASSERTs because the pixel comparisons after them make sense only for a
    // picture of this size.
    ASSERT_EQ(imager.Superficie(), PaginasAlem.size());
    ASSERT_EQ(imager.Imagem().size(), PaginasAlem.size());
    EXPECT_TRUE(MesmaImagem(imager.Imagem(), RenderizaModelo(m, PaginasAlem)));
    // Subtracting the area's corner turns schema coordinates into picture coordinates: Acima lands
    // at (5, 5) and Longe at (6305, 3705). A table has 134 x 66 = 8844 pixels, so more than 1000
    // of its colour shows that it was drawn, with room for its border and text.
    for (const QRect& tabela : {Longe, Acima})
        EXPECT_GT(PixelsDaTabela(imager.Imagem(), tabela.translated(-AreaAlem.topLeft())), 1000) << tabela.x();

    // The page that holds Longe is one of the pages with content, and its picture
    // shows the table.
    int k = -1;
    // Pages are 7305 / 5 = 1461 wide and 4205 / 3 = 1401 high. The point (6305, 3705) falls in
    // column 4, row 2, which is index 14.
    for (int i = 0; i < 15; ++i)
        if (RetanguloDaPagina(i, 5, 3, imager.Superficie()).contains(Longe.topLeft() - AreaAlem.topLeft()))
            k = i;
    ASSERT_GE(k, 0);
    // The list holds page numbers from 1 while k counts from 0, hence k + 1 in the search.
    const std::vector<int>& paginas = imager.PaginasComDados();
    EXPECT_NE(std::find(paginas.begin(), paginas.end(), k + 1), paginas.end()) << k + 1;
    const QRect pagina = RetanguloDaPagina(k, 5, 3, imager.Superficie());
    // Two shifts are needed here: from the schema to the capture, then from the capture to the
    // page. With the page's corner at (5844, 2802) the table lies at (461, 903) in the page's
    // picture.
    EXPECT_GT(PixelsDaTabela(imager.PaginaImagem(k), Longe.translated(-AreaAlem.topLeft() - pagina.topLeft())), 1000);

    // The capture of the content alone starts at the same corner.
    imager.SetAreaCompleta(false);
    EXPECT_TRUE(MesmaImagem(imager.Imagem(), RenderizaModelo(m, AreaAlem)));
}

TEST(ImpressaoGrade, SuperficieComTudoDentroFicaComoEra)
{
    // An object on the surface's far edge: the pages divide the surface itself, and the
    // content's picture stops at it.
    TModelo m;
    // The second entity ends exactly at 3900 + 100 = 4000 and 1950 + 50 = 2000. One pixel more
    // would lie outside the surface, so this is the largest content that must not make it grow.
    Coloca(m, {QRect(40, 40, 100, 50), QRect(3900, 1950, 100, 50)});
    TImager imager;
    ASSERT_TRUE(imager.CapturaModelo(&m));
    EXPECT_EQ(imager.Superficie(), QSize(4000, 2000));
    EXPECT_EQ(imager.Imagem().size(), QSize(4000, 2000));
    // The content plus 5 would be 4005 x 2005; the expected size shows the margin cut off at the
    // surface's edge.
    imager.SetAreaCompleta(false);
    EXPECT_EQ(imager.Imagem().size(), QSize(4000, 2000));
}

// ---------------------------------------------------------------------------
// fitting a page to the paper

TEST(ImpressaoFolha, TamanhoNaFolha)
{
    // The page is scaled to the paper's width unless its height would then be too great. 800 x 400
    // on 4000 x 6000 grows five times to 4000 x 2000; 400 x 800 would become 8000 high, so the
    // height rules and the width is 3000. For 3 x 7 on 10 x 10 the width is 30 / 7 = 4.28, rounded
    // to 4. A zero side in either size gives a default QSize, which is invalid, instead of a
    // division by zero.
    struct Caso {
        QSize imagem, folha, esperado;
    } casos[] = {
        {{800, 400}, {4000, 6000}, {4000, 2000}}, // wide: fitted to the paper's width
        {{400, 800}, {4000, 6000}, {3000, 6000}}, // tall: fitted to the paper's height
        {{100, 100}, {500, 500}, {500, 500}},     // exactly the width: the width rules
        {{3, 7}, {10, 10}, {4, 10}},              // rounded to the nearest pixel
        {{7, 3}, {10, 10}, {10, 4}},
        {{0, 5}, {10, 10}, {}},
        {{5, 5}, {0, 0}, {}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TamanhoNaFolha(c.imagem, c.folha), c.esperado)
            << c.imagem.width() << "x" << c.imagem.height() << " em " << c.folha.width() << "x" << c.folha.height();
}

// ---------------------------------------------------------------------------
// the print manager and the preview

TEST(ImpressaoGerenciador, JanelaEGrade)
{
    TvxDM dm;
    TvxFmImpress imp(dm, nullptr);
    EXPECT_EQ(imp.windowTitle(), QStringLiteral("Gerenciador de impressão"));
    EXPECT_EQ(imp.size(), QSize(510, 412));
    EXPECT_EQ(imp.Area()->geometry(), QRect(5, 65, 500, 250));
    const QStringList itens = {"01", "02", "03", "04", "05"};
    // Both lists offer the same five entries, so the grid goes from 1 x 1 to 5 x 5, and the entry
    // at index i means i + 1 columns or rows.
    for (QComboBox* c : {imp.Horizontal(), imp.Vertical()}) {
        QStringList vistos;
        for (int i = 0; i < c->count(); ++i)
            vistos << c->itemText(i);
        EXPECT_EQ(vistos, itens);
    }
    EXPECT_EQ(imp.Horizontal()->currentText(), QStringLiteral("05"));
    EXPECT_EQ(imp.Vertical()->currentText(), QStringLiteral("03"));
    EXPECT_EQ(imp.Imager().Colunas(), 5);
    EXPECT_EQ(imp.Imager().Linhas(), 3);
    EXPECT_TRUE(imp.Imager().AreaCompleta());
    for (const char* nome : {"Visualizar", "ConfImpress", "Imprimir", "Fechar", "ExBMP", "ExM"})
        EXPECT_NE(imp.Acao(nome), nullptr) << nome;

    // The lists set the grid and the pages with content follow it.
    TModelo m;
    Coloca(m, Espalhado);
    // The capture comes before the grid is changed, so the pages checked below were worked out
    // again from an existing capture. Two columns and one row make pages of 2000 x 2000, and
    // content of 1700 x 900 fits in the first.
    imp.Imager().CapturaModelo(&m);
    imp.Horizontal()->setCurrentIndex(1);
    imp.Vertical()->setCurrentIndex(0);
    EXPECT_EQ(imp.Imager().Colunas(), 2);
    EXPECT_EQ(imp.Imager().Linhas(), 1);
    EXPECT_EQ(imp.Imager().PaginasComDados(), std::vector<int>{1});
}

TEST(ImpressaoGerenciador, SemDadosNadaAVisualizarNemImprimir)
{
    CaixasDoTeste cx;
    // The file is never written: the test expects the dialog not to be called at all, which
    // pedidos confirms.
    SaidaPdf saida(QStringLiteral("/nao/usado.pdf"));
    int previas = 0;
    Troca<std::function<void(TvxFmForm_view&)>> previa(TvxFmForm_view::Executa, [&](TvxFmForm_view&) { ++previas; });
    TvxDM dm;
    TvxFmImpress imp(dm, nullptr);
    TModelo vazio;
    imp.Imager().CapturaModelo(&vazio);
    imp.VisualizarExecute();
    imp.ImprimirExecute();
    const QString semDados =
        Caixa(caixas::Aviso, QStringLiteral("Aviso: Impressão"), QStringLiteral("Não há dados para imprimir!"));
    // One warning from each command. The preview and the print dialog must both stay closed, so
    // the check for content comes before either opens.
    EXPECT_EQ(cx.vistas, QStringList({semDados, semDados}));
    EXPECT_EQ(previas, 0);
    EXPECT_EQ(saida.pedidos, 0);
}

TEST(ImpressaoGerenciador, ImprimeCadaPaginaComDadosNumSoArquivo)
{
    struct Caso {
        std::vector<QRect> objetos;
        int paginas;
    } casos[] = {{{QRect(10, 10, 150, 80)}, 1}, {Espalhado, 6}};
    // Folder, message recorder and manager are all new for each case, so no file or message from
    // the first case can satisfy the second.
    for (const Caso& c : casos) {
        QTemporaryDir dir;
        CaixasDoTeste cx;
        SaidaPdf saida(dir.filePath(QStringLiteral("modelo.pdf")));
        TvxDM dm;
        TvxFmImpress imp(dm, nullptr);
        TModelo m;
        Coloca(m, c.objetos);
        imp.Imager().CapturaModelo(&m);
        imp.ImprimirExecute();
        // The six pages belong to one print job: the dialog is asked once, one file results and
        // one message closes the job.
        EXPECT_EQ(saida.pedidos, 1);
        EXPECT_EQ(PaginasDoPdf(saida.arquivo), c.paginas);
        EXPECT_EQ(cx.vistas, QStringList{Caixa(caixas::Informacao, QStringLiteral("Aviso: Impressão"),
                                               QStringLiteral("Relatório impresso!"))});
        // Printing walks through the imager's pages and leaves no current page behind, which would
        // otherwise hold a picture after the job.
        EXPECT_TRUE(imp.Imager().Pagina().isNull());
    }
}

TEST(ImpressaoGerenciador, SaidaQueNaoAbreOuCancelada)
{
    QTemporaryDir dir;
    // An ordinary file used below as if it were a folder. Opening anything under it fails for any
    // user, which a folder without write permission would not guarantee.
    QFile arquivo(dir.filePath(QStringLiteral("arquivo")));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    TvxDM dm;
    TvxFmImpress imp(dm, nullptr);
    TModelo m;
    Coloca(m, {QRect(10, 10, 150, 80)});
    imp.Imager().CapturaModelo(&m);
    {
        // A folder that is a file: nothing can be written there.
        CaixasDoTeste cx;
        SaidaPdf saida(dir.filePath(QStringLiteral("arquivo/modelo.pdf")));
        imp.ImprimirExecute();
        EXPECT_EQ(cx.vistas, QStringList{Caixa(caixas::Erro, QStringLiteral("Erro"),
                                               QStringLiteral("Não foi possível imprimir!\rSaída: ") + saida.arquivo)});
    }
    {
        CaixasDoTeste cx;
        SaidaPdf saida(dir.filePath(QStringLiteral("cancelado.pdf")));
        // Set after construction: the replacement still names the file, but answers as if the user
        // had cancelled. Neither a message nor a file may follow.
        saida.confirma = false;
        imp.ImprimirExecute();
        EXPECT_TRUE(cx.vistas.isEmpty());
        EXPECT_FALSE(QFile::exists(saida.arquivo));
    }
}

TEST(ImpressaoGerenciador, ConfImpressMostraOAjusteDaPagina)
{
    TvxDM dm;
    TvxFmImpress imp(dm, nullptr);
    // Keeps the address of the printer handed to the page set-up, to show that it is the manager's
    // own and not a copy whose settings would be lost.
    QPrinter* vista = nullptr;
    Troca<std::function<bool(QPrinter&)>> troca(TvxFmImpress::ConfiguraPagina, [&](QPrinter& p) {
        vista = &p;
        p.setPageOrientation(QPageLayout::Landscape);
        return true;
    });
    // Portrait is fixed first, so that the change to landscape can be seen whatever orientation
    // the default printer starts with.
    imp.Impressora().setPageOrientation(QPageLayout::Portrait);
    const QSize retrato = imp.AreaImprimivel();
    ASSERT_LT(retrato.width(), retrato.height());
    imp.Acao("ConfImpress")->trigger();
    // The set-up changes the printer every later print uses.
    EXPECT_EQ(vista, &imp.Impressora());
    EXPECT_GT(imp.AreaImprimivel().width(), imp.AreaImprimivel().height());
}

TEST(ImpressaoPrevia, PassosContadorEPagina)
{
    struct Caso {
        std::vector<QRect> objetos;
        QStringList contadores; // after showing, then after each "Próxima"
    } casos[] = {
        {{QRect(10, 10, 150, 80)}, {"1 de 1"}},
        {Espalhado, {"1 de 6", "2 de 6", "3 de 6", "4 de 6", "5 de 6", "6 de 6"}},
    };
    for (const Caso& c : casos) {
        TvxDM dm;
        TvxFmImpress imp(dm, nullptr);
        TModelo m;
        Coloca(m, c.objetos);
        imp.Imager().CapturaModelo(&m);
        QStringList contadores;
        // The expectations inside the replacement would pass unnoticed if it were never called;
        // this count proves that the preview opened exactly once.
        int mostradas = 0;
        Troca<std::function<void(TvxFmForm_view&)>> troca(TvxFmForm_view::Executa, [&](TvxFmForm_view& v) {
            ++mostradas;
            EXPECT_EQ(v.windowTitle(), QStringLiteral("Visualizar impressão"));
            EXPECT_FALSE(v.Anterior()->isEnabled());
            // Each round adds one counter text, so the size of the list is the number of the page
            // on show. The loop ends when "Próxima" is disabled: after one round for a single
            // page, after six for the spread entities.
            for (;;) {
                contadores << v.Contador()->text();
                // "Anterior" only past the first page, "Próxima" only before the last.
                EXPECT_EQ(v.Anterior()->isEnabled(), contadores.size() > 1) << qPrintable(contadores.last());
                EXPECT_EQ(v.Proxima()->isEnabled(), contadores.size() < c.contadores.size())
                    << qPrintable(contadores.last());
                if (!v.Proxima()->isEnabled())
                    break;
                v.Proxima()->trigger();
            }
            // Goes from the last page to the one before it, "5 de 6" in the longer case. With a
            // single page the action is disabled and triggering it does nothing, which is why the
            // counter is compared only for several pages.
            v.Anterior()->trigger();
            v.show();
            QTest::keyClick(&v, Qt::Key_Escape);
            EXPECT_FALSE(v.isVisible());
            if (c.contadores.size() > 1) {
                EXPECT_EQ(v.Contador()->text(), c.contadores[c.contadores.size() - 2]);
            }
        });
        imp.VisualizarExecute();
        EXPECT_EQ(mostradas, 1);
        EXPECT_EQ(contadores, c.contadores);
        EXPECT_TRUE(imp.Imager().Pagina().isNull());
    }
}

TEST(ImpressaoPrevia, PaginaNoTamanhoDoPapelEZoom)
{
    TvxDM dm;
    TvxFmImpress imp(dm, nullptr);
    // Paper and orientation are fixed so that the sheet is taller than wide, which the checks on
    // the page's width further down depend on.
    imp.Impressora().setPageSize(QPageSize(QPageSize::A4));
    imp.Impressora().setPageOrientation(QPageLayout::Portrait);
    TModelo m;
    Coloca(m, {QRect(10, 10, 700, 300)});
    imp.Imager().CapturaModelo(&m);
    const QSize area = imp.AreaImprimivel();
    bool visto = false;
    Troca<std::function<void(TvxFmForm_view&)>> troca(TvxFmForm_view::Executa, [&](TvxFmForm_view& v) {
        visto = true;
        EXPECT_EQ(v.Zoom()->currentText(), QStringLiteral("100%"));
        EXPECT_EQ(v.Zoom()->count(), 13);
        // The last index goes back below the first two, so the page must be able to shrink again
        // as well as grow.
        for (int indice : {3, 6, 0}) {
            v.Zoom()->setCurrentIndex(indice);
            const double f = TvxFmForm_view::Fatores[static_cast<size_t>(indice)];
            // The panel is the printable area divided by 10.4 and multiplied by the zoom factor,
            // rounded up. The expected size uses the same order of operations as the comparison
            // needs to be exact to the pixel.
            const int w = static_cast<int>(std::ceil(area.width() / 10.4 * f));
            const int h = static_cast<int>(std::ceil(area.height() / 10.4 * f));
            // A page narrower than the window less 15 is centred, any other starts at 15. In a
            // window 600 wide, for example, a page of 400 starts at (600 - 400 - 15) / 2 = 92.
            const int esquerda = w < v.width() - 15 ? (v.width() - w - 15) / 2 : 15;
            EXPECT_EQ(v.FatorZoom(), f);
            EXPECT_EQ(v.Pagina()->geometry(), QRect(esquerda, 15, w, h)) << indice;
            // The page picture fills the panel, the page drawn at the top left fitted to
            // its width (the captured page is wider than the paper's proportions).
            const QImage quadro = v.Img()->pixmap().toImage();
            // An ASSERT inside the lambda leaves only the lambda, not the test, so a wrong size
            // ends the remaining zoom steps while the lines after VisualizarExecute still run.
            ASSERT_EQ(quadro.size(), QSize(w, h)) << indice;
            // The captured page is 4000 / 5 = 800 by 2000 / 3 = 666. Scaled to the width w its
            // height is about 0.83 w, less than an upright sheet, so the bottom of the panel must
            // stay white.
            const QSize encaixe = TamanhoNaFolha(QSize(800, 666), quadro.size());
            EXPECT_EQ(encaixe.width(), w);
            EXPECT_EQ(quadro.pixel(w / 2, h - 1), qRgb(255, 255, 255));
            // Looks for a single pixel that is not white within the fitted page; both loops stop
            // at the first one found.
            bool desenhado = false;
            for (int y = 0; y < encaixe.height() && !desenhado; ++y)
                for (int x = 0; x < encaixe.width() && !desenhado; ++x)
                    desenhado = quadro.pixel(x, y) != qRgb(255, 255, 255);
            EXPECT_TRUE(desenhado) << indice;
        }
    });
    imp.VisualizarExecute();
    EXPECT_TRUE(visto);
}

TEST(ImpressaoPrevia, ImprimeAPaginaAtual)
{
    QTemporaryDir dir;
    CaixasDoTeste cx;
    SaidaPdf saida(dir.filePath(QStringLiteral("pagina.pdf")));
    TvxDM dm;
    TvxFmImpress imp(dm, nullptr);
    TModelo m;
    Coloca(m, Espalhado);
    imp.Imager().CapturaModelo(&m);
    Troca<std::function<void(TvxFmForm_view&)>> troca(TvxFmForm_view::Executa, [&](TvxFmForm_view& v) {
        // One step forward makes page 2 current. Printing from the preview then gives a file of
        // one page, not all six, and must leave the counter where it was.
        v.Proxima()->trigger();
        v.Imprimir()->trigger();
        EXPECT_EQ(v.Contador()->text(), QStringLiteral("2 de 6"));
    });
    imp.VisualizarExecute();
    EXPECT_EQ(PaginasDoPdf(saida.arquivo), 1);
    EXPECT_EQ(cx.vistas, QStringList{Caixa(caixas::Informacao, QStringLiteral("Aviso: Impressão"),
                                           QStringLiteral("Página impressa!"))});
}

// ---------------------------------------------------------------------------
// the main window's commands

namespace {

// A main window whose schema holds the spread entities, the first one selected, saved
// as unmodified or not.
struct ComPasta {
    PastaTemporaria pasta; // before the window starts
};
// The order of the bases matters: ComPasta is built before the window and destroyed after it, so
// the temporary folder exists for the window's whole life.
struct JanelaComEsquema : ComPasta, Janela {
    TEntidade* selecionada = nullptr;
    explicit JanelaComEsquema(bool modificado = false) : Janela()
    {
        Coloca(*Modelo(), Espalhado);
        // Takes the first entity among the components. The cast gives null for any other kind of
        // component, so the search goes on until one fits and then leaves the pointer alone.
        for (TComponente* c : Modelo()->Componentes())
            if (!selecionada)
                selecionada = dynamic_cast<TEntidade*>(c);
        Modelo()->SelecionaObjeto(selecionada);
        // Events still waiting from the placing and selecting are handled first, and the modified
        // flag is set last, so that it holds the value the caller chose.
        QCoreApplication::processEvents();
        Modelo()->MarcaAlterado(modificado);
    }
    // The picture the exports must write: the content plus 5, without handles.
    QImage Esperada()
    {
        // The handles are hidden while the picture is made and shown again before returning, so
        // the window is left with its selection visible as the commands will find it. The extent
        // is (1700, 900), which gives a picture of 1705 x 905.
        Modelo()->MostraSelecaoDosDemais(nullptr, false);
        const QPoint fim = Modelo()->ExtensaoOcupada();
        QImage r = RenderizaModelo(Modelo(), QRect(0, 0, fim.x() + 5, fim.y() + 5));
        Modelo()->MostraSelecaoDosDemais(nullptr, true);
        return r;
    }
};

} // namespace

TEST(ImpressaoComandos, ImprimirMostraOGerenciadorComACapturaSemMarcas)
{
    // Both states are tried because the command must neither set the modified flag nor clear it.
    for (bool modificado : {false, true}) {
        JanelaComEsquema j(modificado);
        ASSERT_TRUE(j.selecionada && j.selecionada->Selecionado());
        int mostrado = 0;
        Troca<std::function<void(TvxFmImpress&)>> troca(TvxFmImpress::Executa, [&](TvxFmImpress& imp) {
            ++mostrado;
            EXPECT_EQ(&imp, j.janela.Impress());
            // Inside the manager the selection is off and the balloon hidden, so neither appears
            // in the capture. The checks after the command show the selection back and the capture
            // released.
            EXPECT_FALSE(j.selecionada->Selecionado());
            EXPECT_FALSE(j.Modelo()->Balao()->isVisible());
            EXPECT_EQ(imp.Imager().Imagem().size(), QSize(4000, 2000));
            EXPECT_EQ(imp.Imager().PaginasComDados(), (std::vector<int>{1, 2, 3, 6, 7, 8}));
        });
        j.janela.ImprimirExecute();
        EXPECT_EQ(mostrado, 1);
        EXPECT_TRUE(j.selecionada->Selecionado());
        EXPECT_TRUE(j.janela.Impress()->Imager().Imagem().isNull());
        EXPECT_EQ(j.Modelo()->Modificado(), modificado);
        EXPECT_TRUE(j.caixas.isEmpty());
    }
}

TEST(ImpressaoComandos, ExportaBmpEJpegDoConteudo)
{
    for (bool modificado : {false, true}) {
        JanelaComEsquema j(modificado);
        // Made before the commands run, so the exported file is compared with a picture that the
        // export cannot have influenced.
        const QImage esperada = j.Esperada();
        QStringList filtros;
        j.janela.DM().Resposta = [&](TvxDM::Dialogo d, QString& arquivo, int&) {
            // Records the dialog's settings as they are at the moment of the call. The entry is
            // added before the file name is chosen, so a size of 1 means the first call, the BMP.
            // The empty last field shows that no file name is proposed.
            filtros << QString::fromLatin1(TvxDM::Descreve(d).nome) + u'|' + j.janela.DM().Filtro[d] + u'|' +
                           j.janela.DM().Extensao[d] + u'|' + arquivo;
            arquivo = j.pasta.Caminho(filtros.size() == 1 ? QStringLiteral("m.bmp") : QStringLiteral("m.jpg"));
            return true;
        };
        j.janela.modExportBMPExecute();
        j.janela.modExportJPGExecute();
        EXPECT_EQ(filtros, QStringList({"SaveDialog|Imagem BMP|*.bmp|bmp|", "SaveDialog|Imagem JPG/Jpeg|*.jpg|jpg|"}));
        // The shared dialog gets its own filter back.
        EXPECT_EQ(j.janela.DM().Filtro[TvxDM::SaveDialog], QStringLiteral("Imagem JPG|*.jpg"));

        QImage bmp(j.pasta.Caminho(QStringLiteral("m.bmp")), "BMP");
        ASSERT_EQ(bmp.size(), QSize(1705, 905));
        EXPECT_TRUE(MesmaImagem(bmp, esperada));
        QFile jpg(j.pasta.Caminho(QStringLiteral("m.jpg")));
        ASSERT_TRUE(jpg.open(QIODevice::ReadOnly));
        // The three bytes are the standard start of a JPEG file. As the format loses detail, only
        // the size of the picture is compared, not its pixels.
        EXPECT_TRUE(jpg.read(3).startsWith("\xFF\xD8\xFF"));
        EXPECT_EQ(QImage(jpg.fileName(), "JPG").size(), QSize(1705, 905));

        EXPECT_EQ(j.Modelo()->Modificado(), modificado);
        EXPECT_TRUE(j.selecionada->Selecionado());
        EXPECT_TRUE(j.caixas.isEmpty());
        EXPECT_TRUE(j.janela.Impress()->Imager().Imagem().isNull());
    }
}

TEST(ImpressaoComandos, GerenciadorMantemACapturaCompletaAposExportar)
{
    JanelaComEsquema j;
    TvxFmImpress& imp = *j.janela.Impress();
    // A full capture is taken first, as if the manager were already open; each export must swap it
    // for the content's and then put the full one back.
    imp.Imager().CapturaModelo(j.Modelo());
    j.janela.DM().Resposta = [&](TvxDM::Dialogo, QString& arquivo, int&) {
        // While the dialog is up the capture is the content's.
        EXPECT_EQ(imp.Imager().Imagem().size(), QSize(1705, 905));
        arquivo = j.pasta.Caminho(QStringLiteral("g.bmp"));
        return true;
    };
    imp.ExBMPExecute();
    EXPECT_TRUE(imp.Imager().AreaCompleta());
    EXPECT_EQ(imp.Imager().Imagem().size(), QSize(4000, 2000));
    j.janela.DM().Resposta = [&](TvxDM::Dialogo, QString& arquivo, int&) {
        arquivo = j.pasta.Caminho(QStringLiteral("g.jpg"));
        return true;
    };
    imp.ExMExecute();
    EXPECT_TRUE(imp.Imager().AreaCompleta());
    EXPECT_EQ(imp.Imager().Imagem().size(), QSize(4000, 2000));
    EXPECT_EQ(QImage(j.pasta.Caminho(QStringLiteral("g.jpg"))).size(), QSize(1705, 905));
}

TEST(ImpressaoComandos, ExportacaoQueNaoGravaAvisaENaoDeixaArquivo)
{
    struct Caso {
        // A pointer to the window's command, so that both exports go through the same steps and
        // differ only in file name and message.
        void (TvxFmPrincipal::*comando)();
        QString nome, mensagem;
    } casos[] = {
        {&TvxFmPrincipal::modExportBMPExecute, QStringLiteral("m.bmp"),
         QStringLiteral("Erro ao gravar aquivo bitmap!\rArquivo: ")},
        {&TvxFmPrincipal::modExportJPGExecute, QStringLiteral("m.jpg"),
         QStringLiteral("Erro ao gravar, gerar ou converter o arquivo para jpg!Arquivo: ")},
    };
    for (const Caso& c : casos) {
        JanelaComEsquema j;
        CaixasDoTeste cx;
        QFile arquivo(j.pasta.Caminho(QStringLiteral("arquivo")));
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.close();
        // The path leads through an ordinary file, so the picture cannot be written there.
        const QString destino = j.pasta.Caminho(QStringLiteral("arquivo/")) + c.nome;
        j.janela.DM().Resposta = [&](TvxDM::Dialogo, QString& a, int&) {
            a = destino;
            return true;
        };
        // The folder's listing is compared before and after, which would also reveal a partial or
        // temporary file left under another name.
        const QStringList antes = QDir(j.pasta.dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
        (j.janela.*c.comando)();
        EXPECT_EQ(cx.vistas, QStringList{Caixa(caixas::Erro, QStringLiteral("Erro"), c.mensagem + destino)});
        EXPECT_EQ(QDir(j.pasta.dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), antes);
        EXPECT_FALSE(j.Modelo()->Modificado());
    }
}

TEST(ImpressaoComandos, ObjetosAlemDaSuperficieEmCadaExportacao)
{
    // The folder is made before the window, in the same order that JanelaComEsquema gets from its
    // bases.
    ComPasta p;
    Janela j(Alem);
    ASSERT_TRUE(j.Modelo());
    int mostrado = 0;
    Troca<std::function<void(TvxFmImpress&)>> troca(TvxFmImpress::Executa, [&](TvxFmImpress& imp) {
        ++mostrado;
        EXPECT_EQ(imp.Imager().Imagem().size(), PaginasAlem.size());
    });
    j.janela.ImprimirExecute();
    EXPECT_EQ(mostrado, 1);

    const QStringList nomes = {"m.bmp", "m.jpg", "m.svg", "m.pdf"};
    // The answers are queued in the order of the four commands below; changing one order without
    // the other would give a picture the wrong file name.
    for (const QString& nome : nomes)
        j.respostasDialogo.push_back({true, p.pasta.Caminho(nome), 0});
    j.janela.modExportBMPExecute();
    j.janela.modExportJPGExecute();
    j.janela.ExportaVetorial(false);
    j.janela.ExportaVetorial(true);
    EXPECT_TRUE(j.caixas.isEmpty()) << j.caixas.join(u'\n').toStdString();
    const QImage bmp(p.pasta.Caminho("m.bmp"), "BMP");
    ASSERT_EQ(bmp.size(), AreaAlem.size());
    EXPECT_TRUE(MesmaImagem(bmp, RenderizaModelo(j.Modelo(), AreaAlem)));
    EXPECT_EQ(QImage(p.pasta.Caminho("m.jpg"), "JPG").size(), AreaAlem.size());
    QFile svg(p.pasta.Caminho("m.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QByteArray texto = svg.readAll();
    for (const char* nome : {">Perto</text>", ">Longe</text>", ">Acima</text>"})
        EXPECT_TRUE(texto.contains(nome)) << nome;
    // The drawing's size is the content's, 6444 x 3776, and its coordinates start at 0 although
    // the schema's area starts at (-305, -205).
    EXPECT_TRUE(
        texto.contains(QStringLiteral("viewBox=\"0 0 %1 %2\"").arg(AreaAlem.width()).arg(AreaAlem.height()).toUtf8()));
    EXPECT_TRUE(QFileInfo::exists(p.pasta.Caminho("m.pdf")));
}

TEST(ImpressaoComandos, EsquemaGrandeDemaisParaImagemDizPorQue)
{
    ComPasta p;
    QFile f(Alem);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    const QString enorme = p.pasta.Caminho("enorme.xml");
    {
        // The inner scope closes the file before the window opens it, so that all the bytes are on
        // disk. Moving the far table to 900000 makes the area too large for a picture.
        QFile e(enorme);
        ASSERT_TRUE(e.open(QIODevice::WriteOnly));
        e.write(bytes.replace("<Left Valor=\"6000\"/>", "<Left Valor=\"900000\"/>"));
    }
    Janela j(enorme);
    ASSERT_TRUE(j.Modelo());
    // The width goes from the corner at -305 to 5 past the moved table: 900000 + 134 + 5 + 305 =
    // 900444. The height is that of the pages' area, 4205.
    const QString tamanho =
        QStringLiteral("%1 x %2 pixels").arg(900000 + Longe.width() + 5 - AreaAlem.left()).arg(PaginasAlem.height());
    struct Caso {
        void (TvxFmPrincipal::*comando)();
        QString falha;
    } casos[] = {
        {&TvxFmPrincipal::ImprimirExecute,
         QStringLiteral("O Sistema Operacional não conseguiu gerar a página de impressão!")},
        {&TvxFmPrincipal::modExportBMPExecute,
         QStringLiteral("O Sistema Operacional não conseguiu gerar a página de impressão/exportação!")},
        {&TvxFmPrincipal::modExportJPGExecute,
         QStringLiteral("O Sistema Operacional não conseguiu gerar a página de impressão/exportação!")},
    };
    int mostrado = 0;
    Troca<std::function<void(TvxFmImpress&)>> troca(TvxFmImpress::Executa, [&](TvxFmImpress&) { ++mostrado; });
    for (const Caso& c : casos) {
        // Emptied before each command, so that the single box expected below belongs to that
        // command.
        j.caixas.clear();
        (j.janela.*c.comando)();
        ASSERT_EQ(j.caixas.size(), 1) << c.falha.toStdString();
        // The boxes the window's helper records have title and text only, without the icon number
        // that Caixa puts in front. The reason, with the size, follows the carriage return.
        EXPECT_TRUE(j.caixas[0].startsWith(QStringLiteral("Erro na Operação|") + c.falha + u'\r'))
            << j.caixas[0].toStdString();
        EXPECT_TRUE(j.caixas[0].contains(tamanho)) << j.caixas[0].toStdString();
    }
    // Nothing was shown or asked for, nothing written.
    EXPECT_EQ(mostrado, 0);
    EXPECT_TRUE(j.dialogos.isEmpty()) << j.dialogos.join(u'\n').toStdString();
    EXPECT_FALSE(j.Modelo()->Modificado());
}

// Printing and the pictures of a schema whose table lies at (9000, 7000): the pages
// divide the grown surface (10000 x 8000, and the margin past the table above and left
// of the corner); a picture is cut to the content.
TEST(ImpressaoGrade, PaginasDaSuperficieCrescida)
{
    TDocumentos docs;
    TModelo* m = docs.CriaModelo(QStringLiteral(VEXMAR_FIXTURES "/esquemas/longe.xml"), false);
    ASSERT_TRUE(m);
    const QRect longe(9000, 7000, 134, 66);
    // From (-305, -205) to (9999, 7999) the area is 10305 x 8205 pixels, so a page of the 5 x 3
    // grid is 2061 x 2735.
    const QRect paginas(Acima.topLeft() - QPoint(5, 5), QPoint(9999, 7999));
    TImager imager;
    ASSERT_TRUE(imager.CapturaModelo(m));
    EXPECT_EQ(imager.Superficie(), paginas.size());
    int k = -1;
    // The table's centre, (9066, 7032), lies at (9371, 7237) in the capture: column 4, row 2,
    // hence index 14 and page number 15.
    for (int i = 0; i < 15; ++i)
        if (RetanguloDaPagina(i, 5, 3, imager.Superficie()).contains(longe.center() - paginas.topLeft()))
            k = i;
    ASSERT_EQ(k, 14) << "the last page holds the far corner";
    const std::vector<int>& comDados = imager.PaginasComDados();
    EXPECT_NE(std::find(comDados.begin(), comDados.end(), 15), comDados.end());
    const QRect pagina = RetanguloDaPagina(k, 5, 3, imager.Superficie());
    // As the table's position is known in the schema, both the capture's corner and the page's
    // corner are taken off; it then lies at (1061, 1735) in the page's picture.
    EXPECT_GT(PixelsDaTabela(imager.PaginaImagem(k), longe.translated(-paginas.topLeft() - pagina.topLeft())), 1000);

    // The export area follows the content and not the grown surface: it ends 5 past the far table,
    // at (9138, 7070), and is 9444 x 7276 pixels.
    const QRect area = AreaDeExportacao(m);
    EXPECT_EQ(area, QRect(Acima.topLeft() - QPoint(5, 5), longe.bottomRight() + QPoint(5, 5)));
    EXPECT_GT(PixelsDaTabela(RenderizaModelo(m, area), longe.translated(-area.topLeft())), 1000);
}
