#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/Nearest.h"

namespace tonelark {

// A bar position p stands for p thousandths of the file, so 1000 is its end. Positions
// above 1000 give frames past the data (up to 32.767 times the length, saturating at
// the 32-bit range).
inline std::int32_t frameAtPosition(std::int32_t totalFrames, std::int16_t position) {
    return nearest<std::int32_t>(totalFrames * (position / 1000.0));
}

// The corrections of the ordering rule are 16-bit arithmetic. They are worked in a
// wider type and held to the 16-bit range instead of wrapping; the bar then clamps the
// result to its own range (so 0 - 1 ends as 0).
inline std::int16_t clampTo16Bits(std::int32_t value) {
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(
        value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

// Where the start bar goes when it has reached the end bar.
inline std::int16_t positionBefore(std::int16_t endPosition) {
    return clampTo16Bits(std::int32_t{endPosition} - 1);
}

// Where the end bar goes when it has reached the start bar.
inline std::int16_t positionAfter(std::int16_t startPosition) {
    return clampTo16Bits(std::int32_t{startPosition} + 1);
}

}  // namespace tonelark
