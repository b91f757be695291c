// End-to-end checks of the player through SDL's disk driver, which writes to a file
// exactly what a sound card would have been given (stereo float frames at 44100 Hz).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "PlaySound.h"
#include "PlaybackFixtures.h"
#include "SoundPlayer.h"

namespace tonelark {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::OutputRun;

constexpr std::uint32_t kOnce = SND_ASYNC | SND_NODEFAULT;
constexpr std::uint32_t kLoop = SND_ASYNC | SND_NODEFAULT | SND_LOOP;
constexpr int kDeviceRate = 44100;
constexpr std::int64_t kPeriodFrames = 1024;
constexpr auto kPatience = 10s;

class SoundPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        player().shutdown();
        std::string pattern = (fs::temp_directory_path() / "tonelark-playback-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        output_ = folder_ / "device-output.raw";
        useDiskOutput(output_);
        starvedAtStart_ = player().progress().starvedFrames;
    }

    void TearDown() override {
        player().shutdown();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    static SoundPlayer& player() { return SoundPlayer::instance(); }

    // For the next case of a table: what the device is given from here on is the
    // next capture. The device stays open, as it does for the program.
    void freshOutput() {
        EXPECT_TRUE(player().waitUntilIdle(kPatience));
        EXPECT_TRUE(waitForMoreOutput());
        mark_ = outputBytes();
        starvedAtStart_ = player().progress().starvedFrames;
    }

    // Read by SDL when the device opens. The delay paces the driver at about ten
    // times real speed, fast enough for short tests yet with room for a busy machine.
    static void useDiskOutput(const fs::path& file) {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "2", 1);
    }

    fs::path indexedWave(const std::string& name, std::int64_t frames, int rate = kDeviceRate) {
        const fs::path path = folder_ / name;
        EXPECT_TRUE(test::writeIndexedWave(path, frames, rate));
        return path;
    }

    static bool waitForFramesPlayed(std::uint64_t frames) {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (player().progress().framesPlayed < frames) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    // Lets the device write a few more periods, so that what follows a sound is seen.
    bool waitForMoreOutput() const {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        const auto wanted = outputBytes() + 3 * kPeriodFrames * 2 * sizeof(float);
        while (outputBytes() < wanted) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    std::uintmax_t outputBytes() const {
        std::error_code error;
        const auto size = fs::file_size(output_, error);
        return error ? 0 : size;
    }

    // What the device was given since the test or case began, up to a few periods
    // after the latest request has played out.
    std::vector<float> captured() {
        EXPECT_TRUE(player().waitUntilIdle(kPatience));
        EXPECT_TRUE(waitForMoreOutput());
        return test::readDiskOutput(output_, mark_);
    }

    // The output of an indexed fixture of `fileFrames` frames as runs; a gap the
    // player left because it was starved of processor time (and counted) is taken out.
    std::vector<OutputRun> capturedRuns(std::int64_t fileFrames) {
        const std::uint64_t starved = player().progress().starvedFrames - starvedAtStart_;
        return test::closeStarvedGaps(test::traceIndexed(captured()), fileFrames, starved);
    }

    fs::path folder_;
    fs::path output_;
    std::uint64_t starvedAtStart_ = 0;
    std::uintmax_t mark_ = 0;  // bytes of output before the current case
};

// Runs of a whole number of passes over an n-frame file, then a partial one.
bool isLoopOf(const std::vector<OutputRun>& runs, std::int64_t n, std::int64_t minFrames) {
    std::int64_t total = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const bool last = i + 1 == runs.size();
        if (runs[i].first != 0 || runs[i].length > n || (!last && runs[i].length != n))
            return false;
        total += runs[i].length;
    }
    return total >= minFrames;
}

TEST_F(SoundPlayerTest, OncePlaysEveryFrameThenSilence) {
    const auto wave = indexedWave("once.wav", 5000);
    sndPlaySoundA(wave.string(), kOnce);
    ASSERT_TRUE(player().waitUntilIdle(kPatience));
    const auto runs = capturedRuns(5000);
    ASSERT_EQ(runs.size(), 2u) << test::describe(runs);
    EXPECT_EQ(runs[0], (OutputRun{0, 5000}));
    EXPECT_EQ(runs[1].first, -1);
    EXPECT_GE(runs[1].length, kPeriodFrames);
}

TEST_F(SoundPlayerTest, LoopRepeatsTheFileWithoutGapUntilStop) {
    const std::int64_t frames = 1500;  // not a multiple of the device period: seams fall mid-period
    const auto wave = indexedWave("loop.wav", frames);
    sndPlaySoundA(wave.string(), kLoop);
    ASSERT_TRUE(waitForFramesPlayed(6 * frames));
    EXPECT_FALSE(player().progress().idle);
    sndPlaySoundA("", kOnce);
    ASSERT_TRUE(player().waitUntilIdle(kPatience));
    auto runs = capturedRuns(frames);
    ASSERT_GE(runs.size(), 2u) << test::describe(runs);
    EXPECT_EQ(runs.back().first, -1) << test::describe(runs);
    runs.pop_back();
    EXPECT_TRUE(isLoopOf(runs, frames, 6 * frames)) << test::describe(runs);
}

TEST_F(SoundPlayerTest, PlayDuringSoundRestartsFromTheBeginning) {
    const std::int64_t frames = 100000;
    const auto first = indexedWave("first.wav", frames);
    struct Case {
        const char* name;
        bool sameFile;
    };
    for (const Case& c : {Case{"same file", true}, Case{"other file", false}}) {
        SCOPED_TRACE(c.name);
        const fs::path second = c.sameFile ? first : indexedWave("second.wav", frames);
        sndPlaySoundA(first.string(), kOnce);
        ASSERT_TRUE(waitForFramesPlayed(2 * kPeriodFrames));
        sndPlaySoundA(second.string(), kOnce);
        ASSERT_TRUE(player().waitUntilIdle(kPatience));
        auto runs = capturedRuns(frames);
        // The first sound is cut short, at most a silent period or two may pass while
        // the second is opened, and the second plays whole.
        ASSERT_GE(runs.size(), 3u) << test::describe(runs);
        EXPECT_EQ(runs.front().first, 0);
        EXPECT_GE(runs.front().length, 2 * kPeriodFrames);
        EXPECT_LT(runs.front().length, frames);
        EXPECT_EQ(runs.back().first, -1);
        runs.pop_back();
        EXPECT_EQ(runs.back(), (OutputRun{0, frames})) << test::describe(runs);
        EXPECT_LE(runs.size(), 3u) << test::describe(runs);
        if (runs.size() == 3) {
            EXPECT_EQ(runs[1].first, -1) << test::describe(runs);
        }
        freshOutput();
    }
}

TEST_F(SoundPlayerTest, StopWhenIdleChangesNothing) {
    const auto wave = indexedWave("short.wav", 3000);
    sndPlaySoundA(wave.string(), kOnce);
    ASSERT_TRUE(player().waitUntilIdle(kPatience));
    sndPlaySoundA("", kOnce);
    EXPECT_TRUE(player().waitUntilIdle(kPatience));
    sndPlaySoundA("", kOnce);
    const auto runs = capturedRuns(3000);
    ASSERT_EQ(runs.size(), 2u) << test::describe(runs);
    EXPECT_EQ(runs[0], (OutputRun{0, 3000}));
    EXPECT_EQ(runs[1].first, -1);
}

TEST_F(SoundPlayerTest, StopAsTheFirstRequestPlaysNothing) {
    sndPlaySoundA("", kOnce);
    EXPECT_TRUE(player().waitUntilIdle(kPatience));
    player().shutdown();
    EXPECT_EQ(test::endOfSound(test::readDiskOutput(output_), 2), 0u);
}

TEST_F(SoundPlayerTest, LoopFlagIsReadPerRequest) {
    const std::int64_t frames = 1200;
    const auto wave = indexedWave("toggle.wav", frames);
    sndPlaySoundA(wave.string(), kLoop);
    // The window switching its Loop option makes no request: the sound keeps looping.
    ASSERT_TRUE(waitForFramesPlayed(5 * frames));
    EXPECT_FALSE(player().waitUntilIdle(50ms));
    sndPlaySoundA(wave.string(), kOnce);
    ASSERT_TRUE(player().waitUntilIdle(kPatience));
    auto runs = capturedRuns(frames);
    // Passes of the loop (the last cut short), maybe a silent period, one whole pass, silence.
    ASSERT_GE(runs.size(), 3u) << test::describe(runs);
    EXPECT_EQ(runs.back().first, -1);
    runs.pop_back();
    EXPECT_EQ(runs.back(), (OutputRun{0, frames}));
    runs.pop_back();
    if (runs.back().first == -1) runs.pop_back();
    EXPECT_TRUE(isLoopOf(runs, frames, 5 * frames)) << test::describe(runs);
}

TEST_F(SoundPlayerTest, SynchronousRequestReturnsWhenTheSoundHasPlayed) {
    const auto wave = indexedWave("sync.wav", 4000);
    sndPlaySoundA(wave.string(), SND_NODEFAULT);
    const auto progress = player().progress();
    EXPECT_TRUE(progress.idle);
    EXPECT_EQ(progress.framesPlayed, 4000u);
}

// Makes, in `folder`, something under `name` that cannot be played; returns its path.
using Unplayable = fs::path (*)(const fs::path& folder);

TEST_F(SoundPlayerTest, UnplayableNamesEndTheSoundAndGiveSilence) {
    struct Case {
        const char* name;
        Unplayable make;
    };
    const Case cases[] = {
        {"empty name", [](const fs::path&) { return fs::path(); }},
        {"missing file", [](const fs::path& f) { return f / "missing.wav"; }},
        {"folder",
         [](const fs::path& f) {
             fs::create_directory(f / "folder.wav");
             return f / "folder.wav";
         }},
        {"folder with trailing slash",
         [](const fs::path& f) { return fs::path(f.string() + "/"); }},
        {"empty file",
         [](const fs::path& f) {
             std::ofstream(f / "empty.wav");
             return f / "empty.wav";
         }},
        {"text file",
         [](const fs::path& f) {
             std::ofstream(f / "text.wav") << "This is not a sound, merely some words.\n";
             return f / "text.wav";
         }},
        {"truncated header",
         [](const fs::path& f) {
             test::writeIndexedWave(f / "whole.wav", 100);
             fs::copy_file(f / "whole.wav", f / "cut.wav");
             fs::resize_file(f / "cut.wav", 30);
             return f / "cut.wav";
         }},
        {"AIFF file named .wav",
         [](const fs::path& f) {
             test::writeWave(f / "aiff.wav", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 1, 44100,
                             std::vector<float>(1000, 0.5f));
             return f / "aiff.wav";
         }},
        {"named pipe",
         [](const fs::path& f) {
             mkfifo((f / "pipe.wav").c_str(), 0600);
             return f / "pipe.wav";
         }},
        {"device", [](const fs::path&) { return fs::path("/dev/zero"); }},
    };
    const std::int64_t frames = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto wave = indexedWave("playing.wav", frames);
        sndPlaySoundA(wave.string(), kLoop);
        ASSERT_TRUE(waitForFramesPlayed(2 * frames));
        sndPlaySoundA(c.make(folder_).string(), kOnce);
        ASSERT_TRUE(player().waitUntilIdle(kPatience));
        auto runs = capturedRuns(frames);
        ASSERT_GE(runs.size(), 2u) << test::describe(runs);
        EXPECT_EQ(runs.back().first, -1);
        EXPECT_GE(runs.back().length, 2 * kPeriodFrames);
        runs.pop_back();
        EXPECT_TRUE(isLoopOf(runs, frames, 2 * frames)) << test::describe(runs);
        freshOutput();
    }
}

TEST_F(SoundPlayerTest, AWaveWithNoFramesPlaysNothingEvenLooped) {
    const fs::path wave = folder_ / "no-frames.wav";
    ASSERT_TRUE(test::writeWave(wave, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100, {}));
    for (std::uint32_t flags : {kOnce, kLoop}) {
        SCOPED_TRACE(flags);
        sndPlaySoundA(wave.string(), flags);
        EXPECT_TRUE(player().waitUntilIdle(kPatience));
    }
    EXPECT_EQ(test::endOfSound(captured(), 2), 0u);
}

TEST_F(SoundPlayerTest, FloatSamplesBeyondFullScaleAreClippedAndNaNIsSilent) {
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<float> samples = {0.5f, 2.0f, -3.0f, std::nanf(""), inf, -inf, 0.25f};
    const std::vector<float> heard = {0.5f, 1.0f, -1.0f, 0.0f, 1.0f, -1.0f, 0.25f};
    const fs::path wave = folder_ / "wild-floats.wav";
    ASSERT_TRUE(test::writeWave(wave, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 44100, samples));
    sndPlaySoundA(wave.string(), kOnce);
    const auto output = captured();
    const std::size_t start = test::firstSoundFrame(output, 2);
    ASSERT_GE(output.size(), 2 * (start + heard.size()));
    for (std::size_t i = 0; i < heard.size(); ++i) {
        EXPECT_EQ(output[2 * (start + i)], heard[i]) << "frame " << i;
        EXPECT_EQ(output[2 * (start + i) + 1], heard[i]) << "frame " << i;
    }
}

TEST_F(SoundPlayerTest, NamesWithAnyCharactersPlay) {
    const char* names[] = {
        "with spaces.wav",
        "na\xc3\xafve \xe2\x80\x93 \xe9\x9f\xb3.wav",  // UTF-8: accents, a dash, CJK
        "latin-1 caf\xe9.wav",                         // not valid UTF-8
        "quotes ' \" and $(x) ; & # %.wav",
        "-leading dash.wav",
        "line\nbreak.wav",
        "UPPER.WAV",
    };
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const auto wave = indexedWave(name, 2000);
        sndPlaySoundA(wave.string(), kOnce);
        ASSERT_TRUE(player().waitUntilIdle(kPatience));
        const auto runs = capturedRuns(2000);
        ASSERT_FALSE(runs.empty());
        EXPECT_EQ(runs.front(), (OutputRun{0, 2000})) << test::describe(runs);
        freshOutput();
    }
}

// What the device must hear from a decoded file at the device's own rate.
std::vector<float> onStereoDevice(const test::Decoded& decoded) {
    if (decoded.channels == 2) return decoded.samples;
    std::vector<float> stereo;
    for (float sample : decoded.samples) stereo.insert(stereo.end(), {sample, sample});
    return stereo;
}

// A tone that starts loud, so that the sound's first frame is found in the output.
std::vector<float> tone(int channels, std::int64_t frames) {
    std::vector<float> samples;
    for (std::int64_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples.push_back(0.6f *
                              static_cast<float>(std::cos(0.05 * static_cast<double>(i) + c)));
    return samples;
}

TEST_F(SoundPlayerTest, EveryWavEncodingPlaysWholeOnceAndSeamlesslyLooped) {
    struct Case {
        const char* name;
        int format;
        int channels;
    };
    const Case cases[] = {
        {"pcm-u8-mono", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1},
        {"pcm-16-stereo", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2},
        {"pcm-24-stereo", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 2},
        {"pcm-32-mono", SF_FORMAT_WAV | SF_FORMAT_PCM_32, 1},
        {"float-32-stereo", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2},
        {"float-64-mono", SF_FORMAT_WAV | SF_FORMAT_DOUBLE, 1},
        {"extensible-pcm-16-stereo", SF_FORMAT_WAVEX | SF_FORMAT_PCM_16, 2},
        {"extensible-float-32-mono", SF_FORMAT_WAVEX | SF_FORMAT_FLOAT, 1},
        {"ima-adpcm-mono", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 1},
        {"ima-adpcm-stereo", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 2},
        {"ms-adpcm-stereo", SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM, 2},
        {"a-law-mono", SF_FORMAT_WAV | SF_FORMAT_ALAW, 1},
        {"mu-law-stereo", SF_FORMAT_WAV | SF_FORMAT_ULAW, 2},
        {"gsm-610-mono", SF_FORMAT_WAV | SF_FORMAT_GSM610, 1},
        {"rf64-pcm-16-stereo", SF_FORMAT_RF64 | SF_FORMAT_PCM_16, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path wave = folder_ / (std::string(c.name) + ".wav");
        ASSERT_TRUE(
            test::writeWave(wave, c.format, c.channels, kDeviceRate, tone(c.channels, 3000)));
        const std::vector<float> expected = onStereoDevice(test::readWave(wave));
        const std::size_t frames = expected.size() / 2;
        ASSERT_GT(frames, 0u);
        const std::size_t lead = test::firstSoundFrame(expected, 2);

        sndPlaySoundA(wave.string(), kOnce);
        ASSERT_TRUE(player().waitUntilIdle(kPatience));
        std::vector<float> output = captured();
        const std::size_t start = test::firstSoundFrame(output, 2) - lead;
        ASSERT_LE((start + frames) * 2, output.size());
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), output.begin() + 2 * start));
        EXPECT_EQ(test::endOfSound(output, 2), start + test::endOfSound(expected, 2));

        freshOutput();
        sndPlaySoundA(wave.string(), kLoop);
        ASSERT_TRUE(waitForFramesPlayed(3 * frames));
        sndPlaySoundA("", kOnce);
        output = captured();
        const std::size_t loopStart = test::firstSoundFrame(output, 2) - lead;
        ASSERT_LE((loopStart + 3 * frames) * 2, output.size());
        std::size_t mismatches = 0;
        for (std::size_t i = 0; i < 3 * expected.size(); ++i)
            mismatches += output[2 * loopStart + i] != expected[i % expected.size()];
        EXPECT_EQ(mismatches, 0u);
        freshOutput();
    }
}

TEST_F(SoundPlayerTest, RateConversionKeepsTheWholeSoundToItsTail) {
    const int rates[] = {8000, 11025, 22050, 32000, 44099, 48000, 96000, 192000};
    const std::int64_t frames = 1001;
    const float level = 0.25f;
    for (int rate : rates) {
        SCOPED_TRACE(rate);
        const fs::path wave = folder_ / "rate.wav";
        ASSERT_TRUE(test::writeWave(wave, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, rate,
                                    std::vector<float>(frames, level)));
        sndPlaySoundA(wave.string(), kOnce);
        ASSERT_TRUE(player().waitUntilIdle(kPatience));
        const auto output = captured();
        const std::size_t start = test::firstSoundFrame(output, 2);
        const std::size_t length = test::endOfSound(output, 2) - start;
        // Output frame j stands at input position p = j * rate / 44100; every position
        // before the end of the last input frame is heard, those past the last frame
        // fading towards the silence that follows.
        const auto expectedLength =
            static_cast<std::size_t>((frames * kDeviceRate + rate - 1) / rate);
        ASSERT_EQ(length, expectedLength);
        std::size_t wrong = 0;
        for (std::size_t j = 0; j < length; ++j) {
            const double position = static_cast<double>(j) * rate / kDeviceRate;
            const double past = std::max(position - static_cast<double>(frames - 1), 0.0);
            const double expected = level * (1.0 - past);
            for (int channel = 0; channel < 2; ++channel)
                wrong += std::abs(output[2 * (start + j) + channel] - expected) > 1e-6;
        }
        EXPECT_EQ(wrong, 0u);
        freshOutput();
    }
}

TEST_F(SoundPlayerTest, HalfRateSoundIsInterpolatedAndLoopsAcrossTheSeam) {
    // Samples 2(k+1) / 32768 at 22050 Hz: the device hears each sample and the
    // midpoint after it; the last midpoint leads to silence once, and to the first
    // sample again when looping.
    const int frames = 500;
    std::vector<float> samples;
    for (int k = 0; k < frames; ++k) samples.push_back(static_cast<float>(2 * (k + 1)) / 32768.0f);
    const fs::path wave = folder_ / "half-rate.wav";
    ASSERT_TRUE(test::writeWave(wave, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, samples));
    std::vector<float> once;
    for (int k = 0; k < frames; ++k) {
        const float next = k + 1 < frames ? samples[k + 1] : 0.0f;
        once.push_back(samples[k]);
        once.push_back((samples[k] + next) / 2.0f);
    }

    sndPlaySoundA(wave.string(), kOnce);
    ASSERT_TRUE(player().waitUntilIdle(kPatience));
    auto output = captured();
    std::size_t start = test::firstSoundFrame(output, 2);
    ASSERT_EQ(test::endOfSound(output, 2) - start, once.size());
    for (std::size_t j = 0; j < once.size(); ++j) {
        ASSERT_EQ(output[2 * (start + j)], once[j]) << "frame " << j;
        ASSERT_EQ(output[2 * (start + j) + 1], once[j]) << "frame " << j;
    }

    freshOutput();
    std::vector<float> looped = once;
    looped.back() = (samples.back() + samples.front()) / 2.0f;
    sndPlaySoundA(wave.string(), kLoop);
    ASSERT_TRUE(waitForFramesPlayed(3 * looped.size()));
    sndPlaySoundA("", kOnce);
    output = captured();
    start = test::firstSoundFrame(output, 2);
    ASSERT_GE(output.size(), 2 * (start + 3 * looped.size()));
    for (std::size_t j = 0; j < 3 * looped.size(); ++j)
        ASSERT_EQ(output[2 * (start + j)], looped[j % looped.size()]) << "frame " << j;
}

TEST_F(SoundPlayerTest, FilesWithManyChannelsPlayOnAStereoDeviceWithoutClipping) {
    struct Case {
        const char* name;
        int format;
        int channels;
    };
    const Case cases[] = {
        {"3 channels", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 3},
        {"quadraphonic", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 4},
        {"5.1 extensible", SF_FORMAT_WAVEX | SF_FORMAT_PCM_24, 6},
        {"7.1 float", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 8},
        {"16 channels", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 16},
    };
    const std::int64_t frames = 2500;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path wave = folder_ / "channels.wav";
        ASSERT_TRUE(test::writeWave(wave, c.format, c.channels, kDeviceRate,
                                    std::vector<float>(frames * c.channels, -0.99f)));
        sndPlaySoundA(wave.string(), kOnce);
        ASSERT_TRUE(player().waitUntilIdle(kPatience));
        const auto output = captured();
        const std::size_t start = test::firstSoundFrame(output, 2);
        EXPECT_EQ(test::endOfSound(output, 2) - start, static_cast<std::size_t>(frames));
        for (std::size_t i = 2 * start; i < 2 * (start + frames); ++i) {
            ASSERT_LT(output[i], 0.0f) << "sample " << i;
            ASSERT_GE(output[i], -1.0f) << "sample " << i;
        }
        freshOutput();
    }
}

TEST_F(SoundPlayerTest, WithoutAnOutputDeviceRequestsAreSilentAndALaterOneTriesAgain) {
    const auto wave = indexedWave("no-device.wav", 2000);
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    testing::internal::CaptureStderr();
    sndPlaySoundA(wave.string(), kLoop);
    EXPECT_TRUE(player().waitUntilIdle(kPatience));
    sndPlaySoundA(wave.string(), kOnce);
    EXPECT_TRUE(player().waitUntilIdle(kPatience));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    useDiskOutput(output_);
    sndPlaySoundA(wave.string(), kOnce);
    ASSERT_TRUE(player().waitUntilIdle(kPatience));
    const auto runs = capturedRuns(2000);
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs.front(), (OutputRun{0, 2000})) << test::describe(runs);
}

TEST_F(SoundPlayerTest, CtrlCAndKillStillEndTheProgramWhileTheDeviceIsOpen) {
    // Compared with what the process had before: a shell may have started it with
    // SIGINT ignored.
    const int signals[] = {SIGINT, SIGTERM};
    std::vector<void (*)(int)> before;
    for (int signal : signals) {
        struct sigaction action {};
        ASSERT_EQ(sigaction(signal, nullptr, &action), 0);
        before.push_back(action.sa_handler);
    }
    const auto wave = indexedWave("signals.wav", 20000);
    sndPlaySoundA(wave.string(), kLoop);
    ASSERT_TRUE(waitForFramesPlayed(1));
    for (std::size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(signals[i]);
        struct sigaction action {};
        ASSERT_EQ(sigaction(signals[i], nullptr, &action), 0);
        EXPECT_EQ(action.sa_handler, before[i]);
    }
}

TEST_F(SoundPlayerTest, TheAlsaDriverPrintsNothingWhereThereIsNoSoundCard) {
    // Without a card, libasound reports each failed open on stderr unless told not to.
    // Where there is a card, this plays a tenth of a second of silence.
    const fs::path wave = folder_ / "silence.wav";
    ASSERT_TRUE(test::writeWave(wave, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100,
                                std::vector<float>(4410, 0.0f)));
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    testing::internal::CaptureStderr();
    sndPlaySoundA(wave.string(), kOnce);
    EXPECT_TRUE(player().waitUntilIdle(kPatience));
    sndPlaySoundA(wave.string(), kOnce);
    EXPECT_TRUE(player().waitUntilIdle(kPatience));
    player().shutdown();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(SoundPlayerTest, ADeviceThatGoesAwayIsOpenedAgainByTheNextRequest) {
    const auto wave = indexedWave("lost-device.wav", 2000);
    // The disk driver reports its device lost when a write fails, as every write to
    // /dev/full does.
    useDiskOutput("/dev/full");
    sndPlaySoundA(wave.string(), kLoop);
    EXPECT_TRUE(player().waitUntilIdle(kPatience));

    useDiskOutput(output_);
    sndPlaySoundA(wave.string(), kOnce);
    ASSERT_TRUE(player().waitUntilIdle(kPatience));
    const auto runs = capturedRuns(2000);
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs.front(), (OutputRun{0, 2000})) << test::describe(runs);
}

}  // namespace
}  // namespace tonelark
