/*
 * Maps the errno of a failed POSIX open onto the RIFF open codes, so a given cause is reported
 * with the same number on every platform.
 */
#include "platform/RiffError.h"

#include <cerrno>

namespace tonelark {

std::int32_t openErrorFromErrno(int errnoValue) {
    switch (errnoValue) {
        case ENOENT:
            return riffFileNotFound;
        case ENOMEM:
            return riffOutOfMemory;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return riffPathNotFound;
        case EACCES:
        case EPERM:
            return riffAccessDenied;
        case EMFILE:
        case ENFILE:
            return riffTooManyOpenFiles;
        // Any errno not listed, 0 included, falls back to the general cannotOpen code.
        default:
            return riffCannotOpen;
    }
}

}  // namespace tonelark
