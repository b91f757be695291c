/*
 * Decides how a file's words match a query. It checks whether every query word begins some word of
 * the file's name, description or folders, and finds the furthest of those places that a match
 * needed. For names, it builds the bytes that rank one match against another. All matching is by
 * prefix through startsOne, and appendMatchRank also tests whole words through wholeAt.
 */
#include "library/MatchPlace.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace tonelark {

namespace {

bool startsOne(const std::string& queryWord, const std::vector<std::string>& words) {
    return std::any_of(words.begin(), words.end(), [&](const std::string& word) {
        return std::string_view(word).starts_with(queryWord);
    });
}

// Marks a query word found at no part; it is larger than any part index.
constexpr std::size_t kNowhere = static_cast<std::size_t>(-1);

// Whether `queryWord` is parts[at], or parts[at] and the ones after it run together.
bool wholeAt(const std::string& queryWord, const std::vector<std::string>& parts, std::size_t at) {
    std::size_t matched = 0;
    for (std::size_t i = at; i < parts.size() && matched < queryWord.size(); ++i) {
        // Past the query word's end, compare uses the shorter rest, so a part longer than what
        // remains fails here.
        if (queryWord.compare(matched, parts[i].size(), parts[i]) != 0) return false;
        matched += parts[i].size();
    }
    // True only when the parts use up the word exactly: "varibreaks" over "vari", "breaks" from 0
    // matches 4 characters, then 10.
    return matched == queryWord.size();
}

// Each count takes one key byte, so any count above 255 sorts as 255.
std::uint8_t clampedByte(std::size_t value) {
    return static_cast<std::uint8_t>(std::min<std::size_t>(value, 255));
}

}  // namespace

void appendMatchRank(const std::vector<std::string>& query, const std::vector<std::string>& stems,
                     const std::vector<std::string>& parts, std::string& key) {
    std::size_t notWhole = 0;
    bool inOrder = true;
    std::size_t last = 0;
    for (std::size_t w = 0; w < query.size(); ++w) {
        const std::string& word = query[w];
        // A word without a stem starts parts by itself.
        const std::string& stem = w < stems.size() ? stems[w] : word;
        std::size_t whole = kNowhere;
        std::size_t begun = kNowhere;
        // The loop stops at the first whole match; begun keeps only the first part the stem
        // starts, as the fallback position.
        for (std::size_t i = 0; i < parts.size() && whole == kNowhere; ++i) {
            if (wholeAt(word, parts, i)) whole = i;
            if (begun == kNowhere && std::string_view(parts[i]).starts_with(stem)) begun = i;
        }
        if (whole == kNowhere) ++notWhole;
        const std::size_t at = whole != kNowhere ? whole : begun;
        if (at == kNowhere) continue;  // found in the description or the folders
        // last starts at 0, so the first word found never breaks the order.
        if (at < last) inOrder = false;
        last = at;
    }
    // Smaller bytes sort first: query "kick" gives 0, 0, 3 against kick, drum, tail, long, and 0,
    // 0, 0 against kick alone.
    key += static_cast<char>(clampedByte(notWhole));
    key += static_cast<char>(inOrder ? 0 : 1);
    key += static_cast<char>(
        clampedByte(parts.size() > query.size() ? parts.size() - query.size() : 0));
}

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
        // Each word counts at the first place it starts a word in, so the file's place is the
        // furthest any word needed.
        if (startsOne(word, name)) continue;
        if (startsOne(word, description)) {
            place = std::max(place, MatchPlace::description);
        } else if (startsOne(word, folders)) {
            // folder is the last place, so no max is needed.
            place = MatchPlace::folder;
        } else {
            return std::nullopt;
        }
    }
    return place;
}

}  // namespace tonelark
