#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace tonelark {

// One run of a program with its output thrown away. The program dies with this process.
class ChildProcess {
  public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // `environment` holds "NAME=value" entries and replaces this process's environment.
    bool start(const std::string& program, const std::vector<std::string>& environment,
               const std::string& workingFolder);
    // SIGTERM, then SIGKILL if the program outlives `grace`; waits for its end.
    void stop(std::chrono::milliseconds grace = std::chrono::seconds(5));
    // The program ended before it was stopped.
    bool hasEnded();

  private:
    pid_t pid_ = -1;
};

}  // namespace tonelark
