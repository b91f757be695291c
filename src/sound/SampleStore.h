#pragma once

#include <cstdint>

#include "platform/ChunkInfo.h"
#include "sound/SampleBlock.h"
#include "sound/SampleEncoding.h"
#include "sound/WaveFormat.h"

namespace tonelark {

// The program-wide record of the file loaded last. All fields start at zero: not
// loaded, no block, 0 frames. Written by the loader (format, frame count, block),
// by the display range (lStartFrame, lEndFrame) and by start-up (bLoaded).
struct SampleStore {
    WaveFormat waveFormat;
    // How the samples of the loaded file are coded, from the same "fmt " chunk: its format
    // tag, or the extensible format's sub-format. Written with lTotalFrames, on success
    // only, so it always describes the block.
    SampleEncoding sampleEncoding = SampleEncoding::other;
    std::int32_t lTotalFrames = 0;
    std::int32_t lStartFrame = 0;
    std::int32_t lEndFrame = 0;
    bool bLoaded = false;
    // Result of the loader's last file-service call: a status (0 is success) or a byte
    // count (-1 is a read error). The loader's own bookkeeping, like the two records below.
    std::int32_t lResult = 0;
    // The RIFF form of type "WAVE" found in the file.
    ChunkInfo RiffChunk;
    // The sub-chunk found last: first "fmt ", then "data".
    ChunkInfo SubChunk;
    // Address of the sample block's first byte (null when there is no block).
    const std::uint8_t* lpWaveData = nullptr;
    // The sample block itself: one zero-filled block of exactly the declared data size.
    SampleBlock hWaveData;
};

}  // namespace tonelark
