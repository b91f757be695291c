#pragma once

#include <cstdint>

#include "SampleStore.h"

namespace tonelark {

// Turn frame n of the loaded block into values in [-1, 1). 16-bit samples are signed
// little-endian / 32768; 8-bit samples are unsigned, (byte - 128) / 128.
// A frame whose bytes are not all inside the block reads nothing and gives 0.
void ReadMono16(const SampleStore& store, std::int32_t n, double& s);
void ReadMono8(const SampleStore& store, std::int32_t n, double& s);
void ReadStereo16(const SampleStore& store, std::int32_t n, double& s1, double& s2);
void ReadStereo8(const SampleStore& store, std::int32_t n, double& s1, double& s2);

}  // namespace tonelark
