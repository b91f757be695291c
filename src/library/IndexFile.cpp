#include "library/IndexFile.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

#include "library/LibraryPaths.h"

namespace tonelark {

namespace {

// "Tnlk": what PRAGMA application_id holds in every Tonelark index.
constexpr std::int64_t kApplicationId = 0x546E6C6B;
// Raised whenever the tables or the way words are made change: an older index is then
// rebuilt rather than read wrongly.
constexpr std::int64_t kSchemaVersion = 4;

constexpr const char* kSchema = R"(
BEGIN IMMEDIATE;
CREATE TABLE IF NOT EXISTS folders(
    id INTEGER PRIMARY KEY,
    path BLOB NOT NULL UNIQUE,
    parent INTEGER,
    root_length INTEGER NOT NULL,
    mtime INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS folders_parent ON folders(parent);
CREATE TABLE IF NOT EXISTS files(
    id INTEGER PRIMARY KEY,
    folder INTEGER NOT NULL,
    size INTEGER NOT NULL,
    mtime INTEGER NOT NULL,
    description BLOB NOT NULL,
    facts TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS files_folder ON files(folder);
-- The names alone, apart from the rest: ranking a query's matches reads nothing else, so
-- this narrow table is what stays in the page cache.
CREATE TABLE IF NOT EXISTS names(
    id INTEGER PRIMARY KEY,
    name BLOB NOT NULL);
-- What the last scan took for sound files ("filter"): another choice lists every folder again.
CREATE TABLE IF NOT EXISTS scan_settings(key TEXT PRIMARY KEY, value TEXT NOT NULL);
-- Row numbers and columns only: no copy of the text, no positions.
CREATE VIRTUAL TABLE IF NOT EXISTS search USING fts5(
    name, description, folders, content='', detail=column, columnsize=0, tokenize='ascii');
)";

constexpr int kReadWrite = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;

enum class Check { ours, notOurs, cannotWrite, busy };

bool damaged(int code) {
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

// What a failed step says of the file.
Check failure(int code) {
    if (damaged(code)) return Check::notOurs;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED ? Check::busy : Check::cannotWrite;
}

Check checkAndMakeTables(SqliteConnection& db) {
    if (!db.ok()) return failure(db.result());
    sqlite3_busy_timeout(db.handle(), 10000);
    SqliteStatement application(db.handle(), "PRAGMA application_id");
    const int read = application.step();
    if (read != SQLITE_ROW) return failure(read);
    const std::int64_t id = application.integer(0);
    application.reset();
    const std::int64_t tables = db.integer("SELECT count(*) FROM sqlite_master", -1);
    if (id != kApplicationId && !(id == 0 && tables == 0)) return Check::notOurs;
    if (id == kApplicationId && db.integer("PRAGMA user_version") != kSchemaVersion) {
        return Check::notOurs;
    }
    // Another process may be switching the same new file to WAL just now: its lock is not
    // one SQLite's busy wait covers, so the caller tries again.
    SqliteStatement wal(db.handle(), "PRAGMA journal_mode=WAL");
    const int switched = wal.step();
    if (switched != SQLITE_ROW) return failure(switched);
    const std::string mode = wal.bytes(0);
    if (mode != "wal" && mode != "memory") return Check::busy;
    wal.reset();
    const int made =
        db.run(std::string(kSchema) + "PRAGMA application_id = " + std::to_string(kApplicationId) +
               "; PRAGMA user_version = " + std::to_string(kSchemaVersion) + "; COMMIT;");
    if (made != SQLITE_OK) {
        db.run("ROLLBACK");
        return failure(made);
    }
    return db.integer("PRAGMA application_id") == kApplicationId ? Check::ours : Check::notOurs;
}

// Opens the file and checks it, trying again for a while when another process holds it.
Check checkFile(const std::string& path) {
    for (int attempt = 0;; ++attempt) {
        Check check = Check::cannotWrite;
        {
            SqliteConnection db(path, kReadWrite);
            check = checkAndMakeTables(db);
        }
        if (check != Check::busy) return check;
        if (attempt == 100) return Check::cannotWrite;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::string memoryUri() {
    static std::atomic<int> count{0};
    return "file:tonelark-index-" + std::to_string(::getpid()) + "-" + std::to_string(++count) +
           "?mode=memory&cache=shared";
}

}  // namespace

IndexFile IndexFile::open(const std::string& folder) {
    IndexFile index;
    const std::string path = folder + "/index.sqlite";
    if (makeFolders(folder)) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            const Check check = checkFile(path);
            if (check == Check::ours) {
                index.uri_ = path;
                return index;
            }
            if (check == Check::cannotWrite || attempt > 0) break;
            index.movedAside_ = path + ".damaged-" + std::to_string(std::time(nullptr));
            if (std::rename(path.c_str(), index.movedAside_.c_str()) != 0) break;
            // The journal files belong to the file moved aside.
            std::remove((path + "-wal").c_str());
            std::remove((path + "-shm").c_str());
            index.state_ = State::rebuilt;
        }
    }
    return inMemory();
}

IndexFile IndexFile::inMemory() {
    IndexFile index;
    index.state_ = State::inMemory;
    index.uri_ = memoryUri();
    index.keeper_ = std::make_shared<SqliteConnection>(index.uri_, kReadWrite);
    checkAndMakeTables(*index.keeper_);
    return index;
}

std::unique_ptr<SqliteConnection> IndexFile::connectReader() const {
    auto db = std::make_unique<SqliteConnection>(uri_, SQLITE_OPEN_READWRITE);
    // A reader of the memory index shares its cache with the writers: reading what they
    // have not committed yet is what keeps it from waiting for their table locks.
    if (isInMemory()) db->run("PRAGMA read_uncommitted=1");
    // The index's first 48 MB read in place, without a system call and a copy for every
    // page, and a cache for the rest: over a million files a query's time falls by about
    // a third, and what the reader holds in memory stays under 64 MB. Speed settings only:
    // a connection that refuses them (one that failed to open) answers as it would anyway.
    db->run("PRAGMA cache_size=-16384");
    db->run("PRAGMA mmap_size=50331648");
    return db;
}

std::unique_ptr<SqliteConnection> IndexFile::connectWriter() const {
    auto db = std::make_unique<SqliteConnection>(uri_, SQLITE_OPEN_READWRITE);
    sqlite3_busy_timeout(db->handle(), 10000);
    // Durable at each checkpoint rather than each commit: the index is a cache. Refused,
    // it is only slower.
    db->run("PRAGMA synchronous=NORMAL");
    return db;
}

}  // namespace tonelark
