#include "library/LibraryScanner.h"

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace tonelark {

struct LibraryScanner::Shared {
    mutable std::mutex lock;
    mutable std::condition_variable finished;
    std::atomic<bool> stop{false};
    // Per library folder: its progress, scanning or not.
    std::map<std::string, ScanProgress> folders;
};

namespace {

constexpr int kForgetAttempts = 30;

bool inside(const std::string& path, const std::string& folder) {
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           (folder.back() == '/' || path[folder.size()] == '/');
}

}  // namespace

LibraryScanner::LibraryScanner(IndexFile index, FolderScan::SoundFilter isSound,
                               std::string filterName)
    : shared_(std::make_shared<Shared>()),
      index_(std::move(index)),
      isSound_(std::move(isSound)),
      filterName_(std::move(filterName)) {}

// Not waited for: a scan stuck on a share that stopped answering would hold up whoever
// lets it go (the window's thread); it ends by itself at its next file or folder.
LibraryScanner::~LibraryScanner() {
    shared_->stop = true;
}

void LibraryScanner::scan(const std::vector<std::string>& folders) {
    std::lock_guard lock(shared_->lock);
    for (const std::string& folder : folders) {
        const bool covered =
            std::any_of(folders.begin(), folders.end(),
                        [&](const std::string& other) { return inside(folder, other); });
        ScanProgress& progress = shared_->folders[folder];
        if (covered || progress.scanning) continue;
        progress = ScanProgress{};
        progress.scanning = true;
        // The thread owns copies of all it uses, so that it may outlive this object.
        std::thread([shared = shared_, index = index_, filter = isSound_, name = filterName_,
                     folder] {
            ScanProgress* report = nullptr;
            {
                std::lock_guard lock(shared->lock);
                report = &shared->folders[folder];
            }
            FolderScan(index, folder, filter, name, shared->stop, shared->lock, *report).run();
            std::lock_guard lock(shared->lock);
            report->scanning = false;
            shared->finished.notify_all();
        }).detach();
    }
}

ScanProgress LibraryScanner::progress() const {
    ScanProgress sum;
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard lock(shared_->lock);
    for (const auto& [folder, p] : shared_->folders) {
        sum.scanning = sum.scanning || p.scanning;
        sum.filesFound += p.filesFound;
        sum.foldersRead += p.foldersRead;
        sum.headersRead += p.headersRead;
        sum.removed += p.removed;
        sum.loops += p.loops;
        sum.unreadable += p.unreadable;
        if (p.writeFailure != 0) sum.writeFailure = p.writeFailure;
        if (p.scanning && !p.current.empty() && now - p.currentSince >= sum.currentFor) {
            sum.current = p.current;
            sum.currentFor = now - p.currentSince;
            sum.currentSince = p.currentSince;
        }
    }
    return sum;
}

bool LibraryScanner::scanning() const {
    return progress().scanning;
}

bool LibraryScanner::waitUntilIdle(std::chrono::milliseconds limit) const {
    std::unique_lock lock(shared_->lock);
    return shared_->finished.wait_for(lock, limit, [&] {
        return std::none_of(shared_->folders.begin(), shared_->folders.end(),
                            [](const auto& entry) { return entry.second.scanning; });
    });
}

int LibraryScanner::forget(const IndexFile& index, const std::string& folder) {
    IndexWriter writer(index);
    writer.removeFolderTree(folder);
    int result = writer.flush();
    // Another writer holds the index: its turn ends, ours comes (SQLite waits a while
    // each time; a writer that never lets go is given up on after some minutes).
    for (int attempt = 0; isBusy(result) && attempt < kForgetAttempts; ++attempt) {
        std::this_thread::sleep_for(kBusyRetryPause);
        result = writer.flush();
    }
    return result;
}

}  // namespace tonelark
