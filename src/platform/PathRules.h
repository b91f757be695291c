#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tonelark {

// The few rules about names and paths that the file list, the library's scanner and index,
// the loader and the player must all read the same way. Standard C++ only, header only, so
// that every layer (and the player module) can include it.

// The extension of WAV files, lower case and without the dot: what the file list shows
// unless told otherwise.
inline constexpr std::string_view kWaveExtension = "wav";

// `name` in `folder`, with one '/' between them; `name` alone when `folder` is empty.
inline std::string joinPath(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder.back() == '/') return folder + name;
    return folder + '/' + name;
}

// Entries the file list does not show, so neither does anything that leads into folders
// the user browses (the library's scan): dot-files and dot-folders ("." and ".." too).
inline bool isHiddenEntry(std::string_view name) {
    return name.empty() || name.front() == '.';
}

// Whether `name` (bytes) ends in a dot and `extension` (lower case, no dot), letter case
// of the name ignored.
inline bool hasExtension(std::string_view name, std::string_view extension) {
    if (name.size() <= extension.size()) return false;
    const std::size_t dot = name.size() - extension.size() - 1;
    if (name[dot] != '.') return false;
    for (std::size_t i = 0; i < extension.size(); ++i) {
        char c = name[dot + 1 + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != extension[i]) return false;
    }
    return true;
}

}  // namespace tonelark
