/*
 * Checks the readers that turn one frame of a store's block into doubles in [-1, 1]. Each sample
 * kind has one mono and one stereo reader, which take the first one or two samples of frame n at
 * byte n * nBlockAlign. The fill helper builds each store from exact bytes. The cases cover what
 * each byte pattern decodes to, placement by nBlockAlign, frames outside the block or past its
 * filled part, and a store with no block. A reader writes 0.0 whenever its bytes are not all
 * inside the block.
 */
#include "sound/SampleReaders.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/Nearest.h"
#include "support/WavFixture.h"

namespace tonelark {
namespace {

// A loaded store holding exactly `bytes` (the block has no spare byte, so a sanitizer
// would catch any read past it).
void fill(SampleStore& store, const Bytes& bytes, std::int16_t blockAlign) {
    // Exactly the bytes' size, with no spare byte after them.
    store.hWaveData.allocate(bytes.size());
    // An empty vector's data() may be null, and memcpy must not be handed null even for zero
    // bytes.
    if (!bytes.empty()) std::memcpy(store.hWaveData.data(), bytes.data(), bytes.size());
    store.lpWaveData = store.hWaveData.data();
    store.waveFormat.nBlockAlign = blockAlign;
    // Rounded rather than truncated, so a partial last frame may be counted. 5 bytes of 2-byte
    // frames give 2.5, which ReadersNeedOnlyTheirOwnBytes shows rounds to 2.
    store.lTotalFrames = nearest(static_cast<double>(bytes.size()) / blockAlign);
    store.bLoaded = true;
}

// A 16-bit sample is its signed little-endian value over 32768, so 0x8000 gives exactly -1 and
// 0x7FFF gives just under 1.
TEST(SampleReaders, SixteenBitValues) {
    struct Case {
        const char* name;
        Bytes bytes;
        double value;
    };
    const Case cases[] = {
        {"00 80 is the lowest", {0x00, 0x80}, -1.0},
        {"00 00 is zero", {0x00, 0x00}, 0.0},
        {"FF FF is one step below zero", {0xFF, 0xFF}, -1.0 / 32768},
        {"FF 7F is the highest", {0xFF, 0x7F}, 32767.0 / 32768},
        {"01 00 is one step above zero", {0x01, 0x00}, 1.0 / 32768},
        {"34 12 is little-endian", {0x34, 0x12}, 0x1234 / 32768.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SampleStore store;
        fill(store, c.bytes, 2);
        // Starts at 99 so that a reader that wrote nothing could not pass.
        double s = 99;
        ReadMono16(store, 0, s);
        EXPECT_EQ(s, c.value);
        // The same bytes as both channels of a stereo frame.
        fill(store, WavFixture::concat({c.bytes, c.bytes}), 4);
        double s1 = 99, s2 = 99;
        ReadStereo16(store, 0, s1, s2);
        EXPECT_EQ(s1, c.value);
        EXPECT_EQ(s2, c.value);
    }
}

// An 8-bit sample is unsigned with 0x80 as zero, read as (byte - 128) / 128: 0x00 gives -1 and
// 0x7F gives -1/128.
TEST(SampleReaders, EightBitValues) {
    struct Case {
        std::uint8_t byte;
        double value;
    };
    const Case cases[] = {
        {0x00, -1.0}, {0x7F, -1.0 / 128}, {0x80, 0.0}, {0x81, 1.0 / 128}, {0xFF, 127.0 / 128}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.byte));
        SampleStore store;
        fill(store, {c.byte}, 1);
        double s = 99;
        ReadMono8(store, 0, s);
        EXPECT_EQ(s, c.value);
        fill(store, {c.byte, c.byte}, 2);
        double s1 = 99, s2 = 99;
        ReadStereo8(store, 0, s1, s2);
        EXPECT_EQ(s1, c.value);
        EXPECT_EQ(s2, c.value);
    }
}

TEST(SampleReaders, FramesArePlacedByBlockAlign) {
    SampleStore store;
    // Stereo 16-bit: frame n is bytes 4n..4n+3, first channel first.
    fill(store, WavFixture::samples16({100, -100, 200, -200, 300, -300}), 4);
    for (std::int32_t n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        double s1 = 0, s2 = 0;
        ReadStereo16(store, n, s1, s2);
        EXPECT_EQ(s1, 100.0 * (n + 1) / 32768);
        EXPECT_EQ(s2, -100.0 * (n + 1) / 32768);
    }
    // Stereo 8-bit: frame n is bytes 2n and 2n+1.
    fill(store, {0x00, 0xFF, 0x40, 0xC0, 0x80, 0x81}, 2);
    const double first[] = {-1.0, -0.5, 0.0};
    const double second[] = {127.0 / 128, 0.5, 1.0 / 128};
    for (std::int32_t n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        double s1 = 0, s2 = 0;
        ReadStereo8(store, n, s1, s2);
        EXPECT_EQ(s1, first[n]);
        EXPECT_EQ(s2, second[n]);
    }
}

TEST(SampleReaders, AWiderFrameGivesOnlyItsFirstBytes) {
    SampleStore store;
    // Four channels of 16 bits: mono reads the first channel of each frame.
    fill(store, WavFixture::samples16({1000, 2, 3, 4, -1000, 6, 7, 8}), 8);
    double s = 0;
    ReadMono16(store, 1, s);
    EXPECT_EQ(s, -1000.0 / 32768);
    double s1 = 0, s2 = 0;
    ReadStereo16(store, 0, s1, s2);
    EXPECT_EQ(s1, 1000.0 / 32768);
    EXPECT_EQ(s2, 2.0 / 32768);
    // 24-bit mono: the 8-bit reader takes the lowest byte of each sample.
    fill(store, {0x90, 0x34, 0x12, 0x10, 0xFF, 0x7F}, 3);
    ReadMono8(store, 0, s);
    EXPECT_EQ(s, 16.0 / 128);
    ReadMono8(store, 1, s);
    EXPECT_EQ(s, -112.0 / 128);
}

// Every reader must write 0.0 for a frame that needs any byte outside the block, whatever its
// index. This includes indexes whose byte offset is too large for 32 bits: 32767 * (2^31 - 1).
TEST(SampleReaders, FramesNotWhollyInsideTheBlockGiveZero) {
    constexpr auto maxIndex = std::numeric_limits<std::int32_t>::max();
    constexpr auto minIndex = std::numeric_limits<std::int32_t>::min();
    struct Case {
        const char* name;
        Bytes block;
        std::int16_t blockAlign;
        std::int32_t frame;
    };
    // Every byte is 0xFF, so a value read from the block could never be 0.
    const Case cases[] = {
        {"frame -1", Bytes(8, 0xFF), 4, -1},
        {"the lowest index", Bytes(8, 0xFF), 4, minIndex},
        {"lTotalFrames itself", Bytes(8, 0xFF), 4, 2},
        {"far beyond the data", Bytes(8, 0xFF), 4, 1000},
        {"an index whose byte offset overflows 32 bits", Bytes(8, 0xFF), 32767, maxIndex},
        {"a partial last frame counted by rounding", Bytes(7, 0xFF), 2, 3},
        {"an empty block", {}, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SampleStore store;
        fill(store, c.block, c.blockAlign);
        // Every output starts at 9, which no reader gives, so an untouched output would show.
        double m16 = 9, m8 = 9, a16 = 9, b16 = 9, a8 = 9, b8 = 9;
        ReadMono16(store, c.frame, m16);
        ReadStereo16(store, c.frame, a16, b16);
        ReadStereo8(store, c.frame, a8, b8);
        EXPECT_EQ(m16, 0.0);
        EXPECT_EQ(a16, 0.0);
        EXPECT_EQ(b16, 0.0);
        EXPECT_EQ(a8, 0.0);
        EXPECT_EQ(b8, 0.0);
        if (c.frame != 3) {  // in a 7-byte block, byte 6 is still there for ReadMono8
            ReadMono8(store, c.frame, m8);
            EXPECT_EQ(m8, 0.0);
        }
    }
}

// Each reader checks only the bytes it reads. Frame 2 of a 5-byte block has byte 4 but not byte 5,
// and it lies past lTotalFrames, yet ReadMono8 still reads it.
TEST(SampleReaders, ReadersNeedOnlyTheirOwnBytes) {
    // 5 bytes of 2-byte frames: frame 2 has its first byte but not its second.
    SampleStore store;
    fill(store, {0x80, 0x80, 0x80, 0x80, 0xFF}, 2);
    ASSERT_EQ(store.lTotalFrames, 2);
    double s = 0;
    // Byte 4 is 0xFF: (255 - 128) / 128 = 127/128.
    ReadMono8(store, 2, s);
    EXPECT_EQ(s, 127.0 / 128);
    // Needs bytes 4 and 5; byte 5 is missing, so it gives 0.
    ReadMono16(store, 2, s);
    EXPECT_EQ(s, 0.0);
    double s1 = 9, s2 = 9;
    ReadStereo8(store, 2, s1, s2);  // needs byte 5 too: nothing is read
    EXPECT_EQ(s1, 0.0);
    EXPECT_EQ(s2, 0.0);
}

using MonoReader = void (*)(const SampleStore&, std::int32_t, double&);
using StereoReader = void (*)(const SampleStore&, std::int32_t, double&, double&);

// One reader family: its two readers and the width of one sample in bytes.
struct Family {
    const char* name;
    // Bytes in one sample of one channel; the tests build stereo frames of twice this.
    std::int16_t width;
    MonoReader mono;
    StereoReader stereo;
};

// clang-format off
const Family k8     {.name = "8-bit",      .width = 1, .mono = ReadMono8,       .stereo = ReadStereo8};
const Family k16    {.name = "16-bit",     .width = 2, .mono = ReadMono16,      .stereo = ReadStereo16};
const Family k24    {.name = "24-bit",     .width = 3, .mono = ReadMono24,      .stereo = ReadStereo24};
const Family k32    {.name = "32-bit",     .width = 4, .mono = ReadMono32,      .stereo = ReadStereo32};
const Family kF32   {.name = "float",      .width = 4, .mono = ReadMonoFloat32, .stereo = ReadStereoFloat32};
const Family kF64   {.name = "float64",    .width = 8, .mono = ReadMonoFloat64, .stereo = ReadStereoFloat64};
const Family kMuLaw {.name = "mu-law",     .width = 1, .mono = ReadMonoMuLaw,   .stereo = ReadStereoMuLaw};
const Family kALaw  {.name = "A-law",      .width = 1, .mono = ReadMonoALaw,    .stereo = ReadStereoALaw};
// clang-format on
const Family kAllFamilies[] = {k8, k16, k24, k32, kF32, kF64, kMuLaw, kALaw};

// The float's bit pattern as four little-endian bytes.
Bytes floatBytes(float v) {
    return WavFixture::le32(std::bit_cast<std::uint32_t>(v));
}

Bytes doubleBytes(double v) {
    // Low 32 bits first, then the high 32, which gives the double's eight bytes in little-endian
    // order.
    const auto u = std::bit_cast<std::uint64_t>(v);
    return WavFixture::concat({WavFixture::le32(static_cast<std::uint32_t>(u)),
                               WavFixture::le32(static_cast<std::uint32_t>(u >> 32))});
}

// 24- and 32-bit PCM are signed little-endian values over 2^23 and 2^31. Floats pass through but
// are held to [-1, 1], infinities included, and NaN gives 0. The companded codes give their linear
// value over 32768.
TEST(SampleReaders, WideAndFloatValues) {
    struct Case {
        const char* name;
        const Family& family;
        Bytes bytes;
        double value;
    };
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    // clang-format off
    const Case cases[] = {
        {.name = "24-bit 00 00 80 is the lowest",     .family = k24,  .bytes = {0x00, 0x00, 0x80}, .value = -1.0},
        {.name = "24-bit FF FF 7F is the highest",    .family = k24,  .bytes = {0xFF, 0xFF, 0x7F}, .value = 8388607.0 / 8388608},
        {.name = "24-bit zero",                       .family = k24,  .bytes = {0x00, 0x00, 0x00}, .value = 0.0},
        {.name = "24-bit one step below zero",        .family = k24,  .bytes = {0xFF, 0xFF, 0xFF}, .value = -1.0 / 8388608},
        {.name = "24-bit is little-endian",           .family = k24,  .bytes = {0x56, 0x34, 0x12}, .value = 0x123456 / 8388608.0},
        {.name = "24-bit half scale, negative",       .family = k24,  .bytes = {0x00, 0x00, 0xC0}, .value = -0.5},
        {.name = "32-bit lowest",                     .family = k32,  .bytes = {0x00, 0x00, 0x00, 0x80}, .value = -1.0},
        {.name = "32-bit highest",                    .family = k32,  .bytes = {0xFF, 0xFF, 0xFF, 0x7F}, .value = 2147483647.0 / 2147483648.0},
        {.name = "32-bit one step below zero",        .family = k32,  .bytes = {0xFF, 0xFF, 0xFF, 0xFF}, .value = -1.0 / 2147483648.0},
        {.name = "32-bit is little-endian",           .family = k32,  .bytes = {0x78, 0x56, 0x34, 0x12}, .value = 0x12345678 / 2147483648.0},
        {.name = "float 0.5",                         .family = kF32, .bytes = floatBytes(0.5f),   .value = 0.5},
        {.name = "float -0.25",                       .family = kF32, .bytes = floatBytes(-0.25f), .value = -0.25},
        {.name = "float full scale",                  .family = kF32, .bytes = floatBytes(1.0f),   .value = 1.0},
        {.name = "float beyond full scale is held",   .family = kF32, .bytes = floatBytes(2.5f),   .value = 1.0},
        {.name = "float beyond -full scale is held",  .family = kF32, .bytes = floatBytes(-7.0f),  .value = -1.0},
        {.name = "float +infinity",                   .family = kF32, .bytes = floatBytes(kInf),   .value = 1.0},
        {.name = "float -infinity",                   .family = kF32, .bytes = floatBytes(-kInf),  .value = -1.0},
        {.name = "float NaN gives 0",                 .family = kF32, .bytes = floatBytes(std::nanf("")), .value = 0.0},
        {.name = "float64 0.1",                       .family = kF64, .bytes = doubleBytes(0.1),   .value = 0.1},
        {.name = "float64 -1",                        .family = kF64, .bytes = doubleBytes(-1.0),  .value = -1.0},
        {.name = "float64 beyond full scale is held", .family = kF64, .bytes = doubleBytes(1.5),   .value = 1.0},
        {.name = "float64 NaN gives 0",               .family = kF64, .bytes = doubleBytes(kNaN),  .value = 0.0},
        {.name = "mu-law FF is zero",                 .family = kMuLaw, .bytes = {0xFF}, .value = 0.0},
        {.name = "mu-law 7F is zero too",             .family = kMuLaw, .bytes = {0x7F}, .value = 0.0},
        {.name = "mu-law 00 is the lowest",           .family = kMuLaw, .bytes = {0x00}, .value = -32124.0 / 32768},
        {.name = "mu-law 80 is the highest",          .family = kMuLaw, .bytes = {0x80}, .value = 32124.0 / 32768},
        {.name = "A-law D5 is the smallest step up",  .family = kALaw,  .bytes = {0xD5}, .value = 8.0 / 32768},
        {.name = "A-law 55 is the smallest step down",.family = kALaw,  .bytes = {0x55}, .value = -8.0 / 32768},
        {.name = "A-law AA is the highest",           .family = kALaw,  .bytes = {0xAA}, .value = 32256.0 / 32768},
        {.name = "A-law 2A is the lowest",            .family = kALaw,  .bytes = {0x2A}, .value = -32256.0 / 32768},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case holds exactly one sample, so the mono block has no spare byte past it.
        ASSERT_EQ(c.bytes.size(), static_cast<std::size_t>(c.family.width));
        SampleStore store;
        fill(store, c.bytes, c.family.width);
        double s = 99;
        c.family.mono(store, 0, s);
        EXPECT_EQ(s, c.value);
        // The same bytes as both channels of a stereo frame.
        fill(store, WavFixture::concat({c.bytes, c.bytes}),
             static_cast<std::int16_t>(2 * c.family.width));
        double s1 = 99, s2 = 99;
        c.family.stereo(store, 0, s1, s2);
        EXPECT_EQ(s1, c.value);
        EXPECT_EQ(s2, c.value);
    }
}

// With 1-byte frames, frame n holds byte n, so frames 0 to 255 read every code. Each result is
// checked against the fixture's reference conversion over 32768.
TEST(SampleReaders, EveryCompandedCodeDecodesAsG711Does) {
    Bytes codes(256);
    for (int i = 0; i < 256; ++i) codes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    SampleStore store;
    fill(store, codes, 1);
    for (std::int32_t code = 0; code < 256; ++code) {
        SCOPED_TRACE(code);
        double mu = 9, a = 9;
        ReadMonoMuLaw(store, code, mu);
        ReadMonoALaw(store, code, a);
        const auto byte = static_cast<std::uint8_t>(code);
        EXPECT_EQ(mu, WavFixture::muLawLinear(byte) / 32768.0);
        EXPECT_EQ(a, WavFixture::aLawLinear(byte) / 32768.0);
    }
}

// Traced: a high byte of 0x40 makes 0x400000 = 2^22, which is 0.5 over 2^23. 0xC0 makes -0.5, and
// 0x20 and 0xE0 make plus and minus 0.25.
TEST(SampleReaders, WideFramesArePlacedByBlockAlignFirstChannelFirst) {
    SampleStore store;
    // Stereo 24-bit in 6-byte frames: frame n is bytes 6n..6n+5.
    fill(store,
         {0x00, 0x00, 0x40, 0x00, 0x00, 0xC0,   // +0.5, -0.5
          0x00, 0x00, 0x20, 0x00, 0x00, 0xE0},  // +0.25, -0.25
         6);
    double s1 = 0, s2 = 0;
    // Frame 1 starts at byte 6.
    ReadStereo24(store, 1, s1, s2);
    EXPECT_EQ(s1, 0.25);
    EXPECT_EQ(s2, -0.25);
    ReadMono24(store, 0, s1);
    EXPECT_EQ(s1, 0.5);
    // Four channels of float in 16-byte frames: the readers take the first one or two.
    fill(store,
         WavFixture::concat({floatBytes(0.125f), floatBytes(-0.75f), floatBytes(1), floatBytes(1),
                             floatBytes(0.5f), floatBytes(0.625f), floatBytes(1), floatBytes(1)}),
         16);
    // Frame 1 starts at byte 16, so its first two floats are 0.5 and 0.625.
    ReadStereoFloat32(store, 1, s1, s2);
    EXPECT_EQ(s1, 0.5);
    EXPECT_EQ(s2, 0.625);
    ReadMonoFloat32(store, 0, s1);
    EXPECT_EQ(s1, 0.125);
}

// Every family meets the same index cases, with stereo frames of twice the sample width. An extra
// of -1 leaves the last frame one byte short.
TEST(SampleReaders, WholeFramesOfEveryKindAreReadAndOthersGiveZero) {
    constexpr auto maxIndex = std::numeric_limits<std::int32_t>::max();
    constexpr auto minIndex = std::numeric_limits<std::int32_t>::min();
    struct Case {
        const char* name;
        std::int32_t frames;  // whole stereo frames in the block
        std::int32_t extra;   // bytes of a partial frame after them
        std::int32_t frame;
        // Whether the stereo frame lies wholly in the block, so that every reader must give a real
        // value.
        bool inside;
    };
    // Every byte is 0x40, which no kind reads as 0.
    // clang-format off
    const Case cases[] = {
        {.name = "frame 0",                            .frames = 3, .extra = 0, .frame = 0,        .inside = true},
        {.name = "the last whole frame",               .frames = 3, .extra = 0, .frame = 2,        .inside = true},
        {.name = "lTotalFrames itself",                .frames = 3, .extra = 0, .frame = 3,        .inside = false},
        {.name = "frame -1",                           .frames = 3, .extra = 0, .frame = -1,       .inside = false},
        {.name = "the lowest index",                   .frames = 3, .extra = 0, .frame = minIndex, .inside = false},
        {.name = "the highest index",                  .frames = 3, .extra = 0, .frame = maxIndex, .inside = false},
        {.name = "a partial last frame, one byte short", .frames = 3, .extra = -1, .frame = 2,     .inside = false},
        {.name = "an empty block",                     .frames = 0, .extra = 0, .frame = 0,        .inside = false},
    };
    // clang-format on
    for (const Family& family : kAllFamilies) {
        SCOPED_TRACE(family.name);
        const auto blockAlign = static_cast<std::int16_t>(2 * family.width);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            SampleStore store;
            // frames * blockAlign + extra bytes, all 0x40; with extra -1 the last stereo frame
            // lacks its final byte.
            fill(store, Bytes(static_cast<std::size_t>(c.frames * blockAlign + c.extra), 0x40),
                 blockAlign);
            double m = 9, a = 9, b = 9;
            family.mono(store, c.frame, m);
            family.stereo(store, c.frame, a, b);
            // All bytes are alike, so both stereo channels must equal the mono value.
            if (c.inside) {
                EXPECT_NE(m, 0.0);
                EXPECT_EQ(a, m);
                EXPECT_EQ(b, m);
            } else {
                EXPECT_EQ(a, 0.0);
                EXPECT_EQ(b, 0.0);
                // One byte short of a stereo frame still holds a whole mono sample.
                if (c.extra == 0) {
                    EXPECT_EQ(m, 0.0);
                }
            }
            // Whatever the case, the mono result stays within [-1, 1].
            EXPECT_GE(m, -1.0);
            EXPECT_LE(m, 1.0);
        }
    }
}

// Each family gets four stereo frames of 0x40, with only the first two marked filled.
TEST(SampleReadersPastTheFilledPart, FramesReadAsZeroBytesWithoutLooking) {
    // The block promises that bytes past the filled part are untouched zeros; to show that
    // the readers do not look there, this test breaks the promise and writes 0x40 there.
    for (const Family& family : kAllFamilies) {
        SCOPED_TRACE(family.name);
        const auto blockAlign = static_cast<std::int16_t>(2 * family.width);
        SampleStore store;
        fill(store, Bytes(static_cast<std::size_t>(4 * blockAlign), 0x40), blockAlign);
        // Frames 0 and 1 stay in the filled part; frames 2 and 3 lie past it but still inside the
        // block.
        store.hWaveData.markFilled(static_cast<std::size_t>(2 * blockAlign));
        double inside = 9, past = 9, zero = 9;
        family.mono(store, 1, inside);
        family.mono(store, 2, past);
        SampleStore zeros;
        // The value that one frame of real zero bytes gives, as the reference for what lies past
        // the filled part.
        fill(zeros, Bytes(static_cast<std::size_t>(blockAlign), 0x00), blockAlign);
        family.mono(zeros, 0, zero);
        // 0x40 must decode differently from zeros, or the next check could not tell them apart.
        EXPECT_NE(inside, zero);
        EXPECT_EQ(past, zero) << "what zero bytes give: -1 for 8-bit, 0 for 16-bit";
        double s1 = 9, s2 = 9;
        family.stereo(store, 3, s1, s2);
        EXPECT_EQ(s1, zero);
        EXPECT_EQ(s2, zero);
        // Past the block itself the reader gives 0.0 rather than the zero-byte value, which for
        // 8-bit would be -1.
        family.stereo(store, 4, s1, s2);  // past the block itself
        EXPECT_EQ(s1, 0.0);
        EXPECT_EQ(s2, 0.0);
    }
}

// Only three of the frame's four bytes are marked filled, yet the frame is read from the block as
// it stands, its last byte included.
TEST(SampleReadersPastTheFilledPart, AFrameAcrossItsEndIsReadInPlace) {
    SampleStore store;
    fill(store, WavFixture::samples16({0x1000, 0x2000}), 4);
    store.hWaveData.markFilled(3);
    double s1 = 9, s2 = 9;
    ReadStereo16(store, 0, s1, s2);
    EXPECT_EQ(s1, 0x1000 / 32768.0);
    EXPECT_EQ(s2, 0x2000 / 32768.0);
}

// A store that was never given a block yields 0.0 from every reader, not the zero-byte value, even
// though nBlockAlign is set.
TEST(SampleReaders, AStoreWithoutABlockGivesZero) {
    SampleStore store;
    store.waveFormat.nBlockAlign = 4;
    double s = 9, s1 = 9, s2 = 9;
    ReadMono16(store, 0, s);
    EXPECT_EQ(s, 0.0);
    ReadStereo8(store, 0, s1, s2);
    EXPECT_EQ(s1, 0.0);
    EXPECT_EQ(s2, 0.0);
    for (const Family& family : kAllFamilies) {
        SCOPED_TRACE(family.name);
        family.mono(store, 0, s);
        EXPECT_EQ(s, 0.0);
    }
}

}  // namespace
}  // namespace tonelark
