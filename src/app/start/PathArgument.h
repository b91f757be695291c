#pragma once

#include <string>

#include "app/transfer/WindowDropTarget.h"

namespace tonelark {

class FolderReader;
class ListedFileRule;

// The FOLDER or FILE.wav of the command line, taken as a drop of it is taken (a folder, or
// a regular file that the file list's rule lists), so that opening it is the
// drop's own code. A relative path is taken from the current folder. A path that names
// nothing the window takes, or whose folder cannot be listed, is refused with a reason
// fit for one line on standard error.
class PathArgument {
  public:
    // `argument`: the exact bytes given. `reader` says whether the folder can be listed.
    PathArgument(const std::string& argument, const ListedFileRule& listed, FolderReader& reader);

    // What to open; Kind::nothing when refused.
    const WindowDropTarget::Dropped& dropped() const { return dropped_; }
    // Why it is refused, naming the path; empty when it is taken.
    const std::string& problem() const { return problem_; }

  private:
    WindowDropTarget::Dropped dropped_;
    std::string problem_;
};

}  // namespace tonelark
