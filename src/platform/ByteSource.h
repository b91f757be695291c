#pragma once

#include <cstddef>
#include <cstdint>

namespace tonelark {

// The bytes under a RIFF file: a disk file or a buffer in memory. Its size is fixed
// when it is opened; the RIFF services never ask for bytes past it.
class ByteSource {
  public:
    virtual ~ByteSource() = default;

    virtual std::uint64_t size() const = 0;
    // Copies up to `count` bytes from `offset` into `dest`; gives the number copied
    // (fewer at the end, 0 past it) or -1 on an I/O error.
    virtual std::int64_t readAt(std::uint64_t offset, void* dest, std::size_t count) = 0;
    // Releases the source; gives 0 or an error code. Called once, and nothing after it.
    virtual std::int32_t close() = 0;
};

}  // namespace tonelark
