#include "app/wayland/CompositorSizeAnswer.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace tonelark {
namespace {

// Qt's offscreen platform maximizes a window as a compositor would: the answer is the
// same wherever it is installed.
TEST(CompositorSizeAnswerTest, AMaximizedOrFullScreenWindowAsksForItsOwnSizeAgain) {
    for (Qt::WindowState state : {Qt::WindowMaximized, Qt::WindowFullScreen}) {
        SCOPED_TRACE(state == Qt::WindowMaximized ? "maximized" : "full screen");
        QWidget window;
        window.setFixedSize(319, 278);
        ASSERT_NE(CompositorSizeAnswer::install(&window, QStringLiteral("wayland")), nullptr);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The native window may take any size the compositor gives.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return window.windowHandle()->maximumSize().width() > 319; }, 5000));

        window.setWindowState(state);
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return window.windowState() == Qt::WindowNoState; }, 5000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.size() == QSize(319, 278); }, 5000));
    }
}

// Under the compositor the widget's size follows the native window's, beyond the fixed
// size its layout gives (its minimum); here the widget is simply left open upwards.
TEST(CompositorSizeAnswerTest, AnOrdinaryWindowResizedFromOutsideTakesItsOwnSizeAgain) {
    QWidget window;
    window.setMinimumSize(319, 278);
    CompositorSizeAnswer::install(&window, QStringLiteral("wayland"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.resize(500, 400);  // as after a dragged edge
    ASSERT_EQ(window.size(), QSize(500, 400));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.size() == QSize(319, 278); }, 5000));
}

TEST(CompositorSizeAnswerTest, ElsewhereNothingIsInstalled) {
    for (const char* platform : {"xcb", "offscreen", "windows", "cocoa"}) {
        SCOPED_TRACE(platform);
        QWidget window;
        window.setFixedSize(319, 278);
        EXPECT_EQ(CompositorSizeAnswer::install(&window, QString::fromLatin1(platform)), nullptr);
        EXPECT_TRUE(window.findChildren<CompositorSizeAnswer*>().isEmpty());
    }
}

}  // namespace
}  // namespace tonelark
