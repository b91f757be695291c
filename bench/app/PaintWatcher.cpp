/*
 * Tracks the root window's children on an X display and times the first drawing into one that is
 * mapped. open subscribes to the root's structure events and puts a raw-rectangle Damage object on
 * it. handle keeps windows_ (each child's geometry in root coordinates) and mapped_ (the mapped
 * subset) current and stamps a Sighting. arm must run before each program to drop stale events and
 * windows, and waitForWindowsGone re-arms when it finishes.
 */
#include "PaintWatcher.h"

#include <poll.h>

#include <algorithm>

namespace tonelark {

namespace {

// Half-open ranges: a span at 10 of length 5 and one at 15 do not overlap, since 15 < 15 fails.
bool overlap(int start1, int length1, int start2, int length2) {
    return start1 < start2 + length2 && start2 < start1 + length1;
}

}  // namespace

PaintWatcher::~PaintWatcher() {
    if (display_ == nullptr) return;
    // The Damage object belongs to the connection, so it is destroyed before XCloseDisplay.
    if (damage_ != 0) XDamageDestroy(display_, damage_);
    XCloseDisplay(display_);
}

bool PaintWatcher::open(const std::string& display) {
    display_ = XOpenDisplay(display.c_str());
    if (display_ == nullptr) return false;
    int errorBase = 0;
    if (!XDamageQueryExtension(display_, &damageEventBase_, &errorBase)) return false;
    const Window root = DefaultRootWindow(display_);
    XSelectInput(display_, root, SubstructureNotifyMask);
    // Raw rectangles: one event per drawing, with no need to acknowledge each.
    damage_ = XDamageCreate(display_, root, XDamageReportRawRectangles);
    XSync(display_, False);
    return true;
}

void PaintWatcher::arm() {
    XSync(display_, False);
    // Events already queued, including damage from earlier drawing, are read and thrown away.
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
    }
    windows_.clear();
    mapped_.clear();
}

bool PaintWatcher::waitForEvent(Clock::time_point deadline) {
    while (XPending(display_) == 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        pollfd watch{ConnectionNumber(display_), POLLIN, 0};
        // Waits for data on the connection for at most 100 ms at a time; the extra millisecond
        // makes up for the truncation to whole milliseconds, so poll does not wake just short of
        // the deadline.
        poll(&watch, 1, static_cast<int>(std::min<long long>(left.count() + 1, 100)));
    }
    return true;
}

PaintWatcher::Sighting PaintWatcher::waitForFirstPaint(Clock::time_point deadline) {
    Sighting sighting;
    while (!sighting.painted && waitForEvent(deadline)) {
        XEvent event;
        XNextEvent(display_, &event);
        handle(event, sighting);
    }
    return sighting;
}

bool PaintWatcher::waitForWindowsGone(Clock::time_point deadline) {
    Sighting ignored;
    while (!windows_.empty()) {
        if (!waitForEvent(deadline)) return false;
        XEvent event;
        XNextEvent(display_, &event);
        handle(event, ignored);
    }
    // Drops the damage caused by the screen's repairs while the windows went.
    arm();
    return true;
}

void PaintWatcher::handle(const XEvent& event, Sighting& sighting) {
    const Window root = DefaultRootWindow(display_);
    switch (event.type) {
        case CreateNotify:
            if (event.xcreatewindow.parent == root)
                windows_[event.xcreatewindow.window] = {
                    event.xcreatewindow.x, event.xcreatewindow.y, event.xcreatewindow.width,
                    event.xcreatewindow.height};
            return;
        case ConfigureNotify:
            if (const auto found = windows_.find(event.xconfigure.window); found != windows_.end())
                found->second = {event.xconfigure.x, event.xconfigure.y, event.xconfigure.width,
                                 event.xconfigure.height};
            return;
        case MapNotify:
            // Only windows seen created under the root since arm() count, which keeps every entry
            // of mapped_ a key of windows_ and lets drawsIntoMappedWindow use at().
            if (windows_.count(event.xmap.window) == 0) return;
            mapped_.insert(event.xmap.window);
            if (!sighting.mapped) sighting.mapped = Clock::now();
            return;
        case UnmapNotify:
            mapped_.erase(event.xunmap.window);
            return;
        case DestroyNotify:
            mapped_.erase(event.xdestroywindow.window);
            windows_.erase(event.xdestroywindow.window);
            return;
        default:
            break;
    }
    // The Damage event type is offset by the extension's event base, which is known only at run
    // time, so it cannot be a case label; only the first qualifying drawing is stamped.
    if (event.type == damageEventBase_ + XDamageNotify && !sighting.painted &&
        drawsIntoMappedWindow(reinterpret_cast<const XDamageNotifyEvent&>(event)))
        sighting.painted = Clock::now();
}

bool PaintWatcher::drawsIntoMappedWindow(const XDamageNotifyEvent& event) const {
    return std::any_of(mapped_.begin(), mapped_.end(), [&](Window window) {
        const Area& area = windows_.at(window);
        return overlap(event.area.x, event.area.width, area.x, area.width) &&
               overlap(event.area.y, event.area.height, area.y, area.height);
    });
}

}  // namespace tonelark
