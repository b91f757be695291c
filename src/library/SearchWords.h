#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tonelark {

// The words a name, folder name or description is found by, as Find compares them. Text
// is read as UTF-8; a byte that is not part of valid UTF-8 is read as Latin-1, so names in
// any bytes still give words. Words break at every character that is not a letter or a
// digit (spaces, _, -, ., punctuation), between digits and letters, and where a lower-case
// letter is followed by an upper-case one; a run of words joined only by such changes of
// case is a word too, after its parts ("DoorCreak2" gives door, creak, doorcreak, 2). Each
// word is folded: lower case, Latin accents dropped ("Bässe" gives basse), in UTF-8.
std::vector<std::string> searchWords(std::string_view text);

// The words of a query: as searchWords, but letter case never breaks a word, so that case
// changes nothing found: "VariBreaks" and "varibreaks" both give varibreaks, which finds
// "VariBreaks_01" by its whole run, as "vari breaks" finds it by its parts.
std::vector<std::string> queryWords(std::string_view text);

// The words of a file's name without its extension: the extension says nothing a user
// searches for, and every file would match "wav".
std::vector<std::string> nameWords(std::string_view fileName);

// The English stem of a query word, found by the start of the words it matches: the word
// with a plain ending taken off ("creaking", "creaked", "creaks" and "creaky" give creak,
// "doors" door, "slamming" slam), always a start of the word itself, so that what the word
// finds its stem finds too. A word with no such ending, or too short for one, is its own.
std::string wordStem(std::string_view word);

// The words of a file's name without its extension, split as searchWords splits them but
// without the runs joined by case changes: the words a person reads in it. Into `parts`,
// whose memory is used again: a query ranks thousands of names.
void nameParts(std::string_view fileName, std::vector<std::string>& parts);

// The words of `text` joined by single spaces, as the index stores them.
std::string joinedWords(const std::vector<std::string>& words);

// A key whose byte order is the natural order of file names: the name without its
// extension first ("door.wav" before "door10.wav"), letters folded as the words are,
// runs of digits by their value ("Hit 2" before "Hit 10"), punctuation as one blank; the
// name's own bytes end it, so that different names never share a key.
std::string naturalSortKey(std::string_view name);
// The same into `key`, whose memory is used again: a query ranks thousands of names.
void naturalSortKey(std::string_view name, std::string& key);

}  // namespace tonelark
