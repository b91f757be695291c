#include "platform/FileByteSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/RiffError.h"

namespace tonelark {

std::unique_ptr<FileByteSource> FileByteSource::open(const std::string& path,
                                                     std::int32_t& errorCode) {
    return openIn(AT_FDCWD, path, errorCode);
}

namespace {

// Opens `path` in `folderFd` for reading, with `flags` besides; -1 with `errorCode` set on
// failure.
int openForReading(int folderFd, const std::string& path, std::int32_t& errorCode, int flags = 0) {
    if (path.empty() || path.find('\0') != std::string::npos) {
        errorCode = riffInvalidFile;
        return -1;
    }
    // O_NONBLOCK so that naming a FIFO cannot hang the program (openIn refuses it; a file
    // openListed opens was regular when listed).
    int fd = ::openat(folderFd, path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | flags);
    if (fd < 0 && errno == EPERM && flags != 0) {
        fd = ::openat(folderFd, path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    }
    if (fd < 0) errorCode = openErrorFromErrno(errno);
    return fd;
}

// A scan reads headers, which is not a use of the file: its access time stays as it was
// (backups and clean-up tools go by it), and the file system writes nothing back. Only a
// file's owner may ask this; for another's file the open is made again without it.
#ifdef O_NOATIME
constexpr int kLeaveAccessTime = O_NOATIME;
#else
constexpr int kLeaveAccessTime = 0;
#endif

}  // namespace

std::unique_ptr<FileByteSource> FileByteSource::openIn(int folderFd, const std::string& path,
                                                       std::int32_t& errorCode) {
    const int fd = openForReading(folderFd, path, errorCode);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) {
        ::close(fd);
        errorCode = riffCannotOpen;
        return nullptr;
    }
    return std::unique_ptr<FileByteSource>(
        new FileByteSource(fd, static_cast<std::uint64_t>(st.st_size)));
}

std::unique_ptr<FileByteSource> FileByteSource::openListed(int folderFd, const std::string& name,
                                                           std::uint64_t listedSize,
                                                           std::int32_t& errorCode) {
    const int fd = openForReading(folderFd, name, errorCode, kLeaveAccessTime);
    if (fd < 0) return nullptr;
    return std::unique_ptr<FileByteSource>(new FileByteSource(fd, listedSize));
}

FileByteSource::~FileByteSource() {
    if (fd_ >= 0) ::close(fd_);
}

std::int64_t FileByteSource::readAt(std::uint64_t offset, void* dest, std::size_t count) {
    if (fd_ < 0) return -1;
    auto* out = static_cast<unsigned char*>(dest);
    std::size_t done = 0;
    // pread may return less than asked (signals, very large counts); go on until the
    // end of the file or an error.
    while (done < count) {
        const ssize_t n = ::pread(fd_, out + done, count - done, static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return done > 0 ? static_cast<std::int64_t>(done) : -1;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<std::int64_t>(done);
}

std::int32_t FileByteSource::close() {
    if (fd_ < 0) return riffCannotClose;
    const int rc = ::close(fd_);
    fd_ = -1;
    return rc == 0 ? riffOk : riffCannotClose;
}

}  // namespace tonelark
