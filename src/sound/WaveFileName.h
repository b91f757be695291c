#pragma once

#include <cstddef>
#include <string>

namespace tonelark {

// Whether `name` (bytes) ends in ".wav", letter case ignored: the files the WAV loader
// reads and the player takes as WAV files only, and the only ones listed while the option
// for all sound files is off. Inline, so that the player module needs no library for it.
inline bool isWaveFileName(const std::string& name) {
    static constexpr char kSuffix[] = ".wav";
    constexpr std::size_t kLength = sizeof kSuffix - 1;
    if (name.size() < kLength) return false;
    for (std::size_t i = 0; i < kLength; ++i) {
        char c = name[name.size() - kLength + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != kSuffix[i]) return false;
    }
    return true;
}

}  // namespace tonelark
