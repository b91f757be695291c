#pragma once

#include "platform/ByteSource.h"

namespace tonelark {

// Another reader's view of a byte source that stays open: several readers (the facts, the
// description) walk one opened file, and closing the view leaves the file open.
class BorrowedByteSource : public ByteSource {
  public:
    explicit BorrowedByteSource(ByteSource& source) : source_(source) {}

    std::uint64_t size() const override { return source_.size(); }
    std::int64_t readAt(std::uint64_t offset, void* dest, std::size_t count) override {
        return source_.readAt(offset, dest, count);
    }
    std::int32_t close() override { return 0; }

  private:
    ByteSource& source_;
};

}  // namespace tonelark
