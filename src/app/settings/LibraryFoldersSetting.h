#pragma once

#include <string>
#include <vector>

namespace tonelark {

// The library's folders, as the file system's bytes, in the order they were added (key
// "Library Folders" of the settings section). Empty when never saved.
class LibraryFoldersSetting {
  public:
    static std::vector<std::string> read();
    static void write(const std::vector<std::string>& folders);
};

}  // namespace tonelark
