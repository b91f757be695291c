#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

extern char** environ;

namespace tonelark {

// Another process that holds a lock on a database until this goes or release() is called:
// a second Tonelark writing the index, say. `python` is Python code run by Debian's python3
// with the database's path as sys.argv[1]; it prints a line once it holds the lock, then
// waits for its input to end (so it also ends when the test process does).
class HeldByAnotherProcess {
  public:
    // SQLite's write lock, as a writer in the middle of its transaction holds it.
    static constexpr const char* kWriteLock =
        "import sqlite3, sys\n"
        "db = sqlite3.connect(sys.argv[1], isolation_level=None, timeout=30)\n"
        "db.execute('BEGIN IMMEDIATE')\n"
        "print('held', flush=True)\n"
        "sys.stdin.read()\n";
    // The file lock every new connection needs in order to read: held as SQLite itself
    // holds it for a moment while it recovers a journal.
    static constexpr const char* kReadLock =
        "import fcntl, sys\n"
        "f = open(sys.argv[1], 'rb+')\n"
        "fcntl.lockf(f, fcntl.LOCK_EX, 510, 0x40000002)\n"
        "print('held', flush=True)\n"
        "sys.stdin.read()\n";

    HeldByAnotherProcess(const std::string& python, const std::string& database) {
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
        // Kept open while it holds the lock: the rest of what it says (a line's end written
        // apart) must not find its reader gone.
        fromChild_ = out[0];
        if (spawned) {
            pid_ = pid;
            char said[8] = {};
            holding_ = ::read(out[0], said, sizeof said) > 0 && said[0] == 'h';
        }
    }
    ~HeldByAnotherProcess() { release(); }
    HeldByAnotherProcess(const HeldByAnotherProcess&) = delete;
    HeldByAnotherProcess& operator=(const HeldByAnotherProcess&) = delete;

    // True once the other process said it holds the lock.
    bool holding() const { return holding_; }

    // Lets go: the other process ends, and the system lets its locks go.
    void release() {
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

  private:
    pid_t pid_ = 0;
    int toChild_ = -1;
    int fromChild_ = -1;
    bool holding_ = false;
};

}  // namespace tonelark
