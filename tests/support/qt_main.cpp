/*
 * Runs the tests in a temporary home, offscreen, in UTC and US English. The environment is set
 * before QApplication is made, because Qt chooses its platform plugin at that moment.
 */
#include "support/temp_folder.h"

#include <QApplication>
#include <QLocale>

#include <gmock/gmock.h>

int main(int argc, char** argv) {
    // Nothing here may reach the real home, display or session bus.
    const korvane::testing::TempHome home;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    qputenv("TZ", "UTC");
    qunsetenv("KORVANE_MODEL_COMMAND");

    testing::InitGoogleMock(&argc, argv);
    const QApplication application(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    return RUN_ALL_TESTS();
}
