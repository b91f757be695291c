/*
 * Tests for the search-word functions. searchWords splits text at separators, digits and case
 * changes, folds it to lower case without accents, and adds a joined word for each run of
 * case-change parts. queryWords splits the same way but never at a case change, wordStem takes
 * plain endings off, and nameWords leaves out the extension. matchPlace takes those word lists and
 * reports which place the words needed, or nothing when a word starts no word anywhere.
 * appendMatchRank and naturalSortKey build the byte keys that order results within a place.
 */
#include "library/SearchWords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "library/MatchPlace.h"

namespace tonelark {
namespace {

using Words = std::vector<std::string>;

// Traced example: "DoorCreak2" splits at the lower-to-upper change into "door" and "creak", adds
// the joined run "doorcreak", then "2" from the digit run. In "VariBreaks_01 HipHop" the
// underscore and the space each end a run, so every run gets its own joined word.
TEST(SearchWordsTest, SplitsAndFoldsTextIntoWords) {
    struct Case {
        const char* label;
        std::string text;
        Words words;
    };
    const Case cases[] = {
        {"underscores and dashes", "Creaky_Door-03", {"creaky", "door", "03"}},
        {"lower to upper case: the parts, then the whole run",
         "DoorCreak2",
         {"door", "creak", "doorcreak", "2"}},
        {"runs end at separators",
         "VariBreaks_01 HipHop",
         {"vari", "breaks", "varibreaks", "01", "hip", "hop", "hiphop"}},
        {"upper run stays one word", "BIG_Hit", {"big", "hit"}},
        {"upper then lower stays", "Door", {"door"}},
        {"digits between letters", "take12b", {"take", "12", "b"}},
        {"dots and spaces", "a.b  c", {"a", "b", "c"}},
        {"punctuation only", " -_.!()", {}},
        {"empty", "", {}},
        {"accents dropped (UTF-8)", "B\xC3\xA4sse \xC3\x89T\xC3\x89", {"basse", "ete"}},
        {"accents dropped (Latin-1 bytes)", "B\xE4sse", {"basse"}},
        {"ligatures spelled out",
         "\xC3\x86ther Stra\xC3\x9F"
         "e",
         {"aether", "strasse"}},
        {"Latin Extended-A",
         "\xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         {"lodz"}},
        {"Cyrillic lower-cased",
         "\xD0\x94\xD0\xB2\xD0\xB5\xD1\x80\xD1\x8C",
         {"\xD0\xB4\xD0\xB2\xD0\xB5\xD1\x80\xD1\x8C"}},
        {"caseless letters kept", "\xE9\x9F\xB3_x", {"\xE9\x9F\xB3", "x"}},
        {"general punctuation splits",
         "door\xE2\x80\x94"
         "creak",
         {"door", "creak"}},
        {"invalid UTF-8 read as Latin-1",
         "a\xFF"
         "b\xC3",
         {"ayb", "a", "ayba"}},
        {"overlong form is Latin-1 too", "x\xC0\xAFy", {"x", "a", "xa", "y"}},
    };
    // SCOPED_TRACE puts the case's label into any failure message, so one loop can report which
    // case broke.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(searchWords(c.text), c.words);
    }
}

// Unlike searchWords, a query word is not split at a case change, so "VariBreaks" stays the single
// word "varibreaks". Separators and digit boundaries still split, as "take12b" shows.
TEST(SearchWordsTest, LetterCaseNeverBreaksAQueryWord) {
    EXPECT_EQ(queryWords("VariBreaks"), (Words{"varibreaks"}));
    EXPECT_EQ(queryWords("varibreaks"), (Words{"varibreaks"}));
    EXPECT_EQ(queryWords("Door_Creak-2 B\xC3\xA4sse"), (Words{"door", "creak", "2", "basse"}));
    EXPECT_EQ(queryWords("take12b"), (Words{"take", "12", "b"}));
}

// Endings such as "ing", "ed", "s", "y", "es" and "ies" come off, and a doubled consonant before
// "ing" loses one letter ("slamming" gives "slam"). "glass", "sing", "bus", digits and the word
// with non-ASCII letters stay whole.
TEST(SearchWordsTest, StemsArePlainEndingsTakenOff) {
    const std::pair<const char*, const char*> cases[] = {
        {"creaking", "creak"}, {"creaked", "creak"},
        {"creaks", "creak"},   {"creaky", "creak"},
        {"doors", "door"},     {"slamming", "slam"},
        {"rolling", "roll"},   {"boxes", "box"},
        {"bodies", "bod"},     {"glass", "glass"},
        {"kick", "kick"},      {"hits", "hit"},
        {"sing", "sing"},      {"bus", "bus"},
        {"20", "20"},          {"caf\xC3\xA9s", "caf\xC3\xA9s"},
    };
    for (const auto& [word, stem] : cases) {
        EXPECT_EQ(wordStem(word), stem) << word;
        // rfind(stem, 0) can only match at position 0, so it returns 0 exactly when the word
        // starts with its stem; this checks that every stem is a prefix of its word.
        EXPECT_EQ(std::string(word).rfind(wordStem(word), 0), 0u) << "a start of " << word;
    }
}

// Only the last dot-suffix is the extension: "Take.2.final.flac" keeps "final". A leading dot, as
// in ".hidden", does not start an extension.
TEST(SearchWordsTest, NameWordsLeaveTheExtensionOut) {
    EXPECT_EQ(nameWords("Creaky_Door-03.wav"), (Words{"creaky", "door", "03"}));
    EXPECT_EQ(nameWords("Take.2.final.flac"), (Words{"take", "2", "final"}));
    EXPECT_EQ(nameWords(".hidden"), (Words{"hidden"}));
    EXPECT_EQ(nameWords("noextension"), (Words{"noextension"}));
}

// The issue's own example and the rules around it: every query word must start a word of
// the name, the description or the folders, and the place decides the rank.
TEST(SearchWordsTest, QueriesMatchWordStartsAndRankByPlace) {
    // A place of nullopt means the name, description and folders together do not match the query.
    struct Case {
        const char* label;
        const char* query;
        const char* name;
        const char* description;
        const char* folders;
        std::optional<MatchPlace> place;
    };
    const Case cases[] = {
        {"issue example, separators", "door creak", "Creaky_Door-03.wav", "", "", MatchPlace::name},
        {"issue example, case change", "door creak", "DoorCreak2.wav", "", "", MatchPlace::name},
        {"word order free", "creak door", "DoorCreak2.wav", "", "", MatchPlace::name},
        {"case and accents ignored", "BASSE", "B\xC3\xA4sse.wav", "", "", MatchPlace::name},
        {"punctuation in query ignored", "door, creak!", "Door_Creak.wav", "", "",
         MatchPlace::name},
        {"prefix only, not inside", "reak", "DoorCreak.wav", "", "", std::nullopt},
        {"query longer than word", "doors", "Door.wav", "", "", std::nullopt},
        {"extension is not a word", "wav", "Door.wav", "", "", std::nullopt},
        {"digits as prefix", "0", "Door-03.wav", "", "", MatchPlace::name},
        {"needs description", "door hinge", "Door.wav", "old hinge squeak", "",
         MatchPlace::description},
        {"description alone", "squeak", "x.wav", "Old hinge; SQUEAK", "", MatchPlace::description},
        {"needs folder", "wood door", "Door.wav", "", "Doors/Wood", MatchPlace::folder},
        {"folder beats description", "wood hinge", "x.wav", "hinge", "Wood", MatchPlace::folder},
        {"one word found nowhere", "door metal", "Door.wav", "hinge", "Wood", std::nullopt},
        {"empty query matches", "", "x.wav", "", "", MatchPlace::name},
        // Letter case in the query changes nothing found.
        {"word typed whole", "varibreaks", "VariBreaks_01.wav", "", "", MatchPlace::name},
        {"word typed in its case", "VariBreaks", "VariBreaks_01.wav", "", "", MatchPlace::name},
        {"its parts", "vari breaks", "VariBreaks_01.wav", "", "", MatchPlace::name},
        {"one part", "breaks", "VariBreaks_01.wav", "", "", MatchPlace::name},
        {"the start of the run", "VariB", "VariBreaks_01.wav", "", "", MatchPlace::name},
        {"a run in the folders", "hiphop", "Kick.wav", "", "HipHop Kit", MatchPlace::folder},
        {"a whole word is not words apart", "DoorCreak", "Door_Creak.wav", "", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each text goes through the same function a search would use: queryWords for the query,
        // nameWords for the file name, and searchWords for the description and folders.
        EXPECT_EQ(matchPlace(queryWords(c.query), nameWords(c.name), searchWords(c.description),
                             searchWords(c.folders)),
                  c.place);
    }
}

// Within a place, the better match first, then natural order: each list is in that order
// already, and sorting by the key must keep it.
TEST(SearchWordsTest, TheBetterMatchComesFirst) {
    struct Case {
        const char* query;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {"kick", {"Kick.wav", "kick_01.wav", "Kick Drum Tail Long.wav", "Kickback.wav"}},
        {"Kick 2", {"Kick 2.wav", "Kick 20.wav"}},
        {"hat open", {"Hat Open.wav", "hat_open_2.wav", "Open Hat.wav", "openhat2.wav"}},
        {"varibreaks", {"VariBreaks_01.wav", "VariBreaksLong.wav"}},
        {"door creak", {"DoorCreak2.wav", "Creaky_Door-03.wav"}},
        // A word typed whole before its stem.
        {"creaking", {"Creaking_Branch.wav", "Creaky_Door-03.wav"}},
    };
    std::vector<std::string> parts;
    // The key is the match-rank bytes followed by the natural sort key, so a plain string
    // comparison ranks by match first and breaks ties by name order. `parts` is captured by
    // reference and refilled on each call.
    const auto keyOf = [&](const std::vector<std::string>& query, const std::string& name) {
        std::string key;
        nameParts(name, parts);
        std::vector<std::string> stems;
        for (const std::string& word : query) stems.push_back(wordStem(word));
        appendMatchRank(query, stems, parts, key);
        return key + naturalSortKey(name);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        const std::vector<std::string> query = queryWords(c.query);
        // The list is reversed first, so the sort has to reorder it to pass; a list that was
        // already sorted would prove nothing.
        std::vector<std::string> shuffled(c.order.rbegin(), c.order.rend());
        std::sort(shuffled.begin(), shuffled.end(),
                  [&](const std::string& a, const std::string& b) {
                      return keyOf(query, a) < keyOf(query, b);
                  });
        EXPECT_EQ(shuffled, c.order);
    }
    // Filling `parts` from another name first checks that nameParts replaces the vector's contents
    // rather than appending. Unlike searchWords, it gives no joined "doorcreak" and no extension.
    nameParts("Zz", parts);
    nameParts("DoorCreak2.wav", parts);
    EXPECT_EQ(parts, (Words{"door", "creak", "2"})) << "its strings used again, whole";
}

// Digit runs compare by value, so 2 < 10 < 100, even for runs too long for a 64-bit integer. Case
// and accents are folded, and equal values fall back to the bytes, so "Hit 02" always sorts before
// "Hit 2".
TEST(SearchWordsTest, NaturalKeysOrderNamesAsPeopleDo) {
    // Each list is in natural order already; sorting by key must keep it.
    const std::vector<std::vector<std::string>> orders = {
        {"Hit 2.wav", "Hit 10.wav", "Hit 100.wav"},
        {"Hit 02.wav", "Hit 2.wav"},  // equal values: the bytes decide, the same every time
        {"door.wav", "Door2.wav", "door10.wav", "DoorBig.wav"},
        {"a.wav", "B\xC3\xA4sse.wav", "Bz.wav", "c.wav"},
        {"x9.wav", "x10.wav", "x99999999999999999999.wav", "x100000000000000000000.wav"},
    };
    for (const auto& order : orders) {
        SCOPED_TRACE(order.front());
        std::vector<std::string> shuffled(order.rbegin(), order.rend());
        std::sort(shuffled.begin(), shuffled.end(), [](const std::string& a, const std::string& b) {
            return naturalSortKey(a) < naturalSortKey(b);
        });
        EXPECT_EQ(shuffled, order);
    }
    // Different punctuation gives different keys, so two names that differ only in punctuation
    // never compare equal.
    EXPECT_NE(naturalSortKey("a-b"), naturalSortKey("a_b"));
}

}  // namespace
}  // namespace tonelark
