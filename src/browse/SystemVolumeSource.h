#pragma once

#include <string>
#include <vector>

#include "browse/VolumeSource.h"

namespace tonelark {

// The drives of the running system: the drive letters on Windows, the root and the
// volumes under /Volumes on macOS, and on Linux the user volumes of /proc/self/mountinfo.
// The list is read afresh at every call.
class SystemVolumeSource : public VolumeSource {
  public:
    std::vector<std::string> mountFolders() const override;
};

}  // namespace tonelark
