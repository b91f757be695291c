#include "library/Favourites.h"

#include "library/LibraryPaths.h"

namespace tonelark {

namespace {

constexpr const char* kTable =
    "CREATE TABLE IF NOT EXISTS favourites("
    "path BLOB PRIMARY KEY, starred INTEGER NOT NULL) WITHOUT ROWID";

// Stamped in milliseconds, and always after every star before it: two stars in the same
// instant keep the order they were given in.
constexpr const char* kStar =
    "INSERT OR IGNORE INTO favourites(path, starred) VALUES(?, max("
    "CAST((julianday('now') - 2440587.5) * 86400000 AS INTEGER), "
    "(SELECT coalesce(max(starred), 0) + 1 FROM favourites)))";

}  // namespace

Favourites::Favourites(const std::string& folder) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (makeFolders(folder) && open(folder + "/favourites.sqlite", flags)) return;
    state_ = State::inMemory;
    open(":memory:", flags);
}

Favourites::~Favourites() = default;

bool Favourites::open(const std::string& uri, int flags) {
    db_ = std::make_unique<SqliteConnection>(uri, flags);
    if (!db_->ok()) return false;
    sqlite3_busy_timeout(db_->handle(), 2000);
    // A database of another kind is not ours to change.
    const std::int64_t tables =
        db_->integer("SELECT count(*) FROM sqlite_master WHERE name <> 'favourites'", -1);
    if (tables != 0) return false;
    if (uri != ":memory:" && db_->run("PRAGMA journal_mode=WAL") != SQLITE_OK) return false;
    return db_->run(kTable) == SQLITE_OK &&
           db_->integer("SELECT count(*) FROM favourites", -1) >= 0;
}

bool Favourites::starred(const std::string& path) {
    SqliteStatement s(db_->handle(), "SELECT 1 FROM favourites WHERE path = ?");
    s.bindBytes(1, path);
    return s.step() == SQLITE_ROW;
}

bool Favourites::toggle(const std::string& path) {
    const bool wasStarred = starred(path);
    SqliteStatement s(db_->handle(), wasStarred ? "DELETE FROM favourites WHERE path = ?" : kStar);
    s.bindBytes(1, path);
    // Not written (another process held the file past the busy wait): as it was.
    if (s.step() != SQLITE_DONE) return wasStarred;
    return starred(path);
}

std::vector<std::string> Favourites::all() {
    SqliteStatement s(db_->handle(), "SELECT path FROM favourites ORDER BY starred, path");
    std::vector<std::string> paths;
    while (s.step() == SQLITE_ROW) paths.push_back(s.bytes(0));
    return paths;
}

}  // namespace tonelark
