/*
 * Makes and removes the temporary test folder, and builds nested folders to an exact path length.
 */
#include "support/TempFolder.h"

#include <sys/stat.h>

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

std::string makeFolderOfLength(const std::string& base, std::size_t length) {
    std::string folder = base;
    // Adds 200-byte names while another still fits, then one shorter last name: a 10-byte base and
    // length 300 give one 'd' name (211 bytes) and an 88-byte 'e' name, 300 in all.
    while (folder.size() + 201 <= length) {
        folder += "/" + std::string(200, 'd');
        ::mkdir(folder.c_str(), 0755);
    }
    folder += "/" + std::string(length - folder.size() - 1, 'e');
    ::mkdir(folder.c_str(), 0755);
    return folder;
}

}  // namespace tonelark
