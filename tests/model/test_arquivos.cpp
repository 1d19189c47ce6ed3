#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "att.h"
#include "conceitual.h"
#include "fixtures.h"
#include "mensagens.h"
#include "objects/tabela.h"
#include "render.h"
#include "template/template.h"
#include "util/writermsg.h"
#include "visual.h"

namespace {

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

QString Grava(const QTemporaryDir& dir, const QString& nome, const QByteArray& bytes)
{
    const QString caminho = dir.path() + u'/' + nome;
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return caminho;
}

// A view whose messages and log lines are recorded.
struct Ambiente {
    TWriterMsg log;
    QStringList linhas;
    QStringList avisos;
    TVisual visual;
    Ambiente()
    {
        log.AoEscrever = [this](const QString& l, bool erro, bool) { linhas << (erro ? "ERRO " : "") + l.mid(11); };
        visual.Log = &log;
        visual.AoAvisar = [this](TComponente*, const QString& t, bool) { avisos << t; };
    }
};

// Pixels that differ between two pictures of the same size (all of them when the sizes differ).
int PixelsDiferentes(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

} // namespace

TEST(ArquivoXML, EsquemasSobrevivemAoFormatoBinario)
{
    QTemporaryDir dir;
    for (const char* nome : {"conceitual.xml", "logico.xml"}) {
        Ambiente a;
        const QByteArray original = Le(Fixture(nome));
        TModelo* d = a.visual.CriaModelo(Fixture(nome), false);
        ASSERT_TRUE(d) << nome << " " << a.avisos.join(" | ").toStdString();
        EXPECT_FALSE(d->Modificado());
        EXPECT_FALSE(d->Novo);
        EXPECT_EQ(d->NomeEsquema, QString::fromUtf8(nome).section(u'.', 0, 0));
        const std::optional<QByteArray> xml = d->GeraXML();
        ASSERT_TRUE(xml);
        EXPECT_EQ(*xml, original) << nome;

        const QString binario = dir.path() + u'/' + QString::fromUtf8(nome) + ".vxd";
        ASSERT_TRUE(d->SalvaEsquema(binario));
        const QByteArray bytes = Le(binario);
        EXPECT_EQ(bytes.left(10), QByteArray("\x05" "2.0.0" "TPF0", 10));
        TModelo* b = a.visual.CriaModelo(binario, false);
        ASSERT_TRUE(b) << a.avisos.join(" | ").toStdString();
        EXPECT_EQ(b->GeraXML().value_or(QByteArray()), original) << nome;
        EXPECT_EQ(b->UltimoOID, d->UltimoOID);
        VerificaIntegridade(*b);
    }
}

TEST(ArquivoXML, IdentificadoresUnicosAoAbrir)
{
    Ambiente a;
    TModelo* d = a.visual.CriaModelo(Fixture("colisao.xml"), false);
    ASSERT_TRUE(d) << a.avisos.join(" | ").toStdString();
    std::set<int> oids;
    for (TBase* o : d->Objetos())
        EXPECT_TRUE(oids.insert(o->OID()).second) << "OID repetido " << o->OID();
    EXPECT_EQ(d->BuscaPorOID(3)->Nome(), "rua");
    EXPECT_EQ(d->BuscaPorOID(2)->Nome(), "endereco");
    auto* rua = static_cast<TAtributo*>(d->BuscaPorOID(3));
    EXPECT_EQ(rua->Dono(), static_cast<TAtributo*>(d->BuscaPorOID(2))->Barra());
    EXPECT_EQ(rua->Barra()->OID(), 6);
    EXPECT_EQ(d->Autor(), "Ana \"A\" & Cia");
    EXPECT_EQ(d->Observacao(), "nota");
    EXPECT_EQ(d->TipoDeModelo(), 0);
    EXPECT_EQ(d->BuscaPorOID(1)->AOcultos().Count(), 1);
    EXPECT_EQ(static_cast<TRelacao*>(d->BuscaPorOID(4))->SetaDirecao(), 5);
    EXPECT_EQ(static_cast<TCardinalidade*>(d->BuscaPorOID(5))->Cardinalidade(), 3);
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
    QByteArray trocado = bom;
    trocado.replace("<Relacoes>", "<XRelacoes>").replace("</Relacoes>", "</XRelacoes>");
    trocado.replace("<EntAssoss/>", "<Relacoes/>").replace("<XRelacoes>", "<EntAssoss>").replace("</XRelacoes>", "</EntAssoss>");
    QByteArray objetoRuim = bom;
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
        a.visual.CriaModelo({}, true);
        EXPECT_EQ(a.visual.CriaModelo(Grava(dir, "x.xml", conteudo), false), nullptr);
        EXPECT_EQ(a.visual.Modelos().size(), 1u); // the document made for it is closed again
        ASSERT_FALSE(a.avisos.isEmpty());
        EXPECT_EQ(a.avisos.first(), mensagem) << conteudo.left(40).toStdString();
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
        TModelo* d = a.visual.CriaModelo(Grava(dir, "f.xml", QString::fromUtf8(fisico).toLatin1()), false);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->TipoDeModelo(), 3);
        EXPECT_TRUE(d->Objetos().empty());
    }
    {
        Ambiente a;
        QByteArray semTipo = bom;
        semTipo.replace("<Tipo Valor=\"conceitual\"/>", "");
        semTipo.replace("<Versao Valor=\"2.0.0\"/>", "<Versao Valor=\"1.9\"/>");
        TModelo* d = a.visual.CriaModelo(Grava(dir, "v.xml", semTipo), false);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->TipoDeModelo(), 0);
        EXPECT_EQ(d->Versao, "1.9");
        EXPECT_EQ(d->Autor(), QString());
        EXPECT_FALSE(d->Objetos().empty());
    }
    {
        Ambiente a;
        QByteArray logico = Le(Fixture("logico.xml"));
        logico.replace("<Separador/>", "");
        TModelo* d = a.visual.CriaModelo(Grava(dir, "l.xml", logico), false);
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
    const QDir esquemas(QStringLiteral(VEXMAR_FIXTURES "/esquemas"));
    const QStringList nomes = esquemas.entryList({QStringLiteral("*.xml")}, QDir::Files);
    ASSERT_GE(nomes.size(), 3);
    for (const QString& nome : nomes) {
        Ambiente a;
        TModelo* x = a.visual.CriaModelo(esquemas.filePath(nome), false);
        ASSERT_TRUE(x) << nome.toStdString();
        const QImage doXML = RenderizaModelo(x);
        const QString vxd = dir.path() + u'/' + nome + QStringLiteral(".vxd");
        ASSERT_TRUE(x->SalvaEsquema(vxd));
        TModelo* b = a.visual.CriaModelo(vxd, false);
        ASSERT_TRUE(b) << nome.toStdString();
        EXPECT_EQ(PixelsDiferentes(doXML, RenderizaModelo(b)), 0) << nome.toStdString();
        // Laying every object out again (what moving them does) changes neither picture.
        for (TModelo* m : {x, b})
            for (TBase* o : m->Objetos())
                o->ReajustaLayout();
        EXPECT_EQ(PixelsDiferentes(RenderizaModelo(x), RenderizaModelo(b)), 0) << nome.toStdString();
    }
}

TEST(ArquivoBinario, ArquivoCurtoOuDanificado)
{
    QTemporaryDir dir;
    Ambiente a;
    EXPECT_EQ(a.visual.CriaModelo(Grava(dir, "curto.vxd", QByteArray("\x05" "2.0", 4)), false), nullptr);
    EXPECT_EQ(a.avisos, QStringList({msg::ErroAbrirBinario}));
    EXPECT_TRUE(a.visual.Modelos().empty());

    // Every cut of a real file, and every byte changed, fails cleanly or opens.
    TModelo* d = a.visual.CriaModelo(Fixture("colisao.xml"), false);
    ASSERT_TRUE(d);
    const QByteArray bytes = d->GeraBinario();
    for (int n = 0; n < bytes.size(); n += 3) {
        TModelo m;
        EXPECT_THROW(m.LeBinario(bytes.left(n)), std::exception) << n;
    }
    for (int i = 6; i < bytes.size(); ++i) {
        QByteArray danificado = bytes;
        danificado[i] = static_cast<char>(danificado[i] ^ 0x5A);
        TModelo m;
        try {
            m.Reconstruindo = true;
            m.LeBinario(danificado);
            m.AposReconstruir();
        } catch (const std::exception&) {
        }
        m.Reconstruindo = false;
    }
}

TEST(Salvar, FormaPelaExtensaoEFalhaSemPerda)
{
    QTemporaryDir dir;
    Ambiente a;
    TModelo* d = a.visual.CriaModelo({}, true);
    Cria<TEntidade>(*d, "E", 10, 10);
    ASSERT_TRUE(d->SalvaEsquema(dir.path() + "/maiusculo.XML"));
    EXPECT_TRUE(Le(dir.path() + "/maiusculo.XML").startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"));
    EXPECT_EQ(d->NomeEsquema, "maiusculo");
    EXPECT_FALSE(d->Modificado());
    ASSERT_TRUE(d->SalvaEsquema(dir.path() + "/texto.txt"));
    EXPECT_TRUE(Le(dir.path() + "/texto.txt").startsWith(QByteArray("\x05" "2.0.0TPF0", 10)));

    // A save that cannot be written leaves the previous file and the modified state.
    Cria<TEntidade>(*d, "F", 200, 10);
    EXPECT_TRUE(d->Modificado());
    const QByteArray antes = Le(dir.path() + "/texto.txt");
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool protegido = !QFile(dir.path() + "/novo").open(QIODevice::WriteOnly);
    if (protegido) {
        EXPECT_FALSE(d->SalvaEsquema(dir.path() + "/texto.txt"));
        EXPECT_TRUE(d->Modificado());
        EXPECT_EQ(Le(dir.path() + "/texto.txt"), antes);
        EXPECT_EQ(a.avisos.last(), msg::ErroSalvarArquivo + dir.path() + "/texto.txt\"");
    }
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(d->SalvaEsquema(dir.path() + "/nao/existe/x.xml"));
    EXPECT_TRUE(d->Modificado());

    d->NomeArquivo.clear();
    EXPECT_FALSE(d->SalvaNoArquivo());
    EXPECT_EQ(a.avisos.last(), msg::InformeNomeArquivo);
}

TEST(ArquivoXML, OcultosCompostosEBooleanosPorExtenso)
{
    Ambiente a;
    TModelo* d = a.visual.CriaModelo({}, true);
    auto* E = Cria<TEntidade>(*d, "E", 10, 10);
    TAtributoOculto* h = E->AOcultos().Adiciona("endereco", "Texto(1)", 1, 0, false, QPoint(5, 6));
    h->AdicionaFilho("rua", "Texto(40)", 1, 0, true, QPoint(7, 8));
    const QByteArray xml = d->GeraXML().value();
    EXPECT_TRUE(xml.contains("<AtributoOculto Nome=\"endereco\">"));
    EXPECT_TRUE(xml.contains("<Atributos>\r\n"));
    QTemporaryDir dir;
    QByteArray porExtenso = xml;
    porExtenso.replace("<Nula Valor=\"0\"/>", "<Nula Valor=\"False\"/>")
        .replace("<Composto Valor=\"-1\"/>", "<Composto Valor=\"True\"/>")
        .replace("<Identificador Valor=\"-1\"/>", "<Identificador Valor=\"TRUE\"/>")
        .replace("<Fonte default=\"-1\"/>", "<Fonte default=\"true\"/>");
    EXPECT_TRUE(porExtenso.contains("Valor=\"TRUE\""));
    TModelo* lido = a.visual.CriaModelo(Grava(dir, "o.xml", porExtenso), false);
    ASSERT_TRUE(lido) << a.avisos.join("|").toStdString();
    TBase* e = lido->Objetos().front();
    ASSERT_EQ(e->AOcultos().Count(), 1);
    ASSERT_EQ(e->AOcultos().Item(0)->QtdFilhos(), 1);
    EXPECT_TRUE(e->AOcultos().Item(0)->Filho(0)->Identificador);
    EXPECT_EQ(e->AOcultos().Item(0)->Filho(0)->Posicao, QPoint(7, 8));
}
