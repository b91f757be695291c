/*
 * Copies a store's record, but never its sample block, between the shown store and a separate
 * loading store, and swaps blocks at handover only when there is a new or released block to show.
 */
#include "sound/StoreHandover.h"

namespace tonelark {
namespace {

// Every field that a load reads or writes, apart from the block it owns.
void copyRecord(const SampleStore& from, SampleStore& to) {
    to.waveFormat = from.waveFormat;
    to.sampleEncoding = from.sampleEncoding;
    to.lTotalFrames = from.lTotalFrames;
    to.bLoaded = from.bLoaded;
    to.lResult = from.lResult;
    to.RiffChunk = from.RiffChunk;
    to.SubChunk = from.SubChunk;
}

}  // namespace

std::unique_ptr<SampleStore> storeForLoading(const SampleStore& shown) {
    auto fresh = std::make_unique<SampleStore>();
    copyRecord(shown, *fresh);
    return fresh;
}

void handOverLoad(SampleStore& shown, SampleStore& loaded, const std::string& path) {
    copyRecord(loaded, shown);
    // A failed load of a real path keeps the shown block; a success or an empty path swaps.
    if (!loaded.bLoaded && !path.empty()) return;
    shown.hWaveData.swap(loaded.hWaveData);
    // Both pointers are refreshed because each must point into its own store's block after the
    // swap.
    shown.lpWaveData = shown.hWaveData.data();
    loaded.lpWaveData = loaded.hWaveData.data();
}

}  // namespace tonelark
