/*
 * Opens, saves, pastes and draws schema files in XML and in the binary form, checking that what is
 * read back equals what was written, or that a bad file is refused with its message. A case
 * usually takes a fixture's bytes and alters them by text replacement, or builds a binary stream
 * with Vxd, then writes the result with Grava and opens it through the documents of an Ambiente.
 * Ambiente collects log lines and messages, and a new one per case keeps one case's messages out
 * of the next. The replacements match the fixtures' exact text, so editing a fixture can turn a
 * case into a test of unchanged bytes.
 */
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <climits>
#include <functional>
#include <sys/resource.h>
#include <csignal>

#include "att.h"
#include "documento/copia.h"
#include "conceitual.h"
#include "fixtures.h"
#include "io/fluxo.h"
#include "io/xmlio.h"
#include "limites.h"
#include "mensagens.h"
#include "objects/tabela.h"
#include "render.h"
#include "template/template.h"
#include "util/writermsg.h"
#include "documento/abertos.h"

namespace {

// A file that cannot be opened is recorded as a failure, but the test goes on with an empty array,
// since EXPECT does not return. Callers that compare contents then fail a second time, on the
// comparison.
QByteArray Le(const QString& caminho)
{
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    return f.readAll();
}

QString Fixture(const char* nome)
{
    return QStringLiteral(VEXMAR_FIXTURES "/esquemas/") + QString::fromUtf8(nome);
}

// Overwrites any file of that name, so the cases of a loop can share "x.xml". The check is an
// EXPECT because gtest's ASSERT needs a function that returns void. The QFile is destroyed on
// return, which flushes and closes it before the caller opens the path.
QString Grava(const QTemporaryDir& dir, const QString& nome, const QByteArray& bytes)
{
    const QString caminho = dir.path() + u'/' + nome;
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return caminho;
}

// Open documents whose messages and log lines are recorded.
struct Ambiente {
    // Members are destroyed in reverse order: docs goes first, while the log and the two lists
    // that its callbacks write to are still alive. Keep docs declared last.
    TWriterMsg log;
    QStringList linhas;
    QStringList avisos;
    TDocumentos docs;
    // The callbacks capture this, so an Ambiente has to stay where it was built; a copy would hold
    // callbacks that still write to the first one's lists.
    Ambiente()
    {
        // Drops the 11 characters that precede the text of a log line, so tests can compare the
        // text alone. The error mark is put on after the cut and survives it: a failed template
        // load is found as "ERRO " plus its message.
        log.AoEscrever = [this](const QString& l, bool erro, bool) { linhas << (erro ? "ERRO " : "") + l.mid(11); };
        docs.Log = &log;
        docs.Eventos.AoAvisar = [this](TComponente*, const QString& t, bool) { avisos << t; };
    }
};

// Pixels that differ between two pictures of the same size (all of them when the sizes differ).
int PixelsDiferentes(const QImage& a, const QImage& b)
{
    // Pictures of different sizes count as wholly different, by the area of the first one. The
    // return also keeps the loops below from asking b for a pixel outside it.
    if (a.size() != b.size())
        return a.width() * a.height();
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// A binary schema file written value by value, for files our own writer never makes.
class Vxd {
public:
    // One property value, either a number or a text, with ehTexto telling Objeto which of the two
    // to write. The constructors are left implicit so that property lists can be written as plain
    // braces, such as {"OID", 1}.
    struct Valor {
        Valor(int64_t n) : numero(n) {}
        Valor(const QString& t) : texto(t), ehTexto(true) {}
        int64_t numero = 0;
        QString texto;
        bool ehTexto = false;
    };

    // Writes everything that comes before the first object: the version, the signature and the
    // root with its properties. The type is not checked here, so a test can write one that no
    // model has, such as 4 or -1.
    explicit Vxd(int tipo, std::optional<int> alturaDaFonte = std::nullopt)
    {
        // The length of the version text, written by hand: one byte 5 and the five characters of
        // "2.0.0" fill the first six bytes. Readers of the stream start at offset 6 for that
        // reason.
        e.Byte(5);
        e.Bytes("2.0.0");
        e.Assinatura();
        e.ShortStr(QStringLiteral("TModelo"));
        e.ShortStr(QString());
        e.ShortStr(QStringLiteral("TipoDeModelo"));
        e.Inteiro(tipo);
        if (alturaDaFonte) {
            e.ShortStr(QStringLiteral("Font.Height"));
            e.Inteiro(*alturaDaFonte);
        }
        // Ends the root's properties only. The root's list of objects stays open, for Objeto to
        // add to, until Bytes closes it.
        e.FimLista();
    }
    // Appends one object: class, empty name, then its properties in the order given. Nothing is
    // checked for unknown names, repeated identifiers or references to missing objects, which is
    // what lets tests write such files. Returning the writer allows calls to be chained.
    Vxd& Objeto(const char* classe, std::initializer_list<std::pair<const char*, Valor>> propriedades)
    {
        e.ShortStr(QString::fromLatin1(classe));
        e.ShortStr(QString());
        for (const auto& [nome, v] : propriedades) {
            e.ShortStr(QString::fromLatin1(nome));
            if (v.ehTexto)
                e.Texto(v.texto);
            else
                e.Inteiro(v.numero);
        }
        // Two list ends in a row: the first closes the properties, the second the object's own
        // list of children, which stays empty. Ownership is expressed by identifiers such as _Dono
        // and not by nesting in the stream.
        e.FimLista();
        e.FimLista();
        return *this;
    }
    // The extra zero byte closes the root's list of objects. It is added to a copy, so the writer
    // itself stays open and could take more objects after this call.
    QByteArray Bytes() const { return e.Dados + QByteArray(1, '\0'); }

private:
    fluxo::Escritor e;
};

// Composite attributes nested n levels below entity 1 through their owners' identifiers.
QByteArray AtributosAninhados(int n)
{
    Vxd v(0);
    v.Objeto("TEntidade", {{"OID", 1}, {"Nome", QStringLiteral("E")}});
    for (int i = 1; i <= n; ++i) {
        // Level i uses identifier 2i for the attribute and 2i+1 for its bar, and an attribute's
        // owner is the bar one level up. For n = 2: attribute 2 belongs to entity 1 and has bar 3;
        // attribute 4 belongs to bar 3 and has bar 5. The first level is the exception because its
        // owner is the entity, whose identifier is 1.
        v.Objeto("TAtributo", {{"OID", 2 * i}, {"_Dono", i == 1 ? 1 : 2 * i - 1}});
        v.Objeto("TBarraDeAtributos", {{"OID", 2 * i + 1}, {"_Dono", 2 * i}});
    }
    return v.Bytes();
}

} // namespace

TEST(ArquivoXML, EsquemasSobrevivemAoFormatoBinario)
{
    QTemporaryDir dir;
    for (const char* nome : {"conceitual.xml", "logico.xml"}) {
        Ambiente a;
        const QByteArray original = Le(Fixture(nome));
        TModelo* d = a.docs.CriaModelo(Fixture(nome), false);
        ASSERT_TRUE(d) << nome << " " << a.avisos.join(" | ").toStdString();
        EXPECT_FALSE(d->Modificado());
        EXPECT_FALSE(d->Novo);
        // The schema is named after the file up to its first dot: "conceitual.xml" gives
        // "conceitual".
        EXPECT_EQ(d->NomeEsquema, QString::fromUtf8(nome).section(u'.', 0, 0));
        const std::optional<QByteArray> xml = d->GeraXML();
        ASSERT_TRUE(xml);
        // The comparison is byte for byte, so a change in the writer's order, line breaks or way
        // of writing a value fails here even when the file still reads the same.
        EXPECT_EQ(*xml, original) << nome;

        const QString binario = dir.path() + u'/' + QString::fromUtf8(nome) + ".vxd";
        // The extension selects the form, so "conceitual.xml.vxd" is written as binary. The
        // expected header below is split into several literals because a hex escape takes all the
        // hex digits that follow: "\x052" would be read as the single character 0x52.
        ASSERT_TRUE(d->SalvaEsquema(binario));
        const QByteArray bytes = Le(binario);
        EXPECT_EQ(bytes.left(10), QByteArray("\x05"
                                             "2.0.0"
                                             "TPF0",
                                             10));
        TModelo* b = a.docs.CriaModelo(binario, false);
        ASSERT_TRUE(b) << a.avisos.join(" | ").toStdString();
        // The binary form is judged by the XML it produces: XML to model to binary to model to XML
        // has to end in the bytes it began with. Anything the XML holds and the binary loses shows
        // up here.
        EXPECT_EQ(b->GeraXML().value_or(QByteArray()), original) << nome;
        // The highest identifier handed out has to survive as well, since the next object created
        // takes its number from there.
        EXPECT_EQ(b->UltimoOID, d->UltimoOID);
        VerificaIntegridade(*b);
    }
}

// Opening takes each object's element out of the parsed tree once the object is made
// (the tree's memory goes back while the objects take theirs); the schema read is the
// one a read that leaves the tree whole gives, every section of both kinds included.
TEST(ArquivoXML, AberturaConsomeAArvore)
{
    // Lists "section/element" for the direct children of each section under the root. Informacoes
    // is skipped because it describes the schema and holds no objects; text nodes between elements
    // are skipped too, so that only elements count.
    auto elementosDasSecoes = [](const pugi::xml_document& doc) {
        QStringList r;
        for (pugi::xml_node secao : doc.document_element().children())
            if (QLatin1String(secao.name()) != QLatin1String("Informacoes"))
                for (pugi::xml_node e : secao.children())
                    if (e.type() == pugi::node_element)
                        r << QString::fromUtf8(secao.name()) + u'/' + QString::fromUtf8(e.name());
        return r;
    };
    for (const char* nome : {"conceitual.xml", "logico.xml"}) {
        const QByteArray bytes = Le(Fixture(nome));
        pugi::xml_document inteiro, consumido;
        ASSERT_TRUE(xmlio::CarregaBytes(inteiro, bytes));
        // Two separate parses of the same bytes, since the consuming read destroys the tree it is
        // given.
        ASSERT_TRUE(xmlio::CarregaBytes(consumido, bytes));
        const QStringList antes = elementosDasSecoes(inteiro);
        // Every section of the fixture holds objects; the two reads differ only in the tree.
        EXPECT_EQ(antes.size(), nome == std::string("conceitual.xml") ? 15 : 7) << nome;
        TModelo a, b;
        ASSERT_TRUE(a.LeXML(inteiro)) << nome;
        ASSERT_TRUE(b.LeXMLConsumindo(consumido)) << nome;
        EXPECT_EQ(DumpCanonico(&b), DumpCanonico(&a)) << nome;
        EXPECT_EQ(b.GeraXML().value_or(QByteArray()), bytes) << nome;
        // The list taken before the reads shows that the plain read left its tree untouched. The
        // next check asks the opposite of the consuming read: no element may remain in any object
        // section.
        EXPECT_EQ(elementosDasSecoes(inteiro), antes) << nome;
        EXPECT_EQ(elementosDasSecoes(consumido), QStringList()) << nome;
    }
}

// An entity's element goes from the tree as soon as the entity is read only when it
// says readably that it owns no subtype; any other mark is left to the pass that reads
// subtypes, so a consuming read refuses, with the same messages, every file the read
// that keeps the tree refuses.
TEST(ArquivoXML, AberturaConsumidaRecusaMarcasDeSubtipoRuins)
{
    const QByteArray original = Le(Fixture("conceitual.xml"));
    const QByteArray semSubtipo = "<Especializacoes ehEsp=\"0\"/>";
    ASSERT_TRUE(original.contains(semSubtipo));
    // Three ways for the mark to be unusable: a value that is no boolean, an element without its
    // attribute, and a differently named element, which leaves the expected one missing.
    const struct {
        const char* caso;
        QByteArray troca;
    } casos[] = {
        {"marca ilegível", "<Especializacoes ehEsp=\"talvez\"/>"},
        {"sem a marca", "<Especializacoes/>"},
        {"sem o elemento", "<Especializacao ehEsp=\"0\"/>"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        QByteArray bytes = original;
        // Replaces the first occurrence by position, so the other entities keep their good marks
        // and one bad entity has to be enough to refuse the file.
        bytes.replace(bytes.indexOf(semSubtipo), semSubtipo.size(), c.troca);
        // Parses the bytes again into a new tree and a new model on each call, so the consuming
        // read cannot be affected by what the plain read did before it. The messages go to the
        // list passed in.
        auto le = [&](bool consome, QStringList& avisos) {
            pugi::xml_document doc;
            EXPECT_TRUE(xmlio::CarregaBytes(doc, bytes));
            TModelo m;
            m.Eventos.AoAvisar = [&](TComponente*, const QString& t, bool) { avisos << t; };
            return consome ? m.LeXMLConsumindo(doc) : m.LeXML(doc);
        };
        QStringList inteiro, consumido;
        EXPECT_FALSE(le(false, inteiro));
        EXPECT_FALSE(le(true, consumido));
        // Without this, the comparison that follows would also pass if both reads had failed
        // without a message.
        EXPECT_FALSE(inteiro.isEmpty());
        EXPECT_EQ(consumido, inteiro);
    }
}

TEST(ArquivoXML, IdentificadoresUnicosAoAbrir)
{
    Ambiente a;
    TModelo* d = a.docs.CriaModelo(Fixture("colisao.xml"), false);
    ASSERT_TRUE(d) << a.avisos.join(" | ").toStdString();
    std::set<int> oids;
    for (TBase* o : d->Objetos())
        EXPECT_TRUE(oids.insert(o->OID()).second) << "OID repetido " << o->OID();
    EXPECT_EQ(d->BuscaPorOID(3)->Nome(), "rua");
    EXPECT_EQ(d->BuscaPorOID(2)->Nome(), "endereco");
    // The casts are unchecked and rely on the fixture: identifiers 2 and 3 have to be attributes,
    // 4 a relationship and 5 a cardinality label. Attribute 3 is a sub-attribute, so its owner is
    // the bar of attribute 2 and not the attribute itself.
    auto* rua = static_cast<TAtributo*>(d->BuscaPorOID(3));
    EXPECT_EQ(rua->Dono(), static_cast<TAtributo*>(d->BuscaPorOID(2))->Barra());
    EXPECT_EQ(rua->Barra()->OID(), 6);
    EXPECT_EQ(d->Autor(), "Ana \"A\" & Cia");
    EXPECT_EQ(d->Observacao(), "nota");
    EXPECT_EQ(d->TipoDeModelo(), TipoDeModelo::Conceitual);
    EXPECT_EQ(d->BuscaPorOID(1)->AOcultos().Count(), 1);
    EXPECT_EQ(static_cast<TRelacao*>(d->BuscaPorOID(4))->SetaDirecao(), SetaDirecao::DireitaParaBaixo);
    EXPECT_EQ(static_cast<TCardinalidade*>(d->BuscaPorOID(5))->Cardinalidade(), Cardinalidade::UmN);
    // A std::set is ordered, so its last element is the highest identifier in the document. An
    // object created after opening has to get a higher one; a counter not raised by the read would
    // hand out a number already in use.
    const int maior = *oids.rbegin();
    TObjetoTeste novo(d);
    EXPECT_GT(novo.OID(), maior);
    // Opening logged the recreated objects between the opening and closing lines.
    ASSERT_GE(a.linhas.size(), 3);
    EXPECT_TRUE(a.linhas.contains("Recriando objeto. Tipo: Entidade Nome: \"Cliente\""));
    EXPECT_TRUE(a.linhas.last().startsWith("Fim do processo de abertura do arquivo"));
}

TEST(ArquivoXML, FalhasDeAbertura)
{
    QTemporaryDir dir;
    const QByteArray bom = Le(Fixture("colisao.xml"));
    // Exchanges the names of two sections by way of a temporary name: the relationships end up
    // under EntAssoss, and the empty EntAssoss becomes an empty Relacoes. The file is still
    // well-formed and has both sections, but each now stands in the other's place.
    QByteArray trocado = bom;
    trocado.replace("<Relacoes>", "<XRelacoes>").replace("</Relacoes>", "</XRelacoes>");
    trocado.replace("<EntAssoss/>", "<Relacoes/>")
        .replace("<XRelacoes>", "<EntAssoss>")
        .replace("</XRelacoes>", "</EntAssoss>");
    QByteArray objetoRuim = bom;
    // Leaves the structure whole and spoils one value of one object, so the message expected is
    // the one about an object and not the one about the structure.
    objetoRuim.replace("<Width Valor=\"102\"/>", "<Width Valor=\"largo\"/>");
    const std::pair<QByteArray, QString> casos[] = {
        {QByteArray("isto não é XML"), msg::ErroAbrirXML},
        {QByteArray(), msg::ErroAbrirXML},
        {QByteArray("<?xml version=\"1.0\"?><OUTRO/>"), msg::ErroLerXML},
        {QByteArray("<?xml version=\"1.0\"?><MER><Informacoes><Posicao Left=\"0\" Top=\"0\"/><TotalItens Valor=\"0\"/>"
                    "</Informacoes></MER>"),
         msg::FalhaEstrutural},
        {trocado, msg::FalhaEstrutural},
        {objetoRuim, msg::FalhaObjeto},
    };
    for (const auto& [conteudo, mensagem] : casos) {
        Ambiente a;
        // A document open beforehand shows that a failed open removes just the document made for
        // it: the count has to go back to 1, not to 0.
        a.docs.CriaModelo({}, true);
        EXPECT_EQ(a.docs.CriaModelo(Grava(dir, "x.xml", conteudo), false), nullptr);
        EXPECT_EQ(a.docs.Modelos().size(), 1u); // the document made for it is closed again
        ASSERT_FALSE(a.avisos.isEmpty());
        // Only the first message is compared, because a failed object can be followed by a second
        // message about the file as a whole.
        EXPECT_EQ(a.avisos.first(), mensagem) << conteudo.left(40).toStdString();
    }
}

// Text XML 1.0 cannot hold is refused when a file is opened and when it is pasted: a raw
// control character, or a reference to one ("a&#0;b" would read as "a"); a tab, a line
// break or an accent by reference are text like any other.
TEST(ArquivoXML, CaracteresQueOXMLNaoAdmite)
{
    QTemporaryDir dir;
    const QByteArray bom = Le(Fixture("colisao.xml"));
    ASSERT_TRUE(bom.contains("nome=\"Cliente\""));
    struct Caso {
        const char* nome;
        bool aceito;
    };
    // Several rows sit on either side of a border: character 8 is refused and 9, the tab, is
    // taken; 1114112 is 0x110000, one past 0x10FFFF, the last code point, which is taken. The row
    // with the plain name shows that the replacement itself does no harm.
    const Caso casos[] = {
        {"Cli\x01ente", false}, {"Cli\x1f", false},     {"a&#0;b", false},       {"a&#x0;b", false},
        {"a&#8;b", false},      {"a&#xFFFE;b", false},  {"a&#1114112;b", false}, {"a&#9;b", true},
        {"a&#233;b", true},     {"a&#x10FFFF;b", true}, {"Cliente", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QByteArray conteudo = bom;
        conteudo.replace("nome=\"Cliente\"", QByteArray("nome=\"") + c.nome + '"');
        Ambiente a;
        a.docs.CriaModelo({}, true);
        TModelo* d = a.docs.CriaModelo(Grava(dir, "x.xml", conteudo), false);
        EXPECT_EQ(d != nullptr, c.aceito);
        if (!c.aceito) {
            ASSERT_FALSE(a.avisos.isEmpty());
            EXPECT_EQ(a.avisos.first(), msg::ErroAbrirXML);
            // The message shown to the user does not give the cause, so the loader is called
            // directly on the same bytes to check the reason it reports.
            QString erro;
            pugi::xml_document doc;
            EXPECT_FALSE(xmlio::CarregaBytes(doc, conteudo, &erro));
            EXPECT_TRUE(erro.startsWith(QStringLiteral("caractere que o XML não admite"))) << erro.toStdString();
        }
        // The clipboard: the same text pasted.
        TModelo alvo;
        QStringList avisos;
        alvo.Eventos.AoAvisar = [&](TComponente*, const QString& t, bool) { avisos << t; };
        // Pasting takes a string and not bytes. Decoding as Latin-1 turns each byte into the
        // character of the same number, so a raw control character reaches the parser unchanged. A
        // refused paste has to leave the target without objects.
        EXPECT_EQ(ColaDaMemoria(alvo, QString::fromLatin1(conteudo)), c.aceito);
        EXPECT_EQ(alvo.Objetos().empty(), !c.aceito);
    }
}

TEST(ArquivoXML, TipoVersaoETemplate)
{
    QTemporaryDir dir;
    const QByteArray bom = Le(Fixture("colisao.xml"));
    {
        Ambiente a;
        QByteArray fisico = bom;
        fisico.replace("<Tipo Valor=\"conceitual\"/>", "<Tipo Valor=\"FÍSICO\"/>");
        // The literal in this source is UTF-8 while the fixture declares ISO-8859-1, so the text
        // is converted before it is written: the accented letter goes from the two bytes C3 8D to
        // the single byte CD. Besides the encoding, the case checks that the type is recognised in
        // capitals.
        TModelo* d = a.docs.CriaModelo(Grava(dir, "f.xml", QString::fromUtf8(fisico).toLatin1()), false);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->TipoDeModelo(), TipoDeModelo::Fisico);
        // The fixture does hold objects, yet as a physical schema the file opens empty and without
        // being refused.
        EXPECT_TRUE(d->Objetos().empty());
    }
    {
        Ambiente a;
        QByteArray semTipo = bom;
        // With the type element gone the schema opens as conceptual. The version is kept as the
        // text found in the file, and the objects are still read, although the author comes out
        // empty here.
        semTipo.replace("<Tipo Valor=\"conceitual\"/>", "");
        semTipo.replace("<Versao Valor=\"2.0.0\"/>", "<Versao Valor=\"1.9\"/>");
        TModelo* d = a.docs.CriaModelo(Grava(dir, "v.xml", semTipo), false);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->TipoDeModelo(), TipoDeModelo::Conceitual);
        EXPECT_EQ(d->Versao, "1.9");
        EXPECT_EQ(d->Autor(), QString());
        EXPECT_FALSE(d->Objetos().empty());
    }
    {
        Ambiente a;
        QByteArray logico = Le(Fixture("logico.xml"));
        // Removes the separators that the template part of the file needs. A template that cannot
        // be loaded is an error in the log and not a reason to refuse the file: the schema opens
        // with its objects.
        logico.replace("<Separador/>", "");
        TModelo* d = a.docs.CriaModelo(Grava(dir, "l.xml", logico), false);
        ASSERT_TRUE(d);
        EXPECT_TRUE(a.linhas.contains("ERRO " + msg::ErroCarregarTemplate));
        EXPECT_FALSE(d->Objetos().empty());
    }
}

TEST(ArquivoBinario, ReabertoDesenhaComoOXML)
{
    // What the stream does not carry (a triangle's direction, the line under a table's
    // last fields, where connector segments lie in the drawing order) is rebuilt on reading.
    QTemporaryDir dir;
    // Takes whatever XML files the directory holds, so a new fixture is covered without touching
    // this test. The minimum of three stops a wrong path from passing as an empty loop.
    const QDir esquemas(QStringLiteral(VEXMAR_FIXTURES "/esquemas"));
    const QStringList nomes = esquemas.entryList({QStringLiteral("*.xml")}, QDir::Files);
    ASSERT_GE(nomes.size(), 3);
    for (const QString& nome : nomes) {
        Ambiente a;
        TModelo* x = a.docs.CriaModelo(esquemas.filePath(nome), false);
        ASSERT_TRUE(x) << nome.toStdString();
        // Drawn before anything else touches the model, so this picture shows the layout exactly
        // as the XML read left it.
        const QImage doXML = RenderizaModelo(x);
        const QString vxd = dir.path() + u'/' + nome + QStringLiteral(".vxd");
        ASSERT_TRUE(x->SalvaEsquema(vxd));
        TModelo* b = a.docs.CriaModelo(vxd, false);
        ASSERT_TRUE(b) << nome.toStdString();
        EXPECT_EQ(PixelsDiferentes(doXML, RenderizaModelo(b)), 0) << nome.toStdString();
        // Laying every object out again (what moving them does) changes neither picture.
        for (TModelo* m : {x, b})
            for (TBase* o : m->Objetos())
                o->ReajustaLayout();
        // Here the two re-laid models are compared with each other. An object that the binary read
        // rebuilt with slightly different inner state could look right at first and move apart
        // from its twin only once laid out again.
        EXPECT_EQ(PixelsDiferentes(RenderizaModelo(x), RenderizaModelo(b)), 0) << nome.toStdString();
    }
}

TEST(ArquivoBinario, ArquivoCurtoOuDanificado)
{
    QTemporaryDir dir;
    Ambiente a;
    // Four bytes, fewer than the six that the version takes, so the reader runs out before it
    // reaches the signature.
    EXPECT_EQ(a.docs.CriaModelo(Grava(dir, "curto.vxd",
                                      QByteArray("\x05"
                                                 "2.0",
                                                 4)),
                                false),
              nullptr);
    EXPECT_EQ(a.avisos, QStringList({msg::ErroAbrirBinario}));
    EXPECT_TRUE(a.docs.Modelos().empty());

    // Every cut of a real file, and every byte changed, fails cleanly or opens.
    TModelo* d = a.docs.CriaModelo(Fixture("colisao.xml"), false);
    ASSERT_TRUE(d);
    const QByteArray bytes = d->GeraBinario();
    // Lengths 0, 3, 6 and so on, each shorter than the file, so every cut has to throw. The step
    // of three keeps the number of reads down.
    for (int n = 0; n < bytes.size(); n += 3) {
        TModelo m;
        EXPECT_THROW(m.LeBinario(bytes.left(n)), std::exception) << n;
    }
    // Starts at 6, just past the version. XOR with 0x5A flips four bits, so the byte is certain to
    // change. Both outcomes are accepted, since a changed coordinate still makes a readable file;
    // what fails the test is a crash, or an exception not derived from std::exception.
    for (int i = 6; i < bytes.size(); ++i) {
        QByteArray danificado = bytes;
        danificado[i] = static_cast<char>(danificado[i] ^ 0x5A);
        TModelo m;
        try {
            // The flag is raised before the read and lowered after the try block, so that it is
            // also lowered when the read throws and the half-built model is then destroyed.
            // AposReconstruir runs only after a complete read.
            m.Reconstruindo = true;
            m.LeBinario(danificado);
            m.AposReconstruir();
        } catch (const std::exception&) {
        }
        m.Reconstruindo = false;
    }
}

TEST(ArquivoBinario, RecusaTipoDesconhecidoEAninhamentoExcessivo)
{
    // One hidden attribute per line, with the level as its first field: 0, 1, 2 up to 19999, so
    // each line is a child of the line before it. A reader that went one call deeper per level
    // could run out of stack.
    QStringList fundo;
    for (int n = 0; n < 20000; ++n)
        fundo << QStringLiteral("%1|-1|-1|0|1|0|t|a|").arg(n);
    const auto oculto = [](const QString& texto) {
        return Vxd(0).Objeto("TEntidade", {{"OID", 1}, {"_AOcultos", texto}}).Bytes();
    };
    // Pairs each border with its far side: type 3 opens and 4 does not; nesting at the limit opens
    // and one level more does not. In the last row attribute 2 and bar 3 own each other, a chain
    // that reaches no entity however long it is followed. In the row with a line break, the
    // doubled backslashes reach the file as single ones, so the break is spelled in letters and
    // does not end the item.
    const struct {
        const char* caso;
        QByteArray bytes;
        bool abre;
    } casos[] = {
        {"tipo 3", Vxd(3).Bytes(), true},
        {"tipo 4", Vxd(4).Bytes(), false},
        {"tipo -1", Vxd(-1).Bytes(), false},
        {"ocultos 20000 níveis", oculto(fundo.join(QStringLiteral("\r\n"))), false},
        {"oculto com quebra de linha", oculto(QStringLiteral("\\0|1|2|0|1|0|a\\pb|linha\\r\\noutra|")), true},
        {"atributos no limite", AtributosAninhados(limites::Aninhamento), true},
        {"atributos além do limite", AtributosAninhados(limites::Aninhamento + 1), false},
        {"atributo dono de si mesmo",
         Vxd(0)
             .Objeto("TAtributo", {{"OID", 2}, {"_Dono", 3}})
             .Objeto("TBarraDeAtributos", {{"OID", 3}, {"_Dono", 2}})
             .Bytes(),
         false},
    };
    QTemporaryDir dir;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Ambiente a;
        TModelo* d = a.docs.CriaModelo(Grava(dir, "x.vxd", c.bytes), false);
        EXPECT_EQ(d != nullptr, c.abre);
        // Exactly one message for a refusal and none for a file that opens, so a reader that opens
        // a file but complains about it fails too.
        EXPECT_EQ(a.avisos, c.abre ? QStringList() : QStringList({msg::ErroAbrirBinario}));
        // Opening is not enough: a file that was accepted must also draw and save in both forms,
        // and the binary copy must open again.
        if (d) {
            (void)RenderizaModelo(d);
            ASSERT_TRUE(d->SalvaEsquema(dir.path() + "/y.vxd"));
            ASSERT_TRUE(d->SalvaEsquema(dir.path() + "/y.xml"));
            EXPECT_TRUE(a.docs.CriaModelo(dir.path() + "/y.vxd", false));
        }
    }
}

TEST(ArquivoBinario, OcultoComQuebraDeLinhaEBarraReabre)
{
    QTemporaryDir dir;
    Ambiente a;
    TModelo* d = a.docs.CriaModelo({}, true);
    auto* E = Cria<TEntidade>(*d, "E", 10, 10);
    TAtributoOculto* h = E->AOcultos().Adiciona("linha 1\r\nlinha 2", "Texto|1", 1, 0, false, QPoint(5, 6));
    // The texts contain the characters the stored form gives a meaning to: the line break between
    // items, the bar between fields and the backslash of the escapes. One left unescaped would
    // come back as another item, another field or a different character.
    h->AdicionaFilho("a|b", "c\\d", 1, 0, false, QPoint(7, 8));
    ASSERT_TRUE(d->SalvaEsquema(dir.path() + "/o.vxd"));
    TModelo* b = a.docs.CriaModelo(dir.path() + "/o.vxd", false);
    ASSERT_TRUE(b) << a.avisos.join("|").toStdString();
    const TConjPAtt& lido = b->Objetos().front()->AOcultos();
    ASSERT_EQ(lido.Count(), 1);
    EXPECT_EQ(lido.Item(0)->Nome, "linha 1\r\nlinha 2");
    EXPECT_EQ(lido.Item(0)->Tipo, "Texto|1");
    ASSERT_EQ(lido.Item(0)->QtdFilhos(), 1);
    EXPECT_EQ(lido.Item(0)->Filho(0)->Nome, "a|b");
    EXPECT_EQ(lido.Item(0)->Filho(0)->Tipo, "c\\d");
}

TEST(ArquivosHostis, NumerosGrandesSaoLimitados)
{
    // Numbers a file may hold, far past anything drawn: each file opens, draws, is laid
    // out again, saved and reopened, with every value back inside its bounds.
    const QByteArray xml = Le(Fixture("colisao.xml"));
    // Checks that the text is present before replacing it; otherwise a changed fixture would leave
    // the case running on ordinary numbers and passing. It works on a copy, so each case starts
    // from the same bytes.
    const auto trocaXML = [&](const char* de, const char* para) {
        QByteArray b = xml;
        EXPECT_TRUE(b.contains(de)) << de;
        return b.replace(de, para);
    };
    // Puts an explicit font wherever the fixture says default. There is no check here that the
    // text was found; the font size expected by the two cases that use it shows that.
    const auto fonteXML = [&](const char* tamanho) {
        QByteArray b = xml;
        const QByteArray fonte =
            QByteArray("<Fonte default=\"0\"><FonteNome Valor=\"Tahoma\"/><FonteTamanho Valor=\"") + tamanho +
            "\"/><FonteEstilo Valor=\"[fsBold]\"/><FonteCor Valor=\"0\"/></Fonte>";
        return b.replace("<Fonte default=\"True\"/>", fonte);
    };
    // Entity 1 and relationship 2 joined by a connector whose label 3 carries it.
    const auto ligados = [](int left, int largura, int alturaDaFonte, int coordenada) {
        QStringList comando;
        // Builds the connector's 36 fields, separated by bars: 1 is the entity, 2 and 7 the
        // relationship, 31 and 32 the label, and the rest all take the same extreme coordinate.
        // The references have to stay right, or the file would be refused for them and the
        // coordinates never tested.
        for (int i = 0; i < 36; ++i)
            comando << QString::number(i == 1 ? 1 : i == 2 || i == 7 ? 2 : i == 31 || i == 32 ? 3 : coordenada);
        return Vxd(0, alturaDaFonte)
            .Objeto("TEntidade", {{"Left", left},
                                  {"Top", left},
                                  {"Width", largura},
                                  {"Height", largura},
                                  {"Font.Height", alturaDaFonte},
                                  {"OID", 1},
                                  {"Nome", QStringLiteral("E")}})
            .Objeto("TRelacao", {{"Left", 10}, {"Top", 10}, {"OID", 2}})
            .Objeto(
                "TCardinalidade",
                {{"Left", left}, {"Top", 5}, {"OID", 3}, {"Cardinalidade", 2}, {"_Comando", comando.join(u'|') + u'|'}})
            .Bytes();
    };
    // The sizes expected follow the form. In XML the size keeps its sign, so INT_MIN stops at the
    // negative limit. In binary the value is a height: both extremes come out as the positive
    // limit, and the ordinary -11 comes out as 8.
    const struct {
        const char* caso;
        const char* extensao;
        QByteArray bytes;
        int tamanhoDaFonte; // of the entity (binary) or of Cliente (XML); 0: not checked
    } casos[] = {
        {"posição perto de INT_MAX", "xml", trocaXML("<Left Valor=\"100\"/>", "<Left Valor=\"2147483600\"/>"), 0},
        {"posição INT_MIN", "xml", trocaXML("<Top Valor=\"100\"/>", "<Top Valor=\"-2147483648\"/>"), 0},
        {"largura INT_MAX", "xml", trocaXML("<Width Valor=\"102\"/>", "<Width Valor=\"2147483647\"/>"), 0},
        {"fonte de 10^9 pontos", "xml", fonteXML("1000000000"), limites::TamanhoFonte},
        {"fonte INT_MIN", "xml", fonteXML("-2147483648"), -limites::TamanhoFonte},
        {"rolagem nos extremos", "xml",
         trocaXML("<Posicao Left=\"0\" Top=\"0\"/>", "<Posicao Left=\"2147483647\" Top=\"-2147483648\"/>"), 0},
        {"altura de fonte INT_MIN", "vxd", ligados(100, 102, INT_MIN, 50), limites::TamanhoFonte},
        {"altura de fonte INT_MAX", "vxd", ligados(100, 102, INT_MAX, 50), limites::TamanhoFonte},
        {"posição e conector perto de INT_MAX", "vxd", ligados(INT_MAX - 10, 102, -11, INT_MAX - 1), 8},
        {"largura INT_MAX, conector em INT_MIN", "vxd", ligados(-5, INT_MAX, -11, INT_MIN), 8},
    };
    QTemporaryDir dir;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Ambiente a;
        const QString caminho = Grava(dir, QStringLiteral("h.") + c.extensao, c.bytes);
        TModelo* d = a.docs.CriaModelo(caminho, false);
        ASSERT_TRUE(d) << a.avisos.join("|").toStdString();
        (void)RenderizaModelo(d);
        // Laying out computes new positions from the ones read, which is where a value near the
        // end of int would overflow if the read had let it through.
        for (TBase* o : d->Objetos())
            o->ReajustaLayout();
        (void)RenderizaModelo(d);
        ASSERT_TRUE(d->SalvaEsquema(caminho));
        TModelo* b = a.docs.CriaModelo(caminho, false);
        ASSERT_TRUE(b) << a.avisos.join("|").toStdString();
        (void)RenderizaModelo(b);
        // The scroll position is limited on the first read, so the value saved is already within
        // bounds and has to come back unchanged.
        EXPECT_EQ(b->PosicaoRolagem, d->PosicaoRolagem);
        for (TBase* o : b->Objetos()) {
            for (int v : {o->Left(), o->Top(), o->Width(), o->Height()})
                EXPECT_LE(qAbs(v), limites::Coordenada) << o->Nome().toStdString();
            EXPECT_LE(qAbs(o->Font().Tamanho), limites::TamanhoFonte);
        }
        EXPECT_LE(qAbs(b->Font().Tamanho), limites::TamanhoFonte);
        if (c.tamanhoDaFonte != 0) {
            EXPECT_EQ(b->BuscaPorOID(1)->Font().Tamanho, c.tamanhoDaFonte);
        }
    }
}

TEST(Salvar, FormaPelaExtensaoEFalhaSemPerda)
{
    QTemporaryDir dir;
    Ambiente a;
    TModelo* d = a.docs.CriaModelo({}, true);
    Cria<TEntidade>(*d, "E", 10, 10);
    // The extension is compared without regard to case, so ".XML" writes XML; ".txt", further
    // down, is no known schema extension and gets the binary form. A successful save also renames
    // the schema after the file and clears the modified state.
    ASSERT_TRUE(d->SalvaEsquema(dir.path() + "/maiusculo.XML"));
    EXPECT_TRUE(Le(dir.path() + "/maiusculo.XML").startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"));
    EXPECT_EQ(d->NomeEsquema, "maiusculo");
    EXPECT_FALSE(d->Modificado());
    ASSERT_TRUE(d->SalvaEsquema(dir.path() + "/texto.txt"));
    EXPECT_TRUE(Le(dir.path() + "/texto.txt")
                    .startsWith(QByteArray("\x05"
                                           "2.0.0TPF0",
                                           10)));

    // A save that cannot be written leaves the previous file and the modified state.
    Cria<TEntidade>(*d, "F", 200, 10);
    EXPECT_TRUE(d->Modificado());
    const QByteArray antes = Le(dir.path() + "/texto.txt");
    // Takes write permission from the directory and not from the file. The save is still expected
    // to fail, which ties it to creating a new file in the directory instead of writing over the
    // old one.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Tries whether the permission has any effect: a process run as root can write anyway, and
    // then the block below is skipped instead of failing for a reason unrelated to the code.
    const bool protegido = !QFile(dir.path() + "/novo").open(QIODevice::WriteOnly);
    if (protegido) {
        EXPECT_FALSE(d->SalvaEsquema(dir.path() + "/texto.txt"));
        EXPECT_TRUE(d->Modificado());
        EXPECT_EQ(Le(dir.path() + "/texto.txt"), antes);
        EXPECT_EQ(a.avisos.last(), msg::ErroSalvarArquivo + dir.path() + "/texto.txt\"");
    }
    // Write permission has to come back, or QTemporaryDir could not delete the contents at the
    // end. The next save then fails for another reason, a directory that does not exist, and must
    // also leave the document modified.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(d->SalvaEsquema(dir.path() + "/nao/existe/x.xml"));
    EXPECT_TRUE(d->Modificado());

    // Without a file name there is nowhere to save: the call returns false and asks for a name.
    d->NomeArquivo.clear();
    EXPECT_FALSE(d->SalvaNoArquivo());
    EXPECT_EQ(a.avisos.last(), msg::InformeNomeArquivo);
}

TEST(ArquivoXML, OcultosCompostosEBooleanosPorExtenso)
{
    Ambiente a;
    TModelo* d = a.docs.CriaModelo({}, true);
    auto* E = Cria<TEntidade>(*d, "E", 10, 10);
    TAtributoOculto* h = E->AOcultos().Adiciona("endereco", "Texto(1)", 1, 0, false, QPoint(5, 6));
    h->AdicionaFilho("rua", "Texto(40)", 1, 0, true, QPoint(7, 8));
    const QByteArray xml = d->GeraXML().value();
    EXPECT_TRUE(xml.contains("<AtributoOculto Nome=\"endereco\">"));
    EXPECT_TRUE(xml.contains("<Atributos>\r\n"));
    QTemporaryDir dir;
    QByteArray porExtenso = xml;
    // The writer puts booleans as 0 and -1. Replacing them with words in differing case checks
    // that the reader takes both spellings, at the outer attribute and at its child.
    porExtenso.replace("<Nula Valor=\"0\"/>", "<Nula Valor=\"False\"/>")
        .replace("<Composto Valor=\"-1\"/>", "<Composto Valor=\"True\"/>")
        .replace("<Identificador Valor=\"-1\"/>", "<Identificador Valor=\"TRUE\"/>")
        .replace("<Fonte default=\"-1\"/>", "<Fonte default=\"true\"/>");
    // Guards the check on Identificador below: had the replacement not matched, the file would
    // still say -1 and the test would prove nothing about words.
    EXPECT_TRUE(porExtenso.contains("Valor=\"TRUE\""));
    TModelo* lido = a.docs.CriaModelo(Grava(dir, "o.xml", porExtenso), false);
    ASSERT_TRUE(lido) << a.avisos.join("|").toStdString();
    TBase* e = lido->Objetos().front();
    ASSERT_EQ(e->AOcultos().Count(), 1);
    ASSERT_EQ(e->AOcultos().Item(0)->QtdFilhos(), 1);
    EXPECT_TRUE(e->AOcultos().Item(0)->Filho(0)->Identificador);
    EXPECT_EQ(e->AOcultos().Item(0)->Filho(0)->Posicao, QPoint(7, 8));
}

namespace {

// The first element named by abertura ... its closing tag, whole.
QByteArray Elemento(const QByteArray& xml, const QByteArray& abertura, const QByteArray& fecho)
{
    // Cuts from the first opening to the first closing tag after it, so it does not suit an
    // element that contains another of the same name. If either is missing the result is empty,
    // whatever the second search returned.
    const qsizetype i = xml.indexOf(abertura);
    const qsizetype f = xml.indexOf(fecho, i);
    return i < 0 || f < 0 ? QByteArray() : xml.mid(i, f + fecho.size() - i);
}

// Hidden attributes, each the only child of the one above, n levels deep.
QByteArray OcultosAninhados(int n)
{
    // The closings are all alike, so they can simply be appended: for n = 2 the text is open,
    // open, close, close. The innermost attribute is marked composite but has an empty list of
    // children.
    QByteArray abre, fecha;
    for (int i = 0; i < n; ++i) {
        abre += "<AtributoOculto Nome=\"h\"><LeftTop X=\"0\" Y=\"0\"/><Identificador Valor=\"0\"/>"
                "<Tipo Valor=\"\"/><Composto Valor=\"-1\"/><Atributos>";
        fecha += "</Atributos></AtributoOculto>";
    }
    return abre + fecha;
}

// Composite attributes in XML, each the only sub-attribute of the one above, n levels deep.
QByteArray AtributosAninhadosXML(int n)
{
    QByteArray abre, fecha;
    for (int i = 0; i < n; ++i) {
        // Identifiers go up in twos from 100, above those the fixture uses: level 0 has 100 and
        // its label 101, level 1 has 102 and 103. With no number repeated, depth is the only thing
        // wrong with the text.
        const QByteArray id = QByteArray::number(100 + 2 * i), card = QByteArray::number(101 + 2 * i);
        abre += "<Atributo nome=\"a\" id=\"" + id +
                "\"><Left Valor=\"0\"/><Top Valor=\"0\"/><Width Valor=\"60\"/>"
                "<Height Valor=\"16\"/><Fonte default=\"-1\"/><Atributos/><AtributosOcultos/><Dicionario/>"
                "<Nula Valor=\"0\"/><Observacao/><MaxCard Valor=\"1\"/><MinCard Valor=\"1\"/>"
                "<Identificador Valor=\"0\"/><Tipo Valor=\"\"/><Multivalorado Valor=\"0\"/><Orientacao Valor=\"3\"/>"
                "<TamAuto Valor=\"-1\"/><Desvio Valor=\"10\"/><Ligacoes><Ligacao Destino_ID=\"1\">"
                "<MostraCardinalidade Valor=\"0\" Card_id=\"" +
                card +
                "\"/><Cardinalidades Cardinalidade=\"4\"/>"
                "<Orientacao Valor=\"0\"/><Fraca Valor=\"0\"/></Ligacao></Ligacoes>";
        // The last level has no sub-attributes and gets an empty bar mark where the others open a
        // bar.
        abre += i + 1 < n ? "<BarraDeAtributos>" : "<BarraID Valor=\"0\"/>";
        // The closings differ between levels, so they are put in front, innermost first. For n = 2
        // the result closes the inner attribute, then the outer bar, then the outer attribute.
        fecha.prepend(i + 1 < n ? "</BarraDeAtributos></Atributo>" : "</Atributo>");
    }
    return abre + fecha;
}

} // namespace

// Files that are well-formed XML but would lose or mix up objects are refused whole,
// with the reader's messages, and nothing of them stays open.
TEST(ArquivoXML, ConteudoQuePerderiaObjetosERecusado)
{
    QTemporaryDir dir;
    const QByteArray colisao = Le(Fixture("colisao.xml"));
    const QByteArray logico = Le(Fixture("logico.xml"));

    // A relationship whose connector names no object, before a good one.
    const QByteArray relacao = Elemento(colisao, "<Relacao ", "</Relacao>");
    // The copy also gets new identifiers, 40 and 41. Without them the file would be refused for
    // repeated identifiers, and the missing target 77 would go untested.
    QByteArray semDestino = relacao;
    semDestino.replace("Destino_ID=\"1\"", "Destino_ID=\"77\"").replace("id=\"4\"", "id=\"40\"");
    semDestino.replace("Card_id=\"5\"", "Card_id=\"41\"").replace("id=\"5\"", "id=\"41\"");
    QByteArray relacoes = colisao;
    relacoes.replace(relacao, semDestino + relacao);

    // A field with a value that is no boolean, in a table whose later fields are good.
    QByteArray campoRuim = logico;
    // 19 is the length of the text replaced. Just the first such mark is changed, so the fields
    // after it stay good and cannot make up for the bad one.
    campoRuim.replace(campoRuim.indexOf("<IsKey Valor=\"-1\"/>"), 19, "<IsKey Valor=\"talvez\"/>");

    // Two objects with one identifier: an attribute, and a field against a table.
    QByteArray idRepetido = colisao;
    idRepetido.replace("<Atributo nome=\"rua\" id=\"3\">", "<Atributo nome=\"rua\" id=\"2\">");
    QByteArray campoRepetido = logico;
    campoRepetido.replace("<Campo nome=\"nome\" id=\"3\">", "<Campo nome=\"nome\" id=\"2\">");

    // Nesting far past any real schema.
    QByteArray ocultosFundos = colisao;
    ocultosFundos.replace("<AtributoOculto Nome=\"apelido\">",
                          OcultosAninhados(20000) + "<AtributoOculto Nome=\"apelido\">");
    QByteArray atributosFundos = colisao;
    atributosFundos.replace("<Atributos><Atributo nome=\"endereco\"",
                            "<Atributos>" + AtributosAninhadosXML(5000) + "<Atributo nome=\"endereco\"");

    // Latin-1 bytes under a declaration of UTF-8.
    QByteArray latin1 = colisao;
    // In UTF-8 the byte E9 announces a three-byte character, but a quotation mark follows it, so
    // the bytes are not valid text in the encoding declared.
    latin1.replace("encoding=\"ISO-8859-1\"", "encoding=\"UTF-8\"").replace("nome=\"Cliente\"", "nome=\"Jos\xE9\"");

    // Each row lists the first and the last message expected. Where one object fails there are
    // two: the object's own and then the one for the file; a row with a single message expects it
    // in both places.
    const std::tuple<const char*, QByteArray, QStringList> casos[] = {
        {"relacao sem destino", relacoes, {msg::FalhaEstrutural}},
        {"campo ruim", campoRuim, {msg::FalhaEstrutural}},
        {"id repetido", idRepetido, {msg::FalhaObjeto, msg::FalhaEstrutural}},
        {"campo repetido", campoRepetido, {msg::FalhaEstrutural}},
        {"ocultos fundos", ocultosFundos, {msg::FalhaObjeto, msg::FalhaEstrutural}},
        {"atributos fundos", atributosFundos, {msg::FalhaObjeto, msg::FalhaEstrutural}},
        {"latin-1 como utf-8", latin1, {msg::ErroAbrirXML}},
    };
    for (const auto& [nome, conteudo, mensagens] : casos) {
        // An empty content would be refused as well, so this makes sure that the row really holds
        // a file.
        ASSERT_FALSE(conteudo.isEmpty()) << nome;
        Ambiente a;
        EXPECT_EQ(a.docs.CriaModelo(Grava(dir, "x.xml", conteudo), false), nullptr) << nome;
        EXPECT_TRUE(a.docs.Modelos().empty()) << nome;
        // The first message says what failed, the last one what that did to the file.
        ASSERT_FALSE(a.avisos.isEmpty()) << nome;
        EXPECT_EQ(a.avisos.first().toStdString(), mensagens.first().toStdString()) << nome;
        EXPECT_EQ(a.avisos.last().toStdString(), mensagens.last().toStdString()) << nome;
    }

    // Pasted, a text whose field cannot be read is refused and leaves nothing behind (the
    // field that failed included); the good texts paste. (A paste gives its objects new
    // identifiers and reads none of the text's: repeated ones mix nothing up there.)
    for (const auto& [texto, aceito] : {std::pair{campoRuim, false}, std::pair{idRepetido, true},
                                        std::pair{colisao, true}, std::pair{logico, true}}) {
        Ambiente a;
        TModelo* alvo = a.docs.CriaModelo({}, true);
        // The target has to be of the kind the text was taken from. A conceptual text has its
        // table section empty or absent, so a section with content marks a logical one.
        if (texto.contains("<Tabelas>") && !texto.contains("<Tabelas/>"))
            alvo->SetTipoDeModelo(TipoDeModelo::Logico);
        EXPECT_EQ(ColaDaMemoria(*alvo, QString::fromLatin1(texto)), aceito) << texto.left(300).toStdString();
        EXPECT_EQ(alvo->Objetos().empty(), !aceito);
    }

    // Nesting up to the limit still opens.
    QByteArray noLimite = colisao;
    // Exactly the limit, in the same place where 20000 levels were refused above, so a limit that
    // counts one level too many or too few is noticed here.
    noLimite.replace("<AtributoOculto Nome=\"apelido\">",
                     OcultosAninhados(limites::Aninhamento) + "<AtributoOculto Nome=\"apelido\">");
    Ambiente a;
    EXPECT_NE(a.docs.CriaModelo(Grava(dir, "limite.xml", noLimite), false), nullptr)
        << a.avisos.join(" | ").toStdString();
}

TEST(ArquivoXML, TextoForaDoLatin1EFolhaDeEstilo)
{
    QTemporaryDir dir;
    // Characters outside Latin-1, the last two of them also beyond 16 bits. QString holds those as
    // two units each, so a writer that made one reference per unit would write surrogates, which
    // XML does not admit.
    const QString nome = QString::fromUtf8("Ωλ € 漢字 😀 𝄞");
    {
        Ambiente a;
        TModelo* d = a.docs.CriaModelo({}, true);
        Cria<TEntidade>(*d, nome, 10, 10)->SetObservacoes(nome + "\r\n2");
        d->SetAutor(nome);
        ASSERT_TRUE(d->SalvaEsquema(dir.path() + "/u.xml"));
        // A character the encoding cannot hold would turn into a question mark and raise the count
        // above the two of the declaration.
        EXPECT_EQ(Le(dir.path() + "/u.xml").count('?'), 2); // the declaration's only
        TModelo* lido = a.docs.CriaModelo(dir.path() + "/u.xml", false);
        ASSERT_TRUE(lido);
        EXPECT_EQ(lido->Autor(), nome);
        EXPECT_EQ(lido->Objetos().front()->Nome(), nome);
        EXPECT_EQ(lido->Objetos().front()->Observacoes(), nome + "\r\n2");
    }

    // The stylesheet instruction is kept alone, wherever the file put the root.
    const QByteArray colisao = Le(Fixture("colisao.xml"));
    // Cut from the root on, so the fixture's own declaration is left behind and each variant below
    // can begin with the one built here.
    const QByteArray corpo = colisao.mid(colisao.indexOf("<MER>"));
    const QByteArray pi = "<?xml-stylesheet type=\"text/xsl\" href=\"Vexmar.xsl\"?>";
    const QByteArray declaracao = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";
    for (const QByteArray& arquivo :
         {declaracao + pi + corpo, declaracao + "\r\n" + pi + corpo, declaracao + "\r\n" + pi + "\r\n" + corpo}) {
        Ambiente a;
        TModelo* d = a.docs.CriaModelo(Grava(dir, "e.xml", arquivo), false);
        ASSERT_TRUE(d) << a.avisos.join(" | ").toStdString();
        EXPECT_EQ(d->FolhaDeEstilo(), QString::fromLatin1(pi));
        ASSERT_TRUE(d->SalvaEsquema(dir.path() + "/salvo.xml")) << a.avisos.join(" | ").toStdString();
        const QByteArray salvo = Le(dir.path() + "/salvo.xml");
        // However the parts were separated in the file read, the save puts declaration,
        // instruction and root on lines of their own. The instruction must not have picked up line
        // breaks or part of the root on the way in.
        EXPECT_TRUE(salvo.startsWith(declaracao + "\r\n" + pi + "\r\n<MER>\r\n")) << salvo.left(200).toStdString();
        EXPECT_EQ(salvo.count("<MER>"), 1);
        EXPECT_NE(a.docs.CriaModelo(dir.path() + "/salvo.xml", false), nullptr);
    }
}

TEST(ArquivoXML, NomeMuitoLongoAbreDepressa)
{
    // Cutting a name to its width once removed one character at a time, measuring the
    // whole rest each time: a 64,000-character name never finished opening.
    QTemporaryDir dir;
    QByteArray logico = Le(Fixture("logico.xml"));
    // 14 is the length of the text searched for, so the insertion falls right after the opening
    // quotation mark and the long run goes in front of the table's real name.
    const qsizetype i = logico.indexOf("<Tabela nome=\"") + 14;
    logico.insert(i, QByteArray(64000, 'N'));
    Ambiente a;
    TModelo* d = a.docs.CriaModelo(Grava(dir, "longo.xml", logico), false);
    ASSERT_TRUE(d) << a.avisos.join(" | ").toStdString();
    // Drawing is included because names are fitted to their boxes there too. There is no time
    // limit in the test: a slow cut shows as a run that does not finish. The painter is declared
    // after the image, so it is destroyed first.
    QImage img(400, 300, QImage::Format_RGB32);
    QPainter p(&img);
    d->render(&p);
}

// A full disk met half-way through a picture or a file (here: a file size limit, which
// fails the write the same way) fails the save and leaves the previous file as it was;
// every writer, the pictures' generators with their many small writes included.
TEST(Gravacao, DiscoCheioNaoSubstituiOArquivo)
{
    QTemporaryDir dir;
    Ambiente a;
    TModelo* m = a.docs.CriaModelo(Fixture("conceitual.xml"), false);
    ASSERT_TRUE(m);
    // Drawn before the limit is set, so what fails later is the writing and not the drawing.
    const QImage imagem = RenderizaModelo(m);
    struct Caso {
        const char* nome;
        std::function<bool(const QString&)> grava;
    };
    // Every case must write more than the 4096 bytes allowed further down. The SQL case passes a
    // block of 20000 bytes for that, and the last check of the loop confirms it for all of them.
    const Caso casos[] = {
        {"x.svg", [&](const QString& c) { return SalvaVetorial(m, c, FormatoVetorial::SVG); }},
        {"x.pdf", [&](const QString& c) { return SalvaVetorial(m, c, FormatoVetorial::PDF); }},
        {"x.png", [&](const QString& c) { return GravaImagem(imagem, c, "PNG"); }},
        {"x.bmp", [&](const QString& c) { return GravaImagem(imagem, c, "BMP"); }},
        {"x.jpg", [&](const QString& c) { return SalvaJPEG(imagem, c, 100); }},
        {"x.xml", [&](const QString& c) { return m->SalvaEsquema(c); }},
        {"x.vxd", [&](const QString& c) { return m->SalvaEsquema(c); }},
        {"x.sql", [&](const QString& c) { return xmlio::GravaArquivo(QByteArray(20000, 'x'), c); }},
    };
    // Beyond the limit a write fails with EFBIG instead of ending the process.
    const auto sinal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit antes{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &antes), 0);
    // The loop takes references so that &c - casos gives the index of the case: the first one,
    // index 0, expects one file in the directory, the second expects two. A temporary file left by
    // a failed save would raise the count.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString caminho = dir.filePath(QString::fromLatin1(c.nome));
        Grava(dir, QString::fromLatin1(c.nome), "antigo");
        // Only the soft limit is lowered. The hard one stays as it was, since a process without
        // privileges could not raise it again for the next case.
        rlimit limite = antes;
        limite.rlim_cur = 4096;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
        const bool gravou = c.grava(caminho);
        // Restored before any check, because the limit applies to every file the process writes
        // and the test's own output may be one.
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &antes), 0);
        EXPECT_FALSE(gravou);
        EXPECT_EQ(Le(caminho), "antigo");
        // Nothing left beside it: one file per case so far.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), &c - casos + 1);
        // Without the limit the same save goes through.
        EXPECT_TRUE(c.grava(caminho));
        // Shows that the file really exceeds the limit; a smaller one would have been saved under
        // it.
        EXPECT_GT(Le(caminho).size(), 4096);
    }
    std::signal(SIGXFSZ, sinal);
}

namespace {

// Where each name of a binary schema file lies: the length byte of a class or property
// name, with the class it belongs to ("TModelo" for the root's).
struct NomeNoFluxo {
    int inicio;
    QString classe, nome;
};

// Walks the whole stream and notes where each name begins, in the order of the file. The root's
// class name is read but not noted; its properties are. It follows the layout of objects without
// children, so a nested object would fail the check at the end of the loop.
std::vector<NomeNoFluxo> NomesDoFluxo(const QByteArray& bytes)
{
    std::vector<NomeNoFluxo> nomes;
    // Starts after the six bytes of the version, where the signature lies. Positions still count
    // from the start of the file, which lets the test use them as indexes into the same bytes.
    fluxo::Leitor l(bytes, 6);
    l.Assinatura();
    const auto propriedades = [&](const QString& classe) {
        while (!l.FimDaLista()) {
            // Taken before the name is read, so it points to the length byte and not to the first
            // letter.
            const int inicio = l.Posicao();
            const QString nome = l.ShortStr();
            nomes.push_back({inicio, classe, nome});
            l.PulaValor();
            if (nome == QLatin1String("Template"))
                l.PulaValor(); // the count, then the list of items
        }
    };
    l.ShortStr();
    l.ShortStr();
    propriedades(QStringLiteral("TModelo"));
    while (!l.FimDaLista()) {
        const int inicio = l.Posicao();
        const QString classe = l.ShortStr();
        nomes.push_back({inicio, classe, QString()});
        l.ShortStr();
        propriedades(classe);
        // Steps over the end of the empty list of children. Without this read the outer loop would
        // take that end for the root's and stop after the first object.
        EXPECT_TRUE(l.FimDaLista());
    }
    return nomes;
}

} // namespace

// A name the reader does not know (a damaged byte, a file from elsewhere) is never
// stepped over: the file opens as it was written or is refused with the message, and
// says which name and where.
TEST(ArquivoBinario, NomeAlteradoAbreIgualOuERecusado)
{
    QTemporaryDir dir;
    for (const char* fixture : {"conceitual.xml", "logico.xml"}) {
        SCOPED_TRACE(fixture);
        Ambiente a;
        TModelo* x = a.docs.CriaModelo(Fixture(fixture), false);
        ASSERT_TRUE(x);
        const QString vxd = dir.path() + u'/' + QString::fromLatin1(fixture) + QStringLiteral(".vxd");
        ASSERT_TRUE(x->SalvaEsquema(vxd));
        const QByteArray original = Le(vxd);
        TModelo* lido = a.docs.CriaModelo(vxd, false);
        ASSERT_TRUE(lido);
        const QStringList dump = DumpCanonico(lido);

        // Each class name and each class's property names where they first occur: each
        // of their bytes, the length byte included, with one of four bits changed (the
        // letter case, a length read as the end of a list, a byte past ASCII, the lowest).
        std::vector<NomeNoFluxo> alvos;
        // Keeps the first occurrence of each class and of each property of a class. Changing every
        // occurrence would repeat the same comparison of names at the cost of one open per changed
        // bit.
        QSet<QString> vistos;
        for (const NomeNoFluxo& n : NomesDoFluxo(original))
            if (!vistos.contains(n.classe + u'.' + n.nome)) {
                vistos.insert(n.classe + u'.' + n.nome);
                alvos.push_back(n);
            }
        ASSERT_GT(alvos.size(), 40u);
        QStringList avisos;
        // Builds a new model for each file, so nothing of the previous one remains, and clears the
        // messages after the old model is gone. The model is handed back through m because the
        // caller needs its contents or its reason for failing.
        const auto abre = [&](const QByteArray& b, std::unique_ptr<TModelo>& m) {
            m = std::make_unique<TModelo>();
            m->Eventos.AoAvisar = [&](TComponente*, const QString& t, bool) { avisos << t; };
            avisos.clear();
            return m->AbreBinario(Grava(dir, QStringLiteral("f.vxd"), b), QStringLiteral("x"));
        };
        std::unique_ptr<TModelo> m;
        int abertos = 0, recusados = 0;
        QStringList perdas;
        for (const NomeNoFluxo& n : alvos) {
            // The length byte plus the letters: 10 for "TEntidade". A class entry has an empty
            // property name, so its length comes from the class.
            const int tamanho = 1 + static_cast<int>((n.nome.isEmpty() ? n.classe : n.nome).size());
            for (int i = n.inicio; i < n.inicio + tamanho; ++i)
                for (const int bit : {0, 3, 5, 7}) {
                    QByteArray b = original;
                    // Bit 5 turns 'E' into 'e', which still names the same class; bit 3 turns a
                    // length of 8 into 0, the end of a list; bit 7 takes a letter out of ASCII.
                    b[i] = static_cast<char>(b[i] ^ (1 << bit));
                    if (abre(b, m)) {
                        ++abertos;
                        // A file that opens has to equal the unchanged one and give no message.
                        // Differences are collected and not reported at once, so one failure shows
                        // up to twenty of them together.
                        if (DumpCanonico(m.get()) != dump || !avisos.isEmpty())
                            perdas << QStringLiteral("%1.%2 byte %3 bit %4").arg(n.classe, n.nome).arg(i).arg(bit);
                    } else {
                        ++recusados;
                        EXPECT_EQ(avisos, QStringList({msg::ErroAbrirBinario})) << i << ' ' << bit;
                        EXPECT_FALSE(m->MotivoDaFalha.isEmpty());
                    }
                }
        }
        EXPECT_EQ(perdas.size(), 0) << perdas.mid(0, 20).join(u'\n').toStdString();
        EXPECT_GT(abertos, 0); // a changed letter case names the same class or property
        EXPECT_GT(recusados, abertos);

        // The reason names the unknown name and where it begins in the file.
        for (const NomeNoFluxo& n : alvos) {
            // Picks two of the targets: the class name TEntidade and the property _Dono of
            // TAtributo. The remaining names go through the same messages and are left out.
            if (n.classe != (n.nome.isEmpty() ? "TEntidade" : "TAtributo") || (n.nome != "" && n.nome != "_Dono"))
                continue;
            QByteArray b = original;
            // Offset 0 is the length and 1 the first letter, so this changes the second:
            // "TXntidade" and "_Xono". The length stays right, so the rest of the stream keeps its
            // alignment and the name is the sole error.
            b[n.inicio + 2] = 'X';
            ASSERT_FALSE(abre(b, m));
            const QString trocado = n.nome.isEmpty() ? QStringLiteral("TXntidade") : QStringLiteral("_Xono");
            const QString esperado =
                n.nome.isEmpty() ? QStringLiteral("classe desconhecida \"%1\" (posição %2)").arg(trocado).arg(n.inicio)
                                 : QStringLiteral("propriedade desconhecida \"TAtributo.%1\" (posição %2)")
                                       .arg(trocado)
                                       .arg(n.inicio);
            EXPECT_EQ(m->MotivoDaFalha.toStdString(), esperado.toStdString());
        }
    }
}

// References an object cannot live without that resolve to nothing refuse the file;
// the same objects with their references in place open.
TEST(ArquivoBinario, ReferenciaNecessariaQueNaoResolveRecusaOArquivo)
{
    QStringList comando;
    for (int i = 0; i < 36; ++i)
        comando << QString::number(i == 1 ? 1 : i == 2 || i == 7 ? 2 : i == 31 || i == 32 ? 3 : 50);
    const QString ligacao = comando.join(u'|') + u'|';
    // Builds a file from a list of classes with their properties. The kind defaults to conceptual;
    // the case with a table and its field passes 1, for a logical schema.
    const auto arquivo =
        [&](std::initializer_list<std::pair<const char*, std::initializer_list<std::pair<const char*, Vxd::Valor>>>>
                objetos,
            int tipo = 0) {
            Vxd v(tipo);
            for (const auto& [classe, propriedades] : objetos)
                v.Objeto(classe, propriedades);
            return v.Bytes();
        };
    using P = std::initializer_list<std::pair<const char*, Vxd::Valor>>;
    // An initializer_list does not own its elements. Named here, these two keep theirs until the
    // end of the test, so several rows can share them.
    const P entidade{{"OID", 1}, {"Nome", QStringLiteral("E")}};
    const P relacao{{"OID", 2}, {"Nome", QStringLiteral("R")}};
    // The good file of a row shows that the bad one is refused for its reference alone. The
    // reference is missing, points to an identifier that is not in the file, or, for a
    // self-relationship and the relationship of an associative entity, is not made by any owner.
    const struct {
        const char* caso;
        QByteArray bom, ruim;
    } casos[] = {
        {"atributo", arquivo({{"TEntidade", entidade}, {"TAtributo", {{"OID", 3}, {"_Dono", 1}}}}),
         arquivo({{"TEntidade", entidade}, {"TAtributo", {{"OID", 3}, {"_Dono", 9}}}})},
        {"atributo sem _Dono", arquivo({{"TEntidade", entidade}, {"TAtributo", {{"OID", 3}, {"_Dono", 1}}}}),
         arquivo({{"TEntidade", entidade}, {"TAtributo", {{"OID", 3}}}})},
        {"barra",
         arquivo({{"TEntidade", entidade},
                  {"TAtributo", {{"OID", 3}, {"_Dono", 1}}},
                  {"TBarraDeAtributos", {{"OID", 4}, {"_Dono", 3}}}}),
         arquivo({{"TEntidade", entidade},
                  {"TAtributo", {{"OID", 3}, {"_Dono", 1}}},
                  {"TBarraDeAtributos", {{"OID", 4}, {"_Dono", 8}}}})},
        {"especialização", arquivo({{"TEntidade", entidade}, {"TEspecializacao", {{"OID", 3}, {"_EntBase", 1}}}}),
         arquivo({{"TEntidade", entidade}, {"TEspecializacao", {{"OID", 3}, {"_EntBase", 2}}}})},
        {"origem da entidade",
         arquivo({{"TEntidade", entidade},
                  {"TEspecializacao", {{"OID", 3}, {"_EntBase", 1}}},
                  {"TEntidade", {{"OID", 4}, {"_Origem", 3}}}}),
         arquivo({{"TEntidade", entidade},
                  {"TEspecializacao", {{"OID", 3}, {"_EntBase", 1}}},
                  {"TEntidade", {{"OID", 4}, {"_Origem", 7}}}})},
        {"auto-relacionamento",
         arquivo({{"TEntidade", {{"OID", 1}, {"_AutoRelacao", 2}}}, {"TAutoRelacao", {{"OID", 2}}}}),
         arquivo({{"TEntidade", {{"OID", 1}, {"_AutoRelacao", 5}}}, {"TAutoRelacao", {{"OID", 2}}}})},
        {"auto-relacionamento sem entidade",
         arquivo({{"TEntidade", {{"OID", 1}, {"_AutoRelacao", 2}}}, {"TAutoRelacao", {{"OID", 2}}}}),
         arquivo({{"TEntidade", entidade}, {"TAutoRelacao", {{"OID", 2}}}})},
        {"entidade associativa",
         arquivo({{"TEntidadeAssoss", {{"OID", 1}, {"_ChildRelacao", 2}}}, {"TChildRelacao", {{"OID", 2}}}}),
         arquivo({{"TEntidadeAssoss", {{"OID", 1}, {"_ChildRelacao", 3}}}, {"TChildRelacao", {{"OID", 2}}}})},
        {"relacionamento da entidade associativa",
         arquivo({{"TEntidadeAssoss", {{"OID", 1}, {"_ChildRelacao", 2}}}, {"TChildRelacao", {{"OID", 2}}}}),
         arquivo({{"TEntidade", entidade}, {"TChildRelacao", {{"OID", 2}}}})},
        {"conector",
         arquivo({{"TEntidade", entidade},
                  {"TRelacao", relacao},
                  {"TCardinalidade", {{"OID", 3}, {"Cardinalidade", 2}, {"_Comando", ligacao}}}}),
         arquivo(
             {{"TEntidade", entidade}, {"TRelacao", relacao}, {"TCardinalidade", {{"OID", 3}, {"Cardinalidade", 2}}}})},
        {"campo",
         arquivo({{"TTabela", {{"OID", 1}, {"_Campos", QStringLiteral("2|")}}}, {"TCampo", {{"OID", 2}, {"_Dono", 1}}}},
                 1),
         arquivo({{"TTabela", {{"OID", 1}}}, {"TCampo", {{"OID", 2}, {"_Dono", 6}}}}, 1)},
    };
    QTemporaryDir dir;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Ambiente a;
        EXPECT_TRUE(a.docs.CriaModelo(Grava(dir, "bom.vxd", c.bom), false)) << a.avisos.join('|').toStdString();
        // Both files of a row share one Ambiente, so the list has to be empty here for the exact
        // comparison after the bad file to hold.
        EXPECT_TRUE(a.avisos.isEmpty());
        EXPECT_EQ(a.docs.CriaModelo(Grava(dir, "ruim.vxd", c.ruim), false), nullptr);
        EXPECT_EQ(a.avisos, QStringList({msg::ErroAbrirBinario}));
    }
}

// An attribute's offset on its relationship's side, near either end of int, read from
// both file forms and typed in the inspector: kept to the document's coordinates, so
// the anchor it moves never overflows (the test build traps any signed overflow).
TEST(ArquivosHostis, DesvioNosExtremosELimitado)
{
    QTemporaryDir dir;
    Ambiente a;
    TModelo* d = a.docs.CriaModelo({}, true);
    auto* R = Cria<TRelacao>(*d, "R", 300, 100);
    auto* E = Cria<TEntidade>(*d, "E", 520, 100);
    ASSERT_TRUE(R->Liga(E));
    // One attribute hangs on an ordinary relationship and one on a self-relationship, so both
    // kinds of owner take part in placing an attribute by its offset.
    TAtributo::CriaAtributo(R, "do relacionamento");
    auto* P = Cria<TEntidade>(*d, "P", 100, 400);
    ASSERT_TRUE(P->AutoRelaciona("auto"));
    TAtributo::CriaAtributo(P->AutoRelacao(), "do auto-relacionamento");
    const auto atributos = [](TModelo* m) {
        std::vector<TAtributo*> r;
        for (TBase* o : m->Objetos())
            if (auto* at = dynamic_cast<TAtributo*>(o))
                r.push_back(at);
        return r;
    };
    ASSERT_EQ(atributos(d).size(), 2u);
    // Lays out first and draws afterwards, because the offset moves the anchor during layout and
    // drawing then uses the result.
    const auto desenha = [](TModelo* m) {
        for (TBase* o : m->Objetos())
            o->ReajustaLayout();
        (void)RenderizaModelo(m);
    };
    const QString xml = dir.path() + "/d.xml", vxd = dir.path() + "/d.vxd";
    ASSERT_TRUE(d->SalvaEsquema(xml));
    ASSERT_TRUE(d->SalvaEsquema(vxd));
    const QByteArray textoXML = Le(xml), binario = Le(vxd);
    // Length 6, the name, the one-byte integer mark 2 and the value 10: nine bytes in all. The
    // literal is split after the length because 'D' is a hex digit and would become part of the
    // escape.
    const QByteArray desvioBinario("\x06"
                                   "Desvio\x02\x0A",
                                   9);
    // Two occurrences in each form, one per attribute, so the replacements below reach both and
    // nothing else.
    ASSERT_EQ(textoXML.count("<Desvio Valor=\"10\"/>"), 2);
    ASSERT_EQ(binario.count(desvioBinario), 2);

    for (const int extremo : {INT_MAX, INT_MAX - 5, INT_MIN, INT_MIN + 5}) {
        SCOPED_TRACE(extremo);
        // The sign of the extreme decides which end it is held to; the values five short of the
        // ends are far outside the document too and stop at the same place.
        const int esperado = extremo > 0 ? limites::Coordenada : -limites::Coordenada;
        for (TAtributo* at : atributos(d)) {
            // Goes through the inspector's path, which takes text, so this limit is checked apart
            // from the one applied when a file is read.
            EditaPropriedade(at, "Desvio", QString::number(extremo));
            EXPECT_EQ(at->Desvio(), esperado);
        }
        desenha(d);

        QByteArray x = textoXML;
        // Starts from the files saved before any edit, where the offset is still 10; the edits
        // made to d in this loop do not reach them.
        x.replace("<Desvio Valor=\"10\"/>", "<Desvio Valor=\"" + QByteArray::number(extremo) + "\"/>");
        QByteArray b = binario;
        QByteArray valor("\x06"
                         "Desvio\x04",
                         8);
        // A value this large needs the four-byte form, mark 4, with the lowest byte first: INT_MAX
        // becomes FF FF FF 7F and INT_MIN becomes 00 00 00 80. The cast to unsigned makes the
        // shifts work on the plain bits of a negative number.
        for (int i = 0; i < 4; ++i)
            valor += static_cast<char>((static_cast<uint32_t>(extremo) >> (8 * i)) & 0xFF);
        b.replace(desvioBinario, valor);
        for (const auto& [nome, bytes] : {std::pair{"x.xml", x}, std::pair{"x.vxd", b}}) {
            SCOPED_TRACE(nome);
            TModelo* lido = a.docs.CriaModelo(Grava(dir, nome, bytes), false);
            ASSERT_TRUE(lido) << a.avisos.join('|').toStdString();
            ASSERT_EQ(atributos(lido).size(), 2u);
            for (TAtributo* at : atributos(lido))
                EXPECT_EQ(at->Desvio(), esperado);
            desenha(lido);
        }
    }
}
