#pragma once

#include <QIcon>

namespace tonelark {

// The folder list's two small pictures, drawn in code: looking them up in the desktop's
// icon theme reads the theme's index and costs the first window several milliseconds.
class FolderIcons {
  public:
    static const QIcon& closed();
    static const QIcon& open();
};

}  // namespace tonelark
