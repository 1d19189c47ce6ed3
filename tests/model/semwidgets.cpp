// The engine runs where no window can exist (the command-line tool, a server): any test
// of this program that leaves a widget behind fails.
#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class SemWidgets : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        const QWidgetList ws = QApplication::allWidgets();
        if (ws.isEmpty())
            return;
        ADD_FAILURE() << ws.size() << " widget(s) created by engine code, the first a "
                      << ws.first()->metaObject()->className();
        qDeleteAll(QApplication::topLevelWidgets());
    }
};

const bool registrado = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new SemWidgets);
    return true;
}();

} // namespace
