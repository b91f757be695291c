/*
 * Checks that offerStayOnTop disables the checkable menu item only for the platform name
 * "wayland", where a window cannot be kept on top. In that case it puts the same explaining tip in
 * both the status tip and the tooltip, and turns on the menu's tooltips. Every other name,
 * including "wayland-egl", leaves the item enabled with no status tip.
 */
#include "app/window/StayOnTopOffer.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

namespace tonelark {
namespace {

TEST(StayOnTopOfferTest, OnlyWhereThePlatformCannotKeepAWindowOnTopIsTheItemUnavailable) {
    struct Case {
        const char* platform;
        bool available;
    };
    const Case cases[] = {
        {"wayland", false}, {"xcb", true},   {"offscreen", true},
        {"windows", true},  {"cocoa", true}, {"wayland-egl", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform);
        QMenu menu;
        QAction* item = menu.addAction(QStringLiteral("Always on &Top"));
        item->setCheckable(true);
        int clicks = 0;
        QObject::connect(item, &QAction::triggered, [&] { ++clicks; });

        // Each case passes the platform name as text, so all cases run whatever platform the test
        // itself runs on.
        offerStayOnTop(item, &menu, QString::fromLatin1(c.platform));
        EXPECT_EQ(canStayOnTop(QString::fromLatin1(c.platform)), c.available);
        EXPECT_EQ(item->isEnabled(), c.available);
        EXPECT_EQ(menu.toolTipsVisible(), !c.available);
        EXPECT_EQ(item->statusTip(), c.available ? QString() : stayOnTopElsewhereTip());
        if (!c.available) {
            EXPECT_EQ(item->toolTip(), stayOnTopElsewhereTip());
        }
        // A disabled QAction ignores trigger(), so on "wayland" clicks stays 0 and the item cannot
        // become checked.
        item->trigger();
        EXPECT_EQ(clicks, c.available ? 1 : 0);
        EXPECT_FALSE(!c.available && item->isChecked());
    }
    // The tip names the setting by both wordings a window manager may use.
    EXPECT_TRUE(stayOnTopElsewhereTip().contains(QStringLiteral("\"Always on Top\"")));
    EXPECT_TRUE(stayOnTopElsewhereTip().contains(QStringLiteral("\"Keep Above\"")));
}

}  // namespace
}  // namespace tonelark
