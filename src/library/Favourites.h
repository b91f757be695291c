#pragma once

#include <memory>
#include <string>
#include <vector>

#include "library/Sqlite.h"

namespace tonelark {

// The starred files: the user's own data, kept in "favourites.sqlite" in its folder (never
// in the cache), keyed by the files' path bytes, so that they outlive the index, restarts
// and library folders taken away. Two processes may star files at once.
class Favourites {
  public:
    enum class State {
        ready,
        // The file could not be opened or written, or is not a favourites file: starring
        // works for this run only, and the file is left as it was.
        inMemory,
    };

    explicit Favourites(const std::string& folder);
    ~Favourites();
    Favourites(const Favourites&) = delete;
    Favourites& operator=(const Favourites&) = delete;

    State state() const { return state_; }
    bool starred(const std::string& path);
    // Stars an unstarred file or unstars a starred one; gives whether it is starred now.
    bool toggle(const std::string& path);
    // Every starred path, in the order they were starred.
    std::vector<std::string> all();

  private:
    bool open(const std::string& uri, int flags);

    State state_ = State::ready;
    std::unique_ptr<SqliteConnection> db_;
};

}  // namespace tonelark
