#pragma once

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "library/Favourites.h"

namespace tonelark {

// The favourites as both lists ask them, on the window's thread: which paths are starred
// (asked at every paint, so held in memory), and starring. Opened when first asked, so
// that a start that never needs them does not open their database.
class StarredFiles {
  public:
    explicit StarredFiles(std::string folder);

    bool starred(const std::string& path);
    // Stars or unstars; gives whether the file is starred now.
    bool toggle(const std::string& path);
    // In the order they were starred.
    std::vector<std::string> all();
    // The favourites' file could not be used: they last for this run only.
    bool inMemory();

  private:
    Favourites& favourites();

    std::string folder_;
    std::unique_ptr<Favourites> favourites_;
    std::unordered_set<std::string> paths_;
};

}  // namespace tonelark
