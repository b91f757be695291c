/*
 * Tests that FindQueries runs each question on its own thread and hands every Answer to the
 * callback given at construction, and that LibraryIndex::find stops when its callback asks it to
 * give up. Delivered gathers answers under a mutex, so the test blocks in waitFor until a given
 * count has come before it reads them. doors builds an in-memory index to query. question fills a
 * Question with a fixed limit of 250. completeCount counts the rows of an answer whose details
 * were filled in.
 */
#include "library/FindQueries.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "library/IndexWriter.h"
#include "library/LibraryIndex.h"
#include "support/HeldByAnotherProcess.h"
#include "support/TempFolder.h"

namespace tonelark {
namespace {

using namespace std::chrono_literals;

// What the queries' thread delivered, as the window would take it.
struct Delivered {
    // Shared with the queries' thread, which calls take while the test waits or reads.
    std::mutex lock;
    std::condition_variable arrived;
    std::vector<FindQueries::Answer> answers;

    // Copies the answer in under the lock and wakes every waiter, so each waitFor rechecks its
    // count.
    void take(FindQueries::Answer& answer) {
        const std::lock_guard<std::mutex> guard(lock);
        answers.push_back(answer);
        arrived.notify_all();
    }
    // Waits up to ten seconds for at least count answers in all. The predicate form copes with
    // spurious wakeups. False means they did not come in time, and the tests turn that into a
    // failed assertion instead of a hang.
    bool waitFor(std::size_t count) {
        std::unique_lock<std::mutex> guard(lock);
        return arrived.wait_for(guard, 10s, [&] { return answers.size() >= count; });
    }
};

// An index in memory of `count` files named "Door N.wav" in /lib/Doors.
IndexFile doors(int count) {
    IndexFile index = IndexFile::inMemory();
    IndexWriter writer(index);
    // The library folder has an empty parent, and Doors names "/lib" as its parent, so the files
    // below hang from a two-level tree.
    writer.addFolder("/lib", "", 4);
    writer.addFolder("/lib/Doors", "/lib", 4);
    for (int i = 0; i < count; ++i)
        writer.putFile("/lib/Doors", "Door " + std::to_string(i) + ".wav", 100, i, {});
    // Flushed before returning, so the rows are in the index when the first query runs.
    writer.flush();
    return index;
}

FindQueries::Question question(const std::string& query, std::uint64_t serial) {
    FindQueries::Question asked;
    asked.query = query;
    // A limit of 250 against 300 matching doors makes the first test see a total of 300 with only
    // 250 shown.
    asked.limit = 250;
    asked.serial = serial;
    return asked;
}

std::size_t completeCount(const FindQueries::Answer& answer) {
    std::size_t complete = 0;
    // Summing completed gives the number of shown rows whose details have been read.
    for (const FoundSound& sound : answer.sounds.shown) complete += sound.completed;
    return complete;
}

// A big result comes in two answers. The first has only kFirstComplete of its 250 rows filled in,
// and the second has all of them. Both carry the question's serial, 1.
TEST(FindQueriesTest, ManySoundsComeFirstWithTheRowsAListShowsThenWhole) {
    const IndexFile index = doors(300);
    Delivered delivered;
    FindQueries queries(index, [&](FindQueries::Answer& answer) { delivered.take(answer); });
    queries.ask(question("door", 1));
    ASSERT_TRUE(delivered.waitFor(2));
    const FindQueries::Answer& first = delivered.answers[0];
    const FindQueries::Answer& whole = delivered.answers[1];
    EXPECT_EQ(first.serial, 1u);
    EXPECT_EQ(first.sounds.total, 300u);
    ASSERT_EQ(first.sounds.shown.size(), 250u);
    EXPECT_EQ(completeCount(first), FindQueries::kFirstComplete);
    EXPECT_EQ(first.sounds.shown[0].path, "/lib/Doors/Door 0.wav");
    EXPECT_EQ(whole.serial, 1u);
    EXPECT_EQ(completeCount(whole), 250u);
    // The 250th row shown is Door 249. Rows therefore follow the files' numeric order and not the
    // byte order of the names, which would put Door 100 before Door 2.
    EXPECT_EQ(whole.sounds.shown[249].path, "/lib/Doors/Door 249.wav");
    // indexed is the number of files in the index (300), not the number shown.
    EXPECT_EQ(whole.indexed, 300);

    // Few sounds: one answer, whole.
    queries.ask(question("door 7", 2));
    // "door 7" matches only a few of the 300 files, so one complete answer is expected. The sleep
    // gives a stray extra answer time to arrive before the count is checked under the lock.
    ASSERT_TRUE(delivered.waitFor(3));
    std::this_thread::sleep_for(100ms);
    const std::lock_guard<std::mutex> guard(delivered.lock);
    ASSERT_EQ(delivered.answers.size(), 3u);
    EXPECT_EQ(delivered.answers[2].serial, 2u);
    // In a single answer, every shown row is already complete.
    EXPECT_EQ(completeCount(delivered.answers[2]), delivered.answers[2].sounds.shown.size());
}

// A database held by another process when FindQueries makes its connection gives an answer marked
// not answered. The next ask, made after the hold is released, succeeds.
TEST(FindQueriesTest, AQueryTheIndexCouldNotAnswerIsAnsweredAtTheNextAsk) {
    const TempFolder temp;
    const IndexFile index = IndexFile::open(temp.string());
    ASSERT_EQ(index.state(), IndexFile::State::ready);
    {
        IndexWriter writer(index);
        writer.addFolder("/lib", "", 4);
        writer.putFile("/lib", "Door.wav", 100, 1, {});
        ASSERT_EQ(writer.flush(), SQLITE_OK);
    }
    // Another process holds the database as the queries' connection is made: it cannot
    // read it then.
    HeldByAnotherProcess holder(HeldByAnotherProcess::kReadLock, index.uri());
    ASSERT_TRUE(holder.holding());
    Delivered delivered;
    FindQueries queries(index, [&](FindQueries::Answer& answer) { delivered.take(answer); });
    queries.ask(question("door", 1));
    ASSERT_TRUE(delivered.waitFor(1));
    // answered false tells a query that could not run apart from one that ran and found nothing.
    EXPECT_FALSE(delivered.answers[0].sounds.answered);

    holder.release();
    // The failure met at construction does not stick: a later ask reads the index normally.
    queries.ask(question("door", 2));
    ASSERT_TRUE(delivered.waitFor(2));
    const FindQueries::Answer& again = delivered.answers[1];
    EXPECT_TRUE(again.sounds.answered);
    EXPECT_EQ(again.sounds.total, 1u);
    EXPECT_EQ(again.indexed, 1);
}

// find polls its callback now and then while it works. Once the callback returns true, find
// returns answered false with nothing shown, wherever it was.
TEST(FindQueriesTest, AQueryGivenUpPartWayAnswersNothing) {
    const IndexFile index = doors(3000);
    LibraryIndex library(index);
    int asked = 0;
    // ++asked < 0 is never true, so this run only counts how many times a full find asks the
    // callback.
    const FoundSounds kept = library.find("door", 100, [&] { return ++asked < 0; });
    EXPECT_TRUE(kept.answered);
    EXPECT_EQ(kept.total, 3000u);
    EXPECT_EQ(kept.shown.size(), 100u);
    ASSERT_GT(asked, 2) << "asked now and then while it ran";

    // Given up at once, half way, and at the last asking (in the ranking).
    for (const int answers : {0, asked / 2, asked - 1}) {
        int calls = 0;
        // calls++ >= answers returns false for the first `answers` askings and true from then on.
        // With answers 0, the very first asking gives up.
        const FoundSounds given = library.find("door", 100, [&] { return calls++ >= answers; });
        EXPECT_FALSE(given.answered) << "after " << answers;
        EXPECT_TRUE(given.shown.empty()) << "after " << answers;
    }
    // A find after the given-up ones still answers, so giving up leaves the LibraryIndex usable.
    EXPECT_TRUE(library.find("door", 100, [] { return false; }).answered) << "no harm done";
}

}  // namespace
}  // namespace tonelark
