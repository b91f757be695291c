/*
 * Creates a private temporary folder by filling in mkdtemp's XXXXXX pattern in place, writes the
 * named file into it, and removes the whole folder on destruction.
 */
#include "support/TempFile.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace tonelark {

TempFile::TempFile(const std::string& name, const Bytes& contents) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tonelark-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    folder_ = pattern;
    path_ = folder_ / name;
    WavFixture::writeFile(path_, contents);
}

TempFile::~TempFile() {
    // The error_code form keeps the destructor from throwing when removal fails.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void TempFile::rewrite(const Bytes& contents) const {
    WavFixture::writeFile(path_, contents);
}

}  // namespace tonelark
