#pragma once

#include <string>

#include "sound/SampleStore.h"
#include "sound/WaveLoader.h"

namespace tonelark {

// The one place that chooses the reader for a file by its name: ".wav" files (any letter
// case) go to the WAV loader and its header reader, exactly as before; every other file
// to libsndfile. Both may run on any thread and show nothing themselves.

// Loads `path` into `store` as LoadWaveFile or LoadDecodedFile does.
void LoadSoundFile(SampleStore& store, const std::string& path, LoadMessages& messages);

// The facts tooltip's line for `path`, read from its header only.
std::string describeSoundFile(const std::string& path);

}  // namespace tonelark
