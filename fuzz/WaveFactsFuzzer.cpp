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
#include "platform/MemoryByteSource.h"
#include "sound/WaveFacts.h"
#include "sound/WaveFactsText.h"

namespace tonelark {
namespace {

struct ReadWatch {
    std::size_t largestRead = 0;
    int closes = 0;
};

class WatchedSource : public ByteSource {
  public:
    WatchedSource(std::span<const std::uint8_t> bytes, ReadWatch& watch)
        : memory_(bytes), watch_(watch) {}
    std::uint64_t size() const override { return memory_.size(); }
    std::int64_t readAt(std::uint64_t offset, void* dest, std::size_t count) override {
        require(watch_.closes == 0, "read after close");
        if (count > watch_.largestRead) watch_.largestRead = count;
        return memory_.readAt(offset, dest, count);
    }
    std::int32_t close() override {
        ++watch_.closes;
        return 0;
    }

  private:
    MemoryByteSource memory_;
    ReadWatch& watch_;
};

}  // namespace
}  // namespace tonelark

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tonelark;
    const std::span<const std::uint8_t> input(data, size);
    ReadWatch watch;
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
