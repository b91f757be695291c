#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tonelark {

// The mount table of a Linux system as /proc/self/mountinfo gives it, and the rule that
// picks from it the volumes a user would browse.
class MountTable {
  public:
    struct Entry {
        std::string root;         // the folder of the mounted file system shown here
        std::string mountFolder;  // where it is mounted
        std::string fileSystem;   // its type, e.g. "ext4", "nfs4", "fuse.sshfs"
        std::string source;       // the device or share, e.g. "/dev/sda1"
    };

    // Reads mountinfo text. Lines that do not have the documented shape are skipped, and
    // the octal escapes the kernel writes for space, tab, newline and backslash are decoded.
    static MountTable parse(std::string_view mountInfo);

    // True for the root, disks, removable media and network shares; false for pseudo file
    // systems and for anything mounted inside the system's own folders (/proc, /sys, /dev,
    // /run except /run/media, /boot, /etc, /usr, /var, /tmp, /snap...).
    static bool isUserVolume(const Entry& entry);

    const std::vector<Entry>& entries() const { return entries_; }

    // The mount folders of the user volumes, sorted, each once. When several file systems
    // are mounted on one folder, the last one mounted is the one seen there and decides.
    std::vector<std::string> userVolumes() const;

  private:
    std::vector<Entry> entries_;
};

}  // namespace tonelark
