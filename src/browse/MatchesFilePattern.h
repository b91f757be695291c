#pragma once

#include <string>

namespace tonelark {

// True when the name's bytes end in a dot and `extension` (lower case), letter case
// ignored.
bool HasExtension(const std::string& name, const std::string& extension);

// True when a file named `name` (the listing's bytes) is one the file list shows by
// default: its pattern "*.wav", letter case ignored.
bool MatchesFilePattern(const std::string& name);

}  // namespace tonelark
