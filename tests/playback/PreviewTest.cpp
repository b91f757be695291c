// Auditioning on SDL's disk driver: a sound that starts at a frame, the position of what
// is heard, and the preview level (its gain, its ramp, and unity left untouched).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "DiskPlayerTest.h"
#include "SignalMeasures.h"

namespace tonelark {
namespace {

using namespace test;
using namespace std::chrono_literals;

class PreviewTest : public DiskPlayerTest {
  protected:
    void TearDown() override {
        player().setLevel(1.0f);
        DiskPlayerTest::TearDown();
    }

    // A looped mono 1 kHz tone at `amplitude` whose phase keeps every frame off zero.
    std::filesystem::path tone(double amplitude) {
        return floatWave("tone.wav", 1, kDeviceRate,
                         sines({1000.0}, amplitude, kDeviceRate, kDeviceRate / 20, 0, 0.5));
    }

    // Plays `wave` looped until `frames` device frames went out, then stops; the output.
    std::vector<float> loopFor(const std::filesystem::path& wave, std::uint64_t frames) {
        sndPlaySoundA(wave.string(), kLoop);
        EXPECT_TRUE(waitForFramesPlayed(frames));
        sndPlaySoundA("", kOnce);
        return captured();
    }
};

TEST_F(PreviewTest, ASoundStartsAtTheFrameAskedForAndALoopThenPlaysTheWholeFile) {
    const std::int64_t frames = 20000;
    const auto wave = indexedWave("take.wav", frames);
    struct Case {
        const char* name;
        std::int64_t start;
        bool loop;
    };
    const Case cases[] = {
        {"once from the middle", 12345, false},
        {"once from the last frame", frames - 1, false},
        {"once from beyond the end", frames + 10, false},
        {"looped from three quarters", 15000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.loop) {
            sndPlaySoundFrom(wave.string(), kOnce, c.start);
            auto runs = capturedRuns(frames);
            if (c.start >= frames) {
                EXPECT_TRUE(runs.empty() || (runs.size() == 1 && runs[0].first == -1))
                    << describe(runs);
            } else {
                ASSERT_EQ(runs.size(), 2u) << describe(runs);
                EXPECT_EQ(runs[0], (OutputRun{c.start, frames - c.start}));
                EXPECT_EQ(runs[1].first, -1);
            }
        } else {
            sndPlaySoundFrom(wave.string(), kLoop, c.start);
            ASSERT_TRUE(waitForFramesPlayed(static_cast<std::uint64_t>(frames - c.start + frames)));
            sndPlaySoundA("", kOnce);
            auto runs = capturedRuns(frames);
            takeOutFades(runs);
            ASSERT_GE(runs.size(), 3u) << describe(runs);
            EXPECT_EQ(runs[0], (OutputRun{c.start, frames - c.start})) << describe(runs);
            EXPECT_EQ(runs[1], (OutputRun{0, frames})) << describe(runs);
        }
        freshOutput();
    }
}

TEST_F(PreviewTest, ThePositionIsTheFileFrameHeardAndWrapsWithALoop) {
    struct Case {
        const char* name;
        int rate;
        std::int64_t frames;
        std::int64_t start;
        bool loop;
    };
    const Case cases[] = {
        {"once from a frame", kDeviceRate, 200000, 50000, false},
        {"a loop of 3000 frames", kDeviceRate, 3000, 1000, true},
        {"at half the device's rate", kDeviceRate / 2, 100000, 20000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto wave = indexedWave("take.wav", c.frames, c.rate);
        EXPECT_FALSE(player().position().playing);
        sndPlaySoundFrom(wave.string(), c.loop ? kLoop : kOnce, c.start);
        EXPECT_TRUE(player().position().playing);
        ASSERT_TRUE(waitForFramesPlayed(20 * kPeriodFrames));
        std::int64_t last = -1;
        for (int look = 0; look < 20; ++look) {
            const SoundPlayer::Position heard = player().position();
            const std::uint64_t played = player().progress().framesPlayed;
            ASSERT_TRUE(heard.playing);
            ASSERT_GE(heard.frame, 0);
            ASSERT_LT(heard.frame, c.frames);
            if (!c.loop) {
                // Never ahead of what the device was given, never behind the start.
                const double ratio = static_cast<double>(c.rate) / kDeviceRate;
                EXPECT_GE(heard.frame, c.start);
                EXPECT_LE(heard.frame, c.start + static_cast<std::int64_t>(played * ratio) + 1);
                EXPECT_GE(heard.frame, last);
            }
            last = heard.frame;
            std::this_thread::sleep_for(2ms);
        }
        sndPlaySoundA("", kOnce);
        EXPECT_FALSE(player().position().playing);
        freshOutput();
    }
}

TEST_F(PreviewTest, ASoundOnceIsPlayingUntilItsLastFrameIsHeard) {
    const auto wave = indexedWave("short.wav", 3000);
    sndPlaySoundA(wave.string(), kOnce);
    ASSERT_TRUE(player().waitUntilIdle(kPatience));
    // The device's last period is still to be heard when the player is done with it;
    // then the sound is over.
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (player().position().playing && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    EXPECT_FALSE(player().position().playing);
}

TEST_F(PreviewTest, MinusSixDecibelsIsHalfTheAmplitudeAndUnityIsBitExact) {
    const auto wave = tone(0.8);
    const auto steady = [](const std::vector<float>& output) {
        const std::size_t from = firstSoundFrame(output, 2) + kDeviceRate / 50;
        const FittedSine fitted = fitSine({{output, 2, 0}, from, 2048}, 1000.0, kDeviceRate);
        return std::hypot(fitted.cosine, fitted.sine);
    };
    const double unity = steady(loopFor(wave, 8 * kPeriodFrames));
    freshOutput();
    player().setLevel(static_cast<float>(std::pow(10.0, -6.0 / 20.0)));
    const double lowered = steady(loopFor(wave, 8 * kPeriodFrames));
    freshOutput();
    EXPECT_NEAR(lowered / unity, 0.501, 0.501 * 0.005);

    // Back at unity every frame goes out as the file has it.
    player().setLevel(1.0f);
    expectPlayedBitForBit(indexedWave("exact.wav", 3000), 3000);
}

TEST_F(PreviewTest, ALevelChangeDuringASoundRampsWithinTwentyMillisecondsWithoutAClick) {
    const double amplitude = 0.8;
    const float half = 0.5f;
    const auto wave = tone(amplitude);
    // A try spoiled by a starved player (whose gap is a click of its own) is made again.
    for (int attempt = 1; attempt <= 3; ++attempt) {
        SCOPED_TRACE(attempt);
        const std::uint64_t starvedBefore = player().progress().starvedFrames;
        sndPlaySoundA(wave.string(), kLoop);
        ASSERT_TRUE(waitForFramesPlayed(8 * kPeriodFrames));
        const std::uint64_t before = player().progress().framesPlayed;
        player().setLevel(half);
        const std::uint64_t after = player().progress().framesPlayed;
        ASSERT_TRUE(waitForFramesPlayed(after + 8 * kPeriodFrames));
        sndPlaySoundA("", kOnce);
        const auto output = captured();
        freshOutput();
        player().setLevel(1.0f);
        if (starvedSince(starvedBefore) && attempt < 3) continue;

        const Channel heard{output, 2, 0};
        const std::size_t start = firstSoundFrame(output, 2);
        const std::size_t steadyFrom = start + kDeviceRate / 50;
        const FittedSine full = fitSine({heard, steadyFrom, 2048}, 1000.0, kDeviceRate);
        std::size_t change = steadyFrom;
        while (change < heard.frames() &&
               std::abs(heard.at(change) - full.at(static_cast<double>(change - steadyFrom))) <
                   1e-3)
            ++change;
        // Frames already handed to the device cannot change (but for those of a period
        // being handed over at the moment); the next ones do, and the new level is
        // reached within 20 ms of them.
        EXPECT_GE(change + kPeriodFrames, start + before);
        EXPECT_LE(change, start + after);
        const std::size_t ms20 = kDeviceRate / 50;
        const FittedSine lowered = fitSine({heard, change + ms20, 2048}, 1000.0, kDeviceRate);
        EXPECT_NEAR(std::hypot(lowered.cosine, lowered.sine), amplitude * half, 1e-3);
        EXPECT_LT(largestDeparture({heard, change + ms20, 2048}, 1000.0, kDeviceRate), 1e-3);
        // No step larger than the tone's own (0.114 at full level) and the fade's.
        EXPECT_LE(largestStep({heard, steadyFrom, change + ms20 + 2048 - steadyFrom}), 0.15);
        break;
    }
}

}  // namespace
}  // namespace tonelark
