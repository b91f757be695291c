#pragma once

#include <cstdint>

namespace tonelark {

// The one table of result codes of the RIFF chunk services. 0 is success. The numbers
// follow the multimedia I/O errors of Windows (256 + n), so that the "rc = " a user reads
// after a failed open means the same thing on every platform.
//
//   code  name              given by   meaning
//   257   fileNotFound      open       no file of that name (ENOENT)
//   258   outOfMemory       open       the system lacks memory to open it (ENOMEM)
//   259   cannotOpen        open       any other reason, and a path that is not a regular
//                                      file (a folder, a device, a pipe)
//   260   cannotClose       close      the system reported an error on close
//   261   cannotRead        descend    a header could not be read (I/O error)
//   265   chunkNotFound     descend    no chunk with the wanted id before the end
//   267   pathNotFound      open       a folder on the path is missing or not a folder, or
//                                      the path is too long (ENOTDIR, ENAMETOOLONG, ELOOP)
//   268   accessDenied      open       no permission to read it (EACCES, EPERM)
//   271   tooManyOpenFiles  open       no file descriptor left (EMFILE, ENFILE)
//   272   invalidFile       open       the path is empty or holds a NUL character
enum RiffError : std::int32_t {
    riffOk = 0,
    riffFileNotFound = 257,
    riffOutOfMemory = 258,
    riffCannotOpen = 259,
    riffCannotClose = 260,
    riffCannotRead = 261,
    riffChunkNotFound = 265,
    riffPathNotFound = 267,
    riffAccessDenied = 268,
    riffTooManyOpenFiles = 271,
    riffInvalidFile = 272,
};

// The open code for a failed POSIX open() with this errno.
std::int32_t openErrorFromErrno(int errnoValue);

}  // namespace tonelark
