#pragma once

#include <string>

#include "SampleStore.h"

namespace tonelark {

// Where the loader reports a failure. The window layer shows the text in a modal box
// (OK, no icon, the application's title) and returns once the user dismissed it.
class LoadMessages {
public:
    virtual ~LoadMessages() = default;
    virtual void showMessage(const std::string& text) = 0;
};

// Loads the WAV file at `path` into `store`. Never throws; the outcome is store.bLoaded.
void LoadWaveFile(SampleStore& store, const std::string& path, LoadMessages& messages);

}  // namespace tonelark
