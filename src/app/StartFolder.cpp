#include "app/StartFolder.h"

#include <filesystem>

#include "browse/FolderReader.h"

namespace tonelark {

namespace fs = std::filesystem;

namespace {

// The saved path or the nearest listable folder above it; empty when there is none.
std::string nearestListable(const std::string& savedPath, FolderReader& reader) {
    fs::path candidate(savedPath);
    if (savedPath.empty() || !candidate.is_absolute()) return {};
    for (;;) {
        if (reader.canList(candidate.string())) {
            // The saved text is kept as it stands when it names a folder; only a walk
            // upwards produces a new text.
            return candidate == fs::path(savedPath) ? savedPath : candidate.string();
        }
        if (!candidate.has_relative_path()) return {};  // the root itself cannot be listed
        fs::path parent = candidate.parent_path();
        if (parent == candidate) return {};
        candidate = std::move(parent);
    }
}

}  // namespace

std::string StartFolder(const std::string& savedPath, const std::string& programFolder,
                        const std::string& homeFolder, FolderReader& reader) {
    std::string folder = nearestListable(savedPath, reader);
    if (!folder.empty()) return folder;
    for (const std::string& fallback : {programFolder, homeFolder}) {
        if (!fallback.empty() && reader.canList(fallback)) return fallback;
    }
    return "/";
}

}  // namespace tonelark
