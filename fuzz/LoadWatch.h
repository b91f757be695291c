#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "FuzzRequire.h"
#include "WatchedSource.h"
#include "platform/FileOpener.h"
#include "sound/WaveLoader.h"

namespace tonelark {

// What one load did with its file and its messages.
struct LoadWatch {
    int opens = 0;
    SourceWatch source;
    int messages = 0;
};

// Opens the fuzz input, whatever the path, as a watched source.
class InputOpener : public FileOpener {
  public:
    InputOpener(std::span<const std::uint8_t> bytes, LoadWatch& watch)
        : bytes_(bytes), watch_(watch) {}
    std::unique_ptr<ByteSource> open(const std::string&, std::int32_t&) const override {
        ++watch_.opens;
        return std::make_unique<WatchedSource>(bytes_, watch_.source);
    }

  private:
    std::span<const std::uint8_t> bytes_;
    LoadWatch& watch_;
};

// Counts the messages, each of which must come after the file was closed.
class WatchedMessages : public LoadMessages {
  public:
    explicit WatchedMessages(LoadWatch& watch) : watch_(watch) {}
    void showMessage(const std::string&) override {
        require(watch_.source.closes == watch_.opens, "message while the file is open");
        ++watch_.messages;
    }

  private:
    LoadWatch& watch_;
};

// A loader as the fuzz targets drive it.
using Loader = void (*)(SampleStore&, const std::string&, LoadMessages&, const FileOpener&);

// Loading the empty path opens nothing, loads nothing and leaves the store without a block.
inline void requireEmptyPathReleases(SampleStore& store, std::span<const std::uint8_t> input,
                                     Loader load) {
    LoadWatch watch;
    WatchedMessages messages(watch);
    const InputOpener opener(input, watch);
    load(store, "", messages, opener);
    require(watch.opens == 0 && !store.bLoaded && !store.hWaveData.holdsBlock(), "empty path");
}

}  // namespace tonelark
