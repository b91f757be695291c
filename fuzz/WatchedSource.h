#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "FuzzRequire.h"
#include "platform/MemoryByteSource.h"

namespace tonelark {

// What a reader did with its source: how often it closed it, and its largest single read.
struct SourceWatch {
    int closes = 0;
    std::size_t largestRead = 0;
};

// The fuzz input as a byte source that records its use and aborts on a read after close.
class WatchedSource : public ByteSource {
  public:
    WatchedSource(std::span<const std::uint8_t> bytes, SourceWatch& watch)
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
    SourceWatch& watch_;
};

}  // namespace tonelark
