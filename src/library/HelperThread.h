#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>

namespace tonelark {

// A second thread that takes a share of a loop's items from the thread that runs the loop,
// so that a scan through many small files, which is mostly system calls, keeps two
// processors busy.
class HelperThread {
  public:
    HelperThread();
    // Waits for the item under way, then ends the thread.
    ~HelperThread();
    HelperThread(const HelperThread&) = delete;
    HelperThread& operator=(const HelperThread&) = delete;

    // What runs an item: `i`, and the thread it runs on (0 the caller's, 1 this one), so
    // that each thread may use things of its own.
    using Work = std::function<void(std::size_t i, int thread)>;

    // Runs `work` once for every i below `count`, on the calling thread and on this one
    // (in no set order, each item on one thread), and returns when every item has run.
    void forEach(std::size_t count, const Work& work);

  private:
    void run();
    void take(int thread);

    std::mutex lock_;
    std::condition_variable posted_;
    std::condition_variable finished_;
    // The loop on offer: set by forEach, read by both threads.
    const Work* work_ = nullptr;
    std::size_t count_ = 0;
    std::atomic<std::size_t> next_{0};
    // A loop waits for this thread to join in. Set and cleared under the lock; read
    // without it too, while this thread looks for the next loop before it sleeps.
    std::atomic<bool> offered_{false};
    bool helping_ = false;  // this thread is taking items
    bool ending_ = false;
    std::thread thread_;
};

}  // namespace tonelark
