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
#include <future>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "DiskPlayerTest.h"
#include "playback/SoundFile.h"

namespace tonelark {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using namespace test;

class SoundPlayerTest : public DiskPlayerTest {};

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

// Takes one whole pass of an n-frame file and the silence after it off the end of `runs`;
// false if they are not there.
bool takeOffOnePassThenSilence(std::vector<OutputRun>& runs, std::int64_t n) {
    if (runs.size() < 2 || runs.back().first != -1) return false;
    runs.pop_back();
    const bool whole = runs.back() == OutputRun{0, n};
    runs.pop_back();
    return whole;
}

// `runs`, what the device was given: passes of a loop of `frames` frames (at least `least` of
// them, the last cut short) that fade out, maybe a silent period (Stop and the next
// request may come within one device period), then one whole pass and silence.
void expectLoopCutThenOnePass(std::vector<OutputRun> runs, std::int64_t frames,
                              std::int64_t least) {
    // The cut sound fades out (unless a starved player had nothing left to fade).
    EXPECT_LE(takeOutFades(runs), 1) << test::describe(runs);
    ASSERT_GE(runs.size(), 3u) << test::describe(runs);
    ASSERT_TRUE(takeOffOnePassThenSilence(runs, frames)) << test::describe(runs);
    if (runs.back().first == -1) runs.pop_back();
    EXPECT_TRUE(isLoopOf(runs, frames, least)) << test::describe(runs);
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

// Sound files beyond WAV loop as WAV files do: every frame, no gap at the seam.
TEST_F(SoundPlayerTest, LoopRepeatsTheFileWithoutGapUntilStop) {
    struct Case {
        const char* name;
        int format;
    };
    const Case cases[] = {
        {"loop.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16},
        {"loop.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
        {"loop.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16},
        {"loop.caf", SF_FORMAT_CAF | SF_FORMAT_PCM_16},
    };
    const std::int64_t frames = 1500;  // not a multiple of the device period: seams fall mid-period
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = folder_ / c.name;
        ASSERT_TRUE(test::writeIndexedWave(path, frames, kDeviceRate, c.format));
        sndPlaySoundA(path.string(), kLoop);
        ASSERT_TRUE(waitForFramesPlayed(6 * frames));
        EXPECT_FALSE(player().progress().idle);
        sndPlaySoundA("", kOnce);
        ASSERT_TRUE(player().waitUntilIdle(kPatience));
        auto runs = capturedRuns(frames);
        // The cut sound fades out (unless a starved player had nothing left to fade).
        EXPECT_LE(takeOutFades(runs), 1) << test::describe(runs);
        ASSERT_GE(runs.size(), 2u) << test::describe(runs);
        EXPECT_EQ(runs.back().first, -1) << test::describe(runs);
        runs.pop_back();
        EXPECT_TRUE(isLoopOf(runs, frames, 6 * frames)) << test::describe(runs);
        freshOutput();
    }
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
        // The cut sound fades out (unless a starved player had nothing left to fade).
        EXPECT_LE(takeOutFades(runs), 1) << test::describe(runs);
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
    ASSERT_NO_FATAL_FAILURE(expectLoopCutThenOnePass(capturedRuns(frames), frames, 5 * frames));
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
        // The cut sound fades out (unless a starved player had nothing left to fade).
        EXPECT_LE(takeOutFades(runs), 1) << test::describe(runs);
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

TEST_F(SoundPlayerTest, AHungFileSystemHoldsUpNeitherStopNorTheNextRequest) {
    // A file system that answers the opening of one file only when the test lets it.
    auto answer = std::make_shared<std::promise<void>>();
    const std::shared_future<void> released = answer->get_future().share();
    auto asked = std::make_shared<std::atomic<int>>(0);
    player().setOpener([released, asked](const std::string& name) {
        if (name.find("hung") != std::string::npos) {
            ++*asked;
            released.wait();
        }
        return SoundFile::open(name);
    });
    const std::int64_t frames = 3000;
    const auto good = indexedWave("good.wav", frames);
    const auto hung = indexedWave("hung.wav", frames);

    sndPlaySoundA(good.string(), kLoop);
    ASSERT_TRUE(waitForFramesPlayed(2 * frames));
    // Returns although the open hangs; the looping sound ends.
    sndPlaySoundA(hung.string(), kLoop);
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (asked->load() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    ASSERT_EQ(asked->load(), 1);
    sndPlaySoundA("", kOnce);
    EXPECT_TRUE(player().waitUntilIdle(kPatience));
    // The next request plays whole while the hung one still waits.
    sndPlaySoundA(good.string(), kOnce);
    ASSERT_TRUE(player().waitUntilIdle(kPatience));
    ASSERT_NO_FATAL_FAILURE(expectLoopCutThenOnePass(capturedRuns(frames), frames, 2 * frames));
    EXPECT_EQ(asked->load(), 1);

    // The file system answers at last: the request it held up is long superseded and
    // plays nothing. Shutting down waits for its thread, which no longer hangs.
    freshOutput();
    answer->set_value();
    player().shutdown();
    EXPECT_EQ(test::endOfSound(test::readDiskOutput(output_, mark_), 2), 0u);
}

}  // namespace
}  // namespace tonelark
