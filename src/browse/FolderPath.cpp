#include "browse/FolderPath.h"

#include <filesystem>
#include <iterator>
#include <system_error>

namespace tonelark {

namespace fs = std::filesystem;

namespace {

// Lexical clean-up only: relative paths stay relative.
fs::path CleanPath(const std::string& text) {
    fs::path path = fs::path(text).lexically_normal();
    // "/a/b/" keeps an empty last element; a root keeps its separator.
    if (!path.has_filename() && path.has_relative_path()) path = path.parent_path();
    return path;
}

// The number of leading elements of `path` that `folder` covers, or -1 when it is not a
// whole-name prefix.
long CoveredElements(const fs::path& folder, const fs::path& path) {
    auto inPath = path.begin();
    long count = 0;
    for (auto inFolder = folder.begin(); inFolder != folder.end(); ++inFolder, ++inPath, ++count) {
        if (inPath == path.end() || *inFolder != *inPath) return -1;
    }
    return count;
}

}  // namespace

std::string NormalFolderPath(const std::string& path) {
    if (path.empty()) return {};
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    if (error) return {};
    return CleanPath(absolute.string()).string();
}

bool IsWithin(const std::string& folder, const std::string& path) {
    if (folder.empty()) return false;
    return CoveredElements(CleanPath(folder), CleanPath(path)) >= 0;
}

std::string DriveOfPath(const std::string& path, const std::vector<std::string>& drives) {
    const fs::path cleanPath = CleanPath(path);
    if (!cleanPath.has_root_path()) return {};
    std::string best;
    long bestCovered = -1;
    for (const std::string& drive : drives) {
        if (drive.empty()) continue;
        const long covered = CoveredElements(CleanPath(drive), cleanPath);
        if (covered > bestCovered) {
            best = drive;
            bestCovered = covered;
        }
    }
    return best;
}

std::string DriveRoot(const std::string& drive) {
    fs::path root = CleanPath(drive);
    // A bare drive letter names the drive's current folder; its root needs the separator.
    if (root.has_root_name() && !root.has_root_directory()) root += fs::path::preferred_separator;
    return root.string();
}

std::string FolderName(const std::string& folder) {
    const fs::path path = CleanPath(folder);
    return path.has_filename() && path.has_relative_path() ? path.filename().string()
                                                           : path.string();
}

std::vector<std::string> FolderChain(const std::string& folder) {
    const fs::path path = CleanPath(folder);
    std::vector<std::string> chain;
    fs::path step = path.root_path();
    if (!step.empty()) chain.push_back(step.string());
    for (const fs::path& name : path.relative_path()) {
        step /= name;
        chain.push_back(step.string());
    }
    return chain;
}

}  // namespace tonelark
