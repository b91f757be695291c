#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "library/FolderScan.h"
#include "library/IndexFile.h"
#include "library/ScanProgress.h"

namespace tonelark {

// Scans library folders into the index on threads of its own, one per folder, so that a
// share that stops answering holds up its own scan alone, never the caller.
class LibraryScanner {
  public:
    // `isSound` tells the sound files by name (the file list's rule); `filterName` names
    // that choice (its extensions), so that a change of it lists every folder again.
    LibraryScanner(IndexFile index, FolderScan::SoundFilter isSound, std::string filterName);
    // Asks every scan to stop and returns at once: each ends by itself at its next file or
    // folder, or, stuck in a read that does not return, when that read does (it holds
    // nothing of this object's).
    ~LibraryScanner();
    LibraryScanner(const LibraryScanner&) = delete;
    LibraryScanner& operator=(const LibraryScanner&) = delete;

    // Starts a scan of each folder (native bytes, without a trailing slash) that is not
    // being scanned already. A folder inside another folder of the list is scanned as part
    // of that one.
    void scan(const std::vector<std::string>& folders);

    // What every scan has done, summed; `current` is the read that has lasted longest.
    ScanProgress progress() const;
    bool scanning() const;
    // Waits until no scan runs, at most `limit`; true when none does.
    bool waitUntilIdle(std::chrono::milliseconds limit) const;

    // Removes what the index holds of a library folder taken out of the library, waiting its
    // turn behind another process writing the index. May take seconds: not for the
    // window's thread.
    static int forget(const IndexFile& index, const std::string& folder);

  private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
    IndexFile index_;
    FolderScan::SoundFilter isSound_;
    std::string filterName_;
};

}  // namespace tonelark
