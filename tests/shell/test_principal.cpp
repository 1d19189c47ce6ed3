#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextEdit>
#include <gtest/gtest.h>

#include "modelo.h"
#include "principal.h"
#include "util/configura.h"
#include "visual.h"

namespace {

// Each test gets its own program folder.
struct PastaTemporaria {
    QTemporaryDir dir;
    PastaTemporaria() { qputenv("VEXMAR_HOME", dir.path().toUtf8()); }
    ~PastaTemporaria() { qunsetenv("VEXMAR_HOME"); }
    QString Conf() const { return dir.path() + "/Conf.kiv"; }
    void Escreve(const QByteArray& bytes) const
    {
        QFile f(Conf());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

struct Janela {
    TvxFmPrincipal janela;
    QStringList caixas;
    explicit Janela(const QString& arquivo = QString())
    {
        janela.CaixaDeMensagem = [this](const QString& titulo, const QString& texto, bool) {
            caixas << titulo + "|" + texto;
        };
        janela.IniciaAplicacao(arquivo);
    }
};

} // namespace

TEST(TvxFmPrincipal, IniciaComUmEsquemaConceitualNovo)
{
    PastaTemporaria pasta;
    Janela j;
    EXPECT_TRUE(j.caixas.isEmpty());
    EXPECT_EQ(j.janela.windowTitle(), "Vexmar - [CONCEITUAL_1]");
    ASSERT_EQ(j.janela.Visual()->Modelos().size(), 1u);
    TModelo* m = j.janela.Visual()->ModeloExibido();
    EXPECT_EQ(m->TipoDeModelo(), 0);
    EXPECT_TRUE(m->Novo);
    EXPECT_TRUE(j.janela.Util()->toPlainText().endsWith(" - Criação de novo esquema"));
    // Defaults without a configuration file: log hidden, hints on, 5 minutes.
    EXPECT_FALSE(j.janela.verLogs()->isChecked());
    EXPECT_TRUE(j.janela.Util()->isHidden());
    EXPECT_TRUE(j.janela.Configuracao()->MostraOcultos);
    EXPECT_EQ(j.janela.Configuracao()->Tempo, 5);
    EXPECT_EQ(j.janela.Configuracao()->DirConceitual, pasta.dir.path() + "/");
}

TEST(TvxFmPrincipal, ConfiguracaoIlegivelNaPartida)
{
    PastaTemporaria pasta;
    pasta.Escreve("isto não é XML");
    Janela j;
    EXPECT_EQ(j.caixas, QStringList({"Erro na Operação|Erro ao abrir o arquivo de configuração!"}));
    EXPECT_EQ(j.janela.Configuracao()->Tempo, 5);
    EXPECT_EQ(j.janela.Visual()->Modelos().size(), 1u);
}

TEST(TvxFmPrincipal, ConfiguracaoLidaNaPartidaEGravadaNoFim)
{
    PastaTemporaria pasta;
    pasta.Escreve("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><APP><CONFIGURACAO>"
                  "<Configuracoes><dirLogico Valor=\"/l/\"/><dirConceitual Valor=\"/c/\"/>"
                  "<showLHint Valor=\"False\"/><Tempo Valor=\"3\"/><ExibirLog Valor=\"True\"/></Configuracoes>"
                  "<Arquivos><Arq01 Valor=\"/x/A.XML\"/></Arquivos></CONFIGURACAO><AJUDA/></APP>");
    {
        Janela j;
        EXPECT_TRUE(j.caixas.isEmpty());
        EXPECT_TRUE(j.janela.verLogs()->isChecked());
        EXPECT_FALSE(j.janela.Util()->isHidden());
        EXPECT_EQ(j.janela.Configuracao()->Recentes[0], "/x/A.XML");
        j.janela.Configuracao()->Tempo = 8;
        QCloseEvent e;
        QCoreApplication::sendEvent(&j.janela, &e);
        EXPECT_TRUE(e.isAccepted());
        EXPECT_TRUE(j.janela.Visual()->Modelos().empty());
    }
    TConfigura lida(pasta.dir.path() + "/");
    ASSERT_TRUE(lida.CarregaArquivo());
    EXPECT_EQ(lida.Tempo, 8);
    EXPECT_EQ(lida.DirLogico, "/l/");
    EXPECT_TRUE(lida.ExibirLog);
    EXPECT_EQ(lida.Recentes[0], "/x/A.XML");
}

TEST(TvxFmPrincipal, FalhaAoGravarConfiguracaoNaoImpedeOFim)
{
    PastaTemporaria pasta;
    Janela j;
    j.janela.Configuracao()->ArquivoConfiguracao = pasta.dir.path() + "/sem/pasta/Conf.kiv";
    QCloseEvent e;
    QCoreApplication::sendEvent(&j.janela, &e);
    EXPECT_TRUE(e.isAccepted());
    ASSERT_EQ(j.caixas.size(), 1);
    EXPECT_EQ(j.caixas[0], "Erro na Operação|Não foi possível salvar o arquivo de configuração!\rArquivo: "
                               + pasta.dir.path() + "/sem/pasta/Conf.kiv");
}

TEST(TvxFmPrincipal, AbreOArquivoDaLinhaDeComando)
{
    PastaTemporaria pasta;
    {
        Janela j(QStringLiteral(VEXMAR_FIXTURES "/esquemas/logico.xml"));
        EXPECT_TRUE(j.caixas.isEmpty());
        ASSERT_EQ(j.janela.Visual()->Modelos().size(), 1u);
        TModelo* m = j.janela.Visual()->ModeloExibido();
        EXPECT_EQ(m->TipoDeModelo(), 1);
        EXPECT_FALSE(m->Novo);
        EXPECT_FALSE(m->Objetos().empty());
        EXPECT_EQ(j.janela.windowTitle(), "Vexmar - [logico]");
    }
    {
        // A file that cannot be opened leaves one new conceptual schema.
        Janela j(pasta.dir.path() + "/nao_existe.vxd");
        EXPECT_EQ(j.caixas, QStringList({QString::fromUtf8("Erro na Operação|Erro ao abrir o arquivo binário!")}));
        ASSERT_EQ(j.janela.Visual()->Modelos().size(), 1u);
        TModelo* m = j.janela.Visual()->ModeloExibido();
        EXPECT_TRUE(m->Novo);
        EXPECT_TRUE(m->Objetos().empty());
        EXPECT_EQ(j.janela.windowTitle(), "Vexmar - [CONCEITUAL_1]");
    }
}
