#pragma once

#include <cstdint>

namespace tonelark {

// The two scroll bars that set the display range, in thousandths of the file:
// the start bar (HScroll1) and the end bar (HScroll2).
//
// Setting a position must behave as a scroll bar does: the value is clamped to the
// bar's range, 0 to 32767; when the clamped value differs from the bar's current one,
// the bar's change handler (DisplayRange::HScroll1_Change or HScroll2_Change) runs to
// its end before the setter returns; when it does not differ, nothing is raised.
class RangeBars {
  public:
    static constexpr std::int32_t kMinimum = 0;
    static constexpr std::int32_t kMaximum = 32767;

    virtual ~RangeBars() = default;

    virtual std::int16_t startPosition() const = 0;
    virtual std::int16_t endPosition() const = 0;
    virtual void setStartPosition(std::int32_t position) = 0;
    virtual void setEndPosition(std::int32_t position) = 0;
};

}  // namespace tonelark
