#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "base/fonte.h"
#include "janela/principal.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    RegistraFontesDoPrograma();
    QApplication::setApplicationName(QStringLiteral("vexmar"));
    QApplication::setDesktopFileName(QStringLiteral("vexmar"));
    // No application display name: Qt would append it to every window title, and the
    // titles are "Vexmar - [schema]" exactly.
    // Qt's own dialogs and buttons speak the program's language.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QTranslator traducaoQt;
    if (traducaoQt.load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traducaoQt);

    TvxFmPrincipal principal;
    const QStringList argumentos = QCoreApplication::arguments();
    principal.IniciaAplicacao(argumentos.size() > 1 ? argumentos[1] : QString());
    principal.show();
    return app.exec();
}
