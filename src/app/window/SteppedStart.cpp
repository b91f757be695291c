/*
 * Computes the frame that playback restarts from when the keyboard steps the heard point through
 * the displayed range.
 */
#include "app/window/SteppedStart.h"

#include <algorithm>

namespace tonelark {

std::optional<std::int64_t> SteppedStart(std::int64_t heard, std::int64_t start, std::int64_t end,
                                         bool forward) {
    if (end <= start) return std::nullopt;
    // A tenth of the range, at least one frame: a range of 25 frames steps by 2, and one of 5
    // frames by 1.
    const std::int64_t step = std::max<std::int64_t>(1, (end - start) / 10);
    const std::int64_t target = forward ? heard + step : heard - step;
    if (target >= end) return std::nullopt;
    return std::max(target, start);
}

}  // namespace tonelark
