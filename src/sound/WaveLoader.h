#pragma once

#include <string>

#include "platform/FileOpener.h"
#include "sound/SampleStore.h"

namespace tonelark {

// Where the loader reports a failure. The window layer shows the text in a modal box
// (OK, no icon, the application's title) and returns once the user dismissed it.
class LoadMessages {
  public:
    virtual ~LoadMessages() = default;
    virtual void showMessage(const std::string& text) = 0;
};

// Loads the WAV file at `path` into `store`; the outcome is store.bLoaded. Failures are
// reported through `messages`, not thrown.
// An empty path releases the block and loads nothing. Every failure shows one message,
// always after the file is closed, and keeps the block (and lTotalFrames) of the last
// good load. A file that loads has nBlockAlign of at least 1 and a block of exactly the
// data chunk's declared size, which is never more than the largest signed 32-bit number;
// the block is marked filled up to the bytes the file really held, and sampleEncoding
// gives the coding named by the format tag (or the extensible format's sub-format).
void LoadWaveFile(SampleStore& store, const std::string& path, LoadMessages& messages);

// The same, opening the file through `opener` (tests and the fuzzer load from memory).
void LoadWaveFile(SampleStore& store, const std::string& path, LoadMessages& messages,
                  const FileOpener& opener);

}  // namespace tonelark
