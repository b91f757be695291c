#include "library/FolderScan.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <map>
#include <set>

#include "library/SoundHeaders.h"

namespace tonelark {

namespace {

// Changes are written at least this often, and in batches of at most this many: a kill
// loses no more than that.
constexpr auto kFlushInterval = std::chrono::milliseconds(500);
constexpr std::size_t kBatch = 500;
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

std::string identity(const struct stat& info) {
    return std::to_string(info.st_dev) + ':' + std::to_string(info.st_ino);
}

std::string childPath(const std::string& folder, const std::string& name) {
    return folder.back() == '/' ? folder + name : folder + '/' + name;
}

}  // namespace

FolderScan::FolderScan(const IndexFile& index, std::string root, SoundFilter isSound,
                       std::string filterName, const std::atomic<bool>& stop,
                       std::mutex& reportLock, ScanProgress& report)
    : writer_(index),
      root_(std::move(root)),
      isSound_(std::move(isSound)),
      filterName_(std::move(filterName)),
      stop_(stop),
      reportLock_(reportLock),
      report_(report) {}

template <typename Update>
void FolderScan::count(Update update) {
    std::lock_guard lock(reportLock_);
    update(report_);
}

void FolderScan::setCurrent(const std::string& path) {
    count([&](ScanProgress& p) {
        p.current = path;
        p.currentSince = std::chrono::steady_clock::now();
    });
}

void FolderScan::run() {
    const int filter = writer_.useFilter(filterName_);
    if (filter != SQLITE_OK) {
        count([&](ScanProgress& p) { p.writeFailure = filter; });
        return;
    }
    lastFlush_ = std::chrono::steady_clock::now();
    pending_.push_back({root_, {}});
    while (!pending_.empty() && !stop_ && !failed_) {
        const Pending folder = std::move(pending_.back());
        pending_.pop_back();
        scanFolder(folder);
        flushSometimes();
    }
    if (!failed_) flushNow();
    setCurrent({});
}

void FolderScan::scanFolder(const Pending& folder) {
    setCurrent(folder.path);
    struct stat info {};
    int failure = 0;
    if (::stat(folder.path.c_str(), &info) != 0) {
        failure = errno;
    } else if (!S_ISDIR(info.st_mode)) {
        failure = ENOTDIR;
    }
    if (failure != 0) {
        // A library folder that is not there is more often a drive unplugged or a share
        // not mounted than a library thrown away: what the index holds of it stays.
        const bool gone = (failure == ENOENT || failure == ENOTDIR) && folder.path != root_;
        if (gone && writer_.folder(folder.path)) {
            writer_.removeFolderTree(folder.path);
            count([](ScanProgress& p) { ++p.removed; });
        }
        if (!gone) count([](ScanProgress& p) { ++p.unreadable; });
        return;
    }
    if (!visited_.insert(identity(info)).second) {
        count([](ScanProgress& p) { ++p.loops; });
        return;
    }
    const auto known = writer_.folder(folder.path);
    if (!known) writer_.addFolder(folder.path, folder.parent, root_.size());
    const std::int64_t mtime = nanoseconds(info.st_mtim);
    if (known && known->mtime != 0 && known->mtime == mtime) {
        recheckFolder(folder.path, known->id);
        return;
    }
    listFolder(folder.path, known);
    // Written after the folder's files, so that a scan killed before this point lists
    // the folder again next time.
    writer_.setFolderTime(folder.path, nowNanoseconds() - mtime < kSettleNanoseconds ? 0 : mtime);
}

void FolderScan::recheckFolder(const std::string& path, std::int64_t folderId) {
    for (const IndexWriter::KnownFile& file : writer_.files(folderId)) {
        if (stop_) return;
        count([](ScanProgress& p) { ++p.filesFound; });
        const std::string filePath = childPath(path, file.name);
        struct stat info {};
        if (::stat(filePath.c_str(), &info) != 0) {
            writer_.removeFile(path, file.name);
            count([](ScanProgress& p) { ++p.removed; });
            continue;
        }
        const std::int64_t mtime = nanoseconds(info.st_mtim);
        if (info.st_size != file.size || mtime != file.mtime) {
            indexFile(path, file.name, info.st_size, mtime);
        }
    }
    for (std::string& child : writer_.subfolders(folderId)) {
        pending_.push_back({std::move(child), path});
    }
}

void FolderScan::listFolder(const std::string& path,
                            std::optional<IndexWriter::KnownFolder> known) {
    std::map<std::string, std::pair<std::int64_t, std::int64_t>> knownFiles;
    std::set<std::string> knownFolders;
    if (known) {
        for (IndexWriter::KnownFile& file : writer_.files(known->id)) {
            knownFiles[std::move(file.name)] = {file.size, file.mtime};
        }
        for (std::string& child : writer_.subfolders(known->id)) knownFolders.insert(child);
    }
    DIR* listing = ::opendir(path.c_str());
    if (listing == nullptr) {
        count([](ScanProgress& p) { ++p.unreadable; });
        return;
    }
    count([](ScanProgress& p) { ++p.foldersRead; });
    const int folderFd = ::dirfd(listing);
    std::vector<Pending> children;
    while (const dirent* entry = ::readdir(listing)) {
        if (stop_) break;
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        const bool maybeFolder =
            entry->d_type == DT_DIR || entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN;
        const bool maybeSound = entry->d_type != DT_DIR && isSound_(name);
        if (!maybeFolder && !maybeSound) continue;
        struct stat info {};
        if (::fstatat(folderFd, name.c_str(), &info, 0) != 0) continue;
        if (S_ISDIR(info.st_mode)) {
            const std::string child = childPath(path, name);
            // Known to the index before this folder's time is, so that a scan stopped
            // after that still finds every folder below it next time.
            if (knownFolders.erase(child) == 0) writer_.addFolder(child, path, root_.size());
            children.push_back({child, path});
        } else if (S_ISREG(info.st_mode) && maybeSound) {
            count([](ScanProgress& p) { ++p.filesFound; });
            const std::int64_t mtime = nanoseconds(info.st_mtim);
            const auto was = knownFiles.find(name);
            const bool same = was != knownFiles.end() && was->second.first == info.st_size &&
                              was->second.second == mtime;
            if (was != knownFiles.end()) knownFiles.erase(was);
            if (!same) indexFile(path, name, info.st_size, mtime, folderFd);
        }
    }
    ::closedir(listing);
    if (stop_) return;
    for (const auto& [name, unused] : knownFiles) {
        writer_.removeFile(path, name);
        count([](ScanProgress& p) { ++p.removed; });
    }
    for (const std::string& child : knownFolders) {
        writer_.removeFolderTree(child);
        count([](ScanProgress& p) { ++p.removed; });
    }
    // Visited in the order they were listed.
    pending_.insert(pending_.end(), children.rbegin(), children.rend());
}

void FolderScan::indexFile(const std::string& folder, const std::string& name, std::int64_t size,
                           std::int64_t mtime, int folderFd) {
    const std::string path = childPath(folder, name);
    setCurrent(path);
    writer_.putFile(
        folder, name, size, mtime,
        folderFd >= 0 ? SoundHeaders::readIn(folderFd, name) : SoundHeaders::read(path));
    count([](ScanProgress& p) { ++p.headersRead; });
    flushSometimes();
}

void FolderScan::flushSometimes() {
    if (writer_.pending() >= kBatch ||
        std::chrono::steady_clock::now() - lastFlush_ >= kFlushInterval) {
        flushNow();
    }
}

bool FolderScan::flushNow() {
    lastFlush_ = std::chrono::steady_clock::now();
    const int result = writer_.flush();
    if (result == SQLITE_OK) return true;
    failed_ = true;
    count([&](ScanProgress& p) { p.writeFailure = result; });
    return false;
}

}  // namespace tonelark
