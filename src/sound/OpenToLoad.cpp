/*
 * Starts every load by clearing bLoaded first, so each early return, and any later failure of the
 * calling loader, leaves the store marked not loaded.
 */
#include "sound/OpenToLoad.h"

namespace tonelark {

std::unique_ptr<ByteSource> OpenToLoad(SampleStore& store, const std::string& path,
                                       LoadMessages& messages, const FileOpener& opener) {
    store.bLoaded = false;
    if (path.empty()) {
        store.hWaveData.release();
        // Cleared with the block, so no pointer is left into freed memory.
        store.lpWaveData = nullptr;
        return nullptr;
    }
    std::int32_t openError = 0;
    auto source = opener.open(path, openError);
    if (!source)
        messages.showMessage("Error opening input file, rc = " + std::to_string(openError));
    return source;
}

}  // namespace tonelark
