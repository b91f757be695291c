#include "platform/ZeroPages.h"

#include <cstdint>
#include <cstdlib>
#include <utility>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>
#elif defined(__unix__) || defined(__APPLE__)
#include <sys/mman.h>
#endif

namespace tonelark {
namespace {

#if !defined(_WIN32) && defined(MAP_ANONYMOUS)
// Mapped blocks start on a 2 MiB boundary and ask for huge pages where the system has
// them, so that a long data chunk is filled with one page fault per 2 MiB instead of one
// per 4 KiB. Only the pages written are ever faulted in.
constexpr std::size_t kHugePage = std::size_t{2} << 20;
#endif

}  // namespace

ZeroPages::~ZeroPages() {
    release();
}

bool ZeroPages::obtain(std::size_t size) {
    release();
    if (size >= kPagedFrom) return obtainPaged(size);
    // calloc(0) may give null; one spare byte keeps an empty block distinct from none.
    data_ = static_cast<std::uint8_t*>(std::calloc(size == 0 ? 1 : size, 1));
    if (data_ == nullptr) return false;
    size_ = size;
    return true;
}

#if defined(_WIN32)

// Committed pages are zero on first touch and take memory only then.
bool ZeroPages::obtainPaged(std::size_t size) {
    void* block = ::VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (block == nullptr) return false;
    data_ = static_cast<std::uint8_t*>(block);
    size_ = size;
    pages_ = block;
    pagesLength_ = size;
    return true;
}

void ZeroPages::releasePaged() {
    ::VirtualFree(pages_, 0, MEM_RELEASE);
}

#elif defined(MAP_ANONYMOUS)

// An anonymous mapping reads as zero and takes memory page by page as it is written.
// Nothing here touches it: pre-faulting or clearing would cost the whole declared size
// however little of it a file fills.
bool ZeroPages::obtainPaged(std::size_t size) {
    if (size > SIZE_MAX - 2 * kHugePage) return false;
    // A block smaller than a huge page keeps small pages, so that it never takes more
    // than its own size rounded to a page.
    const bool huge = size >= kHugePage;
    const std::size_t rounded = huge ? (size + kHugePage - 1) / kHugePage * kHugePage : size;
    // One huge page more than needed, so that the block can start on a 2 MiB boundary.
    const std::size_t length = huge ? rounded + kHugePage : size;
    void* map = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED) return false;
    auto* aligned = static_cast<std::uint8_t*>(map);
    if (huge) {
        const auto base = reinterpret_cast<std::uintptr_t>(map);
        aligned = reinterpret_cast<std::uint8_t*>((base + kHugePage - 1) & ~(kHugePage - 1));
#ifdef MADV_HUGEPAGE
        // A hint: without huge pages the block is the same, only slower to fill.
        ::madvise(aligned, rounded, MADV_HUGEPAGE);
#endif
    }
    data_ = aligned;
    size_ = size;
    pages_ = map;
    pagesLength_ = length;
    return true;
}

void ZeroPages::releasePaged() {
    ::munmap(pages_, pagesLength_);
}

#else

// No paging services known here: a zero-filled heap block keeps the contract, at the
// cost of taking the whole size at once.
bool ZeroPages::obtainPaged(std::size_t size) {
    data_ = static_cast<std::uint8_t*>(std::calloc(size, 1));
    if (data_ == nullptr) return false;
    size_ = size;
    return true;
}

void ZeroPages::releasePaged() {}

#endif

void ZeroPages::release() {
    if (pages_ != nullptr) {
        releasePaged();
    } else {
        std::free(data_);
    }
    data_ = nullptr;
    size_ = 0;
    pages_ = nullptr;
    pagesLength_ = 0;
}

void ZeroPages::swap(ZeroPages& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(pages_, other.pages_);
    std::swap(pagesLength_, other.pagesLength_);
}

}  // namespace tonelark
