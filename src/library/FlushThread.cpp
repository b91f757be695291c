#include "library/FlushThread.h"

namespace tonelark {

FlushThread::FlushThread(const IndexFile& index, const std::atomic<bool>& stop)
    : writer_(index), stop_(stop), thread_([this] { run(); }) {}

FlushThread::~FlushThread() {
    {
        std::lock_guard lock(lock_);
        ending_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

int FlushThread::flush(IndexWriter& from) {
    std::unique_lock lock(lock_);
    changed_.wait(lock, [&] { return !writing_; });
    if (result_ != SQLITE_OK) {
        from.dropChanges();
        return result_;
    }
    writer_.takeChanges(from);
    writing_ = writer_.pending() > 0;
    lock.unlock();
    changed_.notify_all();
    return SQLITE_OK;
}

int FlushThread::finish() {
    std::unique_lock lock(lock_);
    changed_.wait(lock, [&] { return !writing_; });
    return result_;
}

void FlushThread::run() {
    std::unique_lock lock(lock_);
    for (;;) {
        changed_.wait(lock, [&] { return writing_ || ending_; });
        if (!writing_) return;
        // The changes are this thread's alone until writing_ is cleared.
        lock.unlock();
        int result = writer_.flush();
        lock.lock();
        while (isBusy(result) && !stop_ && !ending_) {
            changed_.wait_for(lock, kBusyRetryPause, [&] { return ending_; });
            lock.unlock();
            result = writer_.flush();
            lock.lock();
        }
        // Given up on at a stop: the batch is dropped as a kill would drop it, and that is
        // no failure of the disk.
        if (isBusy(result)) {
            writer_.dropChanges();
            result = SQLITE_OK;
        }
        if (result_ == SQLITE_OK) result_ = result;
        writing_ = false;
        changed_.notify_all();
    }
}

}  // namespace tonelark
