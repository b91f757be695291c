// Time from process start to the main window's first paint, for Tonelark against two bare
// Qt programs: one that shows an empty window, and one that shows a window with one label
// (any window with text pays the font set-up, so that is the fair yardstick). They run
// in turn on a private Xvfb, each with a fresh empty home (no saved settings) and no
// sound device.
//
// "First paint" is the first drawing into a top-level window of the program after that
// window is mapped, seen from outside through X Damage: the moment its first frame is
// put on the screen. Neither program is changed or told it is being timed. The time of
// the window's mapping is shown as well, to tell set-up cost from painting cost. As on a
// desktop, every program finds a session bus: a private one, started for the run.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "PaintWatcher.h"
#include "SessionBus.h"
#include "XvfbServer.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using tonelark::PaintWatcher;
using tonelark::SessionBus;
using Clock = PaintWatcher::Clock;

constexpr int kRounds = 25;
constexpr auto kPaintTimeout = std::chrono::seconds(30);
constexpr auto kGoneTimeout = std::chrono::seconds(10);

struct Program {
    std::string path;
    std::vector<double> paintMs;
    std::vector<double> mapMs;
};

double milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    if (values.size() % 2 == 1) return values[middle];
    return (values[middle - 1] + values[middle]) / 2;
}

// Our environment without anything that would change how Qt, SDL, D-Bus or the XDG
// folders behave, plus the private display, session bus, home and settings.
std::vector<std::string> environmentFor(const fs::path& home, const std::string& display,
                                        const std::string& bus) {
    static const char* const kDropped[] = {
        "QT_", "XDG_", "SDL_", "DISPLAY=", "DBUS_", "WAYLAND_DISPLAY=", "HOME="};
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const bool dropped = std::any_of(std::begin(kDropped), std::end(kDropped), [&](auto p) {
            return std::strncmp(*entry, p, std::strlen(p)) == 0;
        });
        if (!dropped) environment.emplace_back(*entry);
    }
    environment.push_back("HOME=" + home.string());
    environment.push_back("XDG_CONFIG_HOME=" + (home / ".config").string());
    environment.push_back("XDG_RUNTIME_DIR=" + (home / "runtime").string());
    environment.push_back("DISPLAY=" + display);
    environment.push_back("DBUS_SESSION_BUS_ADDRESS=" + bus);
    environment.emplace_back("QT_QPA_PLATFORM=xcb");
    environment.emplace_back("SDL_AUDIODRIVER=dummy");
    return environment;
}

// A new empty home for one run; Qt wants its runtime folder private.
fs::path makeHome(const fs::path& base, int run) {
    const fs::path home = base / ("run-" + std::to_string(run));
    fs::create_directories(home / ".config");
    fs::create_directories(home / "runtime");
    fs::permissions(home / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    return home;
}

// Starts the program, waits for its first paint and stops it; false on a failed run.
bool timeOneRun(Program& program, PaintWatcher& watcher, const std::string& display,
                const std::string& bus, const fs::path& home) {
    const std::vector<std::string> environment = environmentFor(home, display, bus);
    tonelark::ChildProcess child;
    watcher.arm();
    const Clock::time_point started = Clock::now();
    if (!child.start(program.path, environment, home.string())) return false;
    const PaintWatcher::Sighting sighting = watcher.waitForFirstPaint(started + kPaintTimeout);
    child.stop();
    if (!watcher.waitForWindowsGone(Clock::now() + kGoneTimeout)) return false;
    if (!sighting.painted || !sighting.mapped) {
        std::fprintf(stderr, "%s: no window painted within %lld s\n", program.path.c_str(),
                     static_cast<long long>(kPaintTimeout.count()));
        return false;
    }
    program.paintMs.push_back(milliseconds(*sighting.painted - started));
    program.mapMs.push_back(milliseconds(*sighting.mapped - started));
    return true;
}

int measure(const fs::path& base) {
    tonelark::XvfbServer server;
    if (!server.start()) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return 1;
    }
    SessionBus bus;
    if (!bus.start()) {
        std::fprintf(stderr, "dbus-daemon did not start a session bus\n");
        return 1;
    }
    PaintWatcher watcher;
    if (!watcher.open(server.display())) {
        std::fprintf(stderr, "cannot watch %s for damage\n", server.display().c_str());
        return 1;
    }
    Program tonelarkProgram{TONELARK_PROGRAM, {}, {}};
    Program bareProgram{BARE_PROGRAM, {}, {}};
    Program labelProgram{LABEL_PROGRAM, {}, {}};
    std::vector<Program*> programs = {&tonelarkProgram, &bareProgram, &labelProgram};
    int run = 0;
    // One discarded run each warms the page cache and any font cache.
    for (Program* program : programs) {
        if (!timeOneRun(*program, watcher, server.display(), bus.address(), makeHome(base, run++)))
            return 1;
        program->paintMs.clear();
        program->mapMs.clear();
    }
    // Rotate which goes first, so that none always follows the same one.
    for (int round = 0; round < kRounds; ++round) {
        for (Program* program : programs)
            if (!timeOneRun(*program, watcher, server.display(), bus.address(),
                            makeHome(base, run++)))
                return 1;
        std::rotate(programs.begin(), programs.begin() + 1, programs.end());
    }
    const double tonelarkMs = median(tonelarkProgram.paintMs);
    const double bareMs = median(bareProgram.paintMs);
    const double labelMs = median(labelProgram.paintMs);
    std::printf(
        "startup (medians of %d runs each): first map %.1f ms against %.1f ms bare, "
        "%.1f ms with a label\n",
        kRounds, median(tonelarkProgram.mapMs), median(bareProgram.mapMs),
        median(labelProgram.mapMs));
    std::printf("startup_tonelark_ms: %.1f\n", tonelarkMs);
    std::printf("startup_bare_qt_ms: %.1f\n", bareMs);
    std::printf("startup_qt_label_ms: %.1f\n", labelMs);
    std::printf("startup_vs_bare_qt: %.3f\n", tonelarkMs / bareMs);
    std::printf("startup_vs_qt_label: %.3f\n", tonelarkMs / labelMs);
    return 0;
}

}  // namespace

int main() {
    std::string pattern = (fs::temp_directory_path() / "startup-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path base = pattern;
    const int status = measure(base);
    std::error_code ignored;
    fs::remove_all(base, ignored);
    return status;
}
