#pragma once

#include <memory>
#include <string>

#include "sound/SampleStore.h"

namespace tonelark {

// A load that runs off the window's thread fills a store of its own, so that the store
// the window draws from is never written while it is read; the result is handed over on
// the window's thread. Together the two calls leave the window's store exactly as a load
// straight into it would have.

// A store to load into: the shown store's record (format, frame count, flags, chunk
// records), without its sample block and display range, which stay with the shown store.
std::unique_ptr<SampleStore> storeForLoading(const SampleStore& shown);

// Hands a finished load of `path` over to the shown store: the record the load left, and
// the block it made (after a success) or released (after an empty path). After a failure
// the shown store keeps the block of its last good file; the display range is never
// touched. `loaded` is left holding whatever block the shown store gave up.
void handOverLoad(SampleStore& shown, SampleStore& loaded, const std::string& path);

}  // namespace tonelark
