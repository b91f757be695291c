#pragma once

#include <dirent.h>
#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "library/FlushThread.h"
#include "library/HelperThread.h"
#include "library/IndexFile.h"
#include "library/IndexWriter.h"
#include "library/ScanProgress.h"

namespace tonelark {

// One scan of one library folder into the index, run to its end by run(). It runs on the
// calling thread, with a helper thread that takes half of its system calls (a scan of small
// files is mostly those) and, for an index on disk, a thread that writes what it found
// while it reads on. Incremental: a folder whose modification time is the one the index
// holds is not listed again (its files are looked at, not opened); a file whose size and
// time are unchanged is not opened again. What has gone is removed. Symbolic links are
// followed, but a folder reached twice is read once (counted as a loop); hidden entries
// are passed over as the file list passes them over; unreadable folders are counted and
// passed over, and only what is not there any more is removed (an error on a share
// removes nothing), and nothing is followed by recursion, so any depth
// is fine.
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

    // A sound file as its folder's listing gave it.
    struct Found {
        std::string name;
        std::int64_t size = 0;
        std::int64_t mtime = 0;
    };

    // What a file or folder is now (stat followed through links). Only a file or folder
    // that is not there has gone: one that could not be looked at (a share answering with
    // an error for a moment) is kept as the index holds it.
    struct Stat {
        int failure = 0;  // errno; 0 when looked at
        mode_t mode = 0;
        std::int64_t size = 0;
        std::int64_t mtime = 0;
        bool found() const { return failure == 0; }
        bool gone() const;
    };
    // `name` in `folder`, looked up in `folderFd` when that is open (else along the path).
    static Stat statIn(int folderFd, const std::string& folder, const std::string& name);
    // What a first look at a folder found: whether it is there, and whether it changed
    // since the index last read it; when it did not, what the index holds of it and how
    // its files are now.
    struct Look {
        int failure = 0;  // errno
        std::string identity;
        std::int64_t mtime = 0;
        std::optional<IndexWriter::KnownFolder> known;
        bool unchanged = false;
        std::vector<IndexWriter::KnownFile> files;
        std::vector<Stat> now;  // the files, in the same order; empty when not looked at yet
        std::vector<std::string> subfolders;
    };

    // Safe on either thread, each with its own reader.
    Look look(const std::string& path, IndexWriter& reader);
    // `shared`: the files are shared with the helper thread (not from the helper thread).
    std::vector<Stat> lookAtFiles(const std::string& path,
                                  const std::vector<IndexWriter::KnownFile>& files, bool shared);
    void scanFolder(const Pending& folder, Look& look);
    void recheckFolder(const std::string& path, Look& look);
    // What the index holds of a folder listed again, taken off as the listing sees it:
    // what is left was not seen, and has gone.
    struct Unseen {
        std::map<std::string, std::pair<std::int64_t, std::int64_t>> files;  // size, time
        std::set<std::string> folders;                                       // paths
    };
    // An entry of a listing that may be a folder or a sound, and how it is now.
    struct Entry {
        std::string name;
        bool maybeSound = false;
        Stat now;
    };
    Unseen knownContents(const std::optional<IndexWriter::KnownFolder>& known);
    // False when the folder could not be listed whole: what the index holds of it then
    // stays, and it is listed again at the next scan.
    bool listFolder(const std::string& path, const std::optional<IndexWriter::KnownFolder>& known);
    // The next part of a listing; false at its end, with `listedWhole` cleared when an
    // error cut it short.
    bool readEntries(DIR* listing, std::vector<Entry>& entries, bool& listedWhole);
    // Adds a part's folders to `children` and indexes its changed sounds; what it holds is
    // taken off `unseen`. False when an entry could not be looked at.
    bool takeEntries(const std::string& path, int folderFd, std::vector<Entry>& entries,
                     Unseen& unseen, std::vector<Pending>& children);
    void removeUnseen(const std::string& path, const Unseen& unseen);
    // Reads the files' headers and puts them in the index. `folderFd`: the folder, open,
    // when the caller has it (else -1).
    void indexFiles(const std::string& folder, int folderFd, const std::vector<Found>& files);
    void beginRead(const std::string& path);
    void endRead(const std::string& path);
    void flushSometimes();
    // False when nothing was written: a failure (failed_ is set), or another writer held
    // the index (the changes wait for the next try).
    bool flushNow();
    // The last changes, waiting their turn behind another writer unless the scan stops.
    void flushLast();
    void setCurrent(const std::string& path);
    template <typename Update>
    void updateProgress(Update update);

    IndexWriter writer_;
    IndexWriter helperReader_;  // what the helper thread reads the index through
    // Writes the changes while the scan goes on; none for an index in memory, whose
    // connections share one cache and would lock each other out.
    std::unique_ptr<FlushThread> flusher_;
    std::string root_;
    SoundFilter isSound_;
    std::string filterName_;
    const std::atomic<bool>& stop_;
    std::mutex& reportLock_;
    ScanProgress& report_;
    std::vector<Pending> pending_;
    std::unordered_set<std::string> visited_;  // device and inode of every folder read
    // The files being read just now, and since when (under reportLock_).
    std::vector<std::pair<std::string, std::chrono::steady_clock::time_point>> reads_;
    HelperThread helper_;
    std::chrono::steady_clock::time_point lastFlush_;
    bool failed_ = false;
};

}  // namespace tonelark
