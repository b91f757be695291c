#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <system_error>

namespace tonelark {

// A fresh folder under the system's temporary folder, removed with all it holds when this
// goes. Removal works on the names' bytes, so files named in any encoding (Latin-1 bytes,
// invalid UTF-8) go too; a removal through decoded text would leave those behind.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string string() const { return path_.string(); }

    // Removes the folder now; the error, if any part of it could not be removed.
    std::error_code remove();

  private:
    std::filesystem::path path_;
};

// Makes a folder below `base` whose full path is exactly `length` bytes long, from names of
// 200 bytes (the system allows at most 255 in one name), and returns its path.
std::string makeFolderOfLength(const std::string& base, std::size_t length);

}  // namespace tonelark
