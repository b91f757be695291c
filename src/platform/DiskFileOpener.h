#pragma once

#include "platform/FileOpener.h"

namespace tonelark {

// Opens regular disk files, read-only.
class DiskFileOpener : public FileOpener {
  public:
    std::unique_ptr<ByteSource> open(const std::string& path,
                                     std::int32_t& errorCode) const override;
};

}  // namespace tonelark
