// The open documents without any widget: names, closing, the open/modified questions,
// and what a document asks of the view that shows it, seen through a recording view.
#include <QApplication>

#include "documento/abertos.h"
#include "conceitual.h"
#include "documento/memoria.h"
#include "fixtures.h"
#include "objects/tabela.h"
#include "util/gerallist.h"
#include "util/writermsg.h"
#include "documento/vista.h"

namespace {

// A view that records what it is asked to do.
struct VistaGravada : TVistaDoModelo {
    TModelo* exibido = nullptr;
    QPoint rolagem;
    int focos = 0;
    std::vector<int> cursores;
    void Exibe(TModelo* d) override
    {
        exibido = d;
        rolagem = {};
    }
    QPoint PosicaoRolagem() const override { return rolagem; }
    void SetPosicaoRolagem(QPoint p) override { rolagem = p; }
    void Focaliza() override { ++focos; }
    void CursorMudou(int numero) override { cursores.push_back(numero); }
};

} // namespace

TEST(TDocumentos, NomesPadraoLivres)
{
    TWriterMsg log;
    QStringList linhas;
    TDocumentos v;
    log.AoEscrever = [&](const QString& l, bool, bool) { linhas << l; };
    v.Log = &log;
    TModelo* a = v.CriaModelo({}, true);
    TModelo* b = v.CriaModelo({}, true);
    EXPECT_EQ(a->NomeEsquema, "CONCEITUAL_1");
    EXPECT_TRUE(a->Novo);
    b->NomeEsquema = "conceitual_2";
    EXPECT_EQ(v.CriaModelo({}, true)->NomeEsquema, "CONCEITUAL_3");
    EXPECT_EQ(v.NomePadrao(1), "LOGICO_1");
    EXPECT_EQ(v.NomePadrao(2), "NORMATIZADO_1");
    EXPECT_EQ(v.NomePadrao(3), "FISICO_1");
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_TRUE(linhas[0].endsWith(" - Criação de novo esquema"));

    // A kind changed on an open document takes the first free name of that kind.
    v.CriaModelo({}, true)->SetTipoDeModelo(TipoDeModelo::Logico);
    EXPECT_EQ(v.ModeloExibido()->NomeEsquema, "LOGICO_1");
    EXPECT_EQ(v.NomePadrao(1), "LOGICO_2");

    TGeralList lista;
    v.PreencheListaModelos(lista);
    ASSERT_EQ(lista.Count(), 4);
    EXPECT_EQ(lista.Item(1)->Descricao, "conceitual_2");
    EXPECT_EQ(lista.Item(1)->Numero, 1);

    while (v.ModeloExibido())
        v.FechaModelo();
    EXPECT_TRUE(v.Modelos().empty());
    EXPECT_EQ(v.CriaModelo({}, true)->NomeEsquema, "CONCEITUAL_1");
}

TEST(TDocumentos, FecharMostraOVizinho)
{
    TDocumentos v;
    TModelo* a = v.CriaModelo({}, true);
    TModelo* b = v.CriaModelo({}, true);
    TModelo* c = v.CriaModelo({}, true);
    EXPECT_EQ(v.ModeloExibido(), c);

    v.MostraModelo(b); // the middle one: the one that followed it is shown
    EXPECT_TRUE(v.FechaModelo());
    EXPECT_EQ(v.ModeloExibido(), c);
    EXPECT_TRUE(v.FechaModelo()); // the last one: the one before it
    EXPECT_EQ(v.ModeloExibido(), a);
    EXPECT_TRUE(v.FechaModelo());
    EXPECT_EQ(v.ModeloExibido(), nullptr);
    EXPECT_TRUE(v.FechaModelo()); // nothing shown: nothing to do
    EXPECT_EQ(v.MostraPorIndice(0), nullptr);
}

TEST(TDocumentos, AbertosEModificados)
{
    TDocumentos v;
    TModelo* a = v.CriaModelo({}, true);
    TModelo* b = v.CriaModelo({}, true);
    a->NomeArquivo = "/tmp/Vendas.xml";
    EXPECT_TRUE(v.EstaAberto("/tmp/Vendas.xml"));
    EXPECT_FALSE(v.EstaAberto("/tmp/vendas.xml"));
    EXPECT_TRUE(v.EstaAbertoMaiusculo("/TMP/VENDAS.XML"));
    EXPECT_FALSE(v.EstaAbertoMaiusculo("/tmp/Vendas.xml"));
    EXPECT_EQ(v.QtdModificados(), 0);
    TObjetoTeste o(b);
    EXPECT_EQ(v.QtdModificados(), 1);
}

TEST(TDocumentos, CadaModeloGuardaSuaRolagem)
{
    TDocumentos v;
    VistaGravada vista;
    TModelo* a = v.CriaModelo({}, true);
    v.DefineVista(&vista); // a view that comes later is shown the current document at once
    EXPECT_EQ(vista.exibido, a);
    vista.rolagem = QPoint(700, 250);
    TModelo* b = v.CriaModelo({}, true);
    EXPECT_EQ(vista.exibido, b);
    EXPECT_EQ(a->PosicaoRolagem, QPoint(700, 250));
    EXPECT_EQ(vista.rolagem, QPoint(0, 0));
    vista.rolagem = QPoint(30, 900);
    v.MostraModelo(a);
    EXPECT_EQ(vista.rolagem, QPoint(700, 250));
    EXPECT_EQ(b->PosicaoRolagem, QPoint(30, 900));
    v.MostraPorIndice(1);
    EXPECT_EQ(vista.rolagem, QPoint(30, 900));

    // Closing takes the document off the view before it is freed.
    v.FechaModelo();
    EXPECT_EQ(vista.exibido, a);
    v.FechaModelo();
    EXPECT_EQ(vista.exibido, nullptr);
}

// A document reaches the view only while it is the one shown: its cursor, the focus
// its clicks take, and the scroll position that places a new object.
TEST(TDocumentos, SoOModeloExibidoFalaComAVista)
{
    TDocumentos v;
    VistaGravada vista;
    v.DefineVista(&vista);
    TModelo* a = v.CriaModelo({}, true);
    auto* A = Cria<TEntidade>(*a, "A", 100, 100);
    TModelo* b = v.CriaModelo({}, true);
    b->SetTipoDeModelo(TipoDeModelo::Logico);
    auto* T = Cria<TTabela>(*b, "T", 100, 100);
    EXPECT_EQ(a->Vista(), nullptr);
    EXPECT_EQ(b->Vista(), &vista);

    a->DefinirFerramenta(Ferramenta::Entidade);
    a->ObjetoClicado(A);
    EXPECT_TRUE(vista.cursores.empty());
    EXPECT_EQ(vista.focos, 0);

    vista.rolagem = QPoint(520, 320);
    b->DefinirFerramenta(Ferramenta::Tabela);
    EXPECT_EQ(vista.cursores, std::vector<int>{Ferramenta::Tabela});
    EXPECT_EQ(b->PontoClique, QPoint(500, 300)); // the visible corner, in document coordinates
    b->DefinirFerramenta(Ferramenta::Nenhuma);
    b->ObjetoClicado(T);
    EXPECT_EQ(vista.focos, 1);
    b->SuperficieMouseDown(QPoint(900, 900), Qt::NoModifier);
    b->SuperficieMouseUp(Qt::NoModifier);
    EXPECT_EQ(vista.focos, 2);

    // Shown again, the other schema shows its own tool's cursor to whoever asks.
    v.MostraModelo(a);
    EXPECT_EQ(a->CursorAtual(), Ferramenta::Entidade);
    EXPECT_EQ(b->CursorAtual(), Ferramenta::Nenhuma);
}

// The engine opens, edits and saves without any widget.
TEST(TDocumentos, SemNenhumWidget)
{
    QTemporaryDir dir;
    TDocumentos v;
    TModelo* d = v.CriaModelo(QStringLiteral(VEXMAR_FIXTURES "/esquemas/conceitual.xml"), false);
    ASSERT_TRUE(d);
    d->DefinirFerramenta(Ferramenta::Entidade);
    d->DefinePontoClique(QPoint(40, 40));
    ASSERT_TRUE(d->CriaObjeto());
    ASSERT_TRUE(d->SalvaEsquema(dir.filePath("c.vxd")));
    ASSERT_TRUE(v.CriaModelo(dir.filePath("c.vxd"), false));
    EXPECT_EQ(DumpCanonico(v.ModeloExibido()), DumpCanonico(d));
    EXPECT_TRUE(QApplication::allWidgets().isEmpty());
}

// The window's documents keep an undo history from the state they were opened in; the
// command-line tool's take no snapshot at all.
TEST(TDocumentos, HistoricoSoQuandoPedido)
{
    const QString arquivo = QStringLiteral(VEXMAR_FIXTURES "/esquemas/logico.xml");
    for (const bool comHistorico : {true, false}) {
        TDocumentos v;
        v.ComHistorico = comHistorico;
        TModelo* aberto = v.CriaModelo(arquivo, false);
        ASSERT_TRUE(aberto);
        TModelo* novo = v.CriaModelo({}, true);
        TModelo* lido = v.CriaModelo({}, true);
        ASSERT_TRUE(v.AbreArquivo(arquivo, QStringLiteral("LOGICO_9"), lido));
        EXPECT_EQ(DumpCanonico(lido), DumpCanonico(aberto));
        EXPECT_EQ(v.Memoria().QtdControles(), comHistorico ? 3 : 0);
        for (TModelo* d : {aberto, novo, lido}) {
            const TCtlMem* c = v.Memoria().Controle(d);
            ASSERT_EQ(c != nullptr, comHistorico);
            if (c) {
                EXPECT_EQ(c->Atual(), 0);
                EXPECT_EQ(c->Topo(), 0);
                ASSERT_TRUE(c->Fotografia(0));
                EXPECT_FALSE(c->Fotografia(0)->isEmpty());
            }
        }
        v.MostraModelo(aberto);
        EXPECT_EQ(v.Memoria().PodeDesfazer(), false);
        aberto->MarcaAlterado(true);
        EXPECT_EQ(v.Memoria().PodeDesfazer(), comHistorico) << comHistorico;
        EXPECT_TRUE(v.FechaModelo());
    }
}
