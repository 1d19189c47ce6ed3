#include <QApplication>

#include "principal.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vexmar"));
    QApplication::setDesktopFileName(QStringLiteral("vexmar"));

    TvxFmPrincipal principal;
    principal.IniciaAplicacao();
    principal.show();
    return app.exec();
}
