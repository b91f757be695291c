/*
 * Tests HelperThread::forEach, which calls the callback once for each index below count, passing a
 * thread number with it. The tests check that each index runs exactly once across a range of
 * counts, and that numbers 0 and 1 each stay with one system thread, 0 being the caller.
 */
#include "library/HelperThread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace tonelark {
namespace {

TEST(HelperThreadTest, RunsEveryItemOnceWhateverTheirCount) {
    HelperThread helper;
    // Covers an empty run, a single item, counts on either side of 8, and large counts.
    for (const std::size_t count : {0, 1, 7, 8, 9, 256, 5000}) {
        // The counters are atomic because two threads may increment entries at the same moment.
        std::vector<std::atomic<int>> runs(count);
        helper.forEach(count, [&](std::size_t i, int) { ++runs[i]; });
        EXPECT_TRUE(std::all_of(runs.begin(), runs.end(), [](const auto& r) { return r == 1; }))
            << count << " items";
    }
}

TEST(HelperThreadTest, BothThreadsTakeItemsEachUnderItsOwnNumber) {
    HelperThread helper;
    std::mutex lock;
    std::map<int, std::thread::id> threads;
    bool oneNumberOneThread = true;
    // Items slow enough that the helper wakes long before they are all taken.
    helper.forEach(40, [&](std::size_t, int thread) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const std::lock_guard guard(lock);
        const auto [known, added] = threads.emplace(thread, std::this_thread::get_id());
        // The same thread number seen again from a different system thread would mean numbers are
        // not tied to threads.
        if (!added && known->second != std::this_thread::get_id()) oneNumberOneThread = false;
    });
    ASSERT_EQ(threads.size(), 2u);
    EXPECT_EQ(threads.at(0), std::this_thread::get_id()) << "0 is the calling thread";
    EXPECT_NE(threads.at(1), std::this_thread::get_id());
    EXPECT_TRUE(oneNumberOneThread);
}

}  // namespace
}  // namespace tonelark
