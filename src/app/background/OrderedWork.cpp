#include "app/background/OrderedWork.h"

#include <system_error>
#include <thread>

namespace tonelark {

OrderedWork::OrderedWork(QObject* receiver) : shared_(std::make_shared<Shared>()) {
    shared_->receiver = receiver;
}

OrderedWork::~OrderedWork() {
    {
        const std::lock_guard<std::mutex> guard(shared_->lock);
        shared_->receiver = nullptr;
        shared_->ending = true;
        shared_->wake.notify_all();
    }
    waitUntilIdle(kDrainWait);
}

bool OrderedWork::queue(std::function<void()> work) {
    const std::lock_guard<std::mutex> guard(shared_->lock);
    if (shared_->failed) return false;
    if (!shared_->started) {
        // Started at the first work, so that an owner never asked to work costs no thread.
        try {
            std::thread([shared = shared_] { run(shared); }).detach();
        } catch (const std::system_error&) {
            shared_->failed = true;
            return false;
        }
        shared_->started = true;
    }
    shared_->works.push_back(std::move(work));
    shared_->wake.notify_all();
    return true;
}

void OrderedWork::run(const std::shared_ptr<Shared>& shared) {
    std::unique_lock<std::mutex> guard(shared->lock);
    for (;;) {
        shared->wake.wait(guard, [&] { return shared->ending || !shared->works.empty(); });
        if (shared->works.empty()) return;  // ending, with nothing left to do
        std::function<void()> work = std::move(shared->works.front());
        shared->works.pop_front();
        shared->running = true;
        guard.unlock();
        work();
        // What the work holds goes here, on this thread: a database it closes may write.
        work = nullptr;
        guard.lock();
        shared->running = false;
        if (shared->works.empty()) shared->idle.notify_all();
    }
}

bool OrderedWork::waitUntilIdle(std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> guard(shared_->lock);
    return shared_->idle.wait_for(guard, limit,
                                  [&] { return shared_->works.empty() && !shared_->running; });
}

}  // namespace tonelark
