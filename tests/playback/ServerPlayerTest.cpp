// The player through a real sound server: a private PulseAudio (or PipeWire, with
// TONELARK_TEST_SOUND_SERVER=pipewire) whose one output is a null sink, and what reaches
// it read back from the sink's monitor.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "PlaybackFixtures.h"
#include "PulseServer.h"
#include "SignalMeasures.h"
#include "playback/PlaySound.h"
#include "playback/SoundPlayer.h"

namespace tonelark {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

using test::kLoop;
using test::kOnce;
constexpr int kSinkRate = 48000;
constexpr double kTone = 1000.0;
constexpr double kAmplitude = 0.5;  // -9.03 dBFS root mean square
constexpr auto kPatience = 10s;

SoundPlayer& player() {
    return SoundPlayer::instance();
}

// Threads of this process.
int threadCount() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/task")) ++count;
    return count;
}

// Times the threads of this process other than the calling one were switched in.
std::uint64_t otherThreadsSwitches() {
    const std::string self = std::to_string(gettid());
    std::uint64_t switches = 0;
    for (const auto& entry : fs::directory_iterator("/proc/self/task")) {
        if (entry.path().filename() == self) continue;
        std::ifstream status(entry.path() / "status");
        for (std::string line; std::getline(status, line);)
            if (line.find("ctxt_switches:") != std::string::npos)
                switches += std::stoull(line.substr(line.find(':') + 1));
    }
    return switches;
}

// Whether the player talks to the PipeWire the tests started natively, as it does
// unless told otherwise.
bool nativePipeWire(const test::PulseServer& server) {
    const char* forced = std::getenv("TONELARK_AUDIO");
    return std::string_view(server.name()) == "PipeWire" &&
           (forced == nullptr || std::string_view(forced) == "pipewire");
}

template <typename Condition>
bool eventually(Condition condition, std::chrono::milliseconds patience = kPatience) {
    const auto deadline = Clock::now() + patience;
    while (!condition()) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

class ServerPlayerTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        server_ = new test::PulseServer(kSinkRate);
        ASSERT_TRUE(server_->start());
        server_->becomeDefault();
    }
    static void TearDownTestSuite() {
        player().shutdown();
        delete server_;
        server_ = nullptr;
    }

    void SetUp() override {
        ASSERT_NE(server_, nullptr);
        player().shutdown();
        std::string pattern = (fs::temp_directory_path() / "tonelark-server-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        player().shutdown();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // A tone of whole cycles at `rate`, `frames` long, starting at phase 0.
    fs::path toneWave(const std::string& name, int rate, int channels, int format,
                      std::size_t frames) const {
        const std::vector<float> mono = test::sines({kTone}, kAmplitude, rate, frames);
        std::vector<float> samples;
        for (float sample : mono) samples.insert(samples.end(), channels, sample);
        const fs::path path = folder_ / name;
        EXPECT_TRUE(test::writeWave(path, format, channels, rate, samples));
        return path;
    }

    // Records the monitor while `play` runs and the sound plays out.
    template <typename Play>
    std::vector<float> record(
        Play play, test::PulseServer::Recorder recorder = test::PulseServer::Recorder::Pulse) {
        EXPECT_TRUE(server_->startRecording(recorder));
        play();
        EXPECT_TRUE(player().waitUntilIdle(kPatience));
        return server_->stopRecording();
    }

    static bool nativePipeWire() { return tonelark::nativePipeWire(*server_); }

    static test::PulseServer* server_;
    fs::path folder_;
};

test::PulseServer* ServerPlayerTest::server_ = nullptr;

// First and one past the last frame of the left channel above -40 dBFS.
std::pair<std::size_t, std::size_t> soundingSpan(const std::vector<float>& stereo) {
    std::size_t first = 0;
    std::size_t end = stereo.size() / 2;
    while (first < end && std::abs(stereo[2 * first]) < 0.01f) ++first;
    while (end > first && std::abs(stereo[2 * (end - 1)]) < 0.01f) --end;
    return {first, end};
}

TEST_F(ServerPlayerTest, AToneArrivesAtItsFrequencyLevelAndLength) {
    struct Case {
        const char* name;
        int rate;
        int channels;
        int format;
        bool exact;  // at the sink's own rate, untouched
    };
    const Case cases[] = {
        {"48 kHz float mono, the sink's rate", 48000, 1, SF_FORMAT_WAV | SF_FORMAT_FLOAT, true},
        {"44.1 kHz 16-bit stereo, converted once", 44100, 2, SF_FORMAT_WAV | SF_FORMAT_PCM_16,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Half a second of whole cycles.
        const auto frames = static_cast<std::size_t>(c.rate / 2);
        const fs::path wave = toneWave("tone.wav", c.rate, c.channels, c.format, frames);
        std::string clients;
        const std::vector<float> heard = record([&] {
            sndPlaySoundA(wave.string(), kOnce);
            eventually([] { return player().progress().framesPlayed > 0; });
            clients = server_->pactl("list sink-inputs");
        });
        // The server knows who plays.
        EXPECT_NE(clients.find("application.name = \"Tonelark\""), std::string::npos) << clients;
        EXPECT_NE(clients.find("application.icon_name = \"org.tonelark.Tonelark\""),
                  std::string::npos)
            << clients;
        // On PipeWire, its own stream, not one through its pulse server.
        if (std::string_view(server_->name()) == "PipeWire") {
            EXPECT_EQ(clients.find("client.api = \"pipewire-pulse\"") == std::string::npos,
                      nativePipeWire())
                << clients;
        }

        const auto [first, end] = soundingSpan(heard);
        ASSERT_GT(end, first) << "nothing was heard";
        // From the first to the last frame above -40 dBFS: all but the tone's two
        // zero-crossing ends, within a frame of the conversion's rounding.
        EXPECT_NEAR(static_cast<double>(end - first), kSinkRate / 2 - 1, c.exact ? 0 : 2);
        const test::Channel left{heard, 2, 0};
        const test::Stretch middle{left, first + 4800, 14400};
        EXPECT_NEAR(test::decibels(test::rms(middle), 1.0), -9.031, 0.05);
        EXPECT_LT(test::largestDeparture(middle, kTone, kSinkRate), c.exact ? 1e-6 : 1e-3);
        if (c.exact) {
            // Bit for bit: the server mixes our one stream at its own rate unchanged.
            const std::vector<float> mono = test::sines({kTone}, kAmplitude, c.rate, frames);
            std::size_t mismatches = 0;
            for (std::size_t i = 0; i < frames; ++i)
                mismatches += heard[2 * (first - 1 + i)] != mono[i] ||
                              heard[2 * (first - 1 + i) + 1] != mono[i];
            EXPECT_EQ(mismatches, 0u);
        }
    }
}

TEST_F(ServerPlayerTest, ALoopedToneHasNoDropouts) {
    // 100 ms of whole cycles, looped for 4 s.
    const fs::path wave =
        toneWave("loop.wav", kSinkRate, 2, SF_FORMAT_WAV | SF_FORMAT_FLOAT, kSinkRate / 10);
    const std::vector<float> heard = record(
        [&] {
            sndPlaySoundA(wave.string(), kLoop);
            std::this_thread::sleep_for(4s);
            sndPlaySoundA("", kOnce);
        },
        test::PulseServer::Recorder::Native);
    const test::ToneFaults faults =
        test::toneFaults(test::Channel{heard, 2, 0}, kTone, kSinkRate, kSinkRate / 100);
    // A sink starved of the processor runs behind the clock: it may have taken less
    // than the 4 s from the stream by the time of the stop.
    EXPECT_GE(faults.blocks, 100);
    EXPECT_EQ(faults.faults, 0) << "of " << faults.blocks << " blocks of 10 ms";
}

TEST_F(ServerPlayerTest, ACutSoundFadesStraightIntoTheNextWithoutAClick) {
    // What the server holds of the first sound comes back: the fade starts where the
    // output is, and the second sound follows it instead of the server's whole buffer.
    const fs::path loop =
        toneWave("loop.wav", kSinkRate, 2, SF_FORMAT_WAV | SF_FORMAT_FLOAT, kSinkRate / 10);
    const fs::path next =
        toneWave("next.wav", kSinkRate, 2, SF_FORMAT_WAV | SF_FORMAT_FLOAT, kSinkRate / 4);
    const std::vector<float> heard = record([&] {
        sndPlaySoundA(loop.string(), kLoop);
        eventually([] { return player().progress().framesPlayed > kSinkRate / 2; });
        sndPlaySoundA(next.string(), kOnce);
    });
    const auto [first, end] = soundingSpan(heard);
    ASSERT_GT(end, first + kSinkRate / 2) << "nothing was heard";
    const test::Channel left{heard, 2, 0};
    // A sine of this level moves at most 0.065 from one frame to the next; a jump in
    // the sound (frames lost or played twice around the cut) moves far more.
    EXPECT_LT(test::largestStep(test::Stretch{left, first, end - first}), 0.1);
    // The silence between the fade and the next sound: the time it took to open and
    // decode, not the server's 100 ms buffer.
    std::size_t longestSilence = 0;
    for (std::size_t at = first, run = 0; at < end; ++at) {
        run = std::abs(left.at(at)) < 0.01f ? run + 1 : 0;
        longestSilence = std::max(longestSilence, run);
    }
    EXPECT_LT(longestSilence, static_cast<std::size_t>(kSinkRate / 20));
    // The next sound is heard whole at its end.
    EXPECT_NEAR(
        test::decibels(test::rms(test::Stretch{left, end - kSinkRate / 8, kSinkRate / 10}), 1.0),
        -9.031, 0.05);
}

// The phase of a fitted sine at frame 0 of the recording, for a stretch from `first`.
double phaseAtStart(const test::FittedSine& sine, std::size_t first) {
    return std::atan2(sine.sine, sine.cosine) - sine.radiansPerFrame * static_cast<double>(first);
}

double amplitudeOf(const test::FittedSine& sine) {
    return std::hypot(sine.cosine, sine.sine);
}

TEST_F(ServerPlayerTest, ALevelChangeIsHeardAtOnceWithoutAClick) {
    // What the server holds of the sound comes back and goes out again at the new level:
    // the change is heard as soon as a Stop would be, not after the server's buffer.
    constexpr float kMinusSixDecibels = 0.501187f;
    const fs::path loop =
        toneWave("loop.wav", kSinkRate, 2, SF_FORMAT_WAV | SF_FORMAT_FLOAT, kSinkRate / 10);
    Clock::duration changeToStop{};
    const std::vector<float> heard = record([&] {
        player().setLevel(1.0f);
        sndPlaySoundA(loop.string(), kLoop);
        eventually([] { return player().progress().framesPlayed > kSinkRate; });
        const auto changed = Clock::now();
        player().setLevel(kMinusSixDecibels);
        std::this_thread::sleep_for(400ms);
        changeToStop = Clock::now() - changed;
        sndPlaySoundA("", kOnce);
    });
    player().setLevel(1.0f);
    const auto [first, end] = soundingSpan(heard);
    ASSERT_GT(end, first + kSinkRate) << "nothing was heard";
    const test::Channel left{heard, 2, 0};

    // Where the level passes halfway down, a period (1 ms) at a time.
    constexpr std::size_t kPeriod = kSinkRate / 1000;
    const double before =
        amplitudeOf(test::fitSine({left, first + kSinkRate / 2, 960}, kTone, kSinkRate));
    const double halfway = before * (1.0 + kMinusSixDecibels) / 2.0;
    std::size_t changed = first + kSinkRate / 2;
    for (;; changed += kPeriod) {
        ASSERT_LT(changed + kPeriod, end) << "the level never changed";
        float peak = 0.0f;
        for (std::size_t at = changed; at < changed + kPeriod; ++at)
            peak = std::max(peak, std::abs(left.at(at)));
        if (peak < halfway) break;
    }
    // From there to the end of the fade that Stop starts: no less than the time between
    // the two requests, so the change was heard no later than a Stop would have been
    // (a little sooner: a level may land closer to what the server has read), and not
    // much more, so it was not heard long after it was asked for either.
    const double heardApart = static_cast<double>(end - changed) / kSinkRate;
    const double askedApart = std::chrono::duration<double>(changeToStop).count();
    // PipeWire takes each at the start of its next cycle, in time but not in the same
    // place within it: the two may land a cycle closer together than they were asked.
    const double cycle = nativePipeWire() ? 512.0 / kSinkRate : 0.0;
    EXPECT_GE(heardApart, askedApart - cycle);
    EXPECT_LT(heardApart, askedApart + 0.03);

    // The same tone, uninterrupted, at 0.501 of the level: no frame lost or played twice
    // where the server's frames were written over.
    const std::size_t ramp = kSinkRate / 100;
    ASSERT_GT(end, changed + ramp + 1920);
    const test::FittedSine was = test::fitSine({left, changed - ramp - 960, 960}, kTone, kSinkRate);
    const test::FittedSine now = test::fitSine({left, changed + ramp, 960}, kTone, kSinkRate);
    EXPECT_NEAR(amplitudeOf(now) / amplitudeOf(was), kMinusSixDecibels, kMinusSixDecibels * 0.005);
    const double drift =
        std::remainder(phaseAtStart(now, changed + ramp) - phaseAtStart(was, changed - ramp - 960),
                       2.0 * std::numbers::pi);
    EXPECT_LT(std::abs(drift), 0.05);
    EXPECT_LT(test::largestDeparture({left, changed + ramp, end - changed - ramp - kSinkRate / 100},
                                     kTone, kSinkRate),
              1e-3);
    // No click: no step larger than the louder tone's own.
    EXPECT_LT(test::largestStep(test::Stretch{left, first, end - first}), 0.07);
}

TEST_F(ServerPlayerTest, TheStreamIsReleasedWhenNothingHasPlayedForAWhile) {
    const int threadsBefore = threadCount();
    const fs::path wave =
        toneWave("short.wav", kSinkRate, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16, kSinkRate / 10);
    sndPlaySoundA(wave.string(), kOnce);
    ASSERT_TRUE(player().waitUntilIdle(kPatience));
    const auto ended = Clock::now();
    EXPECT_EQ(server_->runningStreams(), 1);
    ASSERT_TRUE(eventually([&] { return server_->runningStreams() == 0; }, 15s));
    const auto released = Clock::now() - ended;
    EXPECT_LE(released, 10s);
    EXPECT_GE(released, SoundPlayer::kIdleRelease - 100ms);
    EXPECT_FALSE(player().progress().deviceOpen);
    if (nativePipeWire()) {
        // The stream is kept, inactive: the graph lets the sink sleep (its session manager
        // waits 5 s more), and nothing of ours wakes meanwhile.
        EXPECT_EQ(server_->playbackStreams(), 1);
        EXPECT_TRUE(eventually([&] { return server_->sinkSuspended(); }, 10s));
        // The news that the sink sleeps may still be on its way to the stream.
        std::this_thread::sleep_for(1s);
        const std::uint64_t switchesBefore = otherThreadsSwitches();
        std::this_thread::sleep_for(2s);
        EXPECT_EQ(otherThreadsSwitches(), switchesBefore) << "a thread woke while idle";
    } else {
        EXPECT_EQ(server_->playbackStreams(), 0);
        // Nothing of the player's is left running: no thread of ours, none of SDL's.
        EXPECT_TRUE(eventually([&] { return threadCount() == threadsBefore; }))
            << threadCount() << " threads against " << threadsBefore;
    }

    // The next sound starts the stream again and is heard whole.
    const std::vector<float> heard = record([&] { sndPlaySoundA(wave.string(), kOnce); });
    const auto [first, end] = soundingSpan(heard);
    EXPECT_NEAR(static_cast<double>(end - first), kSinkRate / 10 - 1, 2);
}

TEST_F(ServerPlayerTest, LosingTheServerLeavesThePlayerSilentUntilTheNextPlay) {
    const fs::path wave =
        toneWave("tone.wav", kSinkRate, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16, kSinkRate / 5);
    sndPlaySoundA(wave.string(), kLoop);
    ASSERT_TRUE(eventually([] { return player().progress().framesPlayed > 0; }));
    server_->kill();
    // The looping sound ends with its server; requests while there is none play nothing.
    EXPECT_TRUE(player().waitUntilIdle(kPatience));
    sndPlaySoundA(wave.string(), kOnce);
    EXPECT_TRUE(player().waitUntilIdle(kPatience));

    ASSERT_TRUE(server_->start());
    const std::vector<float> heard = record([&] { sndPlaySoundA(wave.string(), kOnce); });
    const auto [first, end] = soundingSpan(heard);
    EXPECT_NEAR(static_cast<double>(end - first), kSinkRate / 5 - 1, 2);
}

}  // namespace
}  // namespace tonelark
