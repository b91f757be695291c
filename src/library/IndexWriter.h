#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "library/IndexFile.h"
#include "library/SoundHeaders.h"
#include "library/Sqlite.h"

namespace tonelark {

// A scanner's connection to the index. It reads what the index knows of a folder at once;
// changes wait in memory until flush() writes them in one transaction, so that the write
// lock is never held while the disk is read, and a kill loses at most the changes not yet
// flushed. Every change is made against what the index holds when it is written, so two
// scanners (two processes) writing the same folder leave each file there once.
class IndexWriter {
  public:
    explicit IndexWriter(const IndexFile& index);
    ~IndexWriter();
    IndexWriter(const IndexWriter&) = delete;
    IndexWriter& operator=(const IndexWriter&) = delete;

    // False when the connection or its statements could not be made: the reads below
    // then find nothing, and useFilter() and flush() fail with SQLITE_CANTOPEN.
    bool ok() const;

    struct KnownFolder {
        std::int64_t id = 0;
        // The folder's modification time (nanoseconds) when it was last read whole; 0 when
        // it must be read again.
        std::int64_t mtime = 0;
    };
    struct KnownFile {
        std::string name;
        std::int64_t size = 0;
        std::int64_t mtime = 0;
    };
    std::optional<KnownFolder> folder(const std::string& path);
    std::vector<KnownFile> files(std::int64_t folderId);
    std::vector<std::string> subfolders(std::int64_t folderId);

    // `rootLength`: how many bytes of `path` name the library folder it lies in.
    void addFolder(const std::string& path, const std::string& parent, std::size_t rootLength);
    void putFile(const std::string& folder, const std::string& name, std::int64_t size,
                 std::int64_t mtime, SoundHeaders headers);
    void removeFile(const std::string& folder, const std::string& name);
    // The folder, every folder below it, and their files.
    void removeFolderTree(const std::string& path);
    void setFolderTime(const std::string& path, std::int64_t mtime);

    // Makes every folder be listed again at its next scan when the last scan took other
    // files for sounds (`filter` names the choice, e.g. its extensions): an unchanged folder
    // is otherwise not listed, and its files of a newly chosen kind would never be found.
    // Written at once; gives SQLite's result code.
    int useFilter(const std::string& filter);

    std::size_t pending() const;
    // Moves `other`'s waiting changes after this one's (so that another connection, on
    // another thread, may write them).
    void takeChanges(IndexWriter& other);
    void dropChanges();
    // Writes the waiting changes in one transaction; gives SQLite's result code. On a
    // failure nothing of them is written; they are kept for another try when the database
    // was busy (isBusy), else dropped.
    int flush();

  private:
    // The changes waiting to be written, one type for each kind, each applied by its own
    // apply().
    struct AddFolder;
    struct PutFile;
    struct RemoveFile;
    struct RemoveFolderTree;
    struct SetFolderTime;
    struct Change;
    struct Statements;
    struct FolderFiles;
    // What one flush has read of the folders it writes to, so that each folder's files are
    // read once per transaction, not once per file written.
    using FlushCache = std::unordered_map<std::string, FolderFiles>;

    int apply(const AddFolder& change, FlushCache& cache);
    int apply(const PutFile& change, FlushCache& cache);
    int apply(const RemoveFile& change, FlushCache& cache);
    int apply(const RemoveFolderTree& change, FlushCache& cache);
    int apply(const SetFolderTime& change, FlushCache& cache);
    FolderFiles* folderFiles(const std::string& path, FlushCache& cache);
    // `words`: those of the file's folders, as the index was given them.
    int unindexFile(std::int64_t id, const std::string& name, const std::string& description,
                    const std::string& words);

    std::unique_ptr<SqliteConnection> db_;
    std::unique_ptr<Statements> statements_;
    std::vector<Change> changes_;
};

}  // namespace tonelark
