/*
 * Tests LoadWaveFile. It opens a file through a file interface (MemoryFiles in memory, or the disk
 * in the three-argument form) and walks the RIFF chunks to the "fmt " chunk and then to a "data"
 * chunk after it. It copies the format into the store, obtains a block for the samples and reads
 * them. On failure it closes the file, then shows a message, and keeps the last good block. The
 * fixture shares one EventLog between MemoryFiles and LoggedMessages, so the order of open, close
 * and message is checked as one list. Other tests check the store's records, the sample encoding
 * and how much of the block is filled. The on-disk tests check that no descriptor is left open and
 * that the block stays independent of the file. A death test caps the address space so that
 * obtaining the block fails.
 */
#include "sound/WaveLoader.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "LoggedMessages.h"
#include "MemoryFiles.h"
#include "StoreBlock.h"
#include "platform/FourCC.h"
#include "platform/Nearest.h"
#include "platform/RiffError.h"
#include "support/TempFile.h"
#include "support/WavFixture.h"

namespace tonelark {
namespace {

using WavFixture::chunk;
using WavFixture::concat;
using WavFixture::format;
using WavFixture::samples16;
using WavFixture::samples8;
using Pad = RiffBuilder::Pad;

// Stereo 16-bit, three frames, an unusual rate so that every format byte is telling.
const Bytes kFileA = RiffBuilder()
                         .chunk("fmt ", format(2, 16, 0x01020304))
                         .chunk("data", samples16({1, -1, 2, -2, 3, -3}))
                         .bytes();
// The bytes the block must hold after kFileA loads.
const Bytes kDataA = samples16({1, -1, 2, -2, 3, -3});

// log is declared before files and messages because both take a reference to it in their
// initialisers. Members are initialised in declaration order.
class WaveLoaderTest : public ::testing::Test {
  protected:
    // The four-argument overload reads from MemoryFiles instead of the disk.
    void load(const std::string& path) { LoadWaveFile(store, path, messages, files); }

    // Loads file A and starts a fresh log, so that a test sees only what follows.
    void loadA() {
        files.add("a.wav", kFileA);
        load("a.wav");
        ASSERT_TRUE(store.bLoaded);
        // Keeps the block's address so that later checks can prove a failure kept the very same
        // block, not a copy.
        blockA = store.lpWaveData;
        // Clearing the log here makes each expectation see only the events of the load under test.
        log.clear();
    }

    // After a failed load, bLoaded is false while the frame count, both block pointers and the
    // bytes all stay A's.
    void expectStillHoldingA() {
        EXPECT_FALSE(store.bLoaded);
        EXPECT_EQ(store.lTotalFrames, 3);
        EXPECT_EQ(store.lpWaveData, blockA);
        EXPECT_EQ(store.hWaveData.data(), blockA);
        EXPECT_EQ(blockOf(store), kDataA);
    }

    EventLog log;
    MemoryFiles files{log};
    LoggedMessages messages{log};
    SampleStore store;
    // Null until loadA runs.
    const std::uint8_t* blockA = nullptr;
};

// A file of one "fmt " chunk and one "data" chunk.
Bytes wav(const Bytes& fmt, const Bytes& data) {
    return RiffBuilder().chunk("fmt ", fmt).chunk("data", data).bytes();
}

// What a load leaves in the store's format and frame count.
struct Loaded {
    // Signed 16-bit fields, as in the store, so the extensible tag 0xFFFE is expected as -2.
    std::int16_t tag, channels, bits, blockAlign, cbSize;
    std::int32_t frames;
};

TEST_F(WaveLoaderTest, WellFormedFilesLoad) {
    struct Case {
        const char* name;
        Bytes file;
        Loaded expect;
        Bytes block;
    };
    const Bytes stereo = samples16({1, -1, 2, -2, 3, -3});
    // A 16-byte format is followed by the next header, whose first two bytes ("da") land
    // in cbSize.
    const std::int16_t da = 'd' | 'a' << 8;
    const Bytes fmt = format(2, 16);
    // Tag -2 with cbSize 22 and 22 filler bytes makes a 40-byte chunk. The data is found only by
    // skipping the chunk's declared size.
    const Bytes extensible =
        concat({format(2, 16, 8000, -2), WavFixture::le16(22), Bytes(22, 0xEE)});
    // The LIST payload nests its own "data" chunk of nines. The expected block is stereo, so the
    // nested chunk must not be taken as the data.
    const Bytes list = concat({{'I', 'N', 'F', 'O'}, chunk("data", Bytes(4, 9))});
    // clang-format off
    const Case cases[] = {
        {.name = "44100-2-16",
         .file = wav(format(2, 16, 44100), stereo),                                    .expect = {.tag = 1, .channels = 2, .bits = 16, .blockAlign = 4, .cbSize = da, .frames = 3}, .block = stereo},
        {.name = "18-byte format with its own cbSize",
         .file = wav(WavFixture::formatEx(2, 16, 0), stereo),                          .expect = {.tag = 1, .channels = 2, .bits = 16, .blockAlign = 4, .cbSize = 0, .frames = 3}, .block = stereo},
        {.name = "40-byte extensible format skipped by its declared size",
         .file = wav(extensible, stereo),                                              .expect = {.tag = -2, .channels = 2, .bits = 16, .blockAlign = 4, .cbSize = 22, .frames = 3}, .block = stereo},
        {.name = "17-byte format with its pad byte",
         .file = wav(concat({fmt, {0x7F}}), stereo),                                   .expect = {.tag = 1, .channels = 2, .bits = 16, .blockAlign = 4, .cbSize = 0x007F, .frames = 3}, .block = stereo},
        {.name = "list chunk between fmt and data",
         .file = RiffBuilder().chunk("fmt ", fmt).chunk("LIST", list).chunk("data", stereo).bytes(), .expect = {.tag = 1, .channels = 2, .bits = 16, .blockAlign = 4, .cbSize = 'L' | 'I' << 8, .frames = 3}, .block = stereo},
        {.name = "odd chunk and its pad byte between fmt and data",
         .file = RiffBuilder().chunk("fmt ", fmt).chunk("odd ", {1, 2, 3}).chunk("data", stereo).bytes(), .expect = {.tag = 1, .channels = 2, .bits = 16, .blockAlign = 4, .cbSize = 'o' | 'd' << 8, .frames = 3}, .block = stereo},
        {.name = "form after another top-level chunk",
         .file = RiffBuilder().before(chunk("JUNK", {1})).chunk("fmt ", fmt).chunk("data", stereo).bytes(), .expect = {.tag = 1, .channels = 2, .bits = 16, .blockAlign = 4, .cbSize = da, .frames = 3}, .block = stereo},
        {.name = "compressed format loads like PCM",
         .file = wav(format(1, 4, 8000, 2, 256), Bytes(512, 0x42)),                    .expect = {.tag = 2, .channels = 1, .bits = 4, .blockAlign = 256, .cbSize = da, .frames = 2}, .block = Bytes(512, 0x42)},
        {.name = "mono 8-bit",
         .file = wav(format(1, 8), samples8({0, 128, 255})),                           .expect = {.tag = 1, .channels = 1, .bits = 8, .blockAlign = 1, .cbSize = da, .frames = 3}, .block = samples8({0, 128, 255})},
        {.name = "four channels of 16 bits",
         .file = wav(format(4, 16), Bytes(16, 3)),                                     .expect = {.tag = 1, .channels = 4, .bits = 16, .blockAlign = 8, .cbSize = da, .frames = 2}, .block = Bytes(16, 3)},
        {.name = "data declaring more than the file holds",
         .file = RiffBuilder().chunk("fmt ", fmt).chunk("data", 8, {1, 2, 3}, Pad::none).bytes(), .expect = {.tag = 1, .channels = 2, .bits = 16, .blockAlign = 4, .cbSize = da, .frames = 2}, .block = {1, 2, 3, 0, 0, 0, 0, 0}},
        {.name = "empty data",
         .file = wav(fmt, {}),                                                         .expect = {.tag = 1, .channels = 2, .bits = 16, .blockAlign = 4, .cbSize = da, .frames = 0}, .block = {}},
        {.name = "data running past the end of the form is read to the end of the file",
         .file = RiffBuilder().chunk("fmt ", fmt).chunk("data", stereo).formSize(4 + 24 + 8).bytes(), .expect = {.tag = 1, .channels = 2, .bits = 16, .blockAlign = 4, .cbSize = da, .frames = 3}, .block = stereo},
        {.name = "form declaring more than the file holds",
         .file = RiffBuilder().chunk("fmt ", fmt).chunk("data", stereo).formSize(100000).bytes(), .expect = {.tag = 1, .channels = 2, .bits = 16, .blockAlign = 4, .cbSize = da, .frames = 3}, .block = stereo},
        {.name = "the first of two data chunks",
         .file = RiffBuilder().chunk("fmt ", fmt).chunk("data", stereo).chunk("data", {9, 9, 9, 9}).bytes(), .expect = {.tag = 1, .channels = 2, .bits = 16, .blockAlign = 4, .cbSize = da, .frames = 3}, .block = stereo},
        // Frame counts round to the nearest frame, halves to even.
        {.name = "1 byte of 2-byte frames: 0.5 gives 0",
         .file = wav(format(1, 16), {7}),                                              .expect = {.tag = 1, .channels = 1, .bits = 16, .blockAlign = 2, .cbSize = da, .frames = 0}, .block = {7}},
        {.name = "3 bytes of 2-byte frames: 1.5 gives 2",
         .file = wav(format(1, 16), {7, 7, 7}),                                        .expect = {.tag = 1, .channels = 1, .bits = 16, .blockAlign = 2, .cbSize = da, .frames = 2}, .block = {7, 7, 7}},
        {.name = "5 bytes of 2-byte frames: 2.5 gives 2",
         .file = wav(format(1, 16), Bytes(5, 7)),                                      .expect = {.tag = 1, .channels = 1, .bits = 16, .blockAlign = 2, .cbSize = da, .frames = 2}, .block = Bytes(5, 7)},
        {.name = "7 bytes of 2-byte frames: 3.5 gives 4",
         .file = wav(format(1, 16), Bytes(7, 7)),                                      .expect = {.tag = 1, .channels = 1, .bits = 16, .blockAlign = 2, .cbSize = da, .frames = 4}, .block = Bytes(7, 7)},
    };
    // clang-format on
    for (const Case& c : cases) {
        // In these cases, "data declaring more" gives a block of the declared 8 bytes: 3 from the
        // file, the rest zero, and 8 / 4 = 2 frames. formSize(4 + 24 + 8) ends the form right
        // after the data header, yet the samples are still read. The frame count is data bytes
        // over block align, rounded half to even: 512 / 256 = 2, and 5 / 2 = 2.5 gives 2.
        SCOPED_TRACE(c.name);
        log.clear();
        files.add("f.wav", c.file);
        load("f.wav");
        // A good load logs only the open and the close, with no message.
        EXPECT_EQ(log, (EventLog{"open f.wav", "close"}));
        EXPECT_TRUE(store.bLoaded);
        EXPECT_EQ(store.waveFormat.wFormatTag, c.expect.tag);
        EXPECT_EQ(store.waveFormat.nChannels, c.expect.channels);
        EXPECT_EQ(store.waveFormat.wBitsPerSample, c.expect.bits);
        EXPECT_EQ(store.waveFormat.nBlockAlign, c.expect.blockAlign);
        EXPECT_EQ(store.waveFormat.cbSize, c.expect.cbSize);
        EXPECT_EQ(store.lTotalFrames, c.expect.frames);
        EXPECT_TRUE(store.hWaveData.holdsBlock());
        EXPECT_EQ(store.lpWaveData, store.hWaveData.data());
        EXPECT_EQ(blockOf(store), c.block);
        // SubChunk is left describing the data chunk, not the fmt chunk.
        EXPECT_EQ(store.SubChunk.ckid, fourCC("data"));
        EXPECT_EQ(store.lResult, 0);  // the close's result
    }
}

// The 10-byte JUNK chunk (8 header, 2 data) moves the form to offset 10, so its data starts at 18.
// Its size is 4 for "WAVE" + 24 for fmt + 16 for data. The samples start at 10 + 12 + 24 + 8 = 54.
// The byte rate of 32000 is 8000 frames/s * 4 bytes.
TEST_F(WaveLoaderTest, TheRecordsTellWhereTheFormAndTheDataWere) {
    files.add("f.wav", RiffBuilder()
                           .before(chunk("JUNK", {1, 2}))
                           .chunk("fmt ", format(2, 16))
                           .chunk("data", Bytes(8))
                           .bytes());
    load("f.wav");
    ASSERT_TRUE(store.bLoaded);
    EXPECT_EQ(store.RiffChunk.ckid, fourCC("RIFF"));
    EXPECT_EQ(store.RiffChunk.fccType, fourCC("WAVE"));
    EXPECT_EQ(store.RiffChunk.dwDataOffset, 10u + 8u);
    EXPECT_EQ(store.RiffChunk.cksize, 4 + 24 + 16);
    EXPECT_EQ(store.SubChunk.dwDataOffset, 10u + 12u + 24u + 8u);
    EXPECT_EQ(store.SubChunk.cksize, 8);
    EXPECT_EQ(store.waveFormat.nSamplesPerSec, 8000);
    EXPECT_EQ(store.waveFormat.nAvgBytesPerSec, 32000);
}

// Each failure must log the close before the message and leave A's block in place. Here a block
// align of 0 or one that is negative as int16 is rejected as a format error. A data size of 2 GiB
// or more is negative as int32 and is rejected as too large. The form type is compared exactly, so
// "wave" fails. formSize(12) covers only "WAVE" and an empty JUNK chunk, so the chunk after it
// lies outside the form. A fmt size of 1000 makes the walk jump past the data chunk.
TEST_F(WaveLoaderTest, FailuresCloseTheFileBeforeTheMessageAndKeepTheLastGoodBlock) {
    struct Case {
        const char* name;
        Bytes file;
        const char* message;
    };
    const Bytes stereo = samples16({5, 6});
    const Bytes fmt = format(2, 16);
    // clang-format off
    const Case cases[] = {
        {.name = "empty file",                       .file = {},                                                         .message = "Not a wave file"},
        {.name = "shorter than a chunk header",      .file = {'R', 'I', 'F', 'F', 0, 0, 0},                              .message = "Not a wave file"},
        {.name = "plain text",                       .file = Bytes(40, 'a'),                                             .message = "Not a wave file"},
        {.name = "RIFF form of another type",        .file = RiffBuilder("AVI ").chunk("fmt ", fmt).chunk("data", stereo).bytes(), .message = "Not a wave file"},
        {.name = "form type in lower case",          .file = RiffBuilder("wave").chunk("fmt ", fmt).chunk("data", stereo).bytes(), .message = "Not a wave file"},
        {.name = "no fmt chunk",                     .file = RiffBuilder().chunk("data", stereo).bytes(),                .message = "Couldn't get format chunk"},
        {.name = "fmt chunk outside the form",       .file = RiffBuilder().chunk("JUNK", {}).formSize(12).after(chunk("fmt ", fmt)).bytes(), .message = "Couldn't get format chunk"},
        {.name = "data before fmt",                  .file = RiffBuilder().chunk("data", stereo).chunk("fmt ", fmt).bytes(), .message = "Couldn't get data chunk"},
        {.name = "no data chunk",                    .file = RiffBuilder().chunk("fmt ", fmt).bytes(),                   .message = "Couldn't get data chunk"},
        {.name = "data chunk outside the form",      .file = RiffBuilder().chunk("fmt ", fmt).after(chunk("data", stereo)).bytes(), .message = "Couldn't get data chunk"},
        {.name = "data hidden by the fmt chunk's declared size", .file = RiffBuilder().chunk("fmt ", 1000, fmt, Pad::none).chunk("data", stereo).bytes(), .message = "Couldn't get data chunk"},
        {.name = "block align 0",                    .file = wav(format(2, 16, 8000, 1, 0), stereo),                     .message = "Error reading format"},
        {.name = "block align 32768, negative as 16 bits", .file = wav(format(2, 16, 8000, 1, 32768), stereo),           .message = "Error reading format"},
        {.name = "block align 65535, -1 as 16 bits", .file = wav(format(2, 16, 8000, 1, 65535), stereo),                 .message = "Error reading format"},
        {.name = "data size 2 GiB, negative as 32 bits", .file = RiffBuilder().chunk("fmt ", fmt).chunk("data", 0x80000000u, stereo, Pad::none).bytes(), .message = "Data chunk too large"},
        {.name = "data size 4 GiB - 1",              .file = RiffBuilder().chunk("fmt ", fmt).chunk("data", 0xFFFFFFFFu, stereo, Pad::none).bytes(), .message = "Data chunk too large"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reloads A on every pass, so blockA and the log are fresh for each case.
        loadA();
        files.add("b.wav", c.file);
        load("b.wav");
        EXPECT_EQ(log, (EventLog{"open b.wav", "close", std::string("message ") + c.message}));
        expectStillHoldingA();
        EXPECT_EQ(store.lResult, 0);  // the close's result
    }
}

TEST_F(WaveLoaderTest, TheSampleEncodingComesFromTheTagOrTheExtensibleSubFormat) {
    using WavFixture::extensibleFormat;
    using E = SampleEncoding;
    struct Case {
        const char* name;
        Bytes fmt;
        SampleEncoding encoding;
    };
    // This carries sub-format code 1 in its first two GUID bytes but a tail of 0x11 bytes. The
    // test expects "other", so the code alone does not make it PCM.
    const Bytes foreignGuid =
        concat({format(2, 24, 8000, -2), WavFixture::le16(22), WavFixture::le16(24),
                WavFixture::le32(3), WavFixture::le16(1), Bytes(14, 0x11)});
    const Bytes extensible = extensibleFormat(2, 24, 1);
    // One byte short of the full 40-byte extensible chunk, so the GUID is incomplete and the
    // encoding is "other".
    const Bytes cutShort(extensible.begin(), extensible.begin() + 39);
    // clang-format off
    const Case cases[] = {
        {.name = "tag 1, PCM",                          .fmt = format(2, 24, 8000, 1),       .encoding = E::pcm},
        {.name = "tag 3, float",                        .fmt = format(2, 32, 8000, 3),       .encoding = E::ieeeFloat},
        {.name = "tag 6, A-law",                        .fmt = format(1, 8, 8000, 6),        .encoding = E::aLaw},
        {.name = "tag 7, mu-law",                       .fmt = format(1, 8, 8000, 7),        .encoding = E::muLaw},
        {.name = "tag 2, ADPCM",                        .fmt = format(1, 4, 8000, 2, 256),   .encoding = E::other},
        {.name = "tag 0x55, MP3",                       .fmt = format(2, 0, 8000, 0x55, 1),  .encoding = E::other},
        {.name = "extensible PCM",                      .fmt = extensible,                   .encoding = E::pcm},
        {.name = "extensible float",                    .fmt = extensibleFormat(2, 32, 3),   .encoding = E::ieeeFloat},
        {.name = "extensible mu-law",                   .fmt = extensibleFormat(1, 8, 7),    .encoding = E::muLaw},
        {.name = "extensible with a GUID of its own",   .fmt = foreignGuid,                  .encoding = E::other},
        {.name = "extensible cut to 39 bytes",          .fmt = cutShort,                     .encoding = E::other},
        {.name = "extensible in 18 bytes",              .fmt = concat({format(2, 16, 8000, -2), WavFixture::le16(0)}), .encoding = E::other},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        files.add("f.wav", RiffBuilder().chunk("fmt ", c.fmt).chunk("data", Bytes(24, 1)).bytes());
        load("f.wav");
        ASSERT_TRUE(store.bLoaded);
        EXPECT_EQ(store.sampleEncoding, c.encoding);
        // Whatever the fmt chunk's length, the data chunk after it must still be found.
        EXPECT_EQ(blockOf(store), Bytes(24, 1)) << "the data chunk after the format is found";
    }
}

// The mu-law format bytes reach waveFormat even though the load fails, yet sampleEncoding keeps
// the float value of the last good load.
TEST_F(WaveLoaderTest, OnlyASuccessfulLoadChangesTheSampleEncoding) {
    files.add("float.wav", wav(format(1, 32, 8000, 3), Bytes(8, 0)));
    load("float.wav");
    ASSERT_TRUE(store.bLoaded);
    ASSERT_EQ(store.sampleEncoding, SampleEncoding::ieeeFloat);
    // A mu-law file without its data chunk: its format is read, but the load fails.
    files.add("b.wav", RiffBuilder().chunk("fmt ", format(1, 8, 8000, 7)).bytes());
    load("b.wav");
    EXPECT_FALSE(store.bLoaded);
    EXPECT_EQ(store.sampleEncoding, SampleEncoding::ieeeFloat);
}

// size() is the declared data size and filled() is what the file supplied. The frame count follows
// the declared size: 1 MiB / 4 gives 262144 frames even though only 1000 bytes arrived.
TEST_F(WaveLoaderTest, TheBlockKnowsHowMuchOfItTheFileFilled) {
    struct Case {
        const char* name;
        std::uint32_t declared;
        std::size_t held;
    };
    // clang-format off
    const Case cases[] = {
        {.name = "an honest file",               .declared = 12,          .held = 12},
        {.name = "a truncated download",         .declared = 1u << 20,    .held = 1000},
        {.name = "a lying header",               .declared = 0x7FFFFF00u, .held = 56},
        {.name = "a header and nothing after it", .declared = 0x7FFFFF00u, .held = 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes held(c.held, 0x33);
        files.add("f.wav", RiffBuilder()
                               .chunk("fmt ", format(2, 16))
                               .chunk("data", c.declared, held, Pad::none)
                               .bytes());
        load("f.wav");
        ASSERT_TRUE(store.bLoaded);
        EXPECT_EQ(store.hWaveData.size(), c.declared);
        EXPECT_EQ(store.hWaveData.filled(), c.held);
        EXPECT_EQ(store.lTotalFrames, nearest(c.declared / 4.0));
        // With nothing held there is no filled byte to check.
        if (c.held > 0) {
            // The last byte the file supplied is in place at the start of the block.
            EXPECT_EQ(store.lpWaveData[c.held - 1], 0x33);
        }
    }
}

TEST_F(WaveLoaderTest, AReadErrorOnTheSamplesFillsNothing) {
    files.add("a.wav", kFileA);
    // 44 = 12 (RIFF header) + 24 (fmt chunk) + 8 (data header).
    files.failReadsFrom = 44;  // the start of the data chunk's data
    load("a.wav");
    ASSERT_TRUE(store.bLoaded);
    EXPECT_EQ(store.hWaveData.filled(), 0u);
}

// The six bytes present give tag 3, one channel and the low two bytes of the rate. The rate's high
// bytes and the rest of the format keep A's values. The failure is then reported as a missing data
// chunk, not as a format error.
TEST_F(WaveLoaderTest, AFormatCutShortByTheEndOfTheFileOverwritesOnlyTheBytesPresent) {
    loadA();
    // The format chunk declares 16 bytes, but the file ends after 6 of them.
    files.add("b.wav", concat({RiffBuilder().formSize(100).bytes(),
                               {'f', 'm', 't', ' '},
                               WavFixture::le32(16),
                               {3, 0, 1, 0, 0xAA, 0xBB}}));
    load("b.wav");
    EXPECT_EQ(log, (EventLog{"open b.wav", "close", "message Couldn't get data chunk"}));
    expectStillHoldingA();
    EXPECT_EQ(store.waveFormat.wFormatTag, 3);
    EXPECT_EQ(store.waveFormat.nChannels, 1);
    EXPECT_EQ(store.waveFormat.nSamplesPerSec, 0x0102BBAA);  // two new bytes, two of A's
    EXPECT_EQ(store.waveFormat.nBlockAlign, 4);
    EXPECT_EQ(store.waveFormat.wBitsPerSample, 16);
}

TEST_F(WaveLoaderTest, AReadErrorOnTheFormatIsReported) {
    loadA();
    files.add("b.wav", kFileA);
    // 20 = 12 (RIFF header) + 8 (fmt header).
    files.failReadsFrom = 20;  // the start of the format chunk's data
    load("b.wav");
    EXPECT_EQ(log, (EventLog{"open b.wav", "close", "message Error reading format"}));
    expectStillHoldingA();
}

// A failed sample read still counts as a load. The block keeps its declared 12 bytes, all zero,
// and the message log stays empty.
TEST_F(WaveLoaderTest, AReadErrorOnTheSamplesStillLoadsWithZeros) {
    files.add("a.wav", kFileA);
    files.failReadsFrom = 44;  // the start of the data chunk's data
    load("a.wav");
    EXPECT_EQ(log, (EventLog{"open a.wav", "close"}));
    EXPECT_TRUE(store.bLoaded);
    EXPECT_EQ(store.lTotalFrames, 3);
    EXPECT_EQ(blockOf(store), Bytes(12, 0));
    EXPECT_EQ(store.lResult, 0);
}

// The open fails, so no close is logged and lResult keeps whatever it held before.
TEST_F(WaveLoaderTest, AFileThatCannotBeOpenedShowsTheCodeAndTouchesNothing) {
    loadA();
    store.lResult = 1234;
    load("missing.wav");
    EXPECT_EQ(log, (EventLog{"open failed", "message Error opening input file, rc = 257"}));
    expectStillHoldingA();
    EXPECT_EQ(store.lResult, 1234);
}

// The close's result goes into lResult on success and on failure alike.
TEST_F(WaveLoaderTest, LResultKeepsTheClosesResult) {
    files.closeResult = riffCannotClose;
    files.add("a.wav", kFileA);
    load("a.wav");
    EXPECT_TRUE(store.bLoaded);  // a failed close is stored, not tested
    EXPECT_EQ(store.lResult, riffCannotClose);
    files.add("b.wav", {});
    load("b.wav");
    EXPECT_FALSE(store.bLoaded);
    EXPECT_EQ(store.lResult, riffCannotClose);
}

// An empty path opens nothing and shows nothing, but it drops the block and nulls lpWaveData. A
// later load still works from that state.
TEST_F(WaveLoaderTest, AnEmptyPathReleasesTheBlockSilently) {
    loadA();
    load("");
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(store.bLoaded);
    EXPECT_FALSE(store.hWaveData.holdsBlock());
    EXPECT_EQ(store.lpWaveData, nullptr);
    EXPECT_EQ(store.lTotalFrames, 3);  // only a successful load changes the count

    files.add("c.wav", WavFixture::pcm(1, 8, {{1}, {2}}));
    load("c.wav");
    EXPECT_TRUE(store.bLoaded);
    EXPECT_EQ(store.lTotalFrames, 2);
    EXPECT_EQ(blockOf(store), (Bytes{1, 2}));
}

TEST_F(WaveLoaderTest, AGoodLoadAfterAFailedOneReplacesTheOldBlock) {
    loadA();
    files.add("b.wav", RiffBuilder().chunk("fmt ", format(1, 8)).bytes());
    load("b.wav");
    expectStillHoldingA();
    // The failed load has already written its own format bytes over A's format.
    EXPECT_EQ(store.waveFormat.nChannels, 1);  // B's format bytes are already in

    files.add("c.wav", WavFixture::pcm(1, 8, {{10}, {20}, {30}, {40}, {50}}));
    load("c.wav");
    EXPECT_TRUE(store.bLoaded);
    EXPECT_EQ(store.lTotalFrames, 5);
    EXPECT_EQ(store.lpWaveData, store.hWaveData.data());
    EXPECT_EQ(blockOf(store), (Bytes{10, 20, 30, 40, 50}));
}

// bLoaded is cleared at the start, so even a failed open leaves it false.
TEST_F(WaveLoaderTest, EveryCallStartsNotLoaded) {
    loadA();
    ASSERT_TRUE(store.hWaveData.holdsBlock());
    store.bLoaded = true;
    load("missing.wav");
    EXPECT_FALSE(store.bLoaded);
}

// The display range survives a good load, a failed open and an empty path.
TEST_F(WaveLoaderTest, TheDisplayRangeIsNotTouched) {
    store.lStartFrame = 11;
    store.lEndFrame = 22;
    files.add("a.wav", kFileA);
    load("a.wav");
    load("missing.wav");
    load("");
    EXPECT_EQ(store.lStartFrame, 11);
    EXPECT_EQ(store.lEndFrame, 22);
}

// Counts the entries in /proc/self/fd. The count includes "." and ".." and the listing's own
// descriptor, so only the difference between two calls means anything. It is 0 where /proc is
// absent.
int openDescriptors() {
    int count = 0;
    if (DIR* dir = ::opendir("/proc/self/fd")) {
        while (::readdir(dir) != nullptr) ++count;
        ::closedir(dir);
    }
    return count;
}

// The three-argument overload reads from the disk. A missing file and a directory fail at open
// with different codes, while the file lacking data fails after it opens.
TEST(WaveLoaderOnDisk, LoadsByPathAndLeavesNoFileOpen) {
    struct Recorder : LoadMessages {
        void showMessage(const std::string& text) override { shown.push_back(text); }
        std::vector<std::string> shown;
    } messages;
    const TempFile good("good.wav", kFileA);
    const TempFile bad("bad.wav", RiffBuilder().chunk("fmt ", format(2, 16)).bytes());
    SampleStore store;
    // Taken after the TempFiles exist, so only descriptors left by the loads change the count.
    const int before = openDescriptors();

    LoadWaveFile(store, good.string(), messages);
    EXPECT_TRUE(store.bLoaded);
    EXPECT_EQ(blockOf(store), kDataA);
    LoadWaveFile(store, bad.string(), messages);
    LoadWaveFile(store, (good.path().parent_path() / "missing.wav").string(), messages);
    LoadWaveFile(store, good.path().parent_path().string(), messages);

    // An equal count shows that every load, including the three failures, closed what it opened.
    EXPECT_EQ(openDescriptors(), before);
    EXPECT_EQ(messages.shown, (std::vector<std::string>{"Couldn't get data chunk",
                                                        "Error opening input file, rc = 257",
                                                        "Error opening input file, rc = 259"}));
    // After the three failures, the store still holds the good file.
    EXPECT_EQ(store.lTotalFrames, 3);
    EXPECT_EQ(blockOf(store), kDataA);
}

TEST(WaveLoaderOnDisk, TheBlockOutlivesChangesToTheFile) {
    struct : LoadMessages {
        void showMessage(const std::string&) override {}
    } quiet;
    // Large enough for the block to live in its own mapping.
    Bytes data(3u << 20);
    // The multiplier makes neighbouring bytes differ, so a misplaced or missing byte shows in the
    // comparison.
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 7);
    const TempFile file("big.wav",
                        RiffBuilder().chunk("fmt ", format(2, 16)).chunk("data", data).bytes());
    SampleStore store;
    LoadWaveFile(store, file.string(), quiet);
    ASSERT_TRUE(store.bLoaded);
    // Emptying the file after the load must not change the block, which must not depend on the
    // file once loaded.
    file.rewrite({});
    EXPECT_EQ(blockOf(store), data);
}

#if defined(__SANITIZE_ADDRESS__)
// GCC defines __SANITIZE_ADDRESS__. Clang reports AddressSanitizer through __has_feature.
#define TONELARK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TONELARK_ASAN 1
#endif
#endif

#ifndef TONELARK_ASAN
// Runs in a child process whose address space is capped, so that a data chunk of 1 GiB
// cannot get its block. Exits 0 only when everything came out as it should.
[[noreturn]] void loadWithTooLittleMemory() {
    // Loads A before the cap, so the failing load has a good block to keep.
    EventLog log;
    MemoryFiles files(log);
    LoggedMessages messages(log);
    SampleStore store;
    files.add("a.wav", kFileA);
    LoadWaveFile(store, "a.wav", messages, files);
    const std::uint8_t* blockA = store.lpWaveData;
    rlimit limit{};
    ::getrlimit(RLIMIT_AS, &limit);
    // Only the soft limit is lowered, to 512 MiB, which is below the 1 GiB block the next file
    // declares.
    limit.rlim_cur = 512u << 20;
    ::setrlimit(RLIMIT_AS, &limit);
    files.add("b.wav", RiffBuilder()
                           .chunk("fmt ", format(2, 16))
                           .chunk("data", 1u << 30, Bytes(16), Pad::none)
                           .bytes());
    log.clear();
    // The expected log puts the close before the memory message, and the store must still hold A's
    // block and three frames.
    LoadWaveFile(store, "b.wav", messages, files);
    const bool ok =
        log == EventLog{"open b.wav", "close", "message Not enough memory for the data chunk"} &&
        !store.bLoaded && store.lpWaveData == blockA && blockOf(store) == kDataA &&
        store.lTotalFrames == 3;
    // std::_Exit ends the child without destructors or atexit handlers, so only the exit code
    // reports the result.
    std::_Exit(ok ? 0 : 1);
}
#endif

// EXPECT_EXIT runs the function in a child process, so the address-space cap never reaches the
// rest of the test run.
TEST(WaveLoaderDeathTest, ABlockThatCannotBeObtainedFailsAndKeepsTheLastGoodFile) {
#ifdef TONELARK_ASAN
    GTEST_SKIP() << "AddressSanitizer reserves too much address space to cap it";
#else
    EXPECT_EXIT(loadWithTooLittleMemory(), ::testing::ExitedWithCode(0), "");
#endif
}

}  // namespace
}  // namespace tonelark
