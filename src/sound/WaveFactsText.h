#pragma once

#include <cstdint>
#include <string>

#include "sound/WaveFacts.h"

namespace tonelark {

// One line for a tooltip, in UTF-8: "44100 Hz, 16-bit, stereo, 0:01.500, 172.3 KiB"; the
// length reads "length unknown" when the format does not tell it. A file whose header could
// not be read gives its reason alone ("not a WAV file").
std::string describeWaveFacts(const WaveFacts& facts);

// The parts of that line.
std::string describeSampleKind(const WaveFacts& facts);
std::string describeChannels(std::uint16_t channels);
// Minutes, seconds and milliseconds, m:ss.mmm, rounded to the nearest millisecond.
std::string describeLength(double seconds);
// Bytes below 1 KiB, else KiB, MiB or GiB with one decimal.
std::string describeFileSize(std::uint64_t bytes);

}  // namespace tonelark
