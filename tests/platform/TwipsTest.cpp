/*
 * Checks twipsPerPixel and the two length conversions that use it. The expected twips per pixel
 * are 1440 divided by the density, and a density that is zero, negative or NaN is treated as 96.
 * twipsToPixels divides a length in twips by that factor, rounds the result and saturates it, and
 * pixelsToTwips multiplies back without rounding.
 */
#include "platform/Twips.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace tonelark {
namespace {

TEST(TwipsTest, TwipsPerPixel) {
    struct Case {
        std::string name;
        double dpi;
        double twips;
    };
    const std::vector<Case> cases = {
        {"96 DPI", 96, 15},
        {"120 DPI", 120, 12},
        {"144 DPI", 144, 10},
        {"192 DPI", 192, 7.5},
        {"no density: as 96", 0, 15},
        {"negative density: as 96", -96, 15},
        {"NaN: as 96", std::nan(""), 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(twipsPerPixel(c.dpi), c.twips);
    }
}

TEST(TwipsTest, Conversions) {
    EXPECT_EQ(twipsToPixels(4455, 15), 297);
    EXPECT_EQ(twipsToPixels(1035, 15), 69);
    EXPECT_EQ(twipsToPixels(120, 15), 8);
    // 22.5 / 15 = 1.5 and 37.5 / 15 = 2.5 both give 2, so a value exactly halfway is rounded to
    // the even neighbour.
    EXPECT_EQ(twipsToPixels(22.5, 15), 2) << "1.5 goes to 2";
    EXPECT_EQ(twipsToPixels(37.5, 15), 2) << "2.5 goes to 2";
    EXPECT_EQ(twipsToPixels(4455, 7.5), 594);
    // 1e12 / 15 is about 6.7e10, which is beyond the int range, so the result is clamped to the
    // largest int.
    EXPECT_EQ(twipsToPixels(1e12, 15), 2147483647) << "saturates";
    EXPECT_DOUBLE_EQ(pixelsToTwips(297, 15), 4455);
    EXPECT_DOUBLE_EQ(pixelsToTwips(3, 7.5), 22.5);
}

}  // namespace
}  // namespace tonelark
