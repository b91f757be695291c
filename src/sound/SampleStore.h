#pragma once

#include <cstdint>

#include "SampleBlock.h"
#include "WaveFormat.h"

namespace tonelark {

// The program-wide record of the file loaded last. All fields start at zero: not
// loaded, no block, 0 frames. Written by the loader (format, frame count, block),
// by the display range (lStartFrame, lEndFrame) and by start-up (bLoaded).
struct SampleStore {
    WaveFormat waveFormat;
    std::int32_t lTotalFrames = 0;
    std::int32_t lStartFrame = 0;
    std::int32_t lEndFrame = 0;
    bool bLoaded = false;
    std::int32_t lResult = 0;
    // Address of the sample block's first byte (null when there is no block).
    const std::uint8_t* lpWaveData = nullptr;
    // The sample block itself: one zero-filled block of exactly the declared data size.
    SampleBlock hWaveData;
};

}  // namespace tonelark
