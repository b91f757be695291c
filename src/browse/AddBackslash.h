#pragma once

#include <string>

namespace tonelark {

// The separator the file system uses between folder names on this platform.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// Returns path with one separator appended, unless its last character already is that
// separator. Only `separator` counts: any other character, the other slash included, gets
// one appended. An empty path gives the separator alone.
std::string AddBackslash(const std::string& path, char separator = kPathSeparator);

}  // namespace tonelark
