#pragma once

#include "playback/SpeakerLayout.h"

namespace tonelark {

// What the output device was opened with: interleaved 32-bit float frames at `rate`,
// one value per speaker of `speakers`.
struct DeviceFormat {
    int rate = 44100;
    SpeakerLayout speakers = deviceLayout(2);
};

}  // namespace tonelark
