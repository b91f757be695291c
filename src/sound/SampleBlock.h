#pragma once

#include <cstddef>
#include <cstdint>

namespace tonelark {

// One zero-filled block of exactly the requested size whose address does not move
// until it is released. Owns its memory; not copyable.
class SampleBlock {
  public:
    SampleBlock() = default;
    ~SampleBlock();
    SampleBlock(const SampleBlock&) = delete;
    SampleBlock& operator=(const SampleBlock&) = delete;

    // Releases any block held, then obtains a new zero-filled one of `size` bytes (a block
    // of 0 bytes is a block too). Returns false (and holds no block) when the memory
    // cannot be obtained.
    bool allocate(std::size_t size);
    void release();
    // Exchanges the blocks held; neither block moves in memory.
    void swap(SampleBlock& other) noexcept;

    bool holdsBlock() const { return data_ != nullptr; }
    std::uint8_t* data() const { return data_; }
    std::size_t size() const { return size_; }

  private:
    bool allocateMapped(std::size_t size);

    std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    // Set when the block lives in its own anonymous mapping rather than on the heap.
    void* mapping_ = nullptr;
    std::size_t mappingLength_ = 0;
};

}  // namespace tonelark
