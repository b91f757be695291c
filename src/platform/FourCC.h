#pragma once

#include <cstdint>
#include <string_view>

namespace tonelark {

// A four-character code as RIFF stores it: the first character in the lowest byte.
using FourCC = std::uint32_t;

// The code of `text`: its first four characters, blank-padded when shorter, letter case
// kept ("fmt" gives "fmt ").
constexpr FourCC fourCC(std::string_view text) {
    FourCC code = 0;
    for (int i = 0; i < 4; ++i) {
        const auto c = i < static_cast<int>(text.size()) ? static_cast<unsigned char>(text[i])
                                                         : static_cast<unsigned char>(' ');
        code |= static_cast<FourCC>(c) << (8 * i);
    }
    return code;
}

}  // namespace tonelark
