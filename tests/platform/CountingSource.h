#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/ByteSource.h"
#include "platform/MemoryByteSource.h"

namespace tonelark {

// A memory source that counts what is done to it, and can be told to fail: reads from
// `failReadsFrom` on give -1; close gives `closeResult`.
class CountingSource : public ByteSource {
  public:
    explicit CountingSource(std::span<const std::uint8_t> bytes, int* closes = nullptr)
        : memory_(bytes), closes_(closes) {}

    std::uint64_t size() const override { return memory_.size(); }
    std::int64_t readAt(std::uint64_t offset, void* dest, std::size_t count) override {
        if (offset >= failReadsFrom) return -1;
        return memory_.readAt(offset, dest, count);
    }
    std::int32_t close() override {
        if (closes_ != nullptr) ++*closes_;
        return closeResult;
    }

    std::uint64_t failReadsFrom = UINT64_MAX;
    std::int32_t closeResult = 0;

  private:
    MemoryByteSource memory_;
    int* closes_;
};

}  // namespace tonelark
