#include "sound/SoundFileChoice.h"

#include "sound/DecodedFacts.h"
#include "sound/DecodedLoader.h"
#include "sound/WaveFacts.h"
#include "sound/WaveFactsText.h"
#include "sound/WaveFileName.h"

namespace tonelark {

void LoadSoundFile(SampleStore& store, const std::string& path, LoadMessages& messages) {
    // An empty path releases the block: either loader does that the same way.
    if (path.empty() || isWaveFileName(path)) return LoadWaveFile(store, path, messages);
    LoadDecodedFile(store, path, messages);
}

std::string describeSoundFile(const std::string& path) {
    if (isWaveFileName(path)) return describeWaveFacts(WaveFacts::read(path));
    return describeDecodedFacts(DecodedFacts::read(path));
}

}  // namespace tonelark
