/*
 * Lists one folder into two name vectors, folders and regular files: on POSIX systems through
 * opendir and readdir, trusting the listing's entry type, elsewhere through std::filesystem. read
 * clears both lists, runs readEntries for the platform, and clears them again on any error, so a
 * partial listing is never kept. Hidden names are dropped through isHiddenEntry, and entries whose
 * kind is neither folder nor regular file are dropped too.
 */
#include "browse/FolderContents.h"

#include <new>

#if defined(__unix__) || defined(__APPLE__)
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#else
#include <filesystem>
#endif

#include "platform/PathRules.h"

namespace tonelark {

std::error_code FolderContents::read(const std::string& folder) {
    folders_.clear();
    files_.clear();
    std::error_code error;
    try {
        // Growing the name vectors can throw; the catch turns that into an error code like any
        // other failure.
        error = readEntries(folder);
    } catch (const std::bad_alloc&) {
        // A folder too large to hold in memory is reported like any other failure.
        error = std::make_error_code(std::errc::not_enough_memory);
    }
    // readEntries may have added names before it failed; clearing them keeps read's promise of
    // empty lists on error.
    if (error) {
        folders_.clear();
        files_.clear();
    }
    return error;
}

#if defined(__unix__) || defined(__APPLE__)

namespace {

enum class Kind { folder, file, other };

Kind kindOfMode(mode_t mode) {
    if (S_ISDIR(mode)) return Kind::folder;
    if (S_ISREG(mode)) return Kind::file;
    return Kind::other;
}

// The kind of one entry: from the listing when it says, else one stat that follows links.
Kind kindOf(int folderFd, const dirent& entry) {
#ifdef DT_DIR
    // The DT_ constants exist only where the platform defines them; otherwise every entry takes
    // the stat below.
    if (entry.d_type == DT_DIR) return Kind::folder;
    if (entry.d_type == DT_REG) return Kind::file;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return Kind::other;
#endif
    struct stat status {};
    // Flags 0 make fstatat follow links, so a link to a folder counts as a folder, and a broken
    // link fails and becomes Kind::other; the name is resolved against folderFd, so no path is
    // joined.
    if (::fstatat(folderFd, entry.d_name, &status, 0) != 0) return Kind::other;
    return kindOfMode(status.st_mode);
}

class FolderStream {
  public:
    // A failed opendir leaves stream_ null, and the destructor closes only a stream that opened.
    explicit FolderStream(const std::string& folder) : stream_(::opendir(folder.c_str())) {}
    ~FolderStream() {
        if (stream_ != nullptr) ::closedir(stream_);
    }
    FolderStream(const FolderStream&) = delete;
    FolderStream& operator=(const FolderStream&) = delete;
    DIR* get() const { return stream_; }

  private:
    DIR* stream_;
};

}  // namespace

bool FolderContents::canOpen(const std::string& folder) {
    // The stream is opened and closed at once; the empty check runs first, so opendir never sees
    // an empty name.
    return !folder.empty() && FolderStream(folder).get() != nullptr;
}

std::error_code FolderContents::readEntries(const std::string& folder) {
    if (folder.empty()) return std::make_error_code(std::errc::no_such_file_or_directory);
    const FolderStream stream(folder);
    // errno still holds opendir's reason here.
    if (stream.get() == nullptr) return {errno, std::generic_category()};
    const int folderFd = ::dirfd(stream.get());
    for (;;) {
        // readdir returns null both at the end and on failure; errno, reset before each call, is
        // the only way to tell them apart.
        errno = 0;
        const dirent* entry = ::readdir(stream.get());
        if (entry == nullptr) break;
        if (isHiddenEntry(entry->d_name)) continue;
        switch (kindOf(folderFd, *entry)) {
            case Kind::folder:
                folders_.emplace_back(entry->d_name);
                break;
            case Kind::file:
                files_.emplace_back(entry->d_name);
                break;
            case Kind::other:
                break;
        }
    }
    if (errno != 0) return {errno, std::generic_category()};
    return {};
}

#else

bool FolderContents::canOpen(const std::string& folder) {
    std::error_code error;
    // Opening the iterator is the whole test; nothing is read past it.
    std::filesystem::directory_iterator entries(std::filesystem::path(folder), error);
    return !folder.empty() && !error;
}

std::error_code FolderContents::readEntries(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (folder.empty()) return std::make_error_code(std::errc::no_such_file_or_directory);
    fs::directory_iterator entry(fs::path(folder), error);
    // increment(error) stops the loop at the first failure, and that error is returned; names read
    // before it stay for read to clear.
    for (const fs::directory_iterator end; !error && entry != end; entry.increment(error)) {
        std::string name = entry->path().filename().string();
        if (isHiddenEntry(name)) continue;
        std::error_code statusError;
        const fs::file_status status = entry->status(statusError);
        // status() follows links; an entry whose status cannot be read is skipped without failing
        // the listing.
        if (statusError) continue;
        if (fs::is_directory(status)) {
            folders_.push_back(std::move(name));
        } else if (fs::is_regular_file(status)) {
            files_.push_back(std::move(name));
        }
    }
    return error;
}

#endif

}  // namespace tonelark
