/*
 * Implements the library tests' helpers: making WAV files and folder trees, ageing folder times,
 * building a deeply nested folder, listing shown names, and running work on a thread without
 * root's file-permission override.
 */
#include "LibraryFixture.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <thread>

#include "support/WavFixture.h"

namespace tonelark::test {

void writeWave(const std::string& path, const std::string& description, int frames) {
    WavFixture::writeDescribedFile(std::filesystem::path(path), description, frames);
}

void makeFolders(const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path));
}

void ageTree(const std::string& path) {
    struct timespec times[2];
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    // An hour back from now. times[0] is the access time and times[1] the modification time, both
    // set the same.
    times[0].tv_sec -= 3600;
    times[1] = times[0];
    // Only folders are aged, and symlinked folders are skipped so their targets are not changed.
    // The iterator does not follow directory links by default.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) {
        if (entry.is_directory() && !entry.is_symlink()) {
            ::utimensat(AT_FDCWD, entry.path().c_str(), times, AT_SYMLINK_NOFOLLOW);
        }
    }
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

std::string makeDeepFolder(const std::string& base, int depth) {
    // One level at a time, relative to the last: the whole path is never handed to the
    // system, which would refuse one longer than it takes.
    int fd = ::open(base.c_str(), O_DIRECTORY | O_RDONLY);
    std::string path = base;
    // mkdirat's result is not checked, so an existing "d" is simply entered. A failed openat ends
    // the loop with a negative fd, and the throw then names the path reached.
    for (int i = 0; i < depth && fd >= 0; ++i) {
        ::mkdirat(fd, "d", 0755);
        const int next = ::openat(fd, "d", O_DIRECTORY | O_RDONLY);
        ::close(fd);
        // The old fd is closed first, so at most one descriptor is open at any step.
        fd = next;
        path += "/d";
    }
    if (fd < 0) throw std::runtime_error("cannot make " + path);
    ::close(fd);
    return path;
}

std::vector<std::string> namesOf(const FoundSounds& found) {
    std::vector<std::string> names;
    for (const FoundSound& sound : found.shown) names.push_back(sound.name);
    return names;
}

bool runWithoutOverride(const std::function<void()>& work) {
    bool ran = false;
    std::thread([&] {
        // Capabilities belong to a thread on Linux: dropping them here leaves the test's
        // other threads as they were.
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        // Version 3 of the interface splits each 64-bit capability set over two structs, so two
        // are passed.
        __user_cap_data_struct data[2]{};
        if (::syscall(SYS_capget, &header, data) != 0) return;
        // Both capability numbers are below 32, so their bits sit in data[0].
        const unsigned dropped = 1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH;
        data[0].effective &= ~dropped;
        // Dropping them from permitted too keeps the thread from raising them back.
        data[0].permitted &= ~dropped;
        if (::syscall(SYS_capset, &header, data) != 0) return;
        // Set only after capset succeeds. On any failure the work does not run and false is
        // returned.
        ran = true;
        work();
    }).join();
    return ran;
}

}  // namespace tonelark::test
