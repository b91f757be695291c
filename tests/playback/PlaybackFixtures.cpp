/*
 * Helpers for the playback tests: they write and read sound files through libsndfile, read the raw
 * float output that SDL's disk driver wrote, and analyze that output. The indexed fixture forms a
 * pipeline. writeIndexedWave stores each frame's position in its two samples, and traceIndexed
 * decodes heard frames back into runs of consecutive positions, silence or unindexed frames.
 * takeOutFades and closeStarvedGaps then simplify those runs before tests compare them.
 * firstSoundFrame and endOfSound find where sound starts and ends in the output.
 */
#include "PlaybackFixtures.h"

#include "support/SoundFormatTable.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace tonelark::test {

bool writeIndexedWave(const std::filesystem::path& path, std::int64_t frames, int rate,
                      int format) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 2;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) return false;
    std::vector<short> samples;
    samples.reserve(static_cast<std::size_t>(frames) * 2);
    for (std::int64_t i = 0; i < frames; ++i) {
        // Both samples are at least 1, so no frame is silent. For example, frame 32001 is stored
        // as (2, 2).
        samples.push_back(static_cast<short>(i % kIndexBase + 1));
        samples.push_back(static_cast<short>(i / kIndexBase + 1));
    }
    // The result of the write is kept, so the file is still closed when the write falls short;
    // either failure returns false.
    const bool written = sf_writef_short(file, samples.data(), frames) == frames;
    return sf_close(file) == 0 && written;
}

bool writeWave(const std::filesystem::path& path, int format, int channels, int rate,
               const std::vector<float>& samples) {
    return writeSoundFile(path, format, channels, rate, samples);
}

Decoded readWave(const std::filesystem::path& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    // A file that cannot be opened yields zero channels and no samples.
    if (file == nullptr) return {};
    Decoded decoded{info.channels, std::vector<float>(static_cast<std::size_t>(info.frames) *
                                                      static_cast<std::size_t>(info.channels))};
    const sf_count_t got = sf_readf_float(file, decoded.samples.data(), info.frames);
    // The buffer is sized from the header's frame count and then shrunk to the frames actually
    // read.
    decoded.samples.resize(static_cast<std::size_t>(got) * static_cast<std::size_t>(info.channels));
    sf_close(file);
    return decoded;
}

std::string describe(const std::vector<OutputRun>& runs) {
    std::ostringstream text;
    for (const OutputRun& run : runs) {
        if (run.first == -1)
            text << "[silence x" << run.length << "] ";
        else
            text << "[" << run.first << "+" << run.length << "] ";
    }
    return text.str();
}

std::vector<float> readDiskOutput(const std::filesystem::path& path, std::uintmax_t offset) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // A missing file, or one with nothing past `offset`, gives an empty result; a trailing partial
    // float is dropped by the integer division.
    if (error || size <= offset) return {};
    std::vector<float> samples(static_cast<std::size_t>((size - offset) / sizeof(float)));
    std::ifstream in(path, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(reinterpret_cast<char*>(samples.data()),
            static_cast<std::streamsize>(samples.size() * sizeof(float)));
    // gcount shrinks the result to what the stream really delivered.
    samples.resize(static_cast<std::size_t>(in.gcount()) / sizeof(float));
    return samples;
}

namespace {

std::int64_t indexOf(float left, float right) {
    if (left == 0.0f && right == 0.0f) return -1;
    // Undoes the 16-bit scaling: a stored sample s decodes as s/32768, so multiplying gives back
    // the integer. Left and right of 2/32768 each give low 2 and high 2, which is index
    // (2-1)*32000 + (2-1) = 32001; a non-integer or out-of-range value returns -2.
    const double low = left * 32768.0;
    const double high = right * 32768.0;
    if (low != std::floor(low) || high != std::floor(high) || low < 1 || low > kIndexBase ||
        high < 1)
        return -2;
    return static_cast<std::int64_t>(high - 1) * kIndexBase + static_cast<std::int64_t>(low - 1);
}

}  // namespace

std::vector<OutputRun> traceIndexed(const std::vector<float>& stereo) {
    std::vector<OutputRun> runs;
    for (std::size_t frame = 0; frame + 1 < stereo.size(); frame += 2) {
        const std::int64_t index = indexOf(stereo[frame], stereo[frame + 1]);
        // Silence before the first sound makes no run.
        if (runs.empty() && index == -1) continue;
        if (!runs.empty()) {
            OutputRun& last = runs.back();
            // Silence and fade frames extend a run while the same marker repeats. An indexed frame
            // extends a run only if it is exactly one past the run's end, so a repeat or a jump
            // starts a new run.
            const bool same = index < 0 && index == last.first;
            const bool follows = index >= 0 && last.first >= 0 && index == last.first + last.length;
            if (same || follows) {
                ++last.length;
                continue;
            }
        }
        runs.push_back({index, 1});
    }
    return runs;
}

int takeOutFades(std::vector<OutputRun>& runs) {
    int fades = 0;
    std::vector<OutputRun> kept;
    for (const OutputRun& run : runs) {
        // Only fade runs up to kLongestFade are dropped; longer ones stay. The silences on either
        // side then merge, so [-1 x10][-2 x5][-1 x20] becomes [-1 x30] and one fade is counted.
        if (run.first == -2 && run.length <= kLongestFade) {
            ++fades;
            continue;
        }
        if (run.first == -1 && !kept.empty() && kept.back().first == -1)
            kept.back().length += run.length;
        else
            kept.push_back(run);
    }
    runs = std::move(kept);
    return fades;
}

std::vector<OutputRun> closeStarvedGaps(const std::vector<OutputRun>& runs, std::int64_t fileFrames,
                                        std::uint64_t starvedFrames) {
    std::vector<OutputRun> closed;
    // A silence is closed only while its length fits what is left of the starved count, so gaps
    // the player did not report remain.
    auto budget = static_cast<std::int64_t>(starvedFrames);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const bool inner = i > 0 && i + 1 < runs.size() && runs[i].first == -1;
        // The run compared is closed.back(), not runs[i-1], so after a merge the joined run is the
        // one extended.
        if (inner && !closed.empty() && closed.back().first >= 0 && runs[i + 1].first >= 0 &&
            runs[i].length <= budget) {
            const OutputRun& before = closed.back();
            const std::int64_t end = before.first + before.length;
            if (runs[i + 1].first == end % fileFrames) {
                budget -= runs[i].length;
                // With fileFrames 1000 and a budget of 50, [0+400][-1 x30][400+600] becomes
                // [0+1000] with 20 left. When `end` equals fileFrames, the next run starting at 0
                // is a loop seam, so only the silence goes and both runs stay apart.
                if (end < fileFrames) {  // mid-file: the two sides are one run
                    closed.back().length += runs[i + 1].length;
                    ++i;
                }
                continue;
            }
        }
        closed.push_back(runs[i]);
    }
    return closed;
}

std::size_t firstSoundFrame(const std::vector<float>& samples, int channels) {
    const auto width = static_cast<std::size_t>(channels);
    for (std::size_t i = 0; i < samples.size(); ++i)
        if (samples[i] != 0.0f) return i / width;
    return samples.size() / width;
}

std::size_t endOfSound(const std::vector<float>& samples, int channels) {
    const auto width = static_cast<std::size_t>(channels);
    for (std::size_t i = samples.size(); i > 0; --i)
        if (samples[i - 1] != 0.0f) return (i - 1) / width + 1;
    return 0;
}

}  // namespace tonelark::test
