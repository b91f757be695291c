// Files of every sample kind, written to disk, loaded by the loader and drawn: the same
// signal gives the same picture whatever the width or coding it was stored in.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FailOnMessage.h"
#include "RecordingCanvas.h"
#include "display/DrawWaves.h"
#include "sound/WaveLoader.h"
#include "support/TempFile.h"
#include "support/WavFixture.h"

namespace tonelark {
namespace {

using test::DrawnLine;
using test::RecordingCanvas;
using WavFixture::le16;
using WavFixture::le32;

// The signal of every file: two channels of different tones, with frames at exactly -1
// and as close to +1 as 16 bits go, so that full scale is drawn too.
constexpr std::int32_t kFrames = 5000;

double signalAt(std::int32_t frame, int channel) {
    if (frame == 100) return -1.0;
    if (frame == 200) return 32767.0 / 32768.0;
    const double t = static_cast<double>(frame);
    return channel == 0 ? 0.9 * std::sin(t / 15.0) : 0.7 * std::cos(t / 9.0) - 0.2;
}

// One stored kind: how a sample of the signal becomes bytes, and the format that says so.
struct StoredKind {
    const char* name;
    std::int16_t bits;
    std::int16_t formatTag;
    bool extensible;
    Bytes (*encode)(double v);
};

std::int64_t scaled(double v, double fullScale) {
    const double n = std::nearbyint(v * fullScale);
    return static_cast<std::int64_t>(std::fmax(-fullScale, std::fmin(fullScale - 1, n)));
}

Bytes encode16(double v) {
    return le16(static_cast<std::int32_t>(scaled(v, 32768.0)));
}

Bytes encode24(double v) {
    const Bytes four = le32(static_cast<std::uint32_t>(scaled(v, 8388608.0)));
    return Bytes(four.begin(), four.begin() + 3);
}

Bytes encode32(double v) {
    return le32(static_cast<std::uint32_t>(scaled(v, 2147483648.0)));
}

Bytes encodeFloat(double v) {
    return le32(std::bit_cast<std::uint32_t>(static_cast<float>(v)));
}

Bytes encodeFloat64(double v) {
    const auto u = std::bit_cast<std::uint64_t>(v);
    return WavFixture::concat(
        {le32(static_cast<std::uint32_t>(u)), le32(static_cast<std::uint32_t>(u >> 32))});
}

// A whole file of `channels` channels of the signal, stored as `kind`.
Bytes fileOf(const StoredKind& kind, std::int16_t channels) {
    Bytes data;
    for (std::int32_t frame = 0; frame < kFrames; ++frame) {
        for (int channel = 0; channel < channels; ++channel) {
            const Bytes sample = kind.encode(signalAt(frame, channel));
            data.insert(data.end(), sample.begin(), sample.end());
        }
    }
    const Bytes fmt = kind.extensible
                          ? WavFixture::extensibleFormat(channels, kind.bits,
                                                         static_cast<std::uint16_t>(kind.formatTag))
                          : WavFixture::format(channels, kind.bits, 44100, kind.formatTag);
    return RiffBuilder().chunk("fmt ", fmt).chunk("data", data).bytes();
}

// Loads `file` from disk and draws the whole of it on a canvas of the given size.
std::vector<DrawnLine> drawFile(const Bytes& file, float width, float height) {
    const TempFile onDisk("f.wav", file);
    SampleStore store;
    test::FailOnMessage messages;
    LoadWaveFile(store, onDisk.string(), messages);
    EXPECT_TRUE(store.bLoaded);
    store.lStartFrame = 0;
    store.lEndFrame = store.lTotalFrames;
    RecordingCanvas canvas(width, height);
    DrawWaves(store, canvas);
    return canvas.lines;
}

void expectSamePicture(const std::vector<DrawnLine>& lines, const std::vector<DrawnLine>& wanted,
                       float tolerance) {
    ASSERT_EQ(lines.size(), wanted.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ASSERT_EQ(lines[i].x2, wanted[i].x2) << "line " << i;
        ASSERT_NEAR(lines[i].y2, wanted[i].y2, tolerance) << "line " << i;
    }
}

TEST(DrawWavesKinds, TheSameSignalDrawsTheSamePictureInEveryWidthAndCoding) {
    // clang-format off
    const StoredKind k16          {.name = "16-bit",              .bits = 16, .formatTag = 1, .extensible = false, .encode = encode16};
    const StoredKind kinds[] = {
        {.name = "24-bit",              .bits = 24, .formatTag = 1, .extensible = false, .encode = encode24},
        {.name = "32-bit",              .bits = 32, .formatTag = 1, .extensible = false, .encode = encode32},
        {.name = "float",               .bits = 32, .formatTag = 3, .extensible = false, .encode = encodeFloat},
        {.name = "float64",             .bits = 64, .formatTag = 3, .extensible = false, .encode = encodeFloat64},
        {.name = "extensible 24-bit",   .bits = 24, .formatTag = 1, .extensible = true,  .encode = encode24},
        {.name = "extensible float",    .bits = 32, .formatTag = 3, .extensible = true,  .encode = encodeFloat},
        {.name = "extensible float64",  .bits = 64, .formatTag = 3, .extensible = true,  .encode = encodeFloat64},
    };
    struct Strip {
        const char* name;
        float width;
        float height;
    };
    const Strip strips[] = {
        {.name = "the designed strip",                      .width = 4455, .height = 1035},
        {.name = "a tall strip, one twip per 1/16384",      .width = 4455, .height = 65536},
        {.name = "a wide strip, fewer frames than twips",   .width = 9000, .height = 1035},
    };
    // clang-format on
    for (const std::int16_t channels : {std::int16_t{1}, std::int16_t{2}}) {
        SCOPED_TRACE(channels == 1 ? "one channel" : "two channels");
        for (const Strip& strip : strips) {
            SCOPED_TRACE(strip.name);
            const std::vector<DrawnLine> wanted =
                drawFile(fileOf(k16, channels), strip.width, strip.height);
            ASSERT_GT(wanted.size(), 4455u);
            for (const StoredKind& kind : kinds) {
                SCOPED_TRACE(kind.name);
                // Rounding a value to 16 bits moves it by half a step at most, which may
                // move a point by one twip.
                expectSamePicture(drawFile(fileOf(kind, channels), strip.width, strip.height),
                                  wanted, 1.0f);
            }
        }
    }
}

TEST(DrawWavesKinds, FullScaleFillsTheHalfHeightAsIn16Bits) {
    // Frame 100 is -1 in every kind: in the designed strip it lies on the top edge (one
    // channel) or one amplitude above each centre (two channels).
    const StoredKind kinds[] = {
        {.name = "24-bit", .bits = 24, .formatTag = 1, .extensible = false, .encode = encode24},
        {.name = "float", .bits = 32, .formatTag = 3, .extensible = false, .encode = encodeFloat},
    };
    for (const StoredKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // 5000 frames over 4455 twips: frame 100 is the point of column 89.
        const std::vector<DrawnLine> one = drawFile(fileOf(kind, 1), 4455, 1035);
        EXPECT_EQ(one[89].y2, 0.0f);
        const std::vector<DrawnLine> two = drawFile(fileOf(kind, 2), 4455, 1035);
        EXPECT_EQ(two[2 * 89].y2, 0.0f);
        EXPECT_EQ(two[2 * 89 + 1].y2, 518.0f);
        // Frame 200 (32767/32768 in 16 bits) is column 178: 2d below the top of its trace.
        EXPECT_EQ(one[178].y2, 1036.0f);
        EXPECT_EQ(two[2 * 178].y2, 518.0f);
    }
}

TEST(DrawWavesKinds, FloatBeyondFullScaleIsHeldAndNaNDrawsOnTheCentre) {
    // clang-format off
    struct Case {
        const char* name;
        float value;
        float y;  // one channel in the designed strip: centre 518, d = 518
    };
    const Case cases[] = {
        {.name = "+1",         .value = 1.0f,                                    .y = 1036},
        {.name = "+1.5",       .value = 1.5f,                                    .y = 1036},
        {.name = "-40",        .value = -40.0f,                                  .y = 0},
        {.name = "+infinity",  .value = std::numeric_limits<float>::infinity(),  .y = 1036},
        {.name = "-infinity",  .value = -std::numeric_limits<float>::infinity(), .y = 0},
        {.name = "NaN",        .value = std::numeric_limits<float>::quiet_NaN(), .y = 518},
        {.name = "-0.5",       .value = -0.5f,                                   .y = 259},
    };
    // clang-format on
    Bytes data;
    for (const Case& c : cases) {
        const Bytes sample = encodeFloat(c.value);
        data.insert(data.end(), sample.begin(), sample.end());
    }
    const std::size_t count = std::size(cases);
    // As many twips as frames, so that column k shows frame k.
    const std::vector<DrawnLine> lines =
        drawFile(RiffBuilder()
                     .chunk("fmt ", WavFixture::format(1, 32, 44100, 3))
                     .chunk("data", data)
                     .bytes(),
                 static_cast<float>(count), 1035);
    ASSERT_EQ(lines.size(), count + 1);
    for (std::size_t k = 0; k < count; ++k) {
        SCOPED_TRACE(cases[k].name);
        EXPECT_EQ(lines[k].y2, cases[k].y);
    }
}

TEST(DrawWavesKinds, CompandedFilesDrawAsTheir16BitEquivalents) {
    struct Case {
        const char* name;
        std::int16_t formatTag;
        std::int16_t (*linear)(std::uint8_t);
    };
    const Case cases[] = {
        {.name = "mu-law", .formatTag = 7, .linear = WavFixture::muLawLinear},
        {.name = "A-law", .formatTag = 6, .linear = WavFixture::aLawLinear},
    };
    // Every code in turn, in both channels (the second one reversed), many times over.
    Bytes codes;
    for (int repeat = 0; repeat < 20; ++repeat) {
        for (int code = 0; code < 256; ++code) {
            codes.push_back(static_cast<std::uint8_t>(code));
            codes.push_back(static_cast<std::uint8_t>(255 - code));
        }
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes equivalent;
        for (std::uint8_t code : codes) {
            const Bytes sample = le16(c.linear(code));
            equivalent.insert(equivalent.end(), sample.begin(), sample.end());
        }
        for (const float height : {1035.0f, 65536.0f}) {
            SCOPED_TRACE(height);
            const auto drawn =
                drawFile(RiffBuilder()
                             .chunk("fmt ", WavFixture::format(2, 8, 8000, c.formatTag))
                             .chunk("data", codes)
                             .bytes(),
                         4455, height);
            const auto wanted = drawFile(RiffBuilder()
                                             .chunk("fmt ", WavFixture::format(2, 16))
                                             .chunk("data", equivalent)
                                             .bytes(),
                                         4455, height);
            expectSamePicture(drawn, wanted, 0.0f);
        }
    }
}

}  // namespace
}  // namespace tonelark
