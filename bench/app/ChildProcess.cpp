/*
 * Runs one program in a forked child with its standard streams on /dev/null; pid_ is the child's
 * id until it is reaped and -1 otherwise, which turns hasEnded and stop into no-ops.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

namespace tonelark {

ChildProcess::~ChildProcess() {
    stop();
}

bool ChildProcess::start(const std::string& program, const std::vector<std::string>& environment,
                         const std::string& workingFolder) {
    // Everything the child needs is built before the fork: only exec-safe calls after it.
    std::vector<char*> envp;
    for (const auto& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    char* const argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_ = fork();
    if (pid_ == 0) {
        // The kernel sends the child SIGKILL when the thread that forked it exits.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        const int devNull = open("/dev/null", O_RDWR);
        dup2(devNull, STDIN_FILENO);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        // Exit status 126 marks a failed chdir and 127 a failed execve.
        if (chdir(workingFolder.c_str()) != 0) _exit(126);
        execve(argv[0], argv, envp.data());
        _exit(127);
    }
    return pid_ > 0;
}

bool ChildProcess::hasEnded() {
    if (pid_ <= 0) return true;
    // With WNOHANG, waitpid returns 0 while the child still runs; once it returns the child's id,
    // the child is reaped.
    if (waitpid(pid_, nullptr, WNOHANG) != pid_) return false;
    pid_ = -1;
    return true;
}

void ChildProcess::stop(std::chrono::milliseconds grace) {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + grace;
    // Polls every 2 ms until the child ends or the grace period passes.
    while (!hasEnded()) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

}  // namespace tonelark
