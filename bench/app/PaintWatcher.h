#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <chrono>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace tonelark {

// Watches a display from outside the programs on it: which top-level windows appear,
// when they are mapped, and when something is first drawn into one of them (X Damage
// on the root window, which reports drawing into every window on the screen).
class PaintWatcher {
  public:
    using Clock = std::chrono::steady_clock;

    struct Sighting {
        std::optional<Clock::time_point> mapped;
        std::optional<Clock::time_point> painted;
    };

    PaintWatcher() = default;
    ~PaintWatcher();
    PaintWatcher(const PaintWatcher&) = delete;
    PaintWatcher& operator=(const PaintWatcher&) = delete;

    // False when the display cannot be opened or lacks the Damage extension.
    bool open(const std::string& display);
    // Forgets every window and event seen so far: call just before a program starts.
    void arm();
    // Waits until a window that appeared since arm() is mapped and drawn into.
    Sighting waitForFirstPaint(Clock::time_point deadline);
    // Waits until every window that appeared since arm() is gone, so that the screen
    // repairs its going causes are not taken for the next program's paint.
    bool waitForWindowsGone(Clock::time_point deadline);

  private:
    struct Area {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    bool waitForEvent(Clock::time_point deadline);
    void handle(const XEvent& event, Sighting& sighting);
    bool drawsIntoMappedWindow(const XDamageNotifyEvent& event) const;

    Display* display_ = nullptr;
    Damage damage_ = 0;
    int damageEventBase_ = 0;
    std::map<Window, Area> windows_;
    std::set<Window> mapped_;
};

}  // namespace tonelark
