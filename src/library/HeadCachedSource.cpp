/*
 * Reads the wrapped source's first bytes once, when built, and answers any later read lying wholly
 * within them from memory; every other read goes to the wrapped source.
 */
#include "library/HeadCachedSource.h"

#include <algorithm>
#include <cstring>

namespace tonelark {

HeadCachedSource::HeadCachedSource(std::unique_ptr<ByteSource> source)
    : source_(std::move(source)) {
    head_.resize(static_cast<std::size_t>(std::min<std::uint64_t>(source_->size(), kHeadBytes)));
    const std::int64_t got = source_->readAt(0, head_.data(), head_.size());
    // A failed read (negative) leaves the head empty, and a short one keeps only the bytes got.
    head_.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
}

std::int64_t HeadCachedSource::readAt(std::uint64_t offset, void* dest, std::size_t count) {
    if (count == 0) return 0;  // dest may then be null, which memcpy must not see
    // A read running even partly past the head is passed whole to the source, not split.
    if (offset + count <= head_.size()) {
        std::memcpy(dest, head_.data() + offset, count);
        return static_cast<std::int64_t>(count);
    }
    return source_->readAt(offset, dest, count);
}

}  // namespace tonelark
