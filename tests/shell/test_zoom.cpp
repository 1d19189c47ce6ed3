// Zoom of the drawing: at every level a click, a drag and a creation tool act at the
// document point under the mouse; scroll positions stay in document pixels; the whole
// surface fits a 1,280-pixel screen; Ctrl + wheel zooms and the wheel alone scrolls.

#include <QMenu>
#include <QPaintEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest/QTest>

#include "../model/conceitual.h"
#include "../saidas/gramatica.h"
#include "janela/resumo.h"
#include "objects/tabela.h"
#include "textuais.h"
#include "janela.h"
#include "vista.h"

namespace {

// A shown view, and the view's point for a document point.
struct VistaMostrada : Vista {
    explicit VistaMostrada(QSize tamanho) : Vista(tamanho, true) {}
    QPoint Tela(QPointF documento) const { return v.mapFromScene(documento); }
};

// 100 % first: the other levels are compared with it.
const double Niveis[] = {1.0, 0.25, 0.5, 2.0, 4.0};

} // namespace

TEST(Zoom, CliqueArrasteEFerramentaNoPontoDoDocumento)
{
    // Where the entity tool puts an object clicked at a document point, at 100 %.
    QPoint desvioDaCriacao;
    for (double z : Niveis) {
        SCOPED_TRACE(z);
        VistaMostrada x(QSize(800, 536));
        TModelo* m = x.docs.CriaModelo({}, true);
        auto* A = Cria<TEntidade>(*m, "A", 600, 400);
        x.v.DefineZoom(z);
        ASSERT_DOUBLE_EQ(x.v.Zoom(), z);
        x.v.centerOn(A);
        const QPointF centro(A->Left() + A->Width() / 2.0, A->Top() + A->Height() / 2.0);

        QTest::mouseClick(x.v.viewport(), Qt::LeftButton, {}, x.Tela(centro));
        EXPECT_EQ(m->ObjetoAtual(), A);

        // A drag of 40 x 32 document pixels (whole screen pixels at every level) moves
        // the object by exactly that much.
        const QPoint de = x.Tela(centro), para = x.Tela(centro + QPointF(40, 32));
        QTest::mousePress(x.v.viewport(), Qt::LeftButton, {}, de);
        QTest::mouseMove(x.v.viewport(), para);
        QTest::mouseRelease(x.v.viewport(), Qt::LeftButton, {}, para);
        EXPECT_EQ(QPoint(A->Left(), A->Top()), QPoint(640, 432));

        m->DefinirFerramenta(Ferramenta::Entidade);
        const QPointF alvo(A->Left() + 300, A->Top() + 40);
        x.v.centerOn(alvo);
        const int antes = static_cast<int>(m->Objetos().size());
        QTest::mouseClick(x.v.viewport(), Qt::LeftButton, {}, x.Tela(alvo));
        ASSERT_EQ(static_cast<int>(m->Objetos().size()), antes + 1);
        const TBase* novo = m->Objetos().back();
        ASSERT_NE(novo, A);
        const QPoint desvio = QPoint(novo->Left(), novo->Top()) - alvo.toPoint();
        if (z == 1.0)
            desvioDaCriacao = desvio;
        else if (z > 1.0)
            EXPECT_EQ(desvio, desvioDaCriacao);
        else // below 100 % a screen pixel covers several document pixels
            EXPECT_LE((desvio - desvioDaCriacao).manhattanLength(), qRound(2 / z));
    }
}

TEST(Zoom, RolagemEmPixelsDoDocumentoEPontoFixo)
{
    VistaMostrada x(QSize(800, 536));
    x.docs.CriaModelo({}, true);
    for (double z : Niveis) {
        SCOPED_TRACE(z);
        x.v.DefineZoom(z);
        x.v.SetPosicaoRolagem(QPoint(600, 400));
        // Where a bar cannot go that far, it stops at its end.
        const QScrollBar *h = x.v.horizontalScrollBar(), *vb = x.v.verticalScrollBar();
        const QPoint esperado(qMin(600, qRound((h->maximum() - h->minimum()) / z)),
                              qMin(400, qRound((vb->maximum() - vb->minimum()) / z)));
        EXPECT_EQ(x.v.PosicaoRolagem(), esperado);
        // The panel starts 20 pixels before the document's origin.
        const QPointF canto = x.v.mapToScene(QPoint(0, 0));
        EXPECT_NEAR(canto.x(), esperado.x() - 20, 1 / z);
        EXPECT_NEAR(canto.y(), esperado.y() - 20, 1 / z);
    }
    // The document point under the anchor stays under it.
    x.v.DefineZoom(1.0);
    x.v.SetPosicaoRolagem(QPoint(1000, 500));
    const QPoint ancora(300, 200);
    const QPointF fixo = x.v.mapToScene(ancora);
    for (double z : {2.0, 0.5, 1.5, 1.0}) {
        x.v.DefineZoom(z, ancora);
        const QPointF agora = x.v.mapToScene(ancora);
        EXPECT_NEAR(agora.x(), fixo.x(), 1 / z + 0.01) << z;
        EXPECT_NEAR(agora.y(), fixo.y(), 1 / z + 0.01) << z;
    }
}

TEST(Zoom, PassosLimitesEAjusteAJanela)
{
    VistaMostrada x(QSize(1260, 700)); // a maximised window on a 1,280 x 800 screen
    TModelo* m = x.docs.CriaModelo({}, true);
    struct Passo {
        double de;
        bool aumenta;
        double para;
    };
    const Passo passos[] = {{1.0, true, 1.25}, {1.0, false, 0.75}, {4.0, true, 4.0},
                            {0.1, false, 0.1}, {0.4, true, 0.5},   {0.4, false, 0.33}};
    for (const Passo& p : passos) {
        x.v.DefineZoom(p.de);
        p.aumenta ? x.v.AumentaZoom() : x.v.DiminuiZoom();
        EXPECT_DOUBLE_EQ(x.v.Zoom(), p.para) << p.de << (p.aumenta ? " +" : " -");
    }
    x.v.DefineZoom(99);
    EXPECT_DOUBLE_EQ(x.v.Zoom(), TVisual::ZoomMaximo);

    // An empty schema: the whole surface, frame included, fits the window.
    x.v.DefineZoom(1.0);
    x.v.AjustaAoEsquema();
    const QRectF visto = x.v.mapToScene(x.v.viewport()->rect()).boundingRect();
    const QRectF superficie(-TVisual::Margem, -TVisual::Margem, TVisual::Largura, TVisual::Altura);
    EXPECT_TRUE(visto.adjusted(-1, -1, 1, 1).contains(superficie)) << visto.width() << " x " << visto.height();

    // With objects: their extent, scrolled to its top left.
    Cria<TEntidade>(*m, "Longe", 2500, 1200);
    x.v.DefineZoom(1.0);
    x.v.AjustaAoEsquema();
    const QPoint fim = m->ExtensaoOcupada();
    const QRectF agora = x.v.mapToScene(x.v.viewport()->rect()).boundingRect();
    EXPECT_TRUE(agora.adjusted(-1, -1, 1, 1).contains(QRectF(QPointF(0, 0), QPointF(fim)))) << agora.width();
    EXPECT_GT(x.v.Zoom(), 0.3);
}

TEST(Zoom, CtrlRodaAmpliaRodaSoRolaEPainelMostraONivel)
{
    PastaTemporaria pasta;
    Janela j;
    TvxFmPrincipal& w = j.janela;
    w.show();
    TVisual* v = w.Visual();
    EXPECT_EQ(w.PainelZoom(), QStringLiteral("100%"));
    auto roda = [v](int delta, Qt::KeyboardModifiers mods) {
        const QPoint p(100, 100);
        QWheelEvent e(p, v->viewport()->mapToGlobal(p), QPoint(), QPoint(0, delta), Qt::NoButton, mods,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(v->viewport(), &e);
    };
    roda(120, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(v->Zoom(), 1.25);
    EXPECT_EQ(w.PainelZoom(), QStringLiteral("125%"));
    roda(-240, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(v->Zoom(), 1.0);

    const int antes = v->verticalScrollBar()->value();
    roda(-120, Qt::NoModifier);
    EXPECT_DOUBLE_EQ(v->Zoom(), 1.0);
    EXPECT_GT(v->verticalScrollBar()->value(), antes);

    w.Acao("zoom_mais")->trigger();
    w.Acao("zoom_mais")->trigger();
    EXPECT_EQ(w.PainelZoom(), QStringLiteral("150%"));
    w.Acao("zoom_normal")->trigger();
    EXPECT_EQ(w.PainelZoom(), QStringLiteral("100%"));
    w.Acao("zoom_ajustar")->trigger();
    EXPECT_LT(v->Zoom(), 1.0);
}

TEST(ExportaVetorial, GravaSemAlterarOEsquemaEFalhaComMensagem)
{
    PastaTemporaria pasta;
    CaixasDoTeste caixas;
    Janela j;
    TModelo* m = j.Modelo();
    auto* A = Cria<TEntidade>(*m, "Aluno", 100, 80);
    m->SelecionaObjeto(A);
    m->MarcaAlterado(false);
    for (bool pdf : {false, true}) {
        const QString arquivo = pasta.Caminho(pdf ? "e.pdf" : "e.svg");
        j.respostasDialogo.push_back({true, arquivo, 0});
        j.janela.ExportaVetorial(pdf);
        ASSERT_TRUE(QFileInfo::exists(arquivo)) << pdf;
        EXPECT_FALSE(m->Modificado());
        // The dialog offered the picture's own type, and gave the shared dialog its filter back.
        EXPECT_TRUE(j.dialogos.last().startsWith("SaveDialog|")) << j.dialogos.last().toStdString();
        EXPECT_EQ(j.janela.DM().Filtro[TvxDM::SaveDialog], TvxDM::Descreve(TvxDM::SaveDialog).filtro);
    }
    QFile svg(pasta.Caminho("e.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(svg.readAll().contains(">Aluno</text>"));
    EXPECT_TRUE(caixas.vistas.isEmpty()) << caixas.vistas.join(u'\n').toStdString();

    const QString ruim = pasta.Caminho("nao/existe.svg");
    j.respostasDialogo.push_back({true, ruim, 0});
    j.janela.ExportaVetorial(false);
    ASSERT_EQ(caixas.vistas.size(), 1);
    EXPECT_TRUE(caixas.vistas[0].endsWith(QStringLiteral("Erro ao gravar o arquivo svg!\rArquivo: ") + ruim));
    EXPECT_FALSE(QFileInfo::exists(pasta.Caminho("nao")));
}

// "Exportar para DBML" and "Exportar para Mermaid" in the export menu: DBML for a logical
// schema only, the file written through the save dialog, a failure said in a box.
TEST(ExportaTexto, PeloMenuDeExportacao)
{
    PastaTemporaria pasta;
    CaixasDoTeste caixas;
    Janela j;
    Cria<TEntidade>(*j.Modelo(), "Aluno", 100, 80);
    // Beside the picture exports.
    const QMenu* menu = nullptr;
    for (QObject* o : j.Acao("modExportPDF")->associatedObjects())
        if (auto* m = qobject_cast<QMenu*>(o); m && m->title() == QStringLiteral("&Exportar para imagem"))
            menu = m;
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->actions().contains(j.Acao("modExportDBML")));
    EXPECT_TRUE(menu->actions().contains(j.Acao("modExportMermaid")));
    EXPECT_FALSE(j.Habilitada("modExportDBML"));
    EXPECT_TRUE(j.Habilitada("modExportMermaid"));
    const QString mmd = pasta.Caminho("c.mmd");
    j.respostasDialogo.push_back({true, mmd, 0});
    j.Acao("modExportMermaid")->trigger();
    QFile f(mmd);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const gramatica::Mermaid g = gramatica::LeMermaid(QString::fromUtf8(f.readAll()));
    EXPECT_EQ(g.erro.toStdString(), "");
    EXPECT_TRUE(g.Entidade("Aluno"));

    j.Acao("NovoLogico")->trigger();
    auto* t = Cria<TTabela>(*j.Modelo(), "Turma", 100, 80);
    auto* c = new TCampo(j.Modelo());
    c->SetNome("código");
    c->SetIsKey(true);
    t->AdicionaCampo(c);
    EXPECT_TRUE(j.Habilitada("modExportDBML"));
    const QString dbml = pasta.Caminho("l.dbml");
    j.respostasDialogo.push_back({true, dbml, 0});
    j.Acao("modExportDBML")->trigger();
    EXPECT_TRUE(j.dialogos.last().startsWith("SaveDialog|")) << j.dialogos.last().toStdString();
    QFile d(dbml);
    ASSERT_TRUE(d.open(QIODevice::ReadOnly));
    const gramatica::DBML lido = gramatica::LeDBML(QString::fromUtf8(d.readAll()));
    EXPECT_EQ(lido.erro.toStdString(), "");
    ASSERT_TRUE(lido.Tabela("Turma"));
    EXPECT_TRUE(caixas.vistas.isEmpty()) << caixas.vistas.join(u'\n').toStdString();

    const QString ruim = pasta.Caminho("nao/existe.dbml");
    j.respostasDialogo.push_back({true, ruim, 0});
    j.Acao("modExportDBML")->trigger();
    ASSERT_EQ(caixas.vistas.size(), 1);
    EXPECT_TRUE(caixas.vistas[0].endsWith(textos::NaoSalvo(ruim))) << caixas.vistas[0].toStdString();
}

// A file whose objects lie far past 4000 x 2000 (at 9000, 7000): the view's surface, its
// scroll bars and "fit" reach them, the frame runs round the grown surface.
TEST(Superficie, VistaRolaEAjustaAteOsObjetosLonge)
{
    VistaMostrada x(QSize(1260, 700));
    TModelo* m = x.docs.CriaModelo(QStringLiteral(VEXMAR_FIXTURES "/esquemas/longe.xml"), false);
    ASSERT_TRUE(m);
    x.docs.MostraModelo(m);
    TVisual* v = &x.v;
    ASSERT_EQ(v->ModeloExibido(), m);
    EXPECT_EQ(v->sceneRect(), QRectF(-20, -20, 10040, 8040));
    const QRect longe(9000, 7000, 134, 66);
    v->SetPosicaoRolagem(longe.topLeft() - QPoint(100, 100));
    const QRectF visto = v->mapToScene(v->viewport()->rect()).boundingRect();
    EXPECT_TRUE(visto.contains(QRectF(longe))) << visto.x() << "," << visto.y();
    // The surface is painted white out there, and the frame runs past it.
    QImage quadro(v->viewport()->size(), QImage::Format_RGB32);
    v->viewport()->render(&quadro);
    const QPoint dentro = v->mapFromScene(QPointF(9500, 7500)), fora = v->mapFromScene(QPointF(10010, 7500));
    EXPECT_EQ(quadro.pixel(dentro), qRgb(255, 255, 255));
    EXPECT_NE(quadro.pixel(fora), qRgb(255, 255, 255));

    v->AjustaAoEsquema();
    const QRectF ajustado = v->mapToScene(v->viewport()->rect()).boundingRect();
    EXPECT_TRUE(ajustado.adjusted(-1, -1, 1, 1).contains(QRectF(longe)))
        << ajustado.width() << " x " << ajustado.height();
    EXPECT_LT(v->Zoom(), TVisual::ZoomMinimo) << "below the commands' 10 % when the surface needs it";
    // Growing while shown (a drag further out): the view follows at once.
    v->DefineZoom(1.0);
    for (TTabela* t : m->Tabelas())
        if (t->Nome() == QStringLiteral("Longe"))
            t->SetBounds(20000, 100, t->Width(), t->Height());
    EXPECT_EQ(v->sceneRect().width(), 21000 + 40);
    v->SetPosicaoRolagem(QPoint(19900, 0));
    EXPECT_GT(v->PosicaoRolagem().x(), 15000);
}

namespace {
// The regions a widget was asked to repaint.
struct Pinturas : QObject {
    QRegion regiao;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            regiao += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};
} // namespace

// The frame round the surface is background: when the surface grows under a shown view,
// the frame drawn at the old edge must be painted over, not left across the drawing
// (scrolling would then carry it along).
TEST(Superficie, CrescerRepintaAMolduraAntiga)
{
    VistaMostrada x(QSize(1260, 700));
    TModelo* m = x.docs.CriaModelo(QStringLiteral(VEXMAR_FIXTURES "/esquemas/longe.xml"), false);
    ASSERT_TRUE(m);
    x.docs.MostraModelo(m);
    x.v.SetPosicaoRolagem(QPoint(10000 - 600, 7000 - 300));
    QCoreApplication::processEvents();
    const QPoint molduraAntiga = x.v.mapFromScene(QPointF(10010, 7100));
    ASSERT_TRUE(x.v.viewport()->rect().contains(molduraAntiga));
    Pinturas p;
    x.v.viewport()->installEventFilter(&p);
    for (TTabela* t : m->Tabelas())
        if (t->Nome() == QStringLiteral("Longe"))
            t->SetBounds(10100, 7000, t->Width(), t->Height());
    QCoreApplication::processEvents();
    x.v.viewport()->removeEventFilter(&p);
    ASSERT_EQ(m->Width(), 11000);
    EXPECT_TRUE(p.regiao.contains(molduraAntiga));
}

// Seen from far out (below 10 %, where only "fit" goes) the drawing is each piece's
// summary: a table is a box of its colour. What moves or hides there is repainted where
// it was, not left behind on the screen.
TEST(Superficie, DeLongeMostraOsObjetosERepintaOQueMuda)
{
    VistaMostrada x(QSize(800, 536));
    TModelo* m = x.docs.CriaModelo(QStringLiteral(VEXMAR_FIXTURES "/esquemas/longe.xml"), false);
    ASSERT_TRUE(m);
    x.docs.MostraModelo(m);
    x.v.AjustaAoEsquema();
    ASSERT_LT(x.v.Zoom(), TVisual::ZoomMinimo);
    // A change reaches the view a few turns of the event loop later.
    auto assenta = [] {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    };
    assenta();
    TTabela* longe = nullptr;
    for (TTabela* t : m->Tabelas())
        if (t->Nome() == QStringLiteral("Longe"))
            longe = t;
    ASSERT_TRUE(longe);
    auto quadro = [&] {
        QImage q(x.v.viewport()->size(), QImage::Format_RGB32);
        x.v.viewport()->render(&q);
        return q;
    };
    auto centro = [&](QRect r) { return x.v.mapFromScene(QRectF(r).center()); };
    const QRgb verde = CorParaQColor(longe->Cor()).rgb(), branco = qRgb(255, 255, 255);
    const QRect antes = longe->BoundsRect();
    EXPECT_EQ(quadro().pixel(centro(antes)), verde);

    Pinturas p;
    x.v.viewport()->installEventFilter(&p);
    longe->SetBounds(antes.x() - 4000, antes.y() - 2000, antes.width(), antes.height());
    assenta();
    EXPECT_TRUE(p.regiao.contains(centro(antes))) << "the old place is repainted";
    const QImage depois = quadro();
    EXPECT_EQ(depois.pixel(centro(antes)), branco);
    EXPECT_EQ(depois.pixel(centro(longe->BoundsRect())), verde);

    // Selected, it shows its handles there too, each a dot of its colour over the box.
    m->SelecionaObjeto(longe);
    assenta();
    const TPonto* alca = longe->Ponto(1);
    ASSERT_TRUE(alca && alca->isVisible());
    const QPointF ponto = x.v.viewportTransform().map(QPointF(alca->BoundsRect().topLeft()));
    EXPECT_EQ(quadro().pixel(QPoint(qFloor(ponto.x()), qFloor(ponto.y()))), CorParaQColor(alca->Cor()).rgb());

    // The rubber band: drawn while dragged, painted over once released.
    const QPoint canto = x.v.mapFromScene(QPointF(2000, 1000));
    m->SuperficieMouseDown(QPoint(2000, 1000), Qt::NoModifier);
    m->SuperficieMouseMove(QPoint(3000, 2000));
    assenta();
    EXPECT_NE(quadro().pixel(canto), branco);
    p.regiao = QRegion();
    m->SuperficieMouseUp(Qt::NoModifier);
    assenta();
    x.v.viewport()->removeEventFilter(&p);
    EXPECT_TRUE(p.regiao.contains(canto)) << "the band's place is repainted";
    EXPECT_EQ(quadro().pixel(canto), branco);
}

// The far view's walk over the items, split in parts, gives the same picture as in one:
// raised tables (a later z in an earlier part) and one lowered below the rest included,
// each of its own colour and overlapping the next, so that the order shows.
TEST(Superficie, DeLongeAsPartesDaoOMesmoQuadro)
{
    TModelo m;
    m.SetTipoDeModelo(TipoDeModelo::Logico);
    std::vector<TTabela*> tabelas;
    for (int i = 0; i < 60; ++i) {
        TTabela* t = Cria<TTabela>(m, QStringLiteral("T%1").arg(i), 40 + (i % 10) * 50, 40 + (i / 10) * 40);
        t->SetCor(static_cast<TColor>(0x101010 * (i % 15) + 0x3F));
        tabelas.push_back(t);
    }
    for (int i : {3, 17, 42})
        tabelas[static_cast<size_t>(i)]->BringToFront();
    tabelas[50]->setZValue(m.ProximoZFundo());
    const QTransform t = QTransform::fromScale(0.1, 0.1) * QTransform::fromTranslate(3, 2);
    auto quadro = [&](size_t partes) {
        QImage q(90, 60, QImage::Format_RGB32);
        q.fill(Qt::white);
        resumo::TPintor().Pinta(q, m, t, partes);
        return q;
    };
    const QImage umaParte = quadro(1);
    // The raised table covers its neighbours: its colour at the middle of the overlap.
    const QRect r = tabelas[3]->BoundsRect();
    EXPECT_EQ(umaParte.pixel(t.map(QPoint(r.left() + 5, r.center().y()))), CorParaQColor(tabelas[3]->Cor()).rgb());
    for (size_t partes : {2, 3, 4, 7})
        EXPECT_EQ(quadro(partes), umaParte) << partes;
}
