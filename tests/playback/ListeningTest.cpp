// What a listener hears, measured on SDL's disk driver: of files at rates other than the
// device's, the whole sound to its last frame, a flat passband, no aliases, seamless
// loops; and of a sound that Stop or a new request cuts short, no click.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "DiskPlayerTest.h"
#include "SignalMeasures.h"

namespace tonelark {
namespace {

using namespace test;

// A sound of up to this many device frames is decoded whole before it starts (the
// player's prebuffer), so a busy machine cannot leave gaps in it.
constexpr std::size_t kGaplessFrames = 16384;

class ListeningTest : public DiskPlayerTest {
  protected:
    // Plays a mono float file of `samples` at `rate` once; returns what the device got.
    std::vector<float> playOnce(const std::vector<float>& samples, int rate) {
        const auto wave = floatWave("sound.wav", 1, rate, samples);
        sndPlaySoundA(wave.string(), kOnce);
        EXPECT_TRUE(player().waitUntilIdle(kPatience));
        return captured();
    }
};

Channel left(const std::vector<float>& stereo) {
    return {stereo, 2, 0};
}

TEST_F(ListeningTest, EveryRateFrom8To384kHzPlaysWholeToItsLastFrame) {
    // A 1 kHz tone of a tenth of a second that starts and ends loud, so that its first
    // and last frames are found in the output.
    const int rates[] = {8000, 11025, 22050, 32000, 44099, 48000, 88200, 96000, 192000, 384000};
    const double amplitude = 0.5;
    for (int rate : rates) {
        SCOPED_TRACE(rate);
        const auto frames = static_cast<std::size_t>(rate / 10);
        std::vector<float> samples(frames);
        for (std::size_t n = 0; n < frames; ++n)
            samples[n] = static_cast<float>(amplitude * std::cos(2.0 * std::numbers::pi * 1000.0 *
                                                                 static_cast<double>(n) / rate));
        const auto output = playOnce(samples, rate);
        const std::size_t start = firstSoundFrame(output, 2);
        const std::size_t end = endOfSound(output, 2);
        const double expected = static_cast<double>(frames) * kDeviceRate / rate;
        EXPECT_NEAR(static_cast<double>(end - start), expected, 1.0);
        // The tone holds its level in the middle and in its last 10 ms before the final
        // 2 ms, where the end's own edge is.
        const std::size_t ms = kDeviceRate / 1000;
        const double middle =
            toneAmplitude({left(output), start + 30 * ms, 40 * ms}, 1000.0, kDeviceRate);
        const double tail =
            toneAmplitude({left(output), end - 12 * ms, 10 * ms}, 1000.0, kDeviceRate);
        EXPECT_NEAR(decibels(middle, amplitude), 0.0, 0.1);
        EXPECT_NEAR(decibels(tail, amplitude), 0.0, 0.1);
        freshOutput();
    }
}

TEST_F(ListeningTest, PassbandIsFlatTo18kHz) {
    const std::vector<double> tones = {20, 100, 1000, 5000, 10000, 15000, 17000, 18000};
    const double amplitude = 0.1;
    struct Case {
        int fileRate;
        int deviceRate;
    };
    for (const Case c : {Case{48000, 44100}, Case{96000, 44100}, Case{44100, 48000}}) {
        SCOPED_TRACE(testing::Message() << c.fileRate << " -> " << c.deviceRate);
        reopenAt(c.deviceRate);
        // 0.34 s, measured over 0.3 s from 20 ms in: 6 cycles of the lowest tone, whose
        // mirror image at -20 Hz is 12 bins away, beyond the window's main lobe.
        const auto samples = sines(tones, amplitude, c.fileRate, c.fileRate * 34 / 100);
        ASSERT_LE(samples.size() * c.deviceRate / c.fileRate, kGaplessFrames);
        const auto output = playOnce(samples, c.fileRate);
        const std::size_t start = firstSoundFrame(output, 2) + c.deviceRate / 50;
        const auto length = static_cast<std::size_t>(c.deviceRate * 3 / 10);
        ASSERT_GE(output.size() / 2, start + length);
        const Stretch heard{left(output), start, length};
        const Stretch inFile{{samples, 1, 0},
                             static_cast<std::size_t>(c.fileRate / 50),
                             static_cast<std::size_t>(c.fileRate * 3 / 10)};
        for (double tone : tones) {
            SCOPED_TRACE(tone);
            const double change = decibels(toneAmplitude(heard, tone, c.deviceRate),
                                           toneAmplitude(inFile, tone, c.fileRate));
            EXPECT_NEAR(change, 0.0, 0.1);
        }
    }
}

TEST_F(ListeningTest, TonesAboveTheDevicesRangeLeaveNoAlias) {
    // Played through a converter without a proper low-pass filter, the tone folds back
    // into the audible range: 30 kHz at 96 kHz comes out at 14.1 kHz on a 44.1 kHz device.
    struct Case {
        int rate;
        double tone;
    };
    const double amplitude = 0.5;
    for (const Case c : {Case{96000, 30000.0}, Case{48000, 23000.0}}) {
        SCOPED_TRACE(testing::Message() << c.tone << " Hz at " << c.rate);
        // A third of a second, faded in and out over 20 ms so that its edges hold
        // nothing audible.
        const auto samples = sines({c.tone}, amplitude, c.rate, c.rate / 3, c.rate / 50);
        const auto output = playOnce(samples, c.rate);
        ASSERT_GE(output.size() / 2, static_cast<std::size_t>(kDeviceRate / 3));
        // Anything at all in the output is the tone folded back; its loudest 10 ms.
        const double loudest = loudestRms(left(output), kDeviceRate / 100);
        EXPECT_LE(decibels(loudest, amplitude / std::sqrt(2.0)), -100.0);
        freshOutput();
    }
}

TEST_F(ListeningTest, ALoopGoesThroughTheConverterAsOneSteadyTone) {
    // 100 cycles of 1 kHz at 48 kHz, looped: the device must hear an unbroken 1 kHz tone
    // across every seam, as if the file were endless.
    const int rate = 48000;
    const std::size_t frames = 4800;
    const auto wave = floatWave("loop.wav", 1, rate, sines({1000.0}, 0.5, rate, frames));
    const std::uint64_t pass = frames * kDeviceRate / rate;
    // A loop is longer than the prebuffer: a gap left by a starved player is not the
    // converter's, so such a try is made again.
    for (int attempt = 1; attempt <= 3; ++attempt) {
        SCOPED_TRACE(attempt);
        const std::uint64_t starvedBefore = player().progress().starvedFrames;
        sndPlaySoundA(wave.string(), kLoop);
        ASSERT_TRUE(waitForFramesPlayed(5 * pass));
        sndPlaySoundA("", kOnce);
        const auto output = captured();
        if (starvedSince(starvedBefore) && attempt < 3) {
            freshOutput();
            continue;
        }
        // From 20 ms in (the converter's own start) across three seams.
        const std::size_t start = firstSoundFrame(output, 2) + kDeviceRate / 50;
        ASSERT_GE(output.size() / 2, start + 3 * pass + kDeviceRate / 50);
        const double departure = largestDeparture(
            {left(output), start, 3 * pass + kDeviceRate / 50}, 1000.0, kDeviceRate);
        EXPECT_LE(decibels(departure, 0.5), -90.0);
        break;
    }
}

TEST_F(ListeningTest, AtTheDevicesOwnRateEveryFrameIsPassedBitForBit) {
    for (int rate : {44100, 48000}) {
        SCOPED_TRACE(rate);
        reopenAt(rate);
        expectPlayedBitForBit(indexedWave("exact.wav", 3000, rate), 3000);
    }
}

TEST_F(ListeningTest, ACutSoundFadesOutWithoutAClick) {
    // A 1 kHz sine at 0.8 of full scale steps by at most 0.114 from one frame to the next
    // at 44.1 kHz; stopping it dead mid-wave steps by up to 0.8.
    const double amplitude = 0.8;
    const double stepAllowed = 0.15;
    const std::int64_t nextFrames = 3000;
    struct Case {
        const char* name;
        int rate;
        bool byStop;  // else by a request for another sound
    };
    const Case cases[] = {
        {"Stop", kDeviceRate, true},
        {"a new request", kDeviceRate, false},
        {"Stop, converted from 48 kHz", 48000, true},
    };
    const auto next = indexedWave("next.wav", nextFrames);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 50 cycles, looped: a steady tone that is surely sounding when it is cut. Its
        // phase keeps every frame off zero, so that no frame of the fade reads as silence.
        const auto wave = floatWave("tone.wav", 1, c.rate,
                                    sines({1000.0}, amplitude, c.rate, c.rate / 20, 0, 0.5));
        // A loop is longer than the prebuffer: a try spoiled by a starved player (whose
        // gap is a click of its own) is made again.
        for (int attempt = 1; attempt <= 3; ++attempt) {
            SCOPED_TRACE(attempt);
            const std::uint64_t starvedBefore = player().progress().starvedFrames;
            sndPlaySoundA(wave.string(), kLoop);
            ASSERT_TRUE(waitForFramesPlayed(4 * kPeriodFrames));
            sndPlaySoundA(c.byStop ? std::string() : next.string(), kOnce);
            const auto output = captured();
            freshOutput();
            if (starvedSince(starvedBefore) && attempt < 3) continue;

            // From 20 ms into the tone (past its own abrupt start) to the end.
            const std::size_t steadyFrom = firstSoundFrame(output, 2) + kDeviceRate / 50;
            ASSERT_GE(output.size() / 2, steadyFrom + 2048);
            for (int channel : {0, 1}) {
                const Channel heard{output, 2, channel};
                EXPECT_LE(largestStep({heard, steadyFrom, heard.frames() - steadyFrom}),
                          stepAllowed)
                    << channel;
            }
            // The tone plays unchanged up to the cut: the first frame that leaves the
            // sine fitted to it well before. From there the sound fades out in about 5 ms.
            const Channel heard = left(output);
            const FittedSine tone = fitSine({heard, steadyFrom, 2048}, 1000.0, kDeviceRate);
            EXPECT_NEAR(std::hypot(tone.cosine, tone.sine), amplitude, 1e-3);
            std::size_t cut = steadyFrom;
            while (cut < heard.frames() &&
                   std::abs(heard.at(cut) - tone.at(static_cast<double>(cut - steadyFrom))) < 1e-3)
                ++cut;
            ASSERT_GE(cut, steadyFrom + 2048);
            auto runs = traceIndexed(std::vector<float>(
                output.begin() + static_cast<std::ptrdiff_t>(2 * cut), output.end()));
            ASSERT_FALSE(runs.empty());
            EXPECT_EQ(runs.front().first, -2) << describe(runs);
            EXPECT_GE(runs.front().length, kLongestFade / 2) << describe(runs);
            EXPECT_EQ(takeOutFades(runs), 1) << describe(runs);
            // Then silence and, after a request, the next sound from its first frame,
            // whole and unchanged.
            if (!c.byStop) {
                if (!runs.empty() && runs.front().first == -1) runs.erase(runs.begin());
                ASSERT_FALSE(runs.empty());
                EXPECT_EQ(runs.front(), (OutputRun{0, nextFrames})) << describe(runs);
                runs.erase(runs.begin());
            }
            ASSERT_EQ(runs.size(), 1u) << describe(runs);
            EXPECT_EQ(runs.front().first, -1);
            break;
        }
    }
}

}  // namespace
}  // namespace tonelark
