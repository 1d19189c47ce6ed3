#include "conceitual.h"
#include "fixtures.h"
#include "objects/tabela.h"
#include "documento/propriedades.h"
#include "util/gerallist.h"
#include "util/writermsg.h"
#include "documento/abertos.h"
#include "io/xmlio.h"

TEST(TModelo, TextosDosTipos)
{
    const std::pair<int, const char*> casos[] = {{0, "CONCEITUAL"}, {1, "LÓGICO"}, {2, "NORMATIZADO"},
                                                 {3, "FÍSICO"},     {4, ""},       {-1, ""}};
    for (auto [codigo, texto] : casos)
        EXPECT_EQ(TModelo::TextoDoTipo(codigo), QString::fromUtf8(texto));
    const std::pair<const char*, int> inversos[] = {{"FÍSICO", 3}, {"NORMATIZADO", 2}, {"LÓGICO", 1}, {"CONCEITUAL", 0},
                                                    {"LOGICO", 0}, {"lógico", 0},      {"", 0}};
    for (auto [texto, codigo] : inversos)
        EXPECT_EQ(TModelo::TipoDoTexto(QString::fromUtf8(texto)), codigo) << texto;
}

// The name given is the base, an underscore and the lowest number not in use. Case is ignored when
// looking for a taken name, but the base is returned as it was passed.
TEST(TModelo, GeraNomeIgnoraMaiusculas)
{
    TModelo m;
    EXPECT_EQ(m.GeraNome("Entidade"), "Entidade_1");
    auto* e1 = new TObjetoTeste(&m, "Entidade_1");
    TObjetoTeste e2(&m, "entidade_2");
    // Entidade_1 and entidade_2 are both taken, the second one in other letters, so the first free
    // number is 3.
    EXPECT_EQ(m.GeraNome("Entidade"), "Entidade_3");
    EXPECT_EQ(m.GeraNome("ENTIDADE"), "ENTIDADE_3");
    EXPECT_EQ(m.GeraNome("Relação"), "Relação_1");
    // A name freed by deletion or renaming is found again.
    e1->Libera();
    EXPECT_EQ(m.GeraNome("Entidade"), "Entidade_1");
    e2.SetNome("Outro");
    TObjetoTeste e3(&m, "Entidade_1");
    // The rename of e2 freed number 2 and e3 has just taken 1, so 2 comes next.
    EXPECT_EQ(m.GeraNome("Entidade"), "Entidade_2");
    // Two objects with one name: the name stays taken until both are gone.
    auto* dup = new TObjetoTeste(&m, "Entidade_2");
    TObjetoTeste dup2(&m, "ENTIDADE_2");
    dup->Libera();
    // dup2 still holds the name in capitals. An index that kept each name just once would have
    // lost it when dup went, and would offer Entidade_2 again.
    EXPECT_EQ(m.GeraNome("Entidade"), "Entidade_3");
}

// Names are told apart without case, ASCII ones through their own short way: the letters
// at the ends of the alphabet change, the characters beside them do not, and names with
// other characters go through the Unicode case rules.
TEST(TModelo, GeraNomeSemCasoNasBordasDoAlfabeto)
{
    const std::pair<const char*, const char*> casos[] = {
        {"AZ_1", "az"},     {"az_1", "AZ"},       {"@[_1", "@["},         {"`{_1", "`{"},          {"Z@Y[_1", "z@y["},
        {"a`b{_1", "A`B{"}, {"ÉTICA_1", "ética"}, {"Árvore_1", "ÁRVORE"}, {"Straße_1", "STRASSE"},
    };
    for (const auto& [registrado, base] : casos) {
        TModelo m;
        TObjetoTeste o(&m, QString::fromUtf8(registrado));
        const QString b = QString::fromUtf8(base);
        // The Unicode rules lower "STRASSE" to "strasse", not to "straße": that one is free.
        const QString esperado = b + (b == QLatin1String("STRASSE") ? QStringLiteral("_1") : QStringLiteral("_2"));
        EXPECT_EQ(m.GeraNome(b), esperado) << registrado;
    }
}

TEST(TModelo, IdentificadoresNuncaReutilizados)
{
    TModelo m;
    auto* a = new TObjetoTeste(&m);
    TObjetoTeste b(&m);
    a->Libera();
    TObjetoTeste c(&m);
    // a had 1 and b has 2. The number of a is not given out again after its release, so c gets 3
    // and a search for 1 finds nothing.
    EXPECT_EQ(c.OID(), 3);
    EXPECT_EQ(m.BuscaPorOID(2), &b);
    EXPECT_EQ(m.BuscaPorOID(1), nullptr);

    // Objects rebuilt from a stream keep their stored identifiers; the counter then
    // continues above the largest.
    b.SetOID(57);
    m.AposReconstruir();
    EXPECT_EQ(m.UltimoOID, 57);
    EXPECT_FALSE(m.Reconstruindo);
    EXPECT_EQ(m.ObjetoAtual(), nullptr);
    // The temporary object takes the number after 57, though only two other objects are alive.
    EXPECT_EQ(TObjetoTeste(&m).OID(), 58);
}

// Each counted change raises the counter, but the event fires only when the modified state flips:
// two calls in a row give a count of 2 and a single notice.
TEST(TModelo, MarcaAlteradoContaEAvisa)
{
    TModelo m;
    std::vector<bool> avisos;
    // The callback reads the state from the document itself, so the flag has to be set before the
    // event is fired.
    m.Eventos.AoModificar = [&](TModelo* d) { avisos.push_back(d->Modificado()); };
    m.MarcaAlterado();
    m.MarcaAlterado();
    EXPECT_EQ(m.ContadorAlteracoes, 2);
    EXPECT_EQ(avisos, std::vector<bool>({true}));
    // While loading, a change neither counts nor marks the document.
    m.Carregando = true;
    m.MarcaAlterado();
    EXPECT_EQ(m.ContadorAlteracoes, 2);
    m.Carregando = false;
    // Clearing the mark is announced like setting it, but it is no change and leaves the counter
    // at 2.
    m.MarcaAlterado(false);
    EXPECT_EQ(avisos, std::vector<bool>({true, false}));
    EXPECT_EQ(m.ContadorAlteracoes, 2);
    // A setter of the document goes through the same counting, which takes the counter from 2 to
    // 3.
    m.SetAutor("Ana");
    EXPECT_TRUE(m.Modificado());
    EXPECT_EQ(m.ContadorAlteracoes, 3);
}

// An empty document takes any of these kinds, its present one included, and its automatic name
// follows the kind.
TEST(TModelo, MudarTipoSoComModeloVazio)
{
    TDocumentos v;
    TModelo* d = v.CriaModelo({}, true);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->NomeEsquema, "CONCEITUAL_1");
    EXPECT_TRUE(d->SetTipoDeModelo(TipoDeModelo::Conceitual));
    EXPECT_TRUE(d->SetTipoDeModelo(TipoDeModelo::Logico));
    EXPECT_EQ(d->TipoDeModelo(), TipoDeModelo::Logico);
    EXPECT_EQ(d->NomeEsquema, "LOGICO_1");
    EXPECT_TRUE(d->SetTipoDeModelo(TipoDeModelo::Fisico));
    EXPECT_EQ(d->NomeEsquema, "FISICO_1");

    // One object is enough to fix the kind. The refusal is told by the return value, and both kind
    // and name stay as they were.
    TObjetoTeste o(d);
    EXPECT_FALSE(d->SetTipoDeModelo(TipoDeModelo::Conceitual));
    EXPECT_EQ(d->TipoDeModelo(), TipoDeModelo::Fisico);
    EXPECT_EQ(d->NomeEsquema, "FISICO_1");
}

// The current object is held apart from the multiple selection: the first object toggled becomes
// current, later ones join the multiple selection, and clearing that selection leaves the current
// object in place.
TEST(TModelo, SelecaoUnicaEMultipla)
{
    TModeloTeste m;
    TObjetoTeste a(&m), b(&m), c(&m);
    std::vector<TBase*> selecoes;
    m.Eventos.AoSelecionar = [&](TBase* o) { selecoes.push_back(o); };

    m.AlternaSelecao(&a); // no current object: becomes current
    EXPECT_EQ(m.ObjetoAtual(), &a);
    EXPECT_TRUE(m.SelecaoMultipla().Vazia());
    EXPECT_TRUE(selecoes.empty()); // queued, not yet handled
    Drena();
    EXPECT_EQ(selecoes, std::vector<TBase*>({&a}));

    m.AlternaSelecao(&b);
    m.AlternaSelecao(&c);
    // The current object counts too: a, plus b and c in the multiple selection.
    EXPECT_EQ(m.QtdSelecionados(), 3);
    for (int i = 1; i <= 4; ++i) {
        // Colour tells the two roles apart: the four points of an object in the multiple selection
        // are green, those of the current object stay black.
        EXPECT_EQ(b.Ponto(i)->Cor(), cores::clGreen);
        EXPECT_TRUE(b.Ponto(i)->isVisible());
        EXPECT_EQ(a.Ponto(i)->Cor(), cores::clBlack);
    }
    // A second toggle takes the object out again, which must also undo its looks: black points,
    // and hidden.
    m.AlternaSelecao(&b);
    EXPECT_FALSE(m.SelecaoMultipla().Contem(&b));
    EXPECT_EQ(b.Ponto(1)->Cor(), cores::clBlack);
    EXPECT_FALSE(b.Ponto(1)->isVisible());

    // Hides the selection marks of all but c. This changes only what is shown: a is still the
    // current object, and the call with nullptr and true brings the marks back.
    m.MostraSelecaoDosDemais(&c, false);
    EXPECT_FALSE(a.Selecionado());
    EXPECT_TRUE(c.Selecionado());
    m.MostraSelecaoDosDemais(nullptr, true);

    m.LimpaSelecaoMultipla();
    EXPECT_TRUE(m.SelecaoMultipla().Vazia());
    EXPECT_EQ(c.Ponto(2)->Cor(), cores::clBlack);
    EXPECT_FALSE(c.Selecionado());

    m.SelecionaObjeto(&b);
    // a was still current after the multiple selection was cleared, so it becomes the previous
    // object here and loses its marks.
    EXPECT_EQ(m.ObjetoAnterior(), &a);
    EXPECT_FALSE(a.Selecionado());

    // Loading: selection requests are ignored.
    m.Carregando = true;
    m.SelecionaObjeto(&c);
    EXPECT_EQ(m.ObjetoAtual(), &b);
}

// With a table's field as the current object, toggling another object does nothing: the multiple
// selection stays empty and the field stays current.
TEST(TModelo, CampoAtualNaoEstendeSelecao)
{
    TModelo m;
    m.SetTipoDeModelo(TipoDeModelo::Logico);
    auto* tabela = Cria<TTabela>(m, "T", 100, 100);
    auto* outra = Cria<TTabela>(m, "U", 400, 100);
    auto* campo = new TCampo(&m);
    tabela->AdicionaCampo(campo);
    m.SelecionaObjeto(campo);
    m.AlternaSelecao(outra);
    EXPECT_TRUE(m.SelecaoMultipla().Vazia());
    EXPECT_EQ(m.ObjetoAtual(), campo);
    // A table as the current object does extend it.
    m.SelecionaObjeto(tabela);
    m.AlternaSelecao(outra);
    EXPECT_EQ(m.QtdSelecionados(), 2);
}

TEST(TModelo, NotificacoesEnfileiradas)
{
    TModeloTeste m;
    auto* a = new TObjetoTeste(&m);
    TObjetoTeste b(&m);
    a->Clicado();
    b.Clicado();
    // Both clicks are still waiting in the queue, which leaves time to destroy a before its notice
    // is handled.
    EXPECT_TRUE(m.cliques.empty());
    a->Libera(); // a queued notification about a destroyed object is dropped
    Drena();
    EXPECT_EQ(m.cliques, std::vector<TBase*>({&b}));
}

// The other selected objects follow by the difference, not to the same place: each keeps its
// distance from the dragged one.
TEST(TModelo, ArrastarMoveORestoDaSelecao)
{
    TModelo m;
    TObjetoTeste a(&m), b(&m);
    a.SetBounds(100, 100, 102, 66);
    b.SetBounds(300, 300, 80, 40);
    TAtributo& atributo = *Cria<TAtributo>(m, "x", 500, 500, 30, 12);
    // Whatever the setup has queued is handled while nothing is selected, so that only the drag
    // below can move the others.
    Drena();
    m.SelecionaObjeto(&a);
    m.AlternaSelecao(&b);
    m.AlternaSelecao(&atributo);

    a.MouseDown(QPoint(10, 10), Qt::NoModifier);
    // From (10, 10) to (30, 15) is a step of 20 and 5, which takes b from 300, 300 to 320, 305 and
    // the attribute from 500, 500 to 520, 505.
    a.MouseMove(QPoint(30, 15));
    EXPECT_EQ(b.Left(), 300); // the rest follows once the notification is handled
    Drena();
    EXPECT_EQ(b.BoundsRect(), QRect(320, 305, 80, 40));
    EXPECT_EQ(atributo.BoundsRect(), QRect(520, 505, 30, 12));
    a.MouseUp();
    Drena();

    // A resize of the dragged object resizes the others (not attributes), never below 10.
    a.SetBounds(a.Left(), a.Top(), 102 - 75, 66);
    Drena();
    EXPECT_EQ(b.Width(), 10);
    EXPECT_EQ(atributo.Width(), 30);
}

TEST(TModelo, ExcluiSelecao)
{
    TModelo m;
    std::vector<QString> avisos;
    m.Eventos.AoAvisar = [&](TComponente*, const QString& t, bool) { avisos.push_back(t); };
    // With nothing selected the call returns false and gives no warning.
    EXPECT_FALSE(m.ExcluiSelecao());
    EXPECT_TRUE(avisos.empty());

    new TObjetoTeste(&m);
    auto* b = new TObjetoTeste(&m);
    auto* c = new TObjetoTeste(&m);
    auto* d = new TObjetoTeste(&m);
    m.SelecionaObjeto(b);
    m.AlternaSelecao(c);
    m.AlternaSelecao(d);
    // Dropping the current object keeps the multiple selection, so c and d remain selected with no
    // current object beside them.
    m.SelecionaObjeto(nullptr);
    ASSERT_EQ(m.SelecaoMultipla().Count(), 2);
    EXPECT_TRUE(m.ExcluiSelecao()); // only a multiple selection
    EXPECT_EQ(m.Objetos().size(), 2u);

    m.SelecionaObjeto(b);
    EXPECT_TRUE(m.ExcluiSelecao());
    EXPECT_EQ(m.Objetos().size(), 1u);
    EXPECT_EQ(m.ObjetoAtual(), nullptr);
    // The count is already up to date after the deletion, without a call to AtualizaQuantidades()
    // here.
    EXPECT_EQ(m.QtdObjetos, 1);
    EXPECT_EQ(m.Ferramenta, Ferramenta::Nenhuma);
}

TEST(TModelo, QuantidadesEProgresso)
{
    TModelo m;
    auto* e = Cria<TEntidade>(m, "E", 100, 100);
    Cria<TEntidadeAssoss>(m, "EA", 300, 100); // its inner relationship counts too
    auto* r = Cria<TRelacao>(m, "R", 100, 300);
    Cria<TTabela>(m, "T", 500, 300);
    Cria<TTexto>(m, "X", 500, 500);
    ASSERT_TRUE(r->Liga(e));
    m.AtualizaQuantidades();
    EXPECT_EQ(m.QtdObjetos, 7); // the connector's label is a diagram object too
    EXPECT_EQ(m.QtdEntidades, 2);
    EXPECT_EQ(m.QtdRelacoes, 2);
    EXPECT_EQ(m.QtdTabelas, 1);

    std::vector<int> progresso;
    m.Eventos.AoProgredir = [&](int p) { progresso.push_back(p); };
    m.TotalItens = 0;
    m.AtualizaProgresso();
    m.TotalItens = 11; // 8 components (the two connectors too) - 1 = 7 read: 63.6 % -> 64
    m.AtualizaProgresso();
    EXPECT_EQ(m.ItensLidos, 7);
    EXPECT_EQ(progresso, std::vector<int>({-1, 64}));
    m.AtualizaProgresso(); // outside a read every call is reported
    EXPECT_EQ(progresso, std::vector<int>({-1, 64, 64}));
}

// Reading a file reports each percentage once (the window repaints its bar per report),
// and a new read starts again from nothing.
TEST(TModelo, LeituraInformaCadaPorcentoUmaVez)
{
    TModelo origem;
    for (int i = 0; i < 300; ++i)
        Cria<TEntidade>(origem, QStringLiteral("E%1").arg(i), 100 + (i % 20) * 150, 100 + (i / 20) * 100);
    const QByteArray xml = origem.GeraXML().value();
    for (int vez = 0; vez < 2; ++vez) {
        TModelo m;
        std::vector<int> progresso;
        m.Eventos.AoProgredir = [&](int p) { progresso.push_back(p); };
        pugi::xml_document doc;
        ASSERT_TRUE(xmlio::CarregaBytes(doc, xml));
        ASSERT_TRUE(m.LeXML(doc));
        ASSERT_GT(progresso.size(), 10u);
        EXPECT_LE(progresso.size(), 102u);
        for (size_t i = 1; i < progresso.size(); ++i)
            EXPECT_NE(progresso[i], progresso[i - 1]) << i;
        EXPECT_EQ(std::count(progresso.begin(), progresso.end(), 100), 1);
    }
}

TEST(TModelo, NotificaRegistraEAvisa)
{
    // The log is declared before the document because the document writes a closing line to it
    // when destroyed; the log must still exist then.
    TWriterMsg log;
    std::vector<std::tuple<QString, bool, bool>> linhas;
    TModelo m;
    log.AoEscrever = [&](const QString& l, bool erro, bool negrito) { linhas.emplace_back(l, erro, negrito); };
    m.Log = &log;
    std::vector<std::pair<QString, bool>> avisos;
    m.Eventos.AoAvisar = [&](TComponente*, const QString& t, bool aviso) { avisos.emplace_back(t, aviso); };

    // The last argument is false for an error and true for a warning. The log receives it the
    // other way round, as its error flag, and both lines are bold.
    m.Notifica(nullptr, "falhou", false);
    m.Notifica(nullptr, "cuidado", true);
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_TRUE(std::get<0>(linhas[0]).endsWith(" - falhou"));
    EXPECT_TRUE(std::get<1>(linhas[0]));
    EXPECT_TRUE(std::get<2>(linhas[0]));
    EXPECT_FALSE(std::get<1>(linhas[1]));
    EXPECT_TRUE(std::get<2>(linhas[1]));
    EXPECT_EQ(avisos, (std::vector<std::pair<QString, bool>>{{"falhou", false}, {"cuidado", true}}));
}

TEST(TModelo, DefineArquivo)
{
    TModelo m;
    m.NomeEsquema = "CONCEITUAL_1";
    // An empty path leaves the schema's name alone.
    m.DefineArquivo({});
    EXPECT_EQ(m.NomeEsquema, "CONCEITUAL_1");
    m.DefineArquivo("/home/ana/esquemas/vendas.v2.xml");
    EXPECT_EQ(m.NomeArquivo, "/home/ana/esquemas/vendas.v2.xml");
    // Only the last extension is cut off, so the dot inside "vendas.v2" survives.
    EXPECT_EQ(m.NomeEsquema, "vendas.v2");
}

// The object list (search menu, pickers): names in order with each kind's picture and
// identifier; attribute bars, inner relationships and separator rows are left out,
// and labels too when asked.
TEST(TModelo, ListaObjetosOrdenadaComCodigos)
{
    TModelo m;
    auto* venda = Cria<TEntidadeAssoss>(m, "Venda", 500, 100);
    auto* r = Cria<TRelacao>(m, "Compra", 100, 300);
    auto* e = Cria<TEntidade>(m, "Cliente", 100, 100);
    TAtributo* endereco = TAtributo::CriaAtributo(e, "endereco");
    TAtributo::CriaAtributo(endereco->Barra(), "rua"); // endereco becomes composite: a bar
    ASSERT_TRUE(r->Liga(e));
    ASSERT_TRUE(LigacaoEntre(r, e)->Rotulo());
    TGeralList lista;
    m.ListaObjetos(lista, false);
    struct Esperado {
        QString nome;
        int codigo;
        TBase* objeto;
    };
    // In byte order: the three labels (this link's and the two of the associative
    // entity's inner relationship) have no name; capitals come before small letters.
    const std::vector<Esperado> esperado = {
        {"", 255, nullptr}, {"", 255, nullptr},  {"", 255, nullptr},        {"Cliente", 4, e},
        {"Compra", 8, r},   {"Venda", 7, venda}, {"endereco", 0, endereco}, {"rua", 0, nullptr},
    };
    QStringList nomes;
    for (int i = 0; i < lista.Count(); ++i)
        nomes << lista.Item(i)->Descricao + "/" + QString::number(lista.Item(i)->Codigo);
    ASSERT_EQ(lista.Count(), static_cast<int>(esperado.size())) << nomes.join(", ").toStdString();
    for (int i = 0; i < lista.Count(); ++i) {
        const Esperado& x = esperado[static_cast<size_t>(i)];
        EXPECT_EQ(lista.Item(i)->Descricao, x.nome);
        EXPECT_EQ(lista.Item(i)->Codigo, x.codigo) << x.nome.toStdString();
        if (x.objeto) {
            EXPECT_EQ(lista.Item(i)->Numero, x.objeto->OID());
        }
    }
    m.ListaObjetos(lista, true);
    EXPECT_EQ(lista.Count(), static_cast<int>(esperado.size()) - 3);

    // A table's fields by their own pictures; the separator row is no object of the list.
    TModelo l;
    l.SetTipoDeModelo(TipoDeModelo::Logico);
    auto* t = Cria<TTabela>(l, "Pedido", 100, 100);
    auto* chave = new TCampo(&l);
    t->AdicionaCampo(chave);
    chave->SetNome("id");
    chave->SetIsKey(true);
    auto* separador = new TCampo(&l);
    t->AdicionaCampo(separador);
    separador->SetApenasSeparador(true);
    l.ListaObjetos(lista, true);
    ASSERT_EQ(lista.Count(), 2);
    EXPECT_EQ(lista.Item(0)->Descricao, "Pedido");
    EXPECT_EQ(lista.Item(0)->Codigo, 21);
    EXPECT_EQ(lista.Item(1)->Descricao, "id");
    EXPECT_EQ(lista.Item(1)->Codigo, 20);
}

// The list is ordered by name and holds the entities at the ends of the relationships of x, with x
// itself among them. Here Codigo carries the identifier, where ListaObjetos puts the picture there
// and the identifier in Numero.
TEST(TModelo, EntidadesLigadasPelaRelacaoBinaria)
{
    TModelo m;
    TEntidade x(&m), y(&m), z(&m);
    TRelacao r1(&m), r2(&m), r3(&m);
    x.SetNome("Pedido");
    y.SetNome("Cliente");
    z.SetNome("Produto");
    Liga(&m, &r1, &x);
    Liga(&m, &r1, &y);
    // This one is linked from the other end, z first: the order of linking makes no difference to
    // the result.
    Liga(&m, &r2, &z);
    Liga(&m, &r2, &x);
    Liga(&m, &r3, &x);
    Liga(&m, &r3, &y); // y faces x twice: listed once
    TGeralList lista;
    m.EntidadesLigadas(lista, &x);
    ASSERT_EQ(lista.Count(), 3);
    EXPECT_EQ(lista.Item(0)->Descricao, "Cliente");
    EXPECT_EQ(lista.Item(0)->Codigo, y.OID());
    EXPECT_EQ(lista.Item(1)->Descricao, "Pedido");
    EXPECT_EQ(lista.Item(2)->Descricao, "Produto");
}

TEST(TModelo, ValoresDistintosEExtensao)
{
    TModelo m;
    EXPECT_EQ(m.ExtensaoOcupada(), QPoint(0, 0));
    TObjetoTeste a(&m), b(&m), c(&m);
    a.valor = "codigo";
    b.valor = "CODIGO";
    c.valor = "nome";
    QStringList lista;
    m.ValoresDistintos(lista, 0);
    // Values that differ only in case count as one, and the spelling met first is kept.
    EXPECT_EQ(lista, QStringList({"codigo", "nome"}));
    a.SetBounds(100, 50, 102, 66);
    b.SetBounds(10, 400, 102, 66);
    // The two numbers may come from different objects: the right edge is that of a, 100 + 102 =
    // 202, and the bottom that of b, 400 + 66 = 466.
    EXPECT_EQ(m.ExtensaoOcupada(), QPoint(202, 466));

    // A composite attribute's bar is left out.
    TAtributo* composto = TAtributo::CriaAtributo(&a, "composto");
    TAtributo* parte = TAtributo::CriaAtributo(composto->Barra(), "parte");
    composto->SetBounds(20, 20, 30, 12);
    parte->SetBounds(40, 40, 30, 12);
    // Far outside on purpose: if the bar counted, the extent would grow to 3010 in both
    // directions.
    composto->Barra()->SetBounds(3000, 3000, 10, 10);
    EXPECT_EQ(m.ExtensaoOcupada(), QPoint(202, 466));
}

TEST(TModelo, ExtensaoDoQueSeVeOndeQuerQueEsteja)
{
    // What is drawn counts wherever a file put it; what is hidden does not.
    TModelo m;
    Cria<TEntidade>(m, "Perto", 40, 40);
    auto* longe = Cria<TEntidade>(m, "Longe", 6000, 3500);
    EXPECT_EQ(m.ExtensaoOcupada(), QPoint(6000 + longe->Width(), 3500 + longe->Height()));

    // The label of an attribute's connector is never shown: moved far off, it makes no
    // picture larger.
    TAtributo* a = TAtributo::CriaAtributo(longe, "a");
    TCardinalidade* rotulo = static_cast<TLigacao*>(a->Ligacoes().Item(0))->Rotulo();
    ASSERT_FALSE(rotulo->isVisible());
    rotulo->SetBounds(9000, 9000, 102, 66);
    const int direita = qMax(6000 + longe->Width(), a->Left() + a->Width());
    EXPECT_EQ(m.ExtensaoOcupada(), QPoint(direita, 3500 + longe->Height()));

    // An object above and left of the surface does not move the far edges; the area
    // holds it.
    auto* acima = Cria<TEntidade>(m, "Acima", -300, -200);
    EXPECT_EQ(m.ExtensaoOcupada(), QPoint(direita, 3500 + longe->Height()));
    EXPECT_EQ(m.AreaOcupada().topLeft(), QPoint(-300, -200));
    EXPECT_TRUE(m.AreaOcupada().contains(acima->BoundsRect()));
}

TEST(TModelo, FecharNaoPropagaAosDependentes)
{
    auto* m = new TModelo;
    TWriterMsg log;
    QStringList linhas;
    log.AoEscrever = [&](const QString& l, bool, bool) { linhas << l; };
    m->Log = &log;
    m->NomeEsquema = "VENDAS";
    auto* a = new TObjetoTeste(m);
    auto* b = new TObjetoTeste(m);
    Liga(m, a, b);
    // Leaves a notice in the queue when the document is destroyed; Drena() after the delete would
    // reach a dead object if it were still there.
    a->Clicado();
    delete m; // no dangling connector, no queued notification left
    Drena();
    // Just the closing line is logged: the objects and the connector going down with the document
    // write nothing of their own.
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_TRUE(linhas[0].endsWith(" - Fechamento do esquema \"VENDAS\""));
}

// The whole font of the current object is copied to the others, and an associative entity hands it
// on to its inner relationship.
TEST(TModelo, FonteDoAtualPassaAosSelecionados)
{
    TModelo m;
    TObjetoTeste a(&m), b(&m);
    auto* ea = new TEntidadeAssoss(&m);
    TFonte f = a.Font();
    f.Nome = "Arial";
    f.Tamanho = 12;
    f.Estilo = fsItalic;
    f.Cor = cores::clRed;
    a.SetFont(f);
    m.SelecionaObjeto(&a);
    m.AlternaSelecao(&b);
    m.AlternaSelecao(ea);
    m.AplicaFonteNaSelecao();
    EXPECT_EQ(b.Font(), f);
    EXPECT_EQ(ea->Font(), f);
    EXPECT_EQ(ea->Relacao()->Font(), f);
}

// Values as a user types them, set by property name through the class's table: the
// kind's conversion refuses what it cannot take, the object's own rules do the rest.
TEST(Propriedades, EdicaoPeloNome)
{
    TModelo m;
    m.SetTipoDeModelo(TipoDeModelo::Logico);
    auto* t = Cria<TTabela>(m, "T", 100, 100);
    auto* a = new TCampo(&m);
    t->AdicionaCampo(a);
    struct Caso {
        const char* nome;
        const char* valor;
        bool aceito;
        QVariant lido;
    };
    const Caso casos[] = {
        {"Left", "250", true, 250},
        {"Left", "99999999999", false, 250},
        {"Left", "12a", false, 250},
        {"Color", "clRed", true, static_cast<int>(cores::clRed)},
        {"Color", "$0000FF00", true, static_cast<int>(cores::clLime)},
        {"Color", "verde", false, static_cast<int>(cores::clLime)},
        {"Complemento", "TABLESPACE x", true, "TABLESPACE x"},
        {"QtdCampos", "9", false, 1}, // read-only
        {"Inexistente", "1", false, QVariant()},
        {"_Campos", "1|2|", false, QVariant()}, // references are set by files only
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.nome) + " = " + c.valor);
        bool aceito = true;
        try {
            EditaPropriedade(t, c.nome, QString::fromLatin1(c.valor));
        } catch (const ValorInvalido&) {
            aceito = false;
        }
        EXPECT_EQ(aceito, c.aceito);
        if (c.lido.isValid()) {
            EXPECT_EQ(PropriedadeDoObjeto(t, c.nome)->le(t).toString(), c.lido.toString());
        }
    }
    // A field's booleans by their names; the key rule of the field applies.
    EditaPropriedade(a, "IsKey", QStringLiteral("True"));
    EXPECT_TRUE(a->IsKey());
    EXPECT_THROW(EditaPropriedade(a, "IsKey", QStringLiteral("Sim")), ValorInvalido);
    EXPECT_TRUE(a->IsKey());
    // The schema's own.
    EditaPropriedade(&m, "Autor", QStringLiteral("Ana"));
    EXPECT_EQ(m.Autor(), "Ana");
    EXPECT_THROW(EditaPropriedade(&m, "TipoDeModelo", QStringLiteral("7")), ValorInvalido);
    EXPECT_EQ(m.TipoDeModelo(), TipoDeModelo::Logico);
}

// Names are looked up by their exact spelling first, then in any letter case: that finds
// the same property only while no two names of one list (nor two class names) differ in
// letter case alone.
TEST(Propriedades, NomesDistintosAlemDaCaixa)
{
    auto distintos = [](const std::vector<QString>& nomes, const QString& onde) {
        for (size_t i = 0; i < nomes.size(); ++i) {
            for (size_t j = i + 1; j < nomes.size(); ++j) {
                EXPECT_NE(nomes[i].compare(nomes[j], Qt::CaseInsensitive), 0)
                    << onde.toStdString() << ": " << nomes[i].toStdString() << " / " << nomes[j].toStdString();
            }
        }
    };
    std::vector<QString> classes;
    for (const auto& [nome, classe] : ClassesPublicadas()) {
        classes.push_back(QString::fromStdString(nome));
        std::vector<QString> nomes;
        for (const Propriedade& p : classe.propriedades)
            nomes.push_back(QLatin1String(p.nome));
        EXPECT_FALSE(nomes.empty()) << nome;
        distintos(nomes, QString::fromStdString(nome));
    }
    EXPECT_GT(classes.size(), 10u);
    distintos(classes, QStringLiteral("classes"));
    std::vector<QString> doModelo;
    for (const PropriedadeDoModelo& p : PropriedadesDoModelo())
        doModelo.push_back(QLatin1String(p.nome));
    distintos(doModelo, QStringLiteral("TModelo"));
    // Another spelling still finds the property.
    const ClassePublicada* entidade = ClasseDe("TEntidade");
    ASSERT_NE(entidade, nullptr);
    const Propriedade* nome = PropriedadeChamada(entidade->propriedades, u"nOmE");
    ASSERT_NE(nome, nullptr);
    EXPECT_EQ(QLatin1String(nome->nome), QStringLiteral("Nome"));
}
