#include "SampleBlock.h"

#include <sys/mman.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace tonelark {
namespace {

// Large blocks get their own mapping in 2 MiB pages. A fresh 4 KiB page costs a fault
// and a clear of its own; for a data chunk of 100 MB that is most of the load time, while
// huge pages make the block about as cheap as reading into memory already in use.
constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kMappedFrom = kHugePage;

#ifndef MADV_POPULATE_WRITE
constexpr int MADV_POPULATE_WRITE = 23;
#endif

}  // namespace

SampleBlock::~SampleBlock() {
    release();
}

bool SampleBlock::allocate(std::size_t size) {
    release();
    if (size >= kMappedFrom) return allocateMapped(size);
    // calloc(0) may give null; one spare byte keeps an empty block distinct from none.
    data_ = static_cast<std::uint8_t*>(std::calloc(size == 0 ? 1 : size, 1));
    if (data_ == nullptr) return false;
    size_ = size;
    return true;
}

bool SampleBlock::allocateMapped(std::size_t size) {
    if (size > SIZE_MAX - 2 * kHugePage) return false;
    const std::size_t rounded = (size + kHugePage - 1) / kHugePage * kHugePage;
    // Over-map by one huge page so the block can start on a 2 MiB boundary.
    const std::size_t length = rounded + kHugePage;
    void* map = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED) return false;
    const auto base = reinterpret_cast<std::uintptr_t>(map);
    auto* aligned = reinterpret_cast<std::uint8_t*>((base + kHugePage - 1) & ~(kHugePage - 1));
    // Both are hints: without huge pages the block is still correct, only slower to fill.
    ::madvise(aligned, rounded, MADV_HUGEPAGE);
    // Take the memory now, so that a shortage fails here rather than at first touch. An
    // older kernel refuses the advice (EINVAL); the pages then come as they are written.
    if (::madvise(aligned, size, MADV_POPULATE_WRITE) != 0 && errno == ENOMEM) {
        ::munmap(map, length);
        return false;
    }
    data_ = aligned;
    size_ = size;
    mapping_ = map;
    mappingLength_ = length;
    return true;
}

void SampleBlock::release() {
    if (mapping_ != nullptr) {
        ::munmap(mapping_, mappingLength_);
    } else {
        std::free(data_);
    }
    data_ = nullptr;
    size_ = 0;
    mapping_ = nullptr;
    mappingLength_ = 0;
}

void SampleBlock::swap(SampleBlock& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(mapping_, other.mapping_);
    std::swap(mappingLength_, other.mappingLength_);
}

}  // namespace tonelark
