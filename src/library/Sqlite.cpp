/*
 * Wraps SQLite statements and connections so that failures come back as values rather than
 * exceptions. A statement that failed to prepare holds null; its binds then do nothing, and step()
 * gives SQLITE_MISUSE.
 */
#include "library/Sqlite.h"

namespace tonelark {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) {
    // SQLITE_PREPARE_PERSISTENT tells SQLite the statement is kept and stepped many times.
    if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                           &statement_, nullptr) != SQLITE_OK) {
        // Any partly made statement is released and the handle is nulled, so prepared() reports
        // false.
        sqlite3_finalize(statement_);
        statement_ = nullptr;
    }
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement_);
}

SqliteStatement& SqliteStatement::bind(int index, std::int64_t value) {
    if (statement_ != nullptr) sqlite3_bind_int64(statement_, index, value);
    return *this;
}

SqliteStatement& SqliteStatement::bindBytes(int index, std::string_view bytes) {
    // A zero-length BLOB, not NULL, for empty bytes.
    if (statement_ != nullptr) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's view need not outlive this
        // call.
        sqlite3_bind_blob64(statement_, index, bytes.empty() ? "" : bytes.data(), bytes.size(),
                            SQLITE_TRANSIENT);
    }
    return *this;
}

SqliteStatement& SqliteStatement::bindText(int index, std::string_view text) {
    if (statement_ != nullptr) {
        sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT,
                            SQLITE_UTF8);
    }
    return *this;
}

int SqliteStatement::step() {
    return statement_ != nullptr ? sqlite3_step(statement_) : SQLITE_MISUSE;
}

void SqliteStatement::reset() {
    if (statement_ == nullptr) return;
    // Clearing the bindings after the reset sets every parameter back to NULL, so a value bound
    // for one use cannot carry into the next.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

std::int64_t SqliteStatement::integer(int column) const {
    return sqlite3_column_int64(statement_, column);
}

std::string_view SqliteStatement::view(int column) const {
    // The blob pointer is taken before the byte count, so the size is that of the same
    // representation; a NULL or zero-length value gives an empty view.
    const void* data = sqlite3_column_blob(statement_, column);
    const int size = sqlite3_column_bytes(statement_, column);
    return data != nullptr
               ? std::string_view(static_cast<const char*>(data), static_cast<std::size_t>(size))
               : std::string_view();
}

std::string SqliteStatement::bytes(int column) const {
    return std::string(view(column));
}

SqliteConnection::SqliteConnection(const std::string& uri, int flags) {
    // Every reader and writer opens a connection of its own and uses it on one thread at
    // a time: SQLite's lock around each call on it is not needed.
    result_ =
        sqlite3_open_v2(uri.c_str(), &db_, flags | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    // With extended result codes off, calls give primary codes such as plain SQLITE_BUSY.
    if (result_ == SQLITE_OK) sqlite3_extended_result_codes(db_, 0);
}

SqliteConnection::~SqliteConnection() {
    // sqlite3_close_v2 defers the real close until any statements still open are finalized; a null
    // handle does nothing.
    sqlite3_close_v2(db_);
}

int SqliteConnection::run(std::string_view sql) {
    // Copied so that sqlite3_exec gets a zero-terminated string.
    return sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, nullptr);
}

std::int64_t SqliteConnection::integer(std::string_view sql, std::int64_t otherwise) {
    SqliteStatement statement(db_, sql);
    // A query that fails to prepare steps to SQLITE_MISUSE, and so also gives `otherwise`.
    return statement.step() == SQLITE_ROW ? statement.integer(0) : otherwise;
}

std::string SqliteConnection::lastError() const {
    // SQLite leaves the handle null only when it could not allocate a connection at all.
    return db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
}

}  // namespace tonelark
