/*
 * DisplayRange keeps the two range bars ordered and maps their positions to the store's start and
 * end frames, drawing after each change.
 */
#include "display/DisplayRange.h"

#include <utility>

#include "display/RangePositions.h"

namespace tonelark {

DisplayRange::DisplayRange(SampleStore& store, RangeBars& bars, std::function<void()> draw)
    : store_(store), bars_(bars), draw_(std::move(draw)) {}

void DisplayRange::HScroll1_Change() {
    // Equal positions count as crossed as well, so the range never becomes empty through this bar.
    if (bars_.startPosition() >= bars_.endPosition()) {
        // Raises this handler again before it returns when the bar really moves.
        bars_.setStartPosition(positionBefore(bars_.endPosition()));
    }
    UpdateRange();
}

void DisplayRange::HScroll2_Change() {
    if (bars_.endPosition() <= bars_.startPosition()) {
        bars_.setEndPosition(positionAfter(bars_.startPosition()));
    }
    UpdateRange();
}

void DisplayRange::UpdateRange() {
    store_.lStartFrame = frameAtPosition(store_.lTotalFrames, bars_.startPosition());
    store_.lEndFrame = frameAtPosition(store_.lTotalFrames, bars_.endPosition());
    if (draw_) draw_();
}

// Store ends are set first; each bar move that really happens raises its handler, which recomputes
// the ends from the bars and draws.
void DisplayRange::ResetRange() {
    store_.lStartFrame = 0;
    store_.lEndFrame = store_.lTotalFrames;
    bars_.setStartPosition(0);
    bars_.setEndPosition(1000);
}

}  // namespace tonelark
