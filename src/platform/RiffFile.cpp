/*
 * Walks RIFF chunk headers over a byte source using a single read position: descend sets it to a
 * chunk's data, read advances it, and ascend moves it past the chunk's end. Each search is bounded
 * by the parent's data end, the source size and the 32-bit offset limit, so a header declaring too
 * much only ends the search. After close, descend, read and close report failure.
 */
#include "platform/RiffFile.h"

#include <algorithm>
#include <array>

#include "platform/LittleEndian.h"
#include "platform/RiffError.h"

namespace tonelark {
namespace {

constexpr std::uint64_t kHeaderSize = 8;
constexpr std::uint64_t kFormTypeSize = 4;
constexpr std::uint64_t kLargestOffset = 0xFFFFFFFFu;

// The first byte after a chunk: header, data and, for an odd size, the pad byte.
std::uint64_t endOfChunk(std::uint64_t dataOffset, std::uint32_t size) {
    // Example: data at 12 with size 5 ends at 12 + 5 + 1 = 18; with size 6 it ends at 18 too,
    // since an even size has no pad byte.
    return dataOffset + size + (size & 1u);
}

}  // namespace

RiffFile::RiffFile(std::unique_ptr<ByteSource> source) : source_(std::move(source)) {}

RiffFile::~RiffFile() {
    if (source_) source_->close();
}

std::uint64_t RiffFile::searchEnd(const ChunkInfo* parent) const {
    std::uint64_t end = std::min(source_->size(), kLargestOffset);
    if (parent != nullptr) {
        // The parent's signed cksize is read as unsigned, so a size above 2 GiB widens the bound
        // instead of going negative.
        const std::uint64_t parentEnd =
            std::uint64_t{parent->dwDataOffset} + static_cast<std::uint32_t>(parent->cksize);
        end = std::min(end, parentEnd);
    }
    return end;
}

std::int32_t RiffFile::descend(ChunkInfo& ck, const ChunkInfo* parent, Find how) {
    if (!source_) return riffCannotRead;
    const std::uint64_t end = searchEnd(parent);
    // In riff mode the id is always RIFF and ck.fccType chooses the form; in chunk mode ck.ckid is
    // the target and fccType is ignored.
    const FourCC wantedId = how == Find::riff ? fourCC("RIFF") : ck.ckid;
    std::uint64_t at = position_;
    while (at + kHeaderSize <= end) {
        // Twelve bytes are asked for so that the form type comes with the header; near the end
        // fewer may arrive, and the id and size still count.
        std::array<std::uint8_t, kHeaderSize + kFormTypeSize> header{};
        const std::int64_t got = source_->readAt(at, header.data(), header.size());
        if (got < 0) return riffCannotRead;
        // Fewer than 8 bytes means the source ended inside the header, which counts as no match
        // rather than a read error.
        if (static_cast<std::uint64_t>(got) < kHeaderSize) return riffChunkNotFound;
        const FourCC id = littleEndian32(header.data());
        const std::uint32_t size = littleEndian32(header.data() + 4);
        // Only a full 12-byte read yields a form type, so a RIFF header with nothing after its
        // size can never match in riff mode.
        const bool hasFormType = static_cast<std::uint64_t>(got) == header.size();
        const FourCC formType = hasFormType ? littleEndian32(header.data() + 8) : 0;
        const bool found =
            id == wantedId && (how == Find::chunk || (hasFormType && formType == ck.fccType));
        if (found) {
            ck.ckid = id;
            ck.cksize = static_cast<std::int32_t>(size);
            ck.fccType = how == Find::riff ? formType : 0;
            // This fits 32 bits because at + 8 is at most end, which searchEnd clamped to
            // 0xFFFFFFFF.
            ck.dwDataOffset = static_cast<std::uint32_t>(at + kHeaderSize);
            ck.dwFlags = 0;
            // For a RIFF form the position skips the 4-byte form type, so the next descend with
            // this record as parent starts at its first subchunk.
            position_ = at + kHeaderSize + (how == Find::riff ? kFormTypeSize : 0);
            return riffOk;
        }
        // A non-matching chunk is skipped by its declared size alone; a size larger than what is
        // left jumps past end and stops the loop.
        at = endOfChunk(at + kHeaderSize, size);
    }
    return riffChunkNotFound;
}

std::int32_t RiffFile::read(void* dest, std::int32_t count) {
    if (!source_ || count < 0) return -1;
    const std::int64_t got = source_->readAt(position_, dest, static_cast<std::size_t>(count));
    if (got < 0) return -1;
    position_ += static_cast<std::uint64_t>(got);
    return static_cast<std::int32_t>(got);
}

std::int32_t RiffFile::ascend(const ChunkInfo& ck) {
    // The position comes from the header's size, not from how much was read, so a partly read
    // chunk is still left whole.
    position_ = endOfChunk(ck.dwDataOffset, static_cast<std::uint32_t>(ck.cksize));
    return riffOk;
}

std::int32_t RiffFile::close() {
    if (!source_) return riffCannotClose;
    const std::int32_t rc = source_->close();
    // Dropping the source marks the file closed, so the destructor does not close it a second
    // time.
    source_.reset();
    return rc;
}

}  // namespace tonelark
