#pragma once

// Range bars that behave as scroll bars do (clamp, notify only on a real change, at once
// inside the setter) without any toolkit, and remember how deep the notifications nest.
#include <algorithm>
#include <cstdint>

#include "display/DisplayRange.h"
#include "display/RangeBars.h"

namespace tonelark::test {

class FakeRangeBars : public RangeBars {
  public:
    // Until attached, setting a position raises nothing (as before the window connects
    // its handlers).
    void attach(DisplayRange& range) { range_ = &range; }

    // Puts the bars somewhere without raising anything: a state left by earlier events.
    void place(std::int16_t start, std::int16_t end) {
        start_ = start;
        end_ = end;
    }

    std::int16_t startPosition() const override { return start_; }
    std::int16_t endPosition() const override { return end_; }
    void setStartPosition(std::int32_t position) override {
        set(start_, position, &DisplayRange::HScroll1_Change);
    }
    void setEndPosition(std::int32_t position) override {
        set(end_, position, &DisplayRange::HScroll2_Change);
    }

    // How many change handlers are running right now.
    int depth() const { return depth_; }

  private:
    void set(std::int16_t& bar, std::int32_t position, void (DisplayRange::*handler)()) {
        const auto clamped = static_cast<std::int16_t>(std::clamp(position, kMinimum, kMaximum));
        if (clamped == bar) return;
        bar = clamped;
        if (range_ == nullptr) return;
        ++depth_;
        (range_->*handler)();
        --depth_;
    }

    DisplayRange* range_ = nullptr;
    std::int16_t start_ = 0;
    std::int16_t end_ = 0;
    int depth_ = 0;
};

}  // namespace tonelark::test
