/*
 * Reports changes to the entries of one watched folder as a single contentsChanged() emitted by
 * the single-shot settle_ timer. On Linux a non-blocking inotify descriptor, polled by a
 * QSocketNotifier, feeds readEvents, which drains the queue and starts the timer. Elsewhere
 * QFileSystemWatcher's directoryChanged starts the same timer. watch() swaps the one watched
 * folder and cancels a report still pending for the old one.
 */
#include "browse/FolderWatcher.h"

#include <cstdint>

#ifdef __linux__
#include <sys/inotify.h>
#include <unistd.h>

#include <QSocketNotifier>
#else
#include <QFile>
#include <QFileSystemWatcher>
#endif

namespace tonelark {

FolderWatcher::FolderWatcher(QObject* parent) : QObject(parent) {
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    connect(&settle_, &QTimer::timeout, this, &FolderWatcher::contentsChanged);
#ifdef __linux__
    // Non-blocking, so the read loop in readEvents ends once the queue is empty. If init fails the
    // descriptor stays negative, no notifier exists, and watch() then never reports.
    inotifyFd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (inotifyFd_ >= 0) {
        notifier_ = new QSocketNotifier(inotifyFd_, QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &FolderWatcher::readEvents);
    }
#else
    watcher_ = new QFileSystemWatcher(this);
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, [this] {
        // Only the first change of a burst starts the timer; restarting it on each change would
        // keep postponing the report while changes kept coming.
        if (!settle_.isActive()) settle_.start();
    });
#endif
}

FolderWatcher::~FolderWatcher() {
#ifdef __linux__
    if (inotifyFd_ >= 0) ::close(inotifyFd_);
#endif
}

void FolderWatcher::watch(const std::string& folder) {
    if (folder == folder_) return;
    folder_ = folder;
    // A report pending for the previous folder would otherwise arrive as a change of the new one.
    settle_.stop();
#ifdef __linux__
    if (inotifyFd_ < 0) return;
    if (watch_ >= 0) ::inotify_rm_watch(inotifyFd_, watch_);
    watch_ = -1;
    constexpr std::uint32_t kEntryEvents =
        IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ONLYDIR;
    // IN_ONLYDIR makes this fail for a non-folder, leaving watch_ at -1; only entry events are
    // asked for, so edits inside files report nothing.
    if (!folder.empty()) watch_ = ::inotify_add_watch(inotifyFd_, folder.c_str(), kEntryEvents);
#else
    if (!watcher_->directories().isEmpty()) watcher_->removePaths(watcher_->directories());
    if (!folder.empty()) watcher_->addPath(QFile::decodeName(QByteArray::fromStdString(folder)));
#endif
}

void FolderWatcher::readEvents() {
#ifdef __linux__
    // The events only say that something changed; the list reads the folder again.
    alignas(inotify_event) char buffer[4096];
    bool any = false;
    while (::read(inotifyFd_, buffer, sizeof buffer) > 0) any = true;
    // Events still queued after watching stopped (watch_ -1) are drained but report nothing.
    if (any && watch_ >= 0 && !settle_.isActive()) settle_.start();
#endif
}

}  // namespace tonelark
