/*
 * nearest rounds a double to an integer type, std::int32_t unless another is named. Halves go to
 * the even neighbour, values beyond the type's range and infinities clamp to its limits, and NaN
 * gives 0.
 */
#include "platform/Nearest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace tonelark {
namespace {

// Only exact halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, while 258.75 simply
// rounds to 259. 2147483646.5 stays in range and goes to the even 2147483646.
TEST(Nearest, HalvesGoToTheEvenNeighbour) {
    struct Case {
        double v;
        std::int32_t want;
    };
    const Case cases[] = {{0.5, 0},     {1.5, 2},      {2.5, 2},
                          {517.5, 518}, {258.75, 259}, {-0.5, 0},
                          {-1.5, -2},   {-2.5, -2},    {0.4999, 0},
                          {0.5001, 1},  {-6.67, -7},   {4.5, 4},
                          {5.5, 6},     {3.5, 4},      {0.0, 0},
                          {-0.0, 0},    {1e-300, 0},   {2147483646.5, 2147483646}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(nearest(c.v), c.want);
    }
}

TEST(Nearest, SaturatesAtTheTargetRangeAndMapsNaNToZero) {
    constexpr auto max32 = std::numeric_limits<std::int32_t>::max();
    constexpr auto min32 = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(nearest(1e12), max32);
    EXPECT_EQ(nearest(-1e12), min32);
    EXPECT_EQ(nearest(std::numeric_limits<double>::infinity()), max32);
    EXPECT_EQ(nearest(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(nearest<std::int16_t>(40000.0), 32767);
    EXPECT_EQ(nearest<std::int16_t>(-40000.0), -32768);
    // 32766.5 is a half inside the int16 range, so it rounds to the even 32766 instead of clamping
    // to 32767.
    EXPECT_EQ(nearest<std::int16_t>(32766.5), 32766);
}

}  // namespace
}  // namespace tonelark
