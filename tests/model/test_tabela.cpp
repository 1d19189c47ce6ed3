/*
 * Exercises the tables of a schema: their fields, the links between them and the numbering and
 * listings the model derives from them. A field gets its row when it joins a table, and may take
 * its type from an origin field in another table, held by OID. A link joins two tables through one
 * labelled connector each, and removing the last link between two tables also clears the origins
 * that went with it. Each test builds its own TModelo, and those that delete objects finish by
 * checking the integrity of what is left or the values still read from it.
 */
#include <QFontMetrics>

#include "conceitual.h"
#include "fixtures.h"
#include "render.h"
#include "objects/tabela.h"
#include "util/gerallist.h"

namespace {
// The name and key flags are set before the field joins the table, so the layout made on joining
// already works with them; a field without a name would get the thin row of a separator.
TCampo* NovoCampo(TTabela* t, const QString& nome, bool chave = false, bool estrangeira = false)
{
    auto* f = new TCampo(t->Modelo());
    f->SetNome(nome);
    f->SetIsKey(chave);
    f->SetIsFKey(estrangeira);
    return t->AdicionaCampo(f);
}

TTabela* NovaTabela(TModelo& m, const QString& nome, int x, int y)
{
    return Cria<TTabela>(m, nome, x, y);
}
} // namespace

TEST(TTabela, ChavesEContagem)
{
    TModelo m;
    TTabela* t = NovaTabela(m, "Cliente", 100, 100);
    EXPECT_EQ(t->Width(), 134);
    NovoCampo(t, "codigo", true);
    NovoCampo(t, "nome");
    auto* sep = new TCampo(&m);
    t->AdicionaCampo(sep);
    // The separator gets its name from this call, after it has joined the table. It then stays out
    // of QtdCampos and Chaves but keeps its place in _Campos, which lists the OIDs in row order,
    // each followed by a bar.
    sep->SetApenasSeparador(true);
    EXPECT_EQ(sep->Nome(), "Separador_1");
    EXPECT_EQ(sep->FontStyles(), 0);
    EXPECT_EQ(t->QtdCampos(), 2);
    EXPECT_EQ(t->Chaves(), "codigo");
    NovoCampo(t, "b", true);
    EXPECT_EQ(t->Chaves(), "codigo,b");
    EXPECT_EQ(t->QtdChaves(), 2);
    EXPECT_EQ(t->_Campos(), QStringLiteral("%1|%2|%3|%4|")
                                .arg(t->Campo(0)->OID())
                                .arg(t->Campo(1)->OID())
                                .arg(sep->OID())
                                .arg(t->Campo(3)->OID()));
}

TEST(TTabela, CamposEmLinhasQueCrescemATabela)
{
    TModelo m;
    TTabela* t = NovaTabela(m, "T", 100, 100);
    const int alturaInicial = t->Height();
    std::vector<TCampo*> campos;
    for (int i = 0; i < 5; ++i)
        campos.push_back(NovoCampo(t, QStringLiteral("campo%1").arg(i)));
    const QFontMetrics fm(campos[0]->Font().QFontFor());
    // A row is the font's height plus 6, and never under 18: a font 15 high gives 21, one 10 high
    // gives 18.
    const int linha = qMax(fm.height() + 6, 18);
    int y = 100 + t->LinhaTitulo() + 1;
    for (size_t i = 0; i < campos.size(); ++i) {
        TCampo* f = campos[i];
        EXPECT_EQ(f->BoundsRect(), QRect(100, y, 134 - 2, linha));
        EXPECT_EQ(f->oIndex(), static_cast<int>(i) + 1);
        EXPECT_GT(f->zValue(), t->zValue());
        // Neighbouring rows share a one-pixel border, so the step is one less than the height:
        // rows of 21 start 20 apart.
        y += linha - 1;
    }
    // LinhaFim counts from the table's top and is the first line below the last row. That row
    // starts at y - (linha - 1) and is linha high, so it ends at y + 1. The table must leave at
    // least 8 pixels more below it.
    EXPECT_EQ(t->LinhaFim(), y - 100 + 1);
    EXPECT_GE(t->Height(), y - 100 + 9);
    EXPECT_GT(t->Height(), alturaInicial);
    // An unnamed separator is a thin row.
    auto* sep = new TCampo(&m);
    // No separator flag is set here, unlike in ChavesEContagem: the missing name alone makes the
    // row thin.
    t->AdicionaCampo(sep);
    EXPECT_EQ(sep->Height(), 8);

    // Removing fields does not shrink the table.
    const int altura = t->Height();
    // Four remain in the list: three named fields and the separator, which Campos() counts
    // although QtdCampos() does not. The vector still holds the two released pointers, so the rest
    // of the test uses just campos[0].
    campos[4]->Libera();
    campos[3]->Libera();
    EXPECT_EQ(t->Campos().Count(), 4);
    EXPECT_EQ(t->Height(), altura);

    // Moving the table takes the fields along.
    t->SetBounds(300, 400, 134, t->Height());
    EXPECT_EQ(campos[0]->Left(), 300);
    EXPECT_EQ(campos[0]->Top(), 400 + t->LinhaTitulo() + 1);

    // Laying out alone does not modify the schema.
    m.MarcaAlterado(false);
    t->OrganizaCampos();
    EXPECT_FALSE(m.Modificado());
}

// A table growing field by field lays out only the new one when nothing else moved
// since; the result must be the one laying every field out again gives: each field in
// its row, and in front order every table's fields raised together at each addition.
TEST(TTabela, CamposAcrescentadosComoNumaDisposicaoInteira)
{
    TModelo m;
    TTabela* a = NovaTabela(m, "A", 100, 100);
    TTabela* b = NovaTabela(m, "B", 400, 100);
    // A model of the expected front order, kept beside the real one. Each addition takes the
    // table's fields out of it and puts them back at the end in row order, so the fields of the
    // other table end up behind them.
    std::vector<TCampo*> ordem; // the front order the full layout gives, back to front
    auto cria = [&](const QString& nome) {
        auto* f = new TCampo(&m);
        f->SetNome(nome);
        ordem.push_back(f); // made in front of everything
        return f;
    };
    auto acrescenta = [&](TTabela* t, TCampo* f) {
        t->AdicionaCampo(f);
        std::erase_if(ordem, [t](TCampo* c) { return c->Tabela() == t; });
        for (TComponente* c : t->Campos())
            ordem.push_back(static_cast<TCampo*>(c));
    };
    // Made before the others and added to A only at step 8, so it starts behind fields that
    // already have rows and must be raised to its place among them.
    TCampo* antigo = cria("feito_antes");
    for (int i = 0; i < 12; ++i) {
        TCampo* f = cria(QStringLiteral("campo%1").arg(i));
        if (i == 4) {
            TFonte grande = f->Font();
            grande.Tamanho = 20;
            f->SetFont(grande);
        }
        // Steps 3 and 8 go to B and the others to A, so additions to one table are interrupted by
        // additions to the other. The larger font at step 4 gives a row of another height, which
        // the rows after it have to start below.
        acrescenta(i % 5 == 3 ? b : a, f);
        if (i == 6)
            m.SelecionaObjeto(a); // its handles come to the front
        if (i == 8)
            acrescenta(a, antigo);
        if (i == 9) {
            auto* sep = new TCampo(&m);
            ordem.push_back(sep);
            acrescenta(b, sep);
        }
    }
    std::vector<TCampo*> naFrente = ordem;
    // Sorts a copy by the real zValue and compares it with the model. B was last added to at step
    // 9 and A at step 11, so the expected order is B's campo3, campo8 and separator, then A's
    // eleven fields.
    std::sort(naFrente.begin(), naFrente.end(), [](TCampo* x, TCampo* y) { return x->zValue() < y->zValue(); });
    EXPECT_EQ(naFrente, ordem);
    for (TTabela* t : {a, b}) {
        std::vector<QRect> acrescentados;
        for (TComponente* c : t->Campos())
            acrescentados.push_back(static_cast<TCampo*>(c)->BoundsRect());
        const int fim = t->LinhaFim();
        // Moving the table one pixel down and back lays every field out twice and leaves the table
        // where it was, so the rectangles can be compared directly with those that came from the
        // single additions.
        t->SetBounds(t->Left(), t->Top() + 1, t->Width(), t->Height()); // a whole layout
        t->SetBounds(t->Left(), t->Top() - 1, t->Width(), t->Height());
        std::vector<QRect> inteiros;
        for (TComponente* c : t->Campos())
            inteiros.push_back(static_cast<TCampo*>(c)->BoundsRect());
        EXPECT_EQ(acrescentados, inteiros) << t->Nome().toStdString();
        EXPECT_EQ(t->LinhaFim(), fim);
    }
}

TEST(TCampo, oIndexMoveNaLista)
{
    TModelo m;
    TTabela* t = NovaTabela(m, "T", 100, 100);
    TCampo* a = NovoCampo(t, "a");
    TCampo* b = NovoCampo(t, "b");
    TCampo* c = NovoCampo(t, "c");
    // oIndex counts from 1 while Campo counts from 0. Moving c to 1 turns a, b, c into c, a, b, so
    // a becomes 2.
    c->SetoIndex(1);
    EXPECT_EQ(t->Campo(0), c);
    EXPECT_EQ(a->oIndex(), 2);
    EXPECT_LT(c->Top(), a->Top());
    // With three fields the valid positions are 1 to 3; anything else leaves the field where it is
    // instead of being brought into range.
    for (int invalido : {0, 4, -1}) {
        c->SetoIndex(invalido);
        EXPECT_EQ(c->oIndex(), 1);
    }
    EXPECT_EQ((new TCampo(&m))->oIndex(), -1);
    (void)b;
}

TEST(TCampo, ArrastarParaOutraLinha)
{
    TModelo m;
    TTabela* t = NovaTabela(m, "T", 100, 100);
    TCampo* a = NovoCampo(t, "a");
    TCampo* b = NovoCampo(t, "b");
    TCampo* c = NovoCampo(t, "c");
    a->ArrastoInicia();
    EXPECT_EQ(m.ObjetoAtual(), a);
    // Drag points are relative to the field being dragged, so this one lies 5 pixels below the top
    // edge of c.
    const QPoint sobreC = QPoint(10, c->Top() - a->Top() + 5);
    a->ArrastoMove(sobreC);
    EXPECT_TRUE(c->AlvoDeSoltura());
    // TColor holds blue in its high byte, so 0xFF0000 is blue and not red.
    EXPECT_EQ(c->FontColor(), static_cast<TColor>(0xFF0000)); // blue while it is the target
    EXPECT_FALSE(b->AlvoDeSoltura());
    a->ArrastoSolta(sobreC);
    EXPECT_FALSE(c->AlvoDeSoltura());
    EXPECT_EQ(c->FontColor(), cores::clBlack);
    // The dragged field takes the place of the one it is dropped on, and the others close up: a,
    // b, c becomes b, c, a.
    EXPECT_EQ(t->Campo(2), a);
    EXPECT_EQ(a->oIndex(), 3);
    // Released on itself: nothing moves.
    a->ArrastoInicia();
    a->ArrastoSolta(QPoint(5, 5));
    EXPECT_EQ(a->oIndex(), 3);
}

// The table's fixed width cuts a long name and type; the field's tip holds them whole,
// the type of a foreign key's origin included.
TEST(TCampo, DicaComNomeETipoInteiros)
{
    TModelo m;
    TTabela* pais = NovaTabela(m, "Pais", 100, 100);
    TTabela* filho = NovaTabela(m, "Filho", 400, 100);
    TCampo* id = NovoCampo(pais, "identificador_do_pais_de_origem", true);
    id->SetTipo("Texto(120)");
    TCampo* fk = NovoCampo(filho, "id_pais", false, true);
    fk->SetTabOrigem(pais->OID());
    fk->SetCampoOrigem(id->OID());
    RenderizaModelo(&m);
    EXPECT_EQ(id->toolTip(), "identificador_do_pais_de_origem: Texto(120)");
    EXPECT_EQ(fk->toolTip(), "id_pais: Texto(120)");
    // Only the origin's type changes here; the foreign key's tip must follow it at the next
    // drawing although the key itself was not touched.
    id->SetTipo("Data");
    RenderizaModelo(&m);
    EXPECT_EQ(fk->toolTip(), "id_pais: Data");
}

TEST(TCampo, OrigensEReferenciaCircular)
{
    TModelo m;
    QStringList erros;
    // Collects the warnings instead of showing them. The list is compared whole further down, so a
    // warning from any earlier step would also fail the test.
    m.Eventos.AoAvisar = [&](TComponente*, const QString& t, bool) { erros << t; };
    TTabela* pais = NovaTabela(m, "Pais", 100, 100);
    TTabela* filho = NovaTabela(m, "Filho", 400, 100);
    TCampo* id = NovoCampo(pais, "id", true);
    id->SetTipo("Texto(10)");
    TCampo* fk = NovoCampo(filho, "id_pais", false, true);
    fk->SetTabOrigem(pais->OID());
    fk->SetCampoOrigem(id->OID());
    EXPECT_EQ(fk->TabOrigem(), pais->OID());
    EXPECT_EQ(fk->CampoOrigem(), id->OID());
    EXPECT_EQ(fk->Tipo(), "Texto(10)"); // reported from the origin field

    // The origin stops being a key: no origin field, its own type again.
    id->SetIsKey(false);
    EXPECT_EQ(fk->CampoOrigem(), 0);
    EXPECT_EQ(fk->Tipo(), QString::fromUtf8("Número(4)"));

    // A refers to B while B refers to A: refused with the message.
    TCampo* a = NovoCampo(pais, "A", true);
    TCampo* b = NovoCampo(filho, "B", true);
    b->SetCampoOrigem(a->OID());
    ASSERT_EQ(b->CampoOrigem(), a->OID());
    a->SetCampoOrigem(b->OID());
    EXPECT_EQ(erros, QStringList({QString::fromUtf8("Referência circular de \"A\" para \"B\"!")}));
    EXPECT_EQ(a->CampoOrigem(), 0);

    // Clearing the origin table marks the schema once.
    m.MarcaAlterado(false);
    fk->SetTabOrigem(0);
    EXPECT_TRUE(m.Modificado());
    EXPECT_EQ(fk->TabOrigem(), 0);
    // Setting the same empty origin again must leave the schema unmarked, since nothing changes.
    m.MarcaAlterado(false);
    fk->SetTabOrigem(0);
    EXPECT_FALSE(m.Modificado());

    // An origin table that goes reads as none.
    fk->SetTabOrigem(pais->OID());
    pais->Libera();
    EXPECT_EQ(fk->TabOrigem(), 0);
    EXPECT_EQ(fk->CampoOrigem(), 0);
}

TEST(TCampo, OrigensPendentesDoArquivo)
{
    TModelo m;
    TTabela* pais = NovaTabela(m, "Pais", 100, 100);
    TCampo* id = NovoCampo(pais, "id", true);
    TTabela* filho = NovaTabela(m, "Filho", 400, 100);
    TCampo* fk = NovoCampo(filho, "id_pais", false, true);
    // Hands over both origins at once as OIDs, the way a reader has them. CampoOrigem is asked
    // first, so it has to give the right answer without TabOrigem having been read before it.
    fk->DefineOrigensPendentes(pais->OID(), id->OID());
    EXPECT_EQ(fk->CampoOrigem(), id->OID());
    EXPECT_EQ(fk->TabOrigem(), pais->OID());
    EXPECT_EQ(fk->_CampoOri(), id->OID());
}

// A stored code beyond the actions, on either side (a file can hold any number), is
// written as CASCADE.
TEST(TCampo, AcaoForaDaTabelaECascade)
{
    for (int codigo : {-1, 5, INT32_MAX, INT32_MIN})
        EXPECT_EQ(TCampo::NomeDaAcao(codigo), "CASCADE") << codigo;
}

TEST(TLigaTabela, DuasTabelasNoMaximoComRotulos)
{
    TModelo m;
    TTabela* a = NovaTabela(m, "A", 100, 100);
    TTabela* b = NovaTabela(m, "B", 500, 100);
    TTabela* c = NovaTabela(m, "C", 300, 400);
    auto* l = new TLigaTabela(&m);
    // Asks for 50 x 50 and gets 15 x 15: a link takes the position but keeps its own size.
    l->SetBounds(350, 150, 50, 50);
    EXPECT_EQ(l->BoundsRect(), QRect(350, 150, 15, 15));
    EXPECT_TRUE(l->LigaTabela(a));
    EXPECT_FALSE(l->LigaTabela(a));
    EXPECT_TRUE(l->LigaTabela(b));
    EXPECT_FALSE(l->LigaTabela(c)); // a third is refused
    EXPECT_FALSE(l->LigaTabela(nullptr));
    EXPECT_EQ(l->Tabela(0), a);
    EXPECT_EQ(l->Tabela(1), b);
    for (int i = 0; i < 2; ++i) {
        auto* lig = static_cast<TLigacao*>(l->Ligacoes().Item(i));
        EXPECT_EQ(lig->Origem, l);
        EXPECT_EQ(lig->Rotulo()->Cardinalidade(), Cardinalidade::ZeroUm);
        EXPECT_TRUE(lig->Rotulo()->isVisible());
    }
    // Connectors are kept in the order the tables were joined, so item 0 belongs to A. The refused
    // calls must have added none, and a table that is not joined gives null.
    EXPECT_EQ(TLigaTabela::BuscaLigacao(a, l), l->Ligacoes().Item(0));
    EXPECT_EQ(TLigaTabela::BuscaLigacao(c, l), nullptr);

    // Selection: the connectors take the labels' highlight colour, blue.
    m.SelecionaObjeto(l);
    auto* lig = static_cast<TLigacao*>(l->Ligacoes().Item(0));
    EXPECT_EQ(lig->Segmento(1)->Cor(), QColor(0, 0, 255));
    EXPECT_EQ(l->Ponto(2)->Left(), l->Left() + 15 - 6); // handles without inset
    m.SelecionaObjeto(nullptr);
    EXPECT_EQ(lig->Segmento(1)->Cor(), QColor(Qt::black));
    VerificaIntegridade(m);
}

TEST(TLigaTabela, MuitosNosDoisLadosNuncaNoEsquemaLogico)
{
    TModelo m;
    ASSERT_TRUE(m.SetTipoDeModelo(TipoDeModelo::Logico));
    TTabela* a = NovaTabela(m, "A", 100, 100);
    TTabela* b = NovaTabela(m, "B", 500, 100);
    auto* l = new TLigaTabela(&m);
    l->LigaTabela(a);
    l->LigaTabela(b);
    // Here 4 is ZeroN and 3 is UmN. The first side is set to ZeroN, then the second becomes UmN
    // and pushes the first down to ZeroUm. The side set last wins, and the other keeps its
    // minimum: below, ZeroN on the first turns the second from UmN into UmUm.
    l->DefineCardinalidades(4, 3);
    auto rotulo = [&](int i) { return static_cast<TLigacao*>(l->Ligacoes().Item(i))->Rotulo(); };
    EXPECT_EQ(rotulo(0)->Cardinalidade(), Cardinalidade::ZeroUm); // lowered when the second became "many"
    EXPECT_EQ(rotulo(1)->Cardinalidade(), Cardinalidade::UmN);
    rotulo(0)->SetCardinalidade(Cardinalidade::ZeroN);
    EXPECT_EQ(rotulo(1)->Cardinalidade(), Cardinalidade::UmUm);

    // Not in a conceptual schema.
    TModelo c;
    TTabela* x = NovaTabela(c, "X", 100, 100);
    TTabela* y = NovaTabela(c, "Y", 500, 100);
    auto* lc = new TLigaTabela(&c);
    lc->LigaTabela(x);
    lc->LigaTabela(y);
    // The same call with 4 on both sides leaves ZeroN in place, since this model was not made a
    // logical one.
    lc->DefineCardinalidades(4, 4);
    EXPECT_EQ(static_cast<TLigacao*>(lc->Ligacoes().Item(0))->Rotulo()->Cardinalidade(), Cardinalidade::ZeroN);
}

TEST(TLigaTabela, ApagarAUnicaLigacaoLimpaAsOrigens)
{
    TModelo m;
    TTabela* pais = NovaTabela(m, "Pais", 100, 100);
    TTabela* filho = NovaTabela(m, "Filho", 500, 100);
    TCampo* id = NovoCampo(pais, "id", true);
    TCampo* fk = NovoCampo(filho, "id_pais", false, true);
    fk->SetTabOrigem(pais->OID());
    fk->SetCampoOrigem(id->OID());
    auto* l1 = new TLigaTabela(&m);
    l1->LigaTabela(filho);
    l1->LigaTabela(pais);
    // A second link between the same two tables. Deleting it must not touch the foreign key's
    // origin while l1 still joins them; the origin goes with the last link.
    auto* l2 = new TLigaTabela(&m);
    l2->LigaTabela(filho);
    l2->LigaTabela(pais);
    m.ExcluiObjeto(l2);
    EXPECT_EQ(fk->TabOrigem(), pais->OID()); // another link remains
    // Deleting the link's label deletes the link.
    m.ExcluiObjeto(static_cast<TLigacao*>(l1->Ligacoes().Item(0))->Rotulo());
    EXPECT_EQ(fk->TabOrigem(), 0);
    for (TBase* o : m.Objetos())
        EXPECT_FALSE(Eh<TLigaTabela>(o));
    VerificaIntegridade(m);
}

TEST(TTabela, ApagarTabelaLevaCamposELigacoes)
{
    TModelo m;
    TTabela* a = NovaTabela(m, "A", 100, 100);
    TTabela* b = NovaTabela(m, "B", 500, 100);
    NovoCampo(a, "x");
    NovoCampo(a, "y");
    TCampo* fk = NovoCampo(b, "a_x", false, true);
    fk->SetTabOrigem(a->OID());
    auto* l = new TLigaTabela(&m);
    l->LigaTabela(a);
    l->LigaTabela(b);
    m.ExcluiObjeto(a);
    QStringList nomes;
    for (TBase* o : m.Objetos())
        if (!Eh<TCardinalidade>(o))
            nomes << o->Nome();
    EXPECT_EQ(nomes, QStringList({"B", "a_x"}));
    EXPECT_EQ(fk->TabOrigem(), 0);
    VerificaIntegridade(m);
}

TEST(TModelo, RenumeraTabelas)
{
    TModelo m;
    TTabela* t1 = NovaTabela(m, "T1", 0, 0);
    TTabela* t2 = NovaTabela(m, "T2", 200, 0);
    TTabela* t3 = NovaTabela(m, "T3", 400, 0);
    t1->SetcOrdem(1);
    t2->SetcOrdem(2);
    t3->SetcOrdem(3);
    EXPECT_EQ(std::vector<int>({t1->cOrdem(), t2->cOrdem(), t3->cOrdem()}), std::vector<int>({1, 2, 3}));
    // Table 3 takes number 1 and table 1 gets 3 in exchange, while table 2 keeps its own.
    t3->SetcOrdem(1); // swaps with the table that had it
    EXPECT_EQ(std::vector<int>({t1->cOrdem(), t2->cOrdem(), t3->cOrdem()}), std::vector<int>({3, 2, 1}));
    t1->SetcOrdem(3);
    // Number 2 disappears, so t1 drops from 3 to 2 and t3, below the gap, stays at 1.
    t2->Libera(); // the numbers above close the gap
    EXPECT_EQ(t1->cOrdem(), 2);
    EXPECT_EQ(t3->cOrdem(), 1);

    // A new table taking a used number gives the holder the first free number.
    TTabela* t4 = NovaTabela(m, "T4", 600, 0);
    // There is no number to exchange this time, so t3 gives up 1 and gets the first one free: 1 is
    // now t4's, 2 is t1's, which leaves 3.
    t4->SetcOrdem(1);
    EXPECT_EQ(t4->cOrdem(), 1);
    EXPECT_EQ(t3->cOrdem(), 3);
}

TEST(TModelo, ListasDeValoresECodigosDeCampos)
{
    TModelo m;
    TTabela* t = NovaTabela(m, "T", 0, 0);
    t->SetComplemento("ENGINE=X");
    TCampo* k = NovoCampo(t, "id", true);
    // Differs from the first field's name in case alone; the list of names treats the two as one
    // and keeps the spelling met first.
    TCampo* fk = NovoCampo(t, "ID", false, true);
    fk->SetTipo("Texto(2)");
    fk->SetComplemento("NOT NULL");
    auto* sep = new TCampo(&m);
    t->AdicionaCampo(sep);
    sep->SetApenasSeparador(true);
    QStringList nomes, tipos, complementos, complT;
    // The number picks what is collected: 0 names, 1 types, 2 complements of the fields, and 3 the
    // complement of the tables. The separator's name does not appear, and an empty complement
    // counts as a value.
    m.ValoresDistintos(nomes, 0);
    m.ValoresDistintos(tipos, 1);
    m.ValoresDistintos(complementos, 2);
    m.ValoresDoModelo(3, complT);
    EXPECT_EQ(nomes, QStringList({"id"}));
    EXPECT_EQ(tipos, QStringList({QString::fromUtf8("Número(4)"), "Texto(2)"}));
    EXPECT_EQ(complementos, QStringList({"", "NOT NULL"}));
    EXPECT_EQ(complT, QStringList({"ENGINE=X"}));

    TGeralList lista;
    m.ListaObjetos(lista, true);
    ASSERT_EQ(lista.Count(), 3); // the separator is left out
    // The list's order is not assumed: each item is recognised by its object, and the one that is
    // neither field is the table, with code 21. A key has 20 and a foreign key 24; once the
    // foreign flag goes, the field has the plain 23.
    for (int i = 0; i < 3; ++i) {
        const TGeralItem* it = lista.Item(i);
        if (it->Objeto == k)
            EXPECT_EQ(it->Codigo, 20);
        else if (it->Objeto == fk)
            EXPECT_EQ(it->Codigo, 24);
        else
            EXPECT_EQ(it->Codigo, 21);
    }
    fk->SetIsFKey(false);
    EXPECT_EQ(fk->CodigoDaImagem(), 23);
    EXPECT_EQ(TCampo::NomeDaAcao(0), "NO ACTION");
    EXPECT_EQ(TCampo::NomeDaAcao(3), "SET DEFAULT");
    EXPECT_EQ(TCampo::NomeDaAcao(9), "CASCADE");
}
