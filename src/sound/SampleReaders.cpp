#include "SampleReaders.h"

#include <cstdint>

namespace tonelark {
namespace {

// The address of `width` bytes at the start of frame n, or null when they are not all
// inside the block. Worked out in 64 bits, so no index can overflow.
const std::uint8_t* frameBytes(const SampleStore& store, std::int32_t n, std::int64_t width) {
    if (store.lpWaveData == nullptr || n < 0) return nullptr;
    const std::int64_t offset = std::int64_t{n} * store.waveFormat.nBlockAlign;
    if (offset < 0) return nullptr;
    const auto size = static_cast<std::int64_t>(store.hWaveData.size());
    if (offset > size - width) return nullptr;
    return store.lpWaveData + offset;
}

// The block holds the file's bytes: little-endian, two's complement.
double value16(const std::uint8_t* p) {
    const auto sample = static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | p[1] << 8));
    return static_cast<double>(sample) / 32768.0;
}

// Unsigned, with 128 as the zero line.
double value8(const std::uint8_t* p) {
    return static_cast<double>(static_cast<int>(p[0]) - 128) / 128.0;
}

}  // namespace

void ReadMono16(const SampleStore& store, std::int32_t n, double& s) {
    const std::uint8_t* p = frameBytes(store, n, 2);
    s = p ? value16(p) : 0.0;
}

void ReadMono8(const SampleStore& store, std::int32_t n, double& s) {
    const std::uint8_t* p = frameBytes(store, n, 1);
    s = p ? value8(p) : 0.0;
}

void ReadStereo16(const SampleStore& store, std::int32_t n, double& s1, double& s2) {
    const std::uint8_t* p = frameBytes(store, n, 4);
    s1 = p ? value16(p) : 0.0;
    s2 = p ? value16(p + 2) : 0.0;
}

void ReadStereo8(const SampleStore& store, std::int32_t n, double& s1, double& s2) {
    const std::uint8_t* p = frameBytes(store, n, 2);
    s1 = p ? value8(p) : 0.0;
    s2 = p ? value8(p + 1) : 0.0;
}

}  // namespace tonelark
