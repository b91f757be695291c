// Drives the WAV loader and the sample readers with arbitrary bytes, checking what must
// hold whatever a file says: no access outside the file or the block (the sanitizers),
// the file closed exactly once and before any message, one message per failure, and a
// loaded store whose block holds exactly the declared data chunk.
#include <algorithm>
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
#include "platform/FourCC.h"
#include "platform/MemoryByteSource.h"
#include "platform/Nearest.h"
#include "platform/RiffFile.h"
#include "sound/SampleReaders.h"
#include "sound/WaveLoader.h"

namespace tonelark {
namespace {

void checkLoaded(const SampleStore& store, std::span<const std::uint8_t> input) {
    const std::int32_t declared = store.SubChunk.cksize;
    require(declared >= 0, "loaded with a negative data size");
    require(store.waveFormat.nBlockAlign >= 1, "loaded with nBlockAlign below 1");
    require(store.hWaveData.holdsBlock(), "loaded without a block");
    require(store.hWaveData.size() == static_cast<std::size_t>(declared), "block size");
    require(store.lpWaveData == store.hWaveData.data(), "block address");
    require(store.hWaveData.filled() <= store.hWaveData.size(), "filled part beyond the block");
    const std::uint64_t held =
        input.size() > store.SubChunk.dwDataOffset ? input.size() - store.SubChunk.dwDataOffset : 0;
    require(store.hWaveData.filled() == std::min<std::uint64_t>(held, store.hWaveData.size()),
            "filled part is what the file held");
    require(
        store.lTotalFrames == nearest(static_cast<double>(declared) / store.waveFormat.nBlockAlign),
        "frame count");
    // The block holds the file's bytes from the data offset on, and zeros past its end.
    const std::uint64_t from = store.SubChunk.dwDataOffset;
    for (std::size_t i = 0; i < store.hWaveData.size(); ++i) {
        const std::uint8_t want = from + i < input.size() ? input[from + i] : 0;
        if (store.lpWaveData[i] != want) require(false, "block contents");
    }
}

void checkValue(double v) {
    require(v >= -1.0 && v < 1.0, "sample value out of range");
}

// Float samples are held to full scale, +1 included.
void checkHeldValue(double v) {
    require(v >= -1.0 && v <= 1.0, "float sample value out of range");
}

using MonoReader = void (*)(const SampleStore&, std::int32_t, double&);
using StereoReader = void (*)(const SampleStore&, std::int32_t, double&, double&);

struct ReaderPair {
    MonoReader mono;
    StereoReader stereo;
    void (*check)(double);
};

const ReaderPair kReaders[] = {
    {ReadMono16, ReadStereo16, checkValue},
    {ReadMono8, ReadStereo8, checkValue},
    {ReadMono24, ReadStereo24, checkValue},
    {ReadMono32, ReadStereo32, checkValue},
    {ReadMonoFloat32, ReadStereoFloat32, checkHeldValue},
    {ReadMonoFloat64, ReadStereoFloat64, checkHeldValue},
    {ReadMonoMuLaw, ReadStereoMuLaw, checkValue},
    {ReadMonoALaw, ReadStereoALaw, checkValue},
};

void readFrames(const SampleStore& store) {
    const std::int32_t total = store.lTotalFrames;
    const std::int32_t probes[] = {
        std::numeric_limits<std::int32_t>::min(), -1, 0, 1, total - 1, total, total + 1,
        std::numeric_limits<std::int32_t>::max()};
    auto readAll = [](const SampleStore& s, std::int32_t n) {
        for (const ReaderPair& readers : kReaders) {
            double a = 0, b = 0;
            readers.mono(s, n, a);
            readers.check(a);
            readers.stereo(s, n, a, b);
            readers.check(a);
            readers.check(b);
        }
    };
    for (std::int32_t n : probes) readAll(store, n);
    const std::int64_t step = total / 64 + 1;
    for (std::int64_t n = 0; n < total; n += step) readAll(store, static_cast<std::int32_t>(n));
}

// The data size the loader will find, found the way the loader searches. Inputs may
// declare up to 2 GiB; such blocks would only make fuzzing slow (the failure to obtain one
// is covered by the unit tests), so they are skipped.
bool needsAHugeBlock(std::span<const std::uint8_t> input) {
    constexpr std::int32_t kLargest = 4 << 20;
    RiffFile file(std::make_unique<MemoryByteSource>(input));
    ChunkInfo form;
    form.fccType = fourCC("WAVE");
    ChunkInfo sub;
    sub.ckid = fourCC("fmt");
    if (file.descend(form, nullptr, RiffFile::Find::riff) != 0 ||
        file.descend(sub, &form, RiffFile::Find::chunk) != 0) {
        return false;
    }
    file.ascend(sub);
    sub.ckid = fourCC("data");
    return file.descend(sub, &form, RiffFile::Find::chunk) == 0 && sub.cksize > kLargest;
}

void loadOnce(SampleStore& store, std::span<const std::uint8_t> input) {
    LoadWatch watch;
    const InputOpener opener(input, watch);
    WatchedMessages messages(watch);
    const SampleStore* const same = &store;
    const std::int32_t framesBefore = store.lTotalFrames;
    const std::uint8_t* const blockBefore = store.lpWaveData;
    LoadWaveFile(store, "input.wav", messages, opener);
    require(&store == same && watch.opens == 1 && watch.source.closes == 1, "closed exactly once");
    if (store.bLoaded) {
        require(watch.messages == 0, "a message for a good load");
        checkLoaded(store, input);
    } else {
        require(watch.messages == 1, "one message for a failed load");
        require(store.lTotalFrames == framesBefore, "a failure changed the frame count");
        require(store.lpWaveData == blockBefore, "a failure changed the block");
    }
    readFrames(store);
}

}  // namespace
}  // namespace tonelark

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tonelark;
    const std::span<const std::uint8_t> input(data, size);
    if (needsAHugeBlock(input)) return -1;  // not kept in the corpus
    SampleStore store;
    loadOnce(store, input);
    loadOnce(store, input);  // again over a store that may hold a block
    requireEmptyPathReleases(store, input, LoadWaveFile);
    return 0;
}
