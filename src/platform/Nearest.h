#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace tonelark {

// Every real-to-integer conversion in the program goes through here: the nearest
// integer, an exact half going to the even neighbour (0.5 -> 0, 1.5 -> 2, 2.5 -> 2).
// The result saturates at the target type's range, and NaN gives 0, so a conversion
// can never be undefined behaviour however far out of range the value is.
template <typename Int = std::int32_t>
Int nearest(double v) {
    static_assert(std::numeric_limits<Int>::is_integer);
    if (std::isnan(v)) return 0;
    constexpr double lo = static_cast<double>(std::numeric_limits<Int>::min());
    constexpr double hi = static_cast<double>(std::numeric_limits<Int>::max());
    if (v <= lo) return std::numeric_limits<Int>::min();
    if (v >= hi) return std::numeric_limits<Int>::max();
    // The program never leaves the default rounding mode, which rounds halves to even.
    return static_cast<Int>(std::rint(v));
}

}  // namespace tonelark
