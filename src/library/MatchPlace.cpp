#include "library/MatchPlace.h"

#include <algorithm>
#include <string_view>

namespace tonelark {

namespace {

bool startsOne(const std::string& queryWord, const std::vector<std::string>& words) {
    return std::any_of(words.begin(), words.end(), [&](const std::string& word) {
        return std::string_view(word).starts_with(queryWord);
    });
}

}  // namespace

bool everyWordStartsOne(const std::vector<std::string>& query,
                        const std::vector<std::string>& words) {
    return std::all_of(query.begin(), query.end(),
                       [&](const std::string& queryWord) { return startsOne(queryWord, words); });
}

std::optional<MatchPlace> matchPlace(const std::vector<std::string>& query,
                                     const std::vector<std::string>& name,
                                     const std::vector<std::string>& description,
                                     const std::vector<std::string>& folders) {
    MatchPlace place = MatchPlace::name;
    for (const std::string& word : query) {
        if (startsOne(word, name)) continue;
        if (startsOne(word, description)) {
            place = std::max(place, MatchPlace::description);
        } else if (startsOne(word, folders)) {
            place = MatchPlace::folder;
        } else {
            return std::nullopt;
        }
    }
    return place;
}

}  // namespace tonelark
