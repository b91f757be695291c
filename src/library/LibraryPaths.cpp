#include "library/LibraryPaths.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

namespace tonelark {

namespace {

// The base directory a variable names, when it names an absolute path (the XDG rule: a
// relative one is ignored), else the fallback below the home folder.
std::string baseFolder(const char* variable, const char* belowHome) {
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] == '/') return value;
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : "") + belowHome;
}

}  // namespace

std::string indexFolder() {
    return baseFolder("XDG_CACHE_HOME", "/.cache") + "/Tonelark";
}

std::string favouritesFolder() {
    return baseFolder("XDG_DATA_HOME", "/.local/share") + "/Tonelark";
}

bool makeFolders(const std::string& folder) {
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    struct stat info {};
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool isGone(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

}  // namespace tonelark
