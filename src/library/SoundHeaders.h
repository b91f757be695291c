#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ByteSource.h"

namespace tonelark {

// What the index keeps of a sound file's header: its embedded description and the line
// its facts tooltip shows.
struct SoundHeaders {
    std::string description;
    std::string facts;

    // Opens `path` (native bytes) once and reads both from its header, as a WAV file when
    // its name ends in ".wav", else through libsndfile. A file that cannot be opened gives
    // the reason as its facts.
    static SoundHeaders read(const std::string& path);
    // The same for `name` in the open folder `folderFd`, a regular file of `listedSize`
    // bytes as its folder's listing found it.
    static SoundHeaders readIn(int folderFd, const std::string& name, std::uint64_t listedSize);
    // The same from an opened source, which it closes.
    static SoundHeaders read(std::unique_ptr<ByteSource> source, bool wave);
};

}  // namespace tonelark
