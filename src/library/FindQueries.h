#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "library/FoundSound.h"
#include "library/IndexFile.h"

namespace tonelark {

// Answers Find's queries on a thread of its own, so that typing never waits for the index
// (a cold page of it) nor for a favourite's file on a share that stopped answering. Only
// the latest question counts: one asked while another runs replaces any still waiting.
// A query's answer comes twice when it shows many sounds: first with the sounds a list
// shows at once complete, then, unless a newer question came meanwhile, all of them.
class FindQueries {
  public:
    struct Question {
        std::string query;
        bool favouritesOnly = false;
        std::vector<std::string> favourites;  // the starred paths, for favouritesOnly
        std::size_t limit = 1000;
        std::uint64_t serial = 0;  // handed back with the answer
    };
    struct Answer {
        FoundSounds sounds;  // complete, as far as the index holds them (see above)
        std::int64_t indexed = 0;
        std::uint64_t serial = 0;
    };
    // Runs on the queries' thread, with the queries' lock held (so that nothing is
    // delivered once the destructor has returned): it must hand the answer on, not call
    // ask() or the destructor, which would wait for that lock for ever.
    using Deliver = std::function<void(Answer&)>;

    FindQueries(IndexFile index, Deliver deliver);
    // Nothing is delivered once this returns; a question still being answered (one held up
    // by a favourite on a hung share, say) is left to end by itself on its thread.
    ~FindQueries();
    FindQueries(const FindQueries&) = delete;
    FindQueries& operator=(const FindQueries&) = delete;

    void ask(Question question);

    // How many sounds the first answer holds complete.
    static constexpr std::size_t kFirstComplete = 100;

  private:
    struct Shared;
    static void answer(const std::shared_ptr<Shared>& shared);
    // Hands `reply` over unless a newer question waits or the queries end; false then.
    static bool deliver(Shared& shared, Answer reply);

    std::shared_ptr<Shared> shared_;
};

}  // namespace tonelark
