#pragma once

#include <cstdint>

namespace tonelark {

// The first 18 bytes of a "fmt " chunk, in the WAVEFORMATEX layout (little-endian in
// the file). Every field is held signed at its width, as the rest of the program reads it.
struct WaveFormat {
    std::int16_t wFormatTag = 0;
    std::int16_t nChannels = 0;
    std::int32_t nSamplesPerSec = 0;
    std::int32_t nAvgBytesPerSec = 0;
    std::int16_t nBlockAlign = 0;
    std::int16_t wBitsPerSample = 0;
    std::int16_t cbSize = 0;
};

}  // namespace tonelark
