#pragma once

#include <cstdint>
#include <optional>

namespace tonelark {

// The keyboard's click in the strip: the frame to hear the drawn file from when the user
// steps the point heard by a tenth of the displayed range, `start` to `end`, back
// (`forward` false) or on. A step back stops at the range's start; a step on that would
// reach the range's end gives nothing, and the sound carries on.
std::optional<std::int64_t> SteppedStart(std::int64_t heard, std::int64_t start, std::int64_t end,
                                         bool forward);

}  // namespace tonelark
