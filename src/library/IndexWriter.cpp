/*
 * Keeps a scanner's changes to the index and writes them. The reads (folder, files, subfolders)
 * query the database at once through statements prepared once per connection and reused by binding
 * and reset. The change methods only queue a Change; flush() opens one write transaction, hands
 * each change to its apply(), and commits or rolls back. Each file lives in three tables kept in
 * step (files, names with the same id, and the contentless search table). Its words can only be
 * taken out of search by binding again the exact words it was given, so the old description and
 * folder words are read back first.
 */
#include "library/IndexWriter.h"

#include "library/SearchWords.h"

#include <algorithm>
#include <iterator>
#include <tuple>
#include <utility>
#include <variant>

namespace tonelark {

// `parent` is a path: the insert's subquery turns it into an id when the change is written, and a
// parent not in the index by then leaves the column NULL.
struct IndexWriter::AddFolder {
    std::string path;
    std::string parent;
    std::size_t rootLength = 0;
};
// Written as an update of the row with this name in `folder` when there is one, else as a new row.
struct IndexWriter::PutFile {
    std::string folder;
    std::string name;
    std::int64_t size = 0;
    std::int64_t mtime = 0;
    SoundHeaders headers;
};
struct IndexWriter::RemoveFile {
    std::string folder;
    std::string name;
};
struct IndexWriter::RemoveFolderTree {
    std::string path;
};
struct IndexWriter::SetFolderTime {
    std::string path;
    std::int64_t mtime = 0;
};
// One queued change, dispatched by std::visit in flush() to the apply() overload for its type.
struct IndexWriter::Change {
    std::variant<AddFolder, PutFile, RemoveFile, RemoveFolderTree, SetFolderTime> what;
};

// A folder as one flush has read it. `files` is changed as the flush writes, so a later change in
// the same transaction sees the rows earlier ones made or removed.
struct IndexWriter::FolderFiles {
    std::int64_t id = 0;
    std::size_t rootLength = 0;
    std::string words;  // of its path below the library folder, as the index keeps them
    // By name: the file's row and its description (the words to take out of the index).
    std::unordered_map<std::string, std::pair<std::int64_t, std::string>> files;
};

// Every statement is prepared against one connection and reused. addFolder's INSERT OR IGNORE
// leaves an existing path (path is UNIQUE) with its id and mtime. treeFolders takes a folder and
// the byte range holding its descendants.
struct IndexWriter::Statements {
    explicit Statements(sqlite3* db)
        : folder(db, "SELECT id, mtime, root_length FROM folders WHERE path = ?"),
          files(db,
                "SELECT n.name, f.size, f.mtime FROM files f JOIN names n ON n.id = f.id "
                "WHERE f.folder = ?"),
          subfolders(db, "SELECT path FROM folders WHERE parent = ?"),
          addFolder(db,
                    "INSERT OR IGNORE INTO folders(path, parent, root_length) "
                    "VALUES(?1, (SELECT id FROM folders WHERE path = ?2), ?3)"),
          insertFile(db,
                     "INSERT INTO files(folder, size, mtime, description, facts) "
                     "VALUES(?, ?, ?, ?, ?)"),
          insertName(db, "INSERT INTO names(id, name) VALUES(?, ?)"),
          updateFile(db,
                     "UPDATE files SET size = ?, mtime = ?, description = ?, facts = ? "
                     "WHERE id = ?"),
          deleteFile(db, "DELETE FROM files WHERE id = ?"),
          deleteName(db, "DELETE FROM names WHERE id = ?"),
          addWords(db, "INSERT INTO search(rowid, name, description, folders) VALUES(?, ?, ?, ?)"),
          removeWords(db,
                      "INSERT INTO search(search, rowid, name, description, folders) "
                      "VALUES('delete', ?, ?, ?, ?)"),
          treeFolders(db,
                      "SELECT id, path, root_length FROM folders "
                      "WHERE path = ?1 OR (path > ?2 AND path < ?3)"),
          folderFiles(db,
                      "SELECT f.id, n.name, f.description FROM files f "
                      "JOIN names n ON n.id = f.id WHERE f.folder = ?"),
          deleteFolder(db, "DELETE FROM folders WHERE id = ?"),
          setFolderTime(db, "UPDATE folders SET mtime = ? WHERE path = ?") {}

    // Any statement that failed to prepare makes ok() false, and with it every read and write of
    // this writer.
    bool prepared() const {
        for (const SqliteStatement* s :
             {&folder, &files, &subfolders, &addFolder, &insertFile, &insertName, &updateFile,
              &deleteFile, &deleteName, &addWords, &removeWords, &treeFolders, &folderFiles,
              &deleteFolder, &setFolderTime}) {
            if (!s->prepared()) return false;
        }
        return true;
    }

    SqliteStatement folder, files, subfolders, addFolder, insertFile, insertName, updateFile,
        deleteFile, deleteName, addWords, removeWords, treeFolders, folderFiles, deleteFolder,
        setFolderTime;
};

namespace {

// The words of a folder's path below the library folder, as the index keeps them: made
// once for all the files of the folder.
std::string folderWords(const std::string& path, std::size_t rootLength) {
    // std::min keeps substr from throwing when rootLength is past the end of the path: the words
    // are then made from an empty remainder.
    return joinedWords(searchWords(path.substr(std::min(rootLength, path.size()))));
}

// Binds the three columns of the search table for one file, from `first` on: the words of
// its name, its description and its folders (folderWords).
void bindWords(SqliteStatement& statement, int first, const std::string& name,
               const std::string& description, const std::string& folders) {
    // The name is split by nameWords and the description by searchWords. The folder words arrive
    // already joined, made once per folder.
    statement.bindText(first, joinedWords(nameWords(name)))
        .bindText(first + 1, joinedWords(searchWords(description)))
        .bindText(first + 2, folders);
}

// Runs a statement that gives no rows, and makes it ready for the next use.
int runOnce(SqliteStatement& statement) {
    // Reset even when the step failed, so the statement can be bound and run again by the next
    // change.
    const int result = statement.step();
    statement.reset();
    // SQLITE_ROW counts as success too: the fts5 'delete' insert and plain DML are both run
    // through here.
    return result == SQLITE_DONE || result == SQLITE_ROW ? SQLITE_OK : result;
}

}  // namespace

// When the connection fails to open, no statements are made and ok() stays false.
IndexWriter::IndexWriter(const IndexFile& index) : db_(index.connectWriter()) {
    if (db_->ok()) statements_ = std::make_unique<Statements>(db_->handle());
}

IndexWriter::~IndexWriter() = default;

bool IndexWriter::ok() const {
    // db_ is always set (make_unique), so only its state and the statements need checking.
    return db_->ok() && statements_ && statements_->prepared();
}

// Empty when the path has no row or the writer is not ok; mtime 0 means the folder must be listed
// again.
std::optional<IndexWriter::KnownFolder> IndexWriter::folder(const std::string& path) {
    if (!ok()) return std::nullopt;
    SqliteStatement& s = statements_->folder;
    s.bindBytes(1, path);
    std::optional<KnownFolder> known;
    if (s.step() == SQLITE_ROW) known = KnownFolder{s.integer(0), s.integer(1)};
    s.reset();
    return known;
}

// Names come from the names table, joined by the shared id.
std::vector<IndexWriter::KnownFile> IndexWriter::files(std::int64_t folderId) {
    if (!ok()) return {};
    SqliteStatement& s = statements_->files;
    s.bind(1, folderId);
    std::vector<KnownFile> known;
    while (s.step() == SQLITE_ROW) known.push_back({s.bytes(0), s.integer(1), s.integer(2)});
    s.reset();
    return known;
}

std::vector<std::string> IndexWriter::subfolders(std::int64_t folderId) {
    if (!ok()) return {};
    SqliteStatement& s = statements_->subfolders;
    s.bind(1, folderId);
    std::vector<std::string> paths;
    while (s.step() == SQLITE_ROW) paths.push_back(s.bytes(0));
    s.reset();
    return paths;
}

void IndexWriter::addFolder(const std::string& path, const std::string& parent,
                            std::size_t rootLength) {
    // Queued only: nothing reaches the database before flush().
    changes_.push_back({AddFolder{path, parent, rootLength}});
}

void IndexWriter::putFile(const std::string& folder, const std::string& name, std::int64_t size,
                          std::int64_t mtime, SoundHeaders headers) {
    changes_.push_back({PutFile{folder, name, size, mtime, std::move(headers)}});
}

void IndexWriter::removeFile(const std::string& folder, const std::string& name) {
    changes_.push_back({RemoveFile{folder, name}});
}

void IndexWriter::removeFolderTree(const std::string& path) {
    changes_.push_back({RemoveFolderTree{path}});
}

void IndexWriter::setFolderTime(const std::string& path, std::int64_t mtime) {
    changes_.push_back({SetFolderTime{path, mtime}});
}

// Runs in its own transaction, apart from the queued changes, so the filter and the cleared folder
// times are written together or not at all.
int IndexWriter::useFilter(const std::string& filter) {
    if (!ok()) return SQLITE_CANTOPEN;
    int result = db_->run("BEGIN IMMEDIATE");
    if (result != SQLITE_OK) return result;
    SqliteStatement last(db_->handle(), "SELECT value FROM scan_settings WHERE key = 'filter'");
    // No stored filter (an index never scanned) counts as a different one.
    const bool same = last.step() == SQLITE_ROW && last.bytes(0) == filter;
    last.reset();
    if (!same) {
        // Every folder's mtime 0: folder() then reports each as needing a full listing.
        result = db_->run("UPDATE folders SET mtime = 0");
        SqliteStatement keep(
            db_->handle(), "INSERT OR REPLACE INTO scan_settings(key, value) VALUES('filter', ?)");
        keep.bindText(1, filter);
        if (result == SQLITE_OK) result = runOnce(keep);
    }
    // COMMIT only when every step succeeded; a failed COMMIT falls through to ROLLBACK as well.
    result = result == SQLITE_OK ? db_->run("COMMIT") : result;
    if (result != SQLITE_OK) db_->run("ROLLBACK");
    return result;
}

std::size_t IndexWriter::pending() const {
    return changes_.size();
}

// Swapping when this writer has nothing queued avoids moving each change. Either way `other` ends
// with none.
void IndexWriter::takeChanges(IndexWriter& other) {
    if (changes_.empty()) {
        changes_.swap(other.changes_);
    } else {
        changes_.insert(changes_.end(), std::make_move_iterator(other.changes_.begin()),
                        std::make_move_iterator(other.changes_.end()));
    }
    other.changes_.clear();
}

void IndexWriter::dropChanges() {
    changes_.clear();
}

// An empty queue returns SQLITE_OK without opening a transaction. A writer that is not ok drops
// the queue, because no retry could succeed.
int IndexWriter::flush() {
    if (changes_.empty()) return SQLITE_OK;
    if (!ok()) {
        changes_.clear();
        return SQLITE_CANTOPEN;
    }
    // BEGIN IMMEDIATE takes the write lock before anything is read. The folder and file rows
    // folderFiles reads are then those the changes are written against, even with another process
    // scanning the same folder.
    int result = db_->run("BEGIN IMMEDIATE");
    // Lives for this transaction only: after a commit or rollback its rows may no longer match the
    // database.
    FlushCache cache;
    for (const Change& change : changes_) {
        // A failed BEGIN or change stops the loop; the ROLLBACK below undoes every change already
        // applied.
        if (result != SQLITE_OK) break;
        result = std::visit([&](const auto& what) { return apply(what, cache); }, change.what);
    }
    result = result == SQLITE_OK ? db_->run("COMMIT") : result;
    if (result != SQLITE_OK) db_->run("ROLLBACK");
    // Kept for the next try when another connection held the database.
    if (!isBusy(result)) changes_.clear();
    return result;
}

// Returns the cached folder or reads it once, with all its files. A path not in folders gives
// nullptr and is not cached, so each later change for it looks again.
IndexWriter::FolderFiles* IndexWriter::folderFiles(const std::string& path, FlushCache& cache) {
    if (const auto known = cache.find(path); known != cache.end()) return &known->second;
    Statements& s = *statements_;
    FolderFiles folder;
    s.folder.bindBytes(1, path);
    const bool found = s.folder.step() == SQLITE_ROW;
    if (found) {
        folder.id = s.folder.integer(0);
        folder.rootLength = static_cast<std::size_t>(s.folder.integer(2));
        folder.words = folderWords(path, folder.rootLength);
    }
    s.folder.reset();
    if (!found) return nullptr;
    s.folderFiles.bind(1, folder.id);
    while (s.folderFiles.step() == SQLITE_ROW) {
        folder.files.emplace(s.folderFiles.bytes(1),
                             std::pair{s.folderFiles.integer(0), s.folderFiles.bytes(2)});
    }
    s.folderFiles.reset();
    return &cache.emplace(path, std::move(folder)).first->second;
}

// The search row goes first, while its id and words are at hand; then the files row and the names
// row with the same id.
int IndexWriter::unindexFile(std::int64_t id, const std::string& name,
                             const std::string& description, const std::string& words) {
    // A contentless index forgets a row only when told the words it was given.
    Statements& s = *statements_;
    s.removeWords.bind(1, id);
    bindWords(s.removeWords, 2, name, description, words);
    int result = runOnce(s.removeWords);
    if (result != SQLITE_OK) return result;
    s.deleteFile.bind(1, id);
    result = runOnce(s.deleteFile);
    if (result != SQLITE_OK) return result;
    s.deleteName.bind(1, id);
    return runOnce(s.deleteName);
}

// Dropping the cached entry makes the next change for this path read the folder afresh.
int IndexWriter::apply(const AddFolder& change, FlushCache& cache) {
    SqliteStatement& add = statements_->addFolder;
    add.bindBytes(1, change.path)
        .bindBytes(2, change.parent)
        .bind(3, static_cast<std::int64_t>(change.rootLength));
    cache.erase(change.path);
    return runOnce(add);
}

// A path not in folders updates no row and still returns SQLITE_OK.
int IndexWriter::apply(const SetFolderTime& change, FlushCache&) {
    SqliteStatement& set = statements_->setFolderTime;
    set.bind(1, change.mtime).bindBytes(2, change.path);
    return runOnce(set);
}

// The folders are all collected and treeFolders reset before folderFiles and deleteFolder run. For
// "/a/b" the range "/a/b/" to "/a/b0" takes "/a/b/c" but not "/a/bc" ('c' sorts after '0') or
// "/a/b-x" ('-' sorts before '/').
int IndexWriter::apply(const RemoveFolderTree& change, FlushCache& cache) {
    Statements& s = *statements_;
    std::vector<std::tuple<std::int64_t, std::string, std::size_t>> folders;
    // Below a folder lie the paths from "folder/" up to "folder0", '0' following '/'.
    s.treeFolders.bindBytes(1, change.path)
        .bindBytes(2, change.path + '/')
        .bindBytes(3, change.path + '0');
    while (s.treeFolders.step() == SQLITE_ROW) {
        folders.emplace_back(s.treeFolders.integer(0), s.treeFolders.bytes(1),
                             static_cast<std::size_t>(s.treeFolders.integer(2)));
    }
    s.treeFolders.reset();
    for (const auto& [id, path, rootLength] : folders) {
        // Later changes in this flush for a removed folder then find no row and are skipped.
        cache.erase(path);
        std::vector<std::tuple<std::int64_t, std::string, std::string>> files;
        s.folderFiles.bind(1, id);
        while (s.folderFiles.step() == SQLITE_ROW) {
            files.emplace_back(s.folderFiles.integer(0), s.folderFiles.bytes(1),
                               s.folderFiles.bytes(2));
        }
        s.folderFiles.reset();
        // Made from the folder's own path and rootLength, the same way the words were made when
        // its files were added, so the delete matches them.
        const std::string words = folderWords(path, rootLength);
        for (const auto& [fileId, name, description] : files) {
            const int result = unindexFile(fileId, name, description, words);
            if (result != SQLITE_OK) return result;
        }
        s.deleteFolder.bind(1, id);
        const int result = runOnce(s.deleteFolder);
        if (result != SQLITE_OK) return result;
    }
    return SQLITE_OK;
}

// A file this index never held is nothing to remove and counts as success.
int IndexWriter::apply(const RemoveFile& change, FlushCache& cache) {
    FolderFiles* folder = folderFiles(change.folder, cache);
    if (folder == nullptr) return SQLITE_OK;  // its folder went meanwhile
    const auto entry = folder->files.find(change.name);
    if (entry == folder->files.end()) return SQLITE_OK;
    const auto [id, description] = entry->second;
    // Taken out of the cached map too, so a later PutFile of the same name in this flush inserts a
    // new row.
    folder->files.erase(entry);
    return unindexFile(id, change.name, description, folder->words);
}

// An existing row has its old search words removed (with its old description) before the update. A
// new one is inserted into files and then names under the same id. Either way the new words are
// added last.
int IndexWriter::apply(const PutFile& change, FlushCache& cache) {
    Statements& s = *statements_;
    FolderFiles* folder = folderFiles(change.folder, cache);
    if (folder == nullptr) return SQLITE_OK;  // its folder went meanwhile
    const auto entry = folder->files.find(change.name);
    std::int64_t id = 0;
    if (entry != folder->files.end()) {
        id = entry->second.first;
        s.removeWords.bind(1, id);
        bindWords(s.removeWords, 2, change.name, entry->second.second, folder->words);
        int result = runOnce(s.removeWords);
        if (result != SQLITE_OK) return result;
        s.updateFile.bind(1, change.size)
            .bind(2, change.mtime)
            .bindBytes(3, change.headers.description)
            .bindText(4, change.headers.facts)
            .bind(5, id);
        result = runOnce(s.updateFile);
        if (result != SQLITE_OK) return result;
    } else {
        s.insertFile.bind(1, folder->id)
            .bind(2, change.size)
            .bind(3, change.mtime)
            .bindBytes(4, change.headers.description)
            .bindText(5, change.headers.facts);
        int result = runOnce(s.insertFile);
        if (result != SQLITE_OK) return result;
        // The id files just gave the row, reused for names and search so all three stay joined by
        // it.
        id = sqlite3_last_insert_rowid(db_->handle());
        s.insertName.bind(1, id).bindBytes(2, change.name);
        result = runOnce(s.insertName);
        if (result != SQLITE_OK) return result;
    }
    // The cache now holds the new description, so a later change to this file in the same flush
    // removes these words, not the old ones.
    folder->files[change.name] = {id, change.headers.description};
    s.addWords.bind(1, id);
    bindWords(s.addWords, 2, change.name, change.headers.description, folder->words);
    return runOnce(s.addWords);
}

}  // namespace tonelark
