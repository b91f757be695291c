#pragma once

#include <QObject>

class QWidget;

namespace tonelark {

class FileListBox;
class WindowDropTarget;

// Dragging files out of the window and into it, from the keyboard: Ctrl+C in the file list
// puts the selected file on the clipboard as a drag offers it (a file manager pastes a
// copy, an audio editor imports it), and Ctrl+V anywhere in the window opens what the
// clipboard holds as a drop opens it (a folder, or a file the list shows, copied in a file
// manager). Anything else on the clipboard is left alone.
class ClipboardKeys : public QObject {
    Q_OBJECT

  public:
    // Lives as a child of `window`; the list and the drop target must live as long.
    ClipboardKeys(QWidget* window, FileListBox* fileList, WindowDropTarget* dropTarget);

  private:
    void paste();

    // The list itself, not the window's member: the window's focus may still move while
    // it is torn down, past its members.
    FileListBox* fileList_;
    WindowDropTarget* dropTarget_;
};

}  // namespace tonelark
