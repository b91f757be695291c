#pragma once

#include <string>

#include "platform/PathRules.h"

namespace tonelark {

// Whether `name` (bytes) ends in ".wav", letter case ignored: the files the WAV loader
// reads and the player takes as WAV files only, and the only ones listed while the option
// for all sound files is off. Inline, so that the player module needs no library for it.
inline bool isWaveFileName(const std::string& name) {
    return hasExtension(name, kWaveExtension);
}

}  // namespace tonelark
