#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "platform/ZeroPages.h"

namespace tonelark {

// One zero-filled block of exactly the requested size whose address does not move
// until it is released. Owns its memory; not copyable.
//
// Real memory is taken only for the pages written into: the rest stays untouched zero
// pages. So a data chunk that declares far more than its file holds costs only what the
// file holds, as long as readers keep to the part filled (markFilled).
class SampleBlock {
  public:
    SampleBlock() = default;
    SampleBlock(const SampleBlock&) = delete;
    SampleBlock& operator=(const SampleBlock&) = delete;

    // Releases any block held, then obtains a new zero-filled one of `size` bytes (a block
    // of 0 bytes is a block too). Returns false (and holds no block) when the memory
    // cannot be obtained. The whole new block counts as filled until markFilled says less.
    bool allocate(std::size_t size) {
        const bool obtained = pages_.obtain(size);
        filled_ = pages_.size();
        return obtained;
    }
    void release() {
        pages_.release();
        filled_ = 0;
    }
    // Exchanges the blocks held; neither block moves in memory.
    void swap(SampleBlock& other) noexcept {
        pages_.swap(other.pages_);
        std::swap(filled_, other.filled_);
    }

    bool holdsBlock() const { return pages_.data() != nullptr; }
    std::uint8_t* data() const { return pages_.data(); }
    std::size_t size() const { return pages_.size(); }

    // Tells that only the first `bytes` were written and that nothing past them will be,
    // as after a read that came up short. Readers then give the rest as zeros without
    // looking at it: on some systems even reading an untouched page takes a page of memory.
    void markFilled(std::size_t bytes) { filled_ = bytes < size() ? bytes : size(); }
    std::size_t filled() const { return filled_; }

  private:
    ZeroPages pages_;
    std::size_t filled_ = 0;
};

}  // namespace tonelark
