#include "LibraryFixture.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <thread>

#include "support/WavFixture.h"

extern char** environ;

namespace tonelark::test {

void writeWave(const std::string& path, const std::string& description, int frames) {
    RiffBuilder builder;
    builder.chunk("fmt ", WavFixture::format(1, 16, 8000));
    if (!description.empty()) {
        Bytes bext(602, 0);
        std::copy(description.begin(), description.end(), bext.begin());
        builder.chunk("bext", bext);
    }
    builder.chunk("data", Bytes(static_cast<std::size_t>(frames) * 2, 0));
    WavFixture::writeFile(std::filesystem::path(path), builder.bytes());
}

void makeFolders(const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path));
}

void ageTree(const std::string& path) {
    struct timespec times[2];
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= 3600;
    times[1] = times[0];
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
    for (int i = 0; i < depth && fd >= 0; ++i) {
        ::mkdirat(fd, "d", 0755);
        const int next = ::openat(fd, "d", O_DIRECTORY | O_RDONLY);
        ::close(fd);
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

HeldByAnotherProcess::HeldByAnotherProcess(const std::string& python, const std::string& database) {
    int in[2];
    int out[2];
    if (::pipe2(in, O_CLOEXEC) != 0) return;
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    const char* argv[] = {"/usr/bin/python3", "-c", python.c_str(), database.c_str(), nullptr};
    pid_t pid = 0;
    const bool spawned =
        ::posix_spawn(&pid, argv[0], &actions, nullptr, const_cast<char**>(argv), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    toChild_ = in[1];
    if (spawned) {
        pid_ = pid;
        char said[8] = {};
        holding_ = ::read(out[0], said, sizeof said) > 0 && said[0] == 'h';
    }
    // Kept open while it holds the lock: the rest of what it says (a line's end written
    // apart) must not find its reader gone.
    fromChild_ = out[0];
}

HeldByAnotherProcess::~HeldByAnotherProcess() {
    release();
}

void HeldByAnotherProcess::release() {
    if (toChild_ >= 0) ::close(toChild_);
    toChild_ = -1;
    if (pid_ > 0) {
        // It ends when its input does; should it not, it is ended.
        bool ended = false;
        for (int i = 0; i < 100 && !ended; ++i) {
            ended = ::waitpid(pid_, nullptr, WNOHANG) == pid_;
            if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (!ended && ::kill(pid_, SIGKILL) == 0) ::waitpid(pid_, nullptr, 0);
    }
    if (fromChild_ >= 0) ::close(fromChild_);
    fromChild_ = -1;
    pid_ = 0;
    holding_ = false;
}

bool runWithoutOverride(const std::function<void()>& work) {
    bool ran = false;
    std::thread([&] {
        // Capabilities belong to a thread on Linux: dropping them here leaves the test's
        // other threads as they were.
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2]{};
        if (::syscall(SYS_capget, &header, data) != 0) return;
        const unsigned dropped = 1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH;
        data[0].effective &= ~dropped;
        data[0].permitted &= ~dropped;
        if (::syscall(SYS_capset, &header, data) != 0) return;
        ran = true;
        work();
    }).join();
    return ran;
}

}  // namespace tonelark::test
