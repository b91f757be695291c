#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "library/MatchPlace.h"

namespace tonelark {

// One sound a query found. A query gives the first three fields of each sound it ranks;
// LibraryIndex::complete() gives the rest, for the sounds a list shows.
struct FoundSound {
    std::int64_t id = 0;  // its row in the index; 0 for a favourite the index does not hold
    std::string name;     // the file's name, bytes
    MatchPlace place = MatchPlace::name;
    bool completed = false;

    std::string path;  // the file's full path, in the file system's bytes
    // Its folder below the library folder ("/Doors/Wood", "" for the library folder
    // itself); for a favourite outside every library folder, its whole folder.
    std::string folder;
    std::string description;
    std::string facts;  // the facts tooltip's line, as the index holds it
    std::int64_t size = 0;
    std::int64_t mtime = 0;  // nanoseconds since 1970
    bool missing = false;    // a favourite whose file is gone
};

// The answer to a query: the first sounds in rank order and how many matched in all.
struct FoundSounds {
    std::vector<FoundSound> shown;
    std::size_t total = 0;
    // False when the index could not be read just now (then nothing was found; ask again).
    bool answered = true;
};

}  // namespace tonelark
