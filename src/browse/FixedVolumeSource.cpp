/*
 * Holds a fixed list of mount folders and returns a copy on each mountFolders() call;
 * setMountFolders replaces it for later calls.
 */
#include "browse/FixedVolumeSource.h"

#include <utility>

namespace tonelark {

FixedVolumeSource::FixedVolumeSource(std::vector<std::string> mountFolders)
    : mountFolders_(std::move(mountFolders)) {}

std::vector<std::string> FixedVolumeSource::mountFolders() const {
    return mountFolders_;
}

void FixedVolumeSource::setMountFolders(std::vector<std::string> mountFolders) {
    mountFolders_ = std::move(mountFolders);
}

}  // namespace tonelark
