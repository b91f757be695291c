#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "PlaybackFixtures.h"
#include "playback/PlaySound.h"
#include "playback/SoundPlayer.h"

namespace tonelark::test {

constexpr int kDeviceRate = 44100;
constexpr std::int64_t kPeriodFrames = 1024;
// Generous: under ThreadSanitizer on a busy machine one open of ALSA's configuration
// (where a test asks for that driver) takes seconds.
constexpr std::chrono::seconds kPatience{30};

// A test of the process-wide player on SDL's disk driver, which writes to a file exactly
// what a sound card would have been given (stereo float frames, at 44100 Hz unless a
// test asks for another rate). Each test starts with the player shut down and a fresh
// output file in a temporary folder of its own.
class DiskPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    static SoundPlayer& player() { return SoundPlayer::instance(); }

    // Read by SDL when the device opens; `rate` 0 leaves the rate to the player. The
    // delay paces the driver at about ten times real speed, fast enough for short tests
    // yet with room for a busy machine.
    static void useDiskOutput(const std::filesystem::path& file, int rate = 0);
    // Opens the device again, at `rate`, writing to a fresh capture.
    void reopenAt(int rate);

    // For the next case of a table: what the device is given from here on is the
    // next capture. The device stays open, as it does for the program.
    void freshOutput();

    std::filesystem::path indexedWave(const std::string& name, std::int64_t frames,
                                      int rate = kDeviceRate);
    // A float WAV of `samples` (interleaved) in the test's folder.
    std::filesystem::path floatWave(const std::string& name, int channels, int rate,
                                    const std::vector<float>& samples);

    static bool waitForFramesPlayed(std::uint64_t frames);
    // Lets the device write a few more periods, so that what follows a sound is seen.
    bool waitForMoreOutput() const;
    std::uintmax_t outputBytes() const;
    // Whether the player gave the device silence in the middle of a sound, since the
    // test or case began, because its worker was not given the processor in time.
    static bool starvedSince(std::uint64_t starvedFrames) {
        return player().progress().starvedFrames != starvedFrames;
    }

    // What the device was given since the test or case began, up to a few periods
    // after the latest request has played out.
    std::vector<float> captured();

    // The output of an indexed fixture of `fileFrames` frames as runs; a gap the
    // player left because it was starved of processor time (and counted) is taken out.
    std::vector<OutputRun> capturedRuns(std::int64_t fileFrames);

    // Plays an indexed fixture of `frames` frames once and expects every frame of it in
    // the output, bit for bit, then silence.
    void expectPlayedBitForBit(const std::filesystem::path& wave, std::int64_t frames);

    std::filesystem::path folder_;
    std::filesystem::path output_;
    std::uint64_t starvedAtStart_ = 0;
    std::uintmax_t mark_ = 0;  // bytes of output before the current case
};

}  // namespace tonelark::test
