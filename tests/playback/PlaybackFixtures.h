#pragma once

#include <sndfile.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "playback/PlaySound.h"

namespace tonelark::test {

// The two requests the window makes: play once, and play looped.
constexpr std::uint32_t kOnce = SND_ASYNC | SND_NODEFAULT;
constexpr std::uint32_t kLoop = kOnce | SND_LOOP;

// Frames of the file stereo 16-bit fixture that says where each frame came from: frame
// i holds (i % 32000 + 1, i / 32000 + 1), so no frame is silent and any frame heard can
// be traced back to its place in the file.
constexpr int kIndexBase = 32000;
// Written as 16-bit WAV unless another lossless format (SF_FORMAT_*) is asked for.
bool writeIndexedWave(const std::filesystem::path& path, std::int64_t frames, int rate = 44100,
                      int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16);

// Writes interleaved samples with libsndfile in the given format (SF_FORMAT_*).
bool writeWave(const std::filesystem::path& path, int format, int channels, int rate,
               const std::vector<float>& samples);

// The samples libsndfile decodes from a file, interleaved, and its channel count.
struct Decoded {
    int channels = 0;
    std::vector<float> samples;
};
Decoded readWave(const std::filesystem::path& path);

// A stretch of device output: `first` is the file index of its first frame (traced
// through the indexed fixture), or -1 for silence; the frames that follow count on
// from it one by one.
struct OutputRun {
    std::int64_t first;
    std::int64_t length;
    bool operator==(const OutputRun&) const = default;
};
std::string describe(const std::vector<OutputRun>& runs);

// Raw float output of SDL's disk driver, from `offset` bytes into the file.
std::vector<float> readDiskOutput(const std::filesystem::path& path, std::uintmax_t offset = 0);

// Cuts the output of an indexed fixture into runs; the silence before the first sound
// is dropped. Frames that are neither silence nor indexed frames (a fade) make runs
// with first = -2.
std::vector<OutputRun> traceIndexed(const std::vector<float>& stereo);

// A sound cut short by a request fades out over about 5 ms: at most this many frames
// at 44.1 kHz, none of them an indexed frame.
constexpr std::int64_t kLongestFade = 5 * 44100 / 1000;
// Takes out the runs of faded frames (first = -2, up to kLongestFade long), merging
// the silences on either side; returns how many it took out.
int takeOutFades(std::vector<OutputRun>& runs);

// Takes out the silences inside a sound of `fileFrames` frames (played once or
// looped) that a starved player left, up to the `starvedFrames` it counted: a
// silence goes when the frames on either side follow on in the file.
std::vector<OutputRun> closeStarvedGaps(const std::vector<OutputRun>& runs, std::int64_t fileFrames,
                                        std::uint64_t starvedFrames);

// Index of the first frame with a non-zero sample, or the frame count if none.
std::size_t firstSoundFrame(const std::vector<float>& samples, int channels);
// One past the last frame with a non-zero sample, or 0 if none.
std::size_t endOfSound(const std::vector<float>& samples, int channels);

}  // namespace tonelark::test
