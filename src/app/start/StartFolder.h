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

// The folder start-up opens when no default path is saved: `programFolder` when it holds
// a file the file list would show (a program kept beside its sounds), else `musicFolder`
// when it can be listed, else `homeFolder`, else the root. An installed program's folder
// (/usr/bin) holds no sound. Never fails.
std::string FirstFolder(const std::string& programFolder, const std::string& musicFolder,
                        const std::string& homeFolder, FolderReader& reader);

}  // namespace tonelark
