#pragma once

#include <string>
#include <vector>

#include "sound/WaveLoader.h"

namespace tonelark {

// What happened during a load, in order: "open <path>", "open failed", "close",
// "message <text>". Lets a test see that the file was closed once, before the message.
using EventLog = std::vector<std::string>;

// Records the loader's messages in the log that the files write to.
class LoggedMessages : public LoadMessages {
  public:
    explicit LoggedMessages(EventLog& log) : log_(log) {}
    void showMessage(const std::string& text) override { log_.push_back("message " + text); }

  private:
    EventLog& log_;
};

}  // namespace tonelark
