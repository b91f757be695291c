#include "SampleReaders.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "Nearest.h"
#include "WavFixture.h"

namespace tonelark {
namespace {

// A loaded store holding exactly `bytes` (the block has no spare byte, so a sanitizer
// would catch any read past it).
void fill(SampleStore& store, const Bytes& bytes, std::int16_t blockAlign) {
    store.hWaveData.allocate(bytes.size());
    if (!bytes.empty()) std::memcpy(store.hWaveData.data(), bytes.data(), bytes.size());
    store.lpWaveData = store.hWaveData.data();
    store.waveFormat.nBlockAlign = blockAlign;
    store.lTotalFrames = nearest(static_cast<double>(bytes.size()) / blockAlign);
    store.bLoaded = true;
}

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

TEST(SampleReaders, ReadersNeedOnlyTheirOwnBytes) {
    // 5 bytes of 2-byte frames: frame 2 has its first byte but not its second.
    SampleStore store;
    fill(store, {0x80, 0x80, 0x80, 0x80, 0xFF}, 2);
    ASSERT_EQ(store.lTotalFrames, 2);
    double s = 0;
    ReadMono8(store, 2, s);
    EXPECT_EQ(s, 127.0 / 128);
    ReadMono16(store, 2, s);
    EXPECT_EQ(s, 0.0);
    double s1 = 9, s2 = 9;
    ReadStereo8(store, 2, s1, s2);  // needs byte 5 too: nothing is read
    EXPECT_EQ(s1, 0.0);
    EXPECT_EQ(s2, 0.0);
}

TEST(SampleReaders, AStoreWithoutABlockGivesZero) {
    SampleStore store;
    store.waveFormat.nBlockAlign = 4;
    double s = 9, s1 = 9, s2 = 9;
    ReadMono16(store, 0, s);
    EXPECT_EQ(s, 0.0);
    ReadStereo8(store, 0, s1, s2);
    EXPECT_EQ(s1, 0.0);
    EXPECT_EQ(s2, 0.0);
}

}  // namespace
}  // namespace tonelark
