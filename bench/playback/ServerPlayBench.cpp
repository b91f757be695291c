// The player through a real sound server: a private PulseAudio with a null sink, whose
// monitor is read as it plays (PipeWire's pulse server with TONELARK_TEST_SOUND_SERVER=pipewire).
//
// - play_dropouts_per_minute: a whole-cycle 1 kHz tone looped for 20 s, ten runs with
//   two busy loops on the machine's cores and ten without; every 10 ms block gets the
//   sine that fits it best, and a run of blocks that do not fit (a gap, a click, a jump
//   in phase) is one dropout.
// - select_to_sound_ms_median (and the worst): from a play request, with the stream
//   already open, to the first sample above -40 dBFS read from the monitor.
// - first_sound_ms_median: the same for the first request after the player has been
//   shut down (the program's first play, less the loading of the player module).
// - idle_release_s: from the end of a sound to its stream leaving the server.
//
// TONELARK_DROPOUT_RUNS sets the runs of each kind (10 by default); SDL_AUDIODRIVER, when
// set, measures that driver of SDL's instead.
#include <poll.h>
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
        server.startRecording();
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

}  // namespace

int main() {
    std::string pattern = (fs::temp_directory_path() / "tonelark-server-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return 1;
    const fs::path folder = pattern;
    tonelark::test::PulseServer server(kRate);
    if (!server.start()) {
        std::fprintf(stderr, "could not start a private %s server\n", server.name());
        fs::remove_all(folder);
        return 1;
    }
    // SDL_AUDIODRIVER, if set, measures that driver of SDL's instead of the player's own
    // way to the server.
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    const std::string chosen = driver != nullptr ? driver : "";
    server.becomeDefault();
    if (!chosen.empty()) setenv("SDL_AUDIODRIVER", chosen.c_str(), 1);
    auto& player = SoundPlayer::instance();
    const fs::path tone = toneWave(folder, "tone.wav", kRate / 10);
    const fs::path loop = toneWave(folder, "loop.wav", kRate / 10);
    bool failed = false;

    // Start: cold (after shutdown) and warm.
    std::vector<double> first;
    std::vector<double> warm;
    std::vector<double> levels;
    {
        const int pipe = server.streamMonitor(2);
        SoundWatch watch(pipe);
        std::this_thread::sleep_for(300ms);
        for (int round = 0; round < kFirstSoundRounds; ++round) {
            player.shutdown();
            std::this_thread::sleep_for(200ms);
            first.push_back(requestToSound(watch, tone));
        }
        for (int round = 0; round < kStartRounds; ++round)
            warm.push_back(requestToSound(watch, tone));
        levels = levelChanges(watch, loop, kStartRounds);
        server.endStream();
        close(pipe);
    }
    failed = std::min(*std::min_element(first.begin(), first.end()),
                      *std::min_element(warm.begin(), warm.end())) < 0 ||
             *std::min_element(levels.begin(), levels.end()) < 0;

    // Release when idle.
    sndPlaySoundA(tone.string(), kOnce);
    player.waitUntilIdle(10s);
    const auto ended = Clock::now();
    while (server.playbackStreams() > 0 && Clock::now() < ended + 30s)
        std::this_thread::sleep_for(50ms);
    const double released = std::chrono::duration<double>(Clock::now() - ended).count();

    // Dropouts.
    const char* runsSetting = std::getenv("TONELARK_DROPOUT_RUNS");
    const int runs = runsSetting != nullptr ? std::max(std::atoi(runsSetting), 0) : 10;
    auto faults = loopRuns(server, loop, runs, false);
    const auto busyFaults = loopRuns(server, loop, runs, true);
    faults.blocks += busyFaults.blocks;
    faults.events += busyFaults.events;
    player.shutdown();
    fs::remove_all(folder);
    if (failed) {
        std::fprintf(stderr, "a sound or a change of level did not reach the server\n");
        return 1;
    }

    const double minutes = faults.blocks / 100.0 / 60.0;
    std::printf(
        "Through a private %s 48 kHz null sink (%s), times to the first sample "
        "above -40 dBFS read from its monitor:\n",
        server.name(),
        chosen.empty() ? "the player's own stream" : ("SDL's " + chosen + " driver").c_str());
    std::printf(
        "  warm start over %d requests: median %.1f ms, worst %.1f ms (goal: median <= 30, "
        "worst <= 45)\n",
        kStartRounds, median(warm), *std::max_element(warm.begin(), warm.end()));
    std::printf("  first sound over %d requests after shutdown: median %.1f ms (goal <= 60)\n",
                kFirstSoundRounds, median(first));
    std::printf(
        "  a change of level under way over %d changes: median %.1f ms, worst %.1f ms "
        "(goal <= 20)\n",
        kStartRounds, median(levels), *std::max_element(levels.begin(), levels.end()));
    std::printf("  stream released %.1f s after the sound ended (goal <= 10)\n", released);
    std::printf(
        "  %d dropouts in %.1f minutes of looped tone, %d runs of 20 s with two busy loops "
        "and %d without (goal 0)\n",
        faults.events, minutes, runs, runs);
    std::printf("select_to_sound_ms_median: %.1f\n", median(warm));
    std::printf("select_to_sound_ms_worst: %.1f\n", *std::max_element(warm.begin(), warm.end()));
    std::printf("first_sound_ms_median: %.1f\n", median(first));
    std::printf("level_change_ms_median: %.1f\n", median(levels));
    std::printf("level_change_ms_worst: %.1f\n", *std::max_element(levels.begin(), levels.end()));
    std::printf("idle_release_s: %.1f\n", released);
    std::printf("play_dropouts_per_minute: %.2f\n", minutes > 0 ? faults.events / minutes : 0.0);
    return 0;
}
