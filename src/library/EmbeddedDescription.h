#pragma once

#include <memory>
#include <string>

#include "platform/ByteSource.h"

namespace tonelark {

// The description a sound file carries inside it, as its bytes give it (texts are often
// Latin-1 rather than UTF-8; the search words read both), its parts one to a line, each
// once. Only headers are read, a bounded number of bytes whatever the chunk sizes claim;
// a file with no description, or not a sound file at all, gives "".

// A WAV file: the Broadcast Wave "bext" chunk's Description, then the "LIST" "INFO"
// chunk's INAM (title), ISBJ (subject), ICMT (comment) and IKEY (keywords).
std::string readWaveDescription(ByteSource& source);

// Any other sound file: what libsndfile reports as its title, comment, artist and album.
// Takes the source and closes it.
std::string readDecodedDescription(std::unique_ptr<ByteSource> source);

}  // namespace tonelark
