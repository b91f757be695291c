/*
 * Serves positioned reads from a borrowed byte span.
 */
#include "platform/MemoryByteSource.h"

#include <algorithm>
#include <cstring>

namespace tonelark {

std::int64_t MemoryByteSource::readAt(std::uint64_t offset, void* dest, std::size_t count) {
    // An offset at or past the end gives 0 bytes, not an error.
    if (offset >= bytes_.size()) return 0;
    const std::size_t n = std::min<std::uint64_t>(count, bytes_.size() - offset);
    if (n > 0) std::memcpy(dest, bytes_.data() + offset, n);
    return static_cast<std::int64_t>(n);
}

}  // namespace tonelark
