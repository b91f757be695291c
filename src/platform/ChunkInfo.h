#pragma once

#include <cstdint>

#include "platform/FourCC.h"

namespace tonelark {

// What a search of the RIFF services found: the layout of a chunk record, five 32-bit
// fields. Before a search the caller puts the key in (ckid, or fccType for a RIFF form);
// after a failed search the content is not to be relied on.
struct ChunkInfo {
    FourCC ckid = 0;
    // The data size as the header declares it, without header and pad byte; for a RIFF
    // form it counts the form type. Held signed, as the rest of the program reads it.
    std::int32_t cksize = 0;
    // Form type of a RIFF chunk; 0 for other chunks.
    FourCC fccType = 0;
    // File offset of the chunk's data (for a RIFF form, of its form type).
    std::uint32_t dwDataOffset = 0;
    std::uint32_t dwFlags = 0;
};

}  // namespace tonelark
