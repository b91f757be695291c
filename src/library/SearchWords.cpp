#include "library/SearchWords.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace tonelark {

namespace {

// One character of the text: its code point and how many bytes it took.
struct Character {
    char32_t code = 0;
    std::size_t length = 1;
};

// Decodes the character at `at`; a byte that does not start valid, shortest-form UTF-8 is
// taken alone as a Latin-1 character.
Character characterAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    char32_t code = 0;
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, least = 0x10000;
    } else {
        return {lead, 1};
    }
    if (at + length > text.size()) return {lead, 1};
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) return {lead, 1};
        code = code << 6 | (next & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {lead, 1};
    return {code, length};
}

enum class Kind { separator, digit, lower, upper, caseless };

// The ASCII letters the Latin-1 letters from U+00C0 stand for ('*' where a character is a
// sign, '2' where it stands for two letters, looked up in latin1Pairs).
constexpr std::string_view kLatin1Bases =
    "aaaaaa2ceeeeiiiidnooooo*ouuuuy22aaaaaa2ceeeeiiiidnooooo*ouuuuy2y";
// The ASCII letters of Latin Extended-A, U+0100 to U+017F ('2' as above).
constexpr std::string_view kExtendedABases =
    "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiii22jjkkklllllll"
    "lllnnnnnnnnnoooooo22rrrrrrssssssssttttttuuuuuuuuuuuuwwyyyzzzzzzs";

std::string_view latin1Pair(char32_t code) {
    switch (code) {
        case 0xC6:
        case 0xE6:
            return "ae";
        case 0xDE:
        case 0xFE:
            return "th";
        case 0xDF:
            return "ss";
        case 0x132:
        case 0x133:
            return "ij";
        case 0x152:
        case 0x153:
            return "oe";
        default:
            return "";
    }
}

bool isSign(char32_t code) {
    return code < 0x80 || (code >= 0x80 && code <= 0xBF) || code == 0xD7 || code == 0xF7 ||
           (code >= 0x2000 && code <= 0x206F) || (code >= 0x3000 && code <= 0x303F) ||
           (code >= 0xFF00 && code <= 0xFF0F) || (code >= 0xFE30 && code <= 0xFE4F);
}

bool isUpperExtendedA(char32_t code) {
    if (code == 0x178) return true;
    const bool even = code % 2 == 0;
    if ((code >= 0x100 && code <= 0x137) || (code >= 0x14A && code <= 0x177)) return even;
    if ((code >= 0x139 && code <= 0x148) || (code >= 0x179 && code <= 0x17E)) return !even;
    return false;
}

Kind kindOf(char32_t code) {
    if (code >= '0' && code <= '9') return Kind::digit;
    if (code >= 'a' && code <= 'z') return Kind::lower;
    if (code >= 'A' && code <= 'Z') return Kind::upper;
    if (code >= 0xC0 && code <= 0xFF) {
        if (code == 0xD7 || code == 0xF7) return Kind::separator;
        return code <= 0xDE ? Kind::upper : Kind::lower;
    }
    if (code >= 0x100 && code <= 0x17F) return isUpperExtendedA(code) ? Kind::upper : Kind::lower;
    if ((code >= 0x391 && code <= 0x3A9) || (code >= 0x400 && code <= 0x42F)) return Kind::upper;
    if ((code >= 0x3B1 && code <= 0x3C9) || (code >= 0x430 && code <= 0x45F)) return Kind::lower;
    if (isSign(code)) return Kind::separator;
    return Kind::caseless;
}

void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | code >> 18);
        out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Appends the folded form of a letter or digit.
void appendFolded(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code >= 'A' && code <= 'Z' ? code - 'A' + 'a' : code);
        return;
    }
    char base = 0;
    if (code >= 0xC0 && code <= 0xFF) base = kLatin1Bases[code - 0xC0];
    if (code >= 0x100 && code <= 0x17F) base = kExtendedABases[code - 0x100];
    if (base == '2') {
        out += latin1Pair(code);
    } else if (base != 0) {
        out += base;
    } else if (code >= 0x391 && code <= 0x3A9) {
        appendUtf8(out, code + 0x20);
    } else if (code >= 0x410 && code <= 0x42F) {
        appendUtf8(out, code + 0x20);
    } else if (code >= 0x400 && code <= 0x40F) {
        appendUtf8(out, code + 0x50);
    } else {
        appendUtf8(out, code);
    }
}

// Whether a lower-case letter followed by an upper-case one ends a word.
enum class CaseEdges { split, join };

// Calls `take(kind, code)` for each character, and `wordEnds(atCaseEdge)` at each word's
// end: `atCaseEdge` when what ends it is only a change from lower to upper case.
template <typename Take, typename End>
void walkWords(std::string_view text, CaseEdges edges, Take take, End wordEnds) {
    Kind previous = Kind::separator;
    for (std::size_t at = 0; at < text.size();) {
        const Character c = characterAt(text, at);
        at += c.length;
        const Kind kind = kindOf(c.code);
        const bool digitEdge = (kind == Kind::digit) != (previous == Kind::digit);
        const bool caseEdge =
            edges == CaseEdges::split && previous == Kind::lower && kind == Kind::upper;
        if (previous != Kind::separator && (kind == Kind::separator || digitEdge || caseEdge)) {
            wordEnds(kind != Kind::separator && !digitEdge);
        }
        if (kind != Kind::separator) take(kind, c.code);
        previous = kind;
    }
    if (previous != Kind::separator) wordEnds(false);
}

std::string_view withoutExtension(std::string_view fileName) {
    const std::size_t dot = fileName.rfind('.');
    return dot != std::string_view::npos && dot > 0 ? fileName.substr(0, dot) : fileName;
}

}  // namespace

std::vector<std::string> searchWords(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    // The words since the last edge that is not a change of case, run together.
    std::string run;
    int parts = 0;
    walkWords(
        text, CaseEdges::split, [&](Kind, char32_t code) { appendFolded(word, code); },
        [&](bool atCaseEdge) {
            if (!word.empty()) {
                run += word;
                ++parts;
                words.push_back(std::move(word));
                word.clear();
            }
            if (atCaseEdge) return;
            if (parts > 1) words.push_back(std::move(run));
            run.clear();
            parts = 0;
        });
    return words;
}

std::vector<std::string> queryWords(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    walkWords(
        text, CaseEdges::join, [&](Kind, char32_t code) { appendFolded(word, code); },
        [&](bool) {
            if (!word.empty()) words.push_back(std::move(word));
            word.clear();
        });
    return words;
}

std::vector<std::string> nameWords(std::string_view fileName) {
    return searchWords(withoutExtension(fileName));
}

namespace {

// Stems shorter than this say too little ("sing" is not "s").
constexpr std::size_t kShortestStem = 3;

bool isVowel(char c) {
    return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
}

// "slamm" (from slamming) is slam; "roll" and "buzz" keep their double letter.
std::string_view withoutDoubledEnd(std::string_view stem) {
    const std::size_t n = stem.size();
    if (n > kShortestStem && stem[n - 1] == stem[n - 2] && !isVowel(stem[n - 1]) &&
        stem[n - 1] != 'l' && stem[n - 1] != 's' && stem[n - 1] != 'z') {
        return stem.substr(0, n - 1);
    }
    return stem;
}

bool endsIn(std::string_view word, std::string_view ending, std::size_t shortestWord) {
    return word.size() >= shortestWord && word.ends_with(ending);
}

}  // namespace

std::string wordStem(std::string_view word) {
    // Plain lower-case letters only: a folded word of another script is its own stem.
    if (!std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
        return std::string(word);
    std::string_view stem = word;
    if (endsIn(word, "ies", 5)) {
        stem = word.substr(0, word.size() - 3);
    } else if (endsIn(word, "ing", 6)) {
        stem = withoutDoubledEnd(word.substr(0, word.size() - 3));
    } else if (endsIn(word, "ed", 5)) {
        stem = withoutDoubledEnd(word.substr(0, word.size() - 2));
    } else if (endsIn(word, "es", 5) &&
               (word.ends_with("sses") || word.ends_with("xes") || word.ends_with("zes") ||
                word.ends_with("ches") || word.ends_with("shes"))) {
        stem = word.substr(0, word.size() - 2);
    } else if (endsIn(word, "s", 4) && !word.ends_with("ss") && !word.ends_with("us") &&
               !word.ends_with("is")) {
        stem = word.substr(0, word.size() - 1);
    } else if (endsIn(word, "y", 5)) {
        stem = word.substr(0, word.size() - 1);
    }
    return std::string(stem.size() >= kShortestStem ? stem : word);
}

void nameParts(std::string_view fileName, std::vector<std::string>& parts) {
    std::size_t count = 0;  // the words complete so far
    bool inWord = false;
    walkWords(
        withoutExtension(fileName), CaseEdges::split,
        [&](Kind, char32_t code) {
            if (parts.size() == count) parts.emplace_back();
            // The strings of the last call are used again, cleared as each word begins.
            if (!inWord) parts[count].clear();
            inWord = true;
            appendFolded(parts[count], code);
        },
        [&](bool) {
            if (inWord) ++count;
            inWord = false;
        });
    parts.resize(count);
}

std::string joinedWords(const std::vector<std::string>& words) {
    std::string joined;
    for (const std::string& word : words) {
        if (!joined.empty()) joined += ' ';
        joined += word;
    }
    return joined;
}

std::string naturalSortKey(std::string_view name) {
    std::string key;
    naturalSortKey(name, key);
    return key;
}

void naturalSortKey(std::string_view name, std::string& key) {
    // Digit runs become a marker below every letter, their length without leading zeros,
    // then those digits: a longer run is a larger number.
    key.clear();
    std::string digits;
    const auto endDigits = [&] {
        if (digits.empty()) return;
        const std::size_t first = digits.find_first_not_of('0');
        const std::string_view value = first == std::string::npos
                                           ? std::string_view("0")
                                           : std::string_view(digits).substr(first);
        key += '\x01';
        key += static_cast<char>(value.size() < 250 ? value.size() : 250);
        key += value;
        digits.clear();
    };
    walkWords(
        withoutExtension(name), CaseEdges::split,
        [&](Kind kind, char32_t code) {
            if (kind == Kind::digit) {
                digits += static_cast<char>(code);
            } else {
                appendFolded(key, code);
            }
        },
        [&](bool) {
            endDigits();
            key += ' ';
        });
    key += '\0';
    key += name;
}

}  // namespace tonelark
