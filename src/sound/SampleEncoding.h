#pragma once

#include <cstdint>

namespace tonelark {

// How a file's samples are coded, as its format tag names it (for the extensible format,
// the tag carried in its sub-format). The sample width is the format's wBitsPerSample.
enum class SampleEncoding : std::uint8_t {
    other,      // any tag not below: compressed formats, or a sub-format not understood
    pcm,        // tag 1: integers, 8-bit unsigned, wider ones signed
    ieeeFloat,  // tag 3
    aLaw,       // tag 6
    muLaw,      // tag 7
};

}  // namespace tonelark
