#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ByteSource.h"

namespace tonelark {

// A regular disk file opened read-only. Its size is taken at open; reads use pread, so a
// file that shrinks meanwhile only gives short reads.
class FileByteSource : public ByteSource {
  public:
    // Opens `path`; on failure gives null and puts the code (RiffError.h) in `errorCode`.
    static std::unique_ptr<FileByteSource> open(const std::string& path, std::int32_t& errorCode);
    // The same for `name` in the open folder `folderFd`: no walk of the whole path again,
    // for a reader going through a folder's files.
    static std::unique_ptr<FileByteSource> openIn(int folderFd, const std::string& name,
                                                  std::int32_t& errorCode);
    // The same for a file a listing has just found regular, of `listedSize` bytes: one
    // system call less per file for a scanner of whole libraries. (Should it have become
    // a FIFO since, it is opened without blocking and reads as empty.) Its access time is
    // left as it was where the system allows.
    static std::unique_ptr<FileByteSource> openListed(int folderFd, const std::string& name,
                                                      std::uint64_t listedSize,
                                                      std::int32_t& errorCode);
    ~FileByteSource() override;
    FileByteSource(const FileByteSource&) = delete;
    FileByteSource& operator=(const FileByteSource&) = delete;

    std::uint64_t size() const override { return size_; }
    std::int64_t readAt(std::uint64_t offset, void* dest, std::size_t count) override;
    std::int32_t close() override;

  private:
    FileByteSource(int fd, std::uint64_t size) : fd_(fd), size_(size) {}

    int fd_;
    std::uint64_t size_;
};

}  // namespace tonelark
