#pragma once

#include <cstdint>

#include "sound/SampleStore.h"

namespace tonelark {

// Turn frame n of the loaded block into values between -1 and 1. Each reader reads the
// first sample of the frame (mono) or its first two (stereo), of one kind:
// - 16-bit: signed little-endian / 32768; 8-bit: unsigned, (byte - 128) / 128.
// - 24-bit and 32-bit: signed little-endian / 2^23 and / 2^31, so that full scale is
//   as far from zero as in a 16-bit file.
// - 32-bit and 64-bit float: the value itself, held to [-1, 1]; NaN gives 0.
// - mu-law and A-law: one byte, decoded as G.711 does to a 16-bit value, / 32768.
// A frame whose bytes are not all inside the block reads nothing and gives 0.
void ReadMono16(const SampleStore& store, std::int32_t n, double& s);
void ReadMono8(const SampleStore& store, std::int32_t n, double& s);
void ReadStereo16(const SampleStore& store, std::int32_t n, double& s1, double& s2);
void ReadStereo8(const SampleStore& store, std::int32_t n, double& s1, double& s2);

void ReadMono24(const SampleStore& store, std::int32_t n, double& s);
void ReadStereo24(const SampleStore& store, std::int32_t n, double& s1, double& s2);
void ReadMono32(const SampleStore& store, std::int32_t n, double& s);
void ReadStereo32(const SampleStore& store, std::int32_t n, double& s1, double& s2);
void ReadMonoFloat32(const SampleStore& store, std::int32_t n, double& s);
void ReadStereoFloat32(const SampleStore& store, std::int32_t n, double& s1, double& s2);
void ReadMonoFloat64(const SampleStore& store, std::int32_t n, double& s);
void ReadStereoFloat64(const SampleStore& store, std::int32_t n, double& s1, double& s2);
void ReadMonoMuLaw(const SampleStore& store, std::int32_t n, double& s);
void ReadStereoMuLaw(const SampleStore& store, std::int32_t n, double& s1, double& s2);
void ReadMonoALaw(const SampleStore& store, std::int32_t n, double& s);
void ReadStereoALaw(const SampleStore& store, std::int32_t n, double& s1, double& s2);

}  // namespace tonelark
