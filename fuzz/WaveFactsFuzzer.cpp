// Drives the header facts reader with arbitrary bytes, checking what must hold whatever a
// file says: no access outside the file (the sanitizers), only small reads of headers
// whatever the declared sizes, the source closed exactly once, facts that stay within the
// file, and a text for every outcome.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>

#include "FuzzRequire.h"
#include "WatchedSource.h"
#include "sound/WaveFacts.h"
#include "sound/WaveFactsText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tonelark;
    const std::span<const std::uint8_t> input(data, size);
    SourceWatch watch;
    const WaveFacts facts = WaveFacts::read(std::make_unique<WatchedSource>(input, watch));
    require(watch.closes == 1, "closed exactly once");
    require(facts.fileSize == size, "file size");
    require(facts.dataBytes <= size, "more data than the file holds");
    // Chunk headers and at most the 40 bytes of an extensible format: never the samples.
    require(watch.largestRead <= 40, "a read larger than a header");
    if (const auto seconds = facts.seconds()) require(*seconds >= 0.0, "negative length");
    require(!describeWaveFacts(facts).empty(), "no text");
    return 0;
}
