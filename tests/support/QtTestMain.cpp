// Test entry point for every test binary that needs a QApplication.
// The environment is fixed before Qt starts so runs are headless, DPI-stable
// and never touch the user's real settings or home.
#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdlib>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    unsetenv("QT_FONT_DPI");
    unsetenv("QT_SCALE_FACTOR");
    setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // A home and a settings folder of the run's own, removed at the end.
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/tonelark-test-home-XXXXXX"));
    if (!home.isValid()) return 2;
    setenv("HOME", home.path().toLocal8Bit().constData(), 1);
    setenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toLocal8Bit().constData(),
           1);
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Tonelark");
    QApplication::setApplicationName("Tonelark");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
