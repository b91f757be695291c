#pragma once

#include "sound/SampleStore.h"
#include "support/WavFixture.h"

namespace tonelark {

// A copy of the store's sample block, empty while the store holds none.
inline Bytes blockOf(const SampleStore& store) {
    if (!store.hWaveData.holdsBlock()) return {};
    return Bytes(store.hWaveData.data(), store.hWaveData.data() + store.hWaveData.size());
}

}  // namespace tonelark
