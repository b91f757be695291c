#pragma once

#include <cstddef>
#include <cstdint>

// The functions the sound player module exports: C symbols, so that the program can
// look them up by name after loading the module and no C++ object crosses between them.
// None of them throws.
extern "C" {
// Makes the request that sndPlaySoundA makes, for the `length` bytes at `name` (which
// need not end in a zero byte), for a sound that starts at the file's frame `startFrame`,
// and returns 1 when a name was given, 0 otherwise.
using TonelarkPlayFromEntry = int (*)(const char* name, std::size_t length, std::uint32_t flags,
                                      std::int64_t startFrame);
int tonelark_playFrom(const char* name, std::size_t length, std::uint32_t flags,
                      std::int64_t startFrame);
// 1 while the latest request's sound is still heard, else 0; `frame` gets the file's frame
// heard now, or -1 while that is not known.
using TonelarkPositionEntry = int (*)(std::int64_t* frame);
int tonelark_soundPosition(std::int64_t* frame);
// The gain, 0 to 1, of every sound from now on, the one playing included.
using TonelarkLevelEntry = void (*)(float gain);
void tonelark_setLevel(float gain);
}

namespace tonelark {

inline constexpr const char* kPlayFromEntryName = "tonelark_playFrom";
inline constexpr const char* kPositionEntryName = "tonelark_soundPosition";
inline constexpr const char* kLevelEntryName = "tonelark_setLevel";

}  // namespace tonelark
