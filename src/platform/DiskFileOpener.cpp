/*
 * Opens disk files by path through FileByteSource::open, which sets the error code on failure.
 */
#include "platform/DiskFileOpener.h"

#include "platform/FileByteSource.h"

namespace tonelark {

std::unique_ptr<ByteSource> DiskFileOpener::open(const std::string& path,
                                                 std::int32_t& errorCode) const {
    return FileByteSource::open(path, errorCode);
}

}  // namespace tonelark
