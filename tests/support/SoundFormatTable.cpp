/*
 * Makes sound files for the format tests: a table of libsndfile container and coding pairs, a
 * writer that stores interleaved float samples in any of them, and a stereo two-tone signal to
 * store. A test writes twoToneSignal() through writeSoundFile() for each table entry and expects
 * only a near match where lossy is set.
 */
#include "support/SoundFormatTable.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tonelark::test {

// Each entry pairs one container with one coding; only the Ogg Vorbis and MP3 entries are marked
// lossy.
std::vector<SoundFormat> soundFormats() {
    // clang-format off
    return {
        {"WAV 16-bit",  "wav",  SF_FORMAT_WAV  | SF_FORMAT_PCM_16,         false, "16-bit"},
        {"AIFF 16-bit", "aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16,         false, "AIFF, 16-bit"},
        // libsndfile writes AIFC for a coding plain AIFF cannot hold.
        {"AIFC float",  "aifc", SF_FORMAT_AIFF | SF_FORMAT_FLOAT,          false, "AIFF, 32-bit float"},
        {"FLAC 16-bit", "flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16,         false, "FLAC, 16-bit"},
        {"FLAC 24-bit", "flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_24,         false, "FLAC, 24-bit"},
        {"Ogg Vorbis",  "ogg",  SF_FORMAT_OGG  | SF_FORMAT_VORBIS,         true,  "Ogg Vorbis"},
        {"MP3",         "mp3",  SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, true,  "MP3"},
        {"CAF 16-bit",  "caf",  SF_FORMAT_CAF  | SF_FORMAT_PCM_16,         false, "CAF, 16-bit"},
        {"Wave64",      "w64",  SF_FORMAT_W64  | SF_FORMAT_PCM_24,         false, "Wave64, 24-bit"},
    };
    // clang-format on
}

bool writeSoundFile(const std::filesystem::path& path, int sndfileFormat, int channels, int rate,
                    const std::vector<float>& samples) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = sndfileFormat;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) return false;
    // libsndfile counts in frames, so the sample count is divided by channels: 2000 stereo samples
    // make 1000 frames.
    const auto frames = static_cast<sf_count_t>(samples.size()) / channels;
    const bool written = sf_writef_float(file, samples.data(), frames) == frames;
    // The file is closed even after a short write; the result is true only when every frame went
    // in and the close succeeded.
    return sf_close(file) == 0 && written;
}

std::vector<float> twoToneSignal(int frames, int rate) {
    std::vector<float> samples(static_cast<std::size_t>(frames) * 2);
    // ramp is 2 ms in frames, 88 at 44100 Hz; edge climbs from 0 to 1 over the first ramp frames
    // and falls back over the last, and the raised cosine turns it into a smooth gain.
    const int ramp = rate / 500;
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double edge = std::min(
            {1.0, static_cast<double>(i) / ramp, static_cast<double>(frames - 1 - i) / ramp});
        const double fade = 0.5 - 0.5 * std::cos(std::numbers::pi * std::max(0.0, edge));
        const auto at = static_cast<std::size_t>(i) * 2;
        samples[at] =
            static_cast<float>(fade * 0.8 * std::sin(2 * std::numbers::pi * kFirstTone * t));
        samples[at + 1] =
            static_cast<float>(fade * 0.5 * std::sin(2 * std::numbers::pi * kSecondTone * t));
    }
    return samples;
}

}  // namespace tonelark::test
