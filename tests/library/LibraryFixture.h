#pragma once

#include <functional>
#include <string>
#include <vector>

#include "library/FoundSound.h"

namespace tonelark::test {

// A small WAV file at `path`; `description` goes into its bext chunk when not empty.
void writeWave(const std::string& path, const std::string& description = {}, int frames = 4);
// Makes the folders of `path` (bytes).
void makeFolders(const std::string& path);
// Sets the modification time of `path` and of every folder below it an hour back, so that
// the scanner trusts the folders' times (it does not trust a time of the last seconds).
void ageTree(const std::string& path);
// Makes `depth` folders named "d", each inside the last, below `base`; gives the deepest.
std::string makeDeepFolder(const std::string& base, int depth);
// The names of the sounds shown, in order.
std::vector<std::string> namesOf(const FoundSounds& found);

// Another process that holds a lock on a database until this goes: a second Tonelark
// writing the index, say. `python` is Python code run with the database's path as
// sys.argv[1], which prints a line once it holds the lock and then waits.
class HeldByAnotherProcess {
  public:
    HeldByAnotherProcess(const std::string& python, const std::string& database);
    ~HeldByAnotherProcess();
    HeldByAnotherProcess(const HeldByAnotherProcess&) = delete;
    HeldByAnotherProcess& operator=(const HeldByAnotherProcess&) = delete;
    // True once the other process said it holds the lock.
    bool holding() const { return holding_; }
    // Lets go: the other process ends.
    void release();

    // SQLite's write lock, as a writer in the middle of its transaction holds it.
    static constexpr const char* kWriteLock =
        "import sqlite3, sys\n"
        "db = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
        "db.execute('BEGIN IMMEDIATE')\n"
        "print('held', flush=True)\n"
        "sys.stdin.read()\n";
    // The file lock every new connection needs to read: held as SQLite itself takes it
    // for a moment while it recovers a journal.
    static constexpr const char* kReadLock =
        "import fcntl, sys\n"
        "f = open(sys.argv[1], 'rb+')\n"
        "fcntl.lockf(f, fcntl.LOCK_EX, 510, 0x40000002)\n"
        "print('held', flush=True)\n"
        "sys.stdin.read()\n";

  private:
    int pid_ = 0;
    int toChild_ = -1;
    int fromChild_ = -1;
    bool holding_ = false;
};

// Runs `work` on a thread without the capabilities that let root read and write any file,
// so that the permission bits of files and folders hold for it and for the threads it
// starts. False when the system does not allow that (the work did not run).
bool runWithoutOverride(const std::function<void()>& work);

}  // namespace tonelark::test
