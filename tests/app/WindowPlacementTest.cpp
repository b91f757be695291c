/*
 * Pins down the conversion of window measures from twips to 16-bit pixels. twipsToPixels16 rounds
 * both the measure and the twips-per-pixel factor to whole numbers, with halves going to even. It
 * then divides, truncating toward zero, and clamps to the int16 range; a factor that rounds to
 * zero or less, or is NaN, gives no value. computeWindowPlacement applies this to left, top, width
 * and height, each with its own direction's factor, and gives no placement when either factor is
 * unusable.
 */
#include "app/WindowPlacement.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

namespace tonelark {
namespace {

struct PixelCase {
    const char* name;
    double twips;
    double twipsPerPixel;
    std::int16_t pixels;
};

// Example: -100/15 is -6.67, truncated to -6 rather than floored to -7; at 110 dpi the factor
// becomes 13, and 1500/13 is 115.4, giving 115.
TEST(TwipsToPixels16Test, RoundsBothThenDividesTruncatingTowardZero) {
    const PixelCase cases[] = {
        {"left-1500", 1500, 15, 100},
        {"top-1200", 1200, 15, 80},
        {"width-4785", 4785, 15, 319},
        {"height-4860", 4860, 15, 324},
        {"height-3660", 3660, 15, 244},
        {"zero", 0, 15, 0},
        {"just-below-one-pixel", 14, 15, 0},
        {"one-pixel", 15, 15, 1},
        {"negative-truncates-up", -100, 15, -6},
        {"negative-just-below-zero", -14, 15, 0},
        {"negative-exact", -15, 15, -1},
        {"144-dpi", 1500, 10, 150},
        {"120-dpi", 1500, 12, 125},
        // 110 dpi: 13.09 twips per pixel is taken as 13.
        {"110-dpi", 1500, 1440.0 / 110, 115},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(twipsToPixels16(c.twips, c.twipsPerPixel), std::optional<std::int16_t>(c.pixels));
    }
}

// Example: a divisor of 15.5 rounds to 16, so 15 twips give 15/16, truncated to 0; a divisor of
// 0.6 rounds to 1, so 7 twips stay 7.
TEST(TwipsToPixels16Test, HalvesGoToEvenBeforeDividing) {
    const PixelCase cases[] = {
        // The measure: 28.5 -> 28 (1 pixel), 29.5 -> 30 (2 pixels).
        {"measure-28.5-down", 28.5, 15, 1},
        {"measure-29.5-up", 29.5, 15, 2},
        {"measure-28.6-up", 28.6, 15, 1},
        {"measure-29.4-down", 29.4, 15, 1},
        {"measure-minus-28.5", -28.5, 15, -1},
        {"measure-minus-29.5", -29.5, 15, -2},
        {"measure-minus-0.5", -0.5, 15, 0},
        // The twips per pixel: 14.5 -> 14, 15.5 -> 16, 16.5 -> 16.
        {"divisor-14.5-down", 14, 14.5, 1},
        {"divisor-15.5-up", 15, 15.5, 0},
        {"divisor-16.5-down", 16, 16.5, 1},
        {"divisor-0.6-up", 7, 0.6, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(twipsToPixels16(c.twips, c.twipsPerPixel), std::optional<std::int16_t>(c.pixels));
    }
}

// 32768 × 15 twips is 32768 pixels, one above the int16 maximum, so it clamps to 32767. A NaN
// measure gives 0, not an empty result.
TEST(TwipsToPixels16Test, ClampsToTheSixteenBitRange) {
    constexpr std::int16_t kMax = std::numeric_limits<std::int16_t>::max();
    constexpr std::int16_t kMin = std::numeric_limits<std::int16_t>::min();
    const PixelCase cases[] = {
        {"largest-that-fits", 32767.0 * 15, 15, kMax},
        {"one-pixel-over", 32768.0 * 15, 15, kMax},
        {"smallest-that-fits", -32768.0 * 15, 15, kMin},
        {"one-pixel-under", -32769.0 * 15, 15, kMin},
        {"one-twip-per-pixel-over", 40000, 1, kMax},
        // Beyond 32 bits the measure itself saturates first; the result still clamps.
        {"far-beyond-32-bits", 1e15, 15, kMax},
        {"far-below-32-bits", -1e15, 15, kMin},
        {"infinity", std::numeric_limits<double>::infinity(), 15, kMax},
        {"nan-measure", std::numeric_limits<double>::quiet_NaN(), 15, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(twipsToPixels16(c.twips, c.twipsPerPixel), std::optional<std::int16_t>(c.pixels));
    }
}

// Only the factor decides here: 0.5 rounds to 0 under halves-to-even, as 0.49 does, and negative
// factors are refused as well.
TEST(TwipsToPixels16Test, UnusableTwipsPerPixelGivesNoValue) {
    const struct {
        const char* name;
        double twipsPerPixel;
    } cases[] = {
        {"zero", 0},
        {"rounds-to-zero", 0.5},
        {"just-below-half", 0.49},
        {"negative", -15},
        {"nan", std::numeric_limits<double>::quiet_NaN()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(twipsToPixels16(1500, c.twipsPerPixel), std::nullopt);
    }
}

// 4785 and 4860 are exact multiples of 15, so width 319 and height 324 lose nothing to truncation.
TEST(ComputeWindowPlacementTest, WindowAtFifteenTwipsPerPixel) {
    const auto placement = computeWindowPlacement({1500, 1200, 4785, 4860}, 15, 15);
    ASSERT_TRUE(placement.has_value());
    EXPECT_EQ(*placement, (WindowPlacement{100, 80, 319, 324}));
}

TEST(ComputeWindowPlacementTest, LeftEdgeOffTheScreenTruncatesTowardZero) {
    const auto placement = computeWindowPlacement({-100, 1200, 4785, 3660}, 15, 15);
    ASSERT_TRUE(placement.has_value());
    EXPECT_EQ(*placement, (WindowPlacement{-6, 80, 319, 244}));
}

// Width 4785/10 is 478.5, truncated to 478; height 4860/20 is exactly 243; left and top follow the
// same split.
TEST(ComputeWindowPlacementTest, EachDirectionUsesItsOwnTwipsPerPixel) {
    // Horizontal 10 (144 dpi), vertical 20 (72 dpi).
    const auto placement = computeWindowPlacement({1500, 1200, 4785, 4860}, 10, 20);
    ASSERT_TRUE(placement.has_value());
    EXPECT_EQ(*placement, (WindowPlacement{150, 60, 478, 243}));
}

// Either factor alone being zero is enough to refuse the whole placement.
TEST(ComputeWindowPlacementTest, AnUnusableDirectionGivesNoPlacement) {
    EXPECT_EQ(computeWindowPlacement({1500, 1200, 4785, 4860}, 0, 15), std::nullopt);
    EXPECT_EQ(computeWindowPlacement({1500, 1200, 4785, 4860}, 15, 0), std::nullopt);
}

}  // namespace
}  // namespace tonelark
