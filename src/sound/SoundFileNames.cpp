/*
 * Builds the list of extensions offered for sound files by merging a fixed list of common
 * spellings with the extensions of the major formats that the loaded libsndfile reports. The
 * merged list is sorted and deduplicated, then built once and kept in a function-local static.
 * listedExtensions narrows it to the WAV extension alone when the all-sound-files option is off.
 */
#include "sound/SoundFileNames.h"

#include <algorithm>

#include "platform/PathRules.h"
#include "sound/SndfileLibrary.h"

namespace tonelark {

namespace {

// Only ASCII A to Z are folded, so bytes of any other encoding pass through unchanged.
char lowerCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string lowerCase(std::string text) {
    for (char& c : text) c = lowerCase(c);
    return text;
}

std::vector<std::string> majorFormatExtensions(const SndfileLibrary& sf) {
    std::vector<std::string> extensions;
    int count = 0;
    // With a null handle the command queries the library itself; if count is left at 0 the loop
    // adds nothing.
    sf.command(nullptr, SFC_GET_FORMAT_MAJOR_COUNT, &count, sizeof count);
    for (int i = 0; i < count; ++i) {
        SF_FORMAT_INFO major{};
        major.format = i;
        // A nonzero result means that index gave no entry, so it is skipped and the loop goes on
        // to the rest.
        if (sf.command(nullptr, SFC_GET_FORMAT_MAJOR, &major, sizeof major) != 0) continue;
        if ((major.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_RAW) continue;
        if (major.extension != nullptr && *major.extension != '\0')
            extensions.push_back(lowerCase(major.extension));
    }
    return extensions;
}

std::vector<std::string> askExtensions() {
    std::vector<std::string> extensions = {"wav",  "aif", "aiff", "aifc", "flac", "ogg", "oga",
                                           "opus", "mp3", "caf",  "w64",  "rf64", "au",  "snd"};
    // Without the library, the fixed list alone is returned, so "wav" is still present.
    if (const SndfileLibrary* sf = SndfileLibrary::get()) {
        for (std::string& extension : majorFormatExtensions(*sf))
            extensions.push_back(std::move(extension));
    }
    // std::unique removes only adjacent repeats, so the sort must come first; it drops, for
    // example, the library's own "wav".
    std::sort(extensions.begin(), extensions.end());
    extensions.erase(std::unique(extensions.begin(), extensions.end()), extensions.end());
    return extensions;
}

}  // namespace

const std::vector<std::string>& soundFileExtensions() {
    static const std::vector<std::string> extensions = askExtensions();
    return extensions;
}

std::vector<std::string> listedExtensions(bool allSoundFiles) {
    return allSoundFiles ? soundFileExtensions()
                         : std::vector<std::string>{std::string(kWaveExtension)};
}

}  // namespace tonelark
