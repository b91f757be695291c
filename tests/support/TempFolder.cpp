#include "support/TempFolder.h"

#include <cstdlib>
#include <stdexcept>

namespace tonelark {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tonelark-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    remove();
}

std::error_code TempFolder::remove() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
    return error;
}

}  // namespace tonelark
