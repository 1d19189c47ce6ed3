#include <QCursor>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QTemporaryDir>

#include "base/canvas.h"
#include "conceitual.h"
#include "fixtures.h"
#include "objects/tabela.h"

TEST(NomeDoTipo, TabelaDeClasses)
{
    // An empty expected name means that the class has no display name. "tentidade" beside
    // "TEntidade" shows that letter case matters in the lookup.
    const std::pair<const char*, const char*> casos[] = {
        {"TAtributo", "Atributo"},
        {"TAutoRelacao", "Auto relacionamento"},
        {"TEntidadeAssoss", "Entidade associativa"},
        {"TEntidade", "Entidade"},
        {"TEspecializacao", "Especialização"},
        {"TTexto", "Observação"},
        {"TRelacao", "Relação"},
        {"TCardinalidade", "Cardinalidade"},
        {"TCampo", "Campo"},
        {"TTabela", "Tabela"},
        {"TLigaTabela", "Relacionamento"},
        {"TChildRelacao", ""},
        {"TBarraDeAtributos", ""},
        {"tentidade", ""},
    };
    for (auto [classe, nome] : casos)
        EXPECT_EQ(NomeDoTipo(classe), QString::fromUtf8(nome)) << classe;
}

// The faces the objects are sized for draw with the registered Tahoma, bold included,
// and with DejaVu Sans when its files are missing.
TEST(Fontes, TahomaRegistradaOuDejaVu)
{
    // All of these must end in the same face, including the name in another letter case and the
    // empty one.
    const char* const substituidas[] = {"Tahoma", "tahoma", "MS Sans Serif", "Verdana", "Segoe UI", ""};
    // QFontInfo reports the font that Qt matched, not the one requested, so this shows what would
    // really be drawn.
    auto desenhaCom = [](const QString& nome, uint8_t estilo) {
        TFonte f;
        f.Nome = nome;
        f.Estilo = estilo;
        return QFontInfo(f.QFontFor());
    };
    for (const char* nome : substituidas) {
        EXPECT_EQ(FamiliaInstalada(nome), QStringLiteral("Tahoma")) << nome;
        EXPECT_EQ(desenhaCom(nome, 0).family(), QStringLiteral("Tahoma")) << nome;
    }
    // The bold face is the font's own, not a regular one thickened.
    const QFontInfo negrito = desenhaCom(QStringLiteral("Tahoma"), fsBold);
    EXPECT_EQ(negrito.family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(negrito.styleName(), QStringLiteral("Bold"));
    // Arial has a substitute of its own, so Tahoma does not stand in for every name.
    EXPECT_EQ(FamiliaInstalada(QStringLiteral("Arial")), QStringLiteral("Liberation Sans"));

    // An empty directory plays the part of missing font files: the registration returns false and
    // Tahoma is no longer found, which the fallback checks below depend on.
    QTemporaryDir vazia;
    ASSERT_TRUE(vazia.isValid());
    EXPECT_FALSE(RegistraFontesDoPrograma(vazia.path()));
    for (const char* nome : substituidas) {
        EXPECT_EQ(FamiliaInstalada(nome), QStringLiteral("DejaVu Sans")) << nome;
        EXPECT_EQ(desenhaCom(nome, fsBold).family(), QStringLiteral("DejaVu Sans")) << nome;
    }
    // The registration is shared by the whole process, so the program's fonts are put back; tests
    // run afterwards would otherwise measure text with DejaVu Sans.
    EXPECT_TRUE(RegistraFontesDoPrograma());
    EXPECT_EQ(desenhaCom(QStringLiteral("Tahoma"), 0).family(), QStringLiteral("Tahoma"));
}

// Widths and heights are remembered per font: each must be what the font's metrics
// measure, for every face, size and style the objects use, and a change of the
// registered faces must not leave the previous faces' measures behind.
TEST(Fontes, MedidasLembradasComoAsDaFonte)
{
    auto confere = [](const char* quando) {
        const std::tuple<const char*, int, uint8_t> fontes[] = {
            {"Tahoma", 8, 0}, {"Tahoma", 8, fsBold}, {"Tahoma", 14, 0}, {"Arial", 8, 0}, {"Tahoma", 8, fsItalic},
        };
        const char* textos[] = {"codigo", "nome (0,n)", "Entidade_1", "", "WWWW iiii", "Conceição", "a\r\nb"};
        for (auto [nome, tamanho, estilo] : fontes) {
            TFonte f;
            f.Nome = QString::fromUtf8(nome);
            f.Tamanho = tamanho;
            f.Estilo = estilo;
            const QFontMetrics fm(f.QFontFor());
            // Twice: measured, then remembered.
            for (int vez = 0; vez < 2; ++vez) {
                EXPECT_EQ(AlturaDaFonte(f), fm.height()) << quando << nome << tamanho;
                for (const char* t : textos) {
                    EXPECT_EQ(LarguraDoTexto(f, QString::fromUtf8(t)), fm.horizontalAdvance(QString::fromUtf8(t)))
                        << quando << " " << nome << " " << tamanho << " " << t;
                }
            }
        }
    };
    confere("Tahoma registered: ");
    TFonte tahoma;
    const int larguraTahoma = LarguraDoTexto(tahoma, QStringLiteral("WWWW iiii"));
    QTemporaryDir vazia;
    ASSERT_TRUE(vazia.isValid());
    ASSERT_FALSE(RegistraFontesDoPrograma(vazia.path()));
    // DejaVu Sans draws these letters wider: a width kept from Tahoma would show here.
    EXPECT_NE(LarguraDoTexto(tahoma, QStringLiteral("WWWW iiii")), larguraTahoma);
    confere("DejaVu in its place: ");
    EXPECT_TRUE(RegistraFontesDoPrograma());
    EXPECT_EQ(LarguraDoTexto(tahoma, QStringLiteral("WWWW iiii")), larguraTahoma);
}

TEST(ContaLinhas, QuebrasDeLinha)
{
    const std::pair<QString, int> casos[] = {
        {"", 1}, {"abc", 1}, {"a\r\nb", 2}, {"a\rb\nc", 3}, {"a\n\rb", 3}, {"a\r\n\r\nb", 3}, {"\n", 2},
    };
    for (const auto& [texto, n] : casos)
        EXPECT_EQ(ContaLinhas(texto), n) << texto.toStdString();
}

TEST(CortaTexto, ReticenciasQuandoNaoCabe)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(11);
    const QFontMetrics fm(f);
    const QString longo = QStringLiteral("Nome de entidade muito comprido");
    EXPECT_EQ(CortaTexto(fm, 1000, longo), longo);
    // A text exactly as wide as the space still fits and is not cut.
    EXPECT_EQ(CortaTexto(fm, fm.horizontalAdvance(longo), longo), longo);

    const int largura = 80;
    const QString curto = CortaTexto(fm, largura, longo);
    // The length checks below subtract the three dots, so they mean nothing unless the dots are
    // there.
    ASSERT_TRUE(curto.endsWith(QLatin1String("...")));
    EXPECT_LE(fm.horizontalAdvance(curto), largura);
    // At most the last four characters are dropped before measuring.
    EXPECT_LE(curto.size() - 3, longo.size() - 4);
    // one character more would not fit
    const QString mais = longo.left(curto.size() - 3 + 1);
    EXPECT_GT(fm.horizontalAdvance(mais) + fm.horizontalAdvance("..."), largura);

    // When no character fits beside the dots, the dots come back alone, even for a space of 5
    // pixels.
    EXPECT_EQ(CortaTexto(fm, 5, QStringLiteral("ABCD")), QStringLiteral("..."));
    EXPECT_EQ(CortaTexto(fm, 5, QStringLiteral("WWWWWW")), QStringLiteral("..."));
}

TEST(TBase, CriacaoNoModelo)
{
    TModelo m;
    TObjetoTeste a(&m), b(&m);
    // Identifiers start at 1, and UltimoOID holds the last one given, not the next one.
    EXPECT_EQ(a.OID(), 1);
    EXPECT_EQ(b.OID(), 2);
    EXPECT_EQ(m.UltimoOID, 2);
    EXPECT_EQ(a.Width(), 102);
    EXPECT_EQ(a.Height(), 66);
    EXPECT_FALSE(a.Bloqueado());
    EXPECT_EQ(a.FontStyles(), fsBold);
    EXPECT_EQ(a.FontColor(), cores::clBlack);
    EXPECT_EQ(a.Font().Nome, m.Font().Nome);
    EXPECT_TRUE(m.Modificado());
    EXPECT_GT(b.zValue(), a.zValue());
    // The four handles are numbered from 1 and exist from creation, but stay hidden until the
    // object is selected.
    for (int i = 1; i <= 4; ++i)
        EXPECT_FALSE(a.Ponto(i)->isVisible());
    // Two objects give two components, so their eight handles are not counted. The size is
    // asserted because the next line indexes the list.
    ASSERT_EQ(m.Componentes().size(), 2u);
    EXPECT_EQ(m.Componentes()[0], &a);
}

TEST(TBase, MudancaDeLimitesRegistraDeslocamentoEPontos)
{
    TModeloTeste m;
    TObjetoTeste a(&m);
    int movidos = 0;
    a.AoMover = [&](TBase*) { ++movidos; };
    a.SetBounds(100, 50, 120, 80);
    EXPECT_EQ(movidos, 1);
    // The displacement is the old value minus the new one: 0 - 100 = -100, 0 - 50 = -50, 102 - 120
    // = -18 and 66 - 80 = -14.
    EXPECT_EQ(a.Deslocamento().Left, -100);
    EXPECT_EQ(a.Deslocamento().Top, -50);
    EXPECT_EQ(a.Deslocamento().Width, -18);
    EXPECT_EQ(a.Deslocamento().Height, -14);
    // The connection points are the middles of the left, top, right and bottom sides, in that
    // order. The centre is at 100 + 120 / 2 = 160 and 50 + 80 / 2 = 90.
    EXPECT_EQ(a.PontoDeLigacao(1), QPoint(100, 90));
    EXPECT_EQ(a.PontoDeLigacao(2), QPoint(160, 50));
    EXPECT_EQ(a.PontoDeLigacao(3), QPoint(220, 90));
    EXPECT_EQ(a.PontoDeLigacao(4), QPoint(160, 130));

    // A blocked object moves silently: no layout callback.
    a.SetBloqueado(true);
    a.SetBounds(0, 0, 120, 80);
    EXPECT_EQ(movidos, 1);
    // The points are still recomputed while the object is blocked: 0 + 80 / 2 = 40.
    EXPECT_EQ(a.PontoDeLigacao(1), QPoint(0, 40));
}

TEST(TBase, AlcasNosCantosEComParceiros)
{
    TModelo m;
    TObjetoTeste a(&m);
    a.SetBounds(100, 200, 60, 40);
    m.SelecionaObjeto(&a);
    EXPECT_TRUE(a.Selecionado());
    // Clockwise from the top left. The far handles start at 100 + 60 - 9 = 151 and 200 + 40 - 9 =
    // 231; being 6 wide, they end 3 pixels before the edge.
    const QPoint esperado[] = {{100, 200}, {100 + 60 - 9, 200}, {100 + 60 - 9, 200 + 40 - 9}, {100, 200 + 40 - 9}};
    // The first partner shares the handle's horizontal edge and the second its vertical edge:
    // handle 3, at the bottom right, has 4 and then 2.
    const int parceiros[4][2] = {{2, 4}, {1, 3}, {4, 2}, {3, 1}};
    for (int i = 1; i <= 4; ++i) {
        TPonto* p = a.Ponto(i);
        EXPECT_TRUE(p->isVisible());
        EXPECT_EQ(p->Indice(), i);
        EXPECT_EQ(QPoint(p->Left(), p->Top()), esperado[i - 1]) << i;
        EXPECT_EQ(p->Width(), 6);
        EXPECT_EQ(p->Parceiro(0), a.Ponto(parceiros[i - 1][0]));
        EXPECT_EQ(p->Parceiro(1), a.Ponto(parceiros[i - 1][1]));
        EXPECT_GT(p->zValue(), a.zValue());
    }
    EXPECT_EQ(a.Ponto(1)->cursor().shape(), Qt::SizeFDiagCursor);
    EXPECT_EQ(a.Ponto(2)->cursor().shape(), Qt::SizeBDiagCursor);
    m.SelecionaObjeto(nullptr);
    EXPECT_FALSE(a.Ponto(1)->isVisible());
}

TEST(TBase, RedimensionarPelaAlca)
{
    TModelo m;
    TObjetoTeste a(&m);
    a.SetBounds(100, 100, 100, 60);
    m.SelecionaObjeto(&a);
    TPonto* p3 = a.Ponto(3);

    // Drag the bottom-right handle 20 right and 10 down.
    p3->MouseDown(QPoint(2, 2));
    // Only the difference from the press counts: (22, 12) - (2, 2) = (20, 10), so 100 x 60 becomes
    // 120 x 70.
    p3->MouseMove(QPoint(22, 12));
    EXPECT_EQ(a.BoundsRect(), QRect(100, 100, 120, 70));
    EXPECT_EQ(a.Ponto(4)->Top(), p3->Top());
    EXPECT_EQ(a.Ponto(2)->Left(), p3->Left());
    p3->MouseUp();

    // Dragging the top-left handle past the far side would leave less than 10 pixels:
    // the bounds stay and the handles snap back.
    TPonto* p1 = a.Ponto(1);
    p1->MouseDown(QPoint(0, 0));
    // Going 115 to the right would leave a width of 120 - 115 = 5.
    p1->MouseMove(QPoint(115, 0));
    EXPECT_EQ(a.BoundsRect(), QRect(100, 100, 120, 70));
    EXPECT_EQ(QPoint(p1->Left(), p1->Top()), QPoint(100, 100));
    p1->MouseUp();
}

TEST(TBase, ArrastarParaForaVoltaAoModelo)
{
    // The surface grows up to its limit: past it, and left of and above it, a dragged
    // object is pushed back.
    constexpr int W = TModelo::LarguraMaxima, H = TModelo::AlturaMaxima;
    TModelo m;
    TObjetoTeste a(&m);
    a.SetBounds(W - 50, 10, 102, 66);
    const int antes = a.layouts;
    a.MouseDown(QPoint(10, 10), Qt::NoModifier);
    EXPECT_TRUE(a.Arrastando());
    EXPECT_FALSE(a.Selecionado()); // no handles during the drag
    a.MouseMove(QPoint(40, -20));  // 30 right, 30 up
    EXPECT_EQ(a.BoundsRect(), QRect(W - 20, -20, 102, 66));
    a.MouseUp();
    EXPECT_FALSE(a.Arrastando());
    EXPECT_EQ(a.BoundsRect(), QRect(W - 102, 0, 102, 66));
    EXPECT_EQ(m.Width(), W);
    EXPECT_TRUE(a.Selecionado());
    EXPECT_EQ(m.ObjetoAtual(), &a);
    EXPECT_FALSE(a.ReajustarAoSoltar());
    // one move, one silent push back, one layout on release
    EXPECT_EQ(a.layouts - antes, 3);

    // Bottom edge: tested with the old top.
    a.SetBounds(10, H - 10, 102, 66);
    a.EnquadraNoModelo();
    EXPECT_EQ(a.BoundsRect(), QRect(10, H - 66, 102, 66));
    EXPECT_TRUE(a.ReajustarAoSoltar());
}

TEST(TBase, CtrlOuShiftAlternaSemArrastar)
{
    TModelo m;
    TObjetoTeste a(&m), b(&m);
    m.SelecionaObjeto(&a);
    // With Ctrl the press only toggles b in the multiple selection; as no drag starts, the move
    // below leaves it at 0.
    b.MouseDown(QPoint(5, 5), Qt::ControlModifier);
    EXPECT_FALSE(b.Arrastando());
    EXPECT_TRUE(m.SelecaoMultipla().Contem(&b));
    b.MouseMove(QPoint(50, 50));
    EXPECT_EQ(b.Left(), 0);
    b.MouseDown(QPoint(5, 5), Qt::ShiftModifier);
    EXPECT_FALSE(m.SelecaoMultipla().Contem(&b));
}

TEST(TBase, ObjetoEmbutidoNaoArrastaNemMostraAlcas)
{
    TModelo m;
    TObjetoTeste a(&m);
    a.SetNula(true);
    a.SetBounds(10, 10, 50, 20);
    a.MouseDown(QPoint(1, 1), Qt::NoModifier);
    a.MouseMove(QPoint(30, 30));
    a.MouseUp();
    EXPECT_EQ(a.BoundsRect(), QRect(10, 10, 50, 20));
    // The handles of such an object carry index 0 instead of 1 to 4.
    EXPECT_EQ(a.Ponto(1)->Indice(), 0);
    m.AlternaSelecao(&a);
    EXPECT_EQ(m.ObjetoAtual(), nullptr);
}

TEST(TBase, DestruirLiberaAsLigacoesEReajustaOsVizinhos)
{
    TModelo m;
    // On the heap because Libera destroys it; its neighbours stay alive on the stack to be
    // inspected afterwards.
    auto* centro = new TObjetoTeste(&m);
    TObjetoTeste v1(&m), v2(&m), v3(&m);
    Liga(&m, centro, &v1);
    // The centre is the second end here and the first in the other two, so its release must work
    // from both ends.
    Liga(&m, &v2, centro);
    Liga(&m, centro, &v3);
    EXPECT_FALSE(centro->PodeLigar(&v1));
    EXPECT_FALSE(v2.PodeLigar(centro));
    EXPECT_TRUE(v1.PodeLigar(&v2));
    // The temporary object is gone at the end of this statement and does not enter the count taken
    // below.
    EXPECT_TRUE(TObjetoTeste(&m).PodeLigar(&v1));
    const size_t componentes = m.Componentes().size();
    const int l1 = v1.layouts, l2 = v2.layouts, l3 = v3.layouts;

    centro->Libera();
    EXPECT_EQ(m.Componentes().size(), componentes - 7); // the object, its three connectors and their labels
    EXPECT_TRUE(v1.Ligacoes().Vazia());
    EXPECT_TRUE(v2.Ligacoes().Vazia());
    EXPECT_TRUE(v3.Ligacoes().Vazia());
    EXPECT_EQ(v1.layouts, l1 + 1);
    EXPECT_EQ(v2.layouts, l2 + 1);
    EXPECT_EQ(v3.layouts, l3 + 1);
}

TEST(TBase, AtributosMorremComODono)
{
    TModelo m;
    auto* dono = new TObjetoTeste(&m);
    auto* atributo = new TObjetoTeste(&m);
    TObjetoTeste outro(&m);
    dono->Atributos().Adiciona(atributo);
    outro.Atributos().Adiciona(atributo); // any other list just loses it
    dono->Libera();
    // Only outro is left, as the owner took the attribute with it; atributo must not be used or
    // released after that.
    EXPECT_EQ(m.Objetos().size(), 1u);
    EXPECT_TRUE(outro.Atributos().Vazia());
}

namespace {
// Rows of the image that hold dark (text) pixels.
std::pair<int, int> FaixaDeTinta(const QImage& img)
{
    // Both stay -1 when the image has no dark pixel, which is how the blocked case below is
    // recognised.
    int primeira = -1, ultima = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128) {
                if (primeira < 0)
                    primeira = y;
                ultima = y;
                break;
            }
    return {primeira, ultima};
}
} // namespace

TEST(TBase, NomeCentradoEmVariasLinhas)
{
    TModelo m;
    TObjetoTeste a(&m);
    a.SetBounds(0, 0, 120, 100);
    // Two different breaks, "\r\n" and "\r", make three lines.
    a.SetNome(QStringLiteral("Um\r\nDois\rTres"));
    QImage img(120, 100, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels, which could pass for ink.
    img.fill(Qt::white);
    {
        // The inner block ends the painter before the image is read.
        QPainter p(&img);
        a.paint(&p, nullptr, nullptr);
    }
    const QFontMetrics fm(a.Font().QFontFor());
    const auto [primeira, ultima] = FaixaDeTinta(img);
    ASSERT_GE(primeira, 0);
    // The three lines are centred as one block: with a line height of 13, for example, it would
    // start at (100 - 39) / 2 = 30.
    const int topo = (100 - 3 * fm.height()) / 2;
    EXPECT_GE(primeira, topo);
    EXPECT_LE(ultima, topo + 3 * fm.height());
    EXPECT_GT(ultima - primeira, 2 * fm.height()); // three lines, not one

    // Nothing is painted while blocked.
    img.fill(Qt::white);
    a.SetBloqueado(true);
    {
        QPainter p(&img);
        a.paint(&p, nullptr, nullptr);
    }
    EXPECT_EQ(FaixaDeTinta(img).first, -1);
}

// A reference that outlives a call turns to none when its object goes, whichever way it
// was made (copied, reassigned, one of many to the same object) and whatever goes first.
TEST(TRef, VoltaANenhumQuandoOObjetoSeVai)
{
    TModelo m;
    TTabela* a = Cria<TTabela>(m, "A", 10, 10);
    TTabela* b = Cria<TTabela>(m, "B", 300, 10);
    TRef<TBase> r1 = a, r2 = a, r3 = b;
    const TRef<TBase> copia = r1;
    std::vector<TRef<TBase>> muitas(5, TRef<TBase>(a));
    r2 = b;
    {
        const TRef<TBase> curta = a; // leaves before a does
    }
    m.UltimaLigaTabela = a;
    b->Correspondente = a;
    ASSERT_EQ(r1, a);
    ASSERT_EQ(copia, a);
    a->Libera();
    EXPECT_EQ(r1.Get(), nullptr);
    EXPECT_EQ(copia.Get(), nullptr);
    for (const auto& r : muitas)
        EXPECT_EQ(r.Get(), nullptr);
    EXPECT_EQ(m.UltimaLigaTabela.Get(), nullptr);
    EXPECT_EQ(b->Correspondente.Get(), nullptr);
    EXPECT_EQ(r2.Get(), b);
    EXPECT_EQ(r3.Get(), b);
    b->Libera();
    EXPECT_EQ(r2.Get(), nullptr);
    EXPECT_EQ(r3.Get(), nullptr);
}

// Bold stays bold at every scale: the ink a bold name leaves is clearly more than the
// regular one's at 100 % (the bitmaps), zoomed, at 2x device pixels and with both.
// Zoomed far out, text under a pixel and a half high is left out of the drawing (its
// shaping was most of a frame showing a whole large schema); at 100 % or more every text
// is drawn whatever its size, and a high-density screen counts its device pixels.
TEST(Fontes, TextoIlegivelSoQuandoOZoomAfasta)
{
    struct Caso {
        const char* nome;
        qreal zoom;
        qreal dpr;
        int pontos;
        bool ilegivel;
    };
    const Caso casos[] = {
        {"100%", 1, 1, 8, false},
        {"25%", 0.25, 1, 8, false},
        {"15%", 0.15, 1, 8, false},
        {"10%", 0.1, 1, 8, true},
        {"2%", 0.02, 1, 8, true},
        {"10% em 2x", 0.1, 2, 8, false},
        {"10% de 24 pontos", 0.1, 1, 24, false},
        {"100% de 1 ponto", 1, 1, 1, false},
        {"50% de 1 ponto", 0.5, 1, 1, true},
    };
    for (const Caso& c : casos) {
        TFonte f;
        f.Tamanho = c.pontos;
        const QSize lado(qMax(1, static_cast<int>(400 * c.zoom * c.dpr)),
                         qMax(1, static_cast<int>(80 * c.zoom * c.dpr)));
        QImage img(lado, QImage::Format_RGB32);
        img.setDevicePixelRatio(c.dpr);
        img.fill(Qt::white);
        QPainter p(&img);
        p.scale(c.zoom, c.zoom);
        p.setFont(f.QFontFor());
        p.setPen(Qt::black);
        EXPECT_EQ(gdi::TextoIlegivel(p, p.font()), c.ilegivel) << c.nome;
        gdi::Texto(p, QRect(0, 0, 400, 80), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("MMMM WWWW MMMM WWWW"));
        p.end();
        bool tinta = false;
        for (int y = 0; y < img.height() && !tinta; ++y)
            for (int x = 0; x < img.width() && !tinta; ++x)
                tinta = img.pixel(x, y) != qRgb(255, 255, 255);
        EXPECT_EQ(tinta, !c.ilegivel) << c.nome;
    }
    // A recorded drawing (printing and its preview go through one) keeps the text at 2 %.
    QPicture gravado;
    QPainter p(&gravado);
    p.scale(0.02, 0.02);
    EXPECT_FALSE(gdi::TextoIlegivel(p, TFonte().QFontFor()));
}

TEST(Fontes, NegritoEmQualquerEscala)
{
    struct Caso {
        const char* nome;
        qreal zoom;
        qreal dpr;
    };
    const Caso casos[] = {
        {"100%", 1, 1}, {"zoom 150%", 1.5, 1}, {"zoom 200%", 2, 1}, {"2x", 1, 2}, {"2x e 150%", 1.5, 2}};
    auto tinta = [](uint8_t estilo, qreal zoom, qreal dpr) {
        TFonte f;
        f.Estilo = estilo;
        const QSize lado(static_cast<int>(200 * zoom * dpr), static_cast<int>(40 * zoom * dpr));
        QImage img(lado, QImage::Format_RGB32);
        img.setDevicePixelRatio(dpr);
        img.fill(Qt::white);
        QPainter p(&img);
        p.scale(zoom, zoom);
        p.setFont(f.QFontFor());
        p.setPen(Qt::black);
        gdi::Texto(p, QRect(0, 0, 200, 40), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Entidade_1 Cliente"));
        p.end();
        double soma = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                soma += 255 - qGray(img.pixel(x, y));
        return soma;
    };
    for (const Caso& c : casos) {
        const double regular = tinta(0, c.zoom, c.dpr), negrito = tinta(fsBold, c.zoom, c.dpr);
        ASSERT_GT(regular, 0) << c.nome;
        EXPECT_GT(negrito / regular, 1.25) << c.nome << ": " << negrito / regular;
    }
}

namespace {
// The document's pixel at p, drawn as the view draws it (at 100 %).
QRgb PixelDoDesenho(TModelo& m, QPoint p)
{
    QImage img(1, 1, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter pintor(&img);
    m.render(&pintor, QRectF(0, 0, 1, 1), QRectF(p, QSizeF(1, 1)));
    return img.pixel(0, 0) & 0xFFFFFF;
}

constexpr QRgb Preto = 0x000000, Verde = 0x008000;
} // namespace

// Each handle is drawn as if raised to the top when it is shown: over what was there,
// under what is raised or made after, over it again when shown again. (Tables, which
// fill their bounds, so that what covers a handle shows.)
TEST(Alcas, EmpilhadasComoSeErguidasAoAparecer)
{
    TModelo m;
    m.SetTipoDeModelo(TipoDeModelo::Logico);
    auto* a = new TTabela(&m);
    a->SetBounds(100, 100, 100, 60);
    auto* b = new TTabela(&m); // made after: over a's top-left corner
    b->SetBounds(60, 60, 100, 60);
    auto* c = new TTabela(&m);
    c->SetBounds(300, 100, 100, 60);
    const QPoint alcaDeA(103, 103), alcaDeC(303, 103);
    ASSERT_NE(PixelDoDesenho(m, alcaDeA), Preto);

    m.SelecionaObjeto(a);
    EXPECT_EQ(PixelDoDesenho(m, alcaDeA), Preto);
    b->BringToFront();
    EXPECT_NE(PixelDoDesenho(m, alcaDeA), Preto);
    // Shown later, c's handles are over everything; a's stay under b.
    m.AlternaSelecao(c);
    EXPECT_EQ(PixelDoDesenho(m, alcaDeC), Verde);
    EXPECT_NE(PixelDoDesenho(m, alcaDeA), Preto);
    b->SetBounds(260, 60, 100, 60); // b over c's corner now, but raised before c's handles
    EXPECT_EQ(PixelDoDesenho(m, alcaDeC), Verde);
    b->SetBounds(60, 60, 100, 60);
    m.MostraSelecaoDosDemais(nullptr, false);
    EXPECT_NE(PixelDoDesenho(m, alcaDeC), Verde);
    m.MostraSelecaoDosDemais(nullptr, true);
    EXPECT_EQ(PixelDoDesenho(m, alcaDeA), Preto);
    EXPECT_EQ(PixelDoDesenho(m, alcaDeC), Verde);
    // A handle moved with its object's drag is drawn where it went, and nowhere else.
    m.LimpaSelecaoMultipla();
    a->Ponto(3)->MouseDown(QPoint(1, 1));
    a->Ponto(3)->MouseMove(QPoint(21, 11));
    a->Ponto(3)->MouseUp();
    EXPECT_EQ(a->BoundsRect(), QRect(100, 100, 120, 70));
    EXPECT_EQ(PixelDoDesenho(m, QPoint(100 + 120 - 7, 100 + 70 - 7)), Preto);
    EXPECT_NE(PixelDoDesenho(m, QPoint(100 + 100 - 7, 100 + 60 - 7)), Preto);
    EXPECT_NE(PixelDoDesenho(m, alcaDeC), Verde);
}

// Handles are drawn by the selection, not made into scene items four per object: a
// rubber band round hundreds of objects adds a layer or two to the scene.
TEST(Alcas, SelecaoNaoFazItensPorObjeto)
{
    TModelo m;
    for (int i = 0; i < 300; ++i)
        (new TEntidade(&m))->SetBounds(20 + (i % 20) * 150, 20 + (i / 20) * 90, 100, 60);
    const auto antes = m.items().size();
    for (int vez = 0; vez < 2; ++vez) {
        m.SuperficieMouseDown(QPoint(1, 1), Qt::NoModifier);
        m.SuperficieMouseMove(QPoint(m.Width() - 1, m.Height() - 1));
        m.SuperficieMouseUp(Qt::NoModifier);
        ASSERT_EQ(m.QtdSelecionados(), 300);
        EXPECT_LE(m.items().size(), antes + 2) << vez;
        for (TBase* o : m.Objetos())
            EXPECT_TRUE(o->Ponto(1)->isVisible() && o->Ponto(4)->isVisible()) << o->OID();
        EXPECT_EQ(PixelDoDesenho(m, QPoint(20 + 19 * 150 + 100 - 7, 20 + 14 * 90 + 60 - 7)), Verde);
        m.SuperficieMouseDown(QPoint(1, 1), Qt::NoModifier);
        m.SuperficieMouseUp(Qt::NoModifier);
        EXPECT_FALSE(m.Objetos().back()->Ponto(1)->isVisible());
    }
}

// An undo rebuilds the document: every item leaves the scene and only the document's
// own come back. Handles shown afterwards must still be drawn.
TEST(Alcas, DesenhadasDepoisDeReconstruir)
{
    TModelo m;
    auto* a = new TEntidade(&m);
    a->SetBounds(100, 100, 100, 60);
    m.SelecionaObjeto(a);
    ASSERT_EQ(PixelDoDesenho(m, QPoint(103, 103)), Preto);
    m.RestauraFluxo(m.GeraFluxo());
    ASSERT_EQ(m.Objetos().size(), 1u);
    EXPECT_NE(PixelDoDesenho(m, QPoint(103, 103)), Preto);
    m.SelecionaObjeto(m.Objetos()[0]);
    EXPECT_EQ(PixelDoDesenho(m, QPoint(103, 103)), Preto);
    EXPECT_EQ(PixelDoDesenho(m, QPoint(100 + 100 - 7, 100 + 60 - 7)), Preto);
}
