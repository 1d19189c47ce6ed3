// A schema saved from the window opens again, from either file form, drawn as the window
// shows it after the save: the XML form holds no drawing order, no route and a
// connector's place only in its origin's list, so saving gives the document what reading
// its XML gives before either form is written.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "documento/abertos.h"
#include "conceitual.h"
#include "fixtures.h"
#include "objects/tabela.h"
#include "render.h"

namespace {

QString Fixture(const char* nome)
{
    return QStringLiteral(VEXMAR_FIXTURES "/esquemas/") + QString::fromUtf8(nome);
}

// The picture vexmar-cli render writes: without handles, the content plus 5.
QImage Imagem(TModelo* m)
{
    TDesenhoLimpo limpo(m);
    return RenderizaModelo(m, AreaDeExportacao(m));
}

// Pixels that differ between two pictures (all of them when the sizes differ).
qint64 Diferentes(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return qint64(qMax(a.width(), b.width())) * qMax(a.height(), b.height());
    qint64 n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

struct Reabertos {
    QImage janela, xml, vxd;
};

// Saves the shown document in both forms (XML first, as a user saving twice would) and
// opens each file again beside it; the pictures of the three after the saves.
Reabertos SalvaEReabre(TDocumentos& docs, TModelo* m, const QTemporaryDir& dir, const QString& nome)
{
    Reabertos r;
    const QString xml = dir.filePath(nome + QStringLiteral(".xml")), vxd = dir.filePath(nome + QStringLiteral(".vxd"));
    m->SelecionaObjeto(nullptr);
    m->LimpaSelecaoMultipla();
    m->ProcessaMensagens();
    EXPECT_TRUE(m->SalvaEsquema(xml));
    EXPECT_TRUE(m->SalvaEsquema(vxd));
    r.janela = Imagem(m);
    for (const QString& caminho : {xml, vxd}) {
        TModelo* aberto = docs.CriaModelo(caminho, false);
        EXPECT_TRUE(aberto) << caminho.toStdString();
        if (!aberto)
            continue;
        (caminho == xml ? r.xml : r.vxd) = Imagem(aberto);
        docs.FechaModelo();
    }
    docs.MostraModelo(m);
    return r;
}

template <class T>
T* Chamado(TModelo* m, const char* nome)
{
    for (TBase* o : m->Objetos())
        if (auto* t = dynamic_cast<T*>(o); t && t->Nome() == QString::fromUtf8(nome))
            return t;
    return nullptr;
}

} // namespace

TEST(Reaberto, AtributoNovoDeRelacaoJaLigada)
{
    // From the window: the attribute tool on a relationship already joined to three
    // entities. The new attribute lies above the relationship's connectors; reading
    // the XML makes an object's attributes before the relationships that reach it.
    QTemporaryDir dir;
    TDocumentos docs;
    TModelo* m = docs.CriaModelo(Fixture("conceitual.xml"), false);
    ASSERT_TRUE(m);
    auto* faz = Chamado<TRelacao>(m, "faz");
    ASSERT_TRUE(faz);
    m->DefinirFerramenta(Ferramenta::Atributo);
    m->ObjetoClicado(faz);
    m->ProcessaMensagens();
    ASSERT_EQ(faz->Atributos().Count(), 2);
    const int alteracoes = m->ContadorAlteracoes;
    const Reabertos r = SalvaEReabre(docs, m, dir, QStringLiteral("faz"));
    EXPECT_EQ(Diferentes(r.janela, r.xml), 0);
    EXPECT_EQ(Diferentes(r.janela, r.vxd), 0);
    // Tidying up for the save is no edit: the undo memory takes no step for it.
    EXPECT_EQ(m->ContadorAlteracoes, alteracoes);
}

TEST(Reaberto, LigacoesDeUmLadoNaOrdemDaLeitura)
{
    // An entity joined to a relationship, then given an attribute at the relationship's
    // height: both connectors meet its right side and neither end comes first, so the
    // order of its list decides which takes the upper place. The window made the
    // relationship's first; reading makes the attribute's first.
    QTemporaryDir dir;
    TDocumentos docs;
    TModelo* m = docs.CriaModelo(QString(), true);
    auto* E = Cria<TEntidade>(*m, "Cliente", 100, 300);
    auto* R = Cria<TRelacao>(*m, "compra", 400, 0);
    R->Liga(E);
    TAtributo* a = TAtributo::CriaAtributo(E, "codigo");
    R->SetBounds(R->Left(), a->Top(), R->Width(), R->Height());
    m->ProcessaMensagens();
    ASSERT_EQ(E->QtdLigacoesNoLado(3), 2);
    const Reabertos r = SalvaEReabre(docs, m, dir, QStringLiteral("lado"));
    EXPECT_EQ(Diferentes(r.janela, r.xml), 0);
    EXPECT_EQ(Diferentes(r.janela, r.vxd), 0);
}

TEST(Reaberto, ObjetoArrastadoPorCimaDeOutro)
{
    // A drag brings the object to the front; no file keeps that: the XML has no drawing
    // order, and the binary form's is the one saving leaves.
    QTemporaryDir dir;
    TDocumentos docs;
    TModelo* m = docs.CriaModelo(QString(), true);
    auto* A = Cria<TEntidade>(*m, "Aluno", 100, 100);
    Cria<TEntidade>(*m, "Curso", 300, 100);
    A->MouseDown(QPoint(10, 10), Qt::NoModifier);
    A->MouseMove(QPoint(160, 40));
    A->MouseUp();
    m->ProcessaMensagens();
    ASSERT_EQ(A->Left(), 250);
    const Reabertos r = SalvaEReabre(docs, m, dir, QStringLiteral("arrastado"));
    EXPECT_EQ(Diferentes(r.janela, r.xml), 0);
    EXPECT_EQ(Diferentes(r.janela, r.vxd), 0);
}

TEST(Reaberto, DirecaoDaLigacaoEntreTabelasNaoFicaEmArquivo)
{
    // The inspector offers a table link's direction, but neither form keeps it: saving
    // shows that at once instead of at the next opening.
    QTemporaryDir dir;
    TDocumentos docs;
    TModelo* m = docs.CriaModelo(Fixture("logico.xml"), false);
    ASSERT_TRUE(m);
    TLigaTabela* ligacao = nullptr;
    for (TBase* o : m->Objetos())
        if (!ligacao)
            ligacao = dynamic_cast<TLigaTabela*>(o);
    ASSERT_TRUE(ligacao);
    EditaPropriedade(ligacao, "SetaDirecao", 5);
    ASSERT_TRUE(ligacao->Seta()->isVisible());
    const Reabertos r = SalvaEReabre(docs, m, dir, QStringLiteral("seta"));
    EXPECT_EQ(ligacao->SetaDirecao(), 0);
    EXPECT_EQ(Diferentes(r.janela, r.xml), 0);
    EXPECT_EQ(Diferentes(r.janela, r.vxd), 0);
}

TEST(Reaberto, EdicoesAleatoriasReabremComoAJanela)
{
    // The shared random editor on both kinds of schema; every 25 steps a save in both
    // forms, and both files open again drawn as the window shows the schema.
    const unsigned sementes = qEnvironmentVariableIntValue("REABERTOS_SEMENTES");
    QTemporaryDir dir;
    for (const int tipo : {TipoDeModelo::Conceitual, TipoDeModelo::Logico}) {
        for (unsigned semente = 1; semente <= (sementes ? sementes : 3u); ++semente) {
            TDocumentos docs;
            TModelo* m = docs.CriaModelo(QString(), true);
            m->SetTipoDeModelo(tipo);
            EdicoesAleatorias editor(*m, semente);
            for (int passo = 1; passo <= 150; ++passo) {
                editor.Passo();
                if (passo % 25 != 0)
                    continue;
                const Reabertos r = SalvaEReabre(docs, m, dir, QStringLiteral("s%1_%2").arg(tipo).arg(semente));
                const qint64 xml = Diferentes(r.janela, r.xml), vxd = Diferentes(r.janela, r.vxd);
                if (xml || vxd) {
                    ADD_FAILURE() << "tipo " << tipo << ", semente " << semente << ", passo " << passo
                                  << ": pixels diferentes no XML " << xml << ", no binário " << vxd;
                    return;
                }
            }
        }
    }
}

TEST(Reaberto, EsquemaAbertoSaiComoEntrou)
{
    // A schema just opened is already as its reading gives it: tidying it up changes
    // neither form's bytes, opened from XML or from the binary form written of it.
    QTemporaryDir dir;
    const QStringList nomes =
        QDir(QStringLiteral(VEXMAR_FIXTURES "/esquemas")).entryList({QStringLiteral("*.xml")}, QDir::Files);
    ASSERT_GE(nomes.size(), 3);
    for (const QString& nome : nomes) {
        SCOPED_TRACE(nome.toStdString());
        TDocumentos docs;
        TModelo* x = docs.CriaModelo(Fixture(nome.toUtf8().constData()), false);
        ASSERT_TRUE(x);
        const QString vxd = dir.filePath(nome + QStringLiteral(".vxd"));
        ASSERT_TRUE(x->SalvaEsquema(vxd));
        TModelo* b = docs.CriaModelo(vxd, false);
        ASSERT_TRUE(b);
        for (TModelo* m : {x, b}) {
            const QByteArray xml = m->GeraXML().value_or(QByteArray()), binario = m->GeraBinario();
            ASSERT_TRUE(m->ArrumaComoReaberto());
            EXPECT_EQ(m->GeraXML().value_or(QByteArray()), xml);
            EXPECT_EQ(m->GeraBinario(), binario);
        }
    }
}
