// The playhead's cost: the program's CPU time, as a share of one core, while a 10 s file
// plays through the player module with the strip shown and the playhead moving, less
// the same with Show Graph off (no playhead). The window is on a private Xvfb at twice
// the usual pixel density; the line moves once a column, about 30 times a second here.
// Beside it, the same for the window's thread alone, and two yardsticks measured in the
// same run at the same rate: a timer that only wakes, and one that repaints a one-pixel
// column, the plainest way to move a line.
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QPainter>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "XvfbServer.h"
#include "app/window/frmPlay.h"
#include "browse/DirListBox.h"
#include "browse/FileListBox.h"
#include "browse/FixedVolumeSource.h"
#include "display/PictureBox.h"
#include "playback/PlayerModule.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRate = 44100;
constexpr int kSeconds = 10;
constexpr int kRounds = 2;

// Runs the event loop for `ms` milliseconds.
void wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

double processSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The time of the window's thread alone, where the playhead does all its work: the
// player's threads do the same in both runs and only add their noise to the process's time.
double windowThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double wallSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void writeTone(const fs::path& path) {
    const std::uint32_t frames = kRate * kSeconds;
    const std::uint32_t dataBytes = frames * 2;
    auto le32 = [](std::FILE* f, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) std::fputc(static_cast<int>((v >> (8 * i)) & 0xff), f);
    };
    auto le16 = [](std::FILE* f, std::uint32_t v) {
        std::fputc(static_cast<int>(v & 0xff), f);
        std::fputc(static_cast<int>((v >> 8) & 0xff), f);
    };
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return;
    std::fputs("RIFF", f);
    le32(f, 36 + dataBytes);
    std::fputs("WAVEfmt ", f);
    le32(f, 16);
    le16(f, 1);
    le16(f, 1);
    le32(f, kRate);
    le32(f, kRate * 2);
    le16(f, 2);
    le16(f, 16);
    std::fputs("data", f);
    le32(f, dataBytes);
    for (std::uint32_t n = 0; n < frames; ++n) le16(f, (n % 100) * 300);
    std::fclose(f);
}

// A one-pixel column in black, opaque: about the smallest repaint a window can ask for.
class BlackColumn : public QWidget {
  public:
    explicit BlackColumn(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), Qt::black);
        ++paints;
    }

  public:
    int paints = 0;
};

// Counts the strip's repaints.
class PaintCounter : public QObject {
  public:
    int paints = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return QObject::eventFilter(watched, event);
    }
};

struct Run {
    double cpuSeconds;
    double windowThreadSeconds;
    double wallSeconds;
    int paints;
};

// Plays the file from the start and waits until it is no longer heard.
Run playOnce(tonelark::frmPlay& window, tonelark::PlayerModule& player, PaintCounter& counter) {
    counter.paints = 0;
    const double cpu = processSeconds();
    const double thread = windowThreadSeconds();
    const double wall = wallSeconds();
    window.cmdPlay->click();
    wait(200);
    while (player.position().playing) wait(50);
    return {processSeconds() - cpu, windowThreadSeconds() - thread, wallSeconds() - wall,
            counter.paints};
}

}  // namespace

int main(int argc, char** argv) {
    tonelark::XvfbServer server;
    if (!server.start()) {
        std::fprintf(stderr, "no Xvfb\n");
        return 1;
    }
    ::setenv("DISPLAY", server.display().c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    ::setenv("QT_SCALE_FACTOR", "2", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);

    std::string pattern = (fs::temp_directory_path() / "playhead-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return 1;
    const fs::path folder = pattern;
    writeTone(folder / "take.wav");

    static tonelark::PlayerModule player({TONELARK_BENCH_PLAYER_MODULE});
    tonelark::frmPlay::Services services;
    services.volumes = std::make_shared<tonelark::FixedVolumeSource>(std::vector<std::string>{"/"});
    services.programFolder = folder.string();
    services.homeFolder = folder.string();
    services.playSound = [](const std::string& name, std::uint32_t flags) {
        return player.request(name, flags);
    };
    services.playSoundFrom = [](const std::string& name, std::uint32_t flags, std::int64_t at) {
        return player.request(name, flags, at);
    };
    services.soundPosition = [] { return player.position(); };
    services.setLevel = [](float gain) { player.setLevel(gain); };
    tonelark::frmPlay window(services);
    window.show();
    window.Dir1->setPath(folder.string());
    window.File1->setCurrentRow(0);
    PaintCounter counter;
    window.waveForm->installEventFilter(&counter);
    wait(500);

    // Once to load the module and open the device (which also gives the rate of the strip's
    // paints), then the measured runs in turn, so that a busy moment of the machine does not
    // fall on one side only: shown, hidden, and two yardsticks with the strip hidden. The
    // first is a timer that only wakes at that rate, the floor of anything that moves that
    // often; the second also repaints a one-pixel column of the window each time, the plainest
    // way to move a line (the window system must finish reading the last copy of those pixels
    // before they are painted again, which the playhead's step avoids).
    const Run warm = playOnce(window, player, counter);
    const double paintsPerSecond = warm.paints / warm.wallSeconds;
    // At the top left of the window's client area, which stays in view with the strip hidden.
    BlackColumn column(window.centralWidget());
    column.setGeometry(0, 0, 1,
                       std::min(window.waveForm->height(), window.centralWidget()->height()));
    bool repaintColumn = false;
    QTimer floorTimer;
    floorTimer.setTimerType(Qt::PreciseTimer);
    floorTimer.setInterval(static_cast<int>(std::lround(1000.0 / std::max(1.0, paintsPerSecond))));
    QObject::connect(&floorTimer, &QTimer::timeout, [&] {
        ++counter.paints;
        if (repaintColumn) column.update();
    });
    Run shown{};
    Run hidden{};
    Run wakeFloor{};
    Run repaintFloor{};
    for (int round = 0; round < kRounds; ++round) {
        for (Run* total : {&shown, &hidden, &wakeFloor, &repaintFloor}) {
            const bool floor = total == &wakeFloor || total == &repaintFloor;
            repaintColumn = total == &repaintFloor;
            column.setVisible(repaintColumn);
            if (floor) floorTimer.start();
            const Run run = playOnce(window, player, counter);
            floorTimer.stop();
            total->cpuSeconds += run.cpuSeconds;
            total->windowThreadSeconds += run.windowThreadSeconds;
            total->wallSeconds += run.wallSeconds;
            total->paints += run.paints;
            // Show Graph goes off after the shown run and on again after the last floor.
            if (total == &shown || total == &repaintFloor) window.mnuOptionsShowGraph->trigger();
        }
    }
    fs::remove_all(folder);

    const auto percent = [](double seconds, const Run& run) {
        return 100.0 * seconds / run.wallSeconds;
    };
    // The window thread's share above the hidden runs'.
    const auto threadPercent = [&](const Run& run) {
        return percent(run.windowThreadSeconds, run) - percent(hidden.windowThreadSeconds, hidden);
    };
    const double shownPercent = percent(shown.cpuSeconds, shown);
    const double hiddenPercent = percent(hidden.cpuSeconds, hidden);
    const double playhead = threadPercent(shown);
    const double repaint = threadPercent(repaintFloor);
    std::printf("playhead_strip_paints_per_second: %.1f\n", shown.paints / shown.wallSeconds);
    std::printf("floor_wakeups_per_second: %.1f\n", wakeFloor.paints / wakeFloor.wallSeconds);
    std::printf("playback_graph_shown_cpu_percent: %.2f\n", shownPercent);
    std::printf("playback_graph_hidden_cpu_percent: %.2f\n", hiddenPercent);
    std::printf("playhead_cpu_percent: %.2f\n", shownPercent - hiddenPercent);
    std::printf("one_column_paints_per_second: %.1f\n", column.paints / repaintFloor.wallSeconds);
    std::printf("playhead_window_thread_cpu_percent: %.2f\n", playhead);
    std::printf("bare_timer_window_thread_cpu_percent: %.2f\n", threadPercent(wakeFloor));
    std::printf("one_column_repaint_window_thread_cpu_percent: %.2f\n", repaint);
    std::printf("playhead_vs_one_column_repaint: %.2f\n", playhead / std::max(0.01, repaint));
    return 0;
}
