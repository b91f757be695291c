#pragma once

#include <string>
#include <vector>

namespace tonelark {

// Rules on the text of folder paths shared by the three lists. Paths are in the native
// encoding; nothing here touches the disk except NormalFolderPath, which reads the
// current folder to make a relative path absolute.

// The form the lists keep a folder in: absolute, "." and ".." resolved as text, repeated
// separators folded, no trailing separator except on a root ("/", "C:\"). Empty when the
// text is empty or cannot be made absolute.
std::string NormalFolderPath(const std::string& path);

// True when `path` is `folder` or lies inside it, comparing whole folder names: "/mnt/a"
// holds "/mnt/a/x" but not "/mnt/ab".
bool IsWithin(const std::string& folder, const std::string& path);

// The drive of a path: the one of `drives` whose mount folder is the longest prefix of
// `path`, whole folder names compared. Empty when none holds it (a relative path, or no
// drive for it listed).
std::string DriveOfPath(const std::string& path, const std::vector<std::string>& drives);

// The root folder of a drive: the mount folder itself, or "C:\" for a drive letter "C:".
std::string DriveRoot(const std::string& drive);

// The last folder name of a path; a root is its own name ("/", "C:\\").
std::string FolderName(const std::string& folder);

// The folders from the root down to `folder` itself, each as a full path: "/a/b" gives
// "/", "/a", "/a/b". `folder` is taken in its normal form.
std::vector<std::string> FolderChain(const std::string& folder);

}  // namespace tonelark
