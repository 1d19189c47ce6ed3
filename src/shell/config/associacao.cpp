#include "config/associacao.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "io/xmlio.h"

namespace {

// One name for everything we install, so that the MIME type, the desktop entry and the
// icon find each other and a later registration simply overwrites the earlier one.
const QString TipoMime = QStringLiteral("application/x-vexmar");
const QString NomeIcone = QStringLiteral("vexmar");
const QString RecursoIcone = QStringLiteral(":/icones/programa.svg");
// The name the installed package gives its desktop entry, MIME package and icon.
const QString IdDoPacote = QStringLiteral("io.github.vexmar.Vexmar");

const QString ErroCriarPasta = QStringLiteral("Não foi possível criar a pasta \"%1\".");
const QString ErroGravarArquivo = QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2");

// Each refresh tool gets this long; a hung tool must not hold up the program's start.
constexpr int LimiteFerramentaMs = 5000;

// Read on every call: the user's environment (and the tests) may move the data folder.
QString PastaDeDados()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString ArquivoMime(const QString& dados)
{
    return dados + QStringLiteral("/mime/packages/vexmar.xml");
}
QString ArquivoDesktop(const QString& dados)
{
    return dados + QStringLiteral("/applications/vexmar.desktop");
}
QString ArquivoIcone(const QString& dados)
{
    return dados + QStringLiteral("/icons/hicolor/scalable/apps/") + NomeIcone + QStringLiteral(".svg");
}

QString Padrao(const QString& ext)
{
    return ext.startsWith(u'.') ? u'*' + ext : QStringLiteral("*.") + ext;
}

void Define(QString* erro, const QString& texto)
{
    if (erro)
        *erro = texto;
}

bool Grava(const QByteArray& bytes, const QString& caminho, QString* erro)
{
    const QString pasta = QFileInfo(caminho).absolutePath();
    if (!QDir().mkpath(pasta)) {
        Define(erro, ErroCriarPasta.arg(QDir::toNativeSeparators(pasta)));
        return false;
    }
    QString motivo;
    if (!xmlio::GravaArquivo(bytes, caminho, &motivo)) {
        Define(erro, ErroGravarArquivo.arg(QDir::toNativeSeparators(caminho), motivo));
        return false;
    }
    return true;
}

// The comment is the name file managers show for the type. It is a single one on
// purpose: the program speaks only Portuguese, and the description the caller passes
// describes the extension, not the file, so it would be a poor type name.
QByteArray PacoteMime(const QString& ext, const QString& nomeDoTipo)
{
    QByteArray bytes;
    QXmlStreamWriter w(&bytes);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("mime-info"));
    w.writeDefaultNamespace(QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info"));
    w.writeStartElement(QStringLiteral("mime-type"));
    w.writeAttribute(QStringLiteral("type"), TipoMime);
    w.writeTextElement(QStringLiteral("comment"), nomeDoTipo);
    w.writeEmptyElement(QStringLiteral("glob"));
    w.writeAttribute(QStringLiteral("pattern"), Padrao(ext));
    w.writeEmptyElement(QStringLiteral("icon"));
    w.writeAttribute(QStringLiteral("name"), NomeIcone);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return bytes;
}

// Escapes of a desktop entry string value; a leading blank would otherwise be trimmed.
QString ValorDesktop(const QString& s)
{
    QString r;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'\\')
            r += QStringLiteral("\\\\");
        else if (c == u'\n')
            r += QStringLiteral("\\n");
        else if (c == u'\t')
            r += QStringLiteral("\\t");
        else if (c == u'\r')
            r += QStringLiteral("\\r");
        else if (c == u' ' && i == 0)
            r += QStringLiteral("\\s");
        else
            r += c;
    }
    return r;
}

// The program's path as the Exec key wants it. First the argument quoting: inside
// double quotes, '"', '`', '$' and '\' take a backslash. Then, because Exec is itself a
// string value whose escapes are undone before the command line is split, every
// backslash is doubled once more: a literal backslash ends up as four. A '%' would start
// a field code, so it is written "%%".
QString ComandoDesktop(const QString& programa)
{
    QString citado = QStringLiteral("\"");
    for (const QChar c : programa) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            citado += u'\\';
        citado += c;
    }
    citado += u'"';
    citado.replace(QStringLiteral("%"), QStringLiteral("%%"));
    return ValorDesktop(citado);
}

QByteArray EntradaDesktop(const QString& nomeDoTipo, const QString& descricao, const QString& programa)
{
    const QString comentario = descricao.isEmpty() ? nomeDoTipo : descricao;
    QString t;
    t += QStringLiteral("[Desktop Entry]\n");
    t += QStringLiteral("Type=Application\n");
    t += QStringLiteral("Name=Vexmar\n");
    if (!comentario.isEmpty())
        t += QStringLiteral("Comment=") + ValorDesktop(comentario) + u'\n';
    t += QStringLiteral("Exec=") + ComandoDesktop(programa) + QStringLiteral(" %f\n");
    t += QStringLiteral("Icon=") + NomeIcone + u'\n';
    t += QStringLiteral("MimeType=") + TipoMime + QStringLiteral(";\n");
    t += QStringLiteral("Categories=Development;Database;\n");
    t += QStringLiteral("Terminal=false\n");
    return t.toUtf8();
}

// The desktop's caches are only a speed-up for it; a missing, failing or hung tool
// leaves the files in place and the desktop picks them up on its next scan.
void Atualiza(const QString& ferramenta, const QString& pasta)
{
    const QString exe = QStandardPaths::findExecutable(ferramenta);
    if (exe.isEmpty())
        return;
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(exe, {pasta});
    if (!p.waitForStarted(LimiteFerramentaMs))
        return;
    p.closeWriteChannel();
    if (!p.waitForFinished(LimiteFerramentaMs)) {
        p.kill();
        p.waitForFinished(1000);
    }
}

bool DeclaraPadrao(const QString& arquivo, const QString& padrao)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader r(&f);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("glob") &&
            r.attributes().value(QLatin1String("pattern")).compare(padrao, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false; // also for a damaged file: registering again rewrites it
}

} // namespace

// The installed program's own files (the package's desktop entry and MIME package, in
// any of the desktop's data folders): an installed program needs no registration of its
// own, which would point at one binary while the package may move it.
bool Instalado(const QString& ext)
{
    for (const QString& dados : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        if (QFileInfo(dados + QStringLiteral("/applications/") + IdDoPacote + QStringLiteral(".desktop")).isFile() &&
            DeclaraPadrao(dados + QStringLiteral("/mime/packages/") + IdDoPacote + QStringLiteral(".xml"), Padrao(ext)))
            return true;
    return false;
}

bool ExtensaoRegistrada(const QString& ext)
{
    if (Instalado(ext))
        return true;
    const QString dados = PastaDeDados();
    if (dados.isEmpty())
        return false;
    return QFileInfo(ArquivoDesktop(dados)).isFile() && DeclaraPadrao(ArquivoMime(dados), Padrao(ext));
}

// indiceIcone picks an icon inside the executable where file types name their icon by
// index; a desktop names icons by theme name, so the installed "vexmar" icon serves.
bool RegistraExtensao(const QString& ext, const QString& nomeDoTipo, const QString& descricao, bool notifica,
                      int /*indiceIcone*/, const QString& programa, QString* erro)
{
    const QString dados = PastaDeDados();
    if (dados.isEmpty()) {
        Define(erro, ErroCriarPasta.arg(QStringLiteral("~/.local/share")));
        return false;
    }
    if (!Grava(PacoteMime(ext, nomeDoTipo), ArquivoMime(dados), erro))
        return false;
    if (!Grava(EntradaDesktop(nomeDoTipo, descricao, programa), ArquivoDesktop(dados), erro))
        return false;

    // The icon comes from the program's resources; a build without it still registers
    // the type, the desktop then shows its generic icon.
    QFile icone(RecursoIcone);
    if (icone.open(QIODevice::ReadOnly)) {
        if (!Grava(icone.readAll(), ArquivoIcone(dados), erro))
            return false;
    }

    if (notifica) {
        Atualiza(QStringLiteral("update-mime-database"), dados + QStringLiteral("/mime"));
        Atualiza(QStringLiteral("update-desktop-database"), dados + QStringLiteral("/applications"));
    }
    return true;
}

namespace {
bool AbreComODesktop(const QString& texto)
{
    if (texto.isEmpty())
        return false;
    QUrl url;
    const QFileInfo arquivo(texto);
    if (arquivo.exists()) {
        url = QUrl::fromLocalFile(arquivo.absoluteFilePath());
    } else {
        const QUrl comEsquema(texto, QUrl::StrictMode);
        if (comEsquema.isValid() && !comEsquema.scheme().isEmpty())
            url = comEsquema;
        else if (QDir::isAbsolutePath(texto))
            return false; // a local file that is not there: nothing to open
        else
            url = QUrl::fromUserInput(texto); // "www.exemplo.com.br" and the like
    }
    return url.isValid() && QDesktopServices::openUrl(url);
}
} // namespace

std::function<bool(const QString&)> AberturaNoSistema = AbreComODesktop;

bool AbreNoSistema(const QString& texto)
{
    return AberturaNoSistema && AberturaNoSistema(texto);
}
