#pragma once

#include <functional>
#include <string>
#include <vector>

#include "library/FoundSound.h"

namespace tonelark::test {

// A small WAV file at `path`; `description` goes into its bext chunk when not empty.
void writeWave(const std::string& path, const std::string& description = {}, int frames = 4);
// Makes the folders of `path` (bytes).
void makeFolders(const std::string& path);
// Sets the modification time of `path` and of every folder below it an hour back, so that
// the scanner trusts the folders' times (it does not trust a time of the last seconds).
void ageTree(const std::string& path);
// Makes `depth` folders named "d", each inside the last, below `base`; gives the deepest.
std::string makeDeepFolder(const std::string& base, int depth);
// The names of the sounds shown, in order.
std::vector<std::string> namesOf(const FoundSounds& found);

// Runs `work` on a thread without the capabilities that let root read and write any file,
// so that the permission bits of files and folders hold for it and for the threads it
// starts. False when the system does not allow that (the work did not run).
bool runWithoutOverride(const std::function<void()>& work);

}  // namespace tonelark::test
