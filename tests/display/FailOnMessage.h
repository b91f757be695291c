#pragma once

// Messages for a load that must succeed: any message the loader shows fails the test.
#include <gtest/gtest.h>

#include <string>

#include "sound/WaveLoader.h"

namespace tonelark::test {

struct FailOnMessage : LoadMessages {
    void showMessage(const std::string& text) override { ADD_FAILURE() << "message " << text; }
};

}  // namespace tonelark::test
