#pragma once

#include <string>

namespace tonelark {

// Where the library's files live, as the XDG base directories say: the index is a cache,
// the favourites are the user's data. Both folders are "Tonelark" below the base.
// $XDG_CACHE_HOME/Tonelark, else ~/.cache/Tonelark.
std::string indexFolder();
// $XDG_DATA_HOME/Tonelark, else ~/.local/share/Tonelark.
std::string favouritesFolder();

// Makes `folder` and the folders above it that are missing (mode 0700 for new ones);
// false when it cannot.
bool makeFolders(const std::string& folder);

// True when nothing is at `path` any more (or a folder on its way is not one). A file that
// cannot be looked at for another reason (a share answering with an error) is not gone.
bool isGone(const std::string& path);

}  // namespace tonelark
