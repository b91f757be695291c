#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_set>

#include "library/IndexFile.h"
#include "library/IndexWriter.h"
#include "library/ScanProgress.h"

namespace tonelark {

// One scan of one library folder into the index, run to its end on the calling thread.
// Incremental: a folder whose modification time is the one the index holds is not listed
// again (its files are looked at, not opened); a file whose size and time are unchanged is
// not opened again. What has gone is removed. Symbolic links are followed, but a folder
// reached twice is read once (counted as a loop); unreadable folders are counted and
// passed over, and nothing is followed by recursion, so any depth is fine.
class FolderScan {
  public:
    // Which files are sounds: the file list's rule (ListedFileRule), asked of each name.
    using SoundFilter = std::function<bool(const std::string& name)>;

    // `report` is updated as the scan goes, under `reportLock`; the scan ends early, at the
    // next file or folder, once `stop` is set.
    // `filterName` names the choice `isSound` makes (IndexWriter::useFilter).
    FolderScan(const IndexFile& index, std::string root, SoundFilter isSound,
               std::string filterName, const std::atomic<bool>& stop, std::mutex& reportLock,
               ScanProgress& report);

    void run();

  private:
    struct Pending {
        std::string path;
        std::string parent;
    };

    void scanFolder(const Pending& folder);
    void recheckFolder(const std::string& path, std::int64_t folderId);
    void listFolder(const std::string& path, std::optional<IndexWriter::KnownFolder> known);
    // `folderFd`: the folder, open, when the caller has it (else -1).
    void indexFile(const std::string& folder, const std::string& name, std::int64_t size,
                   std::int64_t mtime, int folderFd = -1);
    void flushSometimes();
    bool flushNow();
    void setCurrent(const std::string& path);
    template <typename Update>
    void count(Update update);

    IndexWriter writer_;
    std::string root_;
    SoundFilter isSound_;
    std::string filterName_;
    const std::atomic<bool>& stop_;
    std::mutex& reportLock_;
    ScanProgress& report_;
    std::vector<Pending> pending_;
    std::unordered_set<std::string> visited_;  // device and inode of every folder read
    std::chrono::steady_clock::time_point lastFlush_;
    bool failed_ = false;
};

}  // namespace tonelark
