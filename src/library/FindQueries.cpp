#include "library/FindQueries.h"

#include <utility>

#include "library/LibraryIndex.h"

namespace tonelark {

struct FindQueries::Shared {
    explicit Shared(IndexFile file, Deliver deliverTo)
        : index(std::move(file)), deliver(std::move(deliverTo)) {}
    IndexFile index;
    Deliver deliver;
    std::mutex lock;
    std::condition_variable wake;
    std::optional<Question> waiting;
    bool ending = false;
};

FindQueries::FindQueries(IndexFile index, Deliver deliver)
    : shared_(std::make_shared<Shared>(std::move(index), std::move(deliver))) {
    // Detached: the thread holds what it needs, so that one stuck in a hung file system
    // never holds up the window that closes.
    std::thread([shared = shared_] { answer(shared); }).detach();
}

FindQueries::~FindQueries() {
    const std::lock_guard<std::mutex> guard(shared_->lock);
    shared_->ending = true;
    shared_->waiting.reset();
    shared_->wake.notify_all();
}

void FindQueries::ask(Question question) {
    const std::lock_guard<std::mutex> guard(shared_->lock);
    shared_->waiting = std::move(question);
    shared_->wake.notify_all();
}

void FindQueries::answer(const std::shared_ptr<Shared>& shared) {
    LibraryIndex index(shared->index);
    for (;;) {
        Question question;
        {
            std::unique_lock<std::mutex> guard(shared->lock);
            shared->wake.wait(guard, [&] { return shared->ending || shared->waiting; });
            if (shared->ending) return;
            question = std::move(*shared->waiting);
            shared->waiting.reset();
        }
        Answer reply;
        reply.serial = question.serial;
        if (question.favouritesOnly) {
            reply.sounds = index.findAmong(question.query, question.favourites, question.limit);
        } else {
            reply.sounds = index.find(question.query, question.limit);
            for (FoundSound& sound : reply.sounds.shown) index.complete(sound);
        }
        reply.indexed = index.fileCount();
        const std::lock_guard<std::mutex> guard(shared->lock);
        if (shared->ending) return;
        // A newer question makes this answer stale: answer that one instead.
        if (!shared->waiting) shared->deliver(reply);
    }
}

}  // namespace tonelark
