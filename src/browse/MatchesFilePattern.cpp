#include "browse/MatchesFilePattern.h"

namespace tonelark {

// "*.wav" on the name's bytes: anything ending in ".wav", letter case ignored.
bool MatchesFilePattern(const std::string& name) {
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
