#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace tonelark {

// The format tags of a "fmt " chunk that the program names or reads. Every reader of a
// WAV header takes them from here.
namespace formatTag {
inline constexpr std::uint16_t pcm = 0x0001;
inline constexpr std::uint16_t msAdpcm = 0x0002;
inline constexpr std::uint16_t ieeeFloat = 0x0003;
inline constexpr std::uint16_t aLaw = 0x0006;
inline constexpr std::uint16_t muLaw = 0x0007;
inline constexpr std::uint16_t imaAdpcm = 0x0011;
inline constexpr std::uint16_t gsm610 = 0x0031;
inline constexpr std::uint16_t mpeg = 0x0050;
inline constexpr std::uint16_t mp3 = 0x0055;
inline constexpr std::uint16_t extensible = 0xFFFE;
}  // namespace formatTag

// The extensible format (WAVE_FORMAT_EXTENSIBLE) is 40 bytes long and names its coding in
// a 16-byte GUID at its end.
inline constexpr std::size_t kExtensibleFormatBytes = 40;
inline constexpr std::size_t kSubFormatOffset = 24;
inline constexpr std::size_t kSubFormatBytes = 16;

// The plain format tag that a sub-format GUID carries in its first two bytes, when the
// other 14 are those every tag's GUID shares ({tag-0000-0010-8000-00AA00389B71}); nothing
// for any other GUID, whose coding the program does not know.
std::optional<std::uint16_t> subFormatTag(const std::uint8_t* guid);

}  // namespace tonelark
