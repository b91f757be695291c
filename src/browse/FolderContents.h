#pragma once

#include <string>
#include <system_error>
#include <vector>

namespace tonelark {

// The visible entries of one folder, as the system lists them (no order promised), each
// name exactly the bytes the listing gave. Hidden entries, whose names begin with a dot,
// are left out; links count as what they point to, and entries that are neither folders
// nor regular files (broken links, devices, pipes) are left out.
//
// One pass over the listing: the entry type the listing gives is trusted, and only links
// and entries of unknown type are looked up, once each.
class FolderContents {
  public:
    // Reads `folder`. On failure returns the system's reason and leaves the lists empty.
    std::error_code read(const std::string& folder);

    // True when `folder` can be opened for listing; nothing is read.
    static bool canOpen(const std::string& folder);

    const std::vector<std::string>& folders() const { return folders_; }
    const std::vector<std::string>& files() const { return files_; }

  private:
    std::error_code readEntries(const std::string& folder);

    std::vector<std::string> folders_;
    std::vector<std::string> files_;
};

}  // namespace tonelark
