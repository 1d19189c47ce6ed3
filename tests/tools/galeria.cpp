// Draws one schema with every kind of conceptual object and writes it to a PNG, for
// looking at the drawing rules as a person would. usage: vexmar-galeria saida.png
#include <QApplication>
#include <cstdio>
#include <string>

#include "att.h"
#include "base/fonte.h"
#include "documento/modelo.h"
#include "objects/atributo.h"
#include "objects/entidade.h"
#include "objects/generalizacao.h"
#include "objects/ligacao.h"
#include "objects/relacao.h"
#include "objects/tabela.h"
#include "objects/texto.h"
#include "render.h"

// Builds one of two hard-coded models in memory, renders it to an image and saves that to the path
// in the first argument. The word "logico" as second argument picks a schema of tables; otherwise
// the conceptual schema is drawn. Both paths create the objects first, lay them all out, then
// apply selection marks, because layout needs the finished objects. A third argument also saves
// the model itself. The exit status is 0 when the image was saved, 1 when it was not and 2 without
// an output path.
int main(int argc, char** argv)
{
    // Qt reads this variable while QApplication is being constructed, so it must be set before
    // that. A platform chosen by the caller is kept; an empty value counts as none.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegistraFontesDoPrograma();
    // Checked after QApplication exists, which has by then removed the Qt options it recognises
    // from argc and argv, so only the program's own arguments are counted.
    if (argc < 2) {
        std::fprintf(stderr, "uso: vexmar-galeria saida.png\n");
        return 2;
    }
    if (argc > 2 && QByteArray(argv[2]) == "logico") {
        TModelo m;
        m.SetTipoDeModelo(TipoDeModelo::Logico);
        auto tabela = [&](const QString& nome, int x, int y) {
            auto* t = new TTabela(&m);
            t->SetNome(nome);
            t->SetBounds(x, y, t->Width(), t->Height());
            return t;
        };
        // Hands back the field so that a caller can go on with it, as with SetTipo or the foreign
        // key origins below.
        auto campo = [&](TTabela* t, const QString& nome, bool pk, bool fk) {
            auto* f = new TCampo(&m);
            f->SetNome(nome);
            f->SetIsKey(pk);
            f->SetIsFKey(fk);
            return t->AdicionaCampo(f);
        };
        TTabela* cliente = tabela("Cliente", 40, 40);
        campo(cliente, "codigo", true, false);
        campo(cliente, "nome", false, false);
        auto* sep = new TCampo(&m);
        cliente->AdicionaCampo(sep);
        sep->SetApenasSeparador(true);
        sep->SetNome("contato");
        campo(cliente, "fone", false, false);
        auto* vazio = new TCampo(&m);
        cliente->AdicionaCampo(vazio);
        vazio->SetApenasSeparador(true);
        vazio->SetNome("");
        campo(cliente, "email", false, false)->SetTipo("Texto(60)");

        TTabela* pedido = tabela("Pedido", 360, 40);
        campo(pedido, "numero", true, false);
        // The origin is recorded by OID, not by pointer, so cliente and its first field must
        // already exist here.
        TCampo* fk = campo(pedido, "codigo_cliente", false, true);
        fk->SetTabOrigem(cliente->OID());
        fk->SetCampoOrigem(cliente->Campo(0)->OID());
        campo(pedido, "data", false, false)->SetTipo("Data");

        TTabela* item = tabela("Item", 360, 260);
        TCampo* ambos = campo(item, "numero_pedido", true, true);
        ambos->SetTabOrigem(pedido->OID());
        campo(item, "produto", true, false);
        campo(item, "quantidade", false, false);

        // The cardinalities are passed in the order of the linked tables: liga(cliente, pedido,
        // ..., 1, 4) gives 1 with cliente and 4 with pedido.
        auto liga = [&](TTabela* a, TTabela* b, int x, int y, int c1, int c2) {
            auto* l = new TLigaTabela(&m);
            l->SetBounds(x, y, 15, 15);
            l->LigaTabela(a);
            l->LigaTabela(b);
            l->DefineCardinalidades(c1, c2);
            return l;
        };
        TLigaTabela* l1 = liga(cliente, pedido, 260, 90, 1, 4);
        TLigaTabela* l2 = liga(pedido, item, 430, 200, 1, 3);
        TTabela* produto = tabela("Produto", 680, 260);
        campo(produto, "codigo", true, false);
        TLigaTabela* l3 = liga(produto, item, 600, 290, 1, 4);
        // The tables got their bounds while still without fields, so layout waits until every
        // field and link is in place.
        for (TBase* o : m.Objetos())
            o->ReajustaLayout();
        // With l2 selected, l3 highlighted and l1 left alone, the three link states can be
        // compared in one picture.
        m.SelecionaObjeto(l2);
        l3->Destaca(true);
        (void)l1;
        // A selected field (drawn with its own marks) in a second document state.
        item->Campo(2)->MostraSelecao(true);
        if (argc > 3)
            m.SalvaEsquema(QString::fromLocal8Bit(argv[3]));
        // QImage::save picks the format from the file suffix. The area is fixed rather than
        // computed from the objects, so it has to grow if a table is moved beyond it.
        return RenderizaModelo(&m, QRect(0, 0, 900, 460)).save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
    }

    TModelo m;
    auto entidade = [&](const QString& nome, int x, int y) {
        auto* e = new TEntidade(&m);
        e->SetNome(nome);
        e->SetBounds(x, y, e->Width(), e->Height());
        return e;
    };
    // Entity with attributes of every kind on all four sides.
    TEntidade* cliente = entidade("Cliente", 260, 200);
    const char* nomes[] = {"codigo", "nome", "fone", "endereco", "email", "nascimento", "obs", "cpf"};
    std::vector<TAtributo*> atributos;
    for (const char* n : nomes)
        atributos.push_back(TAtributo::CriaAtributo(cliente, n));
    // Paired by index with nomes: two points each for left, top, right and bottom of cliente. The
    // loop below runs over the attributes, so a new name needs a new point too.
    const QPoint lugares[] = {{120, 190}, {120, 250}, {300, 110}, {220, 120},
                              {420, 200}, {420, 260}, {300, 330}, {220, 340}};
    for (size_t i = 0; i < atributos.size(); ++i)
        atributos[i]->SetBounds(lugares[i].x(), lugares[i].y(), atributos[i]->Width(), atributos[i]->Height());
    // Indices follow nomes: 0 is codigo, 2 fone, 4 email and 6 obs, which puts one special
    // attribute on each side.
    atributos[0]->SetIdentificador(true);
    atributos[2]->SetMultivalorado(true);
    atributos[4]->SetCardinalidade(4);
    atributos[6]->SetOpcional(true);
    TAtributo* endereco = atributos[3];
    // The parts hang from the attribute's Barra(), not from the attribute itself, which makes
    // endereco a composite.
    for (const char* n : {"rua", "cidade", "cep"})
        TAtributo::CriaAtributo(endereco->Barra(), n);
    cliente->OrganizaAtributos();

    // A relationship with three connectors and role labels.
    TEntidade* pedido = entidade("Pedido", 700, 200);
    TEntidade* loja = entidade("Loja", 700, 420);
    auto* faz = new TRelacao(&m);
    faz->SetNome("faz");
    faz->SetBounds(500, 300, faz->Width(), faz->Height());
    faz->Liga(cliente);
    faz->Liga(pedido);
    faz->Liga(loja);
    // Item(1) counts from 0 in the order of the Liga calls, so the role goes on the connector to
    // pedido; reordering those calls would move it.
    auto* rotulo = static_cast<TLigacao*>(faz->Ligacoes().Item(1))->Rotulo();
    rotulo->SetNome("comprador");
    rotulo->SetCardinalidade(Cardinalidade::UmUm);
    faz->SetSetaDirecao(SetaDirecao::DireitaParaBaixo);
    TAtributo::CriaAtributo(faz, "data");
    faz->OrganizaAtributos();

    // A self-relationship.
    TEntidade* pessoa = entidade("Pessoa", 950, 100);
    pessoa->AutoRelaciona("casa");

    // An associative entity with attributes on its inner relationship.
    auto* item = new TEntidadeAssoss(&m);
    item->SetNome("Item");
    item->SetBounds(980, 330, item->Width(), item->Height());
    TAtributo::CriaAtributo(item->Relacao(), "qtd");
    item->Relacao()->Liga(pedido);
    item->OrganizaAtributos();

    // Specialisations: restricted (two entities) and optional (one), one of them partial.
    TEntidade* veiculo = entidade("Veiculo", 300, 560);
    TEspecializacao::Especializa(veiculo, false);
    TEntidade* conta = entidade("Conta", 760, 600);
    TEspecializacao::Especializa(conta, true);
    static_cast<TEspecializacao*>(conta->Especializacoes().Item(0))->SetParcial(true);

    // Texts with frames 0, 1 and 2.
    const int molduras[] = {0, 1, 2};
    for (int i = 0; i < 3; ++i) {
        auto* t = new TTexto(&m);
        // Left edges fall at 1100, 1230 and 1360, leaving gaps of 10 between boxes 120 wide.
        t->SetBounds(1100 + i * 130, 560, 120, 40);
        t->SetTipoMoldura(molduras[i]);
        t->SetNome(QStringLiteral("Texto com moldura %1, com quebra automática").arg(molduras[i]));
    }

    // As the editing tools do after linking: every object laid out again.
    for (TBase* o : m.Objetos())
        o->ReajustaLayout();
    // Arranged again because the pass above has just gone over every object, attributes included.
    cliente->OrganizaAtributos();
    faz->OrganizaAtributos();
    item->OrganizaAtributos();

    // Balloons above and below.
    pessoa->AOcultos().Adiciona("apelido", "Texto(20)", 0, 21, false, QPoint(-1, -1));
    pessoa->AOcultos().Adiciona("documento", "Texto(11)", 1, 0, true, QPoint(-1, -1));
    // Shown only after layout, since it takes pessoa's current edges, and after both hidden
    // attributes are added, since the text is built from them.
    m.Balao()->Show(pessoa->Left(), pessoa->Top(), pessoa->Left() + pessoa->Width(), pessoa->Top() + pessoa->Height(),
                    TextoDosOcultos(pessoa));
    auto* topo = entidade("NoTopo", 1300, 5);
    // The model's own balloon is already in use for pessoa, so a second one is created.
    auto* balao2 = new THintBalao(&m);
    balao2->Show(topo->Left(), topo->Top(), topo->Left() + topo->Width(), topo->Top() + topo->Height(),
                 "Atributos Ocultos\r+ x:Texto(1)");
    m.SelecionaObjeto(pedido);
    m.AlternaSelecao(loja);

    // Any value switches this on, even an empty one. Connectors are picked out of all components
    // by the cast, and the trace goes to stderr.
    if (qEnvironmentVariableIsSet("GALERIA_DEBUG"))
        for (TComponente* c : m.Componentes())
            if (auto* l = dynamic_cast<TLigacao*>(c))
                std::fprintf(stderr, "lig %s->%s A=%s B=%s lados %d,%d K %d,%d %d,%d %d,%d %d,%d\n",
                             qPrintable(l->Origem->Nome()), qPrintable(l->Destino->Nome()),
                             qPrintable(l->PontaA->Nome()), qPrintable(l->PontaB->Nome()), l->LadoA, l->LadoB,
                             l->PontosDaRota[0].x(), l->PontosDaRota[0].y(), l->PontosDaRota[1].x(),
                             l->PontosDaRota[1].y(), l->PontosDaRota[2].x(), l->PontosDaRota[2].y(),
                             l->PontosDaRota[3].x(), l->PontosDaRota[3].y());
    if (qEnvironmentVariableIsSet("GALERIA_DEBUG"))
        for (TBase* o : m.Objetos())
            std::fprintf(stderr, "%s %s %d,%d %dx%d\n", std::string(o->ClassName()).c_str(), qPrintable(o->Nome()),
                         o->Left(), o->Top(), o->Width(), o->Height());
    if (argc > 3)
        m.SalvaEsquema(QString::fromLocal8Bit(argv[3]));
    const QImage imagem = RenderizaModelo(&m, QRect(0, 0, 1560, 820));
    return imagem.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
