#pragma once

#include <memory>
#include <string>

#include "library/Sqlite.h"

namespace tonelark {

// The library's index database: where it is and how it was opened. Every connection to it
// (the reader that answers queries, each scanner's writer) opens `uri`.
class IndexFile {
  public:
    enum class State {
        ready,     // the file in the cache folder, as it was or newly made
        rebuilt,   // a damaged or foreign file was there: moved aside, a new one made
        inMemory,  // the cache folder cannot be written: an index in memory for this run
    };

    // Opens the index "index.sqlite" in `folder` (made when missing), checks that it is a
    // Tonelark index of this version, and makes its tables. A file that is not one is
    // renamed to "index.sqlite.damaged-<seconds since 1970>" beside it and a new one made;
    // when no file can be written there, the index lives in memory until the last
    // connection to it closes (this object keeps one open). Blocks while another process
    // holds the file (SQLite's busy wait, then tries again, for seconds at worst): never
    // on the window's thread.
    static IndexFile open(const std::string& folder);
    // A new, empty index in memory: what a program turns to for the rest of its run when
    // the disk under its index fills up.
    static IndexFile inMemory();

    State state() const { return state_; }
    const std::string& uri() const { return uri_; }
    // The file the damaged one was moved to, when state() is rebuilt.
    const std::string& movedAside() const { return movedAside_; }
    bool isInMemory() const { return state_ == State::inMemory; }

    // A new connection for answering queries: it never waits for a writer.
    std::unique_ptr<SqliteConnection> connectReader() const;
    // A new connection for a scanner: it waits its turn behind other writers.
    std::unique_ptr<SqliteConnection> connectWriter() const;

  private:
    State state_ = State::ready;
    std::string uri_;
    std::string movedAside_;
    std::shared_ptr<SqliteConnection> keeper_;
};

}  // namespace tonelark
