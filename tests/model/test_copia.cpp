// Copy, cut and paste through the clipboard's text: what a copy holds, what a paste
// rebuilds (in the same schema and in another one), and that every refused or damaged
// paste leaves the schema exactly as it was.

#include <algorithm>
#include <climits>
#include <functional>
#include <pugixml.hpp>
#include <random>
#include <set>
#include <sstream>

#include "att.h"
#include "conceitual.h"
#include "documento/copia.h"
#include "fixtures.h"
#include "mensagens.h"
#include "objects/tabela.h"

namespace {

// Equality takes in the sender too. Tests that compare whole messages therefore check or clear
// remetente first, because their expected lists are written with a null sender.
struct Mensagem {
    QString texto;
    bool aviso = false;
    const TComponente* remetente = nullptr;
    bool operator==(const Mensagem&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure output. The sender is
// not printed, so two messages that differ only in remetente look the same there.
void PrintTo(const Mensagem& m, std::ostream* os)
{
    *os << (m.aviso ? "aviso: " : "erro: ") << m.texto.toStdString();
}

// A schema whose messages are recorded.
struct Documento {
    TModelo m;
    std::vector<Mensagem> mensagens;
    explicit Documento(int tipo = TipoDeModelo::Conceitual)
    {
        // The kind is set before the handler is installed, so the list starts with what happens
        // after construction.
        if (tipo != TipoDeModelo::Conceitual)
            m.SetTipoDeModelo(tipo);
        // The handler holds a pointer to this Documento, which must therefore not be copied or
        // moved. That is why Destino hands its result out through a unique_ptr.
        m.Eventos.AoAvisar = [this](TComponente* r, const QString& t, bool aviso) {
            mensagens.push_back({t, aviso, r});
        };
    }
    // Texts alone, in the order they were raised, for tests where the sender and the error or
    // warning flag do not matter.
    std::vector<QString> Textos() const
    {
        std::vector<QString> r;
        for (const Mensagem& x : mensagens)
            r.push_back(x.texto);
        return r;
    }
};

// The first element becomes the current object and the rest join the multiple selection in order.
// That order matters, because a copy writes the current object first and the others after it. An
// empty list leaves no current object. Drena runs last so that nothing queued by the selection is
// still pending when the copy starts.
void Seleciona(TModelo& m, const std::vector<TBase*>& objetos)
{
    m.LimpaSelecaoMultipla();
    m.SelecionaObjeto(objetos.empty() ? nullptr : objetos.front());
    for (size_t i = 1; i < objetos.size(); ++i)
        m.AdicionaASelecao(objetos[i]);
    Drena();
}

template <class T>
std::vector<T*> Todos(const TModelo& m)
{
    std::vector<T*> r;
    // The cast also accepts classes derived from T, and the result keeps the order of Objetos(),
    // on which Recortar relies when it compares lists of names.
    for (TBase* b : m.Objetos())
        if (auto* t = dynamic_cast<T*>(b))
            r.push_back(t);
    return r;
}

TEntidade* Entidade(TModelo& m, const QString& nome, int x, int y, const QStringList& atributos = {})
{
    auto* E = Cria<TEntidade>(m, nome, x, y);
    for (const QString& a : atributos)
        TAtributo::CriaAtributo(E, a);
    return E;
}

TCampo* Campo(TTabela* t, const QString& nome, bool chave, TCampo* origem = nullptr)
{
    // The field is created in the table's own model and then handed to the table. When origem is
    // given, it must already belong to a table, because its table's identifier is read below; the
    // new field then becomes a foreign key pointing at that table and field.
    auto* f = new TCampo(t->Modelo());
    f->SetNome(nome);
    f->SetIsKey(chave);
    f->SetTipo(QStringLiteral("INTEGER"));
    t->AdicionaCampo(f);
    if (origem) {
        f->SetIsFKey(true);
        f->SetTabOrigem(origem->Tabela()->OID());
        f->SetCampoOrigem(origem->OID());
    }
    return f;
}

// The sections of a copy and the objects in them, as "Section/Element:name".
QStringList Conteudo(const QString& texto)
{
    pugi::xml_document doc;
    const QByteArray bytes = texto.toUtf8();
    // Unparsable text gives one marker entry instead of an empty list, so a comparison with an
    // expected list fails visibly. For a good copy of Pedido the result is
    // "Entidades/Entidade:Pedido"; the Informacoes section is skipped because it holds no objects.
    if (!doc.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size())))
        return {QStringLiteral("(não é XML)")};
    QStringList r;
    for (pugi::xml_node secao : doc.document_element().children())
        if (QLatin1String(secao.name()) != QLatin1String("Informacoes"))
            for (pugi::xml_node o : secao.children())
                r << QString::fromUtf8(secao.name()) + u'/' + QString::fromUtf8(o.name()) + u':' +
                         QString::fromUtf8(o.attribute("nome").value());
    return r;
}

// The copy with its DOM changed as a damaged clipboard would have it.
QString Altera(const QString& texto, const std::function<void(pugi::xml_document&)>& mudanca)
{
    pugi::xml_document doc;
    const QByteArray bytes = texto.toUtf8();
    // A failed load is reported, but the change still runs on whatever was parsed. The result is
    // written again as UTF-8 with indentation, so its white space may differ from the copy's.
    EXPECT_TRUE(doc.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size())));
    mudanca(doc);
    std::ostringstream saida;
    doc.save(saida, "  ", pugi::format_default, pugi::encoding_utf8);
    return QString::fromStdString(saida.str());
}

// What a paste must rebuild of an object: kind, name, size, and its own parts (attributes
// where they stand beside it, hidden attributes, self-relationship, inner relationship,
// fields), but not where it is nor what it was connected to.
QStringList Descreve(TBase* o);

// Positions are taken relative to referencia, the outermost object, and not to the direct owner.
// An attribute at 160 beside an object at 100 gives 60, and after a paste that moves both by 5 it
// is still 165 - 105 = 60, so the descriptions of original and pasted object can be compared as
// text.
void DescreveAtributos(QStringList& r, TBase* dono, TBase* referencia, const QString& recuo)
{
    for (TComponente* c : dono->Atributos())
        if (auto* a = dynamic_cast<TAtributo*>(c)) {
            r << recuo + QStringLiteral("atributo %1 em (%2,%3) id=%4 card=%5..%6")
                             .arg(a->Nome())
                             .arg(a->Left() - referencia->Left())
                             .arg(a->Top() - referencia->Top())
                             .arg(a->Identificador())
                             .arg(a->MinCard())
                             .arg(a->MaxCard());
            // An attribute with a Barra has attributes of its own hanging from it. They are
            // described by recursion, one space deeper, still measured from the same reference
            // object.
            if (a->Barra())
                DescreveAtributos(r, a->Barra(), referencia, recuo + u' ');
        }
}

QStringList Descreve(TBase* o)
{
    // The class name is built from pointer and length, so it does not depend on a terminating
    // zero. Position and identifier are left out because a paste changes both.
    QStringList r{QStringLiteral("%1 %2 %3x%4")
                      .arg(QString::fromLatin1(o->ClassName().data(), static_cast<qsizetype>(o->ClassName().size())))
                      .arg(o->Nome())
                      .arg(o->Width())
                      .arg(o->Height())};
    DescreveAtributos(r, o, o, QStringLiteral(" "));
    // Hidden attributes are only counted, so a change in their names would not show here.
    r << QStringLiteral(" ocultos %1").arg(o->AOcultos().Count());
    if (auto* e = dynamic_cast<TBaseEntidade*>(o); e && e->AutoRelacao()) {
        TAutoRelacao* a = e->AutoRelacao();
        // Counts the connectors of the self-relationship whose other end is this entity, which
        // shows that a paste tied it to the new entity and not to the original.
        int ligacoesAEla = 0;
        for (TComponente* c : a->Ligacoes())
            ligacoesAEla += static_cast<TLigacao*>(c)->OutraPonta(a) == e;
        r << QStringLiteral(" auto-relacionamento %1, %2 conectores à entidade").arg(a->Nome()).arg(ligacoesAEla);
    }
    if (auto* ea = dynamic_cast<TEntidadeAssoss*>(o)) {
        r << QStringLiteral(" relação interna %1").arg(ea->Relacao()->Nome());
        // The attributes of the inner relationship are also measured from the associative entity,
        // the object the paste moves, and stand two spaces in to tell them from its own.
        DescreveAtributos(r, ea->Relacao(), o, QStringLiteral("  "));
    }
    if (auto* t = dynamic_cast<TTabela*>(o))
        for (TComponente* c : t->Campos()) {
            auto* f = static_cast<TCampo*>(c);
            // The origin table and origin field are not listed, because a paste sets both to zero
            // while the foreign key mark stays. Including them would make every pasted foreign key
            // look different from its original.
            r << QStringLiteral(" campo %1 chave=%2 estrangeira=%3 %4 separador=%5")
                     .arg(f->Nome())
                     .arg(f->IsKey())
                     .arg(f->IsFKey())
                     .arg(f->TipoProprio())
                     .arg(f->ApenasSeparador());
        }
    return r;
}

// The kinds a copy carries.
bool DeTopo(const TBase* b)
{
    // Attributes, connectors, cardinality labels, self-relationships, specialisations and links
    // between tables fall outside this list: they either travel inside one of these objects or are
    // left behind.
    return Eh<TEntidade>(b) || Eh<TRelacao>(b) || Eh<TEntidadeAssoss>(b) || Eh<TTabela>(b) || Eh<TTexto>(b);
}

// ---------------------------------------------------------------------------
// Sources of copies

// Conceptual: two entities joined by a relationship, an entity with two attributes and
// a self-relationship, an associative entity with attributes (one hidden), a text.
struct Conceitual {
    Documento d;
    TEntidade* pedido;
    TEntidade* produto;
    TRelacao* contem;
    TEntidade* cliente;
    TEntidadeAssoss* matricula;
    TTexto* nota;
    Conceitual()
    {
        pedido = Entidade(d.m, "Pedido", 100, 300, {"numero"});
        produto = Entidade(d.m, "Produto", 600, 300);
        contem = Cria<TRelacao>(d.m, "contem", 350, 300);
        // Both connectors are needed later: one supplies the label used in ObjetosDependentes, and
        // both must be absent once the relationship has been pasted.
        EXPECT_TRUE(contem->Liga(pedido));
        EXPECT_TRUE(contem->Liga(produto));
        cliente = Entidade(d.m, "Cliente", 120, 700, {"codigo", "nome"});
        static_cast<TAtributo*>(cliente->Atributos().Item(0))->SetIdentificador(true);
        EXPECT_TRUE(cliente->AutoRelaciona("indica"));
        matricula = Cria<TEntidadeAssoss>(d.m, "Matricula", 700, 900);
        matricula->SetRelacaoNome("cursa");
        TAtributo::CriaAtributo(matricula, "data");
        // Hiding "media" gives the associative entity one visible attribute and one hidden one, so
        // Descreve covers both paths.
        EXPECT_TRUE(d.m.OcultaAtributo(TAtributo::CriaAtributo(matricula, "media")));
        TAtributo::CriaAtributo(matricula->Relacao(), "turma");
        nota = Cria<TTexto>(d.m, "Observações do analista", 1200, 100);
        // What the creations queued is handled before anything is selected.
        Drena();
        // Building the schema counts as a change. Clearing the mark lets a test tell whether a
        // later operation modified it.
        d.m.MarcaAlterado(false);
    }
};

// Logical: a country table, a city table whose foreign key comes from it (with a
// separator among its fields), and a link between them.
struct Logico {
    Documento d{TipoDeModelo::Logico};
    TTabela* pais;
    TTabela* cidade;
    TLigaTabela* ligacao;
    Logico()
    {
        pais = Cria<TTabela>(d.m, "Pais", 100, 100);
        // The country's key has to exist first, because pais_id below reads its table and its
        // identifier. The two tables end up with two and three fields, the separator included,
        // which is the total of 5 expected in TextoDaCopiaEReduzido.
        TCampo* id = Campo(pais, "id", true);
        Campo(pais, "nome", false);
        cidade = Cria<TTabela>(d.m, "Cidade", 500, 100);
        Campo(cidade, "id", true);
        auto* sep = new TCampo(&d.m);
        // The field joins the table before it is turned into a separator, unlike the fields made
        // by Campo, whose properties are set first.
        cidade->AdicionaCampo(sep);
        sep->SetApenasSeparador(true);
        Campo(cidade, "pais_id", false, id);
        ligacao = new TLigaTabela(&d.m);
        ligacao->SetNome("Pais_Cidade");
        EXPECT_TRUE(ligacao->LigaTabela(pais));
        EXPECT_TRUE(ligacao->LigaTabela(cidade));
        // What the creations queued is handled before anything is selected.
        Drena();
        d.m.MarcaAlterado(false);
    }
};

// A fresh schema of the kind that already holds an object, so that its identifiers and
// the pasted ones differ.
std::unique_ptr<Documento> Destino(int tipo)
{
    auto d = std::make_unique<Documento>(tipo);
    if (tipo == TipoDeModelo::Logico) {
        TTabela* t = Cria<TTabela>(d->m, "Existente", 1500, 1500);
        Campo(t, "id", true);
    } else {
        Entidade(d->m, "Existente", 1500, 1500, {"a", "b", "c"});
    }
    Drena();
    // Brings QtdObjetos in line with the objects just made; the damaged-paste test compares that
    // counter with the size of Objetos().
    d->m.AtualizaQuantidades();
    d->m.MarcaAlterado(false);
    return d;
}

QString CopiaDe(TModelo& m, const std::vector<TBase*>& objetos)
{
    Seleciona(m, objetos);
    QString texto;
    // A failed copy is reported without ending the test, and the caller then gets a null string.
    EXPECT_TRUE(CopiaParaMemoria(m, texto));
    return texto;
}

} // namespace

// ---------------------------------------------------------------------------

TEST(Copia, TextoDaCopiaEReduzido)
{
    Conceitual c;
    // The specialisation of Pedido must not travel; the scroll position is the stored one.
    ASSERT_TRUE(TEspecializacao::CriaEspecializacao(c.pedido));
    // These two numbers come back in the Posicao cases below as 30 and 40, so they differ from
    // each other and from zero.
    c.d.m.PosicaoRolagem = QPoint(30, 40);
    c.d.m.SetFolhaDeEstilo(QStringLiteral("<?xml-stylesheet type=\"text/xsl\" href=\"Vexmar.xsl\"?>"));
    // Gives the source schema a template entry, so that the expected count of 0 proves the copy
    // drops it and is not true merely because there was none.
    c.d.m.Template().NovoItem(QStringLiteral("VARCHAR"), QStringLiteral("TEXT"), QStringLiteral("Tipos"));
    // The relationship is current, yet the entities come first in the text, because sections have
    // a fixed order. Within Entidades the selection order holds: Cliente, Pedido, Produto.
    Seleciona(c.d.m, {c.contem, c.cliente, c.pedido, c.produto});
    // The specialisation, the style sheet and the template item were changes too. The mark is
    // cleared here so that the last check speaks of the copy alone.
    c.d.m.MarcaAlterado(false);
    QString conceitual;
    ASSERT_TRUE(CopiaParaMemoria(c.d.m, conceitual));
    Logico l;
    const QString logico = CopiaDe(l.d.m, {l.cidade, l.pais});

    struct Caso {
        // A reference, not a copy: both texts are declared before the table and live longer than
        // it.
        const QString& texto;
        const char* expressao;
        QString esperado;
    };
    const Caso casos[] = {
        {conceitual, "string(/MER/Informacoes/Tipo/@Valor)", "CONCEITUAL"},
        {conceitual, "string(/MER/Informacoes/Posicao/@Left)", "30"},
        {conceitual, "string(/MER/Informacoes/Posicao/@Top)", "40"},
        {conceitual, "count(/MER/Informacoes/Template/node())", "0"},
        // Sections in file order, objects in selection order: current object first.
        {conceitual, "name(/MER/*[2])", "Entidades"},
        {conceitual, "name(/MER/*[5])", "Texto"},
        {conceitual, "string(/MER/Entidades/Entidade[1]/@nome)", "Cliente"},
        {conceitual, "string(/MER/Entidades/Entidade[2]/@nome)", "Pedido"},
        {conceitual, "string(/MER/Entidades/Entidade[3]/@nome)", "Produto"},
        {conceitual, "count(/MER/Entidades/Entidade)", "3"},
        {conceitual, "count(/MER/Relacoes/Relacao)", "1"},
        {conceitual, "count(/MER/EntAssoss/* | /MER/Texto/*)", "0"},
        // The relationship leaves its connectors; the self-relationship keeps its own.
        {conceitual, "count(/MER/Relacoes/Relacao/Ligacoes/*)", "0"},
        {conceitual, "count(/MER/Entidades/Entidade[@nome='Cliente']/AutoRelacoes/AutoRelacao/Ligacoes/Ligacao)", "2"},
        {conceitual, "count(/MER/Entidades/Entidade[@nome='Cliente']/Atributos/Atributo)", "2"},
        {conceitual, "string(/MER/Entidades/Entidade[@nome='Pedido']/Especializacoes/@ehEsp)", "-1"},
        {conceitual, "count(/MER/Entidades/Entidade[@nome='Pedido']/Especializacoes/*)", "0"},
        {logico, "string(/MER/Informacoes/Tipo/@Valor)", "LÓGICO"},
        {logico, "string(/MER/Tabelas/Tabela[1]/@nome)", "Cidade"},
        {logico, "count(/MER/LigacaoEntreTabelas/*)", "0"},
        {logico, "count(/MER/Tabelas/Tabela/Campos/Campo)", "5"},
        {logico, "string(/MER/Tabelas/Tabela/Campos/Campo[@nome='pais_id']/IsFKey/@Valor)", "-1"},
        {logico, "string(/MER/Tabelas/Tabela/Campos/Campo[@nome='pais_id']/TabOrigem/@Valor)", "0"},
        {logico, "string(/MER/Tabelas/Tabela/Campos/Campo[@nome='pais_id']/CampoOrigem/@Valor)", "0"},
    };
    for (const Caso& caso : casos) {
        pugi::xml_document doc;
        // As another program takes clipboard text: UTF-8 bytes, read by their declaration.
        const QByteArray bytes = caso.texto.toUtf8();
        ASSERT_TRUE(doc.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size())));
        // XPath turns counts into strings as well, so count() and string() cases share one
        // comparison, for example 3 entities become "3".
        const QString obtido = QString::fromUtf8(pugi::xpath_query(caso.expressao).evaluate_string(doc).c_str());
        EXPECT_EQ(obtido, caso.esperado) << caso.expressao;
    }
    // The opening is compared as raw text, because parsing would hide the CRLF line ends and the
    // exact form of the declaration.
    EXPECT_TRUE(conceitual.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<?xml-stylesheet "
                                                     "type=\"text/xsl\" href=\"Vexmar.xsl\"?>\r\n<MER>")))
        << conceitual.left(200).toStdString();
    // A copy changes nothing in the schema it comes from.
    EXPECT_FALSE(c.d.m.CopiandoParaMemoria);
    EXPECT_FALSE(c.d.m.Modificado());
}

// Another program reads the copied text as the UTF-8 it gets from the clipboard, by its
// declaration: accents and characters beyond Latin-1 come through as they are.
TEST(Copia, TextoDeclaraOQueE)
{
    Documento d(TipoDeModelo::Conceitual);
    // The name mixes accents, which Latin-1 can hold, with the euro sign, which it cannot, so a
    // detour through Latin-1 would lose something.
    auto* e = Cria<TEntidade>(d.m, QString::fromUtf8("José Ação €"), 100, 100);
    const QString texto = CopiaDe(d.m, {e});
    EXPECT_TRUE(texto.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")))
        << texto.left(60).toStdString();
    const QByteArray bytes = texto.toUtf8();
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size())));
    EXPECT_EQ(QString::fromUtf8(doc.select_node("//Entidade").node().attribute("nome").value()),
              QString::fromUtf8("José Ação €"));
    // And it pastes back as it was.
    Documento outro(TipoDeModelo::Conceitual);
    ASSERT_TRUE(ColaDaMemoria(outro.m, texto));
    // The target schema started empty, so its first object is the pasted entity.
    EXPECT_EQ(outro.m.Objetos().front()->Nome(), QString::fromUtf8("José Ação €"));
}

// Copying the selection and pasting it, into the same schema and into another one of the
// same kind: every copyable object comes back once, with its name, 5 pixels right and
// down, with new identifiers, and without what tied it to objects outside the copy.
TEST(Copia, ColarNoMesmoEsquemaEEmOutro)
{
    struct Caso {
        const char* nome;
        int tipo;
        // Builds the source schema and returns the selection to copy (current first).
        std::function<std::vector<TBase*>(std::unique_ptr<Conceitual>&, std::unique_ptr<Logico>&)> selecao;
        // Counts the objects that travel on their own, not those selected: in the last case three
        // are selected, but the link between tables is left behind, which gives 2.
        size_t copiados;
    };
    const Caso casos[] = {
        {"entidade com dois atributos e auto-relacionamento", TipoDeModelo::Conceitual,
         [](auto& c, auto&) { return std::vector<TBase*>{c->cliente}; }, 1},
        {"relacionamento com suas duas entidades", TipoDeModelo::Conceitual,
         [](auto& c, auto&) {
             return std::vector<TBase*>{c->contem, c->pedido, c->produto};
         },
         3},
        {"entidade associativa e texto", TipoDeModelo::Conceitual,
         [](auto& c, auto&) {
             return std::vector<TBase*>{c->nota, c->matricula};
         },
         2},
        {"tabelas com chave estrangeira e sua ligação", TipoDeModelo::Logico,
         [](auto&, auto& l) {
             return std::vector<TBase*>{l->cidade, l->pais, l->ligacao};
         },
         2},
    };
    for (const Caso& caso : casos)
        for (const bool mesmo : {true, false}) {
            SCOPED_TRACE(std::string(caso.nome) + (mesmo ? " (mesmo esquema)" : " (outro esquema)"));
            std::unique_ptr<Conceitual> c;
            std::unique_ptr<Logico> l;
            if (caso.tipo == TipoDeModelo::Logico)
                l = std::make_unique<Logico>();
            else
                c = std::make_unique<Conceitual>();
            Documento& origem = c ? c->d : l->d;
            const std::vector<TBase*> selecionados = caso.selecao(c, l);
            const QString texto = CopiaDe(origem.m, selecionados);
            // The streamed text is evaluated only when the assertion fails, so front() is not
            // called on an empty list.
            ASSERT_TRUE(origem.mensagens.empty()) << origem.mensagens.front().texto.toStdString();
            std::vector<TBase*> copiados;
            for (TBase* b : selecionados)
                if (DeTopo(b))
                    copiados.push_back(b);
            ASSERT_EQ(copiados.size(), caso.copiados);

            // When pasting into the same schema no second one is made, and destino refers to the
            // source itself. Otherwise Destino supplies one with an object already in it.
            std::unique_ptr<Documento> outro = mesmo ? nullptr : Destino(caso.tipo);
            Documento& destino = mesmo ? origem : *outro;
            // The state before the paste is noted here: current object, selection size, last
            // identifier and the set of objects. New objects are later found by address, as those
            // missing from that set.
            TBase* atualAntes = destino.m.ObjetoAtual();
            const int selecaoAntes = destino.m.SelecaoMultipla().Count();
            const int ultimo = destino.m.UltimoOID;
            const std::vector<TBase*> antes = destino.m.Objetos();
            const std::set<TBase*> existentes(antes.begin(), antes.end());

            ASSERT_TRUE(ColaDaMemoria(destino.m, texto));
            EXPECT_TRUE(destino.mensagens.empty()) << destino.mensagens.front().texto.toStdString();
            EXPECT_TRUE(destino.m.Modificado());
            EXPECT_FALSE(destino.m.Colando);
            EXPECT_FALSE(destino.m.Carregando);
            // The pasted objects are not selected.
            EXPECT_EQ(destino.m.ObjetoAtual(), atualAntes);
            EXPECT_EQ(destino.m.SelecaoMultipla().Count(), selecaoAntes);

            std::vector<TBase*> novos;
            for (TBase* b : destino.m.Objetos())
                if (!existentes.count(b))
                    novos.push_back(b);
            for (TBase* b : novos) {
                // Covers every new object, parts such as attributes and connectors included.
                // Looking the identifier up must lead back to the same object; if two shared a
                // number, one of them would fail this check.
                EXPECT_GT(b->OID(), ultimo) << b->Nome().toStdString();
                EXPECT_EQ(destino.m.BuscaPorOID(b->OID()), b) << "identificador repetido: " << b->OID();
            }
            std::vector<TBase*> colados;
            for (TBase* b : novos)
                if (DeTopo(b))
                    colados.push_back(b);
            ASSERT_EQ(colados.size(), copiados.size());
            for (TBase* original : copiados) {
                SCOPED_TRACE(original->Nome().toStdString());
                // Class and name together identify an object, because within each selection no two
                // copied objects share both. A new selection must keep to that, or the match could
                // pick the wrong one.
                const auto achado = std::find_if(colados.begin(), colados.end(), [&](TBase* b) {
                    return b->ClassName() == original->ClassName() && b->Nome() == original->Nome();
                });
                ASSERT_NE(achado, colados.end());
                TBase* colado = *achado;
                // An original at left 100 must therefore come back at left 105, with the same
                // shift in top.
                EXPECT_EQ(QPoint(colado->Left(), colado->Top()), QPoint(original->Left() + 5, original->Top() + 5));
                EXPECT_EQ(Descreve(colado), Descreve(original));
                EXPECT_NE(colado->OID(), original->OID());
                // The connectors are lost even though both entities were copied along with the
                // relationship.
                if (Eh<TRelacao>(colado)) {
                    EXPECT_TRUE(colado->Ligacoes().Vazia());
                }
                // A pasted entity may be connected only to its own parts. A connector to a
                // relationship, old or new, would mean that a tie from the source schema came
                // through.
                if (Eh<TEntidade>(colado))
                    for (TComponente* c : colado->Ligacoes()) {
                        TBase* outra = static_cast<TLigacao*>(c)->OutraPonta(colado);
                        EXPECT_TRUE(Eh<TAtributo>(outra) || Eh<TAutoRelacao>(outra))
                            << "ligada a " << outra->Nome().toStdString();
                    }
                if (auto* t = dynamic_cast<TTabela*>(colado))
                    for (TComponente* c : t->Campos()) {
                        auto* f = static_cast<TCampo*>(c);
                        // The field is still marked as a foreign key, as the comparison of
                        // descriptions showed, but it points nowhere: the old identifiers could
                        // name unrelated objects in the target schema.
                        EXPECT_EQ(f->TabOrigem(), 0) << f->Nome().toStdString();
                        EXPECT_EQ(f->CampoOrigem(), 0) << f->Nome().toStdString();
                    }
            }
            VerificaIntegridade(destino.m);

            // The same text pasted again lands on the same places.
            const std::vector<TBase*> primeiro = destino.m.Objetos();
            // Taken after the first paste, so that only the objects of the second one count as new
            // below.
            const std::set<TBase*> depoisDoPrimeiro(primeiro.begin(), primeiro.end());
            ASSERT_TRUE(ColaDaMemoria(destino.m, texto));
            for (TBase* colado : colados) {
                // Exactly one twin must stand on the same spot. The shift is measured from the
                // copied positions and does not build up: an original at 100 lands at 105 both
                // times, not at 105 and then 110.
                int iguais = 0;
                for (TBase* b : destino.m.Objetos())
                    iguais += !depoisDoPrimeiro.count(b) && b->ClassName() == colado->ClassName() &&
                              b->Nome() == colado->Nome() && b->Left() == colado->Left() && b->Top() == colado->Top();
                EXPECT_EQ(iguais, 1) << colado->Nome().toStdString();
            }
        }
}

// What the copy does with each selection: copied objects, messages and result; when it
// fails, the text keeps what it held.
TEST(Copia, ObjetosDependentes)
{
    struct Caso {
        const char* nome;
        std::function<std::vector<TBase*>(Conceitual&, Logico&)> selecao;
        bool resultado;
        std::vector<Mensagem> mensagens;
        QStringList copiados;
    };
    // Takes the owner's first attribute; the owner must have one, since nothing checks for an
    // empty list.
    auto atributo = [](TBase* dono) { return static_cast<TBase*>(dono->Atributos().Item(0)); };
    // The label belongs to the connector between the relationship and Pedido, so it exists only
    // while the two are joined.
    auto rotulo = [](Conceitual& c) { return static_cast<TBase*>(LigacaoEntre(c.contem, c.pedido)->Rotulo()); };
    const Caso casos[] = {
        {"nada selecionado", [](auto&, auto&) { return std::vector<TBase*>{}; }, false, {}, {}},
        {"atributo sozinho",
         [&](Conceitual& c, auto&) { return std::vector<TBase*>{atributo(c.cliente)}; },
         false,
         {{msg::DependentesNaoCopiados, false, nullptr}},
         {}},
        {"rótulo de cardinalidade sozinho",
         [&](Conceitual& c, auto&) { return std::vector<TBase*>{rotulo(c)}; },
         false,
         {{msg::DependentesNaoCopiados, false, nullptr}},
         {}},
        {"ligação entre tabelas sozinha",
         [](auto&, Logico& l) { return std::vector<TBase*>{l.ligacao}; },
         false,
         {{msg::DependentesNaoCopiados, false, nullptr}},
         {}},
        {"rótulo e entidade",
         [&](Conceitual& c, auto&) {
             // A label that was refused with an error on its own is passed over without a warning
             // when an entity goes with it. Self-relationships and links between tables behave the
             // same way in the next cases.
             return std::vector<TBase*>{rotulo(c), c.pedido};
         },
         true,
         {},
         {"Entidades/Entidade:Pedido"}},
        {"auto-relacionamento e relacionamento",
         [](Conceitual& c, auto&) {
             return std::vector<TBase*>{c.cliente->AutoRelacao(), c.contem};
         },
         true,
         {},
         {"Relacoes/Relacao:contem"}},
        {"ligação e tabela",
         [](auto&, Logico& l) {
             return std::vector<TBase*>{l.ligacao, l.pais};
         },
         true,
         {},
         {"Tabelas/Tabela:Pais"}},
        {"especialização e entidade",
         [](Conceitual& c, auto&) {
             // The specialisation is created during the selection, in the schema built for this
             // case alone. Unlike a label, leaving it out does raise a warning.
             return std::vector<TBase*>{TEspecializacao::CriaEspecializacao(c.produto), c.pedido};
         },
         true,
         {{msg::AlgunsNaoCopiados, true, nullptr}},
         {"Entidades/Entidade:Pedido"}},
        {"entidade e atributo",
         [&](Conceitual& c, auto&) {
             // The warning comes even though the attribute travels inside its own entity.
             return std::vector<TBase*>{c.cliente, atributo(c.cliente)};
         },
         true,
         {{msg::AlgunsNaoCopiados, true, nullptr}},
         {"Entidades/Entidade:Cliente"}},
        {"atual primeiro, depois a seleção em ordem",
         [](Conceitual& c, auto&) {
             // Produto is current and so precedes Pedido. The text was selected between them but
             // comes last, because its section follows the entities.
             return std::vector<TBase*>{c.produto, c.nota, c.pedido};
         },
         true,
         {},
         {"Entidades/Entidade:Produto", "Entidades/Entidade:Pedido", "Texto/Texto:Observações do analista"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Both schemas are built anew for each case, because a selection may add objects to them.
        Conceitual c;
        Logico l;
        const std::vector<TBase*> selecao = caso.selecao(c, l);
        // The schema to copy from is taken from the first selected object. With nothing selected,
        // the conceptual one is used.
        TModelo& m = !selecao.empty() && selecao.front()->Modelo() == &l.d.m ? l.d.m : c.d.m;
        Documento& d = &m == &l.d.m ? l.d : c.d;
        Seleciona(m, selecao);
        // A marker value: a copy that fails must leave it in place, while one that succeeds must
        // replace it.
        QString texto = QStringLiteral("anterior");
        EXPECT_EQ(CopiaParaMemoria(m, texto), caso.resultado);
        // An error names the current object; a warning names none.
        for (Mensagem& x : d.mensagens) {
            // The sender is checked here and then cleared, because the table of cases is written
            // before the objects exist and cannot name them.
            EXPECT_EQ(x.remetente, x.aviso ? nullptr : selecao.front()) << x.texto.toStdString();
            x.remetente = nullptr;
        }
        EXPECT_EQ(d.mensagens, caso.mensagens);
        if (caso.resultado)
            EXPECT_EQ(Conteudo(texto), caso.copiados);
        else
            EXPECT_EQ(texto, QStringLiteral("anterior"));
        EXPECT_FALSE(m.CopiandoParaMemoria);
    }
}

// A copy goes only into a schema of its own kind; the kind's text is compared in upper
// case, and a copy without one is read as the schema's own kind.
TEST(Copia, ColarEntreTiposDeEsquema)
{
    // Without the element, a copy passes the check of kinds. A logical one pasted into a
    // conceptual schema is then refused later, on its structure, which explains the different
    // message expected in that case.
    auto semTipo = [](pugi::xml_document& doc) { doc.document_element().child("Informacoes").remove_child("Tipo"); };
    auto minusculas = [](pugi::xml_document& doc) {
        doc.document_element().child("Informacoes").child("Tipo").attribute("Valor") = "conceitual";
    };
    struct Caso {
        const char* nome;
        int origem, destino;
        // Null means that the copy is pasted exactly as it was made.
        std::function<void(pugi::xml_document&)> mudanca;
        bool resultado;
        std::vector<QString> mensagens;
    };
    const Caso casos[] = {
        {"conceitual em lógico",
         TipoDeModelo::Conceitual,
         TipoDeModelo::Logico,
         nullptr,
         false,
         {msg::OrigensDivergentes}},
        {"lógico em conceitual",
         TipoDeModelo::Logico,
         TipoDeModelo::Conceitual,
         nullptr,
         false,
         {msg::OrigensDivergentes}},
        {"lógico sem tipo em conceitual",
         TipoDeModelo::Logico,
         TipoDeModelo::Conceitual,
         semTipo,
         false,
         {msg::FalhaEstruturalColando}},
        {"conceitual sem tipo em conceitual", TipoDeModelo::Conceitual, TipoDeModelo::Conceitual, semTipo, true, {}},
        {"tipo em minúsculas", TipoDeModelo::Conceitual, TipoDeModelo::Conceitual, minusculas, true, {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        QString texto;
        if (caso.origem == TipoDeModelo::Logico) {
            // The source schema is destroyed at the end of this block, so the paste has nothing
            // but the text to work from.
            Logico l;
            texto = CopiaDe(l.d.m, {l.pais, l.cidade});
        } else {
            Conceitual c;
            texto = CopiaDe(c.d.m, {c.cliente, c.contem, c.matricula});
        }
        if (caso.mudanca)
            texto = Altera(texto, caso.mudanca);
        std::unique_ptr<Documento> d = Destino(caso.destino);
        // The dump is compared after a refused paste, so a change to an existing object would show
        // as well as an added one.
        const QStringList antes = DumpCanonico(&d->m);
        EXPECT_EQ(ColaDaMemoria(d->m, texto), caso.resultado);
        EXPECT_EQ(d->Textos(), caso.mensagens);
        if (!caso.resultado) {
            EXPECT_EQ(DumpCanonico(&d->m), antes);
            EXPECT_FALSE(d->m.Modificado());
        } else {
            // The two are Existente, placed there by Destino, and the pasted Cliente. The
            // relationship and the associative entity of the copy are not counted as TEntidade.
            EXPECT_EQ(Todos<TEntidade>(d->m).size(), 2u);
        }
    }
}

// Whatever the clipboard holds, a paste that fails leaves the schema as it was: nothing is
// created, or everything the paste created (the last object included) is destroyed again.
TEST(Copia, TextoDanificadoNaoAlteraOEsquema)
{
    Conceitual c;
    TEntidade* terceira = Entidade(c.d.m, "Terceira", 900, 500, {"x"});
    // The order fixes what is read before a damaged object: Pedido, Cliente and Terceira are the
    // first, second and third entities, so damage to Terceira strikes after two have been read.
    const QString copia = CopiaDe(c.d.m, {c.pedido, c.cliente, terceira, c.contem, c.matricula, c.nota});
    ASSERT_EQ(Conteudo(copia).size(), 6);

    auto renomeia = [](const char* de, const char* para) {
        // The inner lambda captures the two pointers by value, since it runs after renomeia has
        // returned. They point to string literals, which live as long as the program.
        return [=](pugi::xml_document& doc) { doc.document_element().child(de).set_name(para); };
    };
    auto aleatorio = [](size_t tamanho, uint32_t semente) {
        // A fixed seed repeats the same text on every run, so a failure can be reproduced. Values
        // start at 1 to keep zero characters out. The size is a count of characters: 4 << 20 gives
        // 4,194,304.
        std::mt19937 gerador(semente);
        std::uniform_int_distribution<int> caractere(1, 0xFF);
        QString t(static_cast<qsizetype>(tamanho), Qt::Uninitialized);
        for (qsizetype i = 0; i < t.size(); ++i)
            t[i] = QChar(caractere(gerador));
        return t;
    };
    struct Caso {
        const char* nome;
        QString texto;
        // Texts in the order they are raised: a fault inside an object reports the object first
        // and then the structure of the whole paste. An empty clipboard fails without a message.
        std::vector<QString> mensagens;
    };
    const Caso casos[] = {
        {"área de transferência vazia", QString(), {}},
        {"texto comum", QStringLiteral("Lista de compras:\r\n- pão & leite <urgente>"), {msg::ErroAreaDeTransferencia}},
        {"cópia cortada ao meio", copia.left(copia.size() / 2), {msg::ErroAreaDeTransferencia}},
        {"megabytes de texto aleatório", aleatorio(4 << 20, 7), {msg::ErroAreaDeTransferencia}},
        {"cópia seguida de texto aleatório", copia + aleatorio(1 << 20, 11), {msg::ErroAreaDeTransferencia}},
        {"XML de outro tipo",
         QStringLiteral("<?xml version=\"1.0\"?><html><body><p>oi</p></body></html>"),
         {msg::FalhaEstruturalColando}},
        {"segunda seção com outro nome",
         Altera(copia, renomeia("Relacoes", "Relacionamentos")),
         {msg::FalhaEstruturalColando}},
        {"última seção com outro nome", Altera(copia, renomeia("Texto", "Textos")), {msg::FalhaEstruturalColando}},
        {"objeto sem posição depois de outros lidos",
         Altera(copia,
                [](pugi::xml_document& doc) {
                    // Terceira is the third entity, so Pedido and Cliente have already been read
                    // when the missing position stops the paste, and they must be removed again.
                    pugi::xml_node e =
                        doc.document_element().child("Entidades").find_child_by_attribute("nome", "Terceira");
                    e.remove_child("Left");
                }),
         {msg::FalhaObjeto, msg::FalhaEstruturalColando}},
        {"atributo sem tipo no segundo objeto",
         Altera(copia,
                [](pugi::xml_document& doc) {
                    pugi::xml_node e =
                        doc.document_element().child("Entidades").find_child_by_attribute("nome", "Cliente");
                    // The damage sits in the last attribute of the second entity, so the paste
                    // stops with Cliente only partly built, its first attribute included.
                    e.child("Atributos").last_child().remove_child("Tipo");
                }),
         {msg::FalhaObjeto, msg::FalhaEstruturalColando}},
        {"tipo do esquema sem valor",
         Altera(copia,
                [](pugi::xml_document& doc) {
                    // An element without its value is an error, whereas a missing element is
                    // accepted and read as the schema's own kind.
                    doc.document_element().child("Informacoes").child("Tipo").remove_attribute("Valor");
                }),
         {msg::ErroLerXML}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        std::unique_ptr<Documento> d = Destino(TipoDeModelo::Conceitual);
        const QStringList antes = DumpCanonico(&d->m);
        // Taken before the paste and compared below both with the list and with QtdObjetos, since
        // the counter could drift from the list while objects are created and destroyed.
        const int objetos = static_cast<int>(d->m.Objetos().size());
        EXPECT_FALSE(ColaDaMemoria(d->m, caso.texto));
        EXPECT_EQ(d->Textos(), caso.mensagens);
        EXPECT_EQ(DumpCanonico(&d->m), antes);
        EXPECT_EQ(static_cast<int>(d->m.Objetos().size()), objetos);
        EXPECT_EQ(d->m.QtdObjetos, objetos);
        EXPECT_FALSE(d->m.Modificado());
        EXPECT_FALSE(d->m.Colando);
        EXPECT_FALSE(d->m.Carregando);
        VerificaIntegridade(d->m);
        // The schema goes on working: the copy itself pastes afterwards.
        d->mensagens.clear();
        // A full paste into the same schema shows that the failed one left no state behind that
        // would block later work.
        EXPECT_TRUE(ColaDaMemoria(d->m, copia));
        EXPECT_TRUE(d->mensagens.empty());
    }
}

// The identifiers written in a copy belong to the schema it came from: none of them,
// however large, becomes an identifier of the schema pasted into or moves its counter.
TEST(Copia, IdentificadoresDaCopiaSaoIgnorados)
{
    Conceitual c;
    const QString texto = Altera(CopiaDe(c.d.m, {c.cliente, c.pedido}), [](pugi::xml_document& doc) {
        // The walker visits the whole tree, and returning true keeps it going. It writes the
        // largest int over the identifiers held in attributes and, separately, over the one that
        // BarraID keeps in Valor.
        struct Troca : pugi::xml_tree_walker {
            bool for_each(pugi::xml_node& n) override
            {
                // Elements without one of these attributes are left alone, because a missing
                // attribute converts to false.
                for (const char* nome : {"id", "Card_id"})
                    if (pugi::xml_attribute a = n.attribute(nome))
                        a = INT_MAX;
                if (QLatin1String(n.name()) == QLatin1String("BarraID"))
                    n.attribute("Valor") = INT_MAX;
                return true;
            }
        } troca;
        doc.traverse(troca);
    });
    // Makes sure the copy really contains a BarraID; without one, that part of the replacement
    // would prove nothing.
    ASSERT_TRUE(texto.contains(QStringLiteral("BarraID")));
    std::unique_ptr<Documento> d = Destino(TipoDeModelo::Conceitual);
    const int ultimo = d->m.UltimoOID;
    ASSERT_TRUE(ColaDaMemoria(d->m, texto));
    // The bound is loose: it leaves room for the objects the paste creates, but not for a counter
    // that has jumped towards INT_MAX.
    EXPECT_LT(d->m.UltimoOID, ultimo + 100);
    EXPECT_EQ(d->m.BuscaPorOID(INT_MAX), nullptr);
    auto* nova = Cria<TTexto>(d->m, "depois", 10, 10);
    // The counter must still work after the paste: a new object takes the next number, and that
    // number is the last one used.
    EXPECT_EQ(nova->OID(), d->m.UltimoOID);
    std::set<int> oids;
    // The set refuses a number it already holds, so second turns false at the first repeat among
    // old, pasted and newly created objects.
    for (TBase* b : d->m.Objetos())
        EXPECT_TRUE(oids.insert(b->OID()).second) << "identificador repetido: " << b->OID();
}

// Cut: only the current object leaves the schema; the others are copied with it, after a
// warning when there are others.
TEST(Copia, Recortar)
{
    struct Caso {
        const char* nome;
        std::function<std::vector<TBase*>(Conceitual&)> selecao;
        bool resultado;
        // Warnings are listed with a null sender, and that is really compared; for errors the
        // sender is cleared before the comparison.
        std::vector<Mensagem> mensagens;
        QStringList copiados;
        QStringList restantes; // entities left in the schema
    };
    const Caso casos[] = {
        {"um objeto",
         [](Conceitual& c) { return std::vector<TBase*>{c.pedido}; },
         true,
         {},
         {"Entidades/Entidade:Pedido"},
         {"Produto", "Cliente"}},
        {"dois objetos",
         [](Conceitual& c) {
             // Cliente is current and leaves the schema. Produto is written to the copy but also
             // stays, which is why it appears in both expected lists.
             return std::vector<TBase*>{c.cliente, c.produto};
         },
         true,
         {{msg::RecorteApenasPrimeira, true, nullptr}},
         {"Entidades/Entidade:Cliente", "Entidades/Entidade:Produto"},
         {"Pedido", "Produto"}},
        {"atributo",
         [](Conceitual& c) { return std::vector<TBase*>{static_cast<TBase*>(c.cliente->Atributos().Item(0))}; },
         false,
         {{msg::DependentesNaoCopiados, false, nullptr}},
         {},
         {"Pedido", "Produto", "Cliente"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Conceitual c;
        const std::vector<TBase*> selecao = caso.selecao(c);
        Seleciona(c.d.m, selecao);
        // Counted before the cut, because a refused cut must leave the selected attribute in its
        // entity.
        const int atributosDoCliente = c.cliente->Atributos().Count();
        QString texto = QStringLiteral("anterior");
        EXPECT_EQ(RecortaParaMemoria(c.d.m, texto), caso.resultado);
        // A warning keeps its sender, so one that named an object would fail the comparison below.
        for (Mensagem& x : c.d.mensagens)
            if (!x.aviso)
                x.remetente = nullptr;
        EXPECT_EQ(c.d.mensagens, caso.mensagens);
        QStringList restantes;
        // Only entities are listed, in the schema's own order, so the expected lists follow the
        // order in which Conceitual creates them.
        for (TEntidade* e : Todos<TEntidade>(c.d.m))
            restantes << e->Nome();
        EXPECT_EQ(restantes, caso.restantes);
        if (caso.resultado) {
            EXPECT_EQ(Conteudo(texto), caso.copiados);
        } else {
            // A refused cut must neither touch the text nor remove the object.
            EXPECT_EQ(texto, QStringLiteral("anterior"));
            EXPECT_EQ(c.cliente->Atributos().Count(), atributosDoCliente);
        }
        // The cut Pedido was joined to a relationship and Cliente had attributes and a
        // self-relationship, so this checks that their removal left the rest of the schema
        // consistent.
        VerificaIntegridade(c.d.m);
    }
}
