#pragma once

#include <set>
#include <string>
#include <system_error>

#include "browse/FolderReader.h"

namespace tonelark {

// Reads folders from the disk, except the ones named refused, which fail with "Permission
// denied" as a folder of mode 000 or --x does for an ordinary user (the tests may run as
// root, for whom every folder can be listed). Counts the listings that reach the disk.
class RefusingFolderReader : public FolderReader {
  public:
    std::set<std::string> refused;
    int listings = 0;

    bool canList(const std::string& folder) override {
        return refused.count(folder) == 0 && FolderReader::canList(folder);
    }

  protected:
    std::error_code list(const std::string& folder, FolderContents& contents) override {
        ++listings;
        if (refused.count(folder) != 0) return std::make_error_code(std::errc::permission_denied);
        return FolderReader::list(folder, contents);
    }
};

}  // namespace tonelark
