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

// A FUSE folder mirroring `source`, served by `script` (a file system of tests/e2e/, run by
// Debian's python3, which has the FUSE binding python3-fusepy) and told how to misbehave by
// the file `control`. Mounted by a process of its own, ended by its id; unmounted when this
// goes, after letting go of what waits. Tests skip when usable() is false or the folder did
// not mount.
class MirrorShare {
  public:
    MirrorShare(const std::string& script, const std::string& source, const std::string& mountpoint,
                const std::string& control)
        : mountpoint_(mountpoint), control_(control) {
        std::filesystem::create_directories(mountpoint);
        const char* argv[] = {"/usr/bin/python3", script.c_str(),  source.c_str(),
                              mountpoint.c_str(), control.c_str(), nullptr};
        if (::posix_spawn(&pid_, argv[0], nullptr, nullptr, const_cast<char**>(argv), environ) !=
            0) {
            pid_ = 0;
            return;
        }
        for (int i = 0; i < 200 && !mounted(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ~MirrorShare() {
        // A share that stalls answers again once its control file exists; a faulty one
        // reads a blank line as no faults.
        std::ofstream(control_).put('\n');
        // A reader let go while stuck may still hold a file open for a moment after that.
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
    MirrorShare(const MirrorShare&) = delete;
    MirrorShare& operator=(const MirrorShare&) = delete;

    static bool usable() { return ::access("/dev/fuse", R_OK | W_OK) == 0; }

    bool mounted() const {
        struct stat here {};
        struct stat above {};
        return ::stat(mountpoint_.c_str(), &here) == 0 &&
               ::stat((mountpoint_ + "/..").c_str(), &above) == 0 && here.st_dev != above.st_dev;
    }

  protected:
    void control(const std::string& text) { std::ofstream(control_) << text; }

  private:
    std::string mountpoint_;
    std::string control_;
    pid_t pid_ = 0;
};

// A share that has stopped answering (tests/e2e/stallfs.py): reads of files named
// "stall-*", and everything in folders so named, wait until releaseReads().
class StalledShare : public MirrorShare {
  public:
    StalledShare(const std::string& stallfs, const std::string& source,
                 const std::string& mountpoint, const std::string& release)
        : MirrorShare(stallfs, source, mountpoint, release) {}
    void releaseReads() { control("\n"); }
};

// A share that answers some calls with an error (tests/e2e/faultfs.py): setFaults() takes
// that script's lines ("list /Folder EIO", "stat /File.wav EACCES"); none at first.
class FaultyShare : public MirrorShare {
  public:
    FaultyShare(const std::string& faultfs, const std::string& source,
                const std::string& mountpoint, const std::string& faults)
        : MirrorShare(faultfs, source, mountpoint, faults) {
        setFaults("");
    }
    void setFaults(const std::string& lines) { control(lines); }
};

}  // namespace tonelark
