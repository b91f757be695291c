#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "library/IndexFile.h"
#include "library/IndexWriter.h"

namespace tonelark {

// Writes a scanner's changes to the index on a thread and a connection of its own, one
// batch at a time, so that the next files' headers are read while the last batch is
// written. Batches are written in the order they were handed over.
class FlushThread {
  public:
    // A batch the index is too busy for just now (another process writing) is tried again
    // in a moment, until it is written or `stop` is set.
    FlushThread(const IndexFile& index, const std::atomic<bool>& stop);
    // Writes the batch under way, then ends the thread.
    ~FlushThread();
    FlushThread(const FlushThread&) = delete;
    FlushThread& operator=(const FlushThread&) = delete;

    // Takes `from`'s waiting changes, once the batch before them is written. Gives SQLite's
    // result code of the batches written so far: SQLITE_OK, or the first failure, after
    // which nothing more is taken (the changes are dropped).
    int flush(IndexWriter& from);
    // Waits until everything handed over is written; gives the result as flush() does.
    int finish();

  private:
    void run();

    IndexWriter writer_;
    const std::atomic<bool>& stop_;
    std::mutex lock_;
    std::condition_variable changed_;
    bool writing_ = false;
    bool ending_ = false;
    int result_ = SQLITE_OK;
    std::thread thread_;
};

}  // namespace tonelark
