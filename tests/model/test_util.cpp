#include <gtest/gtest.h>

#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTime>
#include <memory>
#include <vector>

#include "base/componente.h"
#include "util/gerallist.h"
#include "util/paralelo.h"
#include "util/writermsg.h"
#include "io/xmlio.h"

// Every index falls in exactly one part, the parts in order and each range consecutive.
TEST(Paralelo, PartesCobremCadaIndiceUmaVez)
{
    for (size_t n : {0, 1, 5, 100, 1001})
        for (size_t partes : {1, 2, 3, 4, 7}) {
            std::vector<int> vistos(n, 0);
            std::vector<std::pair<size_t, size_t>> faixas(partes, {0, 0});
            paralelo::EmPartes(n, partes, [&](size_t k, size_t de, size_t ate) {
                faixas[k] = {de, ate};
                for (size_t i = de; i < ate; ++i)
                    ++vistos[i];
            });
            EXPECT_TRUE(std::all_of(vistos.begin(), vistos.end(), [](int v) { return v == 1; })) << n << "/" << partes;
            for (size_t k = 1; k < partes; ++k)
                EXPECT_EQ(faixas[k].first, std::max(faixas[k - 1].second, faixas[k].first)) << n << "/" << partes;
        }
    EXPECT_EQ(paralelo::Partes(100), 1U);
    EXPECT_GE(paralelo::Partes(1000000), 1U);
    EXPECT_LE(paralelo::Partes(1000000), 4U);
}

TEST(TGeralList, OrdenaPorBytesEItemForaDoIntervalo)
{
    TGeralList l;
    for (const char* t : {"b", "B", "a", "Á", "_x"})
        l.Adiciona(t, 0, nullptr, 0);
    // Sorting follows character codes, not the alphabet: capital B is 0x42, the underscore 0x5F, a
    // 0x61 and b 0x62, while the accented letter lies beyond ASCII and comes last.
    l.Ordena();
    QStringList ordem;
    for (int i = 0; i < l.Count(); ++i)
        ordem << l.Item(i)->Descricao;
    EXPECT_EQ(ordem, QStringList({"B", "_x", "a", "b", "Á"}));
    // Index 5 is one past the end, and it is answered with null like a negative one.
    EXPECT_EQ(l.Item(5), nullptr);
    EXPECT_EQ(l.Item(-1), nullptr);
    EXPECT_NE(l.Item(4), nullptr);
    l.Limpa();
    EXPECT_EQ(l.Count(), 0);
}

TEST(TListaObjetos, MembroDestruidoSaiDeTodasAsListas)
{
    TListaObjetos l1, l2;
    auto* a = new TComponente;
    // Declared after the lists, so it is destroyed before them at the end of the test.
    TComponente b;
    l1.Adiciona(a);
    l1.Adiciona(&b);
    // Added a second time on purpose: after the delete no entry for it may remain, so the count
    // must drop to 1.
    l1.Adiciona(a);
    l2.Adiciona(a);
    EXPECT_TRUE(l1.Contem(a));
    delete a;
    EXPECT_EQ(l1.Count(), 1);
    EXPECT_EQ(l1.Item(0), &b);
    EXPECT_TRUE(l2.Vazia());
    EXPECT_FALSE(l2.Contem(a));
    {
        TListaObjetos curta;
        curta.Adiciona(&b);
    } // a list that goes first leaves no trace in its members
    l1.Remove(&b);
    EXPECT_TRUE(l1.Vazia());
}

// A list searches its first members in place and keeps a set of them once it grows
// long: membership must read the same on either side of that step, through additions,
// insertions, removals, repeated members and members destroyed while listed.
TEST(TListaObjetos, PertinenciaIgualEmListasCurtasELongas)
{
    for (const int n : {1, 31, 32, 33, 34, 200}) {
        SCOPED_TRACE(n);
        std::vector<std::unique_ptr<TComponente>> membros;
        TListaObjetos l;
        for (int i = 0; i < n; ++i) {
            membros.push_back(std::make_unique<TComponente>());
            if (i % 2)
                l.Adiciona(membros.back().get());
            else
                l.Insere(0, membros.back().get());
        }
        TComponente fora;
        EXPECT_FALSE(l.Contem(&fora));
        for (const auto& m : membros)
            EXPECT_TRUE(l.Contem(m.get()));

        // A member listed twice stays a member until its last place is removed.
        TComponente* dobrado = membros.front().get();
        l.Adiciona(dobrado);
        l.Remove(dobrado);
        EXPECT_TRUE(l.Contem(dobrado));
        l.Remove(dobrado);
        EXPECT_FALSE(l.Contem(dobrado));

        // One destroyed leaves the list and the test of membership.
        TComponente* ultimo = membros.back().get();
        membros.pop_back();
        EXPECT_FALSE(l.Contem(ultimo));
        EXPECT_EQ(l.Count(), n - 2 < 0 ? 0 : n - 2);
        for (size_t i = 1; i < membros.size(); ++i)
            EXPECT_TRUE(l.Contem(membros[i].get()));

        // Emptied and filled again, what it held before is not a member.
        l.Limpa();
        for (const auto& m : membros)
            EXPECT_FALSE(l.Contem(m.get()));
        l.Adiciona(&fora);
        EXPECT_TRUE(l.Contem(&fora));
        if (membros.size() > 1) {
            EXPECT_FALSE(l.Contem(membros[1].get()));
        }
        l.Limpa();
    }
}

TEST(TWriterMsg, LinhaComHoraErroEmVermelho)
{
    EXPECT_EQ(TWriterMsg::Linha("Esquema salvo", QTime(14, 3, 7)), "14:03:07 - Esquema salvo");

    QTextDocument painel;
    TWriterMsg log(&painel);
    // The second argument marks an error, shown in red, and the third asks for bold.
    log.EscreveLog("primeira", false, true);
    log.EscreveLog("falhou", true, true);
    log.EscreveLog("depois", false, false);
    QTextDocument* doc = &painel;
    ASSERT_EQ(doc->blockCount(), 3);

    auto formatoEm = [&](int bloco, int coluna) {
        QTextCursor c(doc->findBlockByNumber(bloco));
        // A cursor reports the format of the character before it, so it is placed one past the
        // wanted column.
        c.setPosition(doc->findBlockByNumber(bloco).position() + coluna + 1);
        return c.charFormat();
    };
    EXPECT_TRUE(doc->findBlockByNumber(1).text().endsWith(" - falhou"));
    EXPECT_EQ(formatoEm(0, 0).fontWeight(), QFont::Bold);
    EXPECT_EQ(formatoEm(1, 1).foreground().color(), QColor(Qt::black)); // the time
    // The time and its dash take 11 characters, as in "14:03:07 - ", so column 12 is inside the
    // message.
    EXPECT_EQ(formatoEm(1, 12).foreground().color(), QColor(Qt::red));  // the message
    EXPECT_EQ(formatoEm(2, 12).foreground().color(), QColor(Qt::black));
    EXPECT_NE(formatoEm(2, 12).fontWeight(), QFont::Bold);
}

// Inside a batch (nested too) the lines are the same, but the document reports its change
// once and the panel is told once, when the outer batch closes; outside, once per line.
TEST(TWriterMsg, LoteAvisaUmaVezAoFechar)
{
    QTextDocument painel;
    painel.documentLayout(); // laid out, as the window's panel is: changes are reported
    TWriterMsg log(&painel);
    int mudancas = 0, avisos = 0;
    QObject::connect(&painel, &QTextDocument::contentsChange, [&](int, int, int) { ++mudancas; });
    log.AposEscrever = [&] { ++avisos; };
    log.EscreveLog("antes", false, false);
    EXPECT_EQ(avisos, 1);
    const int mudancasAntes = mudancas;
    {
        const TLoteDoLog fora(&log);
        log.EscreveLog("um", false, true);
        {
            const TLoteDoLog dentro(&log);
            log.EscreveLog("dois", true, false);
        }
        log.EscreveLog("tres", false, false);
        EXPECT_EQ(avisos, 1);
        EXPECT_EQ(mudancas, mudancasAntes);
    }
    EXPECT_EQ(avisos, 2);
    EXPECT_EQ(mudancas, mudancasAntes + 1);
    ASSERT_EQ(painel.blockCount(), 4);
    EXPECT_TRUE(painel.findBlockByNumber(2).text().endsWith(" - dois"));
    QTextCursor c(painel.findBlockByNumber(2));
    c.setPosition(painel.findBlockByNumber(2).position() + 13);
    EXPECT_EQ(c.charFormat().foreground().color(), QColor(Qt::red));
    // Lines held back in a batch keep their blocks and their weights.
    auto peso = [&](int bloco) {
        QTextCursor k(painel.findBlockByNumber(bloco));
        k.setPosition(painel.findBlockByNumber(bloco).position() + 3);
        return k.charFormat().fontWeight();
    };
    EXPECT_TRUE(painel.findBlockByNumber(1).text().endsWith(" - um"));
    EXPECT_EQ(peso(1), QFont::Bold);
    EXPECT_TRUE(painel.findBlockByNumber(3).text().endsWith(" - tres"));
    EXPECT_EQ(peso(3), QFont::Normal);
    {
        const TLoteDoLog lote(&log);
        for (const char* t : {"a", "b", "c"})
            log.EscreveLog(t, false, false);
        log.EscreveLog("d", false, true);
    }
    ASSERT_EQ(painel.blockCount(), 8);
    EXPECT_TRUE(painel.findBlockByNumber(5).text().endsWith(" - b"));
    EXPECT_EQ(peso(6), QFont::Normal);
    EXPECT_EQ(peso(7), QFont::Bold);

    // A batch with nothing written tells nobody; one without a log is nothing.
    {
        const TLoteDoLog vazio(&log);
    }
    {
        const TLoteDoLog semLog(nullptr);
    }
    EXPECT_EQ(avisos, 3);
    // Outside, a line is reported as it is made: its block, then its text.
    const int foraDoLote = mudancas;
    log.EscreveLog("depois", false, false);
    EXPECT_EQ(avisos, 4);
    EXPECT_GE(mudancas - foraDoLote, 2);
}

TEST(Xmlio, Booleanos)
{
    const std::tuple<const char*, bool, bool> casos[] = {
        {"True", true, true}, {"false", false, true}, {"TRUE", true, true},  {"-1", true, true},
        {"0", false, true},   {"1", true, true},      {"sim", false, false}, {"", false, false},
    };
    for (auto [texto, valor, valido] : casos) {
        bool ok = false;
        EXPECT_EQ(xmlio::LeBooleano(texto, &ok), valor) << texto;
        EXPECT_EQ(ok, valido) << texto;
    }
}

TEST(Xmlio, EscreveLatin1ComRecuoECrLf)
{
    pugi::xml_document doc;
    xmlio::AdicionaDeclaracao(doc);
    pugi::xml_node raiz = doc.append_child("MER");
    raiz.append_child("Autor").append_attribute("Valor") = "Conceição & \"filhos\" <1>";
    raiz.append_child("Nota").text() = "a\r\nb ≥ c 😀";
    raiz.append_child("Vazio");
    // Characters that exist in Latin-1 are single bytes, and others become decimal references,
    // with one reference for the emoji although it takes two UTF-16 units. The carriage return in
    // the text is written as a reference because an XML reader turns a raw CR LF into LF, and the
    // round trip below would lose it.
    const QByteArray esperado = QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
                                           "<MER>\r\n"
                                           "  <Autor Valor=\"Concei\xE7\xE3o &amp; &quot;filhos&quot; &lt;1&gt;\"/>\r\n"
                                           "  <Nota>a&#13;\nb &#8805; c &#128512;</Nota>\r\n"
                                           "  <Vazio/>\r\n"
                                           "</MER>\r\n");
    const QByteArray bytes = xmlio::EscreveLatin1(doc);
    EXPECT_EQ(bytes, esperado);

    pugi::xml_document lido;
    ASSERT_TRUE(xmlio::CarregaBytes(lido, bytes));
    EXPECT_EQ(xmlio::Q(lido.child("MER").child("Autor").attribute("Valor").value()),
              QString::fromUtf8("Conceição & \"filhos\" <1>"));
    EXPECT_EQ(xmlio::Q(lido.child("MER").child_value("Nota")), QString::fromUtf8("a\r\nb ≥ c 😀"));
    QString erro;
    EXPECT_FALSE(xmlio::CarregaBytes(lido, "isto não é xml", &erro));
    EXPECT_FALSE(erro.isEmpty());
}

// Plain ASCII is written straight from the tree's bytes and the rest decoded: the escapes,
// the Latin-1 bytes and the references must come out the same wherever the first other
// byte falls (before, among or after the characters to escape), in an attribute and in text.
TEST(Xmlio, EscreveLatin1DeCadaTrechoDoTexto)
{
    struct Caso {
        const char* valor;    // as the tree holds it (UTF-8, or not)
        const char* atributo; // written in an attribute
        const char* texto;    // written as the element's text
    };
    const Caso casos[] = {
        {"abc", "abc", "abc"},
        {"a&b<c>d\"e", "a&amp;b&lt;c&gt;d&quot;e", "a&amp;b&lt;c&gt;d\"e"},
        {"t\tn\nr\r", "t&#9;n&#10;r&#13;", "t\tn\nr&#13;"},
        {"\xC3\xA7&\xC3\xA9", "\xE7&amp;\xE9", "\xE7&amp;\xE9"},
        {"x\xC3\xA7\"\n<", "x\xE7&quot;&#10;&lt;", "x\xE7\"\n&lt;"},
        {"\xE2\x82\xAC 1&", "&#8364; 1&amp;", "&#8364; 1&amp;"},
        {"ok\xF0\x9F\x98\x80&", "ok&#128512;&amp;", "ok&#128512;&amp;"},
        {"ab\xFF"
         "cd&",
         "ab&#65533;cd&amp;", "ab&#65533;cd&amp;"},
        {"a\x01"
         "b",
         "a\x01"
         "b",
         "a\x01"
         "b"},
    };
    for (const Caso& c : casos) {
        pugi::xml_document doc;
        pugi::xml_node e = doc.append_child("E");
        e.append_attribute("V") = c.valor;
        e.text() = c.valor;
        const QByteArray esperado = QByteArray("<E V=\"") + c.atributo + "\">" + c.texto + "</E>\r\n";
        EXPECT_EQ(xmlio::EscreveLatin1(doc), esperado) << c.valor;
    }
}

TEST(Xmlio, AninhamentoProfundoEscritoSemRecursao)
{
    pugi::xml_document doc;
    pugi::xml_node n = doc.append_child("A");
    // A writer that called itself for each level would need 50001 nested calls here and could
    // exhaust the stack.
    for (int i = 0; i < 50000; ++i)
        n = n.append_child("A");
    n.text() = "fim";
    const QByteArray bytes = xmlio::EscreveLatin1(doc);
    EXPECT_TRUE(bytes.endsWith("  </A>\r\n</A>\r\n"));
    EXPECT_EQ(bytes.count("</A>"), 50001);
    EXPECT_TRUE(bytes.contains("<A>fim</A>"));
}

// The reader takes numbers and booleans from the tree's UTF-8 text, with a shortcut for
// plain digits and words: whatever the text, it must say what the conversion of the
// whole text as a QString says.
TEST(Xmlio, NumerosEBooleanosDoTextoDaArvoreComoOsDoQString)
{
    const char* textos[] = {
        "",     "-",    "0",          "007",         "-12",         "123456789",   "999999999",    "1234567890",
        "-0",   "+5",   " 5",         "5 ",          "5\t",         "$1F",         "0x1f",         "0X10",
        "1e3",  "12a",  "2147483647", "2147483648",  "-2147483648", "-2147483649", "--1",          "\xD9\xA1",
        "True", "tRuE", "FALSE",      "false ",      " true",       "truex",       "tru",          "fals\xC5\xBF",
        "1.0",  "sim",  "-1",         "00000000001", "$",           "0x",          "\xEF\xBC\x91",
    };
    for (const char* t : textos) {
        bool okBruto = false, okQString = false;
        EXPECT_EQ(xmlio::LeInteiro(t, &okBruto), xmlio::LeInteiro(QString::fromUtf8(t), &okQString)) << t;
        EXPECT_EQ(okBruto, okQString) << t;
        EXPECT_EQ(xmlio::LeBooleano(t, &okBruto), xmlio::LeBooleano(QString::fromUtf8(t), &okQString)) << t;
        EXPECT_EQ(okBruto, okQString) << t;
    }
}

// The scan goes eight bytes at a time past plain text: a forbidden byte or character
// reference is found at whatever offset and alignment it sits, and allowed ones are not
// taken for one.
TEST(Xmlio, CaractereProibidoEmQualquerPosicao)
{
    for (const char* proibido : {"\x01", "\x1F", "&#0;", "&#x1;", "&#65535;"}) {
        for (int pos = 0; pos < 40; ++pos) {
            for (int depois : {0, 1, 7, 8, 20}) {
                QByteArray texto = QByteArray(pos, 'a') + proibido + QByteArray(depois, 'b');
                EXPECT_EQ(xmlio::CaractereProibido(texto.constData(), texto.size()), pos)
                    << proibido << " at " << pos << " + " << depois;
                // The same bytes at an odd address.
                const QByteArray deslocado = 'x' + texto;
                EXPECT_EQ(xmlio::CaractereProibido(deslocado.constData() + 1, texto.size()), pos);
            }
        }
    }
    for (const char* permitido : {"\t", "\r\n", "&#9;", "&#10;", "&amp;", "&#", "&#x;", "\xC3\xA9", "&#55295;"}) {
        for (int pos = 0; pos < 20; ++pos) {
            const QByteArray texto = QByteArray(pos, 'a') + permitido + QByteArray(pos % 9, 'b');
            EXPECT_EQ(xmlio::CaractereProibido(texto.constData(), texto.size()), -1) << permitido << " at " << pos;
        }
    }
}

TEST(Xmlio, BytesInvalidosParaACodificacaoDeclarada)
{
    // The lone byte E9 is é in Latin-1, but in UTF-8 it opens a longer sequence that the closing
    // quote cannot continue. With no declaration UTF-8 applies. The windows-1252 row is refused as
    // well, with a message that names UTF-8.
    const std::pair<QByteArray, bool> casos[] = {
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><A v=\"Jos\xE9\"/>", false},
        {"<?xml version=\"1.0\" encoding=\"windows-1252\"?><A v=\"Jos\xE9\"/>", false},
        {"<A v=\"Jos\xE9\"/>", false},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><A v=\"Jos\xE9\"/>", true},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><A v=\"Jos\xC3\xA9\"/>", true},
    };
    for (const auto& [bytes, valido] : casos) {
        pugi::xml_document doc;
        QString erro;
        EXPECT_EQ(xmlio::CarregaBytes(doc, bytes, &erro), valido) << bytes.toStdString();
        if (valido)
            EXPECT_EQ(xmlio::Q(doc.child("A").attribute("v").value()), QString::fromUtf8("José"));
        else
            EXPECT_TRUE(erro.contains("UTF-8")) << erro.toStdString();
    }
}

namespace {

// Reads the bytes as a file through the path that hands them to the parser.
bool CarregaComoArquivo(pugi::xml_document& doc, const QByteArray& bytes, QString* erro)
{
    QTemporaryDir pasta;
    QFile f(pasta.filePath("a.xml"));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return xmlio::CarregaArquivoAberto(doc, f, erro);
}

} // namespace

// Where bytes are not UTF-8 is told as decoding the whole text tells it (the UTF-8 size of
// the text before its first replacement character), also where the text is checked in
// pieces: far into a long file, across a piece's end, after a byte-order mark or after a
// replacement character the file itself holds.
TEST(Xmlio, PosicaoDosBytesInvalidosComoNoTextoInteiro)
{
    auto esperada = [](const QByteArray& bytes) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString texto = utf8.decode(bytes);
        const qsizetype i = texto.indexOf(QChar::ReplacementCharacter);
        return QStringLiteral("bytes inválidos para a codificação UTF-8 declarada (posição %1)")
            .arg(i < 0 ? 0 : QStringView(texto).left(i).toUtf8().size());
    };
    const QByteArray inicio = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><A v=\"";
    const QByteArray longo(70000, 'a');
    const QByteArray acentos = QByteArray(30000, 'a') + QByteArray(20000, '\xC3').replace("\xC3", "\xC3\xA9");
    const struct {
        const char* caso;
        QByteArray bytes;
    } casos[] = {
        {"Latin-1 logo", inicio + "Jos\xE9\"/>"},
        {"depois de uma marca de ordem", "\xEF\xBB\xBF" + inicio + "Jos\xE9\"/>"},
        {"depois de um caractere de substituição", inicio + "\xEF\xBF\xBD e \xE9\"/>"},
        {"longe", inicio + longo + "\xE9\"/>"},
        {"sequência cortada", inicio + longo + "\xE2\x82\"/>"},
        {"sobrelonga", inicio + "\xC0\xAF\"/>"},
        {"metade de um par", inicio + "\xED\xA0\x80\"/>"},
        {"além de U+10FFFF", inicio + "\xF4\x90\x80\x80\"/>"},
        {"no fim do texto", inicio + "\"/>\xC3"},
        {"depois de muitos acentos", inicio + acentos + longo + "\xE9\"/>"},
        {"caractere no meio de dois pedaços", inicio + QByteArray(65536 - inicio.size() - 1, 'a') + "\xC3\xA9\xFF\"/>"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QString mensagem = esperada(c.bytes);
        pugi::xml_document doc, doArquivo;
        QString erro, erroDoArquivo;
        EXPECT_FALSE(xmlio::CarregaBytes(doc, c.bytes, &erro));
        EXPECT_EQ(erro, mensagem);
        EXPECT_FALSE(CarregaComoArquivo(doArquivo, c.bytes, &erroDoArquivo));
        EXPECT_EQ(erroDoArquivo, mensagem);
    }
    // Valid UTF-8 of every length, across pieces, is taken.
    pugi::xml_document doc;
    EXPECT_TRUE(xmlio::CarregaBytes(doc, inicio + acentos + "\xF0\x9F\x98\x80\xE2\x82\xAC\"/>"));
}

// A file read through the buffer handed to the parser gives what its bytes give: the same
// tree, or the same refusal with the same reason.
TEST(Xmlio, ArquivoEntregueAoLeitorComoOsBytes)
{
    const QByteArray latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";
    const QByteArray casos[] = {
        latin1 + "<A v=\"Jos\xE9\"><B>a\xE7\xE3o &amp; mais</B><?estilo x?></A>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><A v=\"Jos\xC3\xA9\"/>",
        "<A v=\"Jos\xE9\"/>",
        latin1 + "<A v=\"a\x01b\"/>",
        latin1 + "<A v=\"&#0;\"/>",
        latin1 + "<A><B></A>",
        latin1 + "<A v=\"\xE9\"><B>",
        latin1 + "\xE9",
        latin1 + "<A>\xE9</A><",
        latin1,
        "",
        QByteArray("\xFF\xFE<\0A\0/\0>\0", 10),
    };
    for (const QByteArray& bytes : casos) {
        SCOPED_TRACE(bytes.toStdString());
        pugi::xml_document doc, doArquivo;
        QString erro, erroDoArquivo;
        const bool lido = xmlio::CarregaBytes(doc, bytes, &erro);
        EXPECT_EQ(CarregaComoArquivo(doArquivo, bytes, &erroDoArquivo), lido);
        EXPECT_EQ(erroDoArquivo.toStdString(), erro.toStdString());
        EXPECT_EQ(xmlio::EscreveLatin1(doArquivo), xmlio::EscreveLatin1(doc));
    }
}
