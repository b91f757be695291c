#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

extern char** environ;

namespace tonelark {

// A FUSE folder mirroring `source` (tests/e2e/stallfs.py, run by its path `stallfs`) that
// stalls until `release` exists: a network share that has stopped answering. Mounted by a
// process of its own, ended by its id; unmounted when this goes, after releasing what
// waits. Tests skip when usable() is false or the folder did not mount.
class StalledShare {
  public:
    StalledShare(const std::string& stallfs, const std::string& source,
                 const std::string& mountpoint, const std::string& release)
        : mountpoint_(mountpoint), release_(release) {
        std::filesystem::create_directories(mountpoint);
        // Debian's own interpreter: the FUSE binding (python3-fusepy) is installed for it.
        const char* argv[] = {"/usr/bin/python3", stallfs.c_str(), source.c_str(),
                              mountpoint.c_str(), release.c_str(), nullptr};
        if (::posix_spawn(&pid_, argv[0], nullptr, nullptr, const_cast<char**>(argv), environ) !=
            0) {
            pid_ = 0;
            return;
        }
        for (int i = 0; i < 200 && !mounted(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ~StalledShare() {
        releaseReads();
        // A reader let go while stuck may still hold a file open for a moment after release.
        const std::string command = "fusermount3 -u -q '" + mountpoint_ + "'";
        for (int i = 0; i < 100 && mounted(); ++i) {
            if (std::system(command.c_str()) != 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    StalledShare(const StalledShare&) = delete;
    StalledShare& operator=(const StalledShare&) = delete;

    static bool usable() { return ::access("/dev/fuse", R_OK | W_OK) == 0; }

    bool mounted() const {
        struct stat here {};
        struct stat above {};
        return ::stat(mountpoint_.c_str(), &here) == 0 &&
               ::stat((mountpoint_ + "/..").c_str(), &above) == 0 && here.st_dev != above.st_dev;
    }
    void releaseReads() { std::ofstream(release_).put('\n'); }

  private:
    std::string mountpoint_;
    std::string release_;
    pid_t pid_ = 0;
};

}  // namespace tonelark
