#pragma once

#include <string>
#include <vector>

#include "browse/VolumeSource.h"

namespace tonelark {

// A volume source that lists exactly the mount folders it was given. Tests use it to
// stand up drives in temporary folders, including one whose root does not exist.
class FixedVolumeSource : public VolumeSource {
  public:
    explicit FixedVolumeSource(std::vector<std::string> mountFolders);

    std::vector<std::string> mountFolders() const override;

    // Replaces the list, as a medium arriving or leaving would.
    void setMountFolders(std::vector<std::string> mountFolders);

  private:
    std::vector<std::string> mountFolders_;
};

}  // namespace tonelark
