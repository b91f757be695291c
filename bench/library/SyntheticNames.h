/*
 * Builds a fixed vocabulary in the constructor from a seeded Mersenne Twister, then draws every
 * later word, name and pick from that same generator. The outputs repeat across runs only if the
 * calls come in the same order, since each call advances the shared state.
 */
#pragma once

// Names for a synthetic sound library, the same on every run: words made of syllables,
// file names of two or three words and a take number, descriptions of several words.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace tonelark::bench {

class SyntheticNames {
  public:
    explicit SyntheticNames(std::size_t vocabulary = 4000, std::uint32_t seed = 26)
        : random_(seed) {
        static const char* const syllables[] = {
            "ba",  "ko",  "ri", "tem", "dus", "lo",  "ven", "ska", "mi", "tor", "gle", "pha",
            "zu",  "cre", "ak", "dor", "wo",  "ham", "me",  "sli", "de", "bel", "ro",  "fu",
            "nat", "qui", "ex", "sto", "ne",  "gru", "par", "lin", "ow", "ter", "vi",  "shu"};
        std::uniform_int_distribution<std::size_t> syllable(0, std::size(syllables) - 1);
        std::uniform_int_distribution<int> length(2, 3);
        // Duplicates are kept: with 36 syllables and 2 or 3 per word, the vocabulary counts
        // entries, not distinct words.
        while (words_.size() < vocabulary) {
            std::string word;
            for (int i = length(random_); i > 0; --i) word += syllables[syllable(random_)];
            words_.push_back(word);
        }
    }

    const std::vector<std::string>& words() const { return words_; }
    const std::string& word() { return words_[pick(words_.size())]; }

    // "Kotem_Dusven-07.wav"
    std::string fileName() {
        std::string name;
        const int count = 2 + static_cast<int>(pick(2));
        for (int i = 0; i < count; ++i) {
            if (i > 0) name += '_';
            name += capitalised(word());
        }
        // pick(100) gives 0 to 99; a take below 10 gets a leading zero, so 7 becomes "-07".
        const std::size_t take = pick(100);
        name += take < 10 ? "-0" : "-";
        return name + std::to_string(take) + ".wav";
    }

    std::string folderName() { return capitalised(word()) + ' ' + capitalised(word()); }

    std::string description() {
        std::string text = capitalised(word());
        for (int i = 0; i < 5; ++i) text += ' ' + word();
        return text;
    }

    // Uniform over 0 to count - 1 inclusive; count must be at least 1.
    std::size_t pick(std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_);
    }

  private:
    // Assumes a lowercase first letter, as every syllable has.
    static std::string capitalised(std::string word) {
        word[0] = static_cast<char>(word[0] - 'a' + 'A');
        return word;
    }

    std::mt19937 random_;
    std::vector<std::string> words_;
};

}  // namespace tonelark::bench
