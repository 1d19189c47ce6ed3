/*
 * Works out the program's folder afresh on each call: first VEXMAR_HOME, then the generic data
 * location, then a hidden folder under the home directory.
 */
#include "pastas.h"

#include <QDir>
#include <QStandardPaths>

QString PastaDoPrograma()
{
    QString pasta = qEnvironmentVariable("VEXMAR_HOME");
    if (pasta.isEmpty()) {
        pasta = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        pasta = pasta.isEmpty() ? QDir::homePath() + QLatin1String("/.vexmar") : pasta + QLatin1String("/vexmar");
    }
    pasta = QDir::cleanPath(QDir(pasta).absolutePath());
    QDir().mkpath(pasta);
    if (!pasta.endsWith(u'/'))
        pasta += u'/';
    return pasta;
}
