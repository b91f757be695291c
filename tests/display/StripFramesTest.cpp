/*
 * Checks StripFrames, which maps a displayed frame range, from start up to but not including end,
 * onto a strip of a given width, and maps back. columnOf gives a frame's column, or none when the
 * frame is off show or the strip has no width. frameAt gives the frame under a column, held inside
 * the range.
 */
#include "display/StripFrames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace tonelark {
namespace {

TEST(StripFrames, MapsTheDisplayedRangeOntoTheStripBothWays) {
    struct Case {
        const char* name;
        std::int32_t start, end;
        double width;
        std::int64_t frame;
        std::optional<double> column;
    };
    // One frame takes width / (end - start) columns. For 0 to 200 on 300 columns that is 1.5, so
    // frame 199 sits at 298.5. For 120 to 200 it is 3.75, so frame 160, 40 frames in, sits at 150.
    const Case cases[] = {
        {"first frame at the left edge", 0, 200, 300.0, 0, 0.0},
        {"middle", 0, 200, 300.0, 100, 150.0},
        {"last frame", 0, 200, 300.0, 199, 298.5},
        {"end of the range is not on show", 0, 200, 300.0, 200, std::nullopt},
        {"before a zoomed range", 120, 200, 300.0, 119, std::nullopt},
        {"start of a zoomed range", 120, 200, 300.0, 120, 0.0},
        {"inside a zoomed range", 120, 200, 300.0, 160, 150.0},
        {"empty range", 50, 50, 300.0, 50, std::nullopt},
        {"no width", 0, 200, 0.0, 10, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StripFrames frames(c.start, c.end, c.width);
        EXPECT_EQ(frames.columnOf(c.frame), c.column);
        // The frame under a frame's column is that frame.
        if (c.column) {
            EXPECT_EQ(frames.frameAt(*c.column), c.frame);
        }
    }
}

TEST(StripFrames, TheFrameUnderAColumnStaysInTheRange) {
    const StripFrames frames(120, 200, 300.0);
    EXPECT_EQ(frames.frameAt(-5.0), 120);
    EXPECT_EQ(frames.frameAt(0.0), 120);
    // At 3.75 columns per frame, column 3.0 is 0.8 frames in and rounds down to 120. Columns
    // beyond either edge stay at 120 or 199, and an empty range gives its start.
    EXPECT_EQ(frames.frameAt(3.0), 120);  // 0.8 frames: still the first
    EXPECT_EQ(frames.frameAt(3.75), 121);
    EXPECT_EQ(frames.frameAt(299.9), 199);
    EXPECT_EQ(frames.frameAt(1000.0), 199);
    EXPECT_EQ(StripFrames(50, 50, 300.0).frameAt(10.0), 50);
}

}  // namespace
}  // namespace tonelark
