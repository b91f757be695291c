#pragma once

// Sample stores built in memory, as the loader would leave them after loading a file.
#include <cstdint>
#include <cstring>
#include <vector>

#include "sound/SampleEncoding.h"
#include "sound/SampleStore.h"

namespace tonelark::test {

struct Format {
    std::int16_t channels;
    std::int16_t bitsPerSample;
    std::int16_t blockAlign;
    SampleEncoding encoding = SampleEncoding::pcm;
};

inline constexpr Format kMono16{1, 16, 2};
inline constexpr Format kStereo16{2, 16, 4};

// Loads `bytes` as the sample block with `totalFrames` frames and sets the range to the
// whole file.
inline void loadBytes(SampleStore& store, Format format, const std::vector<std::uint8_t>& bytes,
                      std::int32_t totalFrames) {
    store.waveFormat.wFormatTag = 1;
    store.sampleEncoding = format.encoding;
    store.waveFormat.nChannels = format.channels;
    store.waveFormat.wBitsPerSample = format.bitsPerSample;
    store.waveFormat.nBlockAlign = format.blockAlign;
    store.hWaveData.allocate(bytes.size());
    if (!bytes.empty()) std::memcpy(store.hWaveData.data(), bytes.data(), bytes.size());
    store.lpWaveData = store.hWaveData.data();
    store.lTotalFrames = totalFrames;
    store.lStartFrame = 0;
    store.lEndFrame = totalFrames;
    store.bLoaded = true;
}

// `frameBytes` repeated `frames` times.
inline void loadRepeatedFrame(SampleStore& store, Format format,
                              const std::vector<std::uint8_t>& frameBytes, std::int32_t frames) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(frameBytes.size() * static_cast<std::size_t>(frames));
    for (std::int32_t i = 0; i < frames; ++i) {
        bytes.insert(bytes.end(), frameBytes.begin(), frameBytes.end());
    }
    loadBytes(store, format, bytes, frames);
}

// 16-bit samples, the channels of each frame one after another.
inline void loadSamples16(SampleStore& store, std::int16_t channels,
                          const std::vector<std::int16_t>& samples) {
    std::vector<std::uint8_t> bytes;
    for (std::int16_t s : samples) {
        const auto u = static_cast<std::uint16_t>(s);
        bytes.push_back(static_cast<std::uint8_t>(u & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(u >> 8));
    }
    const Format format{channels, 16, static_cast<std::int16_t>(2 * channels)};
    loadBytes(store, format, bytes, static_cast<std::int32_t>(samples.size()) / channels);
}

// A one-channel 16-bit file whose frame k holds the sample k + 1, so that a drawn point
// tells which frame it shows; a point on the centre shows a frame that read as 0.
inline void loadNumberedFrames(SampleStore& store, std::int32_t frames) {
    std::vector<std::int16_t> samples;
    for (std::int32_t k = 0; k < frames; ++k) samples.push_back(static_cast<std::int16_t>(k + 1));
    loadSamples16(store, 1, samples);
}

}  // namespace tonelark::test
