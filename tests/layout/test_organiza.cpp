// The layout of whole schemas: conversion results, generated schemas, conceptual
// schemas with their attributes, the fit to the drawing surface and the undo step.
#include <QCoreApplication>
#include <algorithm>
#include <iterator>

#include "apoio.h"
#include "documento/memoria.h"
#include "esquemas.h"
#include "organiza.h"

namespace {

// Every object's kind, name and place, sorted: objects made one by one by a generator
// share identifiers, and a snapshot read back lists them in its own order.
using Posicoes = std::vector<QString>;

Posicoes Fotografa(TModelo& m)
{
    Posicoes p;
    for (TBase* b : m.Objetos()) {
        const QRect r = b->BoundsRect();
        p.push_back(QStringLiteral("%1 %2 %3,%4 %5x%6")
                        .arg(QString::fromLatin1(b->ClassName().data(), static_cast<qsizetype>(b->ClassName().size())),
                             b->Nome())
                        .arg(r.x())
                        .arg(r.y())
                        .arg(r.width())
                        .arg(r.height()));
    }
    std::sort(p.begin(), p.end());
    return p;
}

// The entries of a missing from b, at most a few.
QStringList Diferencas(const Posicoes& a, const Posicoes& b)
{
    QStringList r;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(r));
    return r.mid(0, 8);
}

// Which objects a connector joins, by name, for every connector: the layout moves
// objects and re-routes, it never joins anything anew.
QStringList Juncoes(TModelo& m)
{
    QStringList r;
    for (TComponente* c : m.Componentes())
        if (auto* l = dynamic_cast<TLigacao*>(c))
            r << (l->Origem ? l->Origem->Nome() : QString()) + QStringLiteral(" -> ") +
                     (l->Destino ? l->Destino->Nome() : QString());
    return r;
}

// Both ends of every connector are reached by its route (the program's routing put it
// there after the move, not where the objects stood before).
QStringList RotasForaDasPontas(TModelo& m)
{
    QStringList r;
    for (TComponente* c : m.Componentes()) {
        auto* l = dynamic_cast<TLigacao*>(c);
        if (!l || !l->PontaA || !l->PontaB)
            continue;
        for (TBase* ponta : {l->PontaA.Get(), l->PontaB.Get()}) {
            const QRect borda = ponta->BoundsRect().adjusted(-1, -1, 1, 1);
            if (std::none_of(l->PontosDaRota.begin(), l->PontosDaRota.end(),
                             [&](QPoint p) { return borda.contains(p); }))
                r << ponta->Nome() + QStringLiteral(" - ") +
                         (l->OutraPonta(ponta) ? l->OutraPonta(ponta)->Nome() : QString());
        }
    }
    return r;
}

TEST(Organiza, ResultadosDaConversaoSemSobreposicao)
{
    const QStringList esquemas = EsquemasConceituais();
    ASSERT_GE(esquemas.size(), 4);
    int comSobreposicaoAntes = 0;
    for (const QString& caminho : esquemas) {
        SCOPED_TRACE(caminho.toStdString());
        Sessao s;
        TModelo* origem = s.Abre(caminho);
        ASSERT_TRUE(origem);
        TModelo* m = s.Converte(*origem);
        if (!Sobreposicoes(*m).isEmpty())
            ++comSobreposicaoAntes;
        const QStringList juncoes = Juncoes(*m);
        const size_t objetos = m->Objetos().size();
        const TResultadoDoArranjo r = OrganizaEsquema(*m);
        ASSERT_TRUE(r.ok) << r.falha.toStdString();
        EXPECT_EQ(Sobreposicoes(*m), QStringList());
        EXPECT_EQ(ForaDaSuperficie(*m), QStringList());
        EXPECT_EQ(Juncoes(*m), juncoes);
        EXPECT_EQ(m->Objetos().size(), objetos);
        EXPECT_EQ(RotasForaDasPontas(*m), QStringList());
        EXPECT_TRUE(m->Modificado());
    }
    // The fixtures show the fault: conversions pile tables up.
    EXPECT_GE(comSobreposicaoAntes, 2);
}

TEST(Organiza, EsquemasConceituaisComSeusAtributos)
{
    for (const QString& caminho : EsquemasConceituais()) {
        SCOPED_TRACE(caminho.toStdString());
        Sessao s;
        TModelo* m = s.Abre(caminho);
        ASSERT_TRUE(m);
        const QStringList juncoes = Juncoes(*m);
        const TResultadoDoArranjo r = OrganizaEsquema(*m);
        ASSERT_TRUE(r.ok) << r.falha.toStdString();
        EXPECT_EQ(Sobreposicoes(*m), QStringList());
        EXPECT_EQ(ForaDaSuperficie(*m), QStringList());
        EXPECT_EQ(Juncoes(*m), juncoes);
        // The attributes stand as "Organizar atributos" leaves them: arranging an
        // entity's again moves nothing.
        const Posicoes depois = Fotografa(*m);
        for (TBase* b : m->Objetos())
            if (Eh<TBaseEntidade>(b) && !b->Atributos().Vazia())
                b->OrganizaAtributos();
        m->ProcessaMensagens();
        EXPECT_EQ(Diferencas(Fotografa(*m), depois), QStringList())
            << "attributes not where their arrangement puts them";
    }
}

// Generated schemas, all their objects piled up at a few places: laid out, none
// overlaps another, and those that can fit the surface fit it.
TEST(Organiza, EsquemasGerados)
{
    struct Caso {
        const char* nome;
        void (*gera)(TModelo&, int);
        int n;
        bool cabe;
    };
    const Caso casos[] = {
        {"tabelas", GeraTabelasLigadas, 12, true},
        {"tabelas", GeraTabelasLigadas, 80, true},
        {"entidades", GeraEsquemaLigado, 10, true},
        {"entidades", GeraEsquemaLigado, 40, true},
        // Far more than the first surface holds: still no overlap.
        {"tabelas", GeraTabelasLigadas, 400, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.nome << " " << c.n);
        TModelo m;
        c.gera(m, c.n);
        ASSERT_FALSE(Sobreposicoes(m, 1).isEmpty()) << "the generated schema starts piled up";
        const TResultadoDoArranjo r = OrganizaEsquema(m);
        ASSERT_TRUE(r.ok) << r.falha.toStdString();
        EXPECT_EQ(Sobreposicoes(m), QStringList());
        // The surface grows to hold what does not fit its first size.
        EXPECT_EQ(ForaDaSuperficie(m), QStringList());
        if (c.cabe) {
            EXPECT_EQ(QSize(m.Width(), m.Height()), QSize(TModelo::LarguraPadrao, TModelo::AlturaPadrao));
        } else {
            EXPECT_GT(r.area.width() * double(r.area.height()),
                      double(TModelo::LarguraPadrao) * TModelo::AlturaPadrao);
        }
        // Laid out from the surface's top left corner, with a margin.
        EXPECT_EQ(r.area.topLeft(), QPoint(20, 20));
    }
}

// A chain of tables ranks into a column (or a row) far longer than the surface, though
// the tables would fit it many times over: the layout folds it into the surface.
TEST(Organiza, CadeiaLongaCabeNaSuperficie)
{
    TModelo m;
    m.SetTipoDeModelo(TipoDeModelo::Logico);
    std::vector<TTabela*> tabelas;
    for (int i = 0; i < 45; ++i) {
        auto* t = new TTabela(&m);
        t->SetNome(QStringLiteral("T%1").arg(i));
        t->SetBounds(20, 20, t->Width(), t->Height());
        tabelas.push_back(t);
    }
    for (size_t i = 1; i < tabelas.size(); ++i) {
        auto* l = new TLigaTabela(&m);
        l->SetBounds(30, 30, TLigaTabela::Lado, TLigaTabela::Lado);
        l->LigaTabela(tabelas[i - 1]);
        l->LigaTabela(tabelas[i]);
    }
    m.ProcessaMensagens();
    const TResultadoDoArranjo r = OrganizaEsquema(m);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.grupos, 1);
    EXPECT_EQ(Sobreposicoes(m), QStringList());
    EXPECT_EQ(ForaDaSuperficie(m), QStringList());
}

// The groups that share no connector are packed in rows that fit the surface, and the
// objects of a group keep together: a table and the table link beside it.
TEST(Organiza, GruposSeparadosEmFileiras)
{
    TModelo m;
    m.SetTipoDeModelo(TipoDeModelo::Logico);
    for (int i = 0; i < 60; ++i) {
        auto* t = new TTabela(&m);
        t->SetNome(QStringLiteral("Solta%1").arg(i));
        t->SetBounds(100, 100, t->Width(), t->Height());
    }
    const TResultadoDoArranjo r = OrganizaEsquema(m);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.grupos, 60);
    EXPECT_EQ(Sobreposicoes(m), QStringList());
    EXPECT_EQ(ForaDaSuperficie(m), QStringList());
    // Rows about as the surface's proportions: wider than tall, never one long row.
    EXPECT_GT(r.area.width(), r.area.height());
    EXPECT_LT(r.area.width(), m.Width());
}

// The whole layout is one step of the undo memory, and undoing it gives back every
// object and every route exactly as they were; redoing gives the layout back.
TEST(Organiza, UmPassoDesfeitoExatamente)
{
    for (const bool conceitual : {false, true}) {
        SCOPED_TRACE(conceitual ? "conceitual" : "lógico");
        TDocumentos docs;
        TMemoria& mem = docs.Memoria();
        mem.DefinePassoPorEdicao(true);
        TModelo* m = docs.CriaModelo(QString(), true);
        if (conceitual)
            GeraEsquemaLigado(*m, 15);
        else
            GeraTabelasLigadas(*m, 25);
        // A generator leaves some fields where the next layout of their table moves
        // them; read back from its own stream the schema is as a snapshot gives it.
        m->RestauraFluxo(m->GeraFluxo());
        QCoreApplication::processEvents();
        mem.ConcluiEdicoes();
        TCtlMem& ctl = *mem.Controle(m);
        const int antes = ctl.Atual();
        const Posicoes original = Fotografa(*m);

        ASSERT_TRUE(OrganizaEsquema(*m).ok);
        QCoreApplication::processEvents();
        mem.ConcluiEdicoes();
        EXPECT_EQ(ctl.Atual(), antes + 1) << "one step";
        const Posicoes organizado = Fotografa(*m);
        ASSERT_NE(organizado, original);

        ASSERT_TRUE(mem.Desfaz());
        EXPECT_EQ(Diferencas(Fotografa(*m), original), QStringList());
        EXPECT_EQ(Fotografa(*m).size(), original.size());
        ASSERT_TRUE(mem.Refaz());
        EXPECT_EQ(Diferencas(Fotografa(*m), organizado), QStringList());
    }
}

// A multiple selection does not follow each object the layout moves.
TEST(Organiza, SelecaoMultiplaNaoAcompanha)
{
    TModelo m;
    GeraTabelasLigadas(m, 10);
    for (TTabela* t : m.Tabelas())
        m.AlternaSelecao(t);
    ASSERT_TRUE(OrganizaEsquema(m).ok);
    m.ProcessaMensagens();
    EXPECT_EQ(Sobreposicoes(m), QStringList());
    EXPECT_EQ(ForaDaSuperficie(m), QStringList());
}

TEST(Organiza, EsquemaVazio)
{
    TModelo m;
    const TResultadoDoArranjo r = OrganizaEsquema(m);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.nos, 0);
    EXPECT_FALSE(m.Modificado());
}

} // namespace
