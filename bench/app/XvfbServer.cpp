#include "XvfbServer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace tonelark {

namespace {

// The server's display number line; empty when the server exits before it listens.
std::string readLine(int fd) {
    std::string text;
    char c = 0;
    for (;;) {
        const ssize_t count = read(fd, &c, 1);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0 || c == '\n') return text;
        text.push_back(c);
    }
}

}  // namespace

XvfbServer::~XvfbServer() {
    stop();
}

bool XvfbServer::start() {
    int fds[2];
    if (pipe(fds) != 0) return false;
    const std::string fdText = std::to_string(fds[1]);
    // -displayfd makes the server pick a free display itself and name it once it listens.
    const char* argv[] = {"Xvfb",      "-displayfd",   fdText.c_str(), "-screen",
                          "0",         "1280x1024x24", "-dpi",         "96",
                          "-nolisten", "tcp",          "-noreset",     nullptr};
    pid_ = fork();
    if (pid_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(fds[0]);
        const int devNull = open("/dev/null", O_RDWR);
        dup2(devNull, STDIN_FILENO);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        execvp(argv[0], const_cast<char* const*>(argv));
        _exit(127);
    }
    close(fds[1]);
    if (pid_ < 0) {
        close(fds[0]);
        return false;
    }
    const std::string text = readLine(fds[0]);
    close(fds[0]);
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) {
        stop();
        return false;
    }
    // Formatted, not concatenated: GCC 12 warns falsely (-Wrestrict) on string assembly here.
    char name[16];
    std::snprintf(name, sizeof name, ":%d", std::atoi(text.c_str()));
    display_ = std::string(name);
    return true;
}

void XvfbServer::stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    display_.clear();
}

}  // namespace tonelark
