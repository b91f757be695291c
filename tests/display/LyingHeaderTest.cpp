// A file whose data chunk declares far more than the file holds: loading it, drawing it and
// replacing it by the next file must cost memory for what the file holds, not for what its
// header says.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "FailOnMessage.h"
#include "RecordingCanvas.h"
#include "display/DrawWaves.h"
#include "sound/WaveLoader.h"
#include "support/ResidentMemory.h"
#include "support/TempFile.h"
#include "support/WavFixture.h"

namespace tonelark {
namespace {

using test::kMiB;
using test::RecordingCanvas;

TEST(LyingHeader, LoadsDrawsAndIsReplacedWithoutTakingTheDeclaredSize) {
    // About 100 bytes on disk; the data chunk declares almost 2 GiB of 16-bit stereo.
    constexpr std::uint32_t kDeclared = 0x7FFFFF00u;
    const Bytes held = WavFixture::samples16({16384, -16384, 16384, -16384, 16384, -16384});
    const TempFile lying("lying.wav", RiffBuilder()
                                          .chunk("fmt ", WavFixture::format(2, 16))
                                          .chunk("data", kDeclared, held, RiffBuilder::Pad::none)
                                          .bytes());
    const TempFile next("next.wav", WavFixture::pcm(1, 16, {{100}, {200}, {300}}));

    const std::int64_t before = test::residentBytes();
    if (before < 0) GTEST_SKIP() << "no /proc/self/statm to read the resident memory from";
    const bool peakWatched = test::resetPeakResident() && test::peakResidentBytes() > 0;
    // Far below the declared 2 GiB, yet far above what the file needs (a page or a huge
    // page), so that the test says what it means and not how the system pages.
    constexpr std::int64_t kBound = 64 * kMiB;

    SampleStore store;
    test::FailOnMessage messages;
    LoadWaveFile(store, lying.string(), messages);
    ASSERT_TRUE(store.bLoaded);
    ASSERT_EQ(store.hWaveData.size(), kDeclared);
    EXPECT_LT(test::residentBytes() - before, kBound) << "after the load";

    // The whole file in the designed strip: each column's frame lies in another part of
    // the 2 GiB block.
    store.lStartFrame = 0;
    store.lEndFrame = store.lTotalFrames;
    RecordingCanvas canvas;
    DrawWaves(store, canvas);
    ASSERT_EQ(canvas.lines.size(), 2u * 4456u);
    EXPECT_EQ(canvas.lines[0].y2, 259.0f + 130.0f) << "frame 0 holds the file's bytes";
    EXPECT_EQ(canvas.lines[1].y2, 777.0f - 130.0f);
    for (std::size_t column = 1; column < 4456; ++column) {
        ASSERT_EQ(canvas.lines[2 * column].y2, 259.0f) << "column " << column << " reads zeros";
        ASSERT_EQ(canvas.lines[2 * column + 1].y2, 777.0f) << "column " << column;
    }
    EXPECT_LT(test::residentBytes() - before, kBound) << "after drawing";

    LoadWaveFile(store, next.string(), messages);
    ASSERT_TRUE(store.bLoaded);
    EXPECT_EQ(store.lTotalFrames, 3);
    EXPECT_EQ(store.hWaveData.size(), 6u);
    EXPECT_LT(test::residentBytes() - before, kBound) << "after the next file";
    if (peakWatched) {
        EXPECT_LT(test::peakResidentBytes() - before, kBound) << "at the peak";
    }
}

}  // namespace
}  // namespace tonelark
