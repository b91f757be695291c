#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "playback/PlaySound.h"
#include "playback/PlayerEntry.h"

namespace tonelark {

// The sound player as a module loaded at the first request that has something to play,
// so that the program does not map SDL2, libsndfile and the thirty-odd libraries behind
// them while it starts. The candidates are tried in order; a candidate that is not an
// absolute path is skipped, so that neither the current folder nor the loader's search
// path can decide which code is run. When no candidate loads, the request plays nothing
// and the next one tries again; the first such request writes one line to standard error
// naming each file tried and why it failed. Once loaded the module stays for the life of
// the process: its worker thread may be playing when this object goes.
class PlayerModule {
  public:
    explicit PlayerModule(std::vector<std::filesystem::path> candidates);
    PlayerModule(const PlayerModule&) = delete;
    PlayerModule& operator=(const PlayerModule&) = delete;

    // The program's own module: next to the executable (where the build puts it), then
    // where it is installed, lib/tonelark beside the executable's bin folder. Empty when
    // the executable's path cannot be had.
    static std::vector<std::filesystem::path> defaultCandidates();

    // As sndPlaySoundA: returns whether a name was given, whether or not it plays. An
    // empty name (stop) while the module is not loaded has nothing to stop, so it does
    // not load it.
    bool request(const std::string& name, std::uint32_t flags, std::int64_t startFrame = 0);

    // Nothing plays while the module is not loaded: that is answered without loading it.
    SoundPosition position() const;

    // Kept here until the module loads, and handed to it then.
    void setLevel(float gain);

    bool loaded() const { return entries_.load() != nullptr; }

    // What the program calls in a loaded module; all of them or the module is not used.
    struct Entries {
        TonelarkPlayFromEntry playFrom = nullptr;
        TonelarkPositionEntry position = nullptr;
        TonelarkLevelEntry setLevel = nullptr;
    };

  private:
    const Entries* loadEntries();

    const std::vector<std::filesystem::path> candidates_;
    std::mutex loading_;
    Entries loadedEntries_;
    std::atomic<const Entries*> entries_{nullptr};
    std::atomic<float> level_{1.0f};
    bool reportedMissing_ = false;  // guarded by loading_
};

}  // namespace tonelark
