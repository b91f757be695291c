#pragma once

#include <sys/types.h>

#include <string>

namespace tonelark {

// A private D-Bus session bus (dbus-daemon --session) for the programs a benchmark times:
// they start as they do on a desktop, where a session bus is always there, and none of them
// autolaunches one of its own (dbus-launch leaves a window on the X server that outlives
// the program). Ended by its id when this goes.
class SessionBus {
  public:
    SessionBus() = default;
    ~SessionBus();
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    // False when no dbus-daemon could be started.
    bool start();
    // The address for DBUS_SESSION_BUS_ADDRESS.
    const std::string& address() const { return address_; }

  private:
    pid_t pid_ = -1;
    std::string address_;
};

}  // namespace tonelark
