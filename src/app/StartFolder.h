#pragma once

#include <string>

namespace tonelark {

// The folder start-up opens for a saved default path: the path itself when it is an
// existing folder, else the nearest existing folder above it, else `programFolder`
// (also for an empty or relative path, which names no drive). Never fails.
std::string StartFolder(const std::string& savedPath, const std::string& programFolder);

}  // namespace tonelark
