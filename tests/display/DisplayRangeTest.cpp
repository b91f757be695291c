/*
 * Checks the conversion from range-bar positions to frames, and how DisplayRange keeps the store's
 * frame range in step with two range bars. Position 1000 is the file's end, and frameAtPosition
 * rounds half to even and saturates. The fixture attaches fake bars to a DisplayRange whose draw
 * callback records, at each call, the bar positions, the store's frames and the bars' nesting
 * depth. This lets tests see when correcting the order of the bars makes one draw run inside
 * another.
 */
#include "display/DisplayRange.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "FakeRangeBars.h"
#include "RecordingCanvas.h"
#include "StoreFixture.h"
#include "display/DrawWaves.h"
#include "display/RangePositions.h"

namespace tonelark {
namespace {

TEST(RangePositionsTest, FrameAtPosition) {
    struct Case {
        std::string name;
        std::int32_t totalFrames;
        std::int16_t position;
        std::int32_t frame;
    };
    // frame = totalFrames × position / 1000, rounded half to even: 7 × 500 / 1000 = 3.5 gives 4,
    // and 5 × 500 / 1000 = 2.5 gives 2. Positions above 1000 run past the file's end, and
    // 100'000'000 × 32767 / 1000 exceeds 32 bits and saturates.
    const std::vector<Case> cases = {
        {"400 frames at 250", 400, 250, 100},
        {"400 frames at 750", 400, 750, 300},
        {"5 frames at 500: 2.5 goes to 2", 5, 500, 2},
        {"7 frames at 500: 3.5 goes to 4", 7, 500, 4},
        {"500 frames at 1: 0.5 goes to 0", 500, 1, 0},
        {"500 frames at 3: 1.5 goes to 2", 500, 3, 2},
        {"100 frames at 1 and 2 give the same frame (1)", 100, 1, 0},
        {"100 frames at 1 and 2 give the same frame (2)", 100, 2, 0},
        {"the end of the file", 12345, 1000, 12345},
        {"past the end", 1000, 32767, 32767},
        {"no frames", 0, 32767, 0},
        {"far past a long file saturates", 100'000'000, 32767,
         std::numeric_limits<std::int32_t>::max()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(frameAtPosition(c.totalFrames, c.position), c.frame);
    }
}

TEST(RangePositionsTest, CorrectionsStayInSixteenBits) {
    // positionBefore and positionAfter step one position down or up, but stop at the 16-bit limits
    // instead of wrapping.
    EXPECT_EQ(positionBefore(1000), 999);
    EXPECT_EQ(positionBefore(0), -1);  // the bar then holds it at 0
    EXPECT_EQ(positionBefore(std::numeric_limits<std::int16_t>::min()),
              std::numeric_limits<std::int16_t>::min());
    EXPECT_EQ(positionAfter(400), 401);
    EXPECT_EQ(positionAfter(32766), 32767);
    EXPECT_EQ(positionAfter(32767), 32767);
}

// A range over fake bars whose draws are counted, with the positions and the range seen
// by each draw and how deeply nested it ran.
class DisplayRangeTest : public ::testing::Test {
  protected:
    // Records what one draw callback saw: both bar positions, the store's two frames, and how
    // deeply the fake bars' handlers were nested when it ran.
    struct Draw {
        std::int16_t start;
        std::int16_t end;
        std::int32_t startFrame;
        std::int32_t endFrame;
        int depth;
    };

    // The bars are attached in the constructor body, after range has been built, so that bar moves
    // reach the range.
    DisplayRangeTest() { bars.attach(range); }

    SampleStore store;
    test::FakeRangeBars bars;
    std::vector<Draw> draws;
    // The callback captures this, so it reads the bars and the store as they are when the draw
    // runs, not when the callback was made.
    DisplayRange range{store, bars, [this] {
                           draws.push_back({bars.startPosition(), bars.endPosition(),
                                            store.lStartFrame, store.lEndFrame, bars.depth()});
                       }};
};

// With 400 frames, position 250 gives frame 100 and 750 gives frame 300. Each move that keeps
// start below end changes one frame and draws once.
TEST_F(DisplayRangeTest, MovesThatKeepTheOrderDrawOnce) {
    store.lTotalFrames = 400;
    bars.place(0, 1000);
    bars.setStartPosition(250);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(store.lStartFrame, 100);
    EXPECT_EQ(store.lEndFrame, 400);

    bars.setEndPosition(750);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(store.lStartFrame, 100);
    EXPECT_EQ(store.lEndFrame, 300);
}

TEST_F(DisplayRangeTest, OrderingRuleMovesTheBarThatMovedAndDrawsTwiceNested) {
    struct Case {
        std::string name;
        std::int16_t start;  // the bars before the move
        std::int16_t end;
        bool moveStart;
        std::int32_t to;
        std::int16_t settledStart;
        std::int16_t settledEnd;
        std::size_t draws;
    };
    // The bar that moved is pushed back past the other one: a start at or past the end goes to end
    // − 1, and an end at or below the start goes to start + 1. The correction moves a bar again,
    // so one draw runs nested at depth 2 and another follows on return. At 32767 the end cannot
    // rise, so the start is held at 32766. With both bars at 0, a start move is undone to 0.
    const std::vector<Case> cases = {
        {"start moved within the order", 0, 1000, true, 500, 500, 1000, 1},
        {"end moved within the order, past 1000", 0, 1000, false, 2000, 0, 2000, 1},
        {"start moved onto the end", 0, 1000, true, 1000, 999, 1000, 2},
        {"start moved to the maximum", 0, 1000, true, 32767, 999, 1000, 2},
        {"end moved onto the start", 400, 1000, false, 400, 400, 401, 2},
        {"end moved below the start", 400, 1000, false, 10, 400, 401, 2},
        {"end moved to 0", 400, 1000, false, 0, 400, 401, 2},
        {"both at the top", 32766, 32767, true, 32767, 32766, 32767, 2},
        {"end onto a start at 32766", 32766, 32767, false, 32766, 32766, 32767, 2},
        {"end moved first at start-up", 0, 0, false, 300, 0, 300, 1},
        {"start moved while the end is still at 0", 0, 0, true, 5, 0, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.lTotalFrames = 1000;
        draws.clear();
        bars.place(c.start, c.end);
        if (c.moveStart) {
            bars.setStartPosition(c.to);
        } else {
            bars.setEndPosition(c.to);
        }
        EXPECT_EQ(bars.startPosition(), c.settledStart);
        EXPECT_EQ(bars.endPosition(), c.settledEnd);
        ASSERT_EQ(draws.size(), c.draws);
        for (std::size_t i = 0; i < draws.size(); ++i) {
            SCOPED_TRACE("draw " + std::to_string(i));
            // Both draws see the settled bars; the first ran inside the correction.
            EXPECT_EQ(draws[i].start, c.settledStart);
            EXPECT_EQ(draws[i].end, c.settledEnd);
            EXPECT_EQ(draws[i].depth, static_cast<int>(c.draws - i));
            // With 1000 frames a position equals its frame, so the settled positions also serve as
            // the expected frames.
            EXPECT_EQ(draws[i].startFrame, c.settledStart);
            EXPECT_EQ(draws[i].endFrame, c.settledEnd);
        }
    }
}

// A start of 5000 passes the end at 1000, so it is corrected to 999. That correction runs a
// second, nested draw.
TEST_F(DisplayRangeTest, StartAtTheEndUsesTheNearestFrame) {
    store.lTotalFrames = 44100;
    bars.place(0, 1000);
    bars.setStartPosition(5000);
    EXPECT_EQ(bars.startPosition(), 999);
    EXPECT_EQ(store.lStartFrame, 44056);  // 44055.9 goes to 44056
    EXPECT_EQ(store.lEndFrame, 44100);
    EXPECT_EQ(draws.size(), 2u);
}

TEST_F(DisplayRangeTest, ResetDrawCounts) {
    struct Case {
        std::string name;
        std::int16_t start;  // the bars before the load
        std::int16_t end;
        std::size_t draws;  // the reset's draws and the caller's one after it
    };
    // ResetRange puts the bars at 0 and 1000. Each bar it actually moves draws once, and the
    // caller adds one more draw, so untouched bars give 1 and two moved bars give 3. At start-up
    // the end bar at 0 still has to move to 1000.
    const std::vector<Case> cases = {
        {"first load, bars untouched since start-up", 0, 0, 2},
        {"later load, bars untouched", 0, 1000, 1},
        {"start bar moved", 250, 1000, 2},
        {"end bar moved", 0, 750, 2},
        {"both bars moved", 250, 750, 3},
        {"both bars moved past the file's end", 1500, 2000, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.lTotalFrames = 800;
        // Stale frames 1 and 2 show that ResetRange sets the store's range itself, even when no
        // bar moves and nothing draws.
        store.lStartFrame = 1;
        store.lEndFrame = 2;
        draws.clear();
        bars.place(c.start, c.end);

        range.ResetRange();
        EXPECT_EQ(bars.startPosition(), 0);
        EXPECT_EQ(bars.endPosition(), 1000);
        EXPECT_EQ(store.lStartFrame, 0);
        EXPECT_EQ(store.lEndFrame, 800);
        // The caller draws once more after the reset.
        ASSERT_EQ(draws.size() + 1, c.draws);
        for (const Draw& draw : draws) EXPECT_EQ(draw.depth, 1) << "no correction was needed";
        if (!draws.empty()) {
            EXPECT_EQ(draws.back().startFrame, 0);
            EXPECT_EQ(draws.back().endFrame, 800);
        }
    }
}

// Because the start bar is moved first, its draw still sees the end at 750: 800 × 750 / 1000 = 600
// frames.
TEST_F(DisplayRangeTest, ResetAfterBothBarsMovedFirstDrawsTheOldFraction) {
    store.lTotalFrames = 800;
    bars.place(250, 750);
    range.ResetRange();
    ASSERT_EQ(draws.size(), 2u);
    // The start bar goes first and its handler still sees the end bar at 750.
    EXPECT_EQ(draws[0].startFrame, 0);
    EXPECT_EQ(draws[0].endFrame, 600);
    EXPECT_EQ(draws[1].startFrame, 0);
    EXPECT_EQ(draws[1].endFrame, 800);
}

// Without a loaded file the frames still follow the bars and lTotalFrames (500 × 250 / 1000 =
// 125), but DrawWaves only clears the strip.
TEST_F(DisplayRangeTest, WithoutAFileTheRangeFollowsTheLastFrameCountAndTheStripStaysClear) {
    test::RecordingCanvas canvas;
    DisplayRange drawing(store, bars, [&] { DrawWaves(store, canvas); });
    bars.attach(drawing);
    store.bLoaded = false;
    store.lTotalFrames = 500;  // left by an earlier load
    bars.place(0, 1000);

    bars.setStartPosition(250);
    EXPECT_EQ(store.lStartFrame, 125);
    EXPECT_EQ(store.lEndFrame, 500);
    EXPECT_EQ(canvas.calls,
              std::vector<test::RecordingCanvas::Call>{test::RecordingCanvas::Call::Cls});
}

// With the end bar at 0, a start move to 300 is undone to 0. Both draws then see start and end
// frame at 0, so they only clear the strip.
TEST_F(DisplayRangeTest, StartBarMovedWhileTheEndIsAtZeroLeavesTheStripClear) {
    test::RecordingCanvas canvas;
    DisplayRange drawing(store, bars, [&] { DrawWaves(store, canvas); });
    bars.attach(drawing);
    test::loadNumberedFrames(store, 5000);
    bars.place(0, 0);

    bars.setStartPosition(300);
    EXPECT_EQ(bars.startPosition(), 0);
    EXPECT_EQ(store.lStartFrame, 0);
    EXPECT_EQ(store.lEndFrame, 0);
    using Call = test::RecordingCanvas::Call;
    EXPECT_EQ(canvas.calls, (std::vector<Call>{Call::Cls, Call::Cls}));
    EXPECT_TRUE(canvas.lines.empty());
}

// With 100 frames, positions 1 and 2 give 0.1 and 0.2, and both round to frame 0. A range ordered
// by position can therefore be empty in frames, and DrawWaves then clears the strip without
// drawing a line.
TEST_F(DisplayRangeTest, FewFramesCanGiveAnEmptyRangeThatDrawsNothing) {
    test::RecordingCanvas canvas;
    DisplayRange drawing(store, bars, [&] { DrawWaves(store, canvas); });
    bars.attach(drawing);
    test::loadNumberedFrames(store, 100);
    bars.place(1, 1000);

    bars.setEndPosition(2);  // positions 1 and 2 both give frame 0
    EXPECT_EQ(store.lStartFrame, 0);
    EXPECT_EQ(store.lEndFrame, 0);
    EXPECT_TRUE(canvas.lines.empty());
    EXPECT_EQ(canvas.calls.back(), test::RecordingCanvas::Call::Cls);
}

}  // namespace
}  // namespace tonelark
