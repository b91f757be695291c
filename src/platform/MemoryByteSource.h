#pragma once

#include <cstdint>
#include <span>

#include "platform/ByteSource.h"

namespace tonelark {

// A byte source over a buffer the caller keeps alive for as long as the source is used.
class MemoryByteSource : public ByteSource {
  public:
    explicit MemoryByteSource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint64_t size() const override { return bytes_.size(); }
    std::int64_t readAt(std::uint64_t offset, void* dest, std::size_t count) override;
    std::int32_t close() override { return 0; }

  private:
    std::span<const std::uint8_t> bytes_;
};

}  // namespace tonelark
