// Test entry point for every test binary that needs a QApplication.
// The environment is fixed before Qt starts so runs are headless, DPI-stable
// and never touch the user's real settings or home.
#include <QApplication>
#include <QStandardPaths>
#include <cstdlib>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    unsetenv("QT_FONT_DPI");
    unsetenv("QT_SCALE_FACTOR");
    setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Tonelark");
    QApplication::setApplicationName("Tonelark");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
