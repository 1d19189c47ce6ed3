#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include "config/associacao.h"

namespace {

// One environment variable set for a test and put back after it.
class Variavel {
public:
    Variavel(const char* nome, const QByteArray& valor)
        : m_nome(nome), m_existia(qEnvironmentVariableIsSet(nome)), m_antes(qgetenv(nome))
    {
        qputenv(nome, valor);
    }
    ~Variavel()
    {
        if (m_existia)
            qputenv(m_nome, m_antes);
        else
            qunsetenv(m_nome);
    }
    Variavel(const Variavel&) = delete;
    Variavel& operator=(const Variavel&) = delete;

private:
    const char* m_nome;
    bool m_existia;
    QByteArray m_antes;
};

// Points the user's data folder somewhere else for one test, and the system's data
// folders at it too, so that a Vexmar installed on the machine does not count.
class PastaDeDados {
public:
    explicit PastaDeDados(const QString& pasta)
        : m_usuario("XDG_DATA_HOME", QFile::encodeName(pasta)), m_sistema("XDG_DATA_DIRS", QFile::encodeName(pasta))
    {
    }

private:
    Variavel m_usuario;
    Variavel m_sistema;
};

QString Le(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString LinhaExec(const QString& desktop)
{
    for (const QString& linha : desktop.split(u'\n'))
        if (linha.startsWith(QLatin1String("Exec=")))
            return linha;
    return QString();
}

} // namespace

TEST(Associacao, RegistraTipoMimeEEntradaDoPrograma)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PastaDeDados dados(dir.path());

    EXPECT_FALSE(ExtensaoRegistrada(".vxd"));
    QString erro;
    // notifica runs the desktop's refresh tools when installed; they must not turn a
    // good registration into a failure.
    ASSERT_TRUE(
        RegistraExtensao(".vxd", "Esquema <Vexmar> & cia", "Diagrama do Vexmar", true, 0, "/usr/bin/vexmar", &erro))
        << erro.toStdString();
    EXPECT_TRUE(ExtensaoRegistrada(".vxd"));
    EXPECT_FALSE(ExtensaoRegistrada(".abc"));

    // The type name goes through an XML writer: '<' and '&' must come back as text.
    QFile mime(dir.path() + "/mime/packages/vexmar.xml");
    ASSERT_TRUE(mime.open(QIODevice::ReadOnly));
    QXmlStreamReader r(&mime);
    QStringList lido;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        const auto a = r.attributes();
        if (r.name() == QLatin1String("mime-type"))
            lido << "tipo=" + a.value("type").toString();
        else if (r.name() == QLatin1String("glob"))
            lido << "glob=" + a.value("pattern").toString();
        else if (r.name() == QLatin1String("icon"))
            lido << "icone=" + a.value("name").toString();
        else if (r.name() == QLatin1String("comment"))
            lido << "comentario[" + a.value("xml:lang").toString() + "]=" + r.readElementText();
    }
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    EXPECT_EQ(lido, QStringList({"tipo=application/x-vexmar", "comentario[]=Esquema <Vexmar> & cia", "glob=*.vxd",
                                 "icone=vexmar"}));

    EXPECT_EQ(Le(dir.path() + "/applications/vexmar.desktop"), "[Desktop Entry]\n"
                                                               "Type=Application\n"
                                                               "Name=Vexmar\n"
                                                               "Comment=Diagrama do Vexmar\n"
                                                               "Exec=\"/usr/bin/vexmar\" %f\n"
                                                               "Icon=vexmar\n"
                                                               "MimeType=application/x-vexmar;\n"
                                                               "Categories=Development;Database;\n"
                                                               "Terminal=false\n");
}

// The program path is quoted as an Exec argument ('"', '`', '$', '\' take a backslash
// inside double quotes) and the result escaped once more as a string value (every
// backslash doubled), so a literal backslash is four and a '$' is "\\$".
TEST(Associacao, CaminhoDoProgramaCitadoNaLinhaExec)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PastaDeDados dados(dir.path());

    const struct {
        const char* programa;
        const char* exec;
    } casos[] = {
        {"/opt/meu programa/vexmar", R"(Exec="/opt/meu programa/vexmar" %f)"},
        {"/opt/a\"b/vexmar", R"(Exec="/opt/a\\"b/vexmar" %f)"},
        {"/opt/$HOME/vexmar", R"(Exec="/opt/\\$HOME/vexmar" %f)"},
        {"/opt/a\\b/vexmar", R"(Exec="/opt/a\\\\b/vexmar" %f)"},
        {"/opt/`id`/vexmar", R"(Exec="/opt/\\`id\\`/vexmar" %f)"},
        {"/opt/100%/vexmar", R"(Exec="/opt/100%%/vexmar" %f)"},
        {"/opt/ção \"$\\/vexmar", R"(Exec="/opt/ção \\"\\$\\\\/vexmar" %f)"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.programa);
        QString erro;
        ASSERT_TRUE(RegistraExtensao(".vxd", "Esquema", "Diagrama", false, 0, QString::fromUtf8(c.programa), &erro))
            << erro.toStdString();
        EXPECT_EQ(LinhaExec(Le(dir.path() + "/applications/vexmar.desktop")), QString::fromUtf8(c.exec));
    }
}

TEST(Associacao, PastaDeDadosInutilizavelDaMotivoSemRegistrar)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString arquivo = dir.path() + "/dados";
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("não é uma pasta");
    }
    PastaDeDados dados(arquivo);

    QString erro;
    EXPECT_FALSE(RegistraExtensao(".vxd", "Esquema", "Diagrama", true, 0, "/usr/bin/vexmar", &erro));
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_FALSE(RegistraExtensao(".vxd", "Esquema", "Diagrama", false, 0, "/usr/bin/vexmar"));
    EXPECT_FALSE(ExtensaoRegistrada(".vxd"));
}

// Nothing that could launch a real program: only the cases that must be refused.
TEST(Associacao, AbreNoSistemaRecusaOQueNaoExiste)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_FALSE(AbreNoSistema(QString()));
    EXPECT_FALSE(AbreNoSistema(dir.path() + "/nao-existe.vxd"));
}

// An installed program brings its desktop entry and MIME package (in a data folder of
// the system's): it is associated without writing the user's own, so the start-up does
// not offer to; a data folder with only one of the two is not an installation.
TEST(Associacao, ProgramaInstaladoJaEstaAssociado)
{
    QTemporaryDir usuario, sistema;
    ASSERT_TRUE(usuario.isValid() && sistema.isValid());
    PastaDeDados dados(usuario.path());
    const Variavel dirs("XDG_DATA_DIRS", QFile::encodeName(sistema.path()));
    const QString dist = QStringLiteral(VEXMAR_FIXTURES "/../../dist/");
    ASSERT_TRUE(QDir().mkpath(sistema.filePath("applications")) && QDir().mkpath(sistema.filePath("mime/packages")));
    ASSERT_TRUE(QFile::copy(dist + "io.github.vexmar.Vexmar.desktop",
                            sistema.filePath("applications/io.github.vexmar.Vexmar.desktop")));
    EXPECT_FALSE(ExtensaoRegistrada(".vxd"));
    ASSERT_TRUE(QFile::copy(dist + "io.github.vexmar.Vexmar.xml",
                            sistema.filePath("mime/packages/io.github.vexmar.Vexmar.xml")));
    EXPECT_TRUE(ExtensaoRegistrada(".vxd"));
    EXPECT_FALSE(ExtensaoRegistrada(".abc"));
    EXPECT_FALSE(QFileInfo::exists(usuario.filePath("applications/vexmar.desktop")));
}
