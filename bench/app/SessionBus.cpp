/*
 * Starts a private dbus-daemon and reads the bus address it prints through a pipe; the destructor
 * sends it SIGTERM and waits for it.
 */
#include "SessionBus.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tonelark {

SessionBus::~SessionBus() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

bool SessionBus::start() {
    int address[2];
    // O_CLOEXEC keeps both ends of the pipe out of the daemon, except the copy dup2 puts on
    // descriptor 3, which stays open across exec.
    if (pipe2(address, O_CLOEXEC) != 0) return false;
    char program[] = "/usr/bin/dbus-daemon";
    char session[] = "--session";
    char nofork[] = "--nofork";
    char nopidfile[] = "--nopidfile";
    char print[] = "--print-address=3";
    char* const argv[] = {program, session, nofork, nopidfile, print, nullptr};
    pid_ = fork();
    if (pid_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        const int devNull = open("/dev/null", O_RDWR);
        dup2(devNull, STDIN_FILENO);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        dup2(address[1], 3);
        execv(argv[0], argv);
        _exit(127);
    }
    // With the write end closed here, the read loop sees end of file once the daemon exits or
    // closes descriptor 3.
    close(address[1]);
    if (pid_ < 0) {
        close(address[0]);
        return false;
    }
    // The daemon writes its address, then a newline, once it listens.
    char buffer[512];
    ssize_t got = 0;
    while (address_.find('\n') == std::string::npos &&
           (got = read(address[0], buffer, sizeof buffer)) > 0) {
        address_.append(buffer, static_cast<std::size_t>(got));
    }
    close(address[0]);
    const std::size_t end = address_.find('\n');
    if (end == std::string::npos) {
        address_.clear();
        return false;
    }
    // Keeps only the address, dropping the newline and anything read after it.
    address_.resize(end);
    return true;
}

}  // namespace tonelark
