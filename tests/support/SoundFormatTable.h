#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tonelark::test {

// One way of storing the same sound: a container and coding libsndfile writes.
struct SoundFormat {
    const char* name;
    const char* extension;  // without the dot
    int sndfileFormat;      // SF_FORMAT_* container | coding
    // Lossy codings give back a sound near the original, not the original; MP3 also starts
    // late by its encoder's delay.
    bool lossy;
    const char* facts;  // how the tooltip names container and coding
};

// The table every test of the formats beyond WAV walks: WAV itself first, then AIFF, AIFC,
// FLAC 16 and 24-bit, Ogg Vorbis, MP3 (when the linked libsndfile writes it), CAF, Wave64.
std::vector<SoundFormat> soundFormats();

// Writes interleaved samples with libsndfile; false when it cannot write that format.
bool writeSoundFile(const std::filesystem::path& path, int sndfileFormat, int channels, int rate,
                    const std::vector<float>& samples);

// The test signal: `frames` stereo frames at `rate`, a 441 Hz sine at 0.8 on the first
// channel and an 882 Hz sine at 0.5 on the second, faded in and out over 2 ms so that
// lossy coders add no click.
std::vector<float> twoToneSignal(int frames, int rate);
constexpr double kFirstTone = 441.0;
constexpr double kSecondTone = 882.0;

}  // namespace tonelark::test
