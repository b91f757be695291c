#include "browse/SystemVolumeSource.h"

#include <algorithm>

#if defined(_WIN32)
#include <windows.h>
#elif defined(__APPLE__)
#include <filesystem>
#include <system_error>
#else
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "browse/MountTable.h"
#endif

namespace tonelark {

#if defined(_WIN32)

std::vector<std::string> SystemVolumeSource::mountFolders() const {
    std::vector<std::string> drives;
    const DWORD letters = GetLogicalDrives();
    for (int i = 0; i < 26; ++i) {
        if (letters & (DWORD{1} << i)) drives.push_back(std::string{char('A' + i), ':'});
    }
    return drives;
}

#elif defined(__APPLE__)

std::vector<std::string> SystemVolumeSource::mountFolders() const {
    namespace fs = std::filesystem;
    std::vector<std::string> drives{"/"};
    std::error_code error;
    for (fs::directory_iterator it("/Volumes", error), end; !error && it != end;
         it.increment(error)) {
        // The start-up volume appears here as a link to the root, which is listed already.
        if (it->is_symlink(error)) continue;
        if (it->is_directory(error)) drives.push_back(it->path().string());
    }
    std::sort(drives.begin() + 1, drives.end());
    return drives;
}

#else

namespace {

// Plain reads: the first use of a file stream sets up the stream library's locale, which
// cost start-up more than reading the table itself.
std::string ReadWholeFile(const char* name) {
    std::string text;
    const int fd = ::open(name, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return text;
    char buffer[8192];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return text;
}

}  // namespace

std::vector<std::string> SystemVolumeSource::mountFolders() const {
    std::vector<std::string> drives =
        MountTable::parse(ReadWholeFile("/proc/self/mountinfo")).userVolumes();
    // Without a readable table (no /proc) the root is still there to browse.
    if (std::find(drives.begin(), drives.end(), "/") == drives.end()) {
        drives.insert(drives.begin(), "/");
    }
    return drives;
}

#endif

}  // namespace tonelark
