/*
 * Builds the scanner that Find and the command line share. The extensions decide which names it
 * takes, and its filter name records that choice.
 */
#include "app/find/SoundFilesScanner.h"

#include "browse/ListedFileRule.h"

namespace tonelark {

std::unique_ptr<LibraryScanner> makeSoundFilesScanner(const IndexFile& index,
                                                      const std::vector<std::string>& extensions) {
    const ListedFileRule rule(extensions);
    return std::make_unique<LibraryScanner>(
        index, [rule](const std::string& name) { return rule.matches(name); },
        soundFilesFilterName(extensions));
}

std::string soundFilesFilterName(const std::vector<std::string>& extensions) {
    std::string text;
    // Each extension is followed by a comma, so {"wav","flac"} gives "wav,flac,". The same set in
    // another order gives a different name.
    for (const std::string& extension : extensions) text += extension + ",";
    return text;
}

}  // namespace tonelark
