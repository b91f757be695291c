#include "sound/StoreHandover.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "LoggedMessages.h"
#include "MemoryFiles.h"
#include "StoreBlock.h"
#include "sound/WaveLoader.h"
#include "support/WavFixture.h"

namespace tonelark {
namespace {

using WavFixture::format;
using WavFixture::samples16;

// Every field of two stores, the block compared by its bytes and by whether its address
// is the store's own.
void expectSameStore(const SampleStore& got, const SampleStore& want) {
    EXPECT_EQ(std::memcmp(&got.waveFormat, &want.waveFormat, sizeof(WaveFormat)), 0);
    EXPECT_EQ(got.sampleEncoding, want.sampleEncoding);
    EXPECT_EQ(got.lTotalFrames, want.lTotalFrames);
    EXPECT_EQ(got.bLoaded, want.bLoaded);
    EXPECT_EQ(got.lResult, want.lResult);
    EXPECT_EQ(std::memcmp(&got.RiffChunk, &want.RiffChunk, sizeof(ChunkInfo)), 0);
    EXPECT_EQ(std::memcmp(&got.SubChunk, &want.SubChunk, sizeof(ChunkInfo)), 0);
    EXPECT_EQ(got.hWaveData.holdsBlock(), want.hWaveData.holdsBlock());
    EXPECT_EQ(got.lpWaveData, got.hWaveData.data());
    EXPECT_EQ(got.hWaveData.filled(), want.hWaveData.filled());
    EXPECT_EQ(blockOf(got), blockOf(want));
}

// A load into a store of its own and handed over must leave the window's store exactly as
// a load straight into it does, after any earlier load, with the same messages.
TEST(StoreHandoverTest, LoadingAsideLeavesWhatLoadingInPlaceLeaves) {
    const Bytes good = RiffBuilder()
                           .chunk("fmt ", format(2, 16, 0x01020304))
                           .chunk("data", samples16({1, -1, 2, -2, 3, -3}))
                           .bytes();
    const Bytes mono = RiffBuilder()
                           .chunk("fmt ", format(1, 8, 11025))
                           .chunk("data", Bytes{1, 2, 3, 4, 5})
                           .bytes();
    // A format chunk that the file cuts short: the fields it does not reach keep the
    // earlier file's values.
    Bytes shortFormat =
        RiffBuilder().chunk("fmt ", 18, format(1, 8, 22050), RiffBuilder::Pad::none).bytes();
    shortFormat.erase(shortFormat.end() - 8, shortFormat.end());
    const Bytes noData = RiffBuilder().chunk("fmt ", format(1, 16, 48000)).bytes();
    struct Case {
        const char* name;
        const char* before;  // loaded first ("" loads nothing)
        const char* path;
    };
    // clang-format off
    const Case cases[] = {
        {"a file after another",                   "good.wav", "mono.wav"},
        {"the first file",                         "",         "good.wav"},
        {"a file that is not there",               "good.wav", "gone.wav"},
        {"a file that is not a WAV file",          "good.wav", "text.wav"},
        {"a format cut short by the file's end",   "good.wav", "short.wav"},
        {"a file without data, after a good one",  "good.wav", "nodata.wav"},
        {"a failure with nothing loaded before",   "",         "nodata.wav"},
        {"an empty path releases the block",       "good.wav", ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventLog directLog, asideLog;
        MemoryFiles direct(directLog), aside(asideLog);
        for (MemoryFiles* files : {&direct, &aside}) {
            files->add("good.wav", good);
            files->add("mono.wav", mono);
            files->add("text.wav", Bytes(30, 't'));
            files->add("short.wav", shortFormat);
            files->add("nodata.wav", noData);
        }
        LoggedMessages directMessages(directLog), asideMessages(asideLog);
        SampleStore inPlace, shown;
        if (*c.before != '\0') {
            LoadWaveFile(inPlace, c.before, directMessages, direct);
            LoadWaveFile(shown, c.before, asideMessages, aside);
        }
        // The display range belongs to the window, which may move it while a load runs.
        shown.lStartFrame = 1;
        shown.lEndFrame = 2;
        const std::uint8_t* blockBefore = shown.lpWaveData;

        LoadWaveFile(inPlace, c.path, directMessages, direct);
        std::unique_ptr<SampleStore> loaded = storeForLoading(shown);
        EXPECT_FALSE(loaded->hWaveData.holdsBlock());
        LoadWaveFile(*loaded, c.path, asideMessages, aside);
        handOverLoad(shown, *loaded, c.path);

        expectSameStore(shown, inPlace);
        EXPECT_EQ(asideLog, directLog);
        EXPECT_EQ(shown.lStartFrame, 1);
        EXPECT_EQ(shown.lEndFrame, 2);
        // A failure keeps the very block of the last good file, not a copy.
        if (!inPlace.bLoaded && !std::string(c.path).empty()) {
            EXPECT_EQ(shown.lpWaveData, blockBefore);
        }
    }
}

}  // namespace
}  // namespace tonelark
