#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ByteSource.h"

namespace tonelark {

// What a WAV file's header says about it, read without touching its sample data: the
// RIFF form, the "fmt " chunk and the header of the "data" chunk, found by the same
// search rules as the loader (the data chunk after the format chunk). Reading costs a
// handful of small reads whatever the file's size.
struct WaveFacts {
    // Empty when the header was read; otherwise a short plain reason ("not a WAV file").
    std::string reason;
    std::uint64_t fileSize = 0;

    // The format's tag; for an extensible format, the tag of its sub-format.
    std::uint16_t formatTag = 0;
    bool extensible = false;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint32_t bytesPerSecond = 0;
    std::uint16_t blockAlign = 0;
    // The valid bits of an extensible format when it gives them, else the container's.
    std::uint16_t bitsPerSample = 0;
    // Frames in one block of an ADPCM format; 0 when the format does not say.
    std::uint16_t samplesPerBlock = 0;
    // The bytes of sample data the file really holds: the data chunk's declared size, cut
    // at the end of the file.
    std::uint64_t dataBytes = 0;

    bool readable() const { return reason.empty(); }
    // The length in seconds, when the format tells how to work it out.
    std::optional<double> seconds() const;

    // Opens `path` (native bytes) read-only and reads its header.
    static WaveFacts read(const std::string& path);
    // Reads the header from `source` and closes it.
    static WaveFacts read(std::unique_ptr<ByteSource> source);
};

}  // namespace tonelark
