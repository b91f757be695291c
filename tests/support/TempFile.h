#pragma once

#include <filesystem>
#include <string>

#include "support/WavFixture.h"

namespace tonelark {

// A file in a fresh temporary folder, removed with the folder when this goes.
class TempFile {
  public:
    TempFile(const std::string& name, const Bytes& contents);
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string string() const { return path_.string(); }
    // Replaces the contents (for files that change after they were loaded).
    void rewrite(const Bytes& contents) const;

  private:
    std::filesystem::path folder_;
    std::filesystem::path path_;
};

}  // namespace tonelark
