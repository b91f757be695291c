/*
 * Reads a sound file's embedded description and its facts line from the file's header. The file is
 * opened either by path or by name within an open folder, wrapped in a HeadCachedSource, and read
 * as WAV when its name says so. Both readers work on the same opened source, each through a
 * BorrowedByteSource over it or the source itself, and the source is closed only once both have
 * finished.
 */
#include "library/SoundHeaders.h"

#include <fcntl.h>

#include "library/BorrowedByteSource.h"
#include "library/EmbeddedDescription.h"
#include "library/HeadCachedSource.h"
#include "platform/FileByteSource.h"
#include "sound/DecodedFacts.h"
#include "sound/WaveFacts.h"
#include "sound/WaveFactsText.h"
#include "sound/WaveFileName.h"

namespace tonelark {

namespace {

SoundHeaders readOpened(std::unique_ptr<FileByteSource> source, const std::string& name) {
    // A null source gives an empty description and this text as the facts, whatever the open put
    // in its error code.
    if (!source) return {{}, "cannot be opened"};
    return SoundHeaders::read(std::make_unique<HeadCachedSource>(std::move(source)),
                              isWaveFileName(name));
}

}  // namespace

SoundHeaders SoundHeaders::read(const std::string& path) {
    std::int32_t errorCode = 0;
    return readOpened(FileByteSource::open(path, errorCode), path);
}

SoundHeaders SoundHeaders::readIn(int folderFd, const std::string& name, std::uint64_t listedSize) {
    std::int32_t errorCode = 0;
    return readOpened(FileByteSource::openListed(folderFd, name, listedSize, errorCode), name);
}

SoundHeaders SoundHeaders::read(std::unique_ptr<ByteSource> source, bool wave) {
    SoundHeaders headers;
    if (wave) {
        headers.facts =
            describeWaveFacts(WaveFacts::read(std::make_unique<BorrowedByteSource>(*source)));
        headers.description = readWaveDescription(*source);
    } else {
        headers.facts =
            describeDecodedFacts(DecodedFacts::read(std::make_unique<BorrowedByteSource>(*source)));
        headers.description = readDecodedDescription(std::make_unique<BorrowedByteSource>(*source));
    }
    // The close comes after both reads, so the description reader still sees the bytes the facts
    // reader used.
    source->close();
    return headers;
}

}  // namespace tonelark
