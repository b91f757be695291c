#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tonelark {

// Where a file matched a query, in the order results are ranked: files whose name alone
// holds every query word first, then those that need their embedded description too, then
// those that need the names of their folders.
enum class MatchPlace { name = 0, description = 1, folder = 2 };

// True when every query word is the start of one of `words` (an empty query matches).
bool everyWordStartsOne(const std::vector<std::string>& query,
                        const std::vector<std::string>& words);

// Where a file with these words matches the query, or nothing when some query word starts
// no word of its name, description or folders.
std::optional<MatchPlace> matchPlace(const std::vector<std::string>& query,
                                     const std::vector<std::string>& name,
                                     const std::vector<std::string>& description,
                                     const std::vector<std::string>& folders);

// How well a name that holds every query word matches the query, as bytes that sort the
// better match first, for a key
// that the name's natural order then completes: every query word that is a whole word of
// the name (or a whole run of them: "varibreaks" in VariBreaks) before one it only begins;
// then the query's words in the name's order; then fewer other words in the name ("Kick"
// before "Kick Drum Tail Long"). `query` as typed and `stems`, its words' stems (what found
// the name); `parts` are the name's (nameParts). Appended to `key`.
void appendMatchRank(const std::vector<std::string>& query, const std::vector<std::string>& stems,
                     const std::vector<std::string>& parts, std::string& key);

}  // namespace tonelark
