#include "library/FindQueries.h"

#include <algorithm>
#include <atomic>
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
    // A newer question waits, or the queries end: what is being answered is stale. Read
    // without the lock, by the query it cuts short.
    std::atomic<bool> stale{false};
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
    shared_->stale = true;
    shared_->waiting.reset();
    shared_->wake.notify_all();
}

void FindQueries::ask(Question question) {
    const std::lock_guard<std::mutex> guard(shared_->lock);
    shared_->waiting = std::move(question);
    shared_->stale = true;
    shared_->wake.notify_all();
}

void FindQueries::answer(const std::shared_ptr<Shared>& shared) {
    LibraryIndex index(shared->index);
    // While the user reaches for the keyboard.
    index.warm();
    for (;;) {
        Question question;
        {
            std::unique_lock<std::mutex> guard(shared->lock);
            shared->wake.wait(guard, [&] { return shared->ending || shared->waiting; });
            if (shared->ending) return;
            question = std::move(*shared->waiting);
            shared->waiting.reset();
            shared->stale = false;
        }
        Answer reply;
        reply.serial = question.serial;
        reply.indexed = index.fileCount();
        if (question.favouritesOnly) {
            reply.sounds = index.findAmong(question.query, question.favourites, question.limit);
            deliver(*shared, std::move(reply));
            continue;
        }
        reply.sounds =
            index.find(question.query, question.limit, [&shared] { return shared->stale.load(); });
        if (shared->stale) continue;
        // Completing a sound is a look-up of its row: the rows a list shows at once go
        // first, the rest after.
        std::vector<FoundSound>& shown = reply.sounds.shown;
        const std::size_t first = std::min(kFirstComplete, shown.size());
        index.complete(shown, 0, first);
        if (first == shown.size()) {
            deliver(*shared, std::move(reply));
            continue;
        }
        if (!deliver(*shared, reply)) continue;
        index.complete(shown, first, shown.size());
        deliver(*shared, std::move(reply));
    }
}

bool FindQueries::deliver(Shared& shared, Answer reply) {
    const std::lock_guard<std::mutex> guard(shared.lock);
    // A newer question makes this answer stale: that one is answered instead.
    if (shared.ending || shared.waiting) return false;
    shared.deliver(reply);
    return true;
}

}  // namespace tonelark
