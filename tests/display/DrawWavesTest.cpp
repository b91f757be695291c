/*
 * Checks DrawWaves, which clears the canvas and, when the store is loaded and the range and width
 * leave something to draw, records one chain of lines per trace between BeginLines and EndLines,
 * each chain starting at its trace's centre at x 0. RecordingCanvas keeps the calls and the lines,
 * and the fixtures fill a SampleStore with numbered frames (sample = frame + 1) or with one frame
 * repeated. On the tall canvas a point's y gives back the frame it shows, so the column tests can
 * check spacing, rounding and frames past the data. The designed 4455 x 1035 strip checks where
 * each width and encoding puts its traces, and the final test lists inputs that must leave only
 * the clear.
 */
#include "display/DrawWaves.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "RecordingCanvas.h"
#include "StoreFixture.h"

namespace tonelark {
namespace {

using test::DrawnLine;
using test::Format;
using test::RecordingCanvas;
using Call = RecordingCanvas::Call;

// A canvas tall enough that a one-channel 16-bit sample becomes its own offset:
// d = 65536 / 2 = 32768, so o = nearest(s / 32768 * 32768) = s.
constexpr float kTallHeight = 65536.0f;
// The single trace's centre on the tall canvas, 65536 / 2; a sample s is drawn at y = 32768 + s,
// so larger samples lie lower.
constexpr std::int32_t kTallCentre = 32768;
// What frameShown returns for a point on the centre: a frame read as 0 sits there, and 32768 -
// 32768 - 1 = -1.
constexpr std::int32_t kPastTheData = -1;

// The frame a point of a numbered-frames store shows (its sample is frame + 1); a point
// on the centre shows a frame that read as 0, past the data.
std::int32_t frameShown(float y) {
    // Undoes y = 32768 + (frame + 1); for example frame 5 holds sample 6, is drawn at 32774, and
    // 32774 - 32768 - 1 = 5.
    return static_cast<std::int32_t>(y) - kTallCentre - 1;
}

// bLoaded is cleared after real frames are loaded, so the single Cls shows that the flag alone
// stops any drawing.
TEST(DrawWavesTest, NotLoadedOnlyClears) {
    SampleStore store;
    test::loadNumberedFrames(store, 5000);
    store.bLoaded = false;
    RecordingCanvas canvas;
    DrawWaves(store, canvas);
    EXPECT_EQ(canvas.calls, std::vector<Call>{Call::Cls});
}

TEST(DrawWavesTest, ClearsFirstOnEveryCallAndDrawsTheSamePictureAgain) {
    SampleStore store;
    test::loadNumberedFrames(store, 990);
    RecordingCanvas canvas(4455.0f, kTallHeight);
    DrawWaves(store, canvas);
    const std::vector<DrawnLine> first = canvas.lines;
    const std::size_t firstCalls = canvas.calls.size();
    // The second call on the same canvas appends to canvas.calls, so its calls begin at index
    // firstCalls.
    DrawWaves(store, canvas);

    // Equal call counts mean the second picture takes as many calls as the first; each run must
    // open with Cls then BeginLines and close with EndLines.
    ASSERT_EQ(canvas.calls.size(), 2 * firstCalls);
    for (std::size_t start : {std::size_t{0}, firstCalls}) {
        SCOPED_TRACE(start == 0 ? "first call" : "second call");
        EXPECT_EQ(canvas.calls[start], Call::Cls);
        EXPECT_EQ(canvas.calls[start + 1], Call::BeginLines);
        EXPECT_EQ(canvas.calls[start + firstCalls - 1], Call::EndLines);
    }
    // After two calls canvas.lines must hold a single picture's worth, so the lines compared here
    // are those left by the second call and must match the first point for point.
    ASSERT_EQ(canvas.lines.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(canvas.lines[i].x2, first[i].x2);
        EXPECT_EQ(canvas.lines[i].y2, first[i].y2);
    }
}

// One range drawn on the 4455-twip tall canvas: step is the x distance between neighbouring
// points, points the number of lines and lastX the x of the final point.
struct ColumnCase {
    std::string name;
    std::int32_t totalFrames;
    std::int32_t startFrame;
    std::int32_t endFrame;
    std::int32_t step;
    std::size_t points;
    std::int32_t lastX;
    // x -> the frame its point shows (kPastTheData: a frame past the data, read as 0).
    std::vector<std::pair<std::int32_t, std::int32_t>> framesAt;
};

// The step is 4455 over the frame count rounded with halves to even: 4455 / 990 = 4.5 gives 4,
// 4455 / 810 = 5.5 gives 6, and 8910 frames (0.5) still get 1. Points sit at every multiple of
// step up to 4455, so 990 frames give 4452 / 4 + 1 = 1114. A point at x shows frame start + x *
// frames / 4455, rounded: 36 * 990 / 4455 = 8.
TEST(DrawWavesTest, ColumnsStepsAndFramesOfTheStrip) {
    // clang-format off
    const std::vector<ColumnCase> cases = {
        {.name = "8910 frames: a column every twip, the last one past the data",  .totalFrames = 8910, .startFrame = 0,   .endFrame = 8910, .step = 1,    .points = 4456, .lastX = 4455, .framesAt = {{0, 0}, {1, 2}, {4454, 8908}, {4455, kPastTheData}}},
        {.name = "990 frames: c = 4.5 gives a step of 4",                          .totalFrames = 990,  .startFrame = 0,   .endFrame = 990,  .step = 4,    .points = 1114, .lastX = 4452, .framesAt = {{0, 0}, {8, 2}, {36, 8}, {4452, 989}}},
        {.name = "810 frames: c = 5.5 gives a step of 6",                          .totalFrames = 810,  .startFrame = 0,   .endFrame = 810,  .step = 6,    .points = 743,  .lastX = 4452, .framesAt = {{0, 0}, {6, 1}, {66, 12}, {4452, 809}}},
        {.name = "891 frames: c = 5, the last column addresses frame 891",         .totalFrames = 891,  .startFrame = 0,   .endFrame = 891,  .step = 5,    .points = 892,  .lastX = 4455, .framesAt = {{5, 1}, {4450, 890}, {4455, kPastTheData}}},
        {.name = "a range of one frame: two points",                               .totalFrames = 100,  .startFrame = 5,   .endFrame = 6,    .step = 4455, .points = 2,    .lastX = 4455, .framesAt = {{0, 5}, {4455, 6}}},
        {.name = "a range of one frame at the end of the file",                    .totalFrames = 100,  .startFrame = 99,  .endFrame = 100,  .step = 4455, .points = 2,    .lastX = 4455, .framesAt = {{0, 99}, {4455, kPastTheData}}},
        {.name = "part of a file",                                                 .totalFrames = 1000, .startFrame = 100, .endFrame = 300,  .step = 22,   .points = 203,  .lastX = 4444, .framesAt = {{0, 100}, {22, 101}, {2200, 199}, {4444, 300}}},
        {.name = "a range twice the file: flat past the data",                     .totalFrames = 100,  .startFrame = 0,   .endFrame = 200,  .step = 22,   .points = 203,  .lastX = 4444, .framesAt = {{0, 0}, {2200, 99}, {2222, kPastTheData}, {4444, kPastTheData}}},
    };
    // clang-format on
    for (const ColumnCase& c : cases) {
        SCOPED_TRACE(c.name);
        SampleStore store;
        test::loadNumberedFrames(store, c.totalFrames);
        store.lStartFrame = c.startFrame;
        store.lEndFrame = c.endFrame;
        // The tall canvas lets frameShown read back the frame of each point.
        RecordingCanvas canvas(4455.0f, kTallHeight);
        DrawWaves(store, canvas);

        const std::vector<DrawnLine>& lines = canvas.lines;
        ASSERT_EQ(lines.size(), c.points);
        // The first line runs from the centre straight to the first point, both at x 0.
        EXPECT_EQ(lines.front().x1, 0.0f);
        EXPECT_EQ(lines.front().y1, static_cast<float>(kTallCentre));
        EXPECT_EQ(lines.front().x2, 0.0f);
        // Each later line starts where the previous one ended and moves right by exactly one step.
        for (std::size_t i = 1; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].x1, lines[i - 1].x2) << "line " << i;
            EXPECT_EQ(lines[i].y1, lines[i - 1].y2) << "line " << i;
            EXPECT_EQ(lines[i].x2 - lines[i].x1, static_cast<float>(c.step)) << "line " << i;
        }
        EXPECT_EQ(lines.back().x2, static_cast<float>(c.lastX));
        for (const auto& [x, frame] : c.framesAt) {
            const std::size_t column = static_cast<std::size_t>(x / c.step);
            ASSERT_LT(column, lines.size());
            EXPECT_EQ(lines[column].x2, static_cast<float>(x));
            EXPECT_EQ(frameShown(lines[column].y2), frame) << "at x = " << x;
        }
    }
}

TEST(DrawWavesTest, FrameNumbersRoundHalvesToEven) {
    // 15 frames over 10 twips: b = 1.5, so odd columns fall exactly between two frames.
    SampleStore store;
    test::loadNumberedFrames(store, 200);
    // Frames 100 to 115 of 200, so even the last column, frame 115, lies inside the data.
    store.lStartFrame = 100;
    store.lEndFrame = 115;
    RecordingCanvas canvas(10.0f, kTallHeight);
    DrawWaves(store, canvas);

    // Column x shows 100 + 1.5x rounded half to even: x = 1 gives 101.5, so 102; x = 3 gives
    // 104.5, so 104; x = 5 gives 107.5, so 108. The step is 1, as 10 / 15 rounds to 1, so there
    // are 11 points.
    const std::vector<std::int32_t> expected = {100, 102, 103, 104, 106, 108,
                                                109, 110, 112, 114, 115};
    ASSERT_EQ(canvas.lines.size(), expected.size());
    for (std::size_t x = 0; x < expected.size(); ++x) {
        EXPECT_EQ(canvas.lines[x].x2, static_cast<float>(x));
        EXPECT_EQ(frameShown(canvas.lines[x].y2), expected[x]) << "at x = " << x;
    }
}

TEST(DrawWavesTest, RangeFarBeyondTheDataReadsNothingOutsideTheBlock) {
    SampleStore store;
    test::loadNumberedFrames(store, 100);
    // With 100 frames and the largest int32 as the end, the step is 1 and column x asks for about
    // x * 482039 frames; column 4455 asks for frame 2147483647 itself.
    store.lEndFrame = std::numeric_limits<std::int32_t>::max();
    RecordingCanvas canvas(4455.0f, kTallHeight);
    DrawWaves(store, canvas);

    // A step of 1 puts points at x = 0 to 4455, hence 4456 lines.
    ASSERT_EQ(canvas.lines.size(), 4456u);
    EXPECT_EQ(frameShown(canvas.lines[0].y2), 0);
    // Every frame past the 100 loaded ones must read as 0 and so lie on the centre.
    for (std::size_t i = 1; i < canvas.lines.size(); ++i) {
        EXPECT_EQ(canvas.lines[i].y2, static_cast<float>(kTallCentre)) << "line " << i;
    }
}

TEST(DrawWavesTest, PartialLastFrameReadsAsZero) {
    // 10 whole stereo frames and half of an eleventh, which the frame count includes.
    // b = 11 / 4455, so a column every 405 twips shows frames 0 to 11.
    SampleStore store;
    std::vector<std::uint8_t> bytes;
    // Each whole frame holds +16384 on the left and -16384 on the right, one half of full scale
    // each way.
    for (int k = 0; k < 10; ++k) bytes.insert(bytes.end(), {0x00, 0x40, 0x00, 0xC0});
    bytes.insert(bytes.end(), {0x00, 0x40});
    // The frame count passed is 11 although only 42 bytes, ten and a half frames, are supplied.
    test::loadBytes(store, test::kStereo16, bytes, 11);
    RecordingCanvas canvas;
    DrawWaves(store, canvas);

    // Twelve columns at x = 0, 405, ..., 4455, each with the upper trace's line first.
    ASSERT_EQ(canvas.lines.size(), 2u * 12u);
    auto upper = [&](std::size_t column) { return canvas.lines[2 * column]; };
    auto lower = [&](std::size_t column) { return canvas.lines[2 * column + 1]; };
    EXPECT_EQ(upper(9).x2, 3645.0f);
    // One half on a d of 259 is 129.5, which rounds to 130: 259 + 130 = 389 and 777 - 130 = 647.
    EXPECT_EQ(upper(9).y2, 389.0f);
    EXPECT_EQ(lower(9).y2, 647.0f);
    // Frame 10's left sample is present, yet both traces show 0 there, as the frame does not fit
    // whole in the data.
    EXPECT_EQ(upper(10).y2, 259.0f) << "frame 10 lies partly outside the block";
    EXPECT_EQ(lower(10).y2, 777.0f);
    EXPECT_EQ(upper(11).x2, 4455.0f);
    EXPECT_EQ(upper(11).y2, 259.0f) << "frame 11 is past the data";
}

// The frame bytes of one format and where each trace must lie; the third number of format equals
// the frame's byte count in every case below.
struct TraceCase {
    std::string name;
    Format format;
    std::vector<std::uint8_t> frame;
    float upperY;  // the single trace's y for a one-trace file
    float lowerY;  // unused for a one-trace file
};

// A y that no case expects, so it can mark a file drawn as one trace.
constexpr float kOneTrace = -1.0f;
constexpr SampleEncoding kPcm = SampleEncoding::pcm;
constexpr SampleEncoding kFloat = SampleEncoding::ieeeFloat;
constexpr SampleEncoding kOther = SampleEncoding::other;

// Every case fills 8910 frames with one frame repeated and draws the whole file in the
// strip's designed size (4455 x 1035: two traces on 259 and 777 with d = 259, one trace
// on 518 with d = 518). The last column addresses frame 8910, past the data.
TEST(DrawWavesTest, TracesInTheDesignedStrip) {
    // clang-format off
    const std::vector<TraceCase> cases = {
        {.name = "one channel, 16-bit silence: flat on the centre",              .format = {1, 16, 2}, .frame = {0x00, 0x00}, .upperY = 518,  .lowerY = kOneTrace},
        {.name = "one channel, 16-bit +full scale: 2d, below the box",           .format = {1, 16, 2}, .frame = {0xFF, 0x7F}, .upperY = 1036, .lowerY = kOneTrace},
        {.name = "one channel, 16-bit -full scale: the top edge",                .format = {1, 16, 2}, .frame = {0x00, 0x80}, .upperY = 0,    .lowerY = kOneTrace},
        {.name = "one channel, 16-bit one half: below the centre",               .format = {1, 16, 2}, .frame = {0x00, 0x40}, .upperY = 777,  .lowerY = kOneTrace},
        {.name = "two channels, 16-bit silence: two flat lines",                 .format = {2, 16, 4}, .frame = {0, 0, 0, 0}, .upperY = 259,  .lowerY = 777},
        {.name = "two channels, 16-bit -full over +full",                        .format = {2, 16, 4}, .frame = {0x00, 0x80, 0xFF, 0x7F}, .upperY = 0, .lowerY = 1036},
        {.name = "two channels, 16-bit +full over -full: both on 2d",            .format = {2, 16, 4}, .frame = {0xFF, 0x7F, 0x00, 0x80}, .upperY = 518, .lowerY = 518},
        {.name = "two channels, 16-bit halves: offsets of 129.5 go to 130",      .format = {2, 16, 4}, .frame = {0x00, 0x40, 0x00, 0xC0}, .upperY = 389, .lowerY = 647},
        {.name = "two channels, 8-bit: the stereo 8-bit reader",                 .format = {2, 8, 2},  .frame = {0x00, 0xFF}, .upperY = 0,    .lowerY = 1034},
        {.name = "one channel, 8-bit",                                           .format = {1, 8, 1},  .frame = {0x40},       .upperY = 259,  .lowerY = kOneTrace},
        {.name = "one channel, 12-bit PCM: not a width of its own, 8-bit reader", .format = {1, 12, 2}, .frame = {0x80, 0x7F}, .upperY = 518,  .lowerY = kOneTrace},
        {.name = "four channels, 16-bit: the first channel alone",               .format = {4, 16, 8}, .frame = {0x00, 0x20, 0x00, 0x80, 0xFF, 0x7F, 0x00, 0x00}, .upperY = 648, .lowerY = kOneTrace},
        {.name = "three channels, 8-bit: the first channel alone",               .format = {3, 8, 3},  .frame = {0xFF, 0x00, 0x00}, .upperY = 1032, .lowerY = kOneTrace},
        // Wider PCM and float: full scale one amplitude from the centre, as in 16 bits.
        {.name = "one channel, 24-bit one half",                                 .format = {1, 24, 3}, .frame = {0x00, 0x00, 0x40}, .upperY = 777, .lowerY = kOneTrace},
        {.name = "two channels, 24-bit -half over +full",                        .format = {2, 24, 6}, .frame = {0x00, 0x00, 0xC0, 0xFF, 0xFF, 0x7F}, .upperY = 129, .lowerY = 1036},
        {.name = "one channel, 32-bit -half",                                    .format = {1, 32, 4}, .frame = {0x00, 0x00, 0x00, 0xC0}, .upperY = 259, .lowerY = kOneTrace},
        {.name = "one channel, float 0.25: 129.5 goes to 130",                   .format = {1, 32, 4, kFloat}, .frame = {0x00, 0x00, 0x80, 0x3E}, .upperY = 648, .lowerY = kOneTrace},
        {.name = "one channel, float 4.0 held to full scale",                    .format = {1, 32, 4, kFloat}, .frame = {0x00, 0x00, 0x80, 0x40}, .upperY = 1036, .lowerY = kOneTrace},
        {.name = "one channel, float NaN on the centre",                         .format = {1, 32, 4, kFloat}, .frame = {0x00, 0x00, 0xC0, 0x7F}, .upperY = 518, .lowerY = kOneTrace},
        {.name = "two channels, float64 -1 over 0.5",                            .format = {2, 64, 16, kFloat}, .frame = {0, 0, 0, 0, 0, 0, 0xF0, 0xBF, 0, 0, 0, 0, 0, 0, 0xE0, 0x3F}, .upperY = 0, .lowerY = 907},
        {.name = "one channel, mu-law 80: +32124",                               .format = {1, 8, 1, SampleEncoding::muLaw}, .frame = {0x80}, .upperY = 1026, .lowerY = kOneTrace},
        {.name = "two channels, A-law AA over 2A: +-32256",                      .format = {2, 8, 2, SampleEncoding::aLaw},  .frame = {0xAA, 0x2A}, .upperY = 514, .lowerY = 522},
        // Other encodings, and widths an encoding does not have, keep the classic choice.
        {.name = "one channel, 24-bit ADPCM-like: lowest byte as an 8-bit sample", .format = {1, 24, 3, kOther}, .frame = {0xC0, 0x00, 0x80}, .upperY = 777, .lowerY = kOneTrace},
        {.name = "two channels, 24-bit other: two bytes as two 8-bit samples",   .format = {2, 24, 6, kOther}, .frame = {0xC0, 0x40, 0x00, 0x00, 0x00, 0x00}, .upperY = 389, .lowerY = 647},
        {.name = "one channel, float tag with 16 bits: the 16-bit reader",       .format = {1, 16, 2, kFloat}, .frame = {0x00, 0x40}, .upperY = 777, .lowerY = kOneTrace},
        {.name = "one channel, mu-law tag with 16 bits: the 16-bit reader",      .format = {1, 16, 2, SampleEncoding::muLaw}, .frame = {0x00, 0xC0}, .upperY = 259, .lowerY = kOneTrace},
        {.name = "one channel, 16-bit of another encoding: the 16-bit reader",   .format = {1, 16, 2, kOther}, .frame = {0x00, 0x40}, .upperY = 777, .lowerY = kOneTrace},
    };
    // clang-format on
    constexpr std::size_t kPoints = 4456;
    for (const TraceCase& c : cases) {
        SCOPED_TRACE(c.name);
        SampleStore store;
        // 8910 frames on 4455 twips give a step of 1 and 4456 points. Values are a fraction of
        // full scale times d, rounded half to even: 8-bit 0x40 is -64 / 128, so -259 and y 259;
        // float 0.25 gives 129.5, so 130 and y 648; A-law AA over 2A gives 255 each way, so 514
        // and 522.
        test::loadRepeatedFrame(store, c.format, c.frame, 8910);
        RecordingCanvas canvas;
        DrawWaves(store, canvas);

        // lowerY equal to kOneTrace selects one trace on 518, otherwise two on 259 and 777.
        const bool twoTraces = c.lowerY != kOneTrace;
        const std::size_t traces = twoTraces ? 2 : 1;
        ASSERT_EQ(canvas.lines.size(), traces * kPoints);
        const std::vector<float> centres =
            twoTraces ? std::vector<float>{259, 777} : std::vector<float>{518};
        const std::vector<float> levels =
            twoTraces ? std::vector<float>{c.upperY, c.lowerY} : std::vector<float>{c.upperY};
        for (std::size_t t = 0; t < traces; ++t) {
            SCOPED_TRACE(t == 0 ? "first trace" : "second trace");
            // At every column the upper trace's line comes first.
            auto line = [&](std::size_t column) { return canvas.lines[column * traces + t]; };
            const DrawnLine first = line(0);
            EXPECT_EQ(first.x1, 0.0f);
            EXPECT_EQ(first.y1, centres[t]);
            EXPECT_EQ(first.x2, 0.0f);
            EXPECT_EQ(first.y2, levels[t]);
            // Columns 1 to 4454 all show the repeated frame; column 0 is checked above and column
            // 4455, frame 8910, below.
            for (std::size_t column = 1; column + 1 < kPoints; ++column) {
                ASSERT_EQ(line(column).x2, static_cast<float>(column));
                ASSERT_EQ(line(column).y2, levels[t]) << "column " << column;
            }
            EXPECT_EQ(line(kPoints - 1).x2, 4455.0f);
            EXPECT_EQ(line(kPoints - 1).y2, centres[t]) << "frame 8910 is past the data";
        }
    }
}

TEST(DrawWavesTest, NothingToDrawLeavesTheCanvasCleared) {
    struct EmptyCase {
        std::string name;
        std::int32_t totalFrames;
        std::int32_t startFrame;
        std::int32_t endFrame;
        float width;
    };
    // kMax paired with kMin makes a reversed range whose length, kMin - kMax, cannot be held in an
    // int32.
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    // clang-format off
    const std::vector<EmptyCase> cases = {
        {.name = "a range of zero frames",                   .totalFrames = 100, .startFrame = 50,   .endFrame = 50,   .width = 4455},
        {.name = "a range of zero frames at the start",      .totalFrames = 100, .startFrame = 0,    .endFrame = 0,    .width = 4455},
        {.name = "a range of zero frames far past the data", .totalFrames = 100, .startFrame = kMax, .endFrame = kMax, .width = 4455},
        {.name = "a reversed range",                         .totalFrames = 100, .startFrame = 60,   .endFrame = 50,   .width = 4455},
        {.name = "the widest reversed range",                .totalFrames = 100, .startFrame = kMax, .endFrame = kMin, .width = 4455},
        {.name = "a file with no frames",                    .totalFrames = 0,   .startFrame = 0,    .endFrame = 0,    .width = 4455},
        {.name = "a canvas with no width",                   .totalFrames = 100, .startFrame = 0,    .endFrame = 100,  .width = 0},
        {.name = "a canvas of negative width",               .totalFrames = 100, .startFrame = 0,    .endFrame = 100,  .width = -30},
    };
    // clang-format on
    for (const EmptyCase& c : cases) {
        SCOPED_TRACE(c.name);
        SampleStore store;
        test::loadNumberedFrames(store, c.totalFrames);
        store.lStartFrame = c.startFrame;
        store.lEndFrame = c.endFrame;
        // The designed height is kept; only the width changes between the last two cases.
        RecordingCanvas canvas(c.width, 1035.0f);
        DrawWaves(store, canvas);
        // A lone Cls, with no BeginLines or EndLines, is what each of these cases must record.
        EXPECT_EQ(canvas.calls, std::vector<Call>{Call::Cls});
    }
}

}  // namespace
}  // namespace tonelark
