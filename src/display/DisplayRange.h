#pragma once

#include <functional>

#include "display/RangeBars.h"
#include "sound/SampleStore.h"

namespace tonelark {

// The stretch of the loaded file that the waveform strip shows, lStartFrame to
// lEndFrame of the store, as set by the two range bars. Every change of either bar
// recomputes both ends and draws; every load resets the range to the whole file.
//
// The bars' change notifications must reach HScroll1_Change and HScroll2_Change
// synchronously (see RangeBars); the draw counts below rest on that.
class DisplayRange {
  public:
    // `draw` draws the waveform of `store` (DrawWaves on the strip). The store, the bars
    // and whatever `draw` uses must outlive this object.
    DisplayRange(SampleStore& store, RangeBars& bars, std::function<void()> draw);

    // The start bar's change handler. A start at or past the end bar is moved to one
    // before it, which raises this handler again, nested, inside that move; then the
    // range is updated. So a move that keeps the order draws once, one that had to be
    // corrected draws twice. With the end bar still at 0 (before it ever moved) the
    // start bar cannot go below 0: it stays at 0 and the empty range 0 to 0 is drawn,
    // which leaves the strip cleared.
    void HScroll1_Change();

    // The end bar's change handler. An end at or before the start bar is moved to one
    // after it, nested in the same way; then the range is updated.
    void HScroll2_Change();

    // Recomputes both ends from the two bar positions and draws. Runs also when no
    // file is loaded (the ends then come from whatever lTotalFrames holds).
    void UpdateRange();

    // The range reset that follows every load attempt, steps 1 to 3 of it: the range
    // becomes the whole file (0 to lTotalFrames), the start bar goes to 0 and the end bar
    // to 1000. Each bar that really moves raises its handler, which draws. It does NOT
    // draw at the end: the caller draws once more afterwards (step 4). With that draw a
    // first load draws twice, a later load with the bars untouched once, and a load
    // after the user moved the bars up to three times, the last showing the whole file.
    void ResetRange();

  private:
    SampleStore& store_;
    RangeBars& bars_;
    std::function<void()> draw_;
};

}  // namespace tonelark
