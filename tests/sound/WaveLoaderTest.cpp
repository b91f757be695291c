#include "WaveLoader.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "FourCC.h"
#include "LoggedMessages.h"
#include "MemoryFiles.h"
#include "RiffError.h"
#include "TempFile.h"
#include "WavFixture.h"

namespace tonelark {
namespace {

using WavFixture::chunk;
using WavFixture::concat;
using WavFixture::format;
using WavFixture::samples16;
using WavFixture::samples8;
using Pad = RiffBuilder::Pad;

Bytes blockOf(const SampleStore& store) {
    if (!store.hWaveData.holdsBlock()) return {};
    return Bytes(store.hWaveData.data(), store.hWaveData.data() + store.hWaveData.size());
}

// Stereo 16-bit, three frames, an unusual rate so that every format byte is telling.
const Bytes kFileA = RiffBuilder()
                         .chunk("fmt ", format(2, 16, 0x01020304))
                         .chunk("data", samples16({1, -1, 2, -2, 3, -3}))
                         .bytes();
const Bytes kDataA = samples16({1, -1, 2, -2, 3, -3});

class WaveLoaderTest : public ::testing::Test {
  protected:
    void load(const std::string& path) { LoadWaveFile(store, path, messages, files); }

    // Loads file A and starts a fresh log, so that a test sees only what follows.
    void loadA() {
        files.add("a.wav", kFileA);
        load("a.wav");
        ASSERT_TRUE(store.bLoaded);
        blockA = store.lpWaveData;
        log.clear();
    }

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
    const std::uint8_t* blockA = nullptr;
};

TEST_F(WaveLoaderTest, WellFormedFilesLoad) {
    struct Case {
        const char* name;
        Bytes file;
        std::int16_t formatTag, channels, bits, blockAlign, cbSize;
        std::int32_t totalFrames;
        Bytes block;
    };
    const Bytes stereo = samples16({1, -1, 2, -2, 3, -3});
    // A 16-byte format is followed by the next header, whose first two bytes ("da") land
    // in cbSize.
    const std::int16_t da = 'd' | 'a' << 8;
    const Case cases[] = {
        {"44100-2-16",
         RiffBuilder().chunk("fmt ", format(2, 16, 44100)).chunk("data", stereo).bytes(), 1, 2, 16,
         4, da, 3, stereo},
        {"18-byte format with its own cbSize",
         RiffBuilder().chunk("fmt ", WavFixture::formatEx(2, 16, 0)).chunk("data", stereo).bytes(),
         1, 2, 16, 4, 0, 3, stereo},
        {"40-byte extensible format skipped by its declared size",
         RiffBuilder()
             .chunk("fmt ",
                    concat({format(2, 16, 8000, -2), WavFixture::le16(22), Bytes(22, 0xEE)}))
             .chunk("data", stereo)
             .bytes(),
         -2, 2, 16, 4, 22, 3, stereo},
        {"17-byte format with its pad byte",
         RiffBuilder().chunk("fmt ", concat({format(2, 16), {0x7F}})).chunk("data", stereo).bytes(),
         1, 2, 16, 4, 0x007F, 3, stereo},
        {"list chunk between fmt and data",
         RiffBuilder()
             .chunk("fmt ", format(2, 16))
             .chunk("LIST", concat({{'I', 'N', 'F', 'O'}, chunk("data", Bytes(4, 9))}))
             .chunk("data", stereo)
             .bytes(),
         1, 2, 16, 4, 'L' | 'I' << 8, 3, stereo},
        {"odd chunk and its pad byte between fmt and data",
         RiffBuilder()
             .chunk("fmt ", format(2, 16))
             .chunk("odd ", {1, 2, 3})
             .chunk("data", stereo)
             .bytes(),
         1, 2, 16, 4, 'o' | 'd' << 8, 3, stereo},
        {"form after another top-level chunk",
         RiffBuilder()
             .before(chunk("JUNK", {1}))
             .chunk("fmt ", format(2, 16))
             .chunk("data", stereo)
             .bytes(),
         1, 2, 16, 4, da, 3, stereo},
        {"compressed format loads like PCM",
         RiffBuilder()
             .chunk("fmt ", format(1, 4, 8000, 2, 256))
             .chunk("data", Bytes(512, 0x42))
             .bytes(),
         2, 1, 4, 256, da, 2, Bytes(512, 0x42)},
        {"mono 8-bit",
         RiffBuilder().chunk("fmt ", format(1, 8)).chunk("data", samples8({0, 128, 255})).bytes(),
         1, 1, 8, 1, da, 3, samples8({0, 128, 255})},
        {"four channels of 16 bits",
         RiffBuilder().chunk("fmt ", format(4, 16)).chunk("data", Bytes(16, 3)).bytes(), 1, 4, 16,
         8, da, 2, Bytes(16, 3)},
        {"data declaring more than the file holds",
         RiffBuilder().chunk("fmt ", format(2, 16)).chunk("data", 8, {1, 2, 3}, Pad::none).bytes(),
         1,
         2,
         16,
         4,
         da,
         2,
         {1, 2, 3, 0, 0, 0, 0, 0}},
        {"empty data",
         RiffBuilder().chunk("fmt ", format(2, 16)).chunk("data", {}).bytes(),
         1,
         2,
         16,
         4,
         da,
         0,
         {}},
        {"data running past the end of the form is read to the end of the file",
         RiffBuilder()
             .chunk("fmt ", format(2, 16))
             .chunk("data", stereo)
             .formSize(4 + 24 + 8)
             .bytes(),
         1, 2, 16, 4, da, 3, stereo},
        {"form declaring more than the file holds",
         RiffBuilder().chunk("fmt ", format(2, 16)).chunk("data", stereo).formSize(100000).bytes(),
         1, 2, 16, 4, da, 3, stereo},
        {"the first of two data chunks",
         RiffBuilder()
             .chunk("fmt ", format(2, 16))
             .chunk("data", stereo)
             .chunk("data", {9, 9, 9, 9})
             .bytes(),
         1, 2, 16, 4, da, 3, stereo},
        // Frame counts round to the nearest frame, halves to even.
        {"1 byte of 2-byte frames: 0.5 gives 0",
         RiffBuilder().chunk("fmt ", format(1, 16)).chunk("data", {7}).bytes(),
         1,
         1,
         16,
         2,
         da,
         0,
         {7}},
        {"3 bytes of 2-byte frames: 1.5 gives 2",
         RiffBuilder().chunk("fmt ", format(1, 16)).chunk("data", {7, 7, 7}).bytes(),
         1,
         1,
         16,
         2,
         da,
         2,
         {7, 7, 7}},
        {"5 bytes of 2-byte frames: 2.5 gives 2",
         RiffBuilder().chunk("fmt ", format(1, 16)).chunk("data", Bytes(5, 7)).bytes(), 1, 1, 16, 2,
         da, 2, Bytes(5, 7)},
        {"7 bytes of 2-byte frames: 3.5 gives 4",
         RiffBuilder().chunk("fmt ", format(1, 16)).chunk("data", Bytes(7, 7)).bytes(), 1, 1, 16, 2,
         da, 4, Bytes(7, 7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        files.add("f.wav", c.file);
        load("f.wav");
        EXPECT_EQ(log, (EventLog{"open f.wav", "close"}));
        EXPECT_TRUE(store.bLoaded);
        EXPECT_EQ(store.waveFormat.wFormatTag, c.formatTag);
        EXPECT_EQ(store.waveFormat.nChannels, c.channels);
        EXPECT_EQ(store.waveFormat.wBitsPerSample, c.bits);
        EXPECT_EQ(store.waveFormat.nBlockAlign, c.blockAlign);
        EXPECT_EQ(store.waveFormat.cbSize, c.cbSize);
        EXPECT_EQ(store.lTotalFrames, c.totalFrames);
        EXPECT_TRUE(store.hWaveData.holdsBlock());
        EXPECT_EQ(store.lpWaveData, store.hWaveData.data());
        EXPECT_EQ(blockOf(store), c.block);
        EXPECT_EQ(store.SubChunk.ckid, fourCC("data"));
        EXPECT_EQ(store.lResult, 0);  // the close's result
    }
}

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

TEST_F(WaveLoaderTest, FailuresCloseTheFileBeforeTheMessageAndKeepTheLastGoodBlock) {
    struct Case {
        const char* name;
        Bytes file;
        const char* message;
    };
    const Bytes stereo = samples16({5, 6});
    const Case cases[] = {
        {"empty file", {}, "Not a wave file"},
        {"shorter than a chunk header", {'R', 'I', 'F', 'F', 0, 0, 0}, "Not a wave file"},
        {"plain text", Bytes(40, 'a'), "Not a wave file"},
        {"RIFF form of another type",
         RiffBuilder("AVI ").chunk("fmt ", format(2, 16)).chunk("data", stereo).bytes(),
         "Not a wave file"},
        {"form type in lower case",
         RiffBuilder("wave").chunk("fmt ", format(2, 16)).chunk("data", stereo).bytes(),
         "Not a wave file"},
        {"no fmt chunk", RiffBuilder().chunk("data", stereo).bytes(), "Couldn't get format chunk"},
        {"fmt chunk outside the form",
         RiffBuilder().chunk("JUNK", {}).formSize(12).after(chunk("fmt ", format(2, 16))).bytes(),
         "Couldn't get format chunk"},
        {"data before fmt",
         RiffBuilder().chunk("data", stereo).chunk("fmt ", format(2, 16)).bytes(),
         "Couldn't get data chunk"},
        {"no data chunk", RiffBuilder().chunk("fmt ", format(2, 16)).bytes(),
         "Couldn't get data chunk"},
        {"data chunk outside the form",
         RiffBuilder().chunk("fmt ", format(2, 16)).after(chunk("data", stereo)).bytes(),
         "Couldn't get data chunk"},
        {"data chunk hidden by the declared size of the fmt chunk",
         RiffBuilder().chunk("fmt ", 1000, format(2, 16), Pad::none).chunk("data", stereo).bytes(),
         "Couldn't get data chunk"},
        {"block align 0",
         RiffBuilder().chunk("fmt ", format(2, 16, 8000, 1, 0)).chunk("data", stereo).bytes(),
         "Error reading format"},
        {"block align 32768, negative as 16 bits",
         RiffBuilder().chunk("fmt ", format(2, 16, 8000, 1, 32768)).chunk("data", stereo).bytes(),
         "Error reading format"},
        {"block align 65535, -1 as 16 bits",
         RiffBuilder().chunk("fmt ", format(2, 16, 8000, 1, 65535)).chunk("data", stereo).bytes(),
         "Error reading format"},
        {"data size 2 GiB, negative as 32 bits",
         RiffBuilder()
             .chunk("fmt ", format(2, 16))
             .chunk("data", 0x80000000u, stereo, Pad::none)
             .bytes(),
         "Data chunk too large"},
        {"data size 4 GiB - 1",
         RiffBuilder()
             .chunk("fmt ", format(2, 16))
             .chunk("data", 0xFFFFFFFFu, stereo, Pad::none)
             .bytes(),
         "Data chunk too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadA();
        files.add("b.wav", c.file);
        load("b.wav");
        EXPECT_EQ(log, (EventLog{"open b.wav", "close", std::string("message ") + c.message}));
        expectStillHoldingA();
        EXPECT_EQ(store.lResult, 0);  // the close's result
    }
}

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
    files.failReadsFrom = 20;  // the start of the format chunk's data
    load("b.wav");
    EXPECT_EQ(log, (EventLog{"open b.wav", "close", "message Error reading format"}));
    expectStillHoldingA();
}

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

TEST_F(WaveLoaderTest, AFileThatCannotBeOpenedShowsTheCodeAndTouchesNothing) {
    loadA();
    store.lResult = 1234;
    load("missing.wav");
    EXPECT_EQ(log, (EventLog{"open failed", "message Error opening input file, rc = 257"}));
    expectStillHoldingA();
    EXPECT_EQ(store.lResult, 1234);
}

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
    EXPECT_EQ(store.waveFormat.nChannels, 1);  // B's format bytes are already in

    files.add("c.wav", WavFixture::pcm(1, 8, {{10}, {20}, {30}, {40}, {50}}));
    load("c.wav");
    EXPECT_TRUE(store.bLoaded);
    EXPECT_EQ(store.lTotalFrames, 5);
    EXPECT_EQ(store.lpWaveData, store.hWaveData.data());
    EXPECT_EQ(blockOf(store), (Bytes{10, 20, 30, 40, 50}));
}

TEST_F(WaveLoaderTest, EveryCallStartsNotLoaded) {
    loadA();
    ASSERT_TRUE(store.hWaveData.holdsBlock());
    store.bLoaded = true;
    load("missing.wav");
    EXPECT_FALSE(store.bLoaded);
}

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

int openDescriptors() {
    int count = 0;
    if (DIR* dir = ::opendir("/proc/self/fd")) {
        while (::readdir(dir) != nullptr) ++count;
        ::closedir(dir);
    }
    return count;
}

TEST(WaveLoaderOnDisk, LoadsByPathAndLeavesNoFileOpen) {
    struct Recorder : LoadMessages {
        void showMessage(const std::string& text) override { shown.push_back(text); }
        std::vector<std::string> shown;
    } messages;
    const TempFile good("good.wav", kFileA);
    const TempFile bad("bad.wav", RiffBuilder().chunk("fmt ", format(2, 16)).bytes());
    SampleStore store;
    const int before = openDescriptors();

    LoadWaveFile(store, good.string(), messages);
    EXPECT_TRUE(store.bLoaded);
    EXPECT_EQ(blockOf(store), kDataA);
    LoadWaveFile(store, bad.string(), messages);
    LoadWaveFile(store, (good.path().parent_path() / "missing.wav").string(), messages);
    LoadWaveFile(store, good.path().parent_path().string(), messages);

    EXPECT_EQ(openDescriptors(), before);
    EXPECT_EQ(messages.shown, (std::vector<std::string>{"Couldn't get data chunk",
                                                        "Error opening input file, rc = 257",
                                                        "Error opening input file, rc = 259"}));
    EXPECT_EQ(store.lTotalFrames, 3);
    EXPECT_EQ(blockOf(store), kDataA);
}

TEST(WaveLoaderOnDisk, TheBlockOutlivesChangesToTheFile) {
    struct : LoadMessages {
        void showMessage(const std::string&) override {}
    } quiet;
    // Large enough for the block to live in its own mapping.
    Bytes data(3u << 20);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 7);
    const TempFile file("big.wav",
                        RiffBuilder().chunk("fmt ", format(2, 16)).chunk("data", data).bytes());
    SampleStore store;
    LoadWaveFile(store, file.string(), quiet);
    ASSERT_TRUE(store.bLoaded);
    file.rewrite({});
    EXPECT_EQ(blockOf(store), data);
}

#if defined(__SANITIZE_ADDRESS__)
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
    EventLog log;
    MemoryFiles files(log);
    LoggedMessages messages(log);
    SampleStore store;
    files.add("a.wav", kFileA);
    LoadWaveFile(store, "a.wav", messages, files);
    const std::uint8_t* blockA = store.lpWaveData;
    rlimit limit{};
    ::getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = 512u << 20;
    ::setrlimit(RLIMIT_AS, &limit);
    files.add("b.wav", RiffBuilder()
                           .chunk("fmt ", format(2, 16))
                           .chunk("data", 1u << 30, Bytes(16), Pad::none)
                           .bytes());
    log.clear();
    LoadWaveFile(store, "b.wav", messages, files);
    const bool ok =
        log == EventLog{"open b.wav", "close", "message Not enough memory for the data chunk"} &&
        !store.bLoaded && store.lpWaveData == blockA && blockOf(store) == kDataA &&
        store.lTotalFrames == 3;
    std::_Exit(ok ? 0 : 1);
}
#endif

TEST(WaveLoaderDeathTest, ABlockThatCannotBeObtainedFailsAndKeepsTheLastGoodFile) {
#ifdef TONELARK_ASAN
    GTEST_SKIP() << "AddressSanitizer reserves too much address space to cap it";
#else
    EXPECT_EXIT(loadWithTooLittleMemory(), ::testing::ExitedWithCode(0), "");
#endif
}

}  // namespace
}  // namespace tonelark
