/*
 * Recognises sub-format GUIDs of the shared form and gives back the tag held little-endian in
 * their first two bytes.
 */
#include "sound/WaveFormatTags.h"

#include <algorithm>
#include <array>

#include "platform/LittleEndian.h"

namespace tonelark {

std::optional<std::uint16_t> subFormatTag(const std::uint8_t* guid) {
    static constexpr std::array<std::uint8_t, kSubFormatBytes - 2> kSharedTail = {
        0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    // The comparison starts two bytes in, past the tag itself.
    if (!std::equal(kSharedTail.begin(), kSharedTail.end(), guid + 2)) return std::nullopt;
    return littleEndian16(guid);
}

}  // namespace tonelark
