#include "StartFolder.h"

#include <filesystem>
#include <system_error>

namespace tonelark {

namespace fs = std::filesystem;

std::string StartFolder(const std::string& savedPath, const std::string& programFolder) {
    fs::path candidate(savedPath);
    if (savedPath.empty() || !candidate.is_absolute()) return programFolder;
    std::error_code ec;
    for (;;) {
        if (fs::is_directory(candidate, ec)) {
            // The saved text is kept as it stands when it names a folder; only a walk
            // upwards produces a new text.
            return candidate == fs::path(savedPath) ? savedPath : candidate.string();
        }
        if (!candidate.has_relative_path()) return programFolder;  // reached the root
        fs::path parent = candidate.parent_path();
        if (parent == candidate) return programFolder;
        candidate = parent;
    }
}

}  // namespace tonelark
