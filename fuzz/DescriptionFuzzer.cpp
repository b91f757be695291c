// Drives the reader of embedded descriptions (bext, LIST/INFO) and the header reader the
// library's scanner uses with arbitrary bytes: no access outside the file (the
// sanitizers), the source closed exactly once, reads bounded whatever the chunk sizes say,
// and a description of bounded length.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "FuzzRequire.h"
#include "WatchedSource.h"
#include "library/EmbeddedDescription.h"
#include "library/HeadCachedSource.h"
#include "library/SoundHeaders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tonelark;
    const std::span<const std::uint8_t> input(data, size);
    {
        SourceWatch watch;
        WatchedSource source(input, watch);
        const std::string description = readWaveDescription(source);
        require(watch.closes == 0, "closed a source it was lent");
        // The bext field, a bounded INFO list: never the whole of a lying chunk.
        require(watch.largestRead <= 64 * 1024, "a read larger than the bounds");
        // Five texts of at most 1 KiB each, one to a line.
        require(description.size() <= 5 * 1024 + 4, "a description beyond its bounds");
    }
    SourceWatch watch;
    const SoundHeaders headers = SoundHeaders::read(
        std::make_unique<HeadCachedSource>(std::make_unique<WatchedSource>(input, watch)), true);
    require(watch.closes == 1, "closed exactly once");
    require(watch.largestRead <= 64 * 1024, "a read larger than the bounds");
    require(!headers.facts.empty(), "no facts text");
    return 0;
}
