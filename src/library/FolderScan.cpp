#include "library/FolderScan.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <map>
#include <set>
#include <thread>

#include "library/SoundHeaders.h"
#include "platform/PathRules.h"

namespace tonelark {

namespace {

// Changes are handed to be written at least this often, and in batches of at most this
// many: a kill loses no more than that and the batch being written. (Each commit also
// writes a new part of the word index, which later commits merge: few large batches cost
// less than many small ones.)
constexpr auto kFlushInterval = std::chrono::milliseconds(500);
constexpr std::size_t kBatch = 5000;
// A folder's entries are looked at, and its files read, this many at a time.
constexpr std::size_t kPart = 256;
// Folders looked at together, on both threads.
constexpr std::size_t kFoldersAtOnce = 16;
// Names the rule for which entries are read (all but hidden ones), beside the choice of
// sound files.
constexpr const char* kEntryRule = ";visible";
// A folder changed this recently may change again within the same tick of its clock
// unseen: its time is not trusted until the next scan.
constexpr std::int64_t kSettleNanoseconds = 2'000'000'000;

std::int64_t nanoseconds(const struct timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

std::int64_t nowNanoseconds() {
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return nanoseconds(now);
}

// Only these say that nothing is there; any other error is the file system's, not the
// file's.
bool isGoneError(int error) {
    return error == ENOENT || error == ENOTDIR;
}

std::string identity(const struct stat& info) {
    return std::to_string(info.st_dev) + ':' + std::to_string(info.st_ino);
}

}  // namespace

FolderScan::FolderScan(const IndexFile& index, std::string root, SoundFilter isSound,
                       std::string filterName, const std::atomic<bool>& stop,
                       std::mutex& reportLock, ScanProgress& report)
    : writer_(index),
      helperReader_(index),
      flusher_(index.isInMemory() ? nullptr : std::make_unique<FlushThread>(index, stop)),
      root_(std::move(root)),
      isSound_(std::move(isSound)),
      filterName_(std::move(filterName)),
      stop_(stop),
      reportLock_(reportLock),
      report_(report) {}

bool FolderScan::Stat::gone() const {
    return isGoneError(failure);
}

template <typename Update>
void FolderScan::updateProgress(Update update) {
    std::lock_guard lock(reportLock_);
    update(report_);
}

void FolderScan::setCurrent(const std::string& path) {
    updateProgress([&](ScanProgress& p) {
        p.current = path;
        p.currentSince = std::chrono::steady_clock::now();
    });
}

void FolderScan::run() {
    // Which entries are passed over is part of the choice of files: an index made when
    // hidden entries were read is listed again whole, once.
    int filter = writer_.useFilter(filterName_ + kEntryRule);
    while (isBusy(filter) && !stop_) {
        std::this_thread::sleep_for(kBusyRetryPause);
        filter = writer_.useFilter(filterName_ + kEntryRule);
    }
    if (stop_) return;
    if (filter != SQLITE_OK) {
        updateProgress([&](ScanProgress& p) { p.writeFailure = filter; });
        return;
    }
    lastFlush_ = std::chrono::steady_clock::now();
    pending_.push_back({root_, {}});
    while (!pending_.empty() && !stop_ && !failed_) {
        // Several folders at once, the last found first: each is looked at on either
        // thread, then scanned here in turn.
        const std::size_t taken = std::min(kFoldersAtOnce, pending_.size());
        std::vector<Pending> folders;
        for (std::size_t i = 0; i < taken; ++i) {
            folders.push_back(std::move(pending_.back()));
            pending_.pop_back();
        }
        std::vector<Look> looks(taken);
        helper_.forEach(taken, [&](std::size_t i, int thread) {
            if (!stop_) looks[i] = look(folders[i].path, thread == 0 ? writer_ : helperReader_);
        });
        for (std::size_t i = 0; i < taken && !stop_ && !failed_; ++i) {
            scanFolder(folders[i], looks[i]);
            flushSometimes();
        }
    }
    flushLast();
    if (!failed_ && flusher_) {
        const int result = flusher_->finish();
        if (result != SQLITE_OK) updateProgress([&](ScanProgress& p) { p.writeFailure = result; });
    }
    setCurrent({});
}

FolderScan::Look FolderScan::look(const std::string& path, IndexWriter& reader) {
    Look look;
    beginRead(path);
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        look.failure = errno;
    } else if (!S_ISDIR(info.st_mode)) {
        look.failure = ENOTDIR;
    }
    if (look.failure == 0) {
        look.identity = identity(info);
        look.mtime = nanoseconds(info.st_mtim);
        look.known = reader.folder(path);
        look.unchanged = look.known && look.known->mtime != 0 && look.known->mtime == look.mtime;
    }
    if (look.unchanged) {
        look.files = reader.files(look.known->id);
        look.subfolders = reader.subfolders(look.known->id);
        // A folder of a few hundred files is looked at whole here; a larger one is shared
        // between the threads later.
        if (look.files.size() <= kPart) look.now = lookAtFiles(path, look.files, false);
    }
    endRead(path);
    return look;
}

FolderScan::Stat FolderScan::statIn(int folderFd, const std::string& folder,
                                    const std::string& name) {
    struct stat info {};
    const int result = folderFd >= 0 ? ::fstatat(folderFd, name.c_str(), &info, 0)
                                     : ::stat(joinPath(folder, name).c_str(), &info);
    if (result != 0) return {errno, 0, 0, 0};
    return {0, info.st_mode, info.st_size, nanoseconds(info.st_mtim)};
}

std::vector<FolderScan::Stat> FolderScan::lookAtFiles(
    const std::string& path, const std::vector<IndexWriter::KnownFile>& files, bool shared) {
    // Each file looked up in its folder, not along its whole path again.
    const int folderFd = ::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    std::vector<Stat> now(files.size());
    const HelperThread::Work lookAtFile = [&](std::size_t i, int) {
        if (!stop_) now[i] = statIn(folderFd, path, files[i].name);
    };
    if (shared) {
        helper_.forEach(files.size(), lookAtFile);
    } else {
        for (std::size_t i = 0; i < files.size(); ++i) lookAtFile(i, 0);
    }
    if (folderFd >= 0) ::close(folderFd);
    return now;
}

void FolderScan::scanFolder(const Pending& folder, Look& look) {
    setCurrent(folder.path);
    if (look.failure != 0) {
        // A library folder that is not there is more often a drive unplugged or a share
        // not mounted than a library thrown away: what the index holds of it stays.
        const bool gone = isGoneError(look.failure) && folder.path != root_;
        if (gone && writer_.folder(folder.path)) {
            writer_.removeFolderTree(folder.path);
            updateProgress([](ScanProgress& p) { ++p.removed; });
        }
        if (!gone) updateProgress([](ScanProgress& p) { ++p.unreadable; });
        return;
    }
    if (!visited_.insert(look.identity).second) {
        updateProgress([](ScanProgress& p) { ++p.loops; });
        return;
    }
    if (!look.known) writer_.addFolder(folder.path, folder.parent, root_.size());
    if (look.unchanged) {
        recheckFolder(folder.path, look);
        return;
    }
    // Written after the folder's files, so that a scan killed before this point lists
    // the folder again next time; not written for a folder not listed whole, for the same
    // reason.
    if (!listFolder(folder.path, look.known)) return;
    writer_.setFolderTime(folder.path,
                          nowNanoseconds() - look.mtime < kSettleNanoseconds ? 0 : look.mtime);
}

void FolderScan::recheckFolder(const std::string& path, Look& look) {
    const std::vector<IndexWriter::KnownFile>& known = look.files;
    if (look.now.size() != known.size()) look.now = lookAtFiles(path, known, true);
    updateProgress(
        [&](ScanProgress& p) { p.filesFound += static_cast<std::int64_t>(known.size()); });
    std::vector<Found> changed;
    for (std::size_t i = 0; i < known.size() && !stop_; ++i) {
        const Stat& now = look.now[i];
        if (now.gone()) {
            writer_.removeFile(path, known[i].name);
            updateProgress([](ScanProgress& p) { ++p.removed; });
        } else if (!now.found()) {
            continue;  // kept as it was, looked at again next time
        } else if (now.size != known[i].size || now.mtime != known[i].mtime) {
            changed.push_back({known[i].name, now.size, now.mtime});
        }
    }
    indexFiles(path, -1, changed);
    if (stop_) return;
    for (std::string& child : look.subfolders) pending_.push_back({std::move(child), path});
}

FolderScan::Unseen FolderScan::knownContents(const std::optional<IndexWriter::KnownFolder>& known) {
    Unseen unseen;
    if (!known) return unseen;
    for (IndexWriter::KnownFile& file : writer_.files(known->id)) {
        unseen.files[std::move(file.name)] = {file.size, file.mtime};
    }
    for (std::string& child : writer_.subfolders(known->id)) unseen.folders.insert(child);
    return unseen;
}

bool FolderScan::listFolder(const std::string& path,
                            const std::optional<IndexWriter::KnownFolder>& known) {
    Unseen unseen = knownContents(known);
    DIR* listing = ::opendir(path.c_str());
    if (listing == nullptr) {
        updateProgress([](ScanProgress& p) { ++p.unreadable; });
        return false;
    }
    updateProgress([](ScanProgress& p) { ++p.foldersRead; });
    const int folderFd = ::dirfd(listing);
    std::vector<Pending> children;
    std::vector<Entry> entries;
    // A listing cut short by an error: nothing unseen is taken for gone. An entry that
    // could not be looked at is kept; either way the folder is listed again next time.
    bool listedWhole = true;
    bool lookedAtAll = true;
    // In parts, so that a folder of a million files costs no more memory than one of
    // a thousand.
    bool more = true;
    while (more && !stop_) {
        more = readEntries(listing, entries, listedWhole);
        helper_.forEach(entries.size(), [&](std::size_t i, int) {
            if (!stop_) entries[i].now = statIn(folderFd, path, entries[i].name);
        });
        if (!takeEntries(path, folderFd, entries, unseen, children)) lookedAtAll = false;
    }
    ::closedir(listing);
    if (stop_) return false;
    // The folders found, visited in the order they were listed, whatever happened to the
    // rest of the listing.
    pending_.insert(pending_.end(), children.rbegin(), children.rend());
    if (!listedWhole || !lookedAtAll) updateProgress([](ScanProgress& p) { ++p.unreadable; });
    if (!listedWhole) return false;
    removeUnseen(path, unseen);
    return lookedAtAll;
}

bool FolderScan::readEntries(DIR* listing, std::vector<Entry>& entries, bool& listedWhole) {
    entries.clear();
    while (entries.size() < kPart) {
        errno = 0;
        const dirent* entry = ::readdir(listing);
        if (entry == nullptr) {
            // The end of the listing, or an error that cut it short.
            if (errno != 0) listedWhole = false;
            return false;
        }
        const std::string name = entry->d_name;
        if (isHiddenEntry(name)) continue;
        const bool maybeFolder =
            entry->d_type == DT_DIR || entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN;
        const bool maybeSound = entry->d_type != DT_DIR && isSound_(name);
        if (maybeFolder || maybeSound) entries.push_back({name, maybeSound, {}});
    }
    return true;
}

bool FolderScan::takeEntries(const std::string& path, int folderFd, std::vector<Entry>& entries,
                             Unseen& unseen, std::vector<Pending>& children) {
    bool lookedAtAll = true;
    std::vector<Found> changed;
    std::int64_t sounds = 0;
    for (Entry& entry : entries) {
        const Stat& now = entry.now;
        if (stop_ || now.gone()) continue;
        if (!now.found()) {
            // Neither a file nor a folder that the index holds under this name goes.
            unseen.files.erase(entry.name);
            unseen.folders.erase(joinPath(path, entry.name));
            lookedAtAll = false;
            continue;
        }
        if (S_ISDIR(now.mode)) {
            const std::string child = joinPath(path, entry.name);
            // Known to the index before this folder's time is, so that a scan stopped
            // after that still finds every folder below it next time.
            if (unseen.folders.erase(child) == 0) writer_.addFolder(child, path, root_.size());
            children.push_back({child, path});
        } else if (S_ISREG(now.mode) && entry.maybeSound) {
            ++sounds;
            const auto was = unseen.files.find(entry.name);
            const bool same = was != unseen.files.end() && was->second.first == now.size &&
                              was->second.second == now.mtime;
            if (was != unseen.files.end()) unseen.files.erase(was);
            if (!same) changed.push_back({std::move(entry.name), now.size, now.mtime});
        }
    }
    updateProgress([&](ScanProgress& p) { p.filesFound += sounds; });
    indexFiles(path, folderFd, changed);
    return lookedAtAll;
}

void FolderScan::removeUnseen(const std::string& path, const Unseen& unseen) {
    for (const auto& [name, unused] : unseen.files) {
        writer_.removeFile(path, name);
        updateProgress([](ScanProgress& p) { ++p.removed; });
    }
    for (const std::string& child : unseen.folders) {
        writer_.removeFolderTree(child);
        updateProgress([](ScanProgress& p) { ++p.removed; });
    }
}

void FolderScan::indexFiles(const std::string& folder, int folderFd,
                            const std::vector<Found>& files) {
    std::vector<SoundHeaders> headers;
    for (std::size_t first = 0; first < files.size() && !stop_; first += kPart) {
        const std::size_t part = std::min(kPart, files.size() - first);
        headers.assign(part, {});
        helper_.forEach(part, [&](std::size_t i, int) {
            if (stop_) return;
            const Found& file = files[first + i];
            const std::string path = joinPath(folder, file.name);
            beginRead(path);
            headers[i] = folderFd >= 0 ? SoundHeaders::readIn(folderFd, file.name,
                                                              static_cast<std::uint64_t>(file.size))
                                       : SoundHeaders::read(path);
            endRead(path);
        });
        // A part cut short by a stop is not written: some of its headers were never read.
        if (stop_) return;
        for (std::size_t i = 0; i < part; ++i) {
            const Found& file = files[first + i];
            writer_.putFile(folder, file.name, file.size, file.mtime, std::move(headers[i]));
        }
        updateProgress([&](ScanProgress& p) { p.headersRead += static_cast<std::int64_t>(part); });
        flushSometimes();
    }
}

void FolderScan::beginRead(const std::string& path) {
    const auto now = std::chrono::steady_clock::now();
    updateProgress([&](ScanProgress& p) {
        reads_.emplace_back(path, now);
        if (reads_.size() == 1) {
            p.current = path;
            p.currentSince = now;
        }
    });
}

void FolderScan::endRead(const std::string& path) {
    updateProgress([&](ScanProgress& p) {
        const auto read = std::find_if(reads_.begin(), reads_.end(),
                                       [&](const auto& r) { return r.first == path; });
        if (read != reads_.end()) reads_.erase(read);
        // What the status line shows is the read that has lasted longest.
        if (!reads_.empty() && p.current == path) {
            p.current = reads_.front().first;
            p.currentSince = reads_.front().second;
        }
    });
}

void FolderScan::flushSometimes() {
    if (writer_.pending() >= kBatch ||
        std::chrono::steady_clock::now() - lastFlush_ >= kFlushInterval) {
        flushNow();
    }
}

void FolderScan::flushLast() {
    while (!failed_ && !flushNow() && !failed_ && !stop_)
        std::this_thread::sleep_for(kBusyRetryPause);
}

bool FolderScan::flushNow() {
    lastFlush_ = std::chrono::steady_clock::now();
    const int result = flusher_ ? flusher_->flush(writer_) : writer_.flush();
    if (result == SQLITE_OK) return true;
    // Another writer holds the index: the changes wait for the next flush.
    if (isBusy(result)) return false;
    failed_ = true;
    updateProgress([&](ScanProgress& p) { p.writeFailure = result; });
    return false;
}

}  // namespace tonelark
