#include <QApplication>

#include "principal.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vexmar"));
    QApplication::setDesktopFileName(QStringLiteral("vexmar"));

    TvxFmPrincipal principal;
    const QStringList argumentos = QCoreApplication::arguments();
    principal.IniciaAplicacao(argumentos.size() > 1 ? argumentos[1] : QString());
    principal.show();
    return app.exec();
}
