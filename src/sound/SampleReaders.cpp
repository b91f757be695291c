#include "sound/SampleReaders.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace tonelark {
namespace {

// The widest frame a reader reads: two 64-bit samples.
constexpr std::int64_t kWidest = 16;
// What every byte of the block past the part its file filled holds.
constexpr std::array<std::uint8_t, kWidest> kZeroBytes{};

// The address of `width` bytes at the start of frame n, or null when they are not all
// inside the block. Bytes past the part the file filled are zero: they are served from
// kZeroBytes, so that the untouched rest of the block stays untouched. Worked out in 64
// bits, so no index can overflow.
const std::uint8_t* frameBytes(const SampleStore& store, std::int32_t n, std::int64_t width) {
    if (store.lpWaveData == nullptr || n < 0) return nullptr;
    const std::int64_t offset = std::int64_t{n} * store.waveFormat.nBlockAlign;
    if (offset < 0) return nullptr;
    const auto filled = static_cast<std::int64_t>(store.hWaveData.filled());
    if (offset <= filled - width) return store.lpWaveData + offset;
    const auto size = static_cast<std::int64_t>(store.hWaveData.size());
    if (offset > size - width) return nullptr;
    // A frame across the end of the filled part is read in place: one page at most.
    if (offset < filled) return store.lpWaveData + offset;
    return kZeroBytes.data();
}

// The block holds the file's bytes: little-endian, two's complement.
std::uint32_t littleEndian(const std::uint8_t* p, int bytes) {
    std::uint32_t u = 0;
    for (int i = 0; i < bytes; ++i) u |= static_cast<std::uint32_t>(p[i]) << (8 * i);
    return u;
}

double value16(const std::uint8_t* p) {
    const auto sample = static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | p[1] << 8));
    return static_cast<double>(sample) / 32768.0;
}

// Unsigned, with 128 as the zero line.
double value8(const std::uint8_t* p) {
    return static_cast<double>(static_cast<int>(p[0]) - 128) / 128.0;
}

double value24(const std::uint8_t* p) {
    // The top byte's sign bit moved to bit 31, then shifted back down with the sign.
    const auto sample = static_cast<std::int32_t>(littleEndian(p, 3) << 8) >> 8;
    return static_cast<double>(sample) / 8388608.0;
}

double value32(const std::uint8_t* p) {
    return static_cast<double>(static_cast<std::int32_t>(littleEndian(p, 4))) / 2147483648.0;
}

// Float files may hold anything: louder than full scale, infinities, NaN.
double heldToFullScale(double v) {
    if (std::isnan(v)) return 0.0;
    if (v > 1.0) return 1.0;
    if (v < -1.0) return -1.0;
    return v;
}

double valueFloat32(const std::uint8_t* p) {
    return heldToFullScale(std::bit_cast<float>(littleEndian(p, 4)));
}

double valueFloat64(const std::uint8_t* p) {
    const std::uint64_t u = littleEndian(p, 4) | std::uint64_t{littleEndian(p + 4, 4)} << 32;
    return heldToFullScale(std::bit_cast<double>(u));
}

// G.711 decoding, the classic way: each code holds a sign, a 3-bit segment and a 4-bit
// step, stored inverted (mu-law) or with every other bit inverted (A-law). The tables
// hold the 16-bit linear value of every code over 32768.
constexpr std::array<double, 256> muLawTable() {
    std::array<double, 256> table{};
    for (int code = 0; code < 256; ++code) {
        const int u = ~code & 0xFF;
        const int magnitude = ((((u & 0x0F) << 3) + 0x84) << ((u & 0x70) >> 4)) - 0x84;
        table[static_cast<std::size_t>(code)] = ((u & 0x80) ? -magnitude : magnitude) / 32768.0;
    }
    return table;
}

constexpr std::array<double, 256> aLawTable() {
    std::array<double, 256> table{};
    for (int code = 0; code < 256; ++code) {
        const int a = code ^ 0x55;
        const int segment = (a & 0x70) >> 4;
        int magnitude = (a & 0x0F) << 4;
        magnitude = segment == 0 ? magnitude + 8 : (magnitude + 0x108) << (segment - 1);
        table[static_cast<std::size_t>(code)] = ((a & 0x80) ? magnitude : -magnitude) / 32768.0;
    }
    return table;
}

constexpr std::array<double, 256> kMuLaw = muLawTable();
constexpr std::array<double, 256> kALaw = aLawTable();

double valueMuLaw(const std::uint8_t* p) {
    return kMuLaw[p[0]];
}

double valueALaw(const std::uint8_t* p) {
    return kALaw[p[0]];
}

// One reader family: samples of `Width` bytes, turned into values by `Value`.
template <std::int64_t Width, double (*Value)(const std::uint8_t*)>
void readMono(const SampleStore& store, std::int32_t n, double& s) {
    static_assert(Width <= kWidest);
    const std::uint8_t* p = frameBytes(store, n, Width);
    s = p ? Value(p) : 0.0;
}

template <std::int64_t Width, double (*Value)(const std::uint8_t*)>
void readStereo(const SampleStore& store, std::int32_t n, double& s1, double& s2) {
    static_assert(2 * Width <= kWidest);
    const std::uint8_t* p = frameBytes(store, n, 2 * Width);
    s1 = p ? Value(p) : 0.0;
    s2 = p ? Value(p + Width) : 0.0;
}

}  // namespace

void ReadMono16(const SampleStore& store, std::int32_t n, double& s) {
    readMono<2, value16>(store, n, s);
}

void ReadMono8(const SampleStore& store, std::int32_t n, double& s) {
    readMono<1, value8>(store, n, s);
}

void ReadStereo16(const SampleStore& store, std::int32_t n, double& s1, double& s2) {
    readStereo<2, value16>(store, n, s1, s2);
}

void ReadStereo8(const SampleStore& store, std::int32_t n, double& s1, double& s2) {
    readStereo<1, value8>(store, n, s1, s2);
}

void ReadMono24(const SampleStore& store, std::int32_t n, double& s) {
    readMono<3, value24>(store, n, s);
}

void ReadStereo24(const SampleStore& store, std::int32_t n, double& s1, double& s2) {
    readStereo<3, value24>(store, n, s1, s2);
}

void ReadMono32(const SampleStore& store, std::int32_t n, double& s) {
    readMono<4, value32>(store, n, s);
}

void ReadStereo32(const SampleStore& store, std::int32_t n, double& s1, double& s2) {
    readStereo<4, value32>(store, n, s1, s2);
}

void ReadMonoFloat32(const SampleStore& store, std::int32_t n, double& s) {
    readMono<4, valueFloat32>(store, n, s);
}

void ReadStereoFloat32(const SampleStore& store, std::int32_t n, double& s1, double& s2) {
    readStereo<4, valueFloat32>(store, n, s1, s2);
}

void ReadMonoFloat64(const SampleStore& store, std::int32_t n, double& s) {
    readMono<8, valueFloat64>(store, n, s);
}

void ReadStereoFloat64(const SampleStore& store, std::int32_t n, double& s1, double& s2) {
    readStereo<8, valueFloat64>(store, n, s1, s2);
}

void ReadMonoMuLaw(const SampleStore& store, std::int32_t n, double& s) {
    readMono<1, valueMuLaw>(store, n, s);
}

void ReadStereoMuLaw(const SampleStore& store, std::int32_t n, double& s1, double& s2) {
    readStereo<1, valueMuLaw>(store, n, s1, s2);
}

void ReadMonoALaw(const SampleStore& store, std::int32_t n, double& s) {
    readMono<1, valueALaw>(store, n, s);
}

void ReadStereoALaw(const SampleStore& store, std::int32_t n, double& s1, double& s2) {
    readStereo<1, valueALaw>(store, n, s1, s2);
}

}  // namespace tonelark
