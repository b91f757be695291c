/*
 * Implements the disk-driver fixture declared in DiskPlayerTest.h. SetUp shuts the process-wide
 * player down so that its next open reads the SDL settings that useDiskOutput puts in the
 * environment, and it gives each test its own temporary folder and capture file. The captures are
 * compared from `mark_` onward, and freshOutput moves `mark_` to the end of the file between the
 * cases of a table. Starvation is tracked against a baseline because the player's counter keeps
 * running across tests. TearDown restores the default opener, clears the rate override and deletes
 * the folder.
 */
#include "DiskPlayerTest.h"

#include <stdlib.h>

#include <string>
#include <thread>

#include "playback/SoundFile.h"

namespace tonelark::test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

void DiskPlayerTest::SetUp() {
    player().shutdown();
    std::string pattern = (fs::temp_directory_path() / "tonelark-playback-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the string's own buffer and returns null on failure, and the
    // ASSERT then ends SetUp.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    output_ = folder_ / "device-output.raw";
    useDiskOutput(output_);
    // starvedFrames is cumulative across the process, so only the growth past this baseline
    // belongs to this test.
    starvedAtStart_ = player().progress().starvedFrames;
}

void DiskPlayerTest::TearDown() {
    player().shutdown();
    // A test may install its own opener, so the default is put back for the next test.
    player().setOpener(&SoundFile::open);
    // A rate left here by reopenAt would otherwise reach the next test's device.
    unsetenv("SDL_AUDIO_FREQUENCY");
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing during teardown.
    fs::remove_all(folder_, ignored);
}

void DiskPlayerTest::useDiskOutput(const fs::path& file, int rate) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "2", 1);
    if (rate > 0)
        setenv("SDL_AUDIO_FREQUENCY", std::to_string(rate).c_str(), 1);
    else
        unsetenv("SDL_AUDIO_FREQUENCY");
}

void DiskPlayerTest::reopenAt(int rate) {
    player().shutdown();
    // A file named for the rate means the new capture starts empty instead of following the
    // previous one, which is why `mark_` returns to 0.
    output_ = folder_ / ("device-output-" + std::to_string(rate) + ".raw");
    useDiskOutput(output_, rate);
    mark_ = 0;
    starvedAtStart_ = player().progress().starvedFrames;
}

void DiskPlayerTest::freshOutput() {
    // The step waits for the current sound to end and for a few periods of its tail, then moves
    // `mark_` past them so that the next case's capture holds none of this one.
    EXPECT_TRUE(player().waitUntilIdle(kPatience));
    EXPECT_TRUE(waitForMoreOutput());
    mark_ = outputBytes();
    starvedAtStart_ = player().progress().starvedFrames;
}

fs::path DiskPlayerTest::indexedWave(const std::string& name, std::int64_t frames, int rate) {
    const fs::path path = folder_ / name;
    EXPECT_TRUE(writeIndexedWave(path, frames, rate));
    return path;
}

fs::path DiskPlayerTest::floatWave(const std::string& name, int channels, int rate,
                                   const std::vector<float>& samples) {
    const fs::path path = folder_ / name;
    EXPECT_TRUE(writeWave(path, SF_FORMAT_WAV | SF_FORMAT_FLOAT, channels, rate, samples));
    return path;
}

bool DiskPlayerTest::waitForFramesPlayed(std::uint64_t frames) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (player().progress().framesPlayed < frames) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

bool DiskPlayerTest::waitForMoreOutput() const {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    // Three periods of stereo float frames: 3 × 1024 × 2 × 4 = 24576 bytes beyond the current
    // size.
    const auto wanted = outputBytes() + 3 * kPeriodFrames * 2 * sizeof(float);
    while (outputBytes() < wanted) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

std::uintmax_t DiskPlayerTest::outputBytes() const {
    std::error_code error;
    const auto size = fs::file_size(output_, error);
    // Before the device first writes, the file may not exist yet, and that counts as 0 bytes.
    return error ? 0 : size;
}

std::vector<float> DiskPlayerTest::captured() {
    EXPECT_TRUE(player().waitUntilIdle(kPatience));
    EXPECT_TRUE(waitForMoreOutput());
    return readDiskOutput(output_, mark_);
}

std::vector<OutputRun> DiskPlayerTest::capturedRuns(std::int64_t fileFrames) {
    // Only starvation since the last baseline is passed on, so that gaps caused by the current
    // test are closed and earlier ones are not.
    const std::uint64_t starved = player().progress().starvedFrames - starvedAtStart_;
    return closeStarvedGaps(traceIndexed(captured()), fileFrames, starved);
}

void DiskPlayerTest::expectPlayedBitForBit(const fs::path& wave, std::int64_t frames) {
    sndPlaySoundA(wave.string(), kOnce);
    const auto runs = capturedRuns(frames);
    // A bit-exact play is expected as one run of frames 0 up to `frames`, followed by a second run
    // whose first value is -1, after which there is nothing more.
    ASSERT_EQ(runs.size(), 2u) << describe(runs);
    EXPECT_EQ(runs[0], (OutputRun{0, frames}));
    EXPECT_EQ(runs[1].first, -1);
}

}  // namespace tonelark::test
