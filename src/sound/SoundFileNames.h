#pragma once

#include <string>
#include <vector>

namespace tonelark {

// Whether `name` (bytes) ends in ".wav", letter case ignored: the files the WAV loader
// reads, and the only ones listed while the option for all sound files is off.
bool isWaveFileName(const std::string& name);

// The extensions, lower case and without the dot, of every container the linked
// libsndfile reads (asked of it at run time), with the usual other spellings of them
// (aif, aifc, ogg, opus, mp3, snd, ...). Headerless raw files are left out: libsndfile
// cannot read them without being told their format. Sorted, each once; "wav" is always
// among them. Asked once per process; any thread.
const std::vector<std::string>& soundFileExtensions();

}  // namespace tonelark
