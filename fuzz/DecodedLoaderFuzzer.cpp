// Drives the loader for sound files other than WAV, and its header facts, with arbitrary
// bytes. libsndfile's own faults are not ours; what we do with what it returns is: no
// access outside the file or the block (the sanitizers), the file closed exactly once and
// before any message, one message per failure, a failure that keeps the last good load,
// and a loaded store whose format, frame count and filled part agree.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <span>
#include <string>

#include "FuzzRequire.h"
#include "LoadWatch.h"
#include "WatchedSource.h"
#include "platform/FileOpener.h"
#include "sound/DecodedFacts.h"
#include "sound/DecodedLoader.h"
#include "sound/SampleKind.h"
#include "sound/SampleReaders.h"

namespace tonelark {
namespace {

void checkLoaded(const SampleStore& store) {
    const WaveFormat& f = store.waveFormat;
    const bool isFloat = store.sampleEncoding == SampleEncoding::ieeeFloat;
    require(isFloat ? f.wFormatTag == 3 && f.wBitsPerSample == 32
                    : store.sampleEncoding == SampleEncoding::pcm && f.wFormatTag == 1 &&
                          (f.wBitsPerSample == 16 || f.wBitsPerSample == 32),
            "format and encoding disagree");
    require(f.nChannels >= 1 && f.nSamplesPerSec >= 1, "no channels or no rate");
    require(f.nBlockAlign == f.nChannels * (f.wBitsPerSample / 8), "block align");
    require(store.lTotalFrames >= 0, "negative frame count");
    require(store.lpWaveData == store.hWaveData.data() && store.hWaveData.holdsBlock(), "block");
    require(store.hWaveData.filled() == static_cast<std::size_t>(store.lTotalFrames) *
                                            static_cast<std::size_t>(f.nBlockAlign),
            "filled part is the frames decoded");
    require(store.hWaveData.filled() <= store.hWaveData.size(), "filled part beyond the block");
    require(store.hWaveData.size() <=
                static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()),
            "block beyond the largest signed 32-bit size");
}

// Reads frames with the reader the picture would use; every value within full scale.
void readFrames(const SampleStore& store) {
    const std::int32_t total = store.lTotalFrames;
    const SampleKind kind = sampleKindOf(store);
    auto read = [&](std::int32_t n) {
        double a = 0, b = 0;
        switch (kind) {
            case SampleKind::pcm16:
                ReadStereo16(store, n, a, b);
                break;
            case SampleKind::pcm32:
                ReadStereo32(store, n, a, b);
                break;
            case SampleKind::float32:
                ReadStereoFloat32(store, n, a, b);
                break;
            default:
                require(false, "a kind the decoder never gives");
        }
        require(a >= -1.0 && a <= 1.0 && b >= -1.0 && b <= 1.0, "value beyond full scale");
    };
    for (std::int32_t n : {-1, 0, total - 1, total, total + 1}) read(n);
    const std::int64_t step = total / 64 + 1;
    for (std::int64_t n = 0; n < total; n += step) read(static_cast<std::int32_t>(n));
}

void loadOnce(SampleStore& store, std::span<const std::uint8_t> input) {
    LoadWatch watch;
    const InputOpener opener(input, watch);
    WatchedMessages messages(watch);
    const std::int32_t framesBefore = store.lTotalFrames;
    const std::uint8_t* const blockBefore = store.lpWaveData;
    LoadDecodedFile(store, "input", messages, opener);
    require(watch.opens == 1 && watch.source.closes == 1, "closed exactly once");
    if (store.bLoaded) {
        require(watch.messages == 0, "a message for a good load");
        checkLoaded(store);
        readFrames(store);
    } else {
        require(watch.messages == 1, "one message for a failed load");
        require(store.lTotalFrames == framesBefore, "a failure changed the frame count");
        require(store.lpWaveData == blockBefore, "a failure changed the block");
    }
}

// Inputs whose header promises hundreds of megabytes of sound would only make fuzzing
// slow (a few bytes of FLAC may stand for a second of silence).
bool declaresAHugeSound(const DecodedFacts& facts) {
    constexpr std::int64_t kLargest = 16 << 20;
    return facts.readable() && facts.frames * facts.channels > kLargest / 4;
}

}  // namespace
}  // namespace tonelark

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tonelark;
    const std::span<const std::uint8_t> input(data, size);
    SourceWatch factsWatch;
    const DecodedFacts facts =
        DecodedFacts::read(std::make_unique<WatchedSource>(input, factsWatch));
    require(factsWatch.closes == 1, "facts: closed exactly once");
    require(facts.fileSize == size, "facts: file size");
    require(!describeDecodedFacts(facts).empty(), "facts: no text");
    if (declaresAHugeSound(facts)) return -1;  // not kept in the corpus
    SampleStore store;
    loadOnce(store, input);
    loadOnce(store, input);  // again over a store that may hold a block
    requireEmptyPathReleases(store, input, LoadDecodedFile);
    return 0;
}
