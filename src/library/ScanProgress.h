#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace tonelark {

// What a scan has done so far, for the status line.
struct ScanProgress {
    bool scanning = false;
    std::int64_t filesFound = 0;   // sound files seen, changed or not
    std::int64_t foldersRead = 0;  // folders whose listing was read
    std::int64_t headersRead = 0;  // files opened for their headers (new or changed ones)
    std::int64_t removed = 0;      // files and folders that had gone
    std::int64_t loops = 0;        // folders reached again (a symbolic link back up)
    std::int64_t unreadable = 0;   // folders that could not be listed
    // The folder or file being read, and for how long it has been: a hung share shows as a
    // read that does not end.
    std::string current;
    std::chrono::steady_clock::duration currentFor{};
    std::chrono::steady_clock::time_point currentSince{};
    // SQLite's code when the index could not be written (a full disk); the scan stopped.
    int writeFailure = 0;
};

}  // namespace tonelark
