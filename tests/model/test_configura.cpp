/*
 * Checks how TConfigura keeps its settings: the defaults taken from the program folder, the exact
 * bytes it writes, and what it does with XML that is partial, unreadable or absent. The reading
 * tests hand a document to a Leitura, which parses it, passes the root to LeConfiguracao and
 * gathers what AoErro reports. Conf and the two valid constants give a sound base from which a
 * case drops or spoils one part. The last two tests use real files in a temporary folder, through
 * CarregaArquivo and SalvaArquivo.
 */
#include <QFile>
#include <QTemporaryDir>

#include "fixtures.h"
#include "mensagens.h"
#include "util/configura.h"
#include "io/xmlio.h"

namespace {

QByteArray LeFixture(const char* nome)
{
    // VEXMAR_FIXTURES must be a string literal, since it is joined to the next one at compile
    // time.
    QFile f(QStringLiteral(VEXMAR_FIXTURES "/conf/") + QString::fromUtf8(nome));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    return f.readAll();
}

struct Leitura {
    QStringList erros;
    TConfigura cfg{QStringLiteral("/prog/")};
    Leitura()
    {
        // The lambda keeps a pointer to this Leitura, so the object must stay where it was built:
        // a copy would go on writing to the first one's list.
        cfg.AoErro = [this](const QString& titulo, const QString& texto) { erros << titulo + "|" + texto; };
    }
    void Le(const QByteArray& xml)
    {
        pugi::xml_document doc;
        // ASSERT leaves only Le, not the calling test, which goes on with cfg unread.
        ASSERT_TRUE(xmlio::CarregaBytes(doc, xml));
        cfg.LeConfiguracao(doc.document_element());
    }
};

QByteArray Conf(const char* configuracoes, const char* arquivos, const char* ajuda = "")
{
    // The document declares ISO-8859-1, so the parts passed in must be plain ASCII or bytes in
    // that encoding. An empty string leaves a section out altogether.
    return QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><APP><CONFIGURACAO>") + configuracoes + arquivos +
           "</CONFIGURACAO><AJUDA>" + ajuda + "</AJUDA></APP>";
}

const char* ConfigOk = "<Configuracoes><dirLogico Valor=\"/l/\"/><dirConceitual Valor=\"/c/\"/>"
                       "<showLHint Valor=\"0\"/><Tempo Valor=\"7\"/></Configuracoes>";
const char* ArquivosOk = "<Arquivos><Arq01 Valor=\"/a.xml\"/><Arq02 Valor=\"/b.vxd\"/></Arquivos>";

} // namespace

TEST(TConfigura, PadroesNaPastaDoPrograma)
{
    TConfigura c("/prog/");
    EXPECT_EQ(c.Tempo, 5);
    EXPECT_EQ(c.DirLogico, "/prog/");
    EXPECT_EQ(c.DirConceitual, "/prog/");
    EXPECT_EQ(c.DirAuxiliar, "/prog/");
    EXPECT_EQ(c.ArquivoConfiguracao, "/prog/Conf.kiv");
    EXPECT_TRUE(c.MostraOcultos);
    EXPECT_FALSE(c.ExibirLog);
}

TEST(TConfigura, GravaExatamenteOArquivoEsperadoELeDeVolta)
{
    TConfigura c("/prog/");
    c.DirLogico = QString::fromUtf8("/dados/lógicos/");
    c.DirConceitual = "/dados/conceituais/";
    c.MostraOcultos = false;
    c.Tempo = 12;
    c.ExibirLog = true;
    c.Recentes[0] = "/dados/VENDAS.XML";
    c.Recentes[1] = "/dados/ESTOQUE.VXD";
    // The accent and the CRLF are there on purpose: both must come back unchanged from the bytes
    // of the fixture.
    c.TextoAjuda = QString::fromUtf8("Ajuda rápida\r\nsegunda linha");
    const QByteArray esperado = LeFixture("completo.kiv");
    EXPECT_EQ(c.Conteudo(), esperado);

    Leitura l;
    l.Le(esperado);
    EXPECT_TRUE(l.erros.isEmpty());
    EXPECT_EQ(l.cfg.DirLogico, c.DirLogico);
    EXPECT_EQ(l.cfg.DirConceitual, c.DirConceitual);
    EXPECT_FALSE(l.cfg.MostraOcultos);
    EXPECT_EQ(l.cfg.Tempo, 12);
    EXPECT_TRUE(l.cfg.ExibirLog);
    EXPECT_EQ(l.cfg.Recentes, c.Recentes);
    EXPECT_EQ(l.cfg.TextoAjuda, c.TextoAjuda);
}

TEST(TConfigura, ExibirLogOpcionalEArquivosParciais)
{
    Leitura l;
    l.Le(Conf(ConfigOk, "<Arquivos><Arq01 Valor=\"/um.xml\"/><Arq03 Valor=\"/tres.vxd\"/></Arquivos>"));
    EXPECT_TRUE(l.erros.isEmpty());
    EXPECT_FALSE(l.cfg.ExibirLog);
    EXPECT_FALSE(l.cfg.MostraOcultos);
    EXPECT_EQ(l.cfg.Tempo, 7);
    // The slot follows the number in the element name, not its position: Arq03 is the second
    // element but fills index 2, and the missing Arq02 leaves index 1 empty.
    EXPECT_EQ(l.cfg.Recentes, (std::array<QString, 5>{"/um.xml", "", "/tres.vxd", "", ""}));
}

TEST(TConfigura, ConteudoIlegivelVoltaAosPadroes)
{
    const std::pair<const char*, QByteArray> casos[] = {
        {"sem Configuracoes", Conf("", ArquivosOk)},
        {"sem Arquivos", Conf(ConfigOk, "")},
        {"sem Tempo",
         Conf("<Configuracoes><dirLogico Valor=\"/l/\"/><dirConceitual Valor=\"/c/\"/><showLHint Valor=\"0\"/>"
              "</Configuracoes>",
              ArquivosOk)},
        {"booleano inválido",
         Conf("<Configuracoes><dirLogico Valor=\"/l/\"/><dirConceitual Valor=\"/c/\"/><showLHint Valor=\"talvez\"/>"
              "<Tempo Valor=\"7\"/></Configuracoes>",
              ArquivosOk)},
        {"Tempo não numérico",
         Conf("<Configuracoes><dirLogico Valor=\"/l/\"/><dirConceitual Valor=\"/c/\"/><showLHint Valor=\"0\"/>"
              "<Tempo Valor=\"cinco\"/></Configuracoes>",
              ArquivosOk)},
        {"Valor ausente", Conf(ConfigOk, "<Arquivos><Arq01/></Arquivos>")},
        {"raiz vazia", QByteArray("<APP/>")},
    };
    for (const auto& [nome, xml] : casos) {
        Leitura l;
        // Values unlike the defaults go in first, so the checks below prove that a failed read
        // resets them and does not merely leave them alone.
        l.cfg.Tempo = 30;
        l.cfg.DirLogico = "/outro/";
        l.cfg.Recentes[0] = "/velho.xml";
        l.Le(xml);
        EXPECT_EQ(l.erros, QStringList({"Erro: Configurações|Erro ao carregar as configurações"})) << nome;
        EXPECT_EQ(l.cfg.Tempo, 5) << nome;
        EXPECT_EQ(l.cfg.DirLogico, "/prog/") << nome;
        EXPECT_EQ(l.cfg.DirConceitual, "/prog/") << nome;
        EXPECT_TRUE(l.cfg.Recentes[0].isEmpty()) << nome;
    }
}

TEST(TConfigura, ValoresLidosAntesDaFalhaFicam)
{
    Leitura l;
    // Tempo is missing, so the read fails after showLHint was taken: false stays, although
    // DirLogico goes back to the program folder.
    l.Le(Conf("<Configuracoes><dirLogico Valor=\"/l/\"/><dirConceitual Valor=\"/c/\"/><showLHint Valor=\"0\"/>"
              "</Configuracoes>",
              ArquivosOk));
    EXPECT_FALSE(l.cfg.MostraOcultos);
    EXPECT_EQ(l.cfg.DirLogico, "/prog/");
}

TEST(TConfigura, AjudaIlegivelESilenciosa)
{
    Leitura l;
    l.cfg.TextoAjuda = "anterior";
    // Without a Flash element the old help text stays and no error is raised.
    l.Le(Conf(ConfigOk, ArquivosOk, "<Outro/>"));
    EXPECT_TRUE(l.erros.isEmpty());
    EXPECT_EQ(l.cfg.TextoAjuda, "anterior");
    l.Le(Conf(ConfigOk, ArquivosOk, "<Flash>nova</Flash>"));
    EXPECT_EQ(l.cfg.TextoAjuda, "nova");
}

TEST(TConfigura, ArquivoAusenteVazioOuNaoXml)
{
    QTemporaryDir dir;
    TConfigura c(dir.path() + "/");
    EXPECT_TRUE(c.CarregaArquivo()); // missing: defaults, no message

    for (const QByteArray& conteudo :
         {QByteArray(), QByteArray("não é xml <<<"), QByteArray("<?xml version=\"1.0\"?>")}) {
        QFile f(c.ArquivoConfiguracao);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        // Closing flushes the bytes to disk before the next object reads the same path.
        f.close();
        TConfigura d(dir.path() + "/");
        EXPECT_FALSE(d.CarregaArquivo()) << conteudo.toStdString();
        EXPECT_EQ(d.Tempo, 5);
    }
}

TEST(TConfigura, SalvarFalhaSemApagarOAnterior)
{
    QTemporaryDir dir;
    TConfigura c(dir.path() + "/");
    c.Tempo = 9;
    ASSERT_TRUE(c.SalvaArquivo());
    TConfigura lida(dir.path() + "/");
    ASSERT_TRUE(lida.CarregaArquivo());
    EXPECT_EQ(lida.Tempo, 9);

    // An unwritable target is reported.
    c.ArquivoConfiguracao = dir.path() + "/nao/existe/Conf.kiv";
    // The folders nao/existe were not created, so the file cannot be opened there.
    QString erro;
    EXPECT_FALSE(c.SalvaArquivo(&erro));
    EXPECT_FALSE(erro.isEmpty());
}
