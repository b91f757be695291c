#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

extern char** environ;

namespace tonelark {

// Another process holding a lock on an SQLite database, as a second Tonelark does while it
// writes: python3's sqlite3 module runs `statements` (say "BEGIN IMMEDIATE") and keeps the
// connection open for `seconds`, or until this goes or release() is called; the process is
// ended by its id.
class SqliteLockHolder {
  public:
    SqliteLockHolder(const std::string& database, const std::string& statements, int seconds)
        : held_(database + ".held-by-test") {
        std::filesystem::remove(held_);
        const std::string script =
            "import sqlite3, sys, time\n"
            "c = sqlite3.connect(sys.argv[1], isolation_level=None, timeout=30)\n"
            "c.executescript(sys.argv[2])\n"
            "open(sys.argv[3], 'w').close()\n"
            "time.sleep(float(sys.argv[4]))\n";
        const std::string hold = std::to_string(seconds);
        const char* argv[] = {"/usr/bin/python3", "-c",          script.c_str(), database.c_str(),
                              statements.c_str(), held_.c_str(), hold.c_str(),   nullptr};
        if (::posix_spawn(&pid_, argv[0], nullptr, nullptr, const_cast<char**>(argv), environ) !=
            0) {
            pid_ = 0;
            return;
        }
        for (int i = 0; i < 400 && !std::filesystem::exists(held_); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    ~SqliteLockHolder() { release(); }
    SqliteLockHolder(const SqliteLockHolder&) = delete;
    SqliteLockHolder& operator=(const SqliteLockHolder&) = delete;

    // True once the lock is taken.
    bool holding() const { return pid_ > 0 && std::filesystem::exists(held_); }

    // Ends the process: the system lets its locks go.
    void release() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            pid_ = 0;
        }
        std::filesystem::remove(held_);
    }

  private:
    std::string held_;
    pid_t pid_ = 0;
};

}  // namespace tonelark
