// The player through real sound servers: a private PulseAudio, then a private PipeWire
// (pipewire, wireplumber and pipewire-pulse), each with a null sink whose monitor is read
// as it plays. On PipeWire the player is measured through its own stream and through
// pipewire-pulse; paplay (both servers) and pw-play (PipeWire) are measured in the same
// run as yardsticks.
//
// - play_dropouts_per_minute: a whole-cycle 1 kHz tone looped for 20 s, ten runs with
//   two busy loops on the machine's cores and ten without; every 10 ms block gets the
//   sine that fits it best, and a run of blocks that do not fit (a gap, a click, a jump
//   in phase) is one dropout. On PipeWire recorded with pw-record, since pipewire-pulse
//   misses cycles of its own.
// - select_to_sound_ms_median (and the worst): from a play request, with the stream
//   already open, to the first sample above -40 dBFS read from the monitor.
// - first_sound_ms_median: the same for the first request after the player has been
//   shut down (the program's first play, less the loading of the player module); and,
//   idle_first_sound_ms_median, for the first after the idle release.
// - level_change_ms_median: from a change of level to the tone passing halfway there.
// - idle_release_s: from the end of a sound to its stream leaving the server, or going
//   inactive.
// - the yardsticks' start_ms_median: from starting the program to its sound.
// Figures of PulseAudio keep their names; the others are prefixed with the server and
// the way to it (pipewire_native_, pipewire_pulse_).
//
// TONELARK_DROPOUT_RUNS sets the runs of each kind (10 by default); TONELARK_BENCH_SETUPS
// the setups to measure (any of pulseaudio, pipewire-native, pipewire-pulse, separated
// by commas; all by default); SDL_AUDIODRIVER, when set, measures that driver of SDL's
// instead of the player's own ways.
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "PlaybackFixtures.h"
#include "PulseServer.h"
#include "SignalMeasures.h"
#include "playback/PlaySound.h"
#include "playback/SoundPlayer.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using tonelark::sndPlaySoundA;
using tonelark::SoundPlayer;

constexpr int kRate = 48000;
constexpr std::uint32_t kOnce = tonelark::SND_ASYNC | tonelark::SND_NODEFAULT;
constexpr std::uint32_t kLoop = kOnce | tonelark::SND_LOOP;
constexpr int kStartRounds = 31;
constexpr int kFirstSoundRounds = 11;
constexpr int kIdleRounds = 5;
constexpr int kYardstickRounds = 11;

double milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

fs::path toneWave(const fs::path& folder, const std::string& name, std::size_t frames) {
    const std::vector<float> mono = tonelark::test::sines({1000.0}, 0.5, kRate, frames);
    std::vector<float> stereo;
    for (float sample : mono) stereo.insert(stereo.end(), {sample, sample});
    const fs::path path = folder / name;
    tonelark::test::writeWave(path, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, kRate, stereo);
    return path;
}

// Reads the monitor as it comes and tells when sound first arrives after being armed,
// or, armed for quiet, when a whole period of the test tone first stays below a level.
class SoundWatch {
  public:
    explicit SoundWatch(int pipe) : pipe_(pipe), reader_([this] { read(); }) {}
    ~SoundWatch() {
        quit_.store(true);
        reader_.join();
    }

    void arm() { armFor(false, 0.01f); }
    void armForQuiet(float below) { armFor(true, below); }
    // When sound arrived after arm(), waiting up to `patience`.
    std::optional<Clock::time_point> heard(Clock::duration patience) const {
        const auto deadline = Clock::now() + patience;
        while (Clock::now() < deadline) {
            if (const auto ticks = heardAt_.load(); ticks != 0)
                return Clock::time_point(Clock::duration(ticks));
            std::this_thread::sleep_for(200us);
        }
        return std::nullopt;
    }

  private:
    void armFor(bool quiet, float level) {
        heardAt_.store(0);
        quiet_.store(quiet);
        level_.store(level);
        armed_.store(true);
    }

    bool found(const float* samples, std::size_t count) const {
        const float level = level_.load();
        const auto loud = [level](float v) { return std::abs(v) > level; };
        if (!quiet_.load()) return std::any_of(samples, samples + count, loud);
        constexpr std::size_t kPeriodSamples = 2 * kRate / 1000;
        for (std::size_t at = 0; at + kPeriodSamples <= count; at += kPeriodSamples)
            if (std::none_of(samples + at, samples + at + kPeriodSamples, loud)) return true;
        return false;
    }

    void read() {
        std::vector<float> buffer(4096);
        pollfd watched{pipe_, POLLIN, 0};
        while (!quit_.load()) {
            if (poll(&watched, 1, 50) <= 0) continue;
            const ssize_t got = ::read(pipe_, buffer.data(), buffer.size() * sizeof(float));
            if (got <= 0) return;
            const auto now = Clock::now();
            const auto samples = static_cast<std::size_t>(got) / sizeof(float);
            if (armed_.load() && found(buffer.data(), samples) && armed_.exchange(false))
                heardAt_.store(now.time_since_epoch().count());
        }
    }

    int pipe_;
    std::atomic<bool> quit_{false};
    std::atomic<bool> armed_{false};
    std::atomic<bool> quiet_{false};
    std::atomic<float> level_{0.01f};
    std::atomic<Clock::rep> heardAt_{0};
    std::thread reader_;
};

// Milliseconds from a request for `wave` to its sound at the monitor; < 0 if none came.
double requestToSound(SoundWatch& watch, const fs::path& wave) {
    watch.arm();
    const auto requested = Clock::now();
    sndPlaySoundA(wave.string(), kOnce);
    const auto heard = watch.heard(2s);
    SoundPlayer::instance().waitUntilIdle(10s);
    std::this_thread::sleep_for(150ms);  // the sound's tail, and a pause as between selections
    return heard ? milliseconds(*heard - requested) : -1.0;
}

// Milliseconds from each of `rounds` changes of level (to -6 dB, while a looped tone
// plays at unity) to the tone at the monitor passing halfway down.
std::vector<double> levelChanges(SoundWatch& watch, const fs::path& loop, int rounds) {
    auto& player = SoundPlayer::instance();
    std::vector<double> times;
    player.setLevel(1.0f);
    sndPlaySoundA(loop.string(), kLoop);
    std::this_thread::sleep_for(500ms);
    for (int round = 0; round < rounds; ++round) {
        // The tone's peak is 0.5; halfway to -6 dB is 0.375.
        watch.armForQuiet(0.4f);
        const auto changed = Clock::now();
        player.setLevel(0.501187f);
        const auto heard = watch.heard(2s);
        times.push_back(heard ? milliseconds(*heard - changed) : -1.0);
        std::this_thread::sleep_for(150ms);
        player.setLevel(1.0f);
        std::this_thread::sleep_for(250ms);
    }
    sndPlaySoundA("", kOnce);
    player.waitUntilIdle(10s);
    return times;
}

// Dropouts in `runs` runs of a tone looped for 20 s.
tonelark::test::ToneFaults loopRuns(tonelark::test::PulseServer& server, const fs::path& loop,
                                    int runs, bool busy) {
    tonelark::test::ToneFaults total;
    for (int run = 0; run < runs; ++run) {
        std::atomic<bool> spinning{busy};
        std::vector<std::thread> loads;
        for (int core = 0; busy && core < 2; ++core)
            loads.emplace_back([&] {
                volatile std::uint64_t count = 0;
                while (spinning.load(std::memory_order_relaxed)) count = count + 1;
            });
        server.startRecording(tonelark::test::PulseServer::Recorder::Native);
        sndPlaySoundA(loop.string(), kLoop);
        std::this_thread::sleep_for(20s);
        sndPlaySoundA("", kOnce);
        SoundPlayer::instance().waitUntilIdle(10s);
        spinning.store(false);
        for (std::thread& load : loads) load.join();
        const std::vector<float> heard = server.stopRecording();
        const auto faults = tonelark::test::toneFaults(tonelark::test::Channel{heard, 2, 0}, 1000.0,
                                                       kRate, kRate / 100);
        std::printf("  run %d%s: %d of %d blocks faulty, %d dropouts\n", run + 1,
                    busy ? " (busy)" : "", faults.faults, faults.blocks, faults.events);
        total.blocks += faults.blocks;
        total.faults += faults.faults;
        total.events += faults.events;
    }
    return total;
}

// Milliseconds from starting `arguments` (a player of the server's) to its sound at
// the monitor, each of `rounds` times; < 0 for a round without sound.
std::vector<double> yardstick(tonelark::test::PulseServer& server, SoundWatch& watch,
                              const std::vector<std::string>& arguments, int rounds) {
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        watch.arm();
        const auto started = Clock::now();
        const pid_t player = server.startClient(arguments);
        if (player < 0) return {-1.0};
        const auto heard = watch.heard(2s);
        int status = 0;
        waitpid(player, &status, 0);
        times.push_back(heard ? milliseconds(*heard - started) : -1.0);
        std::this_thread::sleep_for(150ms);
    }
    return times;
}

struct Setup {
    const char* key;     // as TONELARK_BENCH_SETUPS names it
    const char* prefix;  // of its figures' names
    tonelark::test::PulseServer::Kind kind;
    const char* output;  // TONELARK_AUDIO
    const char* way;     // for what a run prints
};

struct Figures {
    std::vector<double> warm, first, idleFirst, levels;
    double released = 0;
    double dropoutsPerMinute = 0;
    int dropouts = 0;
    double minutes = 0;
};

bool wanted(const Setup& setup) {
    const char* chosen = std::getenv("TONELARK_BENCH_SETUPS");
    if (chosen == nullptr || *chosen == '\0') return true;
    const std::string list = std::string(",") + chosen + ",";
    return list.find(std::string(",") + setup.key + ",") != std::string::npos;
}

double worst(const std::vector<double>& values) {
    return *std::max_element(values.begin(), values.end());
}

bool anyMissing(const std::vector<double>& values) {
    return std::any_of(values.begin(), values.end(), [](double v) { return v < 0; });
}

// Every figure of the player on `server` the way `setup` says; false if a sound or a
// change of level never reached the server.
bool measurePlayer(tonelark::test::PulseServer& server, const fs::path& folder, Figures& figures) {
    auto& player = SoundPlayer::instance();
    const fs::path tone = toneWave(folder, "tone.wav", kRate / 10);
    const fs::path loop = toneWave(folder, "loop.wav", kRate / 10);
    {
        const int pipe = server.streamMonitor(2);
        SoundWatch watch(pipe);
        std::this_thread::sleep_for(300ms);
        for (int round = 0; round < kFirstSoundRounds; ++round) {
            player.shutdown();
            std::this_thread::sleep_for(200ms);
            figures.first.push_back(requestToSound(watch, tone));
        }
        for (int round = 0; round < kStartRounds; ++round)
            figures.warm.push_back(requestToSound(watch, tone));
        figures.levels = levelChanges(watch, loop, kStartRounds);
        // Release when idle, and the first sound after it.
        for (int round = 0; round < kIdleRounds; ++round) {
            sndPlaySoundA(tone.string(), kOnce);
            player.waitUntilIdle(10s);
            const auto ended = Clock::now();
            while (server.runningStreams() > 0 && Clock::now() < ended + 30s)
                std::this_thread::sleep_for(50ms);
            figures.released = std::max(
                figures.released, std::chrono::duration<double>(Clock::now() - ended).count());
            std::this_thread::sleep_for(500ms);
            figures.idleFirst.push_back(requestToSound(watch, tone));
        }
        server.endStream();
        close(pipe);
    }
    const char* runsSetting = std::getenv("TONELARK_DROPOUT_RUNS");
    const int runs = runsSetting != nullptr ? std::max(std::atoi(runsSetting), 0) : 10;
    auto faults = loopRuns(server, loop, runs, false);
    const auto busyFaults = loopRuns(server, loop, runs, true);
    faults.blocks += busyFaults.blocks;
    faults.events += busyFaults.events;
    player.shutdown();
    figures.minutes = faults.blocks / 100.0 / 60.0;
    figures.dropouts = faults.events;
    figures.dropoutsPerMinute = figures.minutes > 0 ? faults.events / figures.minutes : 0.0;
    return !anyMissing(figures.first) && !anyMissing(figures.warm) && !anyMissing(figures.levels) &&
           !anyMissing(figures.idleFirst);
}

void printFigures(const Setup& setup, const Figures& figures, const std::string& way) {
    std::printf(
        "Through a private %s 48 kHz null sink (%s), times to the first sample above "
        "-40 dBFS read from its monitor:\n",
        setup.kind == tonelark::test::PulseServer::Kind::PipeWire ? "PipeWire" : "PulseAudio",
        way.c_str());
    std::printf("  warm start over %d requests: median %.1f ms, worst %.1f ms\n", kStartRounds,
                median(figures.warm), worst(figures.warm));
    std::printf("  first sound over %d requests after shutdown: median %.1f ms\n",
                kFirstSoundRounds, median(figures.first));
    std::printf("  first sound over %d requests after the idle release: median %.1f ms\n",
                kIdleRounds, median(figures.idleFirst));
    std::printf("  a change of level under way over %d changes: median %.1f ms, worst %.1f ms\n",
                kStartRounds, median(figures.levels), worst(figures.levels));
    std::printf("  stream released %.1f s after the sound ended (the latest of %d)\n",
                figures.released, kIdleRounds);
    std::printf("  %d dropouts in %.1f minutes of looped tone, half with two busy loops\n",
                figures.dropouts, figures.minutes);
}

void printNamed(const std::string& prefix, const Figures& figures) {
    std::printf("%sselect_to_sound_ms_median: %.1f\n", prefix.c_str(), median(figures.warm));
    std::printf("%sselect_to_sound_ms_worst: %.1f\n", prefix.c_str(), worst(figures.warm));
    std::printf("%sfirst_sound_ms_median: %.1f\n", prefix.c_str(), median(figures.first));
    std::printf("%sidle_first_sound_ms_median: %.1f\n", prefix.c_str(), median(figures.idleFirst));
    std::printf("%slevel_change_ms_median: %.1f\n", prefix.c_str(), median(figures.levels));
    std::printf("%slevel_change_ms_worst: %.1f\n", prefix.c_str(), worst(figures.levels));
    std::printf("%sidle_release_s: %.1f\n", prefix.c_str(), figures.released);
    std::printf("%splay_dropouts_per_minute: %.2f\n", prefix.c_str(), figures.dropoutsPerMinute);
}

}  // namespace

int main() {
    using Kind = tonelark::test::PulseServer::Kind;
    std::string pattern = (fs::temp_directory_path() / "tonelark-server-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return 1;
    const fs::path folder = pattern;
    // SDL_AUDIODRIVER, if set, measures that driver of SDL's instead of the player's own
    // ways to the server.
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    const std::string sdlDriver = driver != nullptr ? driver : "";
    const Setup setups[] = {
        {"pulseaudio", "", Kind::PulseAudio, "pulse", "the player's libpulse stream"},
        {"pipewire-native", "pipewire_native_", Kind::PipeWire, "pipewire",
         "the player's own PipeWire stream"},
        {"pipewire-pulse", "pipewire_pulse_", Kind::PipeWire, "pulse",
         "the player's libpulse stream through pipewire-pulse"},
    };
    // Per server: the yardsticks' figures, measured once.
    std::vector<std::pair<std::string, std::vector<double>>> yardsticks;
    std::string lastServer;
    bool failed = false;
    std::vector<std::pair<const Setup*, Figures>> measured;
    for (const Setup& setup : setups) {
        if (!wanted(setup)) continue;
        tonelark::test::PulseServer server(kRate, setup.kind);
        if (!server.start()) {
            std::fprintf(stderr, "could not start a private %s server\n", server.name());
            failed = true;
            continue;
        }
        server.becomeDefault();
        if (sdlDriver.empty()) {
            setenv("TONELARK_AUDIO", setup.output, 1);
        } else {
            setenv("SDL_AUDIODRIVER", sdlDriver.c_str(), 1);
            setenv("TONELARK_AUDIO", "sdl", 1);
        }
        const std::string serverPrefix = setup.kind == Kind::PipeWire ? "pipewire_" : "";
        if (serverPrefix + "x" != lastServer) {
            lastServer = serverPrefix + "x";
            const fs::path tone = toneWave(folder, "yardstick.wav", kRate / 10);
            const int pipe = server.streamMonitor(2);
            {
                SoundWatch watch(pipe);
                std::this_thread::sleep_for(300ms);
                yardsticks.emplace_back(
                    serverPrefix + "paplay_start_ms_median",
                    yardstick(server, watch, {"paplay", tone.string()}, kYardstickRounds));
                if (setup.kind == Kind::PipeWire)
                    yardsticks.emplace_back(
                        "pipewire_pw_play_start_ms_median",
                        yardstick(server, watch, {"pw-play", tone.string()}, kYardstickRounds));
            }
            server.endStream();
            close(pipe);
        }
        Figures figures;
        failed = !measurePlayer(server, folder, figures) || failed;
        printFigures(setup, figures,
                     sdlDriver.empty() ? setup.way : "SDL's " + sdlDriver + " driver");
        measured.emplace_back(&setup, figures);
    }
    fs::remove_all(folder);
    if (failed) {
        std::fprintf(stderr,
                     "a server did not start, or a sound or a change of level did not "
                     "reach it\n");
        return 1;
    }
    for (const auto& [name, times] : yardsticks)
        std::printf("Yardstick %s over %d starts (worst %.1f ms)\n", name.c_str(), kYardstickRounds,
                    worst(times));
    for (const auto& [setup, figures] : measured) printNamed(setup->prefix, figures);
    for (const auto& [name, times] : yardsticks)
        std::printf("%s: %.1f\n", name.c_str(), median(times));
    // Against the yardsticks measured in the same run: a player that starts as a new
    // program against ours starting a sound.
    for (const auto& [setup, figures] : measured)
        for (const auto& [name, times] : yardsticks)
            if ((setup->kind == Kind::PipeWire) == (name.rfind("pipewire_", 0) == 0))
                std::printf(
                    "%sfirst_sound_vs_%s: %.2f\n", setup->prefix,
                    name.substr(0, name.size() - std::string("_start_ms_median").size()).c_str(),
                    median(figures.first) / median(times));
    return 0;
}
