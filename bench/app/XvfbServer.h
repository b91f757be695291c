#pragma once

#include <sys/types.h>

#include <string>

namespace tonelark {

// A private Xvfb on the first free display, stopped when this goes away. Xvfb dies with
// this process too, so an interrupted run leaves no server behind.
class XvfbServer {
  public:
    XvfbServer() = default;
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // Starts the server and waits until it accepts clients; false when it does not.
    bool start();
    // ":N", or empty before a successful start.
    const std::string& display() const { return display_; }

  private:
    void stop();

    pid_t pid_ = -1;
    std::string display_;
};

}  // namespace tonelark
