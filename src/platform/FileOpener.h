#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ByteSource.h"

namespace tonelark {

// How the loader gets at a file by its path. The program opens disk files; tests and the
// fuzzer hand in bytes from memory and watch when the source is closed.
class FileOpener {
  public:
    virtual ~FileOpener() = default;
    // The opened source, or null with the open code (RiffError.h) in `errorCode`.
    virtual std::unique_ptr<ByteSource> open(const std::string& path,
                                             std::int32_t& errorCode) const = 0;
};

}  // namespace tonelark
