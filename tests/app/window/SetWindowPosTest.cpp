/*
 * Tests SetWindowPos, which sets or clears a top-level QWidget's stay-on-top hint according to
 * InsertAfter. The fixture shows a window at a fixed geometry and records it once the window is
 * exposed. place() passes the window's own frame geometry back, so the only request that differs
 * is the z-order. The tests check toggling, that a shown window stays shown and in place after
 * being exposed again, that children survive, that a hidden window stays hidden with its geometry
 * untouched, and that null or child widgets are refused.
 */
#include "app/window/SetWindowPos.h"

#include <QLabel>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace tonelark {
namespace {

class SetWindowPosTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window_.setGeometry(140, 90, 319, 278);
        window_.show();
        // before_ is recorded only after exposure, so it holds the geometry the window system
        // settled on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
        before_ = window_.geometry();
    }

    bool isTopmost() const { return window_.windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

    bool place(InsertAfter after) {
        const QRect g = window_.frameGeometry();
        return SetWindowPos(&window_, after, g.x(), g.y(), g.width(), g.height(), 0);
    }

    QWidget window_;
    QRect before_;
};

TEST_F(SetWindowPosTest, TopmostThenNotTopmostTogglesTheHint) {
    ASSERT_FALSE(isTopmost());
    EXPECT_TRUE(place(InsertAfter::Topmost));
    EXPECT_TRUE(isTopmost());
    EXPECT_TRUE(place(InsertAfter::NotTopmost));
    EXPECT_FALSE(isTopmost());
}

TEST_F(SetWindowPosTest, AShownWindowStaysShownInItsPlace) {
    const struct {
        const char* name;
        InsertAfter after;
        bool topmost;
    } steps[] = {
        {"to-topmost", InsertAfter::Topmost, true},
        {"topmost-again", InsertAfter::Topmost, true},
        {"to-ordinary", InsertAfter::NotTopmost, false},
        {"to-topmost-once-more", InsertAfter::Topmost, true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        // Repeating Topmost is included so a request that changes nothing must also leave the
        // window as it was.
        ASSERT_TRUE(place(s.after));
        EXPECT_EQ(isTopmost(), s.topmost);
        EXPECT_TRUE(window_.isVisible());
        EXPECT_EQ(window_.geometry(), before_);
        // Geometry is checked both before and after the window is exposed again, because changing
        // the hint can mean a new native window.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window_));
        EXPECT_EQ(window_.geometry(), before_);
    }
}

TEST_F(SetWindowPosTest, ChildrenSurviveTheNewNativeWindow) {
    auto* child = new QLabel(QStringLiteral("inside"), &window_);
    child->setGeometry(10, 20, 60, 15);
    child->show();
    ASSERT_TRUE(place(InsertAfter::Topmost));
    EXPECT_TRUE(child->isVisible());
    EXPECT_EQ(child->geometry(), QRect(10, 20, 60, 15));
}

TEST(SetWindowPosHiddenTest, AHiddenWindowStaysHidden) {
    QWidget window;
    window.setGeometry(30, 40, 200, 100);
    // Zero position and size are passed, yet the test expects the hidden window's geometry to stay
    // at 30,40 200×100.
    ASSERT_TRUE(SetWindowPos(&window, InsertAfter::Topmost, 0, 0, 0, 0, 0));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.geometry(), QRect(30, 40, 200, 100));
}

TEST(SetWindowPosRefusalTest, NoWindowOrAChildWidgetIsRefused) {
    EXPECT_FALSE(SetWindowPos(nullptr, InsertAfter::Topmost, 0, 0, 0, 0, 0));
    QWidget window;
    QWidget child(&window);
    EXPECT_FALSE(SetWindowPos(&child, InsertAfter::Topmost, 0, 0, 0, 0, 0));
    // A refused call must leave the child's flags untouched.
    EXPECT_FALSE(child.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

}  // namespace
}  // namespace tonelark
