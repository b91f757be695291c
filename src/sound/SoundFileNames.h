#pragma once

#include <string>
#include <vector>

namespace tonelark {

// The extensions, lower case and without the dot, of every container the linked
// libsndfile reads (asked of it at run time), with the usual other spellings of them
// (aif, aifc, ogg, opus, mp3, snd, ...). Headerless raw files are left out: libsndfile
// cannot read them without being told their format. Sorted, each once; "wav" is always
// among them. Asked once per process; any thread.
const std::vector<std::string>& soundFileExtensions();

// The extensions the file list shows: every sound file's with All Sound Files on, else
// "wav" alone.
std::vector<std::string> listedExtensions(bool allSoundFiles);

}  // namespace tonelark
