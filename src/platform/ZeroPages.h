#pragma once

#include <cstddef>
#include <cstdint>

namespace tonelark {

// A block of memory that reads as zero from the start and takes real memory only for the
// pages that are written. Large blocks are the system's untouched zero pages (an anonymous
// mapping, or committed-on-demand memory on Windows), so a block far larger than what is
// ever written costs address space, not memory. Its address does not move until it is
// released. Owns the memory; not copyable.
class ZeroPages {
  public:
    // From this size on a block gets pages of its own; below it, a small zero-filled
    // allocation from the heap is cheaper than a mapping.
    static constexpr std::size_t kPagedFrom = std::size_t{64} << 10;

    ZeroPages() = default;
    ~ZeroPages();
    ZeroPages(const ZeroPages&) = delete;
    ZeroPages& operator=(const ZeroPages&) = delete;

    // Releases any block held, then obtains one of `size` bytes (0 included: an empty
    // block still has an address). Returns false, holding nothing, when the system
    // cannot give the address space or the commitment.
    bool obtain(std::size_t size);
    void release();
    // Exchanges the blocks held; neither block moves in memory.
    void swap(ZeroPages& other) noexcept;

    std::uint8_t* data() const { return data_; }
    std::size_t size() const { return size_; }

  private:
    bool obtainPaged(std::size_t size);
    void releasePaged();

    std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    // The paged block as the system handed it out (null for a heap block).
    void* pages_ = nullptr;
    std::size_t pagesLength_ = 0;
};

}  // namespace tonelark
