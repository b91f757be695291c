#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "library/FoundSound.h"
#include "library/IndexFile.h"
#include "library/Sqlite.h"

namespace tonelark {

// Answers queries from the index, on the caller's thread, through a connection of its own:
// it reads the last committed state and never waits for a scanner writing meanwhile. A
// query the index could not answer (another process held it) is "not answered"; the next
// one tries again, on a new connection when the last could not be made ready.
class LibraryIndex {
  public:
    explicit LibraryIndex(const IndexFile& file);
    ~LibraryIndex();
    LibraryIndex(const LibraryIndex&) = delete;
    LibraryIndex& operator=(const LibraryIndex&) = delete;

    // The sounds every word of `query` matches (queryWords), ranked by where they matched
    // and then in natural order of their names; at most `limit` of them shown, with their
    // id, name and place only. An empty query finds nothing.
    FoundSounds find(std::string_view query, std::size_t limit);
    // The same, given up part way once `givenUp` says so (asked now and then): a query of
    // one letter ranks a good part of the library, and the next keystroke need not wait
    // for it. A query given up is not answered.
    using GivenUp = std::function<bool()>;
    FoundSounds find(std::string_view query, std::size_t limit, const GivenUp& givenUp);

    // Fills in the rest of a sound found (its path, folder, description, facts, size and
    // time). False when the index no longer holds it.
    bool complete(FoundSound& sound);
    // The same for sounds[from] up to sounds[to], in one read of the index.
    void complete(std::vector<FoundSound>& sounds, std::size_t from, std::size_t to);

    // The same among `paths` alone (the favourites), indexed or not: an empty query lists
    // them all. A path whose file is gone is listed as missing. The sounds are complete.
    FoundSounds findAmong(std::string_view query, const std::vector<std::string>& paths,
                          std::size_t limit);

    // Reads every name once, so that the first queries find the pages they rank by
    // mapped and cached rather than wait for them.
    void warm();

    // How many sound files the index holds.
    std::int64_t fileCount();

  private:
    struct Statements;

    // Connects again when the statements could not be prepared; false when they still
    // cannot be.
    bool connect();

    IndexFile file_;
    std::unique_ptr<SqliteConnection> db_;
    std::unique_ptr<Statements> statements_;
};

}  // namespace tonelark
