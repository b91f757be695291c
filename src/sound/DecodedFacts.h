#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ByteSource.h"

namespace tonelark {

// What libsndfile tells of a sound file that is not WAV when it opens it: its container and
// coding, rate, channels and length, read from the header without decoding any audio.
struct DecodedFacts {
    // Empty when the header was read; otherwise libsndfile's reason in plain words.
    std::string reason;
    std::uint64_t fileSize = 0;
    // libsndfile's format: the container in its major part, the coding in its minor part.
    int format = 0;
    int channels = 0;
    int sampleRate = 0;
    // Frames the header declares; 0 when it does not tell.
    std::int64_t frames = 0;

    bool readable() const { return reason.empty(); }

    // Opens `path` (native bytes) read-only and reads its header.
    static DecodedFacts read(const std::string& path);
    // Reads the header from `source` and closes it.
    static DecodedFacts read(std::unique_ptr<ByteSource> source);
};

// One line for a tooltip, in UTF-8: "FLAC, 24-bit, 44100 Hz, stereo, 0:01.500, 172.3 KiB".
// A file whose header could not be read gives its reason alone.
std::string describeDecodedFacts(const DecodedFacts& facts);

// The container and coding as a listener names them: "FLAC, 24-bit", "AIFF, 16-bit",
// "Ogg Vorbis", "MP3".
std::string describeSoundKind(int format);

}  // namespace tonelark
