// The drawing surface grows with what the schema holds: in steps of 1000 past the
// farthest object and a margin, up to 32,000 x 32,000, whoever moves the objects (the
// user's drag, a paste, a file read); files keep their coordinates and say nothing of it.

#include <QFile>

#include "documento/abertos.h"
#include "documento/copia.h"
#include "documento/memoria.h"
#include "fixtures.h"

namespace {

const QString Longe = QStringLiteral(VEXMAR_FIXTURES "/esquemas/longe.xml");

TTabela* TabelaChamada(TModelo* m, const QString& nome)
{
    for (TTabela* t : m->Tabelas())
        if (t->Nome() == nome)
            return t;
    return nullptr;
}

QByteArray Bytes(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(Superficie, CresceEmPassosAteOLimite)
{
    struct Caso {
        QRect objeto;
        QSize superficie;
    } casos[] = {
        {{100, 100, 102, 66}, {4000, 2000}},    // inside: as it always was
        {{3898, 1934, 102, 66}, {4000, 2000}},  // on the far edges, still inside
        {{3899, 100, 102, 66}, {5000, 2000}},   // one pixel past: the next step with its margin
        {{4800, 100, 100, 66}, {5000, 2000}},   // 4900 + 100 fits 5000
        {{4801, 100, 100, 66}, {6000, 2000}},   // 4901 + 100 does not
        {{9000, 7000, 134, 66}, {10000, 8000}}, // both ways at once
        {{40000, 100, 102, 66}, {32000, 2000}}, // never past the limit
        {{-500, -300, 102, 66}, {4000, 2000}},  // left of and above it: no growth
    };
    for (const Caso& c : casos) {
        TModelo m;
        TObjetoTeste o(&m);
        o.SetBounds(c.objeto.x(), c.objeto.y(), c.objeto.width(), c.objeto.height());
        EXPECT_EQ(QSize(m.Width(), m.Height()), c.superficie) << c.objeto.x() << "," << c.objeto.y();
        // The scene, which the view scrolls over, is the surface and its frame's margin.
        EXPECT_EQ(m.sceneRect(), QRectF(-20, -20, c.superficie.width() + 40, c.superficie.height() + 40));
        // Moving back does not shrink it: scroll bars do not jump under the user.
        o.SetBounds(10, 10, 102, 66);
        EXPECT_EQ(QSize(m.Width(), m.Height()), c.superficie);
    }
}

// Code that places items past the objects' own bounds handling (a layout writing
// positions straight into the scene) asks for the growth once at the end.
TEST(Superficie, AcomodaObjetosDepoisDeUmaDisposicao)
{
    TModelo m;
    TObjetoTeste o(&m);
    o.setPos(9000, 2500);
    EXPECT_EQ(m.Width(), 4000);
    m.AcomodaObjetos();
    EXPECT_EQ(QSize(m.Width(), m.Height()), QSize(10000, 3000));
}

TEST(Superficie, ArquivoComObjetosLongeAbreComElesESalvaComoEra)
{
    TDocumentos docs;
    docs.ComHistorico = false;
    TModelo* m = docs.CriaModelo(Longe, false);
    ASSERT_TRUE(m);
    const TTabela* longe = TabelaChamada(m, "Longe");
    ASSERT_TRUE(longe);
    EXPECT_EQ(longe->BoundsRect(), QRect(9000, 7000, 134, 66));
    EXPECT_EQ(QSize(m->Width(), m->Height()), QSize(10000, 8000));
    // Everything right of and below the corner is on the surface.
    const QRect area = m->AreaOcupada();
    EXPECT_TRUE(QRect(0, 0, m->Width(), m->Height()).contains(area.intersected(QRect(0, 0, 1 << 20, 1 << 20))));
    EXPECT_FALSE(m->Modificado());
    // Both file forms keep the coordinates, and no size: the XML is written as it was read,
    // the binary form opens to the same surface.
    const std::optional<QByteArray> xml = m->GeraXML();
    ASSERT_TRUE(xml);
    EXPECT_EQ(*xml, Bytes(Longe));
    TModelo binario;
    binario.LeBinario(m->GeraBinario());
    EXPECT_EQ(QSize(binario.Width(), binario.Height()), QSize(10000, 8000));
    EXPECT_EQ(TabelaChamada(&binario, "Longe")->BoundsRect(), longe->BoundsRect());

    // A schema that fits keeps the surface it always had.
    TModelo* perto = docs.CriaModelo(QStringLiteral(VEXMAR_FIXTURES "/esquemas/logico.xml"), false);
    ASSERT_TRUE(perto);
    EXPECT_EQ(QSize(perto->Width(), perto->Height()), QSize(4000, 2000));
}

// A drag past the surface grows it; undoing the drag puts the object back and leaves
// the surface as it is; a paste of far objects grows the surface it lands on.
TEST(Superficie, ArrastoDesfazerEColagem)
{
    TDocumentos docs;
    docs.Memoria().DefinePassoPorEdicao(true);
    TModelo* m = docs.CriaModelo(Longe, false);
    ASSERT_TRUE(m);
    Drena();
    TTabela* longe = TabelaChamada(m, "Longe");
    ASSERT_TRUE(longe);
    longe->MouseDown(QPoint(10, 10), Qt::NoModifier);
    longe->MouseMove(QPoint(10 + 3000, 10 + 2000));
    EXPECT_EQ(QSize(m->Width(), m->Height()), QSize(13000, 10000)) << "grown during the drag, before the button is up";
    longe->MouseUp();
    Drena();
    EXPECT_EQ(longe->BoundsRect(), QRect(12000, 9000, 134, 66));
    // Its fields went along, inside the surface too.
    for (TComponente* c : longe->Campos())
        EXPECT_TRUE(QRect(0, 0, m->Width(), m->Height()).contains(static_cast<TBase*>(c)->BoundsRect()));

    ASSERT_TRUE(docs.Memoria().Desfaz());
    longe = TabelaChamada(m, "Longe");
    ASSERT_TRUE(longe);
    EXPECT_EQ(longe->BoundsRect(), QRect(9000, 7000, 134, 66));
    EXPECT_EQ(QSize(m->Width(), m->Height()), QSize(13000, 10000));

    m->SelecionaObjeto(longe);
    QString texto;
    ASSERT_TRUE(CopiaParaMemoria(*m, texto));
    TModelo* outro = docs.CriaModelo({}, true);
    outro->SetTipoDeModelo(TipoDeModelo::Logico);
    ASSERT_TRUE(ColaDaMemoria(*outro, texto));
    TTabela* colada = TabelaChamada(outro, "Longe");
    ASSERT_TRUE(colada);
    EXPECT_GE(colada->Left(), 9000);
    EXPECT_TRUE(QRect(0, 0, outro->Width(), outro->Height()).contains(outro->AreaOcupada()))
        << outro->Width() << "x" << outro->Height();
}
