#pragma once

#include <cstdint>
#include <memory>

#include "platform/ByteSource.h"
#include "platform/ChunkInfo.h"

namespace tonelark {

// Reads the chunk structure of a RIFF file from a byte source: descend into a chunk found
// by id, read its bytes, ascend past it, close. Whatever the headers declare, it asks the
// source for nothing past the source's end.
//
// Search rules. A search goes from the current position, header by header: a chunk that
// does not match is skipped whole (8 + size bytes, plus 1 when the size is odd). Ids are
// compared as four exact bytes. The search fails when no whole 8-byte header is left before
// its end: the end of the parent chunk's data when a parent is given, else the end of the
// file, whichever comes first. Sizes are read as unsigned 32-bit numbers for skipping, so a
// header declaring more than is left simply ends the search. Only the first 4 GiB of a
// source are searched, so that every offset fits the 32-bit chunk record.
class RiffFile {
  public:
    enum class Find {
        chunk,  // a chunk whose id is the record's ckid
        riff,   // a "RIFF" chunk whose form type is the record's fccType
    };

    explicit RiffFile(std::unique_ptr<ByteSource> source);
    // Closes the source if close() was not called.
    ~RiffFile();
    RiffFile(const RiffFile&) = delete;
    RiffFile& operator=(const RiffFile&) = delete;

    // Finds the chunk and fills `ck` in; the position is then at its data (for a RIFF
    // form, just after the form type). Gives 0, riffChunkNotFound, or riffCannotRead.
    std::int32_t descend(ChunkInfo& ck, const ChunkInfo* parent, Find how);
    // Copies up to `count` bytes from the position into `dest` and moves past them. Gives
    // the number copied (fewer at the end of the file, 0 past it) or -1 on a read error,
    // a negative count or a closed file.
    std::int32_t read(void* dest, std::int32_t count);
    // Moves to the end of `ck` as its header declares it, past the pad byte. Gives 0.
    std::int32_t ascend(const ChunkInfo& ck);
    // Closes the source; gives its result, or riffCannotClose when already closed.
    std::int32_t close();

    bool isOpen() const { return source_ != nullptr; }
    std::uint64_t position() const { return position_; }

  private:
    std::uint64_t searchEnd(const ChunkInfo* parent) const;

    std::unique_ptr<ByteSource> source_;
    std::uint64_t position_ = 0;
};

}  // namespace tonelark
