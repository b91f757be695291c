#include "library/HelperThread.h"

namespace tonelark {

namespace {

// Fewer items than this are not worth waking a thread for.
constexpr std::size_t kWorthSharing = 8;
// How many times this thread looks for the next loop, giving way between looks, before it
// sleeps: the next folder's loop usually follows within microseconds, and waking a
// sleeping thread costs more than that.
constexpr int kLooks = 64;

}  // namespace

HelperThread::HelperThread() : thread_([this] { run(); }) {}

HelperThread::~HelperThread() {
    {
        std::lock_guard lock(lock_);
        ending_ = true;
    }
    posted_.notify_all();
    thread_.join();
}

void HelperThread::forEach(std::size_t count, const Work& work) {
    if (count < kWorthSharing) {
        for (std::size_t i = 0; i < count; ++i) work(i, 0);
        return;
    }
    {
        std::lock_guard lock(lock_);
        work_ = &work;
        count_ = count;
        next_ = 0;
        offered_ = true;
    }
    posted_.notify_one();
    take(0);
    std::unique_lock lock(lock_);
    // A helper that has not woken by now is not waited for.
    offered_ = false;
    finished_.wait(lock, [&] { return !helping_; });
    work_ = nullptr;
}

void HelperThread::take(int thread) {
    for (std::size_t i = next_.fetch_add(1); i < count_; i = next_.fetch_add(1)) {
        (*work_)(i, thread);
    }
}

void HelperThread::run() {
    std::unique_lock lock(lock_);
    for (;;) {
        if (!offered_ && !ending_) {
            lock.unlock();
            for (int look = 0; look < kLooks && !offered_; ++look) {
                std::this_thread::yield();
            }
            lock.lock();
        }
        posted_.wait(lock, [&] { return offered_ || ending_; });
        if (ending_) return;
        offered_ = false;
        helping_ = true;
        lock.unlock();
        take(1);
        lock.lock();
        helping_ = false;
        finished_.notify_one();
    }
}

}  // namespace tonelark
