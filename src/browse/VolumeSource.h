#pragma once

#include <string>
#include <vector>

namespace tonelark {

// Where the drive list gets its drives. A drive is named by its mount folder (on Windows
// by its letter and colon). Implementations never throw; a source that cannot read the
// system's table still lists the root.
class VolumeSource {
  public:
    virtual ~VolumeSource() = default;

    // The drives a user would browse, the root first.
    virtual std::vector<std::string> mountFolders() const = 0;
};

}  // namespace tonelark
