// Hiding attributes and showing them again, the page's tree of a set, and hidden trees
// through both file forms.

#include <QFile>
#include <QTemporaryDir>

#include "documento/abertos.h"
#include "att.h"
#include "conceitual.h"
#include "mensagens.h"

namespace {

// Open documents whose warnings are recorded.
struct Documentos {
    // Declared before docs so that it is destroyed after it: the handler writes here, and a
    // warning raised while the documents close still finds a live list.
    QStringList avisos;
    TDocumentos docs;
    Documentos()
    {
        // The handler captures this, so a Documentos must stay where it was built; a copy would go
        // on recording into the first one. The prefix lets a test tell a warning from an error.
        docs.Eventos.AoAvisar = [this](TComponente*, const QString& t, bool aviso) {
            avisos << (aviso ? QStringLiteral("aviso: ") : QStringLiteral("erro: ")) + t;
        };
    }
};

// Looks only at the attributes directly under dono and returns the first with that name, or null.
// Sub-attributes hang from an attribute's bar, so pass Barra() to find one of them.
TAtributo* AtributoDe(TBase* dono, const QString& nome)
{
    for (TComponente* c : dono->Atributos())
        if (auto* a = dynamic_cast<TAtributo*>(c); a && a->Nome() == nome)
            return a;
    return nullptr;
}

// Searches the model's whole object list, at whatever depth the object hangs, and returns the
// first match or null.
TBase* ObjetoChamado(TModelo* m, const QString& nome)
{
    for (TBase* o : m->Objetos())
        if (o->Nome() == nome)
            return o;
    return nullptr;
}

// Gives the top-level names only, in the set's own order, which the tests rely on.
QStringList Nomes(const TConjPAtt& c)
{
    QStringList r;
    for (int i = 0; i < c.Count(); ++i)
        r << c.Item(i)->Nome;
    return r;
}

QStringList NomesDosFilhos(const TAtributoOculto* h)
{
    QStringList r;
    for (int i = 0; i < h->QtdFilhos(); ++i)
        r << h->Filho(i)->Nome;
    return r;
}

// The class names of everything the document holds, sorted.
QStringList Classes(TModelo* m)
{
    QStringList r;
    // Repeated class names are kept, so two of these lists can be subtracted to learn how many
    // objects of each class went away.
    for (TComponente* c : m->Componentes())
        r << QString::fromLatin1(c->ClassName().data(), qsizetype(c->ClassName().size()));
    r.sort();
    return r;
}

// The tree as indented lines: one space per level, the image after "#".
void Contorno(const TNoOculto& no, int nivel, QStringList& linhas)
{
    linhas << QString(nivel, u' ') + no.Texto + u'#' + QString::number(no.Imagem);
    for (const TNoOculto& f : no.Filhos)
        Contorno(f, nivel + 1, linhas);
}

// Searches depth first, the node itself before its children. The result points into the tree, so
// it holds only while the lists of nodes above it stay unchanged.
const TNoOculto* NoChamado(const TNoOculto& no, const QString& texto)
{
    if (no.Texto == texto)
        return &no;
    for (const TNoOculto& f : no.Filhos)
        if (const TNoOculto* r = NoChamado(f, texto))
            return r;
    return nullptr;
}

// An entity with a composite attribute endereco (rua, numero, cidade) on its left
// side and a multivalued fone (1,n).
struct Cadastro {
    // The initialisers run in this order and each uses an earlier member: the documents create the
    // model, the model receives the entity, and the entity receives its attributes. Keep the order
    // when adding members.
    Documentos d;
    TModelo* m = d.docs.CriaModelo({}, true);
    TEntidade* E = Cria<TEntidade>(*m, "Cliente", 300, 200);
    TAtributo* endereco = TAtributo::CriaAtributo(E, "endereco");
    TAtributo* fone = TAtributo::CriaAtributo(E, "fone");
    Cadastro()
    {
        endereco->SetBounds(150, 210, endereco->Width(), endereco->Height());
        endereco->SetTipoDoValor("Texto(60)");
        // The order of creation matters: hiding endereco lists the drawn sub-attributes in
        // reverse, so the tests expect cidade, numero, rua.
        for (const char* n : {"rua", "numero", "cidade"})
            TAtributo::CriaAtributo(endereco->Barra(), n);
        fone->SetMultivalorado(true);
        fone->SetMinCard(1);
        // A maximum of 21 is the one written as n, so this cardinality reads (1,n).
        fone->SetMaxCard(21);
        fone->SetTipoDoValor("Texto(9)");
        fone->SetIdentificador(true);
        E->OrganizaAtributos();
    }
};

} // namespace

TEST(OcultaAtributo, CompostoLevaOsSubatributosEmOrdemInversaESemConectores)
{
    Cadastro c;
    // Taken before hiding, because the attribute is destroyed by it and only the hidden record
    // keeps the position.
    const QPoint onde(c.endereco->Left(), c.endereco->Top());
    const QStringList antes = Classes(c.m);
    c.m->SelecionaObjeto(c.endereco);
    ASSERT_TRUE(c.m->OcultaAtributo(c.endereco));

    const TConjPAtt& conjunto = c.E->AOcultos();
    ASSERT_EQ(Nomes(conjunto), QStringList({"endereco"}));
    const TAtributoOculto* h = conjunto.Item(0);
    EXPECT_EQ(h->Posicao, onde);
    EXPECT_EQ(h->Tipo, "Texto(60)");
    EXPECT_EQ(h->MaxCard(), 0);
    EXPECT_EQ(NomesDosFilhos(h), QStringList({"cidade", "numero", "rua"}));
    for (int i = 0; i < h->QtdFilhos(); ++i) {
        // Pai is the direct parent, while Conjunto is the set that holds the whole tree, so nested
        // items point to the entity's set too.
        EXPECT_EQ(h->Filho(i)->Pai, h);
        EXPECT_EQ(h->Filho(i)->Conjunto, &conjunto);
    }
    // The attribute, its bar and its three sub-attributes are gone with their connectors.
    EXPECT_EQ(c.m->ObjetoAtual(), nullptr);
    // Takes away one name for each object that remains, which leaves exactly the names of the
    // destroyed ones, still sorted.
    QStringList sairam = antes;
    for (const QString& k : Classes(c.m))
        sairam.removeOne(k);
    // Each attribute with its bar, its connector and the connector's label.
    QStringList esperadas;
    // Four attributes went, endereco and its three sub-attributes, each with four objects, so 16
    // names are expected. The classes are listed alphabetically to match the sorted difference.
    for (const char* k : {"TAtributo", "TBarraDeAtributos", "TCardinalidade", "TLigacao"})
        for (int i = 0; i < 4; ++i)
            esperadas << QString::fromLatin1(k);
    EXPECT_EQ(sairam, esperadas) << sairam.join(u' ').toStdString();
    for (const char* n : {"endereco", "rua", "numero", "cidade"})
        EXPECT_EQ(ObjetoChamado(c.m, n), nullptr) << n;
    EXPECT_EQ(c.E->Atributos().Count(), 1);
    VerificaIntegridade(*c.m);
    EXPECT_TRUE(c.m->Modificado());
    EXPECT_TRUE(c.d.avisos.isEmpty());

    // The balloon: "*" for the composite one, "+" and the cardinality for a multivalued one.
    ASSERT_TRUE(c.m->OcultaAtributo(c.fone));
    EXPECT_EQ(conjunto.Item(1)->TextoCardinalidade(), "(1,n)");
    EXPECT_TRUE(conjunto.Item(1)->Identificador);
    // Lines are separated by a bare \r, and the cardinality appears only for fone, since endereco
    // has a maximum of 0.
    EXPECT_EQ(TextoDosOcultos(c.E), "Atributos Ocultos\r* endereco:Texto(60)\r+ fone (1,n):Texto(9)");
    EXPECT_EQ(c.E->Atributos().Count(), 0);
}

TEST(OcultaAtributo, SubatributoVaiParaOConjuntoDoComposto)
{
    Cadastro c;
    TAtributo* numero = AtributoDe(c.endereco->Barra(), "numero");
    ASSERT_TRUE(numero);
    // Hiding must also take the attribute out of the multiple selection, or the selection would
    // keep a pointer to a destroyed object.
    c.m->SelecaoMultipla().Adiciona(numero);
    ASSERT_TRUE(c.m->OcultaAtributo(numero));
    EXPECT_TRUE(c.E->AOcultos().Vazio());
    ASSERT_EQ(Nomes(c.endereco->AOcultos()), QStringList({"numero"}));
    EXPECT_EQ(c.endereco->AOcultos().Item(0)->Conjunto, &c.endereco->AOcultos());
    EXPECT_FALSE(c.m->SelecaoMultipla().Contem(numero));
    EXPECT_EQ(c.endereco->QtdSubAtributos(), 2);
    VerificaIntegridade(*c.m);

    // Hiding the composite afterwards keeps numero below it, before the ones still drawn.
    ASSERT_TRUE(c.m->OcultaAtributo(c.endereco));
    EXPECT_EQ(NomesDosFilhos(c.E->AOcultos().Item(0)), QStringList({"numero", "cidade", "rua"}));
    // Until now numero belonged to endereco's own set, which goes away with endereco, so Conjunto
    // has to be redirected to the entity's set.
    EXPECT_EQ(c.E->AOcultos().Item(0)->Filho(0)->Conjunto, &c.E->AOcultos());
}

TEST(OcultaAtributo, RecusadoNaRelacaoDaEntidadeAssociativa)
{
    Documentos d;
    TModelo* m = d.docs.CriaModelo({}, true);
    auto* EA = Cria<TEntidadeAssoss>(*m, "Compra", 100, 100);
    TAtributo* data = TAtributo::CriaAtributo(EA->Relacao(), "data");
    TAtributo* sub = TAtributo::CriaAtributo(data->Barra(), "dia");
    // The refusal must come before anything is changed: one warning is given, nothing enters the
    // hidden set and data stays attached.
    EXPECT_FALSE(m->OcultaAtributo(data));
    EXPECT_EQ(d.avisos, QStringList({"aviso: " + msg::OcultoDeRelacaoAssociativa}));
    EXPECT_TRUE(EA->Relacao()->AOcultos().Vazio());
    EXPECT_EQ(EA->Relacao()->Atributos().Count(), 1);
    // Its sub-attribute is an attribute's, and may be hidden.
    EXPECT_TRUE(m->OcultaAtributo(sub));
    EXPECT_EQ(Nomes(data->AOcultos()), QStringList({"dia"}));
    EXPECT_FALSE(m->OcultaAtributo(nullptr));
}

TEST(ExibeAtributo, VoltaOndeEstavaComOsSubatributosAindaOcultos)
{
    Cadastro c;
    TAtributo* numero = AtributoDe(c.endereco->Barra(), "numero");
    ASSERT_TRUE(c.m->OcultaAtributo(numero)); // endereco's own hidden attribute
    const QPoint onde(c.endereco->Left(), c.endereco->Top());
    ASSERT_TRUE(c.m->OcultaAtributo(c.endereco));
    ASSERT_TRUE(c.m->OcultaAtributo(c.fone));
    TConjPAtt& conjunto = c.E->AOcultos();

    TAtributoOculto* h = conjunto.Item(0);
    // The hidden item stays in its set after this call, and the caller removes it once the new
    // attribute exists.
    TAtributo* A = c.m->ExibeAtributo(h, c.E);
    ASSERT_TRUE(A);
    conjunto.Remove(h); // the caller's part
    EXPECT_EQ(A->Nome(), "endereco");
    EXPECT_EQ(A->Dono(), c.E);
    EXPECT_EQ(QPoint(A->Left(), A->Top()), onde);
    EXPECT_EQ(A->TipoDoValor(), "Texto(60)");
    EXPECT_FALSE(A->Multivalorado());
    EXPECT_EQ(A->QtdSubAtributos(), 0);
    // The sub-attributes stay hidden, now top-level in the new attribute's set.
    EXPECT_EQ(Nomes(A->AOcultos()), QStringList({"numero", "cidade", "rua"}));
    // Checked after h was removed, so the sub-attributes must have been handed over to A's set and
    // no longer refer to h as their parent.
    for (int i = 0; i < A->AOcultos().Count(); ++i) {
        EXPECT_EQ(A->AOcultos().Item(i)->Pai, nullptr);
        EXPECT_EQ(A->AOcultos().Item(i)->Conjunto, &A->AOcultos());
    }
    EXPECT_EQ(Nomes(conjunto), QStringList({"fone"}));
    VerificaIntegridade(*c.m);

    TAtributo* F = c.m->ExibeAtributo(conjunto.Item(0), c.E);
    ASSERT_TRUE(F);
    EXPECT_TRUE(F->Multivalorado());
    EXPECT_TRUE(F->Identificador());
    EXPECT_EQ(F->MinCard(), 1);
    EXPECT_EQ(F->MaxCard(), 21);

    // Shown under an attribute, it comes back as a sub-attribute.
    TAtributo* rua = c.m->ExibeAtributo(A->AOcultos().Item(2), A);
    ASSERT_TRUE(rua);
    EXPECT_EQ(rua->Dono(), A->Barra());
}

TEST(ExibeAtributo, Recusas)
{
    Cadastro c;
    TAtributoOculto* h = c.E->AOcultos().Adiciona("h", "t", 1, 0, false, QPoint(-1, -1));
    TAtributoOculto* filho = h->AdicionaFilho("f", "t", 1, 0, false, QPoint(-1, -1));
    // None of the four refusals may create an object, not even one that is discarded later.
    const size_t antes = c.m->Objetos().size();
    EXPECT_FALSE(c.m->ExibeAtributo(nullptr, c.E));
    EXPECT_FALSE(c.m->ExibeAtributo(h, nullptr));
    EXPECT_FALSE(c.m->ExibeAtributo(h, c.fone));  // not fone's
    EXPECT_FALSE(c.m->ExibeAtributo(filho, c.E)); // not top-level
    EXPECT_EQ(c.m->Objetos().size(), antes);
    EXPECT_EQ(c.E->AOcultos().Count(), 1);
    EXPECT_EQ(h->QtdFilhos(), 1);
}

TEST(TConjPAtt, ArvoreDaPaginaEBuscaPorNo)
{
    TConjPAtt c;
    TNoOculto raiz;
    // A node that was there beforehand shows that the set adds to the tree without clearing it;
    // the listing below has the new group placed ahead of it.
    raiz.Filhos.push_back({"outro", TNoOculto::ImagemGrupo, nullptr, {}});
    c.MostraNaArvore(raiz);
    EXPECT_EQ(raiz.Filhos.size(), 1u); // an empty set adds nothing

    TAtributoOculto* end = c.Adiciona("endereco", "", 1, 0, false, QPoint(1, 2));
    // After name and type come the minimum, the maximum and the identifier flag, so this one is
    // listed as (0,3) and Sim.
    TAtributoOculto* rua = end->AdicionaFilho("rua", "Texto(40)", 0, 3, true, QPoint(-1, -1));
    c.Adiciona("fone", "Texto(9)", 0, 21, false, QPoint(-1, -1));
    c.MostraNaArvore(raiz);
    QStringList linhas;
    Contorno(raiz, 0, linhas);
    // Image 0 marks groups, 1 an attribute and 2 a property. The cardinality line is left out for
    // endereco, whose maximum is 0, while an empty type still gets its line.
    EXPECT_EQ(linhas, QStringList({
                          "#0",
                          " Atributos:#0",
                          "  endereco#1",
                          "   Propriedades#0",
                          "    Identificador: Não#2",
                          "    Tipo: #2",
                          "   Atributos#0",
                          "    rua#1",
                          "     Propriedades#0",
                          "      Cardinalidade: (0,3)#2",
                          "      Identificador: Sim#2",
                          "      Tipo: Texto(40)#2",
                          "  fone#1",
                          "   Propriedades#0",
                          "    Cardinalidade: (0,n)#2",
                          "    Identificador: Não#2",
                          "    Tipo: Texto(9)#2",
                          " outro#0",
                      }));

    const TNoOculto* noRua = NoChamado(raiz, "rua");
    ASSERT_TRUE(noRua);
    EXPECT_EQ(c.BuscaPorNo(noRua), rua);
    EXPECT_EQ(c.BuscaPorNo(NoChamado(raiz, "endereco")), end);
    // Only the node of an attribute leads to a component; the property nodes below it give null,
    // even though they describe the same attribute.
    EXPECT_EQ(c.BuscaPorNo(NoChamado(raiz, "Tipo: Texto(40)")), nullptr);
    EXPECT_EQ(c.BuscaPorNo(nullptr), nullptr);
    TConjPAtt outro;
    // The node stands for an item of c, so a set that doesn't hold that item must not return it.
    EXPECT_EQ(outro.BuscaPorNo(noRua), nullptr);

    // A component is destroyed from its parent's list; the node then stands for nothing.
    EXPECT_FALSE(outro.Remove(rua));
    // Remove reaches nested items as well: rua is a child of end, not one of the top-level items
    // of c.
    EXPECT_TRUE(c.Remove(rua));
    EXPECT_EQ(end->QtdFilhos(), 0);
    // The tree was built before the removal and still has its node for rua, so the search must
    // confirm that the item is in the set instead of trusting the node.
    EXPECT_EQ(c.BuscaPorNo(noRua), nullptr);
    EXPECT_TRUE(c.Remove(end));
    EXPECT_EQ(Nomes(c), QStringList({"fone"}));
}

TEST(TConjPAtt, CardinalidadeMaximaForaDaFaixaFicaEmZero)
{
    // A new hidden attribute is single-valued; a maximum outside 1..21 read from a file
    // is ignored, as any other setting of it, and leaves it so.
    const std::pair<const char*, int> casos[] = {{"0", 0}, {"1", 1}, {"21", 21}, {"25", 0}, {"-3", 0}};
    for (const auto& [max, esperado] : casos) {
        TConjPAtt c;
        // Each row is one item and its first field is the depth, so the row with 1 becomes a child
        // of the row above. The fourth field is the maximum, and arg fills %1 in both rows.
        c.TextoGuardado = QStringLiteral("0|0|0|%1|1|0|t|a|\r\n1|0|0|%1|1|0|t|b|").arg(QString::fromLatin1(max));
        // Storing the text builds nothing by itself; the items are created from it by this call.
        c.ReconstroiDoTexto();
        ASSERT_EQ(c.Count(), 1);
        EXPECT_EQ(c.Item(0)->MaxCard(), esperado) << max;
        EXPECT_EQ(c.Item(0)->Filho(0)->MaxCard(), esperado) << max;

        Documentos d;
        TModelo* m = d.docs.CriaModelo({}, true);
        Cria<TEntidade>(*m, "E", 10, 10)->AOcultos().Adiciona("a", "t", 1, 0, false, QPoint(1, 2));
        QByteArray xml = m->GeraXML().value();
        ASSERT_TRUE(xml.contains("<MaxCard Valor=\"0\"/>"));
        // The value is edited in the saved XML because the out-of-range cases can't be set through
        // the model, which would ignore them. The check before it makes sure there is something to
        // replace.
        xml.replace("<MaxCard Valor=\"0\"/>", "<MaxCard Valor=\"" + QByteArray(max) + "\"/>");
        QTemporaryDir dir;
        QFile f(dir.filePath("x.xml"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(xml);
        // Closing flushes the buffered bytes, so the document opened next reads the whole file.
        f.close();
        TModelo* lido = d.docs.CriaModelo(f.fileName(), false);
        ASSERT_TRUE(lido) << d.avisos.join(" | ").toStdString();
        EXPECT_EQ(lido->Objetos().front()->AOcultos().Item(0)->MaxCard(), esperado) << max;
    }
}

TEST(OcultaAtributo, ArvoresOcultasAtravessamAsDuasFormasDeArquivo)
{
    Cadastro c;
    ASSERT_TRUE(c.m->OcultaAtributo(AtributoDe(c.endereco->Barra(), "rua")));
    ASSERT_TRUE(c.m->OcultaAtributo(c.fone));
    // A second, composite attribute hidden with its sub-attribute hidden before it.
    TAtributo* doc = TAtributo::CriaAtributo(c.E, "documento");
    TAtributo* tipo = TAtributo::CriaAtributo(doc->Barra(), "tipo");
    TAtributo::CriaAtributo(doc->Barra(), "numero");
    // Hidden before its composite, tipo comes first among the children, followed by numero, which
    // is still drawn when doc is hidden.
    ASSERT_TRUE(c.m->OcultaAtributo(tipo));
    ASSERT_TRUE(c.m->OcultaAtributo(doc));
    const QString doCliente = c.E->AOcultos().TextoOcultos();
    const QString doEndereco = c.endereco->AOcultos().TextoOcultos();
    // Four items make four rows with three separators between them, so the text has no line break
    // at the end.
    ASSERT_EQ(doCliente.count(QStringLiteral("\r\n")), 3); // fone, documento, tipo, numero
    ASSERT_FALSE(doEndereco.isEmpty());

    QTemporaryDir dir;
    for (const char* nome : {"c.xml", "c.vxd"}) {
        SCOPED_TRACE(nome);
        // The same model is saved in both forms, and each copy read back is compared with the
        // texts taken above, before the first save.
        ASSERT_TRUE(c.m->SalvaEsquema(dir.filePath(nome)));
        TModelo* lido = c.d.docs.CriaModelo(dir.filePath(nome), false);
        ASSERT_TRUE(lido) << c.d.avisos.join(" | ").toStdString();
        TBase* E = ObjetoChamado(lido, "Cliente");
        TBase* endereco = ObjetoChamado(lido, "endereco");
        ASSERT_TRUE(E && endereco);
        EXPECT_EQ(E->AOcultos().TextoOcultos(), doCliente);
        EXPECT_EQ(endereco->AOcultos().TextoOcultos(), doEndereco);
        // Item 0 is fone, hidden first, and item 1 is documento.
        const TAtributoOculto* d = E->AOcultos().Item(1);
        ASSERT_EQ(NomesDosFilhos(d), QStringList({"tipo", "numero"}));
        // The links to parent and set are pointers and have to be rebuilt on reading, so they are
        // checked besides the text.
        EXPECT_EQ(d->Filho(1)->Pai, d);
        EXPECT_EQ(d->Filho(1)->Conjunto, &E->AOcultos());
        EXPECT_EQ(TextoDosOcultos(E), TextoDosOcultos(c.E));
    }
}
