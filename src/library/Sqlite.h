#pragma once

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace tonelark {

// True for a result that says another connection holds the database just now (another
// process writing, say): worth trying again in a moment, unlike a full disk or an I/O error.
inline bool isBusy(int code) {
    return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
}
// How long a write the database was too busy for waits before it is tried again, beyond
// SQLite's own busy wait.
inline constexpr auto kBusyRetryPause = std::chrono::milliseconds(250);

// One prepared SQLite statement. Binding indexes count from 1, columns from 0. Failures
// are values: step() gives SQLite's result code.
class SqliteStatement {
  public:
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool prepared() const { return statement_ != nullptr; }
    SqliteStatement& bind(int index, std::int64_t value);
    // Bytes, kept as a BLOB: paths and names are bytes, not text.
    SqliteStatement& bindBytes(int index, std::string_view bytes);
    SqliteStatement& bindText(int index, std::string_view text);
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step();
    void reset();

    std::int64_t integer(int column) const;
    std::string bytes(int column) const;
    // The same without a copy: valid until the next step() or reset().
    std::string_view view(int column) const;

  private:
    sqlite3_stmt* statement_ = nullptr;
};

// One connection to a database, closed when this goes. To be used by one thread at a time
// (it is opened without SQLite's own lock around each call).
class SqliteConnection {
  public:
    // Opens `uri` (a file name or a "file:" URI) with these SQLITE_OPEN_* flags; check
    // result() for the outcome.
    SqliteConnection(const std::string& uri, int flags);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    sqlite3* handle() const { return db_; }
    int result() const { return result_; }
    bool ok() const { return result_ == SQLITE_OK; }
    // Runs SQL without results; gives SQLite's result code.
    int run(std::string_view sql);
    // The first column of the first row of a query, or `otherwise`.
    std::int64_t integer(std::string_view sql, std::int64_t otherwise = 0);
    std::string lastError() const;

  private:
    sqlite3* db_ = nullptr;
    int result_ = SQLITE_OK;
};

}  // namespace tonelark
