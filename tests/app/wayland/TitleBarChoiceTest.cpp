/*
 * Checks drawsOwnTitleBar across platform names, decoration settings and compositor answers, and
 * counts the calls to the compositor callback. In these cases only the exact name "wayland" with
 * empty settings asks the compositor. The bar is ours only when the compositor's answer is false;
 * true or no answer keeps the platform's bar.
 */
#include "app/wayland/TitleBarChoice.h"

#include <gtest/gtest.h>

#include <optional>

namespace tonelark {
namespace {

TEST(TitleBarChoiceTest, OnlyOnWaylandWithoutServerDecorationsOrTheUsersChoiceIsTheBarOurs) {
    // An empty optional stands for a compositor that could not be reached.
    const std::optional<bool> unknown;
    struct Case {
        const char* name;
        const char* platform;
        // Whenever either field is non-empty in the cases below, the bar is not ours and the
        // compositor is not asked, whatever it would answer.
        DecorationSettings settings;
        std::optional<bool> compositorDecorates;
        bool ours;
        bool compositorAsked;
    };
    const Case cases[] = {
        {"Weston: no server-side decorations", "wayland", {}, false, true, true},
        {"KDE or wlroots: the compositor draws it", "wayland", {}, true, false, true},
        {"compositor not reachable", "wayland", {}, unknown, false, true},
        {"a decoration plugin chosen", "wayland", {"bradient", ""}, false, false, false},
        {"decorations switched off", "wayland", {"", "1"}, false, false, false},
        {"decorations explicitly kept on", "wayland", {"", "0"}, false, false, false},
        {"X11", "xcb", {}, false, false, false},
        {"headless", "offscreen", {}, false, false, false},
        {"Windows", "windows", {}, false, false, false},
        {"macOS", "cocoa", {}, false, false, false},
        {"another Wayland plugin name", "wayland-egl", {}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int asked = 0;
        // The callback counts its calls, so the test sees whether drawsOwnTitleBar reached the
        // compositor at all.
        const bool ours = drawsOwnTitleBar(c.platform, c.settings, [&] {
            ++asked;
            return c.compositorDecorates;
        });
        EXPECT_EQ(ours, c.ours);
        // Nothing connects to a compositor where the answer cannot matter.
        EXPECT_EQ(asked, c.compositorAsked ? 1 : 0);
    }
}

}  // namespace
}  // namespace tonelark
