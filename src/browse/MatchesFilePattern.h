#pragma once

#include <string>

namespace tonelark {

// True when a file named `name` (the listing's bytes) is one the file list shows: its
// pattern "*.wav", letter case ignored.
bool MatchesFilePattern(const std::string& name);

}  // namespace tonelark
