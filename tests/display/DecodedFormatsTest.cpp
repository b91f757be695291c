// The same stereo sound stored in every format of the table, loaded through the program's
// choice of loader and drawn: the picture is the WAV file's, and the tooltip names it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "FailOnMessage.h"
#include "RecordingCanvas.h"
#include "display/DrawWaves.h"
#include "sound/SoundFileChoice.h"
#include "support/SoundFormatTable.h"
#include "support/TempFolder.h"

namespace tonelark {
namespace {

using test::DrawnLine;
using test::RecordingCanvas;

constexpr int kRate = 44100;
constexpr int kFrames = kRate / 2;
// One pixel of the strip at 96 DPI.
constexpr float kOnePixel = 15.0f;

struct Loaded {
    std::int32_t frames = 0;
    std::vector<DrawnLine> lines;
};

Loaded loadAndDraw(const std::string& path) {
    SampleStore store;
    test::FailOnMessage messages;
    LoadSoundFile(store, path, messages);
    EXPECT_TRUE(store.bLoaded);
    store.lStartFrame = 0;
    store.lEndFrame = store.lTotalFrames;
    RecordingCanvas canvas;
    DrawWaves(store, canvas);
    return {store.lTotalFrames, canvas.lines};
}

// The highest and lowest point of each trace (even lines the first, odd the second).
struct Extent {
    float top[2] = {1e9f, 1e9f};
    float bottom[2] = {-1e9f, -1e9f};
};

Extent extentOf(const std::vector<DrawnLine>& lines) {
    Extent extent;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t trace = i % 2;
        extent.top[trace] = std::min(extent.top[trace], lines[i].y2);
        extent.bottom[trace] = std::max(extent.bottom[trace], lines[i].y2);
    }
    return extent;
}

class DecodedFormats : public ::testing::Test {
  protected:
    std::string write(const test::SoundFormat& format) {
        const std::filesystem::path path =
            folder_.path() / (std::string("sound.") + format.extension);
        std::filesystem::remove(path);
        if (!test::writeSoundFile(path, format.sndfileFormat, 2, kRate,
                                  test::twoToneSignal(kFrames, kRate)))
            return {};
        return path.string();
    }
    TempFolder folder_;
};

TEST_F(DecodedFormats, EachLoadsAndDrawsTheWaveFilesPicture) {
    const std::vector<test::SoundFormat> formats = test::soundFormats();
    const Loaded wanted = loadAndDraw(write(formats.front()));
    ASSERT_EQ(wanted.frames, kFrames);
    ASSERT_EQ(wanted.lines.size(), 2u * 4456u);
    const Extent wantedExtent = extentOf(wanted.lines);
    for (const test::SoundFormat& format : formats) {
        SCOPED_TRACE(format.name);
        const std::string path = write(format);
        if (path.empty() && format.lossy) continue;  // MP3 only where libsndfile writes it
        ASSERT_FALSE(path.empty());
        const Loaded loaded = loadAndDraw(path);
        if (!format.lossy) {
            // Lossless: every point within one pixel of the WAV file's.
            ASSERT_EQ(loaded.frames, kFrames);
            ASSERT_EQ(loaded.lines.size(), wanted.lines.size());
            for (std::size_t i = 0; i < loaded.lines.size(); ++i) {
                ASSERT_EQ(loaded.lines[i].x2, wanted.lines[i].x2) << "line " << i;
                ASSERT_NEAR(loaded.lines[i].y2, wanted.lines[i].y2, kOnePixel) << "line " << i;
            }
            continue;
        }
        // Lossy: the coder changes each sample a little and MP3 adds its delay, so points
        // do not line up; the traces must still fill the same height within two pixels,
        // and the length be the signal's give or take two MP3 frames.
        EXPECT_NEAR(loaded.frames, kFrames, 2 * 1152);
        const Extent extent = extentOf(loaded.lines);
        for (int trace = 0; trace < 2; ++trace) {
            EXPECT_NEAR(extent.top[trace], wantedExtent.top[trace], 2 * kOnePixel);
            EXPECT_NEAR(extent.bottom[trace], wantedExtent.bottom[trace], 2 * kOnePixel);
        }
    }
}

TEST_F(DecodedFormats, FactsNameContainerCodingRateChannelsLengthAndSize) {
    for (const test::SoundFormat& format : test::soundFormats()) {
        SCOPED_TRACE(format.name);
        const std::string path = write(format);
        if (path.empty() && format.lossy) continue;
        ASSERT_FALSE(path.empty());
        const std::string facts = describeSoundFile(path);
        EXPECT_NE(facts.find(format.facts), std::string::npos) << facts;
        EXPECT_NE(facts.find("44100 Hz"), std::string::npos) << facts;
        EXPECT_NE(facts.find("stereo"), std::string::npos) << facts;
        if (!format.lossy) {
            EXPECT_NE(facts.find("0:00.500"), std::string::npos) << facts;
        }
        EXPECT_NE(facts.find("KiB"), std::string::npos) << facts;
    }
}

}  // namespace
}  // namespace tonelark
