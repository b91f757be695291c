#pragma once

#include <string>

#include "platform/FileOpener.h"
#include "sound/SampleStore.h"
#include "sound/WaveLoader.h"

namespace tonelark {

// Loads a sound file that is not WAV (AIFF, FLAC, Ogg, MP3, CAF, Wave64 and whatever else
// libsndfile reads) into `store` by decoding it whole; the outcome is store.bLoaded. Shaped
// as LoadWaveFile, it shows nothing itself and may run on any thread.
//
// The store then holds interleaved frames as a WAV file of the same channels and rate
// would: 16-bit PCM for sources of 16 bits or fewer, 32-bit PCM for wider integer sources,
// and 32-bit float for float and lossy ones. The block is obtained for the length the
// header declares (never more than the largest signed 32-bit number of bytes), but takes
// memory only for the frames that really decode, and lTotalFrames counts those.
//
// A file that cannot be opened or decoded shows one message with libsndfile's reason,
// after the file is closed, and keeps the block of the last good load. An empty path
// releases the block and loads nothing.
void LoadDecodedFile(SampleStore& store, const std::string& path, LoadMessages& messages);

// The same, opening the file through `opener` (tests and the fuzzer load from memory).
void LoadDecodedFile(SampleStore& store, const std::string& path, LoadMessages& messages,
                     const FileOpener& opener);

}  // namespace tonelark
