#include "app/start/StartFolder.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <vector>

#include "browse/FolderContents.h"
#include "browse/FolderReader.h"
#include "browse/ListedFileRule.h"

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

bool holdsListedFile(const std::string& folder, FolderReader& reader) {
    FolderContents contents;
    if (folder.empty() || reader.read(folder, contents)) return false;
    const std::vector<std::string>& files = contents.files();
    const ListedFileRule wavFiles;
    return std::any_of(files.begin(), files.end(),
                       [&wavFiles](const std::string& name) { return wavFiles.matches(name); });
}

// The first of `folders` that can be listed; the root when none can.
std::string firstListable(std::initializer_list<std::string> folders, FolderReader& reader) {
    for (const std::string& folder : folders) {
        if (!folder.empty() && reader.canList(folder)) return folder;
    }
    return "/";
}

}  // namespace

std::string StartFolder(const std::string& savedPath, const std::string& programFolder,
                        const std::string& homeFolder, FolderReader& reader) {
    std::string folder = nearestListable(savedPath, reader);
    if (!folder.empty()) return folder;
    return firstListable({programFolder, homeFolder}, reader);
}

std::string FirstFolder(const std::string& programFolder, const std::string& musicFolder,
                        const std::string& homeFolder, FolderReader& reader) {
    if (holdsListedFile(programFolder, reader)) return programFolder;
    return firstListable({musicFolder, homeFolder}, reader);
}

}  // namespace tonelark
