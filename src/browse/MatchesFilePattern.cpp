/*
 * Extension tests on raw name bytes, ASCII letter case ignored.
 */
#include "browse/MatchesFilePattern.h"

namespace tonelark {

bool HasExtension(const std::string& name, const std::string& extension) {
    // Leaves room for the dot: for "a.WAV" and "wav", dot is 5-3-1 = 1. ".wav" still matches, with
    // dot 0.
    if (name.size() <= extension.size()) return false;
    const std::size_t dot = name.size() - extension.size() - 1;
    if (name[dot] != '.') return false;
    for (std::size_t i = 0; i < extension.size(); ++i) {
        char c = name[dot + 1 + i];
        // Only ASCII capitals fold, so `extension` must be lower case.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != extension[i]) return false;
    }
    return true;
}

bool MatchesFilePattern(const std::string& name) {
    return HasExtension(name, "wav");
}

}  // namespace tonelark
