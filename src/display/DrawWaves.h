#pragma once

#include "display/WaveCanvas.h"
#include "sound/SampleStore.h"

namespace tonelark {

// Draws the loaded file over the store's display range, lStartFrame at x = 0 and
// lEndFrame at x = the canvas's Width: two traces (first channel above, second below)
// for exactly two channels, else one trace of the first channel. Clears the canvas
// first on every call. The reader is chosen once per call from the sample kind
// (sampleKindOf): 8/16/24/32-bit PCM, 32/64-bit float, mu-law and A-law are drawn from
// their true values, full scale one amplitude from the centre in every kind.
//
// Leaves the canvas cleared, with no line, when no file is loaded, when the range holds
// no frame (lEndFrame <= lStartFrame) and when the canvas has no width. Frames past the
// sample data read as 0, so the trace runs flat on its centre there.
void DrawWaves(const SampleStore& store, WaveCanvas& canvas);

}  // namespace tonelark
