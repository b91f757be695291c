#pragma once

#include <QMetaObject>
#include <QObject>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

namespace tonelark {

// Runs works one after another, in the order they were started, on one thread of its own,
// and hands their results back on the thread of a receiver object, through that thread's
// event loop: the writes of a database made in the order the user asked for them. As with
// OffThreadWork, the receiver owns this object, and results that come in once it is gone
// are dropped; the works already started still run, in order, so that what was asked for
// is done even when the receiver goes first. The thread may hang in a file system that
// stopped answering: it is never joined.
class OrderedWork {
  public:
    explicit OrderedWork(QObject* receiver);
    // Waits up to `kDrainWait` for the works started to end (a write asked for just before
    // the program ends is made), then leaves the rest to the thread.
    ~OrderedWork();
    OrderedWork(const OrderedWork&) = delete;
    OrderedWork& operator=(const OrderedWork&) = delete;

    static constexpr std::chrono::milliseconds kDrainWait{2000};

    // Queues `work`; `deliver` then runs on the receiver's thread with its result. False
    // when no thread could be had: nothing runs then, nor will later.
    template <typename Result>
    bool start(std::function<Result()> work, std::function<void(Result&)> deliver) {
        return queue([shared = shared_, work = std::move(work), deliver = std::move(deliver)] {
            auto result = std::make_shared<Result>(work());
            const std::lock_guard<std::mutex> guard(shared->lock);
            if (shared->receiver == nullptr) return;
            QMetaObject::invokeMethod(
                shared->receiver, [deliver, result] { deliver(*result); }, Qt::QueuedConnection);
        });
    }
    // Queues `work`, whose end nobody waits for.
    bool start(std::function<void()> work) { return queue(std::move(work)); }

    // Waits up to `limit` until every work started has ended; true when they have.
    bool waitUntilIdle(std::chrono::milliseconds limit);

  private:
    struct Shared {
        // Guards every field below; the works run without it.
        std::mutex lock;
        std::condition_variable wake;  // a work was queued, or the receiver went
        std::condition_variable idle;  // the queue ran empty
        std::deque<std::function<void()>> works;
        bool running = false;  // a work is under way on the thread
        bool started = false;  // the thread was started
        bool failed = false;   // no thread could be had
        bool ending = false;   // the receiver went: the thread ends with the queue
        QObject* receiver = nullptr;
    };

    bool queue(std::function<void()> work);
    static void run(const std::shared_ptr<Shared>& shared);

    std::shared_ptr<Shared> shared_;
};

}  // namespace tonelark
