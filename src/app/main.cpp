#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <cstring>

#include "base/fonte.h"
#include "janela/principal.h"

namespace {

const char Uso[] = "uso: vexmar [ARQUIVO...]\n"
                   "     vexmar --help | --version\n"
                   "Abre cada ARQUIVO (esquema XML ou .vxd) como um esquema; sem arquivos, um esquema\n"
                   "conceitual novo. Aceita também as opções do Qt (-platform, -style, ...).\n";

// Qt's own options, which QApplication takes out of the arguments; the first ones take a
// value (the next argument, or after "=").
const char* const OpcoesDoQtComValor[] = {"platform",
                                          "platformpluginpath",
                                          "platformtheme",
                                          "plugin",
                                          "qmljsdebugger",
                                          "qwindowgeometry",
                                          "qwindowicon",
                                          "qwindowtitle",
                                          "style",
                                          "stylesheet",
                                          "display",
                                          "geometry",
                                          "session",
                                          "name",
                                          "title",
                                          "visual",
                                          "font",
                                          "fn",
                                          "bg",
                                          "background",
                                          "fg",
                                          "foreground",
                                          "btn",
                                          "button",
                                          "ncols",
                                          "cmap"};
const char* const OpcoesDoQtSemValor[] = {"reverse", "widgetcount", "nograb", "dograb", "sync", "im"};

bool EhOpcaoDoQt(const char* arg, bool& comValor)
{
    const char* nome = arg + (arg[1] == '-' ? 2 : 1);
    const char* igual = std::strchr(nome, '=');
    const size_t tamanho = igual ? static_cast<size_t>(igual - nome) : std::strlen(nome);
    for (const char* o : OpcoesDoQtComValor)
        if (std::strlen(o) == tamanho && std::strncmp(o, nome, tamanho) == 0) {
            comValor = igual == nullptr;
            return true;
        }
    for (const char* o : OpcoesDoQtSemValor)
        if (std::strlen(o) == tamanho && std::strncmp(o, nome, tamanho) == 0 && !igual) {
            comValor = false;
            return true;
        }
    return false;
}

// --help and --version answer without a display; an unknown option is refused before any
// window. -1 when the program goes on.
int OpcoesDaLinhaDeComando(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (std::strcmp(a, "--") == 0)
            break;
        if (a[0] != '-' || a[1] == '\0')
            continue;
        if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) {
            std::fputs(Uso, stdout);
            return 0;
        }
        if (std::strcmp(a, "--version") == 0) {
            std::printf("vexmar %s\n", VEXMAR_VERSAO);
            return 0;
        }
        bool comValor = false;
        if (!EhOpcaoDoQt(a, comValor)) {
            std::fprintf(stderr, "vexmar: opção desconhecida: %s\n%s", a, Uso);
            return 2;
        }
        if (comValor)
            ++i;
    }
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    if (const int saida = OpcoesDaLinhaDeComando(argc, argv); saida >= 0)
        return saida;
    QApplication app(argc, argv);
    RegistraFontesDoPrograma();
    QApplication::setApplicationName(QStringLiteral("vexmar"));
    // The installed desktop entry's name, by which a Wayland desktop ties the windows to
    // the program's entry and icon.
    QApplication::setDesktopFileName(QStringLiteral("io.github.vexmar.Vexmar"));
    // No application display name: Qt would append it to every window title, and the
    // titles are "Vexmar - [schema]" exactly.
    // Qt's own dialogs and buttons speak the program's language.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QTranslator traducaoQt;
    if (traducaoQt.load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traducaoQt);

    // What Qt left: the files, each opened as a schema of its own.
    QStringList arquivos = QCoreApplication::arguments().mid(1);
    arquivos.removeAll(QStringLiteral("--"));
    TvxFmPrincipal principal;
    principal.IniciaAplicacao(arquivos.isEmpty() ? QString() : arquivos.takeFirst());
    principal.show();
    // The others once the window has its size, so that each schema opens in view.
    for (const QString& arquivo : arquivos)
        principal.AbreArquivo(QFileInfo(arquivo).absoluteFilePath());
    return app.exec();
}
