/*
 * Answers --find and --favourites with no window by joining the words into one query, gathering
 * matching paths from the library index, and printing each followed by a newline or a NUL byte.
 * --favourites searches only the starred sounds and does not rescan. --find first rescans the
 * library folders, then keeps only the sounds the index could complete. The status is 0 when
 * anything was printed, 1 when nothing was, and 2 when there are no library folders or the index
 * cannot be read.
 */
#include "app/start/FindCommand.h"

#include <chrono>
#include <filesystem>
#include <limits>
#include <ostream>
#include <vector>

#include "app/find/SoundFilesScanner.h"
#include "app/settings/AllSoundFilesSetting.h"
#include "app/settings/LibraryFoldersSetting.h"
#include "library/Favourites.h"
#include "library/LibraryIndex.h"
#include "sound/SoundFileNames.h"

namespace tonelark {

namespace {

// Every sound found is printed, not the first thousand a list shows.
constexpr std::size_t kAll = std::numeric_limits<std::size_t>::max();
// How long the scan may take before what the index already holds is printed.
constexpr auto kScanLimit = std::chrono::seconds(60);

// Each word is followed by one space, so {"kick", "808"} gives "kick 808 ", and no words give an
// empty query.
std::string queryOf(const std::vector<std::string>& words) {
    std::string query;
    for (const std::string& word : words) query += word + ' ';
    return query;
}

// Scans what changed in the library folders.
void rescan(const IndexFile& index, const std::vector<std::string>& folders, std::ostream& errors) {
    const auto scanner =
        makeSoundFilesScanner(index, listedExtensions(AllSoundFilesSetting::read()));
    scanner->scan(folders);
    // A scan that is still busy after kScanLimit (60 s) is only reported; the search goes on with
    // what the index holds by then.
    if (!scanner->waitUntilIdle(kScanLimit)) {
        errors << "tonelark: a library folder does not answer; printing what was found before\n";
    }
}

}  // namespace

int FindCommand::run(const CommandLine& line, const Places& places, std::ostream& out,
                     std::ostream& errors) {
    const std::string query = queryOf(line.words());
    std::vector<std::string> paths;
    if (line.request() == CommandLine::Request::printFavourites) {
        // Printing them must not make a favourites file where there is none.
        if (!std::filesystem::exists(places.favouritesFolder + "/favourites.sqlite")) return 1;
        const IndexFile index = IndexFile::open(places.indexFolder);
        Favourites favourites(places.favouritesFolder);
        LibraryIndex library(index);
        // kAll puts no cap on the results, and each path is moved out because the found sound is
        // not used again.
        for (FoundSound& sound : library.findAmong(query, favourites.all(), kAll).shown)
            paths.push_back(std::move(sound.path));
    } else {
        const std::vector<std::string> folders = LibraryFoldersSetting::read();
        // This is checked before the index is opened, so a line refused here touches no index
        // file.
        if (folders.empty()) {
            errors
                << "tonelark: no library folders yet (Find Sounds > Library Folders adds them)\n";
            return 2;
        }
        const IndexFile index = IndexFile::open(places.indexFolder);
        rescan(index, folders, errors);
        LibraryIndex library(index);
        FoundSounds found = library.find(query, kAll);
        if (!found.answered) {
            errors << "tonelark: the library's index could not be read\n";
            return 2;
        }
        // The whole range from 0 to size() is completed, and the loop below drops every sound the
        // index could not complete.
        library.complete(found.shown, 0, found.shown.size());
        for (FoundSound& sound : found.shown) {
            if (sound.completed) paths.push_back(std::move(sound.path));
        }
    }
    const char end = line.nulSeparated() ? '\0' : '\n';
    for (const std::string& path : paths) out << path << end;
    out.flush();
    // Status 0 means at least one path was printed and 1 means none matched; errors have already
    // returned 2.
    return paths.empty() ? 1 : 0;
}

}  // namespace tonelark
