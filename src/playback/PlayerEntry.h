#pragma once

#include <cstddef>
#include <cstdint>

// The one function the sound player module exports: a C symbol, so that the program can
// look it up by name after loading the module and no C++ object crosses between them.
// It makes the request that sndPlaySoundA makes, for the `length` bytes at `name` (which
// need not end in a zero byte), and returns 1 when a name was given, 0 otherwise. It
// never throws.
extern "C" {
using TonelarkPlayerEntry = int (*)(const char* name, std::size_t length, std::uint32_t flags);
int tonelark_sndPlaySound(const char* name, std::size_t length, std::uint32_t flags);
}

namespace tonelark {

inline constexpr const char* kPlayerEntryName = "tonelark_sndPlaySound";

}  // namespace tonelark
