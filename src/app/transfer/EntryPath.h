#pragma once

#include <QByteArray>

class QListWidgetItem;

namespace tonelark {

class FileListBox;

// The full path of an entry of the file list, as the bytes the file system takes: the
// list's folder and the entry's name. Dragging, dropping and the facts tooltip all take
// an entry's path from here.
QByteArray entryPathBytes(const FileListBox& list, const QListWidgetItem& entry);

}  // namespace tonelark
