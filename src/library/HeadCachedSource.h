#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ByteSource.h"

namespace tonelark {

// A byte source whose first bytes are read in one go when it opens: the RIFF services then
// walk a header's chunks from memory instead of asking the disk a dozen times, and still
// read the source itself for anything past that start (a LIST chunk after the sound data).
class HeadCachedSource : public ByteSource {
  public:
    static constexpr std::size_t kHeadBytes = 32 * 1024;

    explicit HeadCachedSource(std::unique_ptr<ByteSource> source);

    std::uint64_t size() const override { return source_->size(); }
    std::int64_t readAt(std::uint64_t offset, void* dest, std::size_t count) override;
    std::int32_t close() override { return source_->close(); }

  private:
    std::unique_ptr<ByteSource> source_;
    std::vector<std::uint8_t> head_;
};

}  // namespace tonelark
