#pragma once

#include <QMetaObject>
#include <QObject>

#include <functional>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace tonelark {

// Runs work on a thread of its own and hands its result back on the thread of a receiver
// object, through that thread's event loop. The work may outlive the receiver (a read of a
// hung file system keeps its thread for ever): the receiver owns this object, and once it
// is gone, results that come in later are dropped.
class OffThreadWork {
  public:
    explicit OffThreadWork(QObject* receiver) : mailbox_(std::make_shared<Mailbox>()) {
        mailbox_->receiver = receiver;
    }
    ~OffThreadWork() {
        const std::lock_guard<std::mutex> guard(mailbox_->lock);
        mailbox_->receiver = nullptr;
    }
    OffThreadWork(const OffThreadWork&) = delete;
    OffThreadWork& operator=(const OffThreadWork&) = delete;

    // Starts `work` on a new thread; `deliver` then runs on the receiver's thread with its
    // result. False when no thread could be had: nothing runs then.
    template <typename Result>
    bool start(std::function<Result()> work, std::function<void(Result&)> deliver) {
        auto run = [mailbox = mailbox_, work = std::move(work), deliver = std::move(deliver)] {
            auto result = std::make_shared<Result>(work());
            const std::lock_guard<std::mutex> guard(mailbox->lock);
            if (mailbox->receiver == nullptr) return;
            QMetaObject::invokeMethod(
                mailbox->receiver, [deliver, result] { deliver(*result); }, Qt::QueuedConnection);
        };
        try {
            std::thread(std::move(run)).detach();
            return true;
        } catch (const std::system_error&) {
            return false;
        }
    }

  private:
    struct Mailbox {
        std::mutex lock;
        QObject* receiver = nullptr;
    };
    std::shared_ptr<Mailbox> mailbox_;
};

}  // namespace tonelark
