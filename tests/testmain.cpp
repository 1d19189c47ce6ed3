// Test programs share this main: a headless QApplication (QGraphicsScene needs one)
// with one known font, so that text geometry is the same on every machine.
#include <QApplication>
#include <QFont>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "base/fonte.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The objects' own faces as the program draws them; widgets keep DejaVu Sans.
    RegistraFontesDoPrograma();
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    // Whatever a test leaves in the user's settings stays out of the real user's folder.
    QTemporaryDir configuracao;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, configuracao.path());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
