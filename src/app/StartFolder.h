#pragma once

#include <string>

namespace tonelark {

class FolderReader;

// The folder start-up opens for a saved default path: the path itself when it is a folder
// that can be listed, else the nearest folder above it that can, else `programFolder`,
// else `homeFolder`, else the root (an empty or relative saved path names no drive and
// goes straight to the program's folder). Whether a folder can be listed is asked of
// `reader`, which opens it without reading it. Never fails.
std::string StartFolder(const std::string& savedPath, const std::string& programFolder,
                        const std::string& homeFolder, FolderReader& reader);

}  // namespace tonelark
