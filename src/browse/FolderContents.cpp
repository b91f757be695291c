#include "FolderContents.h"

#include <filesystem>
#include <new>

namespace tonelark {

namespace fs = std::filesystem;

std::error_code FolderContents::read(const std::string& folder) {
    folders_.clear();
    files_.clear();
    std::error_code error;
    try {
        error = readEntries(folder);
    } catch (const std::bad_alloc&) {
        // A folder too large to hold in memory is reported like any other failure.
        error = std::make_error_code(std::errc::not_enough_memory);
    }
    if (error) {
        folders_.clear();
        files_.clear();
    }
    return error;
}

std::error_code FolderContents::readEntries(const std::string& folder) {
    std::error_code error;
    if (folder.empty()) return std::make_error_code(std::errc::no_such_file_or_directory);
    fs::directory_iterator entry(folder, error);
    for (const fs::directory_iterator end; !error && entry != end; entry.increment(error)) {
        std::string name = entry->path().filename().string();
        if (name.empty() || name.front() == '.') continue;
        std::error_code statusError;
        const fs::file_status status = entry->status(statusError);
        if (statusError) continue;
        if (fs::is_directory(status)) {
            folders_.push_back(std::move(name));
        } else if (fs::is_regular_file(status)) {
            files_.push_back(std::move(name));
        }
    }
    return error;
}

}  // namespace tonelark
