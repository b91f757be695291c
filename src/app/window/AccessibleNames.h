#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace tonelark {

class frmPlay;

// What a screen reader reads of the main window: a name for every control that shows
// none (or a wrong one) of its own, descriptions that follow what the level, the range
// bars and the strip show, and the level's place in the accessibility tree. Changes
// nothing that is seen.
class AccessibleNames {
  public:
    // `heardFrame` gives the frame of the file drawn in the strip that is being heard,
    // nothing while it is not heard. Call once, with every control created.
    static void apply(frmPlay& window, std::function<std::optional<std::int64_t>()> heardFrame);
};

}  // namespace tonelark
