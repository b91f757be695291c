#include "app/find/StarredFiles.h"

#include <utility>

namespace tonelark {

StarredFiles::StarredFiles(std::string folder) : folder_(std::move(folder)) {}

Favourites& StarredFiles::favourites() {
    if (!favourites_) {
        favourites_ = std::make_unique<Favourites>(folder_);
        for (std::string& path : favourites_->all()) paths_.insert(std::move(path));
    }
    return *favourites_;
}

bool StarredFiles::starred(const std::string& path) {
    favourites();
    return paths_.count(path) != 0;
}

bool StarredFiles::toggle(const std::string& path) {
    const bool now = favourites().toggle(path);
    if (now)
        paths_.insert(path);
    else
        paths_.erase(path);
    return now;
}

// Read afresh: another Tonelark may have starred files meanwhile.
std::vector<std::string> StarredFiles::all() {
    std::vector<std::string> paths = favourites().all();
    paths_ = std::unordered_set<std::string>(paths.begin(), paths.end());
    return paths;
}

bool StarredFiles::inMemory() {
    return favourites().state() == Favourites::State::inMemory;
}

}  // namespace tonelark
